#pragma once
// The caret's metronome: a thread named "Blinker" that every 20 ms hands one
// tick to the UI thread through the toolkit's run-later call. It only keeps
// time: whether the window shows, the walk to the active view and the
// window's tick all run on the UI thread, where the document lives. A tick
// still waiting there is not posted again, so a busy UI thread gets at most
// one, never a backlog.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

#include "zarto/Forward.h"

namespace zarto::app::core {

class Ticker {
public:
    static constexpr std::chrono::milliseconds kPause{20};
    static constexpr const char* kThreadName = "Blinker";

    // From the UI thread; the window must outlive the ticking (stop comes first).
    explicit Ticker(inter::AppMainWindow_I& window);
    // Stops and joins.
    ~Ticker();
    Ticker(const Ticker&) = delete;
    Ticker& operator=(const Ticker&) = delete;

    // Starts the thread; a second call does nothing.
    void start();
    // From the UI thread: ends the loop and joins the thread. Ticks already
    // posted find no window and do nothing. Later calls do nothing.
    void stop();
    // Cuts the current pause short, as an interruption: reported as "E054"
    // and the loop goes on.
    void interrupt();
    bool running() const { return thread_.joinable(); }

    // On the UI thread: the window's tick when it shows and an adapter of
    // its root panel is active.
    static void tickOnUi(inter::AppMainWindow_I& window);

private:
    // What a posted tick reads, kept alive by the task that carries it.
    struct Shared {
        std::atomic<bool> pending{false};
        inter::AppMainWindow_I* window = nullptr;  // read and cleared on the UI thread only
    };

    void run();
    void post();
    void pause();

    std::shared_ptr<Shared> shared_;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;     // guarded by mutex_
    bool interrupted_ = false;  // guarded by mutex_
};

}  // namespace zarto::app::core
