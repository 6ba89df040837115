#pragma once
// The style of a text cell: the paragraph values plus the vertical alignment
// of the text in the cell. Deriving from a cell style always gives a cell
// style with the same vertical alignment unless that is the value derived.
#include "zarto/doc/core/style/ParagStyle.h"

namespace zarto::doc::core {

struct CellValues : ParagValues {
    int32_t alignmentVert = 0;
};

class CellStyle : public ParagStyle {
public:
    using Values = CellValues;

    // Vertical alignment codes; ALIGN_UNKNOWN (-1) stands for a document text
    // that names none of them.
    static constexpr int32_t ALIGN_TOP = 11;
    static constexpr int32_t ALIGN_VERT_CENTER = 12;
    static constexpr int32_t ALIGN_BOTTOM = 13;
    static constexpr int32_t ALIGN_VERT_UNSET = 14;

    // A blank, unregistered style for the clone protocol.
    CellStyle() = default;
    // A serialised copy: equal values, a new id, not registered.
    CellStyle(const CellStyle&) = default;
    CellStyle(CellStyle&&) noexcept = default;
    ~CellStyle() override { Style::unregister(*this); }

    static InternTable<CellStyle>& existingStyles() { return immortalTable<CellStyle>(); }
    // The all-unset cell style, the style of every new text box; registered.
    static const Ref<const CellStyle>& nullStyle();
    // The default cell style of a new book: 12-point "Tinos Regular" in opaque
    // black, not underlined, left and top aligned, spacings 0.0; registered.
    static const Ref<const CellStyle>& defaultStyle();

    static Ref<const CellStyle> newCellStyle(const std::string& fontName,
                                             const std::optional<supp::ZrtColor>& fontColor, int32_t underline,
                                             int32_t alignmentHorz, int32_t alignmentVert, double fontSize,
                                             double lineSpace, double wordSpace, double charSpace);
    static void initWriteFlag() { Style::clearWriteFlags<CellStyle>(); }

    // Document texts of the vertical codes: none 14, "top" 11, "center" 12,
    // "bottom" 13, anything else -1; the reverse gives "-1" for any other code.
    static int32_t alignmentVertFromZRT(const std::optional<std::string>& text);
    static std::string alignmentVertToZRT(int32_t code);

    int32_t alignmentVert() const { return alignmentVert_; }
    Values values() const { return {ParagStyle::values(), alignmentVert_}; }

    StyleValuesSet alignmentVertSet() const;

    Ref<const CellStyle> deriveAlignmentVert(int32_t code) const;
    Ref<const CellStyle> deriveAlignmentHorz(int32_t code) const;
    Ref<const CellStyle> deriveLineSpace(double points) const;
    Ref<const CellStyle> deriveCharSpace(double points) const;
    Ref<const CellStyle> deriveFontColor(const std::optional<supp::ZrtColor>& color) const;
    Ref<const CellStyle> deriveFontName(const std::string& name) const;
    Ref<const CellStyle> deriveFontSize(double points) const;
    Ref<const CellStyle> deriveWordSpace(double points) const;

    // True for the preset itself only.
    bool isNull() const override { return this == nullStyle().get(); }
    Ref<const Style> getExistingStyle() const override;
    Ref<CoreComponent> newClone() const override { return makeRef<CellStyle>(); }

    // Only another cell style can be equal.
    bool equals(const Style& other) const override;
    int32_t hashCode() const override;
    // The paragraph style's text and ", vert <alignment>".
    std::string toString() const override;
    using ParagStyle::toString;

protected:
    Ref<const TextStyle> doDeriveAlignmentVert(int32_t code) const override { return deriveAlignmentVert(code); }
    Ref<const ParagStyle> doDeriveAlignmentHorz(int32_t code) const override { return deriveAlignmentHorz(code); }
    Ref<const ParagStyle> doDeriveLineSpace(double points) const override { return deriveLineSpace(points); }
    Ref<const TextStyle> doDeriveCharSpace(double points) const override { return deriveCharSpace(points); }
    Ref<const TextStyle> doDeriveFontColor(const std::optional<supp::ZrtColor>& color) const override {
        return deriveFontColor(color);
    }
    Ref<const TextStyle> doDeriveFontName(const std::string& name) const override { return deriveFontName(name); }
    Ref<const TextStyle> doDeriveFontSize(double points) const override { return deriveFontSize(points); }
    Ref<const TextStyle> doDeriveWordSpace(double points) const override { return deriveWordSpace(points); }

private:
    friend class TextStyle;
    struct Presets;
    static const Presets& presets();
    explicit CellStyle(const Values& values) : ParagStyle(values), alignmentVert_(values.alignmentVert) {}
    static Ref<const CellStyle> internValues(Values values);

    int32_t alignmentVert_ = 0;
};

}  // namespace zarto::doc::core
