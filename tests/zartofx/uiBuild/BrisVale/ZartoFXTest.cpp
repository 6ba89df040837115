// The start routine on an empty temporary home folder, and with stored
// settings: where the windows come out, what exists afterwards.
#include "zartofx/uiBuild/BrisVale/ZartoFX.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "support/TempHome.h"
#include "zarto/app/core/AbsBookView.h"
#include "zarto/app/core/BookAdapter.h"
#include "zarto/doc/core/part/Cell.h"
#include "zarto/doc/core/part/EllipsePart.h"
#include "zarto/doc/core/part/RectPart.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/doc/core/tree/CorePage.h"
#include "zarto/io/settings/ZartoSettings.h"
#include "zarto/sys/actions/PackageBuilder.h"
#include "zarto/sys/central/AbsToolkitFactory.h"
#include "zarto/sys/util/AbsLogger.h"
#include "zarto/sys/util/FileDesc.h"
#include "zarto/sys/util/ZrtFileSystem.h"
#include "zartofx/app/act/FX_AppScrollBar.h"
#include "zartofx/app/core/FX_AppBookPanel.h"
#include "zartofx/app/core/FxScreenPlace.h"
#include "zartofx/support/FxFakes.h"
#include "zartofx/sys/fx/FX_ZrtCanvas.h"
#include "zartofx/sys/fx/ZrtFxFactory.h"
#include "zartofx/uiBuild/BrisVale/FX_ZartoFX.h"
#include "zartofx/uiBuild/BrisVale/StoredSettings.h"
#include "zartofx/uiBuild/FileChooser/FX_FileChooserDialog.h"
#include "zartofx/uiBuild/ZartoConsole/ZartoConsoleFX2.h"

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

// On a 1280 x 800 screen the stored places (the main window's default 150,
// 150, 1200 x 1000, the console at 1450, 480, the chooser at 500, 500 and
// 1200 x 790) are moved to lie within it, only the main window's height cut
// to the screen's; exit stores the places the windows are shown at.
TEST_F(StartUpTest, OnASmallScreenEveryWindowOpensWithinItAndExitStoresWhereTheyAre) {
    using app::core::FxScreenPlace;
    FxScreenPlace::useScreens(FxScreenPlace::Screens{{QRect(0, 0, 1280, 800)}, 0});
    struct Restore {
        ~Restore() { app::core::FxScreenPlace::useScreens(std::nullopt); }
    } restore;
    test::StoredSettings stored;
    stored.write();
    app.start(top);
    const QRect screen(0, 0, 1280, 800);
    EXPECT_EQ(QRect(stage.pos(), app.mainWindow()->outerWindowSize()), QRect(80, 0, 1200, 800));
    QWidget* console = app.mainWindow()->console()->window();
    ASSERT_TRUE(console->isVisible());
    // The console of 1210 x 539 stored at 1450, 480 comes out at 70, 261 (the offscreen
    // platform adds a frame of its own, 2 pixels a side, once it is shown).
    EXPECT_LE(std::abs(console->x() - 70), 2);
    EXPECT_LE(std::abs(console->y() - 261), 2);
    EXPECT_TRUE(screen.contains(console->geometry()));
    QWidget* chooser = app.mainWindow()->fileChooser()->window();
    EXPECT_EQ(chooser->geometry(), QRect(80, 10, 1200, 790));

    app.mainWindow()->exitApp();
    zarto::io::settings::ZartoSettings back;
    back.read();
    EXPECT_EQ(back.mainWindowX, 80.0);
    EXPECT_EQ(back.mainWindowY, 0.0);
    EXPECT_EQ(back.mainWindowWidth, 1200.0);
    EXPECT_EQ(back.mainWindowHeight, 800.0);
    EXPECT_EQ(back.consoleX, double(console->x()));
    EXPECT_EQ(back.consoleY, double(console->y()));
    EXPECT_EQ(back.fileChooserX, 80.0);
    EXPECT_EQ(back.fileChooserY, 10.0);
    EXPECT_EQ(back.fileChooserWidth, 1200.0);
    EXPECT_EQ(back.fileChooserHeight, 790.0);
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

// A reopened package shows its first page whatever it holds: bare or with
// shapes and cells, one page or a thousand (fitted whole, those would shrink
// below a pixel and nothing of them be drawn).
struct ReopenCase {
    const char* name;
    int pages;
    bool shapes;
};

class ReopenedPackageTest : public StartUpTest, public testing::WithParamInterface<ReopenCase> {};

TEST_P(ReopenedPackageTest, ShowsItsFirstPage) {
    const ReopenCase& c = GetParam();
    sys::fx::ZrtFxFactory::install();
    auto builder = zarto::sys::actions::PackageBuilder::newPackageBuilder(
        true, zarto::sys::central::AbsToolkitFactory::newFactory());
    auto& book = static_cast<zarto::doc::core::CoreBook&>(*builder->package()->children().first());
    for (int p = 0; p < c.pages; ++p) {
        zarto::doc::core::CorePage& page = p == 0 ? book.pageFrameAt(0) : book.addNewPage();
        if (!c.shapes) continue;
        for (int i = 0; i < 4; ++i) page.add(zarto::doc::core::RectPart::brandNew(10.0 * i, 20.0 + i, 110.0 + i, 70.5));
        page.add(zarto::doc::core::EllipsePart::brandNew(5, 5, 55, 35.25));
        page.add(zarto::doc::core::Cell::brandNew(300, 300, 400, 500));
        page.add(zarto::doc::core::Cell::brandNew(300, 520, 400, 700));
    }
    ASSERT_TRUE(builder->saveToFileZip(zarto::sys::util::FileDesc(home.path().string(), "reopened", "zrt")));
    test::StoredSettings stored;
    stored.recentFile = fs::weakly_canonical(home.path() / "reopened.zrt").string();
    stored.recentFolder = home.path().string();
    stored.autoOpen = "YES";
    stored.write();
    app.start(top);
    ASSERT_TRUE(app.mainWindow()->bookOpen());
    QCoreApplication::processEvents();
    auto* panel = dynamic_cast<app::core::FX_AppBookPanel*>(app.mainWindow()->rootPanel()->activeBookPanel());
    ASSERT_NE(panel, nullptr);
    zarto::app::core::BookAdapter* adapter = panel->activeAdapter();
    ASSERT_NE(adapter, nullptr);
    // The whole-book view, a new book's own, at its top: page 1 stands there.
    EXPECT_EQ(adapter->view()->viewType(), 5);
    EXPECT_EQ(adapter->adapterBoundary().scrollY, 0.0);
    // Page 1 covers at least 8 by 8 white pixels in the top rows of the canvas.
    const QImage& image = panel->canvas()->backingImage();
    const double pageTop = adapter->boundary().y();
    ASSERT_GE(pageTop, 0.0);
    int white = 0;
    for (int y = 0; y < std::min(image.height(), static_cast<int>(pageTop) + 40); ++y)
        for (int x = 0; x < image.width(); ++x) white += image.pixel(x, y) == qRgb(255, 255, 255);
    EXPECT_GE(white, 64);
}

INSTANTIATE_TEST_SUITE_P(Packages, ReopenedPackageTest,
                         testing::Values(ReopenCase{"OneBarePage", 1, false}, ReopenCase{"OnePageWithShapes", 1, true},
                                         ReopenCase{"ThousandBarePages", 1000, false},
                                         ReopenCase{"ThousandPagesWithShapes", 1000, true}),
                         [](const testing::TestParamInfo<ReopenCase>& i) { return std::string(i.param.name); });

// With the recorder on, opening a package writes the window line: the
// window's outer place and size, the centre pane from (0, 0), then the
// active book panel's parts in whole pixels. The book panel answers the
// centre pane's size; with two books the tab pane stands for "tab", with one
// the book panel itself.
TEST_F(StartUpTest, OpeningAPackageWithTheRecorderOnWritesTheWindowLine) {
    sys::fx::ZrtFxFactory::install();
    for (const int books : {1, 2}) {
        SCOPED_TRACE(books);
        auto builder = zarto::sys::actions::PackageBuilder::newPackageBuilder(
            true, zarto::sys::central::AbsToolkitFactory::newFactory());
        if (books == 2) {
            auto second = zarto::doc::core::CoreBook::brandNew();
            second->addNewPage();
            builder->package()->add(second);
        }
        const std::string name = "rec" + std::to_string(books);
        ASSERT_TRUE(builder->saveToFileZip(zarto::sys::util::FileDesc(home.path().string(), name, "zrt")));
        if (!app.mainWindow()) app.start(top);
        QCoreApplication::processEvents();
        zarto::sys::util::AbsLogger::eventLoggerOn = true;
        testing::internal::CaptureStdout();
        app.mainWindow()->ua().openFileAction((home.path() / (name + ".zrt")).string());
        const std::string out = testing::internal::GetCapturedStdout();
        zarto::sys::util::AbsLogger::eventLoggerOn = false;

        auto* panel = dynamic_cast<app::core::FX_AppBookPanel*>(app.mainWindow()->rootPanel()->activeBookPanel());
        ASSERT_NE(panel, nullptr);
        const QWidget* canvas = panel->canvas();
        const QWidget* grid = panel->fxNode();
        const QWidget* centre = app.mainWindow()->centerPane();
        const QWidget* tab = books == 2 ? app.mainWindow()->centerNode() : grid;
        const QWidget* xBar = panel->scrollBarX()->fxNode();
        const QWidget* yBar = panel->scrollBarY()->fxNode();
        auto pair = [](const char* label, int value) { return std::string(label) + "," + std::to_string(value) + ","; };
        const std::string want =
            "Header,ID,1,book," + name + ".zrt,X,150,Y,150,W,1200,H,1000,RX,0,RY,0," + pair("RW", centre->width()) +
            pair("RH", centre->height()) + pair("CW", canvas->width()) + pair("CH", canvas->height()) +
            pair("tab_W", tab->width()) + pair("tab_H", tab->height()) + pair("bookPanel_W", centre->width()) +
            pair("bookPanel_H", centre->height()) + pair("xBar_W", xBar->width()) + pair("xBar_H", xBar->height()) +
            pair("yBar_W", yBar->width()) + pair("yBar_H", yBar->height()) + "FX;\n";
        EXPECT_EQ(out, want);
        // The parts lie inside one another as the window shows them.
        EXPECT_GT(canvas->width(), 1000);
        EXPECT_EQ(xBar->width(), canvas->width());
        EXPECT_EQ(yBar->height(), canvas->height());
        EXPECT_EQ(grid->width(), canvas->width() + yBar->width());
        if (books == 2) {
            EXPECT_GT(tab->height(), grid->height());  // the tab row on top
            EXPECT_NE(tab, grid);
        }
    }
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

// The window lock and the stage lock are always taken window first: while
// the start holds the stage for the first show it holds the window lock
// too, as the window's refresh does. Another thread tries both at that
// moment.
TEST_F(StartUpTest, WhoeverHoldsTheStageLockHoldsTheWindowLock) {
    struct AtShow : QObject {
        ZartoFX* app = nullptr;
        int shows = 0;
        bool windowFree = false, stageFree = false;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() != QEvent::Show || shows++ > 0) return false;
            FX_ZartoFX* w = app->mainWindow();
            std::thread([&] {
                windowFree = w->uiLock()->try_lock();
                if (windowFree) w->uiLock()->unlock();
                stageFree = w->stageLock().try_lock();
                if (stageFree) w->stageLock().unlock();
            }).join();
            return false;
        }
    } probe;
    probe.app = &app;
    top->installEventFilter(&probe);
    app.start(top);
    top->removeEventFilter(&probe);
    ASSERT_GT(probe.shows, 0);
    EXPECT_FALSE(probe.stageFree);
    EXPECT_FALSE(probe.windowFree);
}

}  // namespace
}  // namespace zartofx::uiBuild::BrisVale
