/*
 * Reduces style values to 32-bit integers: a double by its bits, a colour by the hash of its hex
 * text.
 */
#include "zarto/doc/core/StyleHash.h"

#include <bit>
#include <cmath>

#include "zarto/sys/util/Utf.h"
#include "zarto/sys/util/Util.h"

namespace zarto::doc::core {

int32_t StyleHash::doubleLowBits(double v) {
    // Every NaN becomes one bit pattern, whose low half is 0.
    const uint64_t bits = std::isnan(v) ? 0x7FF8000000000000ull : std::bit_cast<uint64_t>(v);
    return static_cast<int32_t>(static_cast<uint32_t>(bits));
}

int32_t StyleHash::colorTextHash(const std::optional<supp::ZrtColor>& color) {
    return zarto::sys::util::Utf::textHash(zarto::sys::util::Util::colorToHex(color));
}

}  // namespace zarto::doc::core
