#pragma once
// A press on a check box that may be toggled: nothing happens until the
// release, and only a release over the same box toggles it, by an undoable
// operation (a radio group's member checks itself and clears the others).
#include "zarto/doc/core/part/CheckBox.h"
#include "zarto/tool/sel/MouseHandler.h"

namespace zarto::tool::sel {

class CheckBoxHandler : public MouseHandler {
public:
    CheckBoxHandler(sys::actions::Tooltip& owner, doc::core::CheckBox& box);

    doc::core::CheckBox& checkBox() const { return *box_; }
    std::string_view shortName() const override { return "CheckBoxHandler"; }

    // The check box that a press at the display point would toggle, or none:
    // the one under the point in the tool's view, when its rights allow it.
    static doc::core::CheckBox* toggleableAt(tool::tip::Tool* tool, double x, double y);

protected:
    void releasedAt(const MouseEvent& e, double x, double y) override;

private:
    doc::core::Ref<doc::core::CheckBox> box_;
};

}  // namespace zarto::tool::sel
