#include "zarto/sys/util/ByteBlock.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <string_view>

namespace zarto::sys::util {
namespace {

std::string_view view(const ByteBlock& b) { return {b.data(), b.size()}; }

TEST(ByteBlockTest, GrowingKeepsTheBytesWrittenAndShrinkingKeepsTheRest) {
    ByteBlock block;
    EXPECT_TRUE(block.empty());
    block.resize(5);
    std::memcpy(block.data(), "hello", 5);
    // Past the room: the bytes move to a larger block with the earlier ones.
    block.resize(100000);
    EXPECT_EQ(block.size(), 100000U);
    EXPECT_EQ(view(block).substr(0, 5), "hello");
    std::memcpy(block.data() + 99995, "world", 5);
    EXPECT_EQ(view(block).substr(99995), "world");
    // Within the room: nothing moves.
    const char* at = block.data();
    block.resize(3);
    EXPECT_EQ(view(block), "hel");
    block.resize(100000);
    EXPECT_EQ(block.data(), at);
    EXPECT_EQ(view(block).substr(99995), "world");
    block.clear();
    EXPECT_TRUE(block.empty());
    EXPECT_EQ(block.size(), 0U);
}

}  // namespace
}  // namespace zarto::sys::util
