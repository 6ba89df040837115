#include "zarto/doc/core/style/StyleHash.h"

#include <bit>
#include <cmath>

#include "zarto/sys/util/Utf.h"

namespace zarto::doc::core {

int32_t StyleHash::doubleLowBits(double v) {
    const uint64_t bits = std::isnan(v) ? 0x7FF8000000000000ull : std::bit_cast<uint64_t>(v);
    return static_cast<int32_t>(static_cast<uint32_t>(bits));
}

int32_t StyleHash::doubleBits(double v) {
    uint64_t bits = 0;  // both zeros
    if (std::isnan(v))
        bits = 0x7FF8000000000000ull;
    else if (v != 0.0)
        bits = std::bit_cast<uint64_t>(v);
    return static_cast<int32_t>(static_cast<uint32_t>(bits ^ (bits >> 32)));
}

int32_t StyleHash::colorTextHash(const std::optional<supp::ZrtColor>& color) {
    // Hashes the "#RRGGBB" text digit by digit rather than building it: the
    // look-up of every interning call goes through here.
    if (!color) return zarto::sys::util::Utf::textHash("null");
    static constexpr char hex[] = "0123456789ABCDEF";
    uint32_t h = '#';
    for (int shift = 20; shift >= 0; shift -= 4)
        h = 31u * h + static_cast<unsigned char>(hex[(static_cast<uint32_t>(color->argb()) >> shift) & 15u]);
    return static_cast<int32_t>(h);
}

}  // namespace zarto::doc::core
