/*
 * Keeps a path's figures in order and passes drawing, point collecting, transforming and printing
 * on to each in turn. Building goes through the last figure: segments and closes land there, while
 * appendSubPath links a new figure to the one before it. A clone gets its figures through that
 * same call, so its links are built afresh.
 */
#include "zarto/doc/core/part/PathBoundary.h"

#include <algorithm>

#include "zarto/doc/core/part/Path.h"
#include "zarto/sys/util/Errors.h"

namespace zarto::doc::core {

PathBoundary::PathBoundary() : subPaths_(makeRef<ManyComposite>()) {}
PathBoundary::PathBoundary(const void* block) : subPaths_(makeRefIn<ManyComposite>(block, block)) {}

SubPath& PathBoundary::subPath(int32_t i) const { return static_cast<SubPath&>(*subPaths_->get(i)); }

Path* PathBoundary::path() const { return dynamic_cast<Path*>(parent()); }

void PathBoundary::startNewSubpath() { appendSubPath(makeRef<SubPath>()); }

// The raw pointer is taken first because the move into the list empties sub. The neighbour links
// are made before the add, while count() - 1 is still the old last figure; after it, the new
// figure would be linked to itself.
void PathBoundary::appendSubPath(Ref<SubPath> sub) {
    if (!sub) throw sys::util::InvalidArgument("PathBoundary::appendSubPath: no figure");
    SubPath* p = sub.get();
    if (count() > 0) {
        SubPath& last = subPath(count() - 1);
        last.next(p);
        p->prev(&last);
    }
    subPaths_->add(std::move(sub));
    p->parent(this);
}

void PathBoundary::appendSegment(Ref<PathSegment> segment) {
    if (count() == 0) startNewSubpath();
    subPath(count() - 1).appendSegment(std::move(segment));
}

void PathBoundary::closeSubpath() {
    if (count() > 0) subPath(count() - 1).close();
}

void PathBoundary::appendSegments(sys::central::AbsGraphicContext& gc) const {
    for (int32_t i = 0; i < count(); ++i) subPath(i).appendSegments(gc);
}

void PathBoundary::collectPoints(std::vector<Ref<AbsPoint>>& points) const {
    for (int32_t i = 0; i < count(); ++i) subPath(i).collectPoints(points);
}

void PathBoundary::transform(const Matrix& m) {
    for (int32_t i = 0; i < count(); ++i) subPath(i).transform(m);
}

void PathBoundary::copyValuesFrom(const Boundary& other) {
    auto* src = dynamic_cast<const PathBoundary*>(&other);
    if (!src) throw sys::util::TypeError("PathBoundary::copyValuesFrom: the source is no path boundary");
    const int32_t n = std::min(count(), src->count());
    // With three figures here and two in the source, n is 2 and the third figure keeps its points.
    for (int32_t i = 0; i < n; ++i) subPath(i).copyValuesFrom(src->subPath(i));
}

void PathBoundary::moveBy(double dx, double dy) { transform(Matrix(1, 0, 0, 1, dx, dy)); }

Ref<RectDouble> PathBoundary::rect() const {
    if (count() == 0) return makeRef<RectDouble>(0, 0, 0, 0);
    // Seeds the union with a real figure; the zero rectangle would pull the origin in. (2, 3)-(6,
    // 5) and (4, 1)-(9, 4) give (2, 1)-(9, 5).
    Ref<RectDouble> r = subPath(0).rect();
    for (int32_t i = 1; i < count(); ++i) {
        const Ref<RectDouble> o = subPath(i).rect();
        r = makeRef<RectDouble>(std::min(r->x, o->x), std::min(r->y, o->y), std::max(r->x2, o->x2),
                                std::max(r->y2, o->y2));
    }
    return r;
}

void PathBoundary::printChildren(sys::util::TabbedStream& s) const {
    ++s.level;
    for (int32_t i = 0; i < count(); ++i) subPath(i).print(s);
    --s.level;
}

void PathBoundary::postSerialize() {
    CoreComponent::postSerialize();
    for (int32_t i = 0; i < count(); ++i) {
        SubPath& sub = subPath(i);
        // The parent is set before the figure's own step, which can then already find its owner.
        sub.parent(this);
        sub.postSerialize();
    }
}

void PathBoundary::setCloneValues(const CoreComponent& source) {
    auto* src = dynamic_cast<const PathBoundary*>(&source);
    if (!src) throw sys::util::TypeError("PathBoundary::setCloneValues");
    // Adds to the figures already here, so the receiver must be empty to become an equal copy.
    for (int32_t i = 0; i < src->count(); ++i) appendSubPath(cloneOf(src->subPath(i)));
}

}  // namespace zarto::doc::core
