/*
 * Runs the file commands and puts the save question that stands before Close and Exit. Most
 * commands only call the user-actions facade or the file manager. Close and Exit each supply a
 * function that finds the next package to ask about; askToSaveUntilSettled() puts the question,
 * and saveAndWait() carries a Yes through to the end of the save before the search is repeated.
 * The file manager must be told which panel to save before the save is started.
 */
#include "zartofx/uiBuild/BrisVale/FX_AbsFileAction.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>

#include "zarto/op/core/OperationsManager.h"
#include "zarto/sys/actions/PackageBuilder.h"
#include "zarto/sys/actions/UserActions.h"
#include "zarto/sys/file/FileManager.h"
#include "zarto/sys/util/FileDesc.h"
#include "zartofx/app/core/FX_AppMainWindow.h"
#include "zartofx/app/core/FX_AppPackagePanel.h"
#include "zartofx/app/core/FX_AppRootPanel.h"
#include "zartofx/app/fx/FX_Icons.h"
#include "zartofx/uiBuild/BrisVale/FX_ZartoFX.h"
#include "zartofx/uiBuild/FileChooser/FX_FileChooserDialog.h"

namespace zartofx::uiBuild::BrisVale {

using app::core::FX_AppPackagePanel;
using zarto::app::inter::ChooserAnswer;

namespace {

// One question for the whole program, made at first use so that it does not depend on the order of
// static initialisation. While it is empty, ask() shows the message box.
FX_AbsFileAction::Question& standIn() {
    static FX_AbsFileAction::Question q;
    return q;
}

app::fx::FX_ImageView iconOf(const char* file) { return app::fx::FX_Icons::imageView(file); }

// A panel without an operations manager counts as unmodified.
bool modified(const FX_AppPackagePanel& panel) { return panel.opMan() && panel.opMan()->isModified(); }

}  // namespace

FX_AbsFileAction::Answer FX_AbsFileAction::ask(const std::string& text) {
    // A question that has been set answers in place of the message box, so no window opens and
    // nothing blocks.
    if (standIn()) return standIn()(text);
    QMessageBox box(QMessageBox::Warning, "Brisvale Publisher", QString::fromStdString(text),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    // Escape and the close box then count as Cancel, so dismissing the question is never taken for
    // a No.
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
        case QMessageBox::Yes:
            return ChooserAnswer::yes;
        case QMessageBox::No:
            return ChooserAnswer::no;
        default:
            return ChooserAnswer::cancel;
    }
}

// An empty function brings the message box back.
void FX_AbsFileAction::setQuestion(Question question) { standIn() = std::move(question); }

FX_AbsFileAction::FX_AbsFileAction(app::core::FX_AppMainWindow& owner, const std::string& text,
                                   app::fx::FX_ImageView icon, int eventId, const std::string& tooltip)
    : FX_AbsButtonAction(&owner, text, std::move(icon), eventId, tooltip), window_(&owner) {
    readsOnly(zarto::app::inter::refresh::kActive | zarto::app::inter::refresh::kFile);  // book open
    makeMenuItem();
}

// Returns true only when the save has really happened, judged by the state of the package
// afterwards and not by how the chooser was left. Example: a new package whose chooser is
// cancelled is still new, so the result is false and the Close or Exit that asked is given up.
bool FX_AbsFileAction::saveAndWait(FX_AppPackagePanel& target) {
    // The panel must outlive the nested event loop.
    const zarto::doc::core::Ref<FX_AppPackagePanel> panel(&target);
    zarto::sys::file::FileManager* files = window_->fileManager();
    // Nothing can be saved without a file manager or a builder, so the answer is simply whether
    // there was nothing to save.
    if (!files || !panel->builder()) return !modified(*panel);
    auto* chooser = window_->fileChooser();
    // Becomes null if the dialog is destroyed while events are handed out; that ends the wait
    // below and skips the later call on the chooser.
    QPointer<QWidget> dialog = chooser ? chooser->window() : nullptr;
    const bool choose = panel->builder()->isNew() && dialog;
    // Modal while the question's road waits for it, so nothing else can
    // close or change the package meanwhile.
    if (choose) chooser->setModal(true);
    // Set before the save starts, because Exit may be saving a package that is not the active one.
    files->setPackagePanelToSave(panel.get());
    window_->userActions()->saveFileAction();
    // Until OK, Cancel or its close box hides it. Events are handed out
    // here rather than by a nested loop of its own, which would not run at
    // all once the toolkit was told to quit.
    while (dialog && dialog->isVisible()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // The chooser belongs to the window and outlasts this call, so the modality set above is taken
    // back.
    if (choose && dialog) chooser->setModal(false);
    // Both tests are needed: an untouched new package has no changes, yet it has not been saved
    // either.
    return !modified(*panel) && !panel->builder()->isNew();
}

// True lets the caller go on with closing, false stops it. The loop ends because a successful save
// leaves that package without changes, so next() no longer offers it.
bool FX_AbsFileAction::askToSaveUntilSettled(const std::function<FX_AppPackagePanel*()>& next,
                                             const std::function<std::string(FX_AppPackagePanel&)>& question) {
    for (;;) {
        // Asked afresh in each round, since the save before it may have changed the answer.
        FX_AppPackagePanel* panel = next();
        if (!panel) return true;
        switch (ask(question(*panel))) {
            case Answer::yes:
                // A cancelled or failed save stops everything here; asking again would put the
                // same question about the same package.
                if (!saveAndWait(*panel)) return false;
                // Leaves the switch only, so the loop goes on to the next package.
                break;
            case Answer::no:
                return true;
            case Answer::cancel:
                return false;
        }
    }
}

// New.

FX_NewAction::FX_NewAction(app::core::FX_AppMainWindow& owner)
    : FX_AbsFileAction(owner, "New", iconOf("New24.gif"), 11, "New") {
    readsOnly(zarto::app::inter::refresh::kNone);  // its refresh sets nothing
}

void FX_NewAction::myActionPerformed(QObject*) { mainWindow().userActions()->newPackageAction(); }

void FX_NewAction::updateUI() {}

// Open.

FX_OpenAction::FX_OpenAction(app::core::FX_AppMainWindow& owner)
    : FX_AbsFileAction(owner, "Open", iconOf("Open24.gif"), 12, "Open") {
    readsOnly(zarto::app::inter::refresh::kNone);  // always enabled
}

void FX_OpenAction::myActionPerformed(QObject*) {
    auto* files = mainWindow().fileManager();
    if (!files) return;
    // Made current before the chooser is shown, so that it does not open with a customizer left
    // from another use.
    files->setCurrentCustomizer(files->openCustomizer());
    files->show();
}

void FX_OpenAction::updateUI() { setEnabled(true); }

// Save.

FX_SaveAction::FX_SaveAction(app::core::FX_AppMainWindow& owner)
    : FX_AbsFileAction(owner, "Save", iconOf("Save24.gif"), 14, "Save") {
    // Book open and the package's changes, which the undo stack tells.
    readsOnly(zarto::app::inter::refresh::kActive | zarto::app::inter::refresh::kUndo |
              zarto::app::inter::refresh::kFile);
}

void FX_SaveAction::myActionPerformed(QObject*) {
    auto& ua = *mainWindow().userActions();
    // Named at every save, since saveAndWait() may have left another package's panel set.
    if (auto* files = mainWindow().fileManager()) files->setPackagePanelToSave(ua.activePackPanel());
    ua.saveFileAction();
}

// needSave() is asked only while a book is open.
void FX_SaveAction::updateUI() { setEnabled(bookOpen() && mainWindow().userActions()->needSave()); }

// Save As.

FX_SaveAsAction::FX_SaveAsAction(app::core::FX_AppMainWindow& owner)
    : FX_AbsFileAction(owner, "Save As ..", iconOf("SaveAs24.gif"), 15, "Save As") {}

void FX_SaveAsAction::myActionPerformed(QObject*) { mainWindow().userActions()->saveAsFileActionZRT(); }

void FX_SaveAsAction::updateUI() { setEnabled(bookOpen()); }

// Close.

FX_CloseAction::FX_CloseAction(app::core::FX_AppMainWindow& owner)
    : FX_AbsFileAction(owner, "Close", app::fx::FX_ImageView(), 16, "Close") {}

void FX_CloseAction::myActionPerformed(QObject*) {
    if (!bookOpen()) return;
    // May show the question and the chooser and wait for both; the package is closed only after a
    // true answer.
    if (!canClose()) return;
    mainWindow().userActions()->closeCurrentBook();
}

void FX_CloseAction::updateUI() { setEnabled(bookOpen()); }

bool FX_CloseAction::canClose() {
    // Asked again only while the package still has changes.
    return askToSaveUntilSettled(
        [this]() -> FX_AppPackagePanel* {
            auto* root = mainWindow().rootPanel();
            FX_AppPackagePanel* panel = root ? root->activePackPanel() : nullptr;
            // After a successful save needSave() turns false, null is returned and the close goes
            // ahead without a second question.
            if (!bookOpen() || !panel || !mainWindow().userActions()->needSave()) return nullptr;
            return panel;
        },
        [](FX_AppPackagePanel&) { return std::string("Save Current Package?"); });
}

// Exit.

FX_ExitAction::FX_ExitAction(app::core::FX_AppMainWindow& owner)
    : FX_AbsFileAction(owner, "Exit", app::fx::FX_ImageView(), 18, "Exit") {
    readsOnly(zarto::app::inter::refresh::kNone);  // always enabled
    // Only the menu item runs Exit; its button stands nowhere.
    QObject::disconnect(fxButton(), &QPushButton::clicked, nullptr, nullptr);
}

void FX_ExitAction::myActionPerformed(QObject*) {
    if (!canExit()) return;
    // The exit call belongs to FX_ZartoFX; with another kind of window the cast gives null and
    // nothing happens.
    if (auto* window = dynamic_cast<FX_ZartoFX*>(mainWindow().userActions()->win())) window->exitApp();
}

void FX_ExitAction::updateUI() { setEnabled(true); }

// Goes through the open packages one at a time. With two changed ones, a Yes that saves the first
// makes the next round find the second; once that is saved too, none is found and the result is
// true.
bool FX_ExitAction::canExit() {
    return askToSaveUntilSettled(
        [this]() -> FX_AppPackagePanel* {
            auto* root = mainWindow().rootPanel();
            FX_AppPackagePanel* panel = root ? root->firstNeedToSavePanel() : nullptr;
            // The question's text reads the file path from the builder, so a panel without one
            // must not get that far.
            return panel && panel->builder() ? panel : nullptr;
        },
        [](FX_AppPackagePanel& panel) { return "Save Package: " + panel.builder()->fileDesc().fullPath() + "?"; });
}

// The exports.

FX_ExportBookAsEPUB3::FX_ExportBookAsEPUB3(app::core::FX_AppMainWindow& owner)
    : FX_AbsFileAction(owner, "Export As EPUB3", iconOf("EpubExportBolder25.gif"), 30, "Export As EPUB3") {}

// Unlike Close and Exit, an export puts no save question first.
void FX_ExportBookAsEPUB3::myActionPerformed(QObject*) { mainWindow().userActions()->saveBookAsEPUB3(); }

void FX_ExportBookAsEPUB3::updateUI() { setEnabled(bookOpen()); }

FX_ExportBookAsKF8::FX_ExportBookAsKF8(app::core::FX_AppMainWindow& owner)
    : FX_AbsFileAction(owner, "Export As KF8", iconOf("Kf8Export25.gif"), 29, "Export As KF8") {}

void FX_ExportBookAsKF8::myActionPerformed(QObject*) { mainWindow().userActions()->saveBookAsKF8(); }

// An open book is enough; whether the package has unsaved changes plays no part.
void FX_ExportBookAsKF8::updateUI() { setEnabled(bookOpen()); }

}  // namespace zartofx::uiBuild::BrisVale
