/*
 * Takes the tool off an emptied marquee and puts it back on undo.
 */
#include "zarto/op/core/PopMarqueeIfNecessaryOperation.h"

#include "zarto/tool/tip/Tool.h"

namespace zarto::op::core {

void PopMarqueeIfNecessaryOperation::midExec() {
    tool::sel::Marquee& m = marquee();
    tool::tip::Tool* t = m.tool();
    // A tool that has already gone on to another tip is left there.
    if (t && m.count() == 0 && t->currentTip() == &m) t->pop();
}

void PopMarqueeIfNecessaryOperation::midUndo() {
    tool::sel::Marquee& m = marquee();
    if (tool::tip::Tool* t = m.tool()) t->replaceWith(m);
}

}  // namespace zarto::op::core
