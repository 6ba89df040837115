// The view commands pressed on the bottom toolbar of the started program:
// zoom steps, view modes, undo, and that none of them marks a change.
#include "zartofx/uiBuild/BrisVale/FX_PageViewAction.h"

#include "zarto/app/core/BookAdapter.h"
#include "zartofx/app/core/FX_AppBookPanel.h"
#include "zartofx/uiBuild/BrisVale/CommandsFixture.h"

namespace zartofx::uiBuild::BrisVale {
namespace {

class ViewCommandsTest : public test::CommandsFixture {
protected:
    double zoom() const { return ua().activeAdapter()->transform().zoom; }
    int steps() const { return root().activePackPanel()->opMan()->count(); }
};

TEST_F(ViewCommandsTest, ZoomInTwiceThenOutIsOneUndoStepEachAndNeverASave) {
    press<FX_NewAction>();
    if (zoom() != 1.0) ua().zoomAction(1.0);
    const int start = steps();
    ASSERT_DOUBLE_EQ(zoom(), 1.0);
    press<FX_ZoomInAction>();
    press<FX_ZoomInAction>();
    EXPECT_DOUBLE_EQ(zoom(), 1.5625);
    press<FX_ZoomOutAction>();
    EXPECT_DOUBLE_EQ(zoom(), 1.25);
    EXPECT_EQ(steps(), start + 3);
    EXPECT_FALSE(cmd<FX_SaveAction>().fxButton()->isEnabled());
    EXPECT_FALSE(ua().needSave());
    ua().undoAction();
    EXPECT_DOUBLE_EQ(zoom(), 1.5625);
    ua().undoAction();
    EXPECT_DOUBLE_EQ(zoom(), 1.25);
    ua().undoAction();
    EXPECT_DOUBLE_EQ(zoom(), 1.0);
}

// Each view button switches the active book panel to its mode, as one undo
// step, also when that mode already shows; Save stays off throughout.
TEST_F(ViewCommandsTest, EachViewButtonSetsItsModeAsOneStepWithoutASave) {
    press<FX_NewAction>();
    struct Row {
        void (ViewCommandsTest::*press)() const;
        bool (zarto::sys::actions::UserActions::*shown)() const;
        const char* name;
    };
    const Row rows[] = {
        {&ViewCommandsTest::press<FX_BookViewAction>, &zarto::sys::actions::UserActions::isBookMode, "book"},
        {&ViewCommandsTest::press<FX_TwoPageViewAction>, &zarto::sys::actions::UserActions::isTwoPageMode, "two"},
        {&ViewCommandsTest::press<FX_EightPageViewAction>, &zarto::sys::actions::UserActions::isEightPageMode, "eight"},
        {&ViewCommandsTest::press<FX_EighteenPageViewAction>, &zarto::sys::actions::UserActions::isEighteenPageMode,
         "eighteen"},
        {&ViewCommandsTest::press<FX_FourPageViewAction>, &zarto::sys::actions::UserActions::isFourPageMode, "four"},
        {&ViewCommandsTest::press<FX_PageViewAction>, &zarto::sys::actions::UserActions::isOnePageMode, "one"},
        {&ViewCommandsTest::press<FX_PageViewAction>, &zarto::sys::actions::UserActions::isOnePageMode, "one again"},
    };
    for (const Row& r : rows) {
        const int before = steps();
        (this->*r.press)();
        EXPECT_TRUE((ua().*r.shown)()) << r.name;
        EXPECT_EQ(steps(), before + 1) << r.name;
        EXPECT_FALSE(cmd<FX_SaveAction>().fxButton()->isEnabled()) << r.name;
    }
    ua().undoAction();  // the repeated one-page step
    ua().undoAction();
    EXPECT_TRUE(ua().isFourPageMode());
}

TEST_F(ViewCommandsTest, FitViewGivesTheZoomAtWhichTheBookFits) {
    press<FX_NewAction>();
    ua().zoomAction(3.0);
    const double fit = ua().activeAdapter()->zoomValueToFitBook();
    ASSERT_GT(fit, 0.0);
    press<FX_FitBookAction>();
    EXPECT_DOUBLE_EQ(zoom(), fit);
    EXPECT_FALSE(ua().needSave());
}

}  // namespace
}  // namespace zartofx::uiBuild::BrisVale
