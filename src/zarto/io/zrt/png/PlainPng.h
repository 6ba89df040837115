#pragma once
// Whether a PNG file, shown as it is, shows exactly the pixels its decoder
// gave the program: a whole, well-formed file of the given size whose
// chunks only describe pixels (header, palette, transparency, image data)
// or carry words and dates. Colour-space, gamma, orientation and animation
// chunks make a viewer show other pixels than the program draws, and any
// other chunk may: such a file is not plain.
#include <cstdint>
#include <span>

namespace zarto::io::zrt::png {

bool isPlainPng(std::span<const uint8_t> file, int32_t width, int32_t height);

}  // namespace zarto::io::zrt::png
