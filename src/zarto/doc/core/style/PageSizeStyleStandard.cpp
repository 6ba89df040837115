/*
 * Turns the stored sides to suit the orientation; using max and min makes the result independent
 * of which side was stored as the width.
 */
#include "zarto/doc/core/style/PageSizeStyleStandard.h"

#include <algorithm>

namespace zarto::doc::core {

namespace {
constexpr double kNoMeasure = -99.0;
}

bool PageSizeStyleStandard::sameChoice(const AbsPageSizeStyle& other) const {
    return !other.isCustom() && other.sizeName() == sizeName();
}

// With sides 200 and 300, portrait answers 300, landscape 200.
double PageSizeStyleStandard::pHeight() const {
    if (orientation() == PORTRAIT) return std::max(width(), height());
    if (orientation() == LANDSCAPE) return std::min(width(), height());
    return kNoMeasure;
}

double PageSizeStyleStandard::pWidth() const {
    if (orientation() == PORTRAIT) return std::min(width(), height());
    if (orientation() == LANDSCAPE) return std::max(width(), height());
    return kNoMeasure;
}

}  // namespace zarto::doc::core
