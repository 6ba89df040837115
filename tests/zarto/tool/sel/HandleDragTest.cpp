// Dragging handles step by step, as the mouse handler does: the press at a
// point of the square, then each pointer position of the drag. Frame
// handles resize or move their part (Shift keeps the ratio, an image always
// does), path point handles move one point, and the frame around several
// parts scales every one of them.
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "support/GeometryExpect.h"
#include "support/SelectionFixture.h"
#include "zarto/doc/core/part/PathSegment.h"
#include "zarto/op/core/OperationsManager.h"
#include "zarto/tool/sel/PartSelection.h"
#include "zarto/tool/sel/SelPolyPoint.h"
#include "zarto/tool/tip/Tool.h"

using namespace zarto::doc::core;
using zarto::test::expectRectNear;
using zarto::test::SelectionFixture;
using zarto::tool::sel::PartSelection;
using zarto::tool::sel::PointSelection;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A press (dx, dy) off the square's centre, then one drag step per pointer
// displacement from the press.
void drag(PointSelection& h, std::pair<double, double> pressOff, const std::vector<std::pair<double, double>>& moves,
          bool shift) {
    const RectDouble sq = h.rect();
    const double px = (sq.x + sq.x2) / 2 + pressOff.first;
    const double py = (sq.y + sq.y2) / 2 + pressOff.second;
    h.becomeActive(px, py);
    for (auto [mx, my] : moves) h.moveToDispWithOffset(px + mx, py + my, shift);
}

}  // namespace

TEST(FrameHandleDrag, EdgesCornersRatiosAndTheMiddleOnARectangleAndAnImage) {
    struct Case {
        const char* what;
        bool image;
        int handle;  // 0 top-left ... 8 bottom-right, row by row
        std::vector<std::pair<double, double>> moves;
        bool shift;
        double x, y, x2, y2;  // the form boundary after, from (0, 0, 100, 50)
    };
    const Case cases[] = {
        {"right edge onto the left edge", false, 5, {{-100, 0}}, false, 0, 0, 0, 50},
        {"right edge past the left edge carries it", false, 5, {{-120, 0}}, false, -120, 0, -20, 50},
        {"a later step starts from the frame the last left", false, 5, {{-100, 0}, {-120, 0}}, false, -20, 0, -20, 50},
        {"right edge with Shift keeps the ratio about the middle", false, 5, {{50, 0}}, true, 0, -12.5, 150, 62.5},
        {"top centre ignores x", false, 1, {{33, -10}}, false, 0, -10, 100, 50},
        {"middle left ignores y", false, 3, {{10, 25}}, false, 10, 0, 100, 50},
        {"bottom right, the height's larger factor decides", false, 8, {{20, 40}}, true, 0, 0, 180, 90},
        {"bottom right, the width's larger factor decides", false, 8, {{40, 10}}, true, 0, 0, 140, 70},
        {"bottom right without Shift", false, 8, {{20, 40}}, false, 0, 0, 120, 90},
        {"top left moves two edges", false, 0, {{10, -5}}, false, 10, -5, 100, 50},
        {"bottom left past the right edge carries it", false, 6, {{130, 0}}, false, 130, 0, 230, 50},
        {"an image keeps its ratio at a corner unshifted", true, 8, {{20, 40}}, false, 0, 0, 180, 90},
        {"an image keeps its ratio at an edge unshifted", true, 5, {{50, 0}}, false, 0, -12.5, 150, 62.5},
        {"the middle moves, size kept, Shift ignored", false, 4, {{20, 7}}, true, 20, 7, 120, 57},
        {"a pointer that is not finite is ignored", false, 5, {{kNaN, 0}}, false, 0, 0, 100, 50},
        {"an infinite pointer is ignored", false, 8, {{20, INFINITY}}, true, 0, 0, 100, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SelectionFixture s;
        Ref<Part> part = c.image ? Ref<Part>(s.image(0, 0, 100, 50)) : Ref<Part>(s.rect(0, 0, 100, 50));
        Ref<PartSelection> sel = s.marquee->addPart(part.get());
        // Pressed 3 pixels off the centre: the anchor follows the pointer's
        // displacement, not the pointer.
        drag(*sel->handles()[static_cast<size_t>(c.handle)], {3, -2}, c.moves, c.shift);
        expectRectNear(*part->boundary().rect(), c.x, c.y, c.x2, c.y2);
        EXPECT_EQ(part->page(), &s.page(0));
    }
}

TEST(FrameHandleDrag, APathsHandlesStandOutsideWithoutJumpingAndARotatedPartKeepsItsTurn) {
    SelectionFixture s;
    Ref<Path> path = s.path({{0, 0}, {100, 50}});
    Ref<PartSelection> sel = s.marquee->addPart(path.get());
    // The right handle's square is centred 10 pixels right of the frame.
    EXPECT_DOUBLE_EQ((sel->midRight().rect().x + sel->midRight().rect().x2) / 2, SelectionFixture::dispX(110));
    drag(sel->midRight(), {0, 0}, {{5, 0}}, false);
    expectRectNear(*path->boundary().rect(), 0, 0, 105, 50);
    const std::vector<Ref<AbsPoint>> points = path->collectPoints();
    ASSERT_EQ(points.size(), 2u);
    EXPECT_NEAR(points[1]->x(), 105, 1e-9);
    EXPECT_NEAR(points[1]->y(), 50, 1e-9);

    // A quarter-turned rectangle: the handles stand on the unrotated frame
    // and the drag changes the width in the part's own axes.
    Ref<RectPart> turned = s.rect(200, 100, 300, 140);
    turned->rotation(90);
    Ref<PartSelection> ts = s.marquee->addPart(turned.get());
    drag(ts->midRight(), {0, 0}, {{20, 0}}, false);
    expectRectNear(*turned->boundary().rect(), 200, 100, 320, 140);
    EXPECT_EQ(turned->rotation(), 90);
}

TEST(FrameHandleDrag, TheFrameAroundSeveralPartsScalesEveryOneAndOneUndoRestoresThemAll) {
    SelectionFixture s;
    Ref<RectPart> a = s.rect(10, 10, 30, 20);
    Ref<RectPart> b = s.rect(40, 30, 60, 50);
    s.marquee->addPart(a.get());
    s.marquee->addPart(b.get());
    s.f.tool().push(*s.marquee);
    // The frame spans 10 .. 60; its right edge dragged 50 further makes it
    // twice as wide: each width and each distance from the left edge doubles.
    zarto::doc::events::CoreKeyEvent e;
    PointSelection::dragBy(s.marquee->frameSel().midRight(), *s.marquee, e, 50, 0);
    expectRectNear(*a->boundary().rect(), 10, 10, 50, 20, "a");
    expectRectNear(*b->boundary().rect(), 70, 30, 110, 50, "b");
    ASSERT_EQ(s.f.opMan().count(), 1);
    s.f.opMan().undo();
    expectRectNear(*a->boundary().rect(), 10, 10, 30, 20, "a undone");
    expectRectNear(*b->boundary().rect(), 40, 30, 60, 50, "b undone");
    s.f.opMan().redo();
    expectRectNear(*b->boundary().rect(), 70, 30, 110, 50, "b redone");
}

TEST(PathPointDrag, ThePointGoesUnderThePointerAlsoOnARotatedPathAndShiftChangesNothing) {
    for (bool shift : {false, true}) {
        SCOPED_TRACE(shift);
        SelectionFixture s;
        Ref<Path> path = s.path({{0, 0}, {100, 50}});
        Ref<PartSelection> sel = s.marquee->addPart(path.get());
        auto& point = dynamic_cast<zarto::tool::sel::SelPolyPoint&>(*sel->handles()[PartSelection::kFrameHandles]);
        // Pressed 4 left of the square's centre, dragged 10 right: the point
        // lands at the pointer, 6 right of where it was.
        drag(point, {-4, 0}, {{10, 0}}, shift);
        EXPECT_NEAR(point.pathPoint()->x(), 6, 1e-9);
        EXPECT_NEAR(point.pathPoint()->y(), 0, 1e-9);
    }

    SelectionFixture s;
    Ref<Path> path = s.path({{0, 0}, {100, 0}, {100, 100}});
    path->rotation(45);
    Ref<PartSelection> sel = s.marquee->addPart(path.get());
    PointSelection& corner = *sel->handles()[PartSelection::kFrameHandles + 1];
    corner.moveToDispWithOffset(300, 200, false);
    EXPECT_NEAR(corner.xMidDisp(), 300, 1e-9);
    EXPECT_NEAR(corner.yMidDisp(), 200, 1e-9);
    corner.moveToDispWithOffset(kNaN, 200, false);
    EXPECT_NEAR(corner.xMidDisp(), 300, 1e-9);
}

TEST(PathPointDrag, ACubicSegmentsControlPointsDragLikeEndPoints) {
    SelectionFixture s;
    Ref<Path> path = Path::brandNew();
    path->startNewSubpath();
    path->appendSegment(makeRef<MoveSegment>(0, 0));
    path->appendSegment(makeRef<CubicSegment>(20, 40, 60, 40, 80, 0));
    s.put(path);
    Ref<PartSelection> sel = s.marquee->addPart(path.get());
    ASSERT_EQ(sel->handles().size(), PartSelection::kFrameHandles + 4);
    const std::vector<Ref<AbsPoint>> points = path->collectPoints();
    for (size_t i = 1; i < 4; ++i) {
        auto& h = dynamic_cast<zarto::tool::sel::SelPolyPoint&>(*sel->handles()[PartSelection::kFrameHandles + i]);
        EXPECT_EQ(h.pathPoint(), points[i].get());
        const double x = points[i]->x(), y = points[i]->y();
        drag(h, {0, 0}, {{5, -3}}, false);
        EXPECT_NEAR(points[i]->x(), x + 5, 1e-9) << i;
        EXPECT_NEAR(points[i]->y(), y - 3, 1e-9) << i;
    }
}
