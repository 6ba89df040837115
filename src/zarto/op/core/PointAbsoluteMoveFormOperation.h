#pragma once
// The record of a handle moved by the console's point editors: the part of
// the handle's selection is moved, resized or reshaped between the
// construction (its place before) and the first execution (its place after,
// its text reflowed). The handle changes the part; this records it.
#include <vector>

#include "zarto/op/core/CompositeOperationNew.h"
#include "zarto/op/core/MovePartOperation.h"
#include "zarto/tool/sel/PointSelection.h"

namespace zarto::op::core {

class PointAbsoluteMoveFormOperation : public CompositeOperationNew {
public:
    // A move step of the part (of each framed part for the frame around
    // several), with `reflow` the reflow of its text, and the refresh of its
    // cached metrics; undone first to last.
    PointAbsoluteMoveFormOperation(tool::sel::PointSelection& handle, bool reflow);

    tool::sel::PointSelection& handle() const { return static_cast<tool::sel::PointSelection&>(tip()); }

    // The steps, then each moved part at the very list place it had before
    // (or after).
    void midUndo() override;
    void midRedo() override;
    // The marquee that holds the handle's selection, in the operation's panel.
    void repaintFX_PRE() override;
    void repaintFX_POST() override { repaintFX_PRE(); }
    std::string_view shortName() const override { return "PointAbsoluteMoveFormOperation"; }

private:
    void addSteps(doc::core::Part& part, bool reflow);

    std::vector<doc::core::Ref<MovePartOperation>> moves_;
};

}  // namespace zarto::op::core
