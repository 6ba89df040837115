/*
 * Checks the run-later hook that the factory installs: a task posted from another thread waits for
 * Qt's event loop and then runs on the UI thread, in posting order. The second test sets the
 * ticker on top of it, with a thread of its own that ticks the window while it shows and is gone
 * once stop() returns. Tasks run only when the test turns the event loop, so each count is read
 * between such turns.
 */
#include "zartofx/sys/fx/ZrtFxFactory.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QWidget>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "zarto/app/core/BookAdapter.h"
#include "zarto/app/core/Ticker.h"
#include "zarto/app/inter/AppMainWindow_I.h"
#include "zarto/app/inter/AppRootPanel_I.h"
#include "zarto/sys/central/AbsToolkitFactory.h"
#include "zartofx/support/FxFakes.h"

using zarto::app::core::BookAdapter;
using zarto::app::core::Ticker;
using zarto::sys::central::AbsToolkitFactory;
using zartofx::sys::fx::ZrtFxFactory;
using namespace std::chrono_literals;

namespace {

// Keeps the event loop turning for the given time. The short sleep stops it from spinning, and the
// last call takes events that arrived during the final sleep.
void runEventsFor(std::chrono::milliseconds span) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < span.count()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        std::this_thread::sleep_for(1ms);
    }
    QCoreApplication::processEvents();
}

// The names of this process's threads, as the system lists them.
std::multiset<std::string> threadNames() {
    // A multiset, since several threads may share a name and the test counts them.
    std::multiset<std::string> names;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        std::getline(comm, name);
        names.insert(name);
    }
    return names;
}

class Root : public zarto::app::inter::AppRootPanel_I {
public:
    BookAdapter* adapter = nullptr;
    zarto::sys::central::AbsClipboard* clipboard() const override { return nullptr; }
    // Follows the adapter pointer, so the panel count and the active adapter cannot disagree.
    int32_t packagePanelCount() const override { return adapter ? 1 : 0; }
    BookAdapter* activeAdapter() const override { return adapter; }
};

// A window whose showing state is that of a real top-level widget.
class ShownWindow : public zarto::app::inter::AppMainWindow_I {
public:
    QWidget stage;
    Root root;
    std::atomic<int> ticks{0};
    // Only ever set, so one tick on the wrong thread is still seen at the end.
    std::atomic<bool> offUiThread{false};
    bool outline() const override { return false; }
    bool isShowing() const override { return stage.isVisible(); }
    zarto::app::inter::AppRootPanel_I* rootPanel() const override { return const_cast<Root*>(&root); }
    void tick() override {
        if (QThread::currentThread() != QCoreApplication::instance()->thread()) offUiThread = true;
        ++ticks;
    }
};

class RunLaterTest : public ::testing::Test {
protected:
    RunLaterTest() {
        zartofx::test::ensureQtApp();
        ZrtFxFactory::install();
    }
    // The hook is global; clearing it keeps later tests from posting through it.
    ~RunLaterTest() override { AbsToolkitFactory::installRunLater(nullptr); }
};

TEST_F(RunLaterTest, TasksPostedFromAnotherThreadRunOnTheUiThreadInOrder) {
    std::vector<int> order;
    std::atomic<bool> elsewhere{false};
    std::thread poster([&] {
        for (int i = 0; i < 5; ++i)
            EXPECT_TRUE(AbsToolkitFactory::runLater([&order, &elsewhere, i] {
                if (QThread::currentThread() != QCoreApplication::instance()->thread()) elsewhere = true;
                order.push_back(i);
            }));
    });
    // join() waits without processing events, so all five tasks are queued but none has run.
    poster.join();
    // Nothing runs before the UI thread takes its events.
    EXPECT_TRUE(order.empty());
    QCoreApplication::processEvents();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_FALSE(elsewhere);
}

TEST_F(RunLaterTest, TheBlinkerTicksTheShownWindowOnTheUiThreadAndEndsAtStop) {
    auto adapter = zarto::doc::core::makeRef<BookAdapter>();
    ShownWindow window;
    window.root.adapter = adapter.get();
    window.stage.show();
    // Windows of other tests may keep a ticker of their own.
    const std::size_t others = threadNames().count("Blinker");
    auto ticker = std::make_unique<Ticker>(window);
    ticker->start();
    EXPECT_EQ(threadNames().count("Blinker"), others + 1);
    runEventsFor(300ms);
    const int shown = window.ticks;
    // Four is a low bound for 300 ms, leaving room for a slow machine.
    EXPECT_GE(shown, 4);
    window.stage.hide();
    runEventsFor(60ms);  // a tick posted before the hide may still come
    const int hiddenFrom = window.ticks;
    runEventsFor(200ms);
    // Hiding stops the ticks but not the ticker: showing the window again brings them back without
    // a new start().
    EXPECT_EQ(window.ticks, hiddenFrom);
    window.stage.show();
    runEventsFor(150ms);
    EXPECT_GT(window.ticks, hiddenFrom);
    ticker->stop();
    // Checked at once, with no waiting, so stop() must not return before its thread has ended.
    EXPECT_EQ(threadNames().count("Blinker"), others);
    const int stopped = window.ticks;
    ticker.reset();
    runEventsFor(60ms);
    // Events are processed after the ticker is destroyed, so a tick left in the queue would show
    // here.
    EXPECT_EQ(window.ticks, stopped);
    EXPECT_FALSE(window.offUiThread);
}

}  // namespace
