/*
 * Checks how a report travels through the loggers: an entry is turned into one text line, goes to
 * the current user logger and to the log file, and may be held back on its thread by a LogHold.
 * The switches and the user logger are static state shared by the whole test program, so a test
 * that changes them puts them back before it ends. Output is read back in three ways: from a
 * scoped logger standing in as user logger, from the log file in a temporary home, and from a
 * temporary stream.
 */
#include "zarto/sys/util/AbsLogger.h"

#include <cstdio>
#include <filesystem>
#include <set>
#include <thread>

#include <gtest/gtest.h>

#include "support/DebugText.h"
#include "support/FileText.h"
#include "support/TempHome.h"
#include "support/TestLogger.h"
#include "zarto/app/core/EventLogger.h"
#include "zarto/doc/core/tree/Node.h"
#include "zarto/sys/util/LogEntry.h"
#include "zarto/sys/util/NumberText.h"
#include "zarto/sys/util/ZrtFileSystem.h"

namespace fs = std::filesystem;
using namespace zarto::sys::util;
using zarto::doc::core::CoreComponent;
using zarto::test::ScopedTestLogger;

namespace {

// Expected text of an entry's time, built from the id its time object carries: id 12034 gives
// [Date][34]. Ids depend on what ran before, so a fixed text would not match.
std::string timeText(const LogEntry& e) { return "[Date][" + NumberText::intText(e.time()->oid() % 1000) + "]\r"; }

// A home folder with the zarto tree, as after start-up.
class LogFileTest : public zarto::test::TempHomeTest {
protected:
    // Runs after the base class constructor and before the test body, so the folder for the log
    // exists by the first report.
    LogFileTest() { ZrtFileSystem::buildZrtFileStructure(); }
    std::string logText() const { return zarto::test::fileText(ZrtFileSystem::logFile()); }
};

// Reads what a stream logger wrote into a temporary file.
class TempStream {
public:
    TempStream() : f_(std::tmpfile()) {}
    // Closing also deletes the file, as std::tmpfile promises. A logger writing to it must not be
    // used after this.
    ~TempStream() { std::fclose(f_); }
    std::FILE* get() const { return f_; }
    std::string text() const {
        std::fflush(f_);
        std::rewind(f_);
        std::string s;
        // The result stays an int until it is compared with EOF; as a char, a 0xFF byte could pass
        // for the end of the file.
        for (int c; (c = std::fgetc(f_)) != EOF;) s.push_back(static_cast<char>(c));
        return s;
    }

private:
    std::FILE* f_;
};

// The least a Node needs to be instantiated. Its clone is null, so it suits only tests that never
// copy it.
class Orphan : public zarto::doc::core::Node {
public:
    zarto::doc::core::Ref<CoreComponent> newClone() const override { return nullptr; }
};

}  // namespace

TEST(AbsLogger, SwitchesAndLoggersAtStart) {
    EXPECT_FALSE(AbsLogger::eventLoggerOn);
    EXPECT_TRUE(AbsLogger::fileLoggerOn);
    EXPECT_TRUE(AbsLogger::streamLoggerOn);
    EXPECT_EQ(AbsLogger::lineSeparator, "\n");
    EXPECT_EQ(&AbsLogger::userLogger(), &AbsLogger::fileLogger());
    EXPECT_FALSE(AbsLogger::eventLogger().isOn());
    EXPECT_TRUE(AbsLogger::fileLogger().isOn());
    EXPECT_TRUE(AbsLogger::streamLogger().isOn());
    EXPECT_FALSE(AbsLogger::streamLogger().consistencyOn);
    EXPECT_FALSE(AbsLogger::eventLogger().consistencyOn);
}

TEST(AbsLogger, UserLoggerCanBeReplacedAndRestored) {
    AbsLogger* fileLogger = &AbsLogger::fileLogger();
    {
        ScopedTestLogger log;
        EXPECT_EQ(&AbsLogger::userLogger(), &log);
        {
            ScopedTestLogger inner;
            EXPECT_EQ(&AbsLogger::userLogger(), &inner);
        }
        EXPECT_EQ(&AbsLogger::userLogger(), &log);
    }
    EXPECT_EQ(&AbsLogger::userLogger(), fileLogger);
    EXPECT_EQ(AbsLogger::setUserLogger(nullptr), fileLogger);  // null means the file logger
    EXPECT_EQ(&AbsLogger::userLogger(), fileLogger);
}

TEST(LogHold, HeldReportsComeOutInTheirOrderOnReleaseOrNotAtAll) {
    using Report = zarto::test::TestLogger::Report;
    ScopedTestLogger log;
    {
        // Never released, so it discards its own report and also the one the inner hold passes on
        // to it.
        LogHold dropped;
        AbsLogger::logUserAndFile(LogEntry("E033", "one"));
        {
            LogHold inner;
            AbsLogger::logUserAndFile(LogEntry("E037", "two"));
            inner.release();  // into the hold around it
        }
        EXPECT_TRUE(log.reports().empty());
    }
    EXPECT_TRUE(log.reports().empty());
    {
        LogHold kept;
        AbsLogger::logUserAndFile(LogEntry("E033", "three"));
        // Another thread's reports are not held.
        std::thread([] { AbsLogger::logUserAndFile(LogEntry("E004", "elsewhere")); }).join();
        // The join above ensures the other thread's report has arrived, while "three" is still
        // held.
        EXPECT_EQ(log.reports(), (std::vector<Report>{{"E004", "elsewhere"}}));
        AbsLogger::logUserAndFile(LogEntry("E011", "four"));
        // Passes on "three" and "four" in the order they were logged, behind "elsewhere", which
        // was never held. The second release below must not repeat them.
        kept.release();
        AbsLogger::logUserAndFile(LogEntry("E029", "after"));
        kept.release();  // once only
    }
    EXPECT_EQ(log.reports(),
              (std::vector<Report>{{"E004", "elsewhere"}, {"E033", "three"}, {"E011", "four"}, {"E029", "after"}}));
}

TEST(LogEntry, LineCarriesCodeTimeDebugTextAndMessage) {
    const LogEntry e("E033", "Failed to prase double number in ZRT file exception");
    EXPECT_DEBUG_TEXT(AbsLogger::entryLine(e),
                      "E033 :" + timeText(e) + " :Failed to prase double number in ZRT file exception");
    EXPECT_DEBUG_TEXT(e.time()->toString(), timeText(e));

    const LogEntry empty("W117", "");
    EXPECT_DEBUG_TEXT(AbsLogger::entryLine(empty), "W117 :" + timeText(empty) + " :");
    // A missing code or message is printed as the word null, while the empty message above leaves
    // nothing after the colon.
    const LogEntry none(std::nullopt, std::nullopt);
    EXPECT_DEBUG_TEXT(AbsLogger::entryLine(none), "null :" + timeText(none) + " :null");
}

TEST(LogEntry, ConsecutiveEntriesCarryConsecutiveTimeIdsWrappingAt1000) {
    // Move the counter forward to the next id ending in 999.
    const int32_t next = CoreComponent::peekOidCounter();
    // With next at 1234 the step is (999 - 234 + 1000) % 1000 = 765, giving 1999; an id already
    // ending in 999 moves by 0. The two entries must then be made with no other id taken in
    // between.
    CoreComponent::setOidCounterForTesting(next + (999 - next % 1000 + 1000) % 1000);
    const LogEntry a("E001", "a");
    const LogEntry b("E002", "b");
    EXPECT_EQ(timeText(a), "[Date][999]\r");
    EXPECT_EQ(timeText(b), "[Date][0]\r");
}

// The user logger is still the file logger here, so the same entry is written once for each role.
TEST_F(LogFileTest, BeforeTheConsoleExistsEachReportReachesTheFileTwice) {
    const LogEntry e("E004", "Read failed");
    AbsLogger::logUserAndFile(e);
    const std::string line = "E004 :" + timeText(e) + " :Read failed\n";
    EXPECT_DEBUG_TEXT(logText(), line + line);
}

TEST_F(LogFileTest, WithAUserLoggerEachReportReachesTheFileOnce) {
    ScopedTestLogger log;
    const LogEntry e("W117", "Font replaced");
    AbsLogger::logUserAndFile(e);
    const std::string line = "W117 :" + timeText(e) + " :Font replaced";
    EXPECT_DEBUG_TEXT(logText(), line + "\n");
    // An assertion that stops the test, because the next line indexes the list.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_DEBUG_TEXT(log.lines()[0], line);

    AbsLogger::logEntry(AbsLogger::fileLogger(), e);  // appended, not replaced
    EXPECT_DEBUG_TEXT(logText(), line + "\n" + line + "\n");
}

TEST_F(LogFileTest, FileLoggerSwitchedOffWritesNothing) {
    AbsLogger::fileLoggerOn = false;
    AbsLogger::fileLogger().logln("lost");
    AbsLogger::fileLoggerOn = true;
    // The folder is there, so a missing file shows that the switched-off logger does not even
    // create one.
    EXPECT_FALSE(fs::exists(ZrtFileSystem::logFile()));
}

TEST_F(LogFileTest, TwoThreadsLoggingAtOnceLoseNoLine) {
    constexpr int kLines = 300;
    // Each line is unique, a0 to a299 and b0 to b299, so a lost line leaves fewer than 600 entries
    // in the set.
    auto run = [](char who) {
        for (int i = 0; i < kLines; ++i) AbsLogger::fileLogger().logln(std::string(1, who) + NumberText::intText(i));
    };
    std::thread a(run, 'a');
    std::thread b(run, 'b');
    a.join();
    b.join();
    std::set<std::string> seen;
    std::string text = logText();
    size_t start = 0;
    for (size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1)
        seen.insert(text.substr(start, nl - start));
    // The loop leaves start just past the last line end, which equals the size only if no
    // unfinished text follows.
    EXPECT_EQ(start, text.size());  // every line complete
    EXPECT_EQ(seen.size(), 2u * kLines);
}

TEST(AbsLoggerNoHome, LoggingIntoAMissingHomeLeavesNoFile) {
    zarto::test::TempHome home;
    const fs::path missing = home.path() / "gone";
    setenv("HOME", missing.c_str(), 1);
    // The reset follows the change of HOME, here and below, so that paths are worked out from the
    // new value.
    ZrtFileSystem::resetForTesting();
    EXPECT_NO_THROW(AbsLogger::logUserAndFile(LogEntry("E005", "Write failed")));
    EXPECT_NO_THROW(ZrtFileSystem::setLaunchDir(false));
    EXPECT_FALSE(fs::exists(missing));

    // A home folder without its zarto tree: the log's folder is not made either.
    setenv("HOME", home.path().c_str(), 1);
    ZrtFileSystem::resetForTesting();
    EXPECT_NO_THROW(AbsLogger::logUserAndFile(LogEntry("E005", "Write failed")));
    // An empty home also shows that the "gone" folder of the first half was not made later.
    EXPECT_TRUE(fs::is_empty(home.path()));
}

TEST(AbsStreamLogger, WritesTextAndLineEndsWhileOn) {
    TempStream out;
    StreamLogger logger(out.get());
    logger.log("caf\xC3\xA9");
    logger.logln(" x");
    logger.LogConsistent("Rect");  // consistencyOn is never set
    AbsLogger::streamLoggerOn = false;
    logger.logln("dropped");
    AbsLogger::streamLoggerOn = true;
    logger.consistencyOn = true;
    logger.LogConsistent("Rect");
    // The two bytes of the accented letter pass unchanged, log adds no line end, and only the last
    // LogConsistent call leaves a trace.
    EXPECT_EQ(out.text(), "caf\xC3\xA9 x\nRect CCC\n");
}

TEST(AbsStreamLogger, EventLoggerFollowsItsSwitch) {
    TempStream out;
    zarto::app::core::EventLogger events(out.get());
    events.logln("off");
    // The switch counts at the time of each call, so it also affects a logger that already exists.
    AbsLogger::eventLoggerOn = true;
    events.logln("on");
    EXPECT_TRUE(AbsLogger::eventLogger().isOn());
    AbsLogger::eventLoggerOn = false;
    EXPECT_EQ(out.text(), "on\n");
}

TEST(AbsStreamLogger, DebugDumpAndConsistencyCheckGoToStandardOutput) {
    Orphan child, parent;
    testing::internal::CaptureStdout();
    child.printToConsole();
    // Without a parent the check fails, and with one it passes. Both run while output is captured,
    // so any line they printed would break the comparison below.
    EXPECT_FALSE(child.isConsistent());
    child.parent(&parent);
    EXPECT_TRUE(child.isConsistent());
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_DEBUG_TEXT(out, child.toString());  // no line end added; no consistency lines
}
