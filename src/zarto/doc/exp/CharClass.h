#pragma once
// The character classes of the formula scanner, by the Unicode general
// category of one UTF-16 code unit. A surrogate is never a letter, so a
// character outside the Basic Multilingual Plane starts no identifier.
#include <cstddef>
#include <cstdint>

namespace zarto::doc::exp {

struct CharClass {
    // Categories Lu, Ll, Lt, Lm and Lo.
    static bool isLetter(char16_t c);
    // The letters and category Nd (decimal digits of any script).
    static bool isLetterOrDigit(char16_t c);

    // The version of the Unicode data the table was generated from.
    static const char* const UNICODE_VERSION;

    enum Kind : uint8_t { kLetter, kDigit };
    struct Range {
        char16_t first;
        char16_t last;
        Kind kind;
    };
    // Generated (CharClassTable.cpp): ascending, non-overlapping.
    static const Range RANGES[];
    static const size_t RANGE_COUNT;
};

}  // namespace zarto::doc::exp
