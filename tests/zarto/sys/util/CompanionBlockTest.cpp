#include "zarto/sys/util/CompanionBlock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "support/AllocationCounter.h"
#include "zarto/sys/util/BlockArena.h"

using zarto::sys::util::BlockArena;
using zarto::sys::util::CompanionBlock;

namespace {

// What ended, in order.
std::vector<std::string>& ended() {
    static std::vector<std::string> log;
    return log;
}

struct Part {
    explicit Part(std::string n) : name(std::move(n)) {}
    ~Part() { ended().push_back("part " + name); }
    std::string name;
    double filler[4] = {};
};

struct Small {
    explicit Small(int v) : value(v) {}
    ~Small() { ended().push_back("small " + std::to_string(value)); }
    int value;
};

void endPart(Part* p) {
    p->~Part();
    CompanionBlock::endRoom(p);
}
void endSmall(Small* s) {
    s->~Small();
    CompanionBlock::endRoom(s);
}

// Names two rooms, a part's and a small one's, and asks for them in its
// constructor, as an owner kind does.
struct Owner {
    explicit Owner(const std::string& n)
        : part(CompanionBlock::makeCompanion<Part>(this, n)),
          small(CompanionBlock::makeCompanion<Small>(this, 7)),
          name(n) {}
    ~Owner() { ended().push_back("owner " + name); }
    static void* operator new(std::size_t n) { return CompanionBlock::allocate(n, {sizeof(Part), sizeof(Small)}); }
    static void operator delete(void* p) noexcept { CompanionBlock::deallocate(p); }
    Part* part;
    Small* small;
    std::string name;
};

}  // namespace

// Whichever of the three ends last gives the block back; those left read as
// they were (AddressSanitizer reports a read of a given-back block, and
// LeakSanitizer a block never given back). So with a block from the heap,
// and with one cut from a reading's chunk (which then goes too).
TEST(CompanionBlock, EachOfThePairOutlivesTheOthersAndEachEndsOnce) {
    struct Case {
        const char* order;  // o = owner, p = part, s = small
        std::vector<std::string> ends;
    };
    const Case cases[] = {
        {"ops", {"owner a", "part a", "small 7"}},
        {"pso", {"part a", "small 7", "owner a"}},
        {"spo", {"small 7", "part a", "owner a"}},
        {"osp", {"owner a", "small 7", "part a"}},
    };
    const size_t chunks = BlockArena::chunksInUse();
    for (const bool cut : {false, true}) {
        std::optional<BlockArena::Scope> reading;
        if (cut) reading.emplace();
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.order) + (cut ? " cut" : " heap"));
            ended().clear();
            Owner* owner = new Owner("a");
            EXPECT_EQ(BlockArena::chunksInUse(), chunks + (cut ? 1 : 0));
            Part* part = owner->part;
            Small* small = owner->small;
            ASSERT_NE(part, nullptr);
            ASSERT_NE(small, nullptr);
            for (const char* k = c.order; *k; ++k) {
                if (*k == 'o') {
                    delete owner;
                    owner = nullptr;
                } else if (*k == 'p') {
                    endPart(part);
                    part = nullptr;
                } else {
                    endSmall(small);
                    small = nullptr;
                }
                if (owner) {
                    EXPECT_EQ(owner->name, "a");
                }
                if (part) {
                    EXPECT_EQ(part->name, "a");
                }
                if (small) {
                    EXPECT_EQ(small->value, 7);
                }
            }
            EXPECT_EQ(ended(), c.ends);
        }
    }
    EXPECT_EQ(BlockArena::chunksInUse(), chunks);
}

// While a reading cuts blocks from chunks, the owner's block is cut too (no
// allocation of its own once the chunk is there), and the chunk stays while
// any of the three lives, also after the reading.
TEST(CompanionBlock, InAnArenaScopeTheBlockIsCutAndItsChunkStaysWhileAnyOfTheThreeLives) {
    const size_t before = BlockArena::chunksInUse();
    Owner* owner = nullptr;
    {
        const BlockArena::Scope scope;
        Owner* warm = new Owner("warm");  // the first takes the chunk
        endPart(warm->part);
        endSmall(warm->small);
        delete warm;
        const size_t made = zarto::test::allocationsDuring([&] { owner = new Owner("a"); });
        if (zarto::test::allocationCountingWorks()) {
            EXPECT_EQ(made, 0u);
        }
        ASSERT_NE(owner->part, nullptr);
        ASSERT_NE(owner->small, nullptr);
    }
    Small* small = owner->small;
    endPart(owner->part);
    delete owner;
    EXPECT_EQ(BlockArena::chunksInUse(), before + 1);
    EXPECT_EQ(small->value, 7);
    endSmall(small);
    EXPECT_EQ(BlockArena::chunksInUse(), before);
    // Outside the scope the block is the heap's again.
    owner = new Owner("b");
    EXPECT_EQ(BlockArena::chunksInUse(), before);
    endPart(owner->part);
    endSmall(owner->small);
    delete owner;

    // A block without rooms is cut and given back the same way.
    void* alone = nullptr;
    {
        const BlockArena::Scope scope;
        alone = CompanionBlock::allocate(40, {});
        EXPECT_EQ(BlockArena::chunksInUse(), before + 1);
    }
    std::memset(alone, 0xab, 40);
    EXPECT_EQ(BlockArena::chunksInUse(), before + 1);
    CompanionBlock::deallocate(alone);
    EXPECT_EQ(BlockArena::chunksInUse(), before);
}

// The three cost one allocation; the rooms lie in front of their owner.
TEST(CompanionBlock, OwnerAndCompanionsComeFromOneAllocation) {
    if (!zarto::test::allocationCountingWorks()) GTEST_SKIP();
    Owner* owner = nullptr;
    // The name fits the small-string storage: only the block is allocated.
    const size_t n = zarto::test::allocationsDuring([&] { owner = new Owner("x"); });
    EXPECT_EQ(n, 1u);
    ASSERT_NE(owner->part, nullptr);
    ASSERT_NE(owner->small, nullptr);
    EXPECT_LT(static_cast<void*>(owner->part), static_cast<void*>(owner->small));
    EXPECT_LT(static_cast<void*>(owner->small), static_cast<void*>(owner));
    endPart(owner->part);
    endSmall(owner->small);
    delete owner;
}

// Rooms go only to the object just allocated, in the order named, each once,
// and only to a companion that fits: not to one on the stack, not to an
// owner whose rooms another allocation took first, not past the rooms named.
TEST(CompanionBlock, RoomsGoOnlyToTheObjectJustAllocatedInOrderAndOnlyOnce) {
    ended().clear();
    {
        Owner onStack("stack");
        EXPECT_EQ(onStack.part, nullptr);
        EXPECT_EQ(onStack.small, nullptr);
    }

    void* first = CompanionBlock::allocate(16, {sizeof(Small)});
    void* second = CompanionBlock::allocate(16, {sizeof(Small)});
    EXPECT_EQ(CompanionBlock::makeCompanion<Small>(first, 1), nullptr);
    // A part does not fit a small one's room, and asking leaves it free.
    EXPECT_EQ(CompanionBlock::makeCompanion<Part>(second, "too big"), nullptr);
    Small* kept = CompanionBlock::makeCompanion<Small>(second, 2);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(CompanionBlock::makeCompanion<Small>(second, 3), nullptr);
    CompanionBlock::deallocate(first);
    CompanionBlock::deallocate(second);
    EXPECT_EQ(kept->value, 2);
    endSmall(kept);

    // A block without rooms offers none, and its allocation closes the rooms
    // of the block before it.
    void* bare = CompanionBlock::allocate(16, {});
    EXPECT_EQ(CompanionBlock::makeCompanion<Small>(bare, 4), nullptr);
    CompanionBlock::deallocate(bare);
    void* open = CompanionBlock::allocate(16, {sizeof(Small)});
    void* alone = CompanionBlock::allocate(16, {});
    EXPECT_EQ(CompanionBlock::makeCompanion<Small>(alone, 5), nullptr);
    EXPECT_EQ(CompanionBlock::makeCompanion<Small>(open, 6), nullptr);
    CompanionBlock::deallocate(alone);
    CompanionBlock::deallocate(open);
    EXPECT_EQ(ended(), (std::vector<std::string>{"owner stack", "small 2"}));
}

// A kept block's free rooms stay open while other blocks are allocated, in
// order, until the last is taken, another block is kept or the block ends;
// only the block just allocated can be kept.
TEST(CompanionBlock, KeptRoomsStayOpenUntilTakenReplacedOrEnded) {
    ended().clear();
    void* cell = CompanionBlock::allocate(16, {sizeof(Small), sizeof(Small), sizeof(Small)});
    Small* one = CompanionBlock::makeCompanion<Small>(cell, 1);
    ASSERT_NE(one, nullptr);
    CompanionBlock::keepRooms(cell);
    void* canvas = CompanionBlock::allocate(16, {sizeof(Small)});
    Small* inCanvas = CompanionBlock::makeCompanion<Small>(canvas, 10);
    ASSERT_NE(inCanvas, nullptr);
    Small* two = CompanionBlock::makeCompanion<Small>(cell, 2);
    Small* three = CompanionBlock::makeCompanion<Small>(cell, 3);
    ASSERT_NE(two, nullptr);
    ASSERT_NE(three, nullptr);
    EXPECT_LT(static_cast<void*>(one), static_cast<void*>(two));
    EXPECT_LT(static_cast<void*>(two), static_cast<void*>(three));
    EXPECT_LT(static_cast<void*>(three), cell);
    EXPECT_EQ(CompanionBlock::makeCompanion<Small>(cell, 4), nullptr);

    // Keeping another block closes the first one's rooms.
    void* first = CompanionBlock::allocate(16, {sizeof(Small), sizeof(Small)});
    CompanionBlock::keepRooms(first);
    void* second = CompanionBlock::allocate(16, {sizeof(Small)});
    CompanionBlock::keepRooms(second);
    EXPECT_EQ(CompanionBlock::makeCompanion<Small>(first, 5), nullptr);
    Small* six = CompanionBlock::makeCompanion<Small>(second, 6);
    ASSERT_NE(six, nullptr);

    // Only the block just allocated is kept.
    void* earlier = CompanionBlock::allocate(16, {sizeof(Small)});
    void* later = CompanionBlock::allocate(16, {});
    CompanionBlock::keepRooms(earlier);
    EXPECT_EQ(CompanionBlock::makeCompanion<Small>(earlier, 9), nullptr);

    // A kept block that ended offers nothing (AddressSanitizer reports a
    // look into the given-back block).
    void* gone = CompanionBlock::allocate(16, {sizeof(Small)});
    CompanionBlock::keepRooms(gone);
    CompanionBlock::deallocate(gone);
    EXPECT_EQ(CompanionBlock::makeCompanion<Small>(gone, 7), nullptr);

    // An object on the stack is never kept.
    {
        Owner onStack("stack");
        CompanionBlock::keepRooms(&onStack);
        EXPECT_EQ(CompanionBlock::makeCompanion<Small>(&onStack, 8), nullptr);
    }

    for (Small* s : {one, inCanvas, two, three, six}) endSmall(s);
    for (void* b : {cell, canvas, first, second, earlier, later}) CompanionBlock::deallocate(b);
    EXPECT_EQ(ended(),
              (std::vector<std::string>{"owner stack", "small 1", "small 10", "small 2", "small 3", "small 6"}));
}

namespace {

// A companion that asks for a companion of its own in its constructor, as a
// line's pad asks for its boundary.
struct Nest {
    explicit Nest(int v) : inner(CompanionBlock::makeCompanion<Small>(this, v)) {}
    ~Nest() { ended().push_back("nest"); }
    Small* inner;
};

void endNest(Nest* n) {
    n->~Nest();
    CompanionBlock::endRoom(n);
}

}  // namespace

// A companion made in a block may take the block's next rooms itself, in
// order, while that block is the one just allocated or kept; each of them
// still ends on its own, and the block goes back after the last.
TEST(CompanionBlock, ACompanionTakesTheNextRoomsForItsOwnCompanions) {
    ended().clear();
    void* owner = nullptr;
    Nest* first = nullptr;
    Nest* second = nullptr;
    const size_t n = zarto::test::allocationsDuring([&] {
        owner = CompanionBlock::allocate(16, {sizeof(Nest), sizeof(Small), sizeof(Nest), sizeof(Small)});
        first = CompanionBlock::makeCompanion<Nest>(owner, 1);
        second = CompanionBlock::makeCompanion<Nest>(owner, 2);
    });
    if (zarto::test::allocationCountingWorks()) {
        EXPECT_EQ(n, 1u);
    }
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(first->inner, nullptr);
    ASSERT_NE(second->inner, nullptr);
    // The rooms in the order asked for, all in front of the owner.
    const void* order[] = {first, first->inner, second, second->inner, owner};
    for (int i = 0; i + 1 < 5; ++i) EXPECT_LT(order[i], order[i + 1]) << i;
    // Every room is taken: neither the owner nor a companion gets another.
    EXPECT_EQ(CompanionBlock::makeCompanion<Small>(owner, 3), nullptr);
    EXPECT_EQ(CompanionBlock::makeCompanion<Small>(first, 4), nullptr);

    // Once another block is allocated, a companion of the earlier one gets
    // no room of either.
    void* earlier = CompanionBlock::allocate(16, {sizeof(Nest), sizeof(Small), sizeof(Small)});
    Nest* early = CompanionBlock::makeCompanion<Nest>(earlier, 5);
    ASSERT_NE(early, nullptr);
    void* later = CompanionBlock::allocate(16, {sizeof(Small)});
    EXPECT_EQ(CompanionBlock::makeCompanion<Small>(early, 6), nullptr);
    Small* inLater = CompanionBlock::makeCompanion<Small>(later, 7);
    ASSERT_NE(inLater, nullptr);

    // A kept block's companions take its rooms as it does, after others were allocated.
    void* kept = CompanionBlock::allocate(16, {sizeof(Nest), sizeof(Small)});
    CompanionBlock::keepRooms(kept);
    void* between = CompanionBlock::allocate(16, {});
    Nest* keptNest = CompanionBlock::makeCompanion<Nest>(kept, 8);
    ASSERT_NE(keptNest, nullptr);
    EXPECT_NE(keptNest->inner, nullptr);

    // The owner first, then the companions in any order: each block goes
    // back after its last holder (LeakSanitizer, AddressSanitizer).
    CompanionBlock::deallocate(owner);
    Small* firstInner = first->inner;
    endNest(first);
    EXPECT_EQ(second->inner->value, 2);
    EXPECT_EQ(firstInner->value, 1);
    endSmall(second->inner);
    endSmall(firstInner);
    endNest(second);
    endSmall(early->inner);
    endNest(early);
    endSmall(inLater);
    endSmall(keptNest->inner);
    endNest(keptNest);
    for (void* b : {earlier, later, kept, between}) CompanionBlock::deallocate(b);
    EXPECT_EQ(ended(), (std::vector<std::string>{"nest", "small 2", "small 1", "nest", "small 5", "nest", "small 7",
                                                 "small 8", "nest"}));
}

// Up to kMaxRooms rooms are named and given, each room fitting what its
// size names; one named past them is never given.
TEST(CompanionBlock, EveryRoomUpToTheMostIsGivenInOrderAndNoMore) {
    static_assert(CompanionBlock::kMaxRooms == 16);
    ended().clear();
    constexpr std::size_t s = sizeof(Small);
    constexpr std::size_t p = sizeof(Part);
    void* owner = CompanionBlock::allocate(16, {s, p, s, s, p, s, s, s, s, p, s, s, s, s, s, p, s});
    auto isPart = [](int i) { return i == 1 || i == 4 || i == 9 || i == 15; };
    std::vector<void*> made;
    for (int i = 0; i < 16; ++i) {
        SCOPED_TRACE(i);
        // A part never fits a small one's room, and asking leaves it free.
        if (!isPart(i)) {
            EXPECT_EQ(CompanionBlock::makeCompanion<Part>(owner, "too big"), nullptr);
        }
        void* at = isPart(i) ? static_cast<void*>(CompanionBlock::makeCompanion<Part>(owner, "p"))
                             : static_cast<void*>(CompanionBlock::makeCompanion<Small>(owner, i));
        ASSERT_NE(at, nullptr);
        if (!made.empty()) {
            EXPECT_LT(made.back(), at);
        }
        made.push_back(at);
    }
    EXPECT_LT(made.back(), owner);
    EXPECT_EQ(CompanionBlock::makeCompanion<Small>(owner, 99), nullptr);
    CompanionBlock::deallocate(owner);
    for (int i = 0; i < 16; ++i) {
        if (isPart(i))
            endPart(static_cast<Part*>(made[i]));
        else
            endSmall(static_cast<Small*>(made[i]));
    }
    ASSERT_EQ(ended().size(), 16u);
    EXPECT_EQ(ended()[0], "small 0");
    EXPECT_EQ(ended()[1], "part p");
    EXPECT_EQ(ended()[15], "part p");
}

template <std::size_t N>
struct Doubles {
    double d[N] = {};
};

// A companion that fills a room of the size given (one of those below).
void* companionOfSize(void* owner, std::size_t size) {
    switch (size) {
        case sizeof(Small):
            return CompanionBlock::makeCompanion<Small>(owner, 5);
        case sizeof(Doubles<1>):
            return CompanionBlock::makeCompanion<Doubles<1>>(owner);
        case sizeof(Doubles<2>):
            return CompanionBlock::makeCompanion<Doubles<2>>(owner);
        case sizeof(Doubles<3>):
            return CompanionBlock::makeCompanion<Doubles<3>>(owner);
        case sizeof(Doubles<11>):
            return CompanionBlock::makeCompanion<Doubles<11>>(owner);
        default:
            ADD_FAILURE() << "no companion of " << size << " bytes";
            return nullptr;
    }
}

void endOfSize(void* c, std::size_t size) {
    if (size == sizeof(Small)) static_cast<Small*>(c)->~Small();
    CompanionBlock::endRoom(c);
}

// Each companion lies at the pointer's alignment and the owner at the
// heap's, and the block takes no more than that asks: a text has a block of
// a token and its boundary for every word and space. The bytes are the
// distance from one block to the next cut from a reading's chunk.
TEST(CompanionBlock, RoomsAreAlignedForTheirCompanionsAndTheBlockTakesNoMore) {
    static_assert(sizeof(Small) == 4 && sizeof(Doubles<11>) == 88);
    struct Case {
        const char* what;
        std::size_t owner;
        std::vector<std::size_t> rooms;
        std::size_t bytes;
    };
    // Rooms with their 8-byte links, padded in front to 16, a 16-byte
    // trailer, the owner; the arena cuts in steps of 16.
    const Case cases[] = {
        {"a word and its boundary", 168, {88}, 8 + 88 + 16 + 168 + 8},
        {"a small room", 16, {4}, 8 + 8 + 16 + 16},
        {"one room padded in front", 32, {16}, 8 + 8 + 16 + 16 + 32},
        {"two rooms", 24, {8, 24}, 8 + 8 + 8 + 24 + 16 + 24 + 8},
        {"a small room then a large one", 8, {4, 88}, 8 + 8 + 8 + 88 + 16 + 8 + 8},
        {"no room", 16, {}, 16 + 16},
    };
    ended().clear();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const BlockArena::Scope scope;
        std::vector<unsigned char*> owners;
        for (int k = 0; k < 3; ++k) {
            void* owner = nullptr;
            if (c.rooms.size() == 1)
                owner = CompanionBlock::allocate(c.owner, {c.rooms[0]});
            else if (c.rooms.size() == 2)
                owner = CompanionBlock::allocate(c.owner, {c.rooms[0], c.rooms[1]});
            else
                owner = CompanionBlock::allocate(c.owner, {});
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(owner) % CompanionBlock::kAlign, 0u);
            std::vector<unsigned char*> made;
            for (std::size_t size : c.rooms) {
                auto* at = static_cast<unsigned char*>(companionOfSize(owner, size));
                ASSERT_NE(at, nullptr);
                EXPECT_EQ(reinterpret_cast<std::uintptr_t>(at) % CompanionBlock::kRoomAlign, 0u);
                // The whole room is the companion's (AddressSanitizer checks the writes).
                std::fill(at, at + size, static_cast<unsigned char>(0xA5));
                if (!made.empty()) {
                    EXPECT_LE(made.back() + c.rooms[made.size() - 1], at);
                }
                made.push_back(at);
            }
            if (!made.empty()) {
                EXPECT_LE(made.back() + c.rooms.back(), static_cast<unsigned char*>(owner));
            }
            std::fill(static_cast<unsigned char*>(owner), static_cast<unsigned char*>(owner) + c.owner,
                      static_cast<unsigned char>(0x5A));
            owners.push_back(static_cast<unsigned char*>(owner));
            CompanionBlock::deallocate(owner);
            for (std::size_t i = 0; i < made.size(); ++i) endOfSize(made[i], c.rooms[i]);
        }
        // Of the two steps between the three blocks, at most one crosses into a new chunk.
        int within = 0;
        for (int k = 0; k < 2; ++k) {
            const auto a = reinterpret_cast<std::uintptr_t>(owners[k]);
            const auto b = reinterpret_cast<std::uintptr_t>(owners[k + 1]);
            if ((a & ~(BlockArena::kChunk - 1)) != (b & ~(BlockArena::kChunk - 1))) continue;
            ++within;
            EXPECT_EQ(b - a, c.bytes);
        }
        EXPECT_GE(within, 1);
    }
}

#if defined(__SANITIZE_ADDRESS__)
// A companion that has ended, the owner once it has, and a room no one
// claimed are out of bounds while the rest of the block still lives: a use
// of any of them is reported at once, not only once the block is given back.
void poke(void* p) { *static_cast<volatile char*>(p) = 1; }

TEST(CompanionBlockDeathTest, AnEndedPartOfALivingBlockIsOutOfBounds) {
    for (const bool cut : {false, true}) {
        SCOPED_TRACE(cut ? "cut" : "heap");
        std::optional<BlockArena::Scope> reading;
        if (cut) reading.emplace();
        Owner* owner = new Owner("a");
        Small* small = owner->small;
        endPart(owner->part);
        Part* stalePart = owner->part;
        EXPECT_DEATH(poke(&stalePart->filler[0]), "use-after-poison");
        EXPECT_EQ(small->value, 7);
        delete owner;
        EXPECT_DEATH(poke(owner), "use-after-poison");
        EXPECT_EQ(small->value, 7);
        endSmall(small);

        // A room never claimed: its owner asks for none.
        void* raw = CompanionBlock::allocate(sizeof(int), {sizeof(Part)});
        // In front of the owner: the trailer, then the room.
        constexpr size_t align = CompanionBlock::kRoomAlign;
        char* room = static_cast<char*>(raw) - CompanionBlock::kAlign - (sizeof(Part) + align - 1) / align * align;
        EXPECT_DEATH(poke(room), "use-after-poison");
        CompanionBlock::deallocate(raw);
    }
}
#endif
