#pragma once
// A step that marks an element or selection for repainting; it does the same
// on exec and undo, so a composite can place it before and after a change.
#include "zarto/doc/core/tree/DocElement.h"
#include "zarto/op/core/AbsTipOperation.h"

namespace zarto::op::core {

class RepaintOperation : public AbsTipOperation {
public:
    RepaintOperation(sys::actions::Tooltip& tip, doc::core::DocElement& target)
        : AbsTipOperation(tip), target_(&target) {}

    doc::core::DocElement& target() const { return *target_; }

    void midExec() override { target_->repaint(); }
    void midUndo() override { target_->repaint(); }
    std::string_view shortName() const override { return "RepaintOperation"; }

private:
    doc::core::Ref<doc::core::DocElement> target_;
};

}  // namespace zarto::op::core
