/*
 * Runs the inner composite's execute, redo or undo between this object's own virtual repaint
 * marks, then paints and refreshes, so a subclass supplies the marking while the change itself
 * stays in the inner composite.
 */
#include "zarto/op/core/CompositeOperationNew.h"

namespace zarto::op::core {

CompositeOperationNew::CompositeOperationNew(sys::actions::Tooltip& tip)
    : AbsTipOperation(tip), inner_(doc::core::makeRef<CompositeOperation>()) {}

CompositeOperationNew::~CompositeOperationNew() = default;

void CompositeOperationNew::midExec() {
    repaintFX_PRE();
    inner_->midExec();
    repaintFX_POST();
    drawFX();
    updateUiFX();
}

void CompositeOperationNew::midRedo() {
    repaintFX_PRE();
    inner_->midRedo();
    repaintFX_POST();
    drawFX();
    updateUiFX();
}

void CompositeOperationNew::midUndo() {
    repaintFX_POST();
    inner_->midUndo();
    repaintFX_PRE();
    drawFX();
    updateUiFX();
}

}  // namespace zarto::op::core
