#include "zarto/doc/core/text/Tile.h"

#include <gtest/gtest.h>

#include "zarto/doc/core/part/Cell.h"
#include "zarto/doc/core/text/TextCanvas.h"

using namespace zarto::doc::core;

// A tile answers that it holds the boundary it made in its own block only
// while that very boundary is its own: a boundary made elsewhere, even of
// the same kind and corners, is not.
TEST(Tile, OnlyTheBoundaryItMadeInItsOwnBlockCountsAsItsOwn) {
    Ref<Cell> cell = Cell::brandNew(0, 0, 100, 50);
    cell->cachePropagate();
    TextCanvas& canvas = *cell->textCanvas();
    AbsLine& line = *canvas.topLine()->nextLine();
    Tile& pad = *canvas.topLine()->topPad();
    for (Tile* t : {static_cast<Tile*>(canvas.topLine()), static_cast<Tile*>(&line),
                    static_cast<Tile*>(canvas.bottomLine()), &pad}) {
        EXPECT_TRUE(t->holdsOwnBoundary()) << t->shortName();
    }

    const Ref<Boundary> first = line.boundaryRef();
    line.boundary(makeRef<RectBoundary>(&line, first->x(), first->y(), first->x2(), first->y2()));
    EXPECT_FALSE(line.holdsOwnBoundary());
    line.boundary(first);
    EXPECT_TRUE(line.holdsOwnBoundary());

    // Laid out while another holds it, the line takes a new boundary.
    cell->boundary().x2(160);
    cell->cachePropagate();
    ASSERT_NE(line.boundaryRef(), first);
    EXPECT_FALSE(line.holdsOwnBoundary());
}
