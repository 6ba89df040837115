// The path tool through the facade on fake panels: a book of three Letter
// pages in the two-page view at zoom 1, where a display point (x, y) on page
// 1 is (x + 121, y - 4) in its units (see RectBasedTooltipTest); the second
// spread shows page 3 and a shadow page right of x = 500.
#include "zarto/tool/tip/PathTooltip.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/PanelFakes.h"
#include "support/RecordingContext.h"
#include "zarto/doc/core/part/SubPath.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/doc/core/tree/CorePage.h"
#include "zarto/op/core/OperationsManager.h"
#include "zarto/tool/tip/Tool.h"

using namespace zarto::doc::core;
using zarto::doc::supp::ZrtColor;
using zarto::sys::actions::UserActions;
using zarto::test::Desk;
using zarto::test::RecordingContext;
using zarto::tool::tip::PathTooltip;

namespace {

const zarto::doc::events::CoreMouseEvent kMouse{};

struct Pt {
    double x, y;
};
constexpr Pt A{100, 100}, B{200, 110}, C{210, 220}, D{90, 230}, E{150, 300};

struct Board {
    explicit Board(bool second = false) {
        d.open("/docs/a.zrt", {3});
        d.ua.twoPageModeAction();
        d.ua.zoomAction(1.0);
        if (second) d.ua.pageRightAction();
        d.opMan().markSaved();
        book = d.ua.activeBook();
        tool = dynamic_cast<PathTooltip*>(d.adapter().tool()->pathTip());
    }
    void click(Pt p) {
        d.ua.mousePressedUA(kMouse, p.x, p.y);
        d.ua.mouseReleasedUA(kMouse, p.x, p.y);
    }
    SubPath& figure() const { return tool->subPath(); }
    int32_t index() const { return tool->currentTip().index(); }
    std::vector<Part*> parts(int32_t number) const {
        std::vector<Part*> all;
        book->pageFrameAt(number).forEachChild([&all](DocComposite& c) {
            if (auto* p = dynamic_cast<Part*>(&c)) all.push_back(p);
        });
        return all;
    }
    // The kinds of the figure's segments, one letter each.
    static std::string kinds(const SubPath& f) {
        std::string s;
        for (int32_t i = 0; i < f.count(); ++i) {
            const PathSegment* seg = &f.segment(i);
            s += dynamic_cast<const MoveSegment*>(seg)    ? 'M'
                 : dynamic_cast<const LineSegment*>(seg)  ? 'L'
                 : dynamic_cast<const QuadSegment*>(seg)  ? 'Q'
                 : dynamic_cast<const CubicSegment*>(seg) ? 'C'
                 : dynamic_cast<const CloseSegment*>(seg) ? 'Z'
                                                          : '?';
        }
        return s;
    }

    Desk d;
    CoreBook* book = nullptr;
    PathTooltip* tool = nullptr;
};

using Command = void (UserActions::*)();

}  // namespace

TEST(PathTooltip, ClicksMakeSegmentsByTheModeAndUndoGoesBackOneClickAtATime) {
    struct State {
        const char* kinds;
        int32_t index;
        bool canFinish;
    };
    struct Case {
        const char* mode;
        Command command;
        std::vector<Pt> clicks;
        std::vector<State> after;  // after each click
    };
    const Case cases[] = {
        {"line", &UserActions::activatePoly, {A, B, C}, {{"M", -1, false}, {"ML", -1, true}, {"MLL", -1, true}}},
        {"cubic",
         &UserActions::activateBezier,
         {A, B, C, D},
         {{"M", -1, false}, {"M", 0, false}, {"M", 1, false}, {"MC", -1, true}}},
        {"quadratic", &UserActions::activateQuad, {A, B, C}, {{"M", -1, false}, {"M", 0, false}, {"MQ", -1, true}}},
    };
    for (const Case& c : cases) {
        Board b;
        (b.d.ua.*c.command)();
        b.d.opMan().markSaved();
        ASSERT_TRUE(b.d.ua.isPathTool()) << c.mode;
        for (size_t i = 0; i < c.clicks.size(); ++i) {
            b.click(c.clicks[i]);
            EXPECT_EQ(Board::kinds(b.figure()), c.after[i].kinds) << c.mode << " click " << i;
            EXPECT_EQ(b.index(), c.after[i].index) << c.mode << " click " << i;
            EXPECT_EQ(b.d.ua.canPathFinish(), c.after[i].canFinish) << c.mode << " click " << i;
            // Every click is a change of the package, also before the path is finished.
            EXPECT_TRUE(b.d.opMan().isModified()) << c.mode;
        }
        EXPECT_EQ(b.d.opMan().count(), static_cast<int32_t>(c.clicks.size())) << c.mode;
        // Undo walks the states back, to the empty figure; redo forward again.
        for (size_t i = c.clicks.size(); i-- > 1;) {
            b.d.ua.undoAction();
            EXPECT_EQ(Board::kinds(b.figure()), c.after[i - 1].kinds) << c.mode << " undo to " << i - 1;
            EXPECT_EQ(b.index(), c.after[i - 1].index) << c.mode << " undo to " << i - 1;
        }
        b.d.ua.undoAction();
        EXPECT_EQ(b.figure().count(), 0) << c.mode;
        EXPECT_FALSE(b.d.opMan().isModified()) << c.mode;
        b.d.ua.redoAllAction();
        EXPECT_EQ(Board::kinds(b.figure()), c.after.back().kinds) << c.mode;
        EXPECT_EQ(b.index(), -1) << c.mode;
        // The last segment ends at the last click.
        const PathSegment& last = b.figure().segment(b.figure().count() - 1);
        EXPECT_EQ(last.x2(), c.clicks.back().x) << c.mode;
        EXPECT_EQ(last.y2(), c.clicks.back().y) << c.mode;
    }
}

TEST(PathTooltip, UndoOfTheCompletingClickKeepsTheStepsPointsAndRedoAddsTheSameCurve) {
    Board b;
    b.d.ua.activateBezier();
    for (Pt p : {A, B, C, D}) b.click(p);
    b.d.ua.undoAction();
    EXPECT_EQ(Board::kinds(b.figure()), "M");
    ASSERT_EQ(b.index(), 1);
    const PathTooltip::PathTip& step = b.tool->currentTip();
    EXPECT_EQ(step.x(0), B.x);
    EXPECT_EQ(step.y(0), B.y);
    EXPECT_EQ(step.x(1), C.x);
    EXPECT_EQ(step.y(1), C.y);
    b.d.ua.redoAction();
    ASSERT_EQ(Board::kinds(b.figure()), "MC");
    const auto& curve = static_cast<const CubicSegment&>(b.figure().segment(1));
    EXPECT_EQ(curve.control1().x(), B.x);
    EXPECT_EQ(curve.control1().y(), B.y);
    EXPECT_EQ(curve.control2().x(), C.x);
    EXPECT_EQ(curve.control2().y(), C.y);
    EXPECT_EQ(curve.end().x(), D.x);
    EXPECT_EQ(curve.end().y(), D.y);

    // The quadratic strategy: undoing its completing click leaves index 0.
    Board q;
    q.d.ua.activateQuad();
    for (Pt p : {A, B, C}) q.click(p);
    q.d.ua.undoAction();
    EXPECT_EQ(q.index(), 0);
    EXPECT_EQ(Board::kinds(q.figure()), "M");
}

TEST(PathTooltip, ModesKeepTheirStepsAcrossSwitchesAndAnotherToolKeepsThePath) {
    Board b;
    b.d.ua.activateBezier();
    b.click(A);
    b.click(B);
    ASSERT_EQ(b.index(), 0);
    const int32_t steps = b.d.opMan().count();
    // Cubic to line and back in the middle of a step.
    b.d.ua.activatePoly();
    EXPECT_TRUE(b.d.ua.isPathLineTool());
    EXPECT_FALSE(b.d.ua.isPathBezierTool());
    b.d.ua.activateBezier();
    EXPECT_EQ(b.d.opMan().count(), steps + 2);
    // A mode that is current already records nothing.
    b.d.ua.activateBezier();
    EXPECT_EQ(b.d.opMan().count(), steps + 2);
    EXPECT_EQ(b.index(), 0);
    // Another tool and back: the path and the mode stay.
    b.d.ua.activateRectangleTool();
    b.d.ua.activateSelectionTool();
    b.d.ua.activateBezier();
    EXPECT_TRUE(b.d.ua.isPathBezierTool());
    b.click(C);
    b.click(D);
    ASSERT_EQ(Board::kinds(b.figure()), "MC");
    const auto& curve = static_cast<const CubicSegment&>(b.figure().segment(1));
    EXPECT_EQ(curve.control1().x(), B.x);
    EXPECT_EQ(curve.control2().x(), C.x);
    EXPECT_EQ(curve.end().x(), D.x);
    // Undoing the switches gives the line mode its own untouched step back.
    Board u;
    u.d.ua.activatePoly();
    u.d.ua.activateBezier();
    u.d.ua.undoAction();
    EXPECT_TRUE(u.d.ua.isPathLineTool());
    EXPECT_EQ(u.index(), -1);
}

TEST(PathTooltip, TheFirstPointIsTheReleaseAndADragBeforeItDoesNothing) {
    Board b;
    b.d.ua.activatePoly();
    b.d.ua.mousePressedUA(kMouse, A.x, A.y);
    b.d.ua.mouseDraggedUA(kMouse, E.x, E.y);
    b.d.ua.mouseReleasedUA(kMouse, B.x, B.y);
    ASSERT_EQ(Board::kinds(b.figure()), "M");
    EXPECT_EQ(b.figure().segment(0).x2(), B.x);
    EXPECT_EQ(b.figure().segment(0).y2(), B.y);
    // Later points are where the press put them and the drag moved them.
    b.d.ua.mousePressedUA(kMouse, C.x, C.y);
    b.d.ua.mouseDraggedUA(kMouse, D.x, D.y);
    b.d.ua.mouseReleasedUA(kMouse, E.x, E.y);
    ASSERT_EQ(Board::kinds(b.figure()), "ML");
    EXPECT_EQ(b.figure().segment(1).x2(), D.x);
    EXPECT_EQ(b.figure().segment(1).y2(), D.y);
    // A release or drag without a press of the tool adds nothing.
    const int32_t steps = b.d.opMan().count();
    b.d.ua.mouseDraggedUA(kMouse, A.x, A.y);
    b.d.ua.mouseReleasedUA(kMouse, A.x, A.y);
    EXPECT_EQ(b.d.opMan().count(), steps);
    EXPECT_EQ(Board::kinds(b.figure()), "ML");
}

TEST(PathTooltip, FinishingPutsOnePathOnThePageUnderItsMiddleAndUndoBringsTheUnfinishedPathBack) {
    for (bool closed : {false, true}) {
        Board b;
        b.d.ua.activatePoly();
        // Partly off page 1 to the right; the middle (x 300) lies on it.
        for (Pt p : {Pt{100, 100}, Pt{500, 100}, Pt{500, 300}}) b.click(p);
        SubPath* unfinished = &b.figure();
        const int32_t steps = b.d.opMan().count();
        if (closed)
            b.d.ua.finishAndcloseAction();
        else
            b.d.ua.finishAndLeaveOpenAction();
        EXPECT_EQ(b.d.opMan().count(), steps + 1) << closed;
        ASSERT_EQ(b.parts(0).size(), 1u) << closed;
        EXPECT_TRUE(b.parts(1).empty());
        auto* made = dynamic_cast<Path*>(b.parts(0).front());
        ASSERT_TRUE(made);
        ASSERT_EQ(made->pathBoundary().count(), 1);
        const SubPath& f = made->pathBoundary().subPath(0);
        EXPECT_EQ(Board::kinds(f), closed ? "MLLZ" : "MLL");
        const Pt expected[] = {{221, 96}, {621, 96}, {621, 296}};
        for (int32_t i = 0; i < 3; ++i) {
            EXPECT_DOUBLE_EQ(f.segment(i).x2(), expected[i].x) << closed << " " << i;
            EXPECT_DOUBLE_EQ(f.segment(i).y2(), expected[i].y) << closed << " " << i;
        }
        // A fresh path to draw; the tool stays.
        EXPECT_EQ(b.figure().count(), 0);
        EXPECT_FALSE(b.d.ua.canPathFinish());
        EXPECT_TRUE(b.d.ua.isPathTool());

        b.d.ua.undoAction();
        EXPECT_TRUE(b.parts(0).empty()) << closed;
        EXPECT_EQ(&b.figure(), unfinished);
        EXPECT_EQ(Board::kinds(b.figure()), "MLL") << closed;
        EXPECT_TRUE(b.d.ua.canPathFinish());
        b.d.ua.redoAction();
        EXPECT_EQ(b.parts(0), std::vector<Part*>{made});
        EXPECT_EQ(b.figure().count(), 0);
        // Building goes on from the undone finish.
        b.d.ua.undoAction();
        b.click(D);
        EXPECT_EQ(Board::kinds(b.figure()), "MLLL");
    }
}

TEST(PathTooltip, AFinishWithNothingToFinishOrNoPageBelowRecordsNothingAndKeepsThePath) {
    struct Case {
        const char* what;
        bool second;
        Command mode;
        std::vector<Pt> clicks;
    };
    const Case cases[] = {
        {"one click", false, &UserActions::activatePoly, {A}},
        {"a curve half done", false, &UserActions::activateBezier, {A, B, C, D, E}},
        {"the middle in the grey", false, &UserActions::activatePoly, {{-138, 100}, {-131, 300}}},
        {"the middle on the shadow page", true, &UserActions::activatePoly, {{600, 100}, {800, 300}}},
    };
    for (const Case& c : cases) {
        for (Command finish : {&UserActions::finishAndLeaveOpenAction, &UserActions::finishAndcloseAction}) {
            Board b(c.second);
            (b.d.ua.*c.mode)();
            for (Pt p : c.clicks) b.click(p);
            const std::string before = Board::kinds(b.figure());
            const int32_t steps = b.d.opMan().count();
            (b.d.ua.*finish)();
            // By the tool itself too, not only through the facade.
            if (finish == &UserActions::finishAndLeaveOpenAction)
                b.tool->finishAndLeaveOpenAction();
            else
                b.tool->finishAndcloseAction();
            EXPECT_EQ(b.d.opMan().count(), steps) << c.what;
            EXPECT_EQ(Board::kinds(b.figure()), before) << c.what;
            for (int32_t n = 0; n < 3; ++n) EXPECT_TRUE(b.parts(n).empty()) << c.what;
        }
    }
}

TEST(PathTooltip, TheOverlayDrawsTheSegmentsInBlueAndTheStepInRed) {
    const ZrtColor blue(0, 0, 255, 255), red(255, 0, 0, 255);
    Board b;
    b.d.ua.activatePoly();
    b.click({100.6, 100.6});
    b.click({200.7, 110.2});
    // A press of the next click: the line to it shows in red.
    b.d.ua.mousePressedUA(kMouse, 210, 220);
    RecordingContext gc;
    b.tool->paintSelf(gc, RectDouble(0, 0, 1000, 800));
    ASSERT_EQ(gc.devLines.size(), 2u);
    EXPECT_EQ(gc.devLines[0].form.x, 100);
    EXPECT_EQ(gc.devLines[0].form.y, 100);
    EXPECT_EQ(gc.devLines[0].form.x2, 200);
    EXPECT_EQ(gc.devLines[0].form.y2, 110);
    EXPECT_EQ(gc.devLines[0].color, blue);
    EXPECT_EQ(gc.devLines[1].color, red);
    EXPECT_EQ(gc.devLines[1].form.x2, 210);
    EXPECT_EQ(gc.devLines[1].form.y2, 220);
    b.d.ua.mouseReleasedUA(kMouse, 210, 220);

    // Cubic, the third point pressed: three red lines and the red curve
    // after the blue line before.
    b.d.ua.activateBezier();
    for (Pt p : {A, B}) b.click(p);
    b.d.ua.mousePressedUA(kMouse, C.x, C.y);
    RecordingContext curve;
    b.tool->paintSelf(curve, RectDouble(0, 0, 1000, 800));
    std::vector<ZrtColor> colours;
    for (const auto& l : curve.devLines) colours.push_back(l.color);
    EXPECT_EQ(colours, (std::vector<ZrtColor>{blue, blue, red, red, red}));
    EXPECT_EQ(curve.curveColors, std::vector<ZrtColor>{red});
}
