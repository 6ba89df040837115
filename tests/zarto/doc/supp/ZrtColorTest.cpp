/*
 * Checks a colour value that packs alpha, red, green and blue into one signed 32-bit number, alpha
 * on top. Colours are made from four channels, from one number or from text. Channels outside 0 to
 * 255 and texts that are no integer literal must end in an exception, not in a changed colour.
 */
#include "zarto/doc/supp/ZrtColor.h"

#include <gtest/gtest.h>

#include "zarto/sys/util/Errors.h"

using zarto::doc::supp::ZrtColor;

TEST(ZrtColor, PackingAndEquality) {
    const ZrtColor white(255, 255, 255, 255);
    // Four channels of 255 set all 32 bits, which reads as -1 in a signed number.
    EXPECT_EQ(white.argb(), -1);
    EXPECT_EQ(white.hashCode(), -1);
    EXPECT_TRUE(white.equals(ZrtColor(0xFFFFFF)));

    const ZrtColor clear(0, 0, 0, 0);
    EXPECT_EQ(clear.argb(), 0);
    EXPECT_FALSE(clear.equals(ZrtColor(0, 0, 0, 255)));
    EXPECT_EQ(ZrtColor(0, 0, 0, 255).argb(), static_cast<int32_t>(0xFF000000u));

    const ZrtColor c(250, 235, 215, 128);
    EXPECT_EQ(c.red(), 250);
    EXPECT_EQ(c.green(), 235);
    EXPECT_EQ(c.blue(), 215);
    EXPECT_EQ(c.alpha(), 128);

    // The one-number form is always opaque, whatever the top byte held.
    EXPECT_EQ(ZrtColor(0x00123456).alpha(), 255);
    EXPECT_EQ(ZrtColor(0x7F123456).argb(), static_cast<int32_t>(0xFF123456u));

    // Alpha counts for equality and hash but is not shown.
    const ZrtColor opaque(250, 235, 215, 255);
    EXPECT_FALSE(c.equals(opaque));
    EXPECT_NE(c.hashCode(), opaque.hashCode());
    EXPECT_EQ(c.toString(), opaque.toString());
    EXPECT_EQ(opaque.toString(), "zarto.doc.supp.ZrtColor[r=250,g=235,b=215]");
}

TEST(ZrtColor, RangeMessageNamesTheBadChannelsAlphaFirst) {
    struct Case {
        int32_t r, g, b, a;
        const char* words;
    };
    // The words follow a fixed order with alpha first, although alpha is the last parameter: -1,
    // 300, 0, 999 gives " Alpha Red Green".
    const Case cases[] = {
        {256, 0, 0, 255, " Red"},
        {-1, 300, 0, 999, " Alpha Red Green"},
        {0, 0, -5, 255, " Blue"},
        {-1, -1, -1, -1, " Alpha Red Green Blue"},
    };
    for (const Case& c : cases) {
        try {
            ZrtColor(c.r, c.g, c.b, c.a);
            ADD_FAILURE() << "no error for" << c.words;
        } catch (const zarto::sys::util::InvalidArgument& e) {
            EXPECT_EQ(std::string(e.what()), std::string("Color parameter outside of expected range:") + c.words);
        }
    }
    EXPECT_NO_THROW(ZrtColor(0, 255, 0, 255));
}

TEST(ZrtColor, DecodeReadsIntegerLiterals) {
    const ZrtColor expected(250, 235, 215, 255);
    // The forms give the same low 24 bits: 250 * 65536 + 235 * 256 + 215 = 16444375, and a leading
    // 0 makes 076565727 octal. In "#1FAEBD7" the bit above them is dropped and alpha is still 255.
    for (const char* text : {"#FAEBD7", "0xFAEBD7", "0XFAEBD7", "16444375", "#1FAEBD7", "076565727"}) {
        const ZrtColor c = ZrtColor::decode(text);
        EXPECT_TRUE(c.equals(expected)) << text << " " << c.toString();
        EXPECT_EQ(c.alpha(), 255) << text;
    }
    // Without a prefix the digits are decimal, so "FAEBD7" fails at its first letter. A leading
    // blank is not skipped.
    for (const char* bad : {"", "FAEBD7", "#GG0000", "blue", " #FAEBD7"})
        EXPECT_THROW(ZrtColor::decode(bad), zarto::sys::util::NumberFormatError) << bad;
}
