// Random runs of edits in a story chained through three narrow cells, on the
// fake fonts (support/RandomTextEdits): undone to the start they give back
// the story, redone to the end the edited lines, the chains sound and the
// kept layout fresh after every step, and after runs of edits left unchecked
// between them; random style changes among the edits keep the layout fresh
// as well.
#include <gtest/gtest.h>

#include "support/RandomTextEdits.h"

// The 1,000 edit runs in four shards of 250, so that each fits its time limit
// on a loaded machine.
class TextEditProperty : public ::testing::TestWithParam<unsigned> {};

TEST_P(TextEditProperty, RandomEditsUndoToTheStartAndRedoToTheEnd) {
    zarto::test::checkRandomEditRuns(GetParam() * 250, 250);
}

INSTANTIATE_TEST_SUITE_P(Shards, TextEditProperty, ::testing::Values(0u, 1u, 2u, 3u));

TEST(TextEditUncheckedProperty, EditsLeftUncheckedBetweenThemKeepTheLayoutFresh) {
    zarto::test::checkAccumulatedEditRuns(0, 200);
}

TEST(TextEditStyleProperty, RandomStyleChangesAmongEditsKeepTheLayoutFresh) {
    zarto::test::checkRandomStyleRuns(0, 300);
}
