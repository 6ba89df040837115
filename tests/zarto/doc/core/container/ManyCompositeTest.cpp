/*
 * Checks an ordered list of shared nodes through GoogleTest, mostly by spelling its contents as
 * letters. A typical test fills a list from a string, applies one change and compares the order
 * read back with an expected string. The fixture keeps the node behind each letter, so comparisons
 * are by identity and a letter stands for the same node throughout one test. Later tests make
 * changes from inside walks, by iterator or callback, to fix which changes a walk tolerates and
 * which end it with ConcurrentModification. The rest pin down where entries are stored, how long
 * they live and when the order number changes.
 */
#include "zarto/doc/core/container/ManyComposite.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/AllocationCounter.h"
#include "support/StandInNodes.h"
#include "zarto/doc/core/part/Group.h"
#include "zarto/doc/core/part/RectPart.h"
#include "zarto/sys/util/Errors.h"

using namespace zarto::doc::core;
using zarto::sys::util::ConcurrentModification;
using zarto::sys::util::IndexOutOfRange;
using zarto::sys::util::InvalidArgument;
using zarto::test::PlainNode;

namespace {

// Nodes A, B, C, ... and the order of a list in those letters.
class ManyTest : public ::testing::Test {
public:
    // Makes the node on first use and hands back the same one afterwards, so node('A') can serve
    // both to add an entry and to look it up later. The index is letter minus 'A', so only capital
    // letters A to Z stay within the array.
    Ref<Node> node(char letter) {
        auto& n = nodes_[letter - 'A'];
        if (!n) n = makeRef<PlainNode>();
        return n;
    }
    // A repeated letter adds the same node again: "ABCA" gives four entries whose first and last
    // are one node.
    void fill(ManyComposite& list, const std::string& letters) {
        for (char l : letters) list.add(node(l));
    }
    // Finds the letter by comparing addresses. Slots not yet filled are null and match nothing; a
    // node made outside node() comes back as '?'.
    char letter(const Node& n) const {
        for (int i = 0; i < 26; ++i)
            if (nodes_[i].get() == &n) return static_cast<char>('A' + i);
        return '?';
    }
    // Reads the list through forEach, so this is itself a walk and relies on nothing changing the
    // list meanwhile.
    std::string order(const ManyComposite& list) const {
        std::string text;
        list.forEach([&](Node& n) { text += letter(n); });
        return text;
    }

    // Holds a reference to each node made by node(), so taking one out of a list does not free it.
    // Tests that look at release or reference counts make their nodes directly instead.
    Ref<Node> nodes_[26];
};

}  // namespace

TEST_F(ManyTest, AddAtIndex) {
    struct Case {
        const char* before;
        int32_t index;
        const char* after;
    };
    // An index past the end appends: 5 on "AB" gives "ABX", just as 2 does. Only a negative index
    // is refused, which is checked after the loop.
    const Case cases[] = {
        {"AB", 5, "ABX"}, {"AB", 2, "ABX"}, {"AB", 0, "XAB"}, {"AB", 1, "AXB"}, {"", 0, "X"}, {"", 3, "X"},
    };
    for (const Case& c : cases) {
        ManyComposite list;
        fill(list, c.before);
        list.add(c.index, node('X'));
        EXPECT_EQ(order(list), c.after) << c.before << " at " << c.index;
    }
    ManyComposite list;
    fill(list, "AB");
    EXPECT_THROW(list.add(-1, node('X')), IndexOutOfRange);
    EXPECT_EQ(order(list), "AB");
}

TEST_F(ManyTest, MoveToSwaps) {
    struct Case {
        const char* before;
        int32_t index;
        char child;
        const char* after;
    };
    // The child trades places with whatever is at the index and nothing between them shifts: D to
    // 1 in "ABCD" exchanges B and D and gives "ADCB", where a shifting move would give "ADBC".
    // Moving a child to its own place leaves the order as it was.
    const Case cases[] = {
        {"ABC", 0, 'C', "CBA"},
        {"ABC", 0, 'A', "ABC"},
        {"ABCD", 1, 'D', "ADCB"},
        {"ABC", 2, 'A', "CBA"},
    };
    for (const Case& c : cases) {
        ManyComposite list;
        fill(list, c.before);
        list.moveTo(c.index, node(c.child));
        EXPECT_EQ(order(list), c.after) << c.before << " " << c.child << " to " << c.index;
    }
}

TEST_F(ManyTest, PositionErrorsLeaveTheListUnchanged) {
    ManyComposite empty;
    EXPECT_THROW(empty.first(), IndexOutOfRange);
    EXPECT_THROW(empty.last(), IndexOutOfRange);
    EXPECT_THROW(empty.get(0), IndexOutOfRange);
    // Unlike add, set does not append at the count, so on an empty list even index 0 is out of
    // range.
    EXPECT_THROW(empty.set(0, node('X')), IndexOutOfRange);
    EXPECT_THROW(empty.moveTo(0, node('X')), IndexOutOfRange);

    ManyComposite list;
    fill(list, "ABC");
    EXPECT_THROW(list.get(3), IndexOutOfRange);
    EXPECT_THROW(list.get(-1), IndexOutOfRange);
    EXPECT_THROW(list.moveTo(0, node('X')), IndexOutOfRange);  // not a member
    EXPECT_THROW(list.moveTo(3, node('A')), IndexOutOfRange);  // beyond the list
    EXPECT_THROW(list.moveTo(-1, node('A')), IndexOutOfRange);
    EXPECT_THROW(list.set(3, node('X')), IndexOutOfRange);
    EXPECT_THROW(list.set(-1, node('X')), IndexOutOfRange);
    EXPECT_THROW(list.add(nullptr), InvalidArgument);
    EXPECT_THROW(list.set(0, nullptr), InvalidArgument);
    // One check after the whole run of refused calls: none of them may have left a partial change
    // behind.
    EXPECT_EQ(order(list), "ABC");
    EXPECT_EQ(list.count(), 3);
}

TEST_F(ManyTest, ReadsAndRemoval) {
    ManyComposite list;
    // A stands at both ends so that the lookups and the removal below show which of the two
    // occurrences they pick.
    fill(list, "ABCA");
    EXPECT_EQ(list.first(), node('A'));
    EXPECT_EQ(list.last(), node('A'));
    EXPECT_EQ(list.get(2), node('C'));
    EXPECT_EQ(list.indexOf(node('A').get()), 0);
    EXPECT_EQ(list.indexOf(node('X').get()), -1);
    // Null is simply not found here, whereas add and set refuse it with InvalidArgument.
    EXPECT_EQ(list.indexOf(nullptr), -1);
    list.set(1, node('X'));
    EXPECT_EQ(order(list), "AXCA");
    // Identity, first occurrence only; an absent child changes nothing.
    list.remove(node('A').get());
    EXPECT_EQ(order(list), "XCA");
    list.remove(node('B').get());
    EXPECT_EQ(order(list), "XCA");
    list.removeAll();
    EXPECT_EQ(list.count(), 0);
}

TEST_F(ManyTest, RemovedChildIsReleased) {
    ManyComposite list;
    Ref<Node> only = makeRef<PlainNode>();
    list.add(only);
    // One reference is this test's and one is the list's. A node from node() would show a further
    // one, held by the fixture.
    EXPECT_EQ(only->refCount(), 2);
    list.remove(only.get());
    EXPECT_EQ(only->refCount(), 1);
}

// What a change made during a walk does to its next step.
TEST_F(ManyTest, ChangesDuringAWalk) {
    struct Case {
        const char* change;
        // A lambda without captures converts to this plain function pointer, so the list and the
        // fixture are passed in. The lambdas reach node() through a ManyTest reference, which
        // works because the fixture's members are public; a derived test class could not use
        // protected ones that way.
        void (*apply)(ManyComposite&, ManyTest&);
        bool fails;
    };
    // The dividing line is the number of entries: adding or removing one fails the walk, while
    // replacing an entry or swapping two keeps the count at three and lets it go on. Removing a
    // child that is not there changes nothing and so is tolerated too.
    const Case cases[] = {
        {"add", [](ManyComposite& l, ManyTest& t) { l.add(t.node('X')); }, true},
        {"add at 0", [](ManyComposite& l, ManyTest& t) { l.add(0, t.node('X')); }, true},
        {"remove", [](ManyComposite& l, ManyTest& t) { l.remove(t.node('C').get()); }, true},
        {"set", [](ManyComposite& l, ManyTest& t) { l.set(2, t.node('X')); }, false},
        {"moveTo", [](ManyComposite& l, ManyTest& t) { l.moveTo(0, t.node('C')); }, false},
        {"remove absent", [](ManyComposite& l, ManyTest& t) { l.remove(t.node('X').get()); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        {
            ManyComposite list;
            fill(list, "ABC");
            auto it = list.iter();
            it->next();
            c.apply(list, *this);
            // The change does not show here: hasNext still answers true and the error comes from
            // next.
            ASSERT_TRUE(it->hasNext());
            if (c.fails) {
                EXPECT_THROW(it->next(), ConcurrentModification);
            } else {
                EXPECT_NO_THROW(it->next());
            }
        }
        {
            ManyComposite list;
            fill(list, "ABC");
            int calls = 0;
            auto walk = [&] {
                list.forEach([&](Node&) {
                    // Only the first visit applies the change; the counter then tells how far the
                    // walk got, one visit if it fails and three if it runs through.
                    if (calls++ == 0) c.apply(list, *this);
                });
            };
            if (c.fails) {
                EXPECT_THROW(walk(), ConcurrentModification);
                EXPECT_EQ(calls, 1);
            } else {
                EXPECT_NO_THROW(walk());
                EXPECT_EQ(calls, 3);
            }
        }
    }
}

TEST_F(ManyTest, ChangeAtTheLastStepStillFails) {
    ManyComposite list;
    fill(list, "AB");
    auto it = list.iter();
    it->next();
    it->next();
    list.remove(node('A').get());
    // Both entries were already returned, yet hasNext is true once the count has changed. A loop
    // of hasNext and next therefore meets the error instead of ending quietly.
    EXPECT_TRUE(it->hasNext());
    EXPECT_THROW(it->next(), ConcurrentModification);
    // Only B is left, so the change falls in the last visit, and forEach still reports it after
    // that visit.
    EXPECT_THROW(list.forEach([&](Node& n) { list.add(node('X')); }), ConcurrentModification);
}

TEST_F(ManyTest, WalkBegunBeforeRemoveAllGoesOnOverTheOldEntries) {
    ManyComposite list;
    fill(list, "ABC");
    auto it = list.iter();
    EXPECT_EQ(it->next(), node('A'));
    list.removeAll();
    list.add(node('X'));
    // The list now holds only X, but the iterator goes on through A, B and C, the entries it began
    // with. An add without the removeAll before it would have failed this step.
    EXPECT_EQ(it->next(), node('B'));
    EXPECT_EQ(it->next(), node('C'));
    EXPECT_FALSE(it->hasNext());
    EXPECT_EQ(order(list), "X");

    // The same inside forEach: removeAll is not a change of the array being walked.
    ManyComposite other;
    fill(other, "ABC");
    std::string seen;
    other.forEach([&](Node& n) {
        // Runs on each of the three visits; the later two calls find the list already empty and do
        // not disturb the walk either.
        other.removeAll();
        seen += letter(n);
    });
    EXPECT_EQ(seen, "ABC");
    EXPECT_EQ(other.count(), 0);
}

TEST_F(ManyTest, ChildRemovedInsideForEachStaysAliveForTheCall) {
    ManyComposite list;
    // The list is the sole owner, so without a reference held by forEach the node would be
    // destroyed by the remove inside the visit and the read of its count would touch freed memory.
    list.add(makeRef<PlainNode>());
    EXPECT_THROW(list.forEach([&](Node& n) {
        list.remove(&n);
        EXPECT_EQ(n.refCount(), 1);  // only the walk holds it now
    }),
                 ConcurrentModification);
    // The removal stands although the walk threw.
    EXPECT_EQ(list.count(), 0);
}

TEST_F(ManyTest, IteratorRemove) {
    ManyComposite list;
    fill(list, "ABC");
    auto it = list.iter();
    it->remove();  // nothing returned yet: nothing to remove
    EXPECT_EQ(it->next(), node('A'));
    EXPECT_EQ(it->next(), node('B'));
    // Removing through the iterator keeps it in step with the list, so the next call returns C.
    // The same removal made on the list itself would fail the walk.
    it->remove();
    it->remove();  // only once per returned entry
    ASSERT_TRUE(it->hasNext());
    EXPECT_EQ(it->next(), node('C'));
    EXPECT_FALSE(it->hasNext());
    EXPECT_EQ(order(list), "AC");
    // Running past the end without a foreign change is an index error, not ConcurrentModification.
    EXPECT_THROW(it->next(), IndexOutOfRange);
}

// Short lists keep their entries in the array's own block and longer ones
// on the heap; inserting and removing keep the order either side of that.
TEST_F(ManyTest, OrderHoldsWhereverTheEntriesLive) {
    struct Case {
        const char* before;
        const char* change;
        void (*apply)(ManyComposite&, ManyTest&);
        const char* after;
    };
    const Case cases[] = {
        {"ABCD", "add", [](ManyComposite& l, ManyTest& t) { l.add(t.node('X')); }, "ABCDX"},
        {"ABCD", "add at 2", [](ManyComposite& l, ManyTest& t) { l.add(2, t.node('X')); }, "ABXCD"},
        {"ABCD", "add at 0", [](ManyComposite& l, ManyTest& t) { l.add(0, t.node('X')); }, "XABCD"},
        {"ABC", "add at 3", [](ManyComposite& l, ManyTest& t) { l.add(3, t.node('X')); }, "ABCX"},
        {"ABCDEFGH", "add at 7", [](ManyComposite& l, ManyTest& t) { l.add(7, t.node('X')); }, "ABCDEFGXH"},
        {"ABCDEFGHIJKLMNOPQ", "add at 1", [](ManyComposite& l, ManyTest& t) { l.add(1, t.node('X')); },
         "AXBCDEFGHIJKLMNOPQ"},
        {"ABCDE", "remove first", [](ManyComposite& l, ManyTest& t) { l.remove(t.node('A').get()); }, "BCDE"},
        {"ABCDE", "remove middle", [](ManyComposite& l, ManyTest& t) { l.remove(t.node('C').get()); }, "ABDE"},
        {"ABCDE", "remove last", [](ManyComposite& l, ManyTest& t) { l.remove(t.node('E').get()); }, "ABCD"},
        {"ABCDEFGHIJ", "moveTo", [](ManyComposite& l, ManyTest& t) { l.moveTo(1, t.node('I')); }, "AICDEFGHBJ"},
        {"ABCDEF", "set", [](ManyComposite& l, ManyTest& t) { l.set(5, t.node('X')); }, "ABCDEX"},
        {"ABCDEF", "removeAll then add",
         [](ManyComposite& l, ManyTest& t) {
             l.removeAll();
             // After removeAll the list must be usable from empty again: X goes in first, then Y
             // in front of it, giving "YX".
             l.add(t.node('X'));
             l.add(0, t.node('Y'));
         },
         "YX"},
    };
    for (const Case& c : cases) {
        ManyComposite list;
        fill(list, c.before);
        c.apply(list, *this);
        EXPECT_EQ(order(list), c.after) << c.before << ", " << c.change;
        EXPECT_EQ(list.count(), static_cast<int32_t>(std::string(c.after).size()));
        if (list.count() > 0) {
            EXPECT_EQ(list.last(), node(c.after[std::string(c.after).size() - 1]));
        }
    }
    // Removing every entry one at a time from a long list, through a walk.
    ManyComposite list;
    fill(list, "ABCDEFGHIJ");
    auto it = list.iter();
    std::string seen;
    while (it->hasNext()) {
        seen += letter(*it->next());
        if (seen.size() % 2 == 1) it->remove();
    }
    EXPECT_EQ(seen, "ABCDEFGHIJ");
    EXPECT_EQ(order(list), "BDFHJ");
}

// A walk over a short list that the list outgrows under it fails at its
// next step; it never reads entries that moved away.
TEST_F(ManyTest, AListOutgrowingItsOwnBlockDuringAWalkFailsTheWalk) {
    {
        ManyComposite list;
        fill(list, "ABCD");
        auto it = list.iter();
        EXPECT_EQ(it->next(), node('A'));
        // The fifth entry forces the move to the heap while the iterator stands after A.
        list.add(node('X'));
        EXPECT_TRUE(it->hasNext());
        EXPECT_THROW(it->next(), ConcurrentModification);
    }
    // Runs the same walk through forEach and then through forEachUnheld; both must notice the
    // change.
    for (bool held : {true, false}) {
        ManyComposite list;
        fill(list, "ABCD");
        std::string seen;
        auto visit = [&](Node& n) {
            seen += letter(n);
            // On the second visit the list goes from four entries to seven. The walk stops before
            // C, and the three additions remain.
            if (seen.size() == 2) fill(list, "XYZ");
        };
        if (held) {
            EXPECT_THROW(list.forEach(visit), ConcurrentModification);
        } else {
            EXPECT_THROW(list.forEachUnheld(visit), ConcurrentModification);
        }
        EXPECT_EQ(seen, "AB");
        EXPECT_EQ(order(list), "ABCDXYZ");
    }
}

// Up to four entries cost no allocation beyond the list's own; the fifth
// moves them to the heap once, and the next growth comes at the ninth.
TEST_F(ManyTest, AShortListAddsWithoutAllocating) {
    if (!zarto::test::allocationCountingWorks()) GTEST_SKIP() << "allocations are not counted in this build";
    // Makes the nodes beforehand, since node() allocates on first use and would otherwise add to
    // the counts below. The strings passed to fill are built inside the counted calls, but ones
    // this short normally fit in std::string's own buffer.
    for (char l = 'A'; l <= 'J'; ++l) node(l);
    ManyComposite list;
    EXPECT_EQ(zarto::test::allocationsDuring([&] { fill(list, "ABCD"); }), 0u);
    EXPECT_EQ(zarto::test::allocationsDuring([&] { fill(list, "E"); }), 1u);
    EXPECT_EQ(zarto::test::allocationsDuring([&] { fill(list, "FGH"); }), 0u);
    EXPECT_EQ(zarto::test::allocationsDuring([&] { fill(list, "I"); }), 1u);
    EXPECT_EQ(order(list), "ABCDEFGHI");
}

// A group's list keeps its array in the group's heap block; a walk begun
// before the group ends still goes over it, and the block is given back
// only when the walk lets go (AddressSanitizer sees either fault).
TEST_F(ManyTest, AnArrayInItsOwnersBlockOutlivesTheOwnerWhileWalked) {
    Ref<Group> group = makeRef<Group>();
    std::vector<Ref<Part>> parts;
    for (int i = 0; i < 3; ++i) parts.push_back(RectPart::brandNew(i, i, i + 10, i + 10));
    if (zarto::test::allocationCountingWorks()) {
        // The parts exist already, so only the adds are counted; zero fits an array that came with
        // the group's own allocation.
        EXPECT_EQ(zarto::test::allocationsDuring([&] {
                      for (const Ref<Part>& p : parts) group->add(p);
                  }),
                  0u);
    }
    auto it = group->children().iter();
    EXPECT_EQ(it->next().get(), parts[0].get());
    // Drops the only reference to the group. From here the iterator alone keeps the array and its
    // entries alive.
    group = nullptr;
    EXPECT_EQ(parts[1]->refCount(), 2);  // the list and this test
    EXPECT_EQ(it->next().get(), parts[1].get());
    EXPECT_EQ(it->next().get(), parts[2].get());
    EXPECT_FALSE(it->hasNext());
    it = nullptr;
    // With the iterator gone the array has released its entries, leaving the reference in the
    // vector.
    EXPECT_EQ(parts[0]->refCount(), 1);
}

// What keeps something per entry (a page's part boxes) tells by the list's
// arrangement number whether every entry is still where it was: each change
// of place, count or identity gives a number no list had before; reads and
// walks keep it.
TEST_F(ManyTest, TheArrangementNumberChangesWithEveryChangeOfPlaceAndOnlyThen) {
    struct Case {
        const char* change;
        void (*apply)(ManyComposite&, ManyTest&);
        bool changes;
    };
    // Stricter than the check a walk makes: set and moveTo leave a walk running but must give a
    // new number here, because an entry is no longer where it was. The same goes for removeAll,
    // which a walk already under way survives.
    const Case cases[] = {
        {"add", [](ManyComposite& l, ManyTest& t) { l.add(t.node('X')); }, true},
        {"add at 1", [](ManyComposite& l, ManyTest& t) { l.add(1, t.node('X')); }, true},
        {"remove", [](ManyComposite& l, ManyTest& t) { l.remove(t.node('B').get()); }, true},
        {"set", [](ManyComposite& l, ManyTest& t) { l.set(2, t.node('X')); }, true},
        {"moveTo", [](ManyComposite& l, ManyTest& t) { l.moveTo(0, t.node('C')); }, true},
        {"removeAll", [](ManyComposite& l, ManyTest&) { l.removeAll(); }, true},
        {"iterator remove",
         [](ManyComposite& l, ManyTest&) {
             auto it = l.iter();
             it->next();
             it->remove();
         },
         true},
        {"remove absent", [](ManyComposite& l, ManyTest& t) { l.remove(t.node('X').get()); }, false},
        {"reads",
         [](ManyComposite& l, ManyTest& t) {
             (void)l.get(1);
             (void)l.indexOf(t.node('C').get());
             (void)l.count();
         },
         false},
        {"walks",
         [](ManyComposite& l, ManyTest&) {
             l.forEach([](Node&) {});
             l.forEachUnheld([](Node&) {});
         },
         false},
    };
    std::vector<uint64_t> seen;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        ManyComposite list;
        fill(list, "ABC");
        const uint64_t before = list.order();
        c.apply(list, *this);
        if (c.changes) {
            EXPECT_NE(list.order(), before);
            // The earlier numbers come from lists that no longer exist, so a number must not be
            // reused even after its list is gone.
            for (uint64_t earlier : seen) EXPECT_NE(list.order(), earlier);
        } else {
            EXPECT_EQ(list.order(), before);
        }
        seen.push_back(before);
        seen.push_back(list.order());
    }
    ManyComposite a, b;
    // Two lists that are both empty and untouched already differ, so equal contents never imply
    // equal numbers.
    EXPECT_NE(a.order(), b.order());
}

// The walk that may pass entries by: the others are visited in order, each
// once; once a visit says the test no longer holds, every later entry is
// visited; a change of the list under a visit still fails the walk.
TEST_F(ManyTest, AWalkPassingEntriesByVisitsTheOthersInOrderAndAllOnceTheTestLapses) {
    struct Case {
        const char* passedBy;  // letters the test passes by
        char lapsesAt;         // the visit after which the test no longer holds
        const char* visited;
    };
    // With "BDE" and a lapse at C, A is visited, B is passed by and C's visit returns false, so D
    // and E are visited although the test would have skipped them. A lapse at E changes nothing,
    // since no entry follows. A lapsesAt of 0 matches no letter, so there the test holds to the
    // end.
    const Case cases[] = {
        {"", 0, "ABCDE"},     {"BD", 0, "ACE"},       {"ABCDE", 0, ""},   {"AE", 0, "BCD"},
        {"BDE", 'C', "ACDE"}, {"BCDE", 'A', "ABCDE"}, {"ABD", 'E', "CE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.passedBy);
        ManyComposite list;
        fill(list, "ABCDE");
        const std::string passedBy = c.passedBy;
        std::string visited;
        // The first callable gets the index to look from and the count, and returns the next index
        // to visit, or the count when none is left. For "BD", asked from 1 it returns 2; for
        // "ABCDE" it returns 5 at once and nothing is visited. The second callable visits an entry
        // and returns whether the test still holds.
        list.forEachUnheldInline(
            [&](size_t i, size_t count) {
                while (i < count && passedBy.find(static_cast<char>('A' + i)) != std::string::npos) ++i;
                return i;
            },
            [&](Node& n) {
                visited += letter(n);
                return letter(n) != c.lapsesAt;
            });
        EXPECT_EQ(visited, c.visited);
    }
    ManyComposite list;
    fill(list, "ABC");
    // Here the test passes nothing by and the visit reports that it still holds, so the added
    // entry is the only thing that can fail the walk.
    EXPECT_THROW(list.forEachUnheldInline([](size_t i, size_t) { return i; },
                                          [&](Node&) {
                                              list.add(node('X'));
                                              return true;
                                          }),
                 ConcurrentModification);
}
