#pragma once
// The boundary of every element that draws an outline: it wraps an inner
// boundary holding the element's geometry and adds the owner's line
// thickness, snapped to whole display pixels.
#include "zarto/Forward.h"
#include "zarto/doc/core/geom/Boundary.h"
#include "zarto/doc/supp/ZrtColor.h"

namespace zarto::doc::core {

class FrameBoundary final : public Boundary {
public:
    FrameBoundary() = default;
    // The element makes its inner boundary and then the frame, both owned by it.
    FrameBoundary(Node* owner, Ref<Boundary> inner);

    using Boundary::h;
    using Boundary::parent;
    using Boundary::rect;
    using Boundary::w;
    using Boundary::x;
    using Boundary::x2;
    using Boundary::xMid;
    using Boundary::y;
    using Boundary::y2;
    using Boundary::yMid;

    Boundary* inner() const { return inner_.get(); }
    FrameBoundary* asFrame() override { return this; }
    double insideShare() const { return insideShare_; }

    // The inner boundary follows the frame's owner, so that a copy never
    // keeps pointing at the element it was copied from.
    void parent(Node* p) override;

    void copyValuesFrom(const Boundary& other) override;
    double h() const override { return inner_ ? inner_->h() : 0.0; }
    void h(double v) override {
        if (inner_) inner_->h(v);
    }
    void h2(double v) override {
        if (inner_) inner_->h2(v);
    }
    void moveBy(double dx, double dy) override {
        if (inner_) inner_->moveBy(dx, dy);
    }
    Ref<RectDouble> rect() const override;
    RectDouble extent() const override { return inner_ ? inner_->extent() : RectDouble(); }
    RectEdges extentCorners() const override { return inner_ ? inner_->extentCorners() : RectEdges(); }
    void rect(Ref<RectDouble> r) override {
        if (inner_) inner_->rect(std::move(r));
    }
    double w() const override { return inner_ ? inner_->w() : 0.0; }
    void w(double v) override {
        if (inner_) inner_->w(v);
    }
    void w2(double v) override {
        if (inner_) inner_->w2(v);
    }
    double x() const override { return inner_ ? inner_->x() : 0.0; }
    void x(double v) override {
        if (inner_) inner_->x(v);
    }
    double x2() const override { return inner_ ? inner_->x2() : 0.0; }
    void x2(double v) override {
        if (inner_) inner_->x2(v);
    }
    double y() const override { return inner_ ? inner_->y() : 0.0; }
    void y(double v) override {
        if (inner_) inner_->y(v);
    }
    double y2() const override { return inner_ ? inner_->y2() : 0.0; }
    void y2(double v) override {
        if (inner_) inner_->y2(v);
    }

    void origin(double& ox, double& oy) const override {
        if (inner_)
            inner_->origin(ox, oy);
        else
            ox = oy = 0.0;
    }

    RectDouble rectInnerFormNotStacked() const override;
    RectDouble rectInnerNormDispStacked(const Transform& tran, const MatrixStack& stack) const override;
    RectDouble rectInnerNormFormNotStacked(const Transform& tran, const MatrixStack& stack) const override;
    RectDouble rectOuterNormDispStacked(const Transform& tran, const MatrixStack& stack) const override;
    RectDouble rectOuterNormDispYesRotation(const Transform& tran, const MatrixStack& stack) const override;
    RectDouble rectOuterNormFormNotStacked(const Transform& tran, const MatrixStack& stack) const override;

    // The owner's line thickness (its own or inherited); the owner must be a block.
    double lineThickness() const;
    double normThicknessForm(const Transform& tran, const MatrixStack& stack) const;
    double normThicknessDisp(const Transform& tran, const MatrixStack& stack) const;
    InnerAndOuterRectPair rectInnerAndOuterNormDisp(const Transform& tran, const MatrixStack& stack) const override;
    InnerAndOuterRectPair rectInnerAndOuterNormDispOf(const Block& holder, const Transform& tran,
                                                      const MatrixStack& stack) const override;
    // Draws the outline in whole-pixel widths in the caller's line colour.
    void paintSelf(sys::central::AbsGraphicContext& gc, const RectDouble& clip, const supp::ZrtColor& lineColor) const;
    // The same with the line thickness t and its display width td already
    // measured (as rectInnerAndOuterNormDisp hands them on).
    void paintLine(sys::central::AbsGraphicContext& gc, const supp::ZrtColor& lineColor, double t, double td) const;

    void printChildren(sys::util::TabbedStream& s) const override;
    Ref<CoreComponent> newClone() const override { return makeRef<FrameBoundary>(); }
    void postSerialize() override;
    void setCloneValues(const CoreComponent& source) override;

private:
    Ref<Boundary> inner_;
    double insideShare_ = 0.5;
};

}  // namespace zarto::doc::core
