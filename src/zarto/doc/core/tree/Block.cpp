#include "zarto/doc/core/tree/Block.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "zarto/app/inter/AppBookPanel_I.h"
#include "zarto/doc/core/container/ManyComposite.h"
#include "zarto/doc/core/geom/FrameBoundary.h"
#include "zarto/doc/core/tree/PartBoxes.h"
#include "zarto/sys/central/AbsGraphicContext.h"
#include "zarto/sys/util/Errors.h"
#include "zarto/sys/util/NumberText.h"

namespace zarto::doc::core {

using supp::ZrtColor;

namespace {
double snap(double v) { return std::floor(v + 0.5); }

RectDouble rounded(const RectDouble& r) { return RectDouble(snap(r.x), snap(r.y), snap(r.x2), snap(r.y2)); }
}  // namespace

Block::~Block() {
    // The virtual setter: a frame boundary clears its inner boundary's link too.
    if (boundary_ && boundary_->parent() == this) boundary_->parent(nullptr);
}

void Block::boundary(Ref<Boundary> b) {
    // A replaced boundary that someone still holds must not keep a link to
    // this block, which may end before it.
    if (boundary_ && boundary_ != b && boundary_->parent() == this) boundary_->parent(nullptr);
    PartBoxes::changed();
    boundary_ = std::move(b);
    if (boundary_) boundary_->parent(this);
}

Block* Block::parentBlock() const {
    DocComposite* c = parent() ? parent()->asComposite() : nullptr;
    return c ? c->asBlock() : nullptr;
}

std::optional<ZrtColor> Block::fillColor() const { return ZrtColor(220, 220, 220, 255); }

std::optional<ZrtColor> Block::fillColorAlpha() const {
    auto c = fillColor();
    if (!c) return std::nullopt;
    return withOpacity(*c, opacity());
}

// A block outside a chain that reaches the top of a stack answers an empty
// stack: the system never asks, and an empty stack is harmless.
MatrixStack Block::stackDispYesRotation() const {
    Block* p = parentBlock();
    // One named result on every path, so that the stack is built in place
    // all the way down instead of being moved level by level.
    MatrixStack s = p ? p->stackDispYesRotation() : MatrixStack();
    if (p) {
        p->setTransformChild(s);
        setTransformSelf(s);
    }
    return s;
}

MatrixStack Block::stackDispNoRotation() const {
    Block* p = parentBlock();
    MatrixStack s = p ? p->stackDispYesRotation() : MatrixStack();
    if (p) p->setTransformChild(s);
    return s;
}

MatrixStack Block::stackFormYesRotation() const {
    Block* p = parentBlock();
    MatrixStack s = p ? p->stackFormYesRotation() : MatrixStack();
    if (p) {
        p->setTransformChild(s);
        setTransformSelf(s);
    }
    return s;
}

MatrixStack Block::stackPage() const {
    Block* p = parentBlock();
    MatrixStack s = p ? p->stackPage() : MatrixStack();
    if (p && !p->isPage()) p->setTransformChild(s);
    return s;
}

const Transform& Block::tranDisp() const {
    // A block that no view shows has no display transform; the neutral one
    // stands in so that geometry questions stay defined.
    if (auto* panel = viewRoot()) return panel->tranDisp();
    return Transform::measureTransform();
}

void Block::setTransformChild(MatrixStack& stack) const {
    double ox = 0.0;
    double oy = 0.0;
    boundary().origin(ox, oy);
    stack.translate(LastingLabel::of(shortName()), ox, oy);
}

void Block::resetTransformChild(MatrixStack& stack) const { stack.pop(); }

double Block::xMid() const { return (boundary().x() + boundary().x2()) / 2; }
double Block::yMid() const { return (boundary().y() + boundary().y2()) / 2; }

bool Block::containsDisp(double x, double y) const { return boundary().contains(stackDispYesRotation(), x, y); }

bool Block::containsInverseForm(const Transform&, const MatrixStack& stack, double x, double y) const {
    const PointDouble q = stack.currentInverse().apply(x, y);
    return boundary().extent().contains(q.x(), q.y());
}

bool Block::touchesDisp(const Transform& tran, const MatrixStack& stack, double x, double y, double inset,
                        double outset) const {
    const RectDouble o = boundary().rectOuterNormDispStacked(tran, stack);
    const RectDouble i = boundary().rectInnerNormDispStacked(tran, stack);
    const RectDouble grown(o.x - outset, o.y - outset, o.x2 + outset, o.y2 + outset);
    const RectDouble shrunk(i.x + inset, i.y + inset, i.x2 - inset, i.y2 - inset);
    return grown.contains(x, y) && !shrunk.contains(x, y);
}

RectDouble Block::rectMidderDisp() const { return stackDispYesRotation().rectProper(boundary().extent()); }
RectDouble Block::rectMidderDispNoRotation() const { return stackDispNoRotation().rect(boundary().extent()); }
RectDouble Block::rectMidderDispYesRotation() const { return stackDispYesRotation().rectMaximal(boundary().extent()); }
RectDouble Block::rectMidderForm() const { return stackFormYesRotation().rectProper(boundary().extent()); }
RectDouble Block::rectMidderFormYesRotation() const { return stackFormYesRotation().rectMaximal(boundary().extent()); }

constinit thread_local block_detail::Measured block_detail::measured;

namespace {
using block_detail::measured;

// Sets the slot for one block's visit (its paintSelf, then its children)
// and puts the previous one back after it, also when it throws.
class MeasuredScope {
public:
    MeasuredScope(const Block* b, const sys::central::AbsGraphicContext* gc, const InnerAndOuterRectPair* r,
                  const RectDouble* inner) noexcept
        : saved_(measured) {
        measured = {b, gc, r, inner, r->frame};
    }
    ~MeasuredScope() { measured = saved_; }
    MeasuredScope(const MeasuredScope&) = delete;
    MeasuredScope& operator=(const MeasuredScope&) = delete;

private:
    block_detail::Measured saved_;
};
}  // namespace

namespace {
// The outline design toggle widens parts by one unit; the adapter copies it
// into the context at the start of a pass (off outside a view).
RectEdges widened(const RectEdges& o) { return RectEdges(o.x - 1, o.y - 1, o.x2 + 1, o.y2 + 1); }

// paint once the block is known to reach into the clip: its own paint, then
// its children inside its inner rectangle. `clipRect` holds the visible
// corners; it is handed to the block's own paint, then rewritten in place for
// its children: a value object takes an id and a header, the corners are
// all that changes. `turn` is the block's rotation, which it takes off again
// (none for an unrotated block). Out of line, so that the blocks that leave
// early pay for none of it; one form for blocks that clip their children and
// one for the others.
template <bool clips>
[[gnu::noinline]] void paintVisit(Block& b, sys::central::AbsGraphicContext& gc, const InnerAndOuterRectPair& io,
                                  RectDouble& clipRect, const Affine* turn) {
    const RectEdges& in = io.inner;
    // A clipping block's inner rectangle as a value object, made once for
    // its clip and its own fill.
    struct None {};
    const auto innerRect = [&in] {
        if constexpr (clips)
            return in.rect();
        else
            return None{};
    }();
    const RectDouble* inner = nullptr;
    if constexpr (clips) inner = &innerRect;
    // The slot lasts through the children too, so that a canvas can take the
    // block's line thickness from it.
    const MeasuredScope scope(&b, &gc, &io, inner);
    b.paintSelf(gc, clipRect);
    measured.inChildren = true;
    const RectEdges vi = RectEdges(clipRect).intersection(turn         ? turn->boundsOf(in.x, in.y, in.x2, in.y2)
                                                          : io.ordered ? in
                                                                       : in.ordered());
    // Written at once, before any further call: corners kept across a call
    // and read back in pairs would wait on their stores.
    clipRect.x = vi.x;
    clipRect.y = vi.y;
    clipRect.x2 = vi.x2;
    clipRect.y2 = vi.y2;
    clipRect.w = vi.x2 - vi.x;
    clipRect.h = vi.y2 - vi.y;
    if (!(clipRect.w > 0 && clipRect.h > 0)) {
        if (turn) gc.popPartRotation();
        return;
    }
    if constexpr (clips) gc.pushClip(b.shortName(), *inner);
    b.paintChildren(gc, clipRect);
    if (turn) gc.popPartRotation();
    if constexpr (clips) gc.popClip();
}

// Whether a block clips is asked before its own paint: a kind's answer is
// fixed, and painting changes nothing it depends on. The rectangle is made
// here, where the corners are still in registers.
inline void paintInside(Block& b, sys::central::AbsGraphicContext& gc, const InnerAndOuterRectPair& io,
                        const RectEdges& v, const Affine* turn) {
    RectDouble clipRect = v.rect();
    if (b.clipChild())
        paintVisit<true>(b, gc, io, clipRect, turn);
    else
        paintVisit<false>(b, gc, io, clipRect, turn);
}
}  // namespace

// Painting itself leaves the stack and the boundary as they are, so both
// rectangles are measured together, before it, on bare corners: the walk
// makes a rectangle object only for what it hands on. A block outside the
// clip, or without area (the pad lines of every canvas), leaves before any
// further question; most blocks are unrotated and make no matrix.
void Block::paint(sys::central::AbsGraphicContext& gc, const RectDouble& clip) {
    if (!hasRotation()) {
        const InnerAndOuterRectPair io = boundary().rectInnerAndOuterNormDispOf(*this, gc.tran(), gc.stack());
        // Ordering corners twice gives the same bits: a kind that ordered
        // them spares the second pass, unless the outline moved them.
        const bool widens = gc.outline() && isPart();
        const RectEdges o = widens ? widened(io.outer) : io.outer;
        const RectEdges v = RectEdges(clip).intersection(io.ordered && !widens ? o : o.ordered());
        if (v.hasArea()) paintInside(*this, gc, io, v, nullptr);
        return;
    }
    const Matrix r = rotationMatrix(gc);
    gc.setPartRotation(r);
    const Affine m = r.elements();
    const InnerAndOuterRectPair io = boundary().rectInnerAndOuterNormDispOf(*this, gc.tran(), gc.stack());
    const RectEdges o = gc.outline() && isPart() ? widened(io.outer) : io.outer;
    const RectEdges v = RectEdges(clip).intersection(m.boundsOf(o.x, o.y, o.x2, o.y2));
    if (v.hasArea())
        paintInside(*this, gc, io, v, &m);
    else
        gc.popPartRotation();
}

namespace {
void paintChild(Node& n, sys::central::AbsGraphicContext& gc, const RectDouble& clip) {
    if (DocComposite* c = compositeOf(n)) c->paint(gc, clip);
}

// A list's children (a page's parts) painted one after the other, with the
// list's own walk inline, so that each child is called directly rather than
// through a function reference. Out of line, so that a block with one child
// (a cell and its canvas) keeps its short walk.
// The clip in the form coordinates of a list's children, for passing by the
// parts that surely paint nothing in it (a page of many parts repaints a
// small area without measuring every part on the display).
struct FormClip {
    RectEdges rect;
    double perDisp = 0.0;  // form units in one display unit, at most
    bool usable = false;
};

FormClip formClipOf(sys::central::AbsGraphicContext& gc, const RectDouble& clip) {
    FormClip f;
    // The outline widens what a part paints; painting it then measures all.
    if (gc.outline()) return f;
    const Affine& inv = gc.stack().currentInverseElements();
    double xs[4], ys[4];
    inv.apply(clip.x, clip.y, xs[0], ys[0]);
    inv.apply(clip.x2, clip.y, xs[1], ys[1]);
    inv.apply(clip.x, clip.y2, xs[2], ys[2]);
    inv.apply(clip.x2, clip.y2, xs[3], ys[3]);
    f.rect = RectEdges(std::min({xs[0], xs[1], xs[2], xs[3]}), std::min({ys[0], ys[1], ys[2], ys[3]}),
                       std::max({xs[0], xs[1], xs[2], xs[3]}), std::max({ys[0], ys[1], ys[2], ys[3]}));
    f.perDisp = std::max(std::hypot(inv.a, inv.b), std::hypot(inv.c, inv.d));
    f.usable = std::isfinite(f.rect.x) && std::isfinite(f.rect.y) && std::isfinite(f.rect.x2) &&
               std::isfinite(f.rect.y2) && std::isfinite(f.perDisp);
    return f;
}

// A part's box (its frame's extent grown by its line) that lies wholly
// outside the clip grown by a line drawn at least a pixel wide and to whole
// pixels and two display units more: its paint would measure it and stop.
// One test of all four sides, as a row of parts lies on either side.
bool outside(const RectEdges& box, const RectEdges& grownClip) {
    return (box.x2 < grownClip.x) | (box.x > grownClip.x2) | (box.y2 < grownClip.y) | (box.y > grownClip.y2);
}

bool surelyOutside(Node& n, const RectEdges& grownClip) {
    RectEdges box;
    bool lasting = false;
    return PartBoxes::measure(n, box, lasting) && outside(box, grownClip);
}

// With boxes, a part whose box is kept is judged by it alone; the others
// are measured.
[[gnu::noinline]] void paintList(const ManyComposite& list, sys::central::AbsGraphicContext& gc, const RectDouble& clip,
                                 PartBoxes* boxes) {
    const FormClip f = formClipOf(gc, clip);
    if (!f.usable) {
        list.forEachUnheldInline([&gc, &clip](Node& n) { paintChild(n, gc, clip); });
        return;
    }
    const double m = 3 * f.perDisp;
    const RectEdges grown(f.rect.x - m, f.rect.y - m, f.rect.x2 + m, f.rect.y2 + m);
    if (!boxes) {
        list.forEachUnheldInline([&gc, &clip, &grown](Node& n) {
            if (!surelyOutside(n, grown)) paintChild(n, gc, clip);
        });
        return;
    }
    boxes->refresh(list);
    size_t i = 0;
    list.forEachUnheldInline([&gc, &clip, &grown, boxes, &i](Node& n) {
        const RectEdges* box = boxes->keptBox(i++, n);
        if (!(box ? outside(*box, grown) : surelyOutside(n, grown))) paintChild(n, gc, clip);
    });
}
}  // namespace

void Block::paintChildren(sys::central::AbsGraphicContext& gc, const RectDouble& clip) {
    paintChildrenPassingBy(gc, clip, nullptr);
}

void Block::paintChildrenPassingBy(sys::central::AbsGraphicContext& gc, const RectDouble& clip, PartBoxes* boxes) {
    // A leaf (every word of a text) has nothing to place under its own level.
    if (!hasChildList()) return;
    gc.setTransformChild(*this);
    // Straight to the container's walk (as forEachChild, one hop less).
    // Painting changes no tree, so the children are not held. A list is
    // told by the address of its type record alone: one that this misses (a
    // record met twice across shared objects) takes the general walk, which
    // visits the same children in the same order.
    const CoreComposite& kids = children();
    if (&typeid(kids) == &typeid(ManyComposite))
        paintList(static_cast<const ManyComposite&>(kids), gc, clip, boxes);
    else
        kids.forEachUnheld([&gc, &clip](Node& n) { paintChild(n, gc, clip); });
    gc.resetTransformChild(*this);
}

void Block::clear(sys::central::AbsGraphicContext& gc) {
    auto color = fillColorAlpha();
    if (color) gc.fillRectDisp(boundary().rectInnerNormDispStacked(gc.tran(), gc.stack()), *color);
}

void Block::repaint() {
    if (!viewRoot()) return;
    const Transform& t = tranDisp();
    repaint(boundary().rectOuterNormDispYesRotation(t, stackDispYesRotation()));
}

void Block::repaint(const RectDouble& r) {
    if (auto* panel = viewRoot()) panel->repaint(rounded(r));
}

void Block::repaint(app::inter::AppBookPanel_I* panel) {
    if (!panel) return;
    const Transform& t = tranDisp();
    panel->repaint(rounded(boundary().rectOuterNormDispYesRotation(t, stackDispYesRotation())));
}

void Block::setCloneValues(const CoreComponent& source) {
    auto* src = dynamic_cast<const Block*>(&source);
    if (!src) throw sys::util::TypeError("Block::setCloneValues");
    if (src->boundary_)
        boundary(cloneOf(*src->boundary_));
    else
        copyUnmadeBoundary(*src);
}

void Block::postSerialize() {
    DocComposite::postSerialize();
    if (boundary_) {
        boundary_->parent(this);
        boundary_->postSerialize();
    } else {
        postSerializeUnmadeBoundary();
    }
}

void BlockForm::printBoundary(sys::util::TabbedStream& s) const {
    if (!book()) return;
    const Ref<RectDouble> r = rect();
    s.write("[");
    s.write(r->rectString());
    s.write("]");
    if (!viewRoot()) return;
    s.write("[F");
    s.write(stackFormYesRotation().rectNotProper(*r).rectString());
    s.write("]");
    if (!viewRoot()) return;
    s.write("[D");
    s.write(stackDispYesRotation().rectNotProper(*r).rectString());
    s.write("]");
}

}  // namespace zarto::doc::core
