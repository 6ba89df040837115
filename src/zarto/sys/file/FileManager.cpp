/*
 * Runs the file chooser from opening to OK, and also Save and the exports. A show call picks the
 * current customizer, resets the selection model and shows the dialog; clicks and typing then
 * change the model and refresh the dialog. okPressed takes the path from the model and gives it to
 * the current customizer, which calls back into openFile, saveAs, saveOverOwnFile or addPagesFrom,
 * and each of these hides the chooser when done. Save-as works on the panel and builder captured
 * when it opened, checked again at OK. The dialog may be null throughout.
 */
#include "zarto/sys/file/FileManager.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "zarto/app/inter/AppPackagePanel_I.h"
#include "zarto/app/inter/AppRootPanel_I.h"
#include "zarto/op/core/OperationsManager.h"
#include "zarto/op/io/AbsAddPackageOperation.h"
#include "zarto/sys/actions/PackageBuilder.h"
#include "zarto/sys/actions/UserActions.h"
#include "zarto/sys/util/FileDesc.h"
#include "zarto/sys/util/NumberText.h"
#include "zarto/sys/util/ZrtFileSystem.h"

namespace zarto::sys::file {

namespace fs = std::filesystem;
using io::settings::ZartoSettings;

// open_ is declared after current_ and not yet built when its address is taken, so nothing may be
// called through current_ in the initializers. The settings are read before setDialog, which
// places the dialog by them.
FileManager::FileManager(actions::UserActions& actions, app::inter::FileChooserDialog_I* dialog)
    : current_(&open_), actions_(&actions) {
    settings_.read();
    setDialog(dialog);
}

void FileManager::setDialog(app::inter::FileChooserDialog_I* dialog) {
    dialog_ = dialog;
    if (!dialog_) return;
    const Geometry g = dialogGeometry();
    dialog_->setDialogGeometry(g.x, g.y, g.width, g.height);
}

FileManager::Geometry FileManager::dialogGeometry() const {
    // Each value falls back on its own: an unusable height becomes 790 while a usable width is
    // kept.
    auto whole = [](double v, double fallback) { return util::truncToInt32(ZartoSettings::orDefault(v, fallback)); };
    return {whole(settings_.fileChooserX, 500), whole(settings_.fileChooserY, 500),
            whole(settings_.fileChooserWidth, 800), whole(settings_.fileChooserHeight, 790)};
}

void FileManager::show() {
    settings_.read();
    std::string start;
    if (!settings_.recentDirectories.empty()) {
        start = settings_.recentDirectories.front();
    } else {
        std::error_code ec;
        const std::string zrt = util::ZrtFileSystem::zrtFolder();
        // With the error code, a folder that cannot be examined does not throw but leads to the
        // home folder.
        start = !zrt.empty() && fs::is_directory(zrt, ec) ? zrt : util::ZrtFileSystem::userHome();
    }
    model_.setCurrentFolder(std::make_unique<ZrtFile>(start));
    // Clears what an earlier use left behind, so that its file or typed name is not carried into
    // this one.
    model_.setSelectedFile(std::nullopt);
    model_.setTypedName("");
    model_.setState(FileSelectionModel::browsing);
    refresh();
    if (dialog_) dialog_->showDialog();
}

void FileManager::showOpen() {
    current_ = &open_;
    show();
}

void FileManager::showSaveAs(app::inter::AppPackagePanel_I* panel) {
    if (!panel) panel = actions_->activePackPanel();
    // Leaves before current_ changes, so a save-as without a package keeps the previous use in
    // place.
    if (!panel || !panel->builder()) return;
    saveAsPanel_ = panel;
    // Captured with the panel, so that saveAsPanel can tell at OK whether the panel still shows
    // the same package.
    saveAsBuilder_ = doc::core::Ref<actions::PackageBuilder>(panel->builder());
    current_ = &saveAs_;
    show();
}

void FileManager::showAddPages() {
    current_ = &addPages_;
    show();
}

void FileManager::hide() {
    if (dialog_) dialog_->hideDialog();
}

void FileManager::refresh() {
    if (dialog_) dialog_->refresh();
}

std::vector<std::string> FileManager::fileList() const {
    std::vector<std::string> names;
    const AbsZrtFile* folder = model_.currentFolder();
    if (!folder) return names;
    const std::string_view filter = current_->fileExtensionFilter();
    for (const std::unique_ptr<AbsZrtFile>& entry : folder->listFiles()) {
        // Drops links with a missing target, which the folder listing still contains.
        if (!entry->exists()) continue;
        std::string name = entry->getName();
        if (entry->isDirectory() || name.ends_with(filter)) names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end());
    return names;
}

void FileManager::fileListClicked(const ZrtFile& file) {
    if (file.isRegularFile()) {
        model_.setState(FileSelectionModel::fileSelected);
        model_.setSelectedFile(file);
        if (auto parent = file.getParentFile()) model_.setCurrentFolder(std::move(parent));
    } else {
        model_.setState(FileSelectionModel::browsing);
        model_.setTypedName("");
    }
    refresh();
}

void FileManager::fileListDoubleClicked(const ZrtFile& file) {
    if (file.isDirectory()) {
        // The model takes ownership of its folder, while the argument is only borrowed, hence the
        // copy.
        model_.setCurrentFolder(file.copy());
        model_.setState(FileSelectionModel::browsing);
        refresh();
    } else if (file.isRegularFile()) {
        // The click step must come first: it puts the file into the model, where okPressed looks
        // for it.
        fileListClicked(file);
        okPressed();
    } else {
        model_.setState(FileSelectionModel::browsing);
        model_.setTypedName("");
        refresh();
    }
}

void FileManager::recentFileListClicked(const ZrtFile& file) {
    model_.setState(FileSelectionModel::fileSelected);
    model_.setSelectedFile(file);
    if (auto parent = file.getParentFile()) model_.setCurrentFolder(std::move(parent));
    refresh();
}

void FileManager::recentFileListDoubleClicked(const ZrtFile& file) {
    // A recent entry can outlive its file; a double click on such an entry changes nothing, not
    // even the selection.
    if (!file.exists()) return;
    recentFileListClicked(file);
    okPressed();
}

void FileManager::recentDirListDoubleClicked(const AbsZrtFile& folder) {
    model_.setCurrentFolder(folder.copy());
    model_.setState(FileSelectionModel::browsing);
    refresh();
}

void FileManager::fileNameTyped(std::string name) {
    model_.setTypedName(std::move(name));
    model_.setState(FileSelectionModel::nameTyped);
    refresh();
}

void FileManager::upFolder() {
    const AbsZrtFile* folder = model_.currentFolder();
    // The parent is null at a sole root and in the roots folder, so the model's upFolder must
    // accept null.
    if (folder && folder->exists()) model_.upFolder(folder->getParentFile());
    refresh();
}

bool FileManager::upEnabled() const {
    const AbsZrtFile* folder = model_.currentFolder();
    return folder && folder->getParentFile() != nullptr;
}

void FileManager::okPressed() {
    const std::optional<std::string> file = model_.existingOrTypedInFile();
    if (!file) return;
    // The flag is tested first, so uses without the warning never compare files.
    if (current_->warnIfSelectedIsSameAsBuilderName() && isOwnFile(*file)) {
        const app::inter::ChooserAnswer answer = dialog_
                                                     ? dialog_->askYesNoCancel("File: " + *file + "exists, Overwrite?")
                                                     : app::inter::ChooserAnswer::cancel;
        // No and Cancel both close the chooser without writing, as does a missing dialog. After
        // Yes the overwrite step does the hiding.
        if (answer == app::inter::ChooserAnswer::yes)
            current_->okActionOverWrite(*file);
        else
            hide();
        return;
    }
    current_->okAction(*file);
}

std::string FileManager::getBaseName(std::string_view fileName) {
    // In "book.v2.zrt" the last dot is at 7, which gives "book.v2"; ".zrt" gives an empty text.
    const size_t dot = fileName.rfind('.');
    return std::string(dot == std::string_view::npos ? fileName : fileName.substr(0, dot));
}

app::inter::AppPackagePanel_I* FileManager::saveAsPanel() const {
    auto* root = actions_->rootPanel();
    if (!root || !saveAsPanel_) return nullptr;
    const std::vector<app::inter::AppPackagePanel_I*> open = root->packagePanels();
    // The captured pointer is looked up among the open panels before it is used, because a panel
    // closed in the meantime may no longer exist.
    if (std::find(open.begin(), open.end(), saveAsPanel_) == open.end()) return nullptr;
    return saveAsPanel_->builder() == saveAsBuilder_.get() ? saveAsPanel_ : nullptr;
}

bool FileManager::isOwnFile(const std::string& file) const {
    const app::inter::AppPackagePanel_I* panel = saveAsPanel();
    // A new package has no file of its own yet, so no path can match it.
    if (!panel || panel->builder()->isNew()) return false;
    // The same file reached by another path ("./", a link) is still the own file.
    std::error_code ec;
    // Compares the files on disk, not the path texts. A path that does not exist yet is not the
    // own file, so save-as to a new name goes on without a question.
    return fs::equivalent(file, panel->builder()->fileDesc().fullPath(), ec) && !ec;
}

namespace {

// To be called only after a successful write; a failed save keeps the panel's history.
void discardHistory(app::inter::AppPackagePanel_I& panel) {
    if (op::core::OperationsManager* m = panel.opMan()) m->discardHistory();
}

}  // namespace

void FileManager::savedToRecents(const std::string& file) {
    settings_.addFile(file);
    // Written at once because show() reads the settings again and would otherwise not find the new
    // entry.
    settings_.writer().writeToFile();
}

void FileManager::openFile(const std::string& file) {
    const doc::core::Ref<op::io::AddZrtPackageOperation> op = actions_->openFileAction(file);
    // Only a file that really yielded a package enters the recent list; the chooser closes either
    // way.
    if (op && op->builder() && op->builder()->package()) savedToRecents(file);
    hide();
}

void FileManager::saveAs(const std::string& file) {
    app::inter::AppPackagePanel_I* panel = saveAsPanel();
    // The panel was closed or holds another package since the chooser opened, so nothing is
    // written.
    if (!panel) {
        hide();
        return;
    }
    const doc::core::Ref<util::FileDesc> desc = util::FileDesc::newDesc(file);
    if (panel->builder()->saveToFileZip(*desc)) {
        discardHistory(*panel);
        savedToRecents(file);
    }
    hide();
}

void FileManager::saveOverOwnFile(const std::string& file) {
    app::inter::AppPackagePanel_I* panel = saveAsPanel();
    // The builder is given no path here; the chosen one, perhaps another spelling of the same
    // file, serves only the recent list.
    if (panel && panel->builder()->saveCurrentToFileZip()) {
        discardHistory(*panel);
        savedToRecents(file);
    }
    hide();
}

void FileManager::addPagesFrom(const std::string& file) {
    // Asked at OK because showAddPages opens the chooser without checking for a book.
    if (actions_->bookOpen()) actions_->addPagesFromBookAction(file);
    hide();
}

void FileManager::saveFileAction() {
    app::inter::AppPackagePanel_I* panel = toSave_ ? toSave_ : actions_->activePackPanel();
    // Cleared before any return, so the panel set counts for one save and the next falls back to
    // the active panel. The panel must still exist when the save runs.
    toSave_ = nullptr;
    if (!panel || !panel->builder()) return;
    if (panel->builder()->isNew()) {
        // Saved, and counted as saved, only once the chooser's OK wrote it.
        showSaveAs(panel);
        return;
    }
    // Unlike save-as, a plain save leaves the recent list alone.
    if (panel->builder()->saveCurrentToFileZip()) discardHistory(*panel);
}

void FileManager::exportBook(bool mobi) {
    doc::core::CoreBook* book = actions_->activeBook();
    actions::PackageBuilder* builder = actions_->packBuilder();
    // An export needs both the active book and its package builder. It leaves history and recent
    // files untouched, as the package itself is not saved.
    if (!book || !builder) return;
    if (mobi)
        actions::PackageBuilder::saveCurrentBookAsMobi(*book, *builder, false, 0.0f);
    else
        actions::PackageBuilder::saveCurrentBookAsEpub(*book, *builder, false, 0.0f);
}

void FileManager::saveBookAsEPUB3() { exportBook(false); }

void FileManager::saveBookAsKF8() { exportBook(true); }

}  // namespace zarto::sys::file
