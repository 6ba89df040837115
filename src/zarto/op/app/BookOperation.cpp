/*
 * Keeps the book panel found at construction, while the adapter is looked up again for each
 * repaint.
 */
#include "zarto/op/app/BookOperation.h"

#include "zarto/app/core/AbsBookView.h"
#include "zarto/app/core/BookAdapter.h"

namespace zarto::op::app {

void refreshView(zarto::app::core::BookAdapter* adapter) {
    if (!adapter) return;
    // Pages are loaded before the layout and scroll bars; an adapter without a view still gets
    // both.
    if (auto* v = adapter->view()) v->loadPages();
    adapter->setView_XY_WH_Value();
    adapter->updateScrollBars();
}

BookOperation::BookOperation(sys::actions::Tooltip& tip) : AbsTipOperation(tip), panel_(bookPanel()) {}

void BookOperation::repaintFX_POST() { repaintAdapter(); }

void BookOperation::repaintAdapter() const {
    if (auto* a = adapter()) a->Block::repaint(a->bookPanel());
}

}  // namespace zarto::op::app
