/*
 * Checks BookStyle and FillStyle, two interned value styles. newBookStyle and newFillStyle answer
 * the registered object for a set of values, while the plain constructors and makeRef build a
 * style outside the table that getExistingStyle can lead back to the registered one. Equality and
 * hash have to agree for that search to work, so both are checked on the same pairs. The table is
 * shared by the tests, so the refusal test compares its size before and after and expects no fixed
 * number.
 */
#include "zarto/doc/core/style/BookStyle.h"

#include <cstring>

#include <gtest/gtest.h>

#include "zarto/doc/core/style/FillStyle.h"
#include "zarto/sys/util/Errors.h"

using namespace zarto::doc::core;
using zarto::doc::supp::ZrtColor;
using zarto::sys::util::InvalidArgument;

// The last check asks for the default's own four values and must get the default itself, so the
// preset has to be in the table that newBookStyle searches.
TEST(BookStyle, DefaultStyle) {
    const auto& def = BookStyle::defaultStyle();
    EXPECT_EQ(def->numOfColumns(), 1);
    EXPECT_EQ(def->pageScrollDirection(), "horz");
    EXPECT_EQ(def->preferredView(), 5);
    EXPECT_EQ(def->pageGap(), 18.0);
    EXPECT_TRUE(def->isRegistered());
    EXPECT_EQ(def->toString(), "cols = 1 horz");
    EXPECT_EQ(def->shortName(), "BookStyle");
    EXPECT_EQ(BookStyle::newBookStyle(1, "horz", 5, 18.0), def);
}

// No style is changed in place. A switch reads the four values of one style, swaps the direction
// and asks newBookStyle for the result: horz leads to a second object with vert, and the next
// switch finds the default again.
TEST(BookStyle, SwitchingTheDirectionTwiceGivesBackTheDefault) {
    const auto& def = BookStyle::defaultStyle();
    EXPECT_EQ(def->otherPageScrollDirection(), "vert");
    auto vert = BookStyle::newBookStyle(def->numOfColumns(), def->otherPageScrollDirection(), def->preferredView(),
                                        def->pageGap());
    EXPECT_NE(vert, def);
    EXPECT_EQ(vert->pageScrollDirection(), "vert");
    EXPECT_EQ(vert->otherPageScrollDirection(), "horz");
    EXPECT_EQ(BookStyle::newBookStyle(vert->numOfColumns(), vert->otherPageScrollDirection(), vert->preferredView(),
                                      vert->pageGap()),
              def);
    // Any other text has no opposite.
    EXPECT_EQ(BookStyle(1, "Horz", 5, 18.0).otherPageScrollDirection(), std::nullopt);
    EXPECT_EQ(BookStyle(1, "", 5, 18.0).otherPageScrollDirection(), std::nullopt);
}

TEST(BookStyle, ChangingTheColumnsKeepsTheRest) {
    const auto& def = BookStyle::defaultStyle();
    // newBookStyle takes all four values, so a caller that changes one has to pass on the other
    // three from the old style.
    auto three = BookStyle::newBookStyle(3, def->pageScrollDirection(), def->preferredView(), def->pageGap());
    EXPECT_EQ(three->numOfColumns(), 3);
    EXPECT_EQ(three->pageScrollDirection(), "horz");
    EXPECT_EQ(three->preferredView(), 5);
    EXPECT_EQ(three->pageGap(), 18.0);
    EXPECT_EQ(three->toString(), "cols = 3 horz");
}

TEST(BookStyle, InterningAndEquality) {
    // Both temporaries live to the end of the statement, so whichever style is made first is still
    // held while the other is asked for.
    EXPECT_EQ(BookStyle::newBookStyle(2, "vert", 1, 18.0), BookStyle::newBookStyle(2, "vert", 1, 18.0));
    EXPECT_NE(BookStyle::newBookStyle(2, "vert", 1, 18.0), BookStyle::newBookStyle(2, "vert", 1, 18.5));

    struct Case {
        BookStyle a, b;
        bool equal;
    };
    // 0.0 and -0.0 are equal as numbers though their top bits differ. The hash reads the low word
    // of the gap, which is 0 for both, so the rule that equal styles hash alike still holds. An
    // absent direction is not the same as an empty one.
    const Case cases[] = {
        {{1, "horz", 5, 18.0}, {1, "horz", 5, 18.0}, true},
        {{1, "horz", 5, 0.0}, {1, "horz", 5, -0.0}, true},
        {{1, "horz", 5, 18.0}, {2, "horz", 5, 18.0}, false},
        {{1, "horz", 5, 18.0}, {1, "vert", 5, 18.0}, false},
        {{1, "horz", 5, 18.0}, {1, "horz", -1, 18.0}, false},
        {{1, "horz", 5, 18.0}, {1, "horz", 5, 18.5}, false},
        // The preferred view and the column count must not be exchangeable.
        {{2, "horz", 3, 18.0}, {3, "horz", 2, 18.0}, false},
        {{0, std::nullopt, 0, 0.0}, {0, std::nullopt, 0, 0.0}, true},
        {{0, std::nullopt, 0, 0.0}, {0, "", 0, 0.0}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.a.toString() + " | " + c.b.toString());
        EXPECT_EQ(c.a.equals(c.b), c.equal);
        EXPECT_EQ(c.b.equals(c.a), c.equal);
        if (c.equal) {
            EXPECT_EQ(c.a.hashCode(), c.b.hashCode());
        }
    }
    // equals accepts any style and must answer false for another class, even when both hold
    // nothing but empty values.
    EXPECT_FALSE(BookStyle(0, std::nullopt, 0, 0.0).equals(FillStyle(std::nullopt, 0.0)));
}

// The sums are done in uint32_t because they overflow: unsigned values wrap, while signed overflow
// is undefined. The final cast gives the signed number that hashCode returns. The weights in d are
// 31 cubed, 31 squared, 31 and 1.
TEST(BookStyle, Hash) {
    // 31 * (31 * (31 * (d + 527) + v) + n) + g, g the low word of the gap's bits.
    const uint32_t d = 'h' * 29791u + 'o' * 961u + 'r' * 31u + 'z';
    const uint32_t g = 0;  // 18.0 is 0x4032000000000000
    EXPECT_EQ(BookStyle(1, "horz", 5, 18.0).hashCode(),
              static_cast<int32_t>(31u * (31u * (31u * (d + 527u) + 5u) + 1u) + g));
    const double gap = 18.3;  // a gap whose low word is not zero
    // memcpy reads the bits of the double without breaking the aliasing rules, and the cast to
    // uint32_t keeps the low 32 of them. With 18.0 that word is 0, so a gap such as 18.3 is needed
    // to show that the gap takes part in the hash.
    uint64_t bits;
    std::memcpy(&bits, &gap, sizeof bits);
    EXPECT_EQ(BookStyle(1, "horz", 5, gap).hashCode(),
              static_cast<int32_t>(31u * (31u * (31u * (d + 527u) + 5u) + 1u) + static_cast<uint32_t>(bits)));
}

TEST(BookStyle, RefusesFewerThanOneColumnOrNoDirection) {
    // The four refused calls must leave nothing behind in the table. The smallest int32_t is
    // written as a subtraction because 2147483648 does not fit an int.
    const size_t before = BookStyle::existingStyles().size();
    for (int32_t columns : {0, -1, -2147483647 - 1})
        EXPECT_THROW(BookStyle::newBookStyle(columns, "horz", 5, 18.0), InvalidArgument) << columns;
    EXPECT_THROW(BookStyle::newBookStyle(1, std::nullopt, 5, 18.0), InvalidArgument);
    EXPECT_EQ(BookStyle::existingStyles().size(), before);
    // Other directions and view codes are stored as they are.
    auto odd = BookStyle::newBookStyle(1, "diagonal", -1, 18.0);
    EXPECT_EQ(odd->pageScrollDirection(), "diagonal");
    EXPECT_EQ(odd->preferredView(), -1);
}

TEST(BookStyle, CopiesReInternAndClonesAreEmpty) {
    auto registered = BookStyle::newBookStyle(4, "vert", 2, 36.0);
    // makeRef goes round the table, so this is a second object with equal values. getExistingStyle
    // answers the registered one and leaves the copy unregistered, so a caller has to go on with
    // the result and not with the copy.
    auto copy = makeRef<BookStyle>(4, "vert", 2, 36.0);
    EXPECT_EQ(copy->getExistingStyle(), Ref<const Style>(registered));
    EXPECT_FALSE(copy->isRegistered());

    // newClone keeps the class but none of the values. The clone has no columns and no direction,
    // which newBookStyle would refuse, and hashCode still has to cope with the absent direction.
    auto clone = refCast<BookStyle>(registered->newClone());
    EXPECT_FALSE(clone->isRegistered());
    EXPECT_EQ(clone->pageScrollDirection(), std::nullopt);
    EXPECT_EQ(clone->numOfColumns(), 0);
    EXPECT_EQ(clone->preferredView(), 0);
    EXPECT_EQ(clone->pageGap(), 0.0);
    EXPECT_EQ(clone->toString(), "cols = 0 null");
    EXPECT_EQ(clone->hashCode(), clone->hashCode());
}

// The flag belongs to the object and not to its values: outside equals registered but is not in
// the table, so its flag stays set.
TEST(BookStyle, InitWriteFlagClearsOnlyRegisteredStyles) {
    auto registered = BookStyle::newBookStyle(5, "vert", 3, 9.0);
    auto outside = makeRef<BookStyle>(5, "vert", 3, 9.0);
    registered->writeFlag(true);
    outside->writeFlag(true);
    BookStyle::defaultStyle()->writeFlag(true);
    BookStyle::initWriteFlag();
    EXPECT_FALSE(registered->writeFlag());
    EXPECT_FALSE(BookStyle::defaultStyle()->writeFlag());
    EXPECT_TRUE(outside->writeFlag());
}

TEST(FillStyle, EqualityIgnoresAlpha) {
    const ZrtColor red(255, 0, 0, 255);
    const ZrtColor redHalf(255, 0, 0, 128);
    struct Case {
        FillStyle a, b;
        bool equal;
    };
    // An absent colour differs from ZrtColor(0, 0, 0, 0), so absence has to be compared on its own
    // and not as a packed 0.
    const Case cases[] = {
        {{red, 1.0}, {redHalf, 1.0}, true}, {{std::nullopt, 1.0}, {std::nullopt, 1.0}, true},
        {{red, 0.0}, {red, -0.0}, true},    {{std::nullopt, 1.0}, {ZrtColor(0, 0, 0, 0), 1.0}, false},
        {{red, 1.0}, {red, 0.5}, false},    {{red, 1.0}, {ZrtColor(254, 0, 0, 255), 1.0}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.a.toString() + " | " + c.b.toString());
        EXPECT_EQ(c.a.equals(c.b), c.equal);
        EXPECT_EQ(c.b.equals(c.a), c.equal);
        if (c.equal) {
            EXPECT_EQ(c.a.hashCode(), c.b.hashCode());
        }
    }
    // Because alpha does not count, redHalf finds the style made with red, and the caller gets
    // alpha 255 although it passed 128.
    auto first = FillStyle::newFillStyle(red, 0.75);
    auto second = FillStyle::newFillStyle(redHalf, 0.75);
    EXPECT_EQ(second, first);
    EXPECT_EQ(second->fillColor()->alpha(), 255);
}

// The expected hash works out as 31 * 527 = 16337, plus 3392903, which is 3409240.
TEST(FillStyle, TextHashAndClone) {
    EXPECT_EQ(FillStyle(std::nullopt, -55.0).toString(), " Fill -55.0 Fill color null Rotation = ");
    EXPECT_EQ(FillStyle(ZrtColor(255, 255, 255, 255), 1.0).toString(), " Fill 1.0 Fill color #FFFFFF Rotation = ");
    // 31 * (527 + f) + h: 1.0 has a zero low word; "null" hashes to 3392903.
    EXPECT_EQ(FillStyle(std::nullopt, 1.0).hashCode(), static_cast<int32_t>(31u * 527u + 3392903u));
    EXPECT_EQ(FillStyle(std::nullopt, 1.0).shortName(), "FillStyle");

    auto style = FillStyle::newFillStyle(ZrtColor(1, 2, 3, 255), 2.0);
    auto copy = makeRef<FillStyle>(ZrtColor(1, 2, 3, 255), 2.0);
    EXPECT_EQ(copy->getExistingStyle(), Ref<const Style>(style));
    auto clone = refCast<FillStyle>(style->newClone());
    EXPECT_FALSE(clone->fillColor());
    EXPECT_EQ(clone->fill(), 0.0);
    EXPECT_FALSE(clone->isRegistered());

    style->writeFlag(true);
    FillStyle::initWriteFlag();
    EXPECT_FALSE(style->writeFlag());
}
