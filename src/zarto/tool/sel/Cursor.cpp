#include "zarto/tool/sel/Cursor.h"

#include <thread>

#include "zarto/app/inter/AppMainWindow_I.h"

namespace zarto::tool::sel {

void Cursor::tick(app::inter::AppMainWindow_I* window) {
    std::this_thread::yield();
    if (!active_.load()) return;
    int32_t count = counter_.load();
    // The UI thread may restart the counter meanwhile: whoever wins, the
    // counter never runs past a half blink and no toggle is counted twice.
    if (count >= ticksPerBlink && counter_.compare_exchange_strong(count, 0)) {
        bool shown = visible_.load();
        while (!visible_.compare_exchange_weak(shown, !shown)) {
        }
        count = 0;
    }
    if (count == 0 && window && window->bookOpen()) window->repaintAndPaintCaret(owner_);
    counter_.fetch_add(1);
}

void Cursor::on(app::inter::AppMainWindow_I* window) {
    counter_.store(0);
    visible_.store(true);
    active_.store(true);
    tick(window);
}

void Cursor::off(app::inter::AppMainWindow_I* window) {
    counter_.store(0);
    visible_.store(false);
    tick(window);
    active_.store(false);
}

}  // namespace zarto::tool::sel
