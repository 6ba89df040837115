#include "zarto/sys/util/BlockKeeper.h"

#include <algorithm>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
// A kept block is out of bounds until handed out again, so that a use after
// the drop is still caught.
#define ZARTO_KEPT_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define ZARTO_KEPT_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define ZARTO_KEPT_POISON(p, n) ((void)(p), (void)(n))
#define ZARTO_KEPT_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace zarto::sys::util {

BlockKeeper::~BlockKeeper() { release(); }

size_t BlockKeeper::keptBytes() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return keptBytes_;
}

void BlockKeeper::release() {
    std::vector<Block> kept;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        kept.swap(kept_);
        keptBytes_ = 0;
    }
    for (const Block& b : kept) {
        ZARTO_KEPT_UNPOISON(b.at, b.bytes);
        std::pmr::new_delete_resource()->deallocate(b.at, b.bytes, b.align);
    }
}

void* BlockKeeper::do_allocate(size_t bytes, size_t align) {
    if (bytes >= smallest_) {
        std::lock_guard<std::mutex> lock(mutex_);
        // The newest of the size first: its pages were touched last.
        auto found = std::find_if(kept_.rbegin(), kept_.rend(),
                                  [&](const Block& b) { return b.bytes == bytes && b.align == align; });
        if (found != kept_.rend()) {
            void* at = found->at;
            keptBytes_ -= bytes;
            kept_.erase(std::next(found).base());
            ZARTO_KEPT_UNPOISON(at, bytes);
            return at;
        }
    }
    return std::pmr::new_delete_resource()->allocate(bytes, align);
}

void BlockKeeper::do_deallocate(void* p, size_t bytes, size_t align) {
    if (bytes >= smallest_ && bytes <= cap_) {
        std::lock_guard<std::mutex> lock(mutex_);
        // Room is made by dropping the oldest: what was taken last is what
        // is taken next.
        while (keptBytes_ + bytes > cap_) {
            const Block oldest = kept_.front();
            kept_.erase(kept_.begin());
            keptBytes_ -= oldest.bytes;
            ZARTO_KEPT_UNPOISON(oldest.at, oldest.bytes);
            std::pmr::new_delete_resource()->deallocate(oldest.at, oldest.bytes, oldest.align);
        }
        try {
            kept_.push_back(Block{p, bytes, align});
            keptBytes_ += bytes;
            ZARTO_KEPT_POISON(p, bytes);
            return;
        } catch (const std::bad_alloc&) {
            // No room to note it: the block goes back to the heap (a
            // release must not throw).
        }
    }
    std::pmr::new_delete_resource()->deallocate(p, bytes, align);
}

}  // namespace zarto::sys::util
