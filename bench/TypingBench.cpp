// One typed character in the middle of a long story, through the five-step
// text composite the caret tip builds (repaint, the insert, the join of the
// cut word, the reflow, repaint), then its undo, which runs the same steps
// backward. The story is 200,000 words in paragraphs of 100, chained
// through 1,000 cells; the reference is the same typing in a story of one
// cell (200 words), so the ratio is what the length of the chain costs each
// keystroke.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "support/FakeToolkit.h"
#include "zarto/doc/core/part/Cell.h"
#include "zarto/doc/core/part/Chain.h"
#include "zarto/doc/core/text/AsciiToken.h"
#include "zarto/doc/core/text/ParagToken.h"
#include "zarto/doc/core/text/TextCanvas.h"
#include "zarto/doc/core/text/VisibleLine.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/doc/core/tree/CorePackage.h"
#include "zarto/doc/core/tree/CorePage.h"
#include "zarto/op/core/CompositeOperation.h"
#include "zarto/tool/sel/TextSelection.h"
#include "zarto/tool/tip/ParagTip.h"

using namespace zarto::doc::core;

namespace {

const char16_t* const kWords[] = {u"It",    u"was", u"the",    u"best",         u"of",    u"times,", u"it",
                                  u"worst", u"age", u"wisdom", u"foolishness,", u"epoch", u"belief,"};

constexpr int32_t kWordsPerCell = 200;
constexpr int32_t kWordsPerParagraph = 100;

// Cells of 200 words each, laid out one by one and then chained in order.
struct Story {
    explicit Story(int32_t cells) : package(CorePackage::newPackage(factory)) {
        auto& page = static_cast<CoreBook&>(*package->children().first()).pageFrameAt(0);
        int32_t word = 0;
        for (int32_t k = 0; k < cells; ++k) {
            // 300 wide holds about 45 characters a line: some 28 lines of 12.
            Ref<Cell> c = Cell::brandNew(0, 0, 300, 400);
            Cell* cell = c.get();
            page.add(std::move(c));
            TextCanvas& canvas = *cell->textCanvas();
            // Paragraphs of 100 words: every cell but the first begins one.
            if (k > 0) canvas.removeFirst();
            for (int32_t p = 0; p < kWordsPerCell / kWordsPerParagraph; ++p) {
                VisibleLine* line;
                if (k == 0 && p == 0) {
                    line = static_cast<VisibleLine*>(canvas.topLine()->nextLine());
                } else {
                    Ref<VisibleLine> next = VisibleLine::newLine();
                    line = next.get();
                    canvas.insertBefore(*canvas.bottomLine(), std::move(next));
                    line->insertBefore(*line->rightPad(), makeRef<CarriageReturn>());
                }
                for (int32_t i = 0; i < kWordsPerParagraph; ++i, ++word) {
                    line->insertBefore(*line->rightPad(), makeRef<TextToken>(kWords[word % std::size(kWords)]));
                    line->insertBefore(*line->rightPad(), makeRef<WhiteToken>(u" "));
                }
            }
            cell->setMetricsPropagate();
            cell->shift33(nullptr);
            this->cells.push_back(cell);
        }
        for (size_t k = 1; k < this->cells.size(); ++k) {
            Cell& prev = *this->cells[k - 1];
            Cell& next = *this->cells[k];
            auto link = makeRef<Chain>();
            link->from = &prev;
            link->to = &next;
            next.chainIn(link.get());
            prev.chainOut(link);
            prev.chainedOnward(true);
            Tile::link(*prev.textCanvas()->bottomLine(), *next.textCanvas()->topLine());
        }
        // Each cell was laid out alone: the chain's own layout moves lines
        // between them all, as opening a document does. That is not what a
        // keystroke costs, so it is done here, the second walk taking up
        // what the first left marked behind it.
        this->cells.front()->shift33(nullptr);
        this->cells.front()->shift33(nullptr);
        this->cells.front()->cachePropagate();  // caches the chain from there on
        // The caret inside a word in the middle line of the middle cell.
        Cell& middle = *this->cells[this->cells.size() / 2];
        AbsLine* l = middle.textCanvas()->topLine()->nextLine();
        for (int i = 0; i < 12 && l->nextLine() != middle.textCanvas()->bottomLine(); ++i) l = l->nextLine();
        VisibleToken* t = l->firstToken()->nextVisToken();
        while (!t->isTextToken() || t->length() < 2) t = t->nextVisToken();
        selection->refA().set(t, 1);
        selection->refB().set(t, 1);
        place = makeRef<TokenRefCache>(&selection->refA());
        place->cacheLoc();
    }
    // Back to the recorded caret: undo leaves it there, but the word it
    // stands in may be another token object by then.
    void caret() {
        place->restoreLoc();
        selection->refB() = selection->refA();
    }

    zarto::test::FakeToolkitFactory factory;
    Ref<CorePackage> package;
    std::vector<Cell*> cells;
    Ref<zarto::tool::sel::TextSelection> selection = makeRef<zarto::tool::sel::TextSelection>();
    Ref<TokenRefCache> place;
};

void typeOne(benchmark::State& state, int32_t cells) {
    Story story(cells);
    for (auto _ : state) {
        story.caret();
        Ref<zarto::op::core::CompositeOperation> typing =
            story.selection->caretTip().insertCharOperation(makeRef<TextToken>(u"x"));
        typing->exec();
        typing->undo();
        benchmark::DoNotOptimize(story.selection->refA().offset());
    }
    state.SetLabel(std::to_string(cells * kWordsPerCell) + " words in " + std::to_string(cells) + " cells");
}

void BM_TypeInLongChainedStory(benchmark::State& s) { typeOne(s, 1000); }
void BM_TypeInOnePageStory(benchmark::State& s) { typeOne(s, 1); }

}  // namespace

// The long story takes long to lay out: a few iterations are enough.
BENCHMARK(BM_TypeInLongChainedStory)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TypeInOnePageStory)->Unit(benchmark::kMillisecond);
