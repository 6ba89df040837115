#include "zarto/op/app/ChangeTipOperation.h"

#include "zarto/sys/actions/Tooltip.h"
#include "zarto/tool/tip/Tool.h"

namespace zarto::op::app {

ChangeTipOperation::ChangeTipOperation(sys::actions::Tooltip& from, sys::actions::Tooltip& to)
    : ViewOperation(from), to_(&to) {}

ChangeTipOperation::~ChangeTipOperation() = default;

// The tool is asked anew at every step: the from tip may have been nested
// and pushed since.
void ChangeTipOperation::midExec() {
    tool::tip::Tool* tool = fromTip().tool();
    if (!tool) return;
    tool->pop();
    tool->push(*to_);
}

void ChangeTipOperation::midUndo() {
    tool::tip::Tool* tool = fromTip().tool();
    if (!tool) return;
    tool->pop();
    tool->push(fromTip());
    fromTip().repaint();
}

void ChangeTipOperation::repaintFX_PRE() { fromTip().repaint(bookPanel()); }

void ChangeTipOperation::repaintFX_POST() { to_->repaint(bookPanel()); }

void ChangeTipOperation::printChildren(sys::util::TabbedStream& s) const {
    s.level += 3;
    fromTip().print(s);
    to_->print(s);
    s.level -= 3;
}

}  // namespace zarto::op::app
