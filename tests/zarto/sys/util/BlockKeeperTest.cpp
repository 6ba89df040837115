/*
 * Checks a memory resource that holds on to large blocks given back to it and hands them out
 * again. The constructor's two numbers act as the smallest size kept and the cap on the total
 * kept. The tests give blocks back, then read keptBytes() and compare addresses to see which were
 * held. The last test uses one keeper as the upstream of arenas on four threads.
 */
#include "zarto/sys/util/BlockKeeper.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory_resource>
#include <string>
#include <thread>
#include <vector>

namespace zarto::sys::util {
namespace {

constexpr size_t kKB = 1024;

TEST(BlockKeeperTest, ALargeBlockGivenBackIsHandedOutAgainOnlyForTheSameSizeAndAlignment) {
    BlockKeeper keeper(64 * kKB, 1024 * kKB);
    void* a = keeper.allocate(128 * kKB, 16);
    std::memset(a, 1, 128 * kKB);
    keeper.deallocate(a, 128 * kKB, 16);
    EXPECT_EQ(keeper.keptBytes(), 128 * kKB);

    // Another size or alignment is a block of its own; the kept one stays.
    void* other = keeper.allocate(256 * kKB, 16);
    void* aligned = keeper.allocate(128 * kKB, 64);
    EXPECT_NE(other, a);
    EXPECT_NE(aligned, a);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(aligned) % 64, 0U);
    EXPECT_EQ(keeper.keptBytes(), 128 * kKB);

    void* again = keeper.allocate(128 * kKB, 16);
    EXPECT_EQ(again, a);
    EXPECT_EQ(keeper.keptBytes(), 0U);
    std::memset(again, 2, 128 * kKB);  // the whole block is usable again

    // All three fit under the 1024 KiB cap together: 128 + 256 + 128 = 512.
    keeper.deallocate(again, 128 * kKB, 16);
    keeper.deallocate(other, 256 * kKB, 16);
    keeper.deallocate(aligned, 128 * kKB, 64);
    EXPECT_EQ(keeper.keptBytes(), 512 * kKB);
    keeper.release();
    EXPECT_EQ(keeper.keptBytes(), 0U);
}

TEST(BlockKeeperTest, SmallBlocksAndBlocksOverTheCapGoBackToTheHeap) {
    BlockKeeper keeper(64 * kKB, 256 * kKB);
    struct Case {
        size_t bytes;
        size_t kept;
    };
    // Both limits are inclusive: exactly 64 KiB and exactly 256 KiB are kept, while one byte less
    // or one byte more is not.
    const Case cases[] = {
        {1, 0}, {64 * kKB - 1, 0}, {64 * kKB, 64 * kKB}, {256 * kKB, 256 * kKB}, {256 * kKB + 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        // keptBytes() is a total, so a block kept by the previous case must go first or it would
        // count in this one.
        keeper.release();
        void* p = keeper.allocate(c.bytes, 8);
        keeper.deallocate(p, c.bytes, 8);
        EXPECT_EQ(keeper.keptBytes(), c.kept);
    }
}

TEST(BlockKeeperTest, OverTheCapTheOldestKeptBlocksMakeRoomForTheNewest) {
    BlockKeeper keeper(64 * kKB, 300 * kKB);
    void* a = keeper.allocate(100 * kKB, 8);
    void* b = keeper.allocate(100 * kKB, 8);
    void* c = keeper.allocate(150 * kKB, 8);
    keeper.deallocate(a, 100 * kKB, 8);
    keeper.deallocate(b, 100 * kKB, 8);
    EXPECT_EQ(keeper.keptBytes(), 200 * kKB);
    // 350 KiB would not fit: the oldest (a) goes, b and c stay.
    keeper.deallocate(c, 150 * kKB, 8);
    EXPECT_EQ(keeper.keptBytes(), 250 * kKB);
    // Taking c leaves 100 KiB kept; that the next request returns b and brings the total to 0
    // shows a was the one dropped.
    EXPECT_EQ(keeper.allocate(150 * kKB, 8), c);
    void* next = keeper.allocate(100 * kKB, 8);
    EXPECT_EQ(next, b);
    EXPECT_EQ(keeper.keptBytes(), 0U);
    keeper.deallocate(next, 100 * kKB, 8);
    keeper.deallocate(c, 150 * kKB, 8);
}

TEST(BlockKeeperTest, TreesBuiltOnSeveralThreadsAtOnceEachGetBlocksOfTheirOwn) {
    BlockKeeper keeper(64 * kKB, 4096 * kKB);
    std::vector<std::thread> threads;
    // Each thread writes only its own element, so the counts need no lock; they are read after the
    // joins.
    std::vector<int> bad(4, 0);
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&keeper, &bad, t] {
            for (int round = 0; round < 20; ++round) {
                // The tree gives its blocks back to the keeper when it ends with the round, so
                // later rounds and other threads can get them again.
                std::pmr::monotonic_buffer_resource tree(64 * kKB, &keeper);
                std::vector<char*> pieces;
                // 64 pieces of 8 KiB make 512 KiB, well past the first 64 KiB, so each tree asks
                // the keeper for several blocks.
                for (int i = 0; i < 64; ++i) {
                    auto* p = static_cast<char*>(tree.allocate(8 * kKB, 1));
                    std::memset(p, 'a' + t, 8 * kKB);
                    pieces.push_back(p);
                }
                // Checked only once every piece is filled: a block shared with another thread
                // could show that thread's letter.
                for (char* p : pieces)
                    if (p[0] != 'a' + t || p[8 * kKB - 1] != 'a' + t) ++bad[static_cast<size_t>(t)];
            }
        });
    }
    for (std::thread& th : threads) th.join();
    EXPECT_EQ(bad, std::vector<int>(4, 0));
    // How much stays kept depends on how the threads interleave, so only the bounds are checked.
    EXPECT_GT(keeper.keptBytes(), 0U);
    EXPECT_LE(keeper.keptBytes(), 4096 * kKB);
}

}  // namespace
}  // namespace zarto::sys::util
