// Caching the rectangles of one long line: a paragraph of 2,000 tokens
// (words and the spaces between them) in a canvas wide enough to hold it on
// one line, left aligned and justified. The line takes each token's left edge
// from the cached rectangle before it and computes the justification share
// once per pass; the reference does the same placement over plain structs,
// with the widths asked of the same font manager. For comparison, the
// positions asked the way a single token computes them (its x2Dyna, a walk
// back to the line's start) for every token of the line. Last, a canvas of
// many lines cached at once.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "support/FakeToolkit.h"
#include "zarto/doc/core/geom/Transform.h"
#include "zarto/doc/core/part/Cell.h"
#include "zarto/doc/core/style/CellStyle.h"
#include "zarto/doc/core/text/AsciiToken.h"
#include "zarto/doc/core/text/TextCanvas.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/doc/core/tree/CorePackage.h"
#include "zarto/doc/core/tree/CorePage.h"

using namespace zarto::doc::core;

namespace {

const char16_t* const kWords[] = {u"It",    u"was", u"the",    u"best",         u"of",    u"times,", u"it",
                                  u"worst", u"age", u"wisdom", u"foolishness,", u"epoch", u"belief,"};

struct Paragraph {
    explicit Paragraph(int32_t tokens, int32_t align) : package(CorePackage::newPackage(factory)) {
        auto& book = static_cast<CoreBook&>(*package->children().first());
        Ref<Cell> c = Cell::brandNew(0, 0, 1e7, 100);
        cell = c.get();
        book.pageFrameAt(0).add(std::move(c));
        cell->cellStyle(CellStyle::newCellStyle("Tinos", std::nullopt, TextStyle::UNDERLINE_UNSET, align,
                                                CellStyle::ALIGN_VERT_UNSET, 12, 0.0, 1.0, 0.5));
        line = static_cast<VisibleLine*>(cell->textCanvas()->topLine()->nextLine());
        for (int32_t i = 0; i < tokens; ++i) {
            Ref<AbsToken> t;
            if (i % 2 == 0) {
                t = makeRef<TextToken>(kWords[(i / 2) % std::size(kWords)]);
            } else {
                t = makeRef<WhiteToken>(u" ");
            }
            line->insertBefore(*line->rightPad(), std::move(t));
        }
        cell->cachePropagate();
    }
    zarto::test::FakeToolkitFactory factory;
    Ref<CorePackage> package;
    Cell* cell = nullptr;
    VisibleLine* line = nullptr;
};

void lineCache(benchmark::State& state, int32_t align) {
    Paragraph p(static_cast<int32_t>(state.range(0)), align);
    for (auto _ : state) {
        p.line->cachePropagate();
        benchmark::DoNotOptimize(p.line->rightPad()->boundary().x());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The same placement over plain structs: widths from the font manager, one
// pass for the share and one for the edges.
void plainPlacement(benchmark::State& state, bool justify) {
    const auto n = static_cast<size_t>(state.range(0));
    zarto::test::FakeFontManager fm;
    struct Run {
        std::u16string text;
        bool white;
        double x = 0, x2 = 0;
    };
    std::vector<Run> runs;
    for (size_t i = 0; i < n; ++i)
        runs.push_back({i % 2 == 0 ? std::u16string(kWords[(i / 2) % std::size(kWords)]) : u" ", i % 2 == 1});
    const double width = 1e7 - 2;
    for (auto _ : state) {
        double words = 0.0;
        int spaces = 0;
        std::vector<double> w(n);
        for (size_t i = 0; i < n; ++i) {
            const double m = fm.widthMetricsTRUE("Tinos", runs[i].text, Transform::measureTransform(), 12.0);
            w[i] = runs[i].white ? m + 1.0 : m + 0.5 * static_cast<double>(runs[i].text.size());
            if (!runs[i].white || (i + 1 < n && !runs[i + 1].white)) words += w[i];
            if (runs[i].white && i > 0 && i + 1 < n) ++spaces;
        }
        const double share = justify && spaces > 0 ? (width - words) / spaces : 0.0;
        double x = 0.0;
        for (size_t i = 0; i < n; ++i) {
            runs[i].x = x;
            x += w[i] + (runs[i].white && i > 0 ? share : 0.0);
            runs[i].x2 = x;
        }
        benchmark::DoNotOptimize(runs.back().x2);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Every token's right edge by its own walk back to the line's start.
void perTokenDyna(benchmark::State& state, int32_t align) {
    Paragraph p(static_cast<int32_t>(state.range(0)), align);
    for (auto _ : state) {
        double sum = 0.0;
        for (Tile* t = p.line->leftPad()->next().get(); t != p.line->rightPad(); t = t->next().get())
            sum += t->x2Dyna();
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Caching a canvas of many short lines of one paragraph: each line's top
// sums the heights of the lines above it and each token finds its paragraph
// above it. The figure per line should not grow with the count.
void canvasCache(benchmark::State& state) {
    Paragraph p(2, ParagStyle::ALIGN_LEFT);
    TextCanvas& canvas = *p.cell->textCanvas();
    for (int64_t i = 1; i < state.range(0); ++i) {
        Ref<VisibleLine> line = VisibleLine::newLine();
        line->insertBefore(*line->rightPad(), makeRef<TextToken>(kWords[i % std::size(kWords)]));
        canvas.insertBefore(*canvas.bottomLine(), std::move(line));
    }
    p.cell->cachePropagate();
    for (auto _ : state) {
        p.cell->cachePropagate();
        benchmark::DoNotOptimize(canvas.bottomLine()->boundary().y());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_LineCacheLeft(benchmark::State& s) { lineCache(s, ParagStyle::ALIGN_LEFT); }
void BM_LineCacheJustifyAll(benchmark::State& s) { lineCache(s, ParagStyle::ALIGN_JUSTIFY_ALL); }
void BM_LinePlainLeft(benchmark::State& s) { plainPlacement(s, false); }
void BM_LinePlainJustifyAll(benchmark::State& s) { plainPlacement(s, true); }
void BM_LinePerTokenDynaLeft(benchmark::State& s) { perTokenDyna(s, ParagStyle::ALIGN_LEFT); }
void BM_LinePerTokenDynaJustifyAll(benchmark::State& s) { perTokenDyna(s, ParagStyle::ALIGN_JUSTIFY_ALL); }

void BM_CanvasCacheLines(benchmark::State& s) { canvasCache(s); }

}  // namespace

BENCHMARK(BM_CanvasCacheLines)->Arg(100)->Arg(1000);
BENCHMARK(BM_LineCacheLeft)->Arg(200)->Arg(2000);
BENCHMARK(BM_LinePlainLeft)->Arg(200)->Arg(2000);
BENCHMARK(BM_LineCacheJustifyAll)->Arg(200)->Arg(2000);
BENCHMARK(BM_LinePlainJustifyAll)->Arg(200)->Arg(2000);
BENCHMARK(BM_LinePerTokenDynaLeft)->Arg(200)->Arg(2000);
BENCHMARK(BM_LinePerTokenDynaJustifyAll)->Arg(200);
