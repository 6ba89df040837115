#pragma once
// The one place where UTF-8 and UTF-16 texts are converted.
#include <cstdint>
#include <string>
#include <string_view>

namespace zarto::sys::util {

struct Utf {
    static std::u16string toUtf16(std::string_view utf8);
    static std::string toUtf8(std::u16string_view utf16);
    static void appendUtf8(std::string& out, char32_t cp);

    // Calls f(char32_t) for every code point. Malformed UTF-8 bytes and lone
    // surrogates come through as U+FFFD so no input can stop a walk: one for
    // each unpaired surrogate, whether a UTF-16 unit or three UTF-8 bytes.
    template <class F>
    static void forEachCodePoint(std::string_view s, F&& f);
    template <class F>
    static void forEachCodePoint(std::u16string_view s, F&& f);

    // The 31-fold hash of a text's UTF-16 code units (h = 31*h + unit, from 0),
    // in wrapping 32-bit arithmetic; the text hash the styles and values use.
    static int32_t textHash(std::string_view utf8);
    static int32_t textHash(std::u16string_view utf16);
};

// Decodes one code point at s[i], advancing i.
char32_t decodeUtf8(std::string_view s, size_t& i);

template <class F>
void Utf::forEachCodePoint(std::string_view s, F&& f) {
    size_t i = 0;
    while (i < s.size()) f(decodeUtf8(s, i));
}

template <class F>
void Utf::forEachCodePoint(std::u16string_view s, F&& f) {
    for (size_t i = 0; i < s.size(); ++i) {
        char16_t u = s[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            f(static_cast<char32_t>(0x10000 + ((u - 0xD800) << 10) + (s[i + 1] - 0xDC00)));
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            f(static_cast<char32_t>(0xFFFD));
        } else {
            f(static_cast<char32_t>(u));
        }
    }
}

}  // namespace zarto::sys::util
