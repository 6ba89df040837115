// Text widths through the font manager's table against asking the font
// measure directly, on the fake font manager of the core tests and on a
// per-character advance table (the least a real measure does per glyph).
// Both walk the words of a page of running text in reading order, so words
// repeat as often as they do in a book.
#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <vector>

#include "support/FakeToolkit.h"
#include "zarto/doc/core/geom/Transform.h"
#include "zarto/sys/util/Utf.h"

using zarto::doc::core::Transform;
using zarto::sys::util::Utf;

namespace {

const char* const kText =
    "It was the best of times, it was the worst of times, it was the age of wisdom, it was the age of "
    "foolishness, it was the epoch of belief, it was the epoch of incredulity, it was the season of Light, "
    "it was the season of Darkness, it was the spring of hope, it was the winter of despair, we had "
    "everything before us, we had nothing before us, we were all going direct to Heaven, we were all going "
    "direct the other way - in short, the period was so far like the present period, that some of its "
    "noisiest authorities insisted on its being received, for good or for evil, in the superlative degree "
    "of comparison only. There were a king with a large jaw and a queen with a plain face, on the throne of "
    "England; there were a king with a large jaw and a queen with a fair face, on the throne of France.";

// The words of the text as token texts.
std::vector<std::u16string> words() {
    std::vector<std::u16string> out;
    std::string w;
    for (const char* p = kText;; ++p) {
        if (*p == ' ' || *p == '\0') {
            if (!w.empty()) out.push_back(Utf::toUtf16(w));
            w.clear();
            if (*p == '\0') break;
        } else {
            w += *p;
        }
    }
    return out;
}

// The fake, with its measure callable directly.
class BareFake : public zarto::test::FakeFontManager {
public:
    double measure(const std::string& font, std::u16string_view text, double size) {
        return measureWidth(font, text, size);
    }
};

// Sums a per-character advance, as a measure over glyph advances does.
class AdvanceTable : public zarto::sys::central::AbsFontManager {
public:
    AdvanceTable() {
        for (size_t i = 0; i < advances_.size(); ++i) advances_[i] = 4.0 + static_cast<double>(i % 7);
    }
    double measure(const std::string& font, std::u16string_view text, double size) {
        return measureWidth(font, text, size);
    }

protected:
    double measureWidth(const std::string&, std::u16string_view text, double size) override {
        double w = 0.0;
        Utf::forEachCodePoint(text, [&](char32_t c) { w += advances_[c & 0xFF]; });
        return w * size / 12.0;
    }

private:
    std::array<double, 256> advances_{};
};

const std::string kFont = "Tinos Regular";

template <class Manager>
void memoised(benchmark::State& state) {
    const std::vector<std::u16string> text = words();
    Manager fm;
    double sum = 0.0;
    for (auto _ : state) {
        for (const std::u16string& w : text) sum += fm.widthMetrics(kFont, w, Transform::measureTransform(), 12.0);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

template <class Manager>
void bare(benchmark::State& state) {
    const std::vector<std::u16string> text = words();
    Manager fm;
    double sum = 0.0;
    for (auto _ : state) {
        for (const std::u16string& w : text) sum += fm.measure(kFont, w, 12.0);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

void BM_WidthFakeMemoised(benchmark::State& state) { memoised<BareFake>(state); }
void BM_WidthFakeBare(benchmark::State& state) { bare<BareFake>(state); }
void BM_WidthAdvanceTableMemoised(benchmark::State& state) { memoised<AdvanceTable>(state); }
void BM_WidthAdvanceTableBare(benchmark::State& state) { bare<AdvanceTable>(state); }

}  // namespace

BENCHMARK(BM_WidthFakeMemoised);
BENCHMARK(BM_WidthFakeBare);
BENCHMARK(BM_WidthAdvanceTableMemoised);
BENCHMARK(BM_WidthAdvanceTableBare);
