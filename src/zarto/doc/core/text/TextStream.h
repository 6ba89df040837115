#pragma once
// Cuts a plain text into tokens: a line feed becomes a paragraph token, a
// run of white space a white-space token, a run of anything else a word.
// White space is a fixed set of code points, the same on every system and
// with every toolkit, so that a pasted text always cuts the same way.
#include <cstdint>

namespace zarto::doc::core {

class TextStream {
public:
    // Tab, line feed, vertical tab, form feed, carriage return; the
    // information separators 28 to 31; the space, line and paragraph
    // separators of Unicode except the no-break spaces U+00A0, U+2007 and
    // U+202F, which keep a word together. Surrogates are never white space.
    static constexpr bool isWhiteSpace(char16_t c) {
        if ((c >= 9 && c <= 13) || (c >= 28 && c <= 31)) return true;
        switch (c) {
            case 0x0020:
            case 0x1680:
            case 0x205F:
            case 0x3000:
            case 0x2028:  // line separator
            case 0x2029:  // paragraph separator
                return true;
            default:
                // The typographic spaces U+2000..U+200A, less the figure space.
                return c >= 0x2000 && c <= 0x200A && c != 0x2007;
        }
    }
};

}  // namespace zarto::doc::core
