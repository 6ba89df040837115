/*
 * Runs an arrow key's move once and afterwards only puts both ends of the selection back at
 * recorded places. midRedo restores the recorded result instead of calling move again, so midExec
 * must have run before it. The cursor is switched off before the ends change and on again after.
 */
#include "zarto/op/core/AbsArrowOperation.h"

#include "zarto/tool/sel/TextSelection.h"

namespace zarto::op::core {

using doc::core::makeRef;
using doc::core::TokenRefCache;

AbsArrowOperation::AbsArrowOperation(tool::sel::TextSelection& tip)
    : AbsTipOperation(tip),
      selection_(&tip),
      beforeFirst_(makeRef<TokenRefCache>(&tip.refA())),
      beforeSecond_(makeRef<TokenRefCache>(&tip.refB())),
      afterFirst_(makeRef<TokenRefCache>(&tip.refA())),
      afterSecond_(makeRef<TokenRefCache>(&tip.refB())) {
    // The after records are bound to the same two ends but get their places only in midExec.
    beforeFirst_->cacheLoc();
    beforeSecond_->cacheLoc();
}

void AbsArrowOperation::midExec() {
    selection_->cursorOff();
    move(*selection_);
    afterFirst_->cacheLoc();
    afterSecond_->cacheLoc();
    selection_->cursorOn();
}

void AbsArrowOperation::midUndo() {
    selection_->cursorOff();
    beforeFirst_->restoreLoc();
    beforeSecond_->restoreLoc();
    selection_->cursorOn();
}

void AbsArrowOperation::midRedo() {
    selection_->cursorOff();
    afterFirst_->restoreLoc();
    afterSecond_->restoreLoc();
    selection_->cursorOn();
}

void AbsArrowOperation::repaintFX_PRE() { selection_->repaint(); }

void AbsArrowOperation::repaintFX_POST() { selection_->repaint(); }

void ArrowLeftOperation::move(tool::sel::TextSelection& s) {
    // The collapse happens even when the key cannot move, and the key test looks at the collapsed
    // caret. Left collapses to the first end, the other three keys to the last.
    s.mergeFirst();
    if (s.canLeftKey()) s.leftCursor();
}

void ArrowRightOperation::move(tool::sel::TextSelection& s) {
    s.mergeLast();
    if (s.canRightKey()) s.rightCursor();
}

void ArrowUpOperation::move(tool::sel::TextSelection& s) {
    s.mergeLast();
    if (s.canUpKey()) s.upCursor();
}

void ArrowDownOperation::move(tool::sel::TextSelection& s) {
    s.mergeLast();
    if (s.canDownKey()) s.downCursor();
}

}  // namespace zarto::op::core
