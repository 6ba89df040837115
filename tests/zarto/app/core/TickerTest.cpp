/*
 * Runs a Ticker against a small test window and checks when its ticks arrive. The ticker's own
 * thread posts tasks through the hook given to installRunLater, which puts them in UiQueue; the
 * test thread pumps that queue, plays the UI thread and so runs the ticks that reach Window::tick.
 * Hook and queue are static and outlive a single test, so the fixture resets both at its start and
 * end. Sleeping without pumping plays a busy UI thread.
 */
#include "zarto/app/core/Ticker.h"

#include <pthread.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "support/TestLogger.h"
#include "zarto/app/core/BookAdapter.h"
#include "zarto/app/inter/AppMainWindow_I.h"
#include "zarto/app/inter/AppRootPanel_I.h"
#include "zarto/sys/central/AbsToolkitFactory.h"

using zarto::app::core::BookAdapter;
using zarto::app::core::Ticker;
using zarto::doc::core::makeRef;
using zarto::doc::core::Ref;
using zarto::sys::central::AbsToolkitFactory;
using namespace std::chrono_literals;

namespace {

// The UI thread's queue as the test thread runs it: tasks wait until the
// test pumps them. Notes the name of each thread that posts.
class UiQueue {
public:
    static bool post(std::function<void()> task) {
        // Zero-filled, so the name reads as an empty string if the call below fails. 16 bytes hold
        // the longest Linux thread name with its terminator.
        char name[16] = {};
        pthread_getname_np(pthread_self(), name, sizeof name);
        std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
        posters_.insert(name);
        return true;
    }
    // Runs what is queued now; answers how many ran.
    static int pump() {
        // The tasks are swapped out under the lock and run after it is released. Running them
        // under the lock would deadlock a task that posts again and hold up the ticker's thread.
        // What is posted meanwhile waits for the next pump and is not counted in this one.
        std::deque<std::function<void()>> now;
        {
            std::lock_guard lock(mutex_);
            now.swap(tasks_);
        }
        for (auto& t : now) t();
        return static_cast<int>(now.size());
    }
    static std::size_t waiting() {
        std::lock_guard lock(mutex_);
        return tasks_.size();
    }
    static std::set<std::string> posters() {
        std::lock_guard lock(mutex_);
        return posters_;
    }
    static void reset() {
        std::lock_guard lock(mutex_);
        tasks_.clear();
        posters_.clear();
    }

private:
    // Guards both containers below, since the ticker's thread posts while the test thread pumps
    // and counts.
    static inline std::mutex mutex_;
    static inline std::deque<std::function<void()>> tasks_;
    static inline std::set<std::string> posters_;
};

// A null adapter means that none is active; the panel count follows it, 0 or 1.
class Root : public zarto::app::inter::AppRootPanel_I {
public:
    // Not owned: the fixture's Ref keeps the adapter alive.
    BookAdapter* adapter = nullptr;
    zarto::sys::central::AbsClipboard* clipboard() const override { return nullptr; }
    int32_t packagePanelCount() const override { return adapter ? 1 : 0; }
    BookAdapter* activeAdapter() const override { return adapter; }
};

// Everything it is asked happens on the test thread, which plays the UI thread.
class Window : public zarto::app::inter::AppMainWindow_I {
public:
    bool showing = true;
    Root root;
    int ticks = 0;
    std::set<std::thread::id> tickThreads;
    bool outline() const override { return false; }
    bool isShowing() const override { return showing; }
    // The interface returns a mutable panel from a const method, where the member itself is const.
    zarto::app::inter::AppRootPanel_I* rootPanel() const override { return const_cast<Root*>(&root); }
    void tick() override {
        ++ticks;
        tickThreads.insert(std::this_thread::get_id());
    }
};

class TickerTest : public ::testing::Test {
protected:
    TickerTest() {
        UiQueue::reset();
        AbsToolkitFactory::installRunLater(&UiQueue::post);
        // Members are built before this body runs, so the adapter already exists.
        window.root.adapter = adapter.get();
    }
    ~TickerTest() override {
        // The hook goes first, so that a later post cannot refill the queue once it is cleared.
        AbsToolkitFactory::installRunLater(nullptr);
        UiQueue::reset();
    }
    // The UI thread's loop for a while.
    void runUi(std::chrono::milliseconds span) {
        const auto end = std::chrono::steady_clock::now() + span;
        while (std::chrono::steady_clock::now() < end) {
            UiQueue::pump();
            std::this_thread::sleep_for(2ms);
        }
        // Picks up a task posted during the last 2 ms sleep.
        UiQueue::pump();
    }

    // Declared before the window and so destroyed after it, because window.root keeps a raw
    // pointer to it.
    Ref<BookAdapter> adapter = makeRef<BookAdapter>();
    Window window;
};

TEST_F(TickerTest, TicksReachTheWindowOnTheUiThreadOnlyWhileItShowsWithAnActiveAdapter) {
    struct Case {
        bool showing;
        bool adapter;
        bool ticks;
    };
    // All four combinations; a tick needs both a showing window and an active adapter.
    for (const Case c :
         {Case{true, true, true}, Case{false, true, false}, Case{true, false, false}, Case{false, false, false}}) {
        SCOPED_TRACE(std::to_string(c.showing) + std::to_string(c.adapter));
        window.ticks = 0;
        window.tickThreads.clear();
        window.showing = c.showing;
        window.root.adapter = c.adapter ? adapter.get() : nullptr;
        Ticker ticker(window);
        ticker.start();
        runUi(300ms);
        ticker.stop();
        // A tick may still be queued after the stop; running it here keeps it out of the next
        // case.
        UiQueue::pump();
        if (c.ticks) {
            // One post, then a 20 ms pause: sixteen at most in the 300 ms
            // and the stop; slow machines get fewer.
            EXPECT_GE(window.ticks, 4);
            // 300 ms hold 15 pauses of 20 ms, which makes 16 posts with the one at the start; the
            // bound leaves one to spare.
            EXPECT_LE(window.ticks, 17);
            EXPECT_EQ(window.tickThreads, std::set<std::thread::id>{std::this_thread::get_id()});
        } else {
            EXPECT_EQ(window.ticks, 0);
        }
    }
    // The thread kept time whatever the window did: it posted every case.
    EXPECT_EQ(UiQueue::posters(), std::set<std::string>{Ticker::kThreadName});
}

// The ticker is started once and not restarted: the window's state counts at each tick, not at the
// start.
TEST_F(TickerTest, TicksStopWhileTheWindowIsHiddenAndResumeWhenItShows) {
    Ticker ticker(window);
    window.showing = false;
    ticker.start();
    runUi(150ms);
    EXPECT_EQ(window.ticks, 0);
    window.showing = true;
    runUi(150ms);
    EXPECT_GE(window.ticks, 2);
}

TEST_F(TickerTest, ABusyUiThreadGetsOneTickNotABacklog) {
    Ticker ticker(window);
    ticker.start();
    // Time for about ten pauses with nothing pumped, yet a single task waits: no new tick is
    // posted until the last one has run.
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(UiQueue::waiting(), 1u);
    EXPECT_EQ(UiQueue::pump(), 1);
    EXPECT_EQ(window.ticks, 1);
    // The next one follows once the last has run.
    runUi(100ms);
    EXPECT_GE(window.ticks, 2);
}

TEST_F(TickerTest, StopJoinsTheThreadAndTicksLeftInTheQueueDoNothing) {
    {
        // The inner scope destroys the ticker before the last pump, so its queued task outlives
        // it.
        Ticker ticker(window);
        ticker.start();
        EXPECT_TRUE(ticker.running());
        std::this_thread::sleep_for(60ms);
        ticker.stop();
        EXPECT_FALSE(ticker.running());
        // A second stop on a ticker that no longer runs must be accepted.
        ticker.stop();
        // A stopped ticker posts nothing more.
        const std::size_t left = UiQueue::waiting();
        std::this_thread::sleep_for(60ms);
        EXPECT_EQ(UiQueue::waiting(), left);
        // Nothing was pumped since the start, so the first tick is the one left.
        EXPECT_EQ(left, 1u);
    }
    // The ticker is gone too; its queued tick finds no window.
    EXPECT_EQ(UiQueue::pump(), 1);
    EXPECT_EQ(window.ticks, 0);
}

TEST_F(TickerTest, AnInterruptedPauseIsReportedOnceAndTheTickingGoesOn) {
    // Declared before the ticker: locals are destroyed in reverse order, so the logger is still
    // installed when the ticker ends.
    zarto::test::TestLogger log;
    zarto::test::InstallUserLogger installed(log);
    Ticker ticker(window);
    ticker.start();
    runUi(60ms);
    ticker.interrupt();
    runUi(100ms);
    // Taken after 100 ms of pumping, so a tick queued before the interrupt has already run. Any
    // increase from here on comes from a thread that survived it.
    const int afterInterrupt = window.ticks;
    runUi(100ms);
    ticker.stop();
    EXPECT_EQ(log.reports(), (std::vector<zarto::test::TestLogger::Report>{{"E054", "Brisvale cusor exception"}}));
    EXPECT_GT(window.ticks, afterInterrupt);
}

TEST_F(TickerTest, WithoutAToolkitNothingIsPostedAndTheReportGoesStraightToTheLog) {
    // Takes out the hook that the fixture installed, before the ticker starts.
    AbsToolkitFactory::installRunLater(nullptr);
    zarto::test::TestLogger log;
    zarto::test::InstallUserLogger installed(log);
    Ticker ticker(window);
    ticker.start();
    std::this_thread::sleep_for(50ms);
    ticker.interrupt();
    std::this_thread::sleep_for(50ms);
    // Joins the thread, so the checks below read the log with no writer left.
    ticker.stop();
    EXPECT_EQ(UiQueue::waiting(), 0u);
    EXPECT_EQ(window.ticks, 0);
    ASSERT_EQ(log.reports().size(), 1u);
    EXPECT_EQ(log.reports()[0].code, "E054");
}

}  // namespace
