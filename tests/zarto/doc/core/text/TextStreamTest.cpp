#include "zarto/doc/core/text/TextStream.h"

#include <gtest/gtest.h>

using namespace zarto::doc::core;

TEST(TextStream, WhiteSpaceIsAFixedTableOfCodePoints) {
    // Every code unit, against the table written out by hand.
    auto expected = [](char32_t c) {
        static const char32_t white[] = {9,      10,     11,     12,     13,     28,     29,     30,     31,
                                         0x20,   0x1680, 0x2000, 0x2001, 0x2002, 0x2003, 0x2004, 0x2005, 0x2006,
                                         0x2008, 0x2009, 0x200A, 0x2028, 0x2029, 0x205F, 0x3000};
        for (char32_t w : white)
            if (w == c) return true;
        return false;
    };
    int count = 0;
    for (char32_t c = 0; c <= 0xFFFF; ++c) {
        const bool got = TextStream::isWhiteSpace(static_cast<char16_t>(c));
        EXPECT_EQ(got, expected(c)) << std::hex << static_cast<uint32_t>(c);
        count += got ? 1 : 0;
    }
    EXPECT_EQ(count, 25);
    // The no-break spaces and the zero-width characters are no white space;
    // nor are the next-line character and the byte-order mark, which some
    // libraries count.
    for (char16_t c : {u'\u00A0', u'\u2007', u'\u202F', u'\u200B', u'\u0085', u'\uFEFF', u'\u180E'})
        EXPECT_FALSE(TextStream::isWhiteSpace(c)) << static_cast<int>(c);
}
