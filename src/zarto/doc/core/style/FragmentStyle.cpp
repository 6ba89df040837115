/*
 * Supplies the shared all-unset style and makes fragment styles from full value lists or by
 * changing one value of an existing style. The preset lives in a static reference instead of the
 * table, so a look-up by value has to test for it separately.
 */
#include "zarto/doc/core/style/FragmentStyle.h"

namespace zarto::doc::core {

const Ref<const FragmentStyle>& FragmentStyle::nullStyle() {
    static const Ref<const FragmentStyle> preset = makeRef<FragmentStyle>(FragmentStyle(unsetTextValues()));
    return preset;
}

Ref<const FragmentStyle> FragmentStyle::newFragmentStyle(const std::string& fontName,
                                                         const std::optional<supp::ZrtColor>& fontColor,
                                                         int32_t underline, double fontSize, double wordSpace,
                                                         double charSpace) {
    // The list is positional and ends in three doubles, so swapping two of them would still
    // compile.
    return internValues({fontName, fontColor, underline, fontSize, wordSpace, charSpace});
}

Ref<const FragmentStyle> FragmentStyle::deriveCharSpace(double points) const {
    return derived(*this, &Values::charSpace, points);
}

Ref<const FragmentStyle> FragmentStyle::deriveFontColor(const std::optional<supp::ZrtColor>& color) const {
    return derived(*this, &Values::fontColor, color);
}

Ref<const FragmentStyle> FragmentStyle::deriveFontName(const std::string& name) const {
    return derived(*this, &Values::fontName, name);
}

Ref<const FragmentStyle> FragmentStyle::deriveFontSize(double points) const {
    return derived(*this, &Values::fontSize, points);
}

Ref<const FragmentStyle> FragmentStyle::deriveWordSpace(double points) const {
    return derived(*this, &Values::wordSpace, points);
}

Ref<const Style> FragmentStyle::getExistingStyle() const {
    // This test must precede reintern: the table does not hold the preset, so reintern could not
    // answer it.
    if (equals(*nullStyle())) return nullStyle();
    return Style::reintern(*this);
}

}  // namespace zarto::doc::core
