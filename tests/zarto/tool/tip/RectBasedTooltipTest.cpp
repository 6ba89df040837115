// The drag tools (rectangle, ellipse, line, text box) through the facade on
// fake panels: a book of three Letter pages in the two-page view. At zoom 1
// the first spread shows page 1 at display (-121, 4) to (491, 796) and page
// 2 at (509, 4) to (1121, 796), their frames meeting at x = 500, the view
// reaching from (-139, -14) to (1139, 814); a display point (x, y) on page 1
// is (x + 121, y - 4) in its units. At zoom 2 page 1 starts at (-742, -392).
// The second spread shows page 3 where page 1 was and a shadow page (4)
// beside it.
#include "zarto/tool/tip/RectBasedTooltip.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/PanelFakes.h"
#include "support/RecordingContext.h"
#include "zarto/doc/core/part/Cell.h"
#include "zarto/doc/core/part/Path.h"
#include "zarto/doc/core/part/SubPath.h"
#include "zarto/doc/core/text/TextCanvas.h"
#include "zarto/doc/core/text/VisibleLine.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/doc/core/tree/CorePage.h"
#include "zarto/op/core/OperationsManager.h"
#include "zarto/tool/tip/Tool.h"

using namespace zarto::doc::core;
using zarto::doc::supp::ZrtColor;
using zarto::sys::actions::UserActions;
using zarto::test::Desk;
using zarto::test::RecordingBookPanel;
using zarto::test::RecordingContext;

namespace {

const zarto::doc::events::CoreMouseEvent kMouse{};

// The first or (with `second`) the second spread of a fresh book, at a zoom,
// with an empty undo stack.
struct Board {
    explicit Board(double zoom = 1.0, bool second = false) {
        d.open("/docs/a.zrt", {3});
        d.ua.twoPageModeAction();
        d.ua.zoomAction(zoom);
        if (second) d.ua.pageRightAction();
        d.opMan().markSaved();
        book = d.ua.activeBook();
    }
    RecordingBookPanel& panel() const { return *d.root.activeFake()->active; }
    CorePage& page(int32_t number) const { return book->pageFrameAt(number); }
    std::vector<Part*> parts(int32_t number) const {
        std::vector<Part*> all;
        page(number).forEachChild([&all](DocComposite& c) {
            if (auto* p = dynamic_cast<Part*>(&c)) all.push_back(p);
        });
        return all;
    }
    int32_t steps() const { return d.opMan().count(); }
    void press(double x, double y) { d.ua.mousePressedUA(kMouse, x, y); }
    void moveTo(double x, double y) { d.ua.mouseDraggedUA(kMouse, x, y); }
    void release(double x, double y) { d.ua.mouseReleasedUA(kMouse, x, y); }
    void drag(double x, double y, double x2, double y2) {
        press(x, y);
        moveTo((x + x2) / 2, (y + y2) / 2);
        moveTo(x2, y2);
        release(x2, y2);
    }

    Desk d;
    CoreBook* book = nullptr;
};

using Command = void (UserActions::*)();

struct Rect {
    double x, y, x2, y2;
};

}  // namespace

TEST(RectBasedTooltip, ADragMakesOnePartOnThePageUnderItsMiddleOrNothing) {
    struct Case {
        const char* what;
        Command tool;
        double zoom;
        bool second;     // on the second spread
        Rect drag;       // display points: press, then the last drag point
        int32_t onPage;  // -1: nothing made
        const char* kind;
        Rect made;  // page units
    };
    const Case cases[] = {
        {"rectangle",
         &UserActions::activateRectangleTool,
         1,
         false,
         {100, 100, 300, 250},
         0,
         "Rect",
         {221, 96, 421, 246}},
        {"ellipse",
         &UserActions::activateEllipseTool,
         1,
         false,
         {100, 100, 300, 250},
         0,
         "Ellipse",
         {221, 96, 421, 246}},
        {"text box", &UserActions::activateTextTool, 1, false, {100, 100, 300, 250}, 0, "Cell", {221, 96, 421, 246}},
        {"from the bottom right",
         &UserActions::activateRectangleTool,
         1,
         false,
         {300, 250, 100, 100},
         0,
         "Rect",
         {221, 96, 421, 246}},
        {"exactly 10 by 10",
         &UserActions::activateRectangleTool,
         1,
         false,
         {100, 100, 110, 110},
         0,
         "Rect",
         {221, 96, 231, 106}},
        {"9.99 wide", &UserActions::activateRectangleTool, 1, false, {100, 100, 109.99, 110}, -1, "", {}},
        {"9.99 high", &UserActions::activateEllipseTool, 1, false, {100, 100, 110, 109.99}, -1, "", {}},
        {"a click", &UserActions::activateTextTool, 1, false, {100, 100, 100, 100}, -1, "", {}},
        {"15 pixels at zoom 2", &UserActions::activateRectangleTool, 2, false, {100, 100, 115, 115}, -1, "", {}},
        {"20 pixels at zoom 2",
         &UserActions::activateRectangleTool,
         2,
         false,
         {100, 100, 120, 120},
         0,
         "Rect",
         {421, 246, 431, 256}},
        {"over page 2 from page 1's middle",
         &UserActions::activateRectangleTool,
         1,
         false,
         {300, 100, 600, 300},
         0,
         "Rect",
         {421, 96, 721, 296}},
        {"on page 2",
         &UserActions::activateEllipseTool,
         1,
         false,
         {600, 100, 800, 300},
         1,
         "Ellipse",
         {91, 96, 291, 296}},
        {"on page 3",
         &UserActions::activateRectangleTool,
         1,
         true,
         {100, 100, 300, 250},
         2,
         "Rect",
         {221, 96, 421, 246}},
        {"on the shadow page", &UserActions::activateRectangleTool, 1, true, {600, 100, 800, 300}, -1, "", {}},
        {"in the grey left of the frames",
         &UserActions::activateRectangleTool,
         1,
         false,
         {-138.5, 100, -127.5, 300},
         -1,
         "",
         {}},
        {"the last point outside the view",
         &UserActions::activateRectangleTool,
         1,
         false,
         {300, 100, 1150, 300},
         -1,
         "",
         {}},
        {"the press outside the view", &UserActions::activateEllipseTool, 1, false, {-145, 100, 200, 300}, -1, "", {}},
    };
    for (const Case& c : cases) {
        Board b(c.zoom, c.second);
        (b.d.ua.*c.tool)();
        const int32_t before = b.steps();
        b.drag(c.drag.x, c.drag.y, c.drag.x2, c.drag.y2);
        for (int32_t n = 0; n < 3; ++n)
            EXPECT_EQ(b.parts(n).size(), n == c.onPage ? 1u : 0u) << c.what << ", page " << n + 1;
        EXPECT_EQ(b.steps(), before + (c.onPage >= 0 ? 1 : 0)) << c.what;
        EXPECT_EQ(b.d.opMan().isModified(), c.onPage >= 0) << c.what;
        // The tool stays; nothing is selected.
        EXPECT_FALSE(b.d.ua.atLeastOnePartSelected()) << c.what;
        EXPECT_FALSE(b.d.ua.isSelectionTool()) << c.what;
        if (c.onPage < 0) continue;
        Part& p = *b.parts(c.onPage).front();
        EXPECT_EQ(p.shortName(), c.kind) << c.what;
        const Ref<RectDouble> r = p.boundary().rect();
        EXPECT_DOUBLE_EQ(r->x, c.made.x) << c.what;
        EXPECT_DOUBLE_EQ(r->y, c.made.y) << c.what;
        EXPECT_DOUBLE_EQ(r->x2, c.made.x2) << c.what;
        EXPECT_DOUBLE_EQ(r->y2, c.made.y2) << c.what;
    }
}

TEST(RectBasedTooltip, UndoTakesThePartOffAndRedoPutsTheSameOneBackOnTop) {
    Board b;
    b.d.ua.activateRectangleTool();
    b.drag(100, 100, 300, 250);
    b.drag(150, 150, 350, 300);
    ASSERT_EQ(b.parts(0).size(), 2u);
    Part* first = b.parts(0)[0];
    Ref<Part> second(b.parts(0)[1]);
    b.d.ua.undoAction();
    EXPECT_EQ(b.parts(0), std::vector<Part*>{first});
    EXPECT_EQ(second->parent(), nullptr);
    b.d.ua.redoAction();
    EXPECT_EQ(b.parts(0), (std::vector<Part*>{first, second.get()}));
    EXPECT_GT(second->zOrder(), first->zOrder());
    // A new step drops the redo branch, and with it the only other hold on the part.
    b.d.ua.undoAction();
    b.drag(400, 400, 450, 450);
    EXPECT_EQ(second->refCount(), 1);
}

TEST(RectBasedTooltip, TheLineRunsFromThePressToTheLastDragPointAClickMakingOneOfNoLength) {
    struct Case {
        Rect drag;
        Rect ends;  // page units: the move, then the line's end
    };
    for (const Case c :
         {Case{{300, 250, 100, 100}, {421, 246, 221, 96}}, Case{{200, 200, 200, 200}, {321, 196, 321, 196}},
          Case{{100, 300, 103, 301}, {221, 296, 224, 297}}}) {
        Board b;
        b.d.ua.activateLineTool();
        b.drag(c.drag.x, c.drag.y, c.drag.x2, c.drag.y2);
        ASSERT_EQ(b.parts(0).size(), 1u) << c.drag.x;
        auto* line = dynamic_cast<Path*>(b.parts(0).front());
        ASSERT_TRUE(line);
        ASSERT_EQ(line->pathBoundary().count(), 1);
        const SubPath& figure = line->pathBoundary().subPath(0);
        ASSERT_EQ(figure.count(), 2);
        EXPECT_TRUE(dynamic_cast<const MoveSegment*>(&figure.segment(0)));
        EXPECT_TRUE(dynamic_cast<const LineSegment*>(&figure.segment(1)));
        EXPECT_DOUBLE_EQ(figure.segment(0).x2(), c.ends.x) << c.drag.x;
        EXPECT_DOUBLE_EQ(figure.segment(0).y2(), c.ends.y) << c.drag.x;
        EXPECT_DOUBLE_EQ(figure.segment(1).x2(), c.ends.x2) << c.drag.x;
        EXPECT_DOUBLE_EQ(figure.segment(1).y2(), c.ends.y2) << c.drag.x;
        EXPECT_EQ(b.steps(), 2);  // the tool switch and the line
    }
    // Off a page, or pressed outside the view, nothing is made.
    Board b;
    b.d.ua.activateLineTool();
    b.drag(-135, 100, -135, 100);
    b.drag(-150, 100, 100, 100);
    EXPECT_TRUE(b.parts(0).empty());
    EXPECT_EQ(b.steps(), 1);
}

TEST(RectBasedTooltip, ATextBoxIsAnEmptyCellWithItsFirstLineMeasured) {
    Board b;
    b.d.ua.activateTextTool();
    b.drag(100, 100, 300, 250);
    ASSERT_EQ(b.parts(0).size(), 1u);
    Cell* cell = b.parts(0).front()->asCell();
    ASSERT_TRUE(cell && cell->textCanvas());
    auto* first = dynamic_cast<VisibleLine*>(cell->textCanvas()->topLine()->nextLine());
    ASSERT_TRUE(first);
    EXPECT_EQ(first->nextLine(), cell->textCanvas()->bottomLine());
    EXPECT_GT(first->boundary().w(), 0.0);
}

TEST(RectBasedTooltip, EachMoveRepaintsTheOldAndNewFrameAndPaintsOnceTheFrameTruncatedAndBlue) {
    Board b;
    b.d.ua.activateRectangleTool();
    RecordingBookPanel& panel = b.panel();
    b.press(100.7, 100.2);
    panel.repaints.clear();
    const int paints = panel.paints;
    b.moveTo(200.9, 150.6);
    ASSERT_EQ(panel.repaints.size(), 2u);
    const Rect asked[] = {{99.7, 99.2, 102.7, 102.2}, {99.7, 99.2, 202.9, 152.6}};
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_DOUBLE_EQ(panel.repaints[i].x, asked[i].x) << i;
        EXPECT_DOUBLE_EQ(panel.repaints[i].y, asked[i].y) << i;
        EXPECT_DOUBLE_EQ(panel.repaints[i].x2, asked[i].x2) << i;
        EXPECT_DOUBLE_EQ(panel.repaints[i].y2, asked[i].y2) << i;
    }
    EXPECT_EQ(panel.paints, paints + 1);
    // Backwards past the press: the frame spans both points, whole units.
    b.moveTo(50.5, -3.5);
    EXPECT_EQ(panel.paints, paints + 2);
    RecordingContext gc;
    b.d.adapter().tool()->paint(gc, RectDouble(0, 0, 1000, 800));
    ASSERT_EQ(gc.frames.size(), 1u);
    EXPECT_EQ(gc.frames[0].first.x, 50);
    EXPECT_EQ(gc.frames[0].first.y, -3);
    EXPECT_EQ(gc.frames[0].first.x2, 100);
    EXPECT_EQ(gc.frames[0].first.y2, 100);
    EXPECT_EQ(gc.frames[0].second, 1.0);
    EXPECT_EQ(gc.frameColors[0], ZrtColor(0, 0, 255, 255));
    // Escape changes nothing, during the drag or after it.
    b.d.ua.tooltip()->escapeAction();
    b.moveTo(300, 250);
    b.release(300, 250);
    b.d.ua.tooltip()->escapeAction();
    EXPECT_TRUE(b.d.ua.isRectTool());
    EXPECT_EQ(b.parts(0).size(), 1u);
    EXPECT_EQ(b.steps(), 2);
    RecordingContext after;
    b.d.adapter().tool()->paint(after, RectDouble(0, 0, 1000, 800));
    EXPECT_TRUE(after.frames.empty());
    // A refused gesture records nothing, but its release paints at once:
    // nothing else would take the frame off the screen.
    b.press(400, 400);
    b.moveTo(405, 405);
    const int beforeRelease = panel.paints;
    b.release(405, 405);
    EXPECT_EQ(panel.paints, beforeRelease + 1);
    EXPECT_EQ(b.steps(), 2);
}

TEST(RectBasedTooltip, ADragOrReleaseThatNoPressOfTheToolBeganDoesNothing) {
    Board b;
    b.d.ua.activateRectangleTool();
    b.moveTo(300, 250);
    b.release(300, 250);
    // Pressed in the ellipse tool, dragged and released in the rectangle
    // tool; leaving a tool ends its gesture.
    b.d.ua.activateEllipseTool();
    b.press(100, 100);
    b.moveTo(200, 200);
    b.d.ua.activateRectangleTool();
    b.moveTo(300, 250);
    b.release(300, 250);
    b.d.ua.activateEllipseTool();
    b.moveTo(300, 250);
    b.release(300, 250);
    EXPECT_TRUE(b.parts(0).empty());
    EXPECT_FALSE(b.d.opMan().isModified());
}
