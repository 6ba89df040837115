#include "zarto/sys/util/BlockArena.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <new>
#include <unordered_map>
#include <utility>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#include "zarto/sys/util/NeverDestroyed.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
// What is not handed out of a chunk is out of bounds, so that a use of a
// block after it was given back is still caught.
#define ZARTO_ARENA_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define ZARTO_ARENA_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define ZARTO_ARENA_POISON(p, n) ((void)(p), (void)(n))
#define ZARTO_ARENA_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace zarto::sys::util {

namespace {

constexpr std::size_t kChunk = BlockArena::kChunk;
// Chunks are cut in turn from slabs this large and aligned, which the system
// is asked to back with its large pages: the objects of a document read in
// are then reached through a few address translations, not one for every
// 4 KB page. A long walk over them (a line pushed down a chain of cells)
// would otherwise wait on those translations as much as on the objects.
constexpr std::size_t kSlab = std::size_t{2} << 20;
constexpr std::size_t kChunksPerSlab = kSlab / kChunk;
static_assert(kSlab % kChunk == 0);
constexpr std::size_t kGrain = __STDCPP_DEFAULT_NEW_ALIGNMENT__;

constexpr std::size_t roundUp(std::size_t n) { return (n + kGrain - 1) / kGrain * kGrain; }

// At the start of every chunk. While a thread cuts from it, the count
// carries a bias larger than any number of blocks a chunk holds, so that
// blocks given back meanwhile never bring it to nought; the cutter takes the
// bias off, less what it cut, when it moves on. One count per chunk rather
// than per block: a take is then no atomic step at all.
struct alignas(kGrain) Chunk {
    std::atomic<std::int64_t> live{0};
};
constexpr std::int64_t kBias = std::int64_t{1} << 40;

// This thread's cutting: plain data, read on every take.
struct Cut {
    int depth = 0;
    Chunk* chunk = nullptr;
    unsigned char* at = nullptr;
    unsigned char* end = nullptr;
    std::int64_t taken = 0;  // blocks cut from chunk
    std::size_t chunks = 0;  // chunks the outermost scope cut
};
constinit thread_local Cut cut{};

std::atomic<std::size_t> inUse{0};

struct Keeper {
    std::mutex mutex;
    std::vector<void*> chunks;  // the last given back last
    std::size_t keeping = BlockArena::kKeptChunks;
    // The slab chunks are cut from now, how many it gave, and for every slab
    // the chunks it gave that are not yet dropped (in use or kept): it goes
    // once that is nought and it gives no more.
    unsigned char* carving = nullptr;
    std::size_t carved = 0;
    std::unordered_map<std::uintptr_t, std::size_t> out;
    // Chunks dropped from slabs that others keep alive, handed out again
    // before any slab is cut further.
    std::vector<void*> spare;
};
Keeper& keeper() {
    static NeverDestroyed<Keeper> k;
    return *k;
}

// Hands out the next chunk of the slab being cut, a new slab when it is
// done. Called with the keeper locked.
void* carveChunk(Keeper& k) {
    if (!k.spare.empty()) {
        void* raw = k.spare.back();
        ++k.out[reinterpret_cast<std::uintptr_t>(raw) & ~(kSlab - 1)];
        k.spare.pop_back();
        return raw;
    }
    if (k.carving == nullptr || k.carved == kChunksPerSlab) {
        void* slab = ::operator new(kSlab, std::align_val_t(kSlab));
        try {
            k.out.emplace(reinterpret_cast<std::uintptr_t>(slab), 0);
        } catch (...) {
            ::operator delete(slab, std::align_val_t(kSlab));
            throw;
        }
#if defined(__linux__) && defined(MADV_HUGEPAGE)
        // Only a hint: without large pages the slab is ordinary memory.
        (void)madvise(slab, kSlab, MADV_HUGEPAGE);
#endif
        k.carving = static_cast<unsigned char*>(slab);
        k.carved = 0;
    }
    void* raw = k.carving + k.carved * kChunk;
    ++k.carved;
    ++k.out[reinterpret_cast<std::uintptr_t>(k.carving)];
    return raw;
}

// A chunk no longer used nor kept: its slab goes with its last one.
void dropChunk(void* raw) noexcept {
    const auto at = reinterpret_cast<std::uintptr_t>(raw) & ~(kSlab - 1);
    void* slab = nullptr;
    {
        Keeper& k = keeper();
        const std::lock_guard lock(k.mutex);
        const auto it = k.out.find(at);
        if (it == k.out.end()) return;
        const bool carving = reinterpret_cast<std::uintptr_t>(k.carving) == at && k.carved < kChunksPerSlab;
        if (--it->second != 0 || carving) {
            try {
                k.spare.push_back(raw);
            } catch (...) {  // no room to note it: it waits for its slab
            }
            return;
        }
        if (reinterpret_cast<std::uintptr_t>(k.carving) == at) k.carving = nullptr;
        k.out.erase(it);
        std::erase_if(k.spare, [at](void* c) { return (reinterpret_cast<std::uintptr_t>(c) & ~(kSlab - 1)) == at; });
        slab = reinterpret_cast<void*>(at);
    }
    ZARTO_ARENA_UNPOISON(slab, kSlab);
    ::operator delete(slab, std::align_val_t(kSlab));
}

void freeChunk(Chunk* c) noexcept {
    c->~Chunk();
    void* raw = c;
    inUse.fetch_sub(1, std::memory_order_relaxed);
    {
        Keeper& k = keeper();
        const std::lock_guard lock(k.mutex);
        if (k.chunks.size() < k.keeping) {
            try {
                k.chunks.push_back(raw);
                return;
            } catch (...) {  // no room to note it: it goes
            }
        }
    }
    dropChunk(raw);
}

Chunk* newChunk() {
    void* raw = nullptr;
    {
        Keeper& k = keeper();
        const std::lock_guard lock(k.mutex);
        if (!k.chunks.empty()) {
#if defined(__SANITIZE_ADDRESS__)
            // The chunk given back longest ago: what a stale pointer into a
            // block given back since reaches stays out of bounds the longest.
            raw = k.chunks.front();
            k.chunks.erase(k.chunks.begin());
#else
            raw = k.chunks.back();
            k.chunks.pop_back();
#endif
        } else {
            raw = carveChunk(k);
        }
    }
    ZARTO_ARENA_UNPOISON(raw, sizeof(Chunk));
    Chunk* c = ::new (raw) Chunk;
    c->live.store(kBias, std::memory_order_relaxed);
    ZARTO_ARENA_POISON(static_cast<unsigned char*>(raw) + sizeof(Chunk), kChunk - sizeof(Chunk));
    inUse.fetch_add(1, std::memory_order_relaxed);
    return c;
}

// The thread moves on from the chunk it cut: the bias goes, and with it the
// chunk if every block cut from it is back.
void leaveChunk() noexcept {
    Chunk* c = cut.chunk;
    if (c == nullptr) return;
    const std::int64_t off = kBias - cut.taken;
    cut = Cut{cut.depth, nullptr, nullptr, nullptr, 0, cut.chunks};
    if (c->live.fetch_sub(off, std::memory_order_acq_rel) == off) freeChunk(c);
}

void freeRaw(const std::vector<void*>& chunks) noexcept {
    for (void* raw : chunks) dropChunk(raw);
}

// The reading that cut `chunks` is done: the next is likely as large (the
// same book opened again), so that many of them are kept once given back;
// kept ones beyond that go now.
void keepFor(std::size_t chunks) noexcept {
    std::vector<void*> surplus;
    {
        Keeper& k = keeper();
        const std::lock_guard lock(k.mutex);
        k.keeping =
            std::clamp(chunks, BlockArena::kKeptChunks, std::max(BlockArena::mostKeptChunks, BlockArena::kKeptChunks));
        if (k.chunks.size() > k.keeping) {
            // The ones given back longest ago go, as the full keeper lets them go.
            const auto past = k.chunks.begin() + static_cast<std::ptrdiff_t>(k.chunks.size() - k.keeping);
            try {
                surplus.assign(k.chunks.begin(), past);
                k.chunks.erase(k.chunks.begin(), past);
            } catch (...) {  // no room to list them: they stay kept
                surplus.clear();
            }
        }
    }
    freeRaw(surplus);
}

}  // namespace

BlockArena::Scope::Scope() noexcept { ++cut.depth; }

BlockArena::Scope::~Scope() {
    if (--cut.depth != 0) return;
    leaveChunk();
    keepFor(std::exchange(cut.chunks, 0));
}

void* BlockArena::take(std::size_t n) {
    if (cut.depth == 0 || n > kLargest) return nullptr;
    n = roundUp(n == 0 ? 1 : n);
    if (static_cast<std::size_t>(cut.end - cut.at) < n) {
        Chunk* c = newChunk();
        ++cut.chunks;
        leaveChunk();
        cut.chunk = c;
        cut.at = reinterpret_cast<unsigned char*>(c) + sizeof(Chunk);
        cut.end = reinterpret_cast<unsigned char*>(c) + kChunk;
    }
    void* p = cut.at;
    cut.at += n;
    ++cut.taken;
    ZARTO_ARENA_UNPOISON(p, n);
    return p;
}

void BlockArena::give(void* p, std::size_t n) noexcept {
    if (p == nullptr) return;
    ZARTO_ARENA_POISON(p, roundUp(n == 0 ? 1 : n));
    // Chunks are aligned to their size: the block's chunk starts at the
    // block's address rounded down.
    unsigned char* at = static_cast<unsigned char*>(p);
    auto* c = reinterpret_cast<Chunk*>(at - (reinterpret_cast<std::uintptr_t>(p) & (kChunk - 1)));
    if (c->live.fetch_sub(1, std::memory_order_acq_rel) == 1) freeChunk(c);
}

std::size_t BlockArena::chunksInUse() noexcept { return inUse.load(std::memory_order_relaxed); }

std::size_t BlockArena::keptChunks() noexcept {
    Keeper& k = keeper();
    const std::lock_guard lock(k.mutex);
    return k.chunks.size();
}

std::size_t BlockArena::keeping() noexcept {
    Keeper& k = keeper();
    const std::lock_guard lock(k.mutex);
    return k.keeping;
}

void BlockArena::release() noexcept {
    std::vector<void*> chunks;
    {
        Keeper& k = keeper();
        const std::lock_guard lock(k.mutex);
        chunks.swap(k.chunks);
    }
    freeRaw(chunks);
}

}  // namespace zarto::sys::util
