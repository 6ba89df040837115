// UTF-8 and UTF-16 conversion against a decoder written the other way round:
// a sequence is taken when re-encoding its code point gives back exactly its
// bytes; a surrogate's three bytes (ED, then A0 to BF, then a continuation
// byte) are one U+FFFD; every other byte that starts no such sequence is one.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "zarto/sys/util/Utf.h"

using zarto::sys::util::Utf;

namespace {

[[noreturn]] void fail(const char* what, size_t at) {
    std::fprintf(stderr, "%s (at %zu)\n", what, at);
    std::abort();
}

std::string encode(char32_t cp) {
    std::string out;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

bool scalar(char32_t cp) { return cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF); }

// The code point whose canonical encoding is the longest prefix of s, with
// its length; length 0 when none is.
std::pair<char32_t, size_t> canonicalAt(std::string_view s) {
    const auto b0 = static_cast<unsigned char>(s[0]);
    const size_t len = b0 < 0x80 ? 1 : b0 >= 0xF0 ? 4 : b0 >= 0xE0 ? 3 : b0 >= 0xC0 ? 2 : 0;
    if (len == 0 || len > s.size() || b0 >= 0xF8) return {0, 0};
    char32_t cp = len == 1 ? b0 : b0 & (0x7F >> len);
    for (size_t k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[k]) & 0x3F);
    if (!scalar(cp) || encode(cp) != s.substr(0, len)) return {0, 0};
    return {cp, len};
}

bool encodedSurrogate(std::string_view s) {
    const auto at = [&s](size_t k) { return static_cast<unsigned char>(s[k]); };
    return s.size() >= 3 && at(0) == 0xED && at(1) >= 0xA0 && at(1) <= 0xBF && at(2) >= 0x80 && at(2) <= 0xBF;
}

void appendUnits(std::u16string& out, char32_t cp) {
    if (cp < 0x10000) {
        out += static_cast<char16_t>(cp);
    } else {
        out += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
        out += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
    }
}

uint32_t hash31(const std::u16string& s) {
    uint32_t h = 0;
    for (char16_t u : s) h = h * 31 + u;
    return h;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    // UTF-8 to UTF-16.
    std::u16string want;
    std::string wantBack;  // the text a clean round trip gives
    for (size_t i = 0; i < bytes.size();) {
        auto [cp, len] = canonicalAt(bytes.substr(i));
        if (len == 0) {
            cp = 0xFFFD;
            len = encodedSurrogate(bytes.substr(i)) ? 3 : 1;
        }
        appendUnits(want, cp);
        wantBack += encode(cp);
        i += len;
    }
    const std::u16string units = Utf::toUtf16(bytes);
    if (units != want) fail("toUtf16 differs from the reference decoder", 0);
    if (Utf::toUtf8(units) != wantBack) fail("toUtf8(toUtf16(x)) differs", 0);
    if (static_cast<uint32_t>(Utf::textHash(bytes)) != hash31(want)) fail("textHash of UTF-8", 0);

    // The same bytes read as UTF-16 units (little end first): lone halves of
    // a pair become U+FFFD, pairs one code point.
    std::u16string raw;
    for (size_t i = 0; i + 1 < size; i += 2) raw += static_cast<char16_t>(data[i] | (data[i + 1] << 8));
    std::string want8;
    for (size_t i = 0; i < raw.size(); ++i) {
        const char16_t u = raw[i];
        const bool high = u >= 0xD800 && u < 0xDC00;
        const bool low = u >= 0xDC00 && u < 0xE000;
        if (high && i + 1 < raw.size() && raw[i + 1] >= 0xDC00 && raw[i + 1] < 0xE000) {
            want8 += encode(0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (raw[i + 1] - 0xDC00));
            ++i;
        } else if (high || low) {
            want8 += encode(0xFFFD);
        } else {
            want8 += encode(u);
        }
    }
    if (Utf::toUtf8(raw) != want8) fail("toUtf8 differs from the reference encoder", 0);
    if (static_cast<uint32_t>(Utf::textHash(raw)) != hash31(raw)) fail("textHash of UTF-16", 0);
    return 0;
}
