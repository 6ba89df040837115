/*
 * Covers the rectangle's geometry: containment, intersection, dragging edges and corners, snapping
 * to pixels, and the NaN-aware minimum and maximum. A rectangle stores its two corners and also
 * its size, and the tests fix which of these an operation reads. Corners may be given in reverse
 * order, so several cases check what a flipped or empty rectangle does. Most results are compared
 * through expectRect, which takes the four expected corner coordinates and a label for the failure
 * message.
 */
#include "zarto/doc/core/geom/RectDouble.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "support/GeometryExpect.h"
#include "zarto/doc/core/geom/MatrixStack.h"
#include "zarto/doc/core/geom/PointDouble.h"
#include "zarto/sys/util/Errors.h"

using namespace zarto::doc::core;
using zarto::test::expectRect;

// The corners are not put in order: x2 = 4 left of x = 10 gives the width 4 - 10 = -6.
TEST(RectDouble, CornerConstructorSetsTheSize) {
    RectDouble r(10, 20, 4, 50);
    EXPECT_EQ(r.w, -6.0);
    EXPECT_EQ(r.h, 30.0);
    RectDouble empty;
    expectRect(empty, 0, 0, 0, 0, "empty");
}

TEST(RectDouble, ContainsIncludesEdgesWithTolerance) {
    struct Case {
        RectDouble r;
        double px, py;
        bool inside;
    };
    // A point 5e-12 outside still counts as inside, one 1e-8 outside does not. Without a positive
    // width and height nothing is inside, not even a point on the edge of a zero-width rectangle,
    // and a NaN coordinate is never inside.
    const Case cases[] = {
        {{0, 0, 10, 10}, 10, 10, true},
        {{0, 0, 10, 10}, 0, 0, true},
        {{0, 0, 10, 10}, 10.000000000005, 0, true},
        {{0, 0, 10, 10}, -0.000000000005, 5, true},
        {{0, 0, 10, 10}, 10.00000001, 5, false},
        {{0, 0, 10, 10}, 5, -0.0001, false},
        {{0, 0, 0, 10}, 0, 5, false},
        {{10, 0, 0, 10}, 5, 5, false},
        {{0, 10, 10, 0}, 5, 5, false},
        {{0, 0, 10, 10}, std::numeric_limits<double>::quiet_NaN(), 5, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.r.contains(c.px, c.py), c.inside) << c.r.rectString() << " at " << c.px << ", " << c.py;
}

// w and h can be written on their own and then disagree with the corners; contains goes by the
// corners alone.
TEST(RectDouble, ContainsTestsTheCornersNotTheStoredSize) {
    RectDouble r(0, 0, 10, 10);
    r.w = -1;
    r.h = 0;
    EXPECT_TRUE(r.contains(5, 5));
}

TEST(RectDouble, IntersectionNeverHasNegativeSize) {
    struct Case {
        RectDouble a, b;
        double x, y, x2, y2;
    };
    // Where the rectangles do not meet, the far side is pulled up to the near one. In the first
    // case x = max(0, 20) = 20 and min(10, 30) = 10, so x2 becomes 20 and the width 0, while y
    // keeps the real overlap 5 to 8.
    const Case cases[] = {
        {{0, 0, 10, 10}, {20, 5, 30, 8}, 20, 5, 20, 8},
        {{0, 0, 10, 10}, {5, -5, 15, 5}, 5, 0, 10, 5},
        {{0, 0, 10, 10}, {2, 3, 4, 5}, 2, 3, 4, 5},
        {{0, 20, 10, 30}, {0, 0, 10, 10}, 0, 20, 10, 20},
    };
    for (const auto& c : cases) expectRect(c.a.intersection(c.b), c.x, c.y, c.x2, c.y2, c.a.rectString());

    RectDouble a(0, 0, 10, 10);
    // Even when nothing changes the result is a new object with its own id.
    RectDouble self = a.intersection(a);
    expectRect(self, 0, 0, 10, 10, "self");
    EXPECT_NE(self.oid(), a.oid());
}

TEST(RectDouble, EdgeAndCornerMoves) {
    using Move = void (*)(RectDouble&, bool, double, double);
    // Lambdas without captures convert to the one function pointer type, so edge and corner moves
    // share a table; an edge move ignores the coordinate it has no use for.
    const Move X1 = [](RectDouble& r, bool keep, double x, double) { r.x1PreserveAspect(keep, x); };
    const Move X2 = [](RectDouble& r, bool keep, double x, double) { r.x2PreserveAspect(keep, x); };
    const Move Y1 = [](RectDouble& r, bool keep, double, double y) { r.y1PreserveAspect(keep, y); };
    const Move Y2 = [](RectDouble& r, bool keep, double, double y) { r.y2PreserveAspect(keep, y); };
    const Move X1Y1 = [](RectDouble& r, bool keep, double x, double y) { r.x1y1PreserveAspect(keep, x, y); };
    const Move X1Y2 = [](RectDouble& r, bool keep, double x, double y) { r.x1y2PreserveAspect(keep, x, y); };
    const Move X2Y1 = [](RectDouble& r, bool keep, double x, double y) { r.x2y1PreserveAspect(keep, x, y); };
    const Move X2Y2 = [](RectDouble& r, bool keep, double x, double y) { r.x2y2PreserveAspect(keep, x, y); };
    struct Case {
        const char* what;
        RectDouble r;
        Move move;
        bool keep;
        double nx, ny;
        double x, y, x2, y2;
    };
    // An edge moved past its opposite pushes that one along by the old size. With the aspect kept,
    // the other side scales about its middle: x1 to 2 gives 8 / 10, so the height is 4, from 0.5
    // to 4.5. After a push the ratio is taken against the widened rectangle: x2 goes to 30, the
    // width shrinks from 30 to 10, and the height becomes 5 / 3. A corner move scales by the
    // larger ratio and holds the opposite corner: x2y1 to (110, -100) compares 1.1 with 3, giving
    // 300 by 150.
    const Case cases[] = {
        // Edges, without and with keeping the aspect.
        {"x1 pushes x2", {0, 0, 10, 5}, X1, false, 20, 0, 20, 0, 30, 5},
        {"x1 keep: ratio after push", {0, 0, 10, 5}, X1, true, 20, 0, 20, 5.0 / 3, 30, 10.0 / 3},
        {"x1 keep narrower", {0, 0, 10, 5}, X1, true, 2, 0, 2, 0.5, 10, 4.5},
        {"x2 keep wider", {0, 0, 10, 5}, X2, true, 20, 0, 0, -2.5, 20, 7.5},
        {"x2 pushes x", {0, 0, 10, 5}, X2, false, -5, 0, -15, 0, -5, 5},
        {"y1 keep lower", {0, 0, 10, 5}, Y1, true, 0, 1, 1, 1, 9, 5},
        {"y1 pushes y2", {0, 0, 10, 5}, Y1, false, 0, 8, 0, 8, 10, 13},
        {"y1 onto y2 pushes nothing", {0, 0, 10, 5}, Y1, false, 0, 5, 0, 5, 10, 5},
        {"y2 keep higher", {0, 0, 10, 5}, Y2, true, 0, 10, -5, 0, 15, 10},
        {"y2 pushes y", {0, 0, 10, 5}, Y2, false, 0, -3, 0, -8, 10, -3},
        // Corners: the relatively larger change wins.
        {"x2y2 width wins", {0, 0, 100, 50}, X2Y2, true, 200, 50, 0, 0, 200, 100},
        {"x2y2 height wins", {0, 0, 100, 50}, X2Y2, true, 50, 50, 0, 0, 100, 50},
        {"x2y2 free", {0, 0, 100, 50}, X2Y2, false, 200, 50, 0, 0, 200, 50},
        {"x1y1 width wins", {0, 0, 100, 50}, X1Y1, true, -100, 25, -100, -50, 100, 50},
        {"x1y1 height wins", {0, 0, 100, 50}, X1Y1, true, 50, -50, -100, -50, 100, 50},
        {"x1y2 width wins", {0, 0, 100, 50}, X1Y2, true, -100, 60, -100, 0, 100, 100},
        {"x2y1 height wins", {0, 0, 100, 50}, X2Y1, true, 110, -100, 0, -100, 300, 50},
        {"x1y1 pushes both", {0, 0, 10, 5}, X1Y1, false, 20, 8, 20, 8, 30, 13},
    };
    // The case is taken by value because the move changes its rectangle and the table is const.
    for (auto c : cases) {
        RectDouble& r = c.r;
        c.move(r, c.keep, c.nx, c.ny);
        expectRect(r, c.x, c.y, c.x2, c.y2, c.what);
    }
}

// Keeping the aspect of a rectangle without width or height would write
// infinite or NaN coordinates; the move then only moves the edge or corner.
TEST(RectDouble, AspectMovesOfZeroSizeRectanglesStayFinite) {
    RectDouble noWidth(0, 0, 0, 10);
    noWidth.x2PreserveAspect(true, 5);
    expectRect(noWidth, 0, 0, 5, 10, "x2 of zero width");

    RectDouble noHeight(0, 0, 10, 0);
    noHeight.y2PreserveAspect(true, 5);
    expectRect(noHeight, 0, 0, 10, 5, "y2 of zero height");

    RectDouble point(0, 0, 0, 0);
    point.y1PreserveAspect(true, -5);
    expectRect(point, 0, -5, 0, 0, "y1 of a point");

    // The height alone would have a ratio, 20 / 10 = 2, but one side of zero is enough to give up
    // the aspect, and the corner simply goes to the point given.
    RectDouble cornerNoWidth(0, 0, 0, 10);
    cornerNoWidth.x2y2PreserveAspect(true, 5, 20);
    expectRect(cornerNoWidth, 0, 0, 5, 20, "x2y2 of zero width");

    RectDouble cornerNoHeight(0, 0, 10, 0);
    cornerNoHeight.x1y1PreserveAspect(true, -5, -5);
    expectRect(cornerNoHeight, -5, -5, 10, 0, "x1y1 of zero height");
}

TEST(RectDouble, RectStringAndToString) {
    const std::string f20 = ".00000000000000000000";
    RectDouble page(0, 0, 612, 792);
    const std::string expected =
        "0" + f20 + ", 0" + f20 + ", 612" + f20 + ", 792" + f20 + " W 612" + f20 + " H 792" + f20;
    EXPECT_EQ(page.rectString(), expected);
    EXPECT_EQ(page.toString(), expected);

    // Each of the six numbers picks its own form. The width is 2e10 + 1.5 and so takes the
    // exponent form, next to a height printed in full.
    RectDouble wide(-1.5, 0.1, 2e10, 1);
    EXPECT_EQ(wide.rectString(), "-1.50000000000000000000, 0.10000000000000000000, 2.00e+10, 1" + f20 +
                                     " W 2.00e+10 H 0.90000000000000000000");
}

// The clone takes w = 99 as it stands; working it out again from the corners would give 2.
TEST(RectDouble, CloneCopiesTheSixFieldsAsStored) {
    RectDouble r(1, 2, 3, 4);
    r.w = 99;
    auto copy = cloneOf(r);
    EXPECT_NE(copy->oid(), r.oid());
    EXPECT_EQ(copy->x, 1.0);
    EXPECT_EQ(copy->y2, 4.0);
    EXPECT_EQ(copy->w, 99.0);
    EXPECT_EQ(copy->h, 2.0);
    EXPECT_THROW(copy->setCloneValues(PointDouble()), zarto::sys::util::TypeError);
}

TEST(RectDouble, PixelSnappedInnerAndOuterRectangles) {
    MatrixStack identity;
    // The expected numbers follow from shifting each side by half the thickness and then rounding.
    // Inward, 0.7 gives 1 and 9.7 gives 10; outward, -0.3 gives 0 and 10.7 gives 11.
    RectDouble r(0.2, 0.2, 10.2, 10.2);
    const RectDouble inner = r.rectInnerNormForm(identity, 1);
    expectRect(inner, 1, 1, 10, 10, "inner");
    const RectDouble outer = r.rectOuterNormForm(identity, 1);
    expectRect(outer, 0, 0, 11, 11, "outer");

    // Snapped on the display and mapped back: half-pixel steps in form units.
    MatrixStack scaled;
    // On the display the corners are 0.4 and 20.4 and half the thickness is 1. Inward, 1.4 and
    // 19.4 round to 1 and 19, which are 0.5 and 9.5 in form units; outward, -0.6 and 21.4 round to
    // -1 and 21.
    scaled.scalePre(2);
    expectRect(r.rectInnerNormForm(scaled, 1), 0.5, 0.5, 9.5, 9.5, "inner at scale 2");
    expectRect(r.rectOuterNormForm(scaled, 1), -0.5, -0.5, 10.5, 10.5, "outer at scale 2");

    // The corners are kept in the order given.
    RectDouble flipped(10.2, 10.2, 0.2, 0.2);
    expectRect(flipped.rectInnerNormForm(identity, 0), 10, 10, 0, 0, "flipped");
}

// The walk's minimum and maximum: an undefined operand shows in the result
// (the first one when both are), and a tie keeps the first operand, which
// tells the two zeros apart.
TEST(RectDouble, NanMinAndMaxPassAnUndefinedOperandAndKeepTheFirstOnATie) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // NaN never compares equal, even to itself, so the sign bit serves as the mark that tells
    // which of two NaN operands came back.
    const double otherNan = -std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double a, b, min, max;
    };
    const Case cases[] = {
        {1, 2, 1, 2},
        {2, 1, 1, 2},
        {-inf, inf, -inf, inf},
        {3, 3, 3, 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(nanMin(c.a, c.b), c.min) << c.a << " " << c.b;
        EXPECT_EQ(nanMax(c.a, c.b), c.max) << c.a << " " << c.b;
    }
    // Both orders are needed: std::min returns its first argument when a comparison with NaN
    // fails, so std::min(1, nan) would lose the NaN.
    EXPECT_TRUE(std::isnan(nanMin(nan, 1)));
    EXPECT_TRUE(std::isnan(nanMin(1, nan)));
    EXPECT_TRUE(std::isnan(nanMax(nan, 1)));
    EXPECT_TRUE(std::isnan(nanMax(1, nan)));
    // Both undefined: the first, told apart by its sign.
    EXPECT_FALSE(std::signbit(nanMin(nan, otherNan)));
    EXPECT_TRUE(std::signbit(nanMin(otherNan, nan)));
    EXPECT_TRUE(std::signbit(nanMax(otherNan, nan)));
    // Equal zeros of either sign: the first.
    EXPECT_TRUE(std::signbit(nanMin(-0.0, 0.0)));
    EXPECT_FALSE(std::signbit(nanMin(0.0, -0.0)));
    EXPECT_TRUE(std::signbit(nanMax(-0.0, 0.0)));
    EXPECT_FALSE(std::signbit(nanMax(0.0, -0.0)));
}
