/*
 * Extends the character values with alignment and line spacing, and interns the result in the
 * paragraph table. Creation goes through internValues, which makes the all-unset preset before it
 * looks anything up. isNull compares addresses, so an unregistered copy with unset values counts
 * as null only once getExistingStyle has exchanged it for the preset.
 */
#include "zarto/doc/core/style/ParagStyle.h"

#include "zarto/doc/core/style/StyleHash.h"
#include "zarto/sys/util/NumberText.h"

namespace zarto::doc::core {

// Made on the first use of the class, before any other paragraph style is
// interned, so that every all-unset paragraph style is this one object.
struct ParagStyle::Presets {
    // Calls Style::intern and not internValues, which would enter presets() again during its own
    // initialisation.
    Ref<const ParagStyle> null = Style::intern(ParagStyle(unsetParagValues()));
};

const ParagStyle::Presets& ParagStyle::presets() {
    static const Presets presets;
    return presets;
}

const Ref<const ParagStyle>& ParagStyle::nullStyle() { return presets().null; }

// The nested text values come first because they are the base part of ParagValues; alignment and
// line spacing follow in member order.
ParagStyle::Values ParagStyle::unsetParagValues() { return {unsetTextValues(), ALIGN_HORZ_UNSET, LINE_SPACE_UNSET}; }

Ref<const ParagStyle> ParagStyle::internValues(Values values) {
    presets();
    return Style::intern(ParagStyle(values));
}

Ref<const ParagStyle> ParagStyle::newParagStyle(const std::string& fontName,
                                                const std::optional<supp::ZrtColor>& fontColor, int32_t underline,
                                                int32_t alignmentHorz, double fontSize, double lineSpace,
                                                double wordSpace, double charSpace) {
    // The parameters come in a different order from the members: alignment and line spacing are
    // taken out of the middle and placed after the inner text list.
    return internValues({{fontName, fontColor, underline, fontSize, wordSpace, charSpace}, alignmentHorz, lineSpace});
}

// Only a missing text reads as unset. The "-1" that alignmentToZRT gives for code 85 comes back as
// ALIGN_UNKNOWN, not as 85.
int32_t ParagStyle::alignmentFromZRT(const std::optional<std::string>& text) {
    if (!text) return ALIGN_HORZ_UNSET;
    if (*text == "left") return ALIGN_LEFT;
    if (*text == "center") return ALIGN_CENTER;
    if (*text == "right") return ALIGN_RIGHT;
    if (*text == "justify-all") return ALIGN_JUSTIFY_ALL;
    return ALIGN_UNKNOWN;
}

std::string ParagStyle::alignmentToZRT(int32_t code) {
    switch (code) {
        case ALIGN_LEFT:
            return "left";
        case ALIGN_CENTER:
            return "center";
        case ALIGN_RIGHT:
            return "right";
        case ALIGN_JUSTIFY_ALL:
            return "justify-all";
        default:
            return "-1";
    }
}

StyleValuesSet ParagStyle::alignmentHorzSet() const { return numberSet(alignmentHorz_, ALIGN_HORZ_UNSET); }

StyleValuesSet ParagStyle::lineSpaceSet() const { return numberSet(lineSpace_, LINE_SPACE_UNSET); }

Ref<const ParagStyle> ParagStyle::doDeriveAlignmentHorz(int32_t code) const {
    return derived(*this, &Values::alignmentHorz, code);
}
Ref<const ParagStyle> ParagStyle::doDeriveLineSpace(double points) const {
    return derived(*this, &Values::lineSpace, points);
}
// This and the next four hooks return the base type because a Ref cannot be a covariant return
// type. They must still produce paragraph styles, since asParag casts their results to ParagStyle.
Ref<const TextStyle> ParagStyle::doDeriveCharSpace(double points) const {
    return derived(*this, &Values::charSpace, points);
}
Ref<const TextStyle> ParagStyle::doDeriveFontColor(const std::optional<supp::ZrtColor>& color) const {
    return derived(*this, &Values::fontColor, color);
}
Ref<const TextStyle> ParagStyle::doDeriveFontName(const std::string& name) const {
    return derived(*this, &Values::fontName, name);
}
Ref<const TextStyle> ParagStyle::doDeriveFontSize(double points) const {
    return derived(*this, &Values::fontSize, points);
}
Ref<const TextStyle> ParagStyle::doDeriveWordSpace(double points) const {
    return derived(*this, &Values::wordSpace, points);
}

Ref<const Style> ParagStyle::getExistingStyle() const {
    // Calling nullStyle() also registers the preset if this is the first use of the class, so
    // reintern runs on a table that already holds it.
    if (equals(*nullStyle())) return nullStyle();
    return Style::reintern(*this);
}

bool ParagStyle::equals(const Style& other) const {
    if (!TextStyle::equals(other)) return false;  // also makes sure `other` is of this class
    const auto& o = static_cast<const ParagStyle&>(other);
    return alignmentHorz_ == o.alignmentHorz_ && lineSpace_ == o.lineSpace_;
}

// Folds alignment and line spacing into the text hash with wrapping unsigned arithmetic. With a
// text hash of 0, alignment 85 and zero spacing bits, it gives 31 * (31 * 527 + 85) = 509082.
int32_t ParagStyle::hashCode() const {
    const uint32_t t = static_cast<uint32_t>(TextStyle::hashCode());
    const uint32_t s = static_cast<uint32_t>(StyleHash::doubleBits(lineSpace_));
    return static_cast<int32_t>(31u * (31u * (t + 527u) + static_cast<uint32_t>(alignmentHorz_)) + s);
}

// An unset alignment shows as ", horz -1", the same as an unknown one.
std::string ParagStyle::toString() const { return TextStyle::toString() + ", horz " + alignmentToZRT(alignmentHorz_); }

}  // namespace zarto::doc::core
