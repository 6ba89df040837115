/*
 * Makes and inspects zip files at two levels. writeStoredZip goes through libzip, while
 * zipDirectory and rawZip work on the bytes themselves, so a test can check or forge what a
 * library would hide. Both of those rest on small helpers for little-endian numbers, le for
 * reading and put for writing. For a forged file, build entries with storedEntry or deflatedEntry,
 * change their fields as the test needs, then pass them to rawZip, which copies the fields without
 * checking them.
 */
#include "support/ZipFiles.h"

#include <zlib.h>

#include "support/FileText.h"

namespace zarto::test {

bool writeStoredZip(const std::filesystem::path& path,
                    const std::vector<std::pair<std::string, std::string>>& entries) {
    int error = 0;
    // ZIP_TRUNCATE discards the content of a file already at this path, so entries from an earlier
    // run can't remain.
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (archive == nullptr) return false;
    for (const auto& [name, bytes] : entries) {
        // The last argument 0 leaves the buffer with the caller. libzip reads it as late as
        // zip_close, so the entries must stay unchanged until then.
        zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        const zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0 || zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0) != 0) {
            // Discarding drops the archive without writing it to disk.
            zip_discard(archive);
            return false;
        }
    }
    // The file is written here, so a full disk or a bad path may show up no earlier than this
    // result.
    return zip_close(archive) == 0;
}

namespace {
// Reads up to four bytes, lowest first, by starting at the highest: 50 4B 05 06 gives 0x06054b50.
// It does no range check, so callers must make sure that at + bytes lies within b.
uint32_t le(const std::string& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<size_t>(i)]);
    return v;
}
}  // namespace

std::vector<ZipEntryInfo> zipDirectory(const std::filesystem::path& path) {
    const std::string b = fileText(path);
    std::vector<ZipEntryInfo> out;
    // 22 bytes is the end record without a comment, so a shorter file can't hold one, and the
    // subtraction below can't wrap.
    if (b.size() < 22) return out;
    // The end record: its signature, searched back from the end (no comment is written).
    size_t end = b.size() - 22;
    while (end > 0 && le(b, end, 4) != 0x06054b50u) --end;
    // The search also stops at offset 0 without having tested it, so the signature is checked once
    // more.
    if (le(b, end, 4) != 0x06054b50u) return out;
    const uint32_t count = le(b, end + 10, 2);
    size_t at = le(b, end + 16, 4);
    for (uint32_t i = 0; i < count; ++i) {
        // One damaged or cut-off record empties the whole result, so a test never sees a partial
        // list.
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
        // If the offset doesn't lead to a local header, localExtraLength stays 0 and the entry is
        // still listed.
        if (local + 30 <= b.size() && le(b, local, 4) == 0x04034b50u)
            e.localExtraLength = static_cast<uint16_t>(le(b, local + 28, 2));
        e.name = b.substr(at + 46, nameLength);
        out.push_back(e);
        // A record is 46 fixed bytes and three variable fields: with a name of 5 bytes and nothing
        // else, the next one starts 51 bytes on.
        at += 46 + nameLength + extra + comment;
    }
    return out;
}

namespace {

// Appends the low bytes of v, lowest first, and drops the rest: 0x0314 in two bytes becomes 14 03.
void put(std::string& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

uint32_t crcOf(const std::string& bytes) {
    return static_cast<uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

}  // namespace

RawZipEntry storedEntry(std::string name, const std::string& bytes) {
    RawZipEntry e;
    e.name = std::move(name);
    e.stored = bytes;
    e.crc = crcOf(bytes);
    e.storedSize = e.size = static_cast<uint32_t>(bytes.size());
    return e;
}

RawZipEntry deflatedEntry(std::string name, const std::string& bytes) {
    // Starting from the stored entry keeps the checksum and size of the uncompressed bytes, which
    // is what zip headers state for deflated data too.
    RawZipEntry e = storedEntry(std::move(name), bytes);
    z_stream zs{};
    // Negative window bits give a raw deflate stream without zlib's header and trailer, the form a
    // zip entry holds.
    deflateInit2(&zs, 9, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // deflateBound gives room for the worst case, so a single call with Z_FINISH can complete the
    // stream; the string is cut to the real length afterwards.
    std::string out(deflateBound(&zs, bytes.size()), '\0');
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    zs.avail_in = static_cast<uInt>(bytes.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = static_cast<uInt>(out.size());
    deflate(&zs, Z_FINISH);
    out.resize(zs.total_out);
    deflateEnd(&zs);
    e.stored = std::move(out);
    e.method = 8;
    e.storedSize = static_cast<uint32_t>(e.stored.size());
    return e;
}

std::string rawZip(const std::vector<RawZipEntry>& entries, int countAdjust) {
    std::string out, directory;
    for (const RawZipEntry& e : entries) {
        const std::string& localName = e.localName.empty() ? e.name : e.localName;
        // Taken before the local header is appended, since the directory record must point at the
        // header's first byte.
        const auto offset = static_cast<uint32_t>(out.size());
        put(out, 0x04034b50u, 4);
        put(out, 20, 2);
        put(out, e.flags, 2);
        put(out, e.method, 2);
        put(out, 0, 4);  // time and date
        put(out, e.crc, 4);
        put(out, e.storedSize, 4);
        put(out, e.size, 4);
        put(out, static_cast<uint32_t>(localName.size()), 2);
        put(out, 0, 2);
        out += localName;
        out += e.stored;

        put(directory, 0x02014b50u, 4);
        put(directory, 0x0314, 2);  // made on Unix
        put(directory, 20, 2);
        put(directory, e.flags, 2);
        put(directory, e.method, 2);
        put(directory, 0, 4);
        put(directory, e.crc, 4);
        put(directory, e.storedSize, 4);
        put(directory, e.size, 4);
        put(directory, static_cast<uint32_t>(e.name.size()), 2);
        put(directory, 0, 2);  // extra
        put(directory, 0, 2);  // comment
        put(directory, 0, 2);  // disk
        put(directory, 0, 2);  // internal attributes
        // The upper 16 bits carry the Unix mode, here a regular file with permissions 644; readers
        // take it so because the record says it was made on Unix.
        put(directory, 0100644u << 16, 4);
        put(directory, offset, 4);
        directory += e.name;
    }
    const auto directoryAt = static_cast<uint32_t>(out.size());
    out += directory;
    // Added as signed numbers so that the adjustment may be negative: two entries with -1 state a
    // count of 1, while both records are still written.
    const auto count = static_cast<uint32_t>(static_cast<int>(entries.size()) + countAdjust);
    put(out, 0x06054b50u, 4);
    put(out, 0, 2);
    put(out, 0, 2);
    put(out, count, 2);
    put(out, count, 2);
    put(out, static_cast<uint32_t>(directory.size()), 4);
    put(out, directoryAt, 4);
    put(out, 0, 2);
    return out;
}

}  // namespace zarto::test
