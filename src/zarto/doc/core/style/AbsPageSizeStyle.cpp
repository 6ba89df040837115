/*
 * Builds page size styles and keeps one shared object for equal values. A request becomes a
 * candidate, either one of the fixed presets or a new custom style, and interning then swaps it
 * for the registered style equal to it. That lookup rests on equals and hashCode, which must go on
 * reading the same fields. The orientation codes are also translated to and from document text
 * here.
 */
#include "zarto/doc/core/style/AbsPageSizeStyle.h"

#include "zarto/doc/core/style/PageSizeStyleCustom.h"
#include "zarto/doc/core/style/PageSizeStyleStandard.h"
#include "zarto/doc/core/style/StyleHash.h"
#include "zarto/sys/util/Errors.h"
#include "zarto/sys/util/Utf.h"

namespace zarto::doc::core {

using zarto::sys::util::Utf;

namespace {
struct StandardSize {
    std::string_view name;
    std::string_view text;
    double width;
    double height;
};
// Measures are for the upright page, in points at 72 to the inch: 8.5 x 72 = 612 and 11 x 72 =
// 792. letterPortrait takes entry 0, so Letter must stay first.
constexpr StandardSize kStandardSizes[] = {
    {AbsPageSizeStyle::LETTER, "8.5 X 11", 612.0, 792.0},
    {AbsPageSizeStyle::LEGAL, "8.5 X 14", 612.0, 1008.0},
    {AbsPageSizeStyle::TABLOID, "11 X 17", 792.0, 1224.0},
};
constexpr int kSizes = sizeof kStandardSizes / sizeof kStandardSizes[0];
}  // namespace

// The six standard styles, portrait then landscape for each size. They stay
// outside the table until newPageSizeStyle first hands them out.
struct AbsPageSizeStyle::Presets {
    // The second index is 0 for portrait and 1 for landscape. Both hold the same upright measures;
    // a landscape Letter still stores 612 by 792.
    Ref<const PageSizeStyleStandard> styles[kSizes][2];
    Presets() {
        for (int i = 0; i < kSizes; ++i) {
            const StandardSize& s = kStandardSizes[i];
            for (int32_t orientation : {PORTRAIT, LANDSCAPE})
                styles[i][orientation == LANDSCAPE] = makeRef<PageSizeStyleStandard>(
                    std::string(s.name), std::string(s.text), orientation, s.width, s.height);
        }
    }
};

const AbsPageSizeStyle::Presets& AbsPageSizeStyle::presets() {
    static const Presets made;
    return made;
}

Ref<const AbsPageSizeStyle> AbsPageSizeStyle::newPageSizeStyle(const std::string& sizeName, const std::string& sizeText,
                                                               int32_t orientation, double width, double height) {
    Ref<const AbsPageSizeStyle> candidate = newPageSizeStylePrivate(sizeName, sizeText, orientation, width, height);
    // Size text does not count for equality, so a custom request that differs from a registered
    // style in its text alone gets that style, with the earlier text.
    return reintern(*candidate);
}

Ref<const AbsPageSizeStyle> AbsPageSizeStyle::newPageSizeStylePrivate(const std::string& sizeName,
                                                                      const std::string& sizeText, int32_t orientation,
                                                                      double width, double height) {
    const Presets& p = presets();
    // Without this test a standard name with NOT_APPLICABLE would fall to index 0 and come back as
    // portrait; it becomes a custom style instead. Names must match exactly, so "letter" is custom
    // too.
    if (orientation == PORTRAIT || orientation == LANDSCAPE)
        for (int i = 0; i < kSizes; ++i)
            if (sizeName == kStandardSizes[i].name) return p.styles[i][orientation == LANDSCAPE];
    return makeRef<PageSizeStyleCustom>(sizeName, sizeText, orientation, width, height);
}

Ref<const AbsPageSizeStyle> AbsPageSizeStyle::letterPortrait() {
    const StandardSize& s = kStandardSizes[0];
    return newPageSizeStyle(std::string(s.name), std::string(s.text), PORTRAIT, s.width, s.height);
}

// An absent text equals none of the literals and so ends at -1 without a test of its own.
int32_t AbsPageSizeStyle::orientationFromZRT(const std::optional<std::string>& text) {
    if (text == "landscape") return LANDSCAPE;
    if (text == "portrait") return PORTRAIT;
    if (text == "NA") return NOT_APPLICABLE;
    return -1;
}

std::optional<std::string> AbsPageSizeStyle::orientationToZRT(int32_t orientation) {
    switch (orientation) {
        case LANDSCAPE:
            return "landscape";
        case PORTRAIT:
            return "portrait";
        case NOT_APPLICABLE:
            return "NA";
        default:
            // The -1 that orientationFromZRT gives for unknown text ends here, so such text does
            // not survive a round trip.
            return std::nullopt;
    }
}

void AbsPageSizeStyle::initWriteFlag() {
    // The presets are handed out before they are registered: clear them too.
    for (const auto& size : presets().styles)
        for (const auto& style : size) style->writeFlag(false);
    clearWriteFlags<AbsPageSizeStyle>();
}

std::string AbsPageSizeStyle::displayString() const {
    return sizeName_.value_or("null") + " - " + sizeText_.value_or("null");
}

// The cast is to the shared base, so a standard and a custom style can be equal. Measures are
// compared exactly, with no tolerance.
bool AbsPageSizeStyle::equals(const Style& other) const {
    auto* o = dynamic_cast<const AbsPageSizeStyle*>(&other);
    return o && o->sizeName_ == sizeName_ && o->orientation_ == orientation_ && o->width_ == width_ &&
           o->height_ == height_;
}

// Mixes the four fields that equals compares, in unsigned arithmetic so that overflow wraps.
// Styles that differ only in portrait and landscape get hashes 31 x 31 = 961 apart.
int32_t AbsPageSizeStyle::hashCode() const {
    // An empty clone has no name; it hashes as the empty text.
    uint32_t h = static_cast<uint32_t>(sizeName_ ? Utf::textHash(*sizeName_) : 0) + 527u;
    h = 31u * h + static_cast<uint32_t>(orientation_);
    h = 31u * h + static_cast<uint32_t>(StyleHash::doubleLowBits(width_));
    h = 31u * h + static_cast<uint32_t>(StyleHash::doubleLowBits(height_));
    return static_cast<int32_t>(h);
}

void AbsPageSizeStyle::setCloneValues(const CoreComponent& source) {
    auto* s = dynamic_cast<const AbsPageSizeStyle*>(&source);
    // Thrown before any field is written, so a source of the wrong type leaves this style
    // unchanged.
    if (!s) throw zarto::sys::util::TypeError("AbsPageSizeStyle::setCloneValues");
    sizeName_ = s->sizeName_;
    sizeText_ = s->sizeText_;
    width_ = s->width_;
    height_ = s->height_;
    orientation_ = s->orientation_;
}

}  // namespace zarto::doc::core
