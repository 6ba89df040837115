#pragma once
// The drag of a marquee handle as one undo step: made at the press, it
// records every member's place then; the handle moves and resizes the
// parts during the drag; at the release the handler either runs its
// final step (the places after, the reflow, the repaints) and records it
// without running it again, or takes everything back and records nothing.
#include "zarto/op/core/CompositeOperationNew.h"

namespace zarto::op::core {

class MarqueeMoveOperation : public CompositeOperationNew {
public:
    // A repaint of the marquee, one part move per member in the marquee's
    // order (with `reflow` the text of a resized cell flows again), and a
    // second repaint; undone last to first.
    MarqueeMoveOperation(tool::sel::Marquee& marquee, bool reflow);
    ~MarqueeMoveOperation() override;

    bool reflow() const { return reflow_; }

    void midExec() override;
    // Each part also goes back to its very index in its parent's list (the
    // keys alone would not order parts with equal keys as before).
    void midRedo() override;
    void midUndo() override;
    // The marquee's frame area.
    void repaintFX_PRE() override;
    void repaintFX_POST() override;
    std::string_view shortName() const override { return "MarqueeMoveOperation"; }

private:
    // Every part move step: each at its index before or after in its parent.
    void placeParts(bool after);

    tool::sel::Marquee& marquee() const;
    bool reflow_;
};

}  // namespace zarto::op::core
