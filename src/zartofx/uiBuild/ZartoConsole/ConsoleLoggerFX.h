#pragma once
// The user's log while the console exists: every reported failure becomes a
// line of the console's "System Logs" area. Always on.
#include <string_view>

#include "zarto/sys/util/AbsLogger.h"

namespace zartofx::uiBuild::ZartoConsole {

class ZartoConsoleFX2;

class ConsoleLoggerFX : public zarto::sys::util::AbsLogger {
public:
    bool isOn() const override { return true; }
    // The text and "\n" appended to the console's area; nothing without a
    // console. From another thread the append is handed to the UI thread.
    void logln(std::string_view text) override;
    void console(ZartoConsoleFX2* console) { console_ = console; }
    ZartoConsoleFX2* console() const { return console_; }

private:
    ZartoConsoleFX2* console_ = nullptr;  // not owned; the console owns the logger
};

}  // namespace zartofx::uiBuild::ZartoConsole
