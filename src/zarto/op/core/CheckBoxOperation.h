#pragma once
// A click on a check box: executing flips its value, undoing puts back the
// value it had, whatever kind that was (true, false, undefined or a
// formula), so a box that held a formula holds it again. Every change has
// the package evaluate the formulas naming the box again.
#include "zarto/doc/core/part/CheckBox.h"
#include "zarto/op/core/MovePartOperation.h"

namespace zarto::op::core {

class CheckBoxOperation : public PartOperation {
public:
    CheckBoxOperation(sys::actions::Tooltip& tip, doc::core::CheckBox& box);

    doc::core::CheckBox& checkBox() const { return *box_; }

    void midExec() override { box_->toggle(); }
    void midUndo() override { box_->setValue(oldValue_); }
    // The tip, and the box itself, which its tip need not cover.
    void repaintFX_POST() override;
    std::string_view shortName() const override { return "CheckBoxOperation"; }

private:
    doc::core::Ref<doc::core::CheckBox> box_;
    doc::core::Ref<doc::core::DataType> oldValue_;
};

}  // namespace zarto::op::core
