/*
 * Builds the about box once and keeps it for the life of the menu command that shows it. The
 * command's constructor makes the dialog, and the dialog's constructor makes its Close action.
 * Ownership runs one way, from command to dialog to Close action; the Close action points back
 * with a plain pointer, so no reference cycle keeps them alive.
 */
#include "zartofx/uiBuild/BrisVale/FX_AboutZartoAction.h"

#include <QFont>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

#include "zartofx/app/core/FX_AppMainWindow.h"

namespace zartofx::uiBuild::BrisVale {

FX_AboutBrisvaleOkayAction::FX_AboutBrisvaleOkayAction(app::core::FX_AppMainWindow& owner,
                                                       FX_AboutBrisvaleDialog& about)
    : FX_AbsButtonAction(&owner, "Close", app::fx::FX_ImageView(), 420, "Close About Brisvale Publisher"),
      about_(&about) {
    fxButton()->setText("Close");
}

void FX_AboutBrisvaleOkayAction::myActionPerformed(QObject*) { about_->window()->hide(); }

FX_AboutBrisvaleDialog::FX_AboutBrisvaleDialog(app::core::FX_AppMainWindow& owner)
    : FX_AbsAppDialog(&owner, owner.stage(), 500, 500, 500, 380, "About  Brisvale  Publisher") {
    QWidget* w = window();
    auto* scene = new QVBoxLayout(w);
    // The labels and the button are placed at fixed coordinates in the panel; the layout's default
    // margins would shift them all.
    scene->setContentsMargins(0, 0, 0, 0);
    auto* top = new QWidget;
    top->setObjectName("topPanel");
    scene->addWidget(top);
    w->setWindowTitle("About Brisvale Publisher");
    // Not modal, so the main window stays usable while the box is open.
    setModal(false);
    auto font = [](int size) {
        QFont f("Times New Roman");
        f.setPointSize(size);
        f.setWeight(QFont::Normal);
        return f;
    };
    // The product's symbol: its initial, given the room its 96 points need
    // (more than the 40 pixels it is laid out with).
    QLabel* symbol = addLablelFX(*top, "B", 65, 20, 40, font(96));
    // With a size hint of 64 the label becomes 64 wide, with one of 30 it stays at 40; the height
    // is kept.
    symbol->resize(std::max(40, symbol->sizeHint().width()), symbol->height());
    addLablelFX(*top, "Brisvale Publisher", 160, 84, 400, font(24));
    addLablelFX(*top, "Version: 2025-08-07", 65, 144, 400, font(16));
    close_ = zarto::doc::core::makeRef<FX_AboutBrisvaleOkayAction>(owner, *this);
    addButtonFX(*top, *close_, 200, 280, 100);
    close_->fxButton()->resize(100, 30);
}

FX_AboutZartoAction::FX_AboutZartoAction(app::core::FX_AppMainWindow& owner)
    : FX_AbsButtonAction(&owner, "About Brisvale Publisher", app::fx::FX_ImageView(), 300, "About Brisvale Publisher"),
      about_(zarto::doc::core::makeRef<FX_AboutBrisvaleDialog>(owner)) {
    readsOnly(zarto::app::inter::refresh::kNone);  // always enabled
    makeMenuItem();
}

void FX_AboutZartoAction::myActionPerformed(QObject*) {
    QWidget* w = about_->window();
    w->show();
    // show() changes nothing on a box that is already open, so raise() is what brings it out from
    // behind other windows.
    w->raise();
}

}  // namespace zartofx::uiBuild::BrisVale
