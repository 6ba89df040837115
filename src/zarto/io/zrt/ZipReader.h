#pragma once
// Reads entries of a zip archive by name. The archive is outside input: an
// entry is read only up to a caller's limit, whatever its header claims.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "zarto/sys/util/ByteBlock.h"

struct zip;
struct z_stream_s;

namespace zarto::io::zrt {

class ZipReader {
public:
    // XML entries (content.xml, manifest.xml) larger than this are not read.
    static constexpr size_t maxXmlEntryBytes = size_t{512} << 20;

    explicit ZipReader(const std::string& path);
    // Over a zip held in memory; the bytes must outlive the reader.
    struct InMemory {};
    ZipReader(InMemory, std::string_view bytes);
    ~ZipReader();
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    bool isOpen() const { return archive_ != nullptr; }
    // Whether an entry of exactly that name is in the archive.
    bool hasEntry(std::string_view name) const;
    // The names of the entries, in the archive's order.
    std::vector<std::string> entryNames() const;
    // The entry's bytes; nothing when it is missing, unreadable or longer than maxBytes.
    std::optional<std::string> readEntry(std::string_view name, size_t maxBytes) const;

    // Tells an entry that cannot be opened (none of that name, or one whose
    // header already claims more than maxBytes) from one that fails while it
    // is read (bad data, a checksum that does not match, more bytes than the
    // header said). `out` holds the bytes only for `read`.
    enum class ReadStatus { read, unopened, failed };
    ReadStatus readEntryInto(std::string_view name, size_t maxBytes, std::string& out) const;
    // The same into a block whose bytes are not set before they are read:
    // for the large entries, content.xml above all.
    ReadStatus readEntryInto(std::string_view name, size_t maxBytes, sys::util::ByteBlock& out) const;

    // The bytes of a deflated entry as they are stored, with the size and
    // checksum its header states, for inflating away from the archive.
    struct Deflated {
        std::unique_ptr<unsigned char[]> bytes;
        size_t deflatedSize = 0;
        size_t size = 0;
        uint32_t crc = 0;
    };
    // Those of a plain deflated entry of a stated size from minBytes to
    // maxBytes, read whole; nothing for any other entry, or one whose stored
    // bytes do not read as stated.
    std::optional<Deflated> readDeflated(std::string_view name, size_t minBytes, size_t maxBytes) const;

private:
    struct zip* archive_ = nullptr;
};

// Inflates an entry's stored bytes into its text a piece at a time, taking
// the checksum while each piece is fresh in the cache. It touches no
// archive, so another thread may run it.
class EntryInflater {
public:
    enum class Step { more, ended, damaged };

    // The entry must outlive the inflater.
    explicit EntryInflater(const ZipReader::Deflated& entry);
    ~EntryInflater();
    EntryInflater(const EntryInflater&) = delete;
    EntryInflater& operator=(const EntryInflater&) = delete;

    // Inflates up to `room` more bytes at text + made(); the text has room
    // for the stated size and one byte more. `ended` only when the stream
    // ended with the stated size and checksum; `damaged` for anything else
    // that stops it, and for every step after.
    Step step(char* text, size_t room);
    size_t made() const { return made_; }

private:
    const ZipReader::Deflated& entry_;
    std::unique_ptr<z_stream_s> zs_;
    bool damaged_ = false;
    uint32_t crc_ = 0;
    size_t made_ = 0;
};

}  // namespace zarto::io::zrt
