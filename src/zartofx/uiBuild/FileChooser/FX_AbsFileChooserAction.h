#pragma once
// The chooser's buttons: each knows the dialog it stands in; Cancel, Up
// Folder and the auto-open box share this file, OK has its own.
#include <QCheckBox>

#include "zartofx/app/act/FX_AbsButtonAction.h"
#include "zartofx/app/core/FxOwned.h"

namespace zartofx::uiBuild::FileChooser {

class FX_FileChooserDialog;

class FX_AbsFileChooserAction : public app::act::FX_AbsButtonAction {
public:
    FX_FileChooserDialog& dialog() const { return *dialog_; }

protected:
    FX_AbsFileChooserAction(zarto::app::inter::AppMainWindow_I* owner, const std::string& text,
                            app::fx::FX_ImageView icon, int eventId, const std::string& tooltip,
                            FX_FileChooserDialog& dialog);
    // A text button (the base shows icons only), at least 100 wide.
    void showText(const std::string& text);

private:
    FX_FileChooserDialog* dialog_;
};

class FX_CancelAction : public FX_AbsFileChooserAction {
public:
    FX_CancelAction(zarto::app::inter::AppMainWindow_I* owner, FX_FileChooserDialog& dialog);
    void myActionPerformed(QObject* event) override;
    void updateUI() override {}
};

class FX_UpFolderAction : public FX_AbsFileChooserAction {
public:
    FX_UpFolderAction(zarto::app::inter::AppMainWindow_I* owner, FX_FileChooserDialog& dialog);
    void myActionPerformed(QObject* event) override;
    void updateUI() override;
};

// A box without text (the label beside it carries it). Its click flips the
// settings' flag outside the command protocol: no lock, no record, no
// refresh of the main window, only of the dialog.
class FX_AutoOpenRecentCheckboxAction : public FX_AbsFileChooserAction {
public:
    FX_AutoOpenRecentCheckboxAction(zarto::app::inter::AppMainWindow_I* owner, FX_FileChooserDialog& dialog);
    QCheckBox* checkBox() const { return box_.get(); }
    QWidget* fxNode() const override { return box_.get(); }
    void myActionPerformed(QObject* event) override;
    void updateUI() override;

private:
    app::core::FxOwned<QCheckBox> box_;
};

}  // namespace zartofx::uiBuild::FileChooser
