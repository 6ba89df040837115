#pragma once
// Small blocks cut one after another from large chunks, while a scope on
// this thread asks for it: for the tens of thousands of objects a document
// reading makes at once. Taking a block is a bump of a pointer, and the
// blocks of a page lie together in the order they were made. Each block is
// still given back on its own, on any thread; a chunk goes once all of its
// blocks have, and the last chunks gone are kept for the next reading: as
// many as the last reading cut (a book opened again, or one like it, then
// touches no memory new to the process), at least kKeptChunks and at most
// mostKeptChunks. Chunks are cut in turn from larger slabs backed by large
// pages where the system has them, so what a reading made lies together.
#include <cstddef>

namespace zarto::sys::util {

class BlockArena {
public:
    static constexpr std::size_t kChunk = std::size_t{64} << 10;
    // Larger blocks are not cut from chunks.
    static constexpr std::size_t kLargest = std::size_t{4} << 10;
    // Chunks kept for the next reading whatever the last one cut, and the
    // most kept after any reading (tests lower it).
    static constexpr std::size_t kKeptChunks = 512;
    static inline std::size_t mostKeptChunks = 4096;

    // While one lives, take() on this thread cuts blocks from chunks. Scopes
    // may nest; the chunk being cut is let go when the outermost ends, and
    // the chunks it cut become the keeping for the next reading (kept
    // chunks beyond it go back to the heap).
    class Scope {
    public:
        Scope() noexcept;
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    };

    // A block of n bytes aligned for any object, or null when no scope is
    // open on this thread or n is over kLargest (the caller takes it from
    // the heap). Throws std::bad_alloc when no chunk can be had.
    static void* take(std::size_t n);
    // Gives back a block take(n) gave, of the same n.
    static void give(void* p, std::size_t n) noexcept;

    // Chunks with blocks not yet given back (or still being cut), and chunks
    // kept for the next reading, across threads; how many may be kept now.
    static std::size_t chunksInUse() noexcept;
    static std::size_t keptChunks() noexcept;
    static std::size_t keeping() noexcept;
    // Gives the kept chunks back to the heap.
    static void release() noexcept;
};

}  // namespace zarto::sys::util
