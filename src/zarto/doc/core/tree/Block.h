#pragma once
// A document composite with an extent: its boundary, the transform stacks
// built by asking up the tree, clipped painting, and repaint requests to the
// book panel that shows it.
#include <optional>

#include "zarto/doc/core/geom/Boundary.h"
#include "zarto/doc/core/geom/MatrixStack.h"
#include "zarto/doc/core/geom/Transform.h"
#include "zarto/doc/core/tree/DocComposite.h"

namespace zarto::doc::core {

class PartBoxes;

namespace block_detail {
// The block whose paintSelf the walk is running, with the context and the
// rectangles it measured for it. Painting runs on the UI thread only; the
// slot is per thread all the same. In the header so that the kinds' paints
// and the canvas read it inline.
struct Measured {
    const Block* block = nullptr;
    const sys::central::AbsGraphicContext* gc = nullptr;
    const InnerAndOuterRectPair* rects = nullptr;
    // The inner rectangle as a value object, made for a block that clips
    // its children to it (else none).
    const RectDouble* innerRect = nullptr;
    // rects->frame as a boundary (a frame's kind is not known here).
    const Boundary* frame = nullptr;
    // Past paintSelf: the walk is in the block's children.
    bool inChildren = false;
};
extern constinit thread_local Measured measured;
}  // namespace block_detail

class Block : public DocComposite {
public:
    using DocComposite::repaint;

    Boundary& boundary() const { return *boundaryRef(); }
    // A kind that keeps its edges in its own fields makes the object here,
    // at the first question for it.
    const Ref<Boundary>& boundaryRef() const {
        if (!boundary_) [[unlikely]]
            makeBoundaryOnDemand();
        return boundary_;
    }
    // Installs the boundary and makes this block its owner.
    void boundary(Ref<Boundary> b);

    virtual bool clipChild() const { return false; }
    // Light grey unless a kind answers its own; a page may answer none.
    virtual std::optional<supp::ZrtColor> fillColor() const;
    // The fill colour with its alpha taken from the opacity.
    virtual std::optional<supp::ZrtColor> fillColorAlpha() const;
    virtual bool hasRotation() const { return false; }
    virtual double opacity() const { return 1.0; }
    virtual Ref<RectDouble> rect() const { return boundary_->rect(); }
    // Stacks from the frame in which this block's boundary is given to the
    // display, the view's form frame, or the page.
    virtual MatrixStack stackDispYesRotation() const;
    virtual MatrixStack stackFormYesRotation() const;
    virtual MatrixStack stackPage() const;
    MatrixStack stackDispNoRotation() const;
    // The display transform of the view that shows the block.
    virtual const Transform& tranDisp() const;
    // A view that places its page frames by a rule it keeps for a stretch of
    // fixed places answers, from that rule, the offset the levels of one of
    // its frames and that frame's page push together (the page's parts are
    // given below both); other blocks answer false, and the caller composes
    // the two levels. A reflow asks it for every cell it walks.
    virtual bool pageOffset(const Block& frame, const Block& page, double& dx, double& dy) const { return false; }

    bool hasFormBoundary() const override { return true; }
    Block* asBlock() override { return this; }
    // A boundary kept elsewhere (an undo record) no longer names this block.
    ~Block() override;
    void paint(sys::central::AbsGraphicContext& gc, const RectDouble& clip) override;
    // The children inside the block's frame; a kind that knows some of its
    // children paint nothing may pass them by.
    virtual void paintChildren(sys::central::AbsGraphicContext& gc, const RectDouble& clip);
    void clear(sys::central::AbsGraphicContext& gc);
    void repaint() override;
    void repaint(const RectDouble& r);
    void repaint(app::inter::AppBookPanel_I* panel) override;
    // The level is labelled with the block's short name, kept by pointer: a
    // block kind's short name is lasting text (a literal or the class name).
    void setTransformChild(MatrixStack& stack) const override;
    void resetTransformChild(MatrixStack& stack) const override;
    void setCloneValues(const CoreComponent& source) override;
    void postSerialize() override;

    double xMid() const;
    double yMid() const;
    bool containsDisp(double x, double y) const;
    bool containsInverseForm(const Transform& tran, const MatrixStack& stack, double x, double y) const;
    bool touchesDisp(const Transform& tran, const MatrixStack& stack, double x, double y, double inset,
                     double outset) const;

    RectDouble rectMidderDisp() const;
    RectDouble rectMidderDispNoRotation() const;
    RectDouble rectMidderDispYesRotation() const;
    RectDouble rectMidderForm() const;
    RectDouble rectMidderFormYesRotation() const;

    // A colour's channels with the alpha of an opacity (0..255; NaN gives 0).
    // Inline: every painted part asks it.
    static supp::ZrtColor withOpacity(const supp::ZrtColor& color, double opacity) {
        // An opacity above 1 (from a document or the console) must not make
        // an alpha the colour would refuse. Truncated toward zero; a NaN
        // fails both tests.
        const double a = opacity * 255.0;
        const int32_t alpha = a >= 255.0 ? 255 : a > 0.0 ? static_cast<int32_t>(a) : 0;
        return supp::ZrtColor(color.red(), color.green(), color.blue(), alpha);
    }

    // While the walk paints this block (its paintSelf or its children): the
    // line thickness its frame boundary measured for the visit, which is
    // this block's inherited thickness (painting changes no style). False,
    // and t untouched, outside that or for any other kind of boundary.
    bool lineMeasuredForPaint(double& t) const {
        const block_detail::Measured& m = block_detail::measured;
        if (m.block != this || !boundary_ || boundary_->parent() != this) return false;
        // (A block without its boundary object made measured no frame.)
        // The frame that measured the pair names itself: its kind is known.
        if (m.frame != boundary_.get() && !boundary_->asFrame()) return false;
        t = m.rects->line;
        return true;
    }

    // The block holding this one, or null.
    Block* parentBlock() const;

protected:
    Block() = default;
    // For a constructor that has just made b with this block as its owner:
    // there is no boundary to replace and none to tell.
    void installFreshBoundary(Ref<Boundary> b) const noexcept { boundary_ = std::move(b); }
    // The boundary object if it has been made; a kind that keeps its edges
    // itself answers them without making one.
    Boundary* boundaryIfMade() const noexcept { return boundary_.get(); }
    // For a kind that keeps its edges itself: makes its boundary object
    // (installFreshBoundary), copies the edges of a source that has made
    // none, and raises the ids it keeps for the object by the rule of
    // postSerialize. Nothing for other kinds.
    virtual void makeBoundaryOnDemand() const {}
    virtual void copyUnmadeBoundary(const Block& source) {}
    virtual void postSerializeUnmadeBoundary() {}
    // paintChildren with the boxes a list of parts keeps, by which the walk
    // passes by the parts outside the clip (none: each is asked).
    void paintChildrenPassingBy(sys::central::AbsGraphicContext& gc, const RectDouble& clip, PartBoxes* boxes);
    // While paint runs this block's paintSelf on gc: the boundary's display
    // rectangles (and line) it has just measured on gc's stack, so that a
    // kind drawing its fill and line need not measure them again; else none.
    const InnerAndOuterRectPair* measuredForPaint(const sys::central::AbsGraphicContext& gc) const {
        const block_detail::Measured& m = block_detail::measured;
        return m.block == this && m.gc == &gc && !m.inChildren ? m.rects : nullptr;
    }
    // With measuredForPaint: the inner rectangle as the value object that
    // the walk also clips the children to, for a block that clips them; else
    // none.
    const RectDouble* measuredInnerForPaint() const { return block_detail::measured.innerRect; }

private:
    mutable Ref<Boundary> boundary_;
};

// A block whose boundary is given in form coordinates of its parent's frame.
class BlockForm : public Block {
public:
    void printBoundary(sys::util::TabbedStream& s) const override;
};

// The base of the text canvas and the text tiles.
class SubPart : public BlockForm {};

}  // namespace zarto::doc::core
