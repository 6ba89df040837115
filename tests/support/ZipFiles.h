#pragma once
// Zip files for tests, made and read with libzip directly.
#include <zip.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace zarto::test {

// One entry per pair, stored (not compressed) so that a test can find and
// change an entry's bytes in the file.
bool writeStoredZip(const std::filesystem::path& path, const std::vector<std::pair<std::string, std::string>>& entries);

// What a zip's central directory says, entry by entry in its order; read
// from the bytes by hand, not through libzip. Empty for a file that is no zip.
struct ZipEntryInfo {
    std::string name;     // the raw bytes of the name
    uint16_t flags = 0;   // general purpose bits; 0x0800: the name is UTF-8
    uint16_t method = 0;  // 8: deflated
    uint32_t crc = 0;
    uint32_t compressedSize = 0;
    uint32_t size = 0;
    uint16_t extraLength = 0;       // of the central directory's record
    uint16_t localExtraLength = 0;  // of the entry's local header
};
std::vector<ZipEntryInfo> zipDirectory(const std::filesystem::path& path);

// A zip put together byte by byte, for files no zip library would write:
// every header field of an entry can be set to a lie.
struct RawZipEntry {
    std::string name;
    std::string stored;  // the bytes as they stand in the file (deflated for method 8)
    uint16_t method = 0;
    uint16_t flags = 0x0800;
    uint32_t crc = 0;
    uint32_t storedSize = 0;  // as the headers state it
    uint32_t size = 0;
    // The name in the local header when it differs from the directory's.
    std::string localName;
};
// An entry stored as it is, or deflated, with true sizes and checksum.
RawZipEntry storedEntry(std::string name, const std::string& bytes);
RawZipEntry deflatedEntry(std::string name, const std::string& bytes);
// The whole file: local headers and data, the central directory, the end
// record. `countAdjust` is added to the entry count the end record states.
std::string rawZip(const std::vector<RawZipEntry>& entries, int countAdjust = 0);

}  // namespace zarto::test
