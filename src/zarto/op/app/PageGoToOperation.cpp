/*
 * Turns the book view to the group holding a target page and back; the page to return to is read
 * at construction, so build the operation before the view moves.
 */
#include "zarto/op/app/PageGoToOperation.h"

#include "zarto/app/core/AbsBookView.h"
#include "zarto/app/inter/AppBookPanel_I.h"

namespace zarto::op::app {

PageGoToOperation::PageGoToOperation(sys::actions::Tooltip& tip, int32_t page) : BookViewOperation(tip), target_(page) {
    if (auto* panel = bookPanel()) saved_ = panel->startPageNum();
}

void PageGoToOperation::midExec() {
    if (auto* v = view()) v->pageGoTo(v->startPageNumForMaj(target_));
}

void PageGoToOperation::midUndo() {
    if (auto* v = view()) v->pageGoTo(saved_);
}

}  // namespace zarto::op::app
