#pragma once
// The undoable switch of a view's current tip: from the tip that was current
// (the operation's tip) to another one, which may be the same tip.
#include "zarto/op/app/ViewOperation.h"

namespace zarto::op::app {

class ChangeTipOperation : public ViewOperation {
public:
    ChangeTipOperation(sys::actions::Tooltip& from, sys::actions::Tooltip& to);
    ~ChangeTipOperation() override;

    sys::actions::Tooltip& fromTip() const { return tip(); }
    sys::actions::Tooltip& toTip() const { return *to_; }

    void midExec() override;
    void midUndo() override;
    void repaintFX_POST() override;
    void repaintFX_PRE() override;
    // The from tip, then the to tip, three levels deeper than the operation.
    void printChildren(sys::util::TabbedStream& s) const override;
    std::string_view shortName() const override { return "ChangeTipOperation"; }

private:
    doc::core::Ref<sys::actions::Tooltip> to_;
};

}  // namespace zarto::op::app
