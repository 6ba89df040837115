// Style commands on real text in "Tinos Regular", after the first layout.
//
// A paragraph's font size (the paragraph level at a caret) in a story of
// 200,000 words in paragraphs of 100 chained through 1,000 cells, against the
// same command in a story of one cell of the same size and paragraph length:
// the change, its reflow and its undo should cost about the same wherever the
// paragraph stands in a long chain (within ten times).
//
// The book's font size, alignment and font colour (the book level) on a book
// of 1,000 pages with a frame of 200 words each, against laying those frames
// out afresh.
//
// Each command is built and executed as the facade's agents do, its undo run
// too, so that every round starts from the same text.
#include <benchmark/benchmark.h>

#include <memory>

#include "BenchText.h"
#include "zarto/doc/core/text/ParagToken.h"
#include "zarto/doc/core/text/TextCanvas.h"
#include "zarto/doc/core/text/VisibleLine.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/doc/exec/DeriveTextStyleExec.h"
#include "zarto/op/core/AbsStyleOperationComposite.h"
#include "zarto/sys/actions/AbsActionAgent.h"
#include "zarto/tool/sel/BookSelection.h"
#include "zarto/tool/sel/TextSelection.h"

namespace {

using namespace zarto;
using doc::core::Ref;

// A caret in the first word of a paragraph about the middle of the story.
Ref<tool::sel::TextSelection> caretInMiddle(bench::ChainedStory& story) {
    doc::core::Cell& cell = *story.chain[story.chain.size() / 2];
    doc::core::AbsLine* line = cell.textCanvas()->topLine()->nextVisLine();
    doc::core::VisibleToken* t = line ? line->firstToken()->nextVisToken() : nullptr;
    auto s = doc::core::makeRef<tool::sel::TextSelection>();
    s->refA() = doc::core::TokenRef(t, 0);
    s->refB() = doc::core::TokenRef(t, 0);
    return s;
}

void paragraphSize(benchmark::State& state, int64_t words, int32_t cells) {
    bench::ChainedStory story(words, cells, 100);
    story.layout();
    Ref<tool::sel::TextSelection> s = caretInMiddle(story);
    const doc::exec::FontSizeStyleExec size;
    const auto change = sys::actions::bindChange(size, 14.0);
    for (auto _ : state) {
        std::unique_ptr<sys::actions::AbsActionAgent> agent = s->styleAgent(3);
        op::core::AbsStyleOperationComposite::Elements parags = agent->targets();
        auto op = op::core::AbsTextStyleOperationComposite::paragTextStyleOperations(parags, change, *s);
        op->exec();
        op->undo();
    }
    state.counters["lines"] = static_cast<double>(story.lineCount);
}

void BM_ParagraphFontSize_ChainOf1000Cells(benchmark::State& state) { paragraphSize(state, 200000, 1000); }
// One cell of the chain's size: what a page holds.
void BM_ParagraphFontSize_OnePage(benchmark::State& state) { paragraphSize(state, 200, 1); }

// A book of 1,000 pages, a frame of 200 words on each, laid out.
struct FramedBook {
    FramedBook() : package(doc::core::CorePackage::newPackage(factory)) {
        using namespace doc::core;
        bench::widgetsApp();
        book = &static_cast<CoreBook&>(*package->children().first());
        const bench::BrokenStory story(200, 100, bench::ChainedStory::kWidth - 2);
        for (int32_t i = 0; i < 1000; ++i) {
            CorePage& page = i == 0 ? book->pageFrameAt(0) : book->addNewPage();
            Ref<Cell> c =
                Cell::brandNew(36, 36, 36 + bench::ChainedStory::kWidth, 36 + 2 * bench::ChainedStory::kHeight);
            bench::appendLines(*c->textCanvas(), story, 0, story.lines.size());
            cells.push_back(c.get());
            page.add(std::move(c));
        }
        layout();
    }
    void layout() {
        for (doc::core::Cell* c : cells) {
            c->invalidateLayout();
            c->shift33(nullptr);
            c->cachePropagate();
        }
    }

    zartofx::sys::fx::ZrtFxFactory factory;
    Ref<doc::core::CorePackage> package;
    doc::core::CoreBook* book = nullptr;
    std::vector<doc::core::Cell*> cells;
};

template <class Deriver>
void bookLevel(benchmark::State& state, typename Deriver::Arg value, bool relayout, bool cache) {
    FramedBook framed;
    auto tip = doc::core::makeRef<tool::sel::BookSelection>();
    const Deriver deriver;
    const auto change = sys::actions::bindChange(deriver, value);
    const op::core::AbsStyleOperationComposite::Elements books{Ref<doc::core::DocComposite>(framed.book)};
    for (auto _ : state) {
        auto op = doc::core::makeRef<op::core::BookTextStyleOperationComposite>(books, change, *tip, relayout, cache);
        op->exec();
        state.PauseTiming();
        op->undo();
        state.ResumeTiming();
    }
}

void BM_BookFontSize_1000Pages(benchmark::State& state) {
    bookLevel<doc::exec::FontSizeStyleExec>(state, 14.0, true, false);
}
void BM_BookAlignment_1000Pages(benchmark::State& state) {
    bookLevel<doc::exec::AlignTextHorzExec>(state, doc::core::ParagStyle::ALIGN_CENTER, false, true);
}
void BM_BookFontColour_1000Pages(benchmark::State& state) {
    bookLevel<doc::exec::FontColorStyleExec>(state, doc::supp::ZrtColor(200, 0, 0, 255), false, false);
}
// The reference: the same frames laid out afresh, every line measured anew.
void BM_FreshLayout_1000Pages(benchmark::State& state) {
    FramedBook framed;
    for (auto _ : state) {
        doc::core::VisibleToken::measuresMayHaveChanged();
        framed.layout();
    }
}

}  // namespace

BENCHMARK(BM_ParagraphFontSize_ChainOf1000Cells)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParagraphFontSize_OnePage)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BookFontSize_1000Pages)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BookAlignment_1000Pages)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BookFontColour_1000Pages)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FreshLayout_1000Pages)->Unit(benchmark::kMillisecond);
