/*
 * Checks a stack of 2D affine matrices that carries points, rectangles and lengths from form to
 * display coordinates and back. A push multiplies the new matrix onto the running product, so the
 * newest level acts first on a form point, and a pop returns to the product beneath. The earlier
 * tests compare mapped values with numbers worked by hand, partly through expectPoint and
 * expectRect, and the debug text with literal strings. The later ones build the same levels by two
 * routes, such as one call against two or an early against a late request for the inverse, and
 * compare the elements byte by byte.
 */
#include "zarto/doc/core/geom/MatrixStack.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/DebugText.h"
#include "support/GeometryExpect.h"

using namespace zarto::doc::core;
using zarto::test::expectPoint;
using zarto::test::expectRect;

namespace {

// Level zero as toString prints it: the pushed matrix on the left, the cumulative one on the
// right, in rows a b, c d and tx ty. Rows end in a carriage return and an empty row closes the
// level. The exact debug texts expected below start with this block, because popping never removes
// the level.
const std::string kLevel0 =
    "1.000  0.000    1.000  0.000     -- No Owner --\r"
    "0.000  1.000    0.000  1.000\r"
    "0.000  0.000    0.000  0.000\r"
    "\r";

}  // namespace

// With nothing pushed, both directions return their input. The rectangle has x2 = -3 left of x =
// 1, which shows that recti leaves the corner order alone. Sine and cosine are both 0 here, so a
// cosine of 0 does not by itself mean that a quarter turn was pushed.
TEST(MatrixStack, FreshStackIsTheIdentity) {
    MatrixStack s;
    EXPECT_EQ(s.top(), 0);
    expectPoint(s.point(3, 4), 3, 4);
    expectRect(s.recti(RectDouble(1, 2, -3, 4)), 1, 2, -3, 4);
    EXPECT_EQ(s.lastSin(), 0.0);
    EXPECT_EQ(s.lastCos(), 0.0);
    EXPECT_DEBUG_TEXT(s.toString(), "Matrix Stack\r" + kLevel0);
    EXPECT_EQ(s.shortName(), "MatrixStack");
}

TEST(MatrixStack, LastPushedIsAppliedFirst) {
    MatrixStack s;
    s.translate("Book Adapter", 100, 50);
    s.scalePre(2);
    EXPECT_EQ(s.top(), 2);
    // The scale acts first although it was pushed last: 10 * 2 + 100 = 120 and 10 * 2 + 50 = 70.
    // In the other order x would be (10 + 100) * 2 = 220.
    expectPoint(s.point(10, 10), 120, 70);
    expectPoint(s.point(PointDouble(0, -25)), 100, 0);
    // Lengths take the scale but not the translation: 3 * 2 = 6, and 6 / 2 = 3 on the way back.
    EXPECT_EQ(s.tranFormToDisp(3), 6.0);
    EXPECT_EQ(s.tranDispToForm(6), 3.0);
    // Display back to form.
    expectPoint(s.currentInverse().apply(120, 70), 10, 10);
    expectRect(s.recti(s.rect(RectDouble(1, 2, 30, 40))), 1, 2, 30, 40);
}

// The matrices given to pushScale and pushTran carry extra non-trivial elements on purpose: a
// typed push that used the full product would give different points.
TEST(MatrixStack, TypedPushesUseTheirOwnProducts) {
    MatrixStack scaled;
    scaled.translate("Page", 10, 10);
    // A scale push takes only a and d of the matrix.
    scaled.pushScale(Matrix(2, 5, 6, 3, 7, 8));
    // Only a = 2 and d = 3 count: (1, 1) becomes (2, 3), then the page shift of 10 gives (12, 13).
    // The full matrix would have led to x = 2 + 6 + 7 + 10 = 25.
    expectPoint(scaled.point(1, 1), 12, 13);

    MatrixStack moved;
    moved.scalePre(2, 3);
    // A translation push ignores a, b and c.
    moved.pushTran(Matrix(9, 9, 9, 1, 1, 1));
    // The shift (1, 1) happens before the scale, so the origin lands on (1 * 2, 1 * 3).
    expectPoint(moved.point(0, 0), 2, 3);
    expectPoint(moved.point(1, 1), 4, 6);

    MatrixStack general;
    general.scalePre(2, 3);
    general.push(Matrix(0, 1, -1, 0, 1, 1));
    // The general push uses all six elements. With x' = a x + c y + tx and y' = b x + d y + ty,
    // (1, 0) goes to (1, 2), and the scale makes that (2, 6).
    expectPoint(general.point(1, 0), 2, 6);
    // A matrix built without a label reports this text as its owner. One built with an explicit
    // null label prints differently, as the debug text test shows.
    EXPECT_EQ(general.current().owner(), "No Owner");
}

// Plain equality is used for the points because a quarter turn must leave no rounding residue.
// EXPECT_EQ treats 0.0 and -0.0 as equal, so the sign of a zero is not pinned here.
TEST(MatrixStack, QuarterTurnMapsExactly) {
    MatrixStack s;
    s.rotatePre("RectPart Pre", 90);
    const PointDouble p = s.point(1, 0);
    EXPECT_EQ(p.x(), 0.0);
    EXPECT_EQ(p.y(), 1.0);
    const PointDouble q = s.point(0, 1);
    EXPECT_EQ(q.x(), -1.0);
    EXPECT_EQ(q.y(), 0.0);

    const RectDouble r(0, 0, 2, 1);
    // rect maps just the corners (0, 0) and (2, 1), giving (0, 0) and (-1, 2), and keeps their
    // order. The width therefore comes out as -1 - 0 = -1.
    expectRect(s.rect(r), 0, 0, -1, 2);
    EXPECT_EQ(s.rect(r).w, -1.0);
    expectRect(s.rectNotProper(r), 0, 0, -1, 2);
    // rectProper sorts the two mapped corners so that x <= x2 and y <= y2. rectMaximal agrees here
    // because at a right angle two opposite corners already span the whole box; at other angles
    // they may not.
    expectRect(s.rectProper(r), -1, 0, 0, 2);
    expectRect(s.rectMaximal(r), -1, 0, 0, 2);
    // A length is a distance, whatever the direction.
    EXPECT_EQ(s.tranFormToDisp(-3), 3.0);
}

TEST(MatrixStack, RightAnglesAreExactOthersAreNot) {
    struct Case {
        double degrees;
        double sin, cos;
        double x1, y1;
    };
    // x1 and y1 are the image of (1, 0), which is (cos, sin). The image of (0, 1) is (-sin, cos),
    // hence the checks against -y1 and x1 below.
    const Case exact[] = {
        {0, 0.0, 1.0, 1, 0},
        {90, 1.0, 0.0, 0, 1},
        {180, 0.0, -1.0, -1, 0},
        {270, -1.0, 0.0, 0, -1},
    };
    for (const auto& c : exact) {
        MatrixStack s;
        s.rotatePre("Part Pre", c.degrees);
        EXPECT_EQ(s.lastSin(), c.sin) << c.degrees;
        EXPECT_EQ(s.lastCos(), c.cos) << c.degrees;
        const PointDouble p = s.point(1, 0);
        EXPECT_EQ(p.x(), c.x1) << c.degrees;
        EXPECT_EQ(p.y(), c.y1) << c.degrees;
        const PointDouble q = s.point(0, 1);
        EXPECT_EQ(q.x(), -c.y1) << c.degrees;
        EXPECT_EQ(q.y(), c.x1) << c.degrees;
    }

    // 360 and -90 describe the same turns as 0 and 270 but do not get their exact values. A tiny
    // residue stays, so callers who need exact results have to pass 0, 90, 180 or 270.
    MatrixStack full;
    full.rotatePre("Part Pre", 360);
    EXPECT_NE(full.lastSin(), 0.0);
    EXPECT_LT(std::fabs(full.lastSin()), 1e-15);

    MatrixStack back;
    back.rotatePre("Part Pre", -90);
    EXPECT_NE(back.lastCos(), 0.0);
    EXPECT_LT(std::fabs(back.lastCos()), 1e-15);

    MatrixStack half;
    half.rotatePre("Part Pre", 45);
    EXPECT_DOUBLE_EQ(half.lastSin(), std::sqrt(0.5));
    EXPECT_DOUBLE_EQ(half.lastCos(), std::sqrt(0.5));
    // x is cos - sin, which nearly cancels, and y is cos + sin = 2 * sqrt(0.5) = sqrt(2).
    const PointDouble diagonal = half.point(1, 1);
    EXPECT_NEAR(diagonal.x(), 0.0, 1e-15);
    EXPECT_NEAR(diagonal.y(), std::sqrt(2.0), 1e-15);
}

// Turning about (50, 50) takes three pushes, read from last to first: (60, 50) moves to (10, 0),
// turns to (0, 10) and moves back to (50, 60). Swapping the two translations would turn about a
// different point.
TEST(MatrixStack, RotationAboutAPivot) {
    MatrixStack s;
    s.translate("RectPart", 50, 50);
    s.rotatePre("RectPart Pre", 90);
    s.translate("RectPart", -50, -50);
    const PointDouble p = s.point(60, 50);
    EXPECT_EQ(p.x(), 50.0);
    EXPECT_EQ(p.y(), 60.0);
    expectPoint(s.currentInverse().apply(50, 60), 60, 50);
}

TEST(MatrixStack, ScaledRotatedStackCarriesRectanglesAndLengthsBothWays) {
    MatrixStack s;
    s.translate("Book Adapter", -20, 30);
    s.scalePre(1.5);
    s.translate("PageFrame", 18, 18);
    s.translate("RectPart", 100, 100);
    s.rotatePre("RectPart Pre", 30);
    // rect and recti carry the same two opposite corners, so the round trip restores the rectangle
    // even at 30 degrees. A bounding box sent through recti would not come back as the original.
    const RectDouble form(0, 0, 40, 20);
    const RectDouble disp = s.rect(form);
    const RectDouble back = s.recti(disp);
    EXPECT_NEAR(back.x, 0, 1e-12);
    EXPECT_NEAR(back.y, 0, 1e-12);
    EXPECT_NEAR(back.x2, 40, 1e-12);
    EXPECT_NEAR(back.y2, 20, 1e-12);
    // Neither the turn nor the shifts change a length, so only the scale counts: 4 * 1.5 = 6.
    EXPECT_NEAR(s.tranFormToDisp(4), 6.0, 1e-12);
    EXPECT_NEAR(s.tranDispToForm(6), 4.0, 1e-12);
    // The bounding box holds all four mapped corners.
    const RectDouble box = s.rectMaximal(form);
    for (const auto& corner : {s.point(0, 0), s.point(40, 0), s.point(0, 20), s.point(40, 20)})
        EXPECT_TRUE(box.contains(corner.x(), corner.y()));
}

TEST(MatrixStack, LineWidthsSnapToWholePixels) {
    MatrixStack s;
    s.scalePre(2);
    struct Case {
        double t, min, disp, form;
    };
    const Case cases[] = {
        {0.02, 0.1, 0.0, 0.0},             // 0.04 pixels: not drawn
        {0.1, 0.1, 1.0, 0.5},              // 0.2 pixels: raised to one
        {1.25, 0.1, 3.0, 1.25 * 3 / 2.5},  // 2.5 goes up
        {1.2, 0.1, 2.0, 1.0},
        {0.4, 1.0, 0.0, 0.0},  // below a one-pixel minimum
        {0.5, 1.0, 1.0, 0.5},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(s.normThicknessFormToDisp(c.t, c.min), c.disp) << c.t << " min " << c.min;
        EXPECT_DOUBLE_EQ(s.normThicknessFormToForm(c.t, c.min), c.form) << c.t << " min " << c.min;
    }

    // A NaN element makes the scaled width undefined. The display width must then be 0, not NaN.
    MatrixStack undefined;
    undefined.push(Matrix(std::numeric_limits<double>::quiet_NaN(), 0, 0, 1, 0, 0));
    EXPECT_EQ(undefined.normThicknessFormToDisp(1, 0.1), 0.0);
}

// Pushing a zero scale is allowed and forward mapping still works, collapsing points onto the
// origin. Only the way back is undefined, and it shows up as NaN in the result, so callers have to
// check for it themselves.
TEST(MatrixStack, SingularScaleGivesNaNBackwards) {
    MatrixStack s;
    s.scalePre(0);
    expectPoint(s.point(5, 5), 0, 0);
    EXPECT_TRUE(std::isnan(s.currentInverse().apply(1, 1).x()));
}

TEST(MatrixStack, DebugTextShowsPushedAndCumulativeLevels) {
    MatrixStack s;
    s.translate("Page", 10, 20);
    s.rotatePre("RectPart Pre", 90);
    // The left columns hold what was pushed and the right ones the product so far. The turn has no
    // shift of its own, so its last row reads 0 0 on the left and keeps the page's 10 20 on the
    // right.
    EXPECT_DEBUG_TEXT(s.toString(), "Matrix Stack\r" + kLevel0 +
                                        "1.000  0.000    1.000  0.000     -- Page --\r"
                                        "0.000  1.000    0.000  1.000\r"
                                        "10.000  20.000    10.000  20.000\r"
                                        "\r"
                                        "0.000  1.000    0.000  1.000     -- RectPart Pre --\r"
                                        "-1.000  0.000    -1.000  0.000\r"
                                        "0.000  0.000    10.000  20.000\r"
                                        "\r");
    // An explicit null label prints as null, unlike a matrix made with no label argument.
    s.push(Matrix(std::nullopt, 1, 0, 0, 1, 0, 0));
    EXPECT_NE(s.toString().find("-- null --"), std::string::npos);
    s.pop();
    s.pop();
    s.pop();
    EXPECT_DEBUG_TEXT(s.toString(), "Matrix Stack\r" + kLevel0);
}

// Extra pops are dropped, not remembered: after two pops for one push, the next translation still
// takes full effect and (3, 4) maps to (4, 5).
TEST(MatrixStack, PopAtLevelZeroDoesNothing) {
    MatrixStack s;
    s.pop();
    EXPECT_EQ(s.top(), 0);
    expectPoint(s.point(3, 4), 3, 4);
    s.translate("Page", 1, 1);
    s.pop();
    s.pop();
    EXPECT_EQ(s.top(), 0);
    expectPoint(s.point(3, 4), 3, 4);
    s.translate("Page", 1, 1);
    expectPoint(s.point(3, 4), 4, 5);
}

TEST(MatrixStack, DeepStacksGrowAndShrink) {
    // Goes 50 levels past the design depth, so that depth is no upper limit.
    const int32_t depth = MatrixStack::kDesignDepth + 50;
    MatrixStack s;
    for (int32_t i = 0; i < depth; ++i) s.translate("Group", 1, 2);
    EXPECT_EQ(s.top(), depth);
    expectPoint(s.point(0, 0), depth, 2.0 * depth);
    expectPoint(s.currentInverse().apply(depth, 2.0 * depth), 0, 0);

    int32_t levels = 0;
    const std::string text = s.toString();
    for (size_t at = text.find("-- Group --"); at != std::string::npos; at = text.find("-- Group --", at + 1)) ++levels;
    EXPECT_EQ(levels, depth);

    for (int32_t i = depth; i > 10; --i) s.pop();
    EXPECT_EQ(s.top(), 10);
    expectPoint(s.point(0, 0), 10, 20);
    // Pushing again after a deep shrink must build on level 10, not on leftovers of the dropped
    // levels: 10 - 30 = -20 and 20 - 30 = -10.
    for (int32_t i = 0; i < 30; ++i) s.translate("Group", -1, -1);
    expectPoint(s.point(0, 0), -20, -10);
    // The 10 levels left plus the 30 new ones make exactly 40 pops down to level zero.
    for (int32_t i = 0; i < 40; ++i) s.pop();
    EXPECT_EQ(s.top(), 0);
    expectPoint(s.point(7, 8), 7, 8);
}

TEST(MatrixStack, CopiesAndMovesKeepTheLevels) {
    // Runs once with few levels and once with more than fit inline, because copying and moving
    // must work for both kinds of storage.
    for (int32_t depth : {3, MatrixStack::kInlineLevels + 20}) {
        MatrixStack s;
        s.rotatePre("Cell Pre", 90);
        for (int32_t i = 1; i < depth; ++i) s.translate("Line", 1, 0);
        // Taken before s is moved from. At depth 3 the two line shifts take (5, 5) to (7, 5), and
        // the quarter turn takes that to (-5, 7).
        const PointDouble expected = s.point(5, 5);

        MatrixStack copy(s);
        EXPECT_EQ(copy.top(), depth);
        expectPoint(copy.point(5, 5), expected.x(), expected.y(), "copy");
        EXPECT_EQ(copy.lastSin(), 1.0);
        EXPECT_EQ(copy.toString(), s.toString());
        copy.pop();
        EXPECT_EQ(s.top(), depth);  // independent of the original

        MatrixStack assigned;
        assigned.translate("Page", 9, 9);
        assigned = s;
        expectPoint(assigned.point(5, 5), expected.x(), expected.y(), "copy assignment");

        MatrixStack moved(std::move(s));
        EXPECT_EQ(moved.top(), depth);
        expectPoint(moved.point(5, 5), expected.x(), expected.y(), "move");
        EXPECT_EQ(s.top(), 0);  // NOLINT(bugprone-use-after-move): the source is left fresh, which is tested here
        expectPoint(s.point(5, 5), 5, 5, "moved-from");
        s.translate("Page", 1, 1);
        expectPoint(s.point(5, 5), 6, 6, "moved-from reused");

        // Twenty levels are more than the first round's three and fewer than the second round's,
        // so the move assignment replaces both a deeper and a shallower stack.
        MatrixStack target;
        for (int i = 0; i < 20; ++i) target.translate("Page", 1, 1);
        target = std::move(moved);
        expectPoint(target.point(5, 5), expected.x(), expected.y(), "move assignment");
        while (target.top() > 0) target.pop();
        expectPoint(target.point(5, 5), 5, 5);
    }
}

TEST(MatrixStack, BothLineWidthsAtOnceAgreeWithEachAlone) {
    // The paint walk measures a frame's line once for both widths.
    for (double scale : {0.1, 0.5, 1.0, 1.5, 3.0}) {
        MatrixStack s;
        s.scalePre(scale);
        s.rotatePre("Cell", 30);
        for (double t : {0.0, 0.3, 1.0, 2.5, -1.0}) {
            for (double minDisp : {0.0, 0.5, 1.0}) {
                // The value -7 is a marker: an output that normThickness failed to write would not
                // match the width computed alone.
                double form = -7, disp = -7;
                s.normThickness(t, minDisp, form, disp);
                SCOPED_TRACE(std::to_string(scale) + " " + std::to_string(t) + " " + std::to_string(minDisp));
                // The same bits, an undefined width (0 / 0) included.
                const double aloneForm = s.normThicknessFormToForm(t, minDisp);
                EXPECT_EQ(disp, s.normThicknessFormToDisp(t, minDisp));
                // NaN never equals itself, so two undefined form widths need their own test. They
                // arise when width and minimum are both 0.
                EXPECT_TRUE(form == aloneForm || (std::isnan(form) && std::isnan(aloneForm)))
                    << form << " " << aloneForm;
            }
        }
    }
}

// A translation takes over the linear part of the inverse below it: on any
// stack its levels must be bit for bit those the general translation push
// makes, signed zeros, infinities and NaNs included.
TEST(MatrixStack, TranslationsGiveTheBitsOfTheGeneralPush) {
    // Comparing bytes is stricter than ==: it tells 0.0 from -0.0, and it accepts a NaN that has
    // the same bits, which == would reject.
    auto same = [](const Affine& x, const Affine& y) { return std::memcmp(&x, &y, sizeof(Affine)) == 0; };
    struct Case {
        const char* name;
        void (*build)(MatrixStack&);
    };
    const Case cases[] = {
        {"fresh", [](MatrixStack&) {}},
        {"scaled", [](MatrixStack& s) { s.scalePre(1.5); }},
        {"scaled, moved, turned",
         [](MatrixStack& s) {
             s.scalePre(1.25);
             s.translate("Page", 17.5, -3.25);
             s.rotatePre("Cell Pre", 33.0);
         }},
        {"mirrored path", [](MatrixStack& s) { s.scalePre(2.0, -3.0); }},
        {"singular", [](MatrixStack& s) { s.scalePre(0.0); }},
        {"undefined", [](MatrixStack& s) { s.scalePre(std::numeric_limits<double>::quiet_NaN()); }},
    };
    for (const Case& c : cases) {
        MatrixStack fast;
        MatrixStack general;
        c.build(fast);
        c.build(general);
        // The three shifts pile up on one another without pops, so a wrong bit in one level can
        // carry into the next. They cover negative zero and a shift so large that smaller terms
        // vanish in rounding.
        for (const auto& [dx, dy] : {std::pair{9.0, 9.0}, std::pair{-0.0, 0.0}, std::pair{0.1, 1e101}}) {
            fast.translate("Cell", dx, dy);
            // The matrix carries the same label that translate gets, since the debug texts are
            // compared as well.
            general.pushTran(Matrix(std::string_view("Cell"), 1.0, 0.0, 0.0, 1.0, dx, dy));
            EXPECT_TRUE(same(fast.currentElements(), general.currentElements())) << c.name << " " << dx;
            EXPECT_TRUE(same(fast.currentInverseElements(), general.currentInverseElements())) << c.name << " " << dx;
        }
        EXPECT_EQ(fast.toString(), general.toString()) << c.name;
    }
}

// An inverse asked for only at the end, or after pops and copies, has the
// bits of one asked for after every push.
TEST(MatrixStack, AnInverseAskedLateHasTheBitsOfOneAskedAtOnce) {
    auto same = [](const Affine& x, const Affine& y) { return std::memcmp(&x, &y, sizeof(Affine)) == 0; };
    auto build = [](MatrixStack& s, bool askEach, std::vector<Affine>& seen) {
        // Runs after each of the seven pushes. When asking, entry i of seen holds the inverse of
        // level i + 1; otherwise nothing is read and seen stays empty.
        auto step = [&] {
            if (askEach) seen.push_back(s.currentInverseElements());
        };
        s.scalePre(1.7);
        step();
        s.translate("Page", 9.25, -3.5);
        step();
        s.rotatePre("Cell", 33);
        step();
        s.translate("Cell", -0.0, 1e101);
        step();
        s.translate("Canvas", 0.3, 0.7);
        step();
        s.scalePre(2.0, -0.5);
        step();
        s.translate("Canvas TopLine", 1.0 / 3, -7.0);
        step();
    };
    MatrixStack eager;
    std::vector<Affine> atOnce;
    build(eager, true, atOnce);
    MatrixStack late;
    std::vector<Affine> none;
    build(late, false, none);
    // The copy is taken while no inverse has been asked for, so it must be able to work out its
    // own later, through a const stack and after the source has been popped.
    const MatrixStack copied = late;  // copied before anything was asked
    std::vector<Affine> asked;
    // Reads from the top level down, so the first request comes while none of the levels below has
    // been asked. Inserting at the front puts level 1 at index 0, matching atOnce.
    for (int level = late.top(); level >= 1; --level) {
        asked.insert(asked.begin(), late.currentInverseElements());
        late.pop();
    }
    ASSERT_EQ(asked.size(), atOnce.size());
    for (size_t i = 0; i < asked.size(); ++i) EXPECT_TRUE(same(asked[i], atOnce[i])) << "level " << i + 1;
    EXPECT_TRUE(same(copied.currentInverseElements(), atOnce.back()));
    // Asked in the middle, then pushed on and asked again.
    MatrixStack middle;
    middle.scalePre(1.7);
    middle.translate("Page", 9.25, -3.5);
    // Held by value, so the pushes that follow cannot change what is compared.
    const Affine mid = middle.currentInverseElements();
    middle.rotatePre("Cell", 33);
    middle.translate("Cell", -0.0, 1e101);
    // Index 1 is level 2, the scale plus the page shift; index 3 is level 4, after the turn and
    // the cell shift.
    EXPECT_TRUE(same(mid, atOnce[1]));
    EXPECT_TRUE(same(middle.currentInverseElements(), atOnce[3]));
}

// A label kept by pointer shows as a copied one would: cut to the label's
// capacity (39 bytes) at a character boundary, " Pre" added before the cut.
TEST(MatrixStack, LabelsKeptByPointerShowAsCopiedOnes) {
    // The texts outlive the stacks, as a lasting label's must.
    const std::string long45 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrs";
    // With " Pre" added, 36 letters make 40 bytes, one over the capacity, so the suffix itself is
    // cut to " Pr". With all 45 letters the cut falls before the suffix, and nothing of it shows.
    const std::string long36 = long45.substr(0, 36);
    // 38 letters, then an "é" across bytes 38 and 39.
    const std::string accent = std::string(38, 'x') + "\xC3\xA9" + "y";
    struct Case {
        const char* what;
        LastingLabel label;
        std::string shown;
    };
    const Case cases[] = {
        {"a literal", LastingLabel("Canvas TopLine"), "Canvas TopLine"},
        {"a short name", LastingLabel::of("Cell"), "Cell"},
        {"a short name with Pre", LastingLabel::pre("Cell"), "Cell Pre"},
        {"an empty name with Pre", LastingLabel::pre(""), " Pre"},
        {"a long name", LastingLabel::of(long45), "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklm"},
        {"a long name with Pre", LastingLabel::pre(long45), "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklm"},
        {"a name of 36 with Pre", LastingLabel::pre(long36), "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghij Pr"},
        {"a character across the cut", LastingLabel::of(accent), std::string(38, 'x')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MatrixStack kept;
        kept.translate(c.label, 2, 3);
        // rotatePre adds no suffix of its own: a plain label shows unchanged on the turned level,
        // and " Pre" appears only when the label was made with pre.
        kept.rotatePre(c.label, 90);
        const std::string level = "1.000  0.000    1.000  0.000     -- " + c.shown +
                                  " --\r"
                                  "0.000  1.000    0.000  1.000\r"
                                  "2.000  3.000    2.000  3.000\r"
                                  "\r"
                                  "0.000  1.000    0.000  1.000     -- " +
                                  c.shown +
                                  " --\r"
                                  "-1.000  0.000    -1.000  0.000\r"
                                  "0.000  0.000    2.000  3.000\r"
                                  "\r";
        EXPECT_DEBUG_TEXT(kept.toString(), "Matrix Stack\r" + kLevel0 + level);

        // The same label copied in.
        const std::string text = c.label.isPre() ? std::string(c.label.text()) + " Pre" : std::string(c.label.text());
        MatrixStack copied;
        copied.translate(std::string_view(text), 2, 3);
        copied.rotatePre(std::string_view(text), 90);
        EXPECT_EQ(copied.toString(), kept.toString());
        // Copies of the stack show the same labels.
        EXPECT_EQ(MatrixStack(kept).toString(), kept.toString());
    }
}

// Two translations pushed at once make the levels two pushes one after the
// other make: the same bits both ways, the same labels, at every depth
// (with room for both inline, for one only, and on the heap).
TEST(MatrixStack, TwoTranslationsAtOnceMakeTheLevelsOfTwoPushes) {
    auto same = [](const Affine& x, const Affine& y) { return std::memcmp(&x, &y, sizeof(Affine)) == 0; };
    struct Case {
        const char* what;
        int below;  // translations under the pair
        bool turned;
    };
    const Case cases[] = {
        {"on a fresh stack", 0, false},
        {"on a turned stack", 3, true},
        {"both fit inline", MatrixStack::kInlineLevels - 3, false},
        {"only one fits inline", MatrixStack::kInlineLevels - 2, true},
        {"on the heap", MatrixStack::kInlineLevels + 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MatrixStack once;
        MatrixStack apart;
        for (MatrixStack* s : {&once, &apart}) {
            s->scalePre(1.25);
            if (c.turned) s->rotatePre("Cell Pre", 33.0);
            for (int i = 0; i < c.below; ++i) s->translate(LastingLabel("Page"), 0.5 * i, -1.0 / 3);
        }
        // The negative zeros check that the combined call keeps the signs two separate additions
        // would give, instead of summing the shifts first.
        once.translateTwice(LastingLabel("TextCanvas"), 0.75, -0.0, LastingLabel("Canvas TopLine"), -0.0, -2.5);
        apart.translate(LastingLabel("TextCanvas"), 0.75, -0.0);
        apart.translate(LastingLabel("Canvas TopLine"), -0.0, -2.5);
        ASSERT_EQ(once.top(), apart.top());
        // The scale is one level, the turn another if present, and the pair adds two: on the
        // turned stack 3 + 2 + 2 = 7.
        EXPECT_EQ(once.top(), c.below + (c.turned ? 2 : 1) + 2);
        EXPECT_EQ(once.toString(), apart.toString());
        // Popping level by level also compares the level between the two translations, which a
        // check of the top alone would miss. Level zero is included, where the final pop does
        // nothing.
        for (int level = once.top(); level >= 0; --level) {
            EXPECT_TRUE(same(once.currentElements(), apart.currentElements())) << "level " << level;
            EXPECT_TRUE(same(once.currentInverseElements(), apart.currentInverseElements())) << "level " << level;
            once.pop();
            apart.pop();
        }
    }
    // By hand: at scale 2, (3, 4) then (-0.5, 1) put the form origin at
    // display (5, 10), and the display origin at form (-2.5, -5).
    MatrixStack s;
    s.scalePre(2.0);
    s.translateTwice(LastingLabel("TextCanvas"), 3, 4, LastingLabel("Canvas TopLine"), -0.5, 1);
    expectPoint(s.point(0, 0), 5, 10);
    const Affine& inv = s.currentInverseElements();
    // The inverse halves first and shifts afterwards, so its translation is in form units: -5 / 2
    // = -2.5 and -10 / 2 = -5.
    EXPECT_DOUBLE_EQ(inv.tx, -2.5);
    EXPECT_DOUBLE_EQ(inv.ty, -5.0);
}
