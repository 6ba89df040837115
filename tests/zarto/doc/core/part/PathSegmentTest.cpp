/*
 * Exercises the segment kinds a figure is built from (move, line, quad, cubic, close) and the
 * points they own. Segments are appended to a SubPath, which links them into a ring, and starts
 * and close ends are then read through those links. Further tests cover how points are
 * transformed, handed out, copied and kept alive by other holders. The rest check the drawing
 * calls, written events and debug text each kind produces. Segments used without a figure show
 * what holds before any link exists.
 */
#include "zarto/doc/core/part/PathSegment.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/AllocationCounter.h"
#include "support/RecordingContext.h"
#include "support/RecordingWriter.h"
#include "zarto/doc/core/part/SubPath.h"
#include "zarto/sys/util/Errors.h"

using namespace zarto::doc::core;
using zarto::test::RecordingContext;
using zarto::test::RecordingWriter;

namespace {

// The size is checked as well as the edges, so a rectangle whose edges were widened without
// updating w and h fails here.
void expectRect(const RectDouble& r, double x, double y, double x2, double y2) {
    EXPECT_DOUBLE_EQ(r.x, x);
    EXPECT_DOUBLE_EQ(r.y, y);
    EXPECT_DOUBLE_EQ(r.x2, x2);
    EXPECT_DOUBLE_EQ(r.y2, y2);
    EXPECT_DOUBLE_EQ(r.w, x2 - x);
    EXPECT_DOUBLE_EQ(r.h, y2 - y);
}

// Owns a SubPath and hands back plain references to the segments added. Those references stay good
// while the figure holds its segments, so the Figure must outlive their use.
struct Figure {
    Ref<SubPath> sub = makeRef<SubPath>();
    template <class T>
    T& add(Ref<T> s) {
        // The reference is taken first because the move on the next line empties s.
        T& ref = *s;
        sub->appendSegment(std::move(s));
        return ref;
    }
};

}  // namespace

// A line or move starts where the previous segment in the ring ends, and the ring wraps round, so
// the first segment's predecessor is the last one. A close has no fixed end: it reads it from the
// figure's move, here (10, 10).
TEST(PathSegment, StartsAndEndsComeFromTheRing) {
    Figure closed;
    auto& move = closed.add(makeRef<MoveSegment>(10, 10));
    auto& line = closed.add(makeRef<LineSegment>(50, 10));
    auto& close = closed.add(makeRef<CloseSegment>());
    EXPECT_EQ(close.x2(), 10);
    EXPECT_EQ(close.y2(), 10);
    EXPECT_EQ(line.x(), 10);
    EXPECT_EQ(line.y(), 10);
    EXPECT_EQ(move.x(), 10);  // the close's end
    EXPECT_EQ(move.y(), 10);
    EXPECT_EQ(close.x(), 50);  // the line's end
    // The close's point is computed anew: changing it changes nothing.
    close.p()->xy(99, 99);
    EXPECT_EQ(close.x2(), 10);

    Figure open;
    auto& m = open.add(makeRef<MoveSegment>(0, 0));
    open.add(makeRef<LineSegment>(5, 5));
    // Without a close, the line is the move's predecessor in the ring, so the move starts at (5,
    // 5) and not at its own (0, 0).
    EXPECT_EQ(m.x(), 5);
    EXPECT_EQ(m.y(), 5);

    // Curves begin with their (first) control point.
    Figure curves;
    curves.add(makeRef<MoveSegment>(0, 0));
    auto& q = curves.add(makeRef<QuadSegment>(1, 2, 3, 4));
    auto& c = curves.add(makeRef<CubicSegment>(5, 6, 7, 8, 9, 10));
    EXPECT_EQ(q.x(), 1);
    EXPECT_EQ(q.y2(), 4);
    // The cubic's start is its own first control point (5, 6), although the quad before it ends at
    // (3, 4).
    EXPECT_EQ(c.y(), 6);
    EXPECT_EQ(c.x2(), 9);
}

// A close looks round the ring for a segment with a point. In a ring of closes alone there is
// none, so the search has to stop and give (0, 0) instead of circling.
TEST(PathSegment, FiguresOfClosesAloneHaveDefinedPoints) {
    Figure lone;
    auto& a = lone.add(makeRef<CloseSegment>());
    EXPECT_EQ(a.x2(), 0);
    EXPECT_EQ(a.y2(), 0);
    EXPECT_EQ(a.x(), 0);
    expectRect(*lone.sub->rect(), 0, 0, 0, 0);

    Figure two;
    auto& b = two.add(makeRef<CloseSegment>());
    auto& c = two.add(makeRef<CloseSegment>());
    EXPECT_EQ(b.x2(), 0);
    EXPECT_EQ(c.y(), 0);

    // A close before the first point segment goes round to it.
    Figure late;
    auto& z = late.add(makeRef<CloseSegment>());
    late.add(makeRef<CloseSegment>());
    late.add(makeRef<LineSegment>(7, 8));
    // The other close has no point to offer and is passed over, so z ends at the line's (7, 8).
    EXPECT_EQ(z.x2(), 7);
    EXPECT_EQ(z.y2(), 8);

    // An unlinked segment starts at its own end.
    LineSegment loose(3, 4);
    EXPECT_EQ(loose.x(), 3);
    EXPECT_EQ(loose.y(), 4);
    EXPECT_EQ(CloseSegment().x2(), 0);
}

TEST(PathSegment, MaxRectTakesInEndAndControlPointsButNeverTheStart) {
    struct Case {
        const char* name;
        Ref<PathSegment> segment;
        RectDouble expected;
    };
    // Only the edges a point lies beyond may move. The quad's control point (100, -40) pushes the
    // right edge to 100 and the top to -40, while the left stays 0 and the bottom 20.
    const Case cases[] = {
        {"quad control above", makeRef<QuadSegment>(100, -40, 10, 10), RectDouble(0, -40, 100, 20)},
        {"cubic", makeRef<CubicSegment>(-5, 3, 4, 30, 1, 1), RectDouble(-5, 0, 20, 30)},
        {"line inside", makeRef<LineSegment>(5, 5), RectDouble(0, 0, 20, 20)},
        {"move outside", makeRef<MoveSegment>(25, -1), RectDouble(0, -1, 25, 20)},
        {"close", makeRef<CloseSegment>(), RectDouble(0, 0, 20, 20)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // maxRect widens its argument in place, so each case needs a fresh rectangle.
        RectDouble r(0, 0, 20, 20);
        c.segment->maxRect(r);
        expectRect(r, c.expected.x, c.expected.y, c.expected.x2, c.expected.y2);
    }
}

TEST(PathSegment, MatricesMoveEveryOwnPointAndTheCloseFollowsItsFigure) {
    // (x, y) -> (a x + c y + e, b x + d y + f) with a..f = 1..6: (2, 3) -> (16, 22).
    const Matrix general(1, 2, 3, 4, 5, 6);
    Figure f;
    auto& move = f.add(makeRef<MoveSegment>(2, 3));
    auto& cubic = f.add(makeRef<CubicSegment>(2, 3, 0, 0, 1, 1));
    auto& close = f.add(makeRef<CloseSegment>());
    f.sub->transform(general);
    EXPECT_EQ(move.x2(), 16);
    EXPECT_EQ(move.y2(), 22);
    EXPECT_EQ(cubic.control1().x(), 16);
    EXPECT_EQ(cubic.control1().y(), 22);
    // The origin maps to the translation alone, (e, f) = (5, 6).
    EXPECT_EQ(cubic.control2().x(), 5);
    EXPECT_EQ(cubic.control2().y(), 6);
    EXPECT_EQ(cubic.end().x(), 9);   // 1 + 3 + 5
    EXPECT_EQ(cubic.end().y(), 12);  // 2 + 4 + 6
    // The close reads the move's point after its transformation, so it shows the matrix applied
    // exactly once.
    EXPECT_EQ(close.x2(), 16);
    EXPECT_EQ(close.y2(), 22);

    const Matrix shift(1, 0, 0, 1, 5, 7);
    QuadSegment quad(1, 1, 2, 2);
    quad.transform(shift);
    EXPECT_EQ(quad.control().x(), 6);
    EXPECT_EQ(quad.control().y(), 8);
    EXPECT_EQ(quad.end().x(), 7);
    EXPECT_EQ(quad.end().y(), 9);
}

// collectPoints returns references to the points themselves, in figure order with control points
// before the end: the move's point, then control 1, control 2 and the end of the cubic. Writing
// through them changes the segments.
TEST(PathSegment, PointsHandedOutAreTheSegmentsOwn) {
    Figure f;
    auto& move = f.add(makeRef<MoveSegment>(1, 1));
    auto& cubic = f.add(makeRef<CubicSegment>(2, 2, 3, 3, 4, 4));
    f.add(makeRef<CloseSegment>());
    std::vector<Ref<AbsPoint>> points;
    f.sub->collectPoints(points);
    ASSERT_EQ(points.size(), 4u);  // the close adds none
    EXPECT_EQ(points[1]->x(), 2);
    EXPECT_EQ(points[2]->x(), 3);
    EXPECT_EQ(points[3]->x(), 4);
    points[0]->x(-1);
    points[2]->y(-3);
    EXPECT_EQ(move.x2(), -1);
    EXPECT_EQ(cubic.control2().y(), -3);
}

// A segment's points (and a point's values) share its heap block; held by
// someone else (a handle, an undo record) they outlive the segment, keep
// their values and still take new ones.
TEST(PathSegment, PointsHeldElsewhereOutliveTheirSegment) {
    struct Case {
        const char* kind;
        // A factory instead of a ready segment, so that the allocations of one construction can be
        // counted and the test below holds the sole reference.
        Ref<PathSegment> (*make)();
        std::vector<std::pair<double, double>> points;
    };
    const Case cases[] = {
        {"move", [] { return Ref<PathSegment>(makeRef<MoveSegment>(1, 2)); }, {{1, 2}}},
        {"line", [] { return Ref<PathSegment>(makeRef<LineSegment>(3, 4)); }, {{3, 4}}},
        {"quad", [] { return Ref<PathSegment>(makeRef<QuadSegment>(1, 2, 3, 4)); }, {{1, 2}, {3, 4}}},
        {"cubic", [] { return Ref<PathSegment>(makeRef<CubicSegment>(1, 2, 3, 4, 5, 6)); }, {{1, 2}, {3, 4}, {5, 6}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        if (zarto::test::allocationCountingWorks()) {
            EXPECT_EQ(zarto::test::allocationsDuring([&] { c.make(); }), 1u);
        }
        Ref<PathSegment> segment = c.make();
        std::vector<Ref<AbsPoint>> points;
        segment->collectPoints(points);
        ASSERT_EQ(points.size(), c.points.size());
        // Stays null if the first point is not a CorePoint, and the checks on the value are then
        // skipped.
        Ref<Double> x;
        if (auto* p = dynamic_cast<CorePoint*>(points[0].get())) x = p->xValue();
        // Drops the last reference to the segment; from here only the collected points and x keep
        // its memory in use.
        segment = nullptr;
        for (size_t i = 0; i < points.size(); ++i) {
            EXPECT_EQ(points[i]->x(), c.points[i].first);
            EXPECT_EQ(points[i]->y(), c.points[i].second);
        }
        if (x) {
            EXPECT_EQ(x->number(), c.points[0].first);
        }
        // Setting a point gives it new value objects, so the Double held in x keeps its old
        // number.
        points[0]->xy(7, 8);
        EXPECT_EQ(points[0]->x(), 7);
        EXPECT_EQ(points[0]->y(), 8);
        // With the points gone too, x alone must keep the value readable.
        points.clear();
        if (x) {
            EXPECT_EQ(x->number(), c.points[0].first);
        }
    }
    // A close keeps its point in its block too.
    if (zarto::test::allocationCountingWorks()) {
        EXPECT_EQ(zarto::test::allocationsDuring([] { makeRef<CloseSegment>(); }), 1u);
    }
}

TEST(PathSegment, EachKindDrawsAndWritesItself) {
    Figure f;
    f.add(makeRef<MoveSegment>(0, 1));
    f.add(makeRef<LineSegment>(2, 3));
    f.add(makeRef<QuadSegment>(4, 5, 6, 7));
    f.add(makeRef<CubicSegment>(8, 9, 10, 11, 12, 13));
    f.add(makeRef<CloseSegment>());
    RecordingContext gc;
    f.sub->appendSegments(gc);
    // Curves pass their control points before the end, and the close draws without coordinates.
    EXPECT_EQ(gc.pathOps, (std::vector<std::string>{"moveTo 0.0 1.0", "lineTo 2.0 3.0", "quadTo 4.0 5.0 6.0 7.0",
                                                    "curveTo 8.0 9.0 10.0 11.0 12.0 13.0", "closePath"}));
    RecordingWriter w;
    for (int32_t i = 0; i < f.sub->count(); ++i) f.sub->segment(i).writeZRT(w);
    // The events name the kind only; the coordinates are covered by the path operations above.
    EXPECT_EQ(w.events, (std::vector<std::string>{"M", "L", "Q", "C", "Z"}));
}

// Every name is five characters long; "Move " and "Line " get there with a trailing blank.
TEST(PathSegment, ShortNames) {
    EXPECT_EQ(MoveSegment().shortName(), "Move ");
    EXPECT_EQ(LineSegment().shortName(), "Line ");
    EXPECT_EQ(CloseSegment().shortName(), "Close");
    EXPECT_EQ(QuadSegment().shortName(), "Curve");
    EXPECT_EQ(CubicSegment().shortName(), "Curve");
    EXPECT_EQ(CorePoint().shortName(), "Point");
}

TEST(PathSegment, NewPointSegmentIsAnUnlinkedSegmentOfTheSameKind) {
    Figure f;
    auto& move = f.add(makeRef<MoveSegment>(0, 0));
    auto& line = f.add(makeRef<LineSegment>(9, 9));
    // The kind comes from the segment asked, the end from the arguments; the line's own (9, 9) is
    // not carried over.
    Ref<PointSegment> l = line.newPointSegment(3, 4);
    Ref<PointSegment> m = move.newPointSegment(3, 4);
    EXPECT_NE(dynamic_cast<LineSegment*>(l.get()), nullptr);
    EXPECT_NE(dynamic_cast<MoveSegment*>(m.get()), nullptr);
    EXPECT_EQ(l->x2(), 3);
    EXPECT_EQ(l->y2(), 4);
    // It must come without links, since appendSegment throws for a segment that is still in a
    // figure.
    EXPECT_EQ(l->parent(), nullptr);
    EXPECT_EQ(l->prev(), nullptr);
    EXPECT_EQ(l->next(), nullptr);
    EXPECT_NE(dynamic_cast<CorePoint*>(l->p().get()), nullptr);
}

TEST(PathSegment, ClonesHaveTheirOwnPointsAndNoLinks) {
    Figure f;
    f.add(makeRef<MoveSegment>(1, 2));
    auto& line = f.add(makeRef<LineSegment>(3, 4));
    auto& quad = f.add(makeRef<QuadSegment>(5, 6, 7, 8));
    auto& cubic = f.add(makeRef<CubicSegment>(1, 1, 2, 2, 3, 3));

    Ref<LineSegment> l = cloneOf(line);
    EXPECT_EQ(l->parent(), nullptr);
    EXPECT_EQ(l->next(), nullptr);
    auto* lp = static_cast<CorePoint*>(l->p().get());
    auto* sp = static_cast<CorePoint*>(line.p().get());
    EXPECT_NE(lp, sp);
    // Sharing the values would still tie the two points together, so a clone needs its own Doubles
    // as well as its own points.
    EXPECT_NE(lp->xValue().get(), sp->xValue().get());  // the values are copies too
    lp->xy(-1, -1);
    EXPECT_EQ(line.x2(), 3);

    Ref<QuadSegment> q = cloneOf(quad);
    std::vector<Ref<AbsPoint>> points;
    q->collectPoints(points);
    // Overwrites the control point and the end of the clone, so a point shared with the source
    // would show up as 0 there.
    for (auto& p : points) p->xy(0, 0);
    EXPECT_EQ(quad.control().x(), 5);
    EXPECT_EQ(quad.end().y(), 8);
    EXPECT_EQ(q->x2(), 0);

    Ref<CubicSegment> c = cloneOf(cubic);
    EXPECT_EQ(c->control2().x(), 2);
    EXPECT_NE(&c->control2(), &cubic.control2());
}

// The shape is the number of points, not the kind: a line accepts a move's single point, but one,
// two and three points don't mix and raise a TypeError.
TEST(PathSegment, CopyValuesNeedsTheSameShape) {
    LineSegment line(1, 1);
    line.copyValuesFrom(MoveSegment(5, 6));
    EXPECT_EQ(line.x2(), 5);
    EXPECT_EQ(line.y2(), 6);
    EXPECT_THROW(line.copyValuesFrom(QuadSegment(1, 2, 3, 4)), zarto::sys::util::TypeError);

    QuadSegment quad(0, 0, 0, 0);
    quad.copyValuesFrom(QuadSegment(1, 2, 3, 4));
    EXPECT_EQ(quad.control().y(), 2);
    EXPECT_EQ(quad.end().x(), 3);
    EXPECT_THROW(quad.copyValuesFrom(CubicSegment(1, 2, 3, 4, 5, 6)), zarto::sys::util::TypeError);
    EXPECT_THROW(quad.copyValuesFrom(LineSegment(1, 2)), zarto::sys::util::TypeError);

    CubicSegment cubic;
    cubic.copyValuesFrom(CubicSegment(1, 2, 3, 4, 5, 6));
    EXPECT_EQ(cubic.control2().x(), 3);
    EXPECT_EQ(cubic.end().y(), 6);
}

TEST(CorePoint, DebugTextShowsWholeNumbersAndRawTexts) {
    zarto::sys::util::TabbedStream s;
    CorePoint(12.7, -3.2).printMid(s);
    // The whole numbers are cut towards zero: 12.7 gives 12, not 13, and -3.2 gives -3, not -4.
    // The raw text keeps two decimals.
    EXPECT_EQ(s.toString(), "[D(12 -3)]  [F(12 -3)]  [RAW(12.70 -3.20)]");

    zarto::sys::util::TabbedStream missing;
    // Level 1 accounts for the two leading blanks. A default CorePoint has no values, so the
    // placeholders xa and ya are printed.
    missing.level = 1;
    CorePoint().printMid(missing);
    EXPECT_EQ(missing.toString(), "  [D(xa ya)]  [F(xa ya)]  [RAW(xa ya)]");
}

TEST(CorePoint, SettingReplacesTheValues) {
    CorePoint p(1, 2);
    const Double* oldX = p.xValue().get();
    p.x(5);
    // A setter puts in a new Double and leaves the old one unaltered, which is why a holder of the
    // old value keeps its number.
    EXPECT_NE(p.xValue().get(), oldX);
    EXPECT_EQ(p.x(), 5);
    p.xy(7, 8);
    EXPECT_EQ(p.x(), 7);
    EXPECT_EQ(p.y(), 8);
    EXPECT_EQ(CorePoint().x(), 0);  // a copy in the making reads as 0
}

TEST(PathSegment, DebugTextListsThePointsOfTheTable) {
    Figure f;
    f.add(makeRef<MoveSegment>(1, 2));
    auto& quad = f.add(makeRef<QuadSegment>(3, 4, 5, 6));
    auto& close = f.add(makeRef<CloseSegment>());
    auto text = [](const PathSegment& s) {
        zarto::sys::util::TabbedStream out;
        s.printBoundary(out);
        return out.toString();
    };
    // Outside a shown path only the raw points; a close prints where it ends.
    EXPECT_EQ(text(quad),
              " [3.00000000000000000000 4.00000000000000000000 5.00000000000000000000 6.00000000000000000000]");
    // The close has no point in the figure's data, so it prints the move's (1, 2), the place it
    // returns to.
    EXPECT_EQ(text(close), " [1.00000000000000000000 2.00000000000000000000]");
}
