/*
 * Wraps a text change in the steps that hide and show the caret. exec and redo share the same
 * outer steps and differ in the middle call alone, while undo has its own pair around midUndo.
 */
#include "zarto/op/core/TextOperation.h"

#include "zarto/tool/sel/TextSelection.h"

namespace zarto::op::core {

TextOperation::TextOperation(tool::sel::TextSelection& tip) : AbsTipOperation(tip), selection_(&tip) {}

void TextOperation::exec() {
    preExec();
    midExec();
    postExec();
}

void TextOperation::redo() {
    preExec();
    midRedo();
    postExec();
}

void TextOperation::undo() {
    preUndo();
    midUndo();
    postUndo();
}

void TextOperation::preExec() {
    selection_->boundToken(selection_->singleToken());
    selection_->cursorOff();
}

void TextOperation::postExec() {
    selection_->postExec();
    selection_->cursorOn();
}

void TextOperation::preUndo() {
    // Undo mirrors the forward order: the selection's postExec runs before the change and
    // boundToken after it.
    selection_->postExec();
    selection_->cursorOff();
}

void TextOperation::postUndo() {
    selection_->boundToken(selection_->singleToken());
    selection_->cursorOn();
}

}  // namespace zarto::op::core
