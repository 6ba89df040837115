// The property combos against a facade that records: what a refresh lists
// and shows per level and value set, what a pick sends and records, and the
// number texts, also under a locale whose decimal sign is a comma.
#include <clocale>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QColorDialog>
#include <QImage>

#include <gtest/gtest.h>

#include "zarto/doc/exec/AbsExec.h"
#include "zartofx/app/act/FX_AbsColorComboAction.h"
#include "zartofx/app/act/FX_AbsConsoleComboBoxAction.h"
#include "zartofx/app/fx/FX_Icons.h"
#include "zartofx/support/StyleFakes.h"
#include "zartofx/uiBuild/ZartoConsole/FX_LineThicknessComboAction.h"

namespace zartofx::app::act {
namespace {

using namespace zartofx::uiBuild::ZartoConsole;
using test::colour;
using test::Journal;
using test::name;
using test::number;
using test::setOf;
using test::unset;
using zarto::doc::core::Ref;
using zarto::doc::core::StyleValuesSet;

// Tells a combo whether it may be used. The combos are given it by reference and ask at a refresh,
// so a test changes the field and refreshes to see the effect.
class Flag : public zarto::doc::exec::AbsPredicateExec {
public:
    bool exec() const override { return on; }
    bool on = true;
};

using Strings = std::vector<std::string>;
// What a combo shows when it is disabled or when its set holds no value: six blanks, not an empty
// text.
const std::string blanks = "      ";

// The lists as the user reads them.
const Strings fontSizes = {"2",  "3",    "4",  "5",  "5.5", "6",  "6.5",  "7",  "7.5", "8",   "8.5", "9",  "9.5",
                           "10", "10.5", "11", "12", "13",  "14", "14.5", "15", "16",  "18",  "20",  "22", "24",
                           "28", "32",   "36", "42", "48",  "60", "72",   "84", "96",  "120", "144"};
// Whole numbers have no decimals, all others have four. A text in any other form would not match
// its entry when the combo looks for the value to show.
const Strings spacings = {"-3",     "-2.5000", "-2",     "-1.5000", "-1",     "-0.5000", "-0.2500", "0",  "0.2500",
                          "0.5000", "1",       "1.5000", "2",       "2.5000", "3",       "4",       "5",  "6",
                          "7",      "8",       "9",      "10",      "12",     "14",      "16",      "18", "20",
                          "25",     "30",      "35",     "40",      "45",     "50"};
const Strings lineSpacings = {"-2",     "-1.5000", "-0.5000", "-0.2500", "0",      "0.2500", "0.5000", "1",
                              "1.5000", "1.7000",  "1.7500",  "1.7600",  "1.7700", "1.7750", "1.7800", "1.7850",
                              "1.7860", "1.7870",  "1.7880",  "1.7890",  "1.7895", "1.8000", "1.8500", "1.9000",
                              "2",      "2.5000",  "3",       "3.5000",  "4",      "5",      "6",      "7",
                              "8",      "9",       "10",      "12"};
const Strings zooms = {"1600%", "800%", "400%", "200%", "100%", "75%", "50%", "25%", "10%", "1%"};
// Steps of 0.20 with two decimals throughout, whole numbers included, unlike the spacings.
const Strings thicknesses = {"0.00", "0.20", "0.40", "0.60", "0.80", "1.00", "1.20", "1.40", "1.60", "1.80", "2.00",
                             "2.20", "2.40", "2.60", "2.80", "3.00", "3.20", "3.40", "3.60", "3.80", "4.00"};
const Strings opacities = {"0.00", "0.05", "0.10", "0.15", "0.20", "0.25", "0.30", "0.35", "0.40", "0.45", "0.50",
                           "0.55", "0.60", "0.65", "0.70", "0.75", "0.80", "0.85", "0.90", "0.95", "1.00"};

// Works on a copy, so the shared lists stay as they are. INHERIT goes first, which moves the other
// entries one index up.
Strings withInherit(Strings s) {
    s.insert(s.begin(), "INHERIT");
    return s;
}

class PropertyCombosTest : public ::testing::Test {
protected:
    void SetUp() override { test::ensureQtApp(); }

    using Make = std::function<Ref<FX_AbsConsoleComboBoxAction>(test::StyleWindow&, const Flag&, int)>;
    // Turns a combo class into a function, so that a table row can name the class and the loop can
    // make it at the level it needs.
    template <class C>
    static Make maker() {
        return
            [](test::StyleWindow& w, const Flag& f, int level) { return zarto::doc::core::makeRef<C>(&w, f, level); };
    }
    // The zoom takes no level; the argument is dropped so that it fits the same tables as the
    // others.
    static Make zoomMaker() {
        return [](test::StyleWindow& w, const Flag& f, int) {
            return zarto::doc::core::makeRef<FX_ZoomComboAction>(&w, f);
        };
    }

    // Window and flag belong to the fixture and so outlive the combos a test makes from them.
    test::StyleWindow window;
    Flag enabled;
};

// What each combo lists at the book level and at another, and what it asks.
TEST_F(PropertyCombosTest, EachComboListsItsEntriesWithInheritBelowTheBookLevel) {
    struct Row {
        const char* what;
        Make make;
        // A level other than the book level, which is 1; INHERIT is listed there.
        int otherLevel;
        Strings entries;
        // The name under which the fake style finds the set for this property. A combo that asks
        // under another name or level would miss the set put for it.
        const char* query;
        int eventId;
    };
    const std::vector<Row> rows = {
        {"font size", maker<FX_FontSizesComboAction>(), 3, fontSizes, "fontSizeSet", 397},
        {"char space", maker<FX_CharSpaceAction>(), 4, spacings, "charSpaceSet", 411},
        {"word space", maker<FX_WordSpaceAction>(), 2, spacings, "wordSpaceSet", 410},
        {"line space", maker<FX_LineSpaceComboAction>(), 3, lineSpacings, "lineSpaceSet", 409},
        {"font colour", maker<FX_FontColorComboAction>(), 4, {"Color"}, "fontColorSet", 394},
        {"thickness", maker<FX_LineThicknessComboAction>(), 2, thicknesses, "lineThicknessSet", 111},
        {"part opacity", maker<FX_OpacityPartComboAction>(), 2, opacities, "opacityPartSet", 117},
        {"page opacity", maker<FX_OpacityPageComboAction>(), 5, opacities, "opacityPageSet", 120},
        {"horz",
         maker<FX_HorzAlignmentComboAction>(),
         3,
         {"Left", "Center", "Right", "Justify"},
         "textAlignHorzSet",
         400},
        {"vert", maker<FX_VertAlignmentComboAction>(), 2, {"Top", "Center", "Bottom"}, "textAlignVertSet", 406},
        {"line colour", maker<FX_LineColorComboAction>(), 2, {"Color"}, "lineColorSet", 110},
        {"part fill", maker<FX_FillColorPartComboAction>(), 2, {"Color"}, "fillColorPartSet", 112},
        {"page fill", maker<FX_FillColorPageComboAction>(), 5, {"Color"}, "fillColorPageSet", 119},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // Both levels use the same window, so a combo asking with a fixed level would find the set
        // of the other round or none.
        for (int level : {1, r.otherLevel}) {
            auto combo = r.make(window, enabled, level);
            EXPECT_EQ(combo->eventId(), r.eventId);
            // A value only this level has, so the combo must ask with its own level.
            window.style.put(r.query, level, setOf({unset()}));
            combo->updateUI();
            EXPECT_EQ(test::entriesOf(*combo), level == 1 ? r.entries : withInherit(r.entries));
            // At level 1 INHERIT is shown though the list has no such entry: shown text and list
            // are separate matters.
            EXPECT_EQ(combo->getSelectedItem(), "INHERIT");  // unset, also at the book level
            combo->updateUI();                               // rebuilt, not appended
            // The font sizes, for example, give 37 entries at level 1 and 38 at level 3, after two
            // refreshes as after one.
            EXPECT_EQ(combo->getItemCount(), int(r.entries.size()) + (level == 1 ? 0 : 1));
        }
    }
    // The zoom has no level and so no "INHERIT".
    auto zoom = zoomMaker()(window, enabled, 0);
    zoom->updateUI();
    EXPECT_EQ(test::entriesOf(*zoom), zooms);
    EXPECT_EQ(zoom->eventId(), 178);
    EXPECT_EQ(zoom->comboBox()->size(), QSize(120, 32));
    // Line spacing offers no -1; the other spacings do.
    EXPECT_EQ(std::count(lineSpacings.begin(), lineSpacings.end(), "-1"), 0);
}

TEST_F(PropertyCombosTest, TheRefreshShowsTheSingleValueMixOrBlanks) {
    struct Row {
        const char* what;
        Make make;
        const char* query;
        // The answer of the flag. When false, the set is ignored: the first row holds a single 12
        // and still shows blanks.
        bool enabled;
        StyleValuesSet set;
        std::string shown;
    };
    // One value is shown as its text even if the list lacks it: a thickness of 0.5 gives "0.50"
    // although the entries go from 0.40 to 0.60. Two values give MIX, none gives blanks. An
    // alignment number without a name selects nothing, and a single text "Mixed" counts as mixed.
    const std::vector<Row> rows = {
        {"disabled", maker<FX_FontSizesComboAction>(), "fontSizeSet", false, setOf({number(12)}), blanks},
        {"mixed", maker<FX_FontSizesComboAction>(), "fontSizeSet", true, setOf({number(12), number(14)}), "MIX"},
        {"empty", maker<FX_FontSizesComboAction>(), "fontSizeSet", true, setOf({}), blanks},
        {"whole size", maker<FX_FontSizesComboAction>(), "fontSizeSet", true, setOf({number(12)}), "12"},
        {"half size", maker<FX_FontSizesComboAction>(), "fontSizeSet", true, setOf({number(10.5)}), "10.5"},
        {"no entry", maker<FX_LineThicknessComboAction>(), "lineThicknessSet", true, setOf({number(0.5)}), "0.50"},
        {"spacing 0.3", maker<FX_CharSpaceAction>(), "charSpaceSet", true, setOf({number(0.3)}), "0.3000"},
        {"line 1.775", maker<FX_LineSpaceComboAction>(), "lineSpaceSet", true, setOf({number(1.775)}), "1.7750"},
        {"centre", maker<FX_HorzAlignmentComboAction>(), "textAlignHorzSet", true, setOf({number(82)}), "Center"},
        {"no name", maker<FX_VertAlignmentComboAction>(), "textAlignVertSet", true, setOf({number(99)}), "(none)"},
        {"colour", maker<FX_FontColorComboAction>(), "fontColorSet", true, setOf({colour(1, 2, 3)}), "Color"},
        {"two colours", maker<FX_FontColorComboAction>(), "fontColorSet", true,
         setOf({colour(1, 2, 3), colour(3, 2, 1)}), "MIX"},
        {"a text Mixed", maker<FX_OpacityPartComboAction>(), "opacityPartSet", true, setOf({name("Mixed")}), "MIX"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        auto combo = r.make(window, enabled, 2);
        // Set after the combo is made, which works because the flag is read at the refresh. Each
        // row sets it anew, so no row depends on the one before.
        enabled.on = r.enabled;
        window.style.put(r.query, 2, r.set);
        combo->updateUI();
        // The fallback keeps "nothing selected" apart from the blanks, which are a selected text.
        EXPECT_EQ(combo->getSelectedItem().value_or("(none)"), r.shown);
        EXPECT_EQ(combo->comboBox()->isEnabled(), r.enabled);
        EXPECT_EQ(combo->iconLabel()->isEnabled(), r.enabled);
    }
}

// A refresh shows the answer of its query whatever happened to the box since
// the last one: the value, the list and the enabled state are those a combo
// refreshed for the first time shows.
TEST_F(PropertyCombosTest, EveryRefreshShowsWhatAFirstRefreshShowsWhateverChangedTheBox) {
    using Combo = FX_AbsConsoleComboBoxAction;
    struct Row {
        const char* what;
        // What happens to the box, the answer or the flag between the first refresh and the
        // second. It gets all three, so that a row can change whichever it needs.
        std::function<void(Combo&, test::StyleWindow&, Flag&)> change;
        // The text after the second refresh, not the one right after the change.
        std::string shown;
        bool enabled;
    };
    // Changes the answer under the name and level that the combo below asks with.
    const auto answer = [](test::StyleWindow& w, StyleValuesSet set) { w.style.put("fontSizeSet", 2, std::move(set)); };
    const std::vector<Row> rows = {
        {"nothing", [](Combo&, test::StyleWindow&, Flag&) {}, "12", true},
        {"the answer", [&](Combo&, test::StyleWindow& w, Flag&) { answer(w, setOf({number(14)})); }, "14", true},
        {"the answer mixed",
         [&](Combo&, test::StyleWindow& w, Flag&) {
             answer(w, setOf({number(9), number(14)}));
         },
         "MIX", true},
        {"a pick the core keeps out",
         [](Combo& c, test::StyleWindow&, Flag&) {
             // The fake core notes the pick but keeps answering 12. The box shows 14 for the
             // moment, and the refresh has to take that back.
             ASSERT_TRUE(test::pick(c, "14"));
             ASSERT_EQ(c.getSelectedItem(), "14");
         },
         "12", true},
        {"a pick while mixed",
         [&](Combo& c, test::StyleWindow& w, Flag&) {
             answer(w, setOf({number(9), number(14)}));
             // This refresh brings the box to MIX before the pick, so the last refresh must go
             // from a real entry back to a text that is not in the list.
             c.updateUI();
             ASSERT_TRUE(test::pick(c, "14"));
         },
         "MIX", true},
        {"the wheel", [](Combo& c, test::StyleWindow&, Flag&) { c.comboBox()->setCurrentIndex(3); }, "12", true},
        {"the list cleared", [](Combo& c, test::StyleWindow&, Flag&) { c.comboBox()->clear(); }, "12", true},
        {"an entry renamed", [](Combo& c, test::StyleWindow&, Flag&) { c.comboBox()->setItemText(17, "13"); }, "12",
         true},
        {"an entry added", [](Combo& c, test::StyleWindow&, Flag&) { c.comboBox()->addItem("200"); }, "12", true},
        {"an entry removed", [](Combo& c, test::StyleWindow&, Flag&) { c.comboBox()->removeItem(0); }, "12", true},
        {"disabled", [](Combo&, test::StyleWindow&, Flag& f) { f.on = false; }, blanks, false},
        {"disabled and back",
         [](Combo& c, test::StyleWindow&, Flag& f) {
             // The refresh in between shows the blanks, so the last one has to bring back 12 from
             // a disabled box and not from an untouched one.
             f.on = false;
             c.updateUI();
             f.on = true;
         },
         "12", true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // Window and flag are new for each row, since the changes alter both and must not reach
        // the next row.
        test::StyleWindow w;
        Flag on;
        w.style.put("fontSizeSet", 2, setOf({number(12)}));
        auto combo = zarto::doc::core::makeRef<FX_FontSizesComboAction>(&w, on, 2);
        combo->updateUI();
        // The change is meant to act on a box that shows 12. Index 17 in the row that renames an
        // entry is that very 12: the 17th font size, moved up one by INHERIT.
        ASSERT_EQ(combo->getSelectedItem(), "12");
        r.change(*combo, w, on);
        combo->updateUI();
        EXPECT_EQ(combo->getSelectedItem(), r.shown);
        // The list is compared in every row, as some changes clear it or add, rename or remove an
        // entry.
        EXPECT_EQ(test::entriesOf(*combo), withInherit(fontSizes));
        EXPECT_EQ(combo->comboBox()->isEnabled(), r.enabled);
        EXPECT_EQ(combo->iconLabel()->isEnabled(), r.enabled);
        // The same in every detail as a combo that never showed anything.
        auto first = zarto::doc::core::makeRef<FX_FontSizesComboAction>(&w, on, 2);
        first->updateUI();
        // Text alone would not tell how it is shown. Index and placeholder are compared too,
        // because texts such as MIX or the blanks have no entry to point at.
        EXPECT_EQ(combo->comboBox()->currentIndex(), first->comboBox()->currentIndex());
        EXPECT_EQ(combo->comboBox()->placeholderText(), first->comboBox()->placeholderText());
        EXPECT_EQ(combo->comboBox()->currentText(), first->comboBox()->currentText());
    }
}

// A pick: what reaches the core and what is refreshed and recorded.
TEST_F(PropertyCombosTest, APickSendsOnlyAChangeAndAlwaysRefreshesAndRecords) {
    struct Row {
        const char* what;
        Make make;
        int level;
        const char* query;
        // The answer of the core before the pick. Whether anything is sent depends on it: a single
        // value equal to the pick sends nothing.
        StyleValuesSet set;
        std::string picked;
        // What reaches the core. INHERIT goes out as a number that differs between properties,
        // -88.0 for the thickness and 85.0 for the horizontal alignment, and as none for a colour.
        // They can't be exchanged: -1.0 means INHERIT for the font size but is an ordinary entry
        // of the spacings.
        Journal calls;
        // The record of the pick, written also in the rows where nothing is sent to the core.
        Journal wins;
    };
    // Builds the expected record: two fixed numbers, then event id, picked text and level. The
    // text is that of the entry, so 0.40 is recorded where 0.4 is sent.
    const auto win = [](int id, const std::string& text, int level) {
        return "updateWin 99999 99999 " + std::to_string(id) + " " + text + " " + std::to_string(level);
    };
    // With a set of 0.5, picking 0.40 sends 0.4; with a set of 0.4 the same pick sends nothing. A
    // mixed set sends whatever is picked, even 1.00 when one of its values is 1, because the other
    // value still has to change. INHERIT on a value that is already unset sends nothing.
    const std::vector<Row> rows = {
        {"other entry",
         maker<FX_LineThicknessComboAction>(),
         2,
         "lineThicknessSet",
         setOf({number(0.5)}),
         "0.40",
         {"lineThicknessAction 0.4 2"},
         {win(111, "0.40", 2)}},
        {"shown entry",
         maker<FX_LineThicknessComboAction>(),
         2,
         "lineThicknessSet",
         setOf({number(0.4)}),
         "0.40",
         {},
         {win(111, "0.40", 2)}},
        {"mixed, any entry",
         maker<FX_LineThicknessComboAction>(),
         1,
         "lineThicknessSet",
         setOf({number(1), number(2)}),
         "1.00",
         {"lineThicknessAction 1.0 1"},
         {win(111, "1.00", 1)}},
        {"inherit thickness",
         maker<FX_LineThicknessComboAction>(),
         2,
         "lineThicknessSet",
         setOf({number(1)}),
         "INHERIT",
         {"lineThicknessAction -88.0 2"},
         {win(111, "INHERIT", 2)}},
        {"inherit part opacity",
         maker<FX_OpacityPartComboAction>(),
         2,
         "opacityPartSet",
         setOf({number(1)}),
         "INHERIT",
         {"opacityPartAction -55.0 2"},
         {win(117, "INHERIT", 2)}},
        {"inherit page opacity",
         maker<FX_OpacityPageComboAction>(),
         5,
         "opacityPageSet",
         setOf({number(1)}),
         "INHERIT",
         {"opacityPageAction -55.0 5"},
         {win(120, "INHERIT", 5)}},
        {"inherit horz",
         maker<FX_HorzAlignmentComboAction>(),
         3,
         "textAlignHorzSet",
         setOf({number(81)}),
         "INHERIT",
         {"alignTextHorzAction 85.0 3"},
         {win(400, "INHERIT", 3)}},
        {"inherit vert",
         maker<FX_VertAlignmentComboAction>(),
         2,
         "textAlignVertSet",
         setOf({number(11)}),
         "INHERIT",
         {"alignTextVertAction 14.0 2"},
         {win(406, "INHERIT", 2)}},
        {"inherit font colour",
         maker<FX_FontColorComboAction>(),
         2,
         "fontColorSet",
         setOf({colour(9, 9, 9)}),
         "INHERIT",
         {"fontColorAction none 2"},
         {win(394, "INHERIT", 2)}},
        {"inherit mixed colours",
         maker<FX_FillColorPartComboAction>(),
         2,
         "fillColorPartSet",
         setOf({colour(9, 9, 9), colour(1, 1, 1)}),
         "INHERIT",
         {"fillColorPartAction none 2"},
         {win(112, "INHERIT", 2)}},
        {"inherit font size",
         maker<FX_FontSizesComboAction>(),
         3,
         "fontSizeSet",
         setOf({number(12)}),
         "INHERIT",
         {"fontSizeAction -1.0 3"},
         {win(397, "INHERIT", 3)}},
        {"inherit char space",
         maker<FX_CharSpaceAction>(),
         2,
         "charSpaceSet",
         setOf({number(1)}),
         "INHERIT",
         {"fontCharSpaceAction 88.0 2"},
         {win(411, "INHERIT", 2)}},
        {"inherit word space",
         maker<FX_WordSpaceAction>(),
         4,
         "wordSpaceSet",
         setOf({number(1)}),
         "INHERIT",
         {"wordSpaceAction 87.0 4"},
         {win(410, "INHERIT", 4)}},
        {"inherit line space",
         maker<FX_LineSpaceComboAction>(),
         3,
         "lineSpaceSet",
         setOf({number(1)}),
         "INHERIT",
         {"lineSpaceAction -999.0 3"},
         {win(409, "INHERIT", 3)}},
        {"inherit, already unset",
         maker<FX_FontSizesComboAction>(),
         2,
         "fontSizeSet",
         setOf({unset()}),
         "INHERIT",
         {},
         {win(397, "INHERIT", 2)}},
        {"inherit colour, already unset",
         maker<FX_LineColorComboAction>(),
         2,
         "lineColorSet",
         setOf({unset()}),
         "INHERIT",
         {},
         {win(110, "INHERIT", 2)}},
        {"spacing 0.3 to 0.25",
         maker<FX_CharSpaceAction>(),
         1,
         "charSpaceSet",
         setOf({number(0.3)}),
         "0.2500",
         {"fontCharSpaceAction 0.25 1"},
         {win(411, "0.2500", 1)}},
        {"alignment by name",
         maker<FX_HorzAlignmentComboAction>(),
         1,
         "textAlignHorzSet",
         setOf({number(81)}),
         "Justify",
         {"alignTextHorzAction 84.0 1"},
         {win(400, "Justify", 1)}},
        {"zoom 1.25 to 100%",
         zoomMaker(),
         -1,
         "",
         setOf({number(1.25)}),
         "100%",
         {"zoomAction 1.0 -1"},
         {win(178, "100%", -1)}},
        {"zoom already 50%", zoomMaker(), -1, "", setOf({number(0.5)}), "50%", {}, {win(178, "50%", -1)}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // All rows share one window, so the lists are emptied before each pick.
        window.style.calls.clear();
        window.wins.clear();
        auto combo = r.make(window, enabled, r.level);
        // The zoom has no level, so its set goes into a field of its own and not under a name and
        // level.
        if (*r.query)
            window.style.put(r.query, r.level, r.set);
        else
            window.style.zoom = r.set;
        // The refresh comes before the pick, as the user would see it: the pick is judged against
        // the set that is there.
        combo->updateUI();
        ASSERT_TRUE(test::pick(*combo, r.picked));
        EXPECT_EQ(window.style.calls, r.calls);
        EXPECT_EQ(window.wins, r.wins);
    }
}

TEST_F(PropertyCombosTest, MixOrNoTextOrNoNumberSendsAndRecordsNothing) {
    auto size = zarto::doc::core::makeRef<FX_FontSizesComboAction>(&window, enabled, 2);
    window.style.put("fontSizeSet", 2, setOf({number(12), number(14)}));
    size->updateUI();
    ASSERT_EQ(size->getSelectedItem(), "MIX");
    // Run while the box shows MIX, which is no value to apply. The check for silence comes at the
    // end and covers all attempts of this test together.
    size->actionPerformed(nullptr);
    auto colourCombo = zarto::doc::core::makeRef<FX_FontColorComboAction>(&window, enabled, 2);
    window.style.put("fontColorSet", 2, setOf({colour(1, 1, 1), colour(2, 2, 2)}));
    colourCombo->updateUI();
    colourCombo->actionPerformed(nullptr);
    // With two colours the box shows MIX, not "Color", so the dialog must stay closed.
    EXPECT_FALSE(colourCombo->colorDialog().window()->isVisible());

    // A text that is no number (no entry is one): nothing sent, no refresh.
    window.style.put("fontSizeSet", 2, setOf({number(12)}));
    size->updateUI();
    // A text that is not in the list can be typed only into an editable box.
    size->comboBox()->setEditable(true);
    // Starts with a valid number on purpose: reading must refuse the whole text and not stop after
    // 12.
    size->comboBox()->setEditText("12pt");
    size->actionPerformed(nullptr);
    auto zoom = zarto::doc::core::makeRef<FX_ZoomComboAction>(&window, enabled);
    // Without the percent sign "big" is left, and nothing at all for the next one. Neither is a
    // number, and false tells that nothing was done.
    EXPECT_FALSE(zoom->execAction("big%"));
    EXPECT_FALSE(zoom->execAction("%"));
    EXPECT_TRUE(window.style.calls.empty());
    EXPECT_TRUE(window.wins.empty());
    EXPECT_EQ(window.refreshes, 0);
}

TEST_F(PropertyCombosTest, TheFontNameButtonShowsTheLevelsNameAndOpensTheDialogForItsLevel) {
    auto button = zarto::doc::core::makeRef<FX_FontNameAction>(&window, enabled, 3);
    EXPECT_EQ(button->eventId(), 500);
    EXPECT_EQ(button->tooltipText(), "Font Select ");
    struct Row {
        bool enabled;
        StyleValuesSet set;
        std::string shown;
    };
    const std::vector<Row> rows = {
        {false, setOf({name("Tinos")}), blanks},
        {true, setOf({name("Tinos")}), "Tinos"},
        {true, setOf({unset()}), "INHERIT"},
        {true, setOf({name("Tinos"), name("Arimo")}), "MIX"},
        {true, setOf({}), blanks},
    };
    for (const Row& r : rows) {
        enabled.on = r.enabled;
        // Put under level 3, the level the button was made with. A button asking at another level
        // would not find the name.
        window.style.put("fontNameSet", 3, r.set);
        button->updateUI();
        EXPECT_EQ(button->text(), r.shown);
        EXPECT_EQ(button->fxButton()->isEnabled(), r.enabled);
    }
    // The last row left the flag on and the button enabled, without which a click would do
    // nothing. The 3 in the expected opening is the level of the button.
    button->fxButton()->click();
    EXPECT_EQ(window.openings, Journal{"open 3"});
}

// The colour dialog: opened by "Color" below its combo with the single
// colour preset; a pick applies the colour opaque, closing applies nothing.
TEST_F(PropertyCombosTest, TheColourDialogOpensPresetBelowItsComboAndAppliesAPickOpaque) {
    // Parts from 0 to 1 are scaled to 255 and rounded: 0.5 gives 127.5 and so 128, 0.25 gives
    // 63.75 and so 64. Alpha is 255 although none is passed.
    const auto picked = FX_AbsColorComboAction::colorFromPicker(0.5, 0.25, 1.0);
    EXPECT_EQ(std::vector<int>({picked.red(), picked.green(), picked.blue(), picked.alpha()}),
              std::vector<int>({128, 64, 255, 255}));

    // A console-like window at (10, 10) holding the combo at (75, 30): the
    // box stands 20 further right.
    auto console =
        zarto::doc::core::makeRef<core::FX_AbsAppDialog>(&window, window.stage(), 10, 10, 700, 500, "console");
    // A child of the console's window, so that the position of the combo on the screen includes
    // that of the console.
    QWidget pane(console->window());
    auto combo = zarto::doc::core::makeRef<FX_FontColorComboAction>(&window, enabled, 2);
    console->addComboboxFX(pane, *combo, 75, 30, 86);
    window.style.put("fontColorSet", 2, setOf({colour(10, 20, 30)}));
    combo->updateUI();
    ASSERT_EQ(combo->getSelectedItem(), "Color");
    ASSERT_TRUE(test::pick(*combo, "Color"));
    FX_ZrtColorDialog& dialog = combo->colorDialog();
    QWidget* w = dialog.window();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(w->windowTitle().toStdString(), "ZartoColorDialog");
    // x is the console's 10 plus the box at 75 + 20 = 95; y is the console's 10, the combo's 30
    // and another 60 to come out below it. The window opens at (105, 100).
    EXPECT_EQ(w->pos(), QPoint(10 + 95, 10 + 30 + 60));
    EXPECT_EQ(dialog.pickerColor(), QColor(10, 20, 30));
    EXPECT_EQ(window.wins, Journal{"updateWin 99999 99999 394  2"});  // an empty text
    // Picking "Color" just opens the dialog; the core hears nothing until a colour is chosen.
    EXPECT_TRUE(window.style.calls.empty());

    // Half opacity in the picker: applied fully opaque; no refresh of its own.
    dialog.picked(QColor::fromRgbF(0.5f, 0.25f, 1.0f, 0.5f));
    EXPECT_FALSE(w->isVisible());
    // The alpha of 0.5 has become 255, the other parts are rounded as above.
    EXPECT_EQ(window.style.calls, Journal{"fontColorAction 128,64,255,255 2"});
    // Still the one record from opening the dialog: applying the colour adds none.
    EXPECT_EQ(window.wins.size(), 1u);

    // Two colours: the picker starts cleared; "Color" again reopens it; a
    // cancel changes nothing.
    window.style.calls.clear();
    window.style.put("fontColorSet", 2, setOf({colour(1, 1, 1), colour(2, 2, 2)}));
    combo->updateUI();
    // After the refresh the box shows MIX, for which the action would open nothing, so the text is
    // set to "Color" before the action is run.
    combo->setSelectedItem("Color");
    combo->actionPerformed(nullptr);
    EXPECT_TRUE(w->isVisible());
    // Neither the colour picked before nor one of the two in the set may be offered as the preset.
    EXPECT_EQ(dialog.pickerColor(), std::nullopt);
    dialog.picker().reject();
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(window.style.calls.empty());
}

// The icon beside a colour combo: the source's opaque shape in its top-left
// 17 by 17, filled with the colour; the source itself never changes.
TEST_F(PropertyCombosTest, TheColourIconFillsTheSourcesOpaqueShapeWithTheColour) {
    const auto red = zarto::doc::supp::ZrtColor(255, 0, 0, 255);
    // 20 by 20: transparent, half-transparent and opaque pixels, and opaque
    // ones past the 17th row and column.
    QImage source(20, 20, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so it is cleared before the two diagonals are drawn.
    source.fill(Qt::transparent);
    for (int i = 0; i < 20; ++i) {
        source.setPixel(i, i, qRgba(0, 0, 255, 255));
        // Alpha 1 is nearly invisible but not zero, and so belongs to the shape. The two diagonals
        // never meet: x == y and x == 19 - y would need an odd 19 to be twice a whole number.
        source.setPixel(19 - i, i, qRgba(0, 255, 0, 1));
    }
    const QImage out = FX_AbsColorComboAction::recolored(source, red);
    ASSERT_EQ(out.size(), QSize(17, 17));
    for (int y = 0; y < 17; ++y)
        for (int x = 0; x < 17; ++x) {
            // The second diagonal enters the 17 by 17 part at (16, 3) and leaves it at (3, 16);
            // the rest of it is cut off.
            const bool shape = x == y || x == 19 - y;
            // A pixel of the shape gets the full colour whatever its own alpha was, so even the
            // ones with alpha 1 end up opaque red. All others stay fully transparent.
            EXPECT_EQ(out.pixel(x, y), shape ? qRgba(255, 0, 0, 255) : qRgba(0, 0, 0, 0)) << x << "," << y;
        }
    // A source smaller than 17 by 17 is read only inside; an empty one gives
    // a transparent icon.
    QImage small(4, 4, QImage::Format_ARGB32);
    small.fill(qRgba(9, 9, 9, 255));
    const QImage fromSmall = FX_AbsColorComboAction::recolored(small, red);
    // (3, 3) is the last pixel inside the small source, (4, 4) the first one past it.
    EXPECT_EQ(fromSmall.pixel(3, 3), qRgba(255, 0, 0, 255));
    EXPECT_EQ(fromSmall.pixel(4, 4), qRgba(0, 0, 0, 0));
    EXPECT_EQ(FX_AbsColorComboAction::recolored(QImage(), red).pixel(0, 0), qRgba(0, 0, 0, 0));

    // The shipped icon, as the combo shows it for a colour and for none.
    fx::FX_Icons::init(ZARTO_SHIPPED_RESOURCES);
    auto combo = zarto::doc::core::makeRef<FX_FontColorComboAction>(&window, enabled, 1);
    // Both icons are converted to one format so that their pixels can be compared as numbers. This
    // copy also serves to show later that the source is untouched.
    const QImage icon = combo->sourceIcon().image()->convertToFormat(QImage::Format_ARGB32);
    // The loops below read columns 0 to 16 of the icon.
    ASSERT_GE(icon.width(), 17);
    window.style.put("fontColorSet", 1, setOf({colour(255, 0, 0)}));
    combo->updateUI();
    const QImage shown = combo->displayedIcon().image()->convertToFormat(QImage::Format_ARGB32);
    int painted = 0;
    for (int y = 0; y < 17; ++y)
        for (int x = 0; x < 17; ++x) {
            const bool opaque = qAlpha(icon.pixel(x, y)) != 0;
            // Counts the pixels of the shape. With an icon that is transparent throughout, the
            // comparison would pass without having tested the colour at all.
            painted += opaque;
            EXPECT_EQ(shown.pixel(x, y), opaque ? qRgba(255, 0, 0, 255) : qRgba(0, 0, 0, 0));
        }
    EXPECT_GT(painted, 0);
    // The colour was painted into another image; the source icon still gives the pixels it gave at
    // first.
    EXPECT_EQ(combo->sourceIcon().image()->convertToFormat(QImage::Format_ARGB32), icon);
    // Refreshes in turn, each after another answer: the icon follows every one.
    QPoint inShape;
    // Goes through the 17 by 17 part row by row, for example i = 20 is (3, 1), and stops at the
    // first visible pixel. One pixel of the shape is enough to tell which colour the icon has.
    for (int i = 0; i < 17 * 17 && inShape.isNull(); ++i)
        if (qAlpha(icon.pixel(i % 17, i / 17)) != 0) inShape = QPoint(i % 17, i / 17);
    auto shownInShape = [&] { return combo->displayedIcon().image()->pixel(inShape); };
    // The same blue twice must stay blue, and an unset or empty set must bring back the source's
    // own pixel. Red comes again after the empty set, so an icon that is redone only when the
    // colour differs from the last colour would fail there.
    const std::pair<StyleValuesSet, QRgb> turns[] = {
        {setOf({colour(0, 0, 255)}), qRgba(0, 0, 255, 255)},
        {setOf({colour(0, 0, 255)}), qRgba(0, 0, 255, 255)},
        {setOf({unset()}), icon.pixel(inShape)},
        {setOf({colour(255, 0, 0)}), qRgba(255, 0, 0, 255)},
        {StyleValuesSet(), icon.pixel(inShape)},
        {setOf({colour(255, 0, 0)}), qRgba(255, 0, 0, 255)},
    };
    for (const auto& [set, pixel] : turns) {
        window.style.put("fontColorSet", 1, set);
        combo->updateUI();
        EXPECT_EQ(shownInShape(), pixel);
    }
    window.style.put("fontColorSet", 1, setOf({unset()}));
    combo->updateUI();
    EXPECT_EQ(combo->displayedIcon().image()->convertToFormat(QImage::Format_ARGB32), icon);
    // Without a colour the combo shows the source icon itself, with the same uri, not a repainted
    // copy.
    EXPECT_EQ(combo->displayedIcon().uri(), combo->sourceIcon().uri());
    window.style.put("fontColorSet", 1, setOf({colour(255, 0, 0)}));
    combo->updateUI();
    // The set still holds red, but a disabled combo shows the plain source icon.
    enabled.on = false;
    combo->updateUI();
    EXPECT_EQ(combo->displayedIcon().image()->convertToFormat(QImage::Format_ARGB32), icon);
}

// The texts keep their point whatever the locale says, and every entry reads
// back as the number it shows.
class ComboNumbersTest : public PropertyCombosTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        PropertyCombosTest::SetUp();
        // Asking with a null pointer changes nothing and returns the present locale. The result is
        // copied into a string because the next setlocale call may overwrite it.
        saved_ = std::setlocale(LC_NUMERIC, nullptr);
        ASSERT_NE(std::setlocale(LC_NUMERIC, GetParam()), nullptr)
            << "the locale " << GetParam() << " is missing; scripts/ensure-deps.sh generates it";
    }
    // The locale is that of the whole process, so it must go back for the tests that follow.
    // GoogleTest calls this even after a failed SetUp, and saved_ is filled by then.
    void TearDown() override { std::setlocale(LC_NUMERIC, saved_.c_str()); }

private:
    std::string saved_;
};

TEST_P(ComboNumbersTest, FormatsAndReadsBack) {
    struct Case {
        std::string got, want;
    };
    // A zoom is multiplied by 100 and rounded to a whole percent: 0.005 gives 0.5 and so 1%, a
    // third gives 33%. Font sizes have at most one decimal, so 10.25 becomes 10.3. Spacings show
    // whole numbers bare and others with four decimals, the minus sign included.
    const std::vector<Case> cases = {
        {FX_FontSizesComboAction::fontSizeToUI(12), "12"},
        {FX_FontSizesComboAction::fontSizeToUI(10.5), "10.5"},
        {FX_FontSizesComboAction::fontSizeToUI(10.25), "10.3"},  // a half up
        {FX_AbsStyleDoubleComboAction::lineSpaceToUI(2), "2"},
        {FX_AbsStyleDoubleComboAction::lineSpaceToUI(-3), "-3"},
        {FX_AbsStyleDoubleComboAction::lineSpaceToUI(2.5), "2.5000"},
        {FX_AbsStyleDoubleComboAction::lineSpaceToUI(-0.25), "-0.2500"},
        {FX_AbsStyleDoubleComboAction::lineSpaceToUI(1.7895), "1.7895"},
        {FX_ZoomComboAction::zoomDoubleToString(0.75), "75%"},
        {FX_ZoomComboAction::zoomDoubleToString(1.25), "125%"},
        {FX_ZoomComboAction::zoomDoubleToString(1.0 / 3.0), "33%"},
        {FX_ZoomComboAction::zoomDoubleToString(0.005), "1%"},
        // Beyond 64 bits the text stays at their end; NaN shows 0.
        {FX_ZoomComboAction::zoomDoubleToString(1e300), "9223372036854775807%"},
        {FX_ZoomComboAction::zoomDoubleToString(-1e300), "-9223372036854775808%"},
        {FX_ZoomComboAction::zoomDoubleToString(std::nan("")), "0%"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want);

    // Each entry picked where another value is shown sends its own number,
    // which the combo shows as that entry again.
    struct Family {
        Make make;
        const char* query;
        // Level 1 where there is one, so that INHERIT, which is no number to read back, is not in
        // the list.
        int level;
    };
    const std::vector<Family> families = {
        {maker<FX_FontSizesComboAction>(), "fontSizeSet", 1},
        {maker<FX_CharSpaceAction>(), "charSpaceSet", 1},
        {maker<FX_LineSpaceComboAction>(), "lineSpaceSet", 1},
        {maker<FX_LineThicknessComboAction>(), "lineThicknessSet", 1},
        {maker<FX_OpacityPageComboAction>(), "opacityPageSet", 1},
        {zoomMaker(), "", -1},
    };
    for (const Family& f : families) {
        auto combo = f.make(window, enabled, f.level);
        combo->updateUI();
        for (const std::string& entry : test::entriesOf(*combo)) {
            SCOPED_TRACE(entry);
            // Emptied for each entry, so that the single call below belongs to this one.
            window.style.calls.clear();
            // Applies the entry by its text without touching the box, which therefore needn't be
            // set or opened between entries.
            ASSERT_TRUE(combo->execAction(entry));
            ASSERT_EQ(window.style.calls.size(), 1u);
            // "fontSizeAction 10.5 1": the number between the two blanks.
            const std::string& call = window.style.calls[0];
            // From behind the first blank up to the last one. In the example a is 15 and b is 19,
            // which cuts out the four characters of 10.5.
            const size_t a = call.find(' ') + 1, b = call.rfind(' ');
            const auto sent = ComboNumbers::read(call.substr(a, b - a));
            ASSERT_TRUE(sent);
            // Closes the circle from text to number to text. A decimal comma on either way would
            // break the reading or give a text that is not the entry.
            EXPECT_EQ(combo->valueToUI(*number(*sent)), entry);
        }
    }
}

// The German locale writes a decimal comma, so a conversion that follows the locale would pass
// under "C" and fail here.
INSTANTIATE_TEST_SUITE_P(Locales, ComboNumbersTest, ::testing::Values("C", "de_DE.UTF-8"));

}  // namespace
}  // namespace zartofx::app::act
