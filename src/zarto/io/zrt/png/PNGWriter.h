#pragma once
// Writes one PNG per call: 8-bit samples, no interlacing, every row
// unfiltered, all image data deflated (zlib format) into one IDAT chunk.
// The whole compressed image is held in memory first, because a chunk's
// length comes before its data.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "zarto/io/zrt/png/ArgbImageWrapper.h"
#include "zarto/io/zrt/png/PNGType.h"
#include "zarto/sys/util/OutputStream.h"

namespace zarto::io::zrt::png {

class PNGWriter {
public:
    // Collects the compressed image data.
    using OutputBuffer = sys::util::MemoryOutputStream;

    // `level` is -1 (the deflater's default) or 0 to 9; the colour type must
    // be RGB or RGBA, the two the writer packs (InvalidArgument otherwise).
    // The stream is never closed by the writer.
    PNGWriter(sys::util::OutputStream& out, PNGType type, int32_t level);
    ~PNGWriter();
    PNGWriter(const PNGWriter&) = delete;
    PNGWriter& operator=(const PNGWriter&) = delete;

    // One complete PNG to the stream. Failures of the stream (IoError) or of
    // the deflater reach the caller, with what was written so far left in the
    // stream. Throws std::logic_error after close().
    void write(const ArgbImageWrapper& image);
    // Releases the deflater; the stream stays open.
    void close() noexcept;

    // Images encoded by any writer in this process (started writes).
    static int64_t imagesEncoded() noexcept { return encoded_.load(std::memory_order_relaxed); }

private:
    struct Deflater;

    void beginChunk(std::string_view type, uint32_t length);
    void writeInt(uint32_t value);
    void writeByte(uint8_t value);
    void writeBytes(const uint8_t* bytes, size_t offset, size_t count);
    void endChunk();
    // The rows, filter byte 0 each, deflated into `buffer`.
    void deflateImage(const ArgbImageWrapper& image, OutputBuffer& buffer);

    sys::util::OutputStream& out_;
    PNGType type_;
    std::unique_ptr<Deflater> deflater_;
    uint32_t crc_ = 0;
    uint8_t scratch_[8] = {};
    int32_t level_;

    static inline std::atomic<int64_t> encoded_{0};
};

}  // namespace zarto::io::zrt::png
