/*
 * Builds the eight edit commands from one shape: a facade call for the click, a query for the
 * enabled state, and a flag that says which answer of the query enables. Clicks and refreshes both
 * go through the window's facade. Undo and Redo wrap the shared click to find out how much their
 * step can have changed, so that the refresh after it can be narrowed.
 */
#include "zartofx/uiBuild/BrisVale/FX_EditAction.h"

#include "zarto/app/inter/AppPackagePanel_I.h"
#include "zarto/app/inter/AppRootPanel_I.h"
#include "zarto/op/core/OperationsManager.h"
#include "zarto/sys/actions/UserActions.h"
#include "zartofx/app/core/FX_AppMainWindow.h"
#include "zartofx/app/fx/FX_Icons.h"

namespace zartofx::uiBuild::BrisVale {

using zarto::sys::actions::UserActions;

// The query also picks the refresh group. A command built with a query other than the two compared
// here follows the selection and the clipboard, so a new history query has to join this test to
// follow the undo stack.
FX_AbsEditAction::FX_AbsEditAction(app::core::FX_AppMainWindow& owner, const std::string& text, const char* iconFile,
                                   int eventId, const std::string& tooltip, Call call, Query query, bool enabledWhenNot)
    : FX_AbsButtonAction(&owner, text, app::fx::FX_Icons::imageView(iconFile), eventId, tooltip),
      window_(&owner),
      call_(call),
      query_(query),
      enabledWhenNot_(enabledWhenNot) {
    // Book open and the one can-query: the undo stack for the history
    // commands, the tip over its selection (and the clipboard) for the others.
    readsOnly(query == &UserActions::opManIsEmpty || query == &UserActions::opManAtTop
                  ? zarto::app::inter::refresh::kActive | zarto::app::inter::refresh::kUndo
                  : zarto::app::inter::refresh::kSelectionState | zarto::app::inter::refresh::kClipboard);
    makeMenuItem();
}

// The facade is not checked for null: the window must have one before the first click or refresh.
UserActions& FX_AbsEditAction::ua() const { return *window_->userActions(); }

void FX_AbsEditAction::myActionPerformed(QObject*) { (ua().*call_)(); }

// Compares the step count around the shared click. With 4 steps before, only 5 afterwards on the
// same package counts as one step; no package or another count gives kAll.
void FX_HistoryStepAction::myActionPerformed(QObject* event) {
    auto* root = window().rootPanel();
    auto* pack = root ? root->activePackPanel() : nullptr;
    zarto::op::core::OperationsManager* manager = pack ? pack->opMan() : nullptr;
    const int64_t before = manager ? manager->historySteps() : 0;
    FX_AbsEditAction::myActionPerformed(event);
    auto* packAfter = root ? root->activePackPanel() : nullptr;
    // The panels are compared before the manager is used again, so the old manager is left alone
    // once another package is active.
    const bool oneStep = manager && packAfter == pack && manager->historySteps() == before + 1;
    stepped_ = oneStep ? manager->lastStepReach() : zarto::app::inter::refresh::kAll;
}

void FX_AbsEditAction::updateUI() {
    const bool open = bookOpen();
    // Undo with an empty history: the query answers true, the flag is true, so the command is
    // disabled. Cut with canCut true and the flag false is enabled.
    setEnabled(open && (ua().*query_)() != enabledWhenNot_);
}

FX_UndoAction::FX_UndoAction(app::core::FX_AppMainWindow& owner)
    : FX_HistoryStepAction(owner, "Undo", "Undo24.gif", 31, "Undo", &UserActions::undoAction,
                           &UserActions::opManIsEmpty, true) {}

FX_RedoAction::FX_RedoAction(app::core::FX_AppMainWindow& owner)
    : FX_HistoryStepAction(owner, "Redo", "Redo24.gif", 32, "Redo", &UserActions::redoAction, &UserActions::opManAtTop,
                           true) {}

// Built on the plain base because it can run many steps, and the reach of the last one would not
// cover them all.
FX_MacroUndoAction::FX_MacroUndoAction(app::core::FX_AppMainWindow& owner)
    : FX_AbsEditAction(owner, "Macro Undo", "UndoMacro24.gif", 43, "Macro Undo", &UserActions::undoAllAction,
                       &UserActions::opManIsEmpty, true) {}

FX_MacroRedoAction::FX_MacroRedoAction(app::core::FX_AppMainWindow& owner)
    : FX_AbsEditAction(owner, "Macro Redo", "RedoMacro24.gif", 44, "Macro Redo", &UserActions::redoAllAction,
                       &UserActions::opManAtTop, true) {}

FX_CutAction::FX_CutAction(app::core::FX_AppMainWindow& owner)
    : FX_AbsEditAction(owner, "Cut", "Cut24.gif", 35, "Text", &UserActions::cutAction, &UserActions::canCut, false) {}

FX_CopyAction::FX_CopyAction(app::core::FX_AppMainWindow& owner)
    : FX_AbsEditAction(owner, "Copy", "Copy24.gif", 36, "Copy", &UserActions::copyAction, &UserActions::canCopy,
                       false) {}

FX_PasteAction::FX_PasteAction(app::core::FX_AppMainWindow& owner)
    : FX_AbsEditAction(owner, "Paste", "Paste24.gif", 37, "Paste", &UserActions::pasteAction, &UserActions::canPaste,
                       false) {}

FX_DeleteAction::FX_DeleteAction(app::core::FX_AppMainWindow& owner)
    : FX_AbsEditAction(owner, "Delete", "Delete24.gif", 38, "Delete", &UserActions::deleteKey, &UserActions::canDelete,
                       false) {}

}  // namespace zartofx::uiBuild::BrisVale
