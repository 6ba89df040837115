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

ZipReader::~ZipReader() {
    if (archive_ != nullptr) zip_discard(archive_);
}

bool ZipReader::hasEntry(std::string_view name) const {
    if (archive_ == nullptr) return false;
    const std::string entry(name);
    return zip_name_locate(archive_, entry.c_str(), 0) >= 0;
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

// Inflates a deflated entry read raw into `out` (empty on entry). True only
// for a clean read: the deflated stream ends, and the text has the stated
// size and checksum. Anything else leaves `out` empty and the entry to the
// library's own road, which decides about damaged entries as it always has.
template <class Out>
bool inflateInto(zip_t* archive, zip_uint64_t index, const zip_stat_t& st, Out& out) {
    zip_file_t* raw = zip_fopen_index(archive, index, ZIP_FL_COMPRESSED);
    if (raw == nullptr) return false;
    z_stream zs{};
    if (inflateInit2(&zs, -MAX_WBITS) != Z_OK) {
        zip_fclose(raw);
        return false;
    }
    // One byte over the stated size tells a longer text from a whole one.
    const size_t stated = static_cast<size_t>(st.size);
    out.resize(stated + 1);
    auto* const text = reinterpret_cast<Bytef*>(out.data());
    constexpr size_t chunk = size_t{64} << 10;  // deflated bytes per read: some 500 KiB of text, within the cache
    const auto input = std::make_unique_for_overwrite<Bytef[]>(chunk);
    bool ended = false;
    uint32_t crc = 0;
    size_t made = 0;
    for (;;) {
        if (zs.avail_in == 0) {
            const zip_int64_t n = zip_fread(raw, input.get(), chunk);
            if (n <= 0) break;  // unreadable, or the stream is cut short
            zs.next_in = input.get();
            zs.avail_in = static_cast<uInt>(n);
        }
        const auto room = static_cast<uInt>(std::min<size_t>(stated + 1 - made, UINT_MAX));
        zs.next_out = text + made;
        zs.avail_out = room;
        const int r = inflate(&zs, Z_NO_FLUSH);
        const size_t fresh = room - zs.avail_out;
        crc = sys::util::Crc32::update(crc, text + made, fresh);
        made += fresh;
        if (made > stated) break;  // longer than it says
        if (r == Z_STREAM_END) {
            ended = true;
            break;
        }
        if (r != Z_OK && !(r == Z_BUF_ERROR && zs.avail_in == 0)) break;
    }
    inflateEnd(&zs);
    const bool closed = zip_fclose(raw) == 0;
    if (!ended || !closed || made != stated || crc != st.crc) {
        out.clear();
        return false;
    }
    out.resize(made);
    return true;
}

// One road for both kinds of output: a string, or a block that leaves its
// new bytes unset.
template <class Out>
ReadStatus readInto(zip_t* archive, std::string_view name, size_t maxBytes, Out& out) {
    out.clear();
    if (archive == nullptr) return ReadStatus::unopened;
    const std::string entry(name);
    const zip_int64_t index = zip_name_locate(archive, entry.c_str(), 0);
    if (index < 0) return ReadStatus::unopened;
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(archive, static_cast<zip_uint64_t>(index), 0, &st) != 0) return ReadStatus::unopened;
    if ((st.valid & ZIP_STAT_SIZE) != 0 && st.size > maxBytes) return ReadStatus::unopened;
    if (inflatesHere(st) && inflateInto(archive, static_cast<zip_uint64_t>(index), st, out)) return ReadStatus::read;
    zip_file_t* file = zip_fopen_index(archive, static_cast<zip_uint64_t>(index), 0);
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
