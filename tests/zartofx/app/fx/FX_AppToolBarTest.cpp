#include "zartofx/app/fx/FX_AppToolBar.h"

#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <cstdlib>

#include <gtest/gtest.h>

#include "zartofx/support/FxFakes.h"

using zarto::doc::core::makeRef;
using zarto::doc::core::Ref;
using zartofx::app::fx::FX_AppToolBar;
using zartofx::test::FakeMainWindow;
using zartofx::test::Journal;
using zartofx::test::JournalCommand;

namespace {

class ToolBarTest : public ::testing::Test {
protected:
    void SetUp() override { zartofx::test::ensureQtApp(); }
    Ref<JournalCommand> button(const std::string& name) {
        auto b = makeRef<JournalCommand>(window, name, false, journal);
        b->setSquare(32);
        return b;
    }
    // Lays the box out at the given size.
    static void layOut(FX_AppToolBar& bar, int w, int h) {
        bar.fxNode()->resize(w, h);
        bar.fxNode()->show();
        bar.fxNode()->layout()->activate();
    }
    Journal journal;
    FakeMainWindow window;
};

TEST_F(ToolBarTest, AGapKeepsItsSizeAlongTheToolbarBesideTheSpacing) {
    for (const Qt::Orientation o : {Qt::Horizontal, Qt::Vertical}) {
        SCOPED_TRACE(o == Qt::Horizontal ? "horizontal" : "vertical");
        FX_AppToolBar bar("top", o);
        auto b1 = button("B1"), b2 = button("B2"), b3 = button("B3");
        bar.addButton(*b1);
        bar.addButton(*b2);
        bar.addToolbarSeparatorHorz(24);
        bar.addButton(*b3);
        layOut(bar, 400, 400);
        const bool h = o == Qt::Horizontal;
        auto along = [h](QWidget* w) { return h ? w->x() : w->y(); };
        auto end = [h](QWidget* w) { return h ? w->geometry().right() + 1 : w->geometry().bottom() + 1; };
        EXPECT_EQ(along(b1->fxButton()), 3);  // the inset
        EXPECT_EQ(along(b2->fxButton()) - end(b1->fxButton()), 3);
        EXPECT_EQ(along(b3->fxButton()) - end(b2->fxButton()), 3 + 24 + 3);
        EXPECT_EQ(b1->fxButton()->size(), QSize(32, 32));
    }
}

// A bar too short for its controls at their sizes: the gaps give way first,
// the controls keep their sizes and none lies over the next. Given room
// again, every gap is back at its size.
TEST_F(ToolBarTest, InATooShortToolbarTheGapsGiveWayAndNoControlsOverlap) {
    for (const Qt::Orientation o : {Qt::Horizontal, Qt::Vertical}) {
        SCOPED_TRACE(o == Qt::Horizontal ? "horizontal" : "vertical");
        const bool h = o == Qt::Horizontal;
        FX_AppToolBar bar("bar", o);
        bar.setAlignment(h ? Qt::AlignCenter : Qt::AlignTop);
        std::vector<Ref<JournalCommand>> buttons;
        for (const char* n : {"B1", "B2", "B3", "B4"}) buttons.push_back(button(n));
        bar.addButton(*buttons[0]);
        bar.addToolbarSeparatorHorz(24);
        bar.addButton(*buttons[1]);
        bar.addToolbarSeparatorHorz(24);
        bar.addButton(*buttons[2]);
        bar.addToolbarGrowableSeparator();
        bar.addButton(*buttons[3]);
        auto start = [h](QWidget* w) { return h ? w->x() : w->y(); };
        auto end = [h](QWidget* w) { return h ? w->geometry().right() + 1 : w->geometry().bottom() + 1; };
        // Four buttons, three spacings between them and the insets: 4 * 32 +
        // 3 * 3 + 2 * 3 = 143; each gap adds itself and one spacing.
        struct Case {
            int length;
            int gapRoom;  // from the end of B1 to the start of B2
        };
        for (const Case& k : {Case{143 + 2 * 27, 3 + 24 + 3}, Case{143 + 2 * 3 + 20, 3 + 10 + 3}, Case{143 + 6, 6}}) {
            SCOPED_TRACE(k.length);
            layOut(bar, h ? k.length : 40, h ? 40 : k.length);
            for (size_t i = 0; i < buttons.size(); ++i) {
                QWidget* b = buttons[i]->fxButton();
                EXPECT_EQ(b->size(), QSize(32, 32)) << i;
                if (i > 0) {
                    EXPECT_GE(start(b) - end(buttons[i - 1]->fxButton()), 3) << i;
                }
            }
            EXPECT_EQ(start(buttons[1]->fxButton()) - end(buttons[0]->fxButton()), k.gapRoom);
            EXPECT_EQ(end(buttons[3]->fxButton()), k.length - 3);
        }
    }
}

TEST_F(ToolBarTest, AGrowableGapPushesTheLaterControlsToTheFarEdge) {
    FX_AppToolBar horz("bottom", Qt::Horizontal);
    auto b1 = button("B1"), b2 = button("B2");
    horz.addButton(*b1);
    horz.addToolbarGrowableSeparator();
    horz.addButton(*b2);
    layOut(horz, 400, 40);
    EXPECT_EQ(b1->fxButton()->x(), 3);
    EXPECT_EQ(b2->fxButton()->geometry().right() + 1, 400 - 3);

    FX_AppToolBar vert("side", Qt::Vertical);
    auto b3 = button("B3"), b4 = button("B4");
    vert.addToolbarGrowableSeparator();
    vert.addButton(*b3);
    vert.addButton(*b4);
    layOut(vert, 40, 300);
    EXPECT_EQ(b4->fxButton()->geometry().bottom() + 1, 300 - 3);
    EXPECT_EQ(b4->fxButton()->y() - (b3->fxButton()->geometry().bottom() + 1), 3);
}

// Centred: the row's middle is the toolbar's at any width, gaps included, and
// a control lower than the row sits in its middle; a growable gap still
// takes the free room. A toolbar left at its start keeps its row there.
TEST_F(ToolBarTest, ACentredToolbarKeepsItsRowInTheMiddleAtAnyWidth) {
    FX_AppToolBar bar("bottom", Qt::Horizontal);
    bar.setAlignment(Qt::AlignCenter);
    auto b1 = button("B1"), b2 = button("B2"), b3 = button("B3");
    bar.addButton(*b1);
    bar.addButton(*b2);
    bar.addToolbarSeparatorHorz(24);
    bar.addButton(*b3);
    b3->fxButton()->setFixedSize(20, 20);
    for (int width : {1200, 1600, 333}) {
        SCOPED_TRACE(width);
        layOut(bar, width, 40);
        const int left = b1->fxButton()->x();
        const int right = b3->fxButton()->geometry().right() + 1;
        EXPECT_EQ(right - left, 32 + 3 + 32 + 3 + 24 + 3 + 20);
        EXPECT_LE(std::abs((left + right) - width), 1);
        EXPECT_EQ(b2->fxButton()->x() - (b1->fxButton()->geometry().right() + 1), 3);
        EXPECT_EQ(b3->fxButton()->y(), (40 - 20) / 2);
    }

    FX_AppToolBar grows("grows", Qt::Horizontal);
    grows.setAlignment(Qt::AlignCenter);
    auto g1 = button("G1"), g2 = button("G2");
    grows.addButton(*g1);
    grows.addToolbarGrowableSeparator();
    grows.addButton(*g2);
    layOut(grows, 400, 40);
    EXPECT_EQ(g1->fxButton()->x(), 3);
    EXPECT_EQ(g2->fxButton()->geometry().right() + 1, 400 - 3);

    FX_AppToolBar plain("top", Qt::Horizontal);
    auto p1 = button("P1");
    plain.addButton(*p1);
    layOut(plain, 400, 40);
    EXPECT_EQ(p1->fxButton()->x(), 3);
    // Asked for the start again, a centred toolbar goes back there.
    bar.setAlignment(Qt::AlignLeft);
    layOut(bar, 1200, 40);
    EXPECT_EQ(b1->fxButton()->x(), 3);
}

TEST_F(ToolBarTest, RefreshReachesItsControlsInOrderAndGapsAreNeitherChildrenNorRefreshed) {
    FX_AppToolBar gaps("gaps", Qt::Horizontal);
    ASSERT_NE(gaps.fxNode(), nullptr);  // the box exists from the start
    gaps.addToolbarSeparatorHorz(10);
    gaps.addToolbarGrowableSeparator();
    gaps.updateUI();
    EXPECT_TRUE(gaps.children().empty());

    FX_AppToolBar bar("top", Qt::Horizontal);
    auto b1 = button("B1"), b2 = button("B2"), b3 = button("B3");
    bar.addButton(*b2);
    bar.addToolbarSeparatorHorz(24);
    bar.addButton(*b1);
    bar.addToRefreshList(*b3);  // placed elsewhere, refreshed here
    bar.updateUI();
    EXPECT_EQ(journal, (Journal{"B2 refresh", "B1 refresh", "B3 refresh"}));
    EXPECT_EQ(bar.children().size(), 2u);
    EXPECT_EQ(b1->parent(), &bar);
    EXPECT_EQ(b1->fxButton()->parentWidget(), bar.fxNode());
    EXPECT_EQ(bar.tinyName(), "FX_AppToolbar");
}

}  // namespace

namespace {

// Runs of columns in row y whose colour is `c`, as (start, length).
std::vector<std::pair<int, int>> runs(const QImage& img, int y, QColor c) {
    std::vector<std::pair<int, int>> out;
    for (int x = 0; x < img.width(); ++x) {
        if (img.pixelColor(x, y) != c) continue;
        if (!out.empty() && out.back().first + out.back().second == x)
            ++out.back().second;
        else
            out.emplace_back(x, 1);
    }
    return out;
}

// Three icon buttons and a gap, rendered: the picture shows the spacing. With
// ZARTO_TOOLBAR_SHOT set (a run under Xvfb) the screen is saved there too.
TEST_F(ToolBarTest, TheRenderedToolbarShowsTheSpacing) {
    FX_AppToolBar bar("top", Qt::Horizontal);
    QImage pic(24, 24, QImage::Format_RGB32);
    pic.fill(QColor(0, 0, 160));
    std::vector<Ref<JournalCommand>> buttons;
    for (const char* n : {"B1", "B2", "B3"}) {
        auto b = makeRef<JournalCommand>(window, n, false, journal);
        b->fxButton()->setIcon(QIcon(QPixmap::fromImage(pic)));
        b->fxButton()->setIconSize(QSize(24, 24));
        b->fxButton()->setStyleSheet("QPushButton { background: rgb(200, 0, 0); border: none; }");
        b->setSquare(32);
        buttons.push_back(b);
    }
    bar.addButton(*buttons[0]);
    bar.addButton(*buttons[1]);
    bar.addToolbarSeparatorHorz(24);
    bar.addButton(*buttons[2]);
    QWidget* box = bar.fxNode();
    box->setStyleSheet("background: white;");
    layOut(bar, 200, 38);
    QApplication::processEvents();
    const QImage img = box->grab().toImage();
    // Row 4 crosses the buttons' red margins above their icons.
    const auto red = runs(img, 5, QColor(200, 0, 0));
    ASSERT_EQ(red.size(), 3u);
    EXPECT_EQ(red[0], std::make_pair(3, 32));
    EXPECT_EQ(red[1], std::make_pair(3 + 32 + 3, 32));
    EXPECT_EQ(red[2], std::make_pair(3 + 32 + 3 + 32 + 3 + 24 + 3, 32));
    if (const char* shot = std::getenv("ZARTO_TOOLBAR_SHOT")) {
        box->setWindowTitle("Toolbar spacing");
        box->move(0, 0);
        box->show();
        for (int i = 0; i < 20; ++i) QApplication::processEvents();
        QTest::qWait(300);
        box->screen()->grabWindow(0, 0, 0, 260, 80).save(shot);
    }
}

}  // namespace
