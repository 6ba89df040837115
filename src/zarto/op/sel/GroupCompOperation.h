#pragma once
// Grouping the marquee's parts: a new group on the active part's page
// around them, the parts moved into it (their boundaries made relative to
// the group's corner, their keys kept) and the marquee left holding the
// group alone, active. One undoable step built from the part and selection
// operations, so undo gives every part back its page, boundary and key and
// redo puts back the very same group.
#include <vector>

#include "zarto/doc/core/part/Group.h"
#include "zarto/op/core/CompositeOperationNew.h"
#include "zarto/tool/sel/Marquee.h"

namespace zarto::op::sel {

class GroupCompOperation : public core::CompositeOperationNew {
public:
    // Makes the group with its rectangle and builds the steps while every
    // part still lies where it was selected.
    explicit GroupCompOperation(tool::sel::Marquee& marquee);

    doc::core::Group& group() const { return *group_; }
    const std::vector<doc::core::Ref<doc::core::Part>>& members() const { return members_; }
    // The union of the members' boundaries in page coordinates; all zeros
    // without members.
    doc::core::RectDouble rect() const;

    // The members into the group, then the steps.
    void midExec() override;
    std::string_view shortName() const override { return "GroupCompOperation"; }

private:
    doc::core::Ref<doc::core::Group> group_;
    std::vector<doc::core::Ref<doc::core::Part>> members_;
};

}  // namespace zarto::op::sel
