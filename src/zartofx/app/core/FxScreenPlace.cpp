/*
 * Moves and shrinks a window so that it lies within the available area of one screen. The path
 * runs from the window's outer rectangle, its size plus the frame, through the choice of a screen
 * and the fit on each axis, back to a resize and a move. The screens come from the toolkit unless
 * a caller has set a list of its own, and with no screens the window stays as it is.
 */
#include "zartofx/app/core/FxScreenPlace.h"

#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cstdint>
#include <limits>

namespace zartofx::app::core {

namespace {

// While this is unset, the toolkit is asked for its screens.
std::optional<FxScreenPlace::Screens>& standIn() {
    static std::optional<FxScreenPlace::Screens> screens;
    return screens;
}

bool showsNothing() {
    const QString platform = QGuiApplication::platformName();
    return platform == "offscreen" || platform == "minimal";
}

// In 64 bits: a stored place near int's end plus a size must not wrap.
int64_t right(const QRect& r) { return int64_t(r.x()) + r.width(); }
int64_t bottom(const QRect& r) { return int64_t(r.y()) + r.height(); }

int64_t overlap(const QRect& a, const QRect& b) {
    const int64_t w = std::min(right(a), right(b)) - std::max<int64_t>(a.x(), b.x());
    const int64_t h = std::min(bottom(a), bottom(b)) - std::max<int64_t>(a.y(), b.y());
    // Both sides are tested before multiplying, since two negative gaps would give a positive
    // area.
    return w > 0 && h > 0 ? w * h : 0;
}

int along(int64_t start, int64_t length, int64_t availStart, int64_t availLength) {
    // The last start at which the length still fits: on 0 to 1920, a length of 800 gives 1120, so
    // a start of 1500 moves to 1120. For a length beyond the available one, last falls below the
    // available start, and the max keeps the clamp's bounds in order.
    const int64_t last = availStart + availLength - length;
    return static_cast<int>(std::clamp(start, availStart, std::max(availStart, last)));
}

// Shows the window again inside its screen each time it is shown.
class ShowWatcher : public QObject {
public:
    // The window is the watcher's parent, so the watcher dies with it.
    explicit ShowWatcher(QWidget& window) : QObject(&window) { window.installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto& window = *static_cast<QWidget*>(watched);
            FxScreenPlace::keepOnScreen(window, FxScreenPlace::measuredFrame(window));
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

// The screen that holds the centre wins, then the one with the largest overlap, then the primary,
// then the first. On two screens 1920 wide side by side, a window 800 wide at x 1500 has its
// centre at 1900 and stays on the first; at 1600 the centre is 2000 and the second is chosen.
int FxScreenPlace::screenFor(const QRect& outer, const Screens& screens) {
    const auto& all = screens.available;
    if (all.empty()) return -1;
    const int64_t cx = int64_t(outer.x()) + outer.width() / 2;
    const int64_t cy = int64_t(outer.y()) + outer.height() / 2;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const QRect& s = all[i];
        if (cx >= s.x() && cx < right(s) && cy >= s.y() && cy < bottom(s)) return int(i);
    }
    int best = -1;
    int64_t most = 0;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const int64_t area = overlap(outer, all[i]);
        // Strictly greater, so a tie keeps the earlier screen and no overlap leaves best at -1.
        if (area > most) {
            most = area;
            best = int(i);
        }
    }
    if (best >= 0) return best;
    return screens.primary >= 0 && std::size_t(screens.primary) < all.size() ? screens.primary : 0;
}

QRect FxScreenPlace::fitted(const QRect& outer, const QRect& available) {
    if (available.isEmpty()) return outer;
    const int w = std::min(outer.width(), available.width());
    const int h = std::min(outer.height(), available.height());
    return {along(outer.x(), w, available.x(), available.width()),
            along(outer.y(), h, available.y(), available.height()), w, h};
}

QRect FxScreenPlace::fittedOn(const QRect& outer, const Screens& screens) {
    const int i = screenFor(outer, screens);
    return i < 0 ? outer : fitted(outer, screens.available[std::size_t(i)]);
}

FxScreenPlace::Screens FxScreenPlace::screens() {
    // Comes before the platform test, so a set list also counts on a platform that shows nothing.
    if (standIn()) return *standIn();
    Screens found;
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()) || showsNothing()) return found;
    const QList<QScreen*> all = QGuiApplication::screens();
    const QScreen* primary = QGuiApplication::primaryScreen();
    for (const QScreen* s : all) {
        // Taken before the push, so it is the index the primary screen is about to get.
        if (s == primary) found.primary = int(found.available.size());
        found.available.push_back(s->availableGeometry());
    }
    return found;
}

void FxScreenPlace::useScreens(std::optional<Screens> screens) { standIn() = std::move(screens); }

QSize FxScreenPlace::measuredFrame(const QWidget& window) {
    // The offscreen platforms invent margins of their own.
    if (!window.isVisible() || showsNothing()) return {};
    const QSize outer = window.frameGeometry().size(), inner = window.geometry().size();
    return {std::max(0, outer.width() - inner.width()), std::max(0, outer.height() - inner.height())};
}

bool FxScreenPlace::keepOnScreen(QWidget& window, QSize frame) {
    const Screens all = screens();
    if (all.available.empty()) return false;
    // Held where a rectangle's far edge cannot pass int's end: a widget is
    // at most 16,777,215 pixels long.
    constexpr int far = 1 << 30;
    // An unmeasured frame arrives as Qt's default size of -1 by -1 and becomes 0 by 0 here.
    frame = frame.expandedTo(QSize(0, 0)).boundedTo(QSize(far, far));
    const QSize inner = window.size();
    const QPoint at(std::clamp(window.x(), -far, far), std::clamp(window.y(), -far, far));
    // At the limit the last pixel is 2^30 + 2^30 - 1, exactly int's maximum.
    const QRect outer(
        at, QSize(std::min(inner.width() + frame.width(), far), std::min(inner.height() + frame.height(), far)));
    const QRect place = fittedOn(outer, all);
    bool changed = false;
    if (place.size() != outer.size()) {
        // Resize takes the inner size, so the frame comes off again: an outer width of 900 with a
        // frame of 10 gives 890. A frame as large as the screen still leaves 1 pixel.
        window.resize(std::max(1, place.width() - frame.width()), std::max(1, place.height() - frame.height()));
        changed = true;
    }
    if (place.topLeft() != window.pos()) {
        window.move(place.topLeft());
        changed = true;
    }
    return changed;
}

// Before the first show the frame counts as nothing, so the watcher repeats the fit at each show
// with the frame measured then.
void FxScreenPlace::keepOnScreenWhenShown(QWidget& window) {
    keepOnScreen(window, measuredFrame(window));
    new ShowWatcher(window);
}

}  // namespace zartofx::app::core
