// Files put together chunk by chunk, with CRCs computed bit by bit: which of
// them an e-book may carry as they are.
#include "zarto/io/zrt/png/PlainPng.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/PngFile.h"

namespace zarto::io::zrt::png {
namespace {

using Bytes = std::vector<uint8_t>;

// Big-endian, as PNG stores its integers: the shifts run from 24 down to 0, so 300 goes out as 0,
// 0, 1, 44.
void put32(Bytes& out, uint32_t v) {
    for (int s : {24, 16, 8, 0}) out.push_back(static_cast<uint8_t>(v >> s));
}

// The length counts the data alone, while the CRC covers type and data but not the length, so
// those two are gathered in `covered` first. An empty IEND comes to 12 bytes: 4 of length, 4 of
// type, 4 of CRC.
Bytes chunk(const std::string& type, const Bytes& data) {
    Bytes out;
    put32(out, static_cast<uint32_t>(data.size()));
    Bytes covered(type.begin(), type.end());
    covered.insert(covered.end(), data.begin(), data.end());
    out.insert(out.end(), covered.begin(), covered.end());
    put32(out, test::bitwiseCrc32(covered));
    return out;
}

// IHDR holds exactly 13 bytes: width, height, then bit depth 8, colour type 6 (RGB with alpha) and
// zeros for the compression, filter and interlace methods.
Bytes header(uint32_t w, uint32_t h) {
    Bytes d;
    put32(d, w);
    put32(d, h);
    d.insert(d.end(), {8, 6, 0, 0, 0});
    return chunk("IHDR", d);
}

// The signature, then the chunks in turn.
Bytes file(const std::vector<Bytes>& chunks) {
    Bytes out = {137, 80, 78, 71, 13, 10, 26, 10};
    for (const Bytes& c : chunks) out.insert(out.end(), c.begin(), c.end());
    return out;
}

// After the two-byte zlib header the stream breaks off and would not inflate. Files built on it
// are still expected to be plain, so the verdict cannot depend on decoding the pixels.
const Bytes kData = chunk("IDAT", {0x78, 0x9c, 1, 2, 3});
const Bytes kEnd = chunk("IEND", {});

TEST(PlainPng, OnlyWholeFilesOfPixelAndWordChunksShowAsDecoded) {
    Bytes badCrc = kData;
    // Flipping one bit of the stored CRC leaves length, type and data sound, so the checksum alone
    // decides this case.
    badCrc.back() ^= 1;
    Bytes longClaim = kData;
    // With the low bytes unchanged the length 5 turns into 0x80000005, which would be negative in
    // a signed 32-bit integer and could slip under a comparison with the file size.
    longClaim[0] = 0x80;  // a length beyond 2^31 - 1
    Bytes endWithData = chunk("IEND", {0});
    Bytes wrongSignature = file({header(3, 2), kData, kEnd});
    wrongSignature[1] = 'Q';
    const Bytes plain = file({header(3, 2), kData, kEnd});
    struct Case {
        const char* what;
        Bytes bytes;
        bool plain;
    };
    // The extra chunks in the rejected files come from chunk() with matching CRCs, so it is their
    // kind that turns the file down.
    const std::vector<Case> cases = {
        {"header, data, end", plain, true},
        {"data in two chunks", file({header(3, 2), kData, kData, kEnd}), true},
        {"palette and transparency", file({header(3, 2), chunk("PLTE", {1, 2, 3}), chunk("tRNS", {0}), kData, kEnd}),
         true},
        {"words, a date and a density",
         file({header(3, 2), chunk("tEXt", {'a', 0, 'b'}), chunk("tIME", {7, 234, 1, 2, 3, 4, 5}),
               chunk("pHYs", {0, 0, 11, 19, 0, 0, 11, 19, 1}), kData, chunk("zTXt", {'c', 0, 0}), kEnd}),
         true},
        {"gamma", file({header(3, 2), chunk("gAMA", {0, 0, 0xb1, 0x8f}), kData, kEnd}), false},
        {"sRGB", file({header(3, 2), chunk("sRGB", {0}), kData, kEnd}), false},
        {"colour profile", file({header(3, 2), chunk("iCCP", {'p', 0, 0}), kData, kEnd}), false},
        {"chromaticities", file({header(3, 2), chunk("cHRM", Bytes(32, 1)), kData, kEnd}), false},
        {"orientation", file({header(3, 2), chunk("eXIf", {'M', 'M', 0, 42}), kData, kEnd}), false},
        {"animation", file({header(3, 2), chunk("acTL", Bytes(8, 0)), kData, kEnd}), false},
        {"a chunk of a kind unknown", file({header(3, 2), chunk("zzZz", {}), kData, kEnd}), false},
        {"another width", file({header(4, 2), kData, kEnd}), false},
        {"another height", file({header(3, 1), kData, kEnd}), false},
        {"a CRC that does not match", file({header(3, 2), badCrc, kEnd}), false},
        {"a length past the end", file({header(3, 2), longClaim, kEnd}), false},
        {"no end", file({header(3, 2), kData}), false},
        {"an end with data", file({header(3, 2), kData, endWithData}), false},
        {"a byte after the end",
         [&] {
             Bytes b = plain;
             b.push_back(0);
             return b;
         }(),
         false},
        {"cut inside the end", Bytes(plain.begin(), plain.end() - 1), false},
        {"data before the header", file({kData, header(3, 2), kEnd}), false},
        {"no header", file({kData, kEnd}), false},
        {"a wrong signature", wrongSignature, false},
        {"nothing", {}, false},
    };
    // All cases are asked for 3 by 2, which is why headers of 4 by 2 and 3 by 1 fail although
    // those files are otherwise whole.
    for (const Case& c : cases) EXPECT_EQ(isPlainPng(c.bytes, 3, 2), c.plain) << c.what;
    // A picture of no size is never a file to carry.
    EXPECT_FALSE(isPlainPng(file({header(0, 2), kData, kEnd}), 0, 2));
}

}  // namespace
}  // namespace zarto::io::zrt::png
