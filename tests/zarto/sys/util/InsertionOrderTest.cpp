/*
 * Replays short scripts of appends and removals on an InsertionOrder and compares the resulting
 * sequence with the one written out in the table. Each case then checks size, emptiness, counts
 * and membership against that same sequence, so the per-value answers cannot drift from the order.
 */
#include "zarto/sys/util/InsertionOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace zarto::sys::util {
namespace {

// Each step appends (+) or removes the first occurrence (-) of a letter.
struct OrderCase {
    const char* name;
    const char* steps;
    std::vector<char> order;
    // Stays true for a script without removals, because found starts as true.
    bool lastRemoveFound;
};

TEST(InsertionOrder, KeepsOrderAndCountsThroughAppendsAndRemovals) {
    const std::vector<OrderCase> cases{
        {"appends in order", "+a+b+c", {'a', 'b', 'c'}, true},
        {"a value twice keeps both places", "+a+b+a", {'a', 'b', 'a'}, true},
        {"removing takes the earliest place", "+a+b+a-a", {'b', 'a'}, true},
        {"the later place moves up and goes next", "+a+b+a+c+a-a-a", {'b', 'c', 'a'}, true},
        {"every place removed, then appended anew", "+a+a-a-a+b+a", {'b', 'a'}, true},
        {"removing an absent value", "+a-b", {'a'}, false},
        {"removing past the last place", "+a-a-a", {}, false},
        // Enough removals to close up the emptied places, then more steps
        // over the renumbered places.
        {"places renumbered after many removals",
         "+a+b+a+b+a+b+a+b+a+b+a+b+a+b+a+b+a+b+a+b-a-a-a-a-a-a-a-a-b-b-b-b+c+a-a",
         {'b', 'b', 'b', 'b', 'b', 'a', 'b', 'c', 'a'},
         true},
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.name);
        InsertionOrder<char> order;
        bool found = true;
        // A step is exactly two characters, sign then letter; a script of odd length would carry s
        // past the terminating zero.
        for (const char* s = c.steps; *s; s += 2) {
            if (s[0] == '+') {
                order.append(s[1]);
            } else {
                // Each removal overwrites found, so only the last one counts: "+a-a-a" gives true,
                // then false.
                found = order.removeFirst(s[1]);
            }
        }
        EXPECT_EQ(order.toVector(), c.order);
        EXPECT_EQ(order.size(), c.order.size());
        EXPECT_EQ(order.empty(), c.order.empty());
        EXPECT_EQ(found, c.lastRemoveFound);
        // All three letters are asked for, so absent ones must report a count of 0.
        for (char v : std::string("abc")) {
            const auto n = static_cast<size_t>(std::count(c.order.begin(), c.order.end(), v));
            EXPECT_EQ(order.count(v), n) << v;
            EXPECT_EQ(order.contains(v), n > 0) << v;
        }
    }
}

}  // namespace
}  // namespace zarto::sys::util
