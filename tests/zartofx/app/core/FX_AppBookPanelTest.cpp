/*
 * Checks a book panel by its state and by the pixels it paints. A test builds a book with bookOf,
 * makes a panel over it for the fixture's fake window and, where pixels or fitting count, calls
 * showCanvas to give the canvas a size. Repaint requests gather in one pending rectangle, which
 * paintCanvas_FX uses up. After a change of zoom or scroll place, setView_XY_WH_Value has to run
 * before the bars or the pixels are looked at, because both depend on the view's place and size.
 */
#include "zartofx/app/core/FX_AppBookPanel.h"

#include <QScrollBar>
#include <QTabWidget>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "zarto/app/core/AbsBookView.h"
#include "zarto/app/core/BookAdapter.h"
#include "zarto/app/core/BookView.h"
#include "zarto/app/core/PageView.h"
#include "zarto/doc/core/style/BookStyle.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zartofx/app/act/FX_AppScrollBar.h"
#include "zartofx/app/core/FX_BookPanelBoundary.h"
#include "zartofx/support/FxFakes.h"
#include "zartofx/sys/fx/FX_ZrtCanvas.h"

using zarto::app::core::BookAdapter;
using zarto::app::core::BookView;
using zarto::app::core::PageView;
using zarto::doc::core::BookStyle;
using zarto::doc::core::CoreBook;
using zarto::doc::core::makeRef;
using zarto::doc::core::RectDouble;
using zarto::doc::core::Ref;
using zartofx::app::core::FX_AppBookPanel;

namespace {

// A main window whose centre pane has a size the test gives.
class CentreWindow : public zartofx::test::FakeMainWindow {
public:
    // The panel's w() and h() follow these two numbers and not the canvas, so a test can give the
    // panel a size without showing it.
    double centreW = 0, centreH = 0;
    double centrePaneWidth() const override { return centreW; }
    double centrePaneHeight() const override { return centreH; }
};

// The default view 5 is the one that shows the whole book; a test that needs pages in a grid
// passes another number.
Ref<CoreBook> bookOf(int pages, int32_t preferredView = 5) {
    Ref<CoreBook> book = CoreBook::brandNew();
    for (int i = 0; i < pages; ++i) book->addNewPage();
    book->bookStyle = BookStyle::newBookStyle(1, std::string("horz"), preferredView, 18.0);
    return book;
}

// Opaque red, which differs from the greys and the white of a paint: a pixel that still has this
// value after a paint was not drawn on.
constexpr QRgb kMarker = 0xFFFF0000;

class BookPanelTest : public ::testing::Test {
protected:
    BookPanelTest() { zartofx::test::ensureQtApp(); }

    // Shows the panel's tab as a window, so that its canvas gets a size of
    // width x height pixels.
    void showCanvas(FX_AppBookPanel& panel, int width, int height) {
        // The grid holds the canvas and both bars, so the bars' size hints are added to the wanted
        // size and what remains is exactly width x height. The two assertions confirm that the
        // layout did this. The helper has to return void, as ASSERT_EQ leaves the function with a
        // plain return.
        QWidget* grid = panel.tab();
        const int barW = panel.scrollBarY()->fxNode()->sizeHint().width();
        const int barH = panel.scrollBarX()->fxNode()->sizeHint().height();
        grid->resize(width + barW, height + barH);
        grid->show();
        ASSERT_EQ(panel.bookCanvas_w(), width);
        ASSERT_EQ(panel.bookCanvas_h(), height);
    }

    // Returns a reference, so a fill writes into the canvas's own pixels and a later read sees
    // what a paint did to them.
    QImage& image(FX_AppBookPanel& panel) { return panel.canvas()->backingImage(); }

    // The panels keep its address. It outlives them because they are locals of the test body,
    // which ends before the fixture is destroyed.
    CentreWindow window;
};

TEST_F(BookPanelTest, MakesSixAdaptersAndShowsThePreferredViewOrTheOnePageView) {
    struct Case {
        int32_t preferred;
        int32_t rows, columns;  // 0, 0 for the whole book
    };
    // 3 gives 2 x 2 pages, 6 gives 3 x 6 and 5 the whole book. 0 and 9 lie outside 1 to 6 and fall
    // back to the 1 x 1 view, while the book's style still holds 0 or 9 afterwards.
    for (const Case c : {Case{3, 2, 2}, Case{5, 0, 0}, Case{6, 3, 6}, Case{1, 1, 1}, Case{0, 1, 1}, Case{9, 1, 1}}) {
        SCOPED_TRACE(c.preferred);
        auto book = bookOf(4, c.preferred);
        auto panel = FX_AppBookPanel::newBookPanelFor(&window, book);
        BookAdapter* a = panel->activeAdapter();
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->parent(), panel.get());
        EXPECT_EQ(a->viewRoot(), panel.get());
        EXPECT_EQ(a->bookPanel(), panel.get());
        if (c.rows == 0) {
            EXPECT_NE(dynamic_cast<BookView*>(a->view()), nullptr);
        } else {
            auto* v = dynamic_cast<PageView*>(a->view());
            ASSERT_NE(v, nullptr);
            EXPECT_EQ(v->rows(), c.rows);
            EXPECT_EQ(v->columns(), c.columns);
        }
        // The book keeps what it stores.
        EXPECT_EQ(book->bookStyle->preferredView(), c.preferred);
        EXPECT_EQ(panel->book(), book.get());
    }
}

TEST_F(BookPanelTest, RepaintsMergeIntoOnePendingRectangle) {
    struct Case {
        const char* name;
        std::vector<RectDouble> asked;
        std::optional<RectDouble> pending;
    };
    // Rectangles are given as x, y, x2, y2, and a merge takes the smaller x and y and the larger
    // x2 and y2. In the first case that is min(10, 30), min(10, 5), max(20, 40), max(20, 15), so
    // 10, 5, 40, 20. Only a width or height of exactly 0 is dropped: {50, 0, 40, 30} has width -10
    // and still counts, with its x2 of 40 and not its x of 50 as the right edge.
    const Case cases[] = {
        {"two merge", {{10, 10, 20, 20}, {30, 5, 40, 15}}, RectDouble(10, 5, 40, 20)},
        {"width 0 is ignored", {{0, 0, 0, 50}}, std::nullopt},
        {"height 0 is ignored", {{5, 5, 25, 5}}, std::nullopt},
        {"a zero one leaves the pending one", {{10, 10, 20, 20}, {100, 0, 100, 50}}, RectDouble(10, 10, 20, 20)},
        {"a negative width merges", {{10, 10, 20, 20}, {50, 0, 40, 30}}, RectDouble(10, 0, 40, 30)},
        {"one stays as asked", {{1.5, 2.5, 3.5, 4.5}}, RectDouble(1.5, 2.5, 3.5, 4.5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto panel = FX_AppBookPanel::newBookPanelFor(&window, bookOf(2));
        for (const RectDouble& r : c.asked) panel->repaint(r);
        // Compared before the rectangle is read, since an empty optional must not be dereferenced.
        ASSERT_EQ(panel->pending().has_value(), c.pending.has_value());
        if (!c.pending) continue;
        const RectDouble& p = *panel->pending();
        EXPECT_EQ(p.x, c.pending->x);
        EXPECT_EQ(p.y, c.pending->y);
        EXPECT_EQ(p.x2, c.pending->x2);
        EXPECT_EQ(p.y2, c.pending->y2);
        // Width and height are stored beside the corners, so a merge has to renew them too: 30 and
        // 15 for the first case. Exact comparison works because these coordinates and their
        // differences have no rounding error.
        EXPECT_EQ(p.w, c.pending->w);
        EXPECT_EQ(p.h, c.pending->h);
    }
}

TEST_F(BookPanelTest, AWholeRepaintPendsTheCentrePane) {
    // The canvas is never shown here, so 800 x 600 can reach the panel only through the window's
    // centre pane.
    window.centreW = 800;
    window.centreH = 600;
    auto panel = FX_AppBookPanel::newBookPanelFor(&window, bookOf(1));
    EXPECT_EQ(panel->w(), 800);
    EXPECT_EQ(panel->h(), 600);
    EXPECT_EQ(panel->x2(), 800);
    EXPECT_EQ(panel->y2(), 600);
    EXPECT_EQ(panel->xMid(), 400);
    EXPECT_EQ(panel->yMid(), 300);
    panel->repaint();
    ASSERT_TRUE(panel->pending());
    EXPECT_EQ(panel->pending()->x, 0);
    EXPECT_EQ(panel->pending()->y, 0);
    EXPECT_EQ(panel->pending()->x2, 800);
    EXPECT_EQ(panel->pending()->y2, 600);
    // A copy of the boundary measures no panel.
    auto copy = zarto::doc::core::refCast<zartofx::app::core::FX_BookPanelBoundary>(panel->boundary()->newClone());
    EXPECT_EQ(copy->ownerPanel(), nullptr);
    EXPECT_EQ(copy->w(), 0);
}

// The page of a one-page view is white on the grey; a paint draws the grey
// and then the page, both only inside the pending rectangle.
TEST_F(BookPanelTest, APaintFillsGreyThenPaintsTheViewInsideThePendingRectangleOnly) {
    auto panel = FX_AppBookPanel::newBookPanelFor(&window, bookOf(1, 1));
    showCanvas(*panel, 400, 300);
    // The fit sets the zoom from the canvas size, so it comes after showCanvas and before the
    // view's place is worked out.
    panel->zoomFitBookAll();
    // What the activation of a panel does next.
    BookAdapter& a = *panel->activeAdapter();
    a.view()->loadPages();
    a.setView_XY_WH_Value();
    const auto& place = a.adapterBoundary();
    // The page lies inside the view's rectangle, one gap in from its edges.
    const int pageMidX = static_cast<int>((place.x() + place.x2()) / 2);
    const int pageMidY = static_cast<int>((place.y() + place.y2()) / 2);
    const int left = static_cast<int>(std::floor(place.x()));
    // The samples below reach 15 pixels left of the view. With left at 21 the furthest is column
    // 6, still inside the image.
    ASSERT_GT(left, 20);

    // Filled only now, because showing the canvas can already have painted it; from here on each
    // pixel that is not red comes from the paint under test.
    image(*panel).fill(kMarker);
    // From the grey margin left of the view into the page's middle.
    panel->repaint(RectDouble(left - 10, pageMidY - 10, pageMidX, pageMidY + 10));
    panel->paintCanvas_FX();
    EXPECT_FALSE(panel->pending());
    const QImage& img = image(*panel);
    EXPECT_EQ(img.pixel(left - 5, pageMidY), qRgb(210, 210, 210));
    EXPECT_EQ(img.pixel(pageMidX - 5, pageMidY), qRgb(255, 255, 255));
    // Outside the rectangle nothing is drawn, the page neither.
    EXPECT_EQ(img.pixel(pageMidX + 5, pageMidY), kMarker);
    EXPECT_EQ(img.pixel(left - 5, pageMidY - 15), kMarker);
    EXPECT_EQ(img.pixel(left - 15, pageMidY), kMarker);

    // Nothing pending: a second paint draws nothing.
    image(*panel).fill(kMarker);
    panel->paintCanvas_FX();
    for (QPoint p : {QPoint(left - 5, pageMidY), QPoint(pageMidX - 5, pageMidY), QPoint(0, 0)})
        EXPECT_EQ(image(*panel).pixel(p), kMarker);
}

TEST_F(BookPanelTest, APanelWithoutAnAdapterNeitherPaintsNorSetsItsBars) {
    FX_AppBookPanel* raw = nullptr;
    // Constructed directly and not through newBookPanelFor, which is what leaves the panel without
    // an active adapter.
    auto panel = makeRef<FX_AppBookPanel>(&window, bookOf(1));
    raw = panel.get();
    EXPECT_EQ(raw->activeAdapter(), nullptr);
    showCanvas(*raw, 200, 100);
    image(*raw).fill(kMarker);
    QScrollBar* bar = raw->scrollBarX()->scrollBar();
    // A range and a value set by hand: if an update wrote to the bar after all, the 77 or the 7
    // would be gone.
    bar->setRange(0, 77);
    bar->setValue(7);
    raw->repaint(RectDouble(0, 0, 200, 100));
    raw->paintCanvas_FX();
    raw->updateScrollBar_X();
    raw->updateScrollBar_Y(1, 2, 3);
    raw->zoomFitBookAll();
    raw->takeFocus22();
    raw->setView(0);
    EXPECT_EQ(raw->activeAdapter(), nullptr);
    EXPECT_FALSE(raw->pending());
    EXPECT_EQ(image(*raw).pixel(100, 50), kMarker);
    EXPECT_EQ(bar->maximum(), 77);
    EXPECT_EQ(bar->value(), 7);
}

TEST_F(BookPanelTest, SetViewOutsideOneToSixChangesNothing) {
    auto panel = FX_AppBookPanel::newBookPanelFor(&window, bookOf(20, 2));
    BookAdapter* two = panel->activeAdapter();
    // 0 and 7 are the nearest numbers on either side of the valid range, -1 and 99 lie further
    // out.
    for (int32_t bad : {0, 7, -1, 99}) {
        panel->setView(bad);
        EXPECT_EQ(panel->activeAdapter(), two) << bad;
    }
    panel->setView(5);
    EXPECT_NE(dynamic_cast<BookView*>(panel->activeAdapter()->view()), nullptr);
    panel->setView(6);
    auto* eighteen = dynamic_cast<PageView*>(panel->activeAdapter()->view());
    ASSERT_NE(eighteen, nullptr);
    EXPECT_EQ(eighteen->rows() * eighteen->columns(), 18);
    // Each mode keeps its own adapter: back to two pages is the same one.
    panel->setView(2);
    EXPECT_EQ(panel->activeAdapter(), two);
    // The adapters are distinct, each with its own zoom.
    std::set<BookAdapter*> all;
    // The set drops duplicates, so six entries prove that no two modes share an adapter.
    for (int32_t m = 1; m <= 6; ++m) all.insert(panel->adapterOf(m));
    EXPECT_EQ(all.size(), 6u);
}

// A fitted view fills the canvas in one direction and fits in the other.
void expectFits(BookAdapter& a, double canvasW, double canvasH) {
    // The tolerance of 1e-6 allows for rounding when page sizes are multiplied by the zoom.
    const double w = a.pageViewWidthDisp(), h = a.viewHeightDisp();
    EXPECT_LE(w, canvasW + 1e-6);
    EXPECT_LE(h, canvasH + 1e-6);
    // Without this check a zoom that is far too small would pass as well. On a 900 x 500 canvas a
    // view of 400 x 500 is fitted, as its height touches; one of 200 x 250 is not.
    EXPECT_TRUE(std::abs(w - canvasW) < 1e-6 || std::abs(h - canvasH) < 1e-6) << w << " x " << h;
}

TEST_F(BookPanelTest, FitZoomsEveryViewButTheEighteenPageOne) {
    auto panel = FX_AppBookPanel::newBookPanelFor(&window, bookOf(30));
    showCanvas(*panel, 900, 500);
    // Set before the fit, so that finding the same number afterwards shows that the fit passed
    // this adapter by.
    panel->adapterOf(6)->transform().zoom = 0.37;
    panel->zoomFitBookAll();
    // Just one of these adapters is active, so the loop also proves that the fit reaches those not
    // on show.
    for (int32_t m : {1, 2, 3, 4, 5}) {
        SCOPED_TRACE(m);
        expectFits(*panel->adapterOf(m), 900, 500);
    }
    EXPECT_EQ(panel->adapterOf(6)->transform().zoom, 0.37);
    // A whole book of thirty pages and one page do not fit at one zoom.
    EXPECT_NE(panel->adapterOf(1)->transform().zoom, panel->adapterOf(5)->transform().zoom);
}

TEST_F(BookPanelTest, AFitBeforeTheCanvasHasASizeKeepsTheZoomAndFitsAtTheFirstSize) {
    auto panel = FX_AppBookPanel::newBookPanelFor(&window, bookOf(3, 1));
    panel->activeAdapter()->view()->loadPages();
    EXPECT_EQ(panel->bookCanvas_w(), 0);
    const double before = panel->adapterOf(1)->transform().zoom;
    ASSERT_GT(before, 0);
    // With a canvas of width 0 there is no zoom to fit to. The panel keeps the old zoom and
    // remembers the request in fitPending.
    panel->zoomFitBookAll();
    EXPECT_EQ(panel->adapterOf(1)->transform().zoom, before);
    EXPECT_TRUE(panel->fitPending());
    // The resize in here carries out the remembered fit; the test does not call zoomFitBookAll
    // again.
    showCanvas(*panel, 640, 480);
    EXPECT_FALSE(panel->fitPending());
    for (int32_t m : {1, 2, 3, 4, 5}) {
        SCOPED_TRACE(m);
        EXPECT_GT(panel->adapterOf(m)->transform().zoom, 0);
        expectFits(*panel->adapterOf(m), 640, 480);
    }
    // The first size painted the canvas: grey around a white page.
    EXPECT_EQ(image(*panel).pixel(2, 2), qRgb(210, 210, 210));
    EXPECT_EQ(image(*panel).pixel(320, 240), qRgb(255, 255, 255));
}

TEST_F(BookPanelTest, TheBarsShowTheActiveAdaptersScrollRoundedHalfUp) {
    auto panel = FX_AppBookPanel::newBookPanelFor(&window, bookOf(1, 1));
    showCanvas(*panel, 600, 400);
    BookAdapter& a = *panel->activeAdapter();
    a.setView_XY_WH_Value();
    // A zoom at which the view is 1000 pixels wide.
    a.transform().zoom *= 1000.0 / a.pageViewWidthDisp();
    a.setView_XY_WH_Value();
    ASSERT_EQ(a.viewWidth(), 1000);
    ASSERT_EQ(a.canvasWidth(), 600);
    QScrollBar* bar = panel->scrollBarX()->scrollBar();
    struct Case {
        double scroll;
        int shown;
    };
    // A half goes up: 12.5 shows as 13 but 12.49 as 12. 399.5 becomes 400, the very end of the
    // bar's range.
    for (const Case c : {Case{12.5, 13}, Case{12.49, 12}, Case{0.0, 0}, Case{399.5, 400}}) {
        a.adapterBoundary().scrollX = c.scroll;
        // Asked by another adapter with other numbers: the active one counts.
        panel->adapterOf(5)->updateScrollBars();
        EXPECT_TRUE(bar->isEnabled());
        EXPECT_EQ(bar->minimum(), 0);
        // The range is what the canvas cannot show, 1000 - 600 = 400. The page step of 240 equals
        // 400 x 600 / 1000, the range times the share of the view that is visible.
        EXPECT_EQ(bar->maximum(), 400);
        EXPECT_EQ(bar->pageStep(), 240);
        EXPECT_EQ(bar->value(), c.shown) << c.scroll;
    }
    // A view no wider than the canvas: the bar is off.
    a.transform().zoom *= 600.0 / 1000.0;
    a.setView_XY_WH_Value();
    ASSERT_LE(a.viewWidth(), 600);
    panel->updateScrollBar_X();
    EXPECT_FALSE(bar->isEnabled());
}

TEST_F(BookPanelTest, TheBarsAreNamedAndReachTheFacade) {
    auto panel = FX_AppBookPanel::newBookPanelFor(&window, bookOf(1));
    auto* x = panel->scrollBarX();
    auto* y = panel->scrollBarY();
    EXPECT_EQ(x->label(), "X Scroll");
    EXPECT_EQ(x->eventId(), 320);
    EXPECT_EQ(x->scrollBar()->orientation(), Qt::Horizontal);
    EXPECT_EQ(y->label(), "Y Scroll");
    EXPECT_EQ(y->eventId(), 321);
    EXPECT_EQ(y->scrollBar()->orientation(), Qt::Vertical);
    ASSERT_EQ(panel->children().size(), 2u);
    EXPECT_EQ(panel->children()[0].get(), x);
    EXPECT_EQ(panel->children()[1].get(), y);
    x->setScrollX(0, 100, 0, 500);
    x->scrollBar()->setValue(30);
    // Checked first because front() needs a call to look at. Taking the first call, not the last,
    // also shows that setScrollX above recorded none of its own; only the bar's move to 30 did.
    ASSERT_FALSE(window.actions.calls.empty());
    EXPECT_EQ(window.actions.calls.front(), "scroll 30 77");
}

TEST_F(BookPanelTest, TheRefreshShowsTheBooksNewNameOnItsTab) {
    auto book = bookOf(1);
    book->name("First");
    auto panel = FX_AppBookPanel::newBookPanelFor(&window, book);
    QTabWidget tabs;
    // The tab widget keeps its own copy of the text, so a rename has to reach both the tab's label
    // and this copy.
    tabs.addTab(panel->tab(), QString::fromStdString(panel->tab()->label()));
    EXPECT_EQ(tabs.tabText(0), "First");
    EXPECT_EQ(panel->tab()->bookPanel(), panel.get());
    book->name("Renamed");
    panel->updateUI();
    EXPECT_EQ(panel->tab()->label(), "Renamed");
    EXPECT_EQ(tabs.tabText(0), "Renamed");
    tabs.removeTab(0);
    // removeTab leaves the page a child of the tab widget's inner stack. Detaching it keeps the
    // tab widget, which is destroyed before the panel, from deleting the panel's tab.
    panel->tab()->setParent(nullptr);
}

TEST_F(BookPanelTest, AdaptersKeptBeyondThePanelNoLongerPointAtIt) {
    auto panel = FX_AppBookPanel::newBookPanelFor(&window, bookOf(2));
    // These references keep one active and one inactive adapter alive past the panel, so both
    // kinds are seen to lose their link to it.
    Ref<BookAdapter> kept(panel->activeAdapter());
    Ref<BookAdapter> other(panel->adapterOf(4));
    auto watch = panel->watch();
    EXPECT_TRUE(watch.alive());
    panel.reset();
    EXPECT_FALSE(watch.alive());
    EXPECT_EQ(kept->parent(), nullptr);
    EXPECT_EQ(kept->bookPanel(), nullptr);
    EXPECT_EQ(kept->viewRoot(), nullptr);
    EXPECT_EQ(other->bookPanel(), nullptr);
    // Has no expectation of its own: it passes if the call returns although there is no panel left
    // to update.
    kept->updateScrollBars();
}

// The colours along a row of the shown panel, each run once.
std::vector<QRgb> runsAlong(const QImage& img, int y, int from, int to) {
    std::vector<QRgb> runs;
    for (int x = from; x < to; ++x) {
        // Forces the alpha to 255, as in the qRgb values it is compared with.
        const QRgb c = img.pixel(x, y) | 0xFF000000;
        if (runs.empty() || runs.back() != c) runs.push_back(c);
    }
    return runs;
}

TEST_F(BookPanelTest, TheShownPanelHasGreyAroundWhitePagesWithShadowsAndBothBars) {
    auto panel = FX_AppBookPanel::newBookPanelFor(&window, bookOf(2, 2));
    showCanvas(*panel, 600, 400);
    BookAdapter& a = *panel->activeAdapter();
    // Larger than the canvas both ways, scrolled to the left and the bottom.
    a.transform().zoom = 0.6;
    // The place has to be set before setView_XY_WH_Value, which uses it to position the view; the
    // bars and the paint then follow from that position.
    a.adapterBoundary().normX = 0;
    a.adapterBoundary().normY = 1;
    a.view()->loadPages();
    a.setView_XY_WH_Value();
    a.updateScrollBars();
    panel->repaint();
    panel->paintCanvas_FX();
    // The grab takes in the canvas and both bars. The canvas fills columns 0 to 599 and rows 0 to
    // 399, so the samples below stay within those.
    const QImage shot = panel->tab()->grab().toImage();
    // Saves the picture for a person to look at only if the variable is set; the checks do not
    // depend on it.
    if (const char* dir = std::getenv("ZARTO_SHOT_DIR")) shot.save(QString(dir) + "/31-bookpanel.png");
    EXPECT_TRUE(panel->scrollBarX()->scrollBar()->isEnabled());
    EXPECT_TRUE(panel->scrollBarY()->scrollBar()->isEnabled());
    // Across the pages: the view's gap, the first page, its shadow, the gap,
    // the second page, cut off by the canvas's edge.
    const QRgb gap = qRgb(220, 220, 220), white = qRgb(255, 255, 255), shadow = qRgb(160, 160, 160);
    EXPECT_EQ(runsAlong(shot, 200, 0, 600), (std::vector<QRgb>{gap, white, shadow, gap, white}));
    // Down the first page, its top scrolled away: page, the shadow below, the gap.
    std::vector<QRgb> down;
    // Column 150 runs through the first page. Scrolled to the bottom, it starts in the page and
    // ends in the gap beneath it.
    for (int y = 0; y < 400; ++y)
        if (down.empty() || down.back() != (shot.pixel(150, y) | 0xFF000000))
            down.push_back(shot.pixel(150, y) | 0xFF000000);
    EXPECT_EQ(down, (std::vector<QRgb>{white, shadow, gap}));
    // The bars stand right of and below the canvas.
    EXPECT_EQ(panel->scrollBarY()->fxNode()->geometry().left(), 600);
    EXPECT_EQ(panel->scrollBarX()->fxNode()->geometry().top(), 400);
}

}  // namespace
