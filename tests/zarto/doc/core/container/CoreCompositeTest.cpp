// Behaviour shared by all five child containers: labels, printing, cloning,
// the snapshot walk and range-for loops.
#include "zarto/doc/core/container/CoreComposite.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/DebugText.h"
#include "support/StandInNodes.h"
#include "zarto/doc/core/container/ActiveComposite.h"
#include "zarto/doc/core/container/LinkedComposite.h"
#include "zarto/doc/core/container/ManyComposite.h"
#include "zarto/doc/core/container/OneComposite.h"
#include "zarto/doc/core/container/ZeroComposite.h"
#include "zarto/sys/util/Errors.h"

using namespace zarto::doc::core;
using zarto::test::PadTile;
using zarto::test::PlainNode;

namespace {

// The expected debug line of one component: two spaces per level, its short name, the last three
// digits of its id and a carriage return. The digits are not padded: id 1042 at level 1 prints as
// two spaces, the name in brackets, then [42].
std::string line(const CoreComponent& c, int level = 0) {
    return std::string(static_cast<size_t>(2 * level), ' ') + "[" + std::string(c.tinyName()) + "][" +
           std::to_string(c.oid() % 1000) + "]\r";
}

// Holds factories instead of objects, so that each test starts with fresh containers and children.
struct Kind {
    const char* name;
    std::function<Ref<CoreComposite>()> make;
    // Children suitable for the kind.
    std::function<Ref<Node>()> child;
};

// Built at the first call, not during static initialisation. ShortNames pairs its list with this
// one by index, so the order here matters.
const std::vector<Kind>& kinds() {
    static const std::vector<Kind> all = {
        {"ZeroComposite", [] { return Ref<CoreComposite>(makeRef<ZeroComposite>()); },
         [] { return Ref<Node>(makeRef<PlainNode>()); }},
        {"OneComposite", [] { return Ref<CoreComposite>(makeRef<OneComposite>()); },
         [] { return Ref<Node>(makeRef<PlainNode>()); }},
        {"ManyComposite", [] { return Ref<CoreComposite>(makeRef<ManyComposite>()); },
         [] { return Ref<Node>(makeRef<PlainNode>()); }},
        {"LinkedComposite", [] { return Ref<CoreComposite>(makeRef<LinkedComposite>()); },
         [] { return Ref<Node>(makeRef<PadTile>()); }},
        {"ActiveComposite", [] { return Ref<CoreComposite>(makeRef<ActiveComposite>()); },
         [] { return Ref<Node>(makeRef<PlainNode>()); }},
    };
    return all;
}

}  // namespace

TEST(CoreComposite, ShortNames) {
    const std::vector<std::string> expected = {"ZeroOperation", "OneComposite", "ManyComposite", "LinkedComposite",
                                               "ActiveComposite"};
    for (size_t i = 0; i < kinds().size(); ++i) EXPECT_EQ(kinds()[i].make()->shortName(), expected[i]);
}

TEST(CoreComposite, CloneOfAFilledContainerIsAnEmptyOneOfTheSameKind) {
    // The two adds leave no child in the empty kind, one in the one-child holder and two in the
    // others; the clone must be empty in each case.
    for (const Kind& k : kinds()) {
        SCOPED_TRACE(k.name);
        Ref<CoreComposite> c = k.make();
        c->add(k.child());
        c->add(k.child());
        Ref<CoreComponent> copy = c->cloneZRT();
        ASSERT_TRUE(copy);
        // typeid needs the objects themselves to compare their dynamic types; applied to the Ref
        // handles it would compare the handle types.
        const CoreComponent& copied0 = *copy;
        const CoreComponent& original = *c;
        EXPECT_EQ(typeid(copied0), typeid(original));
        // cloneZRT answers a plain CoreComponent, so the container's methods need a cast.
        auto* copied = dynamic_cast<CoreComposite*>(copy.get());
        ASSERT_NE(copied, nullptr);
        EXPECT_EQ(copied->count(), 0);
        EXPECT_TRUE(copied->snapshot().empty());
        // An empty container clones to the shared one, made whenever it was
        // first asked for; every other kind makes a new object.
        if (copy.get() == ZeroComposite::shared().get())
            EXPECT_EQ(k.name, std::string("ZeroComposite"));
        else
            EXPECT_GT(copy->oid(), c->oid());
    }
}

TEST(CoreComposite, TheSharedEmptyContainerClonesToItself) {
    Ref<ZeroComposite> shared = ZeroComposite::shared();
    EXPECT_EQ(shared, ZeroComposite::shared());
    EXPECT_EQ(shared->cloneZRT().get(), shared.get());
    // A fresh empty container behaves alike, and clones to the shared one too.
    Ref<ZeroComposite> fresh = makeRef<ZeroComposite>();
    EXPECT_NE(fresh, shared);
    EXPECT_EQ(fresh->cloneZRT().get(), shared.get());
}

// The object is shared, so a change that took effect would show up for every other holder.
TEST(CoreComposite, SharedEmptyContainerIgnoresEverything) {
    Ref<ZeroComposite> z = ZeroComposite::shared();
    Ref<Node> a = makeRef<PlainNode>();
    z->add(a);
    z->add(0, a);
    z->moveTo(0, a);
    z->remove(a.get());
    z->removeAll();
    EXPECT_EQ(z->count(), 0);
    EXPECT_EQ(z->first(), nullptr);
    // Null at any rate for index 0, where the one-child holder below throws for an index past its
    // child.
    EXPECT_EQ(z->get(0), nullptr);
    EXPECT_EQ(z->indexOf(a.get()), -1);
    EXPECT_FALSE(z->iter()->hasNext());
    // Only the local handle counts: neither add kept a reference.
    EXPECT_EQ(a->refCount(), 1);
}

TEST(CoreComposite, OneChildHolderKeepsOnlyTheLastChild) {
    OneComposite one;
    Ref<Node> a = makeRef<PlainNode>(), b = makeRef<PlainNode>(), other = makeRef<PlainNode>();
    EXPECT_EQ(one.count(), 0);
    EXPECT_EQ(one.first(), nullptr);
    // The empty holder has no child to match, so null is not found at 0.
    EXPECT_EQ(one.indexOf(nullptr), -1);
    one.add(a);
    one.add(7, b);  // the index is not used
    EXPECT_EQ(one.count(), 1);
    EXPECT_EQ(one.first(), b);
    EXPECT_EQ(one.get(0), b);
    EXPECT_EQ(one.indexOf(b.get()), 0);
    EXPECT_EQ(one.indexOf(a.get()), -1);
    // Replacing a child releases it, which leaves the local handle as the sole reference.
    EXPECT_EQ(a->refCount(), 1);
    EXPECT_THROW(one.get(1), zarto::sys::util::IndexOutOfRange);
    // moveTo does not bring a back: the holder keeps b.
    one.moveTo(0, a);
    EXPECT_EQ(one.first(), b);
    // Removing any object empties the holder.
    one.remove(other.get());
    EXPECT_EQ(one.count(), 0);
    EXPECT_EQ(one.first(), nullptr);
}

TEST(CoreComposite, OneChildWalkIsOverACopy) {
    OneComposite one;
    Ref<Node> a = makeRef<PlainNode>();
    one.add(a);
    auto it = one.iter();
    one.remove(a.get());
    ASSERT_TRUE(it->hasNext());
    EXPECT_EQ(it->next(), a);
    EXPECT_FALSE(it->hasNext());

    // forEach keeps the child alive while the action removes it.
    one.add(makeRef<PlainNode>());
    int seen = 0;
    one.forEach([&](Node& n) {
        one.removeAll();
        // The temporary handle passed to add is gone and removeAll has dropped the holder's
        // reference, so what still counts here is held by forEach itself. Without it, n would be a
        // dangling reference.
        EXPECT_GE(n.refCount(), 1);
        ++seen;
    });
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(one.count(), 0);
}

TEST(CoreComposite, WalkOverSnapshotMayChangeTheList) {
    for (const Kind& k : kinds()) {
        SCOPED_TRACE(k.name);
        // This kind keeps no children, so there is nothing to visit.
        if (std::string(k.name) == "ZeroComposite") continue;
        Ref<CoreComposite> c = k.make();
        // A linked list keeps an end tile on each side of what is removed.
        std::vector<Ref<Node>> inner;
        Ref<Node> left = k.child(), right = k.child();
        c->add(left);
        // The comma joins two calls into one loop body: each turn makes a child and adds it.
        for (int i = 0; i < 3; ++i) inner.push_back(k.child()), c->add(inner.back());
        c->add(right);
        int visited = 0;
        // snapshot() is called once, before the first step, so the removals below do not shorten
        // the walk.
        for (const Ref<Node>& child : c->snapshot()) {
            ++visited;
            if (child != left && child != right) c->remove(child.get());
        }
        // The one-child holder has kept only the last child added, right, which is not removed.
        // The others show left, three inner children and right, 5 in all.
        EXPECT_EQ(visited, std::string(k.name) == "OneComposite" ? 1 : 5);
        // Left out are the one-child holder, which has a single child, and the active list, whose
        // count() tells whether there is an active member and not how many members there are.
        if (std::string(k.name) == "ManyComposite" || std::string(k.name) == "LinkedComposite") {
            EXPECT_EQ(c->count(), 2);
        }
    }
}

TEST(CoreComposite, RangeForFollowsIterOrder) {
    ManyComposite many;
    std::vector<Ref<Node>> nodes;
    for (int i = 0; i < 3; ++i) nodes.push_back(makeRef<PlainNode>()), many.add(nodes.back());
    std::vector<Ref<Node>> seen;
    for (const Ref<Node>& child : many) seen.push_back(child);
    EXPECT_EQ(seen, nodes);
    many.removeAll();
    for ([[maybe_unused]] const Ref<Node>& child : many) ADD_FAILURE() << "empty list yielded a child";
}

TEST(CoreComposite, PrintChildren) {
    Ref<Node> a = makeRef<PlainNode>(), b = makeRef<PlainNode>();

    // The same two nodes go into several containers in this test; their indentation comes from the
    // container being printed, not from the node.
    ManyComposite many;
    many.add(a);
    many.add(b);
    EXPECT_DEBUG_TEXT(many.toString(), line(many) + line(*a, 1) + line(*b, 1));

    OneComposite one;
    // An empty holder prints no placeholder for the missing child.
    EXPECT_DEBUG_TEXT(one.toString(), line(one));
    one.add(a);
    EXPECT_DEBUG_TEXT(one.toString(), line(one) + line(*a, 1));

    // The member list prints its entries one level below the container.
    ActiveComposite active;
    // The inner member list is a component with an id of its own, yet it gets no line in the
    // output.
    EXPECT_DEBUG_TEXT(active.toString(), line(active));
    active.add(a);
    active.add(b);
    EXPECT_DEBUG_TEXT(active.toString(), line(active) + line(*a, 1) + line(*b, 1));

    // The empty kind and the linked list print only their own line.
    Ref<ZeroComposite> zero = makeRef<ZeroComposite>();
    // Spelled out instead of built with line(), which pins the label itself and does not take it
    // from the object under test.
    EXPECT_DEBUG_TEXT(zero->toString(), "[ZeroOperation][" + std::to_string(zero->oid() % 1000) + "]\r");
    LinkedComposite linked;
    linked.add(makeRef<PadTile>());
    EXPECT_DEBUG_TEXT(linked.toString(), line(linked));

    // Nested containers indent further.
    zarto::sys::util::TabbedStream s;
    // Starting at level 1 puts the container two spaces in and its child four.
    s.level = 1;
    one.print(s);
    EXPECT_DEBUG_TEXT(s.toString(), line(one, 1) + line(*a, 2));
}

TEST(CoreComposite, PostSerializeSteps) {
    // postSerialize adds this to an id: 42 becomes 100000042.
    constexpr int32_t step = 100000000;
    Ref<Node> child = makeRef<PlainNode>();

    OneComposite one;
    one.add(child);
    // Read before the call, since postSerialize changes the ids in place.
    const int32_t oneId = one.oid(), childId = child->oid();
    one.postSerialize();
    EXPECT_EQ(one.oid(), oneId + step);
    EXPECT_EQ(child->oid(), childId + step);

    // An empty holder steps only its own id.
    OneComposite empty;
    const int32_t emptyId = empty.oid();
    empty.postSerialize();
    EXPECT_EQ(empty.oid(), emptyId + step);

    // The list kinds step only their own id, not their children's.
    ManyComposite many;
    Ref<Node> entry = makeRef<PlainNode>();
    many.add(entry);
    const int32_t manyId = many.oid(), entryId = entry->oid();
    many.postSerialize();
    EXPECT_EQ(many.oid(), manyId + step);
    EXPECT_EQ(entry->oid(), entryId);

    LinkedComposite linked;
    Ref<PadTile> tile = makeRef<PadTile>();
    linked.add(tile);
    const int32_t linkedId = linked.oid(), tileId = tile->oid();
    linked.postSerialize();
    EXPECT_EQ(linked.oid(), linkedId + step);
    EXPECT_EQ(tile->oid(), tileId);
}

// The walk for painting visits what forEach visits, in the same order.
TEST(CoreComposite, AnUnheldWalkVisitsWhatForEachVisits) {
    for (const Kind& k : kinds()) {
        SCOPED_TRACE(k.name);
        Ref<CoreComposite> c = k.make();
        // Three adds leave none, one or three children depending on the kind; for the empty kind
        // both walks yield nothing.
        for (int i = 0; i < 3; ++i) c->add(k.child());
        std::vector<const Node*> held;
        std::vector<const Node*> unheld;
        // Raw pointers are enough: the container holds the children through both walks, and the
        // comparison is by identity and order.
        c->forEach([&](Node& n) { held.push_back(&n); });
        c->forEachUnheld([&](Node& n) { unheld.push_back(&n); });
        EXPECT_EQ(unheld, held);
    }
}

// Painting never changes the tree; a debug build checks it on every step of
// the walk, so that a change shows in the tests instead of freeing a child
// under its own call.
TEST(CoreComposite, ADebugBuildCatchesAnUnheldWalkThatChangesItsList) {
#ifdef NDEBUG
    // GTEST_SKIP returns from the test, so the rest is compiled in a release build too but does
    // not run there.
    GTEST_SKIP() << "the check is made in debug builds only";
#endif
    struct Case {
        const char* what;
        std::function<void(CoreComposite&, Node&)> change;
        bool activeToo = true;  // an active list ignores moveTo
    };
    // The swap moves the first child to the last place and leaves the length at three, so a check
    // of the length alone would miss it. Wrapping &n in a new Ref works because the count lives in
    // the node.
    const Case many[] = {
        {"removes the child", [](CoreComposite& c, Node& n) { c.remove(&n); }},
        {"adds a child", [](CoreComposite& c, Node&) { c.add(makeRef<PlainNode>()); }},
        {"swaps the child away", [](CoreComposite& c, Node& n) { c.moveTo(2, Ref<Node>(&n)); }, false},
    };
    for (const Case& c : many) {
        SCOPED_TRACE(c.what);
        for (const char* kind : {"ManyComposite", "ActiveComposite"}) {
            SCOPED_TRACE(kind);
            if (!c.activeToo && std::string(kind) == "ActiveComposite") continue;
            // The two makeRef calls give different types, so both branches are converted to the
            // common base handle.
            Ref<CoreComposite> list = std::string(kind) == "ManyComposite"
                                          ? Ref<CoreComposite>(makeRef<ManyComposite>())
                                          : Ref<CoreComposite>(makeRef<ActiveComposite>());
            for (int i = 0; i < 3; ++i) list->add(makeRef<PlainNode>());
            int calls = 0;
            EXPECT_THROW(list->forEachUnheld([&](Node& n) {
                ++calls;
                c.change(*list, n);
            }),
                         zarto::sys::util::ConcurrentModification);
            // The change made for the first child must be caught before the second child is
            // reached.
            EXPECT_EQ(calls, 1);
        }
    }
    // The holder has a single child and so no second step: the change has to be noticed after the
    // one call returns.
    const Case one[] = {
        {"removes the child", [](CoreComposite& c, Node& n) { c.remove(&n); }},
        {"replaces the child", [](CoreComposite& c, Node&) { c.add(makeRef<PlainNode>()); }},
    };
    for (const Case& c : one) {
        SCOPED_TRACE(c.what);
        OneComposite holder;
        holder.add(makeRef<PlainNode>());
        EXPECT_THROW(holder.forEachUnheld([&](Node& n) { c.change(holder, n); }),
                     zarto::sys::util::ConcurrentModification);
    }
    // A walk that changes nothing passes.
    ManyComposite list;
    list.add(makeRef<PlainNode>());
    EXPECT_NO_THROW(list.forEachUnheld([](Node&) {}));
}
