#pragma once
// The style of a paragraph: the character values plus a horizontal alignment
// and a line spacing. CellStyle adds a vertical alignment; the two classes
// intern in tables of their own.
#include "zarto/doc/core/style/TextStyle.h"

namespace zarto::doc::core {

struct ParagValues : TextValues {
    int32_t alignmentHorz = 0;
    double lineSpace = 0.0;
};

class ParagStyle : public TextStyle {
public:
    using Values = ParagValues;

    // Horizontal alignment codes; ALIGN_UNKNOWN stands for a document text
    // that names none of them.
    static constexpr int32_t ALIGN_LEFT = 81;
    static constexpr int32_t ALIGN_CENTER = 82;
    static constexpr int32_t ALIGN_RIGHT = 83;
    static constexpr int32_t ALIGN_JUSTIFY_ALL = 84;
    static constexpr int32_t ALIGN_HORZ_UNSET = 85;
    static constexpr int32_t ALIGN_UNKNOWN = -1;
    static constexpr double LINE_SPACE_UNSET = -999.0;

    // A blank, unregistered style for the clone protocol.
    ParagStyle() = default;
    // A serialised copy: equal values, a new id, not registered.
    ParagStyle(const ParagStyle&) = default;
    ParagStyle(ParagStyle&&) noexcept = default;
    ~ParagStyle() override { Style::unregister(*this); }

    static InternTable<ParagStyle>& existingStyles() { return immortalTable<ParagStyle>(); }
    // The all-unset paragraph style; registered.
    static const Ref<const ParagStyle>& nullStyle();

    static Ref<const ParagStyle> newParagStyle(const std::string& fontName,
                                               const std::optional<supp::ZrtColor>& fontColor, int32_t underline,
                                               int32_t alignmentHorz, double fontSize, double lineSpace,
                                               double wordSpace, double charSpace);
    static void initWriteFlag() { Style::clearWriteFlags<ParagStyle>(); }

    // Document texts of the horizontal codes: none 85, "left" 81 ... "justify-all"
    // 84, anything else -1 (case counts); the reverse gives "-1" for any
    // other code, the unset one included.
    static int32_t alignmentFromZRT(const std::optional<std::string>& text);
    static std::string alignmentToZRT(int32_t code);

    int32_t alignmentHorz() const { return alignmentHorz_; }
    double lineSpace() const { return lineSpace_; }
    Values values() const { return {textValues(), alignmentHorz_, lineSpace_}; }

    StyleValuesSet alignmentHorzSet() const;
    StyleValuesSet lineSpaceSet() const;

    // Typed as ParagStyle; a cell style answers cell styles.
    Ref<const ParagStyle> deriveAlignmentHorz(int32_t code) const { return doDeriveAlignmentHorz(code); }
    Ref<const ParagStyle> deriveLineSpace(double points) const { return doDeriveLineSpace(points); }
    Ref<const ParagStyle> deriveCharSpace(double points) const { return asParag(doDeriveCharSpace(points)); }
    Ref<const ParagStyle> deriveFontColor(const std::optional<supp::ZrtColor>& color) const {
        return asParag(doDeriveFontColor(color));
    }
    Ref<const ParagStyle> deriveFontName(const std::string& name) const { return asParag(doDeriveFontName(name)); }
    Ref<const ParagStyle> deriveFontSize(double points) const { return asParag(doDeriveFontSize(points)); }
    Ref<const ParagStyle> deriveWordSpace(double points) const { return asParag(doDeriveWordSpace(points)); }

    // True for the preset itself only.
    bool isNull() const override { return this == nullStyle().get(); }
    Ref<const Style> getExistingStyle() const override;
    Ref<CoreComponent> newClone() const override { return makeRef<ParagStyle>(); }

    bool equals(const Style& other) const override;
    int32_t hashCode() const override;
    // The text style's text and ", horz <alignment>".
    std::string toString() const override;
    using TextStyle::toString;

protected:
    explicit ParagStyle(const Values& values)
        : TextStyle(values), alignmentHorz_(values.alignmentHorz), lineSpace_(values.lineSpace) {}

    virtual Ref<const ParagStyle> doDeriveAlignmentHorz(int32_t code) const;
    virtual Ref<const ParagStyle> doDeriveLineSpace(double points) const;
    Ref<const TextStyle> doDeriveCharSpace(double points) const override;
    Ref<const TextStyle> doDeriveFontColor(const std::optional<supp::ZrtColor>& color) const override;
    Ref<const TextStyle> doDeriveFontName(const std::string& name) const override;
    Ref<const TextStyle> doDeriveFontSize(double points) const override;
    Ref<const TextStyle> doDeriveWordSpace(double points) const override;

    static Values unsetParagValues();

private:
    friend class TextStyle;
    struct Presets;
    static const Presets& presets();
    // The paragraph and cell hooks only ever make paragraph styles.
    static Ref<const ParagStyle> asParag(Ref<const TextStyle> s) { return refCast<const ParagStyle>(s); }
    static Ref<const ParagStyle> internValues(Values values);

    int32_t alignmentHorz_ = 0;
    double lineSpace_ = 0.0;
};

}  // namespace zarto::doc::core
