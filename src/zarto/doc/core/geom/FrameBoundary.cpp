#include "zarto/doc/core/geom/FrameBoundary.h"

#include <cstring>

#include "zarto/doc/core/tree/Block.h"
#include "zarto/doc/core/tree/PartBoxes.h"
#include "zarto/sys/central/AbsGraphicContext.h"
#include "zarto/sys/util/Errors.h"

namespace zarto::doc::core {

FrameBoundary::FrameBoundary(Node* owner, Ref<Boundary> inner) : inner_(std::move(inner)) { parent(owner); }

// Whether the frame is its owner's own decides whether a kept part box
// applies; so does the inner boundary it frames.
void FrameBoundary::parent(Node* p) {
    PartBoxes::changed();
    Boundary::parent(p);
    if (inner_) inner_->parent(p);
}

void FrameBoundary::copyValuesFrom(const Boundary& other) {
    auto* o = dynamic_cast<const FrameBoundary*>(&other);
    if (!o) throw sys::util::TypeError("FrameBoundary::copyValuesFrom");
    if (inner_ && o->inner_) inner_->copyValuesFrom(*o->inner_);
}

Ref<RectDouble> FrameBoundary::rect() const { return inner_ ? inner_->rect() : makeRef<RectDouble>(); }

double FrameBoundary::lineThickness() const {
    const Block* block = owner();
    if (!block) throw sys::util::TypeError("FrameBoundary::lineThickness: the owner is not a block");
    return block->lineThicknessPartInherited();
}

double FrameBoundary::normThicknessForm(const Transform& tran, const MatrixStack& stack) const {
    return stack.normThicknessFormToForm(lineThickness(), tran.minThicknessDisp);
}

double FrameBoundary::normThicknessDisp(const Transform& tran, const MatrixStack& stack) const {
    return stack.normThicknessFormToDisp(lineThickness(), tran.minThicknessDisp);
}

RectDouble FrameBoundary::rectInnerFormNotStacked() const {
    const RectDouble r = extent();
    const double s = lineThickness() * insideShare_;
    return RectDouble(r.x + s, r.y + s, r.x2 - s, r.y2 - s);
}

RectDouble FrameBoundary::rectInnerNormFormNotStacked(const Transform& tran, const MatrixStack& stack) const {
    return extent().rectInnerNormForm(stack, normThicknessForm(tran, stack));
}

RectDouble FrameBoundary::rectOuterNormFormNotStacked(const Transform& tran, const MatrixStack& stack) const {
    return extent().rectOuterNormForm(stack, normThicknessForm(tran, stack));
}

RectDouble FrameBoundary::rectOuterNormDispStacked(const Transform& tran, const MatrixStack& stack) const {
    const RectDouble r = extent();
    const double half = normThicknessForm(tran, stack) / 2;
    const PointDouble a = stack.point(r.x - half, r.y - half);
    const PointDouble b = stack.point(r.x2 + half, r.y2 + half);
    return RectDouble(a.x() + 1e-11, a.y() + 1e-11, b.x() + 1e-11, b.y() + 1e-11);
}

namespace {
// The last line measured: the level's elements, the thickness and the
// minimum it was measured for, and what it gave. The frames of one page sit
// on the same level with the same line, and measuring takes a square root
// and a division; the same bits in give the same bits out, so a hit answers
// exactly what measuring would. Compared as bits, so a NaN or a signed zero
// never stands in for another value.
struct LineMeasure {
    double key[8] = {};
    double form = 0.0;
    double disp = 0.0;
    bool valid = false;
};
constinit thread_local LineMeasure lastLine;

void measureLine(const MatrixStack& stack, double t, double minDisp, double& form, double& disp) {
    const Affine& m = stack.currentElements();
    const double key[8] = {m.a, m.b, m.c, m.d, m.tx, m.ty, t, minDisp};
    LineMeasure& last = lastLine;
    if (last.valid && std::memcmp(key, last.key, sizeof key) == 0) {
        form = last.form;
        disp = last.disp;
        return;
    }
    stack.normThickness(t, minDisp, form, disp);
    std::memcpy(last.key, key, sizeof key);
    last.form = form;
    last.disp = disp;
    last.valid = true;
}

// As rectOuterNormDispStacked and normThicknessDisp, with the line thickness
// t read and measured once for both.
InnerAndOuterRectPair framePair(const FrameBoundary& frame, double t, const Transform& tran, const MatrixStack& stack) {
    double form = 0.0;
    double td = 0.0;
    measureLine(stack, t, tran.minThicknessDisp, form, td);
    const RectEdges r = frame.extentCorners();
    const double half = form / 2;
    const RectEdges m = stack.edges(RectEdges(r.x - half, r.y - half, r.x2 + half, r.y2 + half));
    const RectEdges outer(m.x + 1e-11, m.y + 1e-11, m.x2 + 1e-11, m.y2 + 1e-11);
    const RectEdges inner(outer.x + td, outer.y + td, outer.x2 - td, outer.y2 - td);
    return {inner, outer, t, td, false, &frame, r};
}
}  // namespace

InnerAndOuterRectPair FrameBoundary::rectInnerAndOuterNormDisp(const Transform& tran, const MatrixStack& stack) const {
    return framePair(*this, lineThickness(), tran, stack);
}

// A frame installed on `holder` has it as its owner: a block is its own
// composite and its own block.
InnerAndOuterRectPair FrameBoundary::rectInnerAndOuterNormDispOf(const Block& holder, const Transform& tran,
                                                                 const MatrixStack& stack) const {
    if (parent() != &holder) return rectInnerAndOuterNormDisp(tran, stack);
    return framePair(*this, holder.lineThicknessPartInherited(), tran, stack);
}

RectDouble FrameBoundary::rectInnerNormDispStacked(const Transform& tran, const MatrixStack& stack) const {
    return rectInnerAndOuterNormDisp(tran, stack).inner.rect();
}

RectDouble FrameBoundary::rectOuterNormDispYesRotation(const Transform& tran, const MatrixStack& stack) const {
    const RectDouble r = extent();
    const double half = normThicknessForm(tran, stack) / 2;
    return stack.current().rectMaximal(r.x - half, r.y - half, r.x2 + half, r.y2 + half);
}

void FrameBoundary::paintSelf(sys::central::AbsGraphicContext& gc, const RectDouble&,
                              const supp::ZrtColor& lineColor) const {
    const double t = lineThickness();
    if (!(t > 0)) return;
    paintLine(gc, lineColor, t, gc.stack().normThicknessFormToDisp(t, gc.tran().minThicknessDisp));
}

void FrameBoundary::paintLine(sys::central::AbsGraphicContext& gc, const supp::ZrtColor& lineColor, double t,
                              double td) const {
    if (!(t > 0) || !(td > 0)) return;
    gc.drawRectFrameDisp(gc.stack().edges(extentCorners()).rect(), lineColor, td);
}

void FrameBoundary::paintLine(sys::central::AbsGraphicContext& gc, const supp::ZrtColor& lineColor,
                              const InnerAndOuterRectPair& measured) const {
    if (!(measured.line > 0) || !(measured.lineDisp > 0)) return;
    gc.drawRectFrameDisp(gc.stack().edges(measured.frameCorners).rect(), lineColor, measured.lineDisp);
}

void FrameBoundary::printChildren(sys::util::TabbedStream& s) const {
    if (inner_) inner_->printChildren(s);
}

void FrameBoundary::postSerialize() {
    CoreComponent::postSerialize();
    if (inner_) {
        inner_->parent(parent());
        inner_->postSerialize();
    }
}

void FrameBoundary::setCloneValues(const CoreComponent& source) {
    auto* src = dynamic_cast<const FrameBoundary*>(&source);
    if (!src) throw sys::util::TypeError("FrameBoundary::setCloneValues");
    PartBoxes::changed();
    inner_ = src->inner_ ? cloneOf(*src->inner_) : nullptr;
    if (inner_) inner_->parent(src->parent());
}

}  // namespace zarto::doc::core
