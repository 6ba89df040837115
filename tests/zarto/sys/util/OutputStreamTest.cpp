/*
 * Tests a growing byte buffer filled in two ways: write copies bytes in, while spare hands out
 * room that the caller fills and then commits. Both must append to one sequence, which survives
 * growth, shrinking and a move.
 */
#include "zarto/sys/util/OutputStream.h"

#include <cstring>
#include <vector>

#include <gtest/gtest.h>

using zarto::sys::util::MemoryOutputStream;

TEST(MemoryOutputStream, GrowsAndKeepsEveryByteInOrder) {
    MemoryOutputStream out(3);
    std::vector<uint8_t> expected;
    for (int i = 0; i < 1000; ++i) {
        // The low and high bytes of i make each piece different, so a lost or swapped piece shows.
        const uint8_t piece[3] = {static_cast<uint8_t>(i), static_cast<uint8_t>(i >> 8), 7};
        out.write(piece, sizeof piece);
        expected.insert(expected.end(), piece, piece + 3);
    }
    EXPECT_EQ(std::vector<uint8_t>(out.bytes().begin(), out.bytes().end()), expected);
    out.write(nullptr, 0);
    EXPECT_EQ(out.size(), expected.size());
}

TEST(MemoryOutputStream, SpareRoomIsCommittedInPlace) {
    MemoryOutputStream out;
    out.write(std::vector<uint8_t>{1, 2});
    std::span<uint8_t> room = out.spare(100);
    ASSERT_GE(room.size(), 100u);
    room[0] = 3;
    room[1] = 4;
    out.commit(2);
    // Asking for less than what is left hands out the same room.
    room = out.spare(1);
    // Four bytes are committed by now, so this lands at index 4.
    room[0] = 5;
    out.commit(1);
    EXPECT_EQ(std::vector<uint8_t>(out.bytes().begin(), out.bytes().end()), (std::vector<uint8_t>{1, 2, 3, 4, 5}));

    out.shrinkToFit();
    EXPECT_EQ(out.capacity(), 5u);
    EXPECT_EQ(std::vector<uint8_t>(out.bytes().begin(), out.bytes().end()), (std::vector<uint8_t>{1, 2, 3, 4, 5}));

    MemoryOutputStream moved(std::move(out));
    EXPECT_EQ(moved.size(), 5u);
    // A moved-from stream is empty and usable.
    EXPECT_EQ(out.size(), 0u);  // NOLINT(bugprone-use-after-move)
    out.write(std::vector<uint8_t>{9});
    EXPECT_EQ(out.bytes()[0], 9);
}
