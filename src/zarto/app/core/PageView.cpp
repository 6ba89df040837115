/*
 * Turns a start page and a rows by columns grid into framed pages and their cells. The page moves
 * compute a new start and hand it to pageGoTo, which must store it before loadPages rebuilds the
 * frames from it. The layout methods place a page by its distance from the start rounded to whole
 * rows, in steps of page size plus gap. PageViewBoundaryNew takes its extent from the same grid.
 */
#include "zarto/app/core/PageView.h"

#include <algorithm>

#include "zarto/doc/core/tree/CorePage.h"
#include "zarto/sys/util/Errors.h"

namespace zarto::app::core {

using namespace zarto::doc::core;

PageView::PageView() { boundary(makeRef<PageViewBoundaryNew>()); }

PageView::PageView(BookAdapter* a, int32_t rows, int32_t columns, int32_t viewType)
    : rows_(rows), columns_(columns), viewType_(viewType) {
    adapter(a);
    boundary(makeRef<PageViewBoundaryNew>());
}

// The page arithmetic divides by these clamped values, so a 0 by 0 grid acts as 1 by 1 and nothing
// divides by zero.
int32_t PageView::gridRows() const { return std::max(1, rows_); }
int32_t PageView::gridColumns() const { return std::max(1, columns_); }
int32_t PageView::pagesShown() const { return gridRows() * gridColumns(); }

int32_t PageView::basis() const {
    if (directionIs("horz")) return gridRows();
    if (directionIs("vert")) return gridColumns();
    return 0;
}

// Integer division drops the remainder: with 8 pages shown, page 13 gives 8.
int32_t PageView::startPageNumForMaj(int32_t page) const { return (page / pagesShown()) * pagesShown(); }

int32_t PageView::startPageNumMinView() const {
    const int32_t s = startPage();
    const int32_t m = startPageNumForMaj(s);
    // Goes on from the full view's start in multiples of the row count. With 2 rows, 4 columns and
    // start 13, m is 8 and the result is 8 + (5 / 2) * 2 = 12.
    return m + ((s - m) / gridRows()) * gridRows();
}

void PageView::normalizePageNum() { startPage(startPageNumForMaj(startPage())); }

void PageView::pageGoTo(int32_t page) {
    startPage(page);
    loadPages();
}

void PageView::pageFirst() { pageGoTo(0); }
void PageView::pageLast() { pageGoTo(startPageNumForMaj(bookPageCount() - 1)); }

void PageView::pageLeft() {
    // A step back keeps the start's offset, while pageRight aligns it first: with 4 pages shown
    // and start 6, left goes to 2 and right to 8.
    const int32_t to = startPage() - pagesShown();
    pageGoTo(to < 1 ? 0 : to);
}

void PageView::pageRight() { pageGoTo(startPageNumForMaj(startPage()) + pagesShown()); }

void PageView::pageLeftMin() {
    const int32_t to = startPage() - basis();
    pageGoTo(to < 0 ? 0 : to);
}

// With a basis of 0 this reloads the same start page.
void PageView::pageRightMin() { pageGoTo(startPage() + basis()); }

bool PageView::canPageFirst() const { return startPage() >= 1; }
bool PageView::canPageLeft() const { return startPage() >= 1; }
bool PageView::canPageLeftMin() const { return startPage() >= 1; }
// False once the last page is in view: with 10 pages and 4 shown, from start 6 on.
bool PageView::canPageLast() const { return startPage() < bookPageCount() - pagesShown(); }
bool PageView::canPageRight() const { return startPage() < bookPageCount() - pagesShown(); }
bool PageView::canPageRightMin() const { return startPage() < bookPageCount() - pagesShown(); }

int32_t PageView::lowerPageNum() const { return startPage(); }
int32_t PageView::upperPageNum() const { return std::min(bookPageCount(), startPage() + pagesShown()); }

void PageView::loadPages() {
    removeAllFrames();
    const int32_t s = startPage();
    const int32_t n = bookPageCount();
    for (int32_t i = s; i < s + pagesShown(); ++i) {
        // A place before the first page (a start set below 0) holds a shadow page too.
        if (i >= 0 && i < n)
            addPage(i);
        else
            addShadowPage(i);
    }
}

int32_t PageView::column(const CorePage& page) const {
    const int32_t o = static_cast<int32_t>(page.zOrder()) - startPageNumMinView();
    // With "vert" pages fill row by row, else column by column. In 2 rows and 4 columns, offset 5
    // lands in column 1, row 1 with "vert" and in column 2, row 1 otherwise.
    return directionIs("vert") ? o % gridColumns() : o / gridRows();
}

int32_t PageView::row(const CorePage& page) const {
    const int32_t o = static_cast<int32_t>(page.zOrder()) - startPageNumMinView();
    return directionIs("vert") ? o / gridColumns() : o % gridRows();
}

double PageView::xPage(const CorePage& page) const { return (pageWidth() + pageGap()) * column(page); }
double PageView::x2Page(const CorePage& page) const { return (pageWidth() + pageGap()) * (column(page) + 1); }
double PageView::yPage(const CorePage& page) const { return (pageHeight() + pageGap()) * row(page); }
double PageView::y2Page(const CorePage& page) const { return (pageHeight() + pageGap()) * (row(page) + 1); }

// The extra gap makes room for the half-gap shift of the frames: two columns of 600 with gap 10
// are 1230 wide, and the last frame ends at 1225.
double PageView::widthOfGrid() const { return gridColumns() * (pageWidth() + pageGap()) + pageGap(); }
double PageView::heightOfGrid() const { return gridRows() * (pageHeight() + pageGap()) + pageGap(); }

std::string_view PageView::shortName() const {
    switch (viewType_) {
        case 1:
            return "1 Page View";
        case 2:
            return "2 Page View";
        case 3:
            return "4 Page View";
        case 4:
            return "8 Page View";
        case 5:
            return "Book View  ";
        default:
            return "XXX View";
    }
}

Ref<CoreComponent> PageView::newClone() const { return makeRef<PageView>(); }

void PageView::setCloneValues(const CoreComponent& source) {
    auto* src = dynamic_cast<const PageView*>(&source);
    if (!src) throw sys::util::TypeError("PageView::setCloneValues");
    AbsBookView::setCloneValues(source);
    rows_ = src->rows_;
    columns_ = src->columns_;
    viewType_ = src->viewType_;
}

// Computed on every read, so it follows changes of the grid and the page size; without a PageView
// it is 0.
double PageViewBoundaryNew::w() const {
    auto* v = dynamic_cast<PageView*>(view());
    return v ? v->widthOfGrid() : 0.0;
}

double PageViewBoundaryNew::h() const {
    auto* v = dynamic_cast<PageView*>(view());
    return v ? v->heightOfGrid() : 0.0;
}

Ref<CoreComponent> PageViewBoundaryNew::newClone() const { return makeRef<PageViewBoundaryNew>(); }

}  // namespace zarto::app::core
