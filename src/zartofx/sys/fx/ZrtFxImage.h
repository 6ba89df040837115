#pragma once
// The toolkit's picture behind the core's image interface: a decoded QImage
// that the canvas draws, its pixels as a copyable ARGB grid around
// serialised copies, and its PNG encoding.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include <QImage>

#include "zarto/doc/core/part/AbsToolkitImage.h"
#include "zarto/sys/util/OutputStream.h"

namespace zartofx::sys::fx {

class ZrtFxImage : public zarto::doc::core::AbsToolkitImage {
public:
    // Pictures from documents and the clipboard are outside input: larger
    // ones are refused before their pixels are allocated.
    static constexpr int kDecodeLimitMegabytes = 256;
    static constexpr int32_t kMaxSide = 32767;

    // The empty picture.
    ZrtFxImage() = default;
    // Decodes at once (PNG, JPEG, GIF and the toolkit's other formats).
    // Bytes that do not decode, or a picture beyond the limits, leave the
    // empty picture; the construction itself never fails.
    explicit ZrtFxImage(std::span<const uint8_t> encoded);
    // Wraps a picture that exists already (the clipboard's); one beyond the
    // limits is refused as the decoder would refuse it.
    explicit ZrtFxImage(const QImage& image);

    // The picture the canvas draws; null for the empty picture.
    const QImage& image() const noexcept { return image_; }
    int32_t width() const override { return image_.width(); }
    int32_t height() const override { return image_.height(); }

    // Captures the pixel grid (before the image part is copied).
    void preSerlialize() override;
    // Rebuilds the picture from the grid (after the copy arrives); a grid of
    // no pixels, or one whose size does not match its values, gives the
    // empty picture. The grid is kept.
    void postSerialize() override;

    // The first call encodes; a picture never changes, so later saves write
    // the same bytes again without encoding.
    bool writePNG(zarto::sys::util::OutputStream& out) override;
    // Kept from the decoded bytes when they are a PNG file that shows as the
    // program draws it; a rebuilt picture has none.
    std::shared_ptr<const std::vector<uint8_t>> sourcePng() const override { return source_; }
    // The encoding writePNG does, over a share of the picture; the kept
    // encoding when there is one.
    PngJob pngJob() const override;

    // The grid: gridWidth columns of gridHeight ARGB values.
    int32_t gridWidth() const noexcept { return gridWidth_; }
    int32_t gridHeight() const noexcept { return gridHeight_; }
    std::span<const uint32_t> gridColumn(int32_t x) const;
    uint32_t gridAt(int32_t x, int32_t y) const { return gridColumn(x)[static_cast<size_t>(y)]; }

    // A copy carries the grid and its size, not the picture (rebuilt by
    // postSerialize).
    zarto::doc::core::Ref<zarto::doc::core::CoreComponent> newClone() const override;
    void setCloneValues(const zarto::doc::core::CoreComponent& source) override;
    std::string_view shortName() const override { return "ZrtFxImage"; }

    // Sets the toolkit's process-wide decoder limit; every decode through
    // this class does it first.
    static void applyDecodeLimit();

private:
    static QImage withinLimits(QImage image);

    QImage image_;
    std::vector<uint32_t> grid_;  // column x at x * gridHeight_
    int32_t gridWidth_ = 0;
    int32_t gridHeight_ = 0;
    std::shared_ptr<const zarto::sys::util::MemoryOutputStream> png_;
    std::shared_ptr<const std::vector<uint8_t>> source_;
};

}  // namespace zartofx::sys::fx
