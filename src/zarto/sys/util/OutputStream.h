#pragma once
// Byte sinks: where encoders write (an open zip entry's buffer, a file, a
// test's memory). A sink that cannot take the bytes throws IoError.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "zarto/sys/util/Errors.h"

namespace zarto::sys::util {

class OutputStream {
public:
    virtual ~OutputStream() = default;
    // Takes all `count` bytes or throws IoError.
    virtual void write(const uint8_t* bytes, size_t count) = 0;
    void write(std::span<const uint8_t> bytes) { write(bytes.data(), bytes.size()); }
};

// A growable in-memory sink with direct access to its bytes. Producers that
// fill memory themselves (a compressor) ask for spare room, fill some of it
// and commit what they filled, so the bytes are never copied twice.
class MemoryOutputStream : public OutputStream {
public:
    explicit MemoryOutputStream(size_t capacity = 0);
    MemoryOutputStream(MemoryOutputStream&& other) noexcept;
    MemoryOutputStream& operator=(MemoryOutputStream&& other) noexcept;
    MemoryOutputStream(const MemoryOutputStream&) = delete;
    MemoryOutputStream& operator=(const MemoryOutputStream&) = delete;

    void write(const uint8_t* bytes, size_t count) override;
    using OutputStream::write;

    const uint8_t* data() const noexcept { return bytes_.get(); }
    size_t size() const noexcept { return size_; }
    size_t capacity() const noexcept { return capacity_; }
    std::span<const uint8_t> bytes() const noexcept { return {bytes_.get(), size_}; }

    // At least `minimum` writable bytes after the content (their values are
    // unspecified); the buffer at least doubles when it must grow.
    std::span<uint8_t> spare(size_t minimum);
    // Appends `count` bytes of the spare room last handed out.
    void commit(size_t count) noexcept { size_ += count; }
    void clear() noexcept { size_ = 0; }
    // Gives back the room beyond the content (for buffers that are kept).
    void shrinkToFit();

private:
    void reserveMore(size_t minimum);

    std::unique_ptr<uint8_t[]> bytes_;
    size_t size_ = 0;
    size_t capacity_ = 0;
};

}  // namespace zarto::sys::util
