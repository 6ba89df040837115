/*
 * Takes PNG data apart independently of the encoder, so that a test can compare stored values with
 * ones worked out here. Parsing yields chunks with their CRC as stored and does not check it; a
 * test compares it with chunkCrc. Image data can then be inflated, and the whole file handed to an
 * outside program.
 */
#include "support/PngFile.h"

#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

namespace zarto::test {

namespace {

uint32_t bigEndian(const uint8_t* p) {
    // Widened before shifting, as a byte promoted to int could be shifted into the sign bit. Bytes
    // 0, 0, 1, 2 give 258.
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

}  // namespace

std::optional<std::vector<PngChunk>> parsePngChunks(std::span<const uint8_t> file) {
    static const uint8_t kSignature[8] = {137, 80, 78, 71, 13, 10, 26, 10};
    if (file.size() < 8 || !std::equal(kSignature, kSignature + 8, file.begin())) return std::nullopt;
    std::vector<PngChunk> chunks;
    size_t at = 8;
    while (at < file.size()) {
        // Length, type and CRC take four bytes each, so even an empty chunk needs 12.
        if (file.size() - at < 12) return std::nullopt;
        const uint32_t length = bigEndian(&file[at]);
        // Subtracting from what is left, which is at least 12 here, avoids the overflow that
        // adding a huge length could cause.
        if (file.size() - at - 12 < length) return std::nullopt;
        PngChunk c;
        c.type.assign(reinterpret_cast<const char*>(&file[at + 4]), 4);
        c.data.assign(file.begin() + static_cast<std::ptrdiff_t>(at + 8),
                      file.begin() + static_cast<std::ptrdiff_t>(at + 8 + length));
        c.crc = bigEndian(&file[at + 8 + length]);
        chunks.push_back(std::move(c));
        // A chunk with 13 data bytes at offset 8 puts the next one at 33.
        at += 12 + length;
    }
    return chunks;
}

// Takes the lowest bit first; empty input gives 0.
uint32_t bitwiseCrc32(std::span<const uint8_t> bytes) {
    uint32_t crc = 0xFFFFFFFFu;
    for (uint8_t b : bytes) {
        crc ^= b;
        for (int k = 0; k < 8; ++k) crc = (crc & 1u) ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
    }
    return crc ^ 0xFFFFFFFFu;
}

// The length field is not covered.
uint32_t chunkCrc(const PngChunk& chunk) {
    std::vector<uint8_t> covered(chunk.type.begin(), chunk.type.end());
    covered.insert(covered.end(), chunk.data.begin(), chunk.data.end());
    return bitwiseCrc32(covered);
}

std::optional<std::vector<uint8_t>> inflateZlib(std::span<const uint8_t> data) {
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return std::nullopt;
    std::vector<uint8_t> out;
    uint8_t buffer[16384];
    z.next_in = const_cast<uint8_t*>(data.data());
    z.avail_in = static_cast<uInt>(data.size());
    int rc = Z_OK;
    while (rc == Z_OK) {
        z.next_out = buffer;
        z.avail_out = sizeof buffer;
        rc = inflate(&z, Z_NO_FLUSH);
        // Only the filled part of the buffer is kept, which may be less than all of it on the last
        // round.
        out.insert(out.end(), buffer, buffer + (sizeof buffer - z.avail_out));
        if (rc == Z_BUF_ERROR && z.avail_in == 0) break;
    }
    // Truncated data never reaches the stream end, and bytes left after it also count as a
    // failure.
    const bool complete = rc == Z_STREAM_END && z.avail_in == 0;
    inflateEnd(&z);
    if (!complete) return std::nullopt;
    return out;
}

std::optional<bool> pngcheckAccepts(std::span<const uint8_t> file, const std::filesystem::path& folder) {
    if (std::system("command -v pngcheck >/dev/null 2>&1") != 0) return std::nullopt;
    const std::filesystem::path path = folder / "checked.png";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    }
    const std::string command = "pngcheck -q '" + path.string() + "' >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

}  // namespace zarto::test
