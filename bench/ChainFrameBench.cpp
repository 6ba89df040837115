// Chaining an empty frame after the last frame of a story from the marquee,
// then undoing it, in "Tinos Regular" after the first layout.
//
// A story of about 200,000 words in paragraphs of 100 flowing through 1,000
// chained frames of 20 lines, the last of which overflows by a frame's worth
// of lines, against a story of two such frames overflowing by as much: only
// the overflow moves into the new frame and back, and the chain rule's loop
// test walks the long chain once, so both should cost about the same
// (within two times).
#include <benchmark/benchmark.h>

#include <cstdint>

#include "BenchText.h"
#include "zarto/op/core/CompositeOperation.h"
#include "zarto/tool/sel/Marquee.h"

namespace {

using namespace zarto;
using doc::core::Ref;

constexpr int32_t kLinesPerFrame = 20;

// The words of the first `lines` lines of a story broken as the frames break it.
int64_t wordsInLines(size_t lines) {
    const bench::BrokenStory story(static_cast<int64_t>(lines) * 20, 100, bench::ChainedStory::kWidth - 2);
    int64_t words = 0;
    for (size_t k = 0; k < lines && k < story.lines.size(); ++k)
        words += static_cast<int64_t>(story.lines[k].words.size());
    return words;
}

// `frames` chained frames of 20 lines holding one frame more than they
// can, and a free empty frame on the page after the last; both selected,
// the last chained frame active.
struct OverflowingChain {
    explicit OverflowingChain(int32_t frames)
        : story(wordsInLines(static_cast<size_t>(frames + 1) * kLinesPerFrame), frames + 1, 100) {
        const double lineHeight =
            zartofx::sys::fx::FX_FontManager::heightMetrics(bench::bookFont(), u"x", bench::kBookFontSize);
        // Half a line to spare: the outline takes its width off the canvas,
        // and a frame one line short would leave the last frame a long
        // overflow of every frame's shortfall.
        for (doc::core::Cell* c : story.chain)
            c->boundary().y2(c->boundary().y() + (kLinesPerFrame + 0.5) * lineHeight);
        last = story.chain[static_cast<size_t>(frames) - 1];
        empty = story.chain.back();
        last->unchain();
        story.chain.pop_back();
        story.layout();
        marquee->addPart(empty);
        marquee->addPart(last);
        marquee->activeSel(marquee->selectionFor(last));
    }

    bench::ChainedStory story;
    doc::core::Cell* last;
    doc::core::Cell* empty;
    Ref<tool::sel::Marquee> marquee = doc::core::makeRef<tool::sel::Marquee>();

    // The last frame's own lines and its overflow: two frames' worth.
    int32_t linesInLast() const {
        int32_t n = 0;
        const doc::core::TextCanvas& canvas = *last->textCanvas();
        for (const doc::core::AbsLine* l = canvas.topLine()->nextLine(); l && l != canvas.bottomLine();
             l = l->nextLine())
            n += l->isVisibleLine() ? 1 : 0;
        return n;
    }
};

void chainAndUndo(benchmark::State& state, int32_t frames) {
    OverflowingChain c(frames);
    if (!c.marquee->canChain()) {
        state.SkipWithError("the frames cannot be chained");
        return;
    }
    if (c.linesInLast() != 2 * kLinesPerFrame) {
        state.SkipWithError("the last frame does not overflow by one frame's worth of lines");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(c.marquee->canChain());
        Ref<op::core::CompositeOperation> op = c.marquee->addChainOperation(*c.marquee->activeSel(), *c.empty);
        op->exec();
        op->undo();
    }
    state.counters["lines"] = static_cast<double>(c.story.lineCount);
}

void BM_ChainAfterTheLastOf1000Frames(benchmark::State& state) { chainAndUndo(state, 1000); }
void BM_ChainAfterTheLastOf2Frames(benchmark::State& state) { chainAndUndo(state, 2); }

}  // namespace

BENCHMARK(BM_ChainAfterTheLastOf1000Frames)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ChainAfterTheLastOf2Frames)->Unit(benchmark::kMicrosecond);
