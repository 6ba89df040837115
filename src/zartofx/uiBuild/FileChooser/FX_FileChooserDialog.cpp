/*
 * Builds the chooser window on a grid and keeps its controls in step with the file manager. State
 * flows in through updateUI, which reads the customizer and the selection model and passes the
 * refresh on to the controls. Typing flows out through an event filter on the name field, which
 * reports the text to the file manager. The constructor registers the dialog with the file manager
 * and the destructor takes it back, so the file manager must outlive the dialog.
 */
#include "zartofx/uiBuild/FileChooser/FX_FileChooserDialog.h"

#include <QEvent>
#include <QGridLayout>
#include <QMessageBox>

#include "zarto/app/inter/AppMainWindow_I.h"
#include "zarto/sys/file/FileManager.h"
#include "zartofx/app/core/FxScreenPlace.h"

namespace zartofx::uiBuild::FileChooser {

namespace {

using zarto::sys::file::FileManager;
using zarto::sys::file::FileSelectionModel;

// The pointer form of the cast gives null, not an exception, when the composite is no
// AppMainWindow_I; the controls then get a null owner.
zarto::app::inter::AppMainWindow_I* windowOf(app::core::FX_AbsAppComposite& w) {
    return dynamic_cast<zarto::app::inter::AppMainWindow_I*>(&w);
}

// Hands the field's text to the file manager on every key press (the text
// before the key) and release (after it).
class TypedKeys : public QObject {
public:
    // The field is the filter's Qt parent and deletes it, so the caller keeps no pointer. The file
    // manager is borrowed.
    TypedKeys(QLineEdit* field, FileManager& files) : QObject(field), field_(field), files_(&files) {}
    bool eventFilter(QObject*, QEvent* e) override {
        // Read-only is tested per event because updateUI switches it with the current customizer.
        if ((e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) && !field_->isReadOnly()) {
            // A filter sees the press before the key acts and the release after.
            files_->fileNameTyped(field_->text().toStdString());
        }
        // False passes the event on to the field; true would swallow the key and nothing could be
        // typed.
        return false;
    }

private:
    QLineEdit* field_;
    FileManager* files_;
};

}  // namespace

FX_CurrentFolderTextField::FX_CurrentFolderTextField(zarto::app::inter::AppMainWindow_I* owner,
                                                     FX_FileChooserDialog& dialog)
    : FX_ReadOnlyTextField(owner, "currentFolder", -99, ""), dialog_(&dialog) {}

// With no current folder the text stays empty, which clears a name left from before.
void FX_CurrentFolderTextField::updateUI() {
    const auto* folder = dialog_->fileManager().selectionModel().currentFolder();
    std::string text;
    if (folder) {
        const auto path = folder->getAbsolutePath();
        // The condition groups as (canWrite and path), so the path is dereferenced only when there
        // is one; a writable folder without a path shows its name.
        text = folder->canWrite() && path ? *path : folder->getName();
    }
    textField()->setText(QString::fromStdString(text));
}

FX_SelectedFileTextField::FX_SelectedFileTextField(zarto::app::inter::AppMainWindow_I* owner,
                                                   FX_FileChooserDialog& dialog)
    : FX_ReadOnlyTextField(owner, "selectedFile", -99, ""), dialog_(&dialog) {
    textField()->installEventFilter(new TypedKeys(textField(), dialog.fileManager()));
}

void FX_SelectedFileTextField::updateUI() {
    const FileManager& files = dialog_->fileManager();
    const auto& model = files.selectionModel();
    textField()->setReadOnly(!files.currentCustomizer().isFileNameEditEnabled());
    // While a name is being typed neither this branch nor the next runs: setText would move the
    // cursor to the end after each refresh and disturb the typing.
    if (model.state() == FileSelectionModel::fileSelected && model.selectedFile())
        textField()->setText(QString::fromStdString(FileManager::getBaseName(model.selectedFile()->getName())));
    if (model.state() == FileSelectionModel::browsing) textField()->clear();
}

// The controls receive this dialog while it is still being built, and the selected-file field
// already calls fileManager() in its constructor. So files_ and owner_ must stay declared ahead of
// the controls in the class, since members are initialised in declaration order.
FX_FileChooserDialog::FX_FileChooserDialog(app::core::FX_AbsAppComposite& mainWindow, FileManager& files)
    : FX_AbsAppDialog(&mainWindow, mainWindow.fxNode(), files.dialogGeometry().x, files.dialogGeometry().y,
                      files.dialogGeometry().width, files.dialogGeometry().height, "FileChooserDialog"),
      files_(&files),
      owner_(windowOf(mainWindow)),
      folderField_(owner_, *this),
      upFolder_(owner_, *this),
      fileList_(owner_, *this),
      recentFiles_(owner_, *this),
      recentDirs_(owner_, *this),
      selectedField_(owner_, *this),
      autoOpenLabel_(new QLabel("Auto open recent file")),
      autoOpen_(owner_, *this),
      ok_(owner_, *this),
      cancel_(owner_, *this) {
    buildLayout();
    // Registration comes last, so the file manager gets a dialog whose controls and layout exist.
    files.setDialog(this);
}

FX_FileChooserDialog::~FX_FileChooserDialog() {
    // Without this the file manager would keep a pointer to a destroyed dialog.
    if (files_) files_->setDialog(nullptr);
}

// The grid installs itself on the window, and addWidget makes what it places a child of that
// window, so the headings created here need no member.
void FX_FileChooserDialog::buildLayout() {
    QWidget* w = window();
    auto* grid = new QGridLayout(w);
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    // A positive entry is a minimum width, -1 marks a stretching column and 0 sets neither.
    // Columns 3 and 6 therefore share the spare width equally, while column 2 keeps at least 60
    // pixels.
    const int columnWidths[] = {20, 30, 60, -1, 40, 20, -1, 0, 20};
    for (int c = 0; c < 9; ++c) {
        grid->setColumnMinimumWidth(c, columnWidths[c] > 0 ? columnWidths[c] : 0);
        grid->setColumnStretch(c, columnWidths[c] < 0 ? 1 : 0);
    }
    // Same coding as the columns: row 1 alone takes the spare height.
    const int rowHeights[] = {40, -1, 30, 0, 0, 40, 30, 10};
    for (int r = 0; r < 8; ++r) {
        grid->setRowMinimumHeight(r, rowHeights[r] > 0 ? rowHeights[r] : 0);
        grid->setRowStretch(r, rowHeights[r] < 0 ? 1 : 0);
    }
    // The lambda takes column before row, the reverse of addWidget: label("Recent Files:", 6, 0,
    // 1) lands in column 6 of row 0.
    auto label = [&](const char* text, int c, int r, int cs) { grid->addWidget(new QLabel(text), r, c, 1, cs); };
    label("Files in Folder: ", 1, 0, 2);
    grid->addWidget(folderField_.textField(), 0, 3, 1, 1);
    grid->addWidget(upFolder_.fxButton(), 0, 4, 1, 1, Qt::AlignRight);
    label("Recent Files:", 6, 0, 1);
    fileList_.list()->setMinimumWidth(300);
    // Spans rows 1 to 3 and columns 1 to 4, beside the recent files, the directories heading and
    // the recent directories stacked in column 6.
    grid->addWidget(fileList_.list(), 1, 1, 3, 4);
    grid->addWidget(recentFiles_.list(), 1, 6, 1, 2);
    label("Recent Directories:", 6, 2, 2);
    grid->addWidget(recentDirs_.list(), 3, 6, 1, 2);
    label("Selected File: ", 1, 5, 2);
    grid->addWidget(selectedField_.textField(), 5, 3, 1, 2);
    grid->addWidget(autoOpen_.checkBox(), 6, 1, 1, 1);
    grid->addWidget(autoOpenLabel_.get(), 6, 2, 1, 2);
    grid->addWidget(ok_.fxButton(), 5, 6, 3, 1);
    grid->addWidget(cancel_.fxButton(), 5, 7, 3, 1);
}

void FX_FileChooserDialog::setVisible(bool flag) { window()->setVisible(flag); }

void FX_FileChooserDialog::updateUI() {
    window()->setWindowTitle(QString::fromStdString(std::string(files_->currentCustomizer().dialogTitle())));
    folderField_.updateUI();
    upFolder_.updateUI();
    fileList_.updateUI();
    selectedField_.updateUI();
    ok_.updateUI();
    cancel_.updateUI();
    recentDirs_.updateUI();
    recentFiles_.updateUI();
    autoOpen_.updateUI();
    // The label is a plain QLabel with no updateUI of its own, so its visibility is set here.
    autoOpenLabel_->setVisible(files_->currentCustomizer().autoOpenAvailable());
}

double FX_FileChooserDialog::getX() const { return window()->x(); }
double FX_FileChooserDialog::getY() const { return window()->y(); }
double FX_FileChooserDialog::getW() const { return window()->width(); }
double FX_FileChooserDialog::getH() const { return window()->height(); }

// Qt's x and y include the window frame but width and height do not. move and resize in
// setDialogGeometry use the same measures, so saved values can be fed back without drift.
void FX_FileChooserDialog::updateZartoSettings(zarto::io::settings::ZartoSettings& settings) const {
    settings.fileChooserX = getX();
    settings.fileChooserY = getY();
    settings.fileChooserWidth = getW();
    settings.fileChooserHeight = getH();
}

void FX_FileChooserDialog::setDialogGeometry(int x, int y, int width, int height) {
    window()->move(x, y);
    window()->resize(width, height);
    // Runs after the move and resize, so the check sees the new place and size.
    app::core::FxScreenPlace::keepOnScreen(*window(), app::core::FxScreenPlace::measuredFrame(*window()));
}

// Blocks until answered. Cancel is the default button, and Escape or closing the box also counts
// as Cancel, so it ends in the last return.
zarto::app::inter::ChooserAnswer FX_FileChooserDialog::askYesNoCancel(const std::string& question) {
    using zarto::app::inter::ChooserAnswer;
    const auto answer =
        QMessageBox::warning(window(), "Brisvale", QString::fromStdString(question),
                             QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Cancel);
    if (answer == QMessageBox::Yes) return ChooserAnswer::yes;
    if (answer == QMessageBox::No) return ChooserAnswer::no;
    return ChooserAnswer::cancel;
}

}  // namespace zartofx::uiBuild::FileChooser
