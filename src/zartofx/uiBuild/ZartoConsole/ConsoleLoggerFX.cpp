#include "zartofx/uiBuild/ZartoConsole/ConsoleLoggerFX.h"

#include <QCoreApplication>
#include <QThread>
#include <string>

#include "zarto/sys/central/AbsToolkitFactory.h"
#include "zartofx/uiBuild/ZartoConsole/ZartoConsoleFX2.h"

namespace zartofx::uiBuild::ZartoConsole {

void ConsoleLoggerFX::logln(std::string_view text) {
    ZartoConsoleFX2* console = console_;
    if (!console) return;
    auto* app = QCoreApplication::instance();
    if (app && QThread::currentThread() == app->thread()) {
        console->appendLog(text);
        return;
    }
    // The area is the toolkit's: another thread (the caret's) hands the
    // line over, and it is dropped if the console is gone by then. The log
    // file has it either way.
    zarto::sys::util::LifeWatch alive = console->watch();
    zarto::sys::central::AbsToolkitFactory::runLater([console, alive, line = std::string(text)] {
        if (alive.alive()) console->appendLog(line);
    });
}

}  // namespace zartofx::uiBuild::ZartoConsole
