/*
 * Pins down the arithmetic of the affine Matrix and the copying rules of Matrix and Transform. Two
 * helpers compare matrices element by element, and a small table of sample matrices feeds the
 * tests for the identity, the translation shortcut and the inverse. The remaining tests cover the
 * mapping of rectangles, the debug text, the owner label and the Transform presets. Both types are
 * components with an id, so the copy tests ask which values travel with a copy, a move or a clone
 * as well as whether the id changes.
 */
#include "zarto/doc/core/geom/Matrix.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "support/DebugText.h"
#include "zarto/doc/core/geom/Transform.h"
#include "zarto/sys/util/Errors.h"

using namespace zarto::doc::core;

namespace {

// EXPECT_DOUBLE_EQ allows a few units in the last place and counts -0.0 equal to 0.0, so a zero
// that an inverse leaves negative still passes.
void expectElements(const Matrix& m, double a, double b, double c, double d, double tx, double ty,
                    const std::string& what = "") {
    EXPECT_DOUBLE_EQ(m.a(), a) << what;
    EXPECT_DOUBLE_EQ(m.b(), b) << what;
    EXPECT_DOUBLE_EQ(m.c(), c) << what;
    EXPECT_DOUBLE_EQ(m.d(), d) << what;
    EXPECT_DOUBLE_EQ(m.tx(), tx) << what;
    EXPECT_DOUBLE_EQ(m.ty(), ty) << what;
}

void expectSame(const Matrix& m, const Matrix& n, const std::string& what) {
    expectElements(m, n.a(), n.b(), n.c(), n.d(), n.tx(), n.ty(), what);
}

// The samples are a pure scale, a quarter turn with a translation, and a general mix. Each must
// stay invertible (determinants 6, 1 and 3.125), because the inverse test divides by them through
// this same table.
const Matrix kSamples[] = {
    {2, 0, 0, 3, 0, 0},
    {0, 1, -1, 0, 5, 6},
    {1.5, -0.5, 0.25, 2, -7, 11},
};

}  // namespace

TEST(Matrix, IdentityIsNeutralOnBothSides) {
    for (const Matrix& m : kSamples) {
        expectSame(Matrix::identity().multi(m), m, "identity first");
        expectSame(m.multi(Matrix::identity()), m, "identity second");
    }
    // Comparing addresses shows that identity() hands out one shared object instead of making one
    // per call, so a caller must not count on an instance of its own.
    EXPECT_EQ(&Matrix::identity(), &Matrix::identity());
    EXPECT_EQ(Matrix::identity().owner(), "No Owner");
}

// The order decides whether the translation is scaled. For (1, 1), moving first gives (6, 8) and
// then (12, 24); scaling first gives (2, 3) and then (7, 10). The product of move.multi(scale)
// therefore carries the scaled translation 5 * 2 = 10 and 7 * 3 = 21.
TEST(Matrix, MultiAppliesThisMatrixFirst) {
    const Matrix move(1, 0, 0, 1, 5, 7);
    const Matrix scale(2, 0, 0, 3, 0, 0);
    const Matrix moveThenScale = move.multi(scale);
    expectElements(moveThenScale, 2, 0, 0, 3, 10, 21);
    const PointDouble p = moveThenScale.apply(1, 1);
    EXPECT_EQ(p.x(), 12.0);
    EXPECT_EQ(p.y(), 24.0);

    const Matrix scaleThenMove = scale.multi(move);
    expectElements(scaleThenMove, 2, 0, 0, 3, 5, 7);
    double x, y;
    scaleThenMove.apply(1, 1, x, y);
    EXPECT_EQ(x, 7.0);
    EXPECT_EQ(y, 10.0);
    EXPECT_EQ(moveThenScale.owner(), "No Owner");
}

// multiTran agrees with multi only when the receiver is a pure translation; the receiver's a, b
// and c are ignored, so another receiver gets a different product without any error.
TEST(Matrix, MultiTranTakesThisMatrixAsTranslation) {
    const Matrix move(1, 0, 0, 1, 5, 7);
    for (const Matrix& m : kSamples) expectSame(move.multiTran(m), move.multi(m), "translation");
    // Only d, tx and ty of the receiver enter.
    expectElements(Matrix(9, 8, 7, 1, 2, 3).multiTran(Matrix(2, 0, 0, 3, 0, 0)), 2, 0, 0, 3, 4, 9);
    // With d = 2 in the receiver, the result's d is 2 * 3 = 6. The translation (3, 4) goes through
    // the argument: 3 * 2 + 1 = 7 and 4 * 3 + 1 = 13.
    expectElements(Matrix(1, 0, 0, 2, 3, 4).multiTran(Matrix(2, 0, 0, 3, 1, 1)), 2, 0, 0, 6, 7, 13);
}

TEST(Matrix, InverseUndoesTheMatrix) {
    const Matrix m(2, 0, 0, 4, 10, 20);
    const Matrix inv = m.inverse();
    // The inverse translation is the negated one divided by the scale: -10 / 2 = -5 and -20 / 4 =
    // -5.
    expectElements(inv, 0.5, 0, 0, 0.25, -5, -5);
    const PointDouble p = inv.apply(10, 20);
    EXPECT_EQ(p.x(), 0.0);
    EXPECT_EQ(p.y(), 0.0);
    for (const Matrix& s : kSamples) {
        const Matrix round = s.multi(s.inverse());
        const double expected[] = {1, 0, 0, 1, 0, 0};
        const double actual[] = {round.a(), round.b(), round.c(), round.d(), round.tx(), round.ty()};
        // An absolute tolerance is needed here: tolerance in units of the last place gives next to
        // no room around an expected 0, where rounding of the products may leave a tiny remainder.
        for (int i = 0; i < 6; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-12) << i;
    }
}

// A matrix without an inverse neither throws nor falls back to the identity. The NaN goes on into
// every point mapped with it, so a caller that cares has to test for it.
TEST(Matrix, SingularInverseGivesNaNWithoutError) {
    const Matrix inv = Matrix(0, 0, 0, 0, 0, 0).inverse();
    for (double e : {inv.a(), inv.b(), inv.c(), inv.d(), inv.tx(), inv.ty()}) EXPECT_TRUE(std::isnan(e));
    EXPECT_TRUE(std::isnan(inv.apply(1, 2).x()));
}

// The turn sends (x, y) to (-y, x), so the corner (2, 1) lands on (-1, 2). The result is ordered
// again and its width and height change places.
TEST(Matrix, RectMaximalBoundsTheMappedCorners) {
    const Matrix quarterTurn(0, 1, -1, 0, 0, 0);
    const RectDouble r = quarterTurn.rectMaximal(0, 0, 2, 1);
    EXPECT_EQ(r.x, -1.0);
    EXPECT_EQ(r.y, 0.0);
    EXPECT_EQ(r.x2, 0.0);
    EXPECT_EQ(r.y2, 2.0);
    EXPECT_EQ(r.w, 1.0);
    EXPECT_EQ(r.h, 2.0);

    const double nan = std::numeric_limits<double>::quiet_NaN();
    // 0 times NaN is NaN, so an undefined x reaches both axes.
    const RectDouble undefined = Matrix().rectMaximal(nan, 0, 2, 1);
    for (double e : {undefined.x, undefined.y, undefined.x2, undefined.y2}) EXPECT_TRUE(std::isnan(e));
}

// The rows are a b, then c d, then tx ty, with six decimals, and each line ends in a carriage
// return. A label that is absent prints as null, whether it was given as nullopt or as nullptr.
TEST(Matrix, DebugText) {
    EXPECT_DEBUG_TEXT(Matrix().toString(),
                      "Matrix (No Owner)\r1.000000  0.000000\r0.000000  1.000000\r0.000000  0.000000\r");
    EXPECT_DEBUG_TEXT(Matrix(std::nullopt, -1.5, 0, 0, 1, 12.25, 0).toString(),
                      "Matrix (null)\r-1.500000  0.000000\r0.000000  1.000000\r12.250000  0.000000\r");
    EXPECT_EQ(Matrix(nullptr, 1, 0, 0, 1, 0, 0).toString().substr(0, 14), "Matrix (null)\r");
    EXPECT_EQ(Matrix("Path", 1, 0, 0, 1, 0, 0).toString().substr(0, 14), "Matrix (Path)\r");
    EXPECT_EQ(Matrix().shortName(), "Matrix");
}

// No label and an empty label are different states: the first has no value, the second is an empty
// string. A default matrix has neither but the text "No Owner".
TEST(Matrix, OwnerLabelIsKeptInlineAndCut) {
    EXPECT_EQ(Matrix().owner(), "No Owner");
    EXPECT_FALSE(Matrix(std::nullopt, 1, 0, 0, 1, 0, 0).owner().has_value());
    EXPECT_EQ(Matrix("RadioGroup Pre", 1, 0, 0, 1, 0, 0).owner(), "RadioGroup Pre");
    EXPECT_EQ(Matrix("", 1, 0, 0, 1, 0, 0).owner(), "");

    const std::string longName(60, 'a');
    EXPECT_EQ(Matrix(longName, 1, 0, 0, 1, 0, 0).owner(), longName.substr(0, InlineLabel::kCapacity));
    // A cut never splits a character: "é" is two bytes and would straddle the end.
    const std::string accented = std::string(InlineLabel::kCapacity - 1, 'b') + "\xC3\xA9";
    // The two bytes would need kCapacity + 1 places, so the whole character is dropped and the
    // label ends one byte short of its capacity.
    EXPECT_EQ(Matrix(accented, 1, 0, 0, 1, 0, 0).owner(), std::string(InlineLabel::kCapacity - 1, 'b'));
}

TEST(Matrix, CopiesAndClones) {
    const Matrix m("Cell", 1, 2, 3, 4, 5, 6);
    const Matrix copy(m);  // NOLINT(performance-unnecessary-copy-initialization): the copy is under test
    EXPECT_NE(copy.oid(), m.oid());
    expectSame(copy, m, "copy");
    EXPECT_EQ(copy.owner(), "Cell");

    Matrix source("Line", 1, 2, 3, 4, 5, 6);
    const int32_t id = source.oid();
    // A move carries the id along, unlike the copy above, which takes a new one.
    const Matrix moved(std::move(source));
    EXPECT_EQ(moved.oid(), id);

    // newClone yields a blank of the same type, all zeros and without an owner. It is not the
    // identity, so it must be filled before it is used.
    auto fresh = refCast<Matrix>(m.newClone());
    expectElements(*fresh, 0, 0, 0, 0, 0, 0);
    EXPECT_FALSE(fresh->owner().has_value());

    auto clone = cloneOf(m);
    EXPECT_NE(clone->oid(), m.oid());
    expectSame(*clone, m, "clone");
    EXPECT_EQ(clone->owner(), "Cell");
    EXPECT_THROW(clone->setCloneValues(Transform::viewTransform()), zarto::sys::util::TypeError);
}

TEST(Transform, Presets) {
    struct Case {
        const Transform& t;
        double dpp, reduction, affine, zoom;
        const char* text;
    };
    // Each case refers to the shared preset itself, not a copy. The text names zoom before affine,
    // the reverse of the order in this table, and leaves out the minimum thickness.
    const Case cases[] = {
        {Transform::measureTransform(), 1.0, 1.0, 50.0, 1.0, "dpp = 1.0 reduction = 1.0 zoom = 1.0 affine = 50.0\r"},
        {Transform::viewTransform(), 1.0, 0.96, 1.0, 0.75, "dpp = 1.0 reduction = 0.96 zoom = 0.75 affine = 1.0\r"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.t.dpp, c.dpp);
        EXPECT_EQ(c.t.reduction, c.reduction);
        EXPECT_EQ(c.t.affine, c.affine);
        EXPECT_EQ(c.t.zoom, c.zoom);
        EXPECT_EQ(c.t.minThicknessDisp, 0.1);
        EXPECT_EQ(c.t.deviceScale, 1.0);
        EXPECT_EQ(c.t.spareScale, 1.0);
        EXPECT_DEBUG_TEXT(c.t.toString(), c.text);
    }
    EXPECT_EQ(&Transform::viewTransform(), &Transform::viewTransform());
    // Two presets, each with its own identity. Which id is smaller says nothing
    // here: ids rise only within a thread, and another test's thread may have
    // made the measuring preset first.
    EXPECT_NE(&Transform::measureTransform(), &Transform::viewTransform());
    EXPECT_NE(Transform::measureTransform().oid(), Transform::viewTransform().oid());
    EXPECT_EQ(Transform::viewTransform().shortName(), "Transform");
}

// A plain copy and an assignment end with a minimum thickness of 0.1, whatever the source holds;
// code that must keep a changed value has to clone.
TEST(Transform, CopyResetsTheMinimumThicknessCloneKeepsIt) {
    Transform t(2, 0.5, 3, 1.5, 2, 4);
    EXPECT_EQ(t.minThicknessDisp, 0.1);
    t.minThicknessDisp = 0.7;

    const Transform copy(t);
    EXPECT_NE(copy.oid(), t.oid());
    EXPECT_EQ(copy.minThicknessDisp, 0.1);
    EXPECT_EQ(copy.dpp, 2.0);
    EXPECT_EQ(copy.reduction, 0.5);
    EXPECT_EQ(copy.affine, 3.0);
    EXPECT_EQ(copy.zoom, 1.5);
    EXPECT_EQ(copy.deviceScale, 2.0);
    EXPECT_EQ(copy.spareScale, 4.0);

    // The target already holds 0.1 beforehand, so the check shows that 0.7 is not taken over. The
    // zoom going from 0.75 to 1.5 shows that the other values are.
    Transform assigned = Transform::viewTransform();
    assigned = t;
    EXPECT_EQ(assigned.minThicknessDisp, 0.1);
    EXPECT_EQ(assigned.zoom, 1.5);

    auto clone = cloneOf(t);
    EXPECT_EQ(clone->minThicknessDisp, 0.7);
    EXPECT_EQ(clone->spareScale, 4.0);

    // The blank holds 0.0 even for the minimum thickness, not the 0.1 of a constructed Transform.
    auto fresh = refCast<Transform>(t.newClone());
    for (double v : {fresh->dpp, fresh->reduction, fresh->affine, fresh->zoom, fresh->minThicknessDisp,
                     fresh->deviceScale, fresh->spareScale})
        EXPECT_EQ(v, 0.0);
    EXPECT_THROW(fresh->setCloneValues(Matrix()), zarto::sys::util::TypeError);
}
