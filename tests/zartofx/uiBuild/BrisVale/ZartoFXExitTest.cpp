// Exit timed in the real program: from the main window's close request, as
// its close button makes it, to the end of the process. The program is a
// separate process (tests/app/TimedExitMain.cpp) started on a temporary home
// folder, on an empty start and with a 1,000-page book reopened at start.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "support/TempHome.h"
#include "zarto/doc/core/part/Cell.h"
#include "zarto/doc/core/part/RectPart.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/doc/core/tree/CorePage.h"
#include "zarto/io/settings/ZartoSettings.h"
#include "zarto/sys/actions/PackageBuilder.h"
#include "zarto/sys/central/AbsToolkitFactory.h"
#include "zarto/sys/util/FileDesc.h"
#include "zarto/sys/util/ZrtFileSystem.h"
#include "zartofx/sys/fx/ZrtFxFactory.h"
#include "zartofx/uiBuild/BrisVale/StoredSettings.h"

extern char** environ;

namespace zartofx::uiBuild::BrisVale {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

long long nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

struct ProgramRun {
    int status = -1;
    long long ended = 0;  // steady-clock nanoseconds, seen by this process
    std::string log;
};

// Starts the program with HOME at `home` and waits (up to a minute) for it.
ProgramRun runProgram(const fs::path& home, const fs::path& stamps) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string s = *e;
        if (s.rfind("HOME=", 0) != 0 && s.rfind("QT_QPA_PLATFORM=", 0) != 0 && s.rfind("LSAN_OPTIONS=", 0) != 0 &&
            s.rfind("ASAN_OPTIONS=", 0) != 0)
            env.push_back(s);
    }
    env.push_back("HOME=" + home.string());
    env.push_back("QT_QPA_PLATFORM=offscreen");
    env.push_back("ZARTO_EXIT_STAMPS=" + stamps.string());
    // The leak checker's scan of the whole heap at the end belongs to the
    // test build, not to the program's exit: it is left out of the timing.
    env.push_back("ASAN_OPTIONS=halt_on_error=1:detect_leaks=0");
    env.push_back(std::string("LSAN_OPTIONS=suppressions=") + ZARTO_LSAN_FILE);
    std::vector<char*> envp;
    for (std::string& s : env) envp.push_back(s.data());
    envp.push_back(nullptr);
    const fs::path log = home / "run.log";
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    std::string program = ZARTO_TIMED_EXIT;
    char* argv[] = {program.data(), nullptr};
    pid_t pid = -1;
    ProgramRun run;
    const int spawned = posix_spawn(&pid, program.c_str(), &files, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0) return run;
    const auto giveUp = Clock::now() + std::chrono::seconds(60);
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (Clock::now() > giveUp) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            run.log = "killed after a minute";
            return run;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    run.ended = nowNs();
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    run.log = text.str();
    return run;
}

// The close request, the window's hiding and the return from the program's
// main function, in this order.
bool readStamps(const fs::path& file, long long (&stamps)[3]) {
    std::ifstream in(file);
    for (long long& stamp : stamps) {
        std::string word;
        if (!(in >> word) || std::from_chars(word.data(), word.data() + word.size(), stamp).ec != std::errc())
            return false;
    }
    return true;
}

void writeLongBook(const fs::path& folder) {
    sys::fx::ZrtFxFactory::install();
    auto builder = zarto::sys::actions::PackageBuilder::newPackageBuilder(
        true, zarto::sys::central::AbsToolkitFactory::newFactory());
    auto& book = static_cast<zarto::doc::core::CoreBook&>(*builder->package()->children().first());
    for (int p = 0; p < 1000; ++p) {
        zarto::doc::core::CorePage& page = p == 0 ? book.pageFrameAt(0) : book.addNewPage();
        for (int i = 0; i < 4; ++i) page.add(zarto::doc::core::RectPart::brandNew(10.0 * i, 20.0 + i, 110.0 + i, 70.5));
        page.add(zarto::doc::core::Cell::brandNew(300, 300, 400, 500));
    }
    ASSERT_TRUE(builder->saveToFileZip(zarto::sys::util::FileDesc(folder.string(), "long", "zrt")));
}

// The program's part, from the hiding to the return from its main function,
// is held to 100 ms everywhere. So is the end of the process, except under
// the sanitizers: their runtime's own teardown (its shadow memory goes back
// to the system) takes tens of milliseconds more and grows with the
// machine's load, where the program without them ends in about 20 ms.
#if defined(__SANITIZE_ADDRESS__)
constexpr double kEndLimitMs = 400.0;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr double kEndLimitMs = 400.0;
#else
constexpr double kEndLimitMs = 100.0;
#endif
#else
constexpr double kEndLimitMs = 100.0;
#endif

class TimedExitTest : public zarto::test::TempHomeTest {};

TEST_F(TimedExitTest, TheProgramEndsWithin100MsOfTheWindowHidingWithTheSettingsWritten) {
    struct Case {
        const char* name;
        bool longBook;
    } cases[] = {{"empty start", false}, {"1,000-page book open", true}};
    std::string table = "start                  request to hide  hide to return  hide to end\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::StoredSettings stored;
        // A place the exit keeps: within every screen.
        stored.mainX = "40.0";
        stored.mainY = "30.0";
        if (c.longBook) {
            writeLongBook(home.path());
            stored.recentFile = fs::weakly_canonical(home.path() / "long.zrt").string();
            stored.recentFolder = home.path().string();
            stored.autoOpen = "YES";
        }
        stored.write();
        const fs::path settings = zarto::sys::util::ZrtFileSystem::settingsFile();
        const auto before = fs::last_write_time(settings);
        const fs::path stamps = home.path() / "stamps.txt";
        fs::remove(stamps);

        const ProgramRun run = runProgram(home.path(), stamps);
        ASSERT_EQ(run.status, 0) << run.log;
        long long at[3] = {};
        ASSERT_TRUE(readStamps(stamps, at)) << run.log;
        const double toHide = double(at[1] - at[0]) / 1e6, toReturn = double(at[2] - at[1]) / 1e6,
                     toEnd = double(run.ended - at[1]) / 1e6;
        EXPECT_GE(toHide, 0.0);
        EXPECT_LE(toReturn, 100.0) << run.log;
        EXPECT_LE(toEnd, kEndLimitMs) << run.log;

        // Written at exit: the window's place, and the recent file kept.
        EXPECT_GT(fs::last_write_time(settings), before);
        zarto::io::settings::ZartoSettings back;
        back.read();
        EXPECT_EQ(back.mainWindowX, 40.0);
        EXPECT_EQ(back.mainWindowY, 30.0);
        if (c.longBook) {
            ASSERT_EQ(back.recentFiles.size(), 1u);
            EXPECT_TRUE(back.autoOpen);
        }
        char line[96] = {};
        std::string row = c.name;
        row.resize(23, ' ');
        const double columns[] = {toHide, toReturn, toEnd};
        for (int i = 0; i < 3; ++i) {
            row.resize(23 + 17 * std::size_t(i), ' ');
            char* end = std::to_chars(line, line + 40, columns[i], std::chars_format::fixed, 1).ptr;
            row += std::string(line, end) + " ms";
        }
        table += row + "\n";
    }
    RecordProperty("exit", table);
    std::fputs(table.c_str(), stdout);
}

}  // namespace
}  // namespace zartofx::uiBuild::BrisVale
