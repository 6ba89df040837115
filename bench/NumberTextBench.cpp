/*
 * Times number-to-text and text-to-number conversion through NumberText against bare std::to_chars
 * and std::from_chars, each pair cycling through the same ten inputs.
 */
#include <benchmark/benchmark.h>

#include <charconv>

#include "zarto/sys/util/NumberText.h"

using zarto::sys::util::NumberText;

// The loops index with i++ % 10, so this table and kTexts must both keep ten entries.
static const double kValues[] = {1.0, 0.5, 123.456, 612.0, 18.0, 0.96, 1e-4, 1e7, 3.141592653589793, 2.675};

static void BM_ShortestText(benchmark::State& state) {
    size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(NumberText::shortest(kValues[i++ % 10]));
}
BENCHMARK(BM_ShortestText);

static void BM_BareToChars(benchmark::State& state) {
    size_t i = 0;
    char buf[64];
    for (auto _ : state) {
        // Without a precision argument, to_chars writes the shortest text that reads back as the
        // same double; it adds no terminator, so r.ptr marks the end.
        auto r = std::to_chars(buf, buf + sizeof buf, kValues[i++ % 10]);
        benchmark::DoNotOptimize(std::string(buf, r.ptr));
    }
}
BENCHMARK(BM_BareToChars);

// The values of kValues in the same order, as text.
static const char* kTexts[] = {"1.0",    "0.5",   "123.456",           "612.0", "18.0", "0.96",
                               "1.0E-4", "1.0E7", "3.141592653589793", "2.675"};

static void BM_ParseDouble(benchmark::State& state) {
    size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(NumberText::parseDouble(kTexts[i++ % 10]));
}
BENCHMARK(BM_ParseDouble);

static void BM_BareFromChars(benchmark::State& state) {
    size_t i = 0;
    for (auto _ : state) {
        std::string_view t = kTexts[i++ % 10];
        double v = 0;
        std::from_chars(t.data(), t.data() + t.size(), v);
        benchmark::DoNotOptimize(v);
    }
}
BENCHMARK(BM_BareFromChars);
