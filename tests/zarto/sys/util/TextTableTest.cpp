#include "zarto/sys/util/TextTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zarto::sys::util {
namespace {

// Texts that are easy to take for one another: empty, prefixes, the same
// units in another order, a unit of 0 inside, a character outside the Basic
// Multilingual Plane and its halves alone.
TEST(TextTable, EachTextFindsItsOwnNumberAndAnAbsentTextNone) {
    struct Case {
        std::u16string text;
        double value;
    };
    const std::vector<Case> kept = {
        {u"", 1.5},           {u"a", 2.0},      {u"ab", 3.25},
        {u"ba", 4.0},         {u"abc", -5.0},   {std::u16string(u"a\0b", 3), 6.0},
        {u"\U0001F600", 7.0}, {u"\xD83D", 8.0}, {u"caf\u00e9", 9.0},
    };
    const std::vector<std::u16string> absent = {u"b", u"abcd", u"A", std::u16string(u"a\0", 2), u"\xDE00", u"cafe"};
    TextTable t;
    EXPECT_EQ(t.find(u"a"), nullptr);
    for (const Case& c : kept) t.insert(c.text, c.value);
    EXPECT_EQ(t.size(), kept.size());
    for (const Case& c : kept) {
        const double* v = t.find(c.text);
        ASSERT_NE(v, nullptr) << c.text.size();
        EXPECT_EQ(*v, c.value);
    }
    for (const std::u16string& a : absent) EXPECT_EQ(t.find(a), nullptr) << a.size();
    // A text kept again keeps the new number, once.
    t.insert(u"ab", 30.0);
    EXPECT_EQ(t.size(), kept.size());
    EXPECT_EQ(*t.find(u"ab"), 30.0);
    EXPECT_EQ(*t.find(u"ba"), 4.0);
}

TEST(TextTable, ManyTextsStayFoundAsTheTableGrowsAndNoneAfterItIsCleared) {
    const auto text = [](int i) {
        return u"w" + std::u16string(1, static_cast<char16_t>(u'a' + i % 26)) + u"-" +
               std::u16string(1, static_cast<char16_t>(0x4E00 + i));
    };
    TextTable t;
    constexpr int kTexts = 5000;
    for (int i = 0; i < kTexts; ++i) {
        t.insert(text(i), i * 0.5);
        // The first text stays found through every growth.
        ASSERT_NE(t.find(text(0)), nullptr) << i;
    }
    EXPECT_EQ(t.size(), static_cast<size_t>(kTexts));
    for (int i = 0; i < kTexts; ++i) {
        const double* v = t.find(text(i));
        ASSERT_NE(v, nullptr) << i;
        EXPECT_EQ(*v, i * 0.5) << i;
    }
    EXPECT_EQ(t.find(text(kTexts)), nullptr);
    t.clear();
    EXPECT_EQ(t.size(), 0u);
    EXPECT_EQ(t.find(text(0)), nullptr);
    t.insert(text(7), 1.0);
    EXPECT_EQ(*t.find(text(7)), 1.0);
    EXPECT_EQ(t.find(text(8)), nullptr);
}

// A text is looked up through a view, often into a longer text (a word in
// its paragraph): only its own units may count, whatever stands after them,
// for every length around the blocks the units are taken in.
TEST(TextTable, ATextIsFoundByItsOwnUnitsWhateverFollowsItsView) {
    const std::u16string kept = u"abcdefghijkl";
    const std::u16string askedIn = std::u16string(u"abcdefghijk") + u"\u00e9xyz";
    for (size_t length = 0; length <= 11; ++length) {
        SCOPED_TRACE(length);
        TextTable t;
        t.insert(std::u16string_view(kept).substr(0, length), 1.0 + length);
        const double* v = t.find(std::u16string_view(askedIn).substr(0, length));
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(*v, 1.0 + length);
        // One unit more, or one less, is another text.
        EXPECT_EQ(t.find(std::u16string_view(askedIn).substr(0, length + 1)), nullptr);
        if (length > 0) {
            EXPECT_EQ(t.find(std::u16string_view(kept).substr(0, length - 1)), nullptr);
        }
    }
}

// Texts that differ in one unit only, at each place of a block and past
// it, or only by trailing units of 0, are each their own.
TEST(TextTable, TextsThatDifferInOneUnitOrInTrailingZerosAreEachTheirOwn) {
    std::vector<std::u16string> texts;
    for (size_t length = 1; length <= 9; ++length)
        for (size_t at = 0; at < length; ++at) {
            std::u16string text(length, u'm');
            text[at] = u'n';
            texts.push_back(text);
        }
    for (size_t zeros = 1; zeros <= 5; ++zeros) texts.push_back(u"m" + std::u16string(zeros, u'\0'));
    TextTable t;
    for (size_t i = 0; i < texts.size(); ++i) t.insert(texts[i], static_cast<double>(i));
    EXPECT_EQ(t.size(), texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
        const double* v = t.find(texts[i]);
        ASSERT_NE(v, nullptr) << i;
        EXPECT_EQ(*v, static_cast<double>(i)) << i;
    }
    EXPECT_EQ(t.find(u"m"), nullptr);
    EXPECT_EQ(t.find(std::u16string(9, u'm')), nullptr);
}

}  // namespace
}  // namespace zarto::sys::util
