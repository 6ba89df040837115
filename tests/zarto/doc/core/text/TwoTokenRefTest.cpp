#include "zarto/doc/core/text/TwoTokenRef.h"

#include <gtest/gtest.h>

#include "support/TextFixture.h"
#include "zarto/doc/core/text/AbsTokenSplitRecord.h"
#include "zarto/doc/core/text/AsciiToken.h"

using namespace zarto::doc::core;
using zarto::test::TextFixture;

namespace {

Ref<TextToken> run(const char16_t* text) { return makeRef<TextToken>(text); }

Ref<RealTokenSplitRecord> record(const Ref<TextToken>& left, const Ref<TextToken>& right, const Ref<TextToken>& cut,
                                 int32_t index) {
    return makeRef<RealTokenSplitRecord>(left, right, makeRef<SeparatorToken>(), cut, index);
}

}  // namespace

// Records of several cuts and joins, some sharing a run or a pair: each
// look-up answers what a walk of the records in their order would.
TEST(TwoTokenRefRecords, LookUpsAnswerTheOldestMatchAndTheLatestStrandedCut) {
    TextFixture f;
    VisibleLine& line = TextFixture::firstLine(f.cell(0, 0, 200, 100));
    const Ref<TextToken> a = run(u"abcd"), b = run(u"wxyz");
    const Ref<TextToken> ab = run(u"ab"), cd = run(u"cd"), abc = run(u"abc"), d = run(u"d");
    const Ref<TextToken> ab2 = run(u"ab"), cd2 = run(u"cd");
    TwoTokenRef sel;
    sel.addSplitRecord(nullptr);
    EXPECT_TRUE(sel.splitRecords().empty());
    const auto first = record(ab, cd, a, 2);
    const auto second = record(abc, d, a, 3);
    const auto other = record(ab2, cd2, b, 2);
    const auto again = record(ab, cd, a, 2);  // the same cut and pair, recorded later
    for (const auto& r : {first, second, other, again}) sel.addSplitRecord(r);
    ASSERT_EQ(sel.splitRecords().size(), 4u);
    EXPECT_EQ(sel.splitRecords()[3], again);

    struct ByCut {
        const TextToken* cut;
        int32_t index;
        RealTokenSplitRecord* expected;
    };
    for (const ByCut& c : {ByCut{a.get(), 2, first.get()}, ByCut{a.get(), 3, second.get()},
                           ByCut{b.get(), 2, other.get()}, ByCut{b.get(), 3, nullptr}, ByCut{ab.get(), 2, nullptr}})
        EXPECT_EQ(sel.findTokenSplitRecord(c.cut, c.index), c.expected) << c.index;

    struct ByPair {
        const TextToken* left;
        const TextToken* right;
        RealTokenSplitRecord* expected;
    };
    for (const ByPair& c : {ByPair{ab.get(), cd.get(), first.get()}, ByPair{abc.get(), d.get(), second.get()},
                            ByPair{cd.get(), ab.get(), nullptr}, ByPair{ab.get(), cd2.get(), nullptr}})
        EXPECT_EQ(sel.findTokenSplitRecord(c.left, c.right), c.expected);

    // The latest record of a run whose pieces are both out of the text.
    EXPECT_EQ(sel.findTokenSplitRecord(a.get()), again.get());
    line.insertBefore(*line.rightPad(), ab);  // the pieces of first and again stand in a line now
    EXPECT_EQ(sel.findTokenSplitRecord(a.get()), second.get());
    line.insertBefore(*line.rightPad(), d);
    EXPECT_EQ(sel.findTokenSplitRecord(a.get()), nullptr);
    EXPECT_EQ(sel.findTokenSplitRecord(b.get()), other.get());
    EXPECT_EQ(sel.findTokenSplitRecord(cd.get()), nullptr);
}
