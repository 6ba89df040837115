/*
 * Checks the view that lays out the whole book as a grid of page cells. Most tests build a book of
 * a given page count in AppFixture, set the column count, and compare the places and the total
 * extent with multiples of the cell size. The last test shows that the paging calls shared with
 * the page views leave the panel's start page alone here.
 */
#include "zarto/app/core/BookView.h"

#include <gtest/gtest.h>

#include "support/AppStandIns.h"
#include "zarto/app/core/PageFrame.h"
#include "zarto/doc/core/style/BookStyle.h"

using namespace zarto::app::core;
using namespace zarto::doc::core;
using zarto::test::AppFixture;

namespace {
// A page of 612 by 792 points with a gap of 18 makes a cell of 630 by 810. The whole view is one
// further gap wider and higher than its cells, so 7 pages in 3 columns take 1908 by 2448.
constexpr double kCellW = 612 + 18;
constexpr double kCellH = 792 + 18;
}  // namespace

TEST(BookView, ShowsEveryPageInRowsOfTheColumnCount) {
    struct Case {
        int32_t columns, pages;
        double width, height;
    } cases[] = {
        {3, 7, 3 * kCellW + 18, 3 * kCellH + 18},
        {10, 7, 7 * kCellW + 18, 1 * kCellH + 18},  // at most N columns are used
        {1, 2, 1 * kCellW + 18, 2 * kCellH + 18},
        {3, 0, 18, 18},  // an empty book is one gap by one gap
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "K=" << c.columns << " N=" << c.pages);
        AppFixture f(c.pages);
        f.columns(c.columns);
        BookView& v = f.bookView();
        ASSERT_EQ(v.frameCount(), c.pages);
        // The view shows the book's own page objects, not copies, so the addresses must agree.
        for (int32_t i = 0; i < c.pages; ++i) EXPECT_EQ(&v.pageAt(i), &f.book->pageFrameAt(i));
        EXPECT_EQ(v.upperPageNum(), c.pages);
        EXPECT_DOUBLE_EQ(v.boundary().w(), c.width);
        EXPECT_DOUBLE_EQ(v.boundary().h(), c.height);
    }
}

TEST(BookView, PageSixOfSevenInThreeColumnsIsAtColumnZeroRowTwo) {
    AppFixture f(7);
    f.columns(3);
    BookView& v = f.bookView();
    const CorePage& p = f.book->pageFrameAt(6);
    // Page numbers count from 0: 6 % 3 = 0 is the column and 6 / 3 = 2 the row, so the cell runs
    // from 1620 to 2430 downwards.
    EXPECT_DOUBLE_EQ(v.xPage(p), 0);
    EXPECT_DOUBLE_EQ(v.x2Page(p), kCellW);
    EXPECT_DOUBLE_EQ(v.yPage(p), 2 * kCellH);
    EXPECT_DOUBLE_EQ(v.y2Page(p), 3 * kCellH);
    // The direction does not change the book view's layout.
    f.direction("vert");
    EXPECT_DOUBLE_EQ(v.yPage(p), 2 * kCellH);
    // The frame lies half a gap into the cell.
    EXPECT_DOUBLE_EQ(v.pageFrameAt(6).boundary().y(), 2 * kCellH + 9);
}

TEST(BookView, ColumnCountBelowOneCountsAsOneAndStaysStored) {
    AppFixture f(3);
    // A style built outside the intern table (as read from a file) can hold 0.
    f.book->bookStyle = makeRef<BookStyle>(0, std::string("horz"), 5, 18.0);
    BookView& v = f.bookView();
    // Only the layout treats 0 as 1; the style keeps its value. Page 2 is then third in a single
    // column, at 2 * 810 = 1620.
    EXPECT_EQ(f.book->bookStyle->numOfColumns(), 0);
    EXPECT_DOUBLE_EQ(v.xPage(f.book->pageFrameAt(2)), 0);
    EXPECT_DOUBLE_EQ(v.yPage(f.book->pageFrameAt(2)), 2 * kCellH);
    EXPECT_DOUBLE_EQ(v.boundary().w(), kCellW + 18);
    EXPECT_DOUBLE_EQ(v.boundary().h(), 3 * kCellH + 18);
}

TEST(BookView, NavigationDoesNothingAndAnswersTheWholeBook) {
    AppFixture f(5);
    BookView& v = f.bookView();
    // A start page other than 0 makes any move by the calls below visible.
    f.panel->start = 5;
    v.pageRight();
    v.pageLast();
    v.pageRightMin();
    v.pageGoTo(2);
    v.normalizePageNum();
    EXPECT_EQ(f.panel->start, 5);
    EXPECT_FALSE(v.canPageFirst() || v.canPageLast() || v.canPageLeft() || v.canPageLeftMin() || v.canPageRight());
    EXPECT_EQ(v.lowerPageNum(), 0);
    EXPECT_EQ(v.startPageNumForMaj(4), 0);
    EXPECT_EQ(v.viewType(), 5);
    EXPECT_TRUE(v.isBookMode());
    EXPECT_FALSE(v.isPageMode() || v.isOnePageMode() || v.isTwoMode() || v.isFourMode());
    EXPECT_EQ(v.shortName(), "BookView");
    EXPECT_DOUBLE_EQ(v.lineThicknessPartInherited(), 18.0);
}
