// The facade's key entry: which operation of the current tip each key runs,
// which can-query it asks first, and whether the main window refreshes.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "support/AppStandIns.h"
#include "support/PanelFakes.h"
#include "zarto/doc/core/tree/CorePackage.h"
#include "zarto/sys/actions/UserActions.h"

using namespace zarto::doc::core;
using zarto::doc::events::CoreKeyEvent;
using zarto::sys::actions::UserActions;

namespace {

// Notes every key operation it runs and every query it is asked, and
// answers true to the queries it is told to.
class SpyTip : public zarto::sys::actions::Tooltip {
public:
    // Queries are stored with a leading question mark and operations without, in the order they
    // happen, so one list shows both what was asked and what ran.
    std::vector<std::string> calls;
    std::set<std::string> yes;
    // The character handed to keyPressed last; it stays at zero until a key gets that far.
    char16_t typed = 0;

    void mouseDragged(const MouseEvent&, double, double) override {}
    void mousePressed(const MouseEvent&, double, double) override {}
    void mouseReleased(const MouseEvent&, double, double) override {}
    std::string_view shortName() const override { return "SpyTip"; }
    // A clone starts with empty records and refuses every query.
    Ref<CoreComponent> newClone() const override { return makeRef<SpyTip>(); }

    void keyPressed(char16_t c, const KeyEvent&) override {
        typed = c;
        call("keyPressed");
    }
    void backspace(const KeyEvent&) override { call("backspace"); }
    void enter(const KeyEvent&) override { call("enter"); }
    void leftKey(const KeyEvent&) override { call("leftKey"); }
    void rightKey(const KeyEvent&) override { call("rightKey"); }
    void upKey(const KeyEvent&) override { call("upKey"); }
    void downKey(const KeyEvent&) override { call("downKey"); }
    void pageUpKey(const KeyEvent&) override { call("pageUpKey"); }
    void pageDownKey(const KeyEvent&) override { call("pageDownKey"); }
    void deleteKey() override { call("deleteKey"); }
    void copyAction() override { call("copyAction"); }
    void cutAction() override { call("cutAction"); }
    void pasteAction() override { call("pasteAction"); }
    void unselectActiveAction() override { call("unselectActiveAction"); }
    // Escape asks for the tip to go back to; this one has none.
    Tooltip* parentPrimaryTip() const override {
        // Escape has no operation of its own to override, so this lookup is what reveals that the
        // key arrived. Returning null afterwards keeps the spy current.
        call("escape");
        return nullptr;
    }
    // The overrides from here on answer from the yes set, so a test can open or close each gate on
    // its own.
    bool canType() const override { return ask("canType"); }
    bool canBackspace() const override { return ask("canBackspace"); }
    bool canLeftKey() const override { return ask("canLeftKey"); }
    bool canRightKey() const override { return ask("canRightKey"); }
    bool canUpKey() const override { return ask("canUpKey"); }
    bool canDownKey() const override { return ask("canDownKey"); }
    bool canDelete() const override { return ask("canDelete"); }
    bool canCopy() const override { return ask("canCopy"); }
    bool canCut() const override { return ask("canCut"); }
    bool canPaste() const override { return ask("canPaste"); }

private:
    // The queries are const but have to be noted too. The cast is sound because the spies are
    // created as non-const objects.
    void call(const std::string& what) const { const_cast<SpyTip*>(this)->calls.push_back(what); }
    bool ask(const std::string& what) const {
        // Noted before the answer is looked up, so a refused query still appears in the list.
        call("?" + what);
        return yes.count(what) > 0;
    }
};

// A desk with the spy as current tip. The facade receives just the window, so the window must lead
// to the root and the root to an active adapter before a key can find the tip. The member order
// matters: ua binds to app.window, so app has to be declared before it.
struct Keys {
    Keys() {
        app.window.root = &app.root;
        app.root.active = app.adapter.get();
        app.tool().push(*spy);
    }
    // The spy's calls and the window's refreshes for one key.
    std::vector<std::string> press(int32_t code, int32_t modifiers = 0, char16_t c = 0) {
        // Calls are cleared and counters compared as differences, which lets one Keys object serve
        // many presses in a row.
        spy->calls.clear();
        // Holds the count before the key for now; after dispatch it is turned into the difference,
        // so 7 before and 8 after leaves 1.
        refreshes = app.window.updates;
        const int holds = app.window.holdsTaken;
        CoreKeyEvent e;
        e.keyCode = code;
        e.modifiers = modifiers;
        e.keyChar = c;
        ua.keyPressedUA(e);
        refreshes = app.window.updates - refreshes;
        // A key holds the window's refreshes at most once and lets them go again.
        EXPECT_LE(app.window.holdsTaken - holds, 1);
        // Checked after each key, refused ones included: a hold left behind would carry over into
        // the keys that follow.
        EXPECT_EQ(app.window.holds, 0);
        return spy->calls;
    }
    zarto::test::AppFixture app;
    Ref<SpyTip> spy = makeRef<SpyTip>();
    UserActions ua{app.window};
    int refreshes = 0;
};

using Calls = std::vector<std::string>;
// Modifier values are bits and can be combined: Ctrl+Shift is 2 | 1 = 3.
constexpr int32_t kShift = 1, kCtrl = 2, kAlt = 8;

}  // namespace

// Each row fixes the full call list and the refresh. A refused key lists its query alone and no
// refresh: Ctrl+X with an empty yes set gives ?canCut and 0. A key that runs an operation
// refreshes once, whether or not the operation changed anything.
TEST(KeyDispatch, EveryRowRunsItsOperationAfterItsQueryAndRefreshesOnlyWhenItDidSomething) {
    struct Case {
        const char* name;
        int32_t code;
        int32_t modifiers;
        std::set<std::string> yes;  // queries answering true
        Calls calls;
        bool refresh;
    };
    // Rows that answer true to canType yet expect no calls prove that the query is not even asked.
    // Neighbouring codes can differ: 59 asks canType while 58 goes straight to the tip. The same
    // action can differ by key as well: Ctrl+C copies unasked, but the copy key 65485 asks canCopy
    // first.
    const Case cases[] = {
        // The control table: C copies unasked, X and V ask, U unselects.
        {"Ctrl+C", 67, kCtrl, {}, {"copyAction"}, true},
        {"Ctrl+Shift+C", 67, kCtrl | kShift, {}, {"copyAction"}, true},
        {"Ctrl+X", 88, kCtrl, {"canCut"}, {"?canCut", "cutAction"}, true},
        {"Ctrl+X refused", 88, kCtrl, {}, {"?canCut"}, false},
        {"Ctrl+V", 86, kCtrl, {"canPaste"}, {"?canPaste", "pasteAction"}, true},
        {"Ctrl+V refused", 86, kCtrl, {}, {"?canPaste"}, false},
        {"Ctrl+U", 85, kCtrl, {}, {"unselectActiveAction"}, true},
        // No undo, select-all or save key; a control key never types.
        {"Ctrl+Z", 90, kCtrl, {"canType"}, {}, false},
        {"Ctrl+A", 65, kCtrl, {"canType"}, {}, false},
        {"Ctrl+S", 83, kCtrl, {"canType"}, {}, false},
        {"Ctrl+Left", 37, kCtrl, {"canLeftKey"}, {}, false},
        // The main table.
        {"Backspace", 8, 0, {"canBackspace"}, {"?canBackspace", "backspace"}, true},
        {"Backspace refused", 8, 0, {}, {"?canBackspace"}, false},
        {"Enter", 10, 0, {}, {"enter"}, true},
        {"Escape", 27, 0, {}, {"escape"}, true},
        {"Page Up", 33, 0, {}, {"pageUpKey"}, true},
        {"Page Down", 34, 0, {}, {"pageDownKey"}, true},
        {"Left", 37, 0, {"canLeftKey"}, {"?canLeftKey", "leftKey"}, true},
        {"Left refused", 37, 0, {}, {"?canLeftKey"}, false},
        {"Up", 38, 0, {"canUpKey"}, {"?canUpKey", "upKey"}, true},
        {"Right refused", 39, 0, {}, {"?canRightKey"}, false},
        {"Shift+Right", 39, kShift, {"canRightKey"}, {"?canRightKey", "rightKey"}, true},
        {"Down", 40, 0, {"canDownKey"}, {"?canDownKey", "downKey"}, true},
        {"Delete", 127, 0, {"canDelete"}, {"?canDelete", "deleteKey"}, true},
        {"Delete refused", 127, 0, {}, {"?canDelete"}, false},
        {"Copy key", 65485, 0, {"canCopy"}, {"?canCopy", "copyAction"}, true},
        {"Copy key refused", 65485, 0, {}, {"?canCopy"}, false},
        {"Paste key", 65487, 0, {"canPaste"}, {"?canPaste", "pasteAction"}, true},
        {"Paste key refused", 65487, 0, {}, {"?canPaste"}, false},
        {"Cut key", 65489, 0, {"canCut"}, {"?canCut", "cutAction"}, true},
        {"Cut key refused", 65489, 0, {}, {"?canCut"}, false},
        // Modifier keys and the idle function keys do nothing.
        {"Shift", 16, kShift, {"canType"}, {}, false},
        {"Control", 17, 0, {"canType"}, {}, false},
        {"Alt", 18, kAlt, {"canType"}, {}, false},
        {"Caps Lock", 20, 0, {"canType"}, {}, false},
        {"F1", 112, 0, {"canType"}, {}, false},
        {"F6", 117, 0, {"canType"}, {}, false},
        {"F8", 119, 0, {"canType"}, {}, false},
        {"F9", 120, 0, {"canType"}, {}, false},
        // The printable keys type only where the tip accepts typing.
        {"A", 65, 0, {"canType"}, {"?canType", "keyPressed"}, true},
        {"A refused", 65, 0, {}, {"?canType"}, false},
        {"Alt+A", 65, kAlt, {"canType"}, {"?canType", "keyPressed"}, true},
        {"comma", 44, 0, {}, {"?canType"}, false},
        {"9", 57, 0, {}, {"?canType"}, false},
        {"semicolon", 59, 0, {}, {"?canType"}, false},
        {"equals", 61, 0, {}, {"?canType"}, false},
        {"close bracket", 93, 0, {}, {"?canType"}, false},
        {"back quote", 192, 0, {}, {"?canType"}, false},
        {"quote", 222, 0, {}, {"?canType"}, false},
        {"exclamation mark", 517, 0, {"canType"}, {"?canType", "keyPressed"}, true},
        // Every other key reaches the tip unasked.
        {"space", 32, 0, {}, {"keyPressed"}, true},
        {"colon (58)", 58, 0, {}, {"keyPressed"}, true},
        {"Home", 36, 0, {}, {"keyPressed"}, true},
        {"F2", 113, 0, {}, {"keyPressed"}, true},
        {"untranslated", -1, 0, {}, {"keyPressed"}, true},
    };
    // One object serves the whole table, so the rows also show that no key leaves state behind
    // that alters the next.
    Keys k;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Replaces the whole set, so permissions of the previous row do not leak into this one.
        k.spy->yes = c.yes;
        // Every row sends the same character x, so the routing is shown to depend on the key code
        // and modifiers alone.
        EXPECT_EQ(k.press(c.code, c.modifiers, u'x'), c.calls);
        EXPECT_EQ(k.refreshes, c.refresh ? 1 : 0);
    }
}

TEST(KeyDispatch, ShiftDoesNotRerouteAKeyAndTheTipGetsTheCharacterAsTranslated) {
    Keys k;
    k.spy->yes = {"canType"};
    // The same two calls as for an unshifted A: shift changes the character delivered, not the
    // path taken.
    EXPECT_EQ(k.press(65, kShift, u'A'), (Calls{"?canType", "keyPressed"}));
    EXPECT_EQ(k.spy->typed, u'A');
    // Space skips the canType question, though its character is passed on just as the letter's
    // was.
    EXPECT_EQ(k.press(32, 0, u' '), (Calls{"keyPressed"}));
    EXPECT_EQ(k.spy->typed, u' ');
}

TEST(KeyDispatch, F12PrintsTheTipToStandardOutputAndLeavesTheControls) {
    Keys k;
    // Capture has to begin before the key is pressed, and the matching get call ends it and
    // restores standard output before the checks run.
    testing::internal::CaptureStdout();
    const Calls calls = k.press(123);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(calls.empty());
    // Printing changes nothing on screen, so it must not count as an action that refreshes.
    EXPECT_EQ(k.refreshes, 0);
    EXPECT_NE(out.find("SpyTip"), std::string::npos) << out;
}

TEST(KeyDispatch, WithNoPackageOpenNoKeyReachesATipOrRefreshes) {
    Keys k;
    // The spy is still the tool's current tip; only the root's active adapter is gone. An empty
    // call list therefore shows that the facade stops before looking for a tip.
    k.app.root.active = nullptr;
    k.spy->yes = {"canType", "canCut", "canPaste", "canLeftKey"};
    // The codes cover the different routes: 65 and 37 ask first, 32 goes unasked, 27 looks for a
    // parent tip and 123 prints. Each is tried with and without Ctrl, which selects the other
    // table.
    for (int32_t code : {65, 32, 37, 27, 123})
        for (int32_t modifiers : {0, kCtrl}) {
            EXPECT_TRUE(k.press(code, modifiers, u'a').empty()) << code;
            EXPECT_EQ(k.refreshes, 0) << code;
        }
}

// The real book selection behind the facade: Delete deletes the book while
// the package holds another, letters do nothing, paging is the buttons'.
TEST(KeyDispatch, InTheBookSelectionDeleteRemovesTheBookAndPageKeysAndLettersChangeNothing) {
    // Runs against the real selection tip instead of the spy, so its own answers to the queries
    // decide what each key may do.
    zarto::test::Desk d;
    d.open("/docs/two.zrt", {2, 1});
    auto key = [&](int32_t code, char16_t c = 0) {
        CoreKeyEvent e;
        e.keyCode = code;
        e.keyChar = c;
        d.ua.keyPressedUA(e);
    };
    // The rest relies on the book selection being current after opening, so the test stops here if
    // another tip is.
    ASSERT_EQ(d.ua.tooltip()->shortName(), "BookSelection");
    // Opening may already have refreshed the window, so later counts are taken relative to this.
    const int updates = d.root.window.updates;
    key(65, u'a');
    // The letter is refused by canType, and a refused key does not refresh.
    EXPECT_EQ(d.root.window.updates, updates);
    key(33);
    key(34);
    key(32, u' ');
    EXPECT_FALSE(d.opMan().canUndo());
    // Page Up, Page Down and space each run an operation of the tip, giving three refreshes,
    // although none of them left anything to undo.
    EXPECT_EQ(d.root.window.updates, updates + 3);

    // The package starts with two books, so this first Delete is allowed and leaves one.
    key(127);
    EXPECT_EQ(d.root.activeFake()->package().children().count(), 1);
    EXPECT_TRUE(d.opMan().isModified());
    // The last book stays.
    key(127);
    // Still 1 after the second Delete: a package must not end up without a book.
    EXPECT_EQ(d.root.activeFake()->package().children().count(), 1);
}
