/*
 * Answers hit tests and intersections, prints rectangles, resizes them by edge or corner, and
 * snaps them to the pixel grid. The public resize methods only choose flags for three shared
 * workers. Those first push the opposite edge if it is passed, then read the ratio h / w, and then
 * move edges through the setters, which keep w and h in step with the corners.
 */
#include "zarto/doc/core/geom/RectDouble.h"

#include <cmath>

#include "zarto/doc/core/geom/MatrixStack.h"
#include "zarto/doc/core/geom/PointDouble.h"
#include "zarto/sys/util/Errors.h"

namespace zarto::doc::core {

namespace {

constexpr double kContainsTolerance = 1e-11;

// A ratio h / w that the aspect-keeping moves can scale by. A rectangle of
// zero width or height has none: keeping it would write infinite or NaN
// coordinates into the document, so such moves only move the edge.
bool usableRatio(double r) { return std::isfinite(r) && r != 0.0; }

}  // namespace

bool AbsRect::contains(double px, double py) const {
    // Measures from the corners rather than from w and h. The negated form also rejects a NaN
    // size, which a plain "<= 0" test would let through.
    if (!(x2 - x > 0) || !(y2 - y > 0)) return false;
    return x - kContainsTolerance <= px && px <= x2 + kContainsTolerance && y - kContainsTolerance <= py &&
           py <= y2 + kContainsTolerance;
}

RectDouble AbsRect::intersection(const AbsRect& other) const {
    const double ix = nanMax(x, other.x);
    const double iy = nanMax(y, other.y);
    // The outer nanMax stops the far edge from falling before the near one: spans 0 to 10 and 20
    // to 30 give ix 20 and ix2 max(20, 10) = 20, so width 0.
    const double ix2 = nanMax(ix, nanMin(x2, other.x2));
    const double iy2 = nanMax(iy, nanMin(y2, other.y2));
    return RectDouble(ix, iy, ix2, iy2);
}

std::string AbsRect::rectString() const {
    std::string format(numberDirective(x));
    format += ", ";
    format += numberDirective(y);
    format += ", ";
    format += numberDirective(x2);
    format += ", ";
    format += numberDirective(y2);
    format += " W ";
    format += numberDirective(w);
    format += " H ";
    format += numberDirective(h);
    // The values must follow the order of the directives above, since formatNumbers pairs them by
    // position.
    return formatNumbers(format, {x, y, x2, y2, w, h});
}

void AbsRect::edgeXPreserveAspect(bool preserve, bool left, double newX) {
    const double old = left ? x : x2;
    left ? pushForX1(newX) : pushForX2(newX);
    // Read before the edge moves, because the setter below changes w and with it the ratio.
    const double r = h / w;
    left ? setX(newX) : setX2(newX);
    if (!preserve || !usableRatio(r)) return;
    // The height has to change by the width change times r, half at each edge. With x 0, x2 10, y
    // 0, y2 20, moving the left edge to 4 gives r = 2 and d = 4, so y is 4, y2 is 16 and 12 / 6 is
    // still 2.
    const double d = (left ? newX - old : old - newX) * r / 2;
    setY(y + d);
    setY2(y2 - d);
}

void AbsRect::edgeYPreserveAspect(bool preserve, bool top, double newY) {
    const double old = top ? y : y2;
    top ? pushForY1(newY) : pushForY2(newY);
    const double r = h / w;
    top ? setY(newY) : setY2(newY);
    if (!preserve || !usableRatio(r)) return;
    // Here the width follows the height, so the change is divided by r. For the same 10 by 20
    // rectangle, moving the top to 4 gives d = 1 and a size of 8 by 16.
    const double d = (top ? newY - old : old - newY) / r / 2;
    setX(x + d);
    setX2(x2 - d);
}

void AbsRect::cornerPreserveAspect(bool preserve, bool left, bool top, double newX, double newY) {
    // The pushes come first because the sizes below are measured from the opposite edges as they
    // then stand.
    left ? pushForX1(newX) : pushForX2(newX);
    top ? pushForY1(newY) : pushForY2(newY);
    const double r = h / w;
    if (preserve && usableRatio(r)) {
        // Signed sizes measured from the fixed corner.
        const double newW = left ? x2 - newX : newX - x;
        const double newH = top ? y2 - newY : newY - y;
        // A dragged shape steeper than r keeps its height and gets a new width; otherwise the
        // width stands. Dragging the lower right corner of a 10 by 20 rectangle at the origin to
        // (15, 40) compares 2 with 2.67, so newX becomes 40 / 2 = 20.
        if (std::fabs(r) < std::fabs(newH / newW))
            newX = left ? x2 - newH / r : x + newH / r;
        else
            newY = top ? y2 - r * newW : y + r * newW;
    }
    left ? setX(newX) : setX2(newX);
    top ? setY(newY) : setY2(newY);
}

void AbsRect::x1PreserveAspect(bool preserve, double newX) { edgeXPreserveAspect(preserve, true, newX); }
void AbsRect::x2PreserveAspect(bool preserve, double newX) { edgeXPreserveAspect(preserve, false, newX); }
void AbsRect::y1PreserveAspect(bool preserve, double newY) { edgeYPreserveAspect(preserve, true, newY); }
void AbsRect::y2PreserveAspect(bool preserve, double newY) { edgeYPreserveAspect(preserve, false, newY); }

void AbsRect::x1y1PreserveAspect(bool preserve, double newX, double newY) {
    cornerPreserveAspect(preserve, true, true, newX, newY);
}
void AbsRect::x1y2PreserveAspect(bool preserve, double newX, double newY) {
    cornerPreserveAspect(preserve, true, false, newX, newY);
}
void AbsRect::x2y1PreserveAspect(bool preserve, double newX, double newY) {
    cornerPreserveAspect(preserve, false, true, newX, newY);
}
void AbsRect::x2y2PreserveAspect(bool preserve, double newX, double newY) {
    cornerPreserveAspect(preserve, false, false, newX, newY);
}

RectDouble AbsRect::snappedForm(const MatrixStack& stack, double inset) const {
    const Matrix& m = stack.current();
    const Matrix& back = stack.currentInverse();
    double dx1, dy1, dx2, dy2;
    m.apply(x + inset, y + inset, dx1, dy1);
    m.apply(x2 - inset, y2 - inset, dx2, dy2);
    double fx1, fy1, fx2, fy2;
    // floor(v + 0.5) rounds halves upward for either sign: 2.5 becomes 3 and -2.5 becomes -2.
    back.apply(std::floor(dx1 + 0.5), std::floor(dy1 + 0.5), fx1, fy1);
    back.apply(std::floor(dx2 + 0.5), std::floor(dy2 + 0.5), fx2, fy2);
    return RectDouble(fx1, fy1, fx2, fy2);
}

RectDouble AbsRect::rectInnerNormForm(const MatrixStack& stack, double thickness) const {
    return snappedForm(stack, thickness * 0.5);
}

RectDouble AbsRect::rectOuterNormForm(const MatrixStack& stack, double thickness) const {
    // The negative inset moves the corners outward: thickness 2 turns x into x - 1 and x2 into x2
    // + 1 before snapping.
    return snappedForm(stack, -(thickness * 0.5));
}

Ref<CoreComponent> RectDouble::newClone() const { return makeRef<RectDouble>(); }

void RectDouble::setCloneValues(const CoreComponent& source) {
    auto* r = dynamic_cast<const RectDouble*>(&source);
    if (!r) throw zarto::sys::util::TypeError("RectDouble::setCloneValues");
    x = r->x;
    y = r->y;
    x2 = r->x2;
    y2 = r->y2;
    w = r->w;
    h = r->h;
}

}  // namespace zarto::doc::core
