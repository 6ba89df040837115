/*
 * Ties a handle to one live point of a path. Its place is worked out on each call by sending the
 * point through the part's rotated display transform, so no position is cached. A drag hands
 * display coordinates to the path, while console edits write the point's own coordinates inside
 * recordFormEdit.
 */
#include "zarto/tool/sel/SelPolyPoint.h"

#include <cmath>

#include "zarto/doc/core/part/Path.h"
#include "zarto/tool/sel/PartSelection.h"

namespace zarto::tool::sel {

using doc::core::PointDouble;
using doc::core::RectDouble;

SelPolyPoint::SelPolyPoint(doc::core::Ref<doc::core::AbsPoint> point) : point_(std::move(point)) {}

PointDouble SelPolyPoint::anchor() const {
    const doc::core::Part* p = part();
    // With no part or no point the anchor is the display origin, and rect is then a square around
    // (0, 0).
    if (!p || !point_) return PointDouble(0, 0);
    return p->stackDispYesRotation().point(*point_);
}

double SelPolyPoint::xMidDisp() const { return anchor().x(); }

double SelPolyPoint::yMidDisp() const { return anchor().y(); }

RectDouble SelPolyPoint::rect() const {
    const PointDouble a = anchor();
    return RectDouble(a.x() - kSide / 2, a.y() - kSide / 2, a.x() + kSide / 2, a.y() + kSide / 2);
}

void SelPolyPoint::moveToDisp(double x, double y) {
    auto* path = dynamic_cast<doc::core::Path*>(part());
    if (!path || !point_ || !std::isfinite(x) || !std::isfinite(y)) return;
    path->setPointDisp(*point_, x, y);
    // Repaging follows the move because the page depends on the path's new centre.
    if (PartSelection* o = owner()) o->repage();
}

void SelPolyPoint::moveToForm(bool, double x, double y) {
    if (!point_ || !std::isfinite(x) || !std::isfinite(y)) return;
    recordFormEdit([&] {
        point_->x(x);
        point_->y(y);
    });
}

void SelPolyPoint::moveByForm(bool, double dx, double dy) {
    if (!point_ || !std::isfinite(dx) || !std::isfinite(dy)) return;
    recordFormEdit([&] {
        // From (10, 20), a delta of (5, -3) gives (15, 17).
        point_->x(point_->x() + dx);
        point_->y(point_->y() + dy);
    });
}

}  // namespace zarto::tool::sel
