#pragma once
// Pieces of the style classes' equality and hashes that several classes share.
#include <cstdint>
#include <optional>

#include "zarto/doc/supp/ZrtColor.h"

namespace zarto::doc::core {

struct StyleHash {
    // Low 32 bits of the number's IEEE 754 pattern, NaNs as one pattern.
    // Numerically equal numbers agree: 0.0 and -0.0 differ only in the top bit.
    static int32_t doubleLowBits(double v);
    // All 64 bits of the number folded to 32, 0.0 and -0.0 as one pattern
    // (they are equal), NaNs as one: numbers that differ only in their
    // fraction (opacities, thicknesses, spacings) hash apart.
    static int32_t doubleBits(double v);
    // Text hash of the colour's "#RRGGBB" text ("null" when absent).
    static int32_t colorTextHash(const std::optional<supp::ZrtColor>& color);
    // Whether the two colours have the same "#RRGGBB" text: the same red,
    // green and blue, or both absent; alpha does not count.
    static bool sameColorText(const std::optional<supp::ZrtColor>& a, const std::optional<supp::ZrtColor>& b) {
        if (!a || !b) return !a && !b;
        return ((a->argb() ^ b->argb()) & 0xFFFFFF) == 0;
    }
};

}  // namespace zarto::doc::core
