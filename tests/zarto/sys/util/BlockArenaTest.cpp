#include "zarto/sys/util/BlockArena.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

namespace zarto::sys::util {
namespace {

constexpr size_t kChunk = BlockArena::kChunk;

uintptr_t chunkOf(const void* p) { return reinterpret_cast<uintptr_t>(p) & ~(kChunk - 1); }

TEST(BlockArenaTest, BlocksAreCutOneAfterAnotherOnlyWhileAScopeIsOpen) {
    EXPECT_EQ(BlockArena::take(24), nullptr);
    const size_t inUse = BlockArena::chunksInUse();
    std::vector<std::pair<void*, size_t>> taken;
    {
        const BlockArena::Scope scope;
        void* a = BlockArena::take(24);
        void* b = BlockArena::take(1);
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(a) % __STDCPP_DEFAULT_NEW_ALIGNMENT__, 0U);
        // 24 bytes take two grains of 16; the next block follows at once.
        EXPECT_EQ(static_cast<char*>(b), static_cast<char*>(a) + 32);
        EXPECT_EQ(BlockArena::chunksInUse(), inUse + 1);
        // Larger blocks are the heap's; the largest cut is still cut.
        EXPECT_EQ(BlockArena::take(BlockArena::kLargest + 1), nullptr);
        void* largest = BlockArena::take(BlockArena::kLargest);
        ASSERT_NE(largest, nullptr);
        std::memset(largest, 0x5a, BlockArena::kLargest);
        taken = {{a, 24}, {b, 1}, {largest, BlockArena::kLargest}};
        {
            // A nested scope cuts on from the same chunk, and leaves it to the outer one.
            const BlockArena::Scope inner;
            void* c = BlockArena::take(16);
            EXPECT_EQ(chunkOf(c), chunkOf(a));
            taken.emplace_back(c, 16);
        }
        void* d = BlockArena::take(16);
        EXPECT_EQ(static_cast<char*>(d), static_cast<char*>(taken.back().first) + 16);
        taken.emplace_back(d, 16);
    }
    EXPECT_EQ(BlockArena::take(24), nullptr);
    EXPECT_EQ(BlockArena::chunksInUse(), inUse + 1);
    for (const auto& [p, n] : taken) BlockArena::give(p, n);
    EXPECT_EQ(BlockArena::chunksInUse(), inUse);
}

TEST(BlockArenaTest, AChunkGoesOnlyOnceItsLastBlockIsBackAndItIsNoLongerCutAndIsKeptForTheNext) {
    BlockArena::release();
    const size_t inUse = BlockArena::chunksInUse();
    void* kept = nullptr;
    {
        const BlockArena::Scope scope;
        void* a = BlockArena::take(64);
        BlockArena::give(a, 64);
        // Every block cut so far is back, but the chunk is still being cut.
        EXPECT_EQ(BlockArena::chunksInUse(), inUse + 1);
        kept = BlockArena::take(64);
        EXPECT_EQ(chunkOf(kept), chunkOf(a));
    }
    // No longer cut, one block still out.
    EXPECT_EQ(BlockArena::chunksInUse(), inUse + 1);
    EXPECT_EQ(BlockArena::keptChunks(), 0U);
    BlockArena::give(kept, 64);
    EXPECT_EQ(BlockArena::chunksInUse(), inUse);
    EXPECT_EQ(BlockArena::keptChunks(), 1U);

    // The next reading cuts the kept chunk again, from its start.
    const BlockArena::Scope next;
    void* again = BlockArena::take(64);
    EXPECT_EQ(chunkOf(again), chunkOf(kept));
    EXPECT_EQ(BlockArena::keptChunks(), 0U);
    BlockArena::give(again, 64);
}

TEST(BlockArenaTest, FullChunksAreLeftForNewOnesAndEveryBlockGivenBackOnAnotherThreadFreesThem) {
    BlockArena::release();
    const size_t inUse = BlockArena::chunksInUse();
    constexpr size_t n = BlockArena::kLargest;
    // The chunk's start holds its count: a chunk has room for one block less.
    constexpr size_t perChunk = kChunk / n - 1;
    std::vector<void*> blocks;
    {
        const BlockArena::Scope scope;
        for (size_t i = 0; i < 3 * perChunk + 1; ++i) {
            void* p = BlockArena::take(n);
            ASSERT_NE(p, nullptr);
            std::memset(p, static_cast<int>(i), n);
            blocks.push_back(p);
        }
    }
    for (size_t i = 0; i < blocks.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(chunkOf(blocks[i]), chunkOf(blocks[i - i % perChunk]));
        if (i % perChunk == 0 && i > 0) {
            EXPECT_NE(chunkOf(blocks[i]), chunkOf(blocks[i - 1]));
        }
        EXPECT_EQ(*static_cast<unsigned char*>(blocks[i]), static_cast<unsigned char>(i));
    }
    EXPECT_EQ(BlockArena::chunksInUse(), inUse + 4);
    // Given back out of order, half on each of two threads.
    std::thread other([&] {
        for (size_t i = 0; i < blocks.size(); i += 2) BlockArena::give(blocks[i], n);
    });
    for (size_t i = blocks.size(); i-- > 0;)
        if (i % 2 == 1) BlockArena::give(blocks[i], n);
    other.join();
    EXPECT_EQ(BlockArena::chunksInUse(), inUse);
    EXPECT_EQ(BlockArena::keptChunks(), 4U);
    BlockArena::release();
    EXPECT_EQ(BlockArena::keptChunks(), 0U);
}

// A long reading's chunks lie side by side (cut in turn from large slabs),
// not each on its own wherever the heap has room: a walk over what was read
// then crosses few pages.
TEST(BlockArenaTest, TheChunksOfALongReadingLieSideBySide) {
    BlockArena::release();
    constexpr size_t n = BlockArena::kLargest;
    constexpr size_t perChunk = kChunk / n - 1;
    constexpr size_t chunks = 400;
    std::vector<void*> blocks;
    std::vector<uintptr_t> bases;
    {
        const BlockArena::Scope scope;
        for (size_t i = 0; i < chunks * perChunk; ++i) {
            blocks.push_back(BlockArena::take(n));
            ASSERT_NE(blocks.back(), nullptr);
            const uintptr_t base = chunkOf(blocks.back());
            if (bases.empty() || bases.back() != base) bases.push_back(base);
        }
    }
    ASSERT_EQ(bases.size(), chunks);
    size_t beside = 0;
    for (size_t i = 1; i < bases.size(); ++i)
        if (bases[i] - bases[i - 1] == kChunk || bases[i - 1] - bases[i] == kChunk) ++beside;
    // A step apart only where one slab ends and the next begins, and where a
    // chunk an earlier reading dropped (any other test's) is cut again first;
    // chunks each taken from the heap lie apart every one.
    EXPECT_GE(beside, chunks / 2);
    for (void* p : blocks) BlockArena::give(p, n);
    BlockArena::release();
}

// Cuts `chunks` whole chunks in one reading, then gives every block back.
void readAndClose(size_t chunks) {
    constexpr size_t n = BlockArena::kLargest;
    constexpr size_t perChunk = kChunk / n - 1;
    std::vector<void*> blocks;
    {
        const BlockArena::Scope scope;
        for (size_t i = 0; i < chunks * perChunk; ++i) blocks.push_back(BlockArena::take(n));
    }
    for (void* p : blocks) BlockArena::give(p, n);
}

TEST(BlockArenaTest, AReadingKeepsForTheNextAsManyChunksAsItCutWithinTheBounds) {
    struct RestoreMost {
        size_t most = BlockArena::mostKeptChunks;
        ~RestoreMost() {
            BlockArena::mostKeptChunks = most;
            BlockArena::release();
        }
    } restore;
    BlockArena::mostKeptChunks = BlockArena::kKeptChunks + 20;
    constexpr size_t kept = BlockArena::kKeptChunks;
    struct Case {
        const char* what;
        size_t cut;
        size_t keeping;
        size_t kept;  // once every block is back
    };
    // Each reading starts from what the one before it kept.
    const Case cases[] = {
        {"a small reading may keep the least", 3, kept, 3},
        {"a larger one keeps all it cut", kept + 8, kept + 8, kept + 8},
        {"one that cuts more than the most keeps the most", kept + 30, kept + 20, kept + 20},
        // It cuts 2 of the kept chunks; those beyond the least go at its end.
        {"a small one after it gives the surplus back", 2, kept, kept},
    };
    BlockArena::release();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t inUse = BlockArena::chunksInUse();
        readAndClose(c.cut);
        EXPECT_EQ(BlockArena::keeping(), c.keeping);
        EXPECT_EQ(BlockArena::keptChunks(), c.kept);
        EXPECT_EQ(BlockArena::chunksInUse(), inUse);
    }
    // The keeping is set when the reading ends, while its blocks are still
    // out: what the closing gives back stays kept.
    std::vector<void*> blocks;
    {
        const BlockArena::Scope scope;
        for (size_t i = 0; i < (kept + 5) * (kChunk / BlockArena::kLargest - 1); ++i)
            blocks.push_back(BlockArena::take(BlockArena::kLargest));
        EXPECT_EQ(BlockArena::keeping(), kept) << "not while it reads";
    }
    EXPECT_EQ(BlockArena::keeping(), kept + 5);
    EXPECT_EQ(BlockArena::keptChunks(), 0U) << "the kept ones were cut again";
    for (void* p : blocks) BlockArena::give(p, BlockArena::kLargest);
    EXPECT_EQ(BlockArena::keptChunks(), kept + 5);
}

#if defined(__SANITIZE_ADDRESS__)
TEST(BlockArenaTest, WhatIsNotHandedOutIsOutOfBounds) {
    const BlockArena::Scope scope;
    auto* a = static_cast<char*>(BlockArena::take(40));
    EXPECT_FALSE(__asan_region_is_poisoned(a, 40));
    // The rest of the chunk is not handed out yet.
    EXPECT_TRUE(__asan_address_is_poisoned(a + 48));
    BlockArena::give(a, 40);
    EXPECT_TRUE(__asan_address_is_poisoned(a));
    EXPECT_TRUE(__asan_address_is_poisoned(a + 39));
}

// A pointer kept past its block is reported when it is used: while the
// chunk is kept, and once the next reading cuts that chunk again, as long as
// the place has not been handed out anew; of the chunks kept, the one given
// back longest ago is cut first.
TEST(BlockArenaDeathTest, AStalePointerIntoAChunkGivenBackOrCutAgainIsReported) {
    BlockArena::release();
    char* chunkA = nullptr;
    char* chunkB = nullptr;
    {
        const BlockArena::Scope reading;
        constexpr size_t n = BlockArena::kLargest;
        std::vector<char*> blocks;
        for (size_t i = 0; i < kChunk / n; ++i) blocks.push_back(static_cast<char*>(BlockArena::take(n)));
        chunkA = blocks.front();
        chunkB = blocks.back();
        ASSERT_NE(chunkOf(chunkA), chunkOf(chunkB));
        for (char* p : blocks) BlockArena::give(p, n);
    }
    ASSERT_EQ(BlockArena::keptChunks(), 2U);
    char* staleA = chunkA + 64;
    EXPECT_DEATH(*static_cast<volatile char*>(staleA) = 1, "use-after-poison");

    const BlockArena::Scope next;
    auto* again = static_cast<char*>(BlockArena::take(64));
    EXPECT_EQ(chunkOf(again), chunkOf(chunkA)) << "the chunk given back first";
    EXPECT_EQ(again, chunkA);
    EXPECT_DEATH(*static_cast<volatile char*>(staleA) = 1, "use-after-poison");
    EXPECT_DEATH(*static_cast<volatile char*>(chunkB) = 1, "use-after-poison");
    BlockArena::give(again, 64);
}
#endif

}  // namespace
}  // namespace zarto::sys::util
