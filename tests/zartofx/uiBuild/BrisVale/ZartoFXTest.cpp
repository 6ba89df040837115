// The start routine on an empty temporary home folder, and with stored
// settings: where the windows come out, what exists afterwards.
#include "zartofx/uiBuild/BrisVale/ZartoFX.h"

#include <QCoreApplication>
#include <QWidget>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "support/TempHome.h"
#include "zarto/io/settings/ZartoSettings.h"
#include "zarto/sys/actions/PackageBuilder.h"
#include "zarto/sys/central/AbsToolkitFactory.h"
#include "zarto/sys/util/AbsLogger.h"
#include "zarto/sys/util/FileDesc.h"
#include "zarto/sys/util/ZrtFileSystem.h"
#include "zartofx/app/core/FX_AppBookPanel.h"
#include "zartofx/support/FxFakes.h"
#include "zartofx/sys/fx/FX_ZrtCanvas.h"
#include "zartofx/sys/fx/ZrtFxFactory.h"
#include "zartofx/uiBuild/BrisVale/FX_ZartoFX.h"
#include "zartofx/uiBuild/BrisVale/StoredSettings.h"

namespace zartofx::uiBuild::BrisVale {
namespace {

namespace fs = std::filesystem;
using zarto::sys::util::ZrtFileSystem;

class StartUpTest : public zarto::test::TempHomeTest {
protected:
    void SetUp() override { test::ensureQtApp(); }
    void TearDown() override {
        if (app.mainWindow())
            app.mainWindow()->stopCaretThread();
        else
            delete top;
    }
    // The window takes it over.
    QWidget* const top = new QWidget;
    QWidget& stage = *top;
    ZartoFX app;
};

TEST_F(StartUpTest, AFirstRunPlacesTheWindowAtTheDefaultsAndMakesTheHomeTree) {
    ASSERT_FALSE(fs::exists(home.path() / "zarto"));
    zarto::sys::util::AbsLogger::eventLoggerOn = true;  // start-up switches it off
    testing::internal::CaptureStdout();
    app.start(top);
    app.mainWindow()->updateUI();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");  // no recorder lines
    ASSERT_NE(app.mainWindow(), nullptr);
    EXPECT_TRUE(stage.isVisible());
    EXPECT_EQ(stage.pos(), QPoint(150, 150));
    EXPECT_EQ(stage.size(), QSize(1184, 961));
    EXPECT_EQ(stage.windowTitle().toStdString(), "Brisvale Publisher");
    EXPECT_FALSE(zarto::sys::util::AbsLogger::eventLoggerOn);
    EXPECT_TRUE(app.mainWindow()->fullEditor());
    EXPECT_TRUE(app.mainWindow()->caretThreadRunning());
    for (const char* folder : {"zarto", "zarto/zrt", "zarto/fonts", "zarto/exports"})
        EXPECT_TRUE(fs::is_directory(home.path() / folder)) << folder;
}

// What the file says, value by value: x 10.9 gives 10, the rest their defaults.
TEST_F(StartUpTest, StoredValuesPlaceTheWindowAndBadOnesGiveTheirDefaults) {
    test::StoredSettings stored;
    stored.mainX = "10.9";
    stored.mainY = "-5.0";
    stored.mainWidth = "NaN";
    stored.mainHeight = "800.0";
    stored.write();
    app.start(top);
    EXPECT_EQ(stage.pos(), QPoint(10, 150));
    EXPECT_EQ(stage.size(), QSize(1184, 761));
}

// Exit writes the outer geometry back (the stored one, so nothing drifts
// from start to start) and keeps the recent lists and auto-open as they are.
TEST_F(StartUpTest, ExitWritesTheGeometryBackAndKeepsTheRecents) {
    const fs::path recent = home.path() / "kept.zrt";
    std::ofstream(recent) << "x";
    test::StoredSettings stored;
    stored.recentFile = recent.string();
    stored.recentFolder = home.path().string();
    stored.mainX = "40.0";
    stored.mainY = "60.0";
    stored.mainWidth = "1000.0";
    stored.mainHeight = "800.0";
    stored.write();
    app.start(top);
    EXPECT_TRUE(app.mainWindow()->caretThreadRunning());
    stage.move(70, 90);
    app.mainWindow()->exitApp();
    EXPECT_TRUE(app.mainWindow()->exited());
    EXPECT_FALSE(app.mainWindow()->caretThreadRunning());  // stopped and joined before the end
    EXPECT_FALSE(stage.isVisible());

    zarto::io::settings::ZartoSettings back;
    back.read();
    EXPECT_EQ(back.mainWindowX, 70.0);
    EXPECT_EQ(back.mainWindowY, 90.0);
    EXPECT_EQ(back.mainWindowWidth, 1000.0);
    EXPECT_EQ(back.mainWindowHeight, 800.0);
    ASSERT_EQ(back.recentFiles.size(), 1u);
    EXPECT_EQ(back.recentFiles[0], fs::weakly_canonical(recent).string());
    EXPECT_FALSE(back.autoOpen);
}

// The close button is consumed and runs Exit: with nothing to save the
// program ends at once and the settings hold the geometry.
TEST_F(StartUpTest, TheCloseButtonActsAsExit) {
    app.start(top);
    EXPECT_FALSE(stage.close());  // consumed: the toolkit does not close it by itself
    EXPECT_TRUE(app.mainWindow()->exited());
    zarto::io::settings::ZartoSettings back;
    back.read();
    EXPECT_EQ(back.mainWindowX, 150.0);
    EXPECT_EQ(back.mainWindowWidth, 1200.0);
    EXPECT_EQ(back.mainWindowHeight, 1000.0);
}

// With auto-open and a readable most recent package the program starts with
// it open, its path in the title; a recent file that is not a package leaves
// none open and the title plain.
TEST_F(StartUpTest, AutoOpenReopensTheMostRecentPackageWithItsPathInTheTitle) {
    sys::fx::ZrtFxFactory::install();
    auto builder = zarto::sys::actions::PackageBuilder::newPackageBuilder(
        true, zarto::sys::central::AbsToolkitFactory::newFactory());
    ASSERT_TRUE(builder->saveToFileZip(zarto::sys::util::FileDesc(home.path().string(), "report", "zrt")));
    const std::string file = fs::weakly_canonical(home.path() / "report.zrt").string();
    test::StoredSettings stored;
    stored.recentFile = file;
    stored.recentFolder = home.path().string();
    stored.autoOpen = "YES";
    stored.write();
    app.start(top);
    EXPECT_TRUE(app.mainWindow()->bookOpen());
    EXPECT_EQ(stage.windowTitle().toStdString(), "Brisvale Publisher - " + file);
    // The package's view fills the centre and shows its page.
    QWidget* shown = app.mainWindow()->centerNode();
    ASSERT_NE(shown, nullptr);
    QCoreApplication::processEvents();
    EXPECT_TRUE(shown->isVisible());
    EXPECT_GT(shown->width(), 1000);
    EXPECT_GT(shown->height(), 800);
    auto* book = dynamic_cast<app::core::FX_AppBookPanel*>(app.mainWindow()->rootPanel()->activeBookPanel());
    ASSERT_NE(book, nullptr);
    const QImage& image = book->canvas()->backingImage();
    int white = 0;
    for (int y = 0; y < image.height(); y += 4)
        for (int x = 0; x < image.width(); x += 4) white += image.pixel(x, y) == qRgb(255, 255, 255);
    EXPECT_GT(white, 1000);  // the page, drawn
}

TEST_F(StartUpTest, AnAutoOpenThatFailsStartsWithNoPackage) {
    const fs::path notAPackage = home.path() / "broken.zrt";
    std::ofstream(notAPackage) << "not a zip";
    test::StoredSettings stored;
    stored.recentFile = notAPackage.string();
    stored.recentFolder = home.path().string();
    stored.autoOpen = "YES";
    stored.write();
    app.start(top);
    EXPECT_FALSE(app.mainWindow()->bookOpen());
    EXPECT_EQ(stage.windowTitle().toStdString(), "Brisvale Publisher");
}

}  // namespace
}  // namespace zartofx::uiBuild::BrisVale
