/*
 * Checks that a conjunction of two owned predicates asks them in order, stops after a false first
 * answer, and can itself serve as a predicate of another.
 */
#include "zarto/doc/exec/ExecAnd.h"

#include <gtest/gtest.h>

#include "support/ExecStandIns.h"

using zarto::doc::exec::ExecAnd;
using zarto::test::CountingPredicate;

TEST(ExecAnd, AsksTheSecondOnlyWhenTheFirstHolds) {
    struct Case {
        bool first, second, answer;
        int secondCalls;
    };
    const Case cases[] = {
        {true, true, true, 1},
        {true, false, false, 1},
        {false, true, false, 0},
        {false, false, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << " and " << c.second);
        auto first = std::make_unique<CountingPredicate>(c.first);
        auto second = std::make_unique<CountingPredicate>(c.second);
        // Taken before the moves, since `first` and `second` are null afterwards; the objects live
        // on inside `both`, so their call counts stay readable.
        const CountingPredicate* f = first.get();
        const CountingPredicate* s = second.get();
        ExecAnd both(std::move(first), std::move(second));
        EXPECT_EQ(both.exec(), c.answer);
        EXPECT_EQ(f->calls, 1);
        EXPECT_EQ(s->calls, c.secondCalls);
        EXPECT_EQ(&both.first(), f);
        EXPECT_EQ(&both.second(), s);
    }
}

TEST(ExecAnd, NestsAsEitherPredicate) {
    auto inner =
        std::make_unique<ExecAnd>(std::make_unique<CountingPredicate>(true), std::make_unique<CountingPredicate>(true));
    // The inner pair holds, so the false answer can come only from the second predicate here.
    ExecAnd outer(std::move(inner), std::make_unique<CountingPredicate>(false));
    EXPECT_FALSE(outer.exec());
    EXPECT_EQ(outer.shortName(), "ExecAnd");
}
