/*
 * Walks the chunks of a PNG in memory and accepts it only if each one is of a listed type, fits
 * into the file and has a matching checksum. The first chunk must be a header that states the
 * expected size, and the walk has to end exactly at the last byte. Nothing is decompressed.
 */
#include "zarto/io/zrt/png/PlainPng.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

#include "zarto/sys/util/Crc32.h"

namespace zarto::io::zrt::png {

namespace {

constexpr uint8_t kSignature[8] = {137, 80, 78, 71, 13, 10, 26, 10};
// Chunks that change nothing a viewer shows beyond the decoded pixels.
constexpr std::array<std::string_view, 10> kPlainChunks = {"IHDR", "PLTE", "IDAT", "IEND", "tRNS",
                                                           "tEXt", "zTXt", "iTXt", "tIME", "pHYs"};

uint32_t be32(const uint8_t* p) {
    return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | uint32_t{p[3]};
}

}  // namespace

bool isPlainPng(std::span<const uint8_t> file, int32_t width, int32_t height) {
    if (width < 1 || height < 1) return false;
    if (file.size() < sizeof kSignature || std::memcmp(file.data(), kSignature, sizeof kSignature) != 0) return false;
    size_t at = sizeof kSignature;
    bool first = true;
    // Length, type and checksum take 12 bytes, the least a chunk can have; this also keeps the
    // subtraction in the length test from wrapping.
    while (file.size() - at >= 12) {
        const uint8_t* chunk = file.data() + at;
        const uint32_t length = be32(chunk);
        if (length > 0x7FFFFFFFu || length > file.size() - at - 12) return false;
        const std::string_view type(reinterpret_cast<const char*>(chunk + 4), 4);
        if (std::find(kPlainChunks.begin(), kPlainChunks.end(), type) == kPlainChunks.end()) return false;
        // Rejects both a file that starts with another chunk and a second header later on.
        if (first != (type == "IHDR")) return false;
        if (first && (length != 13 || be32(chunk + 8) != static_cast<uint32_t>(width) ||
                      be32(chunk + 12) != static_cast<uint32_t>(height)))
            return false;
        if (sys::util::Crc32::update(0, chunk + 4, size_t{length} + 4) != be32(chunk + 8 + length)) return false;
        first = false;
        at += size_t{length} + 12;
        // Nothing may follow the end.
        if (type == "IEND") return length == 0 && at == file.size();
    }
    // Reached when too few bytes remain for another chunk and no end chunk was met.
    return false;
}

}  // namespace zarto::io::zrt::png
