// The marquee's and a focused handle's commands through the user-actions
// facade on a fresh three-page book: nudging with the arrow keys, a part
// moving onto the next page, fitting the view, deleting, restacking, the
// console's point editors, and a resize that reflows a text frame. Each
// change is one undo step.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/FakeImage.h"
#include "support/GeometryExpect.h"
#include "support/PanelFakes.h"
#include "support/TextFixture.h"
#include "zarto/doc/core/part/Cell.h"
#include "zarto/doc/core/part/CoreImage.h"
#include "zarto/doc/core/part/Group.h"
#include "zarto/doc/core/part/Path.h"
#include "zarto/doc/core/part/PathSegment.h"
#include "zarto/doc/core/part/RectPart.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/doc/core/tree/CorePage.h"
#include "zarto/op/core/OperationsManager.h"
#include "zarto/tool/sel/Marquee.h"
#include "zarto/tool/sel/SelPolyPoint.h"
#include "zarto/tool/tip/Tool.h"

using namespace zarto::doc::core;
using zarto::doc::events::CoreKeyEvent;
using zarto::test::expectRectNear;
using zarto::tool::sel::Marquee;
using zarto::tool::sel::PartSelection;
using zarto::tool::sel::PointSelection;

namespace {

// The first five are values for keyCode and kShift is one for modifiers. All share one integer
// type, so swapping the two arguments of key() would still compile.
constexpr int32_t kLeft = 37, kUp = 38, kRight = 39, kDown = 40, kDelete = 127, kShift = 1;

// One open three-page book together with the marquee under test. Parts are put straight on a page
// while commands go through the facade, so the undo history holds what a test does and not what it
// sets up.
struct Board {
    explicit Board(double zoom = 1.0) {
        d.open("/docs/a.zrt", {3});
        d.ua.twoPageModeAction();
        d.ua.zoomAction(zoom);
        // Clears the modified state left by opening the book and setting the view, so a later
        // isModified() answers for the test's own command.
        d.opMan().markSaved();
        book = d.ua.activeBook();
    }
    zarto::tool::tip::Tool& tool() const { return *d.adapter().tool(); }
    CorePage& page(int32_t n) const { return book->pageFrameAt(n); }
    // Takes two opposite corners in the page's form units, not a width and height. The part is
    // added to the page directly, which records no undo step; n counts pages from 0.
    Ref<RectPart> rect(double x, double y, double x2, double y2, int32_t n = 0) {
        Ref<RectPart> r = RectPart::brandNew(x, y, x2, y2);
        page(n).add(r);
        return r;
    }
    // A marquee of the parts, the first active, made current.
    Marquee& select(const std::vector<Part*>& parts) {
        // Each call replaces the marquee held by the board, so a reference returned by an earlier
        // select() should not be used after the next one.
        marquee = makeRef<Marquee>();
        marquee->ownTool(&tool());
        marquee->init();
        for (Part* p : parts) marquee->addPart(p);
        tool().push(*marquee);
        return *marquee;
    }
    // Sends the key through the facade, so it reaches whatever tip is current: the marquee after
    // select(), or a handle once a test has put one in its place.
    void key(int32_t code, int32_t modifiers = 0) {
        CoreKeyEvent e;
        e.keyCode = code;
        e.modifiers = modifiers;
        d.ua.keyPressedUA(e);
    }
    // Setup records nothing, so a count of 1 after a command means that the command was recorded
    // as a single step, however many parts it changed.
    int32_t steps() const { return d.opMan().count(); }
    // Returned by reference, so a test can clear the log and then look only at the calls that
    // follow.
    std::vector<std::string>& console() { return d.root.window.console.calls; }
    // Lists the page's direct children that are parts, in the page's own order, back to front. A
    // group appears as one entry and its members do not appear, which the deletion and stacking
    // tests count on.
    std::vector<Part*> parts(int32_t n) const {
        std::vector<Part*> all;
        page(n).forEachChild([&all](DocComposite& c) {
            if (auto* p = c.asPart()) all.push_back(p);
        });
        return all;
    }

    // Declared ahead of marquee and so destroyed after it: the marquee was given a pointer to this
    // desk's tool.
    zarto::test::Desk d;
    // Not owned. It is taken once in the constructor and not refreshed, so it is only good while
    // the desk keeps that same book open.
    CoreBook* book = nullptr;
    Ref<Marquee> marquee;
};

}  // namespace

TEST(MarqueeNudge, ArrowsMoveEveryMemberFiveOrWithShiftOneDisplayPixelEachOneUndoStep) {
    struct Case {
        const char* what;
        double zoom;
        int32_t code, modifiers;
        // Display pixels divided by the zoom: 5 pixels at zoom 1 are 5 units, at zoom 2 they are
        // 2.5.
        double dx, dy;  // in form units
    };
    const Case cases[] = {
        {"Left", 1, kLeft, 0, -5, 0},           {"Shift+Left", 1, kLeft, kShift, -1, 0},
        {"Right", 1, kRight, 0, 5, 0},          {"Up", 1, kUp, 0, 0, -5},
        {"Shift+Down", 1, kDown, kShift, 0, 1}, {"Left at zoom 2 is half a point a pixel", 2, kLeft, 0, -2.5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Board b(c.zoom);
        Ref<RectPart> p = b.rect(100, 100, 150, 140);
        Ref<RectPart> q = b.rect(200, 300, 220, 310);
        b.select({p.get(), q.get()});
        b.key(c.code, c.modifiers);
        expectRectNear(*p->boundary().rect(), 100 + c.dx, 100 + c.dy, 150 + c.dx, 140 + c.dy, "p");
        expectRectNear(*q->boundary().rect(), 200 + c.dx, 300 + c.dy, 220 + c.dx, 310 + c.dy, "q");
        // Two members moved but one step is recorded, so the single undo below has to bring both
        // of them back.
        EXPECT_EQ(b.steps(), 1);
        EXPECT_TRUE(b.d.opMan().isModified());
        EXPECT_EQ(b.tool().currentTip(), b.marquee.get());
        b.d.ua.undoAction();
        expectRectNear(*p->boundary().rect(), 100, 100, 150, 140, "p undone");
        expectRectNear(*q->boundary().rect(), 200, 300, 220, 310, "q undone");
    }
}

TEST(MarqueeNudge, APartMovesOntoTheNextPageOnceItsCentreIsOverItAndUndoTakesItBack) {
    Board b;
    // Where page 0's frame meets page 1's, in display pixels.
    auto* frame0 = dynamic_cast<Block*>(b.page(0).parent());
    ASSERT_NE(frame0, nullptr);
    // The right side of the block around page 0, in display pixels. Which page a part belongs to
    // is decided against this line, so the distances below are all measured from it.
    const double edge = frame0->rectMidderDisp().x2;
    Ref<RectPart> p = b.rect(0, 100, 20, 120);
    // Centred 6 pixels before the edge (zoom 1 shows a point as a pixel).
    const double centre = p->rectMidderDisp().x + 10;
    // The distance is worked out in display pixels but moveBy takes form units. The two agree only
    // because this board stands at zoom 1; another zoom would need a division here. The part still
    // belongs to page 0 afterwards.
    p->boundary().moveBy(edge - 6 - centre, 0);
    // Both rectangles are kept because they serve different checks: the display one can be
    // compared while the part is on another page, the form one once it is back on its first page.
    const RectDouble before = p->rectMidderDisp();
    const RectDouble formBefore = *p->boundary().rect();
    b.select({p.get()});

    // One pixel back puts the centre 7 before the edge, so the two steps of 5 that follow end 2
    // before it and then 3 past it. The page must change on the last step and not sooner.
    b.key(kLeft, kShift);
    EXPECT_EQ(p->page(), &b.page(0));
    b.key(kRight);  // 2 pixels before the edge
    EXPECT_EQ(p->page(), &b.page(0));
    b.key(kRight);  // 3 past it
    ASSERT_EQ(p->page(), &b.page(1));
    // The same place on the screen, 9 pixels right of the start.
    const RectDouble after = p->rectMidderDisp();
    EXPECT_NEAR(after.x, before.x + 9, 1e-9);
    EXPECT_NEAR(after.y, before.y, 1e-9);
    EXPECT_EQ(b.steps(), 3);

    b.d.ua.undoAction();
    EXPECT_EQ(p->page(), &b.page(0));
    // With only the last step undone, the moves of -1 and +5 remain, which is 4 pixels right of
    // the start.
    EXPECT_NEAR(p->rectMidderDisp().x, before.x + 4, 1e-9);
    b.d.ua.undoAction();
    b.d.ua.undoAction();
    expectRectNear(*p->boundary().rect(), formBefore.x, formBefore.y, formBefore.x2, formBefore.y2);
    // Redoes the three steps in a row; the last of them has to move the part onto page 1 again and
    // not merely shift it.
    b.d.ua.redoAllAction();
    EXPECT_EQ(p->page(), &b.page(1));
}

// A chain's lines after each frame of the book is laid out again from
// nothing, page by page, as a file read back is laid out.
std::string freshChainLines(Board& b, Cell& head) {
    // Marking is finished for the whole book before any frame is laid out. Laying out one frame of
    // a chain passes text to the next, so with a single pass a frame could receive text while its
    // old layout still counted as current.
    for (int32_t n = 0; n < b.book->pageCount(); ++n)
        for (Part* p : b.parts(n))
            if (Cell* c = p->asCell()) {
                c->setMetricsPropagate();
                c->textCanvas()->markChanged();
            }
    // This really lays the document out again and does not work on a copy. A caller that wants to
    // compare must take the kept lines before calling.
    for (int32_t n = 0; n < b.book->pageCount(); ++n)
        for (Part* p : b.parts(n))
            if (Cell* c = p->asCell()) c->shift33(nullptr);
    return zarto::test::TextFixture::chainLines(head);
}

TEST(MarqueeMove, AChainedFrameCollapsedOrMovedOntoTheNextPageKeepsTheLayoutAFreshOneGives) {
    // Two chained frames on page 0, the text running on from the head into
    // the tail, which stands with its centre 3 pixels before the edge page 0
    // shares with page 1.
    struct Case {
        const char* what;
        bool tail;  // the tail is the selected frame, else the head
        // Carries out the change on the selected frame, which is passed as the last argument. It
        // must record exactly one step, as the loop undoes and redoes once.
        std::function<void(Board&, Marquee&, Cell&)> act;
        // Whether the frame ends on page 1. Undo has to put it back on page 0 in either case.
        bool rehomed;
    };
    const Case cases[] = {
        {"the head's right edge dragged onto its left", false,
         [](Board&, Marquee& m, Cell& c) {
             // The drag is given in display pixels, so the displayed width is used: moved left by
             // that much, the right edge lands on the left one and the head has no width left for
             // its text.
             PointSelection::dragBy(m.activeSel()->midRight(), m, CoreKeyEvent{}, -c.rectMidderDisp().w, 0);
         },
         false},
        {"the tail nudged over onto the next page", true, [](Board& b, Marquee&, Cell&) { b.key(kRight); }, true},
        {"the tail dragged onto the next page", true,
         [](Board&, Marquee& m, Cell&) {
             // From 3 pixels before the edge, 60 to the right puts the centre 57 past it. The
             // arrow key of the row above only just crosses, ending 2 past.
             PointSelection::dragBy(m.activeSel()->midCenter(), m, CoreKeyEvent{}, 60, 20);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Board b;
        auto* frame0 = dynamic_cast<Block*>(b.page(0).parent());
        ASSERT_NE(frame0, nullptr);
        const double edge = frame0->rectMidderDisp().x2;
        Ref<Cell> head = Cell::brandNew(100, 100, 220, 140);
        Ref<Cell> tail = Cell::brandNew(0, 300, 120, 400);
        b.page(0).add(head);
        b.page(0).add(tail);
        // Moves the tail so that its centre stands 3 before the edge. As in the nudge test,
        // display pixels serve as form units because the zoom is 1.
        tail->boundary().moveBy(edge - 3 - (tail->rectMidderDisp().x + tail->rectMidderDisp().x2) / 2, 0);
        head->chainTo(*tail);
        zarto::test::TextFixture::setText(*head,
                                          u"one two three four five six seven eight nine ten eleven twelve "
                                          u"thirteen fourteen fifteen sixteen seventeen eighteen");
        // Runs after the frames are linked and the text is set, so that what the head cannot hold
        // flows on into the tail.
        head->shift33(nullptr);
        const std::string before = zarto::test::TextFixture::chainLines(*head);
        // Guards the test itself: if all the text fitted into the head, the tail would be empty
        // and moving it would show nothing about the chain's layout.
        ASSERT_NE(zarto::test::TextFixture::lines(*tail), "") << before;

        Cell& moved = c.tail ? *tail : *head;
        Marquee& m = b.select({&moved});
        c.act(b, m, moved);
        ASSERT_EQ(b.steps(), 1);
        EXPECT_EQ(moved.page(), &b.page(c.rehomed ? 1 : 0));
        // Taken before the fresh layout on the next line, which overwrites the lines that the
        // command left behind.
        const std::string kept = zarto::test::TextFixture::chainLines(*head);
        EXPECT_EQ(kept, freshChainLines(b, *head));
        b.d.ua.undoAction();
        EXPECT_EQ(moved.page(), &b.page(0));
        EXPECT_EQ(zarto::test::TextFixture::chainLines(*head), before);
        EXPECT_EQ(zarto::test::TextFixture::chainLines(*head), freshChainLines(b, *head));
        b.d.ua.redoAction();
        // Redo has to reach the same lines as the command did the first time, although the chain
        // was laid out afresh in between.
        EXPECT_EQ(zarto::test::TextFixture::chainLines(*head), kept);
    }
}

TEST(MarqueeFit, FitSelectionZoomsTheMembersFrameToTheCanvasInOneStep) {
    Board b;
    Ref<RectPart> p = b.rect(100, 100, 140, 120);
    Ref<RectPart> q = b.rect(160, 130, 180, 150);
    Marquee& m = b.select({p.get(), q.get()});
    ASSERT_TRUE(m.canFitSelection());
    const double zoom = b.d.adapter().transform().zoom;
    b.d.ua.fitSelectionAction();
    // A change of the view is recorded like a change to a part, so undo below restores the zoom.
    EXPECT_EQ(b.steps(), 1);
    EXPECT_GT(b.d.adapter().transform().zoom, zoom);
    // The frame with its handles fills the 1000 by 800 canvas in the
    // tighter direction (here the width: 80 by 50 points) and lies inside it.
    const RectDouble r = m.rectRepaint();
    // The members span 80 by 50 points. 1000 / 80 is 12.5 and 800 / 50 is 16, so the width sets
    // the limit, and at about 12.5 the height takes some 625 of the 800 pixels. The handles add a
    // little, hence the tolerance.
    EXPECT_NEAR(r.x2 - r.x, 1000, 2);
    EXPECT_LE(r.y2 - r.y, 800);
    EXPECT_GE(r.x, -1);
    EXPECT_LE(r.x2, 1001);
    b.d.ua.undoAction();
    EXPECT_DOUBLE_EQ(b.d.adapter().transform().zoom, zoom);

    Marquee empty;
    EXPECT_FALSE(empty.canFitSelection());
    // Without members there is no point to report, and -1 stands for that in both coordinates.
    EXPECT_EQ(empty.xPointValue(), -1.0);
    EXPECT_EQ(empty.yPointValue(), -1.0);
    EXPECT_EQ(m.xPointValue(), 100);
    EXPECT_EQ(m.yPointValue(), 100);
}

TEST(MarqueeDelete, ThreePartsGoInOneStepAndUndoBringsBackPlacesKeysAndTheMarquee) {
    Board b;
    Ref<RectPart> a = b.rect(10, 10, 20, 20);
    Ref<RectPart> x = b.rect(30, 10, 40, 20);
    Ref<RectPart> c = b.rect(50, 10, 60, 20);
    Ref<RectPart> e = b.rect(70, 10, 80, 20);
    const std::vector<Part*> order = b.parts(0);
    std::vector<int64_t> keys;
    // The keys are noted beside the order, because parts could come back in the right order with
    // different keys and the order check alone would not notice.
    for (Part* p : order) keys.push_back(p->zOrder());
    // Picked in another order than they have on the page, with x left out from between them, so
    // undo cannot pass by simply appending the parts again.
    Marquee& m = b.select({e.get(), a.get(), c.get()});
    ASSERT_TRUE(m.canDelete());

    b.key(kDelete);
    EXPECT_EQ(b.parts(0), std::vector<Part*>{x.get()});
    EXPECT_EQ(m.count(), 0);
    EXPECT_EQ(b.tool().currentTip(), b.tool().defaultTip());
    EXPECT_EQ(b.steps(), 1);

    b.d.ua.undoAction();
    EXPECT_EQ(b.parts(0), order);
    for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(order[i]->zOrder(), keys[i]) << i;
    // Compares addresses: undo brings back the same marquee object that deletion emptied, not a
    // new one with the same members.
    EXPECT_EQ(b.tool().currentTip(), &m);
    ASSERT_EQ(m.count(), 3);
    // The parts come back last first, and the first to come back is active.
    EXPECT_EQ(m.activeSel()->part(), c.get());
    // The parts were picked as e, a, c and return in reverse as c, a, e, so the list after undo is
    // the mirror of the one before.
    EXPECT_EQ(m.selList()[0]->part(), c.get());
    EXPECT_EQ(m.selList()[2]->part(), e.get());

    b.d.ua.redoAction();
    EXPECT_EQ(b.parts(0), std::vector<Part*>{x.get()});
    EXPECT_EQ(b.tool().currentTip(), b.tool().defaultTip());
}

TEST(MarqueeDelete, ChainedFramesGoOnlyAsAWholeChain) {
    Board b;
    std::vector<Ref<Cell>> cells;
    for (int i = 0; i < 3; ++i) {
        cells.push_back(Cell::brandNew(10, 10 + 100 * i, 200, 80 + 100 * i));
        b.page(0).add(cells.back());
    }
    cells[0]->chainTo(*cells[1]);
    cells[1]->chainTo(*cells[2]);
    struct Case {
        const char* what;
        std::vector<int> picked;
        bool canDelete;
    };
    const Case cases[] = {
        {"first two of three", {0, 1}, false}, {"last two of three", {1, 2}, false}, {"all three", {2, 0, 1}, true}};
    // The rows share one board. The refused deletions leave all three frames in place for the next
    // row, so the row that does delete must stay last.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Part*> picked;
        for (int i : c.picked) picked.push_back(cells[static_cast<size_t>(i)].get());
        Marquee& m = b.select(picked);
        EXPECT_EQ(m.canDelete(), c.canDelete);
        EXPECT_EQ(b.d.ua.canDelete(), c.canDelete);
        // The key is pressed in the refused rows too, to show that the command itself holds back
        // and not just that canDelete() says no.
        b.key(kDelete);
        EXPECT_EQ(b.parts(0).size(), c.canDelete ? 0u : 3u);
    }
}

TEST(MarqueeDelete, AGroupGoesOnlyWithEveryFrameItsFramesAreChainedTo) {
    // Frames a -> b -> c chained; each case groups some parts (a group may
    // hold another) and selects the groups and loose parts listed.
    struct Case {
        const char* what;
        std::vector<std::vector<int>> groups;  // 0..2 the frames, 3 a rectangle, 10+i group i
        std::vector<int> picked;
        bool canDelete;
    };
    const Case cases[] = {
        {"a group holding the head, the rest outside", {{0, 3}}, {10}, false},
        {"a group holding the middle frame", {{1, 3}}, {10}, false},
        {"a group holding the tail", {{2, 3}}, {10}, false},
        {"the head two levels deep", {{0, 3}, {10}}, {11}, false},
        {"the group and the other two frames picked", {{1, 3}}, {10, 0, 2}, true},
        {"one group holding the whole chain", {{0, 1, 2}}, {10}, true},
        {"two groups sharing the chain out", {{0, 3}, {1, 2}}, {11, 10}, true},
        {"a nested group and the rest loose", {{2}, {10, 3}}, {0, 11, 1}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Board b;
        std::vector<Ref<Part>> parts;
        for (int i = 0; i < 3; ++i) parts.push_back(Cell::brandNew(10, 10 + 100 * i, 200, 80 + 100 * i));
        parts.push_back(RectPart::brandNew(300, 10, 400, 80));
        for (const Ref<Part>& p : parts) b.page(0).add(p);
        parts[0]->asCell()->chainTo(*parts[1]->asCell());
        parts[1]->asCell()->chainTo(*parts[2]->asCell());
        for (const std::vector<int>& members : c.groups) {
            std::vector<Ref<Part>> gathered;
            // Groups are appended behind the four loose parts, so 10 + i stands for index 4 + i:
            // 11 is parts[5]. A group can therefore only hold groups listed before it in its row.
            for (int i : members) gathered.push_back(parts[static_cast<size_t>(i < 10 ? i : 4 + i - 10)]);
            Ref<Group> g = Group::brandNew();
            g->gather(gathered);
            b.page(0).add(g);
            parts.push_back(g);
        }
        std::vector<Part*> picked;
        for (int i : c.picked) picked.push_back(parts[static_cast<size_t>(i < 10 ? i : 4 + i - 10)].get());
        // Counted after the grouping, since a picked group leaves the page as one entry however
        // many frames it holds.
        const size_t before = b.parts(0).size();
        Marquee& m = b.select(picked);
        EXPECT_EQ(m.canDelete(), c.canDelete);
        EXPECT_EQ(b.d.ua.canDelete(), c.canDelete);
        b.key(kDelete);
        EXPECT_EQ(b.parts(0).size(), c.canDelete ? before - picked.size() : before);
        // A refused deletion must not leave an empty step behind that the user would have to undo.
        EXPECT_EQ(b.steps(), c.canDelete ? 1 : 0);
    }
}

TEST(MarqueeStacking, FrontAndBackMoveOnlyTheActivePartAndRenumberTheKeys) {
    struct Case {
        const char* what;
        int active;  // its place on the page, back to front
        bool front;
        std::vector<int> after;  // the places before, back to front
    };
    const Case cases[] = {{"the second to the front", 1, true, {0, 2, 3, 1}},
                          {"the third to the back", 2, false, {2, 0, 1, 3}},
                          {"the top part to the front", 3, true, {0, 1, 2, 3}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Board b;
        std::vector<Ref<RectPart>> made;
        for (int i = 0; i < 5; ++i) made.push_back(b.rect(10 + 5 * i, 10, 50 + 5 * i, 50));
        // A deleted part leaves a gap in the keys.
        b.page(0).remove(made[2].get());
        const std::vector<Part*> before = b.parts(0);
        ASSERT_EQ(before.size(), 4u);
        // The parts' keys must not already run from 1 to 4, or the check for renumbered keys below
        // would pass without any renumbering.
        ASSERT_NE(before[3]->zOrder(), 4);
        // Another member is selected too and stays where it is.
        Part* active = before[static_cast<size_t>(c.active)];
        // The active part has to come first. The second member is the backmost part, or the next
        // one up if the backmost were the active one, so the same part is not picked twice.
        Marquee& m = b.select({active, before[c.active == 0 ? 1 : 0]});
        ASSERT_TRUE(m.canBringToFront() && m.canPushToBack());
        if (c.front)
            b.d.ua.bringToFrontAction();
        else
            b.d.ua.pushToBackAction();
        std::vector<Part*> wanted;
        for (int i : c.after) wanted.push_back(before[static_cast<size_t>(i)]);
        EXPECT_EQ(b.parts(0), wanted);
        std::vector<int64_t> keys;
        for (Part* p : b.parts(0)) keys.push_back(p->zOrder());
        EXPECT_EQ(keys, (std::vector<int64_t>{1, 2, 3, 4}));
        // This holds for the part that was on top already as well: its order does not change, yet
        // the command is recorded.
        EXPECT_EQ(b.steps(), 1);
        b.d.ua.undoAction();
        EXPECT_EQ(b.parts(0), before);
    }
}

TEST(FocusedHandle, ArrowsMoveTheWholePartAndTheHandleStaysFocused) {
    struct Case {
        const char* what;
        // Handles are numbered row by row from the top left: 4 is the middle, 5 the right edge and
        // 8 the bottom-right corner.
        int handle;
        int32_t code, modifiers;
        double dx, dy;
    };
    const Case cases[] = {{"a corner never resizes", 8, kLeft, 0, -5, 0},
                          {"an edge with Shift", 5, kUp, kShift, 0, -1},
                          {"the middle", 4, kDown, 0, 0, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Board b;
        Ref<RectPart> p = b.rect(100, 100, 150, 140);
        Marquee& m = b.select({p.get()});
        PointSelection& h = *m.activeSel()->handles()[static_cast<size_t>(c.handle)];
        // The handle takes the marquee's place as current tip, so the key goes to the handle.
        // Without this line the marquee would do the moving and the test would repeat the nudge
        // test.
        b.tool().replaceWith(h);
        b.key(c.code, c.modifiers);
        expectRectNear(*p->boundary().rect(), 100 + c.dx, 100 + c.dy, 150 + c.dx, 140 + c.dy);
        EXPECT_EQ(b.tool().currentTip(), &h);
        EXPECT_EQ(b.steps(), 1);
        b.d.ua.undoAction();
        expectRectNear(*p->boundary().rect(), 100, 100, 150, 140, "undone");
        EXPECT_EQ(b.tool().currentTip(), &h);
    }
}

TEST(FocusedHandle, FocusLoadsBothEditorsAndLeavingUnloadsThemButNotOnTheFrameAroundSeveral) {
    Board b;
    Ref<RectPart> p = b.rect(100, 100, 150, 140);
    Ref<Path> path = Path::brandNewLineSegment(200, 200, 260, 230);
    b.page(0).add(path);
    Marquee& m = b.select({p.get(), path.get()});
    using Calls = std::vector<std::string>;
    struct Case {
        const char* what;
        // Points at a handle held by the marquee's own selections, so the marquee must keep its
        // members until the loop is done.
        PointSelection* handle;
        Calls focus;
    };
    const Case cases[] = {
        {"a corner", &m.activeSel()->topLeft(), {"relative", "absolute2"}},
        {"a path point", m.selList()[1]->handles()[PartSelection::kFrameHandles].get(), {"relative", "absolute2"}},
        {"the frame's corner", &m.frameSel().topLeft(), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Makes the marquee current again and only then clears the log, so that each row starts
        // from the same state and sees the marquee's own leaving as its first call.
        b.tool().replaceWith(m);
        b.console().clear();
        b.tool().replaceWith(*c.handle);
        // The marquee's leaving hides its second editor first.
        Calls focus(b.console().begin() + 1, b.console().end());
        EXPECT_EQ(b.console().front(), "unload2");
        EXPECT_EQ(focus, c.focus);
        b.console().clear();
        c.handle->loseFocus();
        // The same for all three rows: the frame's corner loads no editor on focus, but losing
        // focus still unloads both.
        EXPECT_EQ(b.console(), (Calls{"unload", "unload2"}));
    }
}

TEST(FocusedHandle, EachApplyOfAPointEditorIsOneUndoStep) {
    struct Case {
        const char* what;
        bool image;
        int handle;
        bool absolute, preserve;
        double x, y;              // the values applied
        double ex, ey, ex2, ey2;  // the form boundary after, from (100, 100, 200, 150)
    };
    // Where the ratio is kept, the larger factor decides. The image's corner put at (300, 150)
    // asks for width 200 / 100 = 2 and height 50 / 50 = 1, so both double and the bottom ends at
    // 200. For the middle, the point is the new centre: (400, 300) with a size of 100 by 50 gives
    // 350 to 450 and 275 to 325. The right edge takes 30 from x and drops the 99.
    const Case cases[] = {
        {"bottom right of an image keeps its ratio with preserve off", true, 8, true, false, 300, 150, 100, 100, 300,
         200},
        {"top left of an image does not", true, 0, true, false, 50, 90, 50, 90, 200, 150},
        {"bottom right of a rectangle does not", false, 8, true, false, 300, 150, 100, 100, 300, 150},
        {"preserve on keeps a rectangle's ratio at its top left", false, 0, true, true, 0, 100, 0, 50, 200, 150},
        {"the middle moves the part to the point", false, 4, true, false, 400, 300, 350, 275, 450, 325},
        {"the relative editor moves the right edge", false, 5, false, false, 30, 99, 100, 100, 230, 150},
        {"the relative editor on the middle moves it", false, 4, false, false, -10, 20, 90, 120, 190, 170},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Board b;
        Ref<Part> p;
        // The image is given as corner, width and height, the rectangle as two corners; both start
        // as (100, 100, 200, 150), so the table can use one starting frame.
        if (c.image)
            p = CoreImage::brandNew(makeRef<zarto::test::FakeImage>(40, 20), 100, 100, 100, 50);
        else
            p = RectPart::brandNew(100, 100, 200, 150);
        b.page(0).add(p);
        Marquee& m = b.select({p.get()});
        PointSelection& h = *m.activeSel()->handles()[static_cast<size_t>(c.handle)];
        b.tool().replaceWith(h);
        if (c.absolute)
            b.d.ua.pointAbsoluteEditorApplyPressed(c.preserve, c.x, c.y);
        else
            b.d.ua.pointRelativeEditorApplyPressed(c.preserve, c.x, c.y);
        expectRectNear(*p->boundary().rect(), c.ex, c.ey, c.ex2, c.ey2);
        EXPECT_EQ(b.steps(), 1);
        EXPECT_EQ(b.tool().currentTip(), &h);
        b.d.ua.undoAction();
        expectRectNear(*p->boundary().rect(), 100, 100, 200, 150, "undone");
        b.d.ua.redoAction();
        expectRectNear(*p->boundary().rect(), c.ex, c.ey, c.ex2, c.ey2, "redone");
        // Values that are not finite change and record nothing.
        b.d.ua.pointAbsoluteEditorApplyPressed(false, NAN, 5);
        // One coordinate is fine in each of these calls and the other is not, so a single bad
        // value must be enough to drop the whole entry.
        b.d.ua.pointRelativeEditorApplyPressed(false, 5, INFINITY);
        EXPECT_EQ(b.steps(), 1);
        expectRectNear(*p->boundary().rect(), c.ex, c.ey, c.ex2, c.ey2, "after values that are not finite");
    }
}

TEST(FocusedHandle, APathPointTakesTheEditorsValuesInOneStepEach) {
    Board b;
    Ref<Path> path = Path::brandNewLineSegment(200, 200, 260, 230);
    b.page(0).add(path);
    Marquee& m = b.select({path.get()});
    // A part's handles start with those of its frame, so this index is the first one after them,
    // the path's starting point. The cast throws if that handle is of another type.
    auto& h = dynamic_cast<zarto::tool::sel::SelPolyPoint&>(*m.activeSel()->handles()[PartSelection::kFrameHandles]);
    b.tool().replaceWith(h);
    EXPECT_EQ(b.d.ua.tooltip()->xPointValue(), 200);
    b.d.ua.pointAbsoluteEditorApplyPressed(false, 10, 20);
    EXPECT_EQ(h.pathPoint()->x(), 10);
    EXPECT_EQ(h.pathPoint()->y(), 20);
    // Adds to the point instead of replacing it: (10, 20) becomes (15, 15). Asking to keep the
    // ratio has no effect on a single point.
    b.d.ua.pointRelativeEditorApplyPressed(true, 5, -5);
    EXPECT_EQ(h.pathPoint()->x(), 15);
    EXPECT_EQ(h.pathPoint()->y(), 15);
    EXPECT_EQ(b.steps(), 2);
    b.d.ua.undoAction();
    // The first undo takes back only the relative entry, which shows that the two entries were not
    // merged into one step.
    EXPECT_EQ(h.pathPoint()->x(), 10);
    b.d.ua.undoAction();
    EXPECT_EQ(h.pathPoint()->x(), 200);
    EXPECT_EQ(h.pathPoint()->y(), 200);
}

TEST(MarqueeResize, AResizeReflowsTheFramesTextAndUndoRestoresBoundaryAndLines) {
    Board b;
    Ref<Cell> cell = Cell::brandNew(100, 100, 160, 300);
    b.page(0).add(cell);
    zarto::test::TextFixture::setText(*cell, u"one two three four five six");
    cell->shift33(nullptr);
    // Recorded after the layout above, as these lines are what undo must reproduce at the end.
    const std::string narrow = zarto::test::TextFixture::lines(*cell);
    Marquee& m = b.select({cell.get()});
    // The right edge dragged 240 pixels out: the words need fewer lines.
    PointSelection::dragBy(m.activeSel()->midRight(), m, CoreKeyEvent{}, 240, 0);
    expectRectNear(*cell->boundary().rect(), 100, 100, 400, 300);
    EXPECT_NE(zarto::test::TextFixture::lines(*cell), narrow);
    // The new boundary and the reflowed text belong to one step, so the single undo must restore
    // both; a boundary put back over the wide layout would fail the last check.
    EXPECT_EQ(b.steps(), 1);
    b.d.ua.undoAction();
    expectRectNear(*cell->boundary().rect(), 100, 100, 160, 300, "undone");
    EXPECT_EQ(zarto::test::TextFixture::lines(*cell), narrow);
}
