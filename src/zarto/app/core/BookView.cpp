/*
 * Lays the pages of a book out as a grid and answers where each page lies in it. The page's zOrder
 * and the column count decide the cell, and a cell is one page plus one gap in each direction.
 * loadPages fills the view with frames, whose boundaries then ask pagePlace for their cells.
 * pageOffset reaches the same place by a shorter way while places are fixed, so the two must
 * change together.
 */
#include "zarto/app/core/BookView.h"

#include <algorithm>
#include <cmath>

#include "zarto/app/core/PageFrame.h"
#include "zarto/doc/core/geom/FrameBoundary.h"
#include "zarto/doc/core/tree/CorePage.h"
#include "zarto/sys/util/ExactType.h"

namespace zarto::app::core {

using namespace zarto::doc::core;

BookView::BookView(BookAdapter* a) {
    adapter(a);
    boundary(makeRef<BookViewBoundary>());
}

int32_t BookView::numOfAllPages() const { return bookPageCount(); }

void BookView::loadPages() {
    // Without this, loading again would add a second set of frames to the first.
    removeAllFrames();
    const int32_t n = bookPageCount();
    for (int32_t i = 0; i < numOfAllPages(); ++i) {
        if (i < n)
            addPage(i);
        else
            addShadowPage(i);
    }
}

int32_t BookView::column(const CorePage& page) const {
    // With 3 columns, zOrder 7 gives column 1 and row 2, both counted from 0. The column count
    // must not be 0.
    return static_cast<int32_t>(page.zOrder() % columnsForLayout());
}

int32_t BookView::row(const CorePage& page) const { return static_cast<int32_t>(page.zOrder() / columnsForLayout()); }

double BookView::xPage(const CorePage& page) const { return (pageWidth() + pageGap()) * column(page); }
double BookView::x2Page(const CorePage& page) const { return (pageWidth() + pageGap()) * (column(page) + 1); }
double BookView::yPage(const CorePage& page) const { return (pageHeight() + pageGap()) * row(page); }
double BookView::y2Page(const CorePage& page) const { return (pageHeight() + pageGap()) * (row(page) + 1); }

BookView::Grid BookView::grid() const {
    const uint64_t walk = doc::core::FixedPlaceWalk::active();
    // Walk 0 means that no stretch of fixed places is active, so the grid is then worked out
    // afresh on each call.
    if (walk != 0 && grid_.walk == walk) return grid_;
    const Grid g{walk, columnsForLayout(), pageWidth() + pageGap(), pageHeight() + pageGap(), pageGap(), book()};
    grid_ = g;
    return g;
}

RectDouble BookView::pagePlace(const CorePage& page) const {
    const Grid g = grid();
    const auto column = static_cast<int32_t>(page.zOrder() % g.columns);
    const auto row = static_cast<int32_t>(page.zOrder() / g.columns);
    return RectDouble(g.w * column, g.h * row, g.w * (column + 1), g.h * (row + 1));
}

// On false, dx and dy are left untouched and the caller has to find the offset another way.
bool BookView::pageOffset(const Block& frame, const Block& page, double& dx, double& dy) const {
    if (doc::core::FixedPlaceWalk::active() == 0) return false;
    // Only the kinds whose levels are known here: the frame's boundary is
    // placed by the grid, the page's lies half a gap into the frame.
    if (frame.parent() != this || !sys::util::isExactly<PageFrame>(frame) || !page.isPage()) return false;
    const FrameBoundary* fb = frame.boundary().asFrame();
    if (!fb || !sys::util::isExactly<FrameBoundary>(*fb) || !fb->inner() ||
        !sys::util::isExactly<PageFrameBoundary>(*fb->inner()))
        return false;
    const auto& p = static_cast<const CorePage&>(page);
    if (!sys::util::isExactly<PageBoundary>(p.boundary())) return false;
    const Grid g = grid();
    // Another book's page takes its gap from that book.
    if (p.book() != g.book) return false;
    const auto column = static_cast<int32_t>(p.zOrder() % g.columns);
    const auto row = static_cast<int32_t>(p.zOrder() / g.columns);
    // With pages 600 by 800, a gap of 20 and 3 columns, zOrder 7 gives dx = 10 + (620 + 10) = 640
    // and dy = 10 + (1640 + 10) = 1660.
    const double half = g.gap / 2;
    // Summed as a stack of the two translations sums them.
    dx = half + (g.w * column + half);
    dy = half + (g.h * row + half);
    return true;
}

double BookView::widthOfGrid() const {
    // A book with fewer pages than columns is only as wide as its pages. The closing gap makes
    // room for the half-gap shift of the frames: 3 columns of 620 with a gap of 20 give 1880, and
    // the last frame ends at 1870.
    return (pageWidth() + pageGap()) * std::min(bookPageCount(), columnsForLayout()) + pageGap();
}

double BookView::heightOfGrid() const {
    // Rounds up, so 5 pages in 3 columns take 2 rows; an empty book has 0 rows and is one gap
    // high.
    const int32_t rows = (bookPageCount() + columnsForLayout() - 1) / columnsForLayout();
    return (pageHeight() + pageGap()) * rows + pageGap();
}

Ref<CoreComponent> BookView::newClone() const { return makeRef<BookView>(); }

double BookViewBoundary::w() const {
    auto* v = dynamic_cast<BookView*>(view());
    return v ? v->widthOfGrid() : 0.0;
}

double BookViewBoundary::h() const {
    auto* v = dynamic_cast<BookView*>(view());
    return v ? v->heightOfGrid() : 0.0;
}

Ref<CoreComponent> BookViewBoundary::newClone() const { return makeRef<BookViewBoundary>(); }

}  // namespace zarto::app::core
