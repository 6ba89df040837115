/*
 * Moves focus and the selected tab from one book panel to another. Execute and undo share
 * togglePanels with the two panels swapped, and current_ remembers which one to draw and repaint.
 */
#include "zarto/op/app/ActivateBookOperation.h"

#include "zarto/app/core/BookAdapter.h"
#include "zarto/app/inter/AppPackagePanel_I.h"
#include "zarto/op/app/NewBookOperation.h"

namespace zarto::op::app {

ActivateBookOperation::ActivateBookOperation(sys::actions::Tooltip& tip, zarto::app::inter::AppPackagePanel_I& pack,
                                             zarto::app::inter::AppBookPanel_I& target)
    : BookOperation(tip), pack_(&pack), target_(&target), previous_(pack.activeBookPanel()) {}

void ActivateBookOperation::togglePanels(zarto::app::inter::AppBookPanel_I* losing,
                                         zarto::app::inter::AppBookPanel_I* gaining) {
    // If no panel was active before, undo has nothing to go back to and leaves the target active.
    if (!gaining) return;
    if (losing) losing->loseFocus22();
    current_ = gaining;
    pack_->activateBookPanel(*gaining);
    pack_->selectBookPanelTab(*gaining);
    // A panel without an adapter gets its view here, so the adapter is asked for again below.
    if (!gaining->activeAdapter()) {
        gaining->setView(bookpanels::viewModeOf(gaining->book()));
        gaining->zoomFitBookAll();
    }
    refreshView(gaining->activeAdapter());
    gaining->takeFocus22();
}

void ActivateBookOperation::drawFX() {
    if (current_) current_->paintCanvas_FX();
}

void ActivateBookOperation::repaintFX_POST() {
    if (current_) current_->repaint();
}

}  // namespace zarto::op::app
