// The save-as chooser in a real window: run under `xvfb-run -a` with
// QT_QPA_PLATFORM=xcb; skipped offscreen. With ZARTO_SHOT_DIR set the
// window's picture is saved there as 30-chooser.png.
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "support/PanelFakes.h"
#include "support/TestLogger.h"
#include "zarto/sys/file/FileManager.h"
#include "zarto/sys/util/ZrtFileSystem.h"
#include "zartofx/app/fx/FX_Icons.h"
#include "zartofx/support/FxFakes.h"
#include "zartofx/uiBuild/FileChooser/FX_FileChooserDialog.h"

namespace zartofx::uiBuild::FileChooser {
namespace {

namespace fs = std::filesystem;

// Opens the save-as chooser on an X server, fills its folder, recent lists and name field, and
// grabs the window from the screen. The checks cover the row count, the OK button and a picture
// that is not null.
TEST(XvfbFileChooser, TheSaveAsChooserShowsItsFolderListsAndButtons) {
    test::ensureQtApp();
    // platformName is meaningful once the application exists, so ensureQtApp comes first.
    // GTEST_SKIP leaves the test here.
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X server (xvfb-run)";
    app::fx::FX_Icons::init();
    zarto::test::Desk desk;
    zarto::test::ScopedTestLogger log;
    zarto::sys::util::ZrtFileSystem::buildZrtFileStructure();
    const fs::path dir = desk.home.path() / "Books";
    fs::create_directories(dir / "Drafts");
    for (const char* name : {"Harbour Lights.zrt", "Atlas of Birds.zrt", "notes.txt", "cookbook.zrt"})
        std::ofstream(dir / name) << "";
    test::FakeMainWindow window;
    zarto::sys::file::FileManager files{desk.ua};
    FX_FileChooserDialog dialog{window, files};
    dialog.setDialogGeometry(40, 40, 800, 520);
    desk.ua.newPackageAction();
    files.showSaveAs();  // reads the settings file again
    // The recent lists are set after showSaveAs, whose reading of the settings file could
    // otherwise replace them.
    files.settings().recentFiles = {(dir / "Harbour Lights.zrt").string()};
    files.recentDirListDoubleClicked(zarto::sys::file::ZrtFile(dir));
    files.settings().recentDirectories = {dir.string(), desk.home.path().string()};
    // The name goes to the manager and to the field separately, because setText sends no key
    // events.
    files.fileNameTyped("Winter Edition");
    dialog.selectedFileField().textField()->setText("Winter Edition");
    // The grab below needs a window that is on the screen, so the test stops if it never appears.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.window()));
    // Exposed does not yet mean fully painted; the pause runs the event loop so that pending
    // drawing can finish.
    QTest::qWait(300);
    const QImage shown = dialog.window()->screen()->grabWindow(dialog.window()->winId()).toImage();
    if (const char* shots = std::getenv("ZARTO_SHOT_DIR")) shown.save(QString::fromUtf8(shots) + "/30-chooser.png");
    EXPECT_EQ(dialog.fileList().list()->count(), 4);  // Atlas, Drafts, Harbour, cookbook
    EXPECT_TRUE(dialog.okButton().fxButton()->isEnabled());
    EXPECT_FALSE(shown.isNull());
}

}  // namespace
}  // namespace zartofx::uiBuild::FileChooser
