#include "zarto/app/core/Ticker.h"

#include <pthread.h>

#include "zarto/app/inter/AppMainWindow_I.h"
#include "zarto/app/inter/AppRootPanel_I.h"
#include "zarto/sys/central/AbsToolkitFactory.h"
#include "zarto/sys/util/AbsLogger.h"
#include "zarto/sys/util/LogEntry.h"

namespace zarto::app::core {

using sys::central::AbsToolkitFactory;

Ticker::Ticker(inter::AppMainWindow_I& window) : shared_(std::make_shared<Shared>()) { shared_->window = &window; }

Ticker::~Ticker() { stop(); }

void Ticker::start() {
    if (thread_.joinable() || !shared_->window) return;
    // The thread names itself before its first post (else that post could
    // carry the starting thread's name), and start names it again so that
    // the name is there once start returns. The priority stays the system's
    // normal one: a 20 ms metronome needs no more, and raising it needs
    // rights the program does not have.
    thread_ = std::thread([this] {
        pthread_setname_np(pthread_self(), kThreadName);
        run();
    });
    pthread_setname_np(thread_.native_handle(), kThreadName);
}

void Ticker::stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
    shared_->window = nullptr;
}

void Ticker::interrupt() {
    {
        std::lock_guard lock(mutex_);
        interrupted_ = true;
    }
    wake_.notify_all();
}

void Ticker::tickOnUi(inter::AppMainWindow_I& window) {
    if (!window.isShowing()) return;
    inter::AppRootPanel_I* root = window.rootPanel();
    if (!root || !root->activeAdapter()) return;
    window.tick();
}

void Ticker::run() {
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            if (stopping_) return;
        }
        post();
        pause();
    }
}

void Ticker::post() {
    // A tick still waiting on the UI thread is enough.
    if (shared_->pending.exchange(true)) return;
    const bool posted = AbsToolkitFactory::runLater([shared = shared_] {
        shared->pending.store(false);
        if (shared->window) tickOnUi(*shared->window);
    });
    if (!posted) shared_->pending.store(false);
}

void Ticker::pause() {
    std::unique_lock lock(mutex_);
    const auto until = std::chrono::steady_clock::now() + kPause;
    wake_.wait_until(lock, until, [this] { return stopping_ || interrupted_; });
    if (!interrupted_ || stopping_) return;
    interrupted_ = false;
    lock.unlock();
    // The log's area is the console's, a toolkit control: the report goes
    // over to the UI thread; straight to the logger without a toolkit.
    auto report = [] { sys::util::AbsLogger::logUserAndFile(sys::util::LogEntry("E054", "Brisvale cusor exception")); };
    if (!AbsToolkitFactory::runLater(report)) report();
}

}  // namespace zarto::app::core
