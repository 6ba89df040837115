/*
 * Walks from the tip to its tool, the tool's book adapter and that adapter's panel, and gets the
 * window from the panel; a missing link gives null.
 */
#include "zarto/op/core/AbsTipOperation.h"

#include "zarto/app/core/BookAdapter.h"
#include "zarto/app/inter/AppBookPanel_I.h"
#include "zarto/sys/actions/Tooltip.h"
#include "zarto/tool/tip/Tool.h"

namespace zarto::op::core {

AbsTipOperation::AbsTipOperation(sys::actions::Tooltip& tip) : tip_(&tip) {}

AbsTipOperation::AbsTipOperation() = default;

AbsTipOperation::~AbsTipOperation() = default;

zarto::app::inter::AppBookPanel_I* AbsTipOperation::bookPanel() const {
    // An operation built without a tip stops here, so win() gives null too.
    if (!tip_) return nullptr;
    tool::tip::Tool* tool = tip_->tool();
    zarto::app::core::BookAdapter* adapter = tool ? tool->adapter() : nullptr;
    return adapter ? adapter->bookPanel() : nullptr;
}

zarto::app::inter::AppMainWindow_I* AbsTipOperation::win() const {
    auto* panel = bookPanel();
    return panel ? panel->win() : nullptr;
}

}  // namespace zarto::op::core
