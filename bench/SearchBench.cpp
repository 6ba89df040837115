// Finding a cell by its identifier in a book of 1,000 pages of 5 cells: the
// first match ends the walk. A cell on the first page, one on the last page
// and an identifier no cell has (the whole book is walked).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "zarto/doc/core/part/Cell.h"
#include "zarto/doc/core/search/Search.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/doc/core/tree/CorePage.h"

using namespace zarto::doc::core;

namespace {

struct BigBook {
    Ref<CoreBook> book = CoreBook::brandNew();
    std::vector<std::string> ids;
    BigBook() {
        for (int p = 0; p < 1000; ++p) {
            CorePage& page = book->addNewPage();
            for (int c = 0; c < 5; ++c) {
                auto cell = Cell::brandNew(10, 10 + 40 * c, 200, 40 + 40 * c);
                ids.emplace_back(cell->uuid());
                page.add(cell);
            }
        }
    }
};

BigBook& bigBook() {
    static BigBook b;
    return b;
}

void BM_FindCell(benchmark::State& state) {
    BigBook& b = bigBook();
    const std::string id = state.range(0) == 0   ? b.ids.front()
                           : state.range(0) == 1 ? b.ids.back()
                                                 : std::string("cell-none");
    for (auto _ : state) benchmark::DoNotOptimize(Search::findCell(*b.book, id));
}
// 0: a cell on the first page, 1: on the last page, 2: no such cell.
BENCHMARK(BM_FindCell)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
