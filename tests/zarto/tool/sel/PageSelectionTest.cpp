// The page commands of a selected page, in a view of fake panels: new and
// pasted pages go in before it, delete moves the selection on, and a page
// whose text flows to another page stays.
#include "zarto/tool/sel/PageSelection.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/PanelFakes.h"
#include "support/RecordingContext.h"
#include "support/SelectionFixture.h"
#include "zarto/doc/core/style/GraphStyle.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/op/core/OperationsManager.h"
#include "zarto/tool/tip/Tool.h"

using namespace zarto::doc::core;
using zarto::test::Desk;
using zarto::tool::sel::PageSelection;

namespace {

// Opens a book on a fake desk and makes a selection of one page the tool's tip, so that commands
// sent through `d.ua` reach that page. Page numbers count from 0. `book` is a plain pointer
// obtained from the desk, and `d` is declared first so that it is destroyed last, after `sel` has
// let go of its page.
struct Selected {
    // A book of `pages` pages with the page `number` selected in the view.
    Selected(int pages, int32_t number) {
        // Set before the book is opened, because the text flow test takes the first child of a
        // page as its cell.
        d.format.cellsPerPage = 1;
        d.open("/docs/a.zrt", {pages});
        book = d.ua.activeBook();
        sel = makeRef<PageSelection>(&book->pageFrameAt(number));
        d.adapter().tool()->push(*sel);
    }
    // Read from the page at each call, so the answer shifts when pages go in or out before it.
    int32_t selectedNumber() const { return static_cast<int32_t>(sel->page()->zOrder()); }

    Desk d;
    CoreBook* book = nullptr;
    Ref<PageSelection> sel;
};

}  // namespace

// Both ways in must give the same result: with page 1 of three selected, the newcomer takes number
// 1 and the selected page becomes 2, until undo makes it 1 again.
TEST(PageSelection, NewAndPastedPagesGoInBeforeTheSelectedPageWhichStaysSelected) {
    for (bool paste : {false, true}) {
        Selected s(3, 1);
        CorePage* selected = s.sel->page();
        auto copy = CorePage::brandNew();
        if (paste)
            s.sel->pastePage(copy);
        else
            s.d.ua.addPageAction();
        ASSERT_EQ(s.book->pageCount(), 4) << paste;
        EXPECT_EQ(s.sel->page(), selected);
        EXPECT_EQ(s.selectedNumber(), 2);
        if (paste) {
            // Compares addresses: the pasted object itself is in the book, not a duplicate of it.
            EXPECT_EQ(&s.book->pageFrameAt(1), copy.get());
        }
        EXPECT_TRUE(s.d.opMan().isModified());
        s.d.ua.undoAction();
        EXPECT_EQ(s.book->pageCount(), 3);
        EXPECT_EQ(s.selectedNumber(), 1);
        EXPECT_EQ(s.d.ua.tooltip(), s.sel.get());
    }
}

TEST(PageSelection, DeletingMovesTheSelectionToThePageThatTookTheNumberOrTheNewLast) {
    struct Case {
        int32_t deleted;
        int32_t selectedAfter;  // by its number before the deletion
    };
    // Deleting 2, the last of three, leaves no page with that number, so the selection falls back
    // to page 1. Deleting 0 or 1 selects the page after it, which moves down into the freed
    // number.
    for (const Case c : {Case{2, 1}, Case{0, 1}, Case{1, 2}}) {
        Selected s(3, c.deleted);
        CorePage* gone = s.sel->page();
        // Fetched before the deletion, since the numbers mean other pages afterwards.
        CorePage* next = &s.book->pageFrameAt(c.selectedAfter);
        ASSERT_TRUE(s.d.ua.canDelete());
        s.d.ua.deleteKey();
        ASSERT_EQ(s.book->pageCount(), 2) << c.deleted;
        EXPECT_EQ(s.sel->page(), next) << c.deleted;
        EXPECT_EQ(s.selectedNumber(), c.deleted == 2 ? 1 : c.deleted);
        s.d.ua.undoAction();
        EXPECT_EQ(&s.book->pageFrameAt(c.deleted), gone);
        // The selection travels with the operation: undo selects the restored page, the same
        // object as before, and redo moves on again.
        EXPECT_EQ(s.sel->page(), gone);
        EXPECT_EQ(s.selectedNumber(), c.deleted);
        s.d.ua.redoAction();
        EXPECT_EQ(s.sel->page(), next) << c.deleted;
    }
}

TEST(PageSelection, TheLastPageAndAPageWhoseTextFlowsElsewhereAreNeverDeleted) {
    Selected one(1, 0);
    EXPECT_FALSE(one.sel->canDelete());
    // The delete key is pressed although `canDelete` refuses, to show that it neither removes the
    // page nor leaves an undo step.
    one.d.ua.deleteKey();
    EXPECT_EQ(one.book->pageCount(), 1);
    EXPECT_FALSE(one.d.opMan().canUndo());

    Selected s(3, 0);
    auto cellOn = [&s](int32_t page) { return s.book->pageFrameAt(page).children().first()->asComposite()->asCell(); };
    Cell* from = cellOn(0);
    Cell* to = cellOn(1);
    ASSERT_TRUE(from && to);
    from->chainTo(*to);
    // Out to the next page from page 0, in from page 0 on page 1.
    for (int32_t page : {0, 1}) {
        s.sel->selectPage(&s.book->pageFrameAt(page));
        EXPECT_FALSE(s.sel->canDelete()) << page;
        s.d.ua.deleteKey();
        EXPECT_EQ(s.book->pageCount(), 3) << page;
    }
    // Page 2 has no link in either direction, so it may go even while pages 0 and 1 are chained.
    s.sel->selectPage(&s.book->pageFrameAt(2));
    EXPECT_TRUE(s.sel->canDelete());
    from->unchain();
    s.sel->selectPage(&s.book->pageFrameAt(0));
    EXPECT_TRUE(s.sel->canDelete());
    // The cells were chained and unchained directly and the refused deletes recorded nothing, so
    // there is still nothing to undo.
    EXPECT_FALSE(s.d.opMan().canUndo());
}

TEST(PageSelection, FitsItsPageEscapesToTheBookSelectionAndTakesNoArrowKeys) {
    Selected s(5, 3);
    EXPECT_TRUE(s.d.ua.atLeastOnePageSelected());
    EXPECT_TRUE(s.d.ua.isSelectionTool());
    EXPECT_FALSE(s.d.ua.atLeastOnePartSelected());
    EXPECT_EQ(s.sel->parentPrimaryTip(), s.d.adapter().tool()->defaultTip());
    for (bool can : {s.sel->canLeftKey(), s.sel->canRightKey(), s.sel->canUpKey(), s.sel->canDownKey()})
        EXPECT_FALSE(can);
    ASSERT_TRUE(s.d.ua.canFitSelection());
    const double before = s.d.adapter().transform().zoom;
    s.d.ua.fitSelectionAction();
    EXPECT_NE(s.d.adapter().transform().zoom, before);
    // Fitting changes only the view: the book does not count as modified, yet undo brings the old
    // zoom back.
    EXPECT_FALSE(s.d.opMan().isModified());
    s.d.ua.undoAction();
    EXPECT_EQ(s.d.adapter().transform().zoom, before);
}

TEST(PageSelection, PaintsItsFrameOutlineInTheHighlightThenThePage) {
    zarto::test::SelectionFixture s;
    Ref<RectPart> part = s.rect(10, 10, 50, 50, 1);
    part->graphStyle(GraphStyle::defaultStyle());
    auto sel = makeRef<PageSelection>(&s.page(1));
    // This selection is neither pushed as a tip nor added to the marquee, so the test hands it the
    // tool itself.
    sel->ownTool(&s.f.tool());
    zarto::test::RecordingContext gc(s.f.adapter->transform());
    sel->paint(gc, RectDouble(0, 0, 2000, 2000));
    ASSERT_FALSE(gc.frames.empty());
    // The second page's frame reaches half the gap of 18 beyond the page, and
    // its outline is one gap wide.
    EXPECT_NEAR(gc.frames[0].first.x, 630 + 9, 1e-9);
    // The second page starts at 18 + 630 = 648 across and 18 down on the screen. Taking off 9
    // gives the corner (639, 9), and a width of 630 puts the right edge at 1269.
    EXPECT_NEAR(gc.frames[0].first.y, 9, 1e-9);
    EXPECT_NEAR(gc.frames[0].first.x2, 630 + 9 + 630, 1e-9);
    EXPECT_NEAR(gc.frames[0].second, 18, 1e-9);
    EXPECT_EQ(gc.frameColors[0], zarto::doc::supp::ZrtColor(192, 240, 240, 255));
    // Then the page with its part, inside the page frame's transform.
    const auto outline = std::find(gc.calls.begin(), gc.calls.end(), "drawRectFrameDisp");
    const auto frameLevel = std::find(gc.calls.begin(), gc.calls.end(), "setTransformChild PageFrame");
    ASSERT_NE(frameLevel, gc.calls.end());
    // This also proves that the outline was drawn: had it been missing, `outline` would be the end
    // iterator and could not come before `frameLevel`.
    EXPECT_LT(outline, frameLevel);
    EXPECT_GT(gc.calls.end() - frameLevel, 3);
    EXPECT_EQ(gc.calls.back(), "resetTransformChild Book Adapter");
    EXPECT_EQ(gc.stack().top(), 0);
}
