#include "zarto/sys/util/CompanionBlock.h"

#include <stdexcept>

#include "zarto/sys/util/BlockArena.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
// A room no one has claimed yet, and the part of an owner or companion that
// has ended, are out of bounds while the rest of the block lives, so that a
// use of an ended object is caught even before its block goes.
#define ZARTO_ROOM_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define ZARTO_ROOM_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define ZARTO_ROOM_POISON(p, n) ((void)(p), (void)(n))
#define ZARTO_ROOM_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace zarto::sys::util {

namespace {

constexpr std::size_t kAlign = CompanionBlock::kAlign;
constexpr std::size_t kRoomAlign = CompanionBlock::kRoomAlign;

constexpr std::size_t roundUp(std::size_t n, std::size_t to) { return (n + to - 1) / to * to; }
constexpr std::size_t roundUp(std::size_t n) { return roundUp(n, kRoomAlign); }

// Right in front of the object. Each room is preceded by a link back to it,
// so that a companion finds its block without knowing its owner; until the
// room is claimed the link holds only the room's size. A block of a text
// token is mostly its token and its boundary, so the links and rooms are
// kept to the pointer's alignment (the owner still gets kAlign: the rooms are
// padded in front to a multiple of it).
struct alignas(kAlign) Trailer {
    // The owner, its companions still alive and, while the block is open to
    // claims, its rooms not yet claimed: at most 1 + kMaxRooms. Counting the
    // open rooms up front spares each claim a step of the shared count.
    std::atomic<int16_t> live{1};
    uint8_t count = 0;
    uint8_t next = 0;
    uint16_t total = 0;   // rooms and their links, in bytes
    uint16_t offset = 0;  // where the next room's link starts, from the block's start
    uint16_t cut = 0;     // the whole block's size when cut from an arena's chunk, else 0 (from the heap)
    uint16_t size = 0;    // the owner's, when it fits, else 0
};
static_assert(sizeof(Trailer) % kAlign == 0);
static_assert(sizeof(Trailer) <= 16);

struct alignas(kRoomAlign) Link {
    uint32_t toTrailer = 0;  // bytes from this link to the block's trailer, once claimed
    uint32_t size = 0;       // the room's, rounded up to kRoomAlign
};
static_assert(sizeof(Link) == kRoomAlign);

Trailer* trailerOfLink(const Link* link) {
    return reinterpret_cast<Trailer*>(reinterpret_cast<unsigned char*>(const_cast<Link*>(link)) + link->toTrailer);
}

// The block this thread allocated last, while it has unclaimed rooms.
thread_local const void* pending = nullptr;
// An earlier block whose rest of rooms its maker still means to fill.
thread_local const void* kept = nullptr;

Trailer* trailerOf(const void* obj) { return static_cast<Trailer*>(const_cast<void*>(obj)) - 1; }

// The trailer of owner's block if p is owner or lies in one of its rooms,
// else null.
Trailer* blockOf(const void* owner, const void* p) {
    if (owner == nullptr) return nullptr;
    Trailer* t = trailerOf(owner);
    if (p == owner) return t;
    const auto at = reinterpret_cast<std::uintptr_t>(p);
    const auto end = reinterpret_cast<std::uintptr_t>(t);
    return at < end && at >= end - t->total ? t : nullptr;
}

void drop(Trailer* t, int16_t n = 1) noexcept {
    if (t->live.fetch_sub(n, std::memory_order_acq_rel) != n) return;
    unsigned char* raw = reinterpret_cast<unsigned char*>(t) - t->total;
    const std::size_t cut = t->cut;
    ZARTO_ROOM_UNPOISON(raw, t->total + sizeof(Trailer) + t->size);
    t->~Trailer();
    if (cut != 0)
        BlockArena::give(raw, cut);
    else
        ::operator delete(static_cast<void*>(raw));
}

// Closes the block to claims: how many of its rooms no one claimed, each
// still counted as live until it is dropped.
int16_t unclaimedWhenClosed(Trailer* t) noexcept {
    const auto left = static_cast<int16_t>(t->count - t->next);
    t->next = t->count;
    return left;
}

// The rooms of obj's block that no one claimed are given up: it is no longer
// open to claims. Its owner still holds it.
void closeRooms(const void* obj) noexcept {
    Trailer* t = trailerOf(obj);
    if (const int16_t left = unclaimedWhenClosed(t); left > 0) drop(t, left);
}

}  // namespace

void* CompanionBlock::allocateAlone(std::size_t n) {
    const std::size_t bytes = sizeof(Trailer) + n;
    auto* raw = static_cast<unsigned char*>(BlockArena::take(bytes));
    const bool cut = raw != nullptr;
    if (!cut) raw = static_cast<unsigned char*>(::operator new(bytes));
    Trailer* t = ::new (static_cast<void*>(raw)) Trailer;
    t->cut = cut ? static_cast<uint16_t>(bytes) : 0;
    t->size = n <= UINT16_MAX ? static_cast<uint16_t>(n) : 0;
    if (pending != nullptr && pending != kept) closeRooms(pending);
    pending = nullptr;
    return t + 1;
}

void* CompanionBlock::allocate(std::size_t n, std::initializer_list<std::size_t> rooms) {
    if (rooms.size() == 0) return allocateAlone(n);
    std::size_t links = 0;
    const std::size_t count = rooms.size() < kMaxRooms ? rooms.size() : kMaxRooms;
    auto it = rooms.begin();
    for (std::size_t i = 0; i < count; ++i, ++it) links += sizeof(Link) + roundUp(*it);
    // The owner after the trailer keeps the heap's alignment: the padding goes in front.
    const std::size_t total = roundUp(links, kAlign);
    const std::size_t front = total - links;
    // Companions are small objects; larger ones would not fit the links.
    if (total > UINT16_MAX) throw std::length_error("CompanionBlock::allocate: rooms too large");
    const std::size_t bytes = total + sizeof(Trailer) + n;
    // Cut from the reading's chunks when a reading asks for it.
    auto* raw = static_cast<unsigned char*>(BlockArena::take(bytes));
    const bool cut = raw != nullptr;
    if (!cut) raw = static_cast<unsigned char*>(::operator new(bytes));
    Trailer* t = ::new (static_cast<void*>(raw + total)) Trailer;
    static_assert(BlockArena::kLargest <= UINT16_MAX);
    t->cut = cut ? static_cast<uint16_t>(bytes) : 0;
    t->size = n <= UINT16_MAX ? static_cast<uint16_t>(n) : 0;
    t->count = static_cast<uint8_t>(count);
    t->total = static_cast<uint16_t>(total);
    t->offset = static_cast<uint16_t>(front);
    t->live.store(static_cast<int16_t>(1 + count), std::memory_order_relaxed);
    it = rooms.begin();
    unsigned char* room = raw + front;
    for (std::size_t i = 0; i < count; ++i, ++it) {
        ::new (static_cast<void*>(room)) Link{0, static_cast<uint32_t>(roundUp(*it))};
        ZARTO_ROOM_POISON(room + sizeof(Link), roundUp(*it));
        room += sizeof(Link) + roundUp(*it);
    }
    void* obj = t + 1;
    if (pending != nullptr && pending != kept) closeRooms(pending);
    pending = count > 0 ? obj : nullptr;
    return obj;
}

void CompanionBlock::deallocate(void* obj) noexcept {
    Trailer* t = trailerOf(obj);
    ZARTO_ROOM_POISON(obj, t->size);
    int16_t n = 1;
    if (pending == obj || kept == obj) {
        n = static_cast<int16_t>(n + unclaimedWhenClosed(t));
        if (pending == obj) pending = nullptr;
        if (kept == obj) kept = nullptr;
    }
    drop(t, n);
}

void* CompanionBlock::claim(const void* obj, std::size_t size) noexcept {
    if (obj == nullptr) return nullptr;
    const void* owner = pending;
    Trailer* t = blockOf(pending, obj);
    if (t == nullptr) {
        owner = kept;
        t = blockOf(kept, obj);
        if (t == nullptr) return nullptr;
    }
    if (t->next >= t->count) return nullptr;
    unsigned char* p = reinterpret_cast<unsigned char*>(t) - t->total + t->offset;
    Link* link = reinterpret_cast<Link*>(p);
    if (roundUp(size) > link->size) return nullptr;
    link->toTrailer = static_cast<uint32_t>(reinterpret_cast<unsigned char*>(t) - p);
    t->offset = static_cast<uint16_t>(t->offset + sizeof(Link) + link->size);
    if (++t->next == t->count) {
        if (pending == owner) pending = nullptr;
        if (kept == owner) kept = nullptr;
    }
    ZARTO_ROOM_UNPOISON(p + sizeof(Link), link->size);
    return p + sizeof(Link);
}

void CompanionBlock::keepRooms(const void* obj) noexcept {
    if (obj == nullptr || pending != obj) return;
    if (kept != nullptr && kept != obj) closeRooms(kept);
    kept = obj;
}

void CompanionBlock::endRoom(const void* room) noexcept {
    const Link* link = static_cast<const Link*>(room) - 1;
    ZARTO_ROOM_POISON(room, link->size);
    drop(trailerOfLink(link));
}

}  // namespace zarto::sys::util
