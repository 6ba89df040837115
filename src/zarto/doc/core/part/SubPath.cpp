/*
 * Keeps one figure of a path as an ordered list and, over the same segments, a ring of prev and
 * next links. Appending and removing change list, ring and parent together, and the parent doubles
 * as the mark that a segment is taken. Drawing, measuring and copying walk the list by index.
 * Cloning rebuilds list and ring through appendSegment.
 */
#include "zarto/doc/core/part/SubPath.h"

#include <algorithm>

#include "zarto/doc/core/part/PathBoundary.h"
#include "zarto/sys/central/AbsGraphicContext.h"
#include "zarto/sys/util/CompanionBlock.h"
#include "zarto/sys/util/Errors.h"

namespace zarto::doc::core {

// Makes room in one block for the figure, its segment list and the list's entries. Such a block
// has to go back through CompanionBlock, hence the paired delete.
void* SubPath::operator new(std::size_t n) {
    return sys::util::CompanionBlock::allocate(n, {sizeof(ManyComposite), ManyComposite::entriesRoom()});
}
void SubPath::operator delete(void* p) noexcept { sys::util::CompanionBlock::deallocate(p); }

SubPath::SubPath() : segments_(makeRefIn<ManyComposite>(this, this)) {}

// The unchecked cast rests on appendSegment, which puts nothing but path segments in the list.
PathSegment& SubPath::segment(int32_t i) const { return static_cast<PathSegment&>(*segments_->get(i)); }

void SubPath::appendSegment(Ref<PathSegment> segment) {
    if (!segment) throw sys::util::InvalidArgument("SubPath::appendSegment: no segment");
    if (segment->parent()) throw sys::util::InvalidArgument("SubPath::appendSegment: the segment is in a figure");
    // The Ref is moved into the list below, so the links and the parent are set through this
    // pointer.
    PathSegment* s = segment.get();
    // With A and B in the ring, adding C gives B.next = C, C.prev = B, C.next = A and A.prev = C.
    // A lone segment is its own neighbour on both sides.
    if (count() > 0) {
        PathSegment& first = this->segment(0);
        PathSegment& last = this->segment(count() - 1);
        last.next(s);
        s->prev(&last);
        s->next(&first);
        first.prev(s);
    } else {
        s->prev(s);
        s->next(s);
    }
    segments_->add(std::move(segment));
    s->parent(this);
}

void SubPath::removeSegment(PathSegment& segment) {
    if (segment.parent() != this) return;
    // Holds the segment until its parent is cleared, as the list may drop the last other
    // reference.
    Ref<PathSegment> keep(&segment);
    PathElement* before = segment.prev();
    PathElement* after = segment.next();
    if (before) before->next(after);
    if (after) after->prev(before);
    segments_->remove(&segment);
    segment.parent(nullptr);
}

bool SubPath::isClosed() const {
    if (count() == 0) return false;
    const PathSegment& last = segment(count() - 1);
    // Only the last segment counts: a close with a further segment after it leaves the figure
    // open.
    return typeid(last) == typeid(CloseSegment);
}

void SubPath::close() {
    if (count() == 0 || isClosed()) return;
    appendSegment(makeRef<CloseSegment>());
}

void SubPath::appendSegments(sys::central::AbsGraphicContext& gc) const {
    const int32_t n = count();
    if (n == 0) return;
    if (!dynamic_cast<const MoveSegment*>(&segment(0))) {
        bool drawable = false;
        for (int32_t i = 0; i < n && !drawable; ++i) drawable = !dynamic_cast<const CloseSegment*>(&segment(i));
        // Closes alone draw nothing.
        if (!drawable) return;
        // If the last segment ends at (10, 0) and the first is a line, drawing starts at (10, 0).
        const PathSegment& last = segment(n - 1);
        gc.moveTo(last.x2(), last.y2());
    }
    for (int32_t i = 0; i < n; ++i) segment(i).appendSegment(gc);
}

void SubPath::collectPoints(std::vector<Ref<AbsPoint>>& points) const {
    for (int32_t i = 0; i < count(); ++i) segment(i).collectPoints(points);
}

void SubPath::transform(const Matrix& m) {
    for (int32_t i = 0; i < count(); ++i) segment(i).transform(m);
}

void SubPath::copyValuesFrom(const SubPath& source) {
    // With 3 segments here and 5 in the source, the first 3 are copied and the count stays 3.
    const int32_t n = std::min(count(), source.count());
    for (int32_t i = 0; i < n; ++i) segment(i).copyValuesFrom(source.segment(i));
}

Ref<RectDouble> SubPath::rect() const {
    if (count() == 0) return makeRef<RectDouble>(0, 0, 0, 0);
    const PathSegment& first = segment(0);
    // Seeding from the first segment keeps the origin out of the box: from (5, 9) to (2, 12) gives
    // x 2 to 5 and y 9 to 12.
    auto r = makeRef<RectDouble>(std::min(first.x(), first.x2()), std::min(first.y(), first.y2()),
                                 std::max(first.x(), first.x2()), std::max(first.y(), first.y2()));
    for (int32_t i = 1; i < count(); ++i) segment(i).maxRect(*r);
    return r;
}

Path* SubPath::blockParent() const {
    auto* b = dynamic_cast<PathBoundary*>(parent());
    return b ? b->path() : nullptr;
}

void SubPath::printChildren(sys::util::TabbedStream& s) const {
    ++s.level;
    for (int32_t i = 0; i < count(); ++i) segment(i).print(s);
    --s.level;
}

void SubPath::postSerialize() {
    CoreComponent::postSerialize();
    for (int32_t i = 0; i < count(); ++i) {
        PathSegment& s = segment(i);
        // The parent is set before the segment's own step, so that step can already reach the
        // figure.
        s.parent(this);
        s.postSerialize();
    }
}

void SubPath::setCloneValues(const CoreComponent& source) {
    auto* src = dynamic_cast<const SubPath*>(&source);
    if (!src) throw sys::util::TypeError("SubPath::setCloneValues");
    // Clones go behind whatever the receiver holds, so an exact copy needs an empty receiver, as
    // newClone makes.
    for (int32_t i = 0; i < src->count(); ++i) appendSegment(cloneOf(src->segment(i)));
}

}  // namespace zarto::doc::core
