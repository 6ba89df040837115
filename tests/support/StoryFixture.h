#pragma once
// A story in real tokens for the editing tests: cells on a page of the text
// fixture's package, the first holding the chain's first line, each a line
// of words and white space; the cells chained in order. A text selection in
// the tool of a recording view edits it, so its operations are recorded on
// the view's undo stack.
#include <string>
#include <vector>

#include "support/AppStandIns.h"
#include "support/TextFixture.h"
#include "zarto/doc/core/text/TokenRef.h"
#include "zarto/tool/sel/TextSelection.h"

namespace zarto::test {

// Lays the texts into the cells, one text a cell, cut as below, and chains
// the cells in order.
void layStory(const std::vector<doc::core::Cell*>& cells, const std::vector<std::u16string>& cellTexts);

struct StoryFixture : AppFixture {
    // One cell per text; each text is cut into words and blanks, a line feed
    // starts a new paragraph. The cells are stacked and chained, and the
    // story is laid out through them.
    explicit StoryFixture(const std::vector<std::u16string>& cellTexts, double cellWidth = 1000,
                          double cellHeight = 400);

    // The text along the token chain: each token's text, a carriage return as
    // a line feed; with `bars`, a "|" between tokens.
    std::u16string text(bool bars = false) const;
    // Characters from the start of the text to the reference.
    int32_t indexOf(const doc::core::TokenRef& ref) const;
    // The visible token that holds the character at index (the first one of
    // a run at its start), with the offset of index in it.
    doc::core::TokenRef at(int32_t index) const;
    // The selection's ends at these character indices.
    void select(int32_t from, int32_t to);
    void caret(int32_t index) { select(index, index); }
    // A click in the text, as the program makes one: a new selection with its
    // caret at the index becomes the tool's current tip; the fixture's
    // selection is the new one from then on.
    tool::sel::TextSelection& click(int32_t index);
    int32_t caretIndex() const { return indexOf(selection->refB()); }
    // The visible tokens along the chain, the first token left out.
    std::vector<doc::core::VisibleToken*> tokens() const;

    TextFixture story;
    std::vector<doc::core::Cell*> cells;
    doc::core::Ref<tool::sel::TextSelection> selection = doc::core::makeRef<tool::sel::TextSelection>();
};

}  // namespace zarto::test
