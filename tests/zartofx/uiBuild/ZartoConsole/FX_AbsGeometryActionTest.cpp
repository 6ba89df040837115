// The console's geometry buttons against a facade that notes every call and
// question: each press is its one command, each refresh asks its one query
// only while a package is open, and the preserve toggle flips the window's
// switch without ever being disabled.
#include "zartofx/uiBuild/ZartoConsole/FX_AbsGeometryAction.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "zartofx/app/fx/FX_Icons.h"
#include "zartofx/support/FxFakes.h"

namespace zartofx::uiBuild::ZartoConsole {
namespace {

using zarto::doc::core::makeRef;
using zarto::doc::core::Ref;
using Make = std::function<Ref<FX_AbsGeometryAction>(zarto::app::inter::AppMainWindow_I*)>;

// Puts each geometry button through one shared sequence, driven by a table that pairs a factory
// with the label, event id, tooltip, command and query expected of it. The fake window answers a
// query with yes when its name is in actions.yes, and keeps queries and commands in two journals,
// asked and calls. Those journals gather across refreshes and presses, so a test has to clear them
// before it counts again. The preserve toggle and the radio button do not fit the table's pattern
// and have tests of their own.
template <class Button>
Make make() {
    // The stated return type turns the Ref of the concrete button into one of the base class,
    // which Make calls for.
    return [](zarto::app::inter::AppMainWindow_I* w) -> Ref<FX_AbsGeometryAction> { return makeRef<Button>(w); };
}

struct Row {
    // Serves as the expected label and as the trace text that names the failing row.
    const char* name;
    Make make;
    int eventId;
    const char* tooltip;
    const char* command;
    // Both the name the fake journals when asked and the key that makes it answer yes.
    const char* query;
};

const std::vector<Row>& rows() {
    // Holds factories and not finished buttons, so no widget is made before SetUp() has run. Event
    // ids do not follow the table's order (Stack Left 144, Stack Right 147, Stack Top 145), and
    // labels and tooltips may differ, so each is written out.
    static const std::vector<Row> all = {
        {"Left Align", make<FX_LeftAlignAction>(), 131, "Left", "graphAlignLeftButton", "canPerformGeometry"},
        {"Horz Center", make<FX_HorzCenterAction>(), 132, "Horizontal Center", "graphAlignXCenterButton",
         "canPerformGeometry"},
        {"Right Align", make<FX_RightAlignAction>(), 133, "Align Right", "graphAlignRightButton", "canPerformGeometry"},
        {"Top Align", make<FX_TopAlignAction>(), 134, "Top Align", "graphAlignTopButton", "canPerformGeometry"},
        {"Vert Align", make<FX_VertAlignAction>(), 135, "Vertical Align", "graphAlignYCenterButton",
         "canPerformGeometry"},
        {"Bottom Align", make<FX_BottomAlignAction>(), 136, "Bottom Align", "graphAlignBottomButton",
         "canPerformGeometry"},
        {"Stack Left", make<FX_StackLeftAction>(), 144, "Stack Left", "graphStackLeftButton", "canPerformGeometry"},
        {"Stack Right", make<FX_StackRightAction>(), 147, "Stack Right", "graphStackRightButton", "canPerformGeometry"},
        {"Stack Top", make<FX_StackTopAction>(), 145, "Stack Top", "graphStackTopButton", "canPerformGeometry"},
        {"Stack Bottom", make<FX_StackBottomAction>(), 146, "Stack Bottom", "graphStackBottomButton",
         "canPerformGeometry"},
        {"Equal Width", make<FX_EqualWidthAction>(), 142, "Equal Width", "equalWidthButton", "canPerformGeometry"},
        {"Equal Height", make<FX_EqualHeightAction>(), 143, "Equal Height", "equalHeightButton", "canPerformGeometry"},
        {"Cinch X", make<FX_CinchXAction>(), 141, "Cinch X", "cinchButtonX", "canCinchX"},
        {"Cinch Y", make<FX_CinchYAction>(), 149, "Cinch Y", "cinchButtonY", "canCinchY"},
        // The second cinches have no query of their own.
        {"Cinch X2", make<FX_CinchX2Action>(), 138, "Cinch X2", "cinchButtonX2", "canCinchX"},
        {"Cinch Y2", make<FX_CinchY2Action>(), 137, "Cinch Y2", "cinchButtonY2", "canCinchY"},
        {"Bring to front", make<FX_BringToFrontAction>(), 53, "Bring to front", "bringToFrontAction",
         "canBringToFront"},
        {"Push Back", make<FX_PushToBackAction>(), 54, "Push Back", "pushToBackAction", "canPushToBack"},
        {"Group", make<FX_GroupAction>(), 51, "Group", "groupAction", "canGroup"},
        {"Ungroup", make<FX_UngroupAction>(), 52, "Ungroup", "ungroupAction", "canUngroup"},
    };
    return all;
}

class GeometryButtons : public testing::Test {
protected:
    void SetUp() override {
        test::ensureQtApp();
        // The program's icons, as its start binds them.
        app::fx::FX_Icons::init();
    }
    test::FakeMainWindow window;
};

TEST_F(GeometryButtons, APressIsTheOneCommandAndARefreshAsksTheOneQueryOnlyWhileAPackageIsOpen) {
    for (const Row& r : rows()) {
        SCOPED_TRACE(r.name);
        // The window is shared by all rows, so what the row before left behind must go first.
        window.actions.calls.clear();
        window.actions.asked.clear();
        window.actions.yes.clear();
        Ref<FX_AbsGeometryAction> b = r.make(&window);
        EXPECT_EQ(b->label(), r.name);
        EXPECT_EQ(b->eventId(), r.eventId);
        EXPECT_EQ(b->fxButton()->toolTip().toStdString(), r.tooltip);
        // The label is kept by the action but not shown on the button, which carries only its
        // icon.
        EXPECT_TRUE(b->fxButton()->text().isEmpty());
        EXPECT_FALSE(b->fxButton()->icon().isNull());

        window.actions.open = false;
        // The query would say yes, so a disabled button here can only come from the closed
        // package.
        window.actions.yes.insert(r.query);
        b->updateUI();
        EXPECT_FALSE(b->fxButton()->isEnabled());
        EXPECT_TRUE(window.actions.asked.empty()) << "asked with no package open";

        window.actions.open = true;
        b->updateUI();
        EXPECT_TRUE(b->fxButton()->isEnabled());
        // Exactly one entry: the refresh with no package open added none, and a second question in
        // this one would fail.
        EXPECT_EQ(window.actions.asked, test::Journal{r.query});
        // The package stays open and only the answer turns to no, so the query alone now switches
        // the button off.
        window.actions.yes.clear();
        b->updateUI();
        EXPECT_FALSE(b->fxButton()->isEnabled());

        // Enabled again before the press, since click() does nothing on a disabled button.
        window.actions.yes.insert(r.query);
        b->updateUI();
        b->fxButton()->click();
        // Covers the row from its start, so it also shows that the four refreshes gave no command.
        EXPECT_EQ(window.actions.calls, test::Journal{r.command});
    }
}

TEST_F(GeometryButtons, ThePreserveToggleFlipsTheSwitchAlwaysEnabledAndLooksTheSameEitherWay) {
    auto toggle = makeRef<FX_PreserveDimensionAction>(&window, "", "Preserve17.gif", 148, "Preserve Width and Height");
    // With no package open a table button would be off; the toggle must stay on.
    window.actions.open = false;
    toggle->updateUI();
    ASSERT_TRUE(toggle->fxButton()->isEnabled());
    // Not being checkable, the button keeps no pressed state that could show which way the switch
    // stands.
    EXPECT_FALSE(toggle->fxButton()->isCheckable());
    toggle->fxButton()->click();
    // The press goes straight to the window's own flag; the second press brings it back, and
    // neither reaches the journals.
    EXPECT_TRUE(window.preserve);
    toggle->fxButton()->click();
    EXPECT_FALSE(window.preserve);
    EXPECT_TRUE(window.actions.asked.empty());
    EXPECT_TRUE(window.actions.calls.empty());
}

TEST_F(GeometryButtons, TheRadioButtonFollowsItsQueryAndItsPressCommandsNothing) {
    auto radio = makeRef<FX_RadioAction>(&window);
    window.actions.open = false;
    // The answer is yes from the start, so the first refresh tests the closed package alone.
    window.actions.yes.insert("canRadio");
    radio->updateUI();
    EXPECT_FALSE(radio->fxButton()->isEnabled());
    EXPECT_TRUE(window.actions.asked.empty());
    window.actions.open = true;
    radio->updateUI();
    // Being enabled matters for the press below: it makes the empty journal mean that the press
    // had no command, not that the click was ignored.
    EXPECT_TRUE(radio->fxButton()->isEnabled());
    radio->fxButton()->click();
    EXPECT_TRUE(window.actions.calls.empty());
}

}  // namespace
}  // namespace zartofx::uiBuild::ZartoConsole
