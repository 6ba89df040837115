// The start routine on an empty temporary home folder, and with stored
// settings: where the windows come out, what exists afterwards.
#include "zartofx/uiBuild/BrisVale/ZartoFX.h"

#include <QWidget>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "support/TempHome.h"
#include "zarto/sys/util/AbsLogger.h"
#include "zarto/sys/util/ZrtFileSystem.h"
#include "zartofx/support/FxFakes.h"
#include "zartofx/uiBuild/BrisVale/FX_ZartoFX.h"

namespace zartofx::uiBuild::BrisVale {
namespace {

namespace fs = std::filesystem;
using zarto::sys::util::ZrtFileSystem;

class StartUpTest : public zarto::test::TempHomeTest {
protected:
    void SetUp() override { test::ensureQtApp(); }
    void TearDown() override {
        if (app.mainWindow()) app.mainWindow()->stopCaretThread();
    }
    QWidget stage;
    ZartoFX app;
};

TEST_F(StartUpTest, AFirstRunPlacesTheWindowAtTheDefaultsAndMakesTheHomeTree) {
    ASSERT_FALSE(fs::exists(home.path() / "zarto"));
    zarto::sys::util::AbsLogger::eventLoggerOn = true;  // start-up switches it off
    app.start(stage);
    ASSERT_NE(app.mainWindow(), nullptr);
    EXPECT_TRUE(stage.isVisible());
    EXPECT_EQ(stage.pos(), QPoint(150, 150));
    EXPECT_EQ(stage.size(), QSize(1184, 961));
    EXPECT_EQ(stage.windowTitle().toStdString(), "Brisvale Publisher");
    EXPECT_FALSE(zarto::sys::util::AbsLogger::eventLoggerOn);
    for (const char* folder : {"zarto", "zarto/zrt", "zarto/fonts", "zarto/exports"})
        EXPECT_TRUE(fs::is_directory(home.path() / folder)) << folder;
}

}  // namespace
}  // namespace zartofx::uiBuild::BrisVale
