// Painting a page of 300 cells (a third of them rotated) on a context that
// records nothing: the walk itself, per part. The reference does the bare
// matrix work of the same walk on plain structs: per cell the push of its
// origin and of its canvas's origin (product and inverse each), a rotated
// cell's rotation about its middle, the rectangles mapped through the stack
// (outer and inner of the cell, of its canvas and of the canvas's two pad
// lines) and the cell's line thickness measured.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "BenchAllocations.h"
#include "PlainAffine.h"
#include "support/SilentContext.h"
#include "zarto/doc/core/part/Cell.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/doc/core/tree/CorePage.h"

using namespace zarto::doc::core;
using zarto::bench::PlainAffine;
using zarto::bench::PlainLevel;

namespace {

constexpr int kCells = 300;

struct CellBox {
    double x, y, x2, y2, degrees;
};

std::vector<CellBox> cellBoxes() {
    std::vector<CellBox> boxes;
    boxes.reserve(kCells);
    for (int i = 0; i < kCells; ++i) {
        const int row = i / 15;  // rows of 15
        const double x = 20.0 + (i % 15) * 36.0;
        const double y = 20.0 + row * 38.0;
        boxes.push_back({x, y, x + 30, y + 30, i % 3 == 0 ? 5.0 + i % 40 : 0.0});
    }
    return boxes;
}

void BM_PaintPageOfCells(benchmark::State& state) {
    auto book = CoreBook::brandNew();
    auto page = CorePage::brandNew();
    book->add(page);
    for (const CellBox& b : cellBoxes()) {
        auto cell = Cell::brandNew(b.x, b.y, b.x2, b.y2);
        if (b.degrees != 0) cell->rotation(b.degrees);
        page->add(cell);
    }
    zarto::test::SilentContext gc;
    const RectDouble clip(-1e5, -1e5, 1e5, 1e5);
    page->paint(gc, clip);  // labels and presets are made once
    const size_t before = zarto::bench::allocationsSoFar();
    for (auto _ : state) {
        page->paint(gc, clip);
        benchmark::DoNotOptimize(gc.stack().top());
    }
    zarto::bench::reportAllocations(state, before, "allocs/paint");
    state.counters["per_part"] =
        benchmark::Counter(kCells, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PaintPageOfCells);

// The rectangle's two corners through the level (rectProper).
void mapRect(const PlainLevel& l, double x, double y, double x2, double y2, double& out) {
    double ax, ay, bx, by;
    l.cumulative.apply(x, y, ax, ay);
    l.cumulative.apply(x2, y2, bx, by);
    out += std::fmin(ax, bx) + std::fmin(ay, by) + std::fmax(ax, bx) + std::fmax(ay, by);
}

// The image length of a unit thickness (normThickness).
double thickness(const PlainLevel& l) {
    double x1, y1, x0, y0;
    l.cumulative.apply(1, 0, x1, y1);
    l.cumulative.apply(0, 0, x0, y0);
    return std::floor(std::hypot(x1 - x0, y1 - y0) + 0.5);
}

void BM_PlainPaintWalk(benchmark::State& state) {
    const std::vector<CellBox> boxes = cellBoxes();
    for (auto _ : state) {
        double sink = 0;
        PlainLevel page;
        page = zarto::bench::push(page, PlainAffine::translation(9, 9));  // the page's origin
        for (const CellBox& b : boxes) {
            PlainLevel l = page;
            if (b.degrees != 0) {
                const double cx = (b.x + b.x2) / 2;
                const double cy = (b.y + b.y2) / 2;
                // The rotation about the middle, built as its own product.
                PlainAffine r = PlainAffine::translation(cx, cy);
                r = PlainAffine::rotation(b.degrees).then(r);
                r = PlainAffine::translation(-cx, -cy).then(r);
                sink += r.tx;
            }
            sink += thickness(l);
            mapRect(l, b.x, b.y, b.x2, b.y2, sink);                         // outer
            mapRect(l, b.x, b.y, b.x2, b.y2, sink);                         // inner
            l = zarto::bench::push(l, PlainAffine::translation(b.x, b.y));  // the cell's origin
            mapRect(l, 0, 0, b.x2 - b.x, b.y2 - b.y, sink);                 // the canvas
            mapRect(l, 0, 0, b.x2 - b.x, b.y2 - b.y, sink);
            l = zarto::bench::push(l, PlainAffine::translation(0, 0));  // the canvas's origin
            for (int pad = 0; pad < 2; ++pad) {                         // its top and bottom pad lines
                mapRect(l, 0, 0, 0, 0, sink);
                mapRect(l, 0, 0, 0, 0, sink);
            }
            sink += l.inverse.tx;
        }
        benchmark::DoNotOptimize(sink);
    }
    state.counters["per_part"] =
        benchmark::Counter(kCells, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PlainPaintWalk);

}  // namespace
