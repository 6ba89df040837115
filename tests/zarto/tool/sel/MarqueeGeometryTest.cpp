// The marquee's geometry commands through the user-actions facade: the
// align, stack and equal-size commands move one edge (or the middle) of
// every member but the active one to the active part's edges, the cinch
// commands fit every selected text frame to its text; each command is one
// composite on the undo stack, followed by one step per moved handle.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "support/GeometryExpect.h"
#include "support/MarqueeDesk.h"
#include "support/TextFixture.h"
#include "zarto/op/core/AlignAndStackCompositeOperation.h"
#include "zarto/op/core/OperationsManager.h"

using namespace zarto::doc::core;
using zarto::test::expectRectNear;
using zarto::test::MarqueeDesk;
using zarto::tool::sel::Marquee;

namespace {

using Command = void (zarto::sys::actions::UserActions::*)();
using zarto::sys::actions::UserActions;

struct Box {
    double x, y, x2, y2;
};

// The active part A in every case: 100 wide and 50 high.
constexpr Box kA{100, 100, 200, 150};

}  // namespace

TEST(MarqueeGeometry, EachCommandMovesOneEdgeOrTheMiddleOfTheOtherPartToTheActivePart) {
    struct Case {
        const char* what;
        Command command;
        bool preserve;
        Box b, after;
    };
    const Case cases[] = {
        // Align left: widened, narrowed, or moved whole when wholly left of A.
        {"left, wholly right of A's left edge: widened",
         &UserActions::graphAlignLeftButton,
         false,
         {120, 300, 220, 350},
         {100, 300, 220, 350}},
        {"left, overlapping A's left edge: narrowed",
         &UserActions::graphAlignLeftButton,
         false,
         {80, 300, 180, 350},
         {100, 300, 180, 350}},
        {"left, wholly left of A: moved, width kept",
         &UserActions::graphAlignLeftButton,
         false,
         {20, 300, 70, 350},
         {100, 300, 150, 350}},
        {"right", &UserActions::graphAlignRightButton, false, {20, 300, 70, 350}, {20, 300, 200, 350}},
        {"top", &UserActions::graphAlignTopButton, false, {300, 300, 400, 350}, {300, 100, 400, 350}},
        {"bottom, 10 lower", &UserActions::graphAlignBottomButton, false, {300, 90, 400, 140}, {300, 90, 400, 150}},
        {"x-centre moves whole",
         &UserActions::graphAlignXCenterButton,
         false,
         {20, 300, 70, 350},
         {125, 300, 175, 350}},
        {"y-centre moves whole",
         &UserActions::graphAlignYCenterButton,
         false,
         {300, 20, 400, 70},
         {300, 100, 400, 150}},
        // Stacking against A's edges.
        {"stack right, left of A: moved across",
         &UserActions::graphStackRightButton,
         false,
         {20, 300, 70, 350},
         {200, 300, 250, 350}},
        {"stack right, right of A: stretched back",
         &UserActions::graphStackRightButton,
         false,
         {300, 300, 350, 350},
         {200, 300, 350, 350}},
        {"stack left, right of A: moved across",
         &UserActions::graphStackLeftButton,
         false,
         {300, 300, 400, 350},
         {0, 300, 100, 350}},
        {"stack top, below A: moved up",
         &UserActions::graphStackTopButton,
         false,
         {300, 300, 400, 350},
         {300, 50, 400, 100}},
        {"stack bottom, above A: moved down",
         &UserActions::graphStackBottomButton,
         false,
         {300, 20, 400, 70},
         {300, 150, 400, 200}},
        // Equal sizes keep the left and the top edge.
        {"equal width", &UserActions::equalWidthButton, false, {20, 300, 70, 350}, {20, 300, 120, 350}},
        {"equal height", &UserActions::equalHeightButton, false, {300, 300, 400, 320}, {300, 300, 400, 350}},
        // Preserving width and height: the other size in proportion, half on each side.
        {"preserve, left: 100 x 50 lying 20 right becomes 120 x 60",
         &UserActions::graphAlignLeftButton,
         true,
         {120, 300, 220, 350},
         {100, 295, 220, 355}},
        {"preserve, bottom 10 lower: 120 x 60",
         &UserActions::graphAlignBottomButton,
         true,
         {300, 90, 400, 140},
         {290, 90, 410, 150}},
        {"preserve, x-centre: the same as without",
         &UserActions::graphAlignXCenterButton,
         true,
         {20, 300, 70, 350},
         {125, 300, 175, 350}},
        {"preserve, a vertical line aligned left keeps its height",
         &UserActions::graphAlignLeftButton,
         true,
         {120, 300, 120, 400},
         {100, 300, 120, 400}},
        {"preserve, a horizontal line aligned top keeps its width",
         &UserActions::graphAlignTopButton,
         true,
         {300, 300, 400, 300},
         {300, 100, 400, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MarqueeDesk desk;
        desk.d.root.window.preserveOn = c.preserve;
        RectPart& a = desk.rect(0, kA.x, kA.y, kA.x2, kA.y2);
        RectPart& b = desk.rect(0, c.b.x, c.b.y, c.b.x2, c.b.y2);
        desk.select({&a, &b}, &a);
        ASSERT_TRUE(desk.ua.canPerformGeometry());
        (desk.ua.*c.command)();
        expectRectNear(*b.boundary().rect(), c.after.x, c.after.y, c.after.x2, c.after.y2, "b");
        expectRectNear(*a.boundary().rect(), kA.x, kA.y, kA.x2, kA.y2, "the active part");
        for (double v : {b.boundary().x(), b.boundary().y(), b.boundary().x2(), b.boundary().y2()})
            EXPECT_TRUE(std::isfinite(v));
    }
}

TEST(MarqueeGeometry, ARotatedPartAlignsByItsUnrotatedFrameAndAPartOnAnotherPageByItsPage) {
    MarqueeDesk desk;
    RectPart& a = desk.rect(0, kA.x, kA.y, kA.x2, kA.y2);
    RectPart& turned = desk.rect(0, 120, 300, 220, 350);
    turned.rotation(30);
    RectPart& far = desk.rect(1, 150, 400, 250, 450);
    desk.select({&a, &turned, &far}, &a);
    desk.ua.graphAlignLeftButton();
    expectRectNear(*turned.boundary().rect(), 100, 300, 220, 350, "rotated");
    EXPECT_DOUBLE_EQ(turned.rotation(), 30);
    // Page 1's own coordinates, though it lies right of page 0 on the screen.
    expectRectNear(*far.boundary().rect(), 100, 400, 250, 450, "on page 1");
    EXPECT_EQ(far.page(), &desk.page(1));
}

TEST(MarqueeGeometry, NMovedPartsTakeNPlusOneUndoStepsTheLastMovedFirstAndRedoAppliesNoFunctor) {
    MarqueeDesk desk;
    RectPart& a = desk.rect(0, kA.x, kA.y, kA.x2, kA.y2);
    RectPart& b = desk.rect(0, 120, 300, 220, 350);
    RectPart& c = desk.rect(0, 80, 400, 180, 450);
    desk.select({&a, &b, &c}, &a);
    const int32_t before = desk.ops().count();
    zarto::test::RecordingBookPanel& panel = *desk.d.root.activeFake()->active;
    const int paints = panel.paints, refreshes = desk.d.root.window.updates;
    desk.ua.graphAlignLeftButton();
    ASSERT_EQ(desk.ops().count(), before + 3);
    // The composite's own paint and refresh and the template's, however
    // many handle steps it records (each would add its own).
    EXPECT_EQ(panel.paints, paints + 2);
    EXPECT_EQ(desk.d.root.window.updates, refreshes + 2);
    expectRectNear(*b.boundary().rect(), 100, 300, 220, 350, "b aligned");
    expectRectNear(*c.boundary().rect(), 100, 400, 180, 450, "c aligned");

    desk.ua.undoAction();  // c, the last moved
    expectRectNear(*c.boundary().rect(), 80, 400, 180, 450, "c back");
    expectRectNear(*b.boundary().rect(), 100, 300, 220, 350, "b still aligned");
    desk.ua.undoAction();  // b
    expectRectNear(*b.boundary().rect(), 120, 300, 220, 350, "b back");
    desk.ua.undoAction();  // the composite: both stay where they were
    expectRectNear(*b.boundary().rect(), 120, 300, 220, 350, "b after the composite's undo");
    expectRectNear(*c.boundary().rect(), 80, 400, 180, 450, "c after the composite's undo");
    EXPECT_EQ(desk.ops().count(), before + 3);

    // A functor run again would read A's new left edge.
    a.boundary().moveBy(-50, 0);
    desk.ua.redoAction();  // the composite
    expectRectNear(*b.boundary().rect(), 120, 300, 220, 350, "b after the composite's redo");
    desk.ua.redoAction();
    expectRectNear(*b.boundary().rect(), 100, 300, 220, 350, "b redone");
    expectRectNear(*c.boundary().rect(), 80, 400, 180, 450, "c not yet");
    desk.ua.redoAction();
    expectRectNear(*c.boundary().rect(), 100, 400, 180, 450, "c redone");
}

TEST(MarqueeGeometry, OnePlaceOnTheUndoStackGivesOneDocumentWhicheverWayItIsReached) {
    // Aligned, the last move undone, then everything undone and redone to
    // that place again: the part whose move was undone stays where it was.
    MarqueeDesk desk;
    RectPart& a = desk.rect(0, kA.x, kA.y, kA.x2, kA.y2);
    RectPart& b = desk.rect(0, 120, 300, 220, 350);
    RectPart& c = desk.rect(0, 80, 400, 180, 450);
    desk.select({&a, &b, &c}, &a);
    desk.ua.graphAlignLeftButton();
    desk.ua.undoAction();
    desk.ua.undoAction();
    desk.ua.undoAction();
    desk.ua.redoAction();
    desk.ua.redoAction();
    expectRectNear(*b.boundary().rect(), 100, 300, 220, 350, "b");
    expectRectNear(*c.boundary().rect(), 80, 400, 180, 450, "c, whose move was undone");
}

TEST(MarqueeGeometry, WithOnePartTheCommandsAreOffAndRunAnywayRecordAnEmptyComposite) {
    MarqueeDesk desk;
    RectPart& a = desk.rect(0, kA.x, kA.y, kA.x2, kA.y2);
    desk.select({&a});
    EXPECT_FALSE(desk.ua.canPerformGeometry());
    const int32_t before = desk.ops().count();
    desk.ua.graphStackRightButton();
    ASSERT_EQ(desk.ops().count(), before + 1);
    EXPECT_NE(dynamic_cast<zarto::op::core::AlignAndStackCompositeOperation*>(desk.ops().top()), nullptr);
    expectRectNear(*a.boundary().rect(), kA.x, kA.y, kA.x2, kA.y2, "unchanged");
}

TEST(MarqueeGeometry, CinchFitsEverySelectedTextFrameTheActiveOneTooAndLeavesOtherPartsAlone) {
    MarqueeDesk desk;
    RectPart& r = desk.rect(0, 10, 10, 70, 40);
    EXPECT_FALSE((desk.select({&r}), desk.ua.canCinchX()));
    EXPECT_FALSE(desk.ua.canCinchY());

    // Ten characters wide, one line "abcd" of 4 characters of 6, and an
    // outline 2 thick.
    Cell& one = desk.frame(0, 100, 100, u"abcd");
    one.graphStyle(GraphStyle::newGraphStyle(std::nullopt, std::nullopt, 2.0, 1.0));
    one.shift33(nullptr);
    const double top = one.boundary().y(), bottom = one.boundary().y2();
    desk.select({&one, &r}, &one);
    EXPECT_TRUE(desk.ua.canCinchX());
    EXPECT_TRUE(desk.ua.canCinchY());
    const int32_t before = desk.ops().count();
    desk.ua.cinchButtonX();
    EXPECT_EQ(desk.ops().count(), before + 1);
    expectRectNear(*one.boundary().rect(), 160 - 26, top, 160, bottom, "the active frame, right edge kept");
    expectRectNear(*r.boundary().rect(), 10, 10, 70, 40, "the rectangle");
    desk.ua.undoAction();
    expectRectNear(*one.boundary().rect(), 100, top, 160, bottom, "undone");

    desk.ua.cinchButtonX2();
    expectRectNear(*one.boundary().rect(), 100, top, 126, bottom, "X2 keeps the left edge");
}
