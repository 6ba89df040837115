// The console window: its place and size, its fixed labels, and the
// "System Logs" area that every reported failure reaches, from the UI thread
// and from another one.
#include "zartofx/uiBuild/ZartoConsole/ZartoConsoleFX2.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "support/TempHome.h"
#include "zarto/io/settings/ZartoSettings.h"
#include "zarto/sys/central/AbsToolkitFactory.h"
#include "zarto/sys/util/AbsLogger.h"
#include "zarto/sys/util/LogEntry.h"
#include "zarto/sys/util/ZrtFileSystem.h"
#include "zartofx/support/FxFakes.h"
#include "zartofx/sys/fx/ZrtFxFactory.h"

namespace zartofx::uiBuild::ZartoConsole {
namespace {

namespace fs = std::filesystem;
using zarto::doc::core::makeRef;
using zarto::doc::core::Ref;
using zarto::sys::util::AbsLogger;
using zarto::sys::util::LogEntry;

class ConsoleTest : public zarto::test::TempHomeTest {
protected:
    void SetUp() override {
        test::ensureQtApp();
        zarto::sys::central::AbsToolkitFactory::installRunLater(&sys::fx::ZrtFxFactory::runLaterOnUi);
        fs::create_directories(fs::path(zarto::sys::util::ZrtFileSystem::logFile()).parent_path());
    }

    // What the main window passes: 1075 × 769 for a 1210 × 539 window.
    Ref<ZartoConsoleFX2> make(int x = 1450, int y = 480) { return makeRef<ZartoConsoleFX2>(window, x, y, 1075, 769); }
    static std::string areaText(const ZartoConsoleFX2& c) {
        return c.logArea().textArea()->toPlainText().toStdString();
    }
    static std::string logFileText() {
        std::ifstream in(zarto::sys::util::ZrtFileSystem::logFile(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void report(const char* code, const char* message) { AbsLogger::logUserAndFile(LogEntry(code, message)); }
    static std::string shownInArea(std::string text) {
        std::replace(text.begin(), text.end(), '\r', ' ');
        return text;
    }
    // Runs what was handed to the UI thread.
    static void runPosted() {
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    }

    test::FakeMainWindow window;
};

TEST_F(ConsoleTest, IsAHiddenNonModalWindowOfTheMainWindowAtItsPlace) {
    auto c = make();
    QWidget* w = c->window();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle().toStdString(), "Brisvale Console");
    EXPECT_EQ(w->pos(), QPoint(1450, 480));
    EXPECT_EQ(w->size(), QSize(1210, 539));
    EXPECT_TRUE(w->isWindow());
    EXPECT_EQ(w->parentWidget(), window.stage());
    EXPECT_EQ(w->windowModality(), Qt::NonModal);
    EXPECT_FALSE(w->isVisible());

    c->show();
    EXPECT_TRUE(w->isVisible());
    c->setVisible(false);
    EXPECT_FALSE(w->isVisible());
}

// Every heading and row label, with its size and place.
TEST_F(ConsoleTest, HeadingsAndRowLabelsStandAtTheirPlacesAndStayWhenTheWindowIsResized) {
    struct Place {
        std::string text;
        int x, y, points;
    };
    const std::vector<Place> expected = {
        {"Text Property Cascade Levels", 10, 0, 18},
        {"Book", 10, 34, 12},
        {"Part", 10, 64, 12},
        {"Paragraph", 10, 94, 12},
        {"Span", 10, 124, 12},
        {"Part Property Cascade Levels", 10, 150, 18},
        {"Book", 10, 184, 12},
        {"Part", 10, 214, 12},
        {"Page Property Cascade Levels", 10, 240, 18},
        {"Book", 10, 274, 12},
        {"Page", 10, 304, 12},
        {"Geometry Tools", 10, 330, 18},
        {"Aspect Ratio", 10, 364, 12},
        {"Alignment", 10, 394, 12},
        {"Stacking", 10, 424, 12},
        {"Dimensions", 10, 454, 12},
        {"Cinching", 317, 364, 12},
        {"Z Axis", 317, 394, 12},
        {"Editors", 592, 150, 18},
        {"System Logs", 592, 240, 18},
    };
    auto c = make();
    c->show();
    // A heading is 582 wide; a row label 65, or wider where its text needs
    // it, but never cut off.
    auto shownWidth = [](const QLabel& l) {
        if (l.width() < l.sizeHint().width()) return -1;
        return l.width() == 582 ? 582 : std::min(l.width(), 65);
    };
    auto placed = [&] {
        std::multiset<std::pair<std::string, std::vector<int>>> found;
        for (const QLabel* l : c->rootPane().findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
            // The combos' icon labels carry a picture, no text.
            if (!l->text().isEmpty())
                found.insert({l->text().toStdString(),
                              {l->x(), l->y(), l->font().pixelSize(), shownWidth(*l), int(l->font().bold())}});
        return found;
    };
    std::multiset<std::pair<std::string, std::vector<int>>> want;
    for (const Place& p : expected) want.insert({p.text, {p.x, p.y, p.points, p.points == 18 ? 582 : 65, 1}});
    EXPECT_EQ(placed(), want);

    const QPlainTextEdit* area = c->logArea().textArea();
    EXPECT_EQ(area->parentWidget(), &c->rootPane());
    EXPECT_EQ(area->geometry(), QRect(592, 280, 590, 200));
    EXPECT_TRUE(area->isReadOnly());
    EXPECT_TRUE(area->toPlainText().isEmpty());

    c->window()->resize(700, 300);
    QCoreApplication::processEvents();
    EXPECT_EQ(placed(), want);
    EXPECT_EQ(area->geometry(), QRect(592, 280, 590, 200));
}

TEST_F(ConsoleTest, TwoReportedFailuresGiveTwoLinesInTheAreaAndInTheLogFile) {
    auto c = make();
    report("E901", "First failure");
    report("E902", "Second failure");

    // Each line: the code, " :", the time value's text, a carriage return,
    // " :", the message, and the line end; in the order reported.
    const std::string file = logFileText();
    EXPECT_TRUE(std::regex_match(file, std::regex("E901 :\\[Date\\]\\[[0-9]+\\]\r :First failure\n"
                                                  "E902 :\\[Date\\]\\[[0-9]+\\]\r :Second failure\n")))
        << file;
    // The area holds the same two lines, the carriage return shown as a blank.
    const std::string area = areaText(*c);
    EXPECT_EQ(std::count(area.begin(), area.end(), '\n'), 2) << area;
    EXPECT_EQ(area, shownInArea(file));
}

TEST_F(ConsoleTest, ALineFromAnotherThreadReachesTheAreaOnTheUiThread) {
    auto c = make();
    std::thread t([] { report("E903", "From the caret thread"); });
    t.join();
    // The file has it at once; the area only once the UI thread ran the hand-over.
    EXPECT_TRUE(logFileText().ends_with(" :From the caret thread\n"));
    EXPECT_EQ(areaText(*c), "");
    runPosted();
    EXPECT_EQ(areaText(*c), shownInArea(logFileText()));
}

TEST_F(ConsoleTest, ALineHandedOverAfterTheConsoleIsGoneIsDropped) {
    auto c = make();
    std::thread t([] { report("E904", "Late"); });
    t.join();
    c.reset();
    runPosted();  // the task finds no console and does nothing
    EXPECT_TRUE(logFileText().ends_with(" :Late\n"));
}

TEST_F(ConsoleTest, TheLoggerIsTheUsersLogFromConstructionUntilTheConsoleDies) {
    AbsLogger* before = &AbsLogger::userLogger();
    {
        auto c = make();
        EXPECT_EQ(&AbsLogger::userLogger(), &c->logger());
        EXPECT_EQ(c->logger().console(), c.get());
        EXPECT_TRUE(c->logger().isOn());
    }
    EXPECT_EQ(&AbsLogger::userLogger(), before);

    // A logger without a console drops the line; nothing breaks.
    ConsoleLoggerFX alone;
    alone.logln("nowhere");
}

TEST_F(ConsoleTest, TheStoredPlaceIsTheWindowsCurrentOneShownOrClosed) {
    auto c = make(300, 200);
    c->show();
    zarto::io::settings::ZartoSettings s("/nonexistent/brisvale.xml");
    c->updateZartoSettings(s);
    EXPECT_EQ(s.consoleX, 300.0);
    EXPECT_EQ(s.consoleY, 200.0);

    // Moved by the user, then closed with its close box: the new place counts.
    c->window()->move(640, 120);
    c->window()->close();
    c->updateZartoSettings(s);
    EXPECT_EQ(s.consoleX, 640.0);
    EXPECT_EQ(s.consoleY, 120.0);
}

}  // namespace
}  // namespace zartofx::uiBuild::ZartoConsole
