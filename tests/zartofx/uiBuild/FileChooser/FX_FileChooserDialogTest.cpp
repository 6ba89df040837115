// The chooser over the real file manager, fake panels and a temporary home:
// what each use shows, what clicks and keys do, and the OK button's state.
#include "zartofx/uiBuild/FileChooser/FX_FileChooserDialog.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "support/FileText.h"
#include "support/PanelFakes.h"
#include "support/TestLogger.h"
#include "zarto/sys/file/FileManager.h"
#include "zarto/sys/util/ZrtFileSystem.h"
#include "zartofx/support/FxFakes.h"

namespace zartofx::uiBuild::FileChooser {
namespace {

namespace fs = std::filesystem;
using zarto::sys::file::FileManager;
using zarto::sys::file::ZrtFile;

// Drives an FX_FileChooserDialog and the FileManager behind it with synthetic Qt events, then
// reads the outcome from the widgets and from the manager's selection model. The fixture fills a
// folder of a temporary home with three files and one subfolder, and showIn brings a chooser use
// up in that folder. Clicks and keys then travel through the widgets to the manager, whose refresh
// shows in the lists, the fields and the OK button. The state numbers checked are 11 while
// browsing, 12 with a listed file chosen and 13 with a name typed in.
void writeText(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary);
    out << text;
}

// sendEvent delivers at once, so the handlers have finished when this returns and the event can
// live on the stack. The position is given in the widget's own coordinates and mapped to the
// screen for Qt.
void mouse(QWidget* w, QPoint at, QEvent::Type type) {
    QMouseEvent e(type, QPointF(at), QPointF(w->mapToGlobal(at)), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// A click (press, release) or a double click (then a double-click press) on a row.
void clickRow(QListWidget* list, int row, bool twice = false) {
    // visualItemRect answers in viewport coordinates, and the viewport is the widget that takes an
    // item view's mouse events, so the point fits without mapping. The row must exist.
    const QPoint at = list->visualItemRect(list->item(row)).center();
    mouse(list->viewport(), at, QEvent::MouseButtonPress);
    mouse(list->viewport(), at, QEvent::MouseButtonRelease);
    if (twice) {
        // Qt reports the second press of a double click as MouseButtonDblClick in place of a
        // press. The plain click before it is still delivered, so the row's single-click handling
        // runs first.
        mouse(list->viewport(), at, QEvent::MouseButtonDblClick);
        mouse(list->viewport(), at, QEvent::MouseButtonRelease);
    }
}

// The key code stays 0 because a line edit inserts the event's text. Press and release are sent
// for each character, so a handler on either one sees the name grow, as in "r", "re", "rep". The
// events go straight to the field, which therefore needs no keyboard focus.
void type(QLineEdit* field, const QString& text) {
    for (QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(field, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(field, &release);
    }
}

// The texts come in row order, so comparing the result checks the sorting as well as the content.
QStringList items(QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
}

class FX_FileChooserDialogTest : public ::testing::Test {
protected:
    // The members are already built when this body runs, so the dialog exists before the folder
    // and its files do. The tests get their listing later, by entering the folder.
    FX_FileChooserDialogTest() {
        zarto::sys::util::ZrtFileSystem::buildZrtFileStructure();
        dir = desk.home.path() / "p";
        fs::create_directory(dir);
        // The mixed case tests the sort order, and notes.txt tests that files of another type are
        // left out.
        for (const char* name : {"b.zrt", "A.zrt", "notes.txt"}) writeText(dir / name, "");
        fs::create_directory(dir / "Zeta");
        window.stage()->resize(1000, 800);
        dialog.window()->resize(1000, 790);
    }
    // Shows the use in the test folder, as a click on a recent folder would.
    void showIn(zarto::sys::file::AbsFileChooserDialogCustomizer& use) {
        // The use is made current before the chooser is shown. The folder is entered last, so the
        // chooser ends up in dir whatever folder it opened with.
        files.setCurrentCustomizer(use);
        files.show();
        files.recentDirListDoubleClicked(ZrtFile(dir));
    }
    // Gives the first row with exactly this text, or -1 if there is none.
    int rowOf(QListWidget* list, const QString& text) {
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->text() == text) return i;
        return -1;
    }

    // The order of these members matters: files is built from desk.ua, and dialog from window and
    // files. Destruction runs the other way round, so the dialog goes before what it was given.
    zarto::test::Desk desk;
    zarto::test::ScopedTestLogger log;
    test::FakeMainWindow window;
    FileManager files{desk.ua};
    FX_FileChooserDialog dialog{window, files};
    fs::path dir;
};

TEST_F(FX_FileChooserDialogTest, OpenListsTheFolderAndEnablesOkOnlyOnceAFileIsChosen) {
    showIn(files.openCustomizer());
    EXPECT_TRUE(dialog.window()->isVisible());
    EXPECT_EQ(dialog.window()->windowTitle(), "Open ZRT File");
    EXPECT_EQ(dialog.okButton().fxButton()->text(), "Open");
    EXPECT_EQ(dialog.folderField().textField()->text().toStdString(), dir.string());
    QListWidget* list = dialog.fileList().list();
    // Capitals sort before small letters, which puts the folder Zeta between the two files.
    // notes.txt is missing because of its extension.
    EXPECT_EQ(items(list), (QStringList{"A.zrt", "Zeta", "b.zrt"}));
    EXPECT_TRUE(dialog.selectedFileField().textField()->isReadOnly());
    EXPECT_FALSE(dialog.okButton().fxButton()->isEnabled());

    // Keys in the read-only field change nothing.
    type(dialog.selectedFileField().textField(), "x");
    EXPECT_FALSE(dialog.okButton().fxButton()->isEnabled());
    EXPECT_EQ(files.selectionModel().state(), 11);

    clickRow(list, rowOf(list, "Zeta"));  // a folder: still browsing
    EXPECT_FALSE(dialog.okButton().fxButton()->isEnabled());
    clickRow(list, rowOf(list, "b.zrt"));
    EXPECT_EQ(files.selectionModel().state(), 12);
    EXPECT_TRUE(dialog.okButton().fxButton()->isEnabled());
    // The field shows the chosen name without its extension: "b.zrt" becomes "b".
    EXPECT_EQ(dialog.selectedFileField().textField()->text(), "b");
    EXPECT_EQ(list->currentItem()->text(), "b.zrt");

    // A press on the empty area below the rows does nothing.
    mouse(list->viewport(), QPoint(5, list->viewport()->height() - 2), QEvent::MouseButtonPress);
    EXPECT_EQ(files.selectionModel().state(), 12);

    dialog.cancelButton().fxButton()->click();
    EXPECT_FALSE(dialog.window()->isVisible());
}

TEST_F(FX_FileChooserDialogTest, UpFolderAndADoubleClickOnAFolderMoveThroughTheTree) {
    showIn(files.addPagesCustomizer());
    EXPECT_TRUE(dialog.upFolderButton().fxButton()->isEnabled());
    QListWidget* list = dialog.fileList().list();
    // The first click of the pair merely selects Zeta; the double-click press enters it. The
    // folder is empty, hence the count of 0 below.
    clickRow(list, rowOf(list, "Zeta"), true);
    EXPECT_EQ(dialog.folderField().textField()->text().toStdString(), (dir / "Zeta").string());
    EXPECT_EQ(list->count(), 0);
    dialog.upFolderButton().fxButton()->click();
    EXPECT_EQ(dialog.folderField().textField()->text().toStdString(), dir.string());
    // Back in the parent the rows are A.zrt, Zeta and b.zrt, so the add-pages use filters out
    // notes.txt too.
    EXPECT_EQ(list->count(), 3);

    files.recentDirListDoubleClicked(ZrtFile(fs::path("/")));
    EXPECT_FALSE(dialog.upFolderButton().fxButton()->isEnabled());  // one root: nothing above "/"
}

TEST_F(FX_FileChooserDialogTest, OneClickOnARecentFolderEntersIt) {
    writeText(dir / "Zeta" / "inner.zrt", "");
    // The recent list is set by hand and the dialog refreshed directly, without going through
    // files.show().
    files.settings().recentDirectories = {(dir / "Zeta").string(), dir.string()};
    files.setCurrentCustomizer(files.openCustomizer());
    dialog.updateUI();
    QListWidget* recent = dialog.recentDirectoryList().list();
    // An assertion that stops the test, since the clicks below need both rows to exist.
    ASSERT_EQ(items(recent),
              (QStringList{QString::fromStdString((dir / "Zeta").string()), QString::fromStdString(dir.string())}));
    clickRow(recent, 1);
    EXPECT_EQ(dialog.folderField().textField()->text().toStdString(), dir.string());
    EXPECT_EQ(files.selectionModel().state(), 11);
    // Row 0 still leads to Zeta, so entering dir through row 1 has not moved dir to the top of the
    // list.
    clickRow(recent, 0);
    EXPECT_EQ(items(dialog.fileList().list()), (QStringList{"inner.zrt"}));
}

TEST_F(FX_FileChooserDialogTest, ADoubleClickOnAFileRunsOk) {
    showIn(files.openCustomizer());
    QListWidget* list = dialog.fileList().list();
    clickRow(list, rowOf(list, "A.zrt"), true);
    // The open use's OK hides the chooser.
    EXPECT_FALSE(dialog.window()->isVisible());
    // Stops the test if no file is selected, because the next line dereferences the result.
    ASSERT_TRUE(files.selectionModel().selectedFile());
    EXPECT_EQ(files.selectionModel().selectedFile()->path(), dir / "A.zrt");
}

TEST_F(FX_FileChooserDialogTest, SaveAsFollowsEachKeyAndAddsTheExtensionToTheTypedName) {
    // Gives the save a package with one page to write.
    desk.ua.newPackageAction();
    desk.ua.addPageAction();
    files.showSaveAs();
    files.recentDirListDoubleClicked(ZrtFile(dir));
    QLineEdit* field = dialog.selectedFileField().textField();
    EXPECT_FALSE(field->isReadOnly());
    EXPECT_EQ(dialog.okButton().fxButton()->text(), "Save As");
    EXPECT_FALSE(dialog.okButton().fxButton()->isEnabled());

    // CON is a reserved device name on Windows. The model counts it as a typed name, state 13, yet
    // OK stays off, so the state alone does not decide the button.
    type(field, "CON");
    EXPECT_EQ(files.selectionModel().state(), 13);
    EXPECT_FALSE(dialog.okButton().fxButton()->isEnabled());
    // These keys continue the earlier text, so the field now reads "CONSOLE.". CONSOLE itself
    // would be accepted; the final dot is what keeps OK off.
    type(field, "SOLE.");
    EXPECT_FALSE(dialog.okButton().fxButton()->isEnabled());  // trailing dot
    // clear() sends no key event, so it is the keys typed next that carry the new name to the
    // dialog.
    field->clear();
    type(field, "report.zrt");
    EXPECT_TRUE(dialog.okButton().fxButton()->isEnabled());
    // The extension is added even when the user has typed it: "report.zrt" becomes
    // "report.zrt.zrt", while "report" below is saved as "report.zrt".
    EXPECT_EQ(files.selectionModel().existingOrTypedInFile(), (dir / "report.zrt.zrt").string());
    field->clear();
    type(field, "report");
    EXPECT_EQ(field->text(), "report");  // a refresh keeps what was typed
    dialog.okButton().fxButton()->click();
    EXPECT_EQ(zarto::test::fileText(dir / "report.zrt"), desk.format.bytes);
    EXPECT_FALSE(dialog.window()->isVisible());
}

TEST_F(FX_FileChooserDialogTest, AddPagesHidesAutoOpenWhichTheOtherUsesShow) {
    struct Case {
        zarto::sys::file::AbsFileChooserDialogCustomizer* use;
        bool shown;
    };
    // The use that hides the box comes first, so the later cases also prove that the same dialog
    // brings it back.
    for (const Case& c : {Case{&files.addPagesCustomizer(), false}, Case{&files.openCustomizer(), true},
                          Case{&files.saveAsCustomizer(), true}}) {
        showIn(*c.use);
        EXPECT_EQ(dialog.autoOpenCheckBox().checkBox()->isVisible(), c.shown) << c.use->dialogTitle();
        EXPECT_EQ(dialog.autoOpenLabel()->isVisible(), c.shown) << c.use->dialogTitle();
    }
    // A click flips the flag (not written to the file) and the box follows it.
    const bool before = files.settings().autoOpen;
    dialog.autoOpenCheckBox().checkBox()->click();
    EXPECT_EQ(files.settings().autoOpen, !before);
    EXPECT_EQ(dialog.autoOpenCheckBox().checkBox()->isChecked(), !before);
}

TEST_F(FX_FileChooserDialogTest, StoredGeometryIsTruncatedAndUnusableValuesGiveTheDefaults) {
    // One usable and one unusable value for each pair: x 123.9 is cut to 123 and height 600.7 to
    // 600, while y -4.0 falls back to 500 and width 0.0 to 800.
    files.settings().fileChooserX = 123.9;
    files.settings().fileChooserY = -4.0;
    files.settings().fileChooserWidth = 0.0;
    files.settings().fileChooserHeight = 600.7;
    // A second dialog is needed because the fixture's own was built before these settings were
    // changed.
    FX_FileChooserDialog other{window, files};
    EXPECT_EQ(other.window()->x(), 123);
    EXPECT_EQ(other.window()->y(), 500);
    EXPECT_EQ(other.window()->width(), 800);
    EXPECT_EQ(other.window()->height(), 600);
    EXPECT_EQ(other.window()->windowTitle(), "FileChooserDialog");  // until the first refresh
}

TEST_F(FX_FileChooserDialogTest, PlaceAndSizeGoBackIntoTheSettings) {
    dialog.setDialogGeometry(123, 45, 800, 790);
    // A fresh settings object, separate from the manager's, so the values checked below must have
    // come from the dialog.
    zarto::io::settings::ZartoSettings s;
    dialog.updateZartoSettings(s);
    EXPECT_EQ(s.fileChooserX, 123.0);
    EXPECT_EQ(s.fileChooserY, 45.0);
    EXPECT_EQ(s.fileChooserWidth, 800.0);
    EXPECT_EQ(s.fileChooserHeight, 790.0);
}

}  // namespace
}  // namespace zartofx::uiBuild::FileChooser
