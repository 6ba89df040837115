/*
 * Decodes encoded bytes into a QImage within fixed limits and carries its pixels through copies as
 * a flat grid of ARGB words. preSerlialize fills the grid from the picture, setCloneValues copies
 * the grid alone, and postSerialize builds the picture again, so a clone has nothing to draw until
 * that last step has run. PNG output goes two ways: writePNG encodes into a buffer that it keeps,
 * while pngJob returns a function that holds its own data and leaves this object alone.
 */
#include "zartofx/sys/fx/ZrtFxImage.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

#include "zarto/io/zrt/png/PNGWriter.h"
#include "zarto/io/zrt/png/PlainPng.h"
#include "zarto/sys/util/AbsLogger.h"
#include "zarto/sys/util/Errors.h"
#include "zarto/sys/util/LogEntry.h"
#include "zartofx/io/zrt/png/PNGToolkitUtils.h"

namespace zartofx::sys::fx {

using zarto::io::zrt::png::PNGType;
using zarto::io::zrt::png::PNGWriter;
using zarto::sys::util::MemoryOutputStream;

namespace {

// The product is taken in 64 bits, so it cannot overflow. At 4 bytes a pixel, 8192 by 8192 comes
// to 268,435,456 bytes, exactly the 256 megabytes allowed, and passes; 8192 by 8193 does not.
bool withinSize(int64_t width, int64_t height) {
    if (width < 1 || height < 1 || width > ZrtFxImage::kMaxSide || height > ZrtFxImage::kMaxSide) return false;
    return width * height * 4 <= int64_t{ZrtFxImage::kDecodeLimitMegabytes} * 1024 * 1024;
}

// Grids hold ARGB words; these formats read and write them directly.
bool isArgbWords(QImage::Format f) { return f == QImage::Format_ARGB32 || f == QImage::Format_RGB32; }

}  // namespace

void ZrtFxImage::applyDecodeLimit() { QImageReader::setAllocationLimit(kDecodeLimitMegabytes); }

QImage ZrtFxImage::withinLimits(QImage image) {
    if (image.isNull() || !withinSize(image.width(), image.height())) return QImage();
    return image;
}

ZrtFxImage::ZrtFxImage(std::span<const uint8_t> encoded) {
    if (encoded.empty()) return;
    applyDecodeLimit();
    // fromRawData copies nothing: the caller's bytes must stay in place while the reader works,
    // which holds because device and reader both end with this constructor.
    QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(encoded.data()), static_cast<qsizetype>(encoded.size()));
    QBuffer device(&bytes);
    if (!device.open(QIODevice::ReadOnly)) return;
    QImageReader reader(&device);
    // The header's size decides before the pixels are allocated.
    const QSize size = reader.size();
    if (size.isValid() && !withinSize(size.width(), size.height())) return;
    QImage decoded;
    if (!reader.read(&decoded)) return;
    // Checked again on the decoded picture, because a file whose header gave no valid size has
    // passed the test above unmeasured.
    image_ = withinLimits(std::move(decoded));
    // An e-book can carry such a file as it is, without encoding the pixels again.
    if (!image_.isNull() && zarto::io::zrt::png::isPlainPng(encoded, image_.width(), image_.height()))
        source_ = std::make_shared<const std::vector<uint8_t>>(encoded.begin(), encoded.end());
}

ZrtFxImage::ZrtFxImage(const QImage& image) : image_(withinLimits(image)) {}

// The grid runs column by column, pixel (x, y) at x * h + y: in a picture 3 wide and 2 high, pixel
// (2, 1) is word 2 * 2 + 1 = 5. postSerialize and gridColumn count the same way, so the order must
// change in all three or in none. An empty picture gives an empty grid of 0 by 0.
void ZrtFxImage::preSerlialize() {
    const int32_t w = image_.width();
    const int32_t h = image_.height();
    std::vector<uint32_t> grid(static_cast<size_t>(w) * static_cast<size_t>(h));
    if (w > 0 && h > 0) {
        // Other formats, such as indexed or premultiplied ones, do not hold plain ARGB words, so
        // reading their lines as 32-bit values would give wrong colours.
        const QImage argb = isArgbWords(image_.format()) ? image_ : image_.convertToFormat(QImage::Format_ARGB32);
        for (int32_t y = 0; y < h; ++y) {
            const auto* line = reinterpret_cast<const uint32_t*>(argb.constScanLine(y));
            for (int32_t x = 0; x < w; ++x) grid[static_cast<size_t>(x) * h + y] = line[x];
        }
    }
    grid_ = std::move(grid);
    gridWidth_ = w;
    gridHeight_ = h;
}

void ZrtFxImage::postSerialize() {
    AbsToolkitImage::postSerialize();
    // Both hold bytes of the picture from before; kept, they would be written out in place of the
    // rebuilt one.
    png_.reset();
    source_.reset();
    const int32_t w = gridWidth_;
    const int32_t h = gridHeight_;
    // A grid that was never filled is 0 by 0, fails withinSize and so ends as the empty picture.
    if (!withinSize(w, h) || grid_.size() != static_cast<size_t>(w) * static_cast<size_t>(h)) {
        image_ = QImage();
        return;
    }
    QImage rebuilt(w, h, QImage::Format_ARGB32);
    // QImage gives a null image when it cannot get the memory; scanLine must not be used on one.
    if (rebuilt.isNull()) {
        image_ = QImage();
        return;
    }
    for (int32_t y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<uint32_t*>(rebuilt.scanLine(y));
        for (int32_t x = 0; x < w; ++x) line[x] = grid_[static_cast<size_t>(x) * h + y];
    }
    image_ = std::move(rebuilt);
}

// The span looks into grid_ itself, so it is good only until preSerlialize or setCloneValues
// replaces the grid.
std::span<const uint32_t> ZrtFxImage::gridColumn(int32_t x) const {
    if (x < 0 || x >= gridWidth_) throw zarto::sys::util::IndexOutOfRange("Image grid column out of range");
    return {grid_.data() + static_cast<size_t>(x) * gridHeight_, static_cast<size_t>(gridHeight_)};
}

bool ZrtFxImage::writePNG(zarto::sys::util::OutputStream& out) {
    try {
        if (!png_) {
            auto encoded = std::make_shared<MemoryOutputStream>();
            PNGWriter writer(*encoded, PNGType::RGBA, -1);
            writer.write(*io::zrt::png::PNGToolkitUtils::asArgbImage(image_));
            writer.close();
            encoded->shrinkToFit();  // kept as long as the picture
            // Kept only after close has finished the file, so an encoding that throws halfway
            // leaves png_ empty and the next call starts afresh.
            png_ = std::move(encoded);
        }
        // A failure of the output ends in the same catch, but the encoding stays kept and another
        // try only has to write it.
        out.write(png_->bytes());
        return true;
    } catch (const std::exception&) {
        // The writer, if made, released its deflater on the way out.
        zarto::sys::util::AbsLogger::logUserAndFile(
            zarto::sys::util::LogEntry(std::string("E051"), std::string("Write PNG image exception")));
        return false;
    }
}

// The job captures a copy of the kept bytes or a share of the pixels, never this object, so it may
// run after the picture is gone. What it encodes is not put into png_.
ZrtFxImage::PngJob ZrtFxImage::pngJob() const {
    if (png_) {
        const std::span<const uint8_t> kept = png_->bytes();
        auto bytes = std::make_shared<const std::vector<uint8_t>>(kept.begin(), kept.end());
        return [bytes] { return bytes; };
    }
    if (image_.isNull()) return {};  // nothing to encode: writePNG reports it
    // A QImage copy shares the pixels; neither side writes them.
    return [pixels = image_]() -> std::shared_ptr<const std::vector<uint8_t>> {
        try {
            MemoryOutputStream encoded;
            PNGWriter writer(encoded, PNGType::RGBA, -1);
            writer.write(*io::zrt::png::PNGToolkitUtils::asArgbImage(pixels));
            writer.close();
            const std::span<const uint8_t> bytes = encoded.bytes();
            return std::make_shared<const std::vector<uint8_t>>(bytes.begin(), bytes.end());
        } catch (const std::exception&) {
            // Unlike writePNG, the job logs nothing: the null result is all its caller learns of
            // the failure.
            return nullptr;
        }
    };
}

zarto::doc::core::Ref<zarto::doc::core::CoreComponent> ZrtFxImage::newClone() const {
    return zarto::doc::core::makeRef<ZrtFxImage>();
}

// The source's preSerlialize must have run first, or the grid copied is an old or empty one. A
// source of another class makes the cast throw std::bad_cast.
void ZrtFxImage::setCloneValues(const zarto::doc::core::CoreComponent& source) {
    const auto& s = dynamic_cast<const ZrtFxImage&>(source);
    grid_ = s.grid_;
    gridWidth_ = s.gridWidth_;
    gridHeight_ = s.gridHeight_;
}

}  // namespace zartofx::sys::fx
