// What an object id costs: making a rectangle (a component with an id)
// against the same six doubles in a plain struct; and a UUID for a new part.
#include <benchmark/benchmark.h>

#include <string>

#include "zarto/doc/core/geom/RectDouble.h"
#include "zarto/sys/util/Uuid.h"

using zarto::doc::core::RectDouble;

namespace {

void BM_MakeRectDouble(benchmark::State& state) {
    double x = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(x);
        RectDouble r(x, 2, 3, 4);
        benchmark::DoNotOptimize(r.oid());
        benchmark::DoNotOptimize(r.w);
    }
}
BENCHMARK(BM_MakeRectDouble);

struct PlainRect {
    double x, y, x2, y2, w, h;
};

void BM_MakePlainRect(benchmark::State& state) {
    double x = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(x);
        PlainRect r{x, 2, 3, 4, 3 - x, 2};
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_MakePlainRect);

void BM_UuidRandom(benchmark::State& state) {
    for (auto _ : state) {
        std::string id = zarto::sys::util::Uuid::random();
        benchmark::DoNotOptimize(id.data());
    }
}
BENCHMARK(BM_UuidRandom);

}  // namespace
