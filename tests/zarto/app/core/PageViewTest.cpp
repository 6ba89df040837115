#include "zarto/app/core/PageView.h"

#include <gtest/gtest.h>

#include "support/AppStandIns.h"
#include "zarto/app/core/PageFrame.h"
#include "zarto/doc/core/style/BookStyle.h"

using namespace zarto::app::core;
using namespace zarto::doc::core;
using zarto::test::AppFixture;

namespace {

// Letter pages with the default gap: a grid cell is 630 by 810 points.
constexpr double kCellW = 612 + 18;
constexpr double kCellH = 792 + 18;

std::vector<int64_t> shownNumbers(const AbsBookView& v) {
    std::vector<int64_t> out;
    out.reserve(static_cast<size_t>(v.frameCount()));
    for (int32_t i = 0; i < v.frameCount(); ++i) out.push_back(v.pageAt(i).zOrder());
    return out;
}

std::vector<bool> shadows(const AbsBookView& v) {
    std::vector<bool> out;
    out.reserve(static_cast<size_t>(v.frameCount()));
    for (int32_t i = 0; i < v.frameCount(); ++i) out.push_back(v.pageAt(i).shadow());
    return out;
}

}  // namespace

TEST(PageView, TwoByFourOnThirteenPagesAfterPageRight) {
    AppFixture f(13);
    PageView& v = f.pageView(2, 4, 4);
    EXPECT_TRUE(v.canPageRight());
    v.pageRight();
    EXPECT_EQ(f.panel->start, 8);
    EXPECT_EQ(shownNumbers(v), (std::vector<int64_t>{8, 9, 10, 11, 12, 13, 14, 15}));
    EXPECT_EQ(shadows(v), (std::vector<bool>{false, false, false, false, false, true, true, true}));
    // The real places show the book's own pages, framed by this view.
    for (int32_t i = 0; i < 5; ++i) {
        EXPECT_EQ(&v.pageAt(i), &f.book->pageFrameAt(8 + i));
        EXPECT_EQ(v.pageAt(i).parent(), &v.pageFrameAt(i));
    }
    // Shadow pages carry the book but are not among its pages.
    EXPECT_EQ(v.pageAt(7).book(), f.book.get());
    EXPECT_EQ(f.book->pageCount(), 13);
    EXPECT_EQ(v.lowerPageNum(), 8);
    EXPECT_EQ(v.upperPageNum(), 13);
    EXPECT_FALSE(v.canPageRight());  // 8 < 13 - 8 fails
    EXPECT_FALSE(v.canPageLast());
    EXPECT_TRUE(v.canPageLeft());
    // The view keeps its full grid size: 4 by 2 cells and a margin of one gap.
    EXPECT_DOUBLE_EQ(v.boundary().w(), 4 * kCellW + 18);
    EXPECT_DOUBLE_EQ(v.boundary().h(), 2 * kCellH + 18);
}

TEST(PageView, MinorStepFollowsTheScrollDirection) {
    struct Case {
        const char* direction;
        int32_t start;
        std::vector<int64_t> firstPlace;  // pages at column 0 ("horz") or row 0 ("vert")
    } cases[] = {{"horz", 2, {2, 3}}, {"vert", 4, {4, 5, 6, 7}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction);
        AppFixture f(13);
        f.direction(c.direction);
        PageView& v = f.pageView(2, 4, 4);
        v.pageRightMin();
        EXPECT_EQ(f.panel->start, c.start);
        ASSERT_EQ(v.frameCount(), 8);
        // Pages run down each column with "horz", along each row with "vert".
        for (size_t k = 0; k < c.firstPlace.size(); ++k) {
            const CorePage& p = f.book->pageFrameAt(static_cast<int32_t>(c.firstPlace[k]));
            const bool horz = c.direction[0] == 'h';
            EXPECT_DOUBLE_EQ(v.xPage(p), horz ? 0 : kCellW * static_cast<double>(k));
            EXPECT_DOUBLE_EQ(v.yPage(p), horz ? kCellH * static_cast<double>(k) : 0);
            EXPECT_DOUBLE_EQ(v.x2Page(p) - v.xPage(p), kCellW);
            EXPECT_DOUBLE_EQ(v.y2Page(p) - v.yPage(p), kCellH);
        }
    }
}

TEST(PageView, NavigationMovesTheSharedStartPage) {
    enum Move { Left, Right, LeftMin, RightMin, First, Last, Normalize };
    struct Case {
        int32_t rows, columns, pages, start;
        const char* direction;
        Move move;
        int32_t expected;
    } cases[] = {
        {1, 1, 5, 4, "horz", Left, 3},       {2, 2, 9, 3, "horz", Left, 0},  // 3 - 4 is below 1
        {2, 2, 9, 4, "horz", Left, 0},       {2, 2, 9, 5, "horz", Left, 1},
        {2, 2, 9, 5, "horz", Right, 8},  // from an unaligned start to the next full view
        {2, 2, 9, 5, "horz", Normalize, 4},  {2, 4, 13, 0, "horz", Last, 8},
        {2, 4, 0, 0, "horz", Last, 0},                                          // an empty book
        {2, 4, 13, 11, "horz", First, 0},    {1, 2, 6, 1, "vert", LeftMin, 0},  // 1 - 2 is below 0
        {2, 4, 13, 8, "horz", RightMin, 10},                                    // not bounded by the book
        {2, 4, 13, 2, "other", RightMin, 2},                                    // another direction has no minor step
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rows << "x" << c.columns << " N=" << c.pages << " S=" << c.start
                                        << " move " << c.move);
        AppFixture f(c.pages);
        if (std::string(c.direction) != "horz") f.direction(c.direction);
        PageView& v = f.pageView(c.rows, c.columns, 3);
        f.panel->start = c.start;
        switch (c.move) {
            case Left:
                v.pageLeft();
                break;
            case Right:
                v.pageRight();
                break;
            case LeftMin:
                v.pageLeftMin();
                break;
            case RightMin:
                v.pageRightMin();
                break;
            case First:
                v.pageFirst();
                break;
            case Last:
                v.pageLast();
                break;
            case Normalize:
                v.normalizePageNum();
                break;
        }
        EXPECT_EQ(f.panel->start, c.expected);
        // Every move but the normalisation reloads the frames from the new start.
        if (c.move != Normalize) {
            ASSERT_EQ(v.frameCount(), c.rows * c.columns);
            EXPECT_EQ(v.pageAt(0).zOrder(), c.expected);
        }
    }
}

TEST(PageView, EnablingLooksOnlyAtTheStartPage) {
    struct Case {
        int32_t rows, columns, pages, start;
        bool first, right;  // first/left/leftMin, and last/right/rightMin
    } cases[] = {
        {1, 1, 5, 4, true, false},                                                         // 4 < 4 fails
        {1, 1, 5, 3, true, true},  {1, 1, 5, 0, false, true},  {2, 2, 9, 5, true, false},  // unaligned
        {2, 2, 9, 4, true, true},  {2, 4, 0, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rows << "x" << c.columns << " N=" << c.pages << " S=" << c.start);
        AppFixture f(c.pages);
        PageView& v = f.pageView(c.rows, c.columns, 3);
        f.panel->start = c.start;
        EXPECT_EQ(v.canPageFirst(), c.first);
        EXPECT_EQ(v.canPageLeft(), c.first);
        EXPECT_EQ(v.canPageLeftMin(), c.first);
        EXPECT_EQ(v.canPageLast(), c.right);
        EXPECT_EQ(v.canPageRight(), c.right);
        EXPECT_EQ(v.canPageRightMin(), c.right);
    }
}

TEST(PageView, EmptyBookShowsShadowPagesFromTheStart) {
    AppFixture f(0);
    f.panel->start = 3;
    PageView& v = f.pageView(1, 2, 2);
    EXPECT_EQ(shownNumbers(v), (std::vector<int64_t>{3, 4}));
    EXPECT_EQ(shadows(v), (std::vector<bool>{true, true}));
    EXPECT_EQ(v.upperPageNum(), 0);
    EXPECT_FALSE(v.isPageInView(3));
}

TEST(PageView, FramesAreRebuiltAndOldPagesLoseTheirDisplayParent) {
    AppFixture f(4);
    PageView& v = f.pageView(1, 1, 1);
    CorePage& first = f.book->pageFrameAt(0);
    ASSERT_EQ(first.parent(), &v.pageFrameAt(0));
    f.panel->repaints.clear();
    v.pageGoTo(2);
    // The frame that showed page 0 is gone; the page points at nothing and no
    // longer asks the panel for repaints.
    EXPECT_EQ(first.parent(), nullptr);
    EXPECT_EQ(first.viewRoot(), nullptr);
    first.repaint();
    EXPECT_TRUE(f.panel->repaints.empty());
    // The page in view repaints through its frame.
    f.book->pageFrameAt(2).repaint();
    EXPECT_EQ(f.panel->repaints.size(), 1u);
}

TEST(PageView, AFrameLeftBehindByAnotherViewDoesNotClearTheNewLink) {
    AppFixture f(2);
    PageView& first = f.pageView(1, 1, 1);
    Ref<PageFrame> oldFrame(&first.pageFrameAt(0));
    auto second = makeRef<PageView>(f.adapter.get(), 1, 2, 2);
    second->loadPages();
    CorePage& page = f.book->pageFrameAt(0);
    ASSERT_EQ(page.parent(), &second->pageFrameAt(0));
    // Moving the first view on drops its frame; the page stays with the second view.
    first.pageGoTo(1);
    oldFrame = nullptr;
    EXPECT_EQ(page.parent(), &second->pageFrameAt(0));
    second = nullptr;
    EXPECT_EQ(page.parent(), nullptr);
}

TEST(PageView, ModeQueriesNamesAndTypes) {
    struct Case {
        int32_t rows, columns, type;
        bool one, two, four;
        const char* name;
    } cases[] = {
        {1, 1, 1, true, false, false, "1 Page View"}, {1, 2, 2, false, true, false, "2 Page View"},
        {2, 2, 3, false, false, true, "4 Page View"}, {2, 4, 4, false, false, false, "8 Page View"},
        {3, 6, 6, false, false, false, "XXX View"},   {1, 1, 5, true, false, false, "Book View  "},
    };
    for (const Case& c : cases) {
        AppFixture f(1);
        PageView& v = f.pageView(c.rows, c.columns, c.type);
        EXPECT_EQ(v.shortName(), c.name);
        EXPECT_EQ(v.viewType(), c.type);
        EXPECT_TRUE(v.isPageMode());
        EXPECT_FALSE(v.isBookMode());
        EXPECT_EQ(v.isOnePageMode(), c.one) << c.name;
        EXPECT_EQ(v.isTwoMode(), c.two) << c.name;
        EXPECT_EQ(v.isFourMode(), c.four) << c.name;
    }
}

TEST(PageView, CloneKeepsItsGridAndTypeAndShowsNothingYet) {
    AppFixture f(13);
    PageView& v = f.pageView(2, 4, 4);
    f.panel->start = 8;
    Ref<PageView> copy = cloneOf(v);
    EXPECT_NE(copy->oid(), v.oid());
    EXPECT_EQ(copy->rows(), 2);
    EXPECT_EQ(copy->columns(), 4);
    EXPECT_EQ(copy->viewType(), 4);
    EXPECT_EQ(copy->shortName(), "8 Page View");
    EXPECT_EQ(copy->frameCount(), 0);
    EXPECT_EQ(copy->adapter(), nullptr);
    // Without a panel the start page reads 0; the grid arithmetic holds.
    EXPECT_EQ(copy->startPageNumForMaj(13), 8);
    EXPECT_EQ(copy->lowerPageNum(), 0);
    // The source still shows its own frames.
    EXPECT_EQ(v.frameCount(), 8);
}

TEST(PageView, FrameOfPageNInAOnePageViewAtStartN) {
    AppFixture f(6);
    f.panel->start = 5;
    PageView& v = f.pageView(1, 1, 1);
    PageFrame& frame = v.pageFrameAt(0);
    ASSERT_EQ(frame.page()->zOrder(), 5);
    EXPECT_DOUBLE_EQ(frame.boundary().x(), 9);
    EXPECT_DOUBLE_EQ(frame.boundary().y(), 9);
    EXPECT_DOUBLE_EQ(frame.boundary().x2(), kCellW + 9);
    // The page lies a whole gap from the view's origin.
    EXPECT_DOUBLE_EQ(frame.boundary().x() + frame.page()->boundary().x(), 18);
    EXPECT_DOUBLE_EQ(frame.boundary().x() + frame.page()->boundary().x2(), 18 + 612);
}
