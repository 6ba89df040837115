// The style controls in the started program, on the real core: the book
// level's font size, font colour and font name set from the console and
// taken back by undo, and the zoom combo on the bottom toolbar.
#include <QComboBox>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "zarto/app/core/BookAdapter.h"
#include "zarto/doc/core/part/RectPart.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/doc/core/tree/CorePage.h"
#include "zarto/doc/core/value/ObjectType.h"
#include "zarto/doc/events/CoreKeyEvent.h"
#include "zarto/tool/sel/Marquee.h"
#include "zarto/tool/tip/Tool.h"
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

// Finds the console's controls by family and level, so that a test can compare what the user sees
// with what the facade ua() reports from the core.
class StyleControlsTest : public test::CommandsFixture {
protected:
    // The cast is unchecked, so the family must be one whose control is a combo box. FontName is
    // not: its control is an FX_FontNameAction, and the tests fetch it from the console
    // themselves.
    FX_AbsComboBoxAction& combo(ZartoConsoleFX2::Family f, int level) const {
        return *static_cast<FX_AbsComboBoxAction*>(w().console()->property(f, level));
    }
    // With nothing selected this gives "(none)", so a comparison fails with a readable text
    // instead of reading an empty optional.
    std::string shown(ZartoConsoleFX2::Family f, int level) const {
        return combo(f, level).getSelectedItem().value_or("(none)");
    }
};

TEST_F(StyleControlsTest, NoBookLeavesTheZoomOffAndBlank) {
    w().updateUI();
    auto& zoom = *w().zoomCombo();
    EXPECT_FALSE(zoom.comboBox()->isEnabled());
    // The blank entry is six spaces, not an empty string.
    EXPECT_EQ(zoom.getSelectedItem(), "      ");
    // Between Zoom Out and Zoom In on the bottom toolbar.
    const QWidget* out = cmd<FX_ZoomOutAction>().fxButton();
    const QWidget* in = cmd<FX_ZoomInAction>().fxButton();
    // An index has a meaning only within one layout, so the shared parent is made certain before
    // the positions are compared.
    ASSERT_EQ(zoom.comboBox()->parentWidget(), out->parentWidget());
    auto* layout = out->parentWidget()->layout();
    EXPECT_EQ(layout->indexOf(zoom.comboBox()), layout->indexOf(const_cast<QWidget*>(out)) + 1);
    // Together the two checks leave no room for another widget: with Zoom Out at index n, the
    // combo is at n + 1 and Zoom In at n + 2.
    EXPECT_EQ(layout->indexOf(const_cast<QWidget*>(in)), layout->indexOf(zoom.comboBox()) + 1);
}

// Makes two changes, size then colour, and takes them back in the reverse order, checking the
// control and the core's value along the way.
TEST_F(StyleControlsTest, TheBookLevelsFontSizeAndColourChangeAndUndo) {
    press<FX_NewAction>();
    auto& size = combo(ZartoConsoleFX2::FontSize, 1);
    ASSERT_TRUE(size.comboBox()->isEnabled());
    const std::string before = shown(ZartoConsoleFX2::FontSize, 1);
    // If the book already started at 24, the pick would change nothing and the later checks would
    // prove nothing.
    ASSERT_NE(before, "24");
    ASSERT_TRUE(test::pick(size, "24"));
    EXPECT_EQ(shown(ZartoConsoleFX2::FontSize, 1), "24");
    // Reads the value back from the core, not from the combo: one entry in the set means a single
    // size holds at level 1.
    const auto set = ua().fontSizeSet(1);
    ASSERT_EQ(set.size(), 1u);
    EXPECT_EQ(set.singleValue()->number(), 24.0);

    auto& colour = static_cast<app::act::FX_AbsColorComboAction&>(combo(ZartoConsoleFX2::FontColor, 1));
    // A lambda, so that each call asks the core again; the same question is put before the change
    // and after the undo.
    const auto colourText = [&] { return ua().fontColorSet(1).singleValue()->string(); };
    const std::string colourBefore = colourText();
    // Hands the colour straight to the action, so the test needs no open colour dialog.
    colour.colorDialogColorSelected(QColor(255, 0, 0));
    EXPECT_EQ(shown(ZartoConsoleFX2::FontColor, 1), "Color");
    const auto colours = ua().fontColorSet(1);
    ASSERT_EQ(colours.size(), 1u);
    const auto* held = dynamic_cast<const zarto::doc::core::ObjectType*>(colours.singleValue().get());
    ASSERT_TRUE(held && held->color());
    // QColor(255, 0, 0) is opaque by default, which is why the expected colour has 255 as its
    // fourth value.
    EXPECT_EQ(held->color()->argb(), zarto::doc::supp::ZrtColor(255, 0, 0, 255).argb());
    // The icon's shape is red now.
    const QImage* source = colour.sourceIcon().image();
    // The source icon tells which pixels belong to the shape; the displayed one tells what colour
    // they have now.
    const QImage* painted = colour.displayedIcon().image();
    ASSERT_TRUE(source && painted);
    int red = 0;
    // Fully transparent source pixels are passed over, so red on the background would not count.
    // The comparison is exact, and one pure red pixel is enough for the check below.
    for (int y = 0; y < 17; ++y)
        for (int x = 0; x < 17; ++x)
            if (source->pixelColor(x, y).alpha() != 0) red += painted->pixelColor(x, y) == QColor(255, 0, 0);
    EXPECT_GT(red, 0);

    // Each undo takes one change back.
    press<FX_UndoAction>();
    EXPECT_EQ(colourText(), colourBefore);
    // The size is still 24 after the first undo, which shows that the two changes are separate
    // steps and that the colour alone was taken back.
    EXPECT_EQ(shown(ZartoConsoleFX2::FontSize, 1), "24");
    press<FX_UndoAction>();
    EXPECT_EQ(shown(ZartoConsoleFX2::FontSize, 1), before);
}

// Goes the way of the user: a click on the button, a name in the dialog, OK, then undo. It needs a
// starting font other than Cousine, since the last check asks only that the name is no longer that
// one.
TEST_F(StyleControlsTest, TheFontNameButtonOpensTheDialogAndOkSetsTheBooksFont) {
    press<FX_NewAction>();
    auto& button = *static_cast<app::act::FX_FontNameAction*>(w().console()->property(ZartoConsoleFX2::FontName, 1));
    button.fxButton()->click();
    FX_FontDialogGrid& dialog = *w().fontDialog();
    ASSERT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.level(), 1);
    // The dialog must open on the font the button shows, before a new one is chosen.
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
    // The facade takes the zoom as a factor, so 1.25 is shown as "125%". This call goes past the
    // controls, so the test refreshes the window itself before it reads the combo.
    ua().zoomAction(1.25);
    w().updateUI();
    EXPECT_EQ(zoom.getSelectedItem(), "125%");
    ASSERT_TRUE(test::pick(zoom, "200%"));
    EXPECT_DOUBLE_EQ(ua().activeAdapter()->transform().zoom, 2.0);
    EXPECT_EQ(zoom.getSelectedItem(), "200%");
    // Takes back the pick alone: the zoom goes from 2.0 to the 1.25 set before it, not to the zoom
    // the book opened with.
    press<FX_UndoAction>();
    EXPECT_EQ(zoom.getSelectedItem(), "125%");
}

// Every property control as the user sees it: enabled or not, the entry
// or text shown, the number of entries.
std::vector<std::string> seen(const ZartoConsoleFX2& console) {
    // Each row starts with family and level, so a control present in one console and absent in the
    // other makes the lists differ. A combo showing its fifth entry, 24, out of 20 with no
    // placeholder might read "3/1 on 4 [] 24 20".
    std::vector<std::string> out;
    for (int f = 0; f < ZartoConsoleFX2::kFamilies; ++f)
        for (int level = 1; level <= 5; ++level) {
            // The cast relies on the families being numbered without gaps from 0 to kFamilies - 1.
            auto* control = console.property(static_cast<ZartoConsoleFX2::Family>(f), level);
            std::string row = std::to_string(f) + "/" + std::to_string(level) + " ";
            if (auto* combo = dynamic_cast<FX_AbsComboBoxAction*>(control)) {
                const QComboBox* box = combo->comboBox();
                // The index is -1 when no entry is selected, and the placeholder is then what the
                // user sees, so both go into the row.
                row += (box->isEnabled() ? "on " : "off ") + std::to_string(box->currentIndex()) + " [" +
                       box->placeholderText().toStdString() + "] " + box->currentText().toStdString() + " " +
                       std::to_string(box->count());
            } else if (auto* name = dynamic_cast<app::act::FX_FontNameAction*>(control)) {
                row += (name->fxButton()->isEnabled() ? "on " : "off ") + name->text();
            } else {
                // Reached for controls of another kind and also for a null pointer, since a
                // dynamic_cast of null gives null.
                continue;
            }
            out.push_back(row);
        }
    return out;
}

// After each step and the refresh that ends it, the window's controls show
// what a console refreshed for the first time shows: the same after a view
// step, the new value after an edit, an undo or a change of tool.
TEST_F(StyleControlsTest, AfterEveryKindOfStepTheControlsShowWhatAFirstRefreshShows) {
    press<FX_NewAction>();
    const std::string before = shown(ZartoConsoleFX2::FontSize, 1);
    ASSERT_NE(before, "24");
    // Sends a key press to the facade with only the key code set; the row below uses it for Down,
    // code 40.
    const auto key = [this](int32_t code) {
        zarto::doc::events::CoreKeyEvent e;
        e.keyCode = code;
        ua().keyPressedUA(e);
    };
    // A part added to the first page and chosen alone, as a click on it does.
    zarto::doc::core::Ref<zarto::tool::sel::Marquee> marquee;
    // The marquee is held by the variable outside this lambda, so that reference lasts through the
    // later rows and not just until the step returns.
    const auto selectPart = [&] {
        auto part = zarto::doc::core::RectPart::brandNew(100, 100, 200, 150);
        ua().activeBook()->pageFrameAt(0).add(part);
        marquee = zarto::doc::core::makeRef<zarto::tool::sel::Marquee>();
        marquee->ownTool(ua().tool());
        marquee->init();
        marquee->addPart(part.get());
        ua().tool()->replaceWith(*marquee);
    };
    const std::string off = "      ";
    // One step and what must be shown after it. The rows build on one another: each starts from
    // the state the one before left, so they cannot be reordered or removed singly.
    struct Row {
        const char* what;
        std::function<void()> step;
        std::string size;                 // the book's font size shown
        std::optional<std::string> zoom;  // none: not known by hand
        std::string thickness;            // the chosen parts' line thickness shown
        bool thicknessOn;
    };
    // The undo rows depend on the steps above them. Zoom 1.5, size 24 and the one-page view are
    // three steps; the first undo restores the 150% view, the second the old size with the zoom
    // still at 150%, and the redo brings 24 back. Changing a tool or choosing a part alters the
    // thickness control but not the size.
    const std::vector<Row> rows = {
        {"a zoom", [&] { ua().zoomAction(1.5); }, before, "150%", off, false},
        {"the book's font size", [&] { ua().fontSizeAction(24, 1); }, "24", "150%", off, false},
        {"the one-page view", [&] { ua().pageModeAction(); }, "24", std::nullopt, off, false},
        {"undo of the view", [&] { ua().undoAction(); }, "24", "150%", off, false},
        {"undo of the size", [&] { ua().undoAction(); }, before, "150%", off, false},
        {"redo of the size", [&] { ua().redoAction(); }, "24", "150%", off, false},
        {"the reading-line tool", [&] { ua().activateEyeHelperTool(); }, "24", "150%", off, false},
        {"Down with no line marked", [&] { key(40); }, "24", "150%", off, false},
        {"the selection tool", [&] { ua().activateSelectionTool(); }, "24", "150%", off, false},
        {"a zoom back", [&] { ua().zoomAction(1.0); }, "24", "100%", off, false},
        {"a part chosen", selectPart, "24", "100%", "INHERIT", true},
        {"the part's line thickness", [&] { ua().lineThicknessAction(3, 2); }, "24", "100%", "3.00", true},
        {"a zoom with the part chosen", [&] { ua().zoomAction(2.0); }, "24", "200%", "3.00", true},
        {"undo of the zoom", [&] { ua().undoAction(); }, "24", "100%", "3.00", true},
        {"undo of the thickness", [&] { ua().undoAction(); }, "24", "100%", "INHERIT", true},
        {"the selection tool again", [&] { ua().activateSelectionTool(); }, "24", "100%", off, false},
        {"a pick of the size", [&] { ASSERT_TRUE(test::pick(combo(ZartoConsoleFX2::FontSize, 1), "36")); }, "36",
         "100%", off, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // An ASSERT inside a step leaves only that step's lambda, so the checks below still run
        // for the row.
        r.step();
        w().updateUI();
        EXPECT_EQ(shown(ZartoConsoleFX2::FontSize, 1), r.size);
        EXPECT_EQ(shown(ZartoConsoleFX2::LineThickness, 2), r.thickness);
        EXPECT_EQ(combo(ZartoConsoleFX2::LineThickness, 2).comboBox()->isEnabled(), r.thicknessOn);
        // The one-page view is the row without an expected zoom, so nothing is checked on the zoom
        // combo there.
        if (r.zoom) {
            EXPECT_EQ(w().zoomCombo()->getSelectedItem(), *r.zoom);
        }
        // A new console for each row, so its refresh cannot lean on anything remembered from
        // earlier steps.
        const auto fresh = zarto::doc::core::makeRef<ZartoConsoleFX2>(w(), 0, 0, 1075, 769);
        fresh->updateUI();
        // Also covers the families and levels for which the rows name no expected value.
        EXPECT_EQ(seen(*w().console()), seen(*fresh));
    }
}

}  // namespace
}  // namespace zartofx::uiBuild::BrisVale
