/*
 * Passes the book and page commands on to the main window's user-actions facade and decides here
 * only when each one is enabled. A constructor names the kinds of state its command depends on and
 * makes the menu item; updateUI() then works out the enabled state afresh from the facade, keeping
 * no copy of it.
 */
#include "zartofx/uiBuild/BrisVale/FX_AbsBookAction.h"

#include "zarto/doc/core/tree/CorePackage.h"
#include "zarto/sys/actions/UserActions.h"
#include "zartofx/app/core/FX_AppMainWindow.h"
#include "zartofx/app/fx/FX_Icons.h"

namespace zartofx::uiBuild::BrisVale {

using zarto::sys::actions::UserActions;

FX_AbsBookAction::FX_AbsBookAction(app::core::FX_AppMainWindow& owner, const std::string& text, int eventId,
                                   const std::string& tooltip)
    : FX_AbsButtonAction(&owner, text, app::fx::FX_ImageView(), eventId, tooltip), window_(&owner) {
    // Book open, the tip's can-queries, the package's books, the clipboard.
    readsOnly(zarto::app::inter::refresh::kSelectionState | zarto::app::inter::refresh::kClipboard);
    makeMenuItem();
}

// Looked up at each call rather than kept; the window must have its facade before a command runs
// or refreshes.
UserActions& FX_AbsBookAction::ua() const { return *window_->userActions(); }

void FX_AbsBookAction::updateUI() { setEnabled(bookOpen()); }

FX_AddBookAction::FX_AddBookAction(app::core::FX_AppMainWindow& owner)
    : FX_AbsBookAction(owner, "Add Book", 200, "ADDBOOK_ACTION") {}

void FX_AddBookAction::myActionPerformed(QObject*) { ua().addBookAction(); }

FX_DeleteBookAction::FX_DeleteBookAction(app::core::FX_AppMainWindow& owner)
    : FX_AbsBookAction(owner, "Delete Book", 201, "Delete Book") {}

void FX_DeleteBookAction::myActionPerformed(QObject*) { ua().deleteBookAction(); }

void FX_DeleteBookAction::updateUI() {
    // bookOpen() stands first, so the facade is asked only while a book is open.
    bool on = bookOpen() && ua().canDelete();
    if (on) {
        const zarto::doc::core::CorePackage* pack = ua().activePack();
        // A package with one book gives 1 >= 2 and disables the item, with two books it is
        // enabled; no active package disables it as well.
        on = pack && pack->children().count() >= 2;
    }
    if (QAction* item = menuItem()) item->setEnabled(on);
}

FX_CutBookAction::FX_CutBookAction(app::core::FX_AppMainWindow& owner)
    : FX_AbsBookAction(owner, "Cut Book", 202, "Cut Book") {}

// Books are not counted here, so in a package of one book this item can be enabled while Delete
// Book is not.
void FX_CutBookAction::updateUI() {
    const bool on = bookOpen() && ua().canDelete();
    if (QAction* item = menuItem()) item->setEnabled(on);
}

FX_CopyBookAction::FX_CopyBookAction(app::core::FX_AppMainWindow& owner)
    : FX_AbsBookAction(owner, "Copy Book", 203, "Copy Book") {}

void FX_CopyBookAction::myActionPerformed(QObject*) { ua().copyBookAction(); }

FX_PasteBookAction::FX_PasteBookAction(app::core::FX_AppMainWindow& owner)
    : FX_AbsBookAction(owner, "Paste Book", 204, "Paste Book") {}

void FX_PasteBookAction::myActionPerformed(QObject*) { ua().pasteBookAction(); }

// The answer changes with the clipboard, which is why the base constructor names kClipboard among
// the state read.
void FX_PasteBookAction::updateUI() { setEnabled(bookOpen() && ua().canInputBook()); }

FX_AddPageAction::FX_AddPageAction(app::core::FX_AppMainWindow& owner)
    : FX_AbsButtonAction(&owner, "Add Page", app::fx::FX_Icons::imageView("Add24.gif"), 150, "Add page"),
      window_(&owner) {
    // Narrower than for the book commands: neither the clipboard nor the selection decides whether
    // a page can be added.
    readsOnly(zarto::app::inter::refresh::kActive);  // book open
    makeMenuItem();
}

void FX_AddPageAction::myActionPerformed(QObject*) { window_->userActions()->addPageAction(); }

void FX_AddPageAction::updateUI() { setEnabled(bookOpen()); }

// The base constructor has already made the menu item, so its text can be replaced here; the text
// given to the base keeps its three dots.
FX_AddPagesFromBookAction::FX_AddPagesFromBookAction(app::core::FX_AppMainWindow& owner)
    : FX_AbsFileAction(owner, "Add pages from ...", app::fx::FX_ImageView(), 205, "Add pages from ...") {
    // The menu says it with two dots.
    if (QAction* item = menuItem()) item->setText("Add pages from ..");
}

void FX_AddPagesFromBookAction::myActionPerformed(QObject*) { mainWindow().userActions()->addPagesFromBook(); }

void FX_AddPagesFromBookAction::updateUI() { setEnabled(bookOpen()); }

}  // namespace zartofx::uiBuild::BrisVale
