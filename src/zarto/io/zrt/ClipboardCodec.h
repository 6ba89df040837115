#pragma once
// The bytes the program keeps under its own clipboard formats. A fixed
// header (magic, format version, kind, the id of the copied object, the
// length of the rest); from version 2 on the z-order keys the copied parts
// had (a count, then one signed 64-bit key per part in the order they are
// written, none for a book, a page or text); then a package file held in
// memory: the document writer's content.xml and its pictures, without fonts.
// The content is a book, a page, parts on a page, one image part on a page,
// or a run of text as the text of one frame on a page; its book carries the
// styles. A package file keeps no keys (its reader numbers the parts as
// they come), hence the keys beside it.
//
// Clipboard bytes are outside input: decoding checks the header first, then
// reads the package under the file limits (ZrtLimits) and checks that the
// content is of the kind the header names. Any failure is one log line
// (W140) and no content.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "zarto/Forward.h"
#include "zarto/doc/core/object/Ref.h"
#include "zarto/doc/core/tree/CorePackage.h"

namespace zarto::io::zrt {

enum class ClipKind : uint8_t { book = 1, page = 2, parts = 3, image = 4, text = 5 };

class ClipboardCodec {
public:
    static constexpr std::string_view magic = "ZRTCLIP\n";
    static constexpr uint16_t formatVersion = 2;
    // The first version carried no keys; its entries still decode.
    static constexpr uint16_t keylessVersion = 1;
    static constexpr size_t headerBytes = 24;

    // What decoding gives: the package read back and the id the copied
    // object had. The content is left in the package as it was read.
    struct Decoded {
        ClipKind kind = ClipKind::book;
        int32_t sourceOid = 0;
        // Whether the parts on the page carry the keys they were copied
        // with; the keys of a keyless entry are only the reader's count.
        bool keysCarried = false;
        doc::core::Ref<doc::core::CorePackage> package;

        doc::core::CoreBook* book() const;
        doc::core::CorePage* page() const;
    };

    // Each answers the bytes, or none when the writer failed (it reported why).
    static std::optional<std::string> encodeBook(doc::core::CoreBook& book, int32_t oid);
    static std::optional<std::string> encodePage(doc::core::CorePage& page, int32_t oid);
    // Parts of one book (on any of its pages), written on one page in the
    // order of their z-order keys, which travel along; `kind` is parts or
    // image.
    static std::optional<std::string> encodeParts(const std::vector<doc::core::Part*>& parts, ClipKind kind,
                                                  int32_t oid);
    // The tokens (copied; the packet keeps its own) as the text of a frame
    // on a page of a new book.
    static std::optional<std::string> encodeText(const doc::core::TokenPacket& packet, int32_t oid);

    // The header checked, the package read and its content checked against
    // the kind expected; none, after one log line, otherwise.
    static std::optional<Decoded> decode(std::string_view bytes, ClipKind expected,
                                         sys::central::AbsToolkitFactory& factory);

    // The content of a decoded package, taken out of it. Parts come off
    // their page in z order, with the keys they were copied with, or none
    // (-1) from a keyless entry.
    static std::vector<doc::core::Ref<doc::core::Part>> takeParts(const Decoded& decoded);
    static doc::core::Ref<doc::core::TokenPacket> takeText(const Decoded& decoded);

    // The header alone, for tests and tools: the bytes of a well-formed one
    // (`length` counts everything after it, the keys too).
    static std::string header(ClipKind kind, int32_t oid, uint64_t length, uint16_t version = formatVersion);
    // Logs the one line of an unusable clipboard entry.
    static void reportUnreadable();
};

}  // namespace zarto::io::zrt
