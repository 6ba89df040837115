// The started program's window read against the tables of its menus and
// toolbars: every menu item and toolbar entry in its place, the children in
// their order of registration and the controls in their order of refresh;
// then the enabled state of every placed command, button and item alike, in
// five states of the program.
#include <QAbstractButton>
#include <QActionEvent>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSpinBox>
#include <QTabWidget>
#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/sys/actions/UserActions.h"
#include "zartofx/app/act/FX_AbsSpinner.h"
#include "zartofx/app/act/FX_AppLabel.h"
#include "zartofx/app/act/FX_AppTextField.h"
#include "zartofx/app/core/FX_AppPackagePanel.h"
#include "zartofx/uiBuild/BrisVale/CommandsFixture.h"
#include "zartofx/uiBuild/BrisVale/FX_AboutZartoAction.h"
#include "zartofx/uiBuild/BrisVale/FX_AbsBookAction.h"
#include "zartofx/uiBuild/BrisVale/FX_AbsPageAction.h"
#include "zartofx/uiBuild/BrisVale/FX_EditAction.h"
#include "zartofx/uiBuild/BrisVale/FX_FontDialogGrid.h"
#include "zartofx/uiBuild/BrisVale/FX_PageSetupDialog.h"
#include "zartofx/uiBuild/BrisVale/FX_PageViewAction.h"
#include "zartofx/uiBuild/BrisVale/FX_ToolAction.h"
#include "zartofx/uiBuild/ZartoConsole/ZartoConsoleFX2.h"

namespace zartofx::uiBuild::BrisVale {
namespace {

using app::act::FX_AbsAction;
using app::act::FX_AbsButtonAction;

class WindowLayoutTest : public test::CommandsFixture {
protected:
    // The command that owns the menu item or the toolbar widget; none for
    // anything else.
    FX_AbsButtonAction* owning(const QAction* item) const {
        for (const auto& c : w().commands())
            if (c->menuItem() == item) return c.get();
        return nullptr;
    }

    // One toolbar entry as a line: kind, then what tells it apart.
    //   "sq 11 New"          a 32-pixel square button: event id, tooltip
    //   "btn 186 Page First" a button at its natural size
    //   "gap 24", "grow"     a fixed or a growable gap
    //   "label Columns 50x20", "label Basic 32x30 @12" (font size)
    //   "spin 155 120x28", "field 440 Page From", "combo 178 Zoom Values 120x32"
    std::vector<std::string> entries(int toolbar) const {
        app::fx::FX_AppToolBar& bar = *w().toolBar(toolbar);
        auto* layout = static_cast<QBoxLayout*>(bar.fxNode()->layout());
        std::map<const QWidget*, FX_AbsAction*> controls;
        for (const auto& c : bar.children())
            if (auto* a = dynamic_cast<FX_AbsAction*>(c.get())) controls[a->fxNode()] = a;
        auto size = [](const QWidget& wd) {
            if (wd.minimumSize() != wd.maximumSize()) return std::string("free");
            return std::to_string(wd.minimumWidth()) + "x" + std::to_string(wd.minimumHeight());
        };
        std::vector<std::string> out;
        for (int i = 0; i < layout->count(); ++i) {
            QLayoutItem* item = layout->itemAt(i);
            QWidget* node = item->widget();
            if (!node) {
                // The blanks at the ends take what is left without stretching.
                if (layout->stretch(i) > 0) out.push_back("grow");
                continue;
            }
            auto found = controls.find(node);
            if (found == controls.end()) {
                const bool horz = bar.orientation() == Qt::Horizontal;
                const int along = horz ? node->maximumWidth() : node->maximumHeight();
                const int min = horz ? node->minimumWidth() : node->minimumHeight();
                out.push_back(min == along ? "gap " + std::to_string(along) : "? unknown widget");
                continue;
            }
            FX_AbsAction& a = *found->second;
            const std::string id = std::to_string(a.eventId());
            const std::string tip = a.fxControl() ? a.fxControl()->toolTip().toStdString() : "";
            if (auto* b = dynamic_cast<FX_AbsButtonAction*>(&a)) {
                const QPushButton& button = *b->fxButton();
                const bool square = button.minimumSize() == QSize(32, 32) && button.maximumSize() == QSize(32, 32);
                const bool natural = button.minimumSize() == QSize(0, 0) && button.maximumWidth() == QWIDGETSIZE_MAX;
                out.push_back(std::string(square ? "sq " : natural ? "btn " : "odd " + size(button) + " ") + id + " " +
                              tip);
            } else if (auto* l = dynamic_cast<app::act::FX_AppLabel*>(&a)) {
                const QLabel& shown = *l->labelControl();
                std::string line = "label " + shown.text().toStdString() + " " + size(shown);
                if (toolbar == 1) line += " @" + std::to_string(shown.font().pointSize());
                out.push_back(line);
            } else if (auto* s = dynamic_cast<app::act::FX_AbsSpinner*>(&a)) {
                out.push_back("spin " + id + " " + size(*s->spinner()) + (tip.empty() ? "" : " " + tip));
            } else if (dynamic_cast<app::act::FX_AppTextField*>(&a)) {
                out.push_back("field " + id + " " + tip);
            } else if (auto* combo = qobject_cast<QComboBox*>(node)) {
                out.push_back("combo " + id + " " + tip + " " + size(*combo));
            } else {
                out.push_back("? " + id);
            }
        }
        return out;
    }

    // One menu item as a line: its text, its command's event id, "+top"
    // where the command's button stands on "Top Panel", and the faults the
    // menus must not have.
    std::string item(QAction* a) const {
        std::string line = a->text().toStdString();
        if (a->isSeparator()) line += " !separator";
        if (!a->shortcut().isEmpty()) line += " !shortcut";
        if (a->text().contains('&')) line += " !mnemonic";
        if (a->menu()) line += " !submenu";
        if (FX_AbsButtonAction* c = owning(a)) {
            line += " " + std::to_string(c->eventId());
            if (c->fxButton() && c->fxButton()->parentWidget() == w().toolBar(0)->fxNode()) line += " +top";
            if (a->isCheckable()) line += " !check";
        } else {
            line += " !no command";
        }
        return line;
    }
};

// Each menu and toolbar entry by entry, written from the tables of the
// window's layout; a missing, extra or misplaced entry shows as a line.
TEST_F(WindowLayoutTest, EveryMenuAndToolbarHoldsItsEntriesInOrder) {
    using Lines = std::vector<std::string>;
    const std::pair<const char*, Lines> menus[] = {
        {"File",
         {"New 11 +top", "Open 12 +top", "Close 16", "Save 14 +top", "Save As .. 15 +top", "Add pages from .. 205",
          "Exit 18"}},
        {"Export", {"Export As EPUB3 30 +top", "Export As KF8 29 +top"}},
        {"Edit", {"Cut 35 +top", "Copy 36 +top", "Paste 37 +top", "Delete 38 +top"}},
        {"Operation", {"Macro Undo 43 +top", "Undo 31 +top", "Redo 32 +top", "Macro Redo 44 +top"}},
        {"Book", {"Add Book 200", "Delete Book 201", "Cut Book 202", "Copy Book 203", "Paste Book 204"}},
        {"Page", {"Add Page 150 +top", "Page Setup ... 280"}},
        {"Window", {}},  // no package open yet
        {"Help", {"About Brisvale Publisher 300"}},
    };
    const QList<QAction*> bar = w().menuBar()->actions();
    ASSERT_EQ(bar.size(), 8);
    for (int m = 0; m < 8; ++m) {
        SCOPED_TRACE(menus[m].first);
        EXPECT_EQ(bar[m]->text().toStdString(), menus[m].first);
        Lines items;
        for (QAction* a : bar[m]->menu()->actions()) items.push_back(item(a));
        EXPECT_EQ(items, menus[m].second);
    }
    EXPECT_EQ(bar[6]->menu(), w().windowMenu()->menu());

    const Lines paging = {"186 Page First", "184 Page Left", "240 Page Min Left", "241 Page Min Right",
                          "185 Page Right", "187 Page Last"};
    auto six = [&](const char* kind) {
        Lines out;
        for (const std::string& p : paging) out.push_back(kind + p);
        return out;
    };
    Lines bottom = {"sq 172 Zoom Out",
                    "combo 178 Zoom Values 120x32",
                    "sq 171 Zoom In",
                    "sq 173 Fit Selection",
                    "sq 177 Fit View",
                    "gap 24",
                    "sq 181 Page View",
                    "sq 182 Two Page View",
                    "sq 189 Eight Page View",
                    "sq 192 Eighteen Page View",
                    "sq 183 Book View",
                    "label Columns 50x20",
                    "spin 155 120x28",
                    "gap 24",
                    "label Pages From 70x20",
                    "field 440 Page From",
                    "label To 20x20",
                    "field 441 To",
                    "label Of 20x20",
                    "field 442 Total Pages",
                    "gap 24",
                    "grow"};
    for (const std::string& p : six("btn ")) bottom.push_back(p);
    Lines right = {"grow"};
    for (const std::string& p : six("sq ")) right.push_back(p);
    const Lines toolbars[] = {
        {"sq 11 New", "sq 12 Open", "sq 14 Save", "sq 15 Save As", "gap 24", "sq 30 Export As EPUB3",
         "sq 29 Export As KF8", "gap 24", "sq 35 Text", "sq 36 Copy", "sq 37 Paste", "sq 38 Delete", "gap 24",
         "sq 43 Macro Undo", "sq 31 Undo", "sq 32 Redo", "sq 44 Macro Redo", "gap 24", "sq 150 Add page"},
        {"label Basic 32x30 @12",
         "sq 71 Selection",
         "sq 72 Text",
         "sq 75 Rectangle",
         "sq 76 Ellipse",
         "sq 80 Line",
         "label Path 32x30 @12",
         "sq 84 Append line segment to path",
         "sq 85 Append Bezier cubic curve to path",
         "sq 86 Append Bezier quad curve to path",
         "gap 12",
         "sq 81 Close path and finish",
         "sq 82 Leave path open and finish",
         "label Chain 32x30 @12",
         "sq 98 Chain",
         "sq 99 Unchain",
         "label Aid 32x30 @12",
         "sq 249 Mark begining of pargraph",
         "sq 179 Outline",
         "sq 244 Paint Chains",
         "sq 245 Part guides"},
        right,
        bottom,
        {"sq 170 Page Scroll Direction"},
    };
    const char* names[] = {"Top Panel", "Left Panel", "Right Panel", "Bottom Panel", "Bottom Right Corner Panel"};
    const Qt::Orientation along[] = {Qt::Horizontal, Qt::Vertical, Qt::Vertical, Qt::Horizontal, Qt::Vertical};
    for (int t = 0; t < 5; ++t) {
        SCOPED_TRACE(names[t]);
        EXPECT_EQ(w().toolBar(t)->label(), names[t]);
        EXPECT_EQ(w().toolBar(t)->orientation(), along[t]);
        EXPECT_EQ(entries(t), toolbars[t]);
    }
    EXPECT_EQ(toolbars[1].size(), 21u);
    EXPECT_EQ(toolbars[3].size(), 28u);

    // The paging commands as the window keeps them: bottom's first, right's second.
    for (int i = 0; i < 6; ++i)
        for (int t = 0; t < 2; ++t) {
            FX_AbsButtonAction* p = w().paging(i, t);
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(p->level(), t);
            EXPECT_EQ(p->fxButton()->parentWidget(), w().toolBar(t == 0 ? 3 : 2)->fxNode());
        }

    // Children in their order of registration; the corner toolbar is none.
    std::vector<std::string> children;
    for (const auto& c : w().children()) children.push_back(c->label());
    EXPECT_EQ(children, (std::vector<std::string>{"FX_AppRootPanel", "Top Panel", "Window", "Bottom Panel",
                                                  "Right Panel", "Left Panel", "Brisvale Console",
                                                  "Brisvale Font Console"}));
    // The console as it was made: at its default place (no settings file),
    // 1075 + 135 wide and 769 - 230 high; the font dialog hidden at 200, 200.
    ZartoConsole::ZartoConsoleFX2& console = *w().console();
    EXPECT_EQ(console.window()->pos(), QPoint(1450, 480));
    EXPECT_EQ(console.window()->size(), QSize(1210, 539));
    EXPECT_EQ(w().fontDialog()->window()->pos(), QPoint(200, 200));
    EXPECT_FALSE(w().fontDialog()->window()->isVisible());
}

// Every control's state turned the wrong way, then one refresh: the order
// in which it sets them right is the refresh order. A control the refresh
// leaves alone stays wrong.
TEST_F(WindowLayoutTest, TheRefreshSetsEveryPlacedControlInItsOrderAndNeverTheFourPageCommand) {
    press<FX_NewAction>();
    choose<FX_AddBookAction>();
    press<FX_NewAction>();
    w().updateUI();
    ASSERT_EQ(root().packagePanelCount(), 2);

    // The expected order: the toolbars' buttons as their tables give them
    // (top, left, right, bottom, corner), then the menu-only commands.
    std::vector<std::string> expected = {"title"};
    auto name = [](const FX_AbsButtonAction& c) {
        return c.label() + (c.level() == 1 ? "/1" : "");
    };
    for (int t : {0, 1, 2, 3, 4})
        for (const auto& c : w().toolBar(t)->children())
            if (auto* b = dynamic_cast<FX_AbsButtonAction*>(c.get()))
                // New is always enabled: its refresh sets nothing.
                if (b->label() != "New") expected.push_back(name(*b));
    for (const char* menuOnly : {"Close", "Add pages from ...", "Exit", "Add Book", "Delete Book", "Cut Book",
                                 "Copy Book", "Paste Book", "Setup ...", "About Brisvale Publisher"})
        expected.push_back(menuOnly);
    for (const char* rest : {"root panel", "console", "Window menu"}) expected.push_back(rest);

    std::map<const QObject*, std::string> names;
    for (const auto& c : w().commands()) {
        if (c->fxButton()) names[c->fxButton()] = name(*c);
        if (c->menuItem()) names[c->menuItem()] = name(*c);
    }
    auto* tabs = qobject_cast<QTabWidget*>(root().activePackPanel()->fxNode());
    ASSERT_NE(tabs, nullptr);
    const QString tabText = tabs->tabText(0);
    FX_AbsButtonAction& consoleButton = w().console()->geometryButton(1);
    QMenu* windowMenu = w().windowMenu()->menu();

    struct Journal : QObject {
        std::vector<std::string> lines;
        std::function<std::string(QObject*, QEvent*)> what;
        std::function<void()> before;
        bool eventFilter(QObject* o, QEvent* e) override {
            before();
            const std::string line = what(o, e);
            if (!line.empty() && (lines.empty() || lines.back() != line)) lines.push_back(line);
            return false;
        }
    } journal;
    bool rootSeen = false;
    journal.before = [&] {
        if (!rootSeen && tabs->tabText(0) == tabText) {
            rootSeen = true;
            journal.lines.push_back("root panel");
        }
    };
    journal.what = [&](QObject* o, QEvent* e) -> std::string {
        if (e->type() == QEvent::WindowTitleChange && o == top) return "title";
        if (e->type() == QEvent::EnabledChange && o == consoleButton.fxButton()) return "console";
        if (e->type() == QEvent::ActionAdded && o == windowMenu) return "Window menu";
        if (e->type() == QEvent::EnabledChange && names.count(o)) return names[o];
        if (e->type() == QEvent::ActionChanged && qobject_cast<QMenu*>(o)) {
            auto found = names.find(static_cast<QActionEvent*>(e)->action());
            if (found != names.end()) return found->second;
        }
        return "";
    };

    // Everything the wrong way round.
    for (const auto& c : w().commands()) {
        const bool now = c->menuItem() ? c->menuItem()->isEnabled() : c->fxButton()->isEnabled();
        c->setEnabled(!now);
        // Delete Book and Cut Book set their item alone.
        if (c->menuItem()) c->menuItem()->setEnabled(!now);
    }
    consoleButton.setEnabled(!consoleButton.fxButton()->isEnabled());
    tabs->setTabText(0, "wrong");
    top->setWindowTitle("wrong");
    FX_FourPageViewAction& four = cmd<FX_FourPageViewAction>();
    const bool fourFlipped = four.fxButton()->isEnabled();

    qApp->installEventFilter(&journal);
    w().updateUI();
    qApp->removeEventFilter(&journal);
    auto joined = [](const std::vector<std::string>& v) {
        std::string t;
        for (const std::string& s : v) t += s + "\n";
        return t;
    };
    EXPECT_EQ(joined(journal.lines), joined(expected));
    EXPECT_EQ(four.fxButton()->isEnabled(), fourFlipped);
    EXPECT_EQ(std::count(journal.lines.begin(), journal.lines.end(), "Four Page View"), 0);
    four.setEnabled(!fourFlipped);
    QApplication::processEvents();
}

}  // namespace
}  // namespace zartofx::uiBuild::BrisVale
