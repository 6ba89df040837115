// A chained story laid out as opening a book lays it out: 40,000 words in
// paragraphs of 100 in "Tinos Regular", flowing through 200 cells, one on
// each page. Evenly spread, each cell is given the lines it holds; unevenly,
// each is given twice as many, so the layout carries the surplus down the
// chain (and the last cells start empty). The two should cost about the
// same: a line moved on to the next cell is moved, not laid out again at
// every cell it passes. The story is built outside the timing.
#include <benchmark/benchmark.h>

#include <memory>

#include "BenchText.h"

namespace {

void layOut(benchmark::State& state, double spread) {
    size_t lines = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto story = std::make_unique<zarto::bench::ChainedStory>(40000, 200, 100, spread);
        state.ResumeTiming();
        story->layout();
        state.PauseTiming();
        lines = story->lineCount;
        story.reset();
        state.ResumeTiming();
    }
    state.counters["lines"] = static_cast<double>(lines);
}

void BM_LayOutChainedStory_EvenSpread(benchmark::State& state) { layOut(state, 1.0); }
void BM_LayOutChainedStory_UnevenSpread(benchmark::State& state) { layOut(state, 2.0); }

}  // namespace

BENCHMARK(BM_LayOutChainedStory_EvenSpread)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LayOutChainedStory_UnevenSpread)->Unit(benchmark::kMillisecond)->Iterations(3);
