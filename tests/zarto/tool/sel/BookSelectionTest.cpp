// Clicks on check boxes in the book selection, through the facade as the
// canvas sends them: the box under the press toggles on the release over
// it, a radio member checks itself, both undo, and only toggles mark the
// package modified.
#include "zarto/tool/sel/BookSelection.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "support/PressFixture.h"
#include "zarto/doc/core/part/Cell.h"
#include "zarto/doc/core/part/CheckBox.h"
#include "zarto/doc/core/part/Group.h"
#include "zarto/doc/core/style/FragmentStyle.h"
#include "zarto/doc/core/text/ExpToken.h"
#include "zarto/doc/core/text/VisibleLine.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/doc/core/tree/CorePackage.h"
#include "zarto/doc/core/tree/CorePage.h"
#include "zarto/doc/core/value/Bool.h"
#include "zarto/doc/core/value/Expression.h"
#include "zarto/doc/core/value/Undefined.h"
#include "zarto/op/core/OperationsManager.h"
#include "zarto/tool/sel/CheckBoxHandler.h"

using namespace zarto::doc::core;
using zarto::doc::events::CoreMouseEvent;

namespace {

using Boxes = zarto::test::PressFixture;

}  // namespace

TEST(BookSelectionCheckBox, AClickTogglesOnReleaseAndUndoRedoGiveNewOldNewWithTheFormulaFollowing) {
    struct Mode {
        const char* name;
        Ref<const AppSecurity> security;
    };
    for (const Mode& mode : {Mode{"Full", AppSecurity::full()}, Mode{"Filler", AppSecurity::filler()},
                             Mode{"Reader", AppSecurity::reader()}}) {
        SCOPED_TRACE(mode.name);
        Boxes b;
        b.d.root.window.mode = mode.security;
        ASSERT_EQ(b.tip().shortName(), "BookSelection");
        const std::string before = b.field->displayText();
        b.press(*b.cbs1);
        // The press changes nothing; the release over the box toggles it.
        EXPECT_FALSE(b.cbs1->isChecked());
        EXPECT_FALSE(b.d.opMan().canUndo());
        b.release(*b.cbs1);
        EXPECT_TRUE(b.cbs1->isChecked());
        const std::string after = b.field->displayText();
        EXPECT_NE(after, before);
        EXPECT_TRUE(b.d.opMan().isModified());
        EXPECT_EQ(b.d.opMan().topIndex(), 0);

        b.d.ua.undoAction();
        EXPECT_FALSE(b.cbs1->isChecked());
        EXPECT_EQ(b.field->displayText(), before);
        b.d.ua.redoAction();
        EXPECT_TRUE(b.cbs1->isChecked());
        EXPECT_EQ(b.field->displayText(), after);
        // Still the book selection: a click on a box selects nothing.
        EXPECT_EQ(b.tip().shortName(), "BookSelection");
    }
}

TEST(BookSelectionCheckBox, AReleaseActsOnceAndOnlyOverThePressedBoxAndACBS4BoxPassesThePressOn) {
    Boxes b;
    // Pressed on one box, released over another: nothing.
    b.press(*b.cbs1);
    b.drag(*b.members[1]);
    b.release(*b.members[1]);
    EXPECT_FALSE(b.cbs1->isChecked());
    EXPECT_EQ(b.radioValues(), (std::vector<bool>{true, false, false}));
    EXPECT_FALSE(b.d.opMan().canUndo());

    // A release that comes again before the next press does nothing more.
    b.click(*b.cbs1);
    b.release(*b.cbs1);
    b.drag(*b.cbs1);
    b.release(*b.cbs1);
    EXPECT_TRUE(b.cbs1->isChecked());
    EXPECT_EQ(b.d.opMan().topIndex(), 0);

    // CBS4 may not be toggled by a click: the press goes on down the chain.
    // In Full mode the rubber band takes it; in Reader mode no later step
    // does, and no handler is left.
    auto& selection = static_cast<zarto::tool::sel::BookSelection&>(b.tip());
    b.press(*b.cbs4);
    ASSERT_NE(selection.mouseHandler(), nullptr);
    EXPECT_EQ(selection.mouseHandler()->shortName(), "MarqueeHandler");
    b.d.root.window.mode = AppSecurity::reader();
    b.click(*b.cbs4);
    EXPECT_FALSE(b.cbs4->isChecked());
    EXPECT_EQ(selection.mouseHandler(), nullptr);
    EXPECT_EQ(b.d.opMan().topIndex(), 0);
    // Pressing beside every box leaves no handler either.
    b.press(Boxes::Point{1.0, 1.0});
    EXPECT_EQ(selection.mouseHandler(), nullptr);
}

TEST(BookSelectionCheckBox, ARadioMemberChecksItselfAndUndoRestoresEveryMemberAlsoWithNoneChecked) {
    Boxes b;
    // The checked member: an operation that changes nothing.
    b.click(*b.members[0]);
    EXPECT_EQ(b.radioValues(), (std::vector<bool>{true, false, false}));
    ASSERT_EQ(b.d.opMan().topIndex(), 0);
    EXPECT_EQ(b.d.opMan().at(0).shortName(), "RadioGroupOperation");
    b.d.ua.undoAction();
    EXPECT_EQ(b.radioValues(), (std::vector<bool>{true, false, false}));
    b.d.ua.redoAction();

    b.click(*b.members[2]);
    EXPECT_EQ(b.radioValues(), (std::vector<bool>{false, false, true}));
    b.d.ua.undoAction();
    EXPECT_EQ(b.radioValues(), (std::vector<bool>{true, false, false}));
    b.d.ua.redoAction();
    EXPECT_EQ(b.radioValues(), (std::vector<bool>{false, false, true}));

    // None checked, one undefined: undo gives each its own value back.
    b.members[0]->setValue(Undefined::UNDEFINED());
    b.members[2]->setValue(Bool::FALSE());
    b.click(*b.members[1]);
    EXPECT_EQ(b.radioValues(), (std::vector<bool>{false, true, false}));
    b.d.ua.undoAction();
    EXPECT_EQ(b.radioValues(), (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(b.members[0]->value()->isUndefined());
}

TEST(BookSelectionCheckBox, UndoGivesABoxItsFormulaBackAndTogglesMarkThePackageModified) {
    Boxes b;
    b.cbs1->setValue(makeRef<Expression>("r2"));
    const Ref<DataType> formula = b.cbs1->value();
    b.click(*b.cbs1);
    EXPECT_TRUE(b.cbs1->isChecked());
    EXPECT_TRUE(b.d.opMan().isModified());
    b.d.ua.undoAction();
    EXPECT_EQ(b.cbs1->value().get(), formula.get());
    EXPECT_TRUE(b.package().registry().hasExpression(b.cbs1));
    // The formula is live again: it follows the box it names, and so does
    // the cell's field that reads the box.
    const std::string before = b.field->displayText();
    b.click(*b.members[1]);
    EXPECT_NE(b.field->displayText(), before);
}

// The console's book rows read the book's default text style through the
// book selection: one value each, as the new book's style holds them.
TEST(BookSelectionQueries, TheLevelLessStyleQueriesAnswerTheBooksDefaultTextStyle) {
    using Query = StyleValuesSet (zarto::sys::actions::Tooltip::*)() const;
    struct Case {
        const char* name;
        Query query;
        double number;
    };
    const Case cases[] = {
        {"font size", &zarto::sys::actions::Tooltip::fontSizeSet, 12.0},
        {"word space", &zarto::sys::actions::Tooltip::wordSpaceSet, 0.0},
        {"char space", &zarto::sys::actions::Tooltip::charSpaceSet, 0.0},
        {"line space", &zarto::sys::actions::Tooltip::lineSpaceSet, 0.0},
    };
    Boxes b;
    const zarto::sys::actions::Tooltip& tip = b.tip();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const StyleValuesSet set = (tip.*c.query)();
        ASSERT_EQ(set.size(), 1u);
        EXPECT_EQ((*set.values().begin())->number(), c.number);
    }
    const StyleValuesSet font = tip.fontNameSet();
    ASSERT_EQ(font.size(), 1u);
    EXPECT_EQ((*font.values().begin())->string(), "Tinos Regular");
    for (Query q : std::initializer_list<Query>{&zarto::sys::actions::Tooltip::alignmentHorzSet,
                                                &zarto::sys::actions::Tooltip::alignmentVertSet,
                                                &zarto::sys::actions::Tooltip::fontColorSet})
        EXPECT_EQ((tip.*q)().size(), 1u);
    // Outside a view there is no book to ask.
    zarto::tool::sel::BookSelection alone;
    EXPECT_TRUE(alone.fontNameSet().empty());
}
