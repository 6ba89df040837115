#pragma once
// The CRC-32 of zip entries (the polynomial of zlib's crc32), continued from
// an earlier value as zlib's is. Long texts go through the processor's
// carry-less multiply where it has one: the save of a long book checksums
// its whole content.
#include <cstddef>
#include <cstdint>

namespace zarto::sys::util {

class Crc32 {
public:
    static uint32_t update(uint32_t crc, const void* data, size_t size);
};

}  // namespace zarto::sys::util
