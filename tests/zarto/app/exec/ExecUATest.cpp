/*
 * Checks predicates that each put one yes-or-no question to a user-actions object, whose answers
 * here are plain flags. A table pairs each predicate type with the flag it should read; one test
 * crosses the table with itself, the other joins two predicates with ExecAnd and counts the
 * questions asked.
 */
#include "zarto/app/exec/ExecUA.h"

#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "support/ExecStandIns.h"
#include "zarto/doc/exec/ExecAnd.h"

using namespace zarto::app::exec;
using zarto::doc::exec::AbsPredicateExec;
using zarto::doc::exec::ExecAnd;
using zarto::test::StandInUserActions;

namespace {

struct Kind {
    const char* label;
    std::function<std::unique_ptr<const AbsPredicateExec>(const StandInUserActions&)> make;
    bool StandInUserActions::*flag;
};

template <class P>
std::unique_ptr<const AbsPredicateExec> make(const StandInUserActions& ua) {
    return std::make_unique<P>(ua);
}

const Kind kKinds[] = {
    {"book open", make<BookOpenExec>, &StandInUserActions::book},
    {"cell", make<AtLeastOneCellSelectedExec>, &StandInUserActions::cell},
    {"parag", make<AtLeastOneParagSelectedExec>, &StandInUserActions::parag},
    {"span", make<AtLeastOneSpanSelectedExec>, &StandInUserActions::span},
    {"part", make<AtLeastOnePartSelectedExec>, &StandInUserActions::part},
    {"page", make<AtLeastOnePageSelectedExec>, &StandInUserActions::page},
};

}  // namespace

TEST(ExecUA, EachPredicateAnswersItsOwnQuestionOfTheFacade) {
    for (const auto& raised : kKinds) {
        StandInUserActions ua;
        ua.*raised.flag = true;
        for (const auto& asked : kKinds) {
            SCOPED_TRACE(std::string(asked.label) + " with only " + raised.label + " true");
            // Both loops walk the same array by reference, so equal addresses mean the same row.
            // Of the 36 pairs only the six on the diagonal may answer yes.
            EXPECT_EQ(asked.make(ua)->exec(), &asked == &raised);
        }
    }
}

TEST(ExecUA, WithNoBookOpenTheConjunctionAnswersNoWithoutAskingAboutTheSelection) {
    StandInUserActions ua;
    ua.cell = true;
    ExecAnd enabled(std::make_unique<BookOpenExec>(ua), std::make_unique<AtLeastOneCellSelectedExec>(ua));
    EXPECT_FALSE(enabled.exec());
    EXPECT_EQ(ua.questions, 1);

    // The predicates read the flags at each exec(), so a change made after they were built counts.
    ua.book = true;
    EXPECT_TRUE(enabled.exec());
    // One question from the first exec() and two from the second, where both sides are asked.
    EXPECT_EQ(ua.questions, 3);
    ua.cell = false;
    EXPECT_FALSE(enabled.exec());
}
