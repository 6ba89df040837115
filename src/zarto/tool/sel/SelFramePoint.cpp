#include "zarto/tool/sel/SelFramePoint.h"

#include "zarto/doc/core/tree/Part.h"
#include "zarto/tool/sel/PartSelection.h"

namespace zarto::tool::sel {

using doc::core::RectDouble;

int32_t SelFramePoint::ownerOffset() const {
    PartSelection* o = owner();
    return o ? o->offset() : 0;
}

RectDouble SelFramePoint::rect() const {
    const doc::core::Part* p = part();
    return squareOn(p ? frameOf(*p) : RectDouble(), ownerOffset());
}

double SelFramePoint::xMidDisp() const {
    const doc::core::Part* p = part();
    if (!p) return 0.0;
    const RectDouble r = anchorsOnUnrotatedFrame() ? frameOf(*p) : p->rectMidderDisp();
    return anchorX(r.x, r.x2);
}

double SelFramePoint::yMidDisp() const {
    const doc::core::Part* p = part();
    if (!p) return 0.0;
    const RectDouble r = anchorsOnUnrotatedFrame() ? frameOf(*p) : p->rectMidderDisp();
    return anchorY(r.y, r.y2);
}

double SelFramePoint::xForm() const { return isCorner() ? PointSelection::xForm() : xPointValue(); }

double SelFramePoint::yForm() const { return isCorner() ? PointSelection::yForm() : yPointValue(); }

double SelFramePoint::xPointValue() const {
    const doc::core::Part* p = part();
    if (!p) return 0.0;
    const doc::core::Boundary& b = p->boundary();
    return column() == 1 ? p->xMid() : column() == 0 ? b.x() : b.x2();
}

double SelFramePoint::yPointValue() const {
    const doc::core::Part* p = part();
    if (!p) return 0.0;
    const doc::core::Boundary& b = p->boundary();
    return row() == 1 ? p->yMid() : row() == 0 ? b.y() : b.y2();
}

void SelFramePoint::setBoundaryDisp(const RectDouble& frame) {
    doc::core::Part* p = part();
    PartSelection* o = owner();
    if (!p || !o) return;
    p->setBoundaryDispNoRotation(frame, isShiftRequired() ? 1 : 0);
    o->repage();
}

void SelFrameMidCenter::moveToDispNoOffset(double x, double y, bool) {
    const doc::core::Part* p = part();
    if (!p) return;
    const RectDouble r = frameOf(*p);
    const double dx = x - (r.x + r.x2) / 2;
    const double dy = y - (r.y + r.y2) / 2;
    setBoundaryDisp(RectDouble(r.x + dx, r.y + dy, r.x2 + dx, r.y2 + dy));
}

}  // namespace zarto::tool::sel
