/*
 * Checks the size of a pixel source and supplies the fallback row reader, which fills the caller's
 * scratch through one virtual getArgb call per pixel.
 */
#include "zarto/io/zrt/png/ArgbImageWrapper.h"

#include "zarto/sys/util/Errors.h"

namespace zarto::io::zrt::png {

ArgbImageWrapper::ArgbImageWrapper(int32_t width, int32_t height) : width_(width), height_(height) {
    if (width < 1 || height < 1) throw sys::util::InvalidArgument("Invalid picture size");
}

const uint32_t* ArgbImageWrapper::argbRow(int32_t y, uint32_t* scratch) const {
    for (int32_t x = 0; x < width_; ++x) scratch[x] = getArgb(x, y);
    return scratch;
}

}  // namespace zarto::io::zrt::png
