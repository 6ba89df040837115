// Re-linking chains read from a document or copied, and the line links a
// cell undoes when it dies or is unchained.
#include "zarto/doc/core/part/Cell.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/TestLogger.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/doc/core/tree/CorePage.h"

using namespace zarto::doc::core;
using zarto::test::ScopedTestLogger;
using Report = zarto::test::TestLogger::Report;

namespace {

// A book of one page holding cells A, B and C; each cell's outgoing link
// names a target by identifier, as a document read from a file does.
struct ThreeCells {
    Ref<CoreBook> book = CoreBook::brandNew();
    Ref<Cell> cells[3] = {Cell::brandNew(0, 0, 10, 10), Cell::brandNew(0, 20, 10, 30), Cell::brandNew(0, 40, 10, 50)};

    ThreeCells() {
        CorePage& page = book->addNewPage();
        for (auto& c : cells) page.add(c);
    }
    Cell& at(char name) { return *cells[name - 'A']; }
    void names(char from, char to) {
        auto link = makeRef<Chain>();
        link->fromId = at(from).uuid();
        link->toId = at(to).uuid();
        at(from).chainOut(link);
    }
    // "AB" for a cell A that flows into B, checked through both links and the lines.
    std::string links() {
        std::string out;
        for (char n : {'A', 'B', 'C'}) {
            Cell& c = at(n);
            Cell* next = c.nextCell();
            if (!next) continue;
            EXPECT_EQ(next->chainIn(), c.chainOut());
            EXPECT_EQ(c.textCanvas()->bottomLine()->next().get(), next->textCanvas()->topLine());
            EXPECT_EQ(next->textCanvas()->topLine()->previous(), c.textCanvas()->bottomLine());
            EXPECT_TRUE(c.chainedOnward());
            if (!out.empty()) out += ' ';
            out += std::string{n, static_cast<char>('A' + (next == &at('A') ? 0 : next == &at('B') ? 1 : 2))};
        }
        return out;
    }
};

const Report kRefused{"W122", "Warning: chain target refused"};

}  // namespace

TEST(Cell, ReLinkingRefusesTargetsThatWouldShareOrCycleTheLines) {
    struct Case {
        const char* named;   // pairs "from to", in page order of the from cells
        const char* linked;  // what the re-linking makes of them
        size_t refusals;
    };
    const Case cases[] = {
        {"AB BC", "AB BC", 0},
        {"AC BC", "AC", 1},        // two links into one cell: the first one wins
        {"AA", "", 1},             // a cell into itself
        {"AB BA", "AB", 1},        // a cycle of two
        {"AB BC CA", "AB BC", 1},  // a cycle of three
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.named);
        ScopedTestLogger log;
        ThreeCells t;
        const std::string named = k.named;
        for (size_t i = 0; i + 1 < named.size(); i += 3) t.names(named[i], named[i + 1]);
        t.book->buildChainsClone();
        EXPECT_EQ(t.links(), k.linked);
        EXPECT_EQ(log.reports(), std::vector<Report>(k.refusals, kRefused));
        // Walks along the chains end, and re-linking again changes nothing.
        for (auto& c : t.cells) c->cachePropagate();
        t.book->buildChainsClone();
        EXPECT_EQ(t.links(), k.linked);
    }
    // Whatever was refused, the book and its cells are freed when the last
    // holder lets go (LeakSanitizer reports a cycle of lines kept alive).
}

TEST(Cell, ACellThatDiesOrIsUnchainedLeavesNoLineLinkBehind) {
    enum class Ending { TargetDies, SourceDies, Unchained };
    for (Ending ending : {Ending::TargetDies, Ending::SourceDies, Ending::Unchained}) {
        SCOPED_TRACE(static_cast<int>(ending));
        ThreeCells t;
        t.names('A', 'B');
        t.book->buildChainsClone();
        ASSERT_EQ(t.links(), "AB");
        Ref<Cell> a = t.cells[0], b = t.cells[1];
        BottomLine* bottom = a->textCanvas()->bottomLine();
        TopLine* top = b->textCanvas()->topLine();
        Ref<TopLine> keepTop(top);  // seen after B's death, as an undo record might
        if (ending == Ending::TargetDies) {
            b->deleteSelf();
            t.cells[1] = nullptr;
            b = nullptr;
            EXPECT_EQ(a->nextCell(), nullptr);
            EXPECT_FALSE(a->isChained());
            EXPECT_EQ(bottom->next(), nullptr);
            EXPECT_EQ(top->previous(), nullptr);
            EXPECT_EQ(top->parent(), nullptr);
        } else if (ending == Ending::SourceDies) {
            a->deleteSelf();
            t.cells[0] = nullptr;
            a = nullptr;
            EXPECT_EQ(b->chainIn(), nullptr);
            EXPECT_EQ(top->previous(), nullptr);
        } else {
            a->unchain();
            EXPECT_FALSE(a->isChained());
            EXPECT_EQ(a->chainOut(), nullptr);
            EXPECT_FALSE(a->chainedOnward());
            EXPECT_EQ(b->chainIn(), nullptr);
            EXPECT_EQ(bottom->next(), nullptr);
            EXPECT_EQ(top->previous(), nullptr);
            // B is free to be a target again.
            t.names('C', 'B');
            t.book->buildChainsClone();
            EXPECT_EQ(t.links(), "CB");
        }
    }
}
