#pragma once
// One geometry command of the marquee on the undo stack: made before
// anything moves, it records the place of every member's part it covers;
// its first execution applies the functor to each of them. A fit records
// the places after and reflows the text here; a handle moved by the
// functor records its own step after this one, so that undo takes the
// parts back one at a time, the last moved first. Undo and redo put the
// recorded places back and never apply the functor again.
#include <memory>

#include "zarto/op/core/CompositeOperationNew.h"
#include "zarto/tool/sel/Marquee.h"

namespace zarto::op::core {

class AlignAndStackCompositeOperation : public CompositeOperationNew {
public:
    // One part move with reflow per member in the marquee's order, the
    // active member left out unless `includeActive`; undone last to first.
    AlignAndStackCompositeOperation(tool::sel::Marquee& marquee, std::unique_ptr<tool::sel::Marquee::MarqueeExec> rule,
                                    bool includeActive);
    ~AlignAndStackCompositeOperation() override;

    bool includeActive() const { return includeActive_; }

    // The functor on each member the steps cover, and the steps.
    void midExec() override;
    // The marquee's frame area.
    void repaintFX_PRE() override;
    void repaintFX_POST() override { repaintFX_PRE(); }
    std::string_view shortName() const override { return "AlignAndStackCompositeOperation"; }

private:
    void applyRule();
    tool::sel::Marquee& marquee() const { return static_cast<tool::sel::Marquee&>(tip()); }

    std::unique_ptr<tool::sel::Marquee::MarqueeExec> rule_;
    bool includeActive_;
    // The members the steps were made for, in order.
    std::vector<doc::core::Ref<tool::sel::PartSelection>> targets_;
};

}  // namespace zarto::op::core
