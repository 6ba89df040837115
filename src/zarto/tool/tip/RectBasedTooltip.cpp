/*
 * Turns a press, drags and a release into one part on a page. The press puts a creation operation
 * into the tool's waiting slot and notes the start point; drags move the far corner of both the
 * operation and the frame; the release picks the page, converts the corners, checks the size and
 * calls the virtual create, which executes that same operation. Drag and release act only while
 * the slot holds this tip's operation and dragging_ is set, and endGesture resets both.
 */
#include "zarto/tool/tip/RectBasedTooltip.h"

#include <algorithm>
#include <cmath>

#include "zarto/app/core/AbsBookView.h"
#include "zarto/app/inter/AppBookPanel_I.h"
#include "zarto/doc/core/tree/CorePage.h"
#include "zarto/doc/supp/ZrtColor.h"
#include "zarto/op/core/CreatePartOperation.h"
#include "zarto/op/core/OperationsManager.h"
#include "zarto/sys/central/AbsGraphicContext.h"
#include "zarto/tool/tip/Tool.h"

namespace zarto::tool::tip {

using doc::core::CorePage;
using doc::core::Part;
using doc::core::RectDouble;
using doc::core::Ref;
using op::core::CreatePartOperation;

namespace {
// The smallest part the drag tools make, in page units on both axes.
constexpr double kMinSize = 10.0;
}  // namespace

// The waiting operation may belong to another tip, so it counts only when its tip is this very
// object.
op::core::CreatePartOperation* RectBasedTooltip::pending() const {
    Tool* t = tool();
    CreatePartOperation* op = t ? t->pendingCreate() : nullptr;
    return op && &op->tip() == this ? op : nullptr;
}

void RectBasedTooltip::mousePressed(const MouseEvent&, double x, double y) {
    Tool* t = tool();
    if (!t) return;
    auto op = doc::core::makeRef<CreatePartOperation>(*this);
    // Both corners start at the press, so a click without a drag spans 0 by 0 and fails the size
    // check on release.
    op->firstCorner(x, y);
    op->secondCorner(x, y);
    t->pendingCreate(std::move(op));
    pressX_ = currentX_ = x;
    pressY_ = currentY_ = y;
    dragging_ = true;
}

void RectBasedTooltip::mouseDragged(const MouseEvent&, double x, double y) {
    CreatePartOperation* op = pending();
    if (!op || !dragging_) return;
    // Asked before and after the corner moves, so that the old extent is covered as well as the
    // new one.
    op->repaintFX_PRE();
    currentX_ = x;
    currentY_ = y;
    op->secondCorner(x, y);
    op->repaintFX_PRE();
    op->drawFX();
}

// A press at (10.7, 20.2) and a pointer at (5.9, 30.8) give the edges 5, 20, 10, 30, whichever way
// the drag ran.
RectDouble RectBasedTooltip::dragRectDisp() const {
    return RectDouble(std::trunc(std::min(pressX_, currentX_)), std::trunc(std::min(pressY_, currentY_)),
                      std::trunc(std::max(pressX_, currentX_)), std::trunc(std::max(pressY_, currentY_)));
}

CorePage* RectBasedTooltip::releasePage() const {
    app::core::AbsBookView* v = view();
    if (!v) return nullptr;
    const RectDouble r = dragRectDisp();
    CorePage* page = pageAtDisp((r.x + r.x2) / 2, (r.y + r.y2) / 2);
    // A shadow page only fills the view's grid: it is never saved.
    if (!page || page->shadow()) return nullptr;
    if (!v->containsDisp(pressX_, pressY_) || !v->containsDisp(currentX_, currentY_)) return nullptr;
    return page;
}

void RectBasedTooltip::toForm(const CorePage& page, double x, double y, double& fx, double& fy) {
    page.stackDispYesRotation().currentInverseElements().apply(x, y, fx, fy);
}

// The release's own coordinates are ignored: the second corner is the point of the last drag.
void RectBasedTooltip::mouseReleased(const MouseEvent&, double, double) {
    if (!pending() || !dragging_) return;
    CorePage* page = releasePage();
    if (page) {
        // Sorted only after the conversion, since a rotated page can swap which corner is smaller.
        // Form x values of 50 and 40 make a width of 10, which passes; 50 and 40.5 make 9.5, and
        // nothing is created.
        double fx1 = 0, fy1 = 0, fx2 = 0, fy2 = 0;
        toForm(*page, pressX_, pressY_, fx1, fy1);
        toForm(*page, currentX_, currentY_, fx2, fy2);
        // Exactly the minimum is accepted.
        if (std::max(fx1, fx2) - std::min(fx1, fx2) >= kMinSize &&
            std::max(fy1, fy2) - std::min(fy1, fy2) >= kMinSize) {
            if (Ref<Part> part =
                    create(*page, std::min(fx1, fx2), std::min(fy1, fy2), std::max(fx1, fx2), std::max(fy1, fy2))) {
                pending()->set(*page, part);
                part->repaint();
            }
        }
    }
    endGesture();
}

void RectBasedTooltip::endGesture() {
    // Cleared only now, so that the creation's own painting still shows the frame.
    dragging_ = false;
    // The press and current points are kept, so this still covers the frame that paintSelf no
    // longer draws.
    repaint();
    // Painted now: nothing else paints after a mouse release, and the frame
    // would stay on the screen until the next command.
    if (auto* panel = bookPanel()) panel->paintCanvas_FX();
    if (Tool* t = tool(); t && pending()) t->pendingCreate(nullptr);
}

void RectBasedTooltip::deactivate() {
    if (dragging_) endGesture();
}

// The operation and the undo manager are checked before a part is built. The operation must know
// the page and the adjusted part before it is executed.
Ref<Part> RectBasedTooltip::create(CorePage& page, double x, double y, double x2, double y2) {
    CreatePartOperation* op = pending();
    Tool* t = tool();
    op::core::OperationsManager* manager = t ? t->opMan() : nullptr;
    if (!op || !manager) return nullptr;
    Ref<Part> part = createPart(page, x, y, x2, y2);
    part->adjustToPage(page);
    op->set(page, part);
    manager->exec(Ref<op::core::Operation>(op));
    lastPart(part);
    return part;
}

void RectBasedTooltip::paintSelf(GraphicContext& gc, const RectDouble&) {
    if (!dragging_) return;
    gc.drawRectFrameDisp(dragRectDisp(), doc::supp::ZrtColor(0, 0, 255, 255), 1.0);
}

void RectBasedTooltip::repaint() {
    CreationTip::repaint();
    if (auto* panel = bookPanel()) panel->repaint(dragRectDisp());
}

}  // namespace zarto::tool::tip
