/*
 * Encodes small pictures held in memory and takes the resulting bytes apart again, splitting
 * chunks, recomputing checksums and inflating the pixel data. Expected values can thus be plain
 * rows of samples, independent of how well the compressor did. Two picture classes supply the same
 * pixels through the two ways the writer can read them, and a stream with a byte limit breaks the
 * output off at chosen places. Most tests go through encode(), which runs one writer over one
 * picture; those about construction, reuse and failure drive the writer directly.
 */
#include "zarto/io/zrt/png/PNGWriter.h"

#include <cstdint>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "support/PngFile.h"
#include "support/TempHome.h"
#include "zarto/sys/util/Errors.h"
#include "zarto/sys/util/OutputStream.h"

using namespace zarto::io::zrt::png;
using zarto::sys::util::InvalidArgument;
using zarto::sys::util::IoError;
using zarto::sys::util::MemoryOutputStream;
using zarto::test::bytesOf;
using zarto::test::chunkCrc;
using zarto::test::inflateZlib;
using zarto::test::parsePngChunks;
using zarto::test::PngChunk;

namespace {

// Pixels in rows, answered one getArgb call at a time (the base's row read).
class PixelGrid : public ArgbImageWrapper {
public:
    // The base checks the size before the pixels are stored, so a bad size throws even with an
    // empty vector. For a good size the caller must supply width times height pixels, as the reads
    // below do not check bounds.
    PixelGrid(int32_t w, int32_t h, std::vector<uint32_t> argb) : ArgbImageWrapper(w, h), argb_(std::move(argb)) {}
    uint32_t getArgb(int32_t x, int32_t y) const override {
        return argb_[static_cast<size_t>(y) * static_cast<size_t>(width()) + static_cast<size_t>(x)];
    }

protected:
    std::vector<uint32_t> argb_;
};

// The same pixels answered a whole row at a time.
class RowGrid : public PixelGrid {
public:
    using PixelGrid::PixelGrid;
    // Returns a pointer into the picture's own pixels and leaves the offered buffer unused, so the
    // row is valid for as long as the picture lives and is not changed.
    const uint32_t* argbRow(int32_t y, uint32_t*) const override {
        return argb_.data() + static_cast<size_t>(y) * static_cast<size_t>(width());
    }
};

// Takes `limit` bytes, then fails.
class FailingStream : public zarto::sys::util::OutputStream {
public:
    explicit FailingStream(size_t limit) : limit_(limit) {}
    void write(const uint8_t* bytes, size_t count) override {
        // A write is taken whole or not at all. With a limit of 4, an 8-byte write leaves nothing
        // behind, so the bytes kept can be fewer than the limit.
        if (taken.size() + count > limit_) throw IoError("disk full");
        taken.insert(taken.end(), bytes, bytes + count);
    }
    std::vector<uint8_t> taken;

private:
    size_t limit_;
};

// Level -1 is zlib's own default. The result is a copy, since the stream ends with this function.
std::vector<uint8_t> encode(const ArgbImageWrapper& image, PNGType type = PNGType::RGBA, int32_t level = -1) {
    MemoryOutputStream out;
    PNGWriter writer(out, type, level);
    writer.write(image);
    writer.close();
    return bytesOf(out.bytes());
}

std::vector<PngChunk> chunksOf(const std::vector<uint8_t>& file) {
    auto chunks = parsePngChunks(file);
    // EXPECT, because gtest's ASSERT macros return without a value and cannot be used in a
    // function that returns one.
    EXPECT_TRUE(chunks.has_value()) << "not a PNG chunk sequence";
    return chunks.value_or(std::vector<PngChunk>{});
}

// Photo-like pixels: smooth gradients with a little noise, varying alpha.
std::vector<uint32_t> photoLike(int32_t w, int32_t h, uint32_t seed) {
    // The standard fixes this generator's sequence for a given seed, and taking the remainder
    // directly avoids the distribution classes, whose results differ between libraries. The same
    // call therefore gives the same pixels everywhere.
    std::mt19937 rng(seed);
    std::vector<uint32_t> px(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            const auto n = static_cast<uint32_t>(rng() % 9);
            // The mask keeps the noise from spilling into the next channel. At width 97 and x = 96
            // the gradient gives 252; noise of 8 makes 260, which wraps to 4.
            const uint32_t r = (static_cast<uint32_t>(x * 255 / w) + n) & 0xFF;
            const uint32_t g = (static_cast<uint32_t>(y * 255 / h) + n) & 0xFF;
            const uint32_t b = static_cast<uint32_t>((x + y) % 256);
            const uint32_t a = 128 + static_cast<uint32_t>(x % 128);
            px[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] =
                (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    return px;
}

}  // namespace

TEST(PNGType, CodesAndSamples) {
    struct Case {
        PNGType type;
        int32_t code;
        int32_t samples;
    };
    // The codes are those the PNG standard puts in the header; 1 and 5 are not assigned, hence the
    // gaps.
    for (const Case& c : {Case{PNGType::GRAYSCALE, 0, 1}, Case{PNGType::RGB, 2, 3}, Case{PNGType::PALETTE, 3, 1},
                          Case{PNGType::GRAYSCALE_ALPHA, 4, 2}, Case{PNGType::RGBA, 6, 4}}) {
        EXPECT_EQ(colourTypeCode(c.type), c.code);
        EXPECT_EQ(samplesPerPixel(c.type), c.samples);
    }
}

TEST(PNGWriter, OneOpaqueRedPixelGivesTheStandardFile) {
    const std::vector<uint8_t> file = encode(PixelGrid(1, 1, {0xFFFF0000u}));
    // Signature, then IHDR: length 13, "IHDR", 1 x 1, depth 8, colour type 6,
    // methods 0 0 0, and the CRC every 1 x 1 RGBA file carries.
    const std::vector<uint8_t> head = {137, 80, 78, 71, 13, 10, 26, 10, 0, 0, 0, 13, 'I',  'H',  'D',  'R', 0,
                                       0,   0,  1,  0,  0,  0,  1,  8,  6, 0, 0, 0,  0x1F, 0x15, 0xC4, 0x89};
    // Guards the iterator arithmetic below, which would run past the end of a shorter file. The
    // head is 33 bytes: 8 of signature and 25 for the IHDR chunk.
    ASSERT_GE(file.size(), head.size());
    EXPECT_EQ(std::vector<uint8_t>(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(head.size())), head);
    // The file ends with the empty IEND chunk and its well-known CRC.
    const std::vector<uint8_t> tail = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
    EXPECT_EQ(std::vector<uint8_t>(file.end() - 12, file.end()), tail);

    const std::vector<PngChunk> chunks = chunksOf(file);
    ASSERT_EQ(chunks.size(), 3u);
    EXPECT_EQ(chunks[0].type, "IHDR");
    EXPECT_EQ(chunks[1].type, "IDAT");
    EXPECT_EQ(chunks[2].type, "IEND");
    // A row starts with its filter type, 0 for none, followed by red, green, blue and alpha. The
    // pixel 0xFFFF0000 holds alpha in its top byte, so alpha moves from first to last.
    EXPECT_EQ(inflateZlib(chunks[1].data), (std::vector<uint8_t>{0, 255, 0, 0, 255}));
}

// The checksum covers a chunk's type and data but not its length, so it is recomputed for each
// chunk, including IEND, which has no data.
TEST(PNGWriter, EveryChunkCarriesTheStandardCrc) {
    const std::vector<uint32_t> px = photoLike(40, 30, 7);
    for (const std::vector<uint8_t>& file : {encode(PixelGrid(40, 30, px)), encode(PixelGrid(1, 1, {0u}))}) {
        for (const PngChunk& c : chunksOf(file)) EXPECT_EQ(c.crc, chunkCrc(c)) << c.type;
    }
}

TEST(PNGWriter, RowsAreUnfilteredSamplesInOrder) {
    // 3 x 2; a transparent pixel keeps its colour bytes (18, 52, 86, 0).
    const RowGrid image(3, 2,
                        {0x00123456u, 0xFF0000FFu, 0x80FFFFFFu,  //
                         0x01020304u, 0xFFFFFFFFu, 0x00000000u});
    const std::vector<uint8_t> rgba = {0, 18, 52, 86, 0, 0,   0,   255, 255, 255, 255, 255, 128,  //
                                       0, 2,  3,  4,  1, 255, 255, 255, 255, 0,   0,   0,   0};
    EXPECT_EQ(inflateZlib(chunksOf(encode(image))[1].data), rgba);

    // Without alpha a pixel shrinks to three bytes: the half-transparent white loses its 128 and
    // the fully transparent black becomes 0, 0, 0. Colours are not blended with a background.
    const std::vector<uint8_t> file = encode(image, PNGType::RGB);
    const std::vector<PngChunk> chunks = chunksOf(file);
    EXPECT_EQ(chunks[0].data, (std::vector<uint8_t>{0, 0, 0, 3, 0, 0, 0, 2, 8, 2, 0, 0, 0}));
    const std::vector<uint8_t> rgb = {0, 18, 52, 86, 0,   0,   255, 255, 255, 255,  //
                                      0, 2,  3,  4,  255, 255, 255, 0,   0,   0};
    EXPECT_EQ(inflateZlib(chunks[1].data), rgb);
}

// Whole files are compared, so the two ways of reading must agree to the byte, compressed data
// included.
TEST(PNGWriter, RowReadsAndPixelReadsEncodeAlike) {
    const std::vector<uint32_t> px = photoLike(97, 41, 3);
    EXPECT_EQ(encode(PixelGrid(97, 41, px)), encode(RowGrid(97, 41, px)));
}

TEST(PNGWriter, EveryLevelInflatesToTheSameRows) {
    // Noise does not compress, so the output outgrows the first estimate of
    // the buffer at every level.
    const int32_t w = 300, h = 200;
    std::mt19937 rng(11);
    std::vector<uint32_t> px(static_cast<size_t>(w) * h);
    for (uint32_t& p : px) p = static_cast<uint32_t>(rng());
    std::vector<uint8_t> raw;
    // The expected data is built here without the writer's help: 1 filter byte and 300 times 4
    // samples make 1201 bytes a row, 240200 in all. The shifts pick red, green, blue and then
    // alpha.
    for (int32_t y = 0; y < h; ++y) {
        raw.push_back(0);
        for (int32_t x = 0; x < w; ++x) {
            const uint32_t v = px[static_cast<size_t>(y) * w + x];
            for (int shift : {16, 8, 0, 24}) raw.push_back(static_cast<uint8_t>(v >> shift));
        }
    }
    for (int32_t level : {-1, 0, 1, 6, 9}) {
        const std::vector<PngChunk> chunks = chunksOf(encode(RowGrid(w, h, px), PNGType::RGBA, level));
        // However large the data grows, it must arrive in a single IDAT chunk between header and
        // end; the next line inflates that one alone.
        ASSERT_EQ(chunks.size(), 3u) << level;
        EXPECT_EQ(inflateZlib(chunks[1].data), raw) << level;
    }
}

TEST(PNGWriter, RefusesBadArguments) {
    for (auto [w, h] : {std::pair{0, 1}, std::pair{1, 0}, std::pair{0, 0}, std::pair{-3, 4}}) {
        // A plain try block instead of EXPECT_THROW, because the message is checked as well as the
        // type.
        try {
            const PixelGrid refused(w, h, {});
            ADD_FAILURE() << w << " x " << h << " accepted";
        } catch (const InvalidArgument& e) {
            EXPECT_STREQ(e.what(), "Invalid picture size");
        }
    }
    MemoryOutputStream out;
    for (int32_t level : {-2, 10, 100})
        EXPECT_THROW({ PNGWriter w(out, PNGType::RGBA, level); }, InvalidArgument) << level;
    for (int32_t level = -1; level <= 9; ++level) EXPECT_NO_THROW({ PNGWriter w(out, PNGType::RGBA, level); });
    // The writer packs three or four samples; a header claiming another
    // colour type would describe the data wrongly.
    for (PNGType t : {PNGType::GRAYSCALE, PNGType::PALETTE, PNGType::GRAYSCALE_ALPHA}) {
        EXPECT_THROW({ PNGWriter w(out, t, -1); }, InvalidArgument);
    }
    // Writers for every valid level were built on this stream too, so an empty stream shows that
    // constructing or destroying one writes nothing; the signature waits for the first picture.
    EXPECT_EQ(out.size(), 0u);
}

TEST(PNGWriter, TheStreamStaysOpenAndTheWriterServesSeveralImages) {
    MemoryOutputStream out;
    PNGWriter writer(out, PNGType::RGBA, -1);
    // The counter is shared by all writers in the process, so only the difference counts. It is
    // read again before the encode() call further down, which would raise it as well.
    const int64_t before = PNGWriter::imagesEncoded();
    writer.write(PixelGrid(2, 2, photoLike(2, 2, 1)));
    const size_t first = out.size();
    writer.write(PixelGrid(1, 1, {0xFFFF0000u}));
    EXPECT_EQ(PNGWriter::imagesEncoded() - before, 2);
    writer.close();
    // Closing the writer must leave the stream usable; this byte has to arrive after the second
    // picture.
    const uint8_t after = 42;
    out.write(&after, 1);
    // The second file is complete on its own: the deflater was reset.
    const std::vector<uint8_t> all = bytesOf(out.bytes());
    // Starts where the first picture ended and leaves out the extra byte. The comparison with a
    // fresh writer's output would fail if any state of the first picture lingered.
    const std::vector<uint8_t> second(all.begin() + static_cast<std::ptrdiff_t>(first), all.end() - 1);
    EXPECT_EQ(second, encode(PixelGrid(1, 1, {0xFFFF0000u})));
    EXPECT_EQ(all.back(), 42);
    EXPECT_THROW(writer.write(PixelGrid(1, 1, {0u})), std::logic_error);
}

TEST(PNGWriter, AFailingStreamStopsTheWriteWithWhatWasWritten) {
    const PixelGrid image(5, 4, photoLike(5, 4, 2));
    const std::vector<uint8_t> whole = encode(image);
    // Inside the signature, inside IHDR, at the IDAT data, at IEND.
    for (size_t limit : {size_t{4}, size_t{20}, size_t{41}, whole.size() - 4}) {
        FailingStream out(limit);
        PNGWriter writer(out, PNGType::RGBA, -1);
        EXPECT_THROW(writer.write(image), IoError) << limit;
        // ASSERT, because the comparison below reads as many bytes from the complete file as were
        // taken; staying within the limit keeps it in bounds.
        ASSERT_LE(out.taken.size(), limit);
        EXPECT_TRUE(std::equal(out.taken.begin(), out.taken.end(), whole.begin())) << limit;
    }
}

TEST(PNGWriter, PngcheckAcceptsTheOutput) {
    zarto::test::TempHome folder;
    for (const std::vector<uint8_t>& file :
         {encode(PixelGrid(1, 1, {0xFFFF0000u})), encode(RowGrid(123, 45, photoLike(123, 45, 5))),
          encode(RowGrid(16, 9, photoLike(16, 9, 6)), PNGType::RGB, 0)}) {
        // Three outcomes: an empty result means the tool could not be used, and the skip leaves
        // the test at once, while true or false is its verdict on the file. The last picture
        // covers RGB and level 0, which stores without compressing.
        const std::optional<bool> verdict = zarto::test::pngcheckAccepts(file, folder.path());
        if (!verdict) GTEST_SKIP() << "pngcheck is not installed";
        EXPECT_TRUE(*verdict);
    }
}
