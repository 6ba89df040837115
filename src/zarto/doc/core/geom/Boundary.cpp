#include "zarto/doc/core/geom/Boundary.h"

#include "zarto/doc/core/tree/Block.h"
#include "zarto/sys/util/Errors.h"

namespace zarto::doc::core {

// Kind queries instead of a cast: the walks ask on every level.
Block* Boundary::owner() const {
    DocComposite* c = parent() ? parent()->asComposite() : nullptr;
    return c ? c->asBlock() : nullptr;
}

RectDouble Boundary::rectInnerNormDispStacked(const Transform&, const MatrixStack& stack) const {
    return stack.rectProper(extent());
}
RectDouble Boundary::rectInnerNormFormNotStacked(const Transform&, const MatrixStack&) const { return extent(); }
RectDouble Boundary::rectOuterNormDispStacked(const Transform&, const MatrixStack& stack) const {
    return stack.rectProper(extent());
}
RectDouble Boundary::rectOuterNormDispYesRotation(const Transform&, const MatrixStack& stack) const {
    return stack.rectMaximal(extent());
}
RectDouble Boundary::rectOuterNormFormNotStacked(const Transform&, const MatrixStack&) const { return extent(); }

bool Boundary::contains(const MatrixStack& stack, double px, double py) const {
    return stack.rectProper(extent()).contains(px, py);
}

void Boundary::xMid(double m) {
    const double d = m - xMid();
    x(x() + d);
    x2(x2() + d);
}

void Boundary::yMid(double m) {
    const double d = m - yMid();
    y(y() + d);
    y2(y2() + d);
}

void Boundary::printBoundary(sys::util::TabbedStream& s) const {
    const Ref<RectDouble> r = rect();
    s.write("[");
    s.write(r->rectString());
    s.write("]");
    // Without an owner, or one outside a view, the print just ends here.
    if (!parent() || !parent()->hasFormBoundary()) return;
    s.write("[F");
    Block* block = owner();
    if (block) s.write(block->stackFormYesRotation().rectNotProper(*r).rectString());
    s.write("]");
    if (block && block->viewRoot()) {
        s.write("[D");
        s.write(block->stackDispYesRotation().rectNotProper(*r).rectString());
        s.write("]");
    }
}

AbsRectBoundary::AbsRectBoundary() : rect_(makeRef<RectDouble>()) {}

AbsRectBoundary::AbsRectBoundary(Node* owner, double x, double y, double x2, double y2)
    : rect_(makeRef<RectDouble>(x, y, x2, y2)) {
    parent(owner);
}

void AbsRectBoundary::copyValuesFrom(const Boundary& other) {
    x(other.x());
    y(other.y());
    x2(other.x2());
    y2(other.y2());
}

void AbsRectBoundary::x(double v) {
    rect_->x = v;
    rect_->w = rect_->x2 - v;
}
void AbsRectBoundary::x2(double v) {
    rect_->x2 = v;
    rect_->w = v - rect_->x;
}
void AbsRectBoundary::y(double v) {
    rect_->y = v;
    rect_->h = rect_->y2 - v;
}
void AbsRectBoundary::y2(double v) {
    rect_->y2 = v;
    rect_->h = v - rect_->y;
}
void AbsRectBoundary::w(double v) {
    rect_->w = v;
    rect_->x2 = rect_->x + v;
}
void AbsRectBoundary::w2(double v) {
    rect_->w = v;
    rect_->x = rect_->x2 - v;
}
void AbsRectBoundary::h(double v) {
    rect_->h = v;
    rect_->y2 = rect_->y + v;
}
void AbsRectBoundary::h2(double v) {
    rect_->h = v;
    rect_->y = rect_->y2 - v;
}

void AbsRectBoundary::moveBy(double dx, double dy) {
    rect_->x += dx;
    rect_->x2 += dx;
    rect_->y += dy;
    rect_->y2 += dy;
}

void AbsRectBoundary::rect(Ref<RectDouble> r) {
    if (r) rect_ = std::move(r);
}

bool AbsRectBoundary::storeEdges(double x, double y, double x2, double y2) {
    if (rect_->refCount() != 1) return false;
    RectDouble& r = *rect_;
    r.x = x;
    r.y = y;
    r.x2 = x2;
    r.y2 = y2;
    r.w = x2 - x;
    r.h = y2 - y;
    return true;
}

void AbsRectBoundary::setCloneValues(const CoreComponent& source) {
    auto* src = dynamic_cast<const AbsRectBoundary*>(&source);
    if (!src) throw sys::util::TypeError("AbsRectBoundary::setCloneValues");
    rect_ = cloneOf(*src->rect_);
}

InnerAndOuterRectPair AbsRectBoundary::rectInnerAndOuterNormDisp(const Transform&, const MatrixStack& stack) const {
    const RectEdges r = stack.edgesProper(RectEdges(*rect_));
    return {r, r, 0.0, 0.0, true};
}

// Through a stack that keeps x from y (c = 0), both x corners are the same
// sum with equal terms: equal or undefined, and so are their ordered and
// clipped forms, which then have no area; the same for y when b = 0.
bool AbsRectBoundary::outerHasNoArea(const MatrixStack& stack) const {
    const Affine& m = stack.currentElements();
    return (m.c == 0.0 && rect_->x == rect_->x2) || (m.b == 0.0 && rect_->y == rect_->y2);
}

InnerAndOuterRectPair DerivedRectBoundary::rectInnerAndOuterNormDisp(const Transform&, const MatrixStack& stack) const {
    const RectEdges r = stack.edgesProper(extentCorners());
    return {r, r, 0.0, 0.0, true};
}

Ref<RectDouble> DerivedRectBoundary::rect() const { return makeRef<RectDouble>(x(), y(), x2(), y2()); }

}  // namespace zarto::doc::core
