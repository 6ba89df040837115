/*
 * Pins down how doubles and 64-bit integers become int pixels: out-of-range values stop at the
 * nearest int limit, and NaN yields the caller's default.
 */
#include "zartofx/app/core/FxPixels.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

using zartofx::app::core::pixelOf;
using zartofx::app::core::saturatedInt;

namespace {

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

TEST(FxPixels, DoublesRoundAndSaturateAndNaNGivesTheDefault) {
    struct Case {
        double v;
        int expected;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // Halves go away from zero: floor(v + 0.5) would turn -12.5 into -12, not -13.
    for (const Case c : {Case{12.4, 12}, Case{12.5, 13}, Case{-12.5, -13}, Case{3e9, kMax}, Case{-3e9, kMin},
                         Case{inf, kMax}, Case{-inf, kMin}, Case{2147483647.4, kMax}}) {
        SCOPED_TRACE(c.v);
        EXPECT_EQ(pixelOf(c.v), c.expected);
    }
    EXPECT_EQ(pixelOf(std::nan(""), 7), 7);
    // The low 32 bits of 2^40 are zero, so plain narrowing would give 0 here.
    EXPECT_EQ(saturatedInt(int64_t(1) << 40), kMax);
    EXPECT_EQ(saturatedInt(-(int64_t(1) << 40)), kMin);
    EXPECT_EQ(saturatedInt(-5), -5);
}

}  // namespace
