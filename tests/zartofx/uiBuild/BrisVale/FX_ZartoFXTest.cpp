// The main window's placement from the stored settings, its scene inside the
// frame, and the geometry it writes back.
#include "zartofx/uiBuild/BrisVale/FX_ZartoFX.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/TempHome.h"
#include "zarto/io/settings/ZartoSettings.h"
#include "zarto/sys/util/ZrtFileSystem.h"
#include "zartofx/support/FxFakes.h"

namespace zartofx::uiBuild::BrisVale {
namespace {

using zarto::io::settings::ZartoSettings;
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

struct StoredCase {
    double x, y, width, height;
    FX_ZartoFX::Geometry expected;
};

class StoredGeometry : public ::testing::TestWithParam<StoredCase> {};

// Each value on its own: a bad one gives its own default and leaves the others.
TEST_P(StoredGeometry, BadValuesGiveTheirDefaultsAndFractionsAreDropped) {
    const StoredCase& c = GetParam();
    ZartoSettings s("/nonexistent/brisvale.xml");
    s.mainWindowX = c.x;
    s.mainWindowY = c.y;
    s.mainWindowWidth = c.width;
    s.mainWindowHeight = c.height;
    const FX_ZartoFX::Geometry g = FX_ZartoFX::storedGeometry(s);
    EXPECT_EQ(g.x, c.expected.x);
    EXPECT_EQ(g.y, c.expected.y);
    EXPECT_EQ(g.width, c.expected.width);
    EXPECT_EQ(g.height, c.expected.height);
}

INSTANTIATE_TEST_SUITE_P(Table, StoredGeometry,
                         ::testing::Values(StoredCase{0, 0, 0, 0, {150, 150, 1200, 1000}},  // absent: the object's 0
                                           StoredCase{10.9, 20.2, 800.99, 600.5, {10, 20, 800, 600}},
                                           StoredCase{-5, 300, -1, 700, {150, 300, 1200, 700}},
                                           StoredCase{nan, 40, 900, nan, {150, 40, 900, 1000}},
                                           StoredCase{inf, -inf, 3.0e9, 1.0e300, {150, 150, 1200, 1000}},  // beyond int
                                           StoredCase{0.5, 1, 1, 2, {0, 1, 1, 2}}));

TEST(ConsolePosition, BadValuesGiveTheirDefaultsIndependently) {
    struct Row {
        double x, y;
        int ex, ey;
    };
    const Row rows[] = {{0, 0, 1450, 480},     {612.9, 0, 612, 480},     {-3, 77.7, 1450, 77},
                        {nan, nan, 1450, 480}, {inf, 5.0e12, 1450, 480}, {1.0, 1.0, 1, 1}};
    for (const Row& r : rows) {
        ZartoSettings s("/nonexistent/brisvale.xml");
        s.consoleX = r.x;
        s.consoleY = r.y;
        const QPoint p = FX_ZartoFX::storedConsolePosition(s);
        EXPECT_EQ(p.x(), r.ex) << r.x;
        EXPECT_EQ(p.y(), r.ey) << r.y;
    }
}

TEST(SceneSize, IsTheOuterSizeLessTheFrameAndNeverEmpty) {
    EXPECT_EQ(FX_ZartoFX::sceneSize(1200, 1000, FX_ZartoFX::assumedFrame), QSize(1184, 961));
    EXPECT_EQ(FX_ZartoFX::sceneSize(1200, 1000, QSize(2, 28)), QSize(1198, 972));
    EXPECT_EQ(FX_ZartoFX::sceneSize(10, 20, FX_ZartoFX::assumedFrame), QSize(1, 1));
}

class MainWindowTest : public zarto::test::TempHomeTest {
protected:
    void SetUp() override { test::ensureQtApp(); }
    // The window takes it over.
    QWidget* const top = new QWidget;
    QWidget& stage = *top;
};

TEST_F(MainWindowTest, NoSettingsFilePlacesTheWindowAtTheDefaults) {
    auto w = FX_ZartoFX::NewZartoFX(top);
    EXPECT_EQ(stage.pos(), QPoint(150, 150));
    EXPECT_EQ(stage.size(), QSize(1184, 961));
    EXPECT_EQ(stage.windowTitle().toStdString(), "Brisvale Publisher");
    EXPECT_EQ(w->label(), "ZartodFX Main Window");
}

// Offscreen no frame is reported: the assumed one stands, and what goes back
// into the settings is the outer size that came out, so nothing drifts.
TEST_F(MainWindowTest, WithoutAFrameTheStoredOuterSizeComesBackUnchanged) {
    auto w = zarto::doc::core::makeRef<FX_ZartoFX>(top, 40, 60, 1000, 800);
    stage.show();
    EXPECT_EQ(stage.size(), QSize(984, 761));
    EXPECT_EQ(w->frame(), FX_ZartoFX::assumedFrame);
    ZartoSettings s("/nonexistent/brisvale.xml");
    w->updateZartoSettingsBrisVale(s);
    EXPECT_EQ(s.mainWindowX, 40.0);
    EXPECT_EQ(s.mainWindowY, 60.0);
    EXPECT_EQ(s.mainWindowWidth, 1000.0);
    EXPECT_EQ(s.mainWindowHeight, 800.0);
    stage.hide();
}

// A window manager's real frame replaces the assumed one once, after the first show.
TEST_F(MainWindowTest, AMeasuredFrameSizesTheSceneForTheStoredOuterSize) {
    auto w = zarto::doc::core::makeRef<FX_ZartoFX>(top, 40, 60, 1000, 800);
    w->fitToFrame(QSize(4, 30));
    EXPECT_EQ(stage.size(), QSize(996, 770));
    EXPECT_EQ(w->frame(), QSize(4, 30));
    w->fitToFrame(QSize(10, 10));  // only the first report counts
    EXPECT_EQ(stage.size(), QSize(996, 770));
    ZartoSettings s("/nonexistent/brisvale.xml");
    w->updateZartoSettingsBrisVale(s);
    EXPECT_EQ(s.mainWindowWidth, 1000.0);
    EXPECT_EQ(s.mainWindowHeight, 800.0);
}

// Where each piece lies in the window's grid: cell and span.
TEST_F(MainWindowTest, TheGridHoldsTheMenuBarToolbarsAndCentreInTheirCells) {
    auto w = FX_ZartoFX::NewZartoFX(top);
    w->buildUI();
    QGridLayout& grid = w->gridLayout();
    struct Row {
        QWidget* node;
        int row, column, rowSpan, columnSpan;
    };
    const Row rows[] = {{w->menuBar(), 0, 0, 1, 3},
                        {w->toolBar(0)->fxNode(), 1, 1, 1, 1},
                        {w->toolBar(1)->fxNode(), 2, 0, 1, 1},
                        {w->centerPane(), 2, 1, 1, 1},
                        {w->toolBar(2)->fxNode(), 2, 2, 1, 1},
                        {w->toolBar(3)->fxNode(), 3, 1, 1, 1},
                        {w->toolBar(4)->fxNode(), 3, 2, 1, 1}};
    for (const Row& r : rows) {
        const int index = grid.indexOf(r.node);
        ASSERT_GE(index, 0);
        int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
        grid.getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
        EXPECT_EQ(row, r.row);
        EXPECT_EQ(column, r.column);
        EXPECT_EQ(rowSpan, r.rowSpan);
        EXPECT_EQ(columnSpan, r.columnSpan);
    }
    EXPECT_EQ(grid.count(), 7);  // cells (0, 1), (2, 1) and (0, 3) stay empty
    EXPECT_EQ(grid.columnStretch(1), 1);
    EXPECT_EQ(grid.rowStretch(2), 1);
    EXPECT_EQ(
        grid.columnStretch(0) + grid.columnStretch(2) + grid.rowStretch(0) + grid.rowStretch(1) + grid.rowStretch(3),
        0);
    // The toolbars by name, as the refresh walks them.
    const char* names[] = {"Top Panel", "Left Panel", "Right Panel", "Bottom Panel", "Bottom Right Corner Panel"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(w->toolBar(i)->label(), names[i]);
    QStringList menus;
    for (QAction* a : w->menuBar()->actions()) menus << a->text();
    EXPECT_EQ(menus, QStringList({"File", "Export", "Edit", "Operation", "Book", "Page", "Window", "Help"}));
}

// Copy, cut, paste and unselect come through the key entry alone: a menu
// shortcut on the same keys would run a second command for one key press.
TEST_F(MainWindowTest, NoMenuItemTakesTheKeysOfTheKeyEntrysControlTable) {
    auto w = FX_ZartoFX::NewZartoFX(top);
    w->buildUI();
    const QKeySequence taken[] = {QKeySequence(Qt::CTRL | Qt::Key_C), QKeySequence(Qt::CTRL | Qt::Key_X),
                                  QKeySequence(Qt::CTRL | Qt::Key_V), QKeySequence(Qt::CTRL | Qt::Key_U)};
    int items = 0;
    std::function<void(const QList<QAction*>&)> walk = [&](const QList<QAction*>& actions) {
        for (QAction* a : actions) {
            ++items;
            for (const QKeySequence& key : taken)
                EXPECT_FALSE(a->shortcuts().contains(key))
                    << a->text().toStdString() << " " << key.toString().toStdString();
            if (a->menu()) walk(a->menu()->actions());
        }
    };
    walk(w->menuBar()->actions());
    EXPECT_GT(items, 30);
}

// The bottom toolbar of the built window, at window widths of 1200 and 1600:
// the middle of its button row is the toolbar's own within a pixel.
TEST_F(MainWindowTest, TheBottomToolbarsButtonsStandInItsMiddle) {
    auto w = FX_ZartoFX::NewZartoFX(top);
    w->buildUI();
    for (int width : {1200, 1600}) {
        SCOPED_TRACE(width);
        stage.resize(width, 900);
        stage.show();
        stage.layout()->activate();
        w->gridLayout().activate();
        QWidget* bar = w->toolBar(3)->fxNode();
        bar->layout()->activate();
        QRect row;
        for (QWidget* child : bar->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (qobject_cast<QAbstractButton*>(child) && child->isVisible()) row |= child->geometry();
        ASSERT_FALSE(row.isEmpty());
        EXPECT_GT(bar->width(), width / 2);
        EXPECT_LE(std::abs((row.left() + row.right() + 1) - bar->width()), 2) << row.left() << " " << row.right();
    }
    stage.hide();
}

// A button that notes each refresh in a shared journal.
class Noting : public app::act::FX_AbsButtonAction {
public:
    Noting(FX_ZartoFX& w, std::string name, std::vector<std::string>& journal)
        : FX_AbsButtonAction(&w, name, {}, 1, name), journal_(journal) {}
    void updateUI() override { journal_.push_back(label()); }

private:
    std::vector<std::string>& journal_;
};

// The refresh walks the toolbars top, left, right, bottom and the corner,
// whatever order they were built in; the corner is no child yet refreshed.
TEST_F(MainWindowTest, TheRefreshWalksTheFiveToolbarsInItsOwnOrder) {
    auto w = FX_ZartoFX::NewZartoFX(top);
    w->buildUI();
    std::vector<std::string> journal;
    std::vector<zarto::doc::core::Ref<Noting>> keep;
    const char* names[] = {"top", "left", "right", "bottom", "corner"};
    for (int i : {4, 3, 2, 1, 0}) {
        keep.push_back(zarto::doc::core::makeRef<Noting>(*w, names[i], journal));
        w->toolBar(i)->addButton(*keep.back());
    }
    w->updateUI();
    EXPECT_EQ(journal, (std::vector<std::string>{"top", "left", "right", "bottom", "corner"}));
}

// Refreshes asked for while the window is held wait for the last release,
// which refreshes once when any was asked for; a release with no hold does
// nothing and leaves the window unheld.
TEST_F(MainWindowTest, HeldRefreshesComeToOneAtTheLastRelease) {
    struct Case {
        const char* steps;  // h hold, u refresh, r release
        int refreshes;
    };
    const Case cases[] = {
        {"u", 1}, {"huur", 1}, {"hr", 0}, {"hhur", 0}, {"hhurr", 1}, {"hurhur", 2}, {"ru", 1}, {"rhur", 1},
    };
    auto w = FX_ZartoFX::NewZartoFX(top);
    w->buildUI();
    std::vector<std::string> journal;
    auto note = zarto::doc::core::makeRef<Noting>(*w, "top", journal);
    w->toolBar(0)->addButton(*note);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        journal.clear();
        int held = 0;
        for (const char* s = c.steps; *s; ++s) {
            if (*s == 'h') {
                w->holdRefresh();
                ++held;
            }
            if (*s == 'u') w->updateUI();
            if (*s == 'r') {
                w->releaseRefresh();
                held = std::max(held - 1, 0);
            }
        }
        EXPECT_EQ(journal.size(), static_cast<size_t>(c.refreshes));
        while (held-- > 0) w->releaseRefresh();  // the next case starts unheld
    }
}

}  // namespace
}  // namespace zartofx::uiBuild::BrisVale
