#pragma once
// The font services of one package: font lists by source, metrics and the
// loading of the fonts embedded in its document. The toolkit implements it.
//
// Metrics. Tokens ask for the width, height and ascent of their text in a
// font of a given name and size. A text's width is a pure function of (font,
// size, text), and reflow and painting ask for the same words over and over,
// so widths are kept in a table here; the toolkit only measures what the
// table does not hold yet.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "zarto/doc/core/object/ZrtObj.h"

namespace zarto::doc::core {
class Transform;
}

namespace zarto::sys::central {

class AbsFontManager : public doc::core::ZrtObj {
public:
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
    // The height of the text's layout bounds; the transform is not used.
    double heightMetrics(const std::string& fontName, std::u16string_view text, const doc::core::Transform& tran,
                         double size) {
        return measureHeight(fontName, text, size);
    }
    // The negated top of the text's layout bounds; the transform is not used.
    double ascentMetrics(const std::string& fontName, std::u16string_view text, const doc::core::Transform& tran,
                         double size) {
        return measureAscent(fontName, text, size);
    }

    // Widths held now.
    size_t widthsKept() const { return widths_.size(); }
    // Forgets every width (after fonts are loaded or replaced).
    void forgetWidths() { widths_.clear(); }

protected:
    // What the toolkit measures. A manager without a toolkit measures nothing.
    virtual double measureWidth(const std::string& fontName, std::u16string_view text, double size) { return 0.0; }
    virtual double measureHeight(const std::string& fontName, std::u16string_view text, double size) { return 0.0; }
    virtual double measureAscent(const std::string& fontName, std::u16string_view text, double size) { return 0.0; }

private:
    struct WidthKey {
        std::string font;
        double size;
        std::u16string text;
        bool operator==(const WidthKey& o) const { return size == o.size && font == o.font && text == o.text; }
    };
    struct WidthKeyHash {
        size_t operator()(const WidthKey& k) const;
    };
    std::unordered_map<WidthKey, double, WidthKeyHash> widths_;
    WidthKey probe_;  // reused for look-ups, so a hit allocates nothing
};

}  // namespace zarto::sys::central
