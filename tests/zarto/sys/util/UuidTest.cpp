/*
 * Checks the ids that Uuid::random returns: their form, that none repeats within one thread or
 * across two, and that a test can put a source of its own in the generator's place.
 */
#include "zarto/sys/util/Uuid.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>
#include <vector>

using zarto::sys::util::Uuid;

namespace {
// Capital letters fail, so ids have to be written in lower case.
bool isLowerHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }
}  // namespace

TEST(Uuid, RandomIdsAreVersionFourTextsAndDistinct) {
    std::set<std::string> seen;
    for (int i = 0; i < 20000; ++i) {
        const std::string id = Uuid::random();
        // An assertion, because positions 14 and 19 are read below without a check of the length.
        ASSERT_EQ(id.size(), 36u) << id;
        for (size_t k = 0; k < id.size(); ++k) {
            if (k == 8 || k == 13 || k == 18 || k == 23)
                ASSERT_EQ(id[k], '-') << id;
            else
                ASSERT_TRUE(isLowerHex(id[k])) << id;
        }
        ASSERT_EQ(id[14], '4') << id;                                          // version
        ASSERT_NE(std::string("89ab").find(id[19]), std::string::npos) << id;  // variant
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 20000u);
}

TEST(Uuid, ThreadsDrawDifferentIds) {
    // Each thread seeds its own generator: two threads must not repeat one
    // sequence.
    std::vector<std::string> a, b;
    std::thread ta([&a] {
        for (int i = 0; i < 100; ++i) a.push_back(Uuid::random());
    });
    std::thread tb([&b] {
        for (int i = 0; i < 100; ++i) b.push_back(Uuid::random());
    });
    ta.join();
    tb.join();
    // Read only after both joins, when no thread writes any more. One id drawn by both threads
    // would leave 199 in the set.
    std::set<std::string> all(a.begin(), a.end());
    all.insert(b.begin(), b.end());
    EXPECT_EQ(all.size(), 200u);
}

TEST(Uuid, TestSourceReplacesTheGeneratorUntilCleared) {
    Uuid::setSourceForTesting([] { return std::string("0f8fad5b-d9cb-469f-a165-70867728950e"); });
    EXPECT_EQ(Uuid::random(), "0f8fad5b-d9cb-469f-a165-70867728950e");
    // An empty function brings the generator back. Without this the fixed id would answer later
    // calls as well.
    Uuid::setSourceForTesting({});
    EXPECT_NE(Uuid::random(), "0f8fad5b-d9cb-469f-a165-70867728950e");
}
