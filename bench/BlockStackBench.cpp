// Time to build the display stack of a token nine levels deep:
// adapter, view, frame, page, group, rotated cell, canvas, line, token.
#include <benchmark/benchmark.h>

#include "zarto/doc/core/container/ManyComposite.h"
#include "zarto/doc/core/tree/Block.h"
#include "zarto/doc/core/tree/Part.h"

using namespace zarto::doc::core;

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

void BM_StackDispYesRotation(benchmark::State& state) {
    auto adapter = makeRef<Adapter>();
    Ref<Level> parent = adapter;
    for (int i = 0; i < 8; ++i) {
        auto l = makeRef<Level>(4 + i, 9 + i);
        if (i == 4) l->rotation(30);
        parent->add(l);
        parent = l;
    }
    for (auto _ : state) {
        MatrixStack s = parent->stackDispYesRotation();
        benchmark::DoNotOptimize(s.point(1, 1));
    }
}
BENCHMARK(BM_StackDispYesRotation);

}  // namespace
