#pragma once
// A click on a member of a radio group: the member is checked and the
// others cleared. Undo and redo put back every member's value as it was
// before and after the first execution, of whatever kind.
#include <utility>
#include <vector>

#include "zarto/doc/core/part/CheckBox.h"
#include "zarto/doc/core/part/Group.h"
#include "zarto/op/core/MovePartOperation.h"

namespace zarto::op::core {

class RadioGroupOperation : public PartOperation {
public:
    // The members are the check boxes of the box's parent group, read now.
    RadioGroupOperation(sys::actions::Tooltip& tip, doc::core::CheckBox& box);

    doc::core::CheckBox& checkBox() const { return *box_; }

    void midExec() override;
    void midRedo() override { putBack(after_); }
    void midUndo() override { putBack(before_); }
    // The members are repainted on both sides of each step: the tip's own
    // repaint need not cover them.
    void repaintFX_PRE() override { repaintMembers(); }
    void repaintFX_POST() override { repaintMembers(); }
    std::string_view shortName() const override { return "RadioGroupOperation"; }

private:
    using Values = std::vector<std::pair<doc::core::Ref<doc::core::CheckBox>, doc::core::Ref<doc::core::DataType>>>;
    Values valuesNow() const;
    static void putBack(const Values& values);
    void repaintMembers() const;

    doc::core::Ref<doc::core::CheckBox> box_;
    doc::core::Ref<doc::core::RadioGroup> group_;
    Values before_;
    Values after_;
};

}  // namespace zarto::op::core
