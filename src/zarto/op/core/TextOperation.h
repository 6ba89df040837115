#pragma once
// An operation on the text of a text selection. In place of the repaint,
// paint and refresh steps of the usual templates it hides the caret before
// the change and switches it on again after it; the composite around a text
// edit brings the repaints. Inside a composite only the change runs on exec
// and undo, so the caret steps run on redo and when run by itself.
#include "zarto/op/core/AbsTipOperation.h"

namespace zarto::op::core {

class TextOperation : public AbsTipOperation {
public:
    explicit TextOperation(tool::sel::TextSelection& tip);

    tool::sel::TextSelection& textSelection() const { return *selection_; }

    // preExec, midExec, postExec.
    void exec() override;
    // preExec, midRedo, postExec.
    void redo() override;
    // preUndo, midUndo, postUndo.
    void undo() override;

protected:
    // The bound slot takes the caret's token; the caret hides.
    void preExec();
    // The editor follows the caret's token; the caret shows again.
    void postExec();
    void preUndo();
    void postUndo();

private:
    tool::sel::TextSelection* selection_;  // the tip, which the base keeps alive
};

}  // namespace zarto::op::core
