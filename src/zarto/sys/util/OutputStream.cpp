/*
 * Growable byte buffer behind the in-memory sink. Bytes arrive either through write, which copies
 * them in, or through spare followed by commit, where the caller fills the room itself. Both paths
 * grow the buffer in reserveMore, and size_ stays within capacity_ as long as commit stays within
 * the room handed out.
 */
#include "zarto/sys/util/OutputStream.h"

#include <cstring>
#include <limits>

namespace zarto::sys::util {

MemoryOutputStream::MemoryOutputStream(size_t capacity) {
    if (capacity > 0) {
        bytes_ = std::make_unique_for_overwrite<uint8_t[]>(capacity);
        capacity_ = capacity;
    }
}

MemoryOutputStream::MemoryOutputStream(MemoryOutputStream&& other) noexcept
    : bytes_(std::move(other.bytes_)), size_(other.size_), capacity_(other.capacity_) {
    // The moved pointer leaves other without a buffer, so its counts must drop to zero too; its
    // next write then allocates afresh.
    other.size_ = other.capacity_ = 0;
}

MemoryOutputStream& MemoryOutputStream::operator=(MemoryOutputStream&& other) noexcept {
    if (this != &other) {
        bytes_ = std::move(other.bytes_);
        size_ = other.size_;
        capacity_ = other.capacity_;
        other.size_ = other.capacity_ = 0;
    }
    return *this;
}

void MemoryOutputStream::reserveMore(size_t minimum) {
    if (minimum > std::numeric_limits<size_t>::max() - size_) throw IoError("Memory stream too large");
    const size_t needed = size_ + minimum;
    // Doubles unless that would overflow or fall short: 60 bytes held in 64 plus 10 more grow to
    // 128, plus 200 more to 260.
    size_t grown = capacity_ > std::numeric_limits<size_t>::max() / 2 ? needed : capacity_ * 2;
    if (grown < needed) grown = needed;
    if (grown < 64) grown = 64;
    auto bigger = std::make_unique_for_overwrite<uint8_t[]>(grown);
    if (size_ > 0) std::memcpy(bigger.get(), bytes_.get(), size_);
    bytes_ = std::move(bigger);
    capacity_ = grown;
}

void MemoryOutputStream::shrinkToFit() {
    if (capacity_ == size_) return;
    std::unique_ptr<uint8_t[]> exact;
    if (size_ > 0) {
        exact = std::make_unique_for_overwrite<uint8_t[]>(size_);
        std::memcpy(exact.get(), bytes_.get(), size_);
    }
    bytes_ = std::move(exact);
    capacity_ = size_;
}

std::span<uint8_t> MemoryOutputStream::spare(size_t minimum) {
    // A full buffer grows even for a minimum of 0, so the span has room; growing moves the bytes
    // and ends earlier spans.
    if (capacity_ - size_ < minimum || capacity_ == size_) reserveMore(minimum == 0 ? 1 : minimum);
    return {bytes_.get() + size_, capacity_ - size_};
}

void MemoryOutputStream::write(const uint8_t* bytes, size_t count) {
    if (count == 0) return;
    if (capacity_ - size_ < count) reserveMore(count);
    std::memcpy(bytes_.get() + size_, bytes, count);
    size_ += count;
}

}  // namespace zarto::sys::util
