#pragma once
// The clipboard as the core sees it: one store of entries that every put
// replaces whole. The program's own formats hold bytes (see
// io/zrt/ClipboardCodec); beside them stand plain text and a picture,
// which other programs read and write. The toolkit implements the store over
// the system clipboard; this base is a clipboard that holds nothing and
// keeps nothing. The queries only look at which formats are present.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "zarto/doc/core/object/Ref.h"
#include "zarto/doc/core/object/ZrtObj.h"
#include "zarto/doc/core/part/AbsToolkitImage.h"

namespace zarto::sys::central {

class AbsClipboard : public doc::core::ZrtObj {
public:
    // The names of the program's own formats, each its format's identifier.
    static constexpr std::string_view bookFormat = "ZrtBook";
    static constexpr std::string_view pageFormat = "ZrtPage";
    static constexpr std::string_view partFormat = "ZrtMarquee";
    static constexpr std::string_view imageFormat = "ZrtImage";
    static constexpr std::string_view textFormat = "ZrtTextPacket";

    // What one put sets, all together.
    struct Entries {
        std::vector<std::pair<std::string, std::string>> own;  // format name, bytes
        std::optional<std::string> text;                       // UTF-8
        doc::core::Ref<doc::core::AbsToolkitImage> image;
    };

    // The store. Replaces everything held, in every format.
    virtual void replace(Entries entries) {}
    virtual bool holds(std::string_view format) const { return false; }
    virtual std::optional<std::string> bytes(std::string_view format) const { return std::nullopt; }
    virtual bool holdsText() const { return false; }
    virtual std::optional<std::string> text() const { return std::nullopt; }
    virtual bool holdsImage() const { return false; }
    virtual doc::core::Ref<doc::core::AbsToolkitImage> image() const { return nullptr; }

    // Parts, a page, a book; an image (a picture, else the program's own);
    // text (plain, else the program's own).
    bool canInputPart() const { return holds(partFormat); }
    bool canInputPage() const { return holds(pageFormat); }
    bool canInputBook() const { return holds(bookFormat); }
    bool canInputImage() const { return holdsImage() || holds(imageFormat); }
    bool canInputText() const { return holdsText() || holds(textFormat); }
};

// A clipboard in memory: what tests and a program without a system clipboard use.
class MemoryClipboard : public AbsClipboard {
public:
    void replace(Entries entries) override { entries_ = std::move(entries); }
    bool holds(std::string_view format) const override { return find(format) != nullptr; }
    std::optional<std::string> bytes(std::string_view format) const override {
        const std::string* b = find(format);
        return b ? std::optional<std::string>(*b) : std::nullopt;
    }
    bool holdsText() const override { return entries_.text.has_value(); }
    std::optional<std::string> text() const override { return entries_.text; }
    bool holdsImage() const override { return entries_.image != nullptr; }
    doc::core::Ref<doc::core::AbsToolkitImage> image() const override { return entries_.image; }
    const Entries& entries() const { return entries_; }

private:
    const std::string* find(std::string_view format) const {
        for (const auto& [name, b] : entries_.own)
            if (name == format) return &b;
        return nullptr;
    }
    Entries entries_;
};

}  // namespace zarto::sys::central
