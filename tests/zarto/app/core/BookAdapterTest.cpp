/*
 * Checks how a book adapter places, scrolls, paints, clones and describes the view it holds. Most
 * tests build a fresh AppFixture, put in a view of known size with sized(), choose a normalised
 * centre and then call setViewX or setView_XY_WH_Value to have the position worked out. Results
 * are read from the adapter's boundary, from the scroll bar values the panel records, or from the
 * call log of a recording context. Sizes and zooms are picked so that the expected pixels can be
 * worked out by hand.
 */
#include "zarto/app/core/BookAdapter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "support/AppStandIns.h"
#include "support/RecordingContext.h"
#include "zarto/app/core/AbsBookView.h"
#include "zarto/app/core/BookView.h"
#include "zarto/app/core/PageView.h"
#include "zarto/doc/core/part/Cell.h"
#include "zarto/sys/util/TabbedStream.h"
#include "zarto/tool/sel/BookSelection.h"

using namespace zarto::doc::core;
using zarto::app::core::AbsBookView;
using zarto::app::core::BookAdapter;
using zarto::test::AppFixture;
using zarto::test::RecordingBookPanel;
using zarto::test::RecordingContext;

namespace {

// A view of a fixed extent in points, so that placements are plain numbers.
class SizedView : public AbsBookView {
public:
    // The boundary is fixed here and does not depend on any page, so the extent stays w by h
    // whatever book the fixture holds.
    SizedView(double w, double h) { boundary(makeRef<RectBoundary>(this, 0, 0, w, h)); }
    void loadPages() override {}
    int32_t lowerPageNum() const override { return 0; }
    int32_t upperPageNum() const override { return 0; }
    int32_t viewType() const override { return 0; }
    double xPage(const CorePage&) const override { return 0; }
    double x2Page(const CorePage&) const override { return 0; }
    double yPage(const CorePage&) const override { return 0; }
    double y2Page(const CorePage&) const override { return 0; }
    void paintSelf(zarto::sys::central::AbsGraphicContext& gc, const RectDouble&) override {
        // The cast holds only because these tests paint into a RecordingContext; painting this
        // view into another kind of context would be undefined behaviour.
        static_cast<RecordingContext&>(gc).note("view");
    }
    // No clone can be made of this view, so the clone test installs a real page view instead.
    Ref<CoreComponent> newClone() const override { return nullptr; }
};

// Installs a view of w by h points at zoom 1 on a canvas of cw by ch pixels.
void sized(AppFixture& f, double w, double h, double cw, double ch) {
    // Emptied first, so that the sized view is the only child.
    f.adapter->children().removeAll();
    f.adapter->view(makeRef<SizedView>(w, h));
    // With zoom 1 a point is a pixel; at 0.75 a view of 400 points would cover 300 pixels and the
    // expected numbers below would not hold.
    f.adapter->transform().zoom = 1.0;
    f.panel->canvasW = cw;
    f.panel->canvasH = ch;
}

}  // namespace

// A view narrower than the canvas gets equal margins: (1000 - 400) / 2 = 300 on the left, so it
// ends at 700. The normalised centre must play no part in that, even outside 0 to 1.
TEST(BookAdapter, ANarrowViewIsCentredAndNeverScrolled) {
    for (double nx : {-1.0, 0.0, 0.3, 0.5, 1.0, 2.0}) {
        AppFixture f;
        sized(f, 400, 100, 1000, 100);
        f.adapter->adapterBoundary().normX = nx;
        f.adapter->setViewX();
        const auto& b = f.adapter->adapterBoundary();
        EXPECT_EQ(b.x(), 300.0) << nx;
        EXPECT_EQ(b.x2(), 700.0) << nx;
        EXPECT_EQ(b.scrollX, 0.0) << nx;
        // Saving reads the centre back from the placement, so whatever value went in, the middle
        // of a centred view, 0.5, comes out.
        f.adapter->saveNormX();
        EXPECT_EQ(b.normX, 0.5) << nx;
    }
}

TEST(BookAdapter, AWideViewScrollsTheNormalisedPointUnderTheCentreWithinRange) {
    struct Case {
        double normX, scrollX;
    };
    for (Case c : {Case{0.5, 500}, Case{0.0, 0}, Case{-0.2, 0}, Case{1.0, 1000}, Case{1.7, 1000}, Case{0.25, 0},
                   Case{0.75, 1000}, Case{0.6, 700}}) {
        AppFixture f;
        sized(f, 2000, 100, 1000, 100);
        f.adapter->adapterBoundary().normX = c.normX;
        f.adapter->setViewX();
        EXPECT_EQ(f.adapter->adapterBoundary().scrollX, c.scrollX) << c.normX;
        // The view's left edge is the scroll negated: scrolled by 700, it starts 700 pixels left
        // of the canvas.
        EXPECT_EQ(f.adapter->adapterBoundary().x(), -c.scrollX) << c.normX;
    }
}

TEST(BookAdapter, AScrollBarValueIsStoredUnclampedUntilTheNextPlacement) {
    AppFixture f;
    sized(f, 2000, 100, 1000, 100);
    f.adapter->setViewX();
    // 1500 is past the limit of 1000, yet it is kept and the normalised centre follows it.
    f.adapter->xValueNew(1500);
    auto& b = f.adapter->adapterBoundary();
    EXPECT_EQ(b.scrollX, 1500.0);
    EXPECT_EQ(b.normX, 1.0);  // (500 + 1500) / 2000
    EXPECT_EQ(b.x(), -1500.0);
    // Placing again starts from the saved centre: 1.0 * 2000 - 500 = 1500, which is now cut back
    // to 1000.
    f.adapter->setViewX();
    EXPECT_EQ(b.scrollX, 1000.0);
}

TEST(BookAdapter, VerticalPlacementFollowsTheSameRules) {
    AppFixture f;
    sized(f, 100, 3000, 100, 1000);
    f.adapter->adapterBoundary().normY = 0.5;
    f.adapter->setView_XY_WH_Value();
    // A reference, not a copy, so the check after yValueNew sees the changed centre.
    const auto& b = f.adapter->adapterBoundary();
    EXPECT_EQ(b.scrollY, 1000.0);
    EXPECT_EQ(b.y(), -1000.0);
    EXPECT_EQ(b.h(), 3000.0);
    f.adapter->yValueNew(200);
    // Half the canvas plus the scroll, 500 + 200, over the height of 3000. The quotient has no
    // exact binary form, hence the comparison with a tolerance.
    EXPECT_DOUBLE_EQ(b.normY, 700.0 / 3000.0);
}

TEST(BookAdapter, ScrollBarsGetWholePixelsAndANegativeCanvasCountsAsNone) {
    AppFixture f;
    sized(f, 1000.5, 399.5, -20, 300);
    // The centre at the very end asks for 399.5 - 150 = 249.5, which is cut back to the largest
    // scroll, 99.5. The vertical offset below is that value rounded.
    f.adapter->adapterBoundary().normY = 1.0;
    f.adapter->setView_XY_WH_Value();
    f.adapter->updateScrollBars();
    ASSERT_EQ(f.panel->barsX.size(), 1u);
    ASSERT_EQ(f.panel->barsY.size(), 1u);
    EXPECT_EQ(f.panel->barsX[0].canvas, 0);
    EXPECT_EQ(f.panel->barsX[0].view, 1001);   // halves go up
    EXPECT_EQ(f.panel->barsY[0].offset, 100);  // 399.5 - 300 = 99.5
    EXPECT_EQ(f.panel->barsY[0].canvas, 300);
    EXPECT_EQ(f.panel->barsY[0].view, 400);
}

// 10^13 does not fit a 32-bit count, whose largest value is 2147483647. The counts must stop
// there, because converting such a double to int32_t directly is undefined. The canvas does not
// depend on the zoom and keeps its 800.
TEST(BookAdapter, PixelCountsSaturateAtAnExtremeZoom) {
    AppFixture f;
    sized(f, 1000, 1000, 800, 600);
    f.adapter->transform().zoom = 1e10;  // 10^13 pixels
    f.adapter->setView_XY_WH_Value();
    EXPECT_EQ(f.adapter->viewWidth(), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(f.adapter->viewHeight(), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(f.adapter->canvasWidth(), 800);
}

TEST(BookAdapter, FitToTheBookTakesTheTighterDirectionAtTheUnzoomedExtent) {
    struct Case {
        double w, h, cw, ch, fit;
    };
    // The fit is the smaller of canvas over view in the two directions. The first case gives 1300
    // / 650 = 2 and 830 / 830 = 1, so 1; the last gives 500 / 1000 = 0.5 and 500 / 500 = 1, so
    // 0.5.
    for (Case c : {Case{650, 830, 1300, 830, 1.0}, Case{650, 830, 650, 1660, 1.0}, Case{1000, 500, 500, 500, 0.5}}) {
        AppFixture f;
        sized(f, c.w, c.h, c.cw, c.ch);
        f.adapter->transform().zoom = 3.0;  // the current zoom plays no part
        EXPECT_EQ(f.adapter->zoomValueToFitBook(), c.fit);
    }
}

TEST(BookAdapter, ANewAdapterStartsAtThreeQuartersCentred) {
    RecordingBookPanel panel;
    // The panel needs its book before the adapter is made, as the adapter is expected to answer
    // with that same book.
    panel.shown = CoreBook::brandNew();
    auto a = BookAdapter::pageViewAdapter(panel);
    EXPECT_EQ(a->transform().zoom, 0.75);
    EXPECT_EQ(a->adapterBoundary().normX, 0.5);
    EXPECT_EQ(a->adapterBoundary().normY, 0.5);
    EXPECT_EQ(a->book(), panel.shown.get());
    ASSERT_TRUE(a->tool());
    EXPECT_EQ(a->tool()->currentTip(), a->tool()->defaultTip());
    EXPECT_EQ(a->tool()->currentTip()->shortName(), "BookSelection");
    MatrixStack s;
    const int32_t top = s.top();
    a->setTransformChild(s);
    // Two levels go on the stack for the children, and the reset has to take off both, or whatever
    // paints next would inherit them.
    EXPECT_EQ(s.top(), top + 2);
    a->resetTransformChild(s);
    EXPECT_EQ(s.top(), top);
}

TEST(BookAdapter, TheSixFactoriesMakeTheViewModesInPanelOrder) {
    RecordingBookPanel panel;
    panel.shown = CoreBook::brandNew();
    panel.makeAdapters();
    const int32_t types[] = {1, 2, 3, 4, 5, 6};
    // In panel order like the types. An entry is compared only when the view is a PageView; any
    // other view just has to be a BookView.
    const int32_t pages[] = {1, 2, 4, 8, 0, 18};
    ASSERT_EQ(panel.adapters.size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        AbsBookView* v = panel.adapters[i]->view();
        ASSERT_TRUE(v);
        EXPECT_EQ(v->viewType(), types[i]);
        EXPECT_EQ(v->adapter(), panel.adapters[i].get());
        EXPECT_EQ(v->parent(), panel.adapters[i].get());
        if (auto* pv = dynamic_cast<zarto::app::core::PageView*>(v))
            EXPECT_EQ(pv->pagesShown(), pages[i]);
        else
            EXPECT_TRUE(dynamic_cast<zarto::app::core::BookView*>(v)) << i;
        // Each mode has its own tool and tips.
        for (size_t j = 0; j < i; ++j) EXPECT_NE(panel.adapters[i]->tool(), panel.adapters[j]->tool());
    }
}

TEST(BookAdapter, PaintsInItsFixedOrderWithTheStackAndClipsBalanced) {
    // A tip that notes its painting calls in the context.
    struct PaintingTip : zarto::test::RecordingTip {
        void prePaint(GraphicContext& gc, const RectDouble&) override { note(gc, "prePaint"); }
        void postPaint(GraphicContext& gc) override { note(gc, "postPaint"); }
        void paint(zarto::sys::central::AbsGraphicContext& gc, const RectDouble&) override { note(gc, "overlay"); }
        static void note(zarto::sys::central::AbsGraphicContext& gc, const char* what) {
            auto& r = static_cast<RecordingContext&>(gc);
            // The stack depth is noted with the name, so the expected list also proves that these
            // three calls run outside the adapter's own levels.
            r.note(std::string(what) + " " + std::to_string(r.stack().top()));
        }
    };
    for (bool chains : {false, true}) {
        AppFixture f;
        sized(f, 400, 400, 1000, 1000);
        f.adapter->setView_XY_WH_Value();
        f.window.chainsOn = chains;
        f.window.outlineOn = true;
        f.window.markersOn = true;
        auto tip = makeRef<PaintingTip>();
        f.tool().push(*tip);
        RecordingContext gc(f.adapter->tranDisp());
        const int32_t top = gc.stack().top();
        f.adapter->paint(gc, RectDouble(0, 0, 1000, 1000));
        // The window's toggles must reach the context; guides were left off in the window and so
        // stay off here.
        EXPECT_TRUE(gc.outline());
        EXPECT_TRUE(gc.paragMarker());
        EXPECT_FALSE(gc.partGuidline());
        // The chain connectors, when on, paint between the view and the
        // removal of the adapter's levels.
        std::vector<std::string> seen, chainCalls;
        bool inChains = false;
        for (const auto& c : gc.calls) {
            if (c == "fillRectDisp") continue;
            // The order in this loop matters: the reset ends the chain stretch before it is
            // sorted, and "view" opens it only after it is sorted, so both land in the fixed list.
            // Fills are skipped because their number is not under test.
            if (c == "resetTransformChild Book Adapter") inChains = false;
            (inChains ? chainCalls : seen).push_back(c);
            if (c == "view") inChains = true;
        }
        const std::vector<std::string> expected = {"prePaint " + std::to_string(top),
                                                   "setTransformChild Book Adapter",
                                                   "view",
                                                   "resetTransformChild Book Adapter",
                                                   "pushClip BookAdapter",
                                                   "overlay " + std::to_string(top),
                                                   "postPaint " + std::to_string(top),
                                                   "popClip BookAdapter"};
        EXPECT_EQ(seen, expected) << chains;
        // A clip pushed between the view and the reset is taken as the sign of chain painting, and
        // must be there exactly when the toggle is on.
        const bool clipped = std::any_of(chainCalls.begin(), chainCalls.end(),
                                         [](const std::string& c) { return c.rfind("pushClip ", 0) == 0; });
        EXPECT_EQ(chains, clipped);
        EXPECT_EQ(gc.stack().top(), top);
        EXPECT_TRUE(gc.clips.empty());
    }
}

TEST(BookAdapter, TheViewIsPaintedOnlyWhereTheDirtyAreaMeetsIt) {
    AppFixture f;
    sized(f, 400, 400, 1000, 1000);  // on the canvas at 300..700
    f.adapter->setView_XY_WH_Value();
    RecordingContext gc(f.adapter->tranDisp());
    f.adapter->paint(gc, RectDouble(0, 0, 200, 200));
    EXPECT_TRUE(gc.callsStarting("view").empty());
    // A second context starts with an empty log, so the count of one belongs to this paint alone.
    // The area overlaps the view from 650 to 700.
    RecordingContext gc2(f.adapter->tranDisp());
    f.adapter->paint(gc2, RectDouble(650, 650, 900, 900));
    EXPECT_EQ(gc2.callsStarting("view").size(), 1u);
}

// Each paint works out the pages' places afresh: pages moved between two
// paints (the book's columns changed) paint where a first paint of the new
// arrangement puts them.
TEST(BookAdapter, APaintAfterThePagesMovedShowsThemWhereTheyAreNow) {
    const auto fills = [](AppFixture& f) {
        RecordingContext gc(f.adapter->tranDisp());
        // The dirty area is far larger than the pages, so none is left out for lying outside it.
        f.adapter->paint(gc, RectDouble(-1e6, -1e6, 1e6, 1e6));
        std::vector<std::array<double, 4>> out;
        for (const RectDouble& r : gc.filled) out.push_back({r.x, r.y, r.x2, r.y2});
        return out;
    };
    AppFixture moved;
    moved.columns(1);
    moved.bookView();
    const auto before = fills(moved);
    moved.columns(3);
    const auto after = fills(moved);
    AppFixture fresh;
    fresh.columns(3);
    fresh.bookView();
    // Without this, the comparison below could pass even if changing the columns moved nothing.
    EXPECT_NE(before, after);
    EXPECT_EQ(after, fills(fresh));
}

TEST(BookAdapter, AClonedAdapterKeepsZoomAndPlaceAndItsToolDoesNothing) {
    AppFixture f;
    f.pageView(1, 1, 1);
    f.adapter->transform().zoom = 2.0;
    f.adapter->adapterBoundary().normX = 0.3;
    auto copy = cloneOf(*f.adapter);
    EXPECT_EQ(copy->transform().zoom, 2.0);
    EXPECT_EQ(copy->adapterBoundary().normX, 0.3);
    ASSERT_TRUE(copy->view());
    EXPECT_NE(copy->view(), f.adapter->view());
    // The copy belongs to no panel, which is why its tool must cope without one.
    EXPECT_EQ(copy->bookPanel(), nullptr);
    ASSERT_TRUE(copy->tool());
    // A tool outside an adapter chain: no tips, no stack, nothing happens.
    copy->tool()->undoAction();
    copy->tool()->redoAllAction();
    copy->takeFocus22();
    EXPECT_FALSE(copy->tool()->needSave());
    EXPECT_TRUE(copy->tool()->opManAtTop());
    // The original's undo stack must not notice what was asked of the copy's tool.
    EXPECT_EQ(f.opMan().count(), 0);
}

TEST(BookAdapter, DebugTextGivesTheViewTheScrollAndThePlaceOnTheCanvas) {
    AppFixture f;
    sized(f, 2000, 100, 1000, 100);
    f.adapter->adapterBoundary().normX = 0.5;
    f.adapter->setView_XY_WH_Value();
    zarto::sys::util::TabbedStream s;
    f.adapter->printBoundary(s);
    // View 2000 x 100 at zoom 1 (dpp 1): the canvas of 1000 shows its middle,
    // scrolled by 500; the view stands at 0 on the canvas, 2000 wide. The
    // rectangles in their own text form, the transform in its own.
    const std::string expected =
        "[Page View FORM][0.00000000000000000000, 0.00000000000000000000, 2000.00000000000000000000, "
        "100.00000000000000000000 W 2000.00000000000000000000 H 100.00000000000000000000]\r"
        "[Page View DISP][0.00000000000000000000, 0.00000000000000000000, 2000.00000000000000000000, "
        "100.00000000000000000000 W 2000.00000000000000000000 H 100.00000000000000000000]\r"
        "Scroll X = 500.00 - Scroll Y = 0.00 - Tran: dpp = 1.0 reduction = 0.96 zoom = 1.0 affine = 1.0\r"
        "[Viewport DISP][0.00000000000000000000, 0.00000000000000000000, 2000.00000000000000000000, "
        "100.00000000000000000000 W 2000.00000000000000000000 H 100.00000000000000000000]";
    EXPECT_EQ(s.toString(), expected);
}

TEST(BookAdapter, DebugTextWithoutAViewGivesTheScrollAndThePlace) {
    RecordingBookPanel panel;
    BookAdapter a;
    a.bookPanel(&panel);
    zarto::sys::util::TabbedStream s;
    s.level = 1;
    a.printBoundary(s);
    // Both page view lines drop out without a view, and the place is all zeros because nothing was
    // placed. The indent of level 1 shows after the line break but not before the first line.
    EXPECT_EQ(s.toString(),
              "Scroll X = 0.00 - Scroll Y = 0.00 - Tran: dpp = 1.0 reduction = 0.96 zoom = 0.75 affine = 1.0\r"
              "  [Viewport DISP][0.00000000000000000000, 0.00000000000000000000, 0.00000000000000000000, "
              "0.00000000000000000000 W 0.00000000000000000000 H 0.00000000000000000000]");
}

// The view is the adapter's child as it stands: a child put in or taken out
// past view() is what the next question sees.
TEST(BookAdapter, TheViewIsTheChildItHoldsNow) {
    BookAdapter a;
    auto first = makeRef<SizedView>(10, 10);
    auto second = makeRef<SizedView>(20, 20);
    a.view(first);
    EXPECT_EQ(a.view(), first.get());
    a.children().removeAll();
    EXPECT_EQ(a.view(), nullptr);
    a.view(first);
    // Added past view() while the first is in place, the second view becomes the answer.
    a.add(Ref<DocComposite>(second));
    EXPECT_EQ(a.view(), second.get());
    // A cell is a child but no book view, so the answer is null; it does not fall back to the view
    // put in earlier.
    a.add(makeRef<Cell>());
    EXPECT_EQ(a.view(), nullptr);
    a.view(second);
    EXPECT_EQ(a.view(), second.get());
}
