/*
 * Interns cell styles, which add a vertical alignment to the paragraph values, and translates that
 * alignment to and from document text. New values pass through internValues, which makes the two
 * presets before it looks in the table. The order matters because isNull compares addresses: an
 * all-unset style must resolve to the null preset itself, not to an equal object.
 */
#include "zarto/doc/core/style/CellStyle.h"

namespace zarto::doc::core {

// Made on the first use of the class, before any other cell style is
// interned, so that every all-unset cell style is the null preset.
struct CellStyle::Presets {
    // Calls Style::intern directly, because internValues would enter presets() again while its
    // static object is still being initialised, which C++ leaves undefined.
    Ref<const CellStyle> null = Style::intern(CellStyle(CellValues{unsetParagValues(), ALIGN_VERT_UNSET}));
    Ref<const CellStyle> standard = Style::intern(CellStyle(
        CellValues{{{"Tinos Regular", supp::ZrtColor(0, 0, 0, 255), NOT_UNDERLINED, 12.0, 0.0, 0.0}, ALIGN_LEFT, 0.0},
                   ALIGN_TOP}));
};

const CellStyle::Presets& CellStyle::presets() {
    static const Presets presets;
    return presets;
}

const Ref<const CellStyle>& CellStyle::nullStyle() { return presets().null; }

const Ref<const CellStyle>& CellStyle::defaultStyle() { return presets().standard; }

Ref<const CellStyle> CellStyle::internValues(Values values) {
    presets();
    return Style::intern(CellStyle(values));
}

Ref<const CellStyle> CellStyle::newCellStyle(const std::string& fontName,
                                             const std::optional<supp::ZrtColor>& fontColor, int32_t underline,
                                             int32_t alignmentHorz, int32_t alignmentVert, double fontSize,
                                             double lineSpace, double wordSpace, double charSpace) {
    // The nesting follows the base structs: text values innermost, then horizontal alignment and
    // line space, then vertical alignment. The order differs from the parameters, with word space
    // before character space, and since the measures are all doubles a swap would compile
    // unnoticed.
    return internValues(
        {{{fontName, fontColor, underline, fontSize, wordSpace, charSpace}, alignmentHorz, lineSpace}, alignmentVert});
}

int32_t CellStyle::alignmentVertFromZRT(const std::optional<std::string>& text) {
    // Absent text means unset, while text that is present but not recognised, even an empty one,
    // means unknown.
    if (!text) return ALIGN_VERT_UNSET;
    if (*text == "top") return ALIGN_TOP;
    if (*text == "center") return ALIGN_VERT_CENTER;
    if (*text == "bottom") return ALIGN_BOTTOM;
    return ALIGN_UNKNOWN;
}

// Only the three named alignments survive a round trip. The unset code 14 is written as "-1",
// which reads back as ALIGN_UNKNOWN.
std::string CellStyle::alignmentVertToZRT(int32_t code) {
    switch (code) {
        case ALIGN_TOP:
            return "top";
        case ALIGN_VERT_CENTER:
            return "center";
        case ALIGN_BOTTOM:
            return "bottom";
        default:
            return "-1";
    }
}

StyleValuesSet CellStyle::alignmentVertSet() const { return numberSet(alignmentVert_, ALIGN_VERT_UNSET); }

// Like the derive methods below, names the one field of Values that takes the new value. This
// style is const and may be shared by many cells, so the change comes back as another reference
// and the caller must store it.
Ref<const CellStyle> CellStyle::deriveAlignmentVert(int32_t code) const {
    return derived(*this, &Values::alignmentVert, code);
}
Ref<const CellStyle> CellStyle::deriveAlignmentHorz(int32_t code) const {
    return derived(*this, &Values::alignmentHorz, code);
}
Ref<const CellStyle> CellStyle::deriveLineSpace(double points) const {
    return derived(*this, &Values::lineSpace, points);
}
Ref<const CellStyle> CellStyle::deriveCharSpace(double points) const {
    return derived(*this, &Values::charSpace, points);
}
Ref<const CellStyle> CellStyle::deriveFontColor(const std::optional<supp::ZrtColor>& color) const {
    return derived(*this, &Values::fontColor, color);
}
Ref<const CellStyle> CellStyle::deriveFontName(const std::string& name) const {
    return derived(*this, &Values::fontName, name);
}
Ref<const CellStyle> CellStyle::deriveFontSize(double points) const {
    return derived(*this, &Values::fontSize, points);
}
Ref<const CellStyle> CellStyle::deriveWordSpace(double points) const {
    return derived(*this, &Values::wordSpace, points);
}

Ref<const Style> CellStyle::getExistingStyle() const {
    // An all-unset copy resolves to the preset, for which isNull holds. The call to nullStyle also
    // makes the presets before the table is searched below.
    if (equals(*nullStyle())) return nullStyle();
    return Style::reintern(*this);
}

bool CellStyle::equals(const Style& other) const {
    // ParagStyle::equals requires `other` to be of exactly this class.
    return ParagStyle::equals(other) && alignmentVert_ == static_cast<const CellStyle&>(other).alignmentVert_;
}

// Adds the one field that equals checks beyond the paragraph values. With those the same, top (11)
// and bottom (13) give hashes 2 apart.
int32_t CellStyle::hashCode() const {
    return static_cast<int32_t>(31u * static_cast<uint32_t>(ParagStyle::hashCode()) +
                                static_cast<uint32_t>(alignmentVert_));
}

std::string CellStyle::toString() const {
    // An unset alignment shows as ", vert -1", since it has no document text.
    return ParagStyle::toString() + ", vert " + alignmentVertToZRT(alignmentVert_);
}

}  // namespace zarto::doc::core
