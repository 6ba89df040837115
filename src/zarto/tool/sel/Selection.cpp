#include "zarto/tool/sel/Selection.h"

#include "zarto/app/inter/AppMainWindow_I.h"
#include "zarto/tool/tip/Tool.h"

namespace zarto::tool::sel {

void Selection::mousePressed(const MouseEvent& e, double x, double y) {
    tip::Tool* t = tool();
    if (!t || !t->defaultTip()) return;
    // Keeps this tip alive while the switch lets go of it.
    doc::core::Ref<Tooltip> self(this);
    t->changeTipDefaultTipOp(*this);
    Tooltip* now = t->currentTip();
    // The default tip handles the press; never this tip again.
    if (now && now != this) now->mousePressed(e, x, y);
}

app::inter::AppConsole_I* Selection::console() const {
    app::inter::AppMainWindow_I* w = win();
    return w ? w->consoleWindow() : nullptr;
}

}  // namespace zarto::tool::sel
