// Keys typed into a story through the text selection's key handlers, as the
// canvas hands them on: each key recorded on the undo stack with every step
// of its edit (the insert, the join, the reflow, the repaints). The story is
// 200,000 words in paragraphs of 100 in "Tinos Regular", flowing through a
// chain of 1,000 cells, one on each page of the book (it fills some three
// quarters of them); the caret stands at the end of a paragraph half-way
// through it, where an Enter adds a line that every later cell passes on.
// The reference is the same key at the same place in a one-page story (one
// cell holding its 250 words without overflow). One key is one timed step;
// its undo, which puts the story back for the next one, is not timed. Each
// story is built where a book the user opens lies, in the memory a reading
// cuts its objects from; the edits' own objects come from the heap.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "BenchPanels.h"
#include "BenchText.h"
#include "zarto/app/core/AbsBookView.h"
#include "zarto/app/core/BookAdapter.h"
#include "zarto/doc/core/text/TokenRef.h"
#include "zarto/sys/actions/Tooltip.h"
#include "zarto/sys/util/BlockArena.h"
#include "zarto/tool/sel/TextSelection.h"
#include "zarto/tool/tip/Tool.h"

using namespace zarto::doc::core;

namespace {

std::shared_ptr<zarto::sys::central::AbsToolkitFactory> realFactory() {
    return std::make_shared<zartofx::sys::fx::ZrtFxFactory>();
}

// Whether the cell holds a line of the story.
bool holdsText(const Cell& cell) {
    const TextCanvas& c = *cell.textCanvas();
    return c.topLine()->nextLine() != c.bottomLine();
}

// A story in its book panel, with the caret in it and an undo stack.
struct TypedStory {
    TypedStory(int64_t words, int32_t cells) : story(opened(words, cells)) {
        zarto::sys::central::AbsToolkitFactory::installProvider(&realFactory);
        panelRef = makeRef<zarto::bench::BenchBookPanel>();
        auto& panel = *panelRef;
        panel.pack = &pack;
        panel.shown = Ref<CoreBook>(static_cast<CoreBook*>(story->package->children().first().get()));
        panel.adapter = zarto::app::core::BookAdapter::bookViewAdapter(panel);
        panel.adapter->parent(&panel);
        panel.adapter->view()->loadPages();
        panel.adapter->setView_XY_WH_Value();
        selection->ownTool(panel.adapter->tool());
        // At the end of a paragraph in the middle of the story, so that an
        // Enter adds a line there (an empty paragraph) which the cells below
        // pass on; the first such end from the middle line of the middle
        // cell the story fills.
        size_t filled = 0;
        while (filled < story->chain.size() && holdsText(*story->chain[filled])) ++filled;
        const TextCanvas& canvas = *story->chain[filled / 2]->textCanvas();
        int32_t lines = 0;
        for (AbsLine* l = canvas.topLine()->nextLine(); l != canvas.bottomLine(); l = l->nextLine()) ++lines;
        AbsLine* l = canvas.topLine()->nextLine();
        for (int32_t i = 0; i < lines / 2; ++i) l = l->nextLine();
        auto startsParagraph = [](const AbsLine* line) {
            const Tile* first = line && line->isVisibleLine() ? line->firstToken()->next().get() : nullptr;
            return first && first->isToken() && static_cast<const AbsToken*>(first)->isParag();
        };
        while (!startsParagraph(l->nextVisLine())) l = l->nextVisLine();
        VisibleToken* t = l->lastToken()->prevVisToken();
        while (!t->isTextToken()) t = t->prevVisToken();
        selection->refA().set(t, t->length());
        selection->refB().set(t, t->length());
        place = makeRef<TokenRefCache>(&selection->refA());
        place->cacheLoc();
    }
    ~TypedStory() {
        panelRef->adapter->parent(nullptr);
        zarto::sys::central::AbsToolkitFactory::installProvider(nullptr);
    }
    // Back to the recorded caret: undo leaves it there, but the word it
    // stands in may be another token object by then.
    void caret() {
        place->restoreLoc();
        selection->refB() = selection->refA();
    }

    // Made and laid out as a reading makes a book it opens: its objects cut
    // one after another from the reading's chunks.
    static std::unique_ptr<zarto::bench::ChainedStory> opened(int64_t words, int32_t cells) {
        const zarto::sys::util::BlockArena::Scope cut;
        auto story = std::make_unique<zarto::bench::ChainedStory>(words, cells, 100);
        story->layout();
        return story;
    }
    std::unique_ptr<zarto::bench::ChainedStory> story;
    zarto::bench::BenchPackPanel pack;
    Ref<zarto::bench::BenchBookPanel> panelRef;
    Ref<zarto::tool::sel::TextSelection> selection = makeRef<zarto::tool::sel::TextSelection>();
    Ref<TokenRefCache> place;
};

TypedStory& longStory() {
    static auto* s = new TypedStory(200000, 1000);
    return *s;
}
TypedStory& onePageStory() {
    static auto* s = new TypedStory(250, 1);
    return *s;
}

void typeKeys(benchmark::State& state, TypedStory& s, char16_t key) {
    const zarto::sys::actions::Tooltip::KeyEvent event{};
    for (auto _ : state) {
        if (key == u'\n')
            s.selection->enter(event);
        else
            s.selection->keyPressed(key, event);
        state.PauseTiming();
        s.pack.manager->undo();
        s.caret();
        state.ResumeTiming();
    }
    state.counters["cells"] = static_cast<double>(s.story->chain.size());
}

void BM_TypeLetter_LongChainedStory(benchmark::State& state) { typeKeys(state, longStory(), u'x'); }
void BM_TypeLetter_OnePageStory(benchmark::State& state) { typeKeys(state, onePageStory(), u'x'); }
void BM_TypeEnter_LongChainedStory(benchmark::State& state) { typeKeys(state, longStory(), u'\n'); }
void BM_TypeEnter_OnePageStory(benchmark::State& state) { typeKeys(state, onePageStory(), u'\n'); }

}  // namespace

BENCHMARK(BM_TypeLetter_LongChainedStory)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TypeLetter_OnePageStory)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TypeEnter_LongChainedStory)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TypeEnter_OnePageStory)->Unit(benchmark::kMicrosecond);
