/*
 * Sets an adapter's zoom and normalised centre together, and puts the old three values back on
 * undo. The other factories work out these values and end in the one that takes all three, so its
 * test of the zoom covers them too. Both directions of execution go through apply.
 */
#include "zarto/op/app/ZoomOperation.h"

#include <algorithm>
#include <cmath>

#include "zarto/app/core/AbsBookView.h"
#include "zarto/app/core/BookAdapter.h"
#include "zarto/app/inter/AppBookPanel_I.h"
#include "zarto/doc/core/geom/RectDouble.h"
#include "zarto/doc/core/style/AbsPageSizeStyle.h"
#include "zarto/doc/core/style/BookStyle.h"
#include "zarto/doc/core/tree/Block.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/doc/core/tree/CorePage.h"

namespace zarto::op::app {

using doc::core::makeRef;
using doc::core::Ref;

ZoomOperation::ZoomOperation(sys::actions::Tooltip& tip, double zoom, double nx, double ny)
    : AdapterOperation(tip), newZoom_(zoom), newNx_(nx), newNy_(ny) {
    // Read here and not in midExec, so undo returns to the state at construction.
    if (auto* a = adapter()) {
        oldZoom_ = a->transform().zoom;
        oldNx_ = a->adapterBoundary().normX;
        oldNy_ = a->adapterBoundary().normY;
    }
}

Ref<ZoomOperation> ZoomOperation::zoom(sys::actions::Tooltip& tip, double zoom, double nx, double ny) {
    // The caller has to test for null before running the result; the constructor makes no such
    // check.
    if (!std::isfinite(zoom) || !(zoom > 0.0)) return nullptr;
    return makeRef<ZoomOperation>(tip, zoom, nx, ny);
}

Ref<ZoomOperation> ZoomOperation::zoom(sys::actions::Tooltip& tip, double z) {
    auto* a = adapterOf(tip);
    if (!a) return nullptr;
    return zoom(tip, z, a->adapterBoundary().normX, a->adapterBoundary().normY);
}

Ref<ZoomOperation> ZoomOperation::zoomFitPageAction(sys::actions::Tooltip& tip, const doc::core::CorePage& page) {
    auto* a = adapterOf(tip);
    auto* panel = a ? a->bookPanel() : nullptr;
    auto* v = a ? a->view() : nullptr;
    const doc::core::CoreBook* book = page.book();
    if (!panel || !v || !book || !book->pageSizeStyle || !book->bookStyle) return nullptr;
    const double W = panel->bookCanvas_w();
    const double H = panel->bookCanvas_h();
    const double pw = book->pageSizeStyle->pWidth();
    const double ph = book->pageSizeStyle->pHeight();
    const double g = book->bookStyle->pageGap();
    // The tighter direction decides, with a gap on both sides of the page. A canvas of 1720 by
    // 1032, a page of 480 by 380 and a gap of 10 give min(1000 / 500, 600 / 400) = 1.5.
    const double z = std::min((W / kFitFactor) / (2 * g + pw), (H / kFitFactor) / (2 * g + ph));
    const double vw = v->boundary().w();
    const double vh = v->boundary().h();
    // A direction in which the whole view fits the canvas stays centred at 0.5. At zoom 1.5 a view
    // 1000 wide needs 2580 pixels, more than 1720, so nx becomes (490 / 2) / 1000 = 0.245.
    double nx = 0.5, ny = 0.5;
    // The middle in the page's own coordinates, wherever the page stands.
    if (W < vw * z * kFitFactor) nx = ((pw + g) / 2) / vw;
    if (H < vh * z * kFitFactor) ny = ((ph + g) / 2) / vh;
    return zoom(tip, z, nx, ny);
}

Ref<ZoomOperation> ZoomOperation::zoomFitSelectionAction(sys::actions::Tooltip& tip, const doc::core::Block& target,
                                                         const doc::core::RectDouble& frameDisp) {
    auto* a = adapterOf(tip);
    auto* panel = a ? a->bookPanel() : nullptr;
    auto* v = a ? a->view() : nullptr;
    if (!panel || !v) return nullptr;
    const double W = panel->bookCanvas_w();
    const double H = panel->bookCanvas_h();
    const doc::core::RectDouble rF = target.rectMidderFormYesRotation();
    const doc::core::RectDouble rD = target.rectMidderDispYesRotation();
    // A selection of no width fits by its height alone (and the other way
    // round); one of no extent gives an undefined zoom, which the factory refuses.
    const double sx = (W - (frameDisp.w - rD.w)) / rD.w;
    // What the frame adds around the target is taken off the canvas first, as a margin that does
    // not grow with the zoom. For H 600, a target 200 high and a frame 220 high: (600 - 20) / 200
    // = 2.9.
    const double sy = (H - (frameDisp.h - rD.h)) / rD.h;
    // The ratios are relative to what is shown now, so at zoom 2 a ratio of 2.9 gives 5.8.
    const double z = std::min(sx, sy) * a->transform().zoom;
    const double vw = v->boundary().w();
    const double vh = v->boundary().h();
    double nx = 0.5, ny = 0.5;
    if (W < vw * z * kFitFactor) nx = ((rF.x + rF.x2) / 2) / vw;
    if (H < vh * z * kFitFactor) ny = ((rF.y + rF.y2) / 2) / vh;
    return zoom(tip, z, nx, ny);
}

void ZoomOperation::apply(double zoom, double nx, double ny) {
    auto* a = adapter();
    if (!a) return;
    // Repainted with the old values and again with the new; the three values must be stored before
    // setView_XY_WH_Value, which takes no arguments.
    repaintView();
    a->transform().zoom = zoom;
    a->adapterBoundary().normX = nx;
    a->adapterBoundary().normY = ny;
    a->setView_XY_WH_Value();
    a->updateScrollBars();
    repaintView();
}

}  // namespace zarto::op::app
