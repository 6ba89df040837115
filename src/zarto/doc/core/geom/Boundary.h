#pragma once
// The geometric extent of a block: corners, sizes, middles and the inner and
// outer rectangles in form and display coordinates. The owner (the node's
// parent) is the block; it owns its boundary.
#include "zarto/Forward.h"
#include "zarto/doc/core/geom/MatrixStack.h"
#include "zarto/doc/core/geom/RectDouble.h"
#include "zarto/doc/core/geom/Transform.h"
#include "zarto/doc/core/tree/Node.h"

namespace zarto::doc::core {

// Bare corners: the paint walk asks for the pair on every block. A frame
// also hands on its owner's line thickness and the line's display width it
// measured for them (0 for a boundary without a line), with itself and the
// bare corners it measured from, so that its owner draws the line without
// asking its kind or its corners again.
struct InnerAndOuterRectPair {
    RectEdges inner;
    RectEdges outer;
    double line = 0.0;
    double lineDisp = 0.0;
    // Both already have their corners in order (as RectEdges::ordered
    // gives them), so the walk need not order them again.
    bool ordered = false;
    // The frame that answered, or none.
    const FrameBoundary* frame = nullptr;
    // The frame's extent corners (set with frame).
    RectEdges frameCorners{};
};

class Boundary : public Node {
public:
    Boundary() = default;
    // With an id drawn earlier, by an owner that made the object later.
    explicit Boundary(DrawnOid drawn) noexcept : Node(drawn) {}
    Boundary(const Boundary&) = delete;
    Boundary& operator=(const Boundary&) = delete;

    Block* owner() const;
    // This boundary as a frame, or none: asked on every paint of a part.
    virtual FrameBoundary* asFrame() { return nullptr; }

    virtual void copyValuesFrom(const Boundary& other) {}
    virtual double h() const { return y2() - y(); }
    virtual void h(double v) {}
    virtual void h2(double v) {}
    virtual void moveBy(double dx, double dy) {}
    // The extent in the owner's form coordinates. A stored boundary answers
    // its live rectangle; a derived one a new rectangle on every call.
    virtual Ref<RectDouble> rect() const = 0;
    virtual void rect(Ref<RectDouble> r) {}
    // The same extent as a value: what the paint and search walks read, so
    // that a derived boundary makes no rectangle on the heap per question.
    virtual RectDouble extent() const { return RectDouble(x(), y(), x2(), y2()); }
    // The same corners without the value object, for the paint walk; a kind
    // that answers extent otherwise than from x, y, x2 and y2 answers this too.
    virtual RectEdges extentCorners() const { return RectEdges(x(), y(), x2(), y2()); }
    virtual RectDouble rectInnerFormNotStacked() const { return *rect(); }
    virtual RectDouble rectInnerNormDispStacked(const Transform& tran, const MatrixStack& stack) const;
    virtual RectDouble rectInnerNormFormNotStacked(const Transform& tran, const MatrixStack& stack) const;
    virtual RectDouble rectOuterNormDispStacked(const Transform& tran, const MatrixStack& stack) const;
    // Both display rectangles at once: a frame measures its line once for
    // the two (the paint walk asks for both on every block).
    virtual InnerAndOuterRectPair rectInnerAndOuterNormDisp(const Transform& tran, const MatrixStack& stack) const {
        return {RectEdges(rectInnerNormDispStacked(tran, stack)), RectEdges(rectOuterNormDispStacked(tran, stack))};
    }
    // The pair as the paint walk asks it of the block `holder` that holds
    // this boundary: a frame installed on it reads the line thickness from
    // it without asking who its owner is.
    virtual InnerAndOuterRectPair rectInnerAndOuterNormDispOf(const Block& holder, const Transform& tran,
                                                              const MatrixStack& stack) const {
        return rectInnerAndOuterNormDisp(tran, stack);
    }
    // The pair and origin() together, asked by `holder` as above: a kind
    // that derives both from one look (a canvas from its cell) answers them
    // at once.
    virtual InnerAndOuterRectPair rectInnerAndOuterNormDispAndOrigin(const Block& holder, const Transform& tran,
                                                                     const MatrixStack& stack, double& ox,
                                                                     double& oy) const {
        const InnerAndOuterRectPair pair = rectInnerAndOuterNormDisp(tran, stack);
        origin(ox, oy);
        return pair;
    }
    // True only when the outer display rectangle of the pair has no area on
    // this stack, so that an unrotated block paints nothing whatever the
    // clip; a kind that cannot tell without measuring answers false. A kind
    // that changes the outer rectangle of the pair must answer this too.
    virtual bool outerHasNoArea(const MatrixStack& stack) const { return false; }
    // Whether the extent is stored here and written only through this
    // boundary's own calls, which report every change to the pages' kept
    // part boxes (no one holds its live rectangle).
    virtual bool keepsExtentPrivate() const { return false; }
    virtual RectDouble rectOuterNormDispYesRotation(const Transform& tran, const MatrixStack& stack) const;
    virtual RectDouble rectOuterNormFormNotStacked(const Transform& tran, const MatrixStack& stack) const;
    virtual double w() const { return x2() - x(); }
    virtual void w(double v) {}
    virtual void w2(double v) {}
    virtual double x() const = 0;
    virtual void x(double v) {}
    virtual double x2() const = 0;
    virtual void x2(double v) {}
    virtual double xMid() const { return (x() + x2()) / 2; }
    virtual double y() const = 0;
    virtual void y(double v) {}
    virtual double y2() const = 0;
    virtual void y2(double v) {}
    virtual double yMid() const { return (y() + y2()) / 2; }
    // x and y together: the origin a block pushes for its children on every
    // paint, from one look where a kind derives its edges. A kind that
    // answers other edges answers its origin too.
    virtual void origin(double& ox, double& oy) const {
        ox = x();
        oy = y();
    }

    // Whether the display point lies in the extent mapped through the stack.
    bool contains(const MatrixStack& stack, double px, double py) const;
    // All four corners, through the setters (the rectangle stays this
    // boundary's own).
    void setCorners(double x, double y, double x2, double y2);
    // Moves the boundary so that its middle is at m.
    void xMid(double m);
    void yMid(double m);

    void printBoundary(sys::util::TabbedStream& s) const override;
};

// A boundary that stores its extent.
class AbsRectBoundary : public Boundary {
    // The six fields of the extent, named as a rectangle names them.
    struct Fields {
        double x = 0.0, y = 0.0, x2 = 0.0, y2 = 0.0, w = 0.0, h = 0.0;
    };
    // f on whichever holds the extent. It is kept in the boundary itself
    // until someone asks for the rectangle object (rect()) or hands one in;
    // from then on it lives in that shared rectangle, so that writes through
    // either side are seen by both. A tile has a boundary for every word and
    // space: no rectangle object is made until one is asked for.
    template <class F>
    decltype(auto) onExtent(F&& f) const {
        if (shared_) return f(*shared_);
        return f(own_);
    }

    mutable Fields own_;
    mutable Ref<RectDouble> shared_;
    // The id the rectangle object takes when it is made: drawn with the
    // boundary, as when the boundary held that object from the start.
    int32_t ownOid_;

public:
    AbsRectBoundary();
    AbsRectBoundary(Node* owner, double x, double y, double x2, double y2);
    // The same with the ids the boundary and its rectangle take drawn
    // earlier: an owner that kept its edges itself makes it at last.
    AbsRectBoundary(DrawnOid self, DrawnOid rect, Node* owner, double x, double y, double x2, double y2);

    using Boundary::h;
    using Boundary::rect;
    using Boundary::w;
    using Boundary::x;
    using Boundary::x2;
    using Boundary::y;
    using Boundary::y2;

    void copyValuesFrom(const Boundary& other) override;
    double h() const override {
        return onExtent([](const auto& r) { return r.h; });
    }
    void h(double v) override;
    void h2(double v) override;
    void moveBy(double dx, double dy) override;
    // The live rectangle: made from the stored extent on the first call.
    Ref<RectDouble> rect() const override;
    void rect(Ref<RectDouble> r) override;
    // Overwrites the extent with these corners where no one else can see the
    // change (the rectangle is held by this boundary alone); answers whether
    // it did.
    bool storeEdges(double x, double y, double x2, double y2);
    RectDouble extent() const override;
    RectEdges extentCorners() const override {
        return onExtent([](const auto& r) { return RectEdges(r.x, r.y, r.x2, r.y2); });
    }
    RectDouble rectInnerFormNotStacked() const override { return extent(); }
    // Inside and outside are the same rectangle here: mapped once for both.
    // A kind that moves one of them answers this pair as well.
    InnerAndOuterRectPair rectInnerAndOuterNormDisp(const Transform& tran, const MatrixStack& stack) const override;
    bool outerHasNoArea(const MatrixStack& stack) const override;
    bool keepsExtentPrivate() const override { return !shared_; }
    // The same for a stack whose top keeps x from y (keepsX: c = 0) or y
    // from x (keepsY: b = 0), read once for many boundaries.
    bool outerHasNoAreaKeeping(bool keepsX, bool keepsY) const noexcept {
        return onExtent([&](const auto& r) { return (keepsX && r.x == r.x2) || (keepsY && r.y == r.y2); });
    }
    double w() const override {
        return onExtent([](const auto& r) { return r.w; });
    }
    void w(double v) override;
    void w2(double v) override;
    double x() const override {
        return onExtent([](const auto& r) { return r.x; });
    }
    void x(double v) override;
    double x2() const override {
        return onExtent([](const auto& r) { return r.x2; });
    }
    void x2(double v) override;
    double y() const override {
        return onExtent([](const auto& r) { return r.y; });
    }
    void y(double v) override;
    double y2() const override {
        return onExtent([](const auto& r) { return r.y2; });
    }
    void y2(double v) override;
    void origin(double& ox, double& oy) const override {
        onExtent([&](const auto& r) {
            ox = r.x;
            oy = r.y;
        });
    }
    void setCloneValues(const CoreComponent& source) override;
};

class RectBoundary : public AbsRectBoundary {
public:
    using AbsRectBoundary::AbsRectBoundary;
    Ref<CoreComponent> newClone() const override { return makeRef<RectBoundary>(); }
};

// A stretch in which no page moves in its view and no view leaves its panel
// (a chain's repaint or reflow, say): a page frame may work out its place,
// and a view its panel, once per stretch. Stretches nest; the outermost one
// names them all.
class FixedPlaceWalk {
public:
    FixedPlaceWalk() : outer_(active_) {
        if (!outer_) active_ = ++last_;
    }
    ~FixedPlaceWalk() { active_ = outer_; }
    FixedPlaceWalk(const FixedPlaceWalk&) = delete;
    FixedPlaceWalk& operator=(const FixedPlaceWalk&) = delete;
    // The stretch in force, or 0 outside every stretch.
    static uint64_t active() { return active_; }

private:
    // Document state is touched on the UI thread only.
    static inline uint64_t active_ = 0;
    static inline uint64_t last_ = 0;
    uint64_t outer_;
};

// A boundary that computes its extent from its owner on every read; every
// write is ignored.
class DerivedRectBoundary : public Boundary {
public:
    using Boundary::rect;
    Ref<RectDouble> rect() const override;
    // As for a stored extent: the one rectangle mapped once for both.
    InnerAndOuterRectPair rectInnerAndOuterNormDisp(const Transform& tran, const MatrixStack& stack) const override;
};

}  // namespace zarto::doc::core
