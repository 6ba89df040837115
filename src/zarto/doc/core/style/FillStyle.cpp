/*
 * Makes interned pairs of an optional colour and a number, and gives them the value equality and
 * hash that the table's look-up works with.
 */
#include "zarto/doc/core/style/FillStyle.h"

#include "zarto/doc/core/style/StyleHash.h"
#include "zarto/sys/util/NumberText.h"
#include "zarto/sys/util/Util.h"

namespace zarto::doc::core {

using zarto::sys::util::NumberText;
using zarto::sys::util::Util;

Ref<const FillStyle> FillStyle::newFillStyle(std::optional<supp::ZrtColor> fillColor, double fill) {
    return intern(FillStyle(fillColor, fill));
}

bool FillStyle::equals(const Style& other) const {
    // The exact type test comes first because the static_cast below is valid only for a FillStyle.
    if (typeid(other) != typeid(FillStyle)) return false;
    const auto& o = static_cast<const FillStyle&>(other);
    return o.fill_ == fill_ && StyleHash::sameColorText(o.fillColor_, fillColor_);
}

int32_t FillStyle::hashCode() const {
    // Unsigned arithmetic wraps on overflow. 527 is 31 * 17, a seed already folded in: two zero
    // parts give 31 * 527 = 16337.
    const uint32_t f = static_cast<uint32_t>(StyleHash::doubleLowBits(fill_));
    const uint32_t h = static_cast<uint32_t>(StyleHash::colorTextHash(fillColor_));
    return static_cast<int32_t>(31u * (527u + f) + h);
}

std::string FillStyle::toString() const {
    return " Fill " + NumberText::shortest(fill_) + " Fill color " + Util::colorToHex(fillColor_) + " Rotation = ";
}

}  // namespace zarto::doc::core
