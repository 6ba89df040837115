// The replaced operator new below allocates with malloc, which GCC takes for
// a mismatch wherever it inlines a matching delete into this file.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "zarto/doc/core/style/GraphStyle.h"

using zarto::doc::core::GraphStyle;
using zarto::doc::core::Ref;
using zarto::doc::supp::ZrtColor;

// Counts heap allocations so that each style benchmark can report how many
// one interning call makes.
namespace {
std::atomic<size_t> allocations{0};
}  // namespace

void* operator new(size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }

namespace {

const ZrtColor kFill(30, 60, 90, 255);
const ZrtColor kLine(0, 0, 0, 255);

void reportAllocations(benchmark::State& state, size_t before) {
    state.counters["allocs/call"] =
        benchmark::Counter(static_cast<double>(allocations.load() - before), benchmark::Counter::kAvgIterations);
}

// Keeps `live` further styles registered, to show that a look-up does not
// depend on how many styles the table holds.
std::vector<Ref<const GraphStyle>> registerOthers(int64_t live) {
    std::vector<Ref<const GraphStyle>> held;
    held.reserve(static_cast<size_t>(live));
    for (int64_t i = 0; i < live; ++i)
        held.push_back(GraphStyle::newGraphStyle(kFill, kLine, static_cast<double>(i), 0.75));
    return held;
}

// Deriving the line thickness to one of eight values that are all registered.
void BM_GraphStyleDeriveHit(benchmark::State& state) {
    auto others = registerOthers(state.range(0));
    const auto base = GraphStyle::newGraphStyle(kFill, kLine, 1.0, 0.5);
    std::vector<Ref<const GraphStyle>> derived;
    for (int i = 0; i < 8; ++i) derived.push_back(GraphStyle::newGraphStyle(kFill, kLine, 1.0 + i, 0.5));
    size_t i = 0;
    const size_t before = allocations.load();
    for (auto _ : state) {
        auto s = GraphStyle::newGraphStyle(base->fillColor(), base->lineColor(), 1.0 + (i++ & 7), base->opacity());
        benchmark::DoNotOptimize(s.get());
    }
    reportAllocations(state, before);
}
BENCHMARK(BM_GraphStyleDeriveHit)->Arg(0)->Arg(10000);

// Deriving to a thickness no style has yet, then letting the new style go:
// a miss, the one allocation of the registered style, and its removal.
void BM_GraphStyleDeriveMissRelease(benchmark::State& state) {
    auto others = registerOthers(state.range(0));
    const auto base = GraphStyle::newGraphStyle(kFill, kLine, 1.0, 0.5);
    double thickness = 0.0;
    const size_t before = allocations.load();
    for (auto _ : state) {
        thickness += 0.25;
        auto s = GraphStyle::newGraphStyle(base->fillColor(), base->lineColor(), thickness, base->opacity());
        benchmark::DoNotOptimize(s.get());
    }
    reportAllocations(state, before);
}
BENCHMARK(BM_GraphStyleDeriveMissRelease)->Arg(0)->Arg(10000);

}  // namespace
