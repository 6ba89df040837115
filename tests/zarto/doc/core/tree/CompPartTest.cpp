#include "zarto/doc/core/tree/CompPart.h"

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/ViewStandIns.h"
#include "zarto/doc/core/part/Cell.h"
#include "zarto/doc/core/text/AbsLine.h"
#include "zarto/doc/core/tree/CorePage.h"
#include "zarto/sys/util/Errors.h"

using namespace zarto::doc::core;
using zarto::test::TestPart;

namespace {

// The parts of a page in list order.
std::vector<Part*> partsOf(const CompPart& c) {
    std::vector<Part*> parts;
    c.forEachChild([&parts](DocComposite& e) { parts.push_back(dynamic_cast<Part*>(&e)); });
    return parts;
}

std::vector<int64_t> keysOf(const CompPart& c) {
    std::vector<int64_t> keys;
    for (Part* p : partsOf(c)) keys.push_back(p->zOrder());
    return keys;
}

// A page holding three new parts, keys 1, 2, 3.
struct ThreeParts {
    Ref<CorePage> page = CorePage::brandNew();
    Ref<TestPart> a = makeRef<TestPart>(0, 0, 10, 10, "a");
    Ref<TestPart> b = makeRef<TestPart>(0, 0, 10, 10, "b");
    Ref<TestPart> c = makeRef<TestPart>(0, 0, 10, 10, "c");
    ThreeParts() {
        page->add(a);
        page->add(b);
        page->add(c);
    }
    Part* byName(char n) const { return n == 'a' ? a.get() : n == 'b' ? b.get() : c.get(); }
};

// Notes every visit of the two walks.
struct Visits {
    int caches = 0;
    int metrics = 0;
};

// A part, or a text line inside a cell's canvas, that notes the walks reaching it.
template <class Base>
class Counting : public Base {
public:
    explicit Counting(Visits& v) : visits(v) {}
    Visits& visits;
    void cachePropagate() override { ++visits.caches; }
    void setMetricsPropagate() override { ++visits.metrics; }
    Ref<CoreComponent> newClone() const override { return nullptr; }
};
using CountingPart = Counting<TestPart>;
using CountingLine = Counting<AbsLine>;

Ref<Cell> countedCell(Visits& v) {
    Ref<Cell> cell = Cell::brandNew(0, 0, 50, 50);
    TextCanvas& canvas = *cell->textCanvas();
    canvas.insertBefore(*canvas.bottomLine(), makeRef<CountingLine>(v));
    return cell;
}

void chain(Cell& from, Cell& to) {
    auto link = makeRef<Chain>();
    link->from = &from;
    link->to = &to;
    to.chainIn(link.get());
    from.chainOut(link);
}

}  // namespace

TEST(CompPart, NewPartsAreNumberedInOrderAndAKeyedPartSortsToItsPlace) {
    ThreeParts t;
    EXPECT_EQ(partsOf(*t.page), (std::vector<Part*>{t.a.get(), t.b.get(), t.c.get()}));
    EXPECT_EQ(keysOf(*t.page), (std::vector<int64_t>{1, 2, 3}));
    EXPECT_EQ(t.b->parent(), t.page.get());

    auto page = CorePage::brandNew();
    auto one = makeRef<TestPart>();
    auto three = makeRef<TestPart>();
    auto two = makeRef<TestPart>();
    one->zOrder(1);
    three->zOrder(3);
    two->zOrder(2);
    page->add(one);
    page->add(three);
    page->add(two);
    EXPECT_EQ(partsOf(*page), (std::vector<Part*>{one.get(), two.get(), three.get()}));
    EXPECT_EQ(keysOf(*page), (std::vector<int64_t>{1, 2, 3}));
    EXPECT_EQ(two->parent(), page.get());
    // A new part goes on top with the count plus one, even above a higher key.
    auto next = makeRef<TestPart>();
    page->add(next);
    EXPECT_EQ(next->zOrder(), 4);
    EXPECT_EQ(partsOf(*page).back(), next.get());

    // Keys with gaps (a pasted part keeps its copied key, a deletion leaves
    // one out): a new part still lands on top, above the highest key.
    ThreeParts gaps;
    gaps.a->zOrder(2);
    gaps.b->zOrder(7);
    gaps.c->zOrder(9);
    auto drawn = makeRef<TestPart>();
    gaps.page->add(drawn);
    EXPECT_EQ(drawn->zOrder(), 10);
    EXPECT_EQ(partsOf(*gaps.page).back(), drawn.get());
}

TEST(CompPart, BringToFrontAndPushToBackRenumberOneToN) {
    struct Case {
        const char* op;
        char moved;
        const char* order;
    };
    const Case cases[] = {
        {"front", 'a', "bca"},  // the appended part stays after the part still keyed 3
        {"front", 'b', "acb"}, {"front", 'c', "abc"}, {"back", 'c', "cab"}, {"back", 'b', "bac"}, {"back", 'a', "abc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.op) + " " + c.moved);
        ThreeParts t;
        Part& moved = *t.byName(c.moved);
        if (std::string(c.op) == "front")
            t.page->bringToFront(moved);
        else
            t.page->pushToBack(moved);
        std::vector<Part*> expected;
        for (const char* n = c.order; *n; ++n) expected.push_back(t.byName(*n));
        EXPECT_EQ(partsOf(*t.page), expected);
        EXPECT_EQ(keysOf(*t.page), (std::vector<int64_t>{1, 2, 3}));
        EXPECT_EQ(moved.parent(), t.page.get());
        EXPECT_EQ(moved.refCount(), 2);  // the page and the fixture, nothing leaked
    }
}

// Deletions leave gaps in the keys: the part brought to the front must
// still end on top, not after the parts keyed below the count plus one.
TEST(CompPart, BringToFrontReachesTheTopOverKeysWithGaps) {
    ThreeParts t;
    t.a->zOrder(2);
    t.b->zOrder(7);
    t.c->zOrder(9);
    t.page->bringToFront(*t.a);
    EXPECT_EQ(partsOf(*t.page), (std::vector<Part*>{t.b.get(), t.c.get(), t.a.get()}));
    EXPECT_EQ(keysOf(*t.page), (std::vector<int64_t>{1, 2, 3}));
}

TEST(CompPart, AddingKeepsTheOrderOfAStableSort) {
    // Keys with many repeats and new parts among them: the page must end in
    // the order a stable sort of the added parts by key gives.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> pick(-1, 12);
    auto page = CorePage::brandNew();
    std::vector<Ref<TestPart>> added;
    for (int i = 0; i < 300; ++i) {
        auto p = makeRef<TestPart>();
        const int key = pick(random);
        p->zOrder(key == 0 ? -1 : key);
        page->add(p);
        added.push_back(p);
    }
    std::vector<Part*> expected;
    expected.reserve(added.size());
    for (auto& p : added) expected.push_back(p.get());
    std::stable_sort(expected.begin(), expected.end(),
                     [](const Part* x, const Part* y) { return x->zOrder() < y->zOrder(); });
    EXPECT_EQ(partsOf(*page), expected);

    page->zReassign();
    std::vector<int64_t> numbered(added.size());
    for (size_t i = 0; i < numbered.size(); ++i) numbered[i] = static_cast<int64_t>(i) + 1;
    EXPECT_EQ(keysOf(*page), numbered);
}

TEST(CompPart, WalksLeaveContinuationsToTheFirstCellOfTheirChain) {
    Visits head, continuation, alone, other;
    auto page = CorePage::brandNew();
    Ref<Cell> first = countedCell(head);
    Ref<Cell> second = countedCell(continuation);
    Ref<Cell> single = countedCell(alone);
    auto part = makeRef<CountingPart>(other);
    chain(*first, *second);
    // The continuation lies below the first cell of its chain.
    page->add(second);
    page->add(first);
    page->add(single);
    page->add(part);
    head = continuation = alone = other = Visits();

    page->cachePropagate();
    EXPECT_EQ(head.caches, 1);
    EXPECT_EQ(continuation.caches, 1);  // once, through the chain, not again on its own
    EXPECT_EQ(alone.caches, 1);
    EXPECT_EQ(other.caches, 1);

    page->setMetricsPropagate();
    EXPECT_EQ(head.metrics, 1);
    EXPECT_EQ(continuation.metrics, 0);
    EXPECT_EQ(alone.metrics, 1);
    EXPECT_EQ(other.metrics, 1);
}

// The one finishing walk: every part is measured, then cached, before the
// next part; a chain is laid out once, from its first cell.
TEST(CompPart, TheFoldedWalkMeasuresThenCachesEachPartBeforeTheNext) {
    std::vector<std::string> log;
    class Logging : public TestPart {
    public:
        Logging(std::vector<std::string>& l, std::string n) : log(l), name(std::move(n)) {}
        std::vector<std::string>& log;
        std::string name;
        void cachePropagate() override { log.push_back(name + " cache"); }
        void setMetricsPropagate() override { log.push_back(name + " metrics"); }
        Ref<CoreComponent> newClone() const override { return nullptr; }
    };
    Visits head, continuation;
    auto page = CorePage::brandNew();
    Ref<Cell> first = countedCell(head);
    Ref<Cell> second = countedCell(continuation);
    chain(*first, *second);
    page->add(makeRef<Logging>(log, "a"));
    page->add(second);
    page->add(first);
    page->add(makeRef<Logging>(log, "b"));
    head = continuation = Visits();
    log.clear();  // a page measures what it is given

    page->setMetricsAndCachePropagate();
    EXPECT_EQ(log, (std::vector<std::string>{"a metrics", "a cache", "b metrics", "b cache"}));
    EXPECT_EQ(head.metrics, 1);
    EXPECT_EQ(head.caches, 1);
    EXPECT_EQ(continuation.metrics, 0);
    EXPECT_EQ(continuation.caches, 1);  // through the chain only
}

// The indexed add checks its child as the plain add does: a page or group
// holds parts only, and the next add reads every child as a part.
TEST(CompPart, IndexedAddRefusesANonPartAndKeepsPartsWhereTheyArePut) {
    ThreeParts t;
    Ref<DocComposite> canvas = TextCanvas::newInstance();  // a composite, not a part
    EXPECT_THROW(t.page->add(1, canvas), zarto::sys::util::TypeError);
    EXPECT_EQ(partsOf(*t.page), (std::vector<Part*>{t.a.get(), t.b.get(), t.c.get()}));
    EXPECT_EQ(canvas->parent(), nullptr);
    // A part goes in at the index, keeps its key, and later adds still work.
    auto d = makeRef<TestPart>(0, 0, 10, 10, "d");
    d->zOrder(7);
    t.page->add(1, d);
    EXPECT_EQ(partsOf(*t.page), (std::vector<Part*>{t.a.get(), d.get(), t.b.get(), t.c.get()}));
    EXPECT_EQ(d->zOrder(), 7);
    EXPECT_EQ(d->parent(), t.page.get());
    auto e = makeRef<TestPart>(0, 0, 10, 10, "e");
    t.page->add(e);
    EXPECT_EQ(partsOf(*t.page).back(), e.get());
}
