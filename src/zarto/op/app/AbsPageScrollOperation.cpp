/*
 * Sends each page command to one method of the view through step(), which looks the view up anew
 * on every call. Undo does not reverse the step but jumps to the saved page number.
 */
#include "zarto/op/app/AbsPageScrollOperation.h"

#include "zarto/app/core/AbsBookView.h"
#include "zarto/app/inter/AppBookPanel_I.h"

namespace zarto::op::app {

using zarto::app::core::AbsBookView;

AbsPageScrollOperation::AbsPageScrollOperation(sys::actions::Tooltip& tip) : BookViewOperation(tip) {
    // Must be read here, before midExec moves the view; without a book panel the number stays 0.
    if (auto* panel = bookPanel()) saved_ = panel->startPageNum();
}

void AbsPageScrollOperation::midUndo() {
    if (auto* v = view()) v->pageGoTo(saved_);
}

void AbsPageScrollOperation::repaintFX_POST() { repaintAdapter(); }

void AbsPageScrollOperation::step(void (AbsBookView::*move)()) {
    if (auto* v = view()) (v->*move)();
}

void PageFirstOperation::midExec() { step(&AbsBookView::pageFirst); }
void PageLastOperation::midExec() { step(&AbsBookView::pageLast); }
void PageLeftOperation::midExec() { step(&AbsBookView::pageLeft); }
void PageRightOperation::midExec() { step(&AbsBookView::pageRight); }
void PageMinLeftOperation::midExec() { step(&AbsBookView::pageLeftMin); }
void PageMinRightOperation::midExec() { step(&AbsBookView::pageRightMin); }

}  // namespace zarto::op::app
