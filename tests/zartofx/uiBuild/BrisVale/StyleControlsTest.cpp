// The style controls in the started program, on the real core: the book
// level's font size, font colour and font name set from the console and
// taken back by undo, and the zoom combo on the bottom toolbar.
#include <QComboBox>

#include "zarto/app/core/BookAdapter.h"
#include "zarto/doc/core/value/ObjectType.h"
#include "zartofx/app/act/FX_AbsColorComboAction.h"
#include "zartofx/support/StyleFakes.h"
#include "zartofx/uiBuild/BrisVale/CommandsFixture.h"
#include "zartofx/uiBuild/BrisVale/FX_EditAction.h"
#include "zartofx/uiBuild/BrisVale/FX_FontDialogGrid.h"
#include "zartofx/uiBuild/BrisVale/FX_PageViewAction.h"
#include "zartofx/uiBuild/ZartoConsole/ZartoConsoleFX2.h"

namespace zartofx::uiBuild::BrisVale {
namespace {

using app::act::FX_AbsComboBoxAction;
using ZartoConsole::ZartoConsoleFX2;

class StyleControlsTest : public test::CommandsFixture {
protected:
    FX_AbsComboBoxAction& combo(ZartoConsoleFX2::Family f, int level) const {
        return *static_cast<FX_AbsComboBoxAction*>(w().console()->property(f, level));
    }
    std::string shown(ZartoConsoleFX2::Family f, int level) const {
        return combo(f, level).getSelectedItem().value_or("(none)");
    }
};

TEST_F(StyleControlsTest, NoBookLeavesTheZoomOffAndBlank) {
    w().updateUI();
    auto& zoom = *w().zoomCombo();
    EXPECT_FALSE(zoom.comboBox()->isEnabled());
    EXPECT_EQ(zoom.getSelectedItem(), "      ");
    // Between Zoom Out and Zoom In on the bottom toolbar.
    const QWidget* out = cmd<FX_ZoomOutAction>().fxButton();
    const QWidget* in = cmd<FX_ZoomInAction>().fxButton();
    ASSERT_EQ(zoom.comboBox()->parentWidget(), out->parentWidget());
    auto* layout = out->parentWidget()->layout();
    EXPECT_EQ(layout->indexOf(zoom.comboBox()), layout->indexOf(const_cast<QWidget*>(out)) + 1);
    EXPECT_EQ(layout->indexOf(const_cast<QWidget*>(in)), layout->indexOf(zoom.comboBox()) + 1);
}

TEST_F(StyleControlsTest, TheBookLevelsFontSizeAndColourChangeAndUndo) {
    press<FX_NewAction>();
    auto& size = combo(ZartoConsoleFX2::FontSize, 1);
    ASSERT_TRUE(size.comboBox()->isEnabled());
    const std::string before = shown(ZartoConsoleFX2::FontSize, 1);
    ASSERT_NE(before, "24");
    ASSERT_TRUE(test::pick(size, "24"));
    EXPECT_EQ(shown(ZartoConsoleFX2::FontSize, 1), "24");
    const auto set = ua().fontSizeSet(1);
    ASSERT_EQ(set.size(), 1u);
    EXPECT_EQ(set.singleValue()->number(), 24.0);

    auto& colour = static_cast<app::act::FX_AbsColorComboAction&>(combo(ZartoConsoleFX2::FontColor, 1));
    const auto colourText = [&] { return ua().fontColorSet(1).singleValue()->string(); };
    const std::string colourBefore = colourText();
    colour.colorDialogColorSelected(QColor(255, 0, 0));
    EXPECT_EQ(shown(ZartoConsoleFX2::FontColor, 1), "Color");
    const auto colours = ua().fontColorSet(1);
    ASSERT_EQ(colours.size(), 1u);
    const auto* held = dynamic_cast<const zarto::doc::core::ObjectType*>(colours.singleValue().get());
    ASSERT_TRUE(held && held->color());
    EXPECT_EQ(held->color()->argb(), zarto::doc::supp::ZrtColor(255, 0, 0, 255).argb());
    // The icon's shape is red now.
    const QImage* source = colour.sourceIcon().image();
    const QImage* painted = colour.displayedIcon().image();
    ASSERT_TRUE(source && painted);
    int red = 0;
    for (int y = 0; y < 17; ++y)
        for (int x = 0; x < 17; ++x)
            if (source->pixelColor(x, y).alpha() != 0) red += painted->pixelColor(x, y) == QColor(255, 0, 0);
    EXPECT_GT(red, 0);

    // Each undo takes one change back.
    press<FX_UndoAction>();
    EXPECT_EQ(colourText(), colourBefore);
    EXPECT_EQ(shown(ZartoConsoleFX2::FontSize, 1), "24");
    press<FX_UndoAction>();
    EXPECT_EQ(shown(ZartoConsoleFX2::FontSize, 1), before);
}

TEST_F(StyleControlsTest, TheFontNameButtonOpensTheDialogAndOkSetsTheBooksFont) {
    press<FX_NewAction>();
    auto& button = *static_cast<app::act::FX_FontNameAction*>(w().console()->property(ZartoConsoleFX2::FontName, 1));
    button.fxButton()->click();
    FX_FontDialogGrid& dialog = *w().fontDialog();
    ASSERT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.level(), 1);
    EXPECT_EQ(dialog.currentFontField().text(), button.text());
    dialog.chosenName("Cousine");
    dialog.okButton().fxButton()->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(button.text(), "Cousine");
    press<FX_UndoAction>();
    EXPECT_NE(button.text(), "Cousine");
}

TEST_F(StyleControlsTest, TheZoomComboShowsAndSetsTheActiveViewsZoom) {
    press<FX_NewAction>();
    auto& zoom = *w().zoomCombo();
    ua().zoomAction(1.25);
    w().updateUI();
    EXPECT_EQ(zoom.getSelectedItem(), "125%");
    ASSERT_TRUE(test::pick(zoom, "200%"));
    EXPECT_DOUBLE_EQ(ua().activeAdapter()->transform().zoom, 2.0);
    EXPECT_EQ(zoom.getSelectedItem(), "200%");
    press<FX_UndoAction>();
    EXPECT_EQ(zoom.getSelectedItem(), "125%");
}

}  // namespace
}  // namespace zartofx::uiBuild::BrisVale
