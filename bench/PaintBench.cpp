// Painting a page of 300 cells (a third of them rotated) on a context that
// records nothing: the walk itself, per part. The reference does the bare
// matrix work of the same walk on plain structs, step for step as the walk
// does it: per cell the line measured once, the outer rectangle (grown by
// half the line) mapped and the inner one taken from it, a rotated cell's
// rotation about its middle and both rectangles' bounds through it, the
// line's own rectangle mapped, the pushes of the cell's origin, the canvas's
// origin and its top line (product and inverse each), the canvas's rectangle
// and those of its two pad lines mapped once each, and the clip
// intersections.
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

struct PlainRect {
    double x, y, x2, y2;
};

// Plain comparisons, the cheapest form (no library call, no NaN care).
double lo(double a, double b) { return b < a ? b : a; }
double hi(double a, double b) { return b > a ? b : a; }

// The two corners through the level (unordered, as rect).
PlainRect mapped(const PlainLevel& l, double x, double y, double x2, double y2) {
    PlainRect r;
    l.cumulative.apply(x, y, r.x, r.y);
    l.cumulative.apply(x2, y2, r.x2, r.y2);
    return r;
}

// The corners in order (rectProper).
PlainRect ordered(const PlainRect& r) { return {lo(r.x, r.x2), lo(r.y, r.y2), hi(r.x, r.x2), hi(r.y, r.y2)}; }

// The bounds of the four corners through a matrix (rectMaximal).
PlainRect bounds(const PlainAffine& m, const PlainRect& r) {
    double px[4], py[4];
    m.apply(r.x, r.y, px[0], py[0]);
    m.apply(r.x, r.y2, px[1], py[1]);
    m.apply(r.x2, r.y, px[2], py[2]);
    m.apply(r.x2, r.y2, px[3], py[3]);
    PlainRect b{px[0], py[0], px[0], py[0]};
    for (int i = 1; i < 4; ++i) {
        b.x = lo(b.x, px[i]);
        b.y = lo(b.y, py[i]);
        b.x2 = hi(b.x2, px[i]);
        b.y2 = hi(b.y2, py[i]);
    }
    return b;
}

PlainRect intersection(const PlainRect& a, const PlainRect& b) {
    const double x = hi(a.x, b.x);
    const double y = hi(a.y, b.y);
    return {x, y, hi(x, lo(a.x2, b.x2)), hi(y, lo(a.y2, b.y2))};
}

// The display width of a unit line in whole pixels and its form thickness
// (normThickness).
void thickness(const PlainLevel& l, double t, double& form, double& disp) {
    double x1, y1, x0, y0;
    l.cumulative.apply(t, 0, x1, y1);
    l.cumulative.apply(0, 0, x0, y0);
    const double len = std::sqrt((x1 - x0) * (x1 - x0) + (y1 - y0) * (y1 - y0));
    disp = std::floor((len < 1 ? 1 : len) + 0.5);
    form = t * disp / len;
}

double area(const PlainRect& r) { return (r.x2 - r.x) * (r.y2 - r.y); }

void BM_PlainPaintWalk(benchmark::State& state) {
    const std::vector<CellBox> boxes = cellBoxes();
    const PlainRect clip{-1e5, -1e5, 1e5, 1e5};
    for (auto _ : state) {
        double sink = 0;
        PlainLevel page;
        page = zarto::bench::push(page, PlainAffine::translation(9, 9));  // the page's origin
        for (const CellBox& b : boxes) {
            PlainLevel l = page;
            double form, td;
            thickness(l, 1.0, form, td);
            const double half = form / 2;
            const PlainRect m = mapped(l, b.x - half, b.y - half, b.x2 + half, b.y2 + half);
            PlainRect outer{m.x + 1e-11, m.y + 1e-11, m.x2 + 1e-11, m.y2 + 1e-11};
            PlainRect inner{outer.x + td, outer.y + td, outer.x2 - td, outer.y2 - td};
            if (b.degrees != 0) {
                // The rotation about the middle, built as its own product.
                double cx, cy;
                l.cumulative.apply((b.x + b.x2) / 2, (b.y + b.y2) / 2, cx, cy);
                PlainAffine r = PlainAffine::translation(cx, cy);
                r = PlainAffine::rotation(b.degrees).then(r);
                r = PlainAffine::translation(-cx, -cy).then(r);
                outer = bounds(r, outer);
                inner = bounds(r, inner);
            } else {
                outer = ordered(outer);
                inner = ordered(inner);
            }
            const PlainRect v = intersection(clip, outer);
            const PlainRect vi = intersection(v, inner);
            sink += area(v) + area(vi);
            const PlainRect line = mapped(l, b.x, b.y, b.x2, b.y2);  // the outline
            sink += line.x + line.y2;
            l = zarto::bench::push(l, PlainAffine::translation(b.x, b.y));  // the cell's origin
            const PlainRect canvas = ordered(mapped(l, half, half, b.x2 - b.x - half, 1e101));
            const PlainRect cv = intersection(vi, canvas);
            sink += area(cv);
            l = zarto::bench::push(l, PlainAffine::translation(half, half));  // the canvas's origin
            l = zarto::bench::push(l, PlainAffine::translation(0, 0));        // its top line
            for (int pad = 0; pad < 2; ++pad) {                               // the two pad lines
                sink += area(intersection(cv, ordered(mapped(l, 0, 0, 0, 0))));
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
