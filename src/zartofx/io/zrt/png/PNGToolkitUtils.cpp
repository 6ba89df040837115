#include "zartofx/io/zrt/png/PNGToolkitUtils.h"

namespace zartofx::io::zrt::png {

namespace {

// Scan lines of these formats are rows of 0xAARRGGBB values already.
bool isArgbWords(QImage::Format f) { return f == QImage::Format_ARGB32 || f == QImage::Format_RGB32; }

class QImageArgb : public zarto::io::zrt::png::ArgbImageWrapper {
public:
    // The size is checked (by the base) before any pixel is converted.
    explicit QImageArgb(const QImage& image)
        : ArgbImageWrapper(image.width(), image.height()),
          image_(isArgbWords(image.format()) ? image : image.convertToFormat(QImage::Format_ARGB32)) {}

    uint32_t getArgb(int32_t x, int32_t y) const override { return image_.pixel(x, y); }

    const uint32_t* argbRow(int32_t y, uint32_t*) const override {
        return reinterpret_cast<const uint32_t*>(image_.constScanLine(y));
    }

private:
    QImage image_;  // shares the caller's pixels unless it had to convert
};

}  // namespace

std::unique_ptr<zarto::io::zrt::png::ArgbImageWrapper> PNGToolkitUtils::asArgbImage(const QImage& image) {
    return std::make_unique<QImageArgb>(image);
}

}  // namespace zartofx::io::zrt::png
