#pragma once
// Reads entries of a zip archive by name. The archive is outside input: an
// entry is read only up to a caller's limit, whatever its header claims.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "zarto/sys/util/ByteBlock.h"

struct zip;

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

private:
    struct zip* archive_ = nullptr;
};

}  // namespace zarto::io::zrt
