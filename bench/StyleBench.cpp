// Interning graphic styles: hits and misses among many registered styles
// with realistic values (fractional opacities and thicknesses), and after
// many styles were released.
#include <benchmark/benchmark.h>

#include <vector>

#include "BenchAllocations.h"
#include "zarto/doc/core/style/GraphStyle.h"

using zarto::bench::allocationsSoFar;
using zarto::doc::core::GraphStyle;
using zarto::doc::core::Ref;
using zarto::doc::supp::ZrtColor;

namespace {

const ZrtColor kFill(30, 60, 90, 255);
const ZrtColor kLine(0, 0, 0, 255);

void reportAllocations(benchmark::State& state, size_t before) {
    zarto::bench::reportAllocations(state, before, "allocs/call");
}

// Keeps `live` further styles registered, to show that a look-up does not
// depend on how many styles the table holds: fractional thicknesses, as a
// document's parts have them.
std::vector<Ref<const GraphStyle>> registerOthers(int64_t live) {
    std::vector<Ref<const GraphStyle>> held;
    held.reserve(static_cast<size_t>(live));
    for (int64_t i = 0; i < live; ++i)
        held.push_back(GraphStyle::newGraphStyle(kFill, kLine, 0.35 + static_cast<double>(i) * 0.01, 0.75));
    return held;
}

// Styles that differ only in opacity (fades in a document): a hash that
// truncates the opacity puts them all into one probe chain.
std::vector<Ref<const GraphStyle>> registerOpacities(int64_t live) {
    std::vector<Ref<const GraphStyle>> held;
    held.reserve(static_cast<size_t>(live));
    for (int64_t i = 0; i < live; ++i)
        held.push_back(
            GraphStyle::newGraphStyle(kFill, kLine, 1.25, static_cast<double>(i) / static_cast<double>(live)));
    return held;
}

// Deriving the line thickness to one of eight values that are all registered.
void BM_GraphStyleDeriveHit(benchmark::State& state) {
    auto others = registerOthers(state.range(0));
    const auto base = GraphStyle::newGraphStyle(kFill, kLine, 1.0, 0.45);
    std::vector<Ref<const GraphStyle>> derived;
    derived.reserve(8);
    for (int i = 0; i < 8; ++i) derived.push_back(GraphStyle::newGraphStyle(kFill, kLine, 0.5 + 0.25 * i, 0.45));
    size_t i = 0;
    const size_t before = allocationsSoFar();
    for (auto _ : state) {
        auto s = GraphStyle::newGraphStyle(base->fillColor(), base->lineColor(),
                                           0.5 + 0.25 * static_cast<double>(i++ & 7), base->opacity());
        benchmark::DoNotOptimize(s.get());
    }
    reportAllocations(state, before);
}
BENCHMARK(BM_GraphStyleDeriveHit)->Arg(0)->Arg(10000);

// Deriving to a thickness no style has yet, then letting the new style go:
// a miss, the one allocation of the registered style, and its removal.
void BM_GraphStyleDeriveMissRelease(benchmark::State& state) {
    auto others = registerOthers(state.range(0));
    const auto base = GraphStyle::newGraphStyle(kFill, kLine, 1.0, 0.45);
    double thickness = 0.0;
    const size_t before = allocationsSoFar();
    for (auto _ : state) {
        thickness += 0.0625;
        auto s = GraphStyle::newGraphStyle(base->fillColor(), base->lineColor(), thickness, base->opacity());
        benchmark::DoNotOptimize(s.get());
    }
    reportAllocations(state, before);
}
BENCHMARK(BM_GraphStyleDeriveMissRelease)->Arg(0)->Arg(10000);

// A hit among `live` styles that differ only in opacity (1: the only style).
void BM_GraphStyleHitAmongOpacities(benchmark::State& state) {
    const int64_t live = state.range(0);
    auto held = registerOpacities(live);
    const double opacity = held[static_cast<size_t>(live / 2)]->opacity();
    const size_t before = allocationsSoFar();
    for (auto _ : state) {
        auto s = GraphStyle::newGraphStyle(kFill, kLine, 1.25, opacity);
        benchmark::DoNotOptimize(s.get());
    }
    reportAllocations(state, before);
}
BENCHMARK(BM_GraphStyleHitAmongOpacities)->Arg(1)->Arg(1000)->Arg(10000);

// A hit and a miss after `released` styles were registered and let go again
// (closing a large document): the table must not keep their traces in its
// probe chains. 0: a table that never held them.
void BM_GraphStyleAfterMassRelease(benchmark::State& state) {
    registerOpacities(state.range(0));  // made and released at once
    const auto kept = GraphStyle::newGraphStyle(kFill, kLine, 3.5, 0.3);
    double miss = 10.0;
    const size_t before = allocationsSoFar();
    for (auto _ : state) {
        auto hit = GraphStyle::newGraphStyle(kFill, kLine, 3.5, 0.3);
        benchmark::DoNotOptimize(hit.get());
        miss += 0.001;
        auto fresh = GraphStyle::newGraphStyle(kFill, kLine, miss, 0.3);
        benchmark::DoNotOptimize(fresh.get());
    }
    reportAllocations(state, before);
}
BENCHMARK(BM_GraphStyleAfterMassRelease)->Arg(0)->Arg(10000);

}  // namespace
