// The main window base through a test window: what it answers before and
// after the root panel, the caret tick, the keys it hands on, the centre,
// the reopening of the most recent file and the write-back of settings.
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/AppStandIns.h"
#include "support/FakeZrtFormat.h"
#include "support/PanelFakes.h"
#include "support/TempHome.h"
#include "support/TestLogger.h"
#include "zarto/app/core/BookAdapter.h"
#include "zarto/io/settings/ZartoSettings.h"
#include "zarto/sys/actions/Tooltip.h"
#include "zarto/sys/file/FileManager.h"
#include "zarto/sys/util/ZrtFileSystem.h"
#include "zarto/tool/tip/Tool.h"
#include "zartofx/support/FxFakes.h"
#include "zartofx/support/FxWindowFakes.h"
#include "zartofx/uiBuild/FileChooser/FX_FileChooserDialog.h"

namespace zartofx::test {
namespace {

namespace fs = std::filesystem;
using Report = zarto::test::TestLogger::Report;
using zarto::doc::core::makeRef;

// A tip that counts its ticks.
class TickTip : public zarto::test::RecordingTip {
public:
    int ticks = 0;
    void tick() override { ++ticks; }
    zarto::doc::core::Ref<zarto::doc::core::CoreComponent> newClone() const override { return makeRef<TickTip>(); }
};

// Records the keys the window hands to the facade.
class KeyWindow : public TestMainWindow {
public:
    using TestMainWindow::TestMainWindow;
    std::vector<int> keys;
    void keyPressed(const QKeyEvent& e) override {
        keys.push_back(e.key());
        TestMainWindow::keyPressed(e);
    }
};

struct WindowDesk {
    WindowDesk() {
        ensureQtApp();
        zarto::test::Desk::installFakeToolkit();
        zarto::sys::util::ZrtFileSystem::buildZrtFileStructure();
    }
    ~WindowDesk() { zarto::sys::central::AbsToolkitFactory::installProvider(nullptr); }
    WindowDesk(const WindowDesk&) = delete;
    WindowDesk& operator=(const WindowDesk&) = delete;

    // A package file that exists, so that the settings keep it as recent.
    std::string file(const std::string& name) const {
        const fs::path p = home.path() / name;
        std::ofstream(p) << "zip";
        return zarto::io::settings::ZartoSettings::canonicalPath(p.string());
    }
    static void settings(bool autoOpen, const std::vector<std::string>& recent) {
        zarto::io::settings::ZartoSettings s;
        s.autoOpen = autoOpen;
        s.recentFiles = recent;
        ASSERT_TRUE(s.writer().writeToFile());
    }

    zarto::test::TempHome home;
    zarto::test::FakeZrtFormat format;
    StandInBookPanels standIns;
};

TEST(MainWindow, BeforeTheRootPanelAndWithNoPackageNothingIsOpenAndTicksDoNothing) {
    WindowDesk d;
    TestMainWindow bare(d.format, false);
    EXPECT_FALSE(bare.bookOpen());
    EXPECT_EQ(bare.rootPanel(), nullptr);
    EXPECT_EQ(bare.activePack(), nullptr);
    bare.tick();
    bare.buildRootPanel();
    EXPECT_FALSE(bare.bookOpen());
    EXPECT_EQ(bare.activePack(), nullptr);
    bare.tick();
    // The five design flags start off, the editing mode is "Full".
    EXPECT_FALSE(bare.outline() || bare.paragMarker() || bare.partGuidline() || bare.paintChains() ||
                 bare.preserveWidthHeight() || bare.fullEditor());
    EXPECT_EQ(&bare.appSecurity(), zarto::doc::core::AppSecurity::full().get());
    EXPECT_EQ(bare.userActions()->win(), &bare);
    EXPECT_EQ(bare.win(), &bare);
    EXPECT_EQ(bare.rootPanel()->win(), &bare);
}

TEST(MainWindow, ATickReachesTheCurrentTipOfTheActiveAdapterOnly) {
    WindowDesk d;
    TestMainWindow w(d.format);
    d.format.bookPages = {1, 1};
    w.userActions()->openFileAction("/p/a.zrt");
    ASSERT_TRUE(w.bookOpen());
    auto tip = makeRef<TickTip>();
    w.userActions()->tool()->push(*tip);
    w.tick();
    w.tick();
    EXPECT_EQ(tip->ticks, 2);
    // Another book active: its own tool's tip ticks, not this one.
    auto* pack = w.rootPanel()->activePackPanel();
    w.userActions()->activateBookAction(*pack, *pack->tabs()[1]);
    w.tick();
    EXPECT_EQ(tip->ticks, 2);
    // Closed: the tick finds nothing.
    w.userActions()->closeCurrentBook();
    w.tick();
    EXPECT_EQ(tip->ticks, 2);
}

TEST(MainWindow, KeysOfTheWindowGoToTheFacadeOnceEachButNotThoseTypedIntoAField) {
    WindowDesk d;
    KeyWindow w(d.format);
    auto* field = new QLineEdit(w.centerPane());
    auto* plain = new QWidget(w.centerPane());
    plain->setFocusPolicy(Qt::StrongFocus);
    w.stage()->show();
    QApplication::setActiveWindow(w.stage());
    plain->setFocus();
    QTest::keyClick(plain, Qt::Key_A);
    // A key nobody takes goes up to the window, still one key press.
    EXPECT_EQ(w.keys, (std::vector<int>{Qt::Key_A}));
    field->setFocus();
    QTest::keyClick(field, Qt::Key_B);
    EXPECT_EQ(w.keys, (std::vector<int>{Qt::Key_A}));
    EXPECT_EQ(field->text().toStdString(), "b");
    // Another window's keys are not this window's.
    QWidget other;
    other.show();
    QTest::keyClick(&other, Qt::Key_C);
    EXPECT_EQ(w.keys, (std::vector<int>{Qt::Key_A}));
    // With no package the facade takes the key and nothing happens.
    EXPECT_FALSE(w.bookOpen());
}

TEST(MainWindow, TheCentreShowsOneNodeAtATime) {
    WindowDesk d;
    TestMainWindow w(d.format);
    w.stage()->show();
    QWidget a, b;
    w.setCenterPane(&a);
    w.setCenterPane(&a);
    EXPECT_EQ(w.centerNode(), &a);
    EXPECT_EQ(a.parentWidget(), w.centerPane());
    EXPECT_TRUE(a.isVisible());
    w.setCenterPane(&b);
    EXPECT_EQ(w.centerNode(), &b);
    EXPECT_EQ(a.parentWidget(), nullptr);
    EXPECT_FALSE(a.isVisible());
    w.setCenterPane(nullptr);
    EXPECT_EQ(w.centerNode(), nullptr);
    EXPECT_EQ(b.parentWidget(), nullptr);
    EXPECT_EQ(w.centrePaneWidth(), w.centerPane()->width());
}

TEST(MainWindow, TheMostRecentFileReopensWhenAskedAndOnlyItIsTried) {
    using Answer = zarto::test::FakeZrtFormat::ReaderAnswer;
    struct Case {
        const char* what;
        bool autoOpen;
        int recent;  // files in the recent list
        Answer answer;
        int reads;
        bool open;
        std::vector<Report> logged;
    };
    const std::vector<Report> e089 = {{"E089", "Failed to open recent File"}};
    const Case cases[] = {
        {"auto-open off", false, 2, Answer::package, 0, false, {}},
        {"no recent file", true, 0, Answer::package, 0, false, {}},
        {"the first of two opens", true, 2, Answer::package, 1, true, {}},
        {"the first yields no package", true, 2, Answer::nothing, 1, false, e089},
        {"the first throws", true, 2, Answer::throws, 1, false, e089},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WindowDesk d;
        std::vector<std::string> recent;
        for (int i = 0; i < c.recent; ++i) recent.push_back(d.file("r" + std::to_string(i) + ".zrt"));
        WindowDesk::settings(c.autoOpen, recent);
        d.format.readerAnswer = c.answer;
        TestMainWindow w(d.format);
        zarto::test::ScopedTestLogger log;
        w.loadRecentFileIfAuto();
        EXPECT_EQ(d.format.reads, c.reads);
        EXPECT_EQ(w.bookOpen(), c.open);
        // The reader's own report aside, E089 is logged exactly once.
        std::vector<Report> ours;
        for (const auto& r : log.reports())
            if (r.code == "E089") ours.push_back(r);
        EXPECT_EQ(ours, c.logged);
        if (c.open) {
            EXPECT_EQ(w.userActions()->packBuilder()->fileDesc().fullPath(), recent.front());
        }
    }
}

TEST(MainWindow, TheWriteBackKeepsTheRecentListsAndTakesTheWindowsShare) {
    WindowDesk d;
    const std::string recent = d.file("kept.zrt");
    WindowDesk::settings(true, {recent});
    struct GeometryWindow : TestMainWindow {
        using TestMainWindow::TestMainWindow;
        void updateZartoSettings(zarto::io::settings::ZartoSettings& s) override {
            s.consoleX = 7;
            s.mainWindowWidth = 1234;
        }
    } w(d.format);
    w.makeFileManager();
    ASSERT_NE(w.fileChooser(), nullptr);
    static_cast<app::core::FX_AppMainWindow&>(w).updateZartoSettings();
    zarto::io::settings::ZartoSettings back;
    back.read();
    EXPECT_EQ(back.recentFiles, (std::vector<std::string>{recent}));
    EXPECT_TRUE(back.autoOpen);
    EXPECT_EQ(back.consoleX, 7);
    EXPECT_EQ(back.mainWindowWidth, 1234);
    // The chooser wrote its size too (its defaults, as it was never moved).
    EXPECT_GT(back.fileChooserWidth, 0);
}

// The chooser is made when first shown. Until then the write-back keeps the
// place it would have been made at: the stored one, each unusable value
// replaced by its default, and the size the settings always read back
// (1200 x 790, never taken from the file); a show from the file manager then
// makes it there, filled and visible.
TEST(MainWindow, TheChooserIsMadeWhenFirstShownAndTheWriteBackKeepsItsPlaceUntilThen) {
    struct Case {
        double x, y;
        int wantX, wantY;
    };
    for (const Case& c : {Case{300, 200, 300, 200}, Case{0, -5, 500, 500}, Case{640.9, 1e300, 640, 500}}) {
        SCOPED_TRACE(c.x);
        WindowDesk d;
        {
            zarto::io::settings::ZartoSettings s;
            s.fileChooserX = c.x;
            s.fileChooserY = c.y;
            s.fileChooserWidth = 900;
            s.fileChooserHeight = 700;
            ASSERT_TRUE(s.writer().writeToFile());
        }
        TestMainWindow w(d.format);
        w.makeFileManager();
        static_cast<app::core::FX_AppMainWindow&>(w).updateZartoSettings();
        zarto::io::settings::ZartoSettings back;
        back.read();
        EXPECT_EQ(back.fileChooserX, c.wantX);
        EXPECT_EQ(back.fileChooserY, c.wantY);
        EXPECT_EQ(back.fileChooserWidth, 1200);
        EXPECT_EQ(back.fileChooserHeight, 790);

        w.fileManager()->showOpen();
        auto* chooser = w.fileChooser();
        ASSERT_NE(chooser, nullptr);
        EXPECT_TRUE(chooser->window()->isVisible());
        EXPECT_EQ(chooser->window()->windowTitle(), "Open ZRT File");
        EXPECT_EQ(chooser->window()->size(), QSize(1200, 790));
        // Made once: asked again, the same dialog.
        EXPECT_EQ(w.fileChooser(), chooser);
        w.fileManager()->hide();
        EXPECT_FALSE(chooser->window()->isVisible());
    }
}

}  // namespace
}  // namespace zartofx::test
