#include "zarto/sys/util/CompanionBlock.h"

#include <stdexcept>

namespace zarto::sys::util {

namespace {

constexpr std::size_t kAlign = CompanionBlock::kAlign;

constexpr std::size_t roundUp(std::size_t n) { return (n + kAlign - 1) / kAlign * kAlign; }

// Right in front of the object. Each room is preceded by a link back to it,
// so that a companion finds its block without knowing its owner.
struct alignas(kAlign) Trailer {
    std::atomic<int32_t> live{1};
    uint8_t count = 0;
    uint8_t next = 0;
    uint16_t total = 0;  // rooms and their links, in bytes
    uint16_t size[CompanionBlock::kMaxRooms] = {};
};
static_assert(sizeof(Trailer) % kAlign == 0);

struct alignas(kAlign) Link {
    Trailer* trailer;
};

// The block this thread allocated last, while it has unclaimed rooms.
thread_local const void* pending = nullptr;
// An earlier block whose rest of rooms its maker still means to fill.
thread_local const void* kept = nullptr;

Trailer* trailerOf(const void* obj) { return static_cast<Trailer*>(const_cast<void*>(obj)) - 1; }

void drop(Trailer* t) noexcept {
    if (t->live.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
    unsigned char* raw = reinterpret_cast<unsigned char*>(t) - t->total;
    t->~Trailer();
    ::operator delete(static_cast<void*>(raw));
}

}  // namespace

void* CompanionBlock::allocate(std::size_t n, std::initializer_list<std::size_t> rooms) {
    std::size_t total = 0;
    const std::size_t count = rooms.size() < kMaxRooms ? rooms.size() : kMaxRooms;
    auto it = rooms.begin();
    for (std::size_t i = 0; i < count; ++i, ++it) total += sizeof(Link) + roundUp(*it);
    // Companions are small objects; larger ones would not fit the links.
    if (total > UINT16_MAX) throw std::length_error("CompanionBlock::allocate: rooms too large");
    unsigned char* raw = static_cast<unsigned char*>(::operator new(total + sizeof(Trailer) + n));
    Trailer* t = ::new (static_cast<void*>(raw + total)) Trailer;
    t->count = static_cast<uint8_t>(count);
    t->total = static_cast<uint16_t>(total);
    it = rooms.begin();
    for (std::size_t i = 0; i < count; ++i, ++it) t->size[i] = static_cast<uint16_t>(*it);
    void* obj = t + 1;
    pending = count > 0 ? obj : nullptr;
    return obj;
}

void CompanionBlock::deallocate(void* obj) noexcept {
    if (pending == obj) pending = nullptr;
    if (kept == obj) kept = nullptr;
    drop(trailerOf(obj));
}

void* CompanionBlock::claim(const void* obj, std::size_t size) noexcept {
    if (obj == nullptr || (pending != obj && kept != obj)) return nullptr;
    Trailer* t = trailerOf(obj);
    if (t->next >= t->count || size > t->size[t->next]) return nullptr;
    unsigned char* p = reinterpret_cast<unsigned char*>(t) - t->total;
    for (uint8_t i = 0; i < t->next; ++i) p += sizeof(Link) + roundUp(t->size[i]);
    ::new (static_cast<void*>(p)) Link{t};
    if (++t->next == t->count) {
        if (pending == obj) pending = nullptr;
        if (kept == obj) kept = nullptr;
    }
    t->live.fetch_add(1, std::memory_order_relaxed);
    return p + sizeof(Link);
}

void CompanionBlock::keepRooms(const void* obj) noexcept {
    if (obj != nullptr && pending == obj) kept = obj;
}

void CompanionBlock::endRoom(const void* room) noexcept {
    const Link* link = static_cast<const Link*>(room) - 1;
    drop(link->trailer);
}

}  // namespace zarto::sys::util
