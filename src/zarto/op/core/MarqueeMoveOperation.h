#pragma once
// The undoable record of a drag of a marquee's handle: every member's part
// moved or resized at once. It is made when the drag starts, so each part's
// place before is taken then; the drag changes the parts, and the first
// execution takes the places after, reflows resized text and repaints.
#include <vector>

#include "zarto/op/core/CompositeOperationNew.h"
#include "zarto/op/core/MovePartOperation.h"
#include "zarto/tool/sel/Marquee.h"

namespace zarto::op::core {

class MarqueeMoveOperation : public CompositeOperationNew {
public:
    // One move step per member in list order between two repaints of the
    // marquee; with `reflow` each step also reflows its part's text.
    MarqueeMoveOperation(tool::sel::Marquee& marquee, bool reflow);

    tool::sel::Marquee& marquee() const { return static_cast<tool::sel::Marquee&>(tip()); }
    bool reflow() const { return reflow_; }

    // The steps, then each moved part at the very list place it had before
    // (or after), first to last.
    void midUndo() override;
    void midRedo() override;
    void repaintFX_PRE() override;
    void repaintFX_POST() override { repaintFX_PRE(); }
    std::string_view shortName() const override { return "MarqueeMoveOperation"; }

private:
    bool reflow_;
    std::vector<doc::core::Ref<MovePartOperation>> moves_;
};

}  // namespace zarto::op::core
