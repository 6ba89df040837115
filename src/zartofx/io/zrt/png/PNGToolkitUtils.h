#pragma once
// Toolkit images as pixel sources of the PNG writer.
#include <memory>

#include <QImage>

#include "zarto/io/zrt/png/ArgbImageWrapper.h"

namespace zartofx::io::zrt::png {

struct PNGToolkitUtils {
    // A source over the image's pixels, read a scan line at a time. Throws
    // InvalidArgument "Invalid picture size" for an image without pixels.
    static std::unique_ptr<zarto::io::zrt::png::ArgbImageWrapper> asArgbImage(const QImage& image);
};

}  // namespace zartofx::io::zrt::png
