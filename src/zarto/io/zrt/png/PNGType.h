#pragma once
// The PNG colour types: the code written into the header and the number of
// samples a pixel has.
#include <cstdint>

namespace zarto::io::zrt::png {

enum class PNGType { GRAYSCALE, RGB, PALETTE, GRAYSCALE_ALPHA, RGBA };

constexpr int32_t colourTypeCode(PNGType type) noexcept {
    switch (type) {
        case PNGType::GRAYSCALE:
            return 0;
        case PNGType::RGB:
            return 2;
        case PNGType::PALETTE:
            return 3;
        case PNGType::GRAYSCALE_ALPHA:
            return 4;
        case PNGType::RGBA:
            return 6;
    }
    return -1;
}

constexpr int32_t samplesPerPixel(PNGType type) noexcept {
    switch (type) {
        case PNGType::GRAYSCALE:
            return 1;
        case PNGType::RGB:
            return 3;
        case PNGType::PALETTE:
            return 1;
        case PNGType::GRAYSCALE_ALPHA:
            return 2;
        case PNGType::RGBA:
            return 4;
    }
    return 0;
}

}  // namespace zarto::io::zrt::png
