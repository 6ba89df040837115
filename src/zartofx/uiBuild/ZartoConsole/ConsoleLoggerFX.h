#pragma once
// The user's log while the console exists: every reported failure line goes
// to the console's "System Logs" area.
#include <mutex>
#include <string_view>

#include "zarto/sys/util/AbsLogger.h"

namespace zartofx::uiBuild::ZartoConsole {

class ZartoConsoleFX2;

class ConsoleLoggerFX : public zarto::sys::util::AbsLogger {
public:
    // Always on: the console shows whatever is reported.
    bool isOn() const override { return true; }
    // The console the lines go to; none drops them (the file still has them).
    void console(ZartoConsoleFX2* console);
    ZartoConsoleFX2* console() const;
    // The text and "\n" appended to the area. On the UI thread at once; from
    // another thread (the caret thread) handed to the UI thread, and dropped
    // there if the console is gone by then.
    void logln(std::string_view text) override;

private:
    // Another thread may read the console while the UI thread clears it.
    mutable std::mutex mutex_;
    ZartoConsoleFX2* console_ = nullptr;
};

}  // namespace zartofx::uiBuild::ZartoConsole
