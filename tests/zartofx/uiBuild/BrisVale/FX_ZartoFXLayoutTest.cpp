// The started program's window read against the tables of its menus and
// toolbars: every menu item and toolbar entry in its place, the children in
// their order of registration and the controls in their order of refresh;
// then the enabled state of every placed command, button and item alike, in
// five states of the program.
#include <QAbstractButton>
#include <QActionEvent>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "support/ReadingStory.h"
#include "zarto/doc/core/part/Cell.h"
#include "zarto/doc/core/part/RectPart.h"
#include "zarto/doc/core/text/TextCanvas.h"
#include "zarto/doc/core/text/VisibleToken.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/doc/core/tree/CorePage.h"
#include "zarto/sys/actions/UserActions.h"
#include "zarto/tool/sel/Marquee.h"
#include "zarto/tool/tip/Tool.h"
#include "zartofx/app/act/FX_AbsSpinner.h"
#include "zartofx/app/act/FX_ActivatePackageManuAction.h"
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
                // A gap's size is what it takes when there is room, and the
                // most it ever takes.
                const bool horz = bar.orientation() == Qt::Horizontal;
                const int along = horz ? node->maximumWidth() : node->maximumHeight();
                const int hint = horz ? node->sizeHint().width() : node->sizeHint().height();
                out.push_back(hint == along ? "gap " + std::to_string(along) : "? unknown widget");
                continue;
            }
            FX_AbsAction& a = *found->second;
            const std::string id = std::to_string(a.eventId());
            const std::string tip = a.fxControl() ? a.fxControl()->toolTip().toStdString() : "";
            if (auto* b = dynamic_cast<FX_AbsButtonAction*>(&a)) {
                const QPushButton& button = *b->fxButton();
                const bool square = button.minimumSize() == QSize(32, 32) && button.maximumSize() == QSize(32, 32);
                const bool natural = button.minimumSize() == QSize(0, 0) && button.maximumWidth() == QWIDGETSIZE_MAX;
                out.push_back(std::string(square    ? "sq "
                                          : natural ? "btn "
                                                    : "odd " + size(button) + " ") +
                              id + " " + tip);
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

    const Lines paging = {"186 Page First",     "184 Page Left",  "240 Page Min Left",
                          "241 Page Min Right", "185 Page Right", "187 Page Last"};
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

    // The grid's lines: one pixel between the cells, over the grid's #ccccdd.
    EXPECT_EQ(w().gridLayout().horizontalSpacing(), 1);
    EXPECT_EQ(w().gridLayout().verticalSpacing(), 1);
    EXPECT_EQ(w().rootGrid().palette().color(QPalette::Window), QColor(0xcc, 0xcc, 0xdd));

    // Children in their order of registration; the corner toolbar is none.
    std::vector<std::string> children;
    for (const auto& c : w().children()) children.push_back(c->label());
    EXPECT_EQ(children,
              (std::vector<std::string>{"FX_AppRootPanel", "Top Panel", "Window", "Bottom Panel", "Right Panel",
                                        "Left Panel", "Brisvale Console", "Brisvale Font Console"}));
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
    auto name = [](const FX_AbsButtonAction& c) { return c.label() + (c.level() == 1 ? "/1" : ""); };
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
        // The menu is built again when its packages change, else only its marks are set.
        if ((e->type() == QEvent::ActionAdded || e->type() == QEvent::ActionChanged) && o == windowMenu)
            return "Window menu";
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
    for (QAction* item : windowMenu->actions()) item->setChecked(!item->isChecked());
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

// The enabled state a user sees: button and menu item alike (a command in
// one place only shows it there).
bool shownEnabled(const FX_AbsButtonAction& c) {
    const QPushButton* button = c.fxButton() && c.fxButton()->parentWidget() ? c.fxButton() : nullptr;
    const QAction* item = c.menuItem() && !c.menuItem()->associatedObjects().isEmpty() ? c.menuItem() : nullptr;
    EXPECT_TRUE(button || item) << c.label() << " is placed nowhere";
    if (button && item) {
        EXPECT_EQ(button->isEnabled(), item->isEnabled()) << c.label() << ": button and item differ";
    }
    return button ? button->isEnabled() : item && item->isEnabled();
}

class CommandStatesTest : public WindowLayoutTest {
protected:
    void SetUp() override {
        WindowLayoutTest::SetUp();
        // Paste asks the clipboard: nothing left there by another test.
        QApplication::clipboard()->clear();
    }
    // The reading story's package opened from its file: saved, one book of three pages.
    void openStory() {
        const auto file = home.path() / "story.zrt";
        ASSERT_TRUE(zarto::test::writeGeneratedPackage(file, zarto::test::readingStory()));
        ua().openFileAction(file.string());
        w().updateUI();
        ASSERT_NE(ua().activeBook(), nullptr);
    }
    // The text frames of the first page, in their order.
    std::vector<zarto::doc::core::Cell*> firstPageFrames() const {
        std::vector<zarto::doc::core::Cell*> cells;
        ua().activeBook()->pageFrameAt(0).forEachChild([&](zarto::doc::core::DocComposite& c) {
            if (auto* cell = dynamic_cast<zarto::doc::core::Cell*>(&c)) cells.push_back(cell);
        });
        return cells;
    }
    zarto::doc::core::Ref<zarto::tool::sel::Marquee> marquee_;
};

// Every placed command in five states of the program. The answers are the
// core's; the table shows that each control asks the query its rule names.
TEST_F(CommandStatesTest, EveryPlacedControlIsEnabledExactlyInItsStates) {
    enum State { none, fresh, changed, marquee, caret, kStates };
    struct Row {
        const char* name;
        std::function<bool()> enabled;
        bool expect[kStates];
    };
    auto c = [this](auto* type) {
        using T = std::remove_pointer_t<decltype(type)>;
        return [this] { return shownEnabled(cmd<T>()); };
    };
#define ROW(Class) #Class, c(static_cast <Class*>(nullptr))
    const bool T = true, F = false;
    // clang-format off
    const Row rows[] = {
        //                                           none fresh changed marquee caret
        {ROW(FX_NewAction),                          {T,   T,    T,      T,      T}},
        {ROW(FX_OpenAction),                         {T,   T,    T,      T,      T}},
        {ROW(FX_CloseAction),                        {F,   T,    T,      T,      T}},
        {ROW(FX_SaveAction),                         {F,   F,    T,      F,      F}},
        {ROW(FX_SaveAsAction),                       {F,   T,    T,      T,      T}},
        {ROW(FX_AddPagesFromBookAction),             {F,   T,    T,      T,      T}},
        {ROW(FX_ExitAction),                         {T,   T,    T,      T,      T}},
        {ROW(FX_ExportBookAsEPUB3),                  {F,   T,    T,      T,      T}},
        {ROW(FX_ExportBookAsKF8),                    {F,   T,    T,      T,      T}},
        {ROW(FX_CutAction),                          {F,   F,    F,      T,      F}},
        {ROW(FX_CopyAction),                         {F,   F,    F,      T,      F}},
        {ROW(FX_PasteAction),                        {F,   F,    F,      F,      F}},
        {ROW(FX_DeleteAction),                       {F,   F,    T,      T,      T}},
        {ROW(FX_MacroUndoAction),                    {F,   F,    T,      F,      T}},
        {ROW(FX_UndoAction),                         {F,   F,    T,      F,      T}},
        {ROW(FX_RedoAction),                         {F,   F,    F,      F,      F}},
        {ROW(FX_MacroRedoAction),                    {F,   F,    F,      F,      F}},
        {ROW(FX_AddBookAction),                      {F,   T,    T,      T,      T}},
        {ROW(FX_DeleteBookAction),                   {F,   F,    T,      F,      F}},
        {ROW(FX_CutBookAction),                      {F,   F,    T,      T,      T}},
        {ROW(FX_CopyBookAction),                     {F,   T,    T,      T,      T}},
        {ROW(FX_PasteBookAction),                    {F,   F,    F,      F,      F}},
        {ROW(FX_AddPageAction),                      {F,   T,    T,      T,      T}},
        {ROW(FX_PageSetupAction),                    {F,   T,    T,      T,      T}},
        {ROW(FX_AboutZartoAction),                   {T,   T,    T,      T,      T}},
        {ROW(FX_ZoomOutAction),                      {F,   T,    T,      T,      T}},
        {ROW(FX_ZoomInAction),                       {F,   T,    T,      T,      T}},
        {ROW(FX_FitSelectionAction),                 {F,   F,    F,      T,      F}},
        {ROW(FX_FitBookAction),                      {F,   T,    T,      T,      T}},
        {ROW(FX_PageViewAction),                     {F,   T,    T,      T,      T}},
        {ROW(FX_TwoPageViewAction),                  {F,   T,    T,      T,      T}},
        {ROW(FX_EightPageViewAction),                {F,   T,    T,      T,      T}},
        {ROW(FX_EighteenPageViewAction),             {F,   T,    T,      T,      T}},
        {ROW(FX_BookViewAction),                     {F,   T,    T,      T,      T}},
        {ROW(FX_SelectionToolAction),                {F,   T,    T,      T,      T}},
        {ROW(FX_TextToolAction),                     {F,   T,    T,      T,      T}},
        {ROW(FX_RectToolAction),                     {F,   T,    T,      T,      T}},
        {ROW(FX_EllipseToolAction),                  {F,   T,    T,      T,      T}},
        {ROW(FX_LineToolAction),                     {F,   T,    T,      T,      T}},
        {ROW(FX_PathLineAction),                     {F,   T,    T,      T,      T}},
        {ROW(FX_PathBezierAction),                   {F,   T,    T,      T,      T}},
        {ROW(FX_PathBezierQuadAction),               {F,   T,    T,      T,      T}},
        {ROW(FX_PathCloseAction),                    {F,   F,    F,      F,      F}},
        {ROW(FX_PathOpenAction),                     {F,   F,    F,      F,      F}},
        {ROW(FX_ChainAction),                        {F,   F,    F,      F,      F}},
        {ROW(FX_UnchainAction),                      {F,   F,    F,      F,      F}},
        {ROW(FX_ParagMarkerAction),                  {T,   T,    T,      T,      T}},
        {ROW(FX_OutlineAction),                      {T,   T,    T,      T,      T}},
        {ROW(FX_PaintChainAction),                   {T,   T,    T,      T,      T}},
        {ROW(FX_PartGuideAction),                    {T,   T,    T,      T,      T}},
        {ROW(FX_PageScrollDirectionAction),          {F,   F,    F,      T,      T}},
        {"zoom combo", [this] { return w().zoomCombo()->comboBox()->isEnabled(); },
                                                     {F,   T,    T,      T,      T}},
        {"columns", [this] { return w().control<FX_NumOfRowsSpinner>()->spinner()->isEnabled(); },
                                                     {T,   T,    T,      T,      T}},
        {"page from", [this] { return w().control<FX_PageFromText>()->textField()->isEnabled(); },
                                                     {F,   T,    T,      T,      T}},
        {"page to", [this] { return w().control<FX_PageToText>()->textField()->isEnabled(); },
                                                     {F,   T,    T,      T,      T}},
        {"total", [this] { return w().control<FX_TotalPagesText>()->textField()->isEnabled(); },
                                                     {F,   T,    T,      T,      T}},
    };
    // clang-format on
#undef ROW
    // The paging buttons, first to last, bottom then right: "-" hidden, "o"
    // off, "x" on. A new book opens in the whole-book view (no paging); the
    // story in a page view running across, on its first of three pages.
    const char* paging[kStates] = {"------ ------", "------ ------", "------ ------", "oooxxx ------", "oooxxx ------"};
    auto check = [&](State s, const char* what) {
        w().updateUI();
        for (const Row& r : rows) EXPECT_EQ(r.enabled(), r.expect[s]) << r.name << " in " << what;
        std::string marks;
        for (int t = 0; t < 2; ++t) {
            if (t) marks += ' ';
            for (int i = 0; i < 6; ++i) {
                const QPushButton& b = *w().paging(i, t)->fxButton();
                marks += b.isHidden() ? '-' : b.isEnabled() ? 'x' : 'o';
            }
        }
        EXPECT_EQ(marks, paging[s]) << what;
    };
    check(none, "no package");
    press<FX_NewAction>();
    check(fresh, "a new package");
    choose<FX_AddBookAction>();
    check(changed, "a changed package of two books");
    answers.push_back(test::Answer::no);  // not saved
    choose<FX_CloseAction>();
    openStory();
    const auto frames = firstPageFrames();
    ASSERT_EQ(frames.size(), 2u);
    marquee_ = zarto::doc::core::makeRef<zarto::tool::sel::Marquee>();
    marquee_->ownTool(ua().tool());
    marquee_->init();
    // Two rectangles beside the chained frames (a chain's frames go only together).
    for (double y : {270.0, 580.0}) {
        auto rect = zarto::doc::core::RectPart::brandNew(60, y, 160, y + 20);
        ua().activeBook()->pageFrameAt(0).add(rect);
        marquee_->addPart(rect.get());
    }
    ua().tool()->replaceWith(*marquee_);
    check(marquee, "a marquee of two rectangles");
    // A click on the first frame's first word: the caret in its text (the
    // new selection is a step of the history).
    zarto::doc::core::VisibleToken* word = frames[0]->textCanvas()->firstToken()->nextVisToken();
    while (word && !word->isTextToken()) word = word->nextVisToken();
    ASSERT_NE(word, nullptr);
    const auto r = word->rectMidderDisp();
    mouse(zarto::doc::events::CoreMouseEvent::MOUSE_PRESSED, r.x + 1, (r.y + r.y2) / 2);
    mouse(zarto::doc::events::CoreMouseEvent::MOUSE_RELEASED, r.x + 1, (r.y + r.y2) / 2);
    ASSERT_TRUE(ua().isSelText());
    check(caret, "a caret in a text frame");
}

// The menus as a user finds them, item by item: "+" enabled, "-" greyed.
std::string menuStates(const QMenuBar& bar) {
    std::string out;
    for (QAction* m : bar.actions()) {
        out += m->text().toStdString() + ":";
        for (QAction* a : m->menu()->actions())
            out += std::string(" ") + (a->isEnabled() ? "+" : "-") + a->text().toStdString();
        out += "\n";
    }
    return out;
}

// The window's own edge cases, one row each.
TEST_F(CommandStatesTest, TheWindowsEdgeCases) {
    QWidget& stage = *top;
    // Where the paging buttons stand at a window size: "right end" when the
    // bottom set ends at its toolbar's inset, "bottom" when the right set
    // does; and whether the bottom toolbar's first control starts at its inset.
    auto placeAt = [&](int width, int height) {
        stage.resize(width, height);
        stage.show();
        stage.layout()->activate();
        w().gridLayout().activate();
        for (int t : {2, 3}) w().toolBar(t)->fxNode()->layout()->activate();
    };
    auto lastRight = [&](int toolbar) {
        QWidget& bar = *w().toolBar(toolbar)->fxNode();
        const QMargins inset = bar.layout()->contentsMargins();
        const QRect last = w().paging(5, toolbar == 3 ? 0 : 1)->fxButton()->geometry();
        return toolbar == 3 ? bar.width() - inset.right() - 1 - last.right()
                            : bar.height() - inset.bottom() - 1 - last.bottom();
    };
    struct Case {
        const char* name;
        std::function<void()> run;
    };
    const Case cases[] = {
        {"no package: the Book menu, Close, Add pages from and Page Setup greyed; About and Exit not",
         [&] {
             w().updateUI();
             EXPECT_EQ(menuStates(*w().menuBar()),
                       "File: +New +Open -Close -Save -Save As .. -Add pages from .. +Exit\n"
                       "Export: -Export As EPUB3 -Export As KF8\n"
                       "Edit: -Cut -Copy -Paste -Delete\n"
                       "Operation: -Macro Undo -Undo -Redo -Macro Redo\n"
                       "Book: -Add Book -Delete Book -Cut Book -Copy Book -Paste Book\n"
                       "Page: -Add Page -Page Setup ...\n"
                       "Window:\n"
                       "Help: +About Brisvale Publisher\n");
         }},
        {"Save greyed by the refresh: its item and its button",
         [&] {
             newChangedPackage();
             FX_SaveAction& save = cmd<FX_SaveAction>();
             EXPECT_TRUE(save.fxButton()->isEnabled());
             EXPECT_TRUE(save.menuItem()->isEnabled());
             saveActiveAs(home.path() / "saved.zrt", false);
             EXPECT_FALSE(save.fxButton()->isEnabled());
             EXPECT_FALSE(save.menuItem()->isEnabled());
         }},
        {"the four-page view is made but placed nowhere",
         [&] {
             FX_FourPageViewAction& four = cmd<FX_FourPageViewAction>();
             EXPECT_EQ(four.fxButton()->parentWidget(), nullptr);
             EXPECT_TRUE(four.menuItem() == nullptr || four.menuItem()->associatedObjects().isEmpty());
             for (int t = 0; t < 5; ++t)
                 for (const std::string& e : entries(t)) EXPECT_EQ(e.find(" 188 "), std::string::npos) << e;
         }},
        {"no button switches to the eye-helper tool",
         [&] {
             openStory();
             for (const auto& c : w().toolBar(1)->children())
                 if (auto* b = dynamic_cast<FX_AbsButtonAction*>(c.get())) {
                     if (!b->fxButton()->isEnabled()) continue;
                     b->fxButton()->click();
                     EXPECT_FALSE(ua().isEyeHelperTool()) << b->label();
                 }
         }},
        {"at 1200 and 1800 pixels the bottom toolbar's controls keep their sizes and none lies over the next",
         [&] {
             openStory();
             QWidget& bar = *w().toolBar(3)->fxNode();
             for (int width : {1200, 1800}) {
                 SCOPED_TRACE(width);
                 placeAt(width, 1000);
                 const QWidget* before = nullptr;
                 for (int i = 0; i < bar.layout()->count(); ++i) {
                     const QWidget* node = bar.layout()->itemAt(i)->widget();
                     if (!node) continue;
                     if (node->maximumSize() == node->minimumSize()) {
                         EXPECT_EQ(node->size(), node->minimumSize()) << i;
                     }
                     if (before) {
                         EXPECT_GE(node->x(), before->geometry().right() + 1 + 3) << i;
                     }
                     before = node;
                 }
                 EXPECT_EQ(cmd<FX_ZoomOutAction>().fxButton()->x(), bar.layout()->contentsMargins().left());
             }
             stage.hide();
         }},
        {"the paging sets keep to the ends at 1200 x 1000 and 1800 x 700",
         [&] {
             openStory();
             for (QSize size : {QSize(1200, 1000), QSize(1800, 700)}) {
                 SCOPED_TRACE(size.width());
                 placeAt(size.width(), size.height());
                 EXPECT_TRUE(w().paging(5, 0)->fxButton()->isVisible());
                 EXPECT_EQ(lastRight(3), 0);
                 const QWidget& first = *cmd<FX_ZoomOutAction>().fxButton();
                 EXPECT_EQ(first.x(), w().toolBar(3)->fxNode()->layout()->contentsMargins().left());
                 // Natural size on the bottom, squares on the right.
                 EXPECT_NE(w().paging(0, 0)->fxButton()->size(), QSize(32, 32));
             }
             press<FX_PageScrollDirectionAction>();
             ASSERT_EQ(ua().pageScrollDirection(), "vert");
             for (QSize size : {QSize(1200, 1000), QSize(1800, 700)}) {
                 SCOPED_TRACE(size.width());
                 placeAt(size.width(), size.height());
                 EXPECT_TRUE(w().paging(5, 1)->fxButton()->isVisible());
                 EXPECT_FALSE(w().paging(5, 0)->fxButton()->isVisible());
                 EXPECT_EQ(lastRight(2), 0);
                 EXPECT_EQ(w().paging(0, 1)->fxButton()->size(), QSize(32, 32));
             }
             stage.hide();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.run();
        // The next row starts with no package.
        while (root().packagePanelCount() > 0) {
            if (activeModified()) answers.push_back(test::Answer::no);
            choose<FX_CloseAction>();
        }
    }
}

// Every menu opened as a user opens it, then each Window-menu item chosen
// with the mouse inside the open menu: the refresh after the choice builds
// that menu anew while the toolkit is still inside the chosen item's
// click. Under the address checker a freed item in use stops the run.
TEST_F(WindowLayoutTest, OpeningEveryMenuAndChoosingWindowItemsWhileTheMenuIsRebuiltIsSafe) {
    for (int i = 0; i < 3; ++i) press<FX_NewAction>();
    w().updateUI();
    ASSERT_EQ(root().packagePanelCount(), 3);
    top->show();
    for (QAction* title : w().menuBar()->actions()) {
        SCOPED_TRACE(title->text().toStdString());
        QMenu& menu = *title->menu();
        w().menuBar()->setActiveAction(title);
        QApplication::processEvents();
        EXPECT_TRUE(menu.isVisible());
        menu.hide();
        QApplication::processEvents();
    }
    QMenu& windowMenu = *w().windowMenu()->menu();
    const auto panels = root().packPanelList();
    for (int round = 0; round < 2; ++round)
        for (int pick : {0, 2, 1, 1}) {
            SCOPED_TRACE(pick);
            windowMenu.popup(QPoint(10, 10));
            QApplication::processEvents();
            ASSERT_EQ(windowMenu.actions().size(), 3);
            QAction* item = windowMenu.actions()[pick];
            const auto* chosen = w().windowMenu()->items()[pick]->packagePanel();
            QTest::mouseClick(&windowMenu, Qt::LeftButton, {}, windowMenu.actionGeometry(item).center());
            QApplication::processEvents();
            EXPECT_EQ(root().activePackPanel(), chosen);
            // The marked item is the active package's.
            int marked = 0;
            for (QAction* a : windowMenu.actions()) marked += a->isChecked();
            EXPECT_EQ(marked, 1);
        }
    EXPECT_EQ(root().packPanelList(), panels);
    top->hide();
    QApplication::processEvents();
}

}  // namespace
}  // namespace zartofx::uiBuild::BrisVale
