/*
 * Pins down the exact text a TabbedStream builds: indentation, line ends, escaped element text and
 * number forms. Values are written in sequence and the accumulated text is compared as a whole, so
 * a stray character from one call shows in the final comparison.
 */
#include "zarto/sys/util/TabbedStream.h"

#include <limits>

#include <gtest/gtest.h>

#include "support/DebugText.h"

using zarto::sys::util::TabbedStream;

TEST(TabbedStream, IndentAndLineEnds) {
    TabbedStream s;
    EXPECT_EQ(s.toString(), "");
    s.tab();  // level 0: nothing
    // Each level adds two spaces, so level 3 gives six; a negative level adds none.
    s.level = 3;
    s.tab();
    EXPECT_EQ(s.toString(), "      ");
    s.level = -1;  // after an unbalanced lowering
    s.tab();
    EXPECT_EQ(s.toString(), "      ");

    TabbedStream t;
    t.writeCR("");
    t.writeBooleanCR(false);
    t.writeBoolean(true);
    t.writeCR(" x");
    EXPECT_DEBUG_TEXT(t.toString(), "\rFalse\rTrue x\r");
    t.write("more");  // the text stays usable after toString
    EXPECT_DEBUG_TEXT(t.toString(), "\rFalse\rTrue x\rmore");
}

TEST(TabbedStream, ElementTextEscapes) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"Fish & Chips", "Fish &amp; Chips"},
        {"a<b", "a&lt;b"},
        {"a>b", "a&gt;b"},
        {"caf\xC3\xA9", "caf&#xe9;"},
        {"", ""},
        {"\xE2\x82\xAC", "&#x20ac;"},
        {"\xF0\x9F\x98\x80", "&#x1f600;"},  // one reference for the whole code point
        {"\x7F\xC2\x80", "\x7F&#x80;"},
        {"\"it's\"\r\t", "\"it's\"\r\t"},  // quotes and control characters pass unchanged
    };
    for (const Case& c : cases) {
        TabbedStream s;
        // Escaping by number starts at U+0080, so 0x7F passes as it is.
        s.writeUTF8(std::string_view(c.in));
        EXPECT_EQ(s.toString(), c.out) << c.in;
    }

    TabbedStream u;
    // The UTF-16 form holds U+1F600 as two surrogates, which must still give one reference.
    u.writeUTF8(std::u16string_view(u"caf\u00e9 \U0001F600 <&>"));
    EXPECT_EQ(u.toString(), "caf&#xe9; &#x1f600; &lt;&amp;&gt;");
}

TEST(TabbedStream, NumberForms) {
    TabbedStream s;
    s.write(int32_t{-42});
    s.write("|");
    s.write(int32_t{0});
    s.write("|");
    s.write(3.0);
    s.write("|");
    s.write(-0.004);
    s.write("|");
    s.write(0.125);
    s.write("|");
    // Doubles get two decimals, rounded half up on their shortest digits: 2.675 gives 2.68
    // although the stored binary value lies slightly below it.
    s.write(2.675);
    s.write("|");
    s.write(std::numeric_limits<double>::quiet_NaN());
    s.write("|");
    s.write(-std::numeric_limits<double>::infinity());
    EXPECT_EQ(s.toString(), "-42|0|3.00|-0.00|0.13|2.68|NaN|-Infinity");
}
