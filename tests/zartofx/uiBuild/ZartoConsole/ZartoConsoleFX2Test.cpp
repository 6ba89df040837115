// The console window of the started program: where it stands, its headings,
// the "System Logs" area fed by the user's log (also from another thread),
// and the place it leaves in the settings at exit.
#include "zartofx/uiBuild/ZartoConsole/ZartoConsoleFX2.h"

#include <QCoreApplication>
#include <QPlainTextEdit>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "zarto/io/settings/ZartoSettings.h"
#include "zarto/sys/util/LogEntry.h"
#include "zarto/sys/util/ZrtFileSystem.h"
#include "zartofx/uiBuild/BrisVale/CommandsFixture.h"
#include "zartofx/uiBuild/BrisVale/StoredSettings.h"

namespace zartofx::uiBuild::ZartoConsole {
namespace {

using zarto::sys::util::AbsLogger;
using zarto::sys::util::LogEntry;

class ConsoleTest : public test::CommandsFixture {
protected:
    ZartoConsoleFX2& console() const { return *w().console(); }
    std::string area() const { return console().logArea().textArea()->toPlainText().toStdString(); }
};

TEST_F(ConsoleTest, StandsBesideTheWindowAtItsDefaultsWithItsHeadings) {
    QWidget& win = *console().window();
    EXPECT_TRUE(win.isVisible());
    EXPECT_EQ(win.pos(), QPoint(1450, 480));
    EXPECT_EQ(win.size(), QSize(1210, 539));
    EXPECT_EQ(win.windowTitle().toStdString(), "Brisvale Console");
    EXPECT_EQ(win.parentWidget(), top);  // owned by the main window
    EXPECT_FALSE(win.isModal());
    // The headings, where they stand.
    struct Heading {
        const char* text;
        QPoint at;
    };
    const Heading headings[] = {{"Text Property Cascade Levels", {10, 0}},
                                {"Part Property Cascade Levels", {10, 150}},
                                {"Page Property Cascade Levels", {10, 240}},
                                {"Geometry Tools", {10, 330}},
                                {"Editors", {592, 150}},
                                {"System Logs", {592, 240}}};
    for (const Heading& h : headings) {
        QLabel* found = nullptr;
        for (QLabel* l : console().labels())
            if (l->text() == h.text) found = l;
        ASSERT_NE(found, nullptr) << h.text;
        EXPECT_EQ(found->pos(), h.at) << h.text;
        EXPECT_TRUE(found->font().bold()) << h.text;
    }
    EXPECT_EQ(console().labels().size(), 20u);
    QPlainTextEdit* logs = console().logArea().textArea();
    EXPECT_EQ(logs->geometry(), QRect(592, 280, 590, 200));
    EXPECT_TRUE(logs->isReadOnly());
    EXPECT_EQ(area(), "");
    // Resizing the window moves nothing.
    win.resize(700, 300);
    EXPECT_EQ(logs->pos(), QPoint(592, 280));
}

TEST_F(ConsoleTest, TwoReportedFailuresGiveTwoLinesInTheAreaAndTheLogFile) {
    AbsLogger::logUserAndFile(LogEntry("E901", "First failure"));
    AbsLogger::logUserAndFile(LogEntry("E902", "Second failure"));
    // Each line is the code, " :", the time's text, " :" and the message,
    // then the line end; in the order reported, nothing else.
    const std::string text = area();
    EXPECT_EQ(text.rfind("E901 :", 0), 0u) << text;
    EXPECT_NE(text.find(" :First failure\nE902 :"), std::string::npos) << text;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2) << text;
    EXPECT_TRUE(text.ends_with(" :Second failure\n")) << text;
    EXPECT_EQ(text.find("First failure"), text.rfind("First failure"));
    std::ifstream file(zarto::sys::util::ZrtFileSystem::logFile(), std::ios::binary);
    std::stringstream all;
    all << file.rdbuf();
    std::string logged = all.str();
    // The file keeps the time's carriage return, which the area shows as a blank.
    std::replace(logged.begin(), logged.end(), '\r', ' ');
    ASSERT_GE(logged.size(), text.size());
    // The same two lines, once each, at the file's end.
    EXPECT_EQ(logged.substr(logged.size() - text.size()), text);
    EXPECT_EQ(logged.find("E901 :"), logged.rfind("E901 :"));
}

// A line reported on another thread is appended on the UI thread, by the
// run-later call, and only there.
TEST_F(ConsoleTest, ALineFromAnotherThreadArrivesThroughTheUiThread) {
    std::thread other([] { AbsLogger::logUserAndFile(LogEntry("E903", "From the caret thread")); });
    other.join();
    EXPECT_EQ(area(), "");  // not yet: it waits for the UI thread
    QCoreApplication::processEvents();
    const std::string text = area();
    EXPECT_EQ(text.rfind("E903 :", 0), 0u) << text;
    EXPECT_TRUE(text.ends_with(" :From the caret thread\n")) << text;
}

TEST_F(ConsoleTest, ALoggerWithoutAConsoleDropsItsLines) {
    ConsoleLoggerFX lone;
    EXPECT_TRUE(lone.isOn());
    lone.logln("nowhere");
    EXPECT_EQ(area(), "");
}

// Moved and then closed with its close box (which only hides it), the
// console's place still goes into the settings at exit.
TEST_F(ConsoleTest, ExitStoresWhereTheConsoleWasMoved) {
    console().window()->move(300, 200);
    console().window()->close();
    EXPECT_FALSE(console().window()->isVisible());
    choose<BrisVale::FX_ExitAction>();
    ASSERT_TRUE(w().exited());
    zarto::io::settings::ZartoSettings back;
    back.read();
    EXPECT_EQ(back.consoleX, 300.0);
    EXPECT_EQ(back.consoleY, 200.0);
}

class StoredConsoleTest : public test::CommandsFixture {
protected:
    void SetUp() override {
        test::StoredSettings stored;
        stored.consoleX = "300.7";
        stored.consoleY = "-4.0";
        stored.write();
        CommandsFixture::SetUp();
    }
};

TEST_F(StoredConsoleTest, AStoredPlaceIsTruncatedAndABadOneGivesItsDefault) {
    EXPECT_EQ(w().console()->window()->pos(), QPoint(300, 480));
}

}  // namespace
}  // namespace zartofx::uiBuild::ZartoConsole
