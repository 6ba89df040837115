// The PNG writer over pixel sources of any size and content, read whole pixel
// by pixel, from scan lines of their own, or into the writer's scratch row.
// The oracle reads the file with nothing of the encoder: the signature, the
// chunks with their CRCs computed bit by bit, the header, the image data
// inflated by zlib and every row's filter byte and samples against the
// source's pixels.
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "FuzzSupport.h"
#include "support/PngFile.h"
#include "zarto/io/zrt/png/ArgbImageWrapper.h"
#include "zarto/io/zrt/png/PNGType.h"
#include "zarto/io/zrt/png/PNGWriter.h"
#include "zarto/sys/util/OutputStream.h"

namespace {

using zarto::io::zrt::png::ArgbImageWrapper;
using zarto::io::zrt::png::PNGType;
using zarto::io::zrt::png::PNGWriter;
using zarto::sys::util::MemoryOutputStream;
namespace fz = zarto::fuzz;

enum class Rows { perPixel, ownLines, scratch };

class Pixels : public ArgbImageWrapper {
public:
    Pixels(int32_t w, int32_t h, std::vector<uint32_t> argb, Rows rows)
        : ArgbImageWrapper(w, h), argb_(std::move(argb)), rows_(rows) {}
    uint32_t getArgb(int32_t x, int32_t y) const override {
        if (x < 0 || y < 0 || x >= width() || y >= height()) fz::fail("a pixel asked outside the picture");
        return argb_[static_cast<size_t>(y) * static_cast<size_t>(width()) + static_cast<size_t>(x)];
    }
    const uint32_t* argbRow(int32_t y, uint32_t* scratch) const override {
        if (y < 0 || y >= height()) fz::fail("a row asked outside the picture");
        const uint32_t* row = argb_.data() + static_cast<size_t>(y) * static_cast<size_t>(width());
        switch (rows_) {
            case Rows::perPixel:
                return ArgbImageWrapper::argbRow(y, scratch);
            case Rows::ownLines:
                return row;
            case Rows::scratch:
                std::memcpy(scratch, row, static_cast<size_t>(width()) * sizeof(uint32_t));
                return scratch;
        }
        return row;
    }

private:
    std::vector<uint32_t> argb_;
    Rows rows_;
};

uint32_t be32(const std::vector<uint8_t>& d, size_t at) {
    return uint32_t{d[at]} << 24 | uint32_t{d[at + 1]} << 16 | uint32_t{d[at + 2]} << 8 | d[at + 3];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 16384) return 0;
    fz::Input in(data, size);
    const uint8_t shape = in.byte();
    // Sides from 1 to 64, wide or tall, and now and then a row of 300.
    const int32_t w = (shape & 0x80) ? 300 : 1 + in.byte() % 64;
    const int32_t h = 1 + in.byte() % 64;
    const PNGType type = (shape & 1) ? PNGType::RGBA : PNGType::RGB;
    const int32_t level = static_cast<int32_t>(in.byte() % 11) - 1;  // -1 to 9
    const Rows rows = static_cast<Rows>((shape >> 1) % 3);
    // The pixels: the input's bytes in turn, and past them a pattern of the
    // last four (zero when there are none), so large pictures stay varied.
    std::vector<uint32_t> argb(static_cast<size_t>(w) * static_cast<size_t>(h));
    uint32_t last = 0;
    for (size_t i = 0; i < argb.size(); ++i) {
        if (in.more()) {
            last = uint32_t{in.byte()} << 24 | uint32_t{in.byte()} << 16 | uint32_t{in.byte()} << 8 | in.byte();
            argb[i] = last;
        } else {
            argb[i] = last ^ static_cast<uint32_t>(i * 2654435761u);
        }
    }
    const Pixels image(w, h, argb, rows);

    MemoryOutputStream out;
    {
        PNGWriter writer(out, type, level);
        writer.write(image);
        writer.write(image);  // a writer writes one file per call, the same each time
    }
    const std::span<const uint8_t> both = out.bytes();
    if (both.size() % 2 != 0 || std::memcmp(both.data(), both.data() + both.size() / 2, both.size() / 2) != 0)
        fz::fail("a second write of the same picture differs");
    const std::span<const uint8_t> file = both.first(both.size() / 2);

    const auto chunks = zarto::test::parsePngChunks(file);
    if (!chunks) fz::fail("no PNG signature, or a chunk runs past the end");
    if (chunks->size() < 3 || (*chunks)[0].type != "IHDR" || chunks->back().type != "IEND" ||
        !chunks->back().data.empty())
        fz::fail("not IHDR first and an empty IEND last");
    std::vector<uint8_t> idat;
    for (size_t i = 0; i < chunks->size(); ++i) {
        const auto& c = (*chunks)[i];
        if (zarto::test::chunkCrc(c) != c.crc) fz::fail("a chunk's CRC does not match", c.type);
        if (c.type == "IDAT") {
            if (i == 0 || i + 1 == chunks->size()) fz::fail("image data outside the header and the end");
            idat.insert(idat.end(), c.data.begin(), c.data.end());
        } else if (i != 0 && i + 1 != chunks->size()) {
            fz::fail("a chunk of another kind", c.type);
        }
    }
    const auto& ihdr = (*chunks)[0].data;
    const uint8_t colour = type == PNGType::RGBA ? 6 : 2;
    if (ihdr.size() != 13 || be32(ihdr, 0) != static_cast<uint32_t>(w) || be32(ihdr, 4) != static_cast<uint32_t>(h) ||
        ihdr[8] != 8 || ihdr[9] != colour || ihdr[10] != 0 || ihdr[11] != 0 || ihdr[12] != 0)
        fz::fail("the header does not describe the picture");
    const auto raw = zarto::test::inflateZlib(idat);
    if (!raw) fz::fail("the image data does not inflate");
    const size_t samples = type == PNGType::RGBA ? 4 : 3;
    const size_t stride = 1 + samples * static_cast<size_t>(w);
    if (raw->size() != stride * static_cast<size_t>(h)) fz::fail("the image data has another size");
    for (int32_t y = 0; y < h; ++y) {
        const uint8_t* row = raw->data() + stride * static_cast<size_t>(y);
        if (row[0] != 0) fz::fail("a row filtered");
        for (int32_t x = 0; x < w; ++x) {
            const uint32_t p = argb[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
            const uint8_t* s = row + 1 + samples * static_cast<size_t>(x);
            const uint8_t want[4] = {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8),
                                     static_cast<uint8_t>(p), static_cast<uint8_t>(p >> 24)};
            if (std::memcmp(s, want, samples) != 0) fz::fail("a pixel reads back otherwise");
        }
    }
    return 0;
}
