#pragma once
// Reading PNG files in tests without the encoder under test: the chunk
// layout, a table-free CRC-32, zlib's inflate and the pngcheck program.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace zarto::test {

struct PngChunk {
    std::string type;
    std::vector<uint8_t> data;
    uint32_t crc = 0;  // as stored
};

// The chunks after the 8-byte signature; none when the signature is wrong or
// a chunk runs past the end.
std::optional<std::vector<PngChunk>> parsePngChunks(std::span<const uint8_t> file);

// CRC-32 (reflected, polynomial 0xEDB88320) computed bit by bit.
uint32_t bitwiseCrc32(std::span<const uint8_t> bytes);
// The chunk's CRC as the standard defines it: over type and data.
uint32_t chunkCrc(const PngChunk& chunk);

// zlib-format data inflated; none when it does not inflate completely.
std::optional<std::vector<uint8_t>> inflateZlib(std::span<const uint8_t> data);

// pngcheck's verdict on the bytes (written to a file in `folder`); none
// where pngcheck is not installed.
std::optional<bool> pngcheckAccepts(std::span<const uint8_t> file, const std::filesystem::path& folder);

// Bytes as a vector (for spans over strings or buffers).
inline std::vector<uint8_t> bytesOf(std::span<const uint8_t> s) { return {s.begin(), s.end()}; }

}  // namespace zarto::test
