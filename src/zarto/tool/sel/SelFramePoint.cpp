/*
 * Lets the nine frame handles share one set of rules, in which row and column (0 to 2) choose the
 * anchor and the edges that move. A drag works in display coordinates: it changes a copy of the
 * part's frame and hands it to setBoundaryDisp, which may then move the part to another page. A
 * console edit works in form coordinates, changes the boundary directly and is recorded through
 * recordFormEdit. Both ways drop coordinates that are not finite before they can reach the
 * boundary.
 */
#include "zarto/tool/sel/SelFramePoint.h"

#include <cmath>

#include "zarto/doc/core/part/Path.h"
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

// Column 0 reads the left edge, 2 the right edge and 1 the part's own middle.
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

namespace {
bool finite(double a, double b) { return std::isfinite(a) && std::isfinite(b); }
}  // namespace

// Row and column make one index: bottom left is 2 * 3 + 0 = 6 and moves x1 and y2. Edge handles
// pass on one coordinate and ignore the other. Index 4, the middle, changes nothing here because
// it moves the frame instead of resizing it.
void SelFramePoint::applyTo(doc::core::AbsRect& r, bool p, double x, double y) const {
    switch (row_ * 3 + column_) {
        case 0:
            r.x1y1PreserveAspect(p, x, y);
            break;
        case 1:
            r.y1PreserveAspect(p, y);
            break;
        case 2:
            r.x2y1PreserveAspect(p, x, y);
            break;
        case 3:
            r.x1PreserveAspect(p, x);
            break;
        case 5:
            r.x2PreserveAspect(p, x);
            break;
        case 6:
            r.x1y2PreserveAspect(p, x, y);
            break;
        case 7:
            r.y2PreserveAspect(p, y);
            break;
        case 8:
            r.x2y2PreserveAspect(p, x, y);
            break;
        default:
            break;
    }
}

void SelFramePoint::moveToDispNoOffset(double x, double y, bool preserve) {
    const doc::core::Part* p = part();
    if (!p || !finite(x, y)) return;
    // The frame is read afresh at each step, so the edges this handle does not set start from
    // their current place.
    RectDouble r = frameOf(*p);
    const PartSelection* o = owner();
    applyTo(r, preserve || (o && o->shouldPreserveAspect()), x, y);
    setBoundaryDisp(r);
}

// Shifts all four edges by the same amount, which keeps the size: a frame from 100 to 200 has its
// centre at 150, so a target of 170 gives 120 to 220. The ratio flag has no meaning here.
void SelFrameMidCenter::moveToDispNoOffset(double x, double y, bool) {
    const doc::core::Part* p = part();
    if (!p || !finite(x, y)) return;
    const RectDouble r = frameOf(*p);
    const double dx = x - (r.x + r.x2) / 2;
    const double dy = y - (r.y + r.y2) / 2;
    setBoundaryDisp(RectDouble(r.x + dx, r.y + dy, r.x2 + dx, r.y2 + dy));
}

void SelFramePoint::setBoundaryDisp(const RectDouble& frame) {
    doc::core::Part* p = part();
    if (!p) return;
    p->setBoundaryDispNoRotation(frame, isShiftRequired() ? 1 : 0);
    // Must follow the new boundary, since the page is chosen by where the part's centre now lies.
    if (PartSelection* o = owner()) o->repage();
}

void SelFramePoint::moveToFormMID(double x, double y, bool preserve) {
    doc::core::Part* p = part();
    // The frame around several parts derives its boundary from them.
    if (!p || p->isTransientGroup() || !finite(x, y)) return;
    doc::core::Boundary& b = p->boundary();
    if (isMiddle()) {
        b.xMid(x);
        b.yMid(y);
        return;
    }
    // The bottom right corner alone also follows the part's own wish to keep its ratio; the other
    // handles do so just when the caller asks.
    const bool keep = preserve || (column_ == 2 && row_ == 2 && p->shouldPreserveAspect());
    // Works on a copy, so the boundary or path receives the finished rectangle in one call.
    auto r = doc::core::makeRef<RectDouble>(*b.rect());
    applyTo(*r, keep, x, y);
    // A path's extent is that of its points, which follow it.
    if (auto* path = dynamic_cast<doc::core::Path*>(p))
        path->setBoundaryForm(*r);
    else
        b.rect(std::move(r));
}

// Turns the delta into a target: a right edge at 80 with dx 5 gives 85. An edge handle's other
// coordinate is worked out too, but applyTo ignores it.
void SelFramePoint::moveByFormMID(double dx, double dy, bool preserve) {
    const doc::core::Part* p = part();
    if (!p || !finite(dx, dy)) return;
    const doc::core::Boundary& b = p->boundary();
    // The moved edges plus the delta; the middle by its own middle.
    const double x = column_ == 0 ? b.x() : column_ == 2 ? b.x2() : p->xMid();
    const double y = row_ == 0 ? b.y() : row_ == 2 ? b.y2() : p->yMid();
    moveToFormMID(x + dx, y + dy, preserve);
}

void SelFramePoint::moveToForm(bool preserve, double x, double y) {
    // moveToFormMID tests this as well, but testing before the recording keeps a refused value
    // from leaving an empty step to undo.
    if (!finite(x, y)) return;
    recordFormEdit([&] { moveToFormMID(x, y, preserve); });
}

void SelFramePoint::moveByForm(bool preserve, double dx, double dy) {
    if (!finite(dx, dy)) return;
    recordFormEdit([&] { moveByFormMID(dx, dy, preserve); });
}

// The frame around several parts shows no editors, because recordFormEdit would ignore what is
// typed there.
void SelFramePoint::takeFocus() {
    const doc::core::Part* p = part();
    if (p && p->isTransientGroup()) return;
    showPointEditors();
}

}  // namespace zarto::tool::sel
