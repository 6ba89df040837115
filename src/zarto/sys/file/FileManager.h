#pragma once
// The main window's file chooser and what it decides: which folder and
// lists it shows, what a click does, and the OK step of the current use
// (open, save as, add pages). It also runs Save and the two exports.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "zarto/Forward.h"
#include "zarto/app/inter/FileChooserDialog_I.h"
#include "zarto/doc/core/object/Ref.h"
#include "zarto/doc/core/object/ZrtObj.h"
#include "zarto/io/settings/ZartoSettings.h"
#include "zarto/sys/file/AbsFileChooserDialogCustomizer.h"
#include "zarto/sys/file/FileSelectionModel.h"

namespace zarto::sys::file {

class FileManager : public doc::core::ZrtObj {
public:
    // Reads the settings and gives the dialog its geometry; the open use is
    // current. The dialog (owned by the toolkit) may be set later.
    explicit FileManager(actions::UserActions& actions, app::inter::FileChooserDialog_I* dialog = nullptr);
    FileManager(const FileManager&) = delete;
    FileManager& operator=(const FileManager&) = delete;

    void setDialog(app::inter::FileChooserDialog_I* dialog);
    // The chooser's geometry from the settings, defaults where unusable.
    struct Geometry {
        int x, y, width, height;
    };
    Geometry dialogGeometry() const;

    // Shows the chooser for the current customizer, in the first recent
    // folder (else the "zrt" folder, else the home folder).
    void show();
    // The three uses; save-as acts on the given package panel (the active
    // one when none is given) as it was when the chooser opened.
    void showOpen();
    void showSaveAs(app::inter::AppPackagePanel_I* panel = nullptr);
    void showAddPages();
    void hide();

    // The names the file list shows: folders and filtered files, by code order.
    std::vector<std::string> fileList() const;
    void fileListClicked(const ZrtFile& file);
    void fileListDoubleClicked(const ZrtFile& file);
    void recentFileListClicked(const ZrtFile& file);
    void recentFileListDoubleClicked(const ZrtFile& file);
    void recentDirListDoubleClicked(const AbsZrtFile& folder);
    // The name field changed.
    void fileNameTyped(std::string name);
    void upFolder();
    // The current folder has a parent to go up to.
    bool upEnabled() const;
    // OK: nothing without a chosen file (the chooser stays); the overwrite
    // question for the package's own file in save-as; else the OK step.
    void okPressed();

    // The text before the last "."; the whole text without one.
    static std::string getBaseName(std::string_view fileName);

    // Save of the package panel to save (the active one when none is set).
    void saveFileAction();
    void saveBookAsEPUB3();
    void saveBookAsKF8();
    void setPackagePanelToSave(app::inter::AppPackagePanel_I* panel) { toSave_ = panel; }

    // The OK steps, for the customizers.
    void openFile(const std::string& file);
    void saveAs(const std::string& file);
    void saveOverOwnFile(const std::string& file);
    void addPagesFrom(const std::string& file);

    AbsFileChooserDialogCustomizer& currentCustomizer() const { return *current_; }
    void setCurrentCustomizer(AbsFileChooserDialogCustomizer& customizer) { current_ = &customizer; }
    OpenFileChooserDialogCustomizer& openCustomizer() { return open_; }
    SaveAsFileChooserDialogCusomizer& saveAsCustomizer() { return saveAs_; }
    AddPagesFromBookFileChooserDialogCuosomizer& addPagesCustomizer() { return addPages_; }
    ImportPdfFileChooserDialogCustomizer& importPdfCustomizer() { return importPdf_; }
    io::settings::ZartoSettings& settings() { return settings_; }
    const FileSelectionModel& selectionModel() const { return model_; }
    // The recent lists as the dialog shows them.
    const std::vector<std::string>& recentFiles() const { return settings_.recentFiles; }
    const std::vector<std::string>& recentDirectories() const { return settings_.recentDirectories; }

private:
    // The panel save-as captured, while it is still open with the same package.
    app::inter::AppPackagePanel_I* saveAsPanel() const;
    bool isOwnFile(const std::string& file) const;
    void refresh();
    void savedToRecents(const std::string& file);
    void exportBook(bool mobi);

    app::inter::FileChooserDialog_I* dialog_ = nullptr;
    AbsFileChooserDialogCustomizer* current_;
    OpenFileChooserDialogCustomizer open_{*this};
    SaveAsFileChooserDialogCusomizer saveAs_{*this};
    AddPagesFromBookFileChooserDialogCuosomizer addPages_{*this};
    ImportPdfFileChooserDialogCustomizer importPdf_{*this};
    io::settings::ZartoSettings settings_;
    actions::UserActions* actions_;
    FileSelectionModel model_{*this};
    app::inter::AppPackagePanel_I* toSave_ = nullptr;
    app::inter::AppPackagePanel_I* saveAsPanel_ = nullptr;
    doc::core::Ref<actions::PackageBuilder> saveAsBuilder_;
};

}  // namespace zarto::sys::file
