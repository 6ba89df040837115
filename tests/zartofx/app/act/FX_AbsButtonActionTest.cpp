/*
 * Checks the protocol a command runs for its button and its menu item alike: the work, then a
 * refresh of the window and its commands, with the window's lock free again afterwards even if the
 * work throws. The fixture adds two commands to a fake window, and work and refreshes go into one
 * journal, so a test compares content and order at once. The last test ends the command before its
 * button and the button before its command.
 */
#include "zartofx/app/act/FX_AbsButtonAction.h"

#include <QAction>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

#include "zartofx/support/FxFakes.h"

using zarto::doc::core::makeRef;
using zartofx::test::FakeMainWindow;
using zartofx::test::Journal;
using zartofx::test::JournalCommand;

namespace {

class ProtocolTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Qt needs an application object before a widget is made, so this comes before the
        // commands with their buttons.
        zartofx::test::ensureQtApp();
        window.journal = &journal;
        save = makeRef<JournalCommand>(window, "Save", true, journal);
        zoom = makeRef<JournalCommand>(window, "Zoom", false, journal);
        // The commands are refreshed in the order they are added, which the expected journals
        // below rely on.
        window.add(*save);
        window.add(*zoom);
    }
    // Declared before the window and the commands, which write to it, so that it is destroyed
    // after them.
    Journal journal;
    FakeMainWindow window;
    zarto::doc::core::Ref<JournalCommand> save, zoom;
};

TEST_F(ProtocolTest, ButtonAndMenuItemEachRunTheWorkOnceThenTheWindowRefresh) {
    const Journal once{"Save work", "window refresh", "Save refresh", "Zoom refresh"};
    save->fxButton()->click();
    EXPECT_EQ(journal, once);
    journal.clear();
    save->menuItem()->trigger();
    EXPECT_EQ(journal, once);
    EXPECT_EQ(window.refreshes, 2);
    EXPECT_TRUE(window.lockIsFree());
}

TEST_F(ProtocolTest, EnabledStatesFollowTheRulesAfterEveryCommand) {
    save->enabledRule = false;
    zoom->enabledRule = false;
    // The rules are plain fields and haven't reached the controls yet, so Zoom can still be
    // clicked; the refresh after its work then applies both rules.
    zoom->fxButton()->click();
    EXPECT_FALSE(save->fxButton()->isEnabled());
    EXPECT_FALSE(save->menuItem()->isEnabled());
    EXPECT_FALSE(zoom->fxButton()->isEnabled());
    // Zoom was made with false as its third argument and so has no menu item.
    EXPECT_EQ(zoom->menuItem(), nullptr);

    // A disabled control cannot be operated.
    journal.clear();
    save->fxButton()->click();
    save->menuItem()->trigger();
    EXPECT_TRUE(journal.empty());

    // Sets button and menu item directly, although the rule of Save still says false.
    save->setEnabled(true);
    EXPECT_TRUE(save->fxButton()->isEnabled());
    EXPECT_TRUE(save->menuItem()->isEnabled());
}

TEST_F(ProtocolTest, ACommandThatThrowsLeavesTheLockFreeAndTheNextCommandRuns) {
    save->throws = true;
    // An exception must not travel through Qt's signal delivery, so the click handler catches it
    // and writes its text to stderr, where the test collects it.
    testing::internal::CaptureStderr();
    save->fxButton()->click();  // must not leave the handler
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("broken Save"), std::string::npos);
    EXPECT_EQ(journal, Journal{"Save work"});  // no refresh after a failure
    EXPECT_TRUE(window.lockIsFree());

    // Called directly, the protocol lets the failure go on, lock released.
    EXPECT_THROW(save->actionPerformed(nullptr), std::runtime_error);
    EXPECT_TRUE(window.lockIsFree());

    journal.clear();
    zoom->fxButton()->click();
    EXPECT_EQ(journal, (Journal{"Zoom work", "window refresh", "Save refresh", "Zoom refresh"}));
}

TEST_F(ProtocolTest, TheButtonShowsNoTextTakesNoFocusAndCarriesTheTooltip) {
    QPushButton* b = save->fxButton();
    EXPECT_TRUE(b->text().isEmpty());
    EXPECT_TRUE(b->icon().isNull());  // an empty icon: no graphic
    EXPECT_EQ(b->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(b->toolTip(), "tip Save");
    EXPECT_EQ(save->menuItem()->text(), "Save");
    EXPECT_EQ(save->label(), "Save");
    EXPECT_EQ(save->fxNode(), b);
    save->setSquare(32);
    EXPECT_EQ(b->minimumSize(), QSize(32, 32));
    // Minimum and maximum are both fixed, so a layout can't stretch or shrink the button.
    EXPECT_EQ(b->maximumSize(), QSize(32, 32));
    EXPECT_TRUE(save->bookOpen());
    window.actions.open = false;
    // The answer is asked of the window's actions at the call, not kept from before.
    EXPECT_FALSE(save->bookOpen());
}

}  // namespace

namespace {

// A layout holding a command's button must not outlive the command with a
// handler that calls it.
TEST(CommandLifetime, TheButtonGoesWithItsCommandAndAGoneButtonIsNotTouched) {
    Journal journal;
    FakeMainWindow window;
    QWidget pane;
    QPointer<QPushButton> button;
    {
        auto c = makeRef<JournalCommand>(window, "Gone", true, journal);
        button = c->fxButton();
        // Now the pane is the parent and outlives the block, as a layout would; the command must
        // delete the button all the same.
        button->setParent(&pane);
    }
    EXPECT_TRUE(button.isNull());
    EXPECT_TRUE(pane.findChildren<QPushButton*>().isEmpty());

    auto kept = makeRef<JournalCommand>(window, "Kept", false, journal);
    {
        QWidget box;
        kept->fxButton()->setParent(&box);
    }
    // Here the box deleted the button as its child, and the command has to notice instead of
    // keeping a dangling pointer.
    EXPECT_EQ(kept->fxButton(), nullptr);
    kept->setEnabled(false);  // no widget left to change
    kept->setSquare(32);
}

}  // namespace
