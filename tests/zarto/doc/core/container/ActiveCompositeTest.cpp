#include "zarto/doc/core/container/ActiveComposite.h"

#include <string>

#include <gtest/gtest.h>

#include "support/StandInNodes.h"
#include "zarto/sys/util/Errors.h"

using namespace zarto::doc::core;
using zarto::sys::util::ConcurrentModification;
using zarto::sys::util::IndexOutOfRange;
using zarto::test::PlainNode;

namespace {

class ActiveTest : public ::testing::Test {
protected:
    Ref<Node> a = makeRef<PlainNode>(), b = makeRef<PlainNode>(), c = makeRef<PlainNode>(), x = makeRef<PlainNode>();

    char letter(const Node* n) const {
        return n == a.get() ? 'A' : n == b.get() ? 'B' : n == c.get() ? 'C' : n == x.get() ? 'X' : '-';
    }
    void fill(ActiveComposite& list, const std::string& letters) const {
        for (char l : letters) list.add(l == 'A' ? a : l == 'B' ? b : l == 'C' ? c : x);
    }
    // The members in order, then "/" and the active member.
    std::string state(const ActiveComposite& list) const {
        std::string text;
        list.forEach([&](Node& n) { text += letter(&n); });
        return text + "/" + letter(list.active().get());
    }
};

}  // namespace

TEST_F(ActiveTest, ActiveMemberRules) {
    ActiveComposite list;
    EXPECT_EQ(state(list), "/-");
    EXPECT_EQ(list.count(), 0);
    fill(list, "ABC");
    EXPECT_EQ(state(list), "ABC/C");
    EXPECT_EQ(list.indexOf(c.get()), 2);
    EXPECT_EQ(list.count(), 1);  // one active member, not three members
    EXPECT_EQ(list.members().count(), 3);

    list.activate(a);  // already at position 0
    EXPECT_EQ(state(list), "ABC/A");
    list.activate(c);  // a swap, not a shift
    EXPECT_EQ(state(list), "CBA/C");
    list.activate(a);
    EXPECT_EQ(state(list), "ABC/A");

    list.remove(a.get());  // the active one: entry 0 takes over
    EXPECT_EQ(state(list), "BC/B");
    list.remove(c.get());  // not active: the active one stays
    EXPECT_EQ(state(list), "B/B");
    list.remove(x.get());  // not a member: nothing
    EXPECT_EQ(state(list), "B/B");
    list.remove(b.get());
    EXPECT_EQ(state(list), "/-");
    EXPECT_EQ(list.count(), 0);
}

TEST_F(ActiveTest, AddAtIndexMakesTheChildActiveWhereItIsPut) {
    ActiveComposite list;
    fill(list, "AB");
    list.add(0, c);
    EXPECT_EQ(state(list), "CAB/C");
    list.add(9, x);
    EXPECT_EQ(state(list), "CABX/X");
    EXPECT_THROW(list.add(-1, Ref<Node>(makeRef<PlainNode>())), IndexOutOfRange);
    EXPECT_EQ(state(list), "CABX/X");
    EXPECT_EQ(list.get(1), a);
    EXPECT_EQ(list.first(), c);
}

TEST_F(ActiveTest, ActivatingANonMemberChangesNothing) {
    ActiveComposite list;
    fill(list, "AB");
    EXPECT_THROW(list.activate(x), IndexOutOfRange);
    EXPECT_EQ(state(list), "AB/B");
    EXPECT_THROW(list.activate(nullptr), IndexOutOfRange);
    EXPECT_EQ(state(list), "AB/B");

    // An empty list takes the member as its only, active one.
    ActiveComposite empty;
    empty.activate(c);
    EXPECT_EQ(state(empty), "C/C");
}

TEST_F(ActiveTest, MoveToDoesNothingAndRemoveAllEmpties) {
    ActiveComposite list;
    fill(list, "AB");
    list.moveTo(0, b);
    EXPECT_EQ(state(list), "AB/B");
    auto it = list.iter();
    list.removeAll();
    EXPECT_EQ(state(list), "/-");
    // A walk begun before goes on over the old members.
    EXPECT_EQ(it->next(), a);
    EXPECT_EQ(it->next(), b);
    EXPECT_FALSE(it->hasNext());
}

TEST_F(ActiveTest, WalksAreLiveOverTheMembers) {
    ActiveComposite list;
    fill(list, "ABC");
    auto it = list.iter();
    it->next();
    list.activate(c);  // a swap replaces entries and does not disturb the walk
    EXPECT_EQ(it->next(), b);
    list.add(x);
    EXPECT_THROW(it->next(), ConcurrentModification);
    EXPECT_THROW(list.forEach([&](Node& n) { list.remove(&n); }), ConcurrentModification);
}

TEST_F(ActiveTest, IteratorRemoveKeepsTheActiveMemberAMember) {
    ActiveComposite list;
    fill(list, "ABC");
    auto it = list.iter();
    it->next();
    it->next();
    it->next();
    it->remove();  // c, the active one
    EXPECT_EQ(state(list), "AB/A");
    auto again = list.iter();
    again->next();
    again->remove();
    again->next();
    again->remove();
    EXPECT_EQ(state(list), "/-");
}

// A walk begun before removeAll runs over the old members; what it removes
// there must not leave the list with members and no active one, or with an
// active member it does not hold.
TEST_F(ActiveTest, IteratorRemoveAfterRemoveAllPicksFromTheCurrentMembers) {
    struct Case {
        const char* before;  // members when the walk begins
        int steps;           // children the walk takes before removeAll
        const char* after;   // members added after removeAll (the last is active)
        const char* state;   // once the walk removed its last child
    };
    const Case cases[] = {
        {"A", 1, "A", "A/A"},     // the old array empties: A is still a member and stays active
        {"AB", 1, "A", "A/A"},    // the old array holds B, which is no member now
        {"BA", 2, "CA", "CA/A"},  //
        {"AB", 1, "BC", "BC/C"},  // a member other than the removed one is active: unchanged
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.before) + " " + k.after);
        ActiveComposite list;
        fill(list, k.before);
        auto walk = list.iter();
        for (int i = 0; i < k.steps; ++i) walk->next();
        list.removeAll();
        fill(list, k.after);
        walk->remove();
        EXPECT_EQ(state(list), k.state);
    }
}

TEST_F(ActiveTest, TakesThreeIdsInOrder) {
    const int32_t next = CoreComponent::peekOidCounter();
    ActiveComposite list;
    EXPECT_EQ(list.oid(), next);
    EXPECT_EQ(CoreComponent::peekOidCounter(), next + 3);
    // The list is the last of the three.
    EXPECT_EQ(list.members().oid(), next + 2);
}

TEST_F(ActiveTest, PostSerializeStepsOnlyTheActiveMember) {
    constexpr int32_t step = 100000000;
    ActiveComposite list;
    fill(list, "AB");
    const int32_t own = list.oid(), members = list.members().oid(), aId = a->oid(), bId = b->oid();
    list.postSerialize();
    EXPECT_EQ(list.oid(), own + step);
    EXPECT_EQ(list.members().oid(), members + step);
    EXPECT_EQ(b->oid(), bId + step);
    EXPECT_EQ(a->oid(), aId);

    // Without an active member only the three ids step.
    ActiveComposite empty;
    const int32_t emptyId = empty.oid();
    empty.postSerialize();
    EXPECT_EQ(empty.oid(), emptyId + step);
    EXPECT_EQ(empty.members().oid(), emptyId + 2 + step);
}
