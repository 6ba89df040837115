#include "zarto/sys/util/Utf.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zarto::sys::util {
namespace {

// Each text in both forms, written out unit by unit; plain ASCII and texts
// that leave ASCII at the start, in the middle and at the end.
struct Pair {
    const char* name;
    std::string utf8;
    std::u16string utf16;
};

TEST(Utf, ConvertsBothWaysWhereverTheTextLeavesAscii) {
    const std::vector<Pair> cases{
        {"empty", "", u""},
        {"plain ascii", "box12", {u'b', u'o', u'x', u'1', u'2'}},
        {"ascii control and delete", "\t\x7f", {u'\t', 0x7F}},
        {"two bytes last", "ab\xc3\xa9", {u'a', u'b', 0xE9}},
        {"two bytes first", "\xc3\xa9z", {0xE9, u'z'}},
        {"three bytes inside",
         "a\xe2\x82\xac"
         "b",
         {u'a', 0x20AC, u'b'}},
        {"a pair of surrogates", "x\xf0\x9f\x98\x80", {u'x', 0xD83D, 0xDE00}},
        {"longer than a short string",
         "abcdefghijklmnopq\xc3\xa9",
         {u'a', u'b', u'c', u'd', u'e', u'f', u'g', u'h', u'i', u'j', u'k', u'l', u'm', u'n', u'o', u'p', u'q', 0xE9}},
    };
    for (const Pair& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Utf::toUtf16(c.utf8), c.utf16);
        EXPECT_EQ(Utf::toUtf8(c.utf16), c.utf8);
    }
}

TEST(Utf, BrokenUnitsBecomeTheReplacementCharacter) {
    // A stray continuation byte and a lone surrogate, after ASCII.
    EXPECT_EQ(Utf::toUtf16("a\x80"
                           "b"),
              (std::u16string{u'a', 0xFFFD, u'b'}));
    EXPECT_EQ(Utf::toUtf8(std::u16string{u'a', 0xD800, u'b'}),
              "a\xef\xbf\xbd"
              "b");
}

TEST(Utf, EachUnpairedSurrogateIsOneReplacementCharacter) {
    const std::string fffd = "\xef\xbf\xbd";
    struct Case {
        const char* name;
        std::u16string utf16;
        std::string utf8;
    };
    const Case fromUtf16[] = {
        {"a high one alone", {0xD800}, fffd},
        {"a low one alone", {u'x', 0xDFFF}, "x" + fffd},
        {"a high one last", {u'a', 0xDBFF}, "a" + fffd},
        {"two high ones, then a pair", {0xD83D, 0xD83D, 0xDE00}, fffd + "\xf0\x9f\x98\x80"},
        {"a low one before a high one", {0xDC00, 0xD800}, fffd + fffd},
    };
    for (const Case& c : fromUtf16) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Utf::toUtf8(c.utf16), c.utf8);
    }
    // A surrogate written as three bytes (as a parser expands "&#xd800;")
    // reads as one unit too; a cut sequence is one per byte, as before.
    const std::pair<std::string, std::u16string> fromUtf8[] = {
        {"\xed\xa0\x80", {0xFFFD}},
        {"a\xed\xbf\xbf"
         "b",
         {u'a', 0xFFFD, u'b'}},
        {"\xed\xa0\xbd\xed\xb8\x80", {0xFFFD, 0xFFFD}},
        {"\xed\xa0", {0xFFFD, 0xFFFD}},
    };
    for (const auto& [utf8, utf16] : fromUtf8) EXPECT_EQ(Utf::toUtf16(utf8), utf16) << utf8;
}

}  // namespace
}  // namespace zarto::sys::util
