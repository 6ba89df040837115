// The input controls over a fake facade: scroll bar, combo box, list,
// spinner, writable field and the relative-move Apply button.
#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <limits>

#include <gtest/gtest.h>

#include "zarto/sys/util/AbsLogger.h"
#include "zartofx/app/act/FX_AbsComboBoxAction.h"
#include "zartofx/app/act/FX_AbsListBox.h"
#include "zartofx/app/act/FX_AbsSpinner.h"
#include "zartofx/app/act/FX_AppLabel.h"
#include "zartofx/app/act/FX_AppScrollBar.h"
#include "zartofx/app/act/FX_AppTextField.h"
#include "zartofx/app/act/FX_ApplyRelativePartMoveButton.h"
#include "zartofx/app/core/FX_AppContainer.h"
#include "zartofx/support/FxFakes.h"

using zarto::doc::core::makeRef;
using zarto::doc::core::Ref;
using namespace zartofx::app::act;
using zartofx::test::FakeMainWindow;
using zartofx::test::Journal;

namespace {

// Delivers a left-button event straight to the widget. sendEvent returns after the handlers have
// run, so a test can check the result on the next line. The same helper sends releases and double
// clicks through the type argument.
void press(QWidget* w, QPoint at, QEvent::Type type = QEvent::MouseButtonPress) {
    QMouseEvent e(type, QPointF(at), QPointF(w->mapToGlobal(at)), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// The text stays empty for keys that type nothing, such as Down. No modifier is sent, so a test
// that needs Shift builds its own event.
void key(QWidget* w, int k, const QString& text = {}) {
    QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier, text);
    QApplication::sendEvent(w, &e);
}

class InputTest : public ::testing::Test {
protected:
    Journal journal;
    FakeMainWindow window;
};

// ---- scroll bar

TEST_F(InputTest, SetScrollXSetsRangeAndThumbOrDisablesWithoutReachingTheCore) {
    FX_AppScrollBar bar(&window, "hsb", 40, "", Qt::Horizontal);
    QScrollBar* q = bar.scrollBar();
    // The axis code is what the core gets with a scroll: 77 for a horizontal bar, 88 for a
    // vertical one.
    EXPECT_EQ(bar.axisCode(), 77);
    EXPECT_EQ(FX_AppScrollBar(&window, "vsb", 41, "", Qt::Vertical).axisCode(), 88);

    bar.setScrollX(0, 500, 0, 2000);
    EXPECT_EQ(q->minimum(), 0);
    // Total less visible, 2000 - 500. The page step below is the visible part scaled by range over
    // total: 500 * 1500 / 2000 = 375.
    EXPECT_EQ(q->maximum(), 1500);
    EXPECT_EQ(q->pageStep(), 375);
    EXPECT_TRUE(q->isEnabled());
    bar.setScrollX(700, 500, 0, 2000);
    EXPECT_EQ(q->value(), 700);
    // Values set by the program must not come back to the core as if the user had scrolled.
    EXPECT_TRUE(window.actions.calls.empty());

    struct Case {
        int64_t value, visible, minimum, total;
    };
    // There is nothing to scroll when the total is no larger than the visible part. In the last
    // case total less visible is 5, above zero, yet a total of 0 has to disable the bar as well.
    for (const Case c : {Case{0, 800, 0, 800}, Case{0, 900, 0, 800}, Case{0, 500, 0, 0}, Case{0, -5, 0, 0}}) {
        SCOPED_TRACE(std::to_string(c.visible) + "/" + std::to_string(c.total));
        bar.setScrollX(c.value, c.visible, c.minimum, c.total);
        EXPECT_FALSE(q->isEnabled());
        EXPECT_EQ(q->maximum(), 1500);  // range and value left as they were
        EXPECT_EQ(q->value(), 700);
    }
    EXPECT_TRUE(window.actions.calls.empty());
}

TEST_F(InputTest, AHugeViewAtHighZoomSaturatesInsteadOfOverflowing) {
    FX_AppScrollBar bar(&window, "hsb", 40, "", Qt::Horizontal);
    QScrollBar* q = bar.scrollBar();
    // 60000 by 60000 exceeds 32 bits as a product; the range exceeds int.
    bar.setScrollX(0, 60000, 0, 120000);
    // 60000 * 60000 / 120000, which comes out right only if the product is formed in 64 bits.
    EXPECT_EQ(q->pageStep(), 30000);
    const int64_t big = int64_t(1) << 40;
    bar.setScrollX(big, 1000, 0, big);
    // The range of 2^40 - 1000 and the value of 2^40 both stop at the largest int, as a QScrollBar
    // holds nothing larger.
    EXPECT_EQ(q->maximum(), std::numeric_limits<int>::max());
    EXPECT_EQ(q->value(), std::numeric_limits<int>::max());
    // The page step is worked out from the full 64-bit range: 1000 * (2^40 - 1000) / 2^40 lies
    // just below 1000 and is cut to 999.
    EXPECT_EQ(q->pageStep(), 999);
    EXPECT_TRUE(q->isEnabled());
}

TEST_F(InputTest, OneDragIsOneScrollThenContinuesAndAReleaseStartsANewPan) {
    FX_AppScrollBar bar(&window, "vsb", 41, "", Qt::Vertical);
    QScrollBar* q = bar.scrollBar();
    // The bar starts at 100 so that each of the four values is a change; Qt sends no signal when a
    // value is set again.
    bar.setScrollX(100, 500, 0, 2000);
    for (int v : {150, 200, 250, 300}) q->setValue(v);  // the thumb dragged
    // The release ends the pan. Without it the page step below would arrive as one more
    // scrollContinue.
    press(q, QPoint(1, 1), QEvent::MouseButtonRelease);
    // One page from 300 is 300 + 375 = 675.
    q->triggerAction(QAbstractSlider::SliderPageStepAdd);  // a click on the track
    EXPECT_EQ(window.actions.calls, (Journal{"scroll 150 88", "scrollContinue 200 88", "scrollContinue 250 88",
                                             "scrollContinue 300 88", "scroll 675 88"}));
}

// ---- combo box

class Combo : public FX_AbsComboBoxAction {
public:
    // The last argument is the level, read back below as 2.
    Combo(FakeMainWindow& w, Journal& j) : FX_AbsComboBoxAction(&w, "size", {}, 70, "Font size", 0, 2), j_(j) {}
    // Writes the text shown while the action runs, so the journal also proves that the box takes
    // the new entry before the protocol starts.
    void myActionPerformed(QObject*) override { j_.push_back("run " + getSelectedItem().value_or("none")); }
    void updateUI() override {}

private:
    Journal& j_;
};

TEST_F(InputTest, AComboRunsOnAPressOnAPopupEntryOnly) {
    Combo combo(window, journal);
    EXPECT_EQ(combo.level(), 2);
    EXPECT_EQ(combo.getSelectedItem(), std::nullopt);
    for (const char* t : {"10", "12", "", "14"}) combo.addItem(t);
    EXPECT_EQ(combo.getItemCount(), 4);
    QComboBox* box = combo.comboBox();
    EXPECT_EQ(box->focusPolicy(), Qt::NoFocus);

    combo.setSelectedItem("12");
    EXPECT_EQ(combo.getSelectedItem(), "12");
    combo.setSelectedItem("MIX");  // shown though no entry
    EXPECT_EQ(combo.getSelectedItem(), "MIX");
    EXPECT_EQ(combo.getItemCount(), 4);
    combo.setSelectedItem("12");
    key(box, Qt::Key_Down);  // keyboard choice
    // Qt's own signal for a choice must not run the action either, just the press on an entry in
    // the popup.
    emit box->activated(3);
    EXPECT_TRUE(journal.empty());

    box->showPopup();
    QAbstractItemView* view = box->view();
    // Gives the centre of a row in viewport coordinates, the ones a press on the viewport needs.
    // The popup has to be open so that the rows are laid out.
    auto rowAt = [&](int row) { return view->visualRect(view->model()->index(row, 0)).center(); };
    press(view->viewport(), rowAt(0));
    EXPECT_EQ(journal, Journal{"run 10"});
    box->showPopup();
    press(view->viewport(), rowAt(0));  // the entry already shown
    press(view->viewport(), rowAt(2));  // the empty cell
    // The entry already shown runs once more, while the row without text adds nothing.
    EXPECT_EQ(journal, (Journal{"run 10", "run 10"}));

    combo.setEnabled(false);
    EXPECT_FALSE(box->isEnabled());
    // The icon label beside the box follows its enabled state.
    EXPECT_FALSE(combo.iconLabel()->isEnabled());
}

TEST_F(InputTest, AComboIsPlacedTwentyPixelsRightOfTheGivenX) {
    auto panel = makeRef<zartofx::app::core::FX_AppPanel>(&window, "topPanel");
    auto combo = makeRef<Combo>(window, journal);
    panel->addComboboxFX(*panel->pane(), *combo, 30, 30, 80);
    // The given 30 becomes 30 + 20 = 50; y and width are taken as they are.
    EXPECT_EQ(combo->comboBox()->pos(), QPoint(50, 30));
    EXPECT_EQ(combo->comboBox()->width(), 80);
}

// ---- list, spinner, label

class List : public FX_AbsListBox {
public:
    // init() fills the list through the virtual initValues(). It is called here because during the
    // base constructor the override below would not be reached yet.
    List(FakeMainWindow& w, Journal& j) : FX_AbsListBox(&w, 601), j_(j) { init(); }
    void initValues() override { list()->addItems({"a.zrt", "b.zrt"}); }
    void myActionPerformed(QObject*) override {
        // Takes over the count the mouse event left pending, before the journal line reads it.
        clickCount(pendingClickCount());
        j_.push_back("click " + std::to_string(clickCount()));
    }
    void updateUI() override {}

private:
    Journal& j_;
};

TEST_F(InputTest, ADoubleClickOnAListRunsTheProtocolTwiceCountingOneAndTwo) {
    window.journal = &journal;
    List list(window, journal);
    EXPECT_EQ(list.list()->count(), 2);
    QWidget* vp = list.list()->viewport();
    press(vp, QPoint(5, 5));
    press(vp, QPoint(5, 5), QEvent::MouseButtonRelease);
    // Qt delivers the second press of a double click as this event type, not as another press. The
    // protocol runs on the press and on this event, not on the release.
    press(vp, QPoint(5, 5), QEvent::MouseButtonDblClick);
    EXPECT_EQ(journal, (Journal{"click 1", "window refresh", "click 2", "window refresh"}));
}

class Spinner : public FX_AbsSpinner {
public:
    Spinner(FakeMainWindow& w, Journal& j) : FX_AbsSpinner(&w, 155), j_(j) {}
    void changed(int o, int n) override { j_.push_back(std::to_string(o) + ">" + std::to_string(n)); }

private:
    Journal& j_;
};

TEST_F(InputTest, TheSpinnerRunsFromOneTo1024AndReportsEachChange) {
    window.journal = &journal;
    Spinner s(window, journal);
    QSpinBox* q = s.spinner();
    EXPECT_EQ(q->value(), 1);
    // The spinner already stands at its minimum of 1, so nothing changes and nothing is reported.
    q->stepDown();
    q->setValue(3);
    // Clamped to the maximum, which is why the report reads 3>1024 and not 3>5000.
    q->setValue(5000);
    EXPECT_EQ(q->value(), 1024);
    EXPECT_EQ(journal, (Journal{"1>3", "3>1024"}));  // no command protocol, no refresh
    EXPECT_EQ(s.label(), " Columns ");
}

TEST_F(InputTest, ALabelTakesTheSizeSetBeforeItIsAdded) {
    FX_AppLabel l(&window, "pageLabel", "Page");
    // Width and height are applied when the label is added, so they must be set first. A width
    // given later, like the 120 below, leaves the control as it is.
    l.width = 50;
    l.height = 20;
    QWidget pane;
    l.addLabel(pane);
    EXPECT_EQ(l.labelControl()->size(), QSize(50, 20));
    l.setDimensionAllWidth(120);
    EXPECT_EQ(l.labelControl()->size(), QSize(50, 20));
    // The pane is destroyed before l, and a QWidget deletes its children. Taking the control out
    // first keeps it from being deleted while l still refers to it.
    l.labelControl()->setParent(nullptr);
}

// ---- writable field and Apply

class Field : public FX_WritableTextField {
public:
    Field(FakeMainWindow& w, Journal& j) : FX_WritableTextField(&w, "x", 340, "x"), j_(j) {}
    void enterPressed() override { j_.push_back("enter"); }
    void escPressed() override { j_.push_back("esc"); }
    void keyTyped(const zarto::doc::events::CoreKeyEvent& e) override {
        // Characters below the blank, including 0, are written as a dot, so Enter and Escape show
        // up as "key ." in the journal.
        j_.push_back(std::string("key ") + (e.keyChar >= u' ' ? char(e.keyChar) : '.'));
    }

private:
    Journal& j_;
};

TEST_F(InputTest, AWritableFieldHandsEveryKeyOnAndEnterAndEscapeAfterIt) {
    window.journal = &journal;
    Field f(window, journal);
    key(f.textField(), Qt::Key_5, "5");
    key(f.textField(), Qt::Key_Return, "\r");
    key(f.textField(), Qt::Key_Escape, "\x1b");
    // keyTyped comes first for each key, then the call for the special key. Enter also runs the
    // window refresh, Escape does not.
    EXPECT_EQ(journal, (Journal{"key 5", "key .", "enter", "window refresh", "key .", "esc"}));
    EXPECT_EQ(f.text(), "5");  // the field still takes the character
    EXPECT_FALSE(f.textField()->isReadOnly());
}

TEST_F(InputTest, AWritableFieldHandsOnTheCoresKeyCodesNotTheToolkits) {
    struct Case {
        int qtKey;
        Qt::KeyboardModifiers mods;
        const char* text;
        // The code tells the key and not the character: a and A both give 65, and the shifted !
        // gives 49, the code of the 1 key. Keys that print nothing carry the character 0.
        int code;
        char16_t ch;
    };
    std::vector<std::pair<int, char16_t>> got;
    struct Recorder : FX_WritableTextField {
        Recorder(FakeMainWindow& w, std::vector<std::pair<int, char16_t>>& g)
            : FX_WritableTextField(&w, "x", 340, "x"), got(g) {}
        void enterPressed() override {}
        void keyTyped(const zarto::doc::events::CoreKeyEvent& e) override { got.emplace_back(e.keyCode, e.keyChar); }
        std::vector<std::pair<int, char16_t>>& got;
    } f(window, got);
    // Desktop virtual-key codes and the US character, whatever Qt's own numbers.
    const Case cases[] = {
        {Qt::Key_A, Qt::NoModifier, "a", 65, u'a'},         {Qt::Key_A, Qt::ShiftModifier, "A", 65, u'A'},
        {Qt::Key_Exclam, Qt::ShiftModifier, "!", 49, u'!'}, {Qt::Key_Return, Qt::NoModifier, "\r", 10, 0},
        {Qt::Key_Enter, Qt::KeypadModifier, "\r", 10, 0},   {Qt::Key_Escape, Qt::NoModifier, "\x1b", 27, 0},
        {Qt::Key_Left, Qt::NoModifier, "", 37, 0},          {Qt::Key_Backspace, Qt::NoModifier, "\b", 8, 0},
        {Qt::Key_Delete, Qt::NoModifier, "", 127, 0},       {Qt::Key_Period, Qt::NoModifier, ".", 46, u'.'},
    };
    for (const Case& c : cases) {
        // Built here and not by key(), because these cases need modifiers.
        QKeyEvent e(QEvent::KeyPress, c.qtKey, c.mods, c.text);
        QApplication::sendEvent(f.textField(), &e);
    }
    // Must hold before the loop, which uses the index of got to read cases.
    ASSERT_EQ(got.size(), std::size(cases));
    for (size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].first, cases[i].code);
        EXPECT_EQ(got[i].second, cases[i].ch);
    }
}

TEST_F(InputTest, ApplyIsEnabledForTwoNumbersNotBothZeroAndMovesOnlyThen) {
    FX_ReadOnlyTextField x(&window, "x", 1, ""), y(&window, "y", 2, "");
    // The button reads the texts of these two fields, so they are made before it and outlive it.
    FX_ApplyRelativePartMoveButton apply(&window, x, y);
    EXPECT_EQ(apply.fxButton()->text(), "Apply");
    EXPECT_EQ(apply.eventId(), 351);
    struct Case {
        const char *x, *y;
        bool enabled;
    };
    // Both texts must be numbers and one must differ from zero: 0 and -2.5 will do, 0 and 0 won't,
    // and a valid 3 doesn't make up for a missing or unreadable partner.
    for (const Case c : {Case{"5", "0", true}, Case{"0", "-2.5", true}, Case{"0", "0", false}, Case{"abc", "3", false},
                         Case{"", "3", false}}) {
        SCOPED_TRACE(std::string(c.x) + "/" + c.y);
        x.textField()->setText(c.x);
        y.textField()->setText(c.y);
        apply.updateUI();
        EXPECT_EQ(apply.fxButton()->isEnabled(), c.enabled);
    }
    x.textField()->setText("abc");
    // Run without a refresh since the text changed, so the action has to check the texts itself
    // and can't rely on the button being disabled.
    apply.myActionPerformed(nullptr);
    EXPECT_TRUE(window.actions.calls.empty());
    x.textField()->setText("5");
    y.textField()->setText("-7");
    apply.myActionPerformed(nullptr);
    EXPECT_EQ(window.actions.calls, Journal{"apply 5 -7"});
}

// ---- the recorder

// With the recorder switched on (nothing in the program does), each control
// hands it its record: the button its action, the list its list line, the
// bar a start and a value record per pan and one value record per move,
// the field each key. Off, nothing is written.
TEST_F(InputTest, TheControlsHandTheRecorderTheirRecordsOnlyWhileItIsOn) {
    window.journal = &journal;
    zartofx::test::JournalCommand save(window, "Save", false, journal);
    List list(window, journal);
    FX_AppScrollBar bar(&window, "X Scroll", 320, "X Scroll", Qt::Horizontal);
    Field field(window, journal);
    auto drive = [&] {
        save.fxButton()->click();
        press(list.list()->viewport(), QPoint(5, 5));
        // In the second round this brings the bar back from 200 to 100, so that 150 and 200 are
        // changes again. Setting it this way leaves no record.
        bar.setScrollX(100, 500, 0, 2000);
        bar.scrollBar()->setValue(150);
        bar.scrollBar()->setValue(200);
        key(field.textField(), Qt::Key_5, "5");
    };
    testing::internal::CaptureStdout();
    drive();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

    // The switch is global. It is turned off again below before the first check that could leave
    // the test, so later tests stay silent.
    zarto::sys::util::AbsLogger::eventLoggerOn = true;
    testing::internal::CaptureStdout();
    // Ends the press left over from the first round. Neither this release nor the one on the bar
    // leaves a record.
    press(list.list()->viewport(), QPoint(5, 5), QEvent::MouseButtonRelease);
    press(bar.scrollBar(), QPoint(1, 1), QEvent::MouseButtonRelease);  // a new pan
    drive();
    std::string out = testing::internal::GetCapturedStdout();
    zarto::sys::util::AbsLogger::eventLoggerOn = false;
    // The key's time is the clock's, as on the canvas: only its presence is checked.
    const auto time = out.find("Key,7777,") + 9;
    // When find fails, npos + 9 wraps around, so the failure is recognised by comparing with the
    // same wrapped sum. The 9 is the length of "Key,7777,", which puts time on the first digit.
    ASSERT_NE(time, std::string::npos + 9);
    const auto timeEnd = out.find(',', time);
    ASSERT_GT(timeEnd, time);
    // With the clock's value replaced, the rest of the output can be compared character by
    // character.
    out.replace(time, timeEnd - time, "T");
    EXPECT_EQ(out,
              "Action,99999,99999,1,XXXX:YYYY,,1,0,;\n"
              "List,5555,5555,601,LIST:FileChooser_RecentDirectoryList,,1,0,clickCount,1,;\n"
              "Scroll,320,1,150,1,1,;\n"
              "Scroll,320,2,150,2,1,;\n"
              "Scroll,320,2,200,2,1,;\n"
              "Key,7777,T,340,XXXX,0,53,5,1,;\n");
}

}  // namespace
