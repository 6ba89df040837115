#pragma once
// Rectangle values of the geometry: six doubles read and written directly.
#include <string>

#include "zarto/Forward.h"
#include "zarto/doc/core/tree/Value.h"

namespace zarto::doc::core {

// Minimum and maximum that pass a NaN operand through (a first), so that an
// undefined coordinate shows in the result instead of being silently
// dropped; on a tie a is kept. The paint walk calls these a hundred times a
// cell: one unordered test guards the rare NaN, the rest is one min or max.
inline double nanMin(double a, double b) {
    if (__builtin_isunordered(a, b)) [[unlikely]]
        return a != a ? a : b;
    return b < a ? b : a;
}
inline double nanMax(double a, double b) {
    if (__builtin_isunordered(a, b)) [[unlikely]]
        return a != a ? a : b;
    return b > a ? b : a;
}

// The corners are not kept in order; w and h follow the corners after every
// operation here, but callers that write the fields keep them in step.
class AbsRect : public Value {
public:
    double x = 0.0;   // first corner (left edge when in normal orientation)
    double y = 0.0;   // first corner (top edge)
    double x2 = 0.0;  // second corner (right edge)
    double y2 = 0.0;  // second corner (bottom edge)
    double w = 0.0;   // x2 - x
    double h = 0.0;   // y2 - y

    // Edges included with a tolerance of 1e-11; false for an empty or
    // inverted rectangle.
    bool contains(double px, double py) const;
    // Never of negative size: disjoint rectangles give a zero width or
    // height at the larger of the two left (top) edges.
    RectDouble intersection(const AbsRect& other) const;
    // "x, y, x2, y2 W w H h", each number by its numberDirective.
    std::string rectString() const;
    std::string toString() const override { return rectString(); }
    using Value::toString;

    // Selection-handle moves of one edge; with `preserve` the other axis
    // shrinks or grows symmetrically so that the ratio h / w stays. An edge
    // dragged past the opposite edge carries that edge along.
    void x1PreserveAspect(bool preserve, double newX);
    void x2PreserveAspect(bool preserve, double newX);
    void y1PreserveAspect(bool preserve, double newY);
    void y2PreserveAspect(bool preserve, double newY);
    // Corner moves; the opposite corner stays. With `preserve` the axis the
    // drag enlarged relatively more decides the size.
    void x1y1PreserveAspect(bool preserve, double newX, double newY);
    void x1y2PreserveAspect(bool preserve, double newX, double newY);
    void x2y1PreserveAspect(bool preserve, double newX, double newY);
    void x2y2PreserveAspect(bool preserve, double newX, double newY);

    // The rectangle shrunk (inner) or grown (outer) by half a line of
    // `thickness`, its corners snapped to whole display pixels through the
    // stack and mapped back to form coordinates. Corners are kept in order.
    RectDouble rectInnerNormForm(const MatrixStack& stack, double thickness) const;
    RectDouble rectOuterNormForm(const MatrixStack& stack, double thickness) const;

protected:
    AbsRect() noexcept = default;
    AbsRect(double x, double y, double x2, double y2) noexcept : x(x), y(y), x2(x2), y2(y2), w(x2 - x), h(y2 - y) {}
    AbsRect(DrawnOid drawn, double x, double y, double x2, double y2, double w, double h) noexcept
        : Value(drawn), x(x), y(y), x2(x2), y2(y2), w(w), h(h) {}

private:
    void setX(double v) {
        x = v;
        w = x2 - x;
    }
    void setX2(double v) {
        x2 = v;
        w = x2 - x;
    }
    void setY(double v) {
        y = v;
        h = y2 - y;
    }
    void setY2(double v) {
        y2 = v;
        h = y2 - y;
    }
    // The push rule: an edge moved past the opposite one carries it along
    // at the old size.
    void pushForX1(double newX) {
        if (newX > x2) setX2(newX + w);
    }
    void pushForX2(double newX) {
        if (newX < x) setX(newX - w);
    }
    void pushForY1(double newY) {
        if (newY > y2) setY2(newY + h);
    }
    void pushForY2(double newY) {
        if (newY < y) setY(newY - h);
    }
    // The moves, with flags naming the moving edges.
    void edgeXPreserveAspect(bool preserve, bool left, double newX);
    void edgeYPreserveAspect(bool preserve, bool top, double newY);
    void cornerPreserveAspect(bool preserve, bool left, bool top, double newX, double newY);
    RectDouble snappedForm(const MatrixStack& stack, double inset) const;
};

class RectDouble : public AbsRect {
public:
    RectDouble() noexcept = default;
    // w and h from the corners.
    RectDouble(double x, double y, double x2, double y2) noexcept : AbsRect(x, y, x2, y2) {}
    // The six fields as given, with an id drawn before.
    RectDouble(DrawnOid drawn, double x, double y, double x2, double y2, double w, double h) noexcept
        : AbsRect(drawn, x, y, x2, y2, w, h) {}

    Ref<CoreComponent> newClone() const override;
    // Copies the six fields as stored; the source must be a RectDouble.
    void setCloneValues(const CoreComponent& source) override;
};

// The four corners without the value object around them: what the paint
// walk measures with, so that a question costs no rectangle object. The
// operations repeat those of AbsRect and MatrixStack step by step, so both
// give the same bits.
struct RectEdges {
    double x = 0.0, y = 0.0, x2 = 0.0, y2 = 0.0;

    constexpr RectEdges() noexcept = default;
    constexpr RectEdges(double x, double y, double x2, double y2) noexcept : x(x), y(y), x2(x2), y2(y2) {}
    explicit RectEdges(const AbsRect& r) noexcept : x(r.x), y(r.y), x2(r.x2), y2(r.y2) {}

    RectDouble rect() const noexcept { return RectDouble(x, y, x2, y2); }
    // As AbsRect::intersection.
    RectEdges intersection(const RectEdges& o) const noexcept {
        const double ix = nanMax(x, o.x);
        const double iy = nanMax(y, o.y);
        return {ix, iy, nanMax(ix, nanMin(x2, o.x2)), nanMax(iy, nanMin(y2, o.y2))};
    }
    // The corners in order; a NaN passes through.
    RectEdges ordered() const noexcept { return {nanMin(x, x2), nanMin(y, y2), nanMax(x, x2), nanMax(y, y2)}; }
    bool hasArea() const noexcept { return x2 - x > 0 && y2 - y > 0; }
};

}  // namespace zarto::doc::core
