/*
 * Continues a CRC-32 over a run of bytes, by folding where the processor can and by zlib for the
 * rest. update cuts a long input at a multiple of 16: the front goes through fold, the tail of at
 * most 15 bytes through zlib, which goes on from the value fold reached. Inputs under 64 bytes,
 * and builds or processors without the fold, use zlib alone, so both paths must give the same
 * value.
 */
#include "zarto/sys/util/Crc32.h"

#include <zlib.h>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define ZARTO_CRC32_FOLD 1
#endif

namespace zarto::sys::util {

namespace {

#ifdef ZARTO_CRC32_FOLD

// Lets the marked functions use these instructions even where the build does not enable them, so
// fold may run only after canFold has said yes.
#define ZARTO_FOLD_TARGET __attribute__((target("pclmul,sse4.1")))

ZARTO_FOLD_TARGET inline __m128i load(const unsigned char* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

// acc times the constants' two halves, added into the next 128 bits.
ZARTO_FOLD_TARGET inline __m128i foldInto(__m128i acc, __m128i next, __m128i k) {
    const __m128i lo = _mm_clmulepi64_si128(acc, k, 0x00);
    const __m128i hi = _mm_clmulepi64_si128(acc, k, 0x11);
    return _mm_xor_si128(_mm_xor_si128(hi, next), lo);
}

// Folds 64 bytes at a time by carry-less multiplication, then reduces the
// remainder to 32 bits (Barrett). The constants are the powers of x modulo
// the bit-reflected polynomial. Takes and answers the register value, without
// the pre- and post-inversion; size is a multiple of 16, at least 64.
ZARTO_FOLD_TARGET uint32_t fold(const unsigned char* buf, size_t len, uint32_t crc) {
    alignas(16) static const uint64_t k1k2[] = {0x0154442bd4, 0x01c6e41596};
    alignas(16) static const uint64_t k3k4[] = {0x01751997d0, 0x00ccaa009e};
    alignas(16) static const uint64_t k5k0[] = {0x0163cd6124, 0x0000000000};
    alignas(16) static const uint64_t poly[] = {0x01db710641, 0x01f7011641};

    __m128i x1 = load(buf);
    __m128i x2 = load(buf + 16);
    __m128i x3 = load(buf + 32);
    __m128i x4 = load(buf + 48);
    // Going on from an earlier checksum means adding its register into the first four input bytes,
    // once and before any folding.
    x1 = _mm_xor_si128(x1, _mm_cvtsi32_si128(static_cast<int>(crc)));
    __m128i x0 = _mm_load_si128(reinterpret_cast<const __m128i*>(k1k2));
    buf += 64;
    len -= 64;
    // Each lane is folded onto the bytes 64 further on, so the lanes stay independent until joined
    // below.
    while (len >= 64) {
        const __m128i x5 = _mm_clmulepi64_si128(x1, x0, 0x00);
        const __m128i x6 = _mm_clmulepi64_si128(x2, x0, 0x00);
        const __m128i x7 = _mm_clmulepi64_si128(x3, x0, 0x00);
        const __m128i x8 = _mm_clmulepi64_si128(x4, x0, 0x00);
        x1 = _mm_clmulepi64_si128(x1, x0, 0x11);
        x2 = _mm_clmulepi64_si128(x2, x0, 0x11);
        x3 = _mm_clmulepi64_si128(x3, x0, 0x11);
        x4 = _mm_clmulepi64_si128(x4, x0, 0x11);
        x1 = _mm_xor_si128(_mm_xor_si128(x1, x5), load(buf));
        x2 = _mm_xor_si128(_mm_xor_si128(x2, x6), load(buf + 16));
        x3 = _mm_xor_si128(_mm_xor_si128(x3, x7), load(buf + 32));
        x4 = _mm_xor_si128(_mm_xor_si128(x4, x8), load(buf + 48));
        buf += 64;
        len -= 64;
    }
    // Four lanes into one.
    x0 = _mm_load_si128(reinterpret_cast<const __m128i*>(k3k4));
    // x1 holds the earliest bytes, so the lanes must join in input order, each step moving the sum
    // 16 bytes on.
    x1 = foldInto(x1, x2, x0);
    x1 = foldInto(x1, x3, x0);
    x1 = foldInto(x1, x4, x0);
    while (len >= 16) {
        x1 = foldInto(x1, load(buf), x0);
        buf += 16;
        len -= 16;
    }
    // 128 bits to 64.
    x2 = _mm_clmulepi64_si128(x1, x0, 0x10);
    // Keeps the low 32 bits of each 64-bit half.
    x3 = _mm_setr_epi32(~0, 0, ~0, 0);
    x1 = _mm_srli_si128(x1, 8);
    x1 = _mm_xor_si128(x1, x2);
    x0 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(k5k0));
    x2 = _mm_srli_si128(x1, 4);
    x1 = _mm_and_si128(x1, x3);
    x1 = _mm_clmulepi64_si128(x1, x0, 0x00);
    x1 = _mm_xor_si128(x1, x2);
    // Barrett reduction to 32 bits.
    x0 = _mm_load_si128(reinterpret_cast<const __m128i*>(poly));
    x2 = _mm_and_si128(x1, x3);
    x2 = _mm_clmulepi64_si128(x2, x0, 0x10);
    x2 = _mm_and_si128(x2, x3);
    x2 = _mm_clmulepi64_si128(x2, x0, 0x00);
    x1 = _mm_xor_si128(x1, x2);
    // The remainder ends up in bits 32 to 63.
    return static_cast<uint32_t>(_mm_extract_epi32(x1, 1));
}

bool canFold() {
    static const bool can = __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1");
    return can;
}

#endif

}  // namespace

uint32_t Crc32::update(uint32_t crc, const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
#ifdef ZARTO_CRC32_FOLD
    if (size >= 64 && canFold()) {
        // Of 100 bytes whole is 96: fold loads 64, takes 32 more in two steps of 16, and leaves 4
        // to zlib.
        const size_t whole = size & ~size_t{15};
        // zlib's value is the inverted register, hence one inversion going in and one coming out.
        crc = ~fold(p, whole, ~crc);
        p += whole;
        size -= whole;
    }
#endif
    return static_cast<uint32_t>(crc32_z(crc, p, size));
}

}  // namespace zarto::sys::util
