/*
 * Sends hand-made Qt mouse and key events to the canvas and checks what comes out: facade calls,
 * recorded event ids, repainted areas and key codes. The mouse tests share a fixture whose facade
 * and recorder keep separate logs, because some gestures are recorded without reaching the facade.
 * Each mouse event carries a timestamp chosen by the test, so the gaps between clicks are the same
 * however fast the test runs. Key translation needs no widget; the focus check needs an active
 * window.
 */
#include "zartofx/sys/fx/FX_ZrtCanvas.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "zarto/app/inter/UserActions_I.h"
#include "zartofx/sys/fx/FX_GraphicContext.h"

using zarto::doc::events::CoreKeyEvent;
using zarto::doc::events::CoreMouseEvent;
using zartofx::sys::fx::FX_CoreEvent_From_FXEvent;
using zartofx::sys::fx::FX_GraphicContext;
using zartofx::sys::fx::FX_ZrtCanvas;

namespace {

// Records which entries of the facade a gesture reached.
class FakeFacade : public zarto::app::inter::UserActions_I {
public:
    bool bookOpen() const override { return true; }
    bool atLeastOneCellSelected() const override { return false; }
    bool atLeastOneParagSelected() const override { return false; }
    bool atLeastOneSpanSelected() const override { return false; }
    bool atLeastOnePartSelected() const override { return false; }
    bool atLeastOnePageSelected() const override { return false; }
    void mousePressedUA(const CoreMouseEvent& e, double x, double y) override { add("pressed", e, x, y); }
    void mouseDraggedUA(const CoreMouseEvent& e, double x, double y) override { add("dragged", e, x, y); }
    void mouseReleasedUA(const CoreMouseEvent& e, double x, double y) override { add("released", e, x, y); }
    void mouseClickedDoubleUA(const CoreMouseEvent& e, double x, double y) override { add("double", e, x, y); }
    void mouseClickedTripleUA(const CoreMouseEvent& e, double x, double y) override { add("triple", e, x, y); }

    std::vector<std::string> calls;
    std::vector<CoreMouseEvent> events;

private:
    // The one place where the five mouse entries end up, logged as name and event id, for example
    // "pressed 501". The coordinates passed beside an event must equal those inside it, so that is
    // checked here for each call.
    void add(const char* what, const CoreMouseEvent& e, double x, double y) {
        calls.push_back(std::string(what) + " " + std::to_string(e.id));
        events.push_back(e);
        EXPECT_EQ(x, e.x);
        EXPECT_EQ(y, e.y);
    }
};

class CanvasTest : public ::testing::Test {
protected:
    CanvasTest() : canvas([this] { return &facade; }) {
        // Set in the constructor body and not before, since `recorded` is declared after the
        // canvas and exists only by then.
        canvas.setRecorder([this](const CoreMouseEvent& e) { recorded.push_back(e.id); });
    }

    // Sends a toolkit mouse event at time t (milliseconds).
    void send(QEvent::Type type, QPointF at, uint64_t t, Qt::MouseButtons buttons = Qt::LeftButton,
              Qt::KeyboardModifiers mods = Qt::NoModifier) {
        // `buttons` is what is held once the event has happened, which is why releases pass
        // NoButton while the button that caused the event stays the left one.
        QMouseEvent e(type, at, at, Qt::LeftButton, buttons, mods);
        e.setTimestamp(t);
        QCoreApplication::sendEvent(&canvas, &e);
    }
    void click(QPointF at, uint64_t t) {
        send(QEvent::MouseButtonPress, at, t);
        send(QEvent::MouseButtonRelease, at, t + 10, Qt::NoButton);
    }
    // A second press within the interval, as Qt sends it.
    void doubleClick(QPointF at, uint64_t t) {
        click(at, t);
        // Qt sends this type in place of the second press, not in addition to it.
        send(QEvent::MouseButtonDblClick, at, t + 50);
        send(QEvent::MouseButtonRelease, at, t + 60, Qt::NoButton);
    }

    // Declared before the canvas so that it outlives it: the canvas's callback hands out this
    // object's address.
    FakeFacade facade;
    FX_ZrtCanvas canvas;
    std::vector<int32_t> recorded;
};

using Calls = std::vector<std::string>;
using Ids = std::vector<int32_t>;

TEST_F(CanvasTest, SingleClickIsAPressAndARelease) {
    send(QEvent::MouseButtonPress, {12.5, 7.25}, 1000, Qt::LeftButton, Qt::ShiftModifier | Qt::AltModifier);
    send(QEvent::MouseButtonRelease, {12.5, 7.25}, 1010, Qt::NoButton);
    EXPECT_EQ(facade.calls, (Calls{"pressed 501", "released 502"}));
    // The click, 500, comes after the release and goes to the recorder only; the facade sees two
    // calls where the recorder sees three.
    EXPECT_EQ(recorded, (Ids{501, 502, 500}));
    ASSERT_EQ(facade.events.size(), 2u);
    EXPECT_EQ(facade.events[0].x, 12.5);
    EXPECT_EQ(facade.events[0].y, 7.25);
    // Modifier bits add up: Shift 1 and Alt 8 give 9.
    EXPECT_EQ(facade.events[0].modifiers, 9);
    EXPECT_GT(facade.events[0].time, 0);
    EXPECT_LE(facade.events[0].time, facade.events[1].time);
}

TEST_F(CanvasTest, DoubleAndTripleClicksDropTheirLaterPresses) {
    doubleClick({20, 20}, 1000);
    EXPECT_EQ(facade.calls, (Calls{"pressed 501", "released 502", "double 500"}));
    // The second 500 belongs to the double click. Its press and release leave no 501 or 502 in
    // either log.
    EXPECT_EQ(recorded, (Ids{501, 502, 500, 500}));

    // The third press of a triple click and its drags reach nothing.
    send(QEvent::MouseButtonPress, {20, 20}, 1100);
    // A held button one pixel on would be a drag, 506, if the press had counted; here it must not
    // spoil the triple click either.
    send(QEvent::MouseMove, {21, 20}, 1105);
    send(QEvent::MouseButtonRelease, {20, 20}, 1110, Qt::NoButton);
    EXPECT_EQ(facade.calls, (Calls{"pressed 501", "released 502", "double 500", "triple 500"}));

    // A fourth click is only recorded.
    recorded.clear();
    send(QEvent::MouseButtonPress, {20, 20}, 1200);
    send(QEvent::MouseButtonRelease, {20, 20}, 1210, Qt::NoButton);
    EXPECT_EQ(facade.calls.size(), 4u);
    // The release yields a click for the recorder, while the facade stays at its four calls
    // because it has no entry beyond the triple click.
    EXPECT_EQ(recorded, (Ids{500}));

    // Long after, a single press is passed on again.
    click({20, 20}, 9000);
    // The press at 9000 comes 7790 ms after the last release at 1210, so counting starts afresh
    // and the two new calls bring four to six.
    EXPECT_EQ(facade.calls.back(), "released 502");
    EXPECT_EQ(facade.calls.size(), 6u);
}

TEST_F(CanvasTest, DragsAfterADoubleClickPressMoveNothing) {
    click({10, 10}, 1000);
    send(QEvent::MouseButtonDblClick, {10, 10}, 1050);
    send(QEvent::MouseMove, {40, 40}, 1060);
    send(QEvent::MouseMove, {60, 40}, 1070);
    send(QEvent::MouseButtonRelease, {60, 40}, 1080, Qt::NoButton);
    // There is no "double 500" either: the same gesture without the moves gives one, but here the
    // pointer went from (10, 10) to (60, 40) before the release.
    EXPECT_EQ(facade.calls, (Calls{"pressed 501", "released 502"}));
    // A plain drag goes through: press, drags, release, and no click.
    facade.calls.clear();
    recorded.clear();
    send(QEvent::MouseButtonPress, {10, 10}, 5000);
    send(QEvent::MouseMove, {40, 40}, 5010);
    send(QEvent::MouseButtonRelease, {40, 40}, 5020, Qt::NoButton);
    EXPECT_EQ(facade.calls, (Calls{"pressed 501", "dragged 506", "released 502"}));
    // A real drag ends without the 500 that follows a press and release on one spot.
    EXPECT_EQ(recorded, (Ids{501, 506, 502}));
    // Moves without a button are not handled.
    send(QEvent::MouseMove, {45, 40}, 5030, Qt::NoButton);
    EXPECT_EQ(facade.calls.size(), 3u);
}

TEST_F(CanvasTest, BackingImageFollowsTheSizeAndIsRepaintedWhole) {
    std::vector<QRect> painted;
    canvas.setPainter([&](FX_GraphicContext& gc, const QRect& r) {
        painted.push_back(r);
        // RectDouble takes right and bottom edges, not a size, so width and height are added to
        // the corner.
        gc.fillRectDisp(zarto::doc::core::RectDouble(r.x(), r.y(), r.x() + r.width(), r.y() + r.height()),
                        zarto::doc::supp::ZrtColor(0, 128, 0, 255));
    });
    canvas.resize(120, 80);
    canvas.show();
    // show() only schedules the first paint; the painter runs when the events are processed.
    QCoreApplication::processEvents();
    ASSERT_FALSE(painted.empty());
    EXPECT_EQ(painted.back(), QRect(0, 0, 120, 80));
    EXPECT_EQ(canvas.backingImage().size(), QSize(120, 80));
    // The last pixel of the last row proves that the fill reached the far corner of the image.
    EXPECT_EQ(canvas.backingImage().pixel(119, 79), qRgb(0, 128, 0));
    canvas.repaintRect(QRect(100, 60, 50, 50));
    // The request is cut to the canvas: from x 100 only 120 - 100 = 20 columns remain, and from y
    // 60 only 80 - 60 = 20 rows.
    EXPECT_EQ(painted.back(), QRect(100, 60, 20, 20));
    EXPECT_EQ(canvas.minWidth(), 1.0);
    EXPECT_EQ(canvas.maxHeight(), 100000.0);
    EXPECT_TRUE(canvas.isResizable());
}

// --- keys ------------------------------------------------------------------

struct KeyCase {
    // Names the row in a failure message, through SCOPED_TRACE.
    const char* what;
    int key;
    Qt::KeyboardModifiers mods;
    quint32 scanCode;  // 0: none, as in synthetic events
    // -1 stands for a key that has no code here, such as Tab, Home, End and F2.
    int32_t code;
    // 0 for keys that produce no character.
    char16_t ch;
    // Sum of Shift 1, Control 2 and Alt 8, so all three give 11. Meta adds nothing.
    int32_t modifiers;
};

// Runs a table of key events through the translation. With scan code 0 the key is worked out from
// Qt's key value, so Key_At with Shift becomes code 50 and '@'. With a known scan code the
// physical key wins over Qt's value: Key_Ampersand with scan code 10 becomes code 49 and '1'.
TEST(KeyTranslation, UsKeyCodesAndCharacters) {
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    const KeyCase cases[] = {
        // Qt reports the shifted symbol: un-shifted to the US key.
        {"Shift+2", Qt::Key_At, shift, 0, 50, u'@', 1},
        {"Shift+1", Qt::Key_Exclam, shift, 0, 49, u'!', 1},
        {"Shift+A", Qt::Key_A, shift, 0, 65, u'A', 1},
        {"A", Qt::Key_A, none, 0, 65, u'a', 0},
        {"Shift+Comma", Qt::Key_Less, shift, 0, 44, u'<', 1},
        {"Minus", Qt::Key_Minus, none, 0, 45, u'-', 0},
        {"Shift+Quote", Qt::Key_QuoteDbl, shift, 0, 222, u'"', 1},
        {"Space", Qt::Key_Space, shift, 0, 32, u' ', 1},
        {"Page Up", Qt::Key_PageUp, none, 0, 33, 0, 0},
        {"Enter", Qt::Key_Return, none, 0, 10, 0, 0},
        {"Delete", Qt::Key_Delete, none, 0, 127, 0, 0},
        {"F12", Qt::Key_F12, none, 0, 123, 0, 0},
        {"Tab", Qt::Key_Tab, Qt::ControlModifier, 0, -1, 0, 2},
        {"Home", Qt::Key_Home, shift, 0, -1, 0, 1},
        {"End", Qt::Key_End, Qt::AltModifier, 0, -1, 0, 8},
        {"F2", Qt::Key_F2, none, 0, -1, 0, 0},
        {"Ctrl+Alt+Shift+C", Qt::Key_C, Qt::ControlModifier | Qt::AltModifier | shift, 0, 67, u'C', 11},
        {"Meta+C", Qt::Key_C, Qt::MetaModifier, 0, 67, u'c', 0},
        {"Copy", Qt::Key_Copy, none, 0, 65485, 0, 0},
        {"Paste", Qt::Key_Paste, none, 0, 65487, 0, 0},
        {"Cut", Qt::Key_Cut, none, 0, 65489, 0, 0},
        // The scan code names the physical key whatever the layout: on a
        // German layout the key right of T gives Z, on a French one the
        // key of 1 gives "&".
        {"Y key as Z", Qt::Key_Z, none, 29, 89, u'y', 0},
        {"French 1", Qt::Key_Ampersand, none, 10, 49, u'1', 0},
        {"French Shift+1", Qt::Key_1, shift, 10, 49, u'!', 1},
        {"scan of Page Up", Qt::Key_PageUp, none, 112, 33, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // No text is given to the event, so the character has to come from key, modifiers and scan
        // code.
        QKeyEvent e(QEvent::KeyPress, c.key, c.mods, c.scanCode, 0, 0);
        const CoreKeyEvent k = FX_CoreEvent_From_FXEvent::fxKeyEventToCoreInputEvent(e);
        EXPECT_EQ(k.id, 7777);
        EXPECT_EQ(k.keyCode, c.code);
        EXPECT_EQ(k.keyChar, c.ch);
        EXPECT_EQ(k.modifiers, c.modifiers);
        EXPECT_GT(k.time, 0);
    }
}

}  // namespace

// The window's key handler sends the keys of the focused widget to the
// document unless it is a field: a click on the canvas must take the focus
// back from a field or spinner, and Tab must not move it on.
TEST(CanvasFocus, AClickTakesTheKeysFromAFieldAndTabLeavesThemOnTheCanvas) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    // The widgets need no delete: adding them to the layout makes them children of the window,
    // which destroys them.
    auto* field = new QLineEdit;
    // The callback answers null, so the canvas must take the focus even when there is no facade to
    // receive the click.
    auto* canvas = new FX_ZrtCanvas([]() -> zarto::app::inter::UserActions_I* { return nullptr; });
    // Stands next in the tab order, where the focus would land if the canvas let Tab through.
    auto* after = new QLineEdit;
    layout->addWidget(field);
    layout->addWidget(canvas);
    layout->addWidget(after);
    window.resize(300, 300);
    window.show();
    window.activateWindow();
    // Activation may arrive some events later, so up to 20 rounds are allowed before the check
    // below gives up. Without an active window focusWidget() would not name the field.
    for (int i = 0; i < 20 && QApplication::activeWindow() != &window; ++i) QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), &window);
    field->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), field);

    const QPointF at(20, 20);
    QMouseEvent press(QEvent::MouseButtonPress, at, canvas->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(canvas, &press);
    EXPECT_EQ(QApplication::focusWidget(), canvas);
    // QWidget's own handling of Tab moves the focus to the next widget, so the canvas has to deal
    // with the key before that.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QCoreApplication::sendEvent(canvas, &tab);
    EXPECT_EQ(QApplication::focusWidget(), canvas);
}
