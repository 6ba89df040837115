/*
 * Moves an adapter to a vertical offset and back, holding both offsets as absolute values. During
 * a gesture, set newY before each midExecContinue: redo then goes straight to the last offset, and
 * undo to the one before the gesture.
 */
#include "zarto/op/app/PanYOperation.h"

#include "zarto/app/core/AbsBookView.h"
#include "zarto/app/core/BookAdapter.h"
#include "zarto/app/inter/AppBookPanel_I.h"

namespace zarto::op::app {

PanYOperation::PanYOperation(sys::actions::Tooltip& tip, double newY, double oldY)
    : AdapterOperation(tip), newY_(newY), oldY_(oldY) {}

doc::core::Ref<PanYOperation> PanYOperation::yPan(sys::actions::Tooltip& tip, double y) {
    auto* a = adapterOf(tip);
    // With no adapter on the tip the old offset is taken as 0.
    return doc::core::makeRef<PanYOperation>(tip, y, a ? a->adapterBoundary().scrollY : 0.0);
}

void PanYOperation::midExec() {
    if (auto* a = adapter()) a->yValueNew(newY_);
}

void PanYOperation::midUndo() {
    auto* a = adapter();
    if (!a) return;
    a->yValueNew(oldY_);
    // The bar shows where the undo went, not where the gesture ended.
    a->updateScrollBars();
}

void PanYOperation::midRedo() {
    auto* a = adapter();
    if (!a) return;
    a->yValueNew(newY_);
    a->updateScrollBars();
}

void PanYOperation::midExecContinue() {
    auto* a = adapter();
    if (!a) return;
    a->yValueNew(newY_);
    // Paints the step at once, since midExecContinue does not go through the two repaintFX
    // methods.
    repaintView();
    if (auto* panel = a->bookPanel()) panel->paintCanvas_FX();
}

}  // namespace zarto::op::app
