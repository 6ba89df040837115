/*
 * Places the adapter's view anew and then sets its scroll bars, while the repaint methods cover
 * the whole panel; without an adapter or a panel that part is skipped.
 */
#include "zarto/op/app/WindowResizedHeightOperation.h"

#include "zarto/app/core/BookAdapter.h"
#include "zarto/app/inter/AppBookPanel_I.h"

namespace zarto::op::app {

void WindowResizedHeightOperation::midExec() {
    auto* a = adapter();
    if (!a) return;
    a->setView_XY_WH_Value();
    a->updateScrollBars();
}

void WindowResizedHeightOperation::repaintFX_PRE() {
    if (auto* panel = bookPanel()) panel->repaint();
}

void WindowResizedHeightOperation::repaintFX_POST() {
    if (auto* panel = bookPanel()) panel->repaint();
}

}  // namespace zarto::op::app
