/*
 * Runs tip switches, document edits, undo and redo through the tool and reads the outcome from
 * three places: the current tip, the top index of the operation manager and the journal of the
 * fixture's tips. A switch asked of the current tip becomes an operation in the same list as an
 * edit, so one undo steps back over either kind. The top index is -1 when all is undone, while the
 * topmost index still counts the operations that can be redone. A new operation after an undo
 * drops those, together with the references they hold.
 */
#include "zarto/tool/tip/Tool.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "support/AppStandIns.h"
#include "support/TestLogger.h"
#include "zarto/app/core/BookAdapter.h"

using namespace zarto::doc::core;
using zarto::sys::actions::Tooltip;
using zarto::test::AppFixture;
using zarto::test::RecordingTip;

namespace {

// A document change: the bare operation counts as one.
struct Edit : zarto::op::core::Operation {};

// A change whose undo and redo fail while `failing` is set.
struct Stuck : zarto::op::core::Operation {
    // Set by the test after the operation has run, so that one object can run well, fail on the
    // way back and later recover.
    bool failing = false;
    void midUndo() override {
        if (failing) throw std::runtime_error("cannot be undone");
    }
    void midRedo() override {
        if (failing) throw std::runtime_error("cannot be redone");
    }
};

}  // namespace

TEST(Tool, ItsOwnSevenTipsAreMadeOnceAndFindTheTool) {
    zarto::test::RecordingBookPanel panel;
    panel.shown = CoreBook::brandNew();
    auto adapter = zarto::app::core::BookAdapter::pageViewAdapter(panel);
    zarto::tool::tip::Tool& tool = *adapter->tool();
    const std::pair<Tooltip*, const char*> tips[] = {{tool.defaultTip(), "BookSelection"},
                                                     {tool.textBoxTip(), "TextBoxTooltip"},
                                                     {tool.rectangleTip(), "RectangleTooltip"},
                                                     {tool.lineTip(), "LineTooltip"},
                                                     {tool.ellipseTip(), "EllipseTooltip"},
                                                     {tool.eyeHelperTip(), "EyeHelperTooltip"},
                                                     {tool.pathTip(), "PathTooltip"}};
    for (auto [tip, label] : tips) {
        // A null tip has to end the test here, because the checks below dereference it.
        ASSERT_TRUE(tip) << label;
        EXPECT_EQ(tip->shortName(), label);
        EXPECT_EQ(tip->tool(), &tool) << label;
        EXPECT_EQ(tip->book(), panel.shown.get()) << label;
    }
    EXPECT_EQ(tool.currentTip(), tool.defaultTip());
    EXPECT_EQ(tool.adapter(), adapter.get());
}

TEST(Tool, ASwitchIsUndoneAndRedoneWithItsFocusCalls) {
    AppFixture f;
    f.tool().currentTip()->activateRectangleTool();
    ASSERT_EQ(f.opMan().count(), 1);
    EXPECT_EQ(f.tool().currentTip(), &f.tip("rect"));
    // Drops the calls of the first switch, so that the comparison sees just those of the undo.
    f.journal.clear();
    f.tool().undoAction();
    EXPECT_EQ(f.tool().currentTip(), &f.tip("select"));
    // The tip being left gets both its calls before the tip being entered gets its own.
    EXPECT_EQ(f.journal,
              (std::vector<std::string>{"rect loseFocus", "rect deactivate", "select takeFocus", "select activate"}));
    f.tool().redoAction();
    EXPECT_EQ(f.tool().currentTip(), &f.tip("rect"));
}

TEST(Tool, SwitchesNeverNeedSavingAndTheTopFollowsUndoAndRedo) {
    AppFixture f;
    EXPECT_FALSE(f.tool().needSave());
    // An empty list counts as being at the top.
    EXPECT_TRUE(f.tool().opManAtTop());
    f.tool().currentTip()->activateLineTool();
    f.tool().currentTip()->activateSelectionTool();
    EXPECT_FALSE(f.tool().needSave());
    f.opMan().exec(makeRef<Edit>());
    EXPECT_TRUE(f.tool().needSave());
    EXPECT_TRUE(f.tool().opManAtTop());
    f.tool().undoAction();
    // Top index 1 of 2: the two switches are still done, but they don't count as something to
    // save.
    EXPECT_FALSE(f.tool().needSave());
    EXPECT_FALSE(f.tool().opManAtTop());
    f.tool().redoAction();
    EXPECT_TRUE(f.tool().needSave());
    EXPECT_TRUE(f.tool().opManAtTop());
    f.tool().undoAllAction();
    // The list holds three operations, the switches at 0 and 1 and the edit at 2. Undoing all
    // passes below the first to -1, redoing all ends at 2.
    EXPECT_EQ(f.opMan().topIndex(), -1);
    EXPECT_EQ(f.tool().currentTip(), &f.tip("select"));
    f.tool().redoAllAction();
    EXPECT_EQ(f.opMan().topIndex(), 2);
}

// Undo all and redo all stop at a step that fails, which stays where it is,
// instead of trying it again for ever.
TEST(Tool, UndoAllAndRedoAllStopAtAStepThatFails) {
    AppFixture f;
    zarto::test::ScopedTestLogger quiet;
    f.opMan().exec(makeRef<Edit>());
    auto stuck = makeRef<Stuck>();
    f.opMan().exec(stuck);
    f.opMan().exec(makeRef<Edit>());
    stuck->failing = true;
    f.tool().undoAllAction();
    // The edit at 2 was undone, the stuck one at 1 threw and stayed done.
    EXPECT_EQ(f.opMan().topIndex(), 1);
    stuck->failing = false;
    f.tool().undoAllAction();
    EXPECT_EQ(f.opMan().topIndex(), -1);
    stuck->failing = true;
    f.tool().redoAllAction();
    // From -1 the edit at 0 is redone, then the stuck one at 1 throws and stays undone.
    EXPECT_EQ(f.opMan().topIndex(), 0);
    // One report for each of the two runs that stopped; the undo all between them, with the flag
    // off, adds none.
    EXPECT_EQ(quiet.reports().size(), 2u);
}

TEST(Tool, UndoAndRedoWithNothingToDoChangeNothing) {
    AppFixture f;
    f.tool().undoAction();
    f.tool().redoAction();
    EXPECT_EQ(f.opMan().topIndex(), -1);
    f.tool().currentTip()->activateTextTool();
    f.tool().redoAction();  // at the top already
    f.tool().redoAllAction();
    EXPECT_EQ(f.opMan().topIndex(), 0);
    f.tool().undoAction();
    f.journal.clear();
    f.tool().undoAction();  // nothing left
    f.tool().undoAllAction();
    EXPECT_TRUE(f.journal.empty());
    EXPECT_EQ(f.opMan().topIndex(), -1);
    // The undone switch stays in the list and can still be redone.
    EXPECT_EQ(f.opMan().topMostIndex(), 0);
}

TEST(Tool, DroppingTheRedoBranchFreesTheTipsItsOperationsHeld) {
    AppFixture f;
    bool freed = false;
    struct Watched : RecordingTip {
        // The flag lies outside the tip, since it is read after the tip is gone.
        bool* freed;
        explicit Watched(bool* f) : freed(f) {}
        ~Watched() override { *freed = true; }
    };
    {
        // This reference ends with the block, so from there on the tip lives by the tool and the
        // operation alone.
        auto tip = makeRef<Watched>(&freed);
        f.tool().execChangeTipOperation(*tip);
    }
    EXPECT_FALSE(freed);  // the current tip and the operation hold it
    f.tool().undoAction();
    EXPECT_FALSE(freed);  // the undone operation may still be redone
    // A new switch replaces the undone one in the list, and with that operation goes the last
    // reference to the tip.
    f.tool().currentTip()->activateLineTool();
    EXPECT_TRUE(freed);
}
