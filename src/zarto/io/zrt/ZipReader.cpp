#include "zarto/io/zrt/ZipReader.h"

#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>

#include "zarto/sys/util/Crc32.h"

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

// Whether the entry's deflated bytes are inflated here first rather than by
// the zip library: plain deflate with its size and checksum known. The
// library checks the checksum in a second pass over the whole inflated text;
// here it is taken piece by piece while each piece is fresh in the cache,
// with the processor's carry-less multiply where it has one.
bool inflatesHere(const zip_stat_t& st) {
    constexpr zip_uint64_t needed = ZIP_STAT_SIZE | ZIP_STAT_CRC | ZIP_STAT_COMP_METHOD | ZIP_STAT_ENCRYPTION_METHOD;
    return (st.valid & needed) == needed && st.comp_method == ZIP_CM_DEFLATE && st.encryption_method == ZIP_EM_NONE &&
           st.size < SIZE_MAX;
}

// The stored bytes of an entry that inflatesHere() allows, read whole. Its
// header is outside input: stored bytes far beyond what deflate ever makes
// of the stated size are not read.
std::optional<ZipReader::Deflated> readDeflatedAt(zip_t* archive, zip_uint64_t index, const zip_stat_t& st) {
    if ((st.valid & ZIP_STAT_COMP_SIZE) == 0) return std::nullopt;
    const auto size = static_cast<size_t>(st.size);
    if (st.comp_size > size + (size >> 8) + 1024) return std::nullopt;
    zip_file_t* raw = zip_fopen_index(archive, index, ZIP_FL_COMPRESSED);
    if (raw == nullptr) return std::nullopt;
    ZipReader::Deflated entry;
    entry.deflatedSize = static_cast<size_t>(st.comp_size);
    entry.size = size;
    entry.crc = st.crc;
    entry.bytes = std::make_unique_for_overwrite<unsigned char[]>(std::max<size_t>(entry.deflatedSize, 1));
    const zip_int64_t n = zip_fread(raw, entry.bytes.get(), entry.deflatedSize);
    const bool closed = zip_fclose(raw) == 0;
    if (!closed || n < 0 || static_cast<size_t>(n) != entry.deflatedSize) return std::nullopt;
    return entry;
}

// Inflates a deflated entry read raw into `out` (empty on entry). True only
// for a clean read: the deflated stream ends, and the text has the stated
// size and checksum. Anything else leaves `out` empty and the entry to the
// library's own road, which decides about damaged entries as it always has.
template <class Out>
bool inflateInto(zip_t* archive, zip_uint64_t index, const zip_stat_t& st, Out& out) {
    const std::optional<ZipReader::Deflated> entry = readDeflatedAt(archive, index, st);
    if (!entry) return false;
    // One byte over the stated size tells a longer text from a whole one.
    out.resize(entry->size + 1);
    constexpr size_t piece = size_t{512} << 10;  // within the cache while its checksum is taken
    EntryInflater inflater(*entry);
    for (;;) {
        const EntryInflater::Step step = inflater.step(out.data(), piece);
        if (step == EntryInflater::Step::ended) break;
        if (step == EntryInflater::Step::damaged) {
            out.clear();
            return false;
        }
    }
    out.resize(entry->size);
    return true;
}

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
    if (inflatesHere(st) && inflateInto(archive, found->index, st, out)) return ReadStatus::read;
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

std::optional<ZipReader::Deflated> ZipReader::readDeflated(std::string_view name, size_t minBytes,
                                                           size_t maxBytes) const {
    const std::optional<Located> found = locate(archive_, name);
    if (!found || !inflatesHere(found->st) || found->st.size < minBytes || found->st.size > maxBytes)
        return std::nullopt;
    return readDeflatedAt(archive_, found->index, found->st);
}

ZipReader::ReadStatus ZipReader::readEntryInto(std::string_view name, size_t maxBytes, std::string& out) const {
    return readInto(archive_, name, maxBytes, out);
}

ZipReader::ReadStatus ZipReader::readEntryInto(std::string_view name, size_t maxBytes,
                                               sys::util::ByteBlock& out) const {
    return readInto(archive_, name, maxBytes, out);
}

EntryInflater::EntryInflater(const ZipReader::Deflated& entry) : entry_(entry), zs_(std::make_unique<z_stream>()) {
    damaged_ = inflateInit2(zs_.get(), -MAX_WBITS) != Z_OK;
    zs_->next_in = entry_.bytes.get();
    zs_->avail_in = static_cast<uInt>(std::min<size_t>(entry_.deflatedSize, UINT_MAX));
}

EntryInflater::~EntryInflater() { inflateEnd(zs_.get()); }

EntryInflater::Step EntryInflater::step(char* text, size_t room) {
    if (damaged_) return Step::damaged;
    z_stream& zs = *zs_;
    const auto unread = [&] { return entry_.deflatedSize - static_cast<size_t>(zs.next_in - entry_.bytes.get()); };
    // The input is handed over in parts of what one call takes at most.
    if (zs.avail_in == 0) zs.avail_in = static_cast<uInt>(std::min<size_t>(unread(), UINT_MAX));
    const size_t space = std::min({room, entry_.size + 1 - made_, size_t{UINT_MAX}});
    zs.next_out = reinterpret_cast<Bytef*>(text + made_);
    zs.avail_out = static_cast<uInt>(space);
    const int r = inflate(&zs, Z_NO_FLUSH);
    const size_t fresh = space - zs.avail_out;
    crc_ = sys::util::Crc32::update(crc_, text + made_, fresh);
    made_ += fresh;
    if (made_ > entry_.size) {
        damaged_ = true;  // longer than it says
    } else if (r == Z_STREAM_END) {
        if (made_ == entry_.size && crc_ == entry_.crc) return Step::ended;
        damaged_ = true;
    } else if (r != Z_OK || (zs.avail_out != 0 && unread() == 0)) {
        damaged_ = true;  // broken, or the stream is cut short
    }
    return damaged_ ? Step::damaged : Step::more;
}

}  // namespace zarto::io::zrt
