#pragma once
// Base of the composites that bring their own repaint steps around an inner
// composite of steps (style changes, marquee moves, alignment, point moves,
// grouping). Its change repaints, paints and refreshes by itself, so through
// the templates these run twice on every exec, undo and redo.
#include "zarto/op/core/CompositeOperation.h"

namespace zarto::op::core {

class CompositeOperationNew : public AbsTipOperation {
public:
    ~CompositeOperationNew() override;

    // The steps; subclasses append to it and may make it undo forward.
    CompositeOperation& inner() const { return *inner_; }

    void midExec() override;
    void midRedo() override;
    // The after repaint first, the inner composite, the before repaint.
    void midUndo() override;

protected:
    // Numbers this operation, then makes the inner composite (next id, next serial).
    explicit CompositeOperationNew(sys::actions::Tooltip& tip);

private:
    doc::core::Ref<CompositeOperation> inner_;
};

}  // namespace zarto::op::core
