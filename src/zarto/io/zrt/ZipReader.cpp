#include "zarto/io/zrt/ZipReader.h"

#include <zip.h>

#include <algorithm>
#include <cstdint>

namespace zarto::io::zrt {

ZipReader::ZipReader(const std::string& path) {
    int error = 0;
    archive_ = zip_open(path.c_str(), ZIP_RDONLY, &error);
}

ZipReader::ZipReader(InMemory, std::string_view bytes) {
    zip_error_t error;
    zip_error_init(&error);
    // libzip refuses an empty buffer, which is no zip anyway.
    zip_source_t* source = bytes.empty() ? nullptr : zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (source != nullptr) {
        archive_ = zip_open_from_source(source, ZIP_RDONLY, &error);
        if (archive_ == nullptr) zip_source_free(source);
    }
    zip_error_fini(&error);
}

ZipReader::~ZipReader() {
    if (archive_ != nullptr) zip_discard(archive_);
}

bool ZipReader::hasEntry(std::string_view name) const {
    if (archive_ == nullptr) return false;
    const std::string entry(name);
    return zip_name_locate(archive_, entry.c_str(), 0) >= 0;
}

std::vector<std::string> ZipReader::entryNames() const {
    std::vector<std::string> names;
    if (archive_ == nullptr) return names;
    const zip_int64_t count = zip_get_num_entries(archive_, 0);
    for (zip_int64_t i = 0; i < count; ++i)
        if (const char* name = zip_get_name(archive_, static_cast<zip_uint64_t>(i), 0)) names.emplace_back(name);
    return names;
}

std::optional<std::string> ZipReader::readEntry(std::string_view name, size_t maxBytes) const {
    std::string out;
    if (readEntryInto(name, maxBytes, out) != ReadStatus::read) return std::nullopt;
    return out;
}

namespace {

using ReadStatus = ZipReader::ReadStatus;

// The index and header of the entry of that name; none when there is no
// such entry or its header does not read.
struct Located {
    zip_uint64_t index;
    zip_stat_t st;
};
std::optional<Located> locate(zip_t* archive, std::string_view name) {
    if (archive == nullptr) return std::nullopt;
    const std::string entry(name);
    const zip_int64_t index = zip_name_locate(archive, entry.c_str(), 0);
    if (index < 0) return std::nullopt;
    Located found{static_cast<zip_uint64_t>(index), {}};
    zip_stat_init(&found.st);
    if (zip_stat_index(archive, found.index, 0, &found.st) != 0) return std::nullopt;
    return found;
}

// One road for both kinds of output: a string, or a block that leaves its
// new bytes unset.
template <class Out>
ReadStatus readInto(zip_t* archive, std::string_view name, size_t maxBytes, Out& out) {
    out.clear();
    const std::optional<Located> found = locate(archive, name);
    if (!found) return ReadStatus::unopened;
    const zip_stat_t& st = found->st;
    if ((st.valid & ZIP_STAT_SIZE) != 0 && st.size > maxBytes) return ReadStatus::unopened;
    zip_file_t* file = zip_fopen_index(archive, found->index, 0);
    if (file == nullptr) return ReadStatus::unopened;
    // The stated size is not trusted: reading stops one byte past the
    // limit. It only sizes the first read, straight into the text.
    bool ok = true;
    const size_t cap = maxBytes < SIZE_MAX ? maxBytes + 1 : maxBytes;  // what may be read at most
    constexpr size_t block = size_t{64} << 10;
    const bool stated = (st.valid & ZIP_STAT_SIZE) != 0;
    size_t room = stated ? std::min<size_t>(static_cast<size_t>(st.size), cap - 1) + 1 : block;
    for (;;) {
        const size_t at = out.size();
        out.resize(at + room);
        const zip_int64_t n = zip_fread(file, out.data() + at, room);
        out.resize(at + static_cast<size_t>(std::max<zip_int64_t>(n, 0)));
        if (n < 0) {
            ok = false;
            break;
        }
        if (n == 0) break;
        if (out.size() > maxBytes) {
            ok = false;
            break;
        }
        // With the stated size in, one byte more tells the end from a longer
        // entry, without making room for a second copy of it.
        room = stated && out.size() == st.size ? 1 : std::min(std::max(out.size(), block), cap - out.size());
    }
    if (zip_fclose(file) != 0) ok = false;
    if (!ok) {
        out.clear();
        return ReadStatus::failed;
    }
    return ReadStatus::read;
}

}  // namespace

ZipReader::ReadStatus ZipReader::readEntryInto(std::string_view name, size_t maxBytes, std::string& out) const {
    return readInto(archive_, name, maxBytes, out);
}

ZipReader::ReadStatus ZipReader::readEntryInto(std::string_view name, size_t maxBytes,
                                               sys::util::ByteBlock& out) const {
    return readInto(archive_, name, maxBytes, out);
}

}  // namespace zarto::io::zrt
