/*
 * Encodes a picture as a PNG stream. write() sends the signature and header chunk, has
 * deflateImage pack and compress the rows into memory, then sends the result as one chunk and
 * closes with an empty end chunk. For each chunk beginChunk, the write helpers and endChunk must
 * run in that order, because they share the running checksum crc_ and the scratch_ bytes. The
 * deflater is set up once in the constructor, reset for each picture and freed by close() or the
 * destructor.
 */
#include "zarto/io/zrt/png/PNGWriter.h"

#include <zlib.h>

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <vector>

#include "zarto/sys/util/Errors.h"

namespace zarto::io::zrt::png {

using sys::util::InvalidArgument;
using sys::util::IoError;

namespace {

constexpr uint8_t kSignature[8] = {137, 80, 78, 71, 13, 10, 26, 10};
// Room the deflater gets at least on each call once the first estimate is used up.
constexpr size_t kMinSpare = size_t{64} * 1024;
// zlib counts in 32-bit units.
constexpr size_t kMaxZlibCount = std::numeric_limits<uInt>::max();
// A chunk's length is at most 2^31 - 1.
constexpr size_t kMaxChunkLength = 0x7FFFFFFF;

void putInt(uint8_t* p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v >> 24);
    p[1] = static_cast<uint8_t>(v >> 16);
    p[2] = static_cast<uint8_t>(v >> 8);
    p[3] = static_cast<uint8_t>(v);
}

}  // namespace

struct PNGWriter::Deflater {
    z_stream z{};
    // Set only after deflateInit has succeeded, so the destructor never ends a stream that was not
    // initialised.
    bool open = false;
    ~Deflater() {
        if (open) deflateEnd(&z);
    }
};

PNGWriter::PNGWriter(sys::util::OutputStream& out, PNGType type, int32_t level)
    : out_(out), type_(type), level_(level) {
    if (level < -1 || level > 9) throw InvalidArgument("Invalid compression level");
    if (type != PNGType::RGB && type != PNGType::RGBA) throw InvalidArgument("Unsupported PNG colour type");
    deflater_ = std::make_unique<Deflater>();
    if (deflateInit(&deflater_->z, level) != Z_OK) throw IoError("Deflater failure");
    deflater_->open = true;
}

PNGWriter::~PNGWriter() = default;

void PNGWriter::close() noexcept { deflater_.reset(); }

void PNGWriter::beginChunk(std::string_view type, uint32_t length) {
    putInt(scratch_, length);
    for (size_t i = 0; i < 4; ++i) scratch_[4 + i] = static_cast<uint8_t>(type[i]);
    out_.write(scratch_, 8);
    // The checksum covers the type and the data but not the length, so it starts afresh here over
    // the four type bytes alone.
    crc_ = static_cast<uint32_t>(crc32_z(0L, scratch_ + 4, 4));
}

void PNGWriter::writeInt(uint32_t value) {
    putInt(scratch_, value);
    writeBytes(scratch_, 0, 4);
}

void PNGWriter::writeByte(uint8_t value) { writeBytes(&value, 0, 1); }

void PNGWriter::writeBytes(const uint8_t* bytes, size_t offset, size_t count) {
    out_.write(bytes + offset, count);
    crc_ = static_cast<uint32_t>(crc32_z(crc_, bytes + offset, count));
}

void PNGWriter::endChunk() {
    // The checksum goes straight to the stream, since writeBytes would count it into itself.
    putInt(scratch_, crc_);
    out_.write(scratch_, 4);
}

void PNGWriter::deflateImage(const ArgbImageWrapper& image, OutputBuffer& buffer) {
    z_stream& z = deflater_->z;
    // A reset keeps the level and the allocated state, so one writer can encode several pictures,
    // even after a failed one.
    if (deflateReset(&z) != Z_OK) throw IoError("Deflater failure");
    const auto width = static_cast<size_t>(image.width());
    const auto samples = static_cast<size_t>(samplesPerPixel(type_));
    // One filter byte precedes the samples: a row of 3 RGB pixels takes 3 * 3 + 1 = 10 bytes.
    const size_t rowBytes = width * samples + 1;
    std::vector<uint8_t> row(rowBytes, 0);  // row[0], the filter type, stays 0
    std::vector<uint32_t> scratch(width);

    // Hands the deflater the buffer's free room and keeps what it produced.
    auto pump = [&](int flush) {
        const std::span<uint8_t> room = buffer.spare(kMinSpare);
        const size_t offered = std::min(room.size(), kMaxZlibCount);
        z.next_out = room.data();
        z.avail_out = static_cast<uInt>(offered);
        const int rc = deflate(&z, flush);
        buffer.commit(offered - z.avail_out);
        // Z_BUF_ERROR only means that no progress was possible in this call, so it is passed back
        // and the callers' loops go on with fresh room.
        if (rc == Z_STREAM_ERROR) throw IoError("Deflater failure");
        return rc;
    };

    for (int32_t y = 0; y < image.height(); ++y) {
        const uint32_t* argb = image.argbRow(y, scratch.data());
        uint8_t* p = row.data() + 1;
        if (samples == 4) {
            for (size_t x = 0; x < width; ++x, p += 4) {
                const uint32_t v = argb[x];
                // PNG wants red, green, blue, alpha, so 0x80112233 becomes 11 22 33 80; the RGB
                // branch below drops the 80.
                p[0] = static_cast<uint8_t>(v >> 16);
                p[1] = static_cast<uint8_t>(v >> 8);
                p[2] = static_cast<uint8_t>(v);
                p[3] = static_cast<uint8_t>(v >> 24);
            }
        } else {
            for (size_t x = 0; x < width; ++x, p += 3) {
                const uint32_t v = argb[x];
                p[0] = static_cast<uint8_t>(v >> 16);
                p[1] = static_cast<uint8_t>(v >> 8);
                p[2] = static_cast<uint8_t>(v);
            }
        }
        // A row longer than zlib's count goes in pieces.
        size_t done = 0;
        while (done < rowBytes) {
            const size_t piece = std::min(rowBytes - done, kMaxZlibCount);
            z.next_in = row.data() + done;
            z.avail_in = static_cast<uInt>(piece);
            while (z.avail_in > 0) pump(Z_NO_FLUSH);
            done += piece;
        }
    }
    z.next_in = nullptr;
    z.avail_in = 0;
    // All input is consumed by now, but the deflater may still hold output, so finishing repeats
    // until it reports the end of the stream.
    while (pump(Z_FINISH) != Z_STREAM_END) {
    }
}

void PNGWriter::write(const ArgbImageWrapper& image) {
    if (!deflater_) throw std::logic_error("PNG writer is closed");
    // Counted before the first byte goes out, so a write that fails later is counted too.
    encoded_.fetch_add(1, std::memory_order_relaxed);

    out_.write(kSignature, sizeof kSignature);

    beginChunk("IHDR", 13);
    writeInt(static_cast<uint32_t>(image.width()));
    writeInt(static_cast<uint32_t>(image.height()));
    writeByte(8);
    writeByte(static_cast<uint8_t>(colourTypeCode(type_)));
    writeByte(0);  // compression method
    writeByte(0);  // filter method
    writeByte(0);  // interlace method
    endChunk();

    const auto samples = static_cast<size_t>(samplesPerPixel(type_));
    // Size before compression, used as a first estimate: 100 by 50 RGB pixels give 50 * 301 =
    // 15050 bytes, so 7525 are reserved unless the level is 0, which stores without compressing.
    const size_t raw = static_cast<size_t>(image.height()) * (static_cast<size_t>(image.width()) * samples + 1);
    OutputBuffer buffer(level_ == 0 ? raw + 12 : raw / 2);
    deflateImage(image, buffer);
    // Must come before the cast to 32 bits below; the signature and header are already in the
    // stream when this throws.
    if (buffer.size() > kMaxChunkLength) throw IoError("PNG image data too large");

    beginChunk("IDAT", static_cast<uint32_t>(buffer.size()));
    writeBytes(buffer.data(), 0, buffer.size());
    endChunk();

    beginChunk("IEND", 0);
    endChunk();
}

}  // namespace zarto::io::zrt::png
