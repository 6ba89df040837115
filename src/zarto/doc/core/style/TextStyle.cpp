/*
 * Reads and writes the attribute texts of character values, answers each value as a one-member
 * set, and supplies the equality and hash by which styles are interned. An unset property holds a
 * reserved value, except the colour, which is simply absent. The set methods build their value at
 * the first call and reuse it, so a later change to the stored values would not show in them.
 */
#include "zarto/doc/core/style/TextStyle.h"

#include <typeinfo>

#include "zarto/doc/core/style/StyleHash.h"
#include "zarto/doc/core/value/Double.h"
#include "zarto/doc/core/value/ObjectType.h"
#include "zarto/doc/core/value/Text.h"
#include "zarto/doc/core/value/Undefined.h"
#include "zarto/sys/util/NumberText.h"
#include "zarto/sys/util/Utf.h"

namespace zarto::doc::core {

using zarto::sys::util::NumberText;
using zarto::sys::util::Utf;

namespace {
// Unsigned arithmetic wraps on overflow, where signed arithmetic would be undefined.
uint32_t mix(uint32_t h, int32_t v) { return 31u * h + static_cast<uint32_t>(v); }
Ref<DataType> numberValue(double value, double unset) {
    if (value == unset) return Undefined::UNDEFINED();
    return makeRef<Double>(value);
}
}  // namespace

const std::string& TextStyle::fontName() const {
    // Static, so the returned reference stays valid when there is no name.
    static const std::string none;
    return text_.fontName ? *text_.fontName : none;
}

std::string TextStyle::fontSizeToZRT(double points) { return NumberText::shortest(points) + "pt"; }

int32_t TextStyle::fontUnderlinedToZRT(const std::optional<std::string>& text) {
    if (!text) return UNDERLINE_UNSET;
    return *text == "solid" ? UNDERLINED : NOT_UNDERLINED;
}

// If both units occur, pt wins; text after the chosen unit is ignored. For example, 1cm gives 1 *
// 0.393700787 * 72, about 28.35 points. The -1.0 for a missing unit equals FONT_SIZE_UNSET, so as
// a font size it counts as unset.
double TextStyle::parseSize(std::string_view text) {
    if (auto unit = text.rfind("pt"); unit != std::string_view::npos)
        return parseDouble(std::string(text.substr(0, unit)));
    if (auto unit = text.rfind("cm"); unit != std::string_view::npos)
        return parseDouble(std::string(text.substr(0, unit))) * 0.393700787 * 72.0;
    return -1.0;
}

StyleValuesSet TextStyle::numberSet(double value, double unset) { return StyleValuesSet(numberValue(value, unset)); }

StyleValuesSet TextStyle::fontNameSet() const {
    return keptSet(fontNameValue_, [this]() -> Ref<DataType> {
        if (text_.fontName == FONT_NAME_UNSET) return Undefined::UNDEFINED();
        return makeRef<Text>(text_.fontName);
    });
}

StyleValuesSet TextStyle::fontColorSet() const {
    return keptSet(fontColorValue_, [this]() -> Ref<DataType> {
        if (!text_.fontColor) return Undefined::UNDEFINED();
        return makeRef<ObjectType>(text_.fontColor);
    });
}

StyleValuesSet TextStyle::fontSizeSet() const {
    return keptSet(fontSizeValue_, [this] { return numberValue(text_.fontSize, FONT_SIZE_UNSET); });
}
StyleValuesSet TextStyle::wordSpaceSet() const {
    return keptSet(wordSpaceValue_, [this] { return numberValue(text_.wordSpace, WORD_SPACE_UNSET); });
}
StyleValuesSet TextStyle::charSpaceSet() const {
    return keptSet(charSpaceValue_, [this] { return numberValue(text_.charSpace, CHAR_SPACE_UNSET); });
}

bool TextStyle::isNull() const {
    // A blank clone is not null in this sense: its name is absent rather than "X", and its numbers
    // are zero.
    return text_.fontName == FONT_NAME_UNSET && !text_.fontColor && text_.underline == UNDERLINE_UNSET &&
           text_.fontSize == FONT_SIZE_UNSET && text_.wordSpace == WORD_SPACE_UNSET &&
           text_.charSpace == CHAR_SPACE_UNSET;
}

bool TextStyle::equals(const Style& other) const {
    // The exact class is compared first, which makes the cast below valid and keeps styles of
    // different classes with the same character values apart.
    if (typeid(other) != typeid(*this)) return false;
    const TextValues& o = static_cast<const TextStyle&>(other).text_;
    return text_.fontName == o.fontName && text_.fontSize == o.fontSize && text_.underline == o.underline &&
           text_.wordSpace == o.wordSpace && text_.charSpace == o.charSpace && text_.fontColor == o.fontColor;
}

int32_t TextStyle::hashCode() const {
    uint32_t h = 17;
    h = mix(h, Utf::textHash(fontName()));
    // doubleBits gives 0.0 and -0.0 one hash, as equals treats them as equal.
    h = mix(h, StyleHash::doubleBits(text_.fontSize));
    h = mix(h, Utf::textHash(colorToZRT(text_.fontColor)));
    h = mix(h, text_.underline);
    h = mix(h, StyleHash::doubleBits(text_.wordSpace));
    h = mix(h, StyleHash::doubleBits(text_.charSpace));
    return static_cast<int32_t>(h);
}

std::string TextStyle::toString() const {
    return text_.fontName.value_or("null") + ", size " + NumberText::shortest(text_.fontSize) + ", underlined " +
           NumberText::intText(text_.underline) + ", color " + colorToZRT(text_.fontColor) + ", OID " +
           NumberText::intText(oid());
}

TextValues TextStyle::unsetTextValues() {
    // The order must follow the fields of TextValues: the last three are all doubles, so a swap
    // would still compile.
    return {FONT_NAME_UNSET, std::nullopt, UNDERLINE_UNSET, FONT_SIZE_UNSET, WORD_SPACE_UNSET, CHAR_SPACE_UNSET};
}

}  // namespace zarto::doc::core
