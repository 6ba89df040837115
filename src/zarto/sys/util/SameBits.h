#pragma once
// Whether two numbers are the same to the bit: a kept value stands for a
// fresh one only so, since -0 and 0 (and one NaN and another) compare equal
// or unequal where the bits say otherwise.
#include <bit>
#include <cstdint>

namespace zarto::sys::util {

inline bool sameBits(double a, double b) noexcept { return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b); }

}  // namespace zarto::sys::util
