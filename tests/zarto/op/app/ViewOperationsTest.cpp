// The view, pan, zoom and book layout operations, driven through the tip's
// commands on a book panel with its six adapters.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

#include "support/AppStandIns.h"
#include "zarto/app/core/AbsBookView.h"
#include "zarto/app/core/BookAdapter.h"
#include "zarto/doc/core/part/Cell.h"
#include "zarto/doc/core/part/RectPart.h"
#include "zarto/doc/core/style/AbsPageSizeStyle.h"
#include "zarto/doc/core/style/BookStyle.h"
#include "zarto/doc/core/tree/CorePage.h"
#include "zarto/op/app/PageGoToOperation.h"
#include "zarto/op/app/PageModeOperation.h"
#include "zarto/op/app/PanXOperation.h"
#include "zarto/op/app/PanYOperation.h"
#include "zarto/op/app/WindowResizedHeightOperation.h"
#include "zarto/op/app/ZoomOperation.h"

using namespace zarto::doc::core;
using zarto::app::core::BookAdapter;
using zarto::sys::actions::Tooltip;

namespace {

// A package panel > book panel with six adapters, in view mode `mode`.
struct Panel {
    // The order matters: window, package, root and canvas size are set before the adapters are
    // made, and adapter() can be used only once the panel has an active one. Pages are then loaded
    // before the scroll values are worked out from them.
    explicit Panel(int pages = 20, int32_t mode = 1) {
        book = CoreBook::brandNew();
        for (int i = 0; i < pages; ++i) book->addNewPage();
        panel = makeRef<zarto::test::RecordingBookPanel>();
        panel->shown = book;
        panel->window = &window;
        panel->pack = &pack;
        panel->root = &root;
        // The fit and centring figures in the tests below rest on this canvas of 1000 by 800.
        panel->canvasW = 1000;
        panel->canvasH = 800;
        window.root = &root;
        panel->makeAdapters();
        panel->setView(mode);
        adapter().view()->loadPages();
        adapter().setView_XY_WH_Value();
    }
    BookAdapter& adapter() const { return *panel->active; }
    Tooltip& tip() const { return *adapter().tool()->currentTip(); }
    zarto::op::core::OperationsManager& opMan() const { return *pack.manager; }
    double zoom() const { return adapter().transform().zoom; }
    int32_t start() const { return panel->start; }
    zarto::app::core::AbsBookView& view() const { return *adapter().view(); }

    zarto::test::RecordingWindow window;
    zarto::test::RecordingRootPanel root;
    zarto::test::RecordingPackagePanel pack;
    Ref<CoreBook> book;
    // Declared last, so this Ref is dropped first, while the window, root and package panel that
    // the panel points to still exist.
    Ref<zarto::test::RecordingBookPanel> panel;
};

}  // namespace

// The starting zoom is 0.75 and a step multiplies by 1.25: 0.75 * 1.25 = 0.9375, and four steps
// give 0.75 * 2.44140625 = 1.8310546875. These values are exact in binary, so they can be compared
// without a tolerance.
TEST(ZoomOperation, StepsMultiplyAndUndoRestoresTheStoredValuesExactly) {
    Panel p;
    // Off the middle on purpose: a zoom that put the centre back to 0.5 would go unnoticed if it
    // started there.
    p.adapter().adapterBoundary().normX = 0.3;
    p.tip().zoomInAction();
    EXPECT_EQ(p.zoom(), 0.9375);
    EXPECT_EQ(p.adapter().adapterBoundary().normX, 0.3);  // the centre stays
    p.tip().zoomOutAction();
    EXPECT_EQ(p.zoom(), 0.75);
    Panel q;
    for (int i = 0; i < 4; ++i) q.tip().zoomInAction();
    EXPECT_EQ(q.zoom(), 1.8310546875);
    EXPECT_EQ(q.opMan().count(), 4);
    for (int i = 0; i < 4; ++i) q.tip().undoAction();
    EXPECT_EQ(q.zoom(), 0.75);
    q.tip().redoAction();
    EXPECT_EQ(q.zoom(), 0.9375);
    // Zooming changes how the book is seen, not the book, so it must not ask for a save.
    EXPECT_FALSE(q.opMan().isModified());
    // The view was laid out for the new zoom and the bars were set.
    EXPECT_FALSE(q.panel->barsX.empty());
    EXPECT_GT(q.panel->paints, 0);
}

TEST(ZoomOperation, AZoomThatIsNotFiniteOrNotAboveZeroMakesNoOperation) {
    // NaN needs its own case: a test such as z <= 0 is false for it and would let it through.
    const double bad[] = {0.0, -0.5, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN(),
                          -std::numeric_limits<double>::infinity()};
    for (double z : bad) {
        // A fresh panel for each value, so that the count of zero and the untouched 0.75 belong to
        // that value alone.
        Panel p;
        p.tip().zoomAction(z);
        EXPECT_EQ(p.opMan().count(), 0) << z;
        EXPECT_EQ(p.zoom(), 0.75) << z;
    }
    // A fit before the canvas has a size.
    Panel p;
    p.panel->canvasW = 0;
    p.panel->canvasH = 0;
    p.tip().fitBookAction();
    EXPECT_EQ(p.opMan().count(), 0);
    EXPECT_EQ(p.zoom(), 0.75);
    // A typed factor is applied unchanged.
    p.tip().zoomAction(7.0);
    // No upper limit is put on a typed zoom.
    EXPECT_EQ(p.zoom(), 7.0);
}

TEST(ZoomOperation, FitBookRecordsTheFitZoom) {
    Panel p(20, 5);
    const double fit = p.adapter().zoomValueToFitBook();
    p.tip().fitBookAction();
    EXPECT_EQ(p.zoom(), fit);
    // The fitted view fills the canvas in its tighter direction.
    EXPECT_TRUE(std::abs(p.adapter().pageViewWidthDisp() - 1000) < 1e-6 ||
                std::abs(p.adapter().viewHeightDisp() - 800) < 1e-6);
}

// The fit is the smaller of the two ratios of canvas to page, with a page gap counted on both
// sides. For a portrait page on this wide canvas the height is the tighter direction.
TEST(ZoomOperation, FitPageCentresAFittingViewAndTakesThePageMiddleOtherwise) {
    Panel p(20, 1);
    const CorePage& page = p.view().pageAt(0);
    const double pw = p.book->pageSizeStyle->pWidth(), ph = p.book->pageSizeStyle->pHeight();
    const double g = p.book->bookStyle->pageGap();
    auto op = zarto::op::app::ZoomOperation::zoomFitPageAction(p.tip(), page);
    ASSERT_TRUE(op);
    EXPECT_DOUBLE_EQ(op->newZoom(), std::min((1000 / 1.72) / (2 * g + pw), (800 / 1.72) / (2 * g + ph)));
    // At the fitted zoom the single page lies wholly inside the canvas, so both centres are 0.5
    // instead of being taken from the page's place.
    EXPECT_EQ(op->newNx(), 0.5);
    EXPECT_EQ(op->newNy(), 0.5);
    // In the whole-book view of one column the view is far higher than the panel.
    Panel b(20, 5);
    auto fit = zarto::op::app::ZoomOperation::zoomFitPageAction(b.tip(), b.view().pageAt(7));
    ASSERT_TRUE(fit);
    const double vh = b.view().boundary().h();
    EXPECT_DOUBLE_EQ(fit->newNy(), ((ph + g) / 2) / vh);
    EXPECT_EQ(fit->newNx(), 0.5);
    // Before layout there is no fit.
    b.panel->canvasW = 0;
    EXPECT_FALSE(zarto::op::app::ZoomOperation::zoomFitPageAction(b.tip(), b.view().pageAt(0)));
}

TEST(ZoomOperation, FitSelectionFillsThePanelWithTheFramedPartAndCentresIt) {
    Panel p(20, 1);
    // Corners, not a size: the part reaches from (100, 100) to (200, 150) and is 100 by 50.
    auto part = RectPart::brandNew(100, 100, 200, 150);
    p.view().pageAt(0).add(part);
    // The selection's frame: 8 pixels around the part on every side.
    auto framed = [&part] {
        // Read from the part at each call, because its place on the screen changes with zoom and
        // scrolling. The margin of 8 stays the same at any zoom.
        RectDouble r = part->rectMidderDispYesRotation();
        return RectDouble(r.x - 8, r.y - 8, r.x2 + 8, r.y2 + 8);
    };
    // The operation receives the frame as it stands before the zoom; the checks below measure it
    // again afterwards.
    auto op = zarto::op::app::ZoomOperation::zoomFitSelectionAction(p.tip(), *part, framed());
    ASSERT_TRUE(op);
    p.opMan().exec(op);
    const RectDouble after = framed();
    // Twice as wide as high against 1000 x 800: the width is the tighter.
    EXPECT_NEAR(after.w, 1000, 1e-6);
    EXPECT_LT(after.h, 800);
    // The view is far larger than the panel now: the part's middle is at the panel's middle.
    EXPECT_NEAR((after.x + after.x2) / 2, 500, 1e-6);
    EXPECT_NEAR((after.y + after.y2) / 2, 400, 1e-6);
    EXPECT_FALSE(p.opMan().isModified());
    p.opMan().undo();
    EXPECT_EQ(p.zoom(), 0.75);

    // A part of no width fits by its height; one of no extent has no fit.
    part->boundary().rect(makeRef<RectDouble>(100, 100, 100, 150));
    auto upright = zarto::op::app::ZoomOperation::zoomFitSelectionAction(p.tip(), *part, framed());
    ASSERT_TRUE(upright);
    p.opMan().exec(upright);
    // With no width to scale, the height alone decides: 50 units are stretched to 800 - 16 = 784
    // pixels.
    EXPECT_NEAR(framed().h, 800, 1e-6);
    part->boundary().rect(makeRef<RectDouble>(100, 100, 100, 100));
    // The bare rectangle is passed without its margin, so there is no extent in either direction
    // to scale.
    EXPECT_FALSE(
        zarto::op::app::ZoomOperation::zoomFitSelectionAction(p.tip(), *part, part->rectMidderDispYesRotation()));
}

TEST(PageModeOperation, KeepsModesNotPageNumbers) {
    Panel p(20, 1);
    p.view().pageGoTo(5);
    ASSERT_EQ(p.start(), 5);
    p.tip().fourPageModeAction();
    ASSERT_EQ(p.opMan().count(), 1);
    EXPECT_EQ(p.view().viewType(), 3);
    // Four pages are shown as a group, and page 5 belongs to the group of 4 to 7, so the first
    // page shown becomes 4.
    EXPECT_EQ(p.start(), 4);
    EXPECT_TRUE(p.tip().isFourPageMode());
    p.tip().undoAction();
    EXPECT_EQ(p.view().viewType(), 1);
    // The undo brings back the mode but not the page: 5 was not stored, so the view stays at 4.
    EXPECT_EQ(p.start(), 4);
    p.tip().redoAction();
    EXPECT_EQ(p.view().viewType(), 3);
    EXPECT_FALSE(p.opMan().isModified());
    EXPECT_GT(p.panel->wholeRepaints, 0);
}

TEST(PageModeOperation, EachCommandAsksForItsCode) {
    const std::pair<void (Tooltip::*)(), int32_t> cases[] = {
        {&Tooltip::pageModeAction, 1},      {&Tooltip::twoPageModeAction, 2}, {&Tooltip::fourPageModeAction, 3},
        {&Tooltip::eightPageModeAction, 4}, {&Tooltip::bookModeAction, 5},    {&Tooltip::eighteenPageModeAction, 6}};
    for (auto [command, code] : cases) {
        // Starts in a mode other than the one asked for, so that the change can be seen in the
        // view type.
        Panel p(30, code == 1 ? 2 : 1);
        (p.tip().*command)();
        auto* op = dynamic_cast<zarto::op::app::PageModeOperation*>(&p.opMan().at(0));
        ASSERT_TRUE(op) << code;
        EXPECT_EQ(op->newMode(), code);
        EXPECT_EQ(p.view().viewType(), code);
        // Only code 5 counts as book mode; the other five count as page modes.
        EXPECT_EQ(p.tip().isBookMode(), code == 5);
        EXPECT_EQ(p.tip().isPageMode(), code != 5);
    }
}

TEST(PageScrollOperation, StepsAreRecordedAndUndoneToTheSavedPage) {
    struct Case {
        int32_t mode, from;
        void (Tooltip::*command)();
        int32_t to;
    };
    // Mode 3 shows four pages, so the last group of 20 starts at 16, while the small step moves by
    // two: 2 goes to 4, and 1 stops at 0 instead of -1. Mode 5 shows the whole book and has
    // nowhere to go.
    const Case cases[] = {
        {1, 5, &Tooltip::pageRightAction, 6},    {1, 5, &Tooltip::pageLeftAction, 4},
        {3, 8, &Tooltip::pageFirstAction, 0},    {3, 0, &Tooltip::pageLastAction, 16},
        {1, 0, &Tooltip::pageLeftAction, 0},     {3, 1, &Tooltip::pageMinLeftAction, 0},
        {3, 2, &Tooltip::pageMinRightAction, 4}, {5, 0, &Tooltip::pageRightAction, 0},
        {5, 0, &Tooltip::pageLastAction, 0},
    };
    for (const Case& c : cases) {
        Panel p(20, c.mode);
        // Set directly, so it may lie inside a group, as 1 and 2 do in mode 3. The undo must
        // return to that exact number and not to the start of its group.
        p.panel->start = c.from;
        (p.tip().*c.command)();
        // One operation is recorded even where the page does not change, as in a step left from
        // page 0.
        EXPECT_EQ(p.opMan().count(), 1) << c.mode << " " << c.from;
        EXPECT_EQ(p.start(), c.to) << c.mode << " " << c.from;
        p.tip().undoAction();
        EXPECT_EQ(p.start(), c.from) << c.mode << " " << c.from;
        p.tip().redoAction();
        EXPECT_EQ(p.start(), c.to) << c.mode << " " << c.from;
        EXPECT_FALSE(p.opMan().isModified());
    }
}

TEST(PageScrollOperation, TheMinimumStepRightIsUnboundedAndLeftStopsAtPageZero) {
    Panel p(6, 4);  // two rows of four pages: a step of two rows
    for (int i = 0; i < 4; ++i) p.tip().pageMinRightAction();
    EXPECT_EQ(p.start(), 8);  // past the six pages of the book
    // Each step is two pages, so four of them lead from 8 back to 0; the fifth finds nothing to
    // the left and stays there.
    for (int i = 0; i < 5; ++i) p.tip().pageMinLeftAction();
    EXPECT_EQ(p.start(), 0);
}

TEST(PageGoToOperation, GoesToTheGroupOfThePageAndBack) {
    Panel p(20, 3);
    p.panel->start = 8;
    // Built and run by hand, not through the manager, which is why the manager's count stays at
    // zero at the end. Page 6 lies in the group of 4 to 7, so the view starts at 4.
    auto op = zarto::op::app::PageGoToOperation(p.tip(), 6);
    op.exec();
    EXPECT_EQ(p.start(), 4);
    op.undo();
    EXPECT_EQ(p.start(), 8);
    EXPECT_EQ(p.opMan().count(), 0);
}

TEST(PanOperation, AScrollBarGestureIsOnePanUndoneToItsStart) {
    Panel p(20, 5);  // the whole book: far higher than the canvas
    p.tip().zoomAction(2.0);
    const int32_t before = p.opMan().count();
    // The place the gesture starts from. The last undo must come back to 10, not to 40, the first
    // position the gesture reached.
    p.adapter().yValueNew(10);
    p.tip().scrollY(40);
    // The operation still open for the gesture. Later positions are written into it and run again,
    // so dragging does not add a record for each movement.
    auto* op = p.adapter().tool()->yPanOp();
    ASSERT_TRUE(op);
    for (double v : {80.0, 150.0, 200.0}) {
        op->newY(v);
        op->midExecContinue();
    }
    EXPECT_EQ(p.opMan().count(), before + 1);
    EXPECT_EQ(p.adapter().adapterBoundary().scrollY, 200.0);
    // A second gesture; its undo returns to where the first ended.
    p.tip().scrollY(300);
    EXPECT_EQ(p.opMan().count(), before + 2);
    p.tip().undoAction();
    EXPECT_EQ(p.adapter().adapterBoundary().scrollY, 200.0);
    p.tip().undoAction();
    EXPECT_EQ(p.adapter().adapterBoundary().scrollY, 10.0);
    p.tip().redoAction();
    EXPECT_EQ(p.adapter().adapterBoundary().scrollY, 200.0);
    EXPECT_FALSE(p.opMan().isModified());
}

TEST(PanOperation, HorizontalPansRememberTheNormalisedCentre) {
    Panel p(20, 2);
    p.tip().zoomAction(4.0);
    const double vw = p.adapter().pageViewWidthDisp();
    // The view must be wider than the canvas, or there would be nothing to scroll sideways.
    ASSERT_GT(vw, 1000);
    const double start = p.adapter().adapterBoundary().scrollX;
    p.tip().scrollX(100);
    // The centre is the middle of the canvas plus the scroll offset, as a share of the view's
    // width: half of 1000 is 500, plus 100.
    EXPECT_DOUBLE_EQ(p.adapter().adapterBoundary().normX, (500 + 100) / vw);
    auto* op = p.adapter().tool()->xPanOp();
    ASSERT_TRUE(op);
    EXPECT_EQ(op->oldX(), start);
    EXPECT_EQ(op->newX(), 100.0);
    // Both counters are taken after the first scroll, so they measure the continued movement
    // alone.
    const int paints = p.panel->paints;
    const int updates = p.window.updates;
    op->newX(250);
    op->midExecContinue();
    EXPECT_EQ(p.panel->paints, paints + 1);  // painted at once
    EXPECT_EQ(p.window.updates, updates);    // controls left alone
}

TEST(WindowResized, RecordsNothingAndKeepsTheNormalisedCentre) {
    // Both operations go through the same checks, so a resize in height has to respect a changed
    // width as well.
    for (int which = 0; which < 2; ++which) {
        Panel p(20, 2);
        p.tip().zoomAction(4.0);
        // Written straight into the boundary, so that the expected offset follows from a known
        // centre.
        p.adapter().adapterBoundary().normX = 0.3;
        p.panel->canvasW = 600;
        const int32_t count = p.opMan().count();
        if (which == 0)
            zarto::op::app::WindowResizedWidthOperation(p.tip()).exec();
        else
            zarto::op::app::WindowResizedHeightOperation(p.tip()).exec();
        const double vw = p.adapter().pageViewWidthDisp();
        EXPECT_EQ(p.opMan().count(), count);
        EXPECT_EQ(p.adapter().adapterBoundary().normX, 0.3);
        // The offset is worked out again from the centre: 0.3 of the view's width, less half of
        // the new canvas width, 600 / 2 = 300.
        EXPECT_DOUBLE_EQ(p.adapter().adapterBoundary().scrollX, 0.3 * vw - 300);
        EXPECT_EQ(p.panel->barsX.back().canvas, 600);
    }
}

TEST(BookStyleOperation, ColumnsChangeOnlyForANewValidCount) {
    Panel p(20, 5);
    // Despite its name this is the number of columns: after the undo below, the style's
    // numOfColumns() equals it.
    const int32_t k = p.tip().numOfRowsUI();
    // The count already in use, zero and a negative one: none of them may leave an operation
    // behind.
    for (int32_t n : {k, 0, -3}) {
        p.tip().numOfRowsAction(n);
        EXPECT_EQ(p.opMan().count(), 0) << n;
    }
    const double narrow = p.view().boundary().w();
    p.tip().numOfRowsAction(k + 2);
    ASSERT_EQ(p.opMan().count(), 1);
    EXPECT_EQ(p.book->bookStyle->numOfColumns(), k + 2);
    EXPECT_GT(p.view().boundary().w(), narrow);
    p.tip().undoAction();
    EXPECT_EQ(p.book->bookStyle->numOfColumns(), k);
    p.tip().redoAction();
    EXPECT_EQ(p.book->bookStyle->numOfColumns(), k + 2);
    // The column count lives in the book's style, yet changing it is treated as a matter of
    // viewing and does not mark the book as modified.
    EXPECT_FALSE(p.opMan().isModified());
}

TEST(BookStyleOperation, TheDirectionFlipsAndFlipsBack) {
    Panel p(5, 1);
    ASSERT_EQ(p.tip().pageScrollDirection(), "horz");
    p.tip().pageScrollDirectionAction();
    EXPECT_EQ(p.tip().pageScrollDirection(), "vert");
    p.tip().undoAction();
    EXPECT_EQ(p.tip().pageScrollDirection(), "horz");
    // An undo on an empty stack must neither change the direction nor lose the redo that follows.
    p.tip().undoAction();  // nothing more to undo
    EXPECT_EQ(p.tip().pageScrollDirection(), "horz");
    p.tip().redoAction();
    EXPECT_EQ(p.tip().pageScrollDirection(), "vert");
    EXPECT_FALSE(p.opMan().isModified());
}

TEST(ViewCommands, PageNumbersAndZoomSetForTheWindow) {
    Panel p(10, 3);
    p.panel->start = 8;
    EXPECT_EQ(p.tip().pageFrom(), 8);
    // The first page is a zero-based index and the end is one past the last page shown, held to
    // the total: pages 8 and 9 of ten give 8 and 10, not 12.
    EXPECT_EQ(p.tip().pageTo(), 10);
    EXPECT_EQ(p.tip().pageTotal(), 10);
    EXPECT_TRUE(p.tip().canPageLeft());
    EXPECT_FALSE(p.tip().canPageRight());
    EXPECT_FALSE(p.tip().zoomSet());  // no book open
    p.window.booksOpen = true;
    // The window now reports open books and the root has an active adapter to take the zoom from.
    p.root.active = &p.adapter();
    p.tip().zoomAction(1.5);
    auto set = p.tip().zoomSet();
    ASSERT_TRUE(set);
    ASSERT_EQ(set->size(), 1u);
    EXPECT_EQ(set->singleValue()->number(), 1.5);
    // Building the panel on a book without pages must work too; its layout steps run in the
    // constructor.
    Panel empty(0, 1);
    EXPECT_EQ(empty.tip().pageTotal(), 0);
}

TEST(ViewCommands, OutsideAViewNothingIsRecordedOrAnswered) {
    // Made without a tool, so it has no view, book or stack to work on. Commands must return
    // quietly, and questions get a neutral answer: false, zero, an empty text, or "at the top" for
    // the missing stack.
    zarto::test::RecordingTip loose;
    loose.zoomInAction();
    loose.zoomAction(2.0);
    loose.fitBookAction();
    loose.bookModeAction();
    loose.pageRightAction();
    loose.scrollX(10);
    loose.numOfRowsAction(3);
    loose.pageScrollDirectionAction();
    loose.undoAction();
    EXPECT_FALSE(loose.isPageMode());
    EXPECT_FALSE(loose.canPageFirst());
    EXPECT_EQ(loose.pageTotal(), 0);
    EXPECT_EQ(loose.pageScrollDirection(), "");
    EXPECT_FALSE(loose.needSave());
    EXPECT_TRUE(loose.opManAtTop());
}

TEST(PanOperation, UndoAndRedoOfAGestureSetTheScrollBarToWhereTheyWent) {
    for (const bool horizontal : {true, false}) {
        SCOPED_TRACE(horizontal ? "horizontal" : "vertical");
        Panel p(20, 2);
        p.tip().zoomAction(4.0);
        auto& bars = horizontal ? p.panel->barsX : p.panel->barsY;
        if (horizontal) {
            // The gesture runs from 10 through 40 to 150. Undo and redo should show its two ends,
            // and 40 should not come up.
            p.adapter().xValueNew(10);
            p.tip().scrollX(40);
            auto* op = p.adapter().tool()->xPanOp();
            op->newX(150);
            op->midExecContinue();
        } else {
            p.adapter().yValueNew(10);
            p.tip().scrollY(40);
            auto* op = p.adapter().tool()->yPanOp();
            op->newY(150);
            op->midExecContinue();
        }
        // Emptied so that what is found afterwards was set by the undo and not by the dragging.
        bars.clear();
        p.tip().undoAction();
        ASSERT_FALSE(bars.empty());
        EXPECT_EQ(bars.back().offset, 10);
        p.tip().redoAction();
        EXPECT_EQ(bars.back().offset, 150);
    }
}

namespace {

// x, y, x2, y2 of each part.
std::vector<std::array<double, 4>> placesOf(const std::vector<Ref<Part>>& parts) {
    std::vector<std::array<double, 4>> r;
    for (const auto& p : parts) {
        // Copied by value, so a list taken earlier keeps the old places when the parts move later.
        const RectDouble b = *p->boundary().rect();
        r.push_back({b.x, b.y, b.x2, b.y2});
    }
    return r;
}

}  // namespace

// Page setup from "Letter" portrait (612 x 792): the pages take the new size
// at once; with the flag every top-level part moves by the difference, so
// the space gained or lost lies at the left and top.
TEST(BookStyleOperation, PageSetupResizesThePagesAndWithTheFlagMovesThePartsByTheDifference) {
    struct Case {
        const char* size;
        int32_t orientation;
        bool move;
        // New page size less the old one: for Tabloid 792 - 612 = 180 and 1224 - 792 = 432.
        // Turning the page to landscape makes it lower, so the second figure is 612 - 792 = -180.
        double dx, dy;
    };
    // (Legal landscape stays unasked here: the style table's own test needs a preset no test handed out.)
    const Case cases[] = {
        {"Tabloid", AbsPageSizeStyle::PORTRAIT, true, 180, 432},   // 792 x 1224
        {"Tabloid", AbsPageSizeStyle::PORTRAIT, false, 0, 0},      // parts keep their coordinates
        {"Letter", AbsPageSizeStyle::LANDSCAPE, true, 180, -180},  // 792 x 612: turned
        {"Legal", AbsPageSizeStyle::PORTRAIT, true, 0, 216},       // 612 x 1008
    };
    for (const Case& c : cases) {
        Panel p(3, 1);
        // Held so that the undo can be checked to restore this same style object, not merely one
        // of equal size.
        const Ref<const AbsPageSizeStyle> letter = p.book->pageSizeStyle;
        ASSERT_EQ(letter->pWidth(), 612);
        // Two shapes on the first page, a text frame filling the last.
        std::vector<Ref<Part>> parts = {RectPart::brandNew(10, 20, 110, 70), RectPart::brandNew(300, 400, 350, 500),
                                        Cell::brandNew(0, 0, 612, 792)};
        p.book->pageFrameAt(0).add(parts[0]);
        p.book->pageFrameAt(0).add(parts[1]);
        p.book->pageFrameAt(2).add(parts[2]);
        const auto before = placesOf(parts);
        auto size = AbsPageSizeStyle::newPageSizeStyle(c.size, "", c.orientation, 0, 0);
        p.tip().pageSetupAction(size, c.move);
        ASSERT_EQ(p.opMan().count(), 1) << c.size;
        EXPECT_EQ(p.book->pageSizeStyle, size);
        // The middle page, which has no parts: its size must change all the same.
        const RectDouble page = *p.book->pageFrameAt(1).boundary().rect();
        EXPECT_EQ(page.w, size->pWidth()) << c.size;
        EXPECT_EQ(page.h, size->pHeight()) << c.size;
        const auto moved = placesOf(parts);
        for (size_t i = 0; i < parts.size(); ++i) {
            // Both corners move by the same amount, so a part keeps its size. On Tabloid the first
            // shape goes from (10, 20, 110, 70) to (190, 452, 290, 502).
            const std::array<double, 4> want = {before[i][0] + c.dx, before[i][1] + c.dy, before[i][2] + c.dx,
                                                before[i][3] + c.dy};
            EXPECT_EQ(moved[i], want) << c.size << " part " << i;
        }
        // A new page size is a change of the document, to be saved.
        EXPECT_TRUE(p.opMan().isModified());

        p.opMan().undo();
        // Undoing the only change brings the book back to its saved state, so the mark has to go
        // as well.
        EXPECT_FALSE(p.opMan().isModified()) << c.size;
        EXPECT_EQ(p.book->pageSizeStyle, letter);
        EXPECT_EQ(placesOf(parts), before) << c.size;
        // Back on their pages, in their stacking order.
        EXPECT_EQ(p.book->pageFrameAt(0).children().indexOf(parts[0].get()), 0);
        EXPECT_EQ(p.book->pageFrameAt(0).children().indexOf(parts[1].get()), 1);
        // Moving parts must not leave them without an owner or on another page: the text frame
        // belongs to the last page again.
        EXPECT_EQ(parts[2]->page(), &p.book->pageFrameAt(2));
        p.opMan().redo();
        EXPECT_EQ(p.book->pageSizeStyle, size);
        // The redo has to move the parts again and not just swap the size: on Tabloid the second
        // shape's top goes from 400 to 832.
        EXPECT_EQ(parts[1]->boundary().rect()->y, before[1][1] + c.dy);
        EXPECT_EQ(p.book->pageFrameAt(0).children().indexOf(parts[1].get()), 1);
        EXPECT_TRUE(p.opMan().isModified());
    }
}
