// The marquee's selection steps on the undo stack: toggling a part, cycling
// and unselecting the active member, and activating a part's member; none
// of them marks the package modified.
#include "zarto/op/sel/MarqueeOperation.h"

#include <gtest/gtest.h>

#include "support/SelectionFixture.h"
#include "zarto/op/core/OperationsManager.h"
#include "zarto/tool/sel/TwoPointSelection.h"
#include "zarto/tool/tip/Tool.h"

using namespace zarto::doc::core;
using zarto::op::sel::ActivatePartOperation;
using zarto::op::sel::CyclePartOperation;
using zarto::op::sel::TogglePartOperation;
using zarto::op::sel::UnselectActivePartOperation;
using zarto::test::SelectionFixture;
using zarto::tool::sel::PartSelection;

namespace {

// A marquee of `n` rectangles (A, B, C, ...) made current on the tool.
struct Current : SelectionFixture {
    // Rectangle i spans x from 10 + 20i to 20 + 20i: A 10 to 20, B 30 to 40, C 50 to 60, so none
    // overlap. The tests count on A, the first added, being the active member at the start.
    explicit Current(int n) {
        for (int i = 0; i < n; ++i) {
            parts.push_back(rect(10 + 20 * i, 10, 20 + 20 * i, 20));
            sels.push_back(marquee->addPart(parts.back().get()));
        }
        f.tool().push(*marquee);
    }
    zarto::op::core::OperationsManager& ops() { return f.opMan(); }
    zarto::sys::actions::Tooltip* current() { return f.tool().currentTip(); }
    // Parts and sels run in parallel: sels[i] is the marquee's selection for parts[i]. Both hold
    // references, so a selection taken out of the marquee lives on here until sels is cleared.
    std::vector<Ref<RectPart>> parts;
    std::vector<Ref<PartSelection>> sels;
};

}  // namespace

// Toggling a part that is already a member takes it out. With the count at 0 the tool falls back
// to its default tip, so undo has two things to restore: the marquee as current tip, and the same
// selection object as its active member.
TEST(MarqueeOperation, TogglingOffTheOnlyPartLeavesTheMarqueeAndUndoBringsItBack) {
    Current c(1);
    c.ops().exec(makeRef<TogglePartOperation>(*c.marquee, *c.parts[0]));
    EXPECT_EQ(c.marquee->count(), 0);
    EXPECT_EQ(c.current(), c.f.tool().defaultTip());
    c.ops().undo();
    EXPECT_EQ(c.current(), c.marquee.get());
    ASSERT_EQ(c.marquee->count(), 1);
    EXPECT_EQ(c.marquee->activeSel(), c.sels[0].get());
    c.ops().redo();
    EXPECT_EQ(c.marquee->count(), 0);
    EXPECT_EQ(c.current(), c.f.tool().defaultTip());
    EXPECT_FALSE(c.ops().isModified());
}

TEST(MarqueeOperation, RedoingAToggleBringsBackTheSameSelection) {
    Current c(1);
    Ref<RectPart> other = c.rect(100, 100, 120, 120);
    c.ops().exec(makeRef<TogglePartOperation>(*c.marquee, *other));
    // Holding a reference keeps the selection alive while it is out of the marquee. A new one
    // could not take its address, so comparing pointers really tells the old selection from a
    // rebuilt one.
    const Ref<PartSelection> made(c.marquee->selectionFor(other.get()));
    ASSERT_NE(made, nullptr);
    const auto* handle = made->handles()[3].get();
    // The second round shows that the state left by a redo can itself be undone and redone.
    for (int round = 0; round < 2; ++round) {
        c.ops().undo();
        EXPECT_EQ(c.marquee->selectionFor(other.get()), nullptr);
        EXPECT_EQ(c.marquee->activeSel(), c.sels[0].get());
        c.ops().redo();
        EXPECT_EQ(c.marquee->selectionFor(other.get()), made.get()) << round;
        EXPECT_EQ(made->handles()[3].get(), handle);
        EXPECT_EQ(made->parent(), c.marquee.get());
    }
    EXPECT_EQ(c.current(), c.marquee.get());
    EXPECT_FALSE(c.ops().isModified());
}

// From A at index 0 the active index is the sum of the steps, wrapped at 3: +1 three times comes
// back to 0, -1 once gives 2, and -1 twice gives 1.
TEST(MarqueeOperation, CyclingWrapsBothWaysAndUndoRestores) {
    struct Case {
        int32_t step;
        int times;
        int activeAfter;  // index among A, B, C
    };
    for (const Case k : {Case{+1, 1, 1}, Case{+1, 2, 2}, Case{+1, 3, 0}, Case{-1, 1, 2}, Case{-1, 2, 1}}) {
        SCOPED_TRACE(std::to_string(k.step) + " x" + std::to_string(k.times));
        Current c(3);
        for (int i = 0; i < k.times; ++i) c.ops().exec(makeRef<CyclePartOperation>(*c.marquee, k.step));
        EXPECT_EQ(c.marquee->activeSel(), c.sels[static_cast<size_t>(k.activeAfter)].get());
        // Takes back the whole run in one call, three steps in the x3 case, and must end at A.
        c.f.tool().undoAllAction();
        EXPECT_EQ(c.marquee->activeSel(), c.sels[0].get());
        EXPECT_FALSE(c.ops().isModified());
    }
}

// Page Up steps forward, from A to B. Two Page Downs then go back to A and wrap round to C. The
// three recorded steps leave topIndex at 2, as it counts from zero. With a single member the keys
// must not record a step at all.
TEST(MarqueeOperation, PageKeysCycleOnlyWithTwoOrMoreMembers) {
    const zarto::sys::actions::Tooltip::KeyEvent key{};
    Current c(3);
    c.marquee->pageUpKey(key);
    EXPECT_EQ(c.marquee->activeSel(), c.sels[1].get());
    c.marquee->pageDownKey(key);
    c.marquee->pageDownKey(key);
    EXPECT_EQ(c.marquee->activeSel(), c.sels[2].get());
    EXPECT_EQ(c.ops().topIndex(), 2);

    Current one(1);
    one.marquee->pageUpKey(key);
    one.marquee->pageDownKey(key);
    EXPECT_FALSE(one.ops().canUndo());
}

// Calls toggle directly in both directions, without the undo stack. With a count of zero there is
// no member to wrap round to, and the active selection has to stay null.
TEST(MarqueeOperation, ACycleWithoutMembersDoesNothing) {
    SelectionFixture s;
    auto cycle = makeRef<CyclePartOperation>(*s.marquee, 1);
    cycle->toggle(1);
    cycle->toggle(-1);
    EXPECT_EQ(s.marquee->activeSel(), nullptr);
}

// The list goes from A, B to B alone, and undo makes it B, A with A active. Undo therefore
// restores the members and the active one but not their order, and code that relies on positions
// must not expect otherwise.
TEST(MarqueeOperation, UnselectingTheActiveLeavesTheNextAndUndoAppendsItActive) {
    Current c(2);
    c.ops().exec(makeRef<UnselectActivePartOperation>(*c.marquee));
    ASSERT_EQ(c.marquee->count(), 1);
    EXPECT_EQ(c.marquee->activeSel(), c.sels[1].get());
    EXPECT_EQ(c.current(), c.marquee.get());
    c.ops().undo();
    ASSERT_EQ(c.marquee->count(), 2);
    EXPECT_EQ(c.marquee->selList()[0].get(), c.sels[1].get());
    EXPECT_EQ(c.marquee->selList()[1].get(), c.sels[0].get());
    EXPECT_EQ(c.marquee->activeSel(), c.sels[0].get());
    c.ops().redo();
    EXPECT_EQ(c.marquee->count(), 1);
    EXPECT_EQ(c.marquee->activeSel(), c.sels[1].get());
    EXPECT_FALSE(c.ops().isModified());
}

TEST(MarqueeOperation, UnselectingTheLastLeavesTheMarqueeThroughControlU) {
    Current c(1);
    // The action records its own step, which is why undo works below without an exec here.
    c.marquee->unselectActiveAction();
    EXPECT_EQ(c.marquee->count(), 0);
    EXPECT_EQ(c.current(), c.f.tool().defaultTip());
    c.ops().undo();
    EXPECT_EQ(c.current(), c.marquee.get());
    EXPECT_EQ(c.marquee->activeSel(), c.sels[0].get());
    c.ops().redo();
    EXPECT_EQ(c.current(), c.f.tool().defaultTip());
}

TEST(MarqueeOperation, ActivatingAPartMakesItsMemberActive) {
    Current c(3);
    // The last argument is the selection that was active before the step, the one undo goes back
    // to.
    c.ops().exec(makeRef<ActivatePartOperation>(*c.marquee, *c.parts[2], c.sels[0].get()));
    EXPECT_EQ(c.marquee->activeSel(), c.sels[2].get());
    c.ops().undo();
    EXPECT_EQ(c.marquee->activeSel(), c.sels[0].get());
    c.ops().redo();
    EXPECT_EQ(c.marquee->activeSel(), c.sels[2].get());
    EXPECT_FALSE(c.ops().isModified());
}

namespace {
// A member that says when it ends.
class EndingSelection : public zarto::tool::sel::TwoPointSelection {
public:
    // Keeps a reference to the caller's flag and writes to it on destruction, so the flag must
    // outlive the selection.
    EndingSelection(Ref<Part> part, bool& ended) : TwoPointSelection(std::move(part)), ended(ended) {}
    ~EndingSelection() override { ended = true; }
    bool& ended;
};
}  // namespace

TEST(MarqueeOperation, AStepKeepsTheSelectionItMovedUntilItsBranchIsDropped) {
    // Declared before the fixture so that it is destroyed after it: a selection still held at the
    // end of the test writes to this flag.
    bool ended = false;
    Current c(1);
    Ref<RectPart> part = c.rect(100, 100, 120, 120);
    {
        // The test's own reference ends with this block. After that the marquee keeps the
        // selection alive, and later the undo steps do.
        auto own = makeRef<EndingSelection>(part, ended);
        c.marquee->removeSel(*c.sels[0]);
        c.marquee->addSel(own);
    }
    c.sels.clear();
    // Unselected, then back by undo, then out of the marquee by another road:
    // only the redo branch holds it.
    c.ops().exec(makeRef<UnselectActivePartOperation>(*c.marquee));
    c.ops().undo();
    ASSERT_EQ(c.marquee->count(), 1);
    c.marquee->removeSel(*c.marquee->activeSel());
    EXPECT_FALSE(ended);
    // A new step drops the branch, and the selection with its handles goes.
    c.ops().exec(makeRef<CyclePartOperation>(*c.marquee, 1));
    // The marquee is empty by now, so the cycle changes nothing in it. What counts is that
    // recording a new step discards the undone one, and with it the last reference.
    EXPECT_TRUE(ended);
}
