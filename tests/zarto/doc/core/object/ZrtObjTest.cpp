/*
 * Covers the one-line debug print of objects and the ids that components receive. Small local
 * types stand in for a component, a plain object and a composite, so the base classes are seen
 * with as few overrides as possible. Tests that print an id first set the shared id counter to a
 * known number and restore it afterwards. The last tests check how ids behave under copies, moves
 * and several threads.
 */
#include "zarto/doc/core/object/CoreComponent.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

#include "support/DebugText.h"

using namespace zarto::doc::core;

namespace {

// A component that overrides none of the print hooks.
class Plain : public CoreComponent {
public:
    Ref<CoreComponent> newClone() const override { return makeRef<Plain>(); }
};

// Derives from ZrtObj directly and so has no id to print.
class Leaf : public ZrtObj {};

// Prints its children one level deeper, as the composites do.
class Parent : public ZrtObj {
public:
    // The level belongs to the stream that the whole print shares, so it has to be lowered again,
    // or whatever prints next would be indented too far.
    void printChildren(zarto::sys::util::TabbedStream& s) const override {
        s.level += 1;
        a.print(s);
        b.print(s);
        s.level -= 1;
    }
    std::string_view tinyName() const override { return "PA"; }
    Leaf a, b;
};

// Sets the id counter for one test and puts it back.
class OidCounterAt {
public:
    // The initializer saves the counter before the body overwrites it. The guard has to be
    // declared ahead of the object whose id it is meant to set.
    explicit OidCounterAt(int32_t next) : saved_(CoreComponent::peekOidCounter()) {
        CoreComponent::setOidCounterForTesting(next);
    }
    ~OidCounterAt() { CoreComponent::setOidCounterForTesting(saved_); }

private:
    int32_t saved_;
};

std::string lineAtLevel(const ZrtObj& o, int level) {
    zarto::sys::util::TabbedStream s;
    s.level = level;
    o.printLineCR(s);
    return s.toString();
}

}  // namespace

// Each level indents by two blanks, and the name in brackets is the class name when tinyName is
// not overridden.
TEST(ZrtObj, DebugLineOfAComponentWithoutHooks) {
    OidCounterAt at(1234);
    Plain p;
    ASSERT_EQ(p.oid(), 1234);
    EXPECT_DEBUG_TEXT(lineAtLevel(p, 1), "  [Plain][234]\r");

    zarto::sys::util::TabbedStream s;
    s.level = 1;
    p.print(s);  // no children: the same one line
    EXPECT_DEBUG_TEXT(s.toString(), "  [Plain][234]\r");
    EXPECT_DEBUG_TEXT(p.toString(), "[Plain][234]\r");
}

TEST(ZrtObj, OnlyTheLastThreeDigitsOfTheIdArePrinted) {
    struct Case {
        int32_t oid;
        const char* text;
    };
    // The digits are the id modulo 1000 without leading zeros, so 1000 prints as 0 and 1001 as 1.
    // Different objects can therefore show the same number.
    for (const Case& c : {Case{7, "[Plain][7]\r"}, Case{1000, "[Plain][0]\r"}, Case{1001, "[Plain][1]\r"},
                          Case{999, "[Plain][999]\r"}, Case{123456, "[Plain][456]\r"}}) {
        OidCounterAt at(c.oid);
        Plain p;
        EXPECT_DEBUG_TEXT(p.toString(), c.text);
    }
}

TEST(ZrtObj, NonComponentHasNoIdOnItsLine) {
    EXPECT_DEBUG_TEXT(Leaf().toString(), "[Leaf]\r");
    EXPECT_DEBUG_TEXT(Parent().toString(), "[PA]\r  [Leaf]\r  [Leaf]\r");
    zarto::sys::util::TabbedStream s;
    s.level = 2;
    Parent().print(s);
    EXPECT_DEBUG_TEXT(s.toString(), "    [PA]\r      [Leaf]\r      [Leaf]\r");
}

// A hundred million is a multiple of 1000, so the printed digits stay at 234 although the id has
// changed.
TEST(CoreComponent, PostSerializeAddsAHundredMillionAndKeepsTheLastDigits) {
    OidCounterAt at(1234);
    Plain p;
    p.postSerialize();
    EXPECT_EQ(p.oid(), 100001234);
    EXPECT_DEBUG_TEXT(p.toString(), "[Plain][234]\r");
}

TEST(CoreComponent, IdsAreConsecutiveAndCopiesTakeNewOnes) {
    Plain a;
    Plain b;
    EXPECT_EQ(b.oid(), a.oid() + 1);
    EXPECT_EQ(CoreComponent::peekOidCounter(), b.oid() + 1);

    Ref<CoreComponent> clone = a.cloneZRT();
    ASSERT_TRUE(clone);
    EXPECT_NE(dynamic_cast<Plain*>(clone.get()), nullptr);
    EXPECT_GT(clone->oid(), b.oid());

    Plain copied(a);  // a C++ copy is a new object too
    EXPECT_GT(copied.oid(), clone->oid());
    // After the move both objects carry the same id, so an id is unique only as long as the source
    // is no longer used.
    Plain moved(std::move(copied));        // a move keeps the identity
    EXPECT_EQ(moved.oid(), copied.oid());  // NOLINT(bugprone-use-after-move): the id survives the move

    // Two different components compare as 0 in both directions, so compareTo gives no order
    // between them and 0 does not mean the same object.
    EXPECT_EQ(a.compareTo(b), 0);
    EXPECT_EQ(b.compareTo(a), 0);
}

TEST(CoreComponent, IdsAreUniqueAcrossThreadsAndIncreaseWithinEach) {
    constexpr int kThreads = 4;
    constexpr int kPerThread = 5000;  // several blocks per thread
    // The outer vector has its full size before a thread starts and each thread appends only to
    // its own entry, so no lock is needed.
    std::vector<std::vector<int32_t>> ids(kThreads);
    std::vector<std::thread> threads;
    threads.reserve(kThreads);
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&ids, t] {
            for (int i = 0; i < kPerThread; ++i) ids[t].push_back(Plain().oid());
        });
    for (auto& th : threads) th.join();
    std::set<int32_t> all;
    for (const auto& own : ids) {
        // Order is promised only within a thread; the set then finds duplicates between threads,
        // since any repeated id would leave it with fewer than 4 * 5000 = 20000 entries.
        for (size_t i = 1; i < own.size(); ++i) ASSERT_LT(own[i - 1], own[i]);
        all.insert(own.begin(), own.end());
    }
    EXPECT_EQ(all.size(), static_cast<size_t>(kThreads * kPerThread));
}
