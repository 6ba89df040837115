// The program as it ships, with one close request made of its main window
// once it has started, as the window's close button makes it. The times of
// the request and of the window's hiding, in steady-clock nanoseconds, are
// written at the hiding to the file named by ZARTO_EXIT_STAMPS, and the time
// the program's main function returns is added to it, so that the test that
// starts this program can time Exit to the end of the process.
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "zartofx/uiBuild/BrisVale/ZartoFX.h"

namespace {

long long now() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

long long closeRequested = 0;

void writeStamps(long long hidden) {
    const char* path = std::getenv("ZARTO_EXIT_STAMPS");
    if (!path) return;
    char text[64];
    char* end = std::to_chars(text, text + 30, closeRequested).ptr;
    *end++ = ' ';
    end = std::to_chars(end, text + sizeof text - 1, hidden).ptr;
    *end++ = '\n';
    if (std::FILE* f = std::fopen(path, "w")) {
        std::fwrite(text, 1, std::size_t(end - text), f);
        std::fclose(f);
    }
}

class HideStamp : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Hide && !stamped_) {
            stamped_ = true;
            writeStamps(now());
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool stamped_ = false;
};

// Runs from the toolkit's start, before the program's start routine; the
// timer fires once the event loop runs, with the windows shown.
void closeOnceStarted() {
    QTimer::singleShot(300, [] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible() || !w->windowTitle().startsWith("Brisvale Publisher")) continue;
            w->installEventFilter(new HideStamp(w));
            closeRequested = now();
            w->close();
            return;
        }
        std::fputs("no main window shown\n", stderr);
        QCoreApplication::exit(3);
    });
}

}  // namespace

int main(int argc, char** argv) {
    qAddPreRoutine(closeOnceStarted);
    const int status = zartofx::uiBuild::BrisVale::ZartoFX::main(argc, argv);
    if (const char* path = std::getenv("ZARTO_EXIT_STAMPS")) {
        if (std::FILE* f = std::fopen(path, "a")) {
            char text[32];
            char* end = std::to_chars(text, text + sizeof text - 1, now()).ptr;
            *end++ = '\n';
            std::fwrite(text, 1, std::size_t(end - text), f);
            std::fclose(f);
        }
    }
    return status;
}
