#pragma once
// Base of the styles that describe characters (font name, colour, underline,
// size, word and character spacing), with the attribute texts of the
// document format for these values.
//
// Derivations. Each derive operation exists twice: a virtual hook
// (doDerive...) that the style functors reach through a TextStyle or
// ParagStyle reference, and a plain function of the same name in every class
// that answers that class's own type. Through a TextStyle the result is a
// Ref<const TextStyle>, through a ParagStyle a Ref<const ParagStyle>, through
// a FragmentStyle or CellStyle its own class; the object is always of the
// class derived from (deriving from a cell style gives a cell style).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "zarto/doc/core/style/Style.h"
#include "zarto/doc/core/style/StyleValuesSet.h"

namespace zarto::doc::core {

// The character values of a text style, in the order the interning
// constructors take them. Zero and absent are the values of a blank clone.
struct TextValues {
    std::optional<std::string> fontName;  // absent only in a blank clone
    std::optional<supp::ZrtColor> fontColor;
    int32_t underline = 0;
    double fontSize = 0.0;
    double wordSpace = 0.0;
    double charSpace = 0.0;
};

class TextStyle : public Style {
public:
    // Values of unset properties; compared exactly.
    static constexpr const char* FONT_NAME_UNSET = "X";
    static constexpr int32_t UNDERLINE_UNSET = 77;
    static constexpr int32_t UNDERLINED = 78;
    static constexpr int32_t NOT_UNDERLINED = 79;
    static constexpr double FONT_SIZE_UNSET = -1.0;
    static constexpr double WORD_SPACE_UNSET = 87.0;
    static constexpr double CHAR_SPACE_UNSET = 88.0;

    ~TextStyle() override = default;

    // The font name; empty only for a blank clone, which has none.
    const std::string& fontName() const;
    const std::optional<supp::ZrtColor>& fontColor() const { return text_.fontColor; }
    int32_t underline() const { return text_.underline; }
    double fontSize() const { return text_.fontSize; }
    double wordSpace() const { return text_.wordSpace; }
    double charSpace() const { return text_.charSpace; }

    // Attribute texts of sizes and spacings: the standard number text and "pt"
    // (no test for the unset values).
    static std::string fontSizeToZRT(double points);
    static std::string wordSpaceToZRT(double points) { return fontSizeToZRT(points); }
    static std::string charSpaceToZRT(double points) { return fontSizeToZRT(points); }
    static std::string lineSpaceToZRT(double points) { return fontSizeToZRT(points); }
    // The underline code of an underline attribute: none 77, "solid" 78,
    // anything else 79 (case counts).
    static int32_t fontUnderlinedToZRT(const std::optional<std::string>& text);
    // Points from "<number>pt" or "<number>cm" (the last unit occurrence
    // counts); -1.0 without a unit. Raises NumberFormatError.
    static double parseSize(std::string_view text);
    // parseDouble is Style::parseDouble.

    // The property as a one-member set: Undefined when unset.
    StyleValuesSet fontNameSet() const;
    StyleValuesSet fontColorSet() const;
    StyleValuesSet fontSizeSet() const;
    StyleValuesSet wordSpaceSet() const;
    StyleValuesSet charSpaceSet() const;

    // Every character value unset (paragraph and cell styles: the preset itself).
    virtual bool isNull() const;

    Ref<const TextStyle> deriveAlignmentVert(int32_t code) const { return doDeriveAlignmentVert(code); }
    Ref<const TextStyle> deriveCharSpace(double points) const { return doDeriveCharSpace(points); }
    Ref<const TextStyle> deriveFontColor(const std::optional<supp::ZrtColor>& color) const {
        return doDeriveFontColor(color);
    }
    Ref<const TextStyle> deriveFontName(const std::string& name) const { return doDeriveFontName(name); }
    Ref<const TextStyle> deriveFontSize(double points) const { return doDeriveFontSize(points); }
    Ref<const TextStyle> deriveWordSpace(double points) const { return doDeriveWordSpace(points); }

    // Same class and equal character values; colours compare with alpha.
    bool equals(const Style& other) const override;
    int32_t hashCode() const override;
    // "<font>, size <size>, underlined <code>, color <#RRGGBB>, OID <id>".
    std::string toString() const override;
    using Style::toString;

    // The id is no part of a style's value, so a shared (const) style may
    // take the serialised copy's id too.
    using CoreComponent::postSerialize;
    void postSerialize() const { const_cast<TextStyle*>(this)->CoreComponent::postSerialize(); }

protected:
    TextStyle() = default;
    explicit TextStyle(TextValues values) : text_(std::move(values)) {}
    TextStyle(const TextStyle&) = default;
    TextStyle(TextStyle&&) noexcept = default;

    // Only a cell style has a vertical alignment.
    virtual Ref<const TextStyle> doDeriveAlignmentVert(int32_t code) const { return nullptr; }
    virtual Ref<const TextStyle> doDeriveCharSpace(double points) const = 0;
    virtual Ref<const TextStyle> doDeriveFontColor(const std::optional<supp::ZrtColor>& color) const = 0;
    virtual Ref<const TextStyle> doDeriveFontName(const std::string& name) const = 0;
    virtual Ref<const TextStyle> doDeriveFontSize(double points) const = 0;
    virtual Ref<const TextStyle> doDeriveWordSpace(double points) const = 0;

    // The interned style of class S equal to `self` with one value replaced;
    // S provides Values, values() and internValues(Values).
    template <class S, class T, class V>
    static Ref<const S> derived(const S& self, T V::*field, std::type_identity_t<T> value) {
        typename S::Values v = self.values();
        v.*field = std::move(value);
        return S::internValues(std::move(v));
    }
    // A set holding Undefined when `value` is the unset one, else the number.
    static StyleValuesSet numberSet(double value, double unset);

    const TextValues& textValues() const { return text_; }
    static TextValues unsetTextValues();

private:
    // The set of the value in `slot`, made by `make` at the first question: a
    // style never changes, and a selection asks it once per token it styles.
    template <class Make>
    StyleValuesSet keptSet(Ref<DataType>& slot, Make make) const {
        if (!slot) slot = make();
        return StyleValuesSet(slot);
    }

    TextValues text_;
    mutable Ref<DataType> fontNameValue_, fontColorValue_, fontSizeValue_, wordSpaceValue_, charSpaceValue_;
};

}  // namespace zarto::doc::core
