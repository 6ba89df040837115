#include "zarto/doc/core/geom/Boundary.h"

#include "zarto/doc/core/tree/Block.h"
#include "zarto/doc/core/tree/PartBoxes.h"
#include "zarto/sys/util/Errors.h"
#include "zarto/sys/util/SameBits.h"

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

void Boundary::setCorners(double nx, double ny, double nx2, double ny2) {
    x(nx);
    y(ny);
    x2(nx2);
    y2(ny2);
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

// Every write of the extent, and handing out the live rectangle, is reported
// to the pages' kept part boxes. A new boundary too: a new part may take
// the place in a list of one that ended, at the same address.
AbsRectBoundary::AbsRectBoundary() : ownOid_(drawOid().oid) { PartBoxes::changed(); }

AbsRectBoundary::AbsRectBoundary(Node* owner, double x, double y, double x2, double y2)
    : own_{x, y, x2, y2, x2 - x, y2 - y}, ownOid_(drawOid().oid) {
    PartBoxes::changed();
    parent(owner);
}

AbsRectBoundary::AbsRectBoundary(DrawnOid self, DrawnOid rect, Node* owner, double x, double y, double x2, double y2)
    : Boundary(self), own_{x, y, x2, y2, x2 - x, y2 - y}, ownOid_(rect.oid) {
    PartBoxes::changed();
    parent(owner);
}

Ref<RectDouble> AbsRectBoundary::rect() const {
    if (!shared_) {
        PartBoxes::changed();
        shared_ = makeRef<RectDouble>(DrawnOid{ownOid_}, own_.x, own_.y, own_.x2, own_.y2, own_.w, own_.h);
    }
    return shared_;
}

RectDouble AbsRectBoundary::extent() const {
    if (shared_) return *shared_;
    // A copy of the stored six fields, which takes a new id as a copy does.
    RectDouble out(own_.x, own_.y, own_.x2, own_.y2);
    out.w = own_.w;
    out.h = own_.h;
    return out;
}

void AbsRectBoundary::copyValuesFrom(const Boundary& other) {
    x(other.x());
    y(other.y());
    x2(other.x2());
    y2(other.y2());
}

void AbsRectBoundary::x(double v) {
    PartBoxes::changedEdges(parent());
    onExtent([v](auto& r) {
        r.x = v;
        r.w = r.x2 - v;
    });
}
void AbsRectBoundary::x2(double v) {
    PartBoxes::changedEdges(parent());
    onExtent([v](auto& r) {
        r.x2 = v;
        r.w = v - r.x;
    });
}
void AbsRectBoundary::y(double v) {
    PartBoxes::changedEdges(parent());
    onExtent([v](auto& r) {
        r.y = v;
        r.h = r.y2 - v;
    });
}
void AbsRectBoundary::y2(double v) {
    PartBoxes::changedEdges(parent());
    onExtent([v](auto& r) {
        r.y2 = v;
        r.h = v - r.y;
    });
}
void AbsRectBoundary::w(double v) {
    PartBoxes::changedEdges(parent());
    onExtent([v](auto& r) {
        r.w = v;
        r.x2 = r.x + v;
    });
}
void AbsRectBoundary::w2(double v) {
    PartBoxes::changedEdges(parent());
    onExtent([v](auto& r) {
        r.w = v;
        r.x = r.x2 - v;
    });
}
void AbsRectBoundary::h(double v) {
    PartBoxes::changedEdges(parent());
    onExtent([v](auto& r) {
        r.h = v;
        r.y2 = r.y + v;
    });
}
void AbsRectBoundary::h2(double v) {
    PartBoxes::changedEdges(parent());
    onExtent([v](auto& r) {
        r.h = v;
        r.y = r.y2 - v;
    });
}

void AbsRectBoundary::moveBy(double dx, double dy) {
    PartBoxes::changedEdges(parent());
    onExtent([dx, dy](auto& r) {
        r.x += dx;
        r.x2 += dx;
        r.y += dy;
        r.y2 += dy;
    });
}

void AbsRectBoundary::rect(Ref<RectDouble> r) {
    if (!r) return;
    PartBoxes::changed();
    shared_ = std::move(r);
}

bool AbsRectBoundary::storeEdges(double x, double y, double x2, double y2) {
    if (shared_ && shared_->refCount() != 1) return false;
    // The same corners again (a reflow stores most edges as they were): no
    // box was made from anything that moved. Bit for bit, so that a stored
    // -0 gives way to a fresh 0.
    using sys::util::sameBits;
    if (onExtent([&](const auto& r) {
            return sameBits(r.x, x) && sameBits(r.y, y) && sameBits(r.x2, x2) && sameBits(r.y2, y2) &&
                   sameBits(r.w, x2 - x) && sameBits(r.h, y2 - y);
        }))
        return true;
    PartBoxes::changedEdges(parent());
    onExtent([=](auto& r) {
        r.x = x;
        r.y = y;
        r.x2 = x2;
        r.y2 = y2;
        r.w = x2 - x;
        r.h = y2 - y;
    });
    return true;
}

void AbsRectBoundary::setCloneValues(const CoreComponent& source) {
    auto* src = dynamic_cast<const AbsRectBoundary*>(&source);
    if (!src) throw sys::util::TypeError("AbsRectBoundary::setCloneValues");
    // The copy's own fields: the same six as the source's. The copy of the
    // source's rectangle took a fresh id, as the clone drew one: drawn here
    // too, so that the ids after it stay as they were.
    drawOid();
    const Fields copy = src->onExtent([](const auto& r) { return Fields{r.x, r.y, r.x2, r.y2, r.w, r.h}; });
    PartBoxes::changed();
    own_ = copy;
    shared_ = nullptr;
}

InnerAndOuterRectPair AbsRectBoundary::rectInnerAndOuterNormDisp(const Transform&, const MatrixStack& stack) const {
    const RectEdges r = stack.edgesProper(extentCorners());
    return {r, r, 0.0, 0.0, true};
}

// Through a stack that keeps x from y (c = 0), both x corners are the same
// sum with equal terms: equal or undefined, and so are their ordered and
// clipped forms, which then have no area; the same for y when b = 0.
bool AbsRectBoundary::outerHasNoArea(const MatrixStack& stack) const {
    const Affine& m = stack.currentElements();
    return outerHasNoAreaKeeping(m.c == 0.0, m.b == 0.0);
}

InnerAndOuterRectPair DerivedRectBoundary::rectInnerAndOuterNormDisp(const Transform&, const MatrixStack& stack) const {
    const RectEdges r = stack.edgesProper(extentCorners());
    return {r, r, 0.0, 0.0, true};
}

Ref<RectDouble> DerivedRectBoundary::rect() const { return makeRef<RectDouble>(x(), y(), x2(), y2()); }

}  // namespace zarto::doc::core
