/*
 * Keeps shape styles unique by value and offers their properties as value sets. Four presets are
 * interned when the class is first used, and the functions that look up, register or sweep styles
 * call presets() first, so the table already holds them by then. Missing colours are empty
 * optionals, while missing numbers are the negative sentinels of the header.
 */
#include "zarto/doc/core/style/GraphStyle.h"

#include "zarto/doc/core/style/StyleHash.h"
#include "zarto/doc/core/value/Double.h"
#include "zarto/doc/core/value/ObjectType.h"
#include "zarto/doc/core/value/Undefined.h"
#include "zarto/sys/util/NumberText.h"
#include "zarto/sys/util/Util.h"

namespace zarto::doc::core {

using supp::ZrtColor;
using zarto::sys::util::NumberText;
using zarto::sys::util::Util;

namespace {
StyleValuesSet colorSet(const std::optional<ZrtColor>& color) {
    if (!color) return StyleValuesSet(Undefined::UNDEFINED());
    return StyleValuesSet(makeRef<ObjectType>(color));
}

// The exact comparison works because unset properties store the sentinel itself, not a computed
// number. A thickness of -88.0 gives Undefined, while 0.0 is a real value and gives a Double.
StyleValuesSet numberSet(double value, double unset) {
    if (value == unset) return StyleValuesSet(Undefined::UNDEFINED());
    return StyleValuesSet(makeRef<Double>(value));
}
}  // namespace

// The members call intern directly: newGraphStyle would enter presets() again while its static is
// still being built. Members are initialised in declaration order, which fixes the order of
// registration. The references held here keep the presets alive, since the table itself holds only
// plain pointers.
struct GraphStyle::Presets {
    static constexpr int32_t kWhite = 0xFFFFFF;  // opaque through the one-number colour
    static constexpr int32_t kBlack = 0x000000;
    Ref<const GraphStyle> null = intern(GraphStyle(std::nullopt, std::nullopt, UNSET_LINE_THICKNESS, UNSET_OPACITY));
    Ref<const GraphStyle> frame = intern(GraphStyle(ZrtColor(kWhite), ZrtColor(kBlack), 1.0, 0.0));
    Ref<const GraphStyle> clear = intern(GraphStyle(ZrtColor(kWhite), ZrtColor(kBlack), 0.0, 0.0));
    Ref<const GraphStyle> def = intern(GraphStyle(ZrtColor(kWhite), ZrtColor(kBlack), 2.0, 1.0));
};

// Made on the class's first use, after its table, in the order above.
const GraphStyle::Presets& GraphStyle::presets() {
    static const Presets made;
    return made;
}

Ref<const GraphStyle> GraphStyle::newGraphStyle(std::optional<ZrtColor> fillColor, std::optional<ZrtColor> lineColor,
                                                double lineThickness, double opacity) {
    // Called for its side effect: the presets must be registered before the caller's values are
    // looked up, so that values equal to a preset's lead to that preset.
    presets();
    return intern(GraphStyle(fillColor, lineColor, lineThickness, opacity));
}

const Ref<const GraphStyle>& GraphStyle::nullStyle() { return presets().null; }
const Ref<const GraphStyle>& GraphStyle::frameStyle() { return presets().frame; }
const Ref<const GraphStyle>& GraphStyle::clearStyle() { return presets().clear; }
const Ref<const GraphStyle>& GraphStyle::defaultStyle() { return presets().def; }

void GraphStyle::initWriteFlag() {
    // Makes the presets first, so that they are in the table when the flags are cleared.
    presets();
    clearWriteFlags<GraphStyle>();
}

StyleValuesSet GraphStyle::fillColorSet() const { return colorSet(fillColor_); }
StyleValuesSet GraphStyle::lineColorSet() const { return colorSet(lineColor_); }
StyleValuesSet GraphStyle::lineThicknessSet() const { return numberSet(lineThickness_, UNSET_LINE_THICKNESS); }
StyleValuesSet GraphStyle::opacitySet() const { return numberSet(opacity_, UNSET_OPACITY); }

std::string GraphStyle::lineThicknessToSVG() const { return NumberText::shortest(lineThickness_) + "pt"; }

bool GraphStyle::equals(const Style& other) const {
    // The pointer form of dynamic_cast gives null for a style of another class, which then counts
    // as unequal.
    auto* o = dynamic_cast<const GraphStyle*>(&other);
    return o && o->lineThickness_ == lineThickness_ && o->opacity_ == opacity_ &&
           StyleHash::sameColorText(o->fillColor_, fillColor_) && StyleHash::sameColorText(o->lineColor_, lineColor_);
}

// Multiplying by 31 at each step makes the position of a property count, so exchanging fill and
// line colour normally changes the hash. Four zero parts give 17 * 31^4 = 15699857.
int32_t GraphStyle::hashCode() const {
    uint32_t h = 17;
    h = 31u * h + static_cast<uint32_t>(StyleHash::colorTextHash(fillColor_));
    h = 31u * h + static_cast<uint32_t>(StyleHash::doubleBits(opacity_));
    h = 31u * h + static_cast<uint32_t>(StyleHash::doubleBits(lineThickness_));
    h = 31u * h + static_cast<uint32_t>(StyleHash::colorTextHash(lineColor_));
    return static_cast<int32_t>(h);
}

std::string GraphStyle::toString() const {
    // The number printed after "Fill" is the opacity; the fill colour follows under its own label.
    return "Line thickness " + NumberText::shortest(lineThickness_) + " Fill " + NumberText::shortest(opacity_) +
           " Line color " + Util::colorToHex(lineColor_) + " Fill color " + Util::colorToHex(fillColor_) +
           " Rotation = ";
}

Ref<const Style> GraphStyle::getExistingStyle() const {
    presets();
    return reintern(*this);
}

}  // namespace zarto::doc::core
