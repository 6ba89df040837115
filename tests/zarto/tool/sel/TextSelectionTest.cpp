#include "zarto/tool/sel/TextSelection.h"

#include <gtest/gtest.h>

#include "support/AppStandIns.h"
#include "support/TextFixture.h"
#include "zarto/doc/core/text/VisibleLine.h"
#include "zarto/tool/tip/ParagTip.h"
#include "zarto/tool/tip/SpanTip.h"

using namespace zarto::doc::core;
using zarto::test::TextFixture;
using zarto::tool::sel::TextSelection;

namespace {

struct Fixture {
    Fixture() {
        auto& line = TextFixture::firstLine(cell);
        for (const char16_t* w : {u"one", u"two", u"six"}) {
            auto run = makeRef<zarto::test::SteppingWord>(w);
            runs.push_back(run.get());
            line.insertBefore(*line.rightPad(), std::move(run));
        }
    }
    void set(int a, int32_t offA, int b, int32_t offB) {
        s->refA() = TokenRef(runs[a], offA);
        s->refB() = TokenRef(runs[b], offB);
    }
    TokenRef at(int i, int32_t off) const { return TokenRef(runs[i], off); }

    TextFixture text;
    Cell& cell = text.cell(10, 10, 300, 100);
    std::vector<VisibleToken*> runs;
    Ref<TextSelection> s = makeRef<TextSelection>();
};

}  // namespace

TEST(TextSelection, CollapsesOntoEitherEndWhicheverWayTheRangeWasDrawn) {
    Fixture f;
    for (bool backward : {false, true}) {
        if (backward)
            f.set(2, 1, 0, 2);
        else
            f.set(0, 2, 2, 1);
        EXPECT_EQ(f.s->singleToken(), nullptr);
        EXPECT_EQ(&f.s->activeTextTip(), static_cast<zarto::tool::tip::TextTip*>(&f.s->rangeTip()));
        f.s->mergeFirst();
        EXPECT_EQ(f.s->refA(), f.at(0, 2));
        EXPECT_EQ(f.s->refB(), f.at(0, 2));
        EXPECT_EQ(f.s->singleToken(), f.runs[0]);
        EXPECT_EQ(&f.s->activeTextTip(), static_cast<zarto::tool::tip::TextTip*>(&f.s->caretTip()));
        f.set(0, 2, 2, 1);
        if (backward) f.set(2, 1, 0, 2);
        f.s->mergeLast();
        EXPECT_EQ(f.s->refA(), f.at(2, 1));
        EXPECT_EQ(f.s->refB(), f.at(2, 1));
    }
}

// Left collapses onto the earlier end and steps left from there; right onto
// the later end and steps right; the queries ask the token at that end.
TEST(TextSelection, ArrowMovesCollapseThenStep) {
    Fixture f;
    f.set(1, 2, 0, 1);
    f.s->leftCursor();
    EXPECT_EQ(f.s->refA(), f.at(0, 0));
    EXPECT_EQ(f.s->refB(), f.at(0, 0));
    EXPECT_TRUE(f.s->canRightKey());

    f.set(1, 2, 0, 1);
    f.s->rightCursor();
    EXPECT_EQ(f.s->refA(), f.at(1, 3));
    EXPECT_EQ(f.s->refB(), f.at(1, 3));
    f.s->rightCursor();  // on into the next word, one character after its start
    EXPECT_EQ(f.s->refA(), f.at(2, 1));

    f.set(2, 3, 2, 3);
    EXPECT_FALSE(f.s->canRightKey());
    // One line only: neither up nor down.
    EXPECT_FALSE(f.s->canUpKey());
    EXPECT_FALSE(f.s->canDownKey());
}

TEST(TextSelection, EntersAroundARunOrBehindAToken) {
    Fixture f;
    f.s->enterLeftAndRight(*f.runs[0], *f.runs[1]);
    EXPECT_EQ(f.s->refA(), f.at(0, 0));
    EXPECT_EQ(f.s->refB(), f.at(1, 3));
    f.s->enterRightChar(*f.runs[2]);
    EXPECT_EQ(f.s->refA(), f.at(2, 3));
    EXPECT_TRUE(f.s->isMerged());
}

// The tips hang under the selection and find its tool through it; they let
// go of it when it dies before them.
TEST(TextSelection, ItsTipsReachTheToolThroughIt) {
    zarto::test::AppFixture app;
    Ref<zarto::tool::tip::ParagTip> caret;
    {
        auto s = makeRef<TextSelection>();
        s->ownTool(&app.tool());
        EXPECT_EQ(s->caretTip().selection(), s.get());
        EXPECT_EQ(s->rangeTip().tool(), &app.tool());
        caret = Ref<zarto::tool::tip::ParagTip>(&s->caretTip());
    }
    EXPECT_EQ(caret->selection(), nullptr);
    EXPECT_EQ(caret->tool(), nullptr);
}
