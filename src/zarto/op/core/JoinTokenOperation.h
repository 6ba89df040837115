#pragma once
// A step of the text edits: the text tip joins the token pieces that the edit
// split, moving the selection's ends with them; the same on exec and undo.
#include "zarto/op/core/AbsTipOperation.h"
#include "zarto/tool/sel/TextSelection.h"
#include "zarto/tool/tip/TextTip.h"

namespace zarto::op::core {

class JoinTokenOperation : public AbsTipOperation {
public:
    JoinTokenOperation(sys::actions::Tooltip& tip, tool::tip::TextTip& textTip, tool::sel::TextSelection& selection)
        : AbsTipOperation(tip), textTip_(&textTip), selection_(&selection) {}

    tool::tip::TextTip& textTip() const { return *textTip_; }
    tool::sel::TextSelection& selection() const { return *selection_; }

    void midExec() override { textTip_->merg(*selection_); }
    void midUndo() override { midExec(); }
    std::string_view shortName() const override { return "JoinTokenOperation"; }

private:
    doc::core::Ref<tool::tip::TextTip> textTip_;
    doc::core::Ref<tool::sel::TextSelection> selection_;
};

}  // namespace zarto::op::core
