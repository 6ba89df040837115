#pragma once
// The unsaved group that frames the parts of a multiple selection. Its
// members stay where they are (on their page); the group only refers to them
// and is shown through the block whose child frame holds them, its display
// parent, without being one of that block's children.
// As a group it gathers its members' style values, so that the style
// controls show their one common value or "Mixed"; its extent is the union
// of its members' rectangles.
#include <vector>

#include "zarto/doc/core/container/ManyComposite.h"
#include "zarto/doc/core/part/Group.h"

namespace zarto::tool::sel {

class TransientGroup : public doc::core::AbsGroup {
public:
    TransientGroup();

    // The framed parts, in the order they were added; they keep their parents.
    doc::core::CoreComposite& groupElements() const override { return *members_; }
    const std::vector<doc::core::Ref<doc::core::Part>>& elements() const { return elements_; }
    void addElement(doc::core::Ref<doc::core::Part> part);

    std::string_view idPrefix() const override { return "trans"; }
    bool isTransientGroup() const override { return true; }
    // Resizing the frame moves and scales every member from the group's
    // current display rectangle into the new one; the flag goes on unchanged.
    void setBoundaryDispNoRotation(const doc::core::RectDouble& disp, int32_t flag) override;

    doc::core::Ref<doc::core::CoreComponent> newClone() const override { return doc::core::makeRef<TransientGroup>(); }

private:
    std::vector<doc::core::Ref<doc::core::Part>> elements_;
    // The same members as a child container, which the group's walks use.
    doc::core::Ref<doc::core::ManyComposite> members_;
};

}  // namespace zarto::tool::sel
