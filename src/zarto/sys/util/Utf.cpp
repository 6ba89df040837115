/*
 * Converts texts between UTF-8 and UTF-16 and hashes them. Pure ASCII texts are copied unit by
 * unit; others are walked with forEachCodePoint, which relies on decodeUtf8 for the UTF-8 side and
 * passes malformed input on as U+FFFD. The hash is defined over UTF-16 units, so both forms of a
 * well-formed text hash alike.
 */
#include "zarto/sys/util/Utf.h"

#include <type_traits>

namespace zarto::sys::util {

// Needs i < s.size() and moves i by at least one, which keeps a walk going. The lead byte gives
// the length and top bits, and each further byte adds six: E2 82 AC goes 0x2, 0x82, 0x20AC. On
// most errors only the lead byte is passed over, so the bytes after it are decoded again on their
// own.
char32_t decodeUtf8(std::string_view s, size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int len = 0;
    char32_t cp = 0;
    char32_t min = 0;
    if ((b0 & 0xE0) == 0xC0) {
        len = 2;
        cp = b0 & 0x1F;
        min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3;
        cp = b0 & 0x0F;
        min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4;
        cp = b0 & 0x07;
        min = 0x10000;
    } else {
        ++i;
        return 0xFFFD;
    }
    // A sequence cut off by the end of the text gives one U+FFFD for each byte left.
    if (i + len > s.size()) {
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp >= 0xD800 && cp <= 0xDFFF) {
        // A surrogate written as three bytes stands for one unpaired unit of a
        // UTF-16 text: one replacement character, as the text had one unit.
        i += len;
        return 0xFFFD;
    }
    // min refuses forms longer than needed: C0 80 decodes to 0, below 0x80, and comes out as two
    // U+FFFD, since 80 cannot lead either.
    if (cp < min || cp > 0x10FFFF) {
        ++i;
        return 0xFFFD;
    }
    i += len;
    return cp;
}

// The value is not checked: a surrogate would be written as three bytes. The walks in toUtf8 have
// already replaced those by U+FFFD.
void Utf::appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

namespace {

// Whether every unit is below 0x80: such a text is the same units in both
// forms, and converts without decoding.
template <class Char>
bool plainAscii(std::basic_string_view<Char> text) {
    for (Char c : text)
        if (static_cast<uint32_t>(static_cast<std::make_unsigned_t<Char>>(c)) >= 0x80) return false;
    return true;
}

template <class To, class From>
To copyAscii(std::basic_string_view<From> text) {
    To out(text.size(), typename To::value_type{});
    for (size_t i = 0; i < text.size(); ++i) out[i] = static_cast<typename To::value_type>(text[i]);
    return out;
}

}  // namespace

std::u16string Utf::toUtf16(std::string_view utf8) {
    if (plainAscii(utf8)) return copyAscii<std::u16string>(utf8);
    std::u16string out;
    // Enough for the whole result: a code point takes no more UTF-16 units than it had UTF-8
    // bytes, four bytes giving two units.
    out.reserve(utf8.size());
    forEachCodePoint(utf8, [&out](char32_t cp) {
        if (cp >= 0x10000) {
            // U+1F600 leaves 0xF600, whose upper bits 0x3D give D83D and lower ten bits 0x200 give
            // DE00.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    });
    return out;
}

std::string Utf::toUtf8(std::u16string_view utf16) {
    if (plainAscii(utf16)) return copyAscii<std::string>(utf16);
    std::string out;
    // Only a starting size, as one unit can need three bytes.
    out.reserve(utf16.size());
    forEachCodePoint(utf16, [&out](char32_t cp) { appendUtf8(out, cp); });
    return out;
}

int32_t Utf::textHash(std::u16string_view utf16) {
    // Unsigned, because the hash is meant to wrap and signed overflow is undefined. "ab" gives 31
    // * 97 + 98 = 3105.
    uint32_t h = 0;
    for (char16_t u : utf16) h = 31u * h + u;
    return static_cast<int32_t>(h);
}

int32_t Utf::textHash(std::string_view utf8) {
    uint32_t h = 0;
    bool ascii = true;
    for (char c : utf8) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
        h = 31u * h + static_cast<unsigned char>(c);
    }
    // A byte from 0x80 up makes the partial hash useless, so the whole text is converted and
    // hashed from its start.
    return ascii ? static_cast<int32_t>(h) : textHash(toUtf16(utf8));
}

}  // namespace zarto::sys::util
