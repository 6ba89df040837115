/*
 * Puts the file chooser's Cancel, folder-up and auto-open controls on top of the dialog's file
 * manager. A click goes through the dialog to that manager or its settings, and a refresh reads
 * the state back from there, so the controls keep no copy of it to fall out of step. The dialog is
 * held as a plain pointer and must outlive them.
 */
#include "zartofx/uiBuild/FileChooser/FX_AbsFileChooserAction.h"

#include "zarto/sys/file/FileManager.h"
#include "zartofx/app/fx/FX_Icons.h"
#include "zartofx/uiBuild/FileChooser/FX_FileChooserDialog.h"

namespace zartofx::uiBuild::FileChooser {

FX_AbsFileChooserAction::FX_AbsFileChooserAction(zarto::app::inter::AppMainWindow_I* owner, const std::string& text,
                                                 app::fx::FX_ImageView icon, int eventId, const std::string& tooltip,
                                                 FX_FileChooserDialog& dialog)
    : FX_AbsButtonAction(owner, text, std::move(icon), eventId, tooltip), dialog_(&dialog) {}

// Sets the label only when it differs, so a repeated call with the same text leaves it alone; the
// minimum width is applied on each call.
void FX_AbsFileChooserAction::showText(const std::string& text) {
    if (fxButton()->text().toStdString() != text) fxButton()->setText(QString::fromStdString(text));
    fxButton()->setMinimumWidth(100);
}

FX_CancelAction::FX_CancelAction(zarto::app::inter::AppMainWindow_I* owner, FX_FileChooserDialog& dialog)
    : FX_AbsFileChooserAction(owner, "Cancel", {}, 604, "Cancel", dialog) {
    // The icon passed above is empty, so the label is what the user sees.
    showText("Cancel");
}

void FX_CancelAction::myActionPerformed(QObject*) { dialog().fileManager().hide(); }

FX_UpFolderAction::FX_UpFolderAction(zarto::app::inter::AppMainWindow_I* owner, FX_FileChooserDialog& dialog)
    : FX_AbsFileChooserAction(owner, "Folder UP", app::fx::FX_Icons::imageView("UpFolder_RightTab_17_2.gif"), 606,
                              "Up Folder", dialog) {}

void FX_UpFolderAction::myActionPerformed(QObject*) { dialog().fileManager().upFolder(); }

void FX_UpFolderAction::updateUI() { setEnabled(dialog().fileManager().upEnabled()); }

FX_AutoOpenRecentCheckboxAction::FX_AutoOpenRecentCheckboxAction(zarto::app::inter::AppMainWindow_I* owner,
                                                                 FX_FileChooserDialog& dialog)
    : FX_AbsFileChooserAction(owner, "Auto open recent file", {}, 605, "Auto open recent file", dialog),
      box_(new QCheckBox) {
    box_->setToolTip("Auto open recent file");
    // Without focus, a click on the box leaves the keyboard where it was.
    box_->setFocusPolicy(Qt::NoFocus);
    QCheckBox* b = box_.get();
    // Listens to clicked, not toggled: setChecked in updateUI does not emit clicked, so a refresh
    // cannot flip the flag again.
    QObject::connect(b, &QCheckBox::clicked, b,
                     [this] { fromToolkit("auto open", [this] { myActionPerformed(box_.get()); }); });
}

void FX_AutoOpenRecentCheckboxAction::myActionPerformed(QObject*) {
    // Flips the flag rather than copying the box, so box and flag never part.
    auto& settings = dialog().fileManager().settings();
    settings.autoOpen = !settings.autoOpen;
    dialog().updateUI();
}

// Copies the flag into the box even while the box is hidden, so it is already right when a
// customizer makes it available.
void FX_AutoOpenRecentCheckboxAction::updateUI() {
    const bool shown = dialog().fileManager().currentCustomizer().autoOpenAvailable();
    box_->setChecked(dialog().fileManager().settings().autoOpen);
    box_->setVisible(shown);
}

}  // namespace zartofx::uiBuild::FileChooser
