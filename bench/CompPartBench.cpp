// Adding parts to a page keeps them in z order by inserting each one after
// the parts with keys not above its own (a binary search) instead of sorting
// the whole list again: the search is n log n over n parts; the insert moves
// the tail of the array, which costs nothing when parts come in key order.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "zarto/doc/core/tree/CorePage.h"

namespace {

using namespace zarto::doc::core;

class BenchPart : public Part {
public:
    BenchPart() { boundary(makeRef<RectBoundary>(this, 0, 0, 10, 10)); }
    std::string_view idPrefix() const override { return "rect"; }
    Ref<CoreComponent> newClone() const override { return makeRef<BenchPart>(); }
};

// Unset keys (-1) and ascending keys append; descending keys always insert
// first and random keys (1..n, with repeats) in the middle on average.
enum Keys { Unset, Ascending, Descending, Random };

std::vector<Ref<Part>> partsWithKeys(int64_t n, Keys kind) {
    std::mt19937_64 random(12345);
    std::uniform_int_distribution<int64_t> pick(1, n);
    std::vector<Ref<Part>> parts;
    parts.reserve(static_cast<size_t>(n));
    for (int64_t i = 0; i < n; ++i) {
        auto p = makeRef<BenchPart>();
        switch (kind) {
            case Unset:
                break;
            case Ascending:
                p->zOrder(i + 1);
                break;
            case Descending:
                p->zOrder(n - i);
                break;
            default:
                p->zOrder(pick(random));
                break;
        }
        parts.push_back(p);
    }
    return parts;
}

void BM_CompPartAdd(benchmark::State& state, Keys keys) {
    const int64_t n = state.range(0);
    for (auto _ : state) {
        state.PauseTiming();
        auto page = CorePage::brandNew();
        std::vector<Ref<Part>> parts = partsWithKeys(n, keys);
        state.ResumeTiming();
        for (auto& p : parts) page->add(p);
        state.PauseTiming();
        benchmark::DoNotOptimize(page->children().count());
        page.reset();
        parts.clear();
        state.ResumeTiming();
    }
    // Seconds per added part (shown with an SI prefix: 25n is 25 ns).
    state.counters["per_part"] = benchmark::Counter(
        static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK_CAPTURE(BM_CompPartAdd, unset, Unset)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CompPartAdd, ascending, Ascending)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CompPartAdd, descending, Descending)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CompPartAdd, random, Random)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
