/*
 * Binds tool and design commands to checkable buttons, each built from a pointer to one
 * UserActions method. A click runs that method, but the check mark is not taken from the click:
 * showChecked asks checkedNow and corrects the button to match. Tool switches answer from a
 * UserActions query, the design toggles from flags kept by the window. updateUI renews both the
 * enabled state and the check.
 */
#include "zartofx/uiBuild/BrisVale/FX_ToolAction.h"

#include "zarto/sys/actions/UserActions.h"
#include "zartofx/app/core/FX_AppMainWindow.h"
#include "zartofx/app/fx/FX_Icons.h"

namespace zartofx::uiBuild::BrisVale {

using zarto::sys::actions::UserActions;
using Owner = app::core::FX_AppMainWindow;

FX_AbsToolAction::FX_AbsToolAction(Owner& owner, const std::string& text, const char* iconFile, int eventId,
                                   const std::string& tooltip, Call call)
    : FX_AbsButtonAction(&owner, text, app::fx::FX_Icons::imageView(iconFile), eventId, tooltip),
      window_(&owner),
      call_(call) {
    // Book open, the tool in use, the tip's answers over its selection
    // (chaining, the path's ends) and the window's design aids.
    readsOnly(zarto::app::inter::refresh::kSelectionState | zarto::app::inter::refresh::kAids);
    // Checked marks the state the refresh reads; a click alone changes nothing.
    if (QPushButton* b = fxButton()) {
        // Qt ignores setChecked on a button that is not checkable, so without this showChecked
        // could never mark it.
        b->setCheckable(true);
        // Qt flips a checkable button on a click before it reports the click, and this handler
        // puts the mark back to the real state. With the text tool off, a click checks the button,
        // isTextTool still answers false and the check is cleared; once the tool is active, the
        // next updateUI sets it. A click on the tool already in use likewise cannot uncheck it.
        // The button is the connection's context, so the connection ends with it.
        QObject::connect(b, &QPushButton::toggled, b, [this](bool) { showChecked(); });
    }
}

UserActions& FX_AbsToolAction::ua() const { return *window_->userActions(); }

// Runs the stored call without touching the check mark, which changes only through showChecked.
void FX_AbsToolAction::myActionPerformed(QObject*) { (ua().*call_)(); }

// Brings the button to checkedNow. A setChecked that changes the mark fires toggled and so enters
// here once more, but then the two agree and the nested call ends. Does nothing where there is no
// button.
void FX_AbsToolAction::showChecked() {
    QPushButton* b = fxButton();
    if (!b) return;
    const bool on = checkedNow();
    if (b->isChecked() != on) b->setChecked(on);
}

// The mark is renewed even when the button has just been disabled, so a disabled button does not
// keep an old check.
void FX_AbsToolAction::updateUI() {
    const bool on = enabledNow();
    setEnabled(on);
    showChecked();
}

FX_AbsToolSwitchAction::FX_AbsToolSwitchAction(Owner& owner, const std::string& text, const char* iconFile, int eventId,
                                               const std::string& tooltip, Call call, Query active)
    : FX_AbsToolAction(owner, text, iconFile, eventId, tooltip, call), active_(active) {}

// The book test comes first, so with no book open the query is not run and the tool shows
// unchecked.
bool FX_AbsToolSwitchAction::checkedNow() const { return bookOpen() && (ua().*active_)(); }

// Text, icon, id and tip come from the caller while the call and query are fixed here, so one
// command can be built with different looks. The query must report the tool that the call
// activates, or the button would show the wrong state.
FX_SelectionToolAction::FX_SelectionToolAction(Owner& o, const std::string& text, const char* icon, int id,
                                               const std::string& tip)
    : FX_AbsToolSwitchAction(o, text, icon, id, tip, &UserActions::activateSelectionTool,
                             &UserActions::isSelectionTool) {}

FX_TextToolAction::FX_TextToolAction(Owner& o)
    : FX_AbsToolSwitchAction(o, "Text Tool", "Text25.gif", 72, "Text", &UserActions::activateTextTool,
                             &UserActions::isTextTool) {}

FX_RectToolAction::FX_RectToolAction(Owner& o)
    : FX_AbsToolSwitchAction(o, "Rect Tool", "Rectangle25.gif", 75, "Rectangle", &UserActions::activateRectangleTool,
                             &UserActions::isRectTool) {}

FX_EllipseToolAction::FX_EllipseToolAction(Owner& o, const std::string& text, const char* icon, int id,
                                           const std::string& tip)
    : FX_AbsToolSwitchAction(o, text, icon, id, tip, &UserActions::activateEllipseTool, &UserActions::isEllipseTool) {}

FX_LineToolAction::FX_LineToolAction(Owner& o, const std::string& text, const char* icon, int id,
                                     const std::string& tip)
    : FX_AbsToolSwitchAction(o, text, icon, id, tip, &UserActions::activateLineTool, &UserActions::isLineTool) {}

FX_PathLineAction::FX_PathLineAction(Owner& o, const std::string& text, const char* icon, int id,
                                     const std::string& tip)
    : FX_AbsPathAction(o, text, icon, id, tip, &UserActions::activatePoly, &UserActions::isPathLineTool) {}

FX_PathBezierAction::FX_PathBezierAction(Owner& o, const std::string& text, const char* icon, int id,
                                         const std::string& tip)
    : FX_AbsPathAction(o, text, icon, id, tip, &UserActions::activateBezier, &UserActions::isPathBezierTool) {}

FX_PathBezierQuadAction::FX_PathBezierQuadAction(Owner& o, const std::string& text, const char* icon, int id,
                                                 const std::string& tip)
    : FX_AbsPathAction(o, text, icon, id, tip, &UserActions::activateQuad, &UserActions::isPathQuadTool) {}

// Passes isPathTool, the general query, where the line, Bezier and quad actions each pass the
// query for their own mode.
FX_PathCloseAction::FX_PathCloseAction(Owner& o, const std::string& text, const char* icon, int id,
                                       const std::string& tip)
    : FX_AbsPathAction(o, text, icon, id, tip, &UserActions::finishAndcloseAction, &UserActions::isPathTool) {}

// Asked in this order and only as far as needed.
bool FX_PathCloseAction::enabledNow() const { return bookOpen() && ua().isPathTool() && ua().canPathFinish(); }

FX_PathOpenAction::FX_PathOpenAction(Owner& o, const std::string& text, const char* icon, int id,
                                     const std::string& tip)
    : FX_AbsPathAction(o, text, icon, id, tip, &UserActions::finishAndLeaveOpenAction, &UserActions::isPathTool) {}

// Unlike the close action, this does not ask isPathTool itself and relies on canPathFinish alone.
bool FX_PathOpenAction::enabledNow() const { return bookOpen() && ua().canPathFinish(); }

FX_ChainAction::FX_ChainAction(Owner& o)
    : FX_AbsToolAction(o, "Chain Tool", "Chain25.gif", 98, "Chain", &UserActions::chainAction) {}

// Chain and unchain pass no active query, as they are commands on the selection and not tools to
// switch to; what they ask is whether the command can run now.
bool FX_ChainAction::enabledNow() const { return bookOpen() && ua().canChain(); }

FX_UnchainAction::FX_UnchainAction(Owner& o, const std::string& text, const char* icon, int id, const std::string& tip)
    : FX_AbsToolAction(o, text, icon, id, tip, &UserActions::unchainAction) {}

bool FX_UnchainAction::enabledNow() const { return bookOpen() && ua().canUnchain(); }

FX_ParagMarkerAction::FX_ParagMarkerAction(Owner& o, const std::string& text, const char* icon, int id,
                                           const std::string& tip)
    : FX_AbsDesignToggleAction(o, text, icon, id, tip, &UserActions::toggleParagMarker) {}

// The click goes through UserActions but the mark is read from the window, so it shows the flag as
// it really stands after the toggle. No book test is made, so the answer is the same with or
// without a book. The other three design toggles work the same way, each with its own flag.
bool FX_ParagMarkerAction::checkedNow() const { return window().paragMarker(); }

FX_OutlineAction::FX_OutlineAction(Owner& o, const std::string& text, const char* icon, int id, const std::string& tip)
    : FX_AbsDesignToggleAction(o, text, icon, id, tip, &UserActions::toggleOutline) {}

bool FX_OutlineAction::checkedNow() const { return window().outline(); }

FX_PaintChainAction::FX_PaintChainAction(Owner& o, const std::string& text, const char* icon, int id,
                                         const std::string& tip)
    : FX_AbsDesignToggleAction(o, text, icon, id, tip, &UserActions::togglePaintChains) {}

bool FX_PaintChainAction::checkedNow() const { return window().paintChains(); }

FX_PartGuideAction::FX_PartGuideAction(Owner& o, const std::string& text, const char* icon, int id,
                                       const std::string& tip)
    : FX_AbsDesignToggleAction(o, text, icon, id, tip, &UserActions::togglePartGuide) {}

bool FX_PartGuideAction::checkedNow() const { return window().partGuidline(); }

}  // namespace zartofx::uiBuild::BrisVale
