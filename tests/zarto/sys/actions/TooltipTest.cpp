/*
 * Checks the base behaviour of a tip: its neutral answers, how it reaches its tool, book, window
 * and undo stack, and which commands turn into recorded tip switches. Most tests build a fresh
 * AppFixture, call one tip directly and then compare the tool's current tip, the operation count
 * and the shared journal of tip events. A tip reaches its surroundings through the outermost tip
 * and that tip's tool, so a tip with no tool answers null or empty and its commands do nothing.
 * Operations run as they are recorded, so the tests see the effect of a command at once and call
 * undo on the operation itself.
 */
#include "zarto/sys/actions/Tooltip.h"

#include <gtest/gtest.h>

#include "support/AppStandIns.h"
#include "zarto/doc/core/value/Double.h"
#include "zarto/doc/exec/AbsStyleBasicExec.h"
#include "zarto/op/app/ChangeTipOperation.h"
#include "zarto/sys/actions/AbsActionAgent.h"

using namespace zarto::doc::core;
using zarto::op::app::ChangeTipOperation;
using zarto::sys::actions::Tooltip;
using zarto::test::AppFixture;
using zarto::test::RecordingTip;

namespace {

using Query = bool (Tooltip::*)() const;

// Every boolean query a tip answers, but canPaste (which asks the clipboard).
const std::pair<const char*, Query> kQueries[] = {
    {"atLeastOneCellSelected", &Tooltip::atLeastOneCellSelected},
    {"atLeastOnePageSelected", &Tooltip::atLeastOnePageSelected},
    {"atLeastOnePargSelected", &Tooltip::atLeastOnePargSelected},
    {"atLeastOnePartSelected", &Tooltip::atLeastOnePartSelected},
    {"atLeastOneSpanSelected", &Tooltip::atLeastOneSpanSelected},
    {"canBackspace", &Tooltip::canBackspace},
    {"canBringToFront", &Tooltip::canBringToFront},
    {"canChain", &Tooltip::canChain},
    {"canChainVert", &Tooltip::canChainVert},
    {"canCinchX", &Tooltip::canCinchX},
    {"canCinchY", &Tooltip::canCinchY},
    {"canCopy", &Tooltip::canCopy},
    {"canCut", &Tooltip::canCut},
    {"canDelete", &Tooltip::canDelete},
    {"canDownKey", &Tooltip::canDownKey},
    {"canFitSelection", &Tooltip::canFitSelection},
    {"canGroup", &Tooltip::canGroup},
    {"canLeftKey", &Tooltip::canLeftKey},
    {"canPathFinish", &Tooltip::canPathFinish},
    {"canPerformGeometry", &Tooltip::canPerformGeometry},
    {"canPushToBack", &Tooltip::canPushToBack},
    {"canRadio", &Tooltip::canRadio},
    {"canRightKey", &Tooltip::canRightKey},
    {"canType", &Tooltip::canType},
    {"canUnchain", &Tooltip::canUnchain},
    {"canUngroup", &Tooltip::canUngroup},
    {"canUpKey", &Tooltip::canUpKey},
    {"isEllipseTool", &Tooltip::isEllipseTool},
    {"isEyeHelperTool", &Tooltip::isEyeHelperTool},
    {"isLineTool", &Tooltip::isLineTool},
    {"isPathBezierTool", &Tooltip::isPathBezierTool},
    {"isPathLineTool", &Tooltip::isPathLineTool},
    {"isPathTool", &Tooltip::isPathTool},
    {"isRectTool", &Tooltip::isRectTool},
    {"isSelText", &Tooltip::isSelText},
    {"isSelectionTool", &Tooltip::isSelectionTool},
    {"isTextTool", &Tooltip::isTextTool},
};

// Shared by the tip in a fixture and the loose one, so both must give identical answers. Neutral
// is not zero for the numbers: positions answer -1.0 and the inherited line thickness answers
// -88.0, and a changed default would show here. The query name is streamed so that a failure
// inside the loop says which member broke.
void expectNeutral(const Tooltip& tip) {
    for (const auto& [name, query] : kQueries) EXPECT_FALSE((tip.*query)()) << name;
    EXPECT_EQ(tip.nameOfSelection(), std::nullopt);
    EXPECT_DOUBLE_EQ(tip.xPointValue(), -1.0);
    EXPECT_DOUBLE_EQ(tip.yPointValue(), -1.0);
    EXPECT_DOUBLE_EQ(tip.lineThicknessPartInherited(), -88.0);
}

}  // namespace

TEST(Tooltip, ATipThatOverridesNothingGivesTheNeutralAnswers) {
    AppFixture f;
    expectNeutral(f.tip("select"));
    // Also with nothing behind it: no tool, no parent.
    RecordingTip loose;
    // canPaste is checked apart from the table because it depends on a clipboard; with no tool
    // there is none to ask, and the answer must still be false.
    expectNeutral(loose);
    EXPECT_FALSE(loose.canPaste());
}

// Both values of deletable are tried, so an answer fixed at either true or false would fail one
// half.
TEST(Tooltip, CanBackspaceAnswersCanDelete) {
    RecordingTip tip;
    tip.deletable = true;
    EXPECT_TRUE(tip.canBackspace());
    tip.deletable = false;
    EXPECT_FALSE(tip.canBackspace());
}

// The formats are asked in the order part, page, book, image, and the first yes ends the
// questioning. With only page set, part is asked and refused, page answers true, and the list
// stops at two entries; with only image set, all four are asked.
TEST(Tooltip, CanPasteAsksTheClipboardForEachFormat) {
    struct Case {
        bool part, page, book, image, answer;
        std::vector<std::string> asked;
    } cases[] = {
        {false, false, false, false, false, {"part", "page", "book", "image"}},
        {true, false, false, false, true, {"part"}},
        {false, true, false, false, true, {"part", "page"}},
        {false, false, true, false, true, {"part", "page", "book"}},
        {false, false, false, true, true, {"part", "page", "book", "image"}},
    };
    // A new fixture per row keeps the asked list from carrying over questions of the row before.
    for (const Case& c : cases) {
        AppFixture f;
        f.root.clip.part = c.part;
        f.root.clip.page = c.page;
        f.root.clip.book = c.book;
        f.root.clip.image = c.image;
        EXPECT_EQ(f.tip("select").canPaste(), c.answer);
        EXPECT_EQ(f.root.clip.asked, c.asked);
    }
}

// The chain is handle, selection, marquee, and only the marquee is pushed on the tool. The handle
// therefore has to climb two parents before it can find the tool, and the book, window, operation
// manager and clipboard behind it.
TEST(Tooltip, RoadsOfANestedTipGoThroughTheOutermostTip) {
    AppFixture f;
    // A handle under a part selection under a marquee that the tool made current.
    auto marquee = makeRef<RecordingTip>("marquee");
    auto selection = makeRef<RecordingTip>("selection");
    auto handle = makeRef<RecordingTip>("handle");
    selection->parent(marquee.get());
    handle->parent(selection.get());
    f.tool().push(*marquee);
    // ownTool reports only the tip's own link and stays null here, while tool on the next line
    // finds the marquee's; code that needs the tool from a nested tip must use the latter.
    EXPECT_EQ(handle->ownTool(), nullptr);
    EXPECT_EQ(handle->tool(), &f.tool());
    EXPECT_EQ(&handle->rootTip(), marquee.get());
    EXPECT_EQ(&marquee->rootTip(), marquee.get());
    EXPECT_EQ(handle->book(), f.book.get());
    EXPECT_EQ(handle->win(), &f.window);
    EXPECT_EQ(handle->opMan(), f.pack.manager.get());
    EXPECT_EQ(handle->clipboard(), &f.root.clip);
    const auto books = handle->books();
    ASSERT_EQ(books.size(), 1u);
    EXPECT_EQ(books[0].get(), f.book.get());
    // The three tips are declared after the fixture and so are destroyed before it; the marquee is
    // taken off the tool while both still exist.
    f.tool().pop();
}

TEST(Tooltip, WithoutAToolEveryRoadIsNoneAndEveryCommandDoesNothing) {
    RecordingTip loose("loose");
    RecordingTip primary("primary");
    // Gives escape a tip to return to, so that the absent tool is the one thing left to stop it.
    loose.primary = &primary;
    EXPECT_EQ(loose.tool(), nullptr);
    EXPECT_EQ(loose.book(), nullptr);
    EXPECT_TRUE(loose.books().empty());
    EXPECT_EQ(loose.win(), nullptr);
    EXPECT_EQ(loose.opMan(), nullptr);
    EXPECT_EQ(loose.clipboard(), nullptr);
    // The agent is dereferenced straight away: styleAgent must return an object even without a
    // tool, and that agent then gathers an empty set.
    EXPECT_TRUE(loose.styleAgent(2)->styleSet(zarto::doc::exec::LineThicknessBasicExec()).empty());
    // These calls have no result to compare; they pass by returning without touching the null
    // tool.
    loose.escapeAction();
    loose.changeTipToOp(primary);
    loose.activateSelectionTool();
    loose.activateRectangleTool();
    loose.activatePoly();
    loose.copyBookAction();
    // A tool outside a window has no undo stack: a switch is not made.
    AppFixture f;
    // Cuts the way to the undo stack while the tool itself stays in place. The switch has to be
    // dropped as a whole, since running it unrecorded would leave a change that cannot be undone.
    f.panel->pack = nullptr;
    f.tip("select").activateRectangleTool();
    EXPECT_EQ(f.tool().currentTip(), &f.tip("select"));
}

TEST(Tooltip, EachToolCommandRecordsOneSwitchToItsTip) {
    struct Case {
        void (Tooltip::*command)();
        const char* tip;
    } cases[] = {
        {&Tooltip::activateSelectionTool, "select"}, {&Tooltip::activateTextTool, "text"},
        {&Tooltip::activateRectangleTool, "rect"},   {&Tooltip::activateLineTool, "line"},
        {&Tooltip::activateEllipseTool, "ellipse"},  {&Tooltip::activateEyeHelperTool, "eye"},
    };
    // Each row starts from the select tip in its own fixture, so the count of 1 and the single
    // paint belong to that row's command. The first row switches from select to select and must
    // still record an operation.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tip);
        AppFixture f;
        (f.tip("select").*c.command)();
        EXPECT_EQ(f.tool().currentTip(), &f.tip(c.tip));
        // Asserted rather than expected, because the next line reads operation 0.
        ASSERT_EQ(f.opMan().count(), 1);
        auto* op = dynamic_cast<ChangeTipOperation*>(&f.opMan().at(0));
        ASSERT_NE(op, nullptr);
        EXPECT_EQ(&op->fromTip(), &f.tip("select"));
        EXPECT_EQ(&op->toTip(), &f.tip(c.tip));
        // Switching tools goes on the undo stack but must not mark the document as changed.
        EXPECT_FALSE(op->modifiesDocument());
        // Executing it painted the panel and refreshed the window once.
        EXPECT_EQ(f.panel->paints, 1);
        EXPECT_EQ(f.window.updates, 1);
    }
}

TEST(Tooltip, ChoosingTheCurrentToolAgainStillRecordsOneSwitch) {
    AppFixture f;
    f.tip("select").activateRectangleTool();
    // Drops the entries of the first switch, so the journal compared below holds just the second
    // one.
    f.journal.clear();
    f.tip("rect").activateRectangleTool();
    // Two operations with the top index at 1: the index counts from zero, and the second switch
    // was neither skipped nor merged into the first.
    EXPECT_EQ(f.opMan().count(), 2);
    EXPECT_EQ(f.opMan().topIndex(), 1);
    EXPECT_EQ(f.tool().currentTip(), &f.tip("rect"));
    // The tip is left and entered again.
    EXPECT_EQ(f.journal,
              (std::vector<std::string>{"rect loseFocus", "rect deactivate", "rect takeFocus", "rect activate"}));
    // Undoing it leaves the same tip current.
    f.opMan().at(1).undo();
    EXPECT_EQ(f.tool().currentTip(), &f.tip("rect"));
}

TEST(Tooltip, EscapeReturnsToTheParentPrimaryTipOrDoesNothing) {
    AppFixture f;
    RecordingTip& select = f.tip("select");
    // The marquee writes to the fixture's journal, so an unwanted focus change would show up in
    // the empty check below.
    auto marquee = makeRef<RecordingTip>("marquee", &f.journal);
    f.tool().push(*marquee);
    f.journal.clear();
    marquee->escapeAction();
    // Without a primary tip there is nowhere to go: no operation, no change of current tip and no
    // journal entry.
    EXPECT_EQ(f.opMan().count(), 0);
    EXPECT_EQ(f.tool().currentTip(), marquee.get());
    EXPECT_TRUE(f.journal.empty());

    marquee->primary = &select;
    marquee->escapeAction();
    ASSERT_EQ(f.opMan().count(), 1);
    EXPECT_EQ(f.tool().currentTip(), &select);
    // Undo makes the marquee current again, with the tool as its own.
    f.opMan().at(0).undo();
    EXPECT_EQ(f.tool().currentTip(), marquee.get());
    // The restored marquee must be linked to the tool again, because its own link is what a root
    // tip uses to reach the book and window.
    EXPECT_EQ(marquee->ownTool(), &f.tool());
}

TEST(Tooltip, PathModesSwitchToThePathTipAndLetItChoose) {
    struct Case {
        void (Tooltip::*command)();
        const char* mode;
    } cases[] = {{&Tooltip::activatePoly, "path poly"},
                 {&Tooltip::activateQuad, "path quad"},
                 {&Tooltip::activateBezier, "path bezier"}};
    // The mode entry must be the last in the journal: the switch comes first, and the path tip is
    // told its mode after it has become current.
    for (const Case& c : cases) {
        AppFixture f;
        (f.tip("select").*c.command)();
        EXPECT_EQ(f.tool().currentTip(), &f.tip("path"));
        EXPECT_EQ(f.opMan().count(), 1);
        ASSERT_FALSE(f.journal.empty());
        EXPECT_EQ(f.journal.back(), c.mode);
    }
}

TEST(Tooltip, APathTipWithoutItsOwnModesStopsAfterTheSwitch) {
    AppFixture f;
    // A tool whose path tip keeps the base's activatePoly.
    zarto::tool::tip::Tool::Tips tips;
    // Building the tips by hand makes the path tip a plain one, whose activatePoly is the base
    // version that performs the switch.
    tips.defaultTip = makeRef<RecordingTip>("select");
    tips.pathTip = makeRef<RecordingTip>("plain path");
    // Uses the fixture's adapter, so operations from this second tool land in the fixture's
    // manager and can be counted there.
    auto tool = makeRef<zarto::tool::tip::Tool>(f.adapter.get(), tips);
    tips.pathTip->ownTool(tool.get());
    tool->push(*tips.pathTip);
    tips.pathTip->activatePoly();
    EXPECT_EQ(tool->currentTip(), tips.pathTip.get());
    // The path tip was current beforehand, so the count is the telling check: the base command,
    // reached again through the path tip, must not record a second switch or call itself without
    // end.
    EXPECT_EQ(f.opMan().count(), 1);
}

TEST(Tooltip, CopyBookGoesToTheDefaultTip) {
    AppFixture f;
    f.tip("rect").copyBookAction();
    // The whole journal is this one entry, so the copy is passed to the select tip without making
    // any switch.
    EXPECT_EQ(f.journal, (std::vector<std::string>{"select copyAction"}));
}

TEST(Tooltip, StyleAgentOfTheBaseGathersOverTheBook) {
    AppFixture f;
    // The 3.5 is the thickness the agent must read back from the book's style.
    f.book->graphStyle(GraphStyle::newGraphStyle(std::nullopt, std::nullopt, 3.5, 1.0));
    // The level makes no difference to the base agent: 1, 2 and 5 all yield the book as the single
    // target.
    for (int32_t level : {1, 2, 5}) {
        auto agent = f.tip("select").styleAgent(level);
        ASSERT_EQ(agent->targets().size(), 1u);
        EXPECT_EQ(agent->targets()[0].get(), f.book.get());
        const StyleValuesSet values = agent->styleSet(zarto::doc::exec::LineThicknessBasicExec());
        EXPECT_FALSE(values.isMixed());
        EXPECT_TRUE(values.singleValue()->equals(*makeRef<Double>(3.5)));
    }
}
