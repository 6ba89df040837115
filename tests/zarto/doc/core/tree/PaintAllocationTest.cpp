// Every repaint walks every part of the page: the walk itself (stacks,
// boundaries, rotations, the text canvases of cells) must not touch the heap.
#include <gtest/gtest.h>

#include <vector>

#include "support/AllocationCounter.h"
#include "support/SilentContext.h"
#include "zarto/doc/core/geom/FrameBoundary.h"
#include "zarto/doc/core/part/Cell.h"
#include "zarto/doc/core/style/GraphStyle.h"
#include "zarto/doc/core/text/TextCanvas.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/doc/core/tree/CorePage.h"

using namespace zarto::doc::core;

namespace {
// A cell that counts the times the walk reached it (the real painters of
// cells come with the text model).
class CountedCell : public Cell {
public:
    CountedCell(double x, double y, double x2, double y2) {
        boundary(makeRef<FrameBoundary>(this, makeRef<RectBoundary>(this, x, y, x2, y2)));
        textCanvas(TextCanvas::newInstance());
        graphStyle(GraphStyle::nullStyle());
    }
    void paintSelf(zarto::sys::central::AbsGraphicContext& gc, const RectDouble& clip) override {
        ++painted;
        Cell::paintSelf(gc, clip);
    }
    int painted = 0;
};
}  // namespace

TEST(PaintAllocation, APageOfCellsPaintsWithoutAllocating) {
    auto book = CoreBook::brandNew();
    auto page = CorePage::brandNew();
    book->add(page);
    std::vector<Ref<CountedCell>> cells;
    for (int i = 0; i < 30; ++i) {
        auto cell = makeRef<CountedCell>(10 + i, 20 + 2 * i, 110 + i, 60 + 2 * i);
        if (i % 3 == 0) cell->rotation(15.0 * i);  // a third of them turned
        page->add(cell);
        cells.push_back(cell);
    }
    zarto::test::SilentContext gc;
    const RectDouble clip(-1e6, -1e6, 1e6, 1e6);
    page->paint(gc, clip);  // class labels and presets are made once
    const size_t n = zarto::test::allocationsDuring([&] { page->paint(gc, clip); });
    EXPECT_EQ(n, 0u);
    for (const auto& cell : cells) EXPECT_EQ(cell->painted, 2);  // the walk reached every cell both times
    EXPECT_EQ(gc.stack().top(), 0);                              // and took off every level it pushed
}
