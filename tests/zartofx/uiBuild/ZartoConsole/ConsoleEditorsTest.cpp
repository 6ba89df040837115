// The console's geometry buttons and its two editor rows, against a facade
// that notes every call: where the buttons stand and in which order they
// are refreshed, which editor each selection call shows, and the point,
// relative move and name editors as the user types into them.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "zarto/doc/core/style/FragmentStyle.h"
#include "zarto/doc/core/text/ExpToken.h"
#include "zartofx/support/FxFakes.h"
#include "zartofx/uiBuild/ZartoConsole/ZartoConsoleFX2.h"

namespace zartofx::uiBuild::ZartoConsole {
namespace {

using zarto::doc::core::makeRef;
using zarto::doc::core::Ref;

// Exercises a ZartoConsoleFX2 on top of a FakeMainWindow whose actions keep a journal of the calls
// they receive. A test sets the fake's point, name or open flag, has the console load an editor
// into one of its two rows, and types into that editor's fields. It then checks the field texts,
// whether Apply is enabled and what reached the journal. The journal grows throughout a test, so
// an unchanged size proves that a later step sent nothing.
class ConsoleEditors : public testing::Test {
protected:
    void SetUp() override {
        test::ensureQtApp();
        // The tests start with a package open; without one the relative editor keeps its Apply
        // button off.
        window.actions.open = true;
        console = makeRef<ZartoConsoleFX2>(window, 1450, 480, 1075, 769);
    }
    void TearDown() override { console->setVisible(false); }

    // Index 0 is the upper row and 1 the lower one, 30 pixels further down.
    FX_AppEditorPackPanel& row(size_t i) const { return console->editorHolder(i); }
    // The field's text replaced by typing the keys.
    static void type(app::act::FX_AppTextField& field, const char* keys) {
        // With the whole text selected, the first key replaces it instead of adding to it.
        field.textField()->selectAll();
        // An empty string has no keys to click, so Backspace deletes the selection instead.
        if (*keys)
            QTest::keyClicks(field.textField(), keys);
        else
            QTest::keyClick(field.textField(), Qt::Key_Backspace);
    }
    static std::string text(const app::act::FX_AppTextField& f) { return f.text(); }
    static bool on(const app::act::FX_AbsButtonAction& b) { return b.fxButton()->isEnabled(); }
    // Every pane of the row that shows, the blank editor's included.
    static std::vector<std::string> shown(const FX_AppEditorPackPanel& holder) {
        std::vector<std::string> names;
        const FX_AbsEditorToolbar* all[] = {&holder.absoluteEditor(), &holder.relativeEditor(), &holder.expEditor(),
                                            &holder.nameEditor()};
        // isHidden reports a pane's own flag. isVisible would be false for all of them while the
        // console window is not shown, and several tests never show it.
        for (const FX_AbsEditorToolbar* e : all)
            if (!e->pane()->isHidden()) names.push_back(e->name());
        return names;
    }

    // The console is built on window and declared after it, so its reference is released first.
    test::FakeMainWindow window;
    Ref<ZartoConsoleFX2> console;
};

TEST_F(ConsoleEditors, TheGeometryButtonsStandInTheirRowsAndComeBeforeTheTwoHoldersAmongTheChildren) {
    struct Place {
        const char* name;
        int x, y;
    };
    // Listed in the order in which the buttons stand among the children. Neighbours in a row are
    // 35 pixels apart, and the rows 30.
    const Place places[] = {
        {"", 95, 360},
        {"Left Align", 95, 390},
        {"Horz Center", 130, 390},
        {"Right Align", 165, 390},
        {"Top Align", 200, 390},
        {"Vert Align", 235, 390},
        {"Bottom Align", 270, 390},
        {"Stack Left", 95, 420},
        {"Stack Right", 130, 420},
        {"Stack Top", 165, 420},
        {"Stack Bottom", 200, 420},
        {"Equal Width", 95, 450},
        {"Equal Height", 130, 450},
        {"Cinch X", 399, 360},
        {"Cinch Y", 434, 360},
        {"Cinch X2", 469, 360},
        {"Cinch Y2", 504, 360},
        {"Bring to front", 399, 390},
        {"Push Back", 434, 390},
    };
    ASSERT_EQ(std::size(places), ZartoConsoleFX2::geometryButtonCount);
    const auto& children = console->children();
    ASSERT_GE(children.size(), std::size(places) + 2);
    // The 19 buttons sit directly before the two holders at the end. With 30 children, for
    // example, first is 30 - 2 - 19 = 9, the buttons take 9 to 27 and the holders 28 and 29.
    const size_t first = children.size() - 2 - std::size(places);
    for (size_t i = 0; i < std::size(places); ++i) {
        SCOPED_TRACE(places[i].name);
        app::act::FX_AbsButtonAction& b = console->geometryButton(i);
        EXPECT_EQ(b.label(), places[i].name);
        EXPECT_EQ(children[first + i].get(), &b);
        EXPECT_EQ(b.fxButton()->parentWidget(), &console->rootPane());
        EXPECT_EQ(b.fxButton()->pos(), QPoint(places[i].x, places[i].y));
    }
    // The first button has an empty label, so its tooltip and event id identify it.
    EXPECT_EQ(console->geometryButton(0).tooltipText(), "Preserve Width and Height");
    EXPECT_EQ(console->geometryButton(0).eventId(), 148);
    EXPECT_EQ(children[children.size() - 2].get(), &row(0));
    EXPECT_EQ(children.back().get(), &row(1));
    EXPECT_EQ(row(0).fxNode()->pos(), QPoint(592, 180));
    EXPECT_EQ(row(1).fxNode()->pos(), QPoint(592, 210));
}

TEST_F(ConsoleEditors, AtStartTheFirstRowShowsTheRelativeEditorAtZeroAndTheSecondNothing) {
    console->show();
    FX_RelativePartMoveEditor& rel = row(0).relativeEditor();
    EXPECT_EQ(row(0).loaded(), &rel);
    EXPECT_EQ(shown(row(0)), std::vector<std::string>{"Relative Editor"});
    EXPECT_EQ(text(rel.xField()), "0.0");
    EXPECT_EQ(text(rel.yField()), "0.0");
    // Zero offsets would move nothing, so there is nothing to apply.
    EXPECT_FALSE(on(rel.apply()));
    EXPECT_EQ(row(1).loaded(), nullptr);
    EXPECT_TRUE(shown(row(1)).empty());
    // Building and showing the console must not call any action by itself.
    EXPECT_TRUE(window.actions.calls.empty());
}

TEST_F(ConsoleEditors, EachSelectionCallLoadsOrEmptiesItsRow) {
    struct Case {
        const char* what;
        void (*call)(ZartoConsoleFX2&);
        const char* first;   // the editor shown in row one, "" for none
        const char* second;  // in row two
    };
    // Static because the lambdas below have to convert to plain function pointers and so cannot
    // capture a local variable.
    static zarto::doc::core::Ref<zarto::doc::core::ExpToken> field =
        makeRef<zarto::doc::core::ExpToken>("1+1", zarto::doc::core::FragmentStyle::nullStyle());
    const Case cases[] = {
        {"name", [](ZartoConsoleFX2& c) { c.loadNameEditor(); }, "Name Editor", ""},
        {"expression", [](ZartoConsoleFX2& c) { c.loadExpEditor(*field); }, "Exp Editor", ""},
        {"absolute", [](ZartoConsoleFX2& c) { c.loadAbsolutePointEditor2(); }, "Relative Editor", "Absolute Editor"},
        {"unload", [](ZartoConsoleFX2& c) { c.unloadEditor(); }, "", ""},
        {"unload the second",
         [](ZartoConsoleFX2& c) {
             // The second row is filled first, so that the unload has an editor to remove.
             c.loadAbsolutePointEditor2();
             c.unloadEditor2();
         },
         "Relative Editor", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts both rows back to the starting state, the relative editor above and nothing below,
        // so that no case depends on the one before it.
        console->unloadEditor2();
        console->loadRelativeMoveEditor();
        c.call(*console);
        const std::vector<std::string> one = shown(row(0)), two = shown(row(1));
        // The first character decides: "" stands for a row with no editor and becomes an empty
        // list.
        EXPECT_EQ(one, *c.first ? std::vector<std::string>{c.first} : std::vector<std::string>{});
        EXPECT_EQ(two, *c.second ? std::vector<std::string>{c.second} : std::vector<std::string>{});
    }
}

TEST_F(ConsoleEditors, TheAbsoluteEditorShowsThePointAndAppliesOnlyADifferentFiniteNumber) {
    window.actions.pointX = 72;
    window.actions.pointY = 100.5;
    console->loadAbsolutePointEditor2();
    FX_AbsolutePointEditor& abs = row(1).absoluteEditor();
    // A whole number is shown with a bare point, 72 as "72.", while 100.5 keeps its digits.
    EXPECT_EQ(text(abs.xField()), "72.");
    EXPECT_EQ(text(abs.yField()), "100.5");
    EXPECT_FALSE(on(abs.apply()));
    struct Typed {
        const char* x;
        bool enabled;
    };
    // The comparison is by value and not by text: "72.0" equals the current 72 and leaves Apply
    // off, although the field showed "72.". "7a" is not a number, and NaN and the infinities are
    // refused even though they can be read as numbers.
    for (const Typed& t : {Typed{"72.0", false}, Typed{"73", true}, Typed{"7a", false}, Typed{"NaN", false},
                           Typed{"Infinity", false}, Typed{"-Infinity", false}, Typed{"-5", true}}) {
        SCOPED_TRACE(t.x);
        type(abs.xField(), t.x);
        EXPECT_EQ(on(abs.apply()), t.enabled);
    }
    type(abs.xField(), "73");
    // The preserve flag is what puts "keep" into the journal entry below.
    window.preserve = true;
    abs.apply().fxButton()->click();
    EXPECT_EQ(window.actions.calls, test::Journal{"absolute keep 73. 100.5"});

    // Enter does not apply: it puts the point back.
    type(abs.xField(), "80");
    QTest::keyClick(abs.xField().textField(), Qt::Key_Return);
    // The fake notes the call without moving its point, so the value that comes back is still 72.
    EXPECT_EQ(text(abs.xField()), "72.");
    EXPECT_EQ(window.actions.calls.size(), 1u);
}

TEST_F(ConsoleEditors, TheRelativeEditorKeepsItsOffsetsEscapeZeroesThemAndItIsOffWithNoPackage) {
    FX_RelativePartMoveEditor& rel = row(0).relativeEditor();
    struct Typed {
        const char *x, *y;
        bool enabled;
    };
    // One offset other than zero is enough to enable Apply, and one unusable field is enough to
    // disable it. The last case leaves 10 and 0 in the fields for the steps that follow.
    for (const Typed& t : {Typed{"0", "0.0", false}, Typed{"-5", "0", true}, Typed{"NaN", "0", false},
                           Typed{"10", "Infinity", false}, Typed{"10", "0", true}}) {
        SCOPED_TRACE(std::string(t.x) + " " + t.y);
        type(rel.xField(), t.x);
        type(rel.yField(), t.y);
        EXPECT_EQ(on(rel.apply()), t.enabled);
    }
    console->updateUI();
    // A refresh leaves the offsets as typed, "10" and not "10.", since no value in the document
    // stands behind them.
    EXPECT_EQ(text(rel.xField()), "10");
    rel.apply().fxButton()->click();
    EXPECT_EQ(window.actions.calls, test::Journal{"apply 10 0"});

    // The editor a marquee leaves behind once the package is closed.
    window.actions.open = false;
    console->updateUI();
    EXPECT_FALSE(on(rel.apply()));
    // Calls the handler directly, because click() does nothing on a disabled button. The handler
    // must refuse by itself when no package is open.
    rel.apply().myActionPerformed(nullptr);
    EXPECT_EQ(window.actions.calls.size(), 1u);
    // Opened again so that the disabled Apply at the end is due to the zero offsets and not to a
    // closed package.
    window.actions.open = true;

    // Escape in the x field resets both fields.
    QTest::keyClick(rel.xField().textField(), Qt::Key_Escape);
    EXPECT_EQ(text(rel.xField()), "0.0");
    EXPECT_EQ(text(rel.yField()), "0.0");
    EXPECT_FALSE(on(rel.apply()));
}

TEST_F(ConsoleEditors, TheNameEditorOffersOnlyAValidChangedNameAndKeepsWhatIsTypedWhileFocused) {
    window.actions.name = "New-Book_2";
    console->loadNameEditor();
    FX_NameEditor& ed = row(0).nameEditor();
    EXPECT_EQ(text(ed.field()), "New-Book_2");
    EXPECT_FALSE(on(ed.apply()));
    // The user clicks into the field to type.
    console->show();
    // A widget gets the keyboard focus only in an active window, so the console is shown and
    // activated and the events are processed before the focus is checked.
    QApplication::setActiveWindow(console->window());
    ed.field().textField()->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(ed.field().textField()->hasFocus());
    struct Typed {
        const char* name;
        bool enabled;
    };
    // The space and the dot make a name invalid. "New-Book_2" is valid but equals the current
    // name, so there is nothing to change. An empty name counts as a valid change.
    for (const Typed& t : {Typed{"New Book", false}, Typed{"NewBook2", true}, Typed{"New-Book_2", false},
                           Typed{"", true}, Typed{"Book.2", false}}) {
        SCOPED_TRACE(t.name);
        type(ed.field(), t.name);
        EXPECT_EQ(on(ed.apply()), t.enabled);
    }
    type(ed.field(), "NewBook2");
    ed.apply().fxButton()->click();
    EXPECT_EQ(window.actions.calls, test::Journal{"name NewBook2"});
    console->updateUI();
    EXPECT_EQ(text(ed.field()), "NewBook2");
    // The applied name has become the current one, so the same text no longer differs from it.
    EXPECT_FALSE(on(ed.apply()));

    // While the field has the keyboard focus a refresh keeps the typing.
    type(ed.field(), "Chapters");
    console->updateUI();
    EXPECT_EQ(text(ed.field()), "Chapters");
    EXPECT_TRUE(on(ed.apply()));
    QTest::keyClick(ed.field().textField(), Qt::Key_Escape);
    // Escape drops "Chapters" and returns to the name applied last, not to the one the test began
    // with.
    EXPECT_EQ(text(ed.field()), "NewBook2");

    // A selection without a name: nothing to apply until the user types.
    ed.field().textField()->clearFocus();
    // No name at all differs from an empty one: here the field is empty and Apply is off, whereas
    // emptying the field over a set name turned it on above.
    window.actions.name.reset();
    console->loadNameEditor();
    EXPECT_EQ(text(ed.field()), "");
    EXPECT_FALSE(on(ed.apply()));
}

TEST_F(ConsoleEditors, TheExpressionEditorIsATitleAndNothingElse) {
    zarto::doc::core::Ref<zarto::doc::core::ExpToken> field =
        makeRef<zarto::doc::core::ExpToken>("1+1", zarto::doc::core::FragmentStyle::nullStyle());
    console->loadExpEditor(*field);
    FX_ExpEditor& exp = row(0).expEditor();
    EXPECT_EQ(row(0).loaded(), &exp);
    EXPECT_TRUE(exp.children().empty());
    // findChildren searches the whole tree below the pane, so a single hit rules out nested labels
    // as well.
    const QList<QLabel*> labels = exp.pane()->findChildren<QLabel*>();
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels.front()->text().toStdString(), "Exp Editor");
}

}  // namespace
}  // namespace zartofx::uiBuild::ZartoConsole
