#pragma once
// The pixel source the PNG writer reads: a size and 32-bit ARGB values
// (alpha in the top byte, then red, green, blue; not premultiplied).
#include <cstdint>

namespace zarto::io::zrt::png {

class ArgbImageWrapper {
public:
    // Throws InvalidArgument "Invalid picture size" when a side is below 1,
    // so an empty picture never starts a file.
    ArgbImageWrapper(int32_t width, int32_t height);
    virtual ~ArgbImageWrapper() = default;

    int32_t width() const noexcept { return width_; }
    int32_t height() const noexcept { return height_; }

    virtual uint32_t getArgb(int32_t x, int32_t y) const = 0;
    // Row y as `width` ARGB values: either the source's own scan line or
    // `scratch` (room for `width` values) filled from it. The default asks
    // getArgb once per pixel; sources that hold scan lines answer directly.
    virtual const uint32_t* argbRow(int32_t y, uint32_t* scratch) const;

private:
    int32_t width_;
    int32_t height_;
};

}  // namespace zarto::io::zrt::png
