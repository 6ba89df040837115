#pragma once
// The selection of a group or a radio group.
#include "zarto/tool/sel/PartSelection.h"

namespace zarto::tool::sel {

class GroupSelection : public PartSelection {
public:
    explicit GroupSelection(doc::core::Ref<doc::core::Part> part = nullptr) : PartSelection(std::move(part)) {}

    // The group has members and lies on one page of the view: the pages
    // under its top-left and bottom-right handles' anchors are the same (or
    // both none).
    bool canUngroup() const override;
    doc::core::Ref<doc::core::CoreComponent> newClone() const override { return doc::core::makeRef<GroupSelection>(); }
};

}  // namespace zarto::tool::sel
