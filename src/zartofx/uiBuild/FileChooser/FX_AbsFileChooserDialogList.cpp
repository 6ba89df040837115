/*
 * Turns clicks in the chooser's lists into calls on the dialog's file manager and fills the lists
 * from it again. A click passes through the shared handler, which stores its count and text before
 * handing both to the concrete list; a refresh runs the other way, through fill. The stored pair
 * also feeds the recorder, so it has to be set before a record is written.
 */
#include "zartofx/uiBuild/FileChooser/FX_AbsFileChooserDialogList.h"

#include <QEvent>
#include <QMouseEvent>

#include "zarto/app/core/EventLogger.h"
#include "zarto/sys/file/FileManager.h"
#include "zartofx/uiBuild/FileChooser/FX_FileChooserDialog.h"

namespace zartofx::uiBuild::FileChooser {

namespace {

using zarto::sys::file::ZrtFile;

}  // namespace

FX_AbsFileChooserDialogList::FX_AbsFileChooserDialogList(zarto::app::inter::AppMainWindow_I* owner, int eventId,
                                                         FX_FileChooserDialog& dialog)
    : FX_AbsListBox(owner, eventId), dialog_(&dialog) {
    currentFollowsPress();
    list()->setFocusPolicy(Qt::NoFocus);
}

// Ignores its arguments and records the stored text and count of the last click.
void FX_AbsFileChooserDialogList::logEvent(int, int, int, const std::string&, int, int) {
    zarto::sys::util::AbsLogger::eventLogger().printListboxData(5555, 5555, eventId(), stringForEventLogger(), level(),
                                                                clickCount());
}

std::string FX_AbsFileChooserDialogList::stringForEventLogger() const { return chosenText(); }

// Count and text are stored before the test for an item, so a click on the empty area clears the
// previous text instead of leaving it for the recorder.
void FX_AbsFileChooserDialogList::myActionPerformed(QObject*) {
    clickCount(pendingClickCount());
    QListWidgetItem* item = list()->currentItem();
    chosenText(item ? item->text().toStdString() : std::string());
    if (!item) return;
    clicked(chosenText(), clickCount());
}

void FX_AbsFileChooserDialogList::fill(const std::vector<std::string>& texts, const std::string& current) {
    QListWidget* l = list();
    // Keeps the list's signals quiet until return, so clearing and reselecting do not look like a
    // user's choice.
    const QSignalBlocker quiet(l);
    l->clear();
    for (const auto& t : texts) {
        l->addItem(QString::fromStdString(t));
        // With equal texts the last one wins: for a, b, a and current a, row 0 is chosen first and
        // then row 2.
        if (t == current) l->setCurrentRow(l->count() - 1);
    }
    if (current.empty()) l->setCurrentItem(nullptr);
}

FX_FileListBox::FX_FileListBox(zarto::app::inter::AppMainWindow_I* owner, FX_FileChooserDialog& dialog)
    : FX_AbsFileChooserDialogList(owner, 600, dialog) {
    // Called from the concrete class because virtual calls made in the base constructor would not
    // reach the overrides here.
    init();
}

void FX_FileListBox::updateUI() {
    const auto& model = dialog().fileManager().selectionModel();
    // No selected file gives an empty name, which fill takes as no highlight.
    fill(dialog().fileManager().fileList(), model.selectedFile() ? model.selectedFile()->getName() : std::string());
}

void FX_FileListBox::clicked(const std::string& entry, int count) {
    auto& files = dialog().fileManager();
    const auto* folder = files.selectionModel().currentFolder();
    // In folder /home/u the entry a.txt becomes /home/u/a.txt; without a folder or an absolute
    // path the entry is used as it stands.
    const auto at = folder ? folder->getAbsolutePath() : std::nullopt;
    // In the roots pseudo-folder the name alone is the path.
    const ZrtFile file = at ? ZrtFile(std::filesystem::path(*at) / entry) : ZrtFile(entry);
    // Counts other than 1 and 2 do nothing.
    if (count == 1) files.fileListClicked(file);
    if (count == 2) files.fileListDoubleClicked(file);
}

FX_RecentDirectoryList::FX_RecentDirectoryList(zarto::app::inter::AppMainWindow_I* owner, FX_FileChooserDialog& dialog)
    : FX_AbsFileChooserDialogList(owner, 601, dialog) {
    init();
}

void FX_RecentDirectoryList::updateUI() { fill(dialog().fileManager().recentDirectories(), {}); }

void FX_RecentDirectoryList::clicked(const std::string& entry, int count) {
    // One click already enters the folder.
    if (count == 1) dialog().fileManager().recentDirListDoubleClicked(ZrtFile(entry));
}

FX_RecentFileList::FX_RecentFileList(zarto::app::inter::AppMainWindow_I* owner, FX_FileChooserDialog& dialog)
    : FX_AbsFileChooserDialogList(owner, 602, dialog) {
    init();
}

void FX_RecentFileList::updateUI() { fill(dialog().fileManager().recentFiles(), {}); }

// The entry reaches ZrtFile with no folder put before it, so the listed text itself has to locate
// the file.
void FX_RecentFileList::clicked(const std::string& entry, int count) {
    if (count == 1) dialog().fileManager().recentFileListClicked(ZrtFile(entry));
    if (count == 2) dialog().fileManager().recentFileListDoubleClicked(ZrtFile(entry));
}

}  // namespace zartofx::uiBuild::FileChooser
