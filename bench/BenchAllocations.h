#pragma once
// Heap allocations counted over the whole benchmark program (operator new is
// replaced in BenchAllocations.cpp), so that each benchmark can report how
// many one iteration makes.
#include <benchmark/benchmark.h>

#include <cstddef>

namespace zarto::bench {

size_t allocationsSoFar();

// Sets the counter "allocs/iter": the allocations since `before`, per iteration.
inline void reportAllocations(benchmark::State& state, size_t before, const char* name = "allocs/iter") {
    state.counters[name] =
        benchmark::Counter(static_cast<double>(allocationsSoFar() - before), benchmark::Counter::kAvgIterations);
}

}  // namespace zarto::bench
