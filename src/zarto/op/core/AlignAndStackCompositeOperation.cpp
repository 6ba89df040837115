#include "zarto/op/core/AlignAndStackCompositeOperation.h"

#include "zarto/sys/util/ScopedFlag.h"

namespace zarto::op::core {

AlignAndStackCompositeOperation::AlignAndStackCompositeOperation(tool::sel::Marquee& marquee,
                                                                 std::unique_ptr<tool::sel::Marquee::MarqueeExec> rule,
                                                                 bool includeActive)
    : CompositeOperationNew(marquee), rule_(std::move(rule)), includeActive_(includeActive) {
    for (const doc::core::Ref<tool::sel::PartSelection>& sel : marquee.selList()) {
        if (!includeActive_ && sel.get() == marquee.activeSel()) continue;
        targets_.push_back(sel);
        inner().add(sel->moveOperation(true));
    }
}

AlignAndStackCompositeOperation::~AlignAndStackCompositeOperation() = default;

void AlignAndStackCompositeOperation::midExec() {
    if (!rule_) {
        CompositeOperationNew::midExec();
        return;
    }
    // A functor whose every change is a step of its own runs after the
    // steps have recorded the places unchanged: were they recorded after
    // it, a redo of this composite would also redo the moves undone after
    // it, and the same place on the undo stack would not give the same
    // document twice.
    const bool own = rule_->recordsItself();
    if (!own) applyRule();
    CompositeOperationNew::midExec();
    if (own) applyRule();
}

void AlignAndStackCompositeOperation::applyRule() {
    // Each moved handle's step marks its areas; this operation paints and
    // refreshes once when it ends.
    const sys::util::ScopedFlag hold(holdingPaints());
    // The steps' own members: the functor changes exactly what they record.
    for (const doc::core::Ref<tool::sel::PartSelection>& sel : targets_) rule_->exec(*sel);
}

void AlignAndStackCompositeOperation::repaintFX_PRE() { marquee().repaint(bookPanel()); }

}  // namespace zarto::op::core
