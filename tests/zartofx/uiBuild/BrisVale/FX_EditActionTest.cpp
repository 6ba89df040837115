// The commands over what the core already does, driven through their real
// buttons and menu items in the started program: the history and edit
// commands, books and pages, the design toggles, paging, page setup and the
// about box.
#include "zartofx/uiBuild/BrisVale/FX_EditAction.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <clocale>
#include <cmath>
#include <functional>

#include "zarto/app/core/BookAdapter.h"
#include "zarto/doc/core/style/AbsPageSizeStyle.h"
#include "zarto/doc/core/style/BookStyle.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/doc/core/tree/CorePackage.h"
#include "zartofx/app/core/FX_AppBookPanel.h"
#include "zartofx/uiBuild/BrisVale/CommandsFixture.h"
#include "zartofx/uiBuild/BrisVale/FX_AboutZartoAction.h"
#include "zartofx/uiBuild/BrisVale/FX_AbsBookAction.h"
#include "zartofx/uiBuild/BrisVale/FX_AbsPageAction.h"
#include "zartofx/uiBuild/BrisVale/FX_PageSetupDialog.h"
#include "zartofx/uiBuild/BrisVale/FX_PageViewAction.h"
#include "zartofx/uiBuild/BrisVale/FX_ToolAction.h"

namespace zartofx::uiBuild::BrisVale {
namespace {

using zarto::doc::core::AbsPageSizeStyle;
using zarto::doc::core::BookStyle;

// Gives the tests short readings of the program's state, so that an expectation compares one count
// or one string instead of many controls. Commands run through press and choose, the window
// refreshes, and the helpers then read back the history count, the page count, the three page
// fields and the two paging bars. steps(), book() and pages() go through the active panel or book
// without a null check, so call them with a package open; on(), fields() and bar() are also read
// with none.
class EditCommandsTest : public test::CommandsFixture {
protected:
    // Counts recorded steps, those undone included: after three Add Page and a Macro Undo the
    // expected count is still start + 3. Compare two readings to see whether a command recorded
    // anything.
    int steps() const { return root().activePackPanel()->opMan()->count(); }
    zarto::doc::core::CoreBook& book() const { return *ua().activeBook(); }
    int pages() const { return book().pageCount(); }
    // The enabled state both controls show; a control that does not exist counts as off.
    static bool on(const app::act::FX_AbsButtonAction& c, bool itemOnly = false) {
        const bool item = c.menuItem() && c.menuItem()->isEnabled();
        // A command that stands in the menu only must leave here. Without a button the result
        // below would be off, and an enabled item would be reported as a mismatch.
        if (itemOnly) return item;
        const bool button = c.fxButton() && c.fxButton()->isEnabled();
        // A command without a menu item passes this check; one with both controls must show the
        // same state in both.
        EXPECT_TRUE(!c.menuItem() || item == button) << c.label() << ": button and item differ";
        return button;
    }
    // 0 reads the first page shown, 1 the last page shown, and any other number the total. The
    // casts give the branches one pointer type, since pointers to two different field classes have
    // no common type in a conditional expression.
    std::string field(int which) const {
        app::act::FX_AppTextField* f =
            which == 0   ? static_cast<app::act::FX_AppTextField*>(w().control<FX_PageFromText>())
            : which == 1 ? static_cast<app::act::FX_AppTextField*>(w().control<FX_PageToText>())
                         : w().control<FX_TotalPagesText>();
        return f->text();
    }
    // Joins the three texts as first/last/total: "5/8/10" is pages 5 to 8 of 10, and "//" means
    // that all three are empty.
    std::string fields() const { return field(0) + "/" + field(1) + "/" + field(2); }
    // Bar 0 is the bottom set and bar 1 the right one; which runs from 0 to 5 as First, Left, Min
    // Left, Min Right, Right, Last. The bar strings rely on this order.
    FX_AbsPagingAction& paging(int which, int bar) const {
        return *static_cast<FX_AbsPagingAction*>(w().paging(which, bar));
    }
    // The six of a bar as shown-and-enabled marks: "-" hidden, "o" off, "x" on.
    std::string bar(int index) const {
        std::string marks;
        for (int i = 0; i < 6; ++i) {
            const auto& p = paging(i, index);
            // Hidden is tested first, so a hidden button reads "-" whether or not it is enabled.
            // "oooxxx" is therefore a visible bar at the start of the book, with the three
            // backward buttons off and the three forward ones on.
            marks += !p.shown() ? '-' : p.fxButton()->isEnabled() ? 'x' : 'o';
        }
        return marks;
    }
};

// The commands' enabled state in five states of the program, the button and
// the menu item alike (Delete Book and Cut Book stand in the menu only).
TEST_F(EditCommandsTest, EachCommandIsEnabledExactlyInItsStates) {
    // The values index Row::expect, so their order must match the table's columns. A new state
    // needs a value here, a larger array and one more column in each row.
    enum State { none, fresh, added, undone, twoBooks };
    struct Row {
        const char* name;
        // A function and not a stored bool, because each state has to read the control again at
        // the moment it is checked.
        std::function<bool()> enabled;
        bool expect[5];
    };
    // clang-format off
    const Row rows[] = {
        //                                                                     none   fresh  added  undone twoBooks
        {"Undo",        [&] { return on(cmd<FX_UndoAction>()); },            {false, false, true,  false, true}},
        {"Macro Undo",  [&] { return on(cmd<FX_MacroUndoAction>()); },       {false, false, true,  false, true}},
        {"Redo",        [&] { return on(cmd<FX_RedoAction>()); },            {false, false, false, true,  false}},
        {"Macro Redo",  [&] { return on(cmd<FX_MacroRedoAction>()); },       {false, false, false, true,  false}},
        {"Cut",         [&] { return on(cmd<FX_CutAction>()); },             {false, false, false, false, false}},
        {"Copy",        [&] { return on(cmd<FX_CopyAction>()); },            {false, false, false, false, false}},
        {"Paste",       [&] { return on(cmd<FX_PasteAction>()); },           {false, false, false, false, false}},
        {"Delete",      [&] { return on(cmd<FX_DeleteAction>()); },          {false, false, false, false, true}},
        {"Add Book",    [&] { return on(cmd<FX_AddBookAction>()); },         {false, true,  true,  true,  true}},
        {"Delete Book", [&] { return on(cmd<FX_DeleteBookAction>(), true); },{false, false, false, false, true}},
        {"Cut Book",    [&] { return on(cmd<FX_CutBookAction>(), true); },   {false, false, false, false, true}},
        {"Copy Book",   [&] { return on(cmd<FX_CopyBookAction>()); },        {false, true,  true,  true,  true}},
        {"Paste Book",  [&] { return on(cmd<FX_PasteBookAction>()); },       {false, false, false, false, false}},
        {"Add Page",    [&] { return on(cmd<FX_AddPageAction>()); },         {false, true,  true,  true,  true}},
        {"Add pages",   [&] { return on(cmd<FX_AddPagesFromBookAction>()); },{false, true,  true,  true,  true}},
        {"Page Setup",  [&] { return on(cmd<FX_PageSetupAction>(), true); }, {false, true,  true,  true,  true}},
        {"About",       [&] { return on(cmd<FX_AboutZartoAction>(), true); },{true,  true,  true,  true,  true}},
        {"Text Tool",   [&] { return on(cmd<FX_TextToolAction>()); },        {false, true,  true,  true,  true}},
        {"Path Close",  [&] { return on(cmd<FX_PathCloseAction>()); },       {false, false, false, false, false}},
        {"Chain",       [&] { return on(cmd<FX_ChainAction>()); },           {false, false, false, false, false}},
        {"Outline",     [&] { return on(cmd<FX_OutlineAction>()); },         {true,  true,  true,  true,  true}},
        {"Part Guides", [&] { return on(cmd<FX_PartGuideAction>()); },       {true,  true,  true,  true,  true}},
        {"Direction",   [&] { return on(cmd<FX_PageScrollDirectionAction>()); }, {false, false, false, false, false}},
    };
    // clang-format on
    auto check = [&](State s, const char* what) {
        // Uses EXPECT, so one wrong command does not hide the others; the message names both the
        // command and the state.
        for (const Row& r : rows) EXPECT_EQ(r.enabled(), r.expect[s]) << r.name << " in " << what;
    };
    // Nothing to paste: the clipboard is the process's, and a test run before
    // this one may have left a copy on it.
    QGuiApplication::clipboard()->clear(QClipboard::Clipboard);
    // No command has run yet to bring the controls up to date, so the refresh is asked for
    // directly before the first state is read.
    w().updateUI();
    check(none, "no package");
    // No package: paging hidden, the direction blank, the fields empty.
    EXPECT_EQ(bar(0) + bar(1), "------------");
    EXPECT_EQ(cmd<FX_PageScrollDirectionAction>().graphic(), "BlankIcon17.gif");
    EXPECT_EQ(fields(), "//");
    EXPECT_FALSE(w().control<FX_PageFromText>()->textField()->isEnabled());

    // From here each state grows out of the one before, so the order of these steps matters.
    press<FX_NewAction>();
    check(fresh, "one book, empty history");
    press<FX_AddPageAction>();
    check(added, "after Add Page");
    press<FX_UndoAction>();
    check(undone, "after its Undo");
    // Add Book is recorded while Add Page stands undone, which drops the undone step. That is why
    // the last column has Undo on and Redo off.
    choose<FX_AddBookAction>();
    check(twoBooks, "two books");
}

TEST_F(EditCommandsTest, MacroUndoGoesBackNewestFirstAndMacroRedoRestores) {
    press<FX_NewAction>();
    ASSERT_EQ(pages(), 1);
    // Taken after New, so the later check does not depend on how many steps a new package starts
    // with.
    const int start = steps();
    for (int i = 0; i < 3; ++i) press<FX_AddPageAction>();
    ASSERT_EQ(pages(), 4);
    // One press takes back all three added pages, from 4 to 1, where Undo would need three
    // presses.
    press<FX_MacroUndoAction>();
    EXPECT_EQ(pages(), 1);
    EXPECT_EQ(steps(), start + 3);  // nothing recorded, nothing dropped
    EXPECT_FALSE(on(cmd<FX_UndoAction>()));
    EXPECT_FALSE(on(cmd<FX_MacroUndoAction>()));
    EXPECT_TRUE(on(cmd<FX_RedoAction>()));
    EXPECT_TRUE(on(cmd<FX_MacroRedoAction>()));
    press<FX_MacroRedoAction>();
    EXPECT_EQ(pages(), 4);
    EXPECT_FALSE(on(cmd<FX_RedoAction>()));
    EXPECT_TRUE(on(cmd<FX_UndoAction>()));

    // Two steps, Undo, a new step: the undone one is gone.
    press<FX_AddPageAction>();
    press<FX_AddPageAction>();
    // The book goes from 4 pages to 6 and back to 5, which leaves one step to redo until the next
    // Add Page is recorded.
    press<FX_UndoAction>();
    EXPECT_TRUE(on(cmd<FX_RedoAction>()));
    press<FX_AddPageAction>();
    EXPECT_FALSE(on(cmd<FX_RedoAction>()));
    EXPECT_FALSE(on(cmd<FX_MacroRedoAction>()));
}

TEST_F(EditCommandsTest, DeleteBookShowsTheOtherAndUndoBringsItBackInItsTab) {
    press<FX_NewAction>();
    // Both books are kept as pointers because the checks below are about identity: Undo has to
    // bring back the same book object, not an equal copy.
    zarto::doc::core::CoreBook* first = ua().activeBook();
    choose<FX_AddBookAction>();
    zarto::doc::core::CoreBook* second = ua().activeBook();
    ASSERT_NE(first, second);
    // The tab pane belongs to the derived panel class. The cast gives null for any other panel,
    // and the assertion then stops the test before it is used.
    auto* pack = dynamic_cast<app::core::FX_AppPackagePanel*>(root().activePackPanel());
    ASSERT_NE(pack, nullptr);
    // Read while the second book is active, so this is the tab to which Undo must return it.
    const int tab = pack->tabPane()->currentIndex();
    const int before = steps();
    // Cut Book runs nothing.
    choose<FX_CutBookAction>();
    EXPECT_EQ(steps(), before);
    EXPECT_EQ(ua().activePack()->children().count(), 2);

    // Deletes the active book, which is the second one. With a single book left the command must
    // then turn itself off.
    choose<FX_DeleteBookAction>();
    EXPECT_EQ(ua().activePack()->children().count(), 1);
    EXPECT_EQ(ua().activeBook(), first);
    EXPECT_FALSE(on(cmd<FX_DeleteBookAction>(), true));
    press<FX_UndoAction>();
    EXPECT_EQ(ua().activePack()->children().count(), 2);
    EXPECT_EQ(pack->tabPane()->currentIndex(), tab);
    EXPECT_EQ(ua().activeBook(), second);

    // Delete with nothing selected deletes the active book too.
    press<FX_DeleteAction>();
    EXPECT_EQ(ua().activePack()->children().count(), 1);
}

TEST_F(EditCommandsTest, AnotherFilesPagesGoToTheEndInOrderAndOneUndoRemovesThemAll) {
    // A file of two books: 2 and 3 pages.
    ua().newPackageAction();
    ua().addPageAction();  // book one: 2 pages
    // The new book becomes the active one, so the two pages added next go to it and not to book
    // one.
    ua().addBookAction();
    ua().addPageAction();
    ua().addPageAction();  // book two: 3 pages
    const auto file = home.path() / "five.zrt";
    saveActiveAs(file, false);
    press<FX_NewAction>();
    ASSERT_EQ(pages(), 1);
    ua().addPagesFromBookAction(file.string());
    // The pages were added through the facade and not through a control, so the window is
    // refreshed by hand before Undo is pressed.
    w().updateUI();
    // The new package's own page plus 2 and 3 from the file's two books: 1 + 2 + 3 = 6.
    EXPECT_EQ(pages(), 6);
    // A single Undo takes away all five pages, so the whole import must stand in the history as
    // one step.
    press<FX_UndoAction>();
    EXPECT_EQ(pages(), 1);
    // The menu's two dots and the button's three.
    EXPECT_EQ(cmd<FX_AddPagesFromBookAction>().menuItem()->text(), "Add pages from ..");
    EXPECT_EQ(cmd<FX_AddPagesFromBookAction>().fxButton()->toolTip(), "Add pages from ...");
}

TEST_F(EditCommandsTest, DesignTogglesFlipTheWindowsAidsWithoutHistoryOrChange) {
    // With no package: the flag flips and nothing fails.
    press<FX_OutlineAction>();
    EXPECT_TRUE(w().outline());
    EXPECT_TRUE(cmd<FX_OutlineAction>().fxButton()->isChecked());
    press<FX_NewAction>();
    EXPECT_TRUE(w().outline());  // the new package paints with outlines
    const int before = steps();
    // The aid is on at this point, so two presses must leave it on and the third turns it off.
    press<FX_OutlineAction>();
    press<FX_OutlineAction>();
    EXPECT_TRUE(w().outline());
    press<FX_OutlineAction>();
    EXPECT_FALSE(w().outline());
    EXPECT_FALSE(cmd<FX_OutlineAction>().fxButton()->isChecked());
    EXPECT_EQ(steps(), before);
    // The aids belong to the window and not to the package, so flipping them must neither record a
    // step nor make the package count as changed.
    EXPECT_FALSE(ua().needSave());
    // The other three, each on its own flag; another package keeps them.
    press<FX_PaintChainAction>();
    press<FX_ParagMarkerAction>();
    press<FX_PartGuideAction>();
    // Replaces the active package while three aids are on and the outline is off; all four flags
    // must come through unchanged.
    press<FX_NewAction>();
    EXPECT_TRUE(w().paintChains());
    EXPECT_TRUE(w().paragMarker());
    EXPECT_TRUE(w().partGuidline());
    EXPECT_FALSE(w().outline());
    EXPECT_FALSE(ua().needSave());
}

// The buttons show the active tool and aids after each refresh:
// every way the checked state can change behind them must come out right.
TEST_F(EditCommandsTest, ToolButtonsShowTheActiveToolAndAidsHoweverTheirStateWasChanged) {
    press<FX_NewAction>();
    // The rows build on each other: each step starts from the tool and aids that the previous row
    // left, so a row cannot be moved or removed alone.
    struct Row {
        const char* what;
        std::function<void()> step;
        const char* shown;  // selection, rectangle, ellipse, outline: "x" checked, "o" not
    };
    auto sel = [&] { return cmd<FX_SelectionToolAction>().fxButton(); };
    auto rect = [&] { return cmd<FX_RectToolAction>().fxButton(); };
    auto outline = [&] { return cmd<FX_OutlineAction>().fxButton(); };
    // Clicking a checkable button flips its own mark, and setChecked changes the mark without a
    // clicked signal. In both cases the refresh must set the mark from the window's state: a
    // second click on the rectangle button leaves it checked, and unchecking it by code does not
    // last.
    const Row rows[] = {
        {"the window as it opens", [] {}, "xooo"},
        {"the rectangle button clicked", [&] { rect()->click(); }, "oxoo"},
        {"the checked rectangle button clicked again", [&] { rect()->click(); }, "oxoo"},
        {"the checked button unchecked by code", [&] { rect()->setChecked(false); }, "oxoo"},
        {"another button checked by code", [&] { sel()->setChecked(true); }, "oxoo"},
        {"the ellipse tool through the facade", [&] { ua().activateEllipseTool(); }, "ooxo"},
        {"the selection tool through the facade", [&] { ua().activateSelectionTool(); }, "xooo"},
        {"the outline aid clicked", [&] { outline()->click(); }, "xoox"},
        {"the outline button unchecked by code", [&] { outline()->setChecked(false); }, "xoox"},
        {"the outline aid clicked off", [&] { outline()->click(); }, "xooo"},
        {"the outline button checked by code", [&] { outline()->setChecked(true); }, "xooo"},
    };
    for (const Row& row : rows) {
        row.step();
        // The marks are compared after the refresh, because a step may leave a button's own mark
        // at odds with the active tool.
        w().updateUI();
        std::string shown;
        // This order must match the letters of Row::shown: selection, rectangle, ellipse, outline.
        for (QPushButton* b : {sel(), rect(), cmd<FX_EllipseToolAction>().fxButton(), outline()})
            shown += b->isChecked() ? 'x' : 'o';
        EXPECT_EQ(shown, row.shown) << row.what;
    }
}

TEST_F(EditCommandsTest, PagingButtonsFieldsAndDirectionFollowTheView) {
    press<FX_NewAction>();
    // New gives one page, so nine more make ten. Ten does not divide by four, which gives the last
    // view a short group.
    for (int i = 0; i < 9; ++i) press<FX_AddPageAction>();
    ASSERT_EQ(pages(), 10);
    struct Row {
        const char* name;
        std::function<void()> step;
        std::string fields, bottom, right;
    };
    // This reference hides the fixture's ua() for the rest of the test, so the lambdas write ua
    // without parentheses.
    auto& ua = this->ua();
    // bar marks: First, Left, Min Left, Min Right, Right, Last.
    const Row rows[] = {
        {"whole book", [] {}, "1/10/10", "------", "------"},
        {"four pages", [&] { ua.fourPageModeAction(); }, "1/4/10", "oooxxx", "------"},
        {"page right", [&] { press<FX_PageRightAction>(); }, "5/8/10", "xxxxxx", "------"},
        {"page last", [&] { press<FX_PageLastAction>(); }, "9/10/10", "xxxooo", "------"},
        {"vert", [&] { press<FX_PageScrollDirectionAction>(); }, "9/10/10", "------", "xxxooo"},
        {"page first", [&] { paging(0, 1).fxButton()->click(); }, "1/4/10", "------", "oooxxx"},
    };
    for (const Row& r : rows) {
        r.step();
        w().updateUI();
        EXPECT_EQ(fields(), r.fields) << r.name;
        EXPECT_EQ(bar(0), r.bottom) << r.name;
        EXPECT_EQ(bar(1), r.right) << r.name;
    }
    EXPECT_EQ(cmd<FX_PageScrollDirectionAction>().graphic(), "PageScrollVert25.gif");
    // A hidden button keeps its place: the bottom set's last button stands
    // where it stood while shown.
    press<FX_PageScrollDirectionAction>();
    // Qt lays widgets out in response to posted events, so they are processed before a position is
    // read; otherwise x() could still be the old one.
    QCoreApplication::processEvents();
    const int shownAt = paging(5, 0).fxButton()->x();
    // Goes back to vertical, which hides the bottom set again. An unchanged x shows that the
    // hidden buttons still take up their room.
    press<FX_PageScrollDirectionAction>();
    QCoreApplication::processEvents();
    EXPECT_FALSE(paging(5, 0).fxButton()->isVisible());
    EXPECT_EQ(paging(5, 0).fxButton()->x(), shownAt);
    // Another value: the right set, the icon kept.
    book().bookStyle = BookStyle::newBookStyle(1, std::string("diag"), 3, 18.0);
    w().updateUI();
    EXPECT_EQ(bar(0), "------");
    // Asks just that the right set is visible; which of its buttons are enabled is left open here.
    EXPECT_NE(bar(1), "------");
    EXPECT_EQ(cmd<FX_PageScrollDirectionAction>().graphic(), "PageScrollVert25.gif");
    // The whole book: hidden, the direction blank.
    press<FX_BookViewAction>();
    EXPECT_EQ(bar(0) + bar(1), "------------");
    EXPECT_EQ(cmd<FX_PageScrollDirectionAction>().graphic(), "BlankIcon17.gif");
    EXPECT_EQ(fields(), "1/10/10");
    // A text put into a field from elsewhere gives way to the number at the
    // next refresh, though the number did not change.
    w().control<FX_PageFromText>()->textField()->setText("7");
    w().control<FX_TotalPagesText>()->textField()->setText("");
    w().updateUI();
    EXPECT_EQ(fields(), "1/10/10");
}

TEST_F(EditCommandsTest, ABookShorterThanTheViewHasEveryPagingButtonOff) {
    press<FX_NewAction>();
    press<FX_AddPageAction>();
    press<FX_AddPageAction>();
    ua().fourPageModeAction();
    w().updateUI();
    // The view has room for four pages but ends at the last real one, 3. With nothing before or
    // after it the buttons stay visible and disabled, "o", and are not hidden as in the whole-book
    // view.
    EXPECT_EQ(fields(), "1/3/3");
    EXPECT_EQ(bar(0), "oooooo");
}

TEST_F(EditCommandsTest, TheSpinnerSetsTheColumnsOnceAndNothingForTheCurrentCount) {
    auto* spinner = w().control<FX_NumOfRowsSpinner>();
    ASSERT_NE(spinner, nullptr);
    spinner->spinner()->setValue(3);  // no package: nothing to do, nothing fails
    press<FX_NewAction>();
    const int before = steps();
    spinner->spinner()->setValue(1);  // the book's count already
    EXPECT_EQ(steps(), before);
    spinner->spinner()->setValue(2);
    // One change of the value must give exactly one step; a refresh that set the spinner and ran
    // the command again would show up here as a second.
    EXPECT_EQ(steps(), before + 1);
    EXPECT_EQ(book().bookStyle->numOfColumns(), 2);
    // The column count goes into the history yet does not make the package need saving, unlike the
    // page size in the Page Setup tests.
    EXPECT_FALSE(ua().needSave());
}

// Adds ways to drive the Page Setup dialog and to read it back as one string. The helpers are
// public because the table's lambdas reach them through a PageSetupTest reference, and C++ refuses
// protected access through a base class reference even inside the derived test.
class PageSetupTest : public EditCommandsTest {
public:
    FX_PageSetupDialog& dlg() const { return cmd<FX_PageSetupAction>().dialog(); }
    // Returns while the dialog is still up, so a test can go on to click in it and has to close it
    // with OK or Cancel.
    void open() const { choose<FX_PageSetupAction>(); }
    // What the dialog shows: Standard or Custom, the entry, P or L, the four texts, OK.
    std::string shown() const {
        const auto& d = dlg();
        // Empty parts keep their separators. In "C   x 612.0x792.0 ok" the entry, the orientation
        // and both standard texts are empty, which leaves three spaces before the first x. If both
        // radios were checked the string would begin with "SC".
        std::string s = d.standardRadio().radio()->isChecked() ? "S" : "";
        s += d.customRadio().radio()->isChecked() ? "C" : "";
        s += " " + d.sizeChoice().choice()->currentText().toStdString() + " ";
        s += d.portraitRadio().radio()->isChecked() ? "P" : "";
        s += d.landscapeRadio().radio()->isChecked() ? "L" : "";
        s += " " + d.standardWidth().text() + "x" + d.standardHeight().text();
        s += " " + d.customWidth().text() + "x" + d.customHeight().text();
        s += d.okButton().fxButton()->isEnabled() ? " ok" : " -";
        return s;
    }
    void chooseEntry(int index) const {
        QComboBox* c = dlg().sizeChoice().choice();
        c->setCurrentIndex(index);
        // QComboBox emits activated for a choice made by the user and not for setCurrentIndex, so
        // the signal is sent by hand to make this count as a user's choice.
        emit c->activated(index);
    }
    void typeInto(app::act::FX_AppTextField& f, const QString& text) const {
        // Selects the old text so that the typed one replaces it; otherwise "500" would be added
        // to "612.0".
        f.textField()->selectAll();
        type(f.textField(), text);
    }
};

// The worked examples and edge cases, each from the style its row opens on.
TEST_F(PageSetupTest, TheDialogShowsAndChoosesAsItsExamplesSay) {
    using P = AbsPageSizeStyle;
    const auto letter = P::letterPortrait();
    // The zeros are not the page's size: for a named size the dialog shows the dimensions that go
    // with the name, here 1008.0 by 612.0 in landscape.
    const auto legalLandscape = P::newPageSizeStyle("Legal", "", P::LANDSCAPE, 0, 0);
    const auto custom = P::newPageSizeStyle("Custom", "Custom", P::NOT_APPLICABLE, 500, 700);
    struct Row {
        const char* name;
        zarto::doc::core::Ref<const P> opened;
        // Takes the fixture as an argument, so the lambdas capture nothing and the same row type
        // serves each case.
        std::function<void(PageSetupTest&)> steps;
        std::string expect;
    };
    // OK is on when the choice is valid and differs from the style the dialog opened on. Landscape
    // on Letter turns it on and going back to portrait turns it off. Custom starts from the opened
    // size, 612.0 by 792.0, and is already a different style, so OK is on before anything is
    // typed.
    const Row rows[] = {
        {"opening", letter, [](auto&) {}, "S Letter - 8.5 X 11 P 612.0x792.0 x -"},
        {"landscape", letter, [](auto& t) { t.dlg().landscapeRadio().radio()->click(); },
         "S Letter - 8.5 X 11 L 792.0x612.0 x ok"},
        {"landscape and back", letter,
         [](auto& t) {
             t.dlg().landscapeRadio().radio()->click();
             t.dlg().portraitRadio().radio()->click();
         },
         "S Letter - 8.5 X 11 P 612.0x792.0 x -"},
        {"legal after landscape", letter,
         [](auto& t) {
             t.dlg().landscapeRadio().radio()->click();
             // Picking another entry returns to portrait, so the expected size is 612.0 by 1008.0
             // although landscape was chosen just before.
             t.chooseEntry(1);
         },
         "S Legal - 8.5 X 14 P 612.0x1008.0 x ok"},
        {"custom", letter, [](auto& t) { t.dlg().customRadio().radio()->click(); }, "C   x 612.0x792.0 ok"},
        {"custom width 500", letter,
         [](auto& t) {
             t.dlg().customRadio().radio()->click();
             t.typeInto(t.dlg().customWidth(), "500");
         },
         "C   x 500x792.0 ok"},
        {"custom width 0.5", letter,
         [](auto& t) {
             t.dlg().customRadio().radio()->click();
             // With the next case this fixes the lower limit from both sides: 0.5 is refused and 1
             // is accepted.
             t.typeInto(t.dlg().customWidth(), "0.5");
         },
         "C   x 0.5x792.0 -"},
        {"custom width 1", letter,
         [](auto& t) {
             t.dlg().customRadio().radio()->click();
             t.typeInto(t.dlg().customWidth(), "1");
         },
         "C   x 1x792.0 ok"},
        {"not a number", letter,
         [](auto& t) {
             t.dlg().customRadio().radio()->click();
             t.typeInto(t.dlg().customWidth(), "wide");
         },
         "C   x widex792.0 -"},
        {"NaN", letter,
         [](auto& t) {
             t.dlg().customRadio().radio()->click();
             // Comparisons with NaN are false, so a check that merely refuses values below a limit
             // would let it pass; it has to be refused as not being a usable number.
             t.typeInto(t.dlg().customWidth(), "NaN");
         },
         "C   x NaNx792.0 -"},
        {"nan", letter,
         [](auto& t) {
             t.dlg().customRadio().radio()->click();
             t.typeInto(t.dlg().customHeight(), "nan");
         },
         "C   x 612.0xnan -"},
        {"inf", letter,
         [](auto& t) {
             t.dlg().customRadio().radio()->click();
             t.typeInto(t.dlg().customWidth(), "Infinity");
         },
         "C   x Infinityx792.0 -"},
        {"1e999", letter,
         [](auto& t) {
             t.dlg().customRadio().radio()->click();
             // Far beyond the largest double, about 1.8e308, so no finite height can come from
             // this text although it is written like a number.
             t.typeInto(t.dlg().customHeight(), "1e999");
         },
         "C   x 612.0x1e999 -"},
        {"legal landscape", legalLandscape, [](auto&) {}, "S Legal - 8.5 X 14 L 1008.0x612.0 x -"},
        {"legal landscape, custom, standard", legalLandscape,
         [](auto& t) {
             t.dlg().customRadio().radio()->click();
             // Going back to Standard restores the opened entry and its orientation, so nothing
             // differs and OK is off. A book opened on a custom size has no such entry and falls
             // to Letter portrait.
             t.dlg().standardRadio().radio()->click();
         },
         "S Legal - 8.5 X 14 L 1008.0x612.0 x -"},
        {"custom 500 x 700", custom, [](auto&) {}, "C   x 500.0x700.0 -"},
        {"custom, then standard", custom, [](auto& t) { t.dlg().standardRadio().radio()->click(); },
         "S Letter - 8.5 X 11 P 612.0x792.0 x ok"},
        {"custom, width 1 more and back", custom,
         [](auto& t) {
             // The first text makes the size differ from the opened 500 by 700 and the second
             // brings it back, so OK must go off again.
             t.typeInto(t.dlg().customWidth(), "501");
             t.typeInto(t.dlg().customWidth(), "500.0");
         },
         "C   x 500.0x700.0 -"},
    };
    press<FX_NewAction>();
    for (const Row& r : rows) {
        // Set directly in the book and not through the dialog, so each row opens on its own style
        // whatever the row before it did.
        book().pageSizeStyle = r.opened;
        open();
        r.steps(*this);
        EXPECT_EQ(shown(), r.expect) << r.name;
        // Cancel leaves the book as it was and closes the dialog, so the next row opens it afresh.
        dlg().cancelButton().fxButton()->click();
    }
}

TEST_F(PageSetupTest, OkAppliesOnceAsAChangeAndCancelKeepsTheBookAndTheAddSpaceMark) {
    press<FX_NewAction>();
    open();
    EXPECT_TRUE(dlg().window()->isVisible());
    dlg().addSpaceBox().checkBox()->click();
    EXPECT_TRUE(dlg().addSpace());
    dlg().landscapeRadio().radio()->click();
    dlg().cancelButton().fxButton()->click();
    EXPECT_FALSE(dlg().window()->isVisible());
    EXPECT_EQ(book().pageSizeStyle, AbsPageSizeStyle::letterPortrait());
    // The next opening starts from the book again; the mark survives.
    open();
    EXPECT_TRUE(dlg().portraitRadio().radio()->isChecked());
    EXPECT_TRUE(dlg().addSpaceBox().checkBox()->isChecked());
    EXPECT_TRUE(dlg().addSpace());
    // Counted after the cancelled round, so the one step expected below is the work of OK alone,
    // with the add-space mark set.
    const int before = steps();
    dlg().landscapeRadio().radio()->click();
    dlg().okButton().fxButton()->click();
    EXPECT_EQ(steps(), before + 1);
    EXPECT_FALSE(dlg().window()->isVisible());
    EXPECT_EQ(book().pageSizeStyle,
              AbsPageSizeStyle::newPageSizeStyle("Letter", "", AbsPageSizeStyle::LANDSCAPE, 0, 0));
    // A new page size is a change: Save is on; undone, the package is as saved.
    EXPECT_TRUE(ua().needSave());
    EXPECT_TRUE(on(cmd<FX_SaveAction>()));
    press<FX_UndoAction>();
    EXPECT_FALSE(ua().needSave());
    // Redone, closing asks about it.
    press<FX_RedoAction>();
    // The answer has to be queued before Close is chosen, because the question comes up while that
    // command runs.
    answers.push_back(test::Answer::no);
    choose<FX_CloseAction>();
    // Stops the test if nothing was asked, before the first element of an empty list would be
    // read.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], "Save Current Package?");
    EXPECT_FALSE(ua().bookOpen());
}

// Texts are the program's own, whatever decimal sign the user's locale has.
TEST_F(PageSetupTest, SizeTextsKeepTheirPointUnderADecimalCommaLocale) {
    // Copied into a string because a later setlocale call may overwrite the text that the returned
    // pointer refers to.
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    ASSERT_NE(std::setlocale(LC_NUMERIC, "de_DE.UTF-8"), nullptr)
        << "the locale de_DE.UTF-8 is missing; scripts/ensure-deps.sh generates it";
    press<FX_NewAction>();
    open();
    EXPECT_EQ(dlg().standardWidth().text(), "612.0");
    EXPECT_EQ(dlg().standardHeight().text(), "792.0");
    dlg().customRadio().radio()->click();
    typeInto(dlg().customWidth(), "500.5");
    // A parser that followed the locale would stop at the point and give 500, so the half shows
    // that the point was read as the decimal sign.
    EXPECT_EQ(dlg().candidate()->width(), 500.5);
    typeInto(dlg().customWidth(), "500,5");  // no number here
    EXPECT_FALSE(dlg().candidate());
    // The locale belongs to the whole process, so without this the tests that run later would
    // format and read numbers with a decimal comma.
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST_F(EditCommandsTest, AboutShowsTheOneBoxAndCloseHidesIt) {
    auto& about = cmd<FX_AboutZartoAction>();
    choose<FX_AboutZartoAction>();
    QWidget* box = about.about().window();
    EXPECT_TRUE(box->isVisible());
    choose<FX_AboutZartoAction>();
    // The same pointer after a second choice means that the window is reused and no second box is
    // made.
    EXPECT_EQ(about.about().window(), box);
    QStringList texts;
    // findChildren also searches nested widgets, so the labels are found wherever the layout puts
    // them, and contains makes their order irrelevant.
    for (auto* l : box->findChildren<QLabel*>()) texts << l->text();
    EXPECT_TRUE(texts.contains("Version: 2025-08-07"));
    EXPECT_TRUE(texts.contains("Brisvale Publisher"));
    EXPECT_TRUE(texts.contains("B"));
    EXPECT_EQ(box->windowTitle(), "About Brisvale Publisher");
    about.about().closeButton().fxButton()->click();
    // Closing must hide the box and not destroy it, since the pointer is still read here.
    EXPECT_FALSE(box->isVisible());
}

}  // namespace
}  // namespace zartofx::uiBuild::BrisVale
