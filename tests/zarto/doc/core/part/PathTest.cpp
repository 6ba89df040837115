#include "zarto/doc/core/part/Path.h"

#include <cmath>
#include <numbers>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/AllocationCounter.h"
#include "support/RecordingContext.h"
#include "support/RecordingWriter.h"
#include "support/ViewStandIns.h"
#include "zarto/doc/core/geom/FrameBoundary.h"
#include "zarto/doc/core/search/Condition.h"
#include "zarto/doc/core/style/GraphStyle.h"
#include "zarto/sys/util/Errors.h"

using namespace zarto::doc::core;
using zarto::doc::supp::ZrtColor;
using zarto::test::RecordingContext;
using zarto::test::RecordingWriter;
using zarto::test::StubAdapter;
using zarto::test::StubPanel;

namespace {

void expectRect(const RectDouble& r, double x, double y, double x2, double y2) {
    EXPECT_NEAR(r.x, x, 1e-9);
    EXPECT_NEAR(r.y, y, 1e-9);
    EXPECT_NEAR(r.x2, x2, 1e-9);
    EXPECT_NEAR(r.y2, y2, 1e-9);
    EXPECT_NEAR(r.w, x2 - x, 1e-9);
    EXPECT_NEAR(r.h, y2 - y, 1e-9);
}

// A closed figure through the corners.
void polygon(Path& path, std::initializer_list<std::pair<double, double>> corners) {
    path.startNewSubpath();
    bool first = true;
    for (auto [x, y] : corners) {
        if (first) {
            path.appendSegment(makeRef<MoveSegment>(x, y));
        } else {
            path.appendSegment(makeRef<LineSegment>(x, y));
        }
        first = false;
    }
    path.closeSubpath();
}

// A path shown directly under a view adapter whose display is `scale` x form.
struct Shown {
    Ref<StubPanel> panel = makeRef<StubPanel>();
    Ref<StubAdapter> adapter = makeRef<StubAdapter>();
    explicit Shown(Ref<Path> path, double scale) {
        panel->transform().zoom = scale;
        panel->transform().dpp = 1.0;
        adapter->parent(panel.get());
        adapter->view(std::move(path));
    }
    ~Shown() { adapter->parent(nullptr); }
};

}  // namespace

TEST(Path, BrandNewLineSegmentIsOneOpenFigure) {
    Ref<Path> path = Path::brandNewLineSegment(10, 20, 110, 20);
    EXPECT_TRUE(std::regex_match(std::string(path->uuid()), std::regex("path-[0-9a-f-]{36}"))) << path->uuid();
    EXPECT_EQ(path->graphStyle().get(), GraphStyle::nullStyle().get());
    ASSERT_EQ(path->pathBoundary().count(), 1);
    const SubPath& sub = path->pathBoundary().subPath(0);
    EXPECT_EQ(sub.count(), 2);
    EXPECT_FALSE(sub.isClosed());
    expectRect(*path->rect(), 10, 20, 110, 20);
    const auto points = path->collectPoints();
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0]->x(), 10);
    EXPECT_EQ(points[1]->x(), 110);
    EXPECT_EQ(path->idPrefix(), "path");
    EXPECT_EQ(path->shortName(), "Path");
    // Its frame and path boundary belong to the path.
    auto* frame = dynamic_cast<FrameBoundary*>(&path->boundary());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->insideShare(), 0.5);
    EXPECT_EQ(path->pathBoundary().path(), path.get());
    EXPECT_EQ(sub.segment(0).blockParent(), path.get());
}

TEST(Path, ClosingAppendsOneCloseThatReturnsToTheMove) {
    auto sub = makeRef<SubPath>();
    EXPECT_FALSE(sub->isClosed());
    sub->close();  // nothing to close yet
    EXPECT_EQ(sub->count(), 0);
    sub->appendSegment(makeRef<MoveSegment>(1, 1));
    sub->appendSegment(makeRef<LineSegment>(4, 1));
    sub->close();
    sub->close();
    ASSERT_EQ(sub->count(), 3);
    EXPECT_TRUE(sub->isClosed());
    EXPECT_EQ(sub->segment(2).next(), &sub->segment(0));
    EXPECT_EQ(sub->segment(0).prev(), &sub->segment(2));
    EXPECT_EQ(sub->segment(2).x2(), 1);
}

TEST(Path, RemovingALinkKeepsTheRingAndTheRemovedSegmentKeepsItsLinks) {
    auto sub = makeRef<SubPath>();
    auto a = makeRef<MoveSegment>(0, 0);
    auto b = makeRef<LineSegment>(1, 0);
    auto c = makeRef<LineSegment>(1, 1);
    sub->appendSegment(a);
    sub->appendSegment(b);
    sub->appendSegment(c);
    sub->removeSegment(*c);
    ASSERT_EQ(sub->count(), 2);
    EXPECT_EQ(a->next(), b.get());
    EXPECT_EQ(b->next(), a.get());
    EXPECT_EQ(a->prev(), b.get());
    EXPECT_EQ(c->parent(), nullptr);
    EXPECT_EQ(c->prev(), b.get());
    EXPECT_EQ(c->next(), a.get());
    // The undo of the removal appends it again with new links.
    sub->appendSegment(c);
    EXPECT_EQ(b->next(), c.get());
    EXPECT_EQ(a->prev(), c.get());
    // A segment still in a figure cannot join another.
    auto other = makeRef<SubPath>();
    EXPECT_THROW(other->appendSegment(c), zarto::sys::util::InvalidArgument);
    sub->removeSegment(*a);
    sub->removeSegment(*b);
    sub->removeSegment(*c);
    EXPECT_EQ(sub->count(), 0);
}

TEST(Path, TheRectangleIsTheUnionOfTheFigures) {
    auto path = makeRef<Path>();
    polygon(*path, {{0, 0}, {10, 0}, {5, 10}});
    polygon(*path, {{20, 20}, {30, 20}, {30, 30}, {20, 30}});
    expectRect(*path->rect(), 0, 0, 30, 30);

    // A figure started but still empty counts as the zero rectangle.
    auto started = makeRef<Path>();
    polygon(*started, {{50, 50}, {60, 50}, {60, 60}});
    started->startNewSubpath();
    expectRect(*started->rect(), 0, 0, 60, 60);
    EXPECT_EQ(started->boundary().x2(), 60);
    EXPECT_EQ(started->boundary().w(), 60);

    // Setting a coordinate does nothing: a path changes through its points.
    path->boundary().x(-100);
    path->boundary().w(1);
    expectRect(*path->rect(), 0, 0, 30, 30);
}

TEST(Path, DegenerateDataHasDefinedResults) {
    // No figure at all: the zero rectangle, nothing to close, nothing drawn.
    auto empty = makeRef<Path>();
    expectRect(*empty->rect(), 0, 0, 0, 0);
    empty->closeSubpath();
    EXPECT_EQ(empty->pathBoundary().count(), 0);
    EXPECT_TRUE(empty->collectPoints().empty());
    RecordingContext gc0;
    empty->paintSelf(gc0, RectDouble());
    EXPECT_TRUE(gc0.pathOps.empty());
    EXPECT_EQ(gc0.paths.size(), 1u);

    // Data that does not begin with a move: a figure is started, and the
    // drawing begins at the ring's start (the last segment's end).
    auto lines = makeRef<Path>();
    lines->appendSegment(makeRef<LineSegment>(10, 0));
    lines->appendSegment(makeRef<LineSegment>(10, 10));
    ASSERT_EQ(lines->pathBoundary().count(), 1);
    expectRect(*lines->rect(), 10, 0, 10, 10);
    RecordingContext gc;
    lines->paintSelf(gc, RectDouble());
    EXPECT_EQ(gc.pathOps, (std::vector<std::string>{"moveTo 10.0 10.0", "lineTo 10.0 0.0", "lineTo 10.0 10.0"}));

    // A figure of a lone close: zero rectangle, nothing drawn.
    auto lone = makeRef<Path>();
    lone->startNewSubpath();
    lone->pathBoundary().subPath(0).appendSegment(makeRef<CloseSegment>());
    expectRect(*lone->rect(), 0, 0, 0, 0);
    RecordingContext gc2;
    lone->paintSelf(gc2, RectDouble());
    EXPECT_TRUE(gc2.pathOps.empty());
}

TEST(Path, CopyingValuesGoesOverTheShorterStructure) {
    auto path = makeRef<Path>();
    polygon(*path, {{0, 0}, {10, 0}, {10, 10}});
    polygon(*path, {{20, 20}, {30, 20}});
    Ref<Path> saved = cloneOf(*path);

    // A source with fewer figures and segments: the rest stays as it is.
    auto shorter = makeRef<Path>();
    shorter->startNewSubpath();
    shorter->appendSegment(makeRef<MoveSegment>(-1, -2));
    path->pathBoundary().moveBy(100, 100);
    path->boundary().copyValuesFrom(shorter->boundary());
    const auto points = path->collectPoints();
    EXPECT_EQ(points[0]->x(), -1);
    EXPECT_EQ(points[1]->x(), 110);
    EXPECT_EQ(points[3]->x(), 120);

    // The saved copy restores every point; a longer source's extra parts are ignored.
    polygon(*saved, {{7, 7}, {8, 8}});
    path->boundary().copyValuesFrom(saved->boundary());
    expectRect(*path->rect(), 0, 0, 30, 20);
    EXPECT_EQ(path->pathBoundary().count(), 2);
    EXPECT_THROW(path->pathBoundary().copyValuesFrom(RectBoundary()), zarto::sys::util::TypeError);
}

TEST(Path, FittingIntoARectangleScalesAboutTheCentres) {
    // Display = scale x form: the display rectangle (0, 0)-(50s, 40s) is
    // (0, 0)-(50, 40) in form coordinates.
    for (double scale : {1.0, 2.0}) {
        SCOPED_TRACE(scale);
        Ref<Path> line = Path::brandNewLineSegment(10, 20, 110, 20);
        Shown shown(line, scale);
        line->setBoundaryDispNoRotation(RectDouble(0, 0, 50 * scale, 40 * scale), 0);
        const auto points = line->collectPoints();
        EXPECT_NEAR(points[0]->x(), 0, 1e-9);
        EXPECT_NEAR(points[0]->y(), 20, 1e-9);
        EXPECT_NEAR(points[1]->x(), 50, 1e-9);
        EXPECT_NEAR(points[1]->y(), 20, 1e-9);
    }

    // The control point counts in the old rectangle, and it is what lands
    // on the new rectangle's edge (the drawn curve stays inside).
    auto curve = makeRef<Path>();
    curve->appendSegment(makeRef<MoveSegment>(0, 0));
    curve->appendSegment(makeRef<QuadSegment>(50, 100, 100, 0));
    curve->setBoundaryDispNoRotation(RectDouble(10, 10, 210, 60), 0);
    const auto points = curve->collectPoints();
    EXPECT_NEAR(points[0]->x(), 10, 1e-9);
    EXPECT_NEAR(points[0]->y(), 10, 1e-9);
    EXPECT_NEAR(points[1]->x(), 110, 1e-9);
    EXPECT_NEAR(points[1]->y(), 60, 1e-9);
    EXPECT_NEAR(points[2]->x(), 210, 1e-9);
    EXPECT_NEAR(points[2]->y(), 10, 1e-9);
}

TEST(Path, SettingAPointFromTheDisplayUndoesTheViewScale) {
    Ref<Path> path = Path::brandNewLineSegment(0, 0, 10, 10);
    Shown shown(path, 2.0);
    auto points = path->collectPoints();
    path->setPointDisp(*points[1], 40, 60);
    EXPECT_EQ(path->pathBoundary().subPath(0).segment(1).x2(), 20);
    EXPECT_EQ(path->pathBoundary().subPath(0).segment(1).y2(), 30);
}

TEST(Path, MovingMovesEveryPointAndKeepsTheSize) {
    auto path = makeRef<Path>();
    path->appendSegment(makeRef<MoveSegment>(0, 0));
    path->appendSegment(makeRef<CubicSegment>(-10, 5, 20, 30, 10, 10));
    path->closeSubpath();
    path->boundary().moveBy(5, -5);
    const auto points = path->collectPoints();
    const double expected[][2] = {{5, -5}, {-5, 0}, {25, 25}, {15, 5}};
    ASSERT_EQ(points.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(points[i]->x(), expected[i][0]);
        EXPECT_EQ(points[i]->y(), expected[i][1]);
    }
    expectRect(*path->rect(), -5, -5, 25, 25);
}

TEST(Path, ClonesAreDeep) {
    auto path = makeRef<Path>();
    polygon(*path, {{0, 0}, {10, 0}, {10, 10}});
    path->graphStyle(GraphStyle::nullStyle());
    Ref<Path> copy = cloneOf(*path);
    ASSERT_EQ(copy->pathBoundary().count(), 1);
    const SubPath& sub = copy->pathBoundary().subPath(0);
    ASSERT_EQ(sub.count(), 4);
    EXPECT_EQ(copy->pathBoundary().path(), copy.get());
    EXPECT_EQ(sub.segment(3).blockParent(), copy.get());
    EXPECT_EQ(copy->graphStyle().get(), path->graphStyle().get());

    copy->collectPoints()[0]->xy(-5, -5);
    // The copy's close follows the copy's move; the source is untouched.
    EXPECT_EQ(sub.segment(3).x2(), -5);
    EXPECT_EQ(path->pathBoundary().subPath(0).segment(3).x2(), 0);
    expectRect(*path->rect(), 0, 0, 10, 10);
}

TEST(Path, ArrivingThroughTheClipboardRaisesIdsAndRelinks) {
    auto path = makeRef<Path>();
    polygon(*path, {{0, 0}, {10, 0}});
    const std::string id = std::string(path->uuid());
    PathBoundary& pb = path->pathBoundary();
    SubPath& sub = pb.subPath(0);
    PathSegment& seg = sub.segment(1);
    const int32_t ids[] = {pb.oid(), sub.oid(), seg.oid()};
    path->postSerialize();
    EXPECT_EQ(pb.oid(), ids[0] + 100000000);
    EXPECT_EQ(sub.oid(), ids[1] + 100000000);
    EXPECT_EQ(seg.oid(), ids[2] + 100000000);
    EXPECT_EQ(pb.path(), path.get());
    EXPECT_EQ(seg.blockParent(), path.get());
    EXPECT_NE(path->uuid(), id);
}

TEST(Path, PaintsItsFiguresAndFillsByTheEvenOddRule) {
    // A five-pointed star drawn in one stroke around (50, 50).
    auto star = makeRef<Path>();
    star->startNewSubpath();
    for (int k = 0; k < 5; ++k) {
        const double a = k * 144.0 * std::numbers::pi / 180.0;
        const double x = 50 + 10 * std::sin(a), y = 50 - 10 * std::cos(a);
        if (k == 0) {
            star->appendSegment(makeRef<MoveSegment>(x, y));
        } else {
            star->appendSegment(makeRef<LineSegment>(x, y));
        }
    }
    star->closeSubpath();
    star->graphStyle(GraphStyle::newGraphStyle(ZrtColor(10, 20, 30, 255), ZrtColor(40, 50, 60, 255), 2.0, 0.5));

    RecordingContext gc;
    star->paintSelf(gc, RectDouble());
    EXPECT_EQ(gc.calls.front(), "startNewPath");
    ASSERT_EQ(gc.paths.size(), 1u);
    const auto& p = gc.paths[0];
    EXPECT_EQ(p.fill.argb(), ZrtColor(10, 20, 30, 127).argb());
    EXPECT_EQ(p.line.argb(), ZrtColor(40, 50, 60, 255).argb());
    EXPECT_EQ(p.opacity, 0.5);
    EXPECT_EQ(p.thickness, 2.0);
    EXPECT_EQ(p.dispThickness, 2.0);
    ASSERT_EQ(p.figures.size(), 1u);
    EXPECT_EQ(p.figures[0].size(), 5u);
    // The middle pentagon is crossed twice: a hole. The points are filled.
    EXPECT_FALSE(RecordingContext::evenOddContains(p.figures, 50, 50));
    EXPECT_TRUE(RecordingContext::evenOddContains(p.figures, 50, 43));
    EXPECT_FALSE(RecordingContext::evenOddContains(p.figures, 50, 61));
}

TEST(Path, IsFoundAtThePartLevelAndWritesItself) {
    auto path = makeRef<Path>();
    const auto kind = ElementKindCondition::of<Path>();
    SearchResults found;
    path->search(DepthCondition(5), kind, found);
    path->search(DepthCondition(4), kind, found);
    EXPECT_EQ(found.elements.size(), 1u);

    RecordingWriter w;
    path->writeZRT(w);
    EXPECT_EQ(w.events, (std::vector<std::string>{"path"}));

    // A path is never rotated, even when given a rotation: nothing is
    // pushed that would not be popped again.
    path->rotation(30);
    EXPECT_FALSE(path->hasRotation());
    MatrixStack s;
    path->setTransformSelf(s);
    path->resetTransformSelf(s);
    EXPECT_EQ(s.top(), 0);
}

// A path, its boundary and its figure list with its array are one heap
// block; a figure and its segment list with its array another; four
// segments fit the figure's own array.
TEST(Path, AFigureOfFourSegmentsCostsTwoBlocks) {
    if (!zarto::test::allocationCountingWorks()) GTEST_SKIP() << "allocations are not counted in this build";
    Ref<PathSegment> segments[] = {makeRef<MoveSegment>(1, 2), makeRef<LineSegment>(30, 40),
                                   makeRef<CubicSegment>(1, 2, 3, 4, 5, 6), makeRef<LineSegment>(7, 8)};
    makeRef<Path>();  // what every path shares is made once
    Ref<Path> path;
    EXPECT_EQ(zarto::test::allocationsDuring([&] { path = makeRef<Path>(); }), 1u);
    EXPECT_EQ(zarto::test::allocationsDuring([&] {
                  path->startNewSubpath();
                  for (const Ref<PathSegment>& s : segments) path->appendSegment(s);
              }),
              1u);
    ASSERT_EQ(path->pathBoundary().count(), 1);
    const SubPath& figure = path->pathBoundary().subPath(0);
    ASSERT_EQ(figure.count(), 4);
    for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(&figure.segment(i), segments[i].get());
}
