#pragma once
// A step that reflows the text its target holds, the same on exec and undo.
// When the operation was made by a text selection the reflow is told of it.
#include "zarto/doc/core/tree/DocElement.h"
#include "zarto/op/core/AbsTipOperation.h"

namespace zarto::op::core {

class ShiftOperation : public AbsTipOperation {
public:
    ShiftOperation(sys::actions::Tooltip& tip, doc::core::DocElement& target)
        : AbsTipOperation(tip), target_(&target) {}

    doc::core::DocElement& target() const { return *target_; }

    void midExec() override;
    void midUndo() override { midExec(); }
    std::string_view shortName() const override { return "ShiftOperation"; }

private:
    doc::core::Ref<doc::core::DocElement> target_;
};

}  // namespace zarto::op::core
