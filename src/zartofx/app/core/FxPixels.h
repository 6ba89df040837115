#pragma once
// Doubles and 64-bit values handed to the toolkit as pixel positions, sizes
// and scroll values: the toolkit takes int, and a value out of its range (a
// large view at high zoom) or NaN must never become an undefined conversion.
#include <cmath>
#include <cstdint>
#include <limits>

namespace zartofx::app::core {

// The value rounded and held to int's range; NaN gives the default.
inline int pixelOf(double v, int dflt = 0) noexcept {
    if (std::isnan(v)) return dflt;
    constexpr double lo = std::numeric_limits<int>::min();
    constexpr double hi = std::numeric_limits<int>::max();
    if (v <= lo) return std::numeric_limits<int>::min();
    if (v >= hi) return std::numeric_limits<int>::max();
    return static_cast<int>(std::lround(v));
}

// A 64-bit value held to int's range.
inline int saturatedInt(int64_t v) noexcept {
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    return static_cast<int>(v);
}

}  // namespace zartofx::app::core
