#include "zarto/sys/util/Uuid.h"

#include <array>
#include <cstdint>
#include <random>

namespace zarto::sys::util {

namespace {
std::function<std::string()>& source() {
    static std::function<std::string()> s;
    return s;
}

// xoshiro256**: 256 bits of state seeded once per thread from the system's
// randomness, then no system call per identifier (a new part takes one, and
// a paste of thousands of parts takes thousands).
class Generator {
public:
    Generator() {
        std::random_device system;
        do {
            for (auto& w : state_) w = (static_cast<uint64_t>(system()) << 32) ^ system();
        } while ((state_[0] | state_[1] | state_[2] | state_[3]) == 0);
    }

    uint64_t next() noexcept {
        const uint64_t result = rotl(state_[1] * 5, 7) * 9;
        const uint64_t t = state_[1] << 17;
        state_[2] ^= state_[0];
        state_[3] ^= state_[1];
        state_[1] ^= state_[2];
        state_[0] ^= state_[3];
        state_[2] ^= t;
        state_[3] = rotl(state_[3], 45);
        return result;
    }

private:
    static uint64_t rotl(uint64_t x, int k) noexcept { return (x << k) | (x >> (64 - k)); }
    std::array<uint64_t, 4> state_{};
};
}  // namespace

std::string Uuid::random() {
    if (auto& s = source()) return s();
    thread_local Generator generator;
    std::array<uint8_t, 16> bytes{};
    for (int half = 0; half < 2; ++half) {
        const uint64_t r = generator.next();
        for (int i = 0; i < 8; ++i) bytes[half * 8 + i] = static_cast<uint8_t>(r >> (8 * i));
    }
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);  // the RFC 4122 variant
    static constexpr char hex[] = "0123456789abcdef";
    std::string text(36, '-');
    size_t at = 0;
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) ++at;  // keep the dash
        text[at++] = hex[bytes[i] >> 4];
        text[at++] = hex[bytes[i] & 15];
    }
    return text;
}

void Uuid::setSourceForTesting(std::function<std::string()> s) { source() = std::move(s); }

}  // namespace zarto::sys::util
