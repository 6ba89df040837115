#pragma once
// Random runs of a user's edits in a story chained through three narrow
// cells, for the text edit property tests on the fake fonts and on the
// shipped ones: typing (a line feed too), Enter, pasting, deleting,
// backspacing (over a paragraph's end too) and arrow keys, undone to the
// start and redone to the end; and such edits mixed with style changes of
// cells, words and paragraphs. After every step both chains are sound and
// the kept layout is the one a fresh layout makes.
#include <string>
#include <vector>

namespace zarto::test {

// The story every run starts from, one text per cell.
const std::vector<std::u16string>& randomEditStory();

// Runs [first, first + runs) of edits: undone to the start they give back the
// story's lines as they were, redone to the end the edited lines.
void checkRandomEditRuns(unsigned first, unsigned runs);
// Runs [first, first + runs) of edits in cells of three sizes, checked only
// after the last step: what one edit leaves in the kept layout reaches the
// next, as it does for a user (the check after every step lays the whole
// chain out again).
void checkAccumulatedEditRuns(unsigned first, unsigned runs);
// Runs [first, first + runs) of edits and style changes.
void checkRandomStyleRuns(unsigned first, unsigned runs);

}  // namespace zarto::test
