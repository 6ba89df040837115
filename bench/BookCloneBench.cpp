// Cloning a book whose pages hold chained cells: the chains of the copy are
// re-linked through one identifier table per pass, so the time grows with
// the page count, not with its square.
#include <benchmark/benchmark.h>

#include "zarto/doc/core/part/Cell.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/doc/core/tree/CorePage.h"

using namespace zarto::doc::core;

namespace {

Ref<CoreBook> bookOf(int pages, int cellsPerPage) {
    auto book = CoreBook::brandNew();
    for (int p = 0; p < pages; ++p) {
        CorePage& page = book->addNewPage();
        Ref<Cell> previous;
        for (int c = 0; c < cellsPerPage; ++c) {
            auto cell = Cell::brandNew(10, 10 + 30 * c, 200, 35 + 30 * c);
            if (previous) {
                auto link = makeRef<Chain>();
                link->from = previous.get();
                link->fromId = previous->uuid();
                link->toId = cell->uuid();
                previous->chainOut(link);
            }
            page.add(cell);
            previous = cell;
        }
    }
    book->buildChainsClone();
    return book;
}

void BM_CloneBookOfChainedCells(benchmark::State& state) {
    auto book = bookOf(static_cast<int>(state.range(0)), 20);
    for (auto _ : state) {
        auto copy = cloneOf(*book);
        benchmark::DoNotOptimize(copy.get());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_CloneBookOfChainedCells)->Arg(250)->Arg(1000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
