#pragma once
// The program's own open, save-as and add-pages chooser: one per main
// window, made once and shown again for every choice. It holds no file
// logic: it shows the file manager's state and hands every click and key
// to it; the file manager asks it to refresh.
#include <QLabel>

#include "zarto/Forward.h"
#include "zarto/app/inter/FileChooserDialog_I.h"
#include "zartofx/app/act/FX_AppTextField.h"
#include "zartofx/app/core/FX_AbsAppDialog.h"
#include "zartofx/app/core/FxOwned.h"
#include "zartofx/uiBuild/FileChooser/FX_AbsFileChooserDialogList.h"
#include "zartofx/uiBuild/FileChooser/FX_OkayAction.h"

namespace zartofx::uiBuild::FileChooser {

// The current folder: its path when it can be written, else its name.
class FX_CurrentFolderTextField : public app::act::FX_ReadOnlyTextField {
public:
    FX_CurrentFolderTextField(zarto::app::inter::AppMainWindow_I* owner, FX_FileChooserDialog& dialog);
    void updateUI() override;

private:
    FX_FileChooserDialog* dialog_;
};

// The chosen file's base name or the typed name; editable where the use
// lets a name be typed. Every key press and release hands the text over,
// so OK follows each key.
class FX_SelectedFileTextField : public app::act::FX_ReadOnlyTextField {
public:
    FX_SelectedFileTextField(zarto::app::inter::AppMainWindow_I* owner, FX_FileChooserDialog& dialog);
    void updateUI() override;

private:
    FX_FileChooserDialog* dialog_;
};

class FX_FileChooserDialog : public app::core::FX_AbsAppDialog, public zarto::app::inter::FileChooserDialog_I {
public:
    // Placed and sized from the settings (the file manager's defaults where
    // unusable), hidden; becomes the file manager's dialog.
    FX_FileChooserDialog(app::core::FX_AbsAppComposite& mainWindow, zarto::sys::file::FileManager& files);
    ~FX_FileChooserDialog() override;

    zarto::sys::file::FileManager& fileManager() const { return *files_; }
    void setVisible(bool flag);
    // The title and every control, one by one (they are in no child list).
    void updateUI() override;
    double getX() const;
    double getY() const;
    double getW() const;
    double getH() const;
    // The chooser's place and size into the settings, for the write-back at exit.
    void updateZartoSettings(zarto::io::settings::ZartoSettings& settings) const;

    void setDialogGeometry(int x, int y, int width, int height) override;
    void refresh() override { updateUI(); }
    void showDialog() override { setVisible(true); }
    void hideDialog() override { setVisible(false); }
    zarto::app::inter::ChooserAnswer askYesNoCancel(const std::string& question) override;

    FX_CurrentFolderTextField& folderField() { return folderField_; }
    FX_UpFolderAction& upFolderButton() { return upFolder_; }
    FX_FileListBox& fileList() { return fileList_; }
    FX_RecentFileList& recentFileList() { return recentFiles_; }
    FX_RecentDirectoryList& recentDirectoryList() { return recentDirs_; }
    FX_SelectedFileTextField& selectedFileField() { return selectedField_; }
    QLabel* autoOpenLabel() const { return autoOpenLabel_.get(); }
    FX_AutoOpenRecentCheckboxAction& autoOpenCheckBox() { return autoOpen_; }
    FX_OkayAction& okButton() { return ok_; }
    FX_CancelAction& cancelButton() { return cancel_; }

private:
    void buildLayout();

    zarto::sys::file::FileManager* files_;
    zarto::app::inter::AppMainWindow_I* owner_;
    FX_CurrentFolderTextField folderField_;
    FX_UpFolderAction upFolder_;
    FX_FileListBox fileList_;
    FX_RecentFileList recentFiles_;
    FX_RecentDirectoryList recentDirs_;
    FX_SelectedFileTextField selectedField_;
    app::core::FxOwned<QLabel> autoOpenLabel_;
    FX_AutoOpenRecentCheckboxAction autoOpen_;
    FX_OkayAction ok_;
    FX_CancelAction cancel_;
};

}  // namespace zartofx::uiBuild::FileChooser
