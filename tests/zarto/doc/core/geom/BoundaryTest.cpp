#include "zarto/doc/core/geom/Boundary.h"

#include <gtest/gtest.h>

#include <limits>

#include "support/ViewStandIns.h"
#include "zarto/doc/core/geom/FrameBoundary.h"
#include "zarto/doc/core/geom/MatrixStack.h"
#include "zarto/doc/core/geom/Transform.h"

using namespace zarto::doc::core;
using zarto::test::TestPart;

namespace {

// A derived boundary with a fixed extent.
class FixedBoundary : public DerivedRectBoundary {
public:
    double x() const override { return 0; }
    double y() const override { return 0; }
    double x2() const override { return 10; }
    double y2() const override { return 10; }
    Ref<CoreComponent> newClone() const override { return makeRef<FixedBoundary>(); }
};

void expectRect(const Boundary& b, double x, double y, double x2, double y2) {
    EXPECT_EQ(b.x(), x);
    EXPECT_EQ(b.y(), y);
    EXPECT_EQ(b.x2(), x2);
    EXPECT_EQ(b.y2(), y2);
    EXPECT_EQ(b.w(), x2 - x);
    EXPECT_EQ(b.h(), y2 - y);
    EXPECT_EQ(b.rect()->w, x2 - x);
    EXPECT_EQ(b.rect()->h, y2 - y);
}

}  // namespace

TEST(RectBoundary, WritesMoveOneEdgeOrKeepOne) {
    RectBoundary b(nullptr, 0, 0, 10, 10);
    b.x(5);
    expectRect(b, 5, 0, 10, 10);
    b.w(20);
    expectRect(b, 5, 0, 25, 10);
    b.h2(4);
    expectRect(b, 5, 6, 25, 10);
    b.w2(5);
    expectRect(b, 20, 6, 25, 10);
    b.h(10);
    expectRect(b, 20, 6, 25, 16);
    b.y(0);
    b.y2(8);
    b.x2(30);
    expectRect(b, 20, 0, 30, 8);

    RectBoundary m(nullptr, 0, 0, 10, 10);
    m.moveBy(3, -2);
    expectRect(m, 3, -2, 13, 8);
    m.xMid(100);
    m.yMid(0);
    expectRect(m, 95, -5, 105, 5);

    RectBoundary c;
    c.copyValuesFrom(m);
    expectRect(c, 95, -5, 105, 5);
}

TEST(RectBoundary, HandsOutItsLiveRectangle) {
    RectBoundary b(nullptr, 0, 0, 10, 10);
    EXPECT_EQ(b.rect().get(), b.rect().get());
    b.rect()->x2 = 50;
    EXPECT_EQ(b.x2(), 50);
    auto shared = makeRef<RectDouble>(1, 2, 3, 4);
    b.rect(shared);
    EXPECT_EQ(b.rect().get(), shared.get());
}

// The live rectangle may be asked for long after the boundary was written:
// it must show every earlier write, share every later one both ways, and
// keep the boundary from overwriting its extent behind a holder's back.
TEST(RectBoundary, ARectangleAskedForLaterShowsEarlierWritesAndSharesLaterOnes) {
    RectBoundary b(nullptr, 1, 2, 11, 22);
    b.x(5);
    b.h(30);
    b.moveBy(1, -1);
    EXPECT_EQ(b.extent().x, 6);
    EXPECT_EQ(b.extent().y2, 31);
    EXPECT_EQ(b.extentCorners().x2, 12);
    EXPECT_EQ(b.extentCorners().y, 1);
    EXPECT_TRUE(b.storeEdges(6, 1, 12, 31));

    Ref<RectDouble> r = b.rect();
    EXPECT_EQ(r->x, 6);
    EXPECT_EQ(r->y, 1);
    EXPECT_EQ(r->x2, 12);
    EXPECT_EQ(r->y2, 31);
    EXPECT_EQ(r->w, 6);
    EXPECT_EQ(r->h, 30);
    // The id it would have had when made with the boundary.
    EXPECT_EQ(r->oid(), b.oid() + 1);

    b.w(10);
    EXPECT_EQ(r->x2, 16);
    r->y = -4;
    r->h = 35;
    EXPECT_EQ(b.y(), -4);
    EXPECT_EQ(b.extentCorners().y, -4);
    EXPECT_EQ(b.h(), 35);
    EXPECT_EQ(b.rect().get(), r.get());

    // Held elsewhere: the edges stay as the holder sees them.
    EXPECT_FALSE(b.storeEdges(0, 0, 1, 1));
    EXPECT_EQ(b.x2(), 16);
    EXPECT_EQ(r->x2, 16);
    r = nullptr;
    EXPECT_TRUE(b.storeEdges(0, 0, 1, 1));
    expectRect(b, 0, 0, 1, 1);

    // A copy keeps the values in a rectangle of its own.
    RectBoundary source(nullptr, 3, 4, 5, 9);
    Ref<RectDouble> held = source.rect();
    Ref<RectBoundary> copy = cloneOf(source);
    expectRect(*copy, 3, 4, 5, 9);
    EXPECT_NE(copy->rect().get(), held.get());
    copy->x(0);
    EXPECT_EQ(source.x(), 3);
    EXPECT_EQ(held->x, 3);
    EXPECT_TRUE(copy->storeEdges(1, 1, 2, 2));
}

// A width or height written as such is kept as written, not worked out
// again from the corners (0.1 + 0.2 is 0.30000000000000004, and that less
// 0.1 is 0.20000000000000004): in the boundary, in every copy of its extent,
// in a clone and in the rectangle asked for later. Ids are drawn as a
// boundary holding its rectangle object from the start drew them.
TEST(RectBoundary, KeepsAWrittenSizeAsWrittenInEveryCopyItGives) {
    RectBoundary b(nullptr, 0.1, 0.0, 1.0, 1.0);
    b.w(0.2);
    b.h2(0.1);  // y = 1.0 - 0.1 = 0.9, and 1.0 - 0.9 is 0.09999999999999998
    EXPECT_EQ(b.x2(), 0.30000000000000004);
    EXPECT_EQ(b.y(), 0.9);
    EXPECT_NE(b.x2() - b.x(), 0.2);
    EXPECT_NE(b.y2() - b.y(), 0.1);
    const int32_t before = CoreComponent::peekOidCounter();
    const RectDouble extent = b.extent();
    const RectDouble inner = b.rectInnerFormNotStacked();
    Ref<RectBoundary> clone = cloneOf(b);
    // One id for each copy of the extent; three for the clone (itself, the
    // rectangle it will hand out, the copy of the source's fields).
    EXPECT_EQ(CoreComponent::peekOidCounter(), before + 5);
    for (const AbsRect* r : {static_cast<const AbsRect*>(&extent), static_cast<const AbsRect*>(&inner)}) {
        EXPECT_EQ(r->w, 0.2);
        EXPECT_EQ(r->h, 0.1);
    }
    EXPECT_EQ(clone->w(), 0.2);
    EXPECT_EQ(clone->h(), 0.1);
    EXPECT_EQ(clone->rect()->oid(), clone->oid() + 1);
    Ref<RectDouble> r = b.rect();
    EXPECT_EQ(r->w, 0.2);
    EXPECT_EQ(r->h, 0.1);
    EXPECT_EQ(r->x2, 0.30000000000000004);
}

TEST(DerivedRectBoundary, ComputesAFreshRectangleAndIgnoresWrites) {
    FixedBoundary b;
    auto r1 = b.rect();
    auto r2 = b.rect();
    EXPECT_NE(r1.get(), r2.get());
    EXPECT_NE(r1->oid(), r2->oid());
    Boundary& writer = b;
    writer.xMid(100.0);
    writer.moveBy(5, 5);
    writer.x(3.0);
    writer.w(40.0);
    expectRect(b, 0, 0, 10, 10);
}

TEST(Boundary, ContainsWorksThroughAFlippingStack) {
    RectBoundary b(nullptr, 0, 0, 10, 10);
    MatrixStack s;
    s.push(Matrix(-1, 0, 0, 1, 0, 0));  // mirrored horizontally
    EXPECT_TRUE(b.contains(s, -5, 5));
    EXPECT_TRUE(b.contains(s, -10, 10));
    EXPECT_FALSE(b.contains(s, 5, 5));
    RectBoundary empty(nullptr, 0, 0, 0, 10);
    EXPECT_FALSE(empty.contains(MatrixStack(), 0, 5));
}

TEST(Boundary, PrintShowsOnlyTheOwnRectangleWithoutAFormOwner) {
    RectBoundary b(nullptr, 0, 0, 1, 2);
    zarto::sys::util::TabbedStream s;
    b.printBoundary(s);
    EXPECT_EQ(s.toString(), "[" + RectDouble(0, 0, 1, 2).rectString() + "]");

    // An owner block outside any view: the form rectangle follows.
    auto part = makeRef<TestPart>(0, 0, 1, 2);
    zarto::sys::util::TabbedStream t;
    part->boundary().printBoundary(t);
    const std::string r = RectDouble(0, 0, 1, 2).rectString();
    EXPECT_EQ(t.toString(), "[" + r + "][F" + r + "]");
}

// The origin a block pushes for its children is its x and y, for each kind.
TEST(Boundary, OriginIsTheFirstCornerOfEveryKind) {
    RectBoundary stored(nullptr, 3.5, -2.25, 10, 10);
    FixedBoundary derived;
    FrameBoundary framed(nullptr, makeRef<RectBoundary>(nullptr, 7, 8, 9, 10));
    FrameBoundary empty;
    const struct {
        const char* name;
        const Boundary& b;
        double x, y;
    } cases[] = {{"stored", stored, 3.5, -2.25},
                 {"derived", derived, 0, 0},
                 {"frame", framed, 7, 8},
                 {"empty frame", empty, 0, 0}};
    for (const auto& c : cases) {
        double ox = -1.0;
        double oy = -1.0;
        c.b.origin(ox, oy);
        EXPECT_EQ(ox, c.x) << c.name;
        EXPECT_EQ(oy, c.y) << c.name;
        EXPECT_EQ(ox, c.b.x()) << c.name;
        EXPECT_EQ(oy, c.b.y()) << c.name;
    }
}

// A stored boundary says its outer rectangle has no area only where the
// measured pair, ordered and clipped, has none whatever the clip; through a
// stack that mixes x and y it cannot tell and says false.
TEST(RectBoundary, OuterHasNoAreaOnlyWhereTheMeasuredPairHasNone) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    MatrixStack plain;
    MatrixStack moved;
    moved.scalePre(1.5);
    moved.translate("Cell", 20, -7);
    MatrixStack mirrored;
    mirrored.scalePre(-1.0, 2.0);
    MatrixStack turned;
    turned.rotatePre("Cell", 30);
    const struct {
        const char* name;
        double x, y, x2, y2;
        const MatrixStack& stack;
        bool expected;
    } cases[] = {
        {"no width", 5, 0, 5, 12, plain, true},
        {"no height", 0, 3, 40, 3, moved, true},
        {"a point", 0, 0, 0, 0, moved, true},
        {"no height, mirrored", 0, 3, 40, 3, mirrored, true},
        {"zeros of both signs", -0.0, 1, 0.0, 2, moved, true},
        {"no width at infinity", inf, 0, inf, 10, moved, true},
        {"no width, unbounded height", 5, 0, 5, inf, moved, true},
        {"an area", 0, 0, 40, 12, moved, false},
        {"corners the other way round", 40, 12, 0, 0, mirrored, false},
        {"undefined corner", nan, 0, nan, 12, moved, false},
        {"no height through a rotation", 0, 3, 40, 3, turned, false},
        {"no width through a rotation", 5, 0, 5, 12, turned, false},
    };
    const RectEdges clips[] = {{-1e6, -1e6, 1e6, 1e6}, {-inf, -inf, inf, inf}, {0, 0, 10, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RectBoundary b(nullptr, 0, 0, 0, 0);
        b.rect(makeRef<RectDouble>(c.x, c.y, c.x2, c.y2));
        EXPECT_EQ(b.outerHasNoArea(c.stack), c.expected);
        if (!c.expected) continue;
        const InnerAndOuterRectPair io = b.rectInnerAndOuterNormDisp(Transform::measureTransform(), c.stack);
        for (const RectEdges& clip : clips)
            EXPECT_FALSE(clip.intersection(io.ordered ? io.outer : io.outer.ordered()).hasArea());
    }
}

TEST(Boundary, KindsThatDeriveOrFrameTheirRectangleCannotTellWithoutMeasuring) {
    FixedBoundary derived;
    FrameBoundary framed(nullptr, makeRef<RectBoundary>(nullptr, 7, 8, 7, 10));
    const MatrixStack plain;
    EXPECT_FALSE(derived.outerHasNoArea(plain));
    EXPECT_FALSE(framed.outerHasNoArea(plain));
}

// The bare corners the paint walk measures are the extent of every kind, as
// stored: a stored rectangle whose size was set apart from its corners still
// answers its corners.
TEST(Boundary, BareCornersAreTheExtentOfEveryKind) {
    RectBoundary stored(nullptr, 3.5, -2.25, 10, 10);
    RectBoundary resized(nullptr, 0.1, 0.2, 0.7, 0.9);
    resized.h2(0.3);  // y moves to y2 - 0.3
    FixedBoundary derived;
    FrameBoundary framed(nullptr, makeRef<RectBoundary>(nullptr, 7, 8, -9, 10));
    FrameBoundary empty;
    const struct {
        const char* name;
        const Boundary& b;
        double x, y, x2, y2;
    } cases[] = {{"stored", stored, 3.5, -2.25, 10, 10},
                 {"resized", resized, 0.1, 0.9 - 0.3, 0.7, 0.9},
                 {"derived", derived, 0, 0, 10, 10},
                 {"frame", framed, 7, 8, -9, 10},
                 {"empty frame", empty, 0, 0, 0, 0}};
    for (const auto& c : cases) {
        const RectEdges e = c.b.extentCorners();
        EXPECT_EQ(e.x, c.x) << c.name;
        EXPECT_EQ(e.y, c.y) << c.name;
        EXPECT_EQ(e.x2, c.x2) << c.name;
        EXPECT_EQ(e.y2, c.y2) << c.name;
        const RectDouble r = c.b.extent();
        EXPECT_EQ(r.x, e.x) << c.name;
        EXPECT_EQ(r.y, e.y) << c.name;
        EXPECT_EQ(r.x2, e.x2) << c.name;
        EXPECT_EQ(r.y2, e.y2) << c.name;
    }
}
