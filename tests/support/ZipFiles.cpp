#include "support/ZipFiles.h"

#include "support/FileText.h"

namespace zarto::test {

bool writeStoredZip(const std::filesystem::path& path,
                    const std::vector<std::pair<std::string, std::string>>& entries) {
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (archive == nullptr) return false;
    for (const auto& [name, bytes] : entries) {
        zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        const zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0 || zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0) != 0) {
            zip_discard(archive);
            return false;
        }
    }
    return zip_close(archive) == 0;
}

namespace {
uint32_t le(const std::string& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<size_t>(i)]);
    return v;
}
}  // namespace

std::vector<ZipEntryInfo> zipDirectory(const std::filesystem::path& path) {
    const std::string b = fileText(path);
    std::vector<ZipEntryInfo> out;
    if (b.size() < 22) return out;
    // The end record: its signature, searched back from the end (no comment is written).
    size_t end = b.size() - 22;
    while (end > 0 && le(b, end, 4) != 0x06054b50u) --end;
    if (le(b, end, 4) != 0x06054b50u) return out;
    const uint32_t count = le(b, end + 10, 2);
    size_t at = le(b, end + 16, 4);
    for (uint32_t i = 0; i < count; ++i) {
        if (at + 46 > b.size() || le(b, at, 4) != 0x02014b50u) return {};
        ZipEntryInfo e;
        e.flags = static_cast<uint16_t>(le(b, at + 8, 2));
        e.method = static_cast<uint16_t>(le(b, at + 10, 2));
        const size_t nameLength = le(b, at + 28, 2);
        const size_t extra = le(b, at + 30, 2);
        const size_t comment = le(b, at + 32, 2);
        e.crc = le(b, at + 16, 4);
        e.compressedSize = le(b, at + 20, 4);
        e.size = le(b, at + 24, 4);
        e.extraLength = static_cast<uint16_t>(extra);
        const size_t local = le(b, at + 42, 4);
        if (local + 30 <= b.size() && le(b, local, 4) == 0x04034b50u)
            e.localExtraLength = static_cast<uint16_t>(le(b, local + 28, 2));
        e.name = b.substr(at + 46, nameLength);
        out.push_back(e);
        at += 46 + nameLength + extra + comment;
    }
    return out;
}

}  // namespace zarto::test
