// Time to build the display stack of a token nine levels deep:
// adapter, view, frame, page, group, rotated cell, canvas, line, token.
// The reference pushes the same matrices, with their products and
// inverses, on a plain six-double struct.
#include <benchmark/benchmark.h>

#include "BenchAllocations.h"
#include "PlainAffine.h"
#include "zarto/doc/core/container/ManyComposite.h"
#include "zarto/doc/core/tree/Block.h"
#include "zarto/doc/core/tree/Part.h"

using namespace zarto::doc::core;
using zarto::bench::PlainAffine;
using zarto::bench::PlainLevel;

namespace {

class Level : public Part {
public:
    Level(double x, double y) {
        setChildren(makeRef<ManyComposite>());
        boundary(makeRef<RectBoundary>(this, x, y, x + 100, y + 50));
    }
    std::string_view idPrefix() const override { return "rect"; }
    Ref<CoreComponent> newClone() const override { return nullptr; }
};

class Adapter : public Level {
public:
    Adapter() : Level(0, 0) {}
    MatrixStack stackDispYesRotation() const override { return MatrixStack(); }
    void setTransformChild(MatrixStack& s) const override {
        s.translate("Book Adapter", -12, -340);
        s.scalePre(0.75);
    }
};

constexpr int kRotatedLevel = 4;

void BM_StackDispYesRotation(benchmark::State& state) {
    auto adapter = makeRef<Adapter>();
    Ref<Level> parent = adapter;
    for (int i = 0; i < 8; ++i) {
        auto l = makeRef<Level>(4 + i, 9 + i);
        if (i == kRotatedLevel) l->rotation(30);
        parent->add(l);
        parent = l;
    }
    parent->stackDispYesRotation();  // class labels are looked up once
    const size_t before = zarto::bench::allocationsSoFar();
    for (auto _ : state) {
        MatrixStack s = parent->stackDispYesRotation();
        benchmark::DoNotOptimize(s.point(1, 1));
    }
    zarto::bench::reportAllocations(state, before);
}
BENCHMARK(BM_StackDispYesRotation);

// The same levels: the adapter's translation and scale, then for each of the
// eight blocks below it the parent's translation, and the rotated block's
// three levels about its middle; each with its product and inverse.
void BM_PlainDispYesRotation(benchmark::State& state) {
    double degrees = 30;
    for (auto _ : state) {
        benchmark::DoNotOptimize(degrees);
        PlainLevel l;
        l = zarto::bench::push(l, PlainAffine::translation(-12, -340));
        l = zarto::bench::push(l, PlainAffine::scale(0.75));
        for (int i = 0; i < 8; ++i) {
            // The parent's origin: the adapter at 0, then the level above.
            const double px = i == 0 ? 0 : 4 + (i - 1);
            const double py = i == 0 ? 0 : 9 + (i - 1);
            if (i > 0) l = zarto::bench::push(l, PlainAffine::translation(px, py));
            if (i == kRotatedLevel) {
                const double cx = 50 + 4 + i;
                const double cy = 25 + 9 + i;
                l = zarto::bench::push(l, PlainAffine::translation(cx, cy));
                l = zarto::bench::push(l, PlainAffine::rotation(degrees));
                l = zarto::bench::push(l, PlainAffine::translation(-cx, -cy));
            }
        }
        double x, y;
        l.cumulative.apply(1, 1, x, y);
        benchmark::DoNotOptimize(x);
        benchmark::DoNotOptimize(y);
        benchmark::DoNotOptimize(l.inverse.tx);
    }
}
BENCHMARK(BM_PlainDispYesRotation);

}  // namespace
