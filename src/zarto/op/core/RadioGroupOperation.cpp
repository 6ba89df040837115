/*
 * Checks one box of a radio group and restores values from two lists: the constructor records the
 * one before, exec the one after. Undo and redo write a list back member by member, without going
 * through setCheck.
 */
#include "zarto/op/core/RadioGroupOperation.h"

namespace zarto::op::core {

using doc::core::CheckBox;
using doc::core::Ref;

RadioGroupOperation::RadioGroupOperation(sys::actions::Tooltip& tip, CheckBox& box)
    : PartOperation(tip), box_(&box), group_(dynamic_cast<doc::core::RadioGroup*>(box.parent())) {
    before_ = valuesNow();
}

// Without a radio group as parent the list stays empty, and every step then does nothing.
RadioGroupOperation::Values RadioGroupOperation::valuesNow() const {
    Values values;
    if (!group_) return values;
    for (const Ref<doc::core::Node>& n : group_->groupElements().snapshot())
        if (auto* member = dynamic_cast<CheckBox*>(n.get()))
            values.emplace_back(Ref<CheckBox>(member), member->value());
    return values;
}

void RadioGroupOperation::midExec() {
    if (group_) group_->setCheck(*box_);
    after_ = valuesNow();
}

void RadioGroupOperation::putBack(const Values& values) {
    for (const auto& [member, value] : values) member->setValue(value);
}

void RadioGroupOperation::repaintMembers() const {
    if (group_) group_->repaint();
}

}  // namespace zarto::op::core
