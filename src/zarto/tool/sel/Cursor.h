#pragma once
// The caret blinker of a text selection. Its own thread calls tick about
// twenty times per blink while the UI thread switches the caret on and off
// as edits and arrows move it, so every field is atomic. It asks the window
// for its selection's caret repaint, which the window posts to the UI thread:
// the blinker never paints and never waits.
#include <atomic>
#include <cstdint>

namespace zarto::app::inter {
class AppMainWindow_I;
}

namespace zarto::tool::sel {

class TextSelection;

class Cursor {
public:
    // A blinker of no selection asks for nothing but still counts.
    Cursor() = default;
    explicit Cursor(TextSelection& owner) : owner_(&owner) {}
    Cursor(const Cursor&) = delete;
    Cursor& operator=(const Cursor&) = delete;

    // Ticks per half blink.
    static constexpr int32_t ticksPerBlink = 20;

    int32_t counter() const { return counter_.load(); }
    bool visible() const { return visible_.load(); }
    bool active() const { return active_.load(); }
    void active(bool on) { active_.store(on); }

    // From the blinker's thread: when active, every ticksPerBlink ticks the
    // caret shows or hides, and at the start of each half blink the window
    // is asked to repaint it (while a book is open).
    void tick(app::inter::AppMainWindow_I* window);
    // From the UI thread: restarts the blink with the caret shown.
    void on(app::inter::AppMainWindow_I* window);
    // From the UI thread, before an edit or a caret move: hidden at once (one
    // tick repaints it while blinking) and no longer blinking.
    void off(app::inter::AppMainWindow_I* window);

private:
    std::atomic<int32_t> counter_{0};
    std::atomic<bool> visible_{true};
    TextSelection* owner_ = nullptr;  // owns the blinker
    std::atomic<bool> active_{false};
};

}  // namespace zarto::tool::sel
