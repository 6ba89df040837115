#include "zarto/io/zrt/ZipReader.h"

#include <gtest/gtest.h>

#include <zip.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>

#include "support/FileText.h"
#include "support/TempHome.h"
#include "support/ZipFiles.h"
#include "zarto/sys/util/ByteBlock.h"

namespace zarto::io::zrt {
namespace {

TEST(ZipReaderTest, AnEntryIsReadWholeUpToItsLimitAndNeverPastIt) {
    test::TempHome home;
    const auto path = home.path() / "a.zip";
    const std::string bytes(100000, 'x');  // more than one read block
    ASSERT_TRUE(test::writeStoredZip(path, {{"a", bytes}, {"empty", ""}}));
    ZipReader zip(path.string());
    ASSERT_TRUE(zip.isOpen());
    struct Case {
        const char* entry;
        size_t limit;
        ZipReader::ReadStatus status;
        size_t size;
    };
    const Case cases[] = {
        {"a", bytes.size() - 1, ZipReader::ReadStatus::unopened, 0},  // its stated size is over the limit
        {"a", bytes.size(), ZipReader::ReadStatus::read, bytes.size()},
        {"a", bytes.size() + 1, ZipReader::ReadStatus::read, bytes.size()},
        {"a", SIZE_MAX, ZipReader::ReadStatus::read, bytes.size()},  // no limit at all
        {"empty", 0, ZipReader::ReadStatus::read, 0},
        {"missing", SIZE_MAX, ZipReader::ReadStatus::unopened, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.entry) + " within " + std::to_string(c.limit));
        std::string out = "left over";
        EXPECT_EQ(zip.readEntryInto(c.entry, c.limit, out), c.status);
        EXPECT_EQ(out.size(), c.size);
        if (c.size == bytes.size()) {
            EXPECT_TRUE(out == bytes);
        }
        // The same into a block that held other bytes before.
        sys::util::ByteBlock block;
        block.resize(9);
        std::memcpy(block.data(), "left over", 9);
        EXPECT_EQ(zip.readEntryInto(c.entry, c.limit, block), c.status);
        EXPECT_EQ(block.size(), c.size);
        if (c.size == bytes.size()) {
            EXPECT_TRUE(std::string_view(block.data(), block.size()) == bytes);
        }
    }
}

// A zip of one deflated entry, its bytes laid open for a test to change: the
// offsets of the entry's central and local headers and of its data.
struct DeflatedZip {
    std::string bytes;
    size_t central = 0;
    size_t local = 0;
    size_t data = 0;
    size_t dataSize = 0;

    uint32_t get(size_t at, int width) const {
        uint32_t v = 0;
        for (int i = width - 1; i >= 0; --i)
            v = (v << 8) | static_cast<unsigned char>(bytes[at + static_cast<size_t>(i)]);
        return v;
    }
    void put(size_t at, int width, uint32_t v) {
        for (int i = 0; i < width; ++i) bytes[at + static_cast<size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
    }
    // A field of both headers, as a hand editor would change it: at its
    // offset in the central header (the local one's is 2 less).
    void putBoth(size_t centralField, int width, uint32_t v) {
        put(central + centralField, width, v);
        put(local + centralField - 2, width, v);
    }
    uint32_t crc() const { return get(central + 16, 4); }
    uint32_t size() const { return get(central + 24, 4); }
};

DeflatedZip deflatedZip(const std::filesystem::path& path, const std::string& text) {
    DeflatedZip z;
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (archive == nullptr) return z;
    zip_source_t* source = zip_source_buffer(archive, text.data(), text.size(), 0);
    const zip_int64_t index = zip_file_add(archive, "c.xml", source, 0);
    if (index < 0 || zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 9) != 0 ||
        zip_close(archive) != 0) {
        return z;
    }
    z.bytes = test::fileText(path);
    // The one central header follows the data; the local header is first.
    z.central = z.bytes.find("PK\x01\x02");
    z.local = 0;
    z.data = 30 + z.get(26, 2) + z.get(28, 2);
    z.dataSize = z.get(z.central + 20, 4);
    return z;
}

// Damage to a deflated entry that the checksum or the inflating notices
// fails the read and leaves no bytes; damage that changes no byte of the
// text (a wrong stated size within the limit, bits after the last of the
// text, bytes past the deflated stream) reads the whole text; a deflated
// size of zero reads as an empty entry. A header that
// already claims more than the limit, or an encryption without a password,
// leaves the entry unopened.
TEST(ZipReaderTest, ADamagedDeflatedEntryFailsAndAnIntactOneReadsWhole) {
    test::TempHome home;
    std::string text;
    for (int i = 0; i < 9000; ++i) {
        text += "<cell id=\"" + std::to_string(i * 7919 % 10007) + "\" x=\"" + std::to_string(i % 613) + ".5\"/>\n";
    }
    ASSERT_GT(text.size(), size_t{200000});  // several inflated blocks, and more than one read's room
    using Status = ZipReader::ReadStatus;
    struct Case {
        const char* what;
        std::function<void(DeflatedZip&)> damage;
        size_t limit;
        Status status;
        size_t size = SIZE_MAX;  // of what is read: the whole text unless said
    };
    const size_t whole = text.size();
    const Case cases[] = {
        {"intact", [](DeflatedZip&) {}, SIZE_MAX, Status::read},
        {"intact, limit at its size", [](DeflatedZip&) {}, whole, Status::read},
        {"intact, limit one short", [](DeflatedZip&) {}, whole - 1, Status::unopened},
        {"a byte in the middle of the data flipped", [](DeflatedZip& z) { z.bytes[z.data + z.dataSize / 2] ^= 0x5A; },
         SIZE_MAX, Status::failed},
        {"the first bit of the last byte flipped (the text is whole before it)",
         [](DeflatedZip& z) { z.bytes[z.data + z.dataSize - 1] ^= 0x01; }, SIZE_MAX, Status::read},
        {"a first block of the reserved type", [](DeflatedZip& z) { z.bytes[z.data] = static_cast<char>(0x07); },
         SIZE_MAX, Status::failed},
        {"the stored CRC one off", [](DeflatedZip& z) { z.putBoth(16, 4, z.crc() + 1); }, SIZE_MAX, Status::failed},
        {"the stored CRC of nothing", [](DeflatedZip& z) { z.putBoth(16, 4, 0); }, SIZE_MAX, Status::failed},
        {"the stated size one short", [](DeflatedZip& z) { z.putBoth(24, 4, z.size() - 1); }, SIZE_MAX, Status::read},
        {"the stated size one over", [](DeflatedZip& z) { z.putBoth(24, 4, z.size() + 1); }, SIZE_MAX, Status::read},
        {"the stated size far short, the real one over the limit", [](DeflatedZip& z) { z.putBoth(24, 4, 1000); },
         whole - 1, Status::failed},
        {"the stated size over the limit", [](DeflatedZip& z) { z.putBoth(24, 4, z.size() + 1); }, whole,
         Status::unopened},
        {"the stated size zero", [](DeflatedZip& z) { z.putBoth(24, 4, 0); }, SIZE_MAX, Status::read},
        {"the data cut to half", [](DeflatedZip& z) { z.putBoth(20, 4, static_cast<uint32_t>(z.dataSize / 2)); },
         SIZE_MAX, Status::failed},
        {"a deflated size of zero (an empty entry to the library)", [](DeflatedZip& z) { z.putBoth(20, 4, 0); },
         SIZE_MAX, Status::read, 0},
        {"the data said to run into the directory",
         [](DeflatedZip& z) { z.putBoth(20, 4, static_cast<uint32_t>(z.dataSize + 16)); }, SIZE_MAX, Status::read},
        {"said to be bzip2", [](DeflatedZip& z) { z.putBoth(10, 2, 12); }, SIZE_MAX, Status::failed},
        {"marked as encrypted", [](DeflatedZip& z) { z.putBoth(8, 2, z.get(z.central + 8, 2) | 1u); }, SIZE_MAX,
         Status::unopened},
    };
    const DeflatedZip intact = deflatedZip(home.path() / "intact.zip", text);
    ASSERT_NE(intact.central, std::string::npos);
    ASSERT_EQ(intact.get(intact.central + 10, 2), 8u);  // deflated
    ASSERT_EQ(intact.size(), whole);
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto path = home.path() / ("d" + std::to_string(n++) + ".zip");
        DeflatedZip z = intact;
        c.damage(z);
        {
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out.write(z.bytes.data(), static_cast<std::streamsize>(z.bytes.size()));
        }
        ZipReader zip(path.string());
        ASSERT_TRUE(zip.isOpen());
        std::string out = "left over";
        EXPECT_EQ(zip.readEntryInto("c.xml", c.limit, out), c.status);
        sys::util::ByteBlock block;
        block.resize(9);
        std::memcpy(block.data(), "left over", 9);
        EXPECT_EQ(zip.readEntryInto("c.xml", c.limit, block), c.status);
        if (c.status == Status::read) {
            const std::string_view expected = std::string_view(text).substr(0, c.size);
            EXPECT_TRUE(out == expected);
            EXPECT_TRUE(std::string_view(block.data(), block.size()) == expected);
        } else {
            EXPECT_EQ(out.size(), 0u);
            EXPECT_EQ(block.size(), 0u);
        }
    }
}

}  // namespace
}  // namespace zarto::io::zrt
