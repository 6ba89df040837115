#pragma once
// A growable block of bytes whose new bytes are left as they are: for a
// buffer about to be overwritten whole (an entry inflated into it), where a
// string would first fill megabytes with zeros. Growing past the room moves
// the bytes, so pointers into the block hold only until the next grow.
#include <cstddef>
#include <cstring>
#include <memory>

namespace zarto::sys::util {

class ByteBlock {
public:
    ByteBlock() = default;

    char* data() { return bytes_.get(); }
    const char* data() const { return bytes_.get(); }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

    // Bytes beyond the old size are unset until written.
    void resize(size_t size) {
        if (size > room_) {
            auto grown = std::make_unique_for_overwrite<char[]>(size);
            if (size_ != 0) std::memcpy(grown.get(), bytes_.get(), size_);
            bytes_ = std::move(grown);
            room_ = size;
        }
        size_ = size;
    }
    void clear() { size_ = 0; }

private:
    std::unique_ptr<char[]> bytes_;
    size_t size_ = 0;
    size_t room_ = 0;
};

}  // namespace zarto::sys::util
