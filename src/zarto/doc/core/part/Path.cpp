/*
 * Builds, moves, resizes, paints and writes free-form paths by working on their points. The
 * constructor nests an empty path boundary in a frame, and edits reach the figures through
 * pathBoundary(), which insists on that nesting. Display positions are first taken back into the
 * path's own coordinates, then applied to the points.
 */
#include "zarto/doc/core/part/Path.h"

#include <typeinfo>

#include "zarto/doc/core/geom/FrameBoundary.h"
#include "zarto/doc/core/search/Condition.h"
#include "zarto/doc/core/search/Search.h"
#include "zarto/doc/core/style/GraphStyle.h"
#include "zarto/io/zrt/AbsZrtWriter.h"
#include "zarto/sys/central/AbsGraphicContext.h"
#include "zarto/sys/util/Errors.h"

namespace zarto::doc::core {

void* Path::operator new(std::size_t n) {
    return sys::util::CompanionBlock::allocate(
        n, {sizeof(PathBoundary), sizeof(ManyComposite), ManyComposite::entriesRoom(), sizeof(FrameBoundary)});
}
void Path::operator delete(void* p) noexcept { sys::util::CompanionBlock::deallocate(p); }

// The path boundary and its figure list are made first (an argument), then
// the frame: the rooms' order.
Path::Path() { boundary(makeRefIn<FrameBoundary>(this, this, makeRefIn<PathBoundary>(this, this))); }

Ref<Path> Path::brandNew() {
    auto path = makeRef<Path>();
    path->graphStyle(GraphStyle::nullStyle());
    path->setUUID();
    return path;
}

Ref<Path> Path::brandNewLineSegment(double x1, double y1, double x2, double y2) {
    Ref<Path> path = brandNew();
    path->startNewSubpath();
    // The figure has to be started first; the move sets its start and the line runs on from there.
    path->appendSegment(makeRef<MoveSegment>(x1, y1));
    path->appendSegment(makeRef<LineSegment>(x2, y2));
    return path;
}

// Subtracting the page's origin makes the points relative to it: with the page at (100, 50), a
// point at (120, 80) becomes (20, 30).
void Path::adjustToPage(const Block& page) { pathBoundary().moveBy(-page.boundary().x(), -page.boundary().y()); }

PathBoundary& Path::pathBoundary() const {
    // The constructor installs the frame and its path boundary; a copy gets
    // a deep copy of both.
    auto* frame = frameBoundary();
    Boundary* held = frame ? frame->inner() : nullptr;
    // The reader asks once per segment: the usual kind without the checked
    // cast's search of the class tree.
    auto* inner = held && typeid(*held) == typeid(PathBoundary) ? static_cast<PathBoundary*>(held)
                                                                : dynamic_cast<PathBoundary*>(held);
    // A missing frame, or one holding another kind of boundary, ends here in an exception, so
    // callers can use the reference without a test.
    if (!inner) throw sys::util::TypeError("Path: the boundary holds no path boundary");
    return *inner;
}

std::vector<Ref<AbsPoint>> Path::collectPoints() const {
    std::vector<Ref<AbsPoint>> points;
    pathBoundary().collectPoints(points);
    return points;
}

void Path::setPointDisp(AbsPoint& point, double x, double y) const {
    const PointDouble f = stackDispYesRotation().currentInverse().apply(x, y);
    point.x(f.x());
    point.y(f.y());
}

void Path::setBoundaryDispNoRotation(const RectDouble& disp, int32_t) {
    setBoundaryForm(stackDispYesRotation().recti(disp));
}

void Path::setBoundaryForm(const RectDouble& n) {
    const Ref<RectDouble> o = pathBoundary().rect();
    // An axis without extent has nothing to divide by; factor 1 leaves it flat, so a horizontal
    // line can still be moved.
    const double sx = o->w == 0 ? 1.0 : n.w / o->w;
    const double sy = o->h == 0 ? 1.0 : n.h / o->h;
    MatrixStack s;
    // A point passes these steps from last to first: old centre to zero, scale, then out to the
    // new centre. From x 0-10 to x 20-40 the factor is 2, and x = 10 becomes (10 - 5) * 2 + 30 =
    // 40.
    s.translate("Path", (n.x + n.x2) / 2, (n.y + n.y2) / 2);
    s.scalePre(sx, sy);
    s.translate("Path", -(o->x + o->x2) / 2, -(o->y + o->y2) / 2);
    pathBoundary().transform(s.current());
}

void Path::paintSelf(sys::central::AbsGraphicContext& gc, const RectDouble&) {
    gc.startNewPath();
    pathBoundary().appendSegments(gc);
    const FrameBoundary* frame = frameBoundary();
    const double td = frame ? frame->normThicknessDisp(gc.tran(), gc.stack()) : 0.0;
    const supp::ZrtColor none(0, 0, 0, 0);
    gc.printPath(fillColorAlpha().value_or(none), lineColorPartInherited().value_or(none), opacityPartInherited(),
                 lineThicknessPartInherited(), td);
}

void Path::search(const DepthCondition& depth, const Condition& condition, SearchResults& results) {
    // Depth is tested first, so a shallower search does not evaluate the condition.
    if (depth.maxDepth >= 5 && condition.value(this)) results.elements.emplace_back(this);
}

void Path::writeZRT(io::zrt::AbsZrtWriter& writer) {
    writer.writePath(*this);
    DocComposite::writeZRT(writer);
}

void Path::printChildren(sys::util::TabbedStream& s) const { boundary().printChildren(s); }

}  // namespace zarto::doc::core
