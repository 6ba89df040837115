/*
 * Checks GraphStyle, an interned style made of a fill colour, a line colour, a line thickness and
 * an opacity. newGraphStyle builds a candidate and answers the registered style with equal values
 * if there is one; the table does not keep a style alive by itself. The four presets are made
 * together on first use and are registered, so tests that count ids or table entries touch
 * nullStyle first. Styles built with makeRef or the constructor stay outside the table until
 * getExistingStyle finds their equal or registers them.
 */
#include "zarto/doc/core/style/GraphStyle.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <vector>

#include "zarto/doc/core/value/Double.h"
#include "zarto/doc/core/value/ObjectType.h"
#include "zarto/doc/core/value/Undefined.h"

using namespace zarto::doc::core;
using zarto::doc::supp::ZrtColor;

namespace {

const ZrtColor kWhite(255, 255, 255, 255);
const ZrtColor kBlack(0, 0, 0, 255);
const ZrtColor kRed(255, 0, 0, 255);
// Same red, green and blue as kRed with another alpha, for the tests that show where alpha counts
// and where it does not.
const ZrtColor kRedHalf(255, 0, 0, 128);
const ZrtColor kBlue(0, 0, 255, 255);

// Compares by identity: an unset property has to answer the shared Undefined object. The size is
// tested first, so singleValue is asked only of a set with one element.
bool isUndefinedOnly(const StyleValuesSet& set) {
    return set.size() == 1 && set.singleValue() == Ref<DataType>(Undefined::UNDEFINED());
}

double numberOf(const StyleValuesSet& set) {
    auto d = refDynCast<const Double>(set.singleValue());
    // NaN is unequal to every number, itself included, so a set that holds no Double makes
    // EXPECT_EQ fail and cannot pass by chance.
    return d ? d->value() : std::numeric_limits<double>::quiet_NaN();
}

}  // namespace

TEST(GraphStyle, PresetsHoldTheirValuesAndAreRegistered) {
    struct Case {
        const Ref<const GraphStyle>& style;
        std::optional<ZrtColor> fill, line;
        double thickness, opacity;
    };
    // The first row shows the values that mean unset: no colours, thickness -88.0 and opacity
    // -55.0. The preset holding them is registered like the other three, so newGraphStyle answers
    // it for these values.
    const Case cases[] = {
        {GraphStyle::nullStyle(), std::nullopt, std::nullopt, -88.0, -55.0},
        {GraphStyle::frameStyle(), kWhite, kBlack, 1.0, 0.0},
        {GraphStyle::clearStyle(), kWhite, kBlack, 0.0, 0.0},
        {GraphStyle::defaultStyle(), kWhite, kBlack, 2.0, 1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style->toString());
        EXPECT_EQ(c.style->fillColor(), c.fill);
        EXPECT_EQ(c.style->lineColor(), c.line);
        EXPECT_EQ(c.style->lineThickness(), c.thickness);
        EXPECT_EQ(c.style->opacity(), c.opacity);
        EXPECT_TRUE(c.style->isRegistered());
        EXPECT_EQ(GraphStyle::newGraphStyle(c.fill, c.line, c.thickness, c.opacity), c.style);
    }
    // Made in their order on first use.
    EXPECT_LT(GraphStyle::nullStyle()->oid(), GraphStyle::frameStyle()->oid());
    // Ids rise with each component made, so comparing them shows the order of creation.
    EXPECT_LT(GraphStyle::frameStyle()->oid(), GraphStyle::clearStyle()->oid());
    EXPECT_LT(GraphStyle::clearStyle()->oid(), GraphStyle::defaultStyle()->oid());
}

TEST(GraphStyle, EqualValuesInternToOneObjectYetEachCallTakesAnId) {
    GraphStyle::nullStyle();  // the class's first use makes the presets
    const int32_t before = CoreComponent::peekOidCounter();
    auto a = GraphStyle::newGraphStyle(kBlue, kRed, 3.25, 0.5);
    auto b = GraphStyle::newGraphStyle(kBlue, kRed, 3.25, 0.5);
    EXPECT_EQ(a, b);
    // With the counter at 40, a takes 40, the candidate for b takes 41 and is dropped, and the
    // counter then reads 42.
    EXPECT_EQ(CoreComponent::peekOidCounter(), before + 2);
    // The survivor keeps the id its candidate took.
    EXPECT_EQ(a->oid(), before);
}

TEST(GraphStyle, DerivingOnePropertyInternsAndDerivingBackGivesTheOriginal) {
    auto base = GraphStyle::newGraphStyle(kBlue, kRed, 4.5, 0.25);
    // Changing one property means passing the three kept values and the new one. base stays held
    // throughout, so going back to 4.5 finds it again and makes no new style.
    auto thicker = GraphStyle::newGraphStyle(base->fillColor(), base->lineColor(), 6.0, base->opacity());
    EXPECT_NE(thicker, base);
    EXPECT_TRUE(thicker->isRegistered());
    EXPECT_EQ(thicker->fillColor(), kBlue);
    EXPECT_EQ(thicker->lineColor(), kRed);
    EXPECT_EQ(thicker->opacity(), 0.25);
    // Back to the old value, and "deriving" to the current value.
    EXPECT_EQ(GraphStyle::newGraphStyle(thicker->fillColor(), thicker->lineColor(), 4.5, thicker->opacity()), base);
    EXPECT_EQ(GraphStyle::newGraphStyle(base->fillColor(), base->lineColor(), base->lineThickness(), base->opacity()),
              base);
}

TEST(GraphStyle, StyleLeavesTheTableWithItsLastHolder) {
    auto& table = GraphStyle::existingStyles();
    // The presets enter the table when they are made, so they must exist before the size is read,
    // or they would count as growth. The values below are used by no other test, so no other
    // holder can disturb the counts.
    GraphStyle::nullStyle();
    const size_t before = table.size();
    auto style = GraphStyle::newGraphStyle(kRed, std::nullopt, 7.75, 0.125);
    auto second = style;
    const int32_t firstId = style->oid();
    EXPECT_EQ(table.size(), before + 1);
    style.reset();
    EXPECT_EQ(table.size(), before + 1);  // still held
    second.reset();
    EXPECT_EQ(table.size(), before);
    auto again = GraphStyle::newGraphStyle(kRed, std::nullopt, 7.75, 0.125);
    EXPECT_NE(again->oid(), firstId);
    EXPECT_EQ(table.size(), before + 1);
}

TEST(GraphStyle, GetExistingStyleOfACopyAnswersTheRegisteredOne) {
    auto registered = GraphStyle::newGraphStyle(kBlue, kBlack, 9.5, 0.75);
    // makeRef goes round the table, so this is a second object with equal values. getExistingStyle
    // answers the registered one and does not enter the copy, since two equal entries would break
    // the rule of one object per value.
    auto copy = makeRef<GraphStyle>(kBlue, kBlack, 9.5, 0.75);
    EXPECT_FALSE(copy->isRegistered());
    EXPECT_TRUE(copy->equals(*registered));
    EXPECT_NE(copy.get(), registered.get());
    EXPECT_EQ(copy->getExistingStyle(), Ref<const Style>(registered));
    EXPECT_FALSE(copy->isRegistered());

    // A copy with no registered equal registers itself.
    Ref<const GraphStyle> lone = makeRef<GraphStyle>(kBlue, kBlack, 9.625, 0.75);
    EXPECT_EQ(lone->getExistingStyle(), Ref<const Style>(lone));
    // The object itself is entered, not a copy of it, so later calls with these values answer
    // lone.
    EXPECT_TRUE(lone->isRegistered());
    EXPECT_EQ(GraphStyle::newGraphStyle(kBlue, kBlack, 9.625, 0.75), lone);

    // All unset answers the preset: no separate all-unset check is needed.
    auto unset = makeRef<GraphStyle>(std::nullopt, std::nullopt, -88.0, -55.0);
    EXPECT_EQ(unset->getExistingStyle(), Ref<const Style>(GraphStyle::nullStyle()));
}

TEST(GraphStyle, NewCloneIsEmptyAndUnregistered) {
    // Only the class is kept. The numbers start at 0.0, not at -88.0 and -55.0, so a clone counts
    // as having a thickness and an opacity and does not equal nullStyle.
    auto clone = refCast<GraphStyle>(GraphStyle::defaultStyle()->newClone());
    EXPECT_FALSE(clone->isRegistered());
    EXPECT_NE(clone->oid(), GraphStyle::defaultStyle()->oid());
    EXPECT_FALSE(clone->fillColor());
    EXPECT_FALSE(clone->lineColor());
    EXPECT_EQ(clone->lineThickness(), 0.0);
    EXPECT_EQ(clone->opacity(), 0.0);
}

TEST(GraphStyle, EqualityComparesColoursByRgbOnlyAndNumbersNumerically) {
    struct Case {
        GraphStyle a, b;
        bool equal;
    };
    // Alpha is ignored for both colours, and swapping fill and line makes a different style. 0.0
    // and -0.0 are equal, so they must hash alike although their bits differ.
    const Case cases[] = {
        {{kRed, kBlack, 2.0, 1.0}, {kRedHalf, kBlack, 2.0, 1.0}, true},
        {{kWhite, kRed, 2.0, 1.0}, {kWhite, kRedHalf, 2.0, 1.0}, true},
        {{std::nullopt, std::nullopt, 2.0, 1.0}, {std::nullopt, std::nullopt, 2.0, 1.0}, true},
        {{std::nullopt, kBlack, 2.0, 1.0}, {kWhite, kBlack, 2.0, 1.0}, false},
        {{kWhite, std::nullopt, 2.0, 1.0}, {kWhite, kBlack, 2.0, 1.0}, false},
        // An absent colour is not black (the packed value 0 would be).
        {{std::nullopt, kBlack, 2.0, 1.0}, {ZrtColor(0, 0, 0, 0), kBlack, 2.0, 1.0}, false},
        {{kWhite, kBlack, 0.0, 1.0}, {kWhite, kBlack, -0.0, 1.0}, true},
        {{kWhite, kBlack, 2.0, 0.25}, {kWhite, kBlack, 2.0, 0.75}, false},
        {{kWhite, kBlack, 2.0, 1.0}, {kWhite, kBlack, 2.5, 1.0}, false},
        {{kWhite, kBlack, 2.0, 1.0}, {kBlack, kWhite, 2.0, 1.0}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.a.toString() + " | " + c.b.toString());
        EXPECT_EQ(c.a.equals(c.b), c.equal);
        EXPECT_EQ(c.b.equals(c.a), c.equal);
        if (c.equal) {
            EXPECT_EQ(c.a.hashCode(), c.b.hashCode());
        }
    }
}

TEST(GraphStyle, InterningWithADifferentAlphaAnswersTheFirstStyle) {
    // first is still held, so the candidate with alpha 128 finds it and is dropped. Whoever asks
    // first settles the alpha that later callers get.
    auto first = GraphStyle::newGraphStyle(kRed, kBlack, 11.0, 0.5);
    auto second = GraphStyle::newGraphStyle(kRedHalf, kBlack, 11.0, 0.5);
    EXPECT_EQ(second, first);
    EXPECT_EQ(second->fillColor()->alpha(), 255);
}

TEST(GraphStyle, StylesThatDifferOnlyInAFractionHashApart) {
    // A hash that truncated the numbers would put each pair in one bucket.
    struct Case {
        GraphStyle a, b;
    };
    // 0.25 and 0.75 both truncate to 0, and 1.5 and 1.0 both to 1. The low word of the bits alone
    // would not do either, as it is 0 for 0.25 and 0.75 alike. The last pair needs the sign in the
    // hash, while -0.0 must still hash like 0.0.
    const Case cases[] = {
        {{kWhite, kBlack, 2.0, 0.25}, {kWhite, kBlack, 2.0, 0.75}},
        {{kWhite, kBlack, 2.0, 0.5}, {kWhite, kBlack, 2.0, 0.501}},
        {{kWhite, kBlack, 0.25, 1.0}, {kWhite, kBlack, 0.75, 1.0}},
        {{kWhite, kBlack, 1.5, 1.0}, {kWhite, kBlack, 1.0, 1.0}},
        {{kWhite, kBlack, -0.5, 1.0}, {kWhite, kBlack, 0.5, 1.0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.a.toString() + " | " + c.b.toString());
        EXPECT_NE(c.a.hashCode(), c.b.hashCode());
    }
    // Out-of-range numbers and NaN hash without undefined behaviour.
    GraphStyle huge(kRed, kRed, 1e300, std::numeric_limits<double>::quiet_NaN());
    // No hash value is fixed for these extremes; the check is that computing it works and gives
    // the same answer twice.
    EXPECT_EQ(huge.hashCode(), huge.hashCode());
}

TEST(GraphStyle, ManyStylesThatDifferOnlyInOpacitySpreadOverTheTable) {
    // Holding the references keeps the styles registered, so that the second loop can find them.
    // The first one, with opacity 0.0, has the values of frameStyle and is therefore that preset.
    std::vector<Ref<const GraphStyle>> held;
    std::set<int32_t> hashes;
    for (int i = 0; i < 1000; ++i) {
        held.push_back(GraphStyle::newGraphStyle(kWhite, kBlack, 1.0, i / 1000.0));
        hashes.insert(held.back()->hashCode());
    }
    // A set drops duplicates, so 1000 entries mean that no two of these styles share a hash.
    EXPECT_EQ(hashes.size(), 1000u);
    // i / 1000.0 gives exactly the same double as in the first loop, so comparing the numbers
    // without a tolerance is enough to find each style.
    for (int i = 0; i < 1000; ++i) EXPECT_EQ(GraphStyle::newGraphStyle(kWhite, kBlack, 1.0, i / 1000.0), held[i]);
}

TEST(GraphStyle, ValueSetsAnswerUndefinedOnlyForTheSentinels) {
    const auto& unset = GraphStyle::nullStyle();
    EXPECT_TRUE(isUndefinedOnly(unset->fillColorSet()));
    EXPECT_TRUE(isUndefinedOnly(unset->lineColorSet()));
    EXPECT_TRUE(isUndefinedOnly(unset->lineThicknessSet()));
    EXPECT_TRUE(isUndefinedOnly(unset->opacitySet()));

    // Zero is a real thickness and a real opacity, so both come back as a Double and not as
    // Undefined.
    GraphStyle zeros(kRedHalf, kBlue, 0.0, 0.0);
    EXPECT_EQ(numberOf(zeros.lineThicknessSet()), 0.0);
    EXPECT_EQ(numberOf(zeros.opacitySet()), 0.0);
    auto fill = refDynCast<const ObjectType>(zeros.fillColorSet().singleValue());
    // ASSERT_TRUE ends the test if the value is no ObjectType; otherwise the next line would go
    // through a null reference.
    ASSERT_TRUE(fill);
    EXPECT_EQ(fill->color(), kRedHalf);  // the colour itself, alpha kept
    auto line = refDynCast<const ObjectType>(zeros.lineColorSet().singleValue());
    ASSERT_TRUE(line);
    EXPECT_EQ(line->color(), kBlue);

    // Only the exact sentinel counts as unset.
    GraphStyle nearSentinels(std::nullopt, std::nullopt, -88.000001, -55.5);
    EXPECT_EQ(numberOf(nearSentinels.lineThicknessSet()), -88.000001);
    EXPECT_EQ(numberOf(nearSentinels.opacitySet()), -55.5);
}

// The text gives the line colour before the fill colour, while the constructor takes the fill
// first. The number after Fill is the opacity, and alpha is not written: kRedHalf comes out as
// #FF0000.
TEST(GraphStyle, Texts) {
    EXPECT_EQ(GraphStyle::defaultStyle()->toString(),
              "Line thickness 2.0 Fill 1.0 Line color #000000 Fill color #FFFFFF Rotation = ");
    EXPECT_EQ(GraphStyle::nullStyle()->toString(),
              "Line thickness -88.0 Fill -55.0 Line color null Fill color null Rotation = ");
    EXPECT_EQ(GraphStyle(kRedHalf, kBlue, 1.0E7, 1.0E-4).toString(),
              "Line thickness 1.0E7 Fill 1.0E-4 Line color #0000FF Fill color #FF0000 Rotation = ");
    EXPECT_EQ(GraphStyle::defaultStyle()->shortName(), "GraphStyle");

    struct Case {
        double thickness;
        const char* svg;
    };
    // The unset thickness is written like any other number, so a caller that must not write
    // -88.0pt has to test for it first.
    const Case cases[] = {{0.5, "0.5pt"}, {18.0, "18.0pt"}, {2.0, "2.0pt"}, {-88.0, "-88.0pt"}};
    for (const auto& c : cases)
        EXPECT_EQ(GraphStyle(std::nullopt, std::nullopt, c.thickness, 1.0).lineThicknessToSVG(), c.svg);
}

// initWriteFlag goes through the table, so it reaches the preset and registered but not outside,
// although outside has the same values as registered.
TEST(GraphStyle, InitWriteFlagClearsOnlyRegisteredStyles) {
    auto registered = GraphStyle::newGraphStyle(kBlack, kBlack, 13.0, 0.5);
    auto outside = makeRef<GraphStyle>(kBlack, kBlack, 13.0, 0.5);
    GraphStyle::defaultStyle()->writeFlag(true);
    registered->writeFlag(true);
    outside->writeFlag(true);
    GraphStyle::initWriteFlag();
    EXPECT_FALSE(GraphStyle::defaultStyle()->writeFlag());
    EXPECT_FALSE(registered->writeFlag());
    EXPECT_TRUE(outside->writeFlag());
}
