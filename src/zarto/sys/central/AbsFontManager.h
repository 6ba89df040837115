#pragma once
// The font services of one package: font lists by source, metrics and the
// loading of the fonts embedded in its document. The toolkit implements it.
//
// Metrics. Tokens ask for the width, height and ascent of their text in a
// font of a given name and size. A text's width is a pure function of (font,
// size, text), and reflow and painting ask for the same words over and over,
// so widths are kept in a table here; the toolkit only measures what the
// table does not hold yet.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "zarto/doc/core/object/ZrtObj.h"
#include "zarto/sys/central/AbsExtFont.h"
#include "zarto/sys/util/TextTable.h"

namespace zarto::doc::core {
class Transform;
}

namespace zarto::sys::central {

class AbsFontManager : public doc::core::ZrtObj {
    struct Face;

public:
    // The record of a face: the fonts embedded in the package's file first,
    // then the user's, then those shipped with the program. System fonts are
    // not found; none for them and for names no source has. The record stays
    // the manager's.
    virtual const AbsExtFont* getExtFont(std::string_view faceName) const { return nullptr; }
    // The source kind of the installed face of that name (system, user or
    // shipped); a face that only the package holds is a user's font.
    virtual std::string getExtFontSource(std::string_view faceName) const { return AbsExtFont::USER_SUPPLIED_FONT; }
    // Loads one font embedded in the package's file, given its entry name
    // ("fonts/" and the file name) and its bytes; answers whether it became
    // a face of this package. A font that cannot be loaded is reported here.
    virtual bool loadEmbeddedFont(const std::string& entryName, std::string_view bytes) { return false; }
    // The face names a user can choose from, per source, in the toolkit's
    // order; none here.
    enum class NameSource { Embedded, UserSupplied, Packaged, NativeOS };
    virtual std::vector<std::string> fontNames(NameSource source) const { return {}; }

    // The bytes of each embedded font, taken when the package was opened and
    // kept for the package's life: a save stores them again without going
    // back to the old file, which may be gone by then.
    void keepEmbeddedFontBytes(const std::string& entryName, std::string bytes);
    // None for an entry that was not kept.
    const std::string* embeddedFontBytes(std::string_view entryName) const;
    // The bytes kept over all embedded fonts.
    size_t embeddedFontBytesKept() const { return embeddedBytesKept_; }
    // Widths kept at most; the table starts afresh when it is full, so a long
    // session with many fonts and sizes never grows it without bound.
    static constexpr size_t kWidthTableLimit = 1 << 16;

    // The width of the text in the font of that name and size; the transform
    // is not used.
    double widthMetrics(const std::string& fontName, std::u16string_view text, const doc::core::Transform& tran,
                        double size);
    // The same as widthMetrics.
    double widthMetricsTRUE(const std::string& fontName, std::u16string_view text, const doc::core::Transform& tran,
                            double size) {
        return widthMetrics(fontName, text, tran, size);
    }
    // The height of a line in the font at that size, the same for every
    // text, kept with the face's widths; the transform is not used.
    double heightMetrics(const std::string& fontName, std::u16string_view text, const doc::core::Transform& tran,
                         double size);
    // The negated top of a line in the font at that size, kept the same way.
    double ascentMetrics(const std::string& fontName, std::u16string_view text, const doc::core::Transform& tran,
                         double size);

    // The three at once, for a text measured whole: its width at `size`,
    // the line's height and ascent at `lineSize`, as the three questions
    // above would answer them, with one look-up of the face for each size.
    struct Measures {
        double width, height, ascent;
    };
    Measures measures(const std::string& fontName, std::u16string_view text, double size, double lineSize);

    // A font at a text size and a line size, its faces looked up at its
    // first measure and again only after the manager forgot its widths: the
    // runs of a line share a font or two, and each word would otherwise
    // look its face up by name.
    class RunFace {
    public:
        RunFace(std::string fontName, double size, double lineSize)
            : font_(std::move(fontName)), size_(size), lineSize_(lineSize) {}

    private:
        friend class AbsFontManager;
        std::string font_;
        double size_, lineSize_;
        Face* width_ = nullptr;
        Face* line_ = nullptr;
        uint64_t epoch_ = 0;  // of the faces looked up; none yet
    };
    // What measures(font, text, size, lineSize) answers, asking the toolkit
    // the same questions in the same order. A run's faces looked up for the
    // faces as they are now, holding the text's width and their line's
    // height and ascent, answer without a call: opening asks once per word.
    Measures measures(RunFace& run, std::u16string_view text) {
        if (run.epoch_ == epoch_ && seenFaces_ == facesGeneration_.load(std::memory_order_relaxed) && run.width_ &&
            run.line_ && run.line_->height && run.line_->ascent)
            if (const double* w = keptWidth(*run.width_, text)) return {*w, *run.line_->height, *run.line_->ascent};
        return measuresAsked(run, text);
    }

    // Widths held now.
    size_t widthsKept() const { return kept_; }
    // Forgets every width (after fonts are loaded or replaced).
    void forgetWidths();
    // A face registered with the toolkit may change what a name measures
    // (a name nothing drew before, or a file's face over the system's): every
    // manager forgets its metrics at its next question after this.
    static void facesChanged() { facesGeneration_.fetch_add(1, std::memory_order_relaxed); }

protected:
    // What the toolkit measures. A manager without a toolkit measures nothing.
    virtual double measureWidth(const std::string& fontName, std::u16string_view text, double size) { return 0.0; }
    virtual double measureHeight(const std::string& fontName, std::u16string_view text, double size) { return 0.0; }
    virtual double measureAscent(const std::string& fontName, std::u16string_view text, double size) { return 0.0; }

private:
    // The widths of one font at one size, looked up by the text itself, and
    // its line's height and ascent once measured.
    struct Face {
        std::string font;
        double size;
        sys::util::TextTable widths;
        std::optional<double> height, ascent;
        // The width of one space, also in the table: the text between every
        // two words of a book, answered without hashing it.
        std::optional<double> space;
    };
    static bool isOneSpace(std::u16string_view text) { return text.size() == 1 && text[0] == u' '; }
    static const double* keptWidth(const Face& face, std::u16string_view text) {
        if (isOneSpace(text)) return face.space ? &*face.space : nullptr;
        return face.widths.find(text);
    }
    Face& faceOf(const std::string& fontName, double size);
    double widthIn(Face*& face, const std::string& fontName, std::u16string_view text, double size);
    double heightIn(Face& face, const std::string& fontName, std::u16string_view text, double size);
    double ascentIn(Face& face, const std::string& fontName, std::u16string_view text, double size);
    void lookUpFaces(RunFace& run);
    Measures measuresAsked(RunFace& run, std::u16string_view text);
    void catchUpWithFaces() {
        const uint64_t now = facesGeneration_.load(std::memory_order_relaxed);
        if (now == seenFaces_) return;
        forgetWidths();
        seenFaces_ = now;
    }

    // Faces by size, then by font (a size has few fonts); runs of tokens
    // share one face, so the face asked last is tried first.
    std::unordered_map<double, std::vector<std::unique_ptr<Face>>> faces_;
    Face* last_ = nullptr;
    size_t kept_ = 0;
    // Names the faces held now, new at every forgetting and unique among
    // all managers: a RunFace whose faces another manager (even a dead one
    // at the same address) or an older table looked up looks them up again.
    static uint64_t newEpoch() noexcept { return epochs_.fetch_add(1, std::memory_order_relaxed) + 1; }
    inline static std::atomic<uint64_t> epochs_{0};
    uint64_t epoch_ = newEpoch();
    inline static std::atomic<uint64_t> facesGeneration_{0};
    uint64_t seenFaces_ = facesGeneration_.load(std::memory_order_relaxed);
    // Few entries: a package embeds a handful of fonts at most.
    std::vector<std::pair<std::string, std::string>> embeddedBytes_;
    size_t embeddedBytesKept_ = 0;
};

}  // namespace zarto::sys::central
