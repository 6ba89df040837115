#include "zarto/doc/core/container/LinkedComposite.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/StandInNodes.h"
#include "zarto/sys/util/Errors.h"

using namespace zarto::doc::core;
using zarto::sys::util::ConcurrentModification;
using zarto::sys::util::IndexOutOfRange;
using zarto::sys::util::InvalidArgument;
using zarto::sys::util::TypeError;
using zarto::test::PadTile;
using zarto::test::PlainNode;

namespace {

Ref<PadTile> tile(const char* label) { return makeRef<PadTile>(label); }

std::string label(const Node& n) {
    const auto* t = dynamic_cast<const PadTile*>(&n);
    return t ? t->label : "?";
}

// The labels along the next links from the first tile, checked against the
// previous links, the count and the walks.
std::string order(const LinkedComposite& list) {
    std::string forward;
    const Tile* prev = nullptr;
    int32_t n = 0;
    for (const Tile* t = list.head().get(); t; prev = t, t = t->next().get(), ++n) {
        EXPECT_EQ(t->prev(), prev) << "broken back link at " << label(*t);
        forward += label(*t);
        if (t == list.tail().get()) {
            EXPECT_EQ(t->next(), nullptr);
        }
    }
    EXPECT_EQ(n, list.count());
    std::string walked;
    list.forEach([&](Node& t) { walked += label(t); });
    EXPECT_EQ(walked, forward);
    return forward;
}

// A list between the pad tiles L and R with the given inner labels.
struct Padded {
    LinkedComposite list;
    Ref<PadTile> left = tile("L"), right = tile("R");
    std::vector<Ref<PadTile>> inner;
    explicit Padded(const std::string& labels) {
        list.add(left);
        for (char c : labels) {
            inner.push_back(tile(std::string(1, c).c_str()));
            list.add(inner.back());
        }
        list.add(right);
    }
};

class LinkedTest : public ::testing::Test {
protected:
    void SetUp() override { alive_ = PadTile::alive(); }
    void TearDown() override { EXPECT_EQ(PadTile::alive(), alive_) << "tiles outlived their list"; }
    int alive_ = 0;
};

}  // namespace

TEST_F(LinkedTest, AppendAndCount) {
    LinkedComposite list;
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(list.first(), nullptr);
    EXPECT_EQ(order(list), "");
    list.add(tile("a"));
    EXPECT_EQ(order(list), "a");
    EXPECT_EQ(list.head(), list.tail());
    list.add(Ref<Node>(tile("b")));
    list.add(2, tile("c"));  // at the count: appended
    EXPECT_EQ(order(list), "abc");
    EXPECT_EQ(label(*list.first()), "a");
    EXPECT_EQ(label(*list.get(2)), "c");
    EXPECT_THROW(list.get(3), IndexOutOfRange);
}

TEST_F(LinkedTest, AddAtIndex) {
    struct Case {
        int32_t index;
        const char* after;
    };
    const Case cases[] = {{1, "LxabR"}, {2, "LaxbR"}, {3, "LabxR"}, {4, "LabRx"}};
    for (const Case& c : cases) {
        Padded p("ab");
        p.list.add(c.index, tile("x"));
        EXPECT_EQ(order(p.list), c.after) << c.index;
    }
}

TEST_F(LinkedTest, AddOutsideTheEndsIsRefused) {
    for (int32_t index : {5, 9, 0, -1}) {
        Padded p("ab");
        Ref<PadTile> x = tile("x");
        EXPECT_THROW(p.list.add(index, x), IndexOutOfRange) << index;
        EXPECT_EQ(order(p.list), "LabR");
        EXPECT_EQ(x->prev(), nullptr);
        EXPECT_EQ(x->next(), nullptr);
    }
    LinkedComposite empty;
    EXPECT_THROW(empty.add(1, tile("x")), IndexOutOfRange);
    empty.add(0, tile("x"));
    EXPECT_EQ(order(empty), "x");
}

TEST_F(LinkedTest, InsertBeforeAndAddAfter) {
    Padded p("ab");
    p.list.insertBefore(*p.inner[0], tile("x"));
    p.list.addAfter(*p.inner[1], tile("y"));
    p.list.insertBefore(*p.right, tile("z"));
    p.list.addAfter(*p.left, tile("w"));
    EXPECT_EQ(order(p.list), "LwxabyzR");

    Ref<PadTile> v = tile("v");
    EXPECT_THROW(p.list.insertBefore(*p.left, v), InvalidArgument);
    EXPECT_THROW(p.list.addAfter(*p.right, v), InvalidArgument);
    EXPECT_EQ(order(p.list), "LwxabyzR");
}

// A run of inner tiles moves to another list in one go: both counts follow,
// the order on either side holds, and an end tile in the run or as the
// place to go after is refused with nothing changed.
TEST_F(LinkedTest, ARunOfTilesMovesToAnotherListInItsOrder) {
    const struct Case {
        size_t first, last;
        bool afterLeft;
        const char* from;
        const char* to;
    } cases[] = {
        {1, 2, true, "LadR", "LbcxyR"},
        {0, 3, false, "LR", "LxyabcdR"},
        {3, 3, true, "LabcR", "LdxyR"},
    };
    for (const Case& c : cases) {
        Padded from("abcd");
        Padded to("xy");
        const int32_t n = static_cast<int32_t>(c.last - c.first + 1);
        from.list.moveRun(*from.inner[c.first], *from.inner[c.last], n, to.list,
                          c.afterLeft ? static_cast<Tile&>(*to.left) : *to.inner[1]);
        EXPECT_EQ(order(from.list), c.from) << c.to;
        EXPECT_EQ(order(to.list), c.to);
    }
    Padded from("ab");
    Padded to("x");
    EXPECT_THROW(from.list.moveRun(*from.left, *from.inner[0], 2, to.list, *to.left), InvalidArgument);
    EXPECT_THROW(from.list.moveRun(*from.inner[1], *from.right, 2, to.list, *to.left), InvalidArgument);
    EXPECT_THROW(from.list.moveRun(*from.inner[0], *from.inner[1], 2, to.list, *to.right), InvalidArgument);
    EXPECT_EQ(order(from.list), "LabR");
    EXPECT_EQ(order(to.list), "LxR");
}

// A run linked outside any list joins one in a single step: after the
// left pad, inside, and of one tile; the count grows by the run's length
// and both link directions hold. After the last tile, or after a tile in
// no list, it is refused with nothing changed.
TEST_F(LinkedTest, ARunLinkedOutsideJoinsAListAfterATile) {
    const struct Case {
        const char* run;
        int at;  // -1 for the left pad, else an inner tile
        const char* result;
    } cases[] = {
        {"xyz", -1, "LxyzabR"},
        {"xy", 0, "LaxybR"},
        {"x", 1, "LabxR"},
    };
    for (const Case& c : cases) {
        Padded p("ab");
        std::vector<Ref<PadTile>> run;
        for (const char* l = c.run; *l; ++l) {
            run.push_back(tile(std::string(1, *l).c_str()));
            if (run.size() > 1) Tile::link(*run[run.size() - 2], *run.back());
        }
        Tile& at = c.at < 0 ? static_cast<Tile&>(*p.left) : *p.inner[static_cast<size_t>(c.at)];
        p.list.spliceAfter(at, run.front(), *run.back(), static_cast<int32_t>(run.size()));
        EXPECT_EQ(order(p.list), c.result);
    }
    Padded p("a");
    Ref<PadTile> x = tile("x");
    EXPECT_THROW(p.list.spliceAfter(*p.right, x, *x, 1), InvalidArgument);
    Ref<PadTile> loose = tile("q");
    EXPECT_THROW(p.list.spliceAfter(*loose, x, *x, 1), InvalidArgument);
    EXPECT_THROW(p.list.spliceAfter(*p.left, nullptr, *x, 1), InvalidArgument);
    EXPECT_EQ(order(p.list), "LaR");
    EXPECT_EQ(x->prev(), nullptr);
    EXPECT_EQ(x->next(), nullptr);
}

TEST_F(LinkedTest, RemoveUnlinksBetweenTheEnds) {
    Padded p("abc");
    Ref<PadTile> b = p.inner[1];
    const int32_t held = b->refCount();
    p.list.remove(b.get());
    EXPECT_EQ(order(p.list), "LacR");
    EXPECT_EQ(b->prev(), nullptr);
    EXPECT_EQ(b->next(), nullptr);
    EXPECT_EQ(b->refCount(), held - 1);  // the list no longer holds it

    // The end tiles and an unlinked tile are refused; nothing changes.
    EXPECT_THROW(p.list.remove(p.left.get()), InvalidArgument);
    EXPECT_THROW(p.list.remove(p.right.get()), InvalidArgument);
    EXPECT_THROW(p.list.remove(b.get()), InvalidArgument);
    EXPECT_EQ(order(p.list), "LacR");
}

TEST_F(LinkedTest, IndexOfAnAbsentTileIsTheCount) {
    LinkedComposite empty;
    Ref<PadTile> x = tile("x");
    EXPECT_EQ(empty.indexOf(x.get()), 0);
    Padded p("ab");
    EXPECT_EQ(p.list.indexOf(x.get()), 4);
    EXPECT_EQ(p.list.indexOf(static_cast<const Node*>(x.get())), 4);
    EXPECT_EQ(p.list.indexOf(p.inner[1].get()), 2);
    EXPECT_EQ(p.list.indexOf(p.left.get()), 0);
    EXPECT_EQ(p.list.indexOf(static_cast<const Node*>(p.right.get())), 3);
}

TEST_F(LinkedTest, NodesThatAreNotTilesAreTypeErrors) {
    Padded p("a");
    Ref<Node> plain = makeRef<PlainNode>();
    EXPECT_THROW(p.list.add(plain), TypeError);
    EXPECT_THROW(p.list.add(1, plain), TypeError);
    EXPECT_THROW(p.list.indexOf(plain.get()), TypeError);
    EXPECT_THROW(p.list.moveTo(0, plain), TypeError);
    EXPECT_THROW(p.list.remove(plain.get()), TypeError);
    EXPECT_THROW(p.list.add(Ref<Node>()), InvalidArgument);
    EXPECT_EQ(order(p.list), "LaR");
    // moveTo of a tile does nothing.
    p.list.moveTo(0, p.right);
    EXPECT_EQ(order(p.list), "LaR");
}

TEST_F(LinkedTest, CloneChecksTheSourceKindAndCopiesNothing) {
    Padded p("ab");
    Ref<CoreComponent> copy = p.list.cloneZRT();
    auto* linked = dynamic_cast<LinkedComposite*>(copy.get());
    ASSERT_NE(linked, nullptr);
    EXPECT_EQ(linked->count(), 0);
    EXPECT_EQ(linked->head(), nullptr);
    zarto::test::PlainNode other;
    EXPECT_THROW(linked->setCloneValues(other), TypeError);
}

TEST_F(LinkedTest, IteratorWalksCountTiles) {
    Padded p("ab");
    auto it = p.list.iter();
    std::string seen;
    while (it->hasNext()) {
        seen += label(*it->next());
        it->remove();  // does nothing
    }
    EXPECT_EQ(seen, "LabR");
    EXPECT_EQ(p.list.count(), 4);
    EXPECT_THROW(it->next(), IndexOutOfRange);
}

TEST_F(LinkedTest, ChangesDuringAWalk) {
    // Removing the tile just returned: the walk has already moved on, but it
    // counts tiles, so it ends one tile early.
    {
        Padded p("abc");
        std::string seen;
        auto it = p.list.iter();
        while (it->hasNext()) {
            Ref<Node> t = it->next();
            seen += label(*t);
            if (label(*t) == "b") p.list.remove(t.get());
        }
        EXPECT_EQ(seen, "Labc");
        EXPECT_EQ(order(p.list), "LacR");
    }
    // Removing the tile the walk goes to next leaves fewer tiles linked than
    // the walk expected: a defined error, not a walk off the end.
    {
        Padded p("abc");
        auto it = p.list.iter();
        it->next();
        it->next();  // a; the walk holds b next
        p.list.remove(p.inner[1].get());
        EXPECT_EQ(label(*it->next()), "b");
        EXPECT_THROW(it->next(), ConcurrentModification);
    }
    {
        Padded p("abc");
        auto walk = [&] {
            p.list.forEach([&](Node& t) {
                if (label(t) == "a") p.list.remove(p.inner[1].get());
            });
        };
        EXPECT_THROW(walk(), ConcurrentModification);
        EXPECT_EQ(order(p.list), "LacR");
    }
    // A tile inserted ahead of the walk is visited.
    {
        Padded p("ab");
        std::string seen;
        p.list.forEach([&](Node& t) {
            seen += label(t);
            if (label(t) == "a") p.list.addAfter(*p.inner[1], tile("x"));
        });
        EXPECT_EQ(seen, "LabxR");
    }
}

TEST_F(LinkedTest, SnapshotWalkMayRemoveEveryInnerTile) {
    Padded p("abcd");
    for (const Ref<Node>& t : p.list.snapshot())
        if (t.get() != p.left.get() && t.get() != p.right.get()) p.list.remove(t.get());
    EXPECT_EQ(order(p.list), "LR");
}

TEST_F(LinkedTest, ListsFreeTheirTiles) {
    {
        LinkedComposite list;
        for (int i = 0; i < 5; ++i) list.add(tile("t"));
        EXPECT_EQ(PadTile::alive(), alive_ + 5);
    }
    EXPECT_EQ(PadTile::alive(), alive_);
    LinkedComposite list;
    for (int i = 0; i < 5; ++i) list.add(tile("t"));
    list.removeAll();
    EXPECT_EQ(PadTile::alive(), alive_);
    EXPECT_EQ(order(list), "");
}

// A list joined between two others, as a canvas's lines are in a cell chain.
TEST_F(LinkedTest, RemoveAllLetsGoOfTheListsItWasJoinedTo) {
    struct Case {
        const char* name;
        bool joinedBefore, joinedAfter, innerTileKept;
    };
    for (const Case& c : {Case{"alone", false, false, false}, Case{"after a list", true, false, false},
                          Case{"before a list", false, true, false}, Case{"between two", true, true, false},
                          Case{"between two, a tile held", true, true, true}}) {
        SCOPED_TRACE(c.name);
        Padded front("x"), back("y");
        const int outside = PadTile::alive();
        Ref<PadTile> kept;
        {
            Padded mid("abc");
            if (c.joinedBefore) Tile::link(*front.right, *mid.left);
            if (c.joinedAfter) Tile::link(*mid.right, *back.left);
            if (c.innerTileKept) kept = mid.inner[1];
            mid.list.removeAll();
            EXPECT_EQ(order(mid.list), "");
        }
        EXPECT_EQ(order(front.list), "LxR");
        EXPECT_EQ(order(back.list), "LyR");
        EXPECT_EQ(back.left->prev(), nullptr);
        if (!c.innerTileKept) {
            EXPECT_EQ(PadTile::alive(), outside);
            continue;
        }
        // b, c and the right pad stay, held by b; they lead nowhere else.
        EXPECT_EQ(PadTile::alive(), outside + 3);
        EXPECT_EQ(kept->prev(), nullptr);
        std::string rest;
        for (const Tile* t = kept.get(); t; t = t->next().get()) rest += label(*t);
        EXPECT_EQ(rest, "bcR");
    }
}

TEST_F(LinkedTest, LongListIsFreedWithoutDeepRecursion) {
    auto list = makeRef<LinkedComposite>();
    for (int i = 0; i < 200000; ++i) list->add(makeRef<PadTile>());
    EXPECT_EQ(list->count(), 200000);
    list = nullptr;
    EXPECT_EQ(PadTile::alive(), alive_);
}

TEST_F(LinkedTest, TileHeldOutsideOutlivesItsList) {
    Ref<PadTile> kept;
    {
        Padded p("abc");
        kept = p.inner[1];
    }
    // b keeps what follows it; what precedes it is gone and no longer named.
    EXPECT_EQ(kept->prev(), nullptr);
    ASSERT_NE(kept->next(), nullptr);
    EXPECT_EQ(refCast<PadTile>(kept->next())->label, "c");
    EXPECT_EQ(kept->next()->prev(), kept.get());
    kept = nullptr;
}

// Tile links on their own.

namespace {
// Records the setter calls that link and unlink make.
class RecordingTile : public PadTile {
public:
    explicit RecordingTile(std::string label, std::string& log) : PadTile(std::move(label)), log_(log) {}
    using Tile::next;
    using Tile::prev;
    void prev(Tile* t) override {
        log_ += this->label + ".prev=" + (t ? static_cast<PadTile*>(t)->label : "0") + " ";
        Tile::prev(t);
    }
    void next(Ref<Tile> t) override {
        log_ += this->label + ".next=" + (t ? static_cast<PadTile*>(t.get())->label : "0") + " ";
        Tile::next(std::move(t));
    }

private:
    std::string& log_;
};
}  // namespace

TEST_F(LinkedTest, LinkAndUnlinkGoThroughTheSetters) {
    std::string log;
    auto a = makeRef<RecordingTile>("a", log), b = makeRef<RecordingTile>("b", log),
         c = makeRef<RecordingTile>("c", log);
    Tile::link(*a, *b);
    Tile::link(*b, *c);
    EXPECT_EQ(log, "a.next=b b.prev=a b.next=c c.prev=b ");
    log.clear();
    b->unlink();
    EXPECT_EQ(log, "a.next=c c.prev=a b.prev=0 b.next=0 ");
    EXPECT_EQ(a->next().get(), c.get());
    EXPECT_EQ(c->prev(), a.get());

    // Without both neighbours nothing changes.
    log.clear();
    EXPECT_THROW(a->unlink(), InvalidArgument);
    EXPECT_THROW(c->unlink(), InvalidArgument);
    EXPECT_THROW(b->unlink(), InvalidArgument);
    EXPECT_EQ(log, "");
    EXPECT_EQ(a->next().get(), c.get());
}

TEST_F(LinkedTest, UnlinkingTheOnlyHeldTileKeepsItAliveToTheEnd) {
    auto a = tile("a");
    Tile* b = nullptr;
    {
        auto held = tile("b");
        b = held.get();
        Tile::link(*a, *held);
        Tile::link(*held, *tile("c"));
    }
    // a's link is the only owner of b.
    b->unlink();
    EXPECT_EQ(label(*a->next()), "c");
    EXPECT_EQ(a->next()->prev(), a.get());
}

TEST_F(LinkedTest, CloneOfATileIsUnlinked) {
    Padded p("a");
    auto copy = cloneOf(*p.inner[0]);
    EXPECT_EQ(copy->prev(), nullptr);
    EXPECT_EQ(copy->next(), nullptr);
    EXPECT_NE(copy->oid(), p.inner[0]->oid());
}
