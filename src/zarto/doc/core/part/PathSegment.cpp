/*
 * Draws, copies, transforms, measures and prints the segments of a figure, and works out the
 * points they do not store. The start of a move, line or close is read from the segment before,
 * through the ring links; a close also searches the ring forward for its end. That search returns
 * a segment that is not a close, whose end is stored, so these look-ups cannot run in circles.
 * copyValuesFrom writes into the existing points, while setCloneValues gives the segment new ones.
 */
#include "zarto/doc/core/part/PathSegment.h"

#include <algorithm>

#include "zarto/doc/core/part/Path.h"
#include "zarto/doc/core/part/SubPath.h"
#include "zarto/io/zrt/AbsZrtWriter.h"
#include "zarto/sys/central/AbsGraphicContext.h"
#include "zarto/sys/util/CompanionBlock.h"
#include "zarto/sys/util/Errors.h"

namespace zarto::doc::core {

namespace {

// Stretches r to take in the point, deriving w and h again after each corner so that they match: x
// = 2, x2 = 5 and px = 8 leave x at 2 and w at 3, then set x2 to 8 and w to 6. The old area stays
// inside, so a rectangle that starts at zero keeps the origin in the result.
void grow(RectDouble& r, double px, double py) {
    r.x = std::min(px, r.x);
    r.w = r.x2 - r.x;
    r.y = std::min(py, r.y);
    r.h = r.y2 - r.y;
    r.x2 = std::max(px, r.x2);
    r.w = r.x2 - r.x;
    r.y2 = std::max(py, r.y2);
    r.h = r.y2 - r.y;
}

void movePoint(PointDouble& p, const Matrix& m) {
    const PointDouble q = m.apply(p.x(), p.y());
    p.xy(q.x(), q.y());
}

// A missing source point becomes a default one, because the curve methods use their points without
// a null test.
Ref<PointDouble> copyPoint(const Ref<PointDouble>& p) { return p ? cloneOf(*p) : makeRef<PointDouble>(); }

}  // namespace

// Asks for room for the end point and its two values along with the segment, for the constructor's
// makeRefIn to use. The sizes must follow what is built there, and the block must go back through
// the matching operator delete.
void* PointSegment::operator new(std::size_t n) {
    return sys::util::CompanionBlock::allocate(n, {sizeof(CorePoint), sizeof(Double), sizeof(Double)});
}
void PointSegment::operator delete(void* p) noexcept { sys::util::CompanionBlock::deallocate(p); }

void* CloseSegment::operator new(std::size_t n) {
    return sys::util::CompanionBlock::allocate(n, {sizeof(PointDouble)});
}
void CloseSegment::operator delete(void* p) noexcept { sys::util::CompanionBlock::deallocate(p); }

void* QuadSegment::operator new(std::size_t n) {
    return sys::util::CompanionBlock::allocate(n, {sizeof(PointDouble), sizeof(PointDouble)});
}
void QuadSegment::operator delete(void* p) noexcept { sys::util::CompanionBlock::deallocate(p); }

void* CubicSegment::operator new(std::size_t n) {
    return sys::util::CompanionBlock::allocate(n, {sizeof(PointDouble), sizeof(PointDouble), sizeof(PointDouble)});
}
void CubicSegment::operator delete(void* p) noexcept { sys::util::CompanionBlock::deallocate(p); }

Path* PathSegment::blockParent() const {
    auto* sub = dynamic_cast<SubPath*>(parent());
    return sub ? sub->blockParent() : nullptr;
}

const PathSegment* PathSegment::prevSegment() const {
    // The cast is unchecked: the neighbours in a sub-path must be segments, though the link type
    // also fits sub-paths. Without a parent the links are ignored, even if still set.
    return parent() ? static_cast<const PathSegment*>(prev()) : nullptr;
}

const PathSegment* PathSegment::nextSegment() const {
    return parent() ? static_cast<const PathSegment*>(next()) : nullptr;
}

void PathSegment::printPoints(sys::util::TabbedStream& s, std::initializer_list<const AbsPoint*> points) const {
    // For two points the full output reads " [p q][Fp q][Dp q]", with no space after the F or D.
    auto group = [&s, &points](const char* open, const MatrixStack* stack) {
        s.write(open);
        bool first = true;
        for (const AbsPoint* p : points) {
            if (!first) s.write(" ");
            first = false;
            if (stack) {
                s.write(stack->point(*p).pointString());
            } else {
                s.write(p->pointString());
            }
        }
        s.write("]");
    };
    group(" [", nullptr);
    Path* path = blockParent();
    if (!path || !path->viewRoot()) return;
    const MatrixStack form = path->stackFormYesRotation();
    group("[F", &form);
    if (!path->viewRoot()) return;
    const MatrixStack disp = path->stackDispYesRotation();
    group("[D", &disp);
}

void AbsSegment::copyValuesFrom(const PathSegment& source) {
    auto* src = dynamic_cast<const AbsSegment*>(&source);
    if (!src) throw sys::util::TypeError("AbsSegment::copyValuesFrom: the source is a curve");
    // Goes through p() so that a close gives its computed end instead of its stored point.
    const Ref<AbsPoint> from = src->p();
    if (!end_ || !from) return;
    end_->x(from->x());
    end_->y(from->y());
}

void AbsSegment::maxRect(RectDouble& r) const {
    const Ref<AbsPoint> e = p();
    if (e) grow(r, e->x(), e->y());
}

void AbsSegment::transform(const Matrix& m) {
    if (!end_) return;
    // Both results are computed before either is stored, since each may need the old x and y.
    const PointDouble q = m.apply(end_->x(), end_->y());
    end_->xy(q.x(), q.y());
}

void AbsSegment::printBoundary(sys::util::TabbedStream& s) const {
    const Ref<AbsPoint> e = p();
    const PointDouble none;
    // The list holds raw pointers, so e must live through the call; a close's computed point has
    // no other owner.
    printPoints(s, {e ? e.get() : &none});
}

double PointSegment::x() const {
    const PathSegment* before = prevSegment();
    return before ? before->x2() : x2();
}

double PointSegment::y() const {
    const PathSegment* before = prevSegment();
    return before ? before->y2() : y2();
}

void PointSegment::setCloneValues(const CoreComponent& source) {
    auto* src = dynamic_cast<const PointSegment*>(&source);
    // The classes must be equal: a line cannot be cloned from a move, although copyValuesFrom
    // accepts that pair.
    if (!src || typeid(*src) != typeid(*this)) throw sys::util::TypeError("PointSegment::setCloneValues");
    endPoint(src->endPoint() ? cloneOf(*src->endPoint()) : nullptr);
}

void MoveSegment::appendSegment(sys::central::AbsGraphicContext& gc) const { gc.moveTo(x2(), y2()); }
void MoveSegment::writeZRT(io::zrt::AbsZrtWriter& writer) { writer.writeMoveSegment(*this); }

void LineSegment::appendSegment(sys::central::AbsGraphicContext& gc) const { gc.lineTo(x2(), y2()); }
void LineSegment::writeZRT(io::zrt::AbsZrtWriter& writer) { writer.writeLineSegment(*this); }

// Walks forward through the ring, past further closes, to the segment whose end is the figure's
// start. In Move (5, 5), Line (9, 5), Close the link after the close leads round to the move, so
// the close ends at (5, 5). The walk stops on coming back to this segment or after count() steps,
// and then gives null.
const PathSegment* CloseSegment::endSegment() const {
    auto* sub = dynamic_cast<const SubPath*>(parent());
    if (!sub) return nullptr;
    // At most once round the ring: a figure of closes alone has no end.
    const int32_t limit = sub->count();
    const PathSegment* s = nextSegment();
    for (int32_t i = 0; s && s != this && i < limit; ++i) {
        if (!dynamic_cast<const CloseSegment*>(s)) return s;
        s = s->nextSegment();
    }
    return nullptr;
}

double CloseSegment::x2() const {
    const PathSegment* e = endSegment();
    return e ? e->x2() : 0.0;
}

double CloseSegment::y2() const {
    const PathSegment* e = endSegment();
    return e ? e->y2() : 0.0;
}

double CloseSegment::x() const {
    const PathSegment* before = prevSegment();
    return before && before != this ? before->x2() : x2();
}

double CloseSegment::y() const {
    const PathSegment* before = prevSegment();
    return before && before != this ? before->y2() : y2();
}

void CloseSegment::appendSegment(sys::central::AbsGraphicContext& gc) const { gc.closePath(); }
void CloseSegment::writeZRT(io::zrt::AbsZrtWriter& writer) { writer.writeCloseSegment(*this); }

void CloseSegment::setCloneValues(const CoreComponent& source) {
    if (!dynamic_cast<const CloseSegment*>(&source)) throw sys::util::TypeError("CloseSegment::setCloneValues");
    // The source's stored point is not copied, since the end is computed from the ring the clone
    // lies in.
    endPoint(makeRef<PointDouble>(0, 0));
}

void QuadSegment::appendSegment(sys::central::AbsGraphicContext& gc) const {
    gc.quadTo(control_->x(), control_->y(), end_->x(), end_->y());
}

void QuadSegment::collectPoints(std::vector<Ref<AbsPoint>>& points) const {
    points.push_back(control_);
    points.push_back(end_);
}

void QuadSegment::copyValuesFrom(const PathSegment& source) {
    auto* src = dynamic_cast<const QuadSegment*>(&source);
    // Tested before the first write, so a source of the wrong kind leaves the points as they were.
    if (!src) throw sys::util::TypeError("QuadSegment::copyValuesFrom: the source is another kind");
    control_->xy(src->control_->x(), src->control_->y());
    end_->xy(src->end_->x(), src->end_->y());
}

// Takes in the control point itself, so the rectangle can be larger than the curve: from (0, 0)
// over (5, 10) to (10, 0) the curve rises to y = 5, the rectangle to 10.
void QuadSegment::maxRect(RectDouble& r) const {
    grow(r, control_->x(), control_->y());
    grow(r, end_->x(), end_->y());
}

void QuadSegment::transform(const Matrix& m) {
    movePoint(*control_, m);
    movePoint(*end_, m);
}

void QuadSegment::writeZRT(io::zrt::AbsZrtWriter& writer) { writer.writeQuadSegment(*this); }

void QuadSegment::printBoundary(sys::util::TabbedStream& s) const { printPoints(s, {control_.get(), end_.get()}); }

void QuadSegment::setCloneValues(const CoreComponent& source) {
    auto* src = dynamic_cast<const QuadSegment*>(&source);
    if (!src) throw sys::util::TypeError("QuadSegment::setCloneValues");
    // Replaces the point objects, so points handed out earlier by collectPoints no longer belong
    // to the curve.
    control_ = copyPoint(src->control_);
    end_ = copyPoint(src->end_);
}

void CubicSegment::appendSegment(sys::central::AbsGraphicContext& gc) const {
    gc.curveTo(control1_->x(), control1_->y(), control2_->x(), control2_->y(), end_->x(), end_->y());
}

void CubicSegment::collectPoints(std::vector<Ref<AbsPoint>>& points) const {
    points.push_back(control1_);
    points.push_back(control2_);
    points.push_back(end_);
}

void CubicSegment::copyValuesFrom(const PathSegment& source) {
    auto* src = dynamic_cast<const CubicSegment*>(&source);
    if (!src) throw sys::util::TypeError("CubicSegment::copyValuesFrom: the source is another kind");
    control1_->xy(src->control1_->x(), src->control1_->y());
    control2_->xy(src->control2_->x(), src->control2_->y());
    end_->xy(src->end_->x(), src->end_->y());
}

// The start is left out; the segment before adds it as its own end.
void CubicSegment::maxRect(RectDouble& r) const {
    grow(r, control1_->x(), control1_->y());
    grow(r, control2_->x(), control2_->y());
    grow(r, end_->x(), end_->y());
}

void CubicSegment::transform(const Matrix& m) {
    movePoint(*control1_, m);
    movePoint(*control2_, m);
    movePoint(*end_, m);
}

void CubicSegment::writeZRT(io::zrt::AbsZrtWriter& writer) { writer.writeCubicSegment(*this); }

void CubicSegment::printBoundary(sys::util::TabbedStream& s) const {
    printPoints(s, {control1_.get(), control2_.get(), end_.get()});
}

void CubicSegment::setCloneValues(const CoreComponent& source) {
    auto* src = dynamic_cast<const CubicSegment*>(&source);
    if (!src) throw sys::util::TypeError("CubicSegment::setCloneValues");
    // Each point is a copy, so the clone can be moved without moving its source.
    control1_ = copyPoint(src->control1_);
    control2_ = copyPoint(src->control2_);
    end_ = copyPoint(src->end_);
}

}  // namespace zarto::doc::core
