#pragma once
// A memory resource that keeps the large blocks given back to it, up to a
// cap, and hands each out again for the next ask of the same size and
// alignment; anything smaller than the keeping size passes straight to the
// heap. For memory of tens of megabytes that is taken and dropped whole over
// and over (the element tree of every save): the C library would hand it
// back to the system on every drop and fault it in again page by page on
// the next take.
#include <cstddef>
#include <memory_resource>
#include <mutex>
#include <vector>

namespace zarto::sys::util {

class BlockKeeper final : public std::pmr::memory_resource {
public:
    // Blocks of at least `smallest` bytes are kept, at most `cap` bytes together.
    BlockKeeper(size_t smallest, size_t cap) : smallest_(smallest), cap_(cap) {}
    ~BlockKeeper() override;
    BlockKeeper(const BlockKeeper&) = delete;
    BlockKeeper& operator=(const BlockKeeper&) = delete;

    size_t keptBytes() const;
    // Gives every kept block back to the heap.
    void release();

private:
    struct Block {
        void* at;
        size_t bytes;
        size_t align;
    };
    void* do_allocate(size_t bytes, size_t align) override;
    void do_deallocate(void* p, size_t bytes, size_t align) override;
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override { return this == &other; }

    const size_t smallest_;
    const size_t cap_;
    mutable std::mutex mutex_;
    std::vector<Block> kept_;  // the oldest first
    size_t keptBytes_ = 0;
};

}  // namespace zarto::sys::util
