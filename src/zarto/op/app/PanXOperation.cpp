/*
 * Moves an adapter to a horizontal offset and back, holding both offsets as absolute values.
 * During a gesture, set newX before each midExecContinue: the operation then ends with the last
 * offset while oldX_ stays at the first.
 */
#include "zarto/op/app/PanXOperation.h"

#include "zarto/app/core/AbsBookView.h"
#include "zarto/app/core/BookAdapter.h"
#include "zarto/app/inter/AppBookPanel_I.h"

namespace zarto::op::app {

PanXOperation::PanXOperation(sys::actions::Tooltip& tip, double newX, double oldX)
    : AdapterOperation(tip), newX_(newX), oldX_(oldX) {}

doc::core::Ref<PanXOperation> PanXOperation::xPan(sys::actions::Tooltip& tip, double x) {
    auto* a = adapterOf(tip);
    // A tip with no adapter still gets an operation, with 0 as its old offset.
    return doc::core::makeRef<PanXOperation>(tip, x, a ? a->adapterBoundary().scrollX : 0.0);
}

void PanXOperation::midExec() {
    if (auto* a = adapter()) a->xValueNew(newX_);
}

void PanXOperation::midUndo() {
    auto* a = adapter();
    if (!a) return;
    a->xValueNew(oldX_);
    // The bar shows where the undo went, not where the gesture ended.
    a->updateScrollBars();
}

void PanXOperation::midRedo() {
    auto* a = adapter();
    if (!a) return;
    a->xValueNew(newX_);
    a->updateScrollBars();
}

void PanXOperation::midExecContinue() {
    auto* a = adapter();
    if (!a) return;
    a->xValueNew(newX_);
    // Repaints here because this step does not go through the two repaintFX methods.
    repaintView();
    if (auto* panel = a->bookPanel()) panel->paintCanvas_FX();
}

}  // namespace zarto::op::app
