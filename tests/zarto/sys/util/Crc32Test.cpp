#include "zarto/sys/util/Crc32.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <random>
#include <vector>

namespace zarto::sys::util {
namespace {

TEST(Crc32Test, TheCheckValueOfTheZipPolynomial) {
    const char* digits = "123456789";
    EXPECT_EQ(Crc32::update(0, digits, 9), 0xCBF43926u);
    EXPECT_EQ(Crc32::update(0, digits, 0), 0u);
    // 64 bytes and more take the folding path: "a" sixty-four times.
    const std::string a64(64, 'a');
    EXPECT_EQ(Crc32::update(0, a64.data(), a64.size()),
              static_cast<uint32_t>(crc32_z(0, reinterpret_cast<const Bytef*>(a64.data()), a64.size())));
}

TEST(Crc32Test, AgreesWithZlibAtEveryLengthOffsetAndStartingValue) {
    // Lengths around every fold boundary, unaligned starts, values carried
    // on from an earlier piece: the checksum of a zip entry fed in pieces.
    std::mt19937 random(23);
    std::vector<unsigned char> bytes(4096 + 64);
    for (unsigned char& b : bytes) b = static_cast<unsigned char>(random());
    for (size_t offset : {0, 1, 7, 15, 16, 33}) {
        for (size_t size = 0; size <= 1100; ++size) {
            const uint32_t start = size % 3 == 0 ? 0u : static_cast<uint32_t>(random());
            const unsigned char* p = bytes.data() + offset;
            ASSERT_EQ(Crc32::update(start, p, size), static_cast<uint32_t>(crc32_z(start, p, size)))
                << "offset " << offset << " size " << size;
        }
    }
    const uint32_t whole = Crc32::update(0, bytes.data(), bytes.size());
    const uint32_t pieces =
        Crc32::update(Crc32::update(0, bytes.data(), 1000), bytes.data() + 1000, bytes.size() - 1000);
    EXPECT_EQ(whole, pieces);
    EXPECT_EQ(whole, static_cast<uint32_t>(crc32_z(0, bytes.data(), bytes.size())));
}

}  // namespace
}  // namespace zarto::sys::util
