#include "zarto/io/zrt/ZipReader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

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

}  // namespace
}  // namespace zarto::io::zrt
