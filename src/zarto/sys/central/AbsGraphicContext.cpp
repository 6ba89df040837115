/*
 * Dims the colour of thin lines by the ratio of thickness to limit: 0.25 against 1.0 turns (200,
 * 100, 40) into (50, 25, 10).
 */
#include "zarto/sys/central/AbsGraphicContext.h"

#include <algorithm>

#include "zarto/sys/util/NumberText.h"

namespace zarto::sys::central {

using doc::supp::ZrtColor;

ZrtColor AbsGraphicContext::adjustedLineColor(const ZrtColor& color, double t, double limit) {
    if (!(t < limit)) return color;  // also when either is not a number
    const double f = t / limit;
    using zarto::sys::util::truncToInt32;
    // A negative thickness with a positive limit gives a negative factor, which the clamp turns to
    // black.
    auto channel = [f](int32_t c) { return std::clamp(truncToInt32(f * c), 0, 255); };
    return ZrtColor(channel(color.red()), channel(color.green()), channel(color.blue()), 255);
}

}  // namespace zarto::sys::central
