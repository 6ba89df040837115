#pragma once
// Dissolving the marquee's one group: its members go back onto the group's
// page (their boundaries moved by the group's corner, their keys kept), the
// group is deleted and the marquee holds the former members, the backmost
// active. One undoable step built from the part and selection operations.
#include <vector>

#include "zarto/doc/core/part/Group.h"
#include "zarto/op/core/CompositeOperationNew.h"
#include "zarto/tool/sel/Marquee.h"

namespace zarto::op::sel {

class UngroupCompOperation : public core::CompositeOperationNew {
public:
    // The group is the part of the marquee's active selection, a group or
    // a radio group; the steps are built while the members are inside it.
    // A marquee without such a group gives an operation that does nothing.
    explicit UngroupCompOperation(tool::sel::Marquee& marquee);

    doc::core::RealGroup* group() const { return group_.get(); }
    // The group's members in its child order (back to front).
    const std::vector<doc::core::Ref<doc::core::Part>>& members() const { return members_; }

    // The members onto the page, then the steps.
    void midExec() override;
    std::string_view shortName() const override { return "UngroupCompOperation"; }

private:
    doc::core::Ref<doc::core::RealGroup> group_;
    std::vector<doc::core::Ref<doc::core::Part>> members_;
};

}  // namespace zarto::op::sel
