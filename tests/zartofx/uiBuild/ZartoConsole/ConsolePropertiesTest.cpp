// The console's property rows: the forty controls at their places, first in
// the console's children, on the six shared enabling predicates, and all off
// and blank while no book is open.
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/TempHome.h"
#include "zarto/doc/exec/ExecAnd.h"
#include "zartofx/app/act/FX_AbsConsoleComboBoxAction.h"
#include "zartofx/support/StyleFakes.h"
#include "zartofx/uiBuild/ZartoConsole/ZartoConsoleFX2.h"

namespace zartofx::uiBuild::ZartoConsole {
namespace {

using app::act::FX_AbsButtonAction;
using app::act::FX_AbsComboBoxAction;
using app::act::FX_AbsConsoleComboBoxAction;
using F = ZartoConsoleFX2;

// One control: its family, level, event id and where it stands (the combo
// box 20 right of its column, the icon label at the column, 4 lower).
struct Place {
    F::Family family;
    // x is the column, not the combo box's own left edge; only a FontName button stands exactly at
    // x.
    int level, eventId, x, y;
};

// The order of the rows matters: the first test takes the index in this list as the index among
// the console's children. The text families give 28 places, the part families 8 and the page
// families 4, together 40.
std::vector<Place> expectedPlaces() {
    std::vector<Place> p;
    // One call makes one Place per pair, all with the same family, event id and column. The
    // LineSpace call, for example, gives levels 1, 2 and 3 at (471, 30), (471, 60) and (471, 90).
    auto row = [&](F::Family f, int id, int column, std::vector<std::pair<int, int>> levelsAndY) {
        for (auto [level, y] : levelsAndY) p.push_back({f, level, id, column, y});
    };
    const std::vector<std::pair<int, int>> text4 = {{1, 30}, {2, 60}, {3, 90}, {4, 120}};
    row(F::FontName, 500, 75, text4);
    row(F::FontSize, 397, 350, text4);
    row(F::LineSpace, 409, 471, {{1, 30}, {2, 60}, {3, 90}});
    row(F::WordSpace, 410, 592, text4);
    row(F::CharSpace, 411, 713, text4);
    row(F::FontColor, 394, 834, text4);
    row(F::HorzAlignment, 400, 955, {{1, 30}, {2, 60}, {3, 90}});
    row(F::VertAlignment, 406, 1076, {{1, 30}, {2, 60}});
    row(F::LineThickness, 111, 75, {{1, 180}, {2, 210}});
    row(F::LineColor, 110, 196, {{1, 180}, {2, 210}});
    row(F::FillColorPart, 112, 317, {{1, 180}, {2, 210}});
    row(F::OpacityPart, 117, 438, {{1, 180}, {2, 210}});
    // The page families go from level 1 straight to level 5; property() has nothing for them at
    // level 2.
    row(F::FillColorPage, 119, 75, {{1, 270}, {5, 300}});
    row(F::OpacityPage, 120, 196, {{1, 270}, {5, 300}});
    return p;
}

// Gives each test a fresh console on a fake window whose style flags and value sets the test
// changes before calling updateUI().
class ConsolePropertiesTest : public zarto::test::TempHomeTest {
protected:
    void SetUp() override {
        // The console is made of Qt widgets, which need the application object first.
        test::ensureQtApp();
        console = zarto::doc::core::makeRef<ZartoConsoleFX2>(window, 1450, 480, 1075, 769);
    }

    // Declared before the console, so it is destroyed after it; the console is built on this
    // window and must not outlive it.
    test::StyleWindow window;
    zarto::doc::core::Ref<ZartoConsoleFX2> console;
};

TEST_F(ConsolePropertiesTest, FortyControlsStandAtTheirPlacesFirstInTheChildOrder) {
    const std::vector<Place> places = expectedPlaces();
    // Guards the table itself, so that a row dropped from it cannot pass as a shorter loop.
    ASSERT_EQ(places.size(), 40u);
    // Further children may follow the forty, so only a lower bound is checked.
    ASSERT_GE(console->children().size(), 40u);
    for (size_t i = 0; i < places.size(); ++i) {
        const Place& p = places[i];
        SCOPED_TRACE(std::to_string(p.family) + " level " + std::to_string(p.level));
        auto* control = console->property(p.family, p.level);
        ASSERT_NE(control, nullptr);
        // Ties the two ways to reach a control together: the lookup by family and level must give
        // the very object at this child index.
        EXPECT_EQ(console->children()[i].get(), control);
        EXPECT_EQ(control->eventId(), p.eventId);
        EXPECT_EQ(control->level(), p.level);
        // A FontName control is a single button without combo box or icon label, so it is measured
        // apart and reached by another cast.
        if (p.family == F::FontName) {
            const QPushButton* b = static_cast<FX_AbsButtonAction*>(control)->fxButton();
            EXPECT_EQ(b->parentWidget(), &console->rootPane());
            EXPECT_EQ(b->geometry().topLeft(), QPoint(p.x, p.y));
            EXPECT_EQ(b->width(), 230);
        } else {
            auto* combo = dynamic_cast<FX_AbsComboBoxAction*>(control);
            ASSERT_NE(combo, nullptr);
            EXPECT_EQ(combo->comboBox()->parentWidget(), &console->rootPane());
            // FontSize level 2, for example, has column 350 and y 60: its combo box stands at
            // (370, 60) and its label at (350, 64).
            EXPECT_EQ(combo->comboBox()->geometry().topLeft(), QPoint(p.x + 20, p.y));
            EXPECT_EQ(combo->comboBox()->width(), 86);
            EXPECT_EQ(combo->iconLabel()->parentWidget(), &console->rootPane());
            EXPECT_EQ(combo->iconLabel()->geometry().topLeft(), QPoint(p.x, p.y + 4));
        }
    }
    // No control where a family has no row.
    EXPECT_EQ(console->property(F::LineSpace, 4), nullptr);
    // A missing pair gives null, whether the level is past the family's last row or, as with
    // OpacityPage 2, in a gap between its rows.
    EXPECT_EQ(console->property(F::VertAlignment, 3), nullptr);
    EXPECT_EQ(console->property(F::OpacityPage, 2), nullptr);
    EXPECT_EQ(console->property(F::FontSize, 5), nullptr);
}

TEST_F(ConsolePropertiesTest, RowsShareSixPredicatesAndFollowWhatIsSelected) {
    // The cast is unchecked, so this must not be called for FontName, whose control is a button
    // action, nor for a pair without a control.
    auto predicateOf = [&](F::Family f, int level) {
        return static_cast<FX_AbsConsoleComboBoxAction*>(console->property(f, level))->predicate();
    };
    // One "book open" under every pair; one pair per row kind.
    std::set<const void*> distinct;
    // Compares addresses, not results: the 36 combo boxes must hold shared predicate objects. The
    // six are level 1, text levels 2, 3 and 4, the parts' level 2 and the pages' level 5.
    for (const Place& p : expectedPlaces())
        if (p.family != F::FontName) distinct.insert(predicateOf(p.family, p.level));
    EXPECT_EQ(distinct.size(), 6u);
    const auto* book = predicateOf(F::FontSize, 1);
    // One control from each of the five pairs; the first half of each must be the same object that
    // level 1 uses alone.
    for (auto [f, level] : std::vector<std::pair<F::Family, int>>{
             {F::FontSize, 2}, {F::FontSize, 3}, {F::FontSize, 4}, {F::OpacityPart, 2}, {F::OpacityPage, 5}}) {
        const auto* pair = dynamic_cast<const zarto::doc::exec::ExecAnd*>(predicateOf(f, level));
        ASSERT_NE(pair, nullptr);
        EXPECT_EQ(&pair->first(), book);
    }
    EXPECT_EQ(predicateOf(F::HorzAlignment, 2), predicateOf(F::FontColor, 2));  // the cells' pair
    EXPECT_EQ(predicateOf(F::LineColor, 2), predicateOf(F::LineThickness, 2));  // the parts' pair

    // Paragraphs and parts selected, no cell, span or page.
    auto& s = window.style;
    s.cell = s.span = s.page = false;
    s.parag = s.part = true;
    console->updateUI();
    for (const Place& p : expectedPlaces()) {
        SCOPED_TRACE(std::to_string(p.family) + " level " + std::to_string(p.level));
        // Relies on the order of the Family enum, where the text families come up to and including
        // VertAlignment.
        const bool isText = p.family <= F::VertAlignment;
        // Level 1 needs only the open book, level 3 the paragraphs. Level 2 means cells in the
        // text rows but parts in the lower rows, so with parts and no cells only the latter is on.
        // Levels 4 and 5 stay off.
        bool want = p.level == 1 || p.level == 3 || (p.level == 2 && !isText);
        auto* control = console->property(p.family, p.level);
        EXPECT_EQ(control->fxNode()->isEnabled(), want);
    }
}

TEST_F(ConsolePropertiesTest, WithNoBookEveryControlIsOffAndBlank) {
    window.style.book = false;
    // A size is on offer at level 1, so a blank there comes from the closed book and not from a
    // lack of values.
    window.style.put("fontSizeSet", 1, test::setOf({test::number(12)}));
    console->updateUI();
    for (const Place& p : expectedPlaces()) {
        SCOPED_TRACE(std::to_string(p.family) + " level " + std::to_string(p.level));
        auto* control = console->property(p.family, p.level);
        EXPECT_FALSE(control->fxNode()->isEnabled());
        if (p.family == F::FontName) {
            // Blank is a run of spaces, not an empty string.
            EXPECT_EQ(static_cast<app::act::FX_FontNameAction*>(control)->text(), "      ");
        } else {
            auto* combo = static_cast<FX_AbsComboBoxAction*>(control);
            EXPECT_EQ(combo->getSelectedItem(), "      ");
            // The icon label is switched off along with its combo box.
            EXPECT_FALSE(combo->iconLabel()->isEnabled());
        }
    }
}

// What one refresh does to the console's combo boxes: per control, "list"
// for rows put in or taken out, "shown" for another current entry or
// placeholder, "enabled" for a switch on or off.
class ComboTouches : public QObject {
public:
    using Key = std::pair<F::Family, int>;
    using Touches = std::map<Key, std::set<std::string>>;

    explicit ComboTouches(ZartoConsoleFX2& console) {
        for (const Place& p : expectedPlaces()) {
            // FontName gives null here and is skipped, which leaves 36 watched combo boxes.
            auto* combo = dynamic_cast<FX_AbsComboBoxAction*>(console.property(p.family, p.level));
            if (!combo) continue;
            const Key key{p.family, p.level};
            QComboBox* box = combo->comboBox();
            // Makes a slot that notes one kind of touch for this control. The key is copied
            // because it lives only for this turn of the loop; passing this as the connection's
            // context ends the connection when the watcher is destroyed.
            auto mark = [this, key](const char* what) { return [this, key, what] { touches[key].insert(what); }; };
            // The listeners sit on the model the box has now; a model set later would not be
            // heard.
            QObject::connect(box->model(), &QAbstractItemModel::rowsInserted, this, mark("list"));
            QObject::connect(box->model(), &QAbstractItemModel::rowsRemoved, this, mark("list"));
            QObject::connect(box->model(), &QAbstractItemModel::modelReset, this, mark("list"));
            QObject::connect(box, &QComboBox::currentIndexChanged, this, mark("shown"));
            // Box and label report under the same key, and the touches are a set, so both
            // switching together gives a single "enabled".
            for (QWidget* w : {static_cast<QWidget*>(box), static_cast<QWidget*>(combo->iconLabel())}) {
                keys[w] = key;
                w->installEventFilter(this);
            }
            // A combo box has no signal for a changed placeholder, so its text is kept here and
            // compared by refresh().
            placeholders[key] = box->placeholderText();
            boxes[key] = box;
        }
    }

    // The touches of one console refresh.
    Touches refresh(ZartoConsoleFX2& console) {
        // The order matters: old touches go first, then the placeholders are read, and only then
        // does the console refresh. Whatever a test did to the boxes beforehand is thereby left
        // out of the result.
        touches.clear();
        for (auto& [key, text] : placeholders) text = boxes[key]->placeholderText();
        console.updateUI();
        for (const auto& [key, text] : placeholders)
            if (boxes[key]->placeholderText() != text) touches[key].insert("shown");
        return touches;
    }

    bool eventFilter(QObject* o, QEvent* e) override {
        // Only widgets entered in keys have this filter, so at() finds its entry; an unknown
        // widget would throw.
        if (e->type() == QEvent::EnabledChange) touches[keys.at(static_cast<QWidget*>(o))].insert("enabled");
        // False lets the event go on to the widget, so watching does not change how it behaves.
        return false;
    }

private:
    Touches touches;
    std::map<QWidget*, Key> keys;
    std::map<Key, QString> placeholders;
    std::map<Key, QComboBox*> boxes;
};

TEST_F(ConsolePropertiesTest, ARefreshTouchesOnlyTheCombosWhoseStateChanged) {
    auto& s = window.style;
    // Both sizes are set before the first refresh, so that refresh has a value to show at levels 2
    // and 3.
    s.put("fontSizeSet", 2, test::setOf({test::number(12)}));
    s.put("fontSizeSet", 3, test::setOf({test::number(10.5)}));
    ComboTouches watch(*console);
    auto& size2 = *static_cast<FX_AbsComboBoxAction*>(console->property(F::FontSize, 2));
    auto& size3 = *static_cast<FX_AbsComboBoxAction*>(console->property(F::FontSize, 3));

    // The first refresh fills every list.
    const auto first = watch.refresh(*console);
    // Forty controls less the four FontName buttons.
    EXPECT_EQ(first.size(), 36u);
    for (const auto& [key, what] : first) EXPECT_TRUE(what.count("list")) << key.first << " " << key.second;
    const std::vector<std::string> sizes = test::entriesOf(size2);
    ASSERT_GE(sizes.size(), 2u);
    EXPECT_EQ(sizes.front(), "INHERIT");
    EXPECT_EQ(size2.getSelectedItem(), "12");
    EXPECT_EQ(size3.getSelectedItem(), "10.5");

    // Nothing changed: nothing touched, the same shown.
    EXPECT_EQ(watch.refresh(*console), ComboTouches::Touches{});
    EXPECT_EQ(size2.getSelectedItem(), "12");
    EXPECT_EQ(test::entriesOf(size2), sizes);

    // Another size at level 2: only that combo shows another entry.
    s.put("fontSizeSet", 2, test::setOf({test::number(14)}));
    // The whole map is compared, so a touch on any other combo box, or a refilled list on this
    // one, fails the test.
    EXPECT_EQ(watch.refresh(*console), (ComboTouches::Touches{{{F::FontSize, 2}, {"shown"}}}));
    EXPECT_EQ(size2.getSelectedItem(), "14");

    // A mixed size at level 2 shows "MIX", which is no entry.
    s.put("fontSizeSet", 2, test::setOf({test::number(12), test::number(14)}));
    EXPECT_EQ(watch.refresh(*console), (ComboTouches::Touches{{{F::FontSize, 2}, {"shown"}}}));
    EXPECT_EQ(size2.getSelectedItem(), "MIX");
    // A repeated "MIX" must be as quiet as a repeated entry.
    EXPECT_EQ(watch.refresh(*console), ComboTouches::Touches{});

    // No paragraph selected any more: the paragraph level's combos go off,
    // and the one that showed a value goes blank.
    s.parag = false;
    const std::set<std::string> off{"enabled"};
    // Six families have a level 3 combo box. Only the font size had a value there, 10.5, so only
    // it also changes what it shows; VertAlignment has no level 3 and the FontName button is not
    // watched.
    EXPECT_EQ(watch.refresh(*console), (ComboTouches::Touches{{{F::FontSize, 3}, {"enabled", "shown"}},
                                                              {{F::LineSpace, 3}, off},
                                                              {{F::WordSpace, 3}, off},
                                                              {{F::CharSpace, 3}, off},
                                                              {{F::FontColor, 3}, off},
                                                              {{F::HorzAlignment, 3}, off}}));
    EXPECT_EQ(size3.getSelectedItem(), "      ");
    EXPECT_FALSE(size3.comboBox()->isEnabled());

    // A list emptied behind the combo's back is filled again, and only it.
    size2.comboBox()->clear();
    EXPECT_EQ(watch.refresh(*console), (ComboTouches::Touches{{{F::FontSize, 2}, {"list"}}}));
    EXPECT_EQ(test::entriesOf(size2), sizes);
    EXPECT_EQ(size2.getSelectedItem(), "MIX");
}

}  // namespace
}  // namespace zartofx::uiBuild::ZartoConsole
