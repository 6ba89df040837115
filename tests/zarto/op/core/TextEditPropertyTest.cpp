// Random runs of edits in a story chained through three narrow cells, on the
// fake fonts (support/RandomTextEdits): undone to the start they give back
// the story, redone to the end the edited lines, the chains sound and the
// kept layout fresh after every step; random style changes among the edits
// keep the layout fresh as well.
#include <gtest/gtest.h>

#include "support/RandomTextEdits.h"

TEST(TextEditProperty, RandomEditsUndoToTheStartAndRedoToTheEnd) { zarto::test::checkRandomEditRuns(0, 1000); }

TEST(TextEditProperty, RandomStyleChangesAmongEditsKeepTheLayoutFresh) { zarto::test::checkRandomStyleRuns(0, 300); }
