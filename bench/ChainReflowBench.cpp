// One character typed in the middle of a long story: 200,000 words in
// paragraphs of about a hundred words, flowing through a chain of 1,000
// cells, against the same keystroke in a one-page story (one cell of some
// 300 words). Each iteration types the character and reflows, alternately
// growing and shrinking the same word, so the story stays the same size.
// For comparison, the same keystroke followed by a walk of every canvas of
// the chain, as a reflow without change marks does.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "support/FakeToolkit.h"
#include "zarto/doc/core/part/Cell.h"
#include "zarto/doc/core/style/GraphStyle.h"
#include "zarto/doc/core/text/AsciiToken.h"
#include "zarto/doc/core/text/ParagToken.h"
#include "zarto/doc/core/text/TextCanvas.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/doc/core/tree/CorePackage.h"
#include "zarto/doc/core/tree/CorePage.h"

using namespace zarto::doc::core;

namespace {

const char16_t* const kWords[] = {u"It",    u"was", u"the",    u"best",         u"of",    u"times,", u"it",
                                  u"worst", u"age", u"wisdom", u"foolishness,", u"epoch", u"belief,"};

struct Story {
    // Words in cells 300 wide and 300 high (25 lines of 50 characters at
    // 12 points on the fake font manager), about 200 words a cell.
    Story(int32_t words, int32_t cells) : package(CorePackage::newPackage(factory)) {
        auto& book = static_cast<CoreBook&>(*package->children().first());
        for (int32_t i = 0; i < cells; ++i) {
            if (book.pageCount() <= i) book.addNewPage();
            Ref<Cell> c = Cell::brandNew(10, 10, 310, 310);
            c->graphStyle(GraphStyle::newGraphStyle(std::nullopt, std::nullopt, 0.0, 1.0));
            chain.push_back(c.get());
            book.pageFrameAt(i).add(std::move(c));
            if (i > 0) chain[i - 1]->chainTo(*chain[i]);
        }
        // The words go in already broken into lines of eight, spread over
        // the cells; the first reflow settles them.
        const int32_t perCell = (words + cells - 1) / cells;
        int32_t word = 0;
        for (Cell* c : chain) {
            TextCanvas& canvas = *c->textCanvas();
            VisibleLine* line = nullptr;
            for (int32_t k = 0; k < perCell && word < words; ++k, ++word) {
                if (!line || k % 8 == 0) {
                    Ref<VisibleLine> l = VisibleLine::newLine();
                    line = l.get();
                    canvas.insertBefore(*canvas.bottomLine(), std::move(l));
                    if (word > 0 && word % 100 < 8) line->insertBefore(*line->rightPad(), makeRef<CarriageReturn>());
                }
                line->insertBefore(*line->rightPad(), makeRef<TextToken>(kWords[word % std::size(kWords)]));
                line->insertBefore(*line->rightPad(), makeRef<WhiteToken>(u" "));
            }
        }
        chain.front()->invalidateLayout();
        chain.front()->shift33(nullptr);
        // A walk can leave the canvas before it marked (its first lines
        // changed after that canvas was walked); the next reflow takes those
        // up, as the first keystroke would.
        chain.front()->shift33(nullptr);
        // The word to type into: the middle of the middle cell's text.
        Cell& middle = *chain[chain.size() / 2];
        std::vector<TextToken*> texts;
        for (VisibleToken* t = middle.textCanvas()->firstToken(); t && t->cell() == &middle; t = t->nextVisToken())
            if (t->isTextToken()) texts.push_back(static_cast<TextToken*>(t));
        if (texts.empty()) {
            for (VisibleToken* t = chain.front()->textCanvas()->firstToken(); t; t = t->nextVisToken())
                if (t->isTextToken() && t->cell() == &middle) texts.push_back(static_cast<TextToken*>(t));
        }
        target = texts.empty() ? nullptr : texts[texts.size() / 2];
        edited = &middle;
    }

    // Types (or takes back) one character of the target word and reflows.
    void keystroke(bool full) {
        AbsLine& line = *target->line();
        const std::u16string text = target->string();
        const std::u16string changed = grow ? text + u"x" : text.substr(0, text.size() - 1);
        grow = !grow;
        auto word = makeRef<TextToken>(changed);
        TextToken* w = word.get();
        line.insertBefore(*target, std::move(word));
        target->deleteSelf();
        target = w;
        if (full) target->cell()->invalidateLayout();
        target->cell()->shift33(nullptr);
    }

    zarto::test::FakeToolkitFactory factory;
    Ref<CorePackage> package;
    std::vector<Cell*> chain;
    Cell* edited = nullptr;
    TextToken* target = nullptr;
    bool grow = true;
};

void keystroke(benchmark::State& state, int32_t words, int32_t cells, bool full) {
    Story s(words, cells);
    if (!s.target) {
        state.SkipWithError("no word to type into");
        return;
    }
    for (auto _ : state) s.keystroke(full);
    state.counters["cells"] = static_cast<double>(cells);
}

void BM_Keystroke_ChainedStory(benchmark::State& state) { keystroke(state, 200000, 1000, false); }
void BM_Keystroke_OnePageStory(benchmark::State& state) { keystroke(state, 300, 1, false); }
void BM_Keystroke_ChainedStoryEveryCanvas(benchmark::State& state) { keystroke(state, 200000, 1000, true); }

}  // namespace

BENCHMARK(BM_Keystroke_ChainedStory)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Keystroke_OnePageStory)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Keystroke_ChainedStoryEveryCanvas)->Unit(benchmark::kMillisecond)->Iterations(2);
