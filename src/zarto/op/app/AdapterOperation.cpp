/*
 * Finds the adapter and view through the tip's tool, giving null as soon as a link is missing, so
 * the repaints then do nothing.
 */
#include "zarto/op/app/AdapterOperation.h"

#include "zarto/app/core/AbsBookView.h"
#include "zarto/app/core/BookAdapter.h"
#include "zarto/sys/actions/Tooltip.h"
#include "zarto/tool/tip/Tool.h"

namespace zarto::op::app {

zarto::app::core::BookAdapter* adapterOf(const sys::actions::Tooltip& tip) {
    tool::tip::Tool* t = tip.tool();
    return t ? t->adapter() : nullptr;
}

zarto::app::core::AbsBookView* viewOf(const sys::actions::Tooltip& tip) {
    auto* a = adapterOf(tip);
    return a ? a->view() : nullptr;
}

void AdapterOperation::repaintAdapter() const {
    // The qualified name calls Block's repaint even if BookAdapter has its own.
    if (auto* a = adapter()) a->Block::repaint(a->bookPanel());
}

void AdapterOperation::repaintView() const {
    if (auto* v = view()) v->repaint();
}

}  // namespace zarto::op::app
