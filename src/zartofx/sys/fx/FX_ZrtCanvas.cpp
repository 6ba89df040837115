/*
 * Turns Qt mouse events into core mouse events for the user actions, keeps a backing image from
 * which the widget paints itself, and translates Qt key events into core key codes. A press first
 * updates the click count, which then decides whether the press, its drags and its release are
 * passed on or only the click that ends them. Drawing goes one way: repaintRect has the image
 * redrawn and asks Qt for an update, and paintEvent later just copies pixels. A key goes from scan
 * code to US key to table row.
 */
#include "zartofx/sys/fx/FX_ZrtCanvas.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyleHints>
#include <chrono>
#include <optional>
#include <unordered_map>

#include "zarto/app/core/EventLogger.h"
#include "zarto/app/inter/UserActions_I.h"
#include "zartofx/sys/fx/FX_GraphicContext.h"

namespace zartofx::sys::fx {

using zarto::doc::events::CoreKeyEvent;
using zarto::doc::events::CoreMouseEvent;

FX_ZrtCanvas::FX_ZrtCanvas(FacadeLookup facade, QWidget* parent) : QWidget(parent), facade_(std::move(facade)) {
    // Qt then skips erasing the background before a paint, so the widget shows just what
    // paintEvent copies.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // A press on the document takes the keys back from a field or spinner
    // of the window (see press), so that the keys after it reach the tip.
    setFocusPolicy(Qt::ClickFocus);
    setMinimumSize(static_cast<int>(kMinSize), static_cast<int>(kMinSize));
    setMaximumSize(static_cast<int>(kMaxSize), static_cast<int>(kMaxSize));
}

// The steady clock never runs backwards but has no fixed calendar origin, so these times are good
// for differences and order, not for dates.
int64_t FX_ZrtCanvas::monotonicNanos() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

int32_t FX_ZrtCanvas::modifierBits(Qt::KeyboardModifiers m) {
    int32_t bits = (m & Qt::AltModifier) ? CoreMouseEvent::ALT : 0;
    if (m & Qt::ShiftModifier) bits |= CoreMouseEvent::SHIFT;
    if (m & Qt::ControlModifier) bits |= CoreMouseEvent::CONTROL;
    return bits;
}

// The position keeps its fraction, in widget coordinates. The time is taken at conversion, not
// from Qt's timestamp, which press uses for counting clicks.
CoreMouseEvent FX_ZrtCanvas::fxMouseEventToCoreInputEvent(const QMouseEvent& e, int32_t id) {
    CoreMouseEvent c;
    c.id = id;
    c.modifiers = modifierBits(e.modifiers());
    c.time = monotonicNanos();
    c.x = e.position().x();
    c.y = e.position().y();
    return c;
}

// A recorder, when set, takes the place of the event logger; an event never goes to both.
void FX_ZrtCanvas::record(const CoreMouseEvent& e) {
    if (recorder_) {
        recorder_(e);
        return;
    }
    zarto::sys::util::AbsLogger::eventLogger().printMouseData(e);
}

// From the second press of a series on, press, drags and release are held back, and the flag stays
// set until a press counts as 1 again. A double click thus reaches the user actions as pressed,
// released, then mouseClickedDoubleUA. The facade is looked up anew for each event; when it yields
// null the event is still recorded.
void FX_ZrtCanvas::mousePressed(const QMouseEvent& e, int clickCount) {
    multiClickPressed_ = clickCount >= 2;
    if (multiClickPressed_) return;
    const auto c = fxMouseEventToCoreInputEvent(e, CoreMouseEvent::MOUSE_PRESSED);
    if (auto* ua = facade_ ? facade_() : nullptr) ua->mousePressedUA(c, c.x, c.y);
    record(c);
}

void FX_ZrtCanvas::mouseDragged(const QMouseEvent& e) {
    if (multiClickPressed_) return;
    const auto c = fxMouseEventToCoreInputEvent(e, CoreMouseEvent::MOUSE_DRAGGED);
    if (auto* ua = facade_ ? facade_() : nullptr) ua->mouseDraggedUA(c, c.x, c.y);
    record(c);
}

void FX_ZrtCanvas::mouseReleased(const QMouseEvent& e) {
    if (multiClickPressed_) return;
    const auto c = fxMouseEventToCoreInputEvent(e, CoreMouseEvent::MOUSE_RELEASED);
    if (auto* ua = facade_ ? facade_() : nullptr) ua->mouseReleasedUA(c, c.x, c.y);
    record(c);
}

// Not held back by multiClickPressed_, since this is the one call a double or triple click makes.
// A triple click has already sent the double at its second release; counts of 1, or of 4 and more,
// are only recorded.
void FX_ZrtCanvas::mouseClicked(const QMouseEvent& e, int clickCount) {
    const auto c = fxMouseEventToCoreInputEvent(e, CoreMouseEvent::MOUSE_CLICKED);
    auto* ua = facade_ ? facade_() : nullptr;
    if (ua && clickCount == 2) ua->mouseClickedDoubleUA(c, c.x, c.y);
    if (ua && clickCount == 3) ua->mouseClickedTripleUA(c, c.x, c.y);
    record(c);
}

// --- the toolkit's events ----------------------------------------------------

void FX_ZrtCanvas::press(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    const uint64_t now = event->timestamp();
    const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    const int distance = QGuiApplication::styleHints()->mouseDoubleClickDistance();
    const QPoint pos = event->position().toPoint();
    // Each press is measured against the one before it, not the first: with an interval of 400 ms,
    // presses at 1000, 1300 and 1600 count 1, 2, 3. The test now >= lastPressTime_ must come
    // before the subtraction, which is unsigned and would wrap to a huge value.
    const bool close = clickCount_ > 0 && now >= lastPressTime_ && now - lastPressTime_ <= uint64_t(interval) &&
                       (pos - lastPressPos_).manhattanLength() <= distance;
    clickCount_ = close ? clickCount_ + 1 : 1;
    lastPressTime_ = now;
    lastPressPos_ = pos;
    movedSincePress_ = false;
    mousePressed(*event, clickCount_);
}

void FX_ZrtCanvas::mousePressEvent(QMouseEvent* event) { press(event); }

// Qt sends the second press of a double click as its own event.
void FX_ZrtCanvas::mouseDoubleClickEvent(QMouseEvent* event) { press(event); }

void FX_ZrtCanvas::mouseMoveEvent(QMouseEvent* event) {
    // With no button down this is mere hovering, not a drag.
    if (event->buttons() == Qt::NoButton) return;
    const int drag = QGuiApplication::styleHints()->startDragDistance();
    // Once set, the flag stays until the next press, even if the pointer comes back. With a drag
    // distance of 10, a shift of (6, 4) still leaves a click and (6, 5) does not. The drag itself
    // is forwarded in both cases.
    if ((event->position().toPoint() - lastPressPos_).manhattanLength() > drag) movedSincePress_ = true;
    mouseDragged(*event);
}

void FX_ZrtCanvas::mouseReleaseEvent(QMouseEvent* event) {
    // The release goes out before the click, so the user actions finish the press before they see
    // a double or triple.
    mouseReleased(*event);
    // A click is a release that did not move away from its press.
    if (!movedSincePress_) mouseClicked(*event, clickCount_);
    // After a drag the next press starts a new series at 1, however soon it follows.
    if (movedSincePress_) clickCount_ = 0;
}

// Accepting stops the key here; QWidget's own handler would ignore it and let it travel on to the
// parent.
void FX_ZrtCanvas::keyPressEvent(QKeyEvent* event) { event->accept(); }

// Clips the request to the image and redraws that part, by repainter_ if set, else by painter_.
// With neither, the image keeps its pixels and is just shown again.
void FX_ZrtCanvas::repaintRect(const QRect& rect) {
    if (image_.isNull()) return;
    const QRect r = rect.intersected(image_.rect());
    if (r.isEmpty()) return;
    if (repainter_) {
        repainter_(r);
    } else if (painter_) {
        // The context lives only in this block, so its painter on image_ has ended before the
        // update is requested.
        FX_GraphicContext gc(zarto::doc::core::Transform::viewTransform(), 1, image_);
        painter_(gc, r);
    }
    update(r);
}

void FX_ZrtCanvas::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    if (image_.isNull()) return;
    // Source and target are the same rectangle, so pixels are copied unscaled, and only where Qt
    // asks.
    for (const QRect& r : event->region()) p.drawImage(r, image_, r);
}

// Each resize drops the old image and redraws everything. An empty size leaves a null image, which
// repaintRect and paintEvent both test for.
void FX_ZrtCanvas::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const QSize s = size().boundedTo(QSize(static_cast<int>(kMaxSize), static_cast<int>(kMaxSize)));
    if (s.isEmpty()) {
        image_ = QImage();
        return;
    }
    image_ = QImage(s, QImage::Format_ARGB32_Premultiplied);
    // 96 dots per inch in dots per metre: 96 / 0.0254 is 3779.53, rounded to 3780. Font sizes in
    // points on the image follow this, not the screen.
    const int dpm = static_cast<int>(96.0 / 0.0254 + 0.5);
    image_.setDotsPerMeterX(dpm);
    image_.setDotsPerMeterY(dpm);
    // A new QImage holds uninitialised pixels, so it is filled before anything is drawn.
    image_.fill(QColor(210, 210, 210));
    repaintRect(image_.rect());
}

// --- keys ------------------------------------------------------------------

namespace {

// A char of 0 means the key yields no character.
struct KeyRow {
    int32_t code;
    char16_t plain;
    char16_t shifted;
};

// The keys the core knows, by the Qt key of the unshifted US key.
const std::unordered_map<int, KeyRow>& keyTable() {
    // Allocated once and never deleted, so the table stays usable while other statics are
    // destroyed at exit.
    static const auto* table = [] {
        auto* t = new std::unordered_map<int, KeyRow>{
            {Qt::Key_Return, {10, 0, 0}},
            {Qt::Key_Enter, {10, 0, 0}},
            {Qt::Key_Backspace, {8, 0, 0}},
            {Qt::Key_Shift, {16, 0, 0}},
            {Qt::Key_Control, {17, 0, 0}},
            {Qt::Key_Alt, {18, 0, 0}},
            {Qt::Key_CapsLock, {20, 0, 0}},
            {Qt::Key_Escape, {27, 0, 0}},
            {Qt::Key_Space, {32, u' ', u' '}},
            {Qt::Key_PageUp, {33, 0, 0}},
            {Qt::Key_PageDown, {34, 0, 0}},
            {Qt::Key_Left, {37, 0, 0}},
            {Qt::Key_Up, {38, 0, 0}},
            {Qt::Key_Right, {39, 0, 0}},
            {Qt::Key_Down, {40, 0, 0}},
            {Qt::Key_Comma, {44, u',', u'<'}},
            {Qt::Key_Minus, {45, u'-', u'_'}},
            {Qt::Key_Period, {46, u'.', u'>'}},
            {Qt::Key_Slash, {47, u'/', u'?'}},
            {Qt::Key_Semicolon, {59, u';', u':'}},
            {Qt::Key_Equal, {61, u'=', u'+'}},
            {Qt::Key_BracketLeft, {91, u'[', u'{'}},
            {Qt::Key_Backslash, {92, u'\\', u'|'}},
            {Qt::Key_BracketRight, {93, u']', u'}'}},
            {Qt::Key_Delete, {127, 0, 0}},
            {Qt::Key_F1, {112, 0, 0}},
            {Qt::Key_F6, {117, 0, 0}},
            {Qt::Key_F7, {118, 0, 0}},
            {Qt::Key_F8, {119, 0, 0}},
            {Qt::Key_F9, {120, 0, 0}},
            {Qt::Key_F12, {123, 0, 0}},
            {Qt::Key_QuoteLeft, {192, u'`', u'~'}},
            {Qt::Key_Apostrophe, {222, u'\'', u'"'}},
            {Qt::Key_Copy, {65485, 0, 0}},
            {Qt::Key_Paste, {65487, 0, 0}},
            {Qt::Key_Cut, {65489, 0, 0}},
        };
        // Indexed by digit, so it starts with the symbol over 0: digit 2 gets code 50, '2' and
        // '@'.
        const char16_t shiftedDigits[] = u")!@#$%^&*(";
        for (int d = 0; d <= 9; ++d) (*t)[Qt::Key_0 + d] = {48 + d, static_cast<char16_t>(u'0' + d), shiftedDigits[d]};
        for (int l = 0; l < 26; ++l)
            (*t)[Qt::Key_A + l] = {65 + l, static_cast<char16_t>(u'a' + l), static_cast<char16_t>(u'A' + l)};
        return t;
    }();
    return *table;
}

// The US key under an X11 (evdev) scan code: the layout does not matter.
std::optional<int> keyOfScanCode(quint32 scan) {
    // A key found here may still lack a row in keyTable: Tab, Home, End and Insert do, and end up
    // with code -1.
    static const std::unordered_map<quint32, int> codes = [] {
        std::unordered_map<quint32, int> m{
            {9, Qt::Key_Escape},    {20, Qt::Key_Minus},       {21, Qt::Key_Equal},        {22, Qt::Key_Backspace},
            {23, Qt::Key_Tab},      {34, Qt::Key_BracketLeft}, {35, Qt::Key_BracketRight}, {36, Qt::Key_Return},
            {37, Qt::Key_Control},  {47, Qt::Key_Semicolon},   {48, Qt::Key_Apostrophe},   {49, Qt::Key_QuoteLeft},
            {50, Qt::Key_Shift},    {51, Qt::Key_Backslash},   {59, Qt::Key_Comma},        {60, Qt::Key_Period},
            {61, Qt::Key_Slash},    {62, Qt::Key_Shift},       {64, Qt::Key_Alt},          {65, Qt::Key_Space},
            {66, Qt::Key_CapsLock}, {95, Qt::Key_F11},         {96, Qt::Key_F12},          {104, Qt::Key_Enter},
            {105, Qt::Key_Control}, {108, Qt::Key_Alt},        {110, Qt::Key_Home},        {111, Qt::Key_Up},
            {112, Qt::Key_PageUp},  {113, Qt::Key_Left},       {114, Qt::Key_Right},       {115, Qt::Key_End},
            {116, Qt::Key_Down},    {117, Qt::Key_PageDown},   {118, Qt::Key_Insert},      {119, Qt::Key_Delete},
            {141, Qt::Key_Copy},    {143, Qt::Key_Paste},      {145, Qt::Key_Cut},
        };
        // The row runs from 1 to 0, so scan code 10 is Key_1 and 19 is Key_0.
        const int digits[] = {Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_4, Qt::Key_5,
                              Qt::Key_6, Qt::Key_7, Qt::Key_8, Qt::Key_9, Qt::Key_0};
        for (quint32 i = 0; i < 10; ++i) m[10 + i] = digits[i];
        const char* rows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
        const quint32 starts[] = {24, 38, 52};
        // Scan codes run on along each letter row: 38 + 2 = 40 is the D of the second row.
        for (int r = 0; r < 3; ++r)
            for (quint32 i = 0; rows[r][i]; ++i) m[starts[r] + i] = Qt::Key_A + (rows[r][i] - 'A');
        // 67 to 76 are F1 to F10; F11 and F12 lie apart at 95 and 96, listed above.
        for (quint32 i = 0; i < 10; ++i) m[67 + i] = Qt::Key_F1 + static_cast<int>(i);
        return m;
    }();
    if (auto it = codes.find(scan); it != codes.end()) return it->second;
    return std::nullopt;
}

// The unshifted US key of a key that Qt reports with its shifted symbol.
int unshiftUs(int key) {
    static const std::unordered_map<int, int> shifted{
        {Qt::Key_Exclam, Qt::Key_1},
        {Qt::Key_At, Qt::Key_2},
        {Qt::Key_NumberSign, Qt::Key_3},
        {Qt::Key_Dollar, Qt::Key_4},
        {Qt::Key_Percent, Qt::Key_5},
        {Qt::Key_AsciiCircum, Qt::Key_6},
        {Qt::Key_Ampersand, Qt::Key_7},
        {Qt::Key_Asterisk, Qt::Key_8},
        {Qt::Key_ParenLeft, Qt::Key_9},
        {Qt::Key_ParenRight, Qt::Key_0},
        {Qt::Key_Less, Qt::Key_Comma},
        {Qt::Key_Greater, Qt::Key_Period},
        {Qt::Key_Question, Qt::Key_Slash},
        {Qt::Key_Colon, Qt::Key_Semicolon},
        {Qt::Key_Plus, Qt::Key_Equal},
        {Qt::Key_Underscore, Qt::Key_Minus},
        {Qt::Key_BraceLeft, Qt::Key_BracketLeft},
        {Qt::Key_BraceRight, Qt::Key_BracketRight},
        {Qt::Key_Bar, Qt::Key_Backslash},
        {Qt::Key_AsciiTilde, Qt::Key_QuoteLeft},
        {Qt::Key_QuoteDbl, Qt::Key_Apostrophe},
        {Qt::Key_Backtab, Qt::Key_Tab},
    };
    if (auto it = shifted.find(key); it != shifted.end()) return it->second;
    return key;
}

}  // namespace

// The result is the US key at that place: the key labelled Z on a German keyboard has scan code
// 29, giving code 89 and 'y'. Only Shift picks the character; Caps Lock has no effect on it.
CoreKeyEvent FX_CoreEvent_From_FXEvent::fxKeyEventToCoreInputEvent(const QKeyEvent& e) {
    CoreKeyEvent k;
    k.id = CoreKeyEvent::KEY_EVENT;
    k.modifiers = FX_ZrtCanvas::modifierBits(e.modifiers());
    k.time = FX_ZrtCanvas::monotonicNanos();
    // The scan code names the physical key whatever the layout; a key event
    // without one (synthetic, or another platform) falls back to the key.
    int key = unshiftUs(e.key());
    if (e.nativeScanCode() != 0)
        if (auto byScan = keyOfScanCode(e.nativeScanCode())) key = *byScan;
    const auto& table = keyTable();
    if (auto it = table.find(key); it != table.end()) {
        k.keyCode = it->second.code;
        k.keyChar = (e.modifiers() & Qt::ShiftModifier) ? it->second.shifted : it->second.plain;
    } else {
        // A key without a row is still returned, marked by code -1 and no character.
        k.keyCode = -1;
        k.keyChar = 0;
    }
    return k;
}

}  // namespace zartofx::sys::fx
