#include "zartofx/uiBuild/ZartoConsole/ConsoleLoggerFX.h"

#include <QCoreApplication>
#include <QThread>
#include <string>

#include "zarto/sys/central/AbsToolkitFactory.h"
#include "zartofx/uiBuild/ZartoConsole/ZartoConsoleFX2.h"

namespace zartofx::uiBuild::ZartoConsole {

namespace {

bool onUiThread() {
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

}  // namespace

void ConsoleLoggerFX::console(ZartoConsoleFX2* console) {
    const std::lock_guard<std::mutex> hold(mutex_);
    console_ = console;
}

ZartoConsoleFX2* ConsoleLoggerFX::console() const {
    const std::lock_guard<std::mutex> hold(mutex_);
    return console_;
}

void ConsoleLoggerFX::logln(std::string_view text) {
    const std::lock_guard<std::mutex> hold(mutex_);
    if (!console_) return;
    std::string line(text);
    line += lineSeparator;
    if (onUiThread()) {
        console_->appendLog(line);
        return;
    }
    // The area is a toolkit control: only the UI thread may change it. The
    // console may die before the task runs, so the task asks first.
    ZartoConsoleFX2* target = console_;
    zarto::sys::central::AbsToolkitFactory::runLater([target, watch = target->lifeWatch(), line = std::move(line)] {
        if (watch.alive()) target->appendLog(line);
    });
}

}  // namespace zartofx::uiBuild::ZartoConsole
