/*
 * Shows a book panel in another page mode and back, both ways through setupView, with the panel
 * and the old mode captured at construction.
 */
#include "zarto/op/app/PageModeOperation.h"

#include "zarto/app/core/AbsBookView.h"
#include "zarto/app/core/BookAdapter.h"
#include "zarto/app/inter/AppBookPanel_I.h"

namespace zarto::op::app {

PageModeOperation::PageModeOperation(sys::actions::Tooltip& tip, int32_t mode)
    : BookViewOperation(tip), panel_(bookPanel()), newMode_(mode) {
    if (auto* v = view()) oldMode_ = v->viewType();
}

void PageModeOperation::setupView(int32_t mode) {
    if (!panel_) return;
    if (auto* a = panel_->activeAdapter()) a->loseFocus22();
    panel_->setView(mode);
    // Asked for again, since the adapter active after setView need not be the one that lost the
    // focus above.
    auto* a = panel_->activeAdapter();
    if (!a) return;
    if (auto* v = a->view()) v->loadPages();
    a->setView_XY_WH_Value();
    a->updateScrollBars();
    a->takeFocus22();
}

void PageModeOperation::repaintFX_PRE() { repaintAdapter(); }

void PageModeOperation::repaintFX_POST() {
    if (panel_) panel_->repaint();
}

}  // namespace zarto::op::app
