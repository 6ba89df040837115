/*
 * Flips one painting setting of the main window and repaints the active book panel. midExec is the
 * shared frame, and each subclass supplies its getter and setter pair through flip.
 */
#include "zarto/op/io/AbsDesignActionOperation.h"

#include "zarto/app/inter/AppBookPanel_I.h"
#include "zarto/app/inter/AppMainWindow_I.h"
#include "zarto/app/inter/AppRootPanel_I.h"

namespace zarto::op::io {

void AbsDesignActionOperation::midExec() {
    zarto::app::inter::AppMainWindow_I* window = win();
    if (!window) return;
    flip(*window);
    // The flip stands even when no book is open; just the repaint is skipped.
    if (!window->bookOpen()) return;
    if (auto* panel = rootPanel().activeBookPanel()) panel->repaint();
}

void AbsDesignActionOperation::repaintFX_POST() {
    if (auto* panel = bookPanel()) panel->repaint();
}

void ToggleOutlineOperation::flip(zarto::app::inter::AppMainWindow_I& w) { w.setOutline(!w.outline()); }

void TogglePaintChainOperation::flip(zarto::app::inter::AppMainWindow_I& w) { w.setPaintChains(!w.paintChains()); }

void ToggleParagMarkerOperation::flip(zarto::app::inter::AppMainWindow_I& w) { w.setParagMarker(!w.paragMarker()); }

void TogglePartGuideOperation::flip(zarto::app::inter::AppMainWindow_I& w) { w.setPartGuidline(!w.partGuidline()); }

}  // namespace zarto::op::io
