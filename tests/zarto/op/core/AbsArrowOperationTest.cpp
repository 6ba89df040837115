#include "zarto/op/core/AbsArrowOperation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/AppStandIns.h"
#include "support/StoryFixture.h"
#include "support/TextFixture.h"
#include "zarto/doc/core/text/VisibleLine.h"
#include "zarto/tool/sel/TextSelection.h"

using namespace zarto::doc::core;
using zarto::test::SteppingWord;
using zarto::test::TextFixture;
using zarto::tool::sel::TextSelection;
using Log = std::vector<std::string>;

namespace {

// A selection that notes its repaints into the panel's journal.
class NotedSelection : public TextSelection {
public:
    explicit NotedSelection(Log& log) : log(log) {}
    Log& log;
    using TextSelection::repaint;
    void repaint() override { log.push_back("selection repaint"); }
};

// Three words in one line of a cell, a selection on them in a view's tool.
struct Fixture : zarto::test::AppFixture {
    Fixture() {
        window.booksOpen = true;
        panel->journal = &log;
        window.journal = &log;
        selection->ownTool(&tool());
        auto& line = TextFixture::firstLine(cell);
        for (const char16_t* w : {u"one", u"two", u"six"}) {
            auto word = makeRef<SteppingWord>(w);
            words.push_back(word.get());
            line.insertBefore(*line.rightPad(), std::move(word));
        }
    }
    void set(int a, int32_t offA, int b, int32_t offB) {
        selection->refA() = TokenRef(words[a], offA);
        selection->refB() = TokenRef(words[b], offB);
    }
    TokenRef at(int i, int32_t off) const { return TokenRef(words[i], off); }
    bool at(int a, int32_t offA, int b, int32_t offB) const {
        return selection->refA() == at(a, offA) && selection->refB() == at(b, offB);
    }
    Log take() { return std::exchange(log, {}); }

    Log log;
    TextFixture text;
    Cell& cell = text.cell(10, 10, 300, 100);
    std::vector<VisibleToken*> words;
    Ref<NotedSelection> selection = makeRef<NotedSelection>(log);
};

}  // namespace

// Each arrow is recorded, repaints the selection before and after, paints
// and refreshes; the package never counts as modified.
TEST(ArrowOperation, IsRecordedAndNeverModifies) {
    Fixture f;
    f.set(1, 1, 1, 1);
    f.selection->rightKey({});
    EXPECT_EQ(f.take(), (Log{"selection repaint", "selection repaint", "panel paint", "window updateUI"}));
    ASSERT_EQ(f.opMan().count(), 1);
    EXPECT_EQ(f.opMan().top()->shortName(), "ArrowRightOperation");
    EXPECT_TRUE(f.at(1, 2, 1, 2));
    EXPECT_TRUE(f.selection->cursor().visible());
    EXPECT_TRUE(f.selection->cursor().active());
    f.selection->leftKey({});
    f.selection->leftKey({});
    f.selection->leftKey({});
    EXPECT_TRUE(f.at(0, 2, 0, 2));
    EXPECT_FALSE(f.opMan().isModified());

    f.opMan().undo();
    EXPECT_TRUE(f.at(1, 0, 1, 0));  // a place at a word's start comes back there, not at the end of the one before
    f.opMan().undo();
    f.opMan().undo();
    EXPECT_TRUE(f.at(1, 2, 1, 2));
    f.opMan().redo();
    EXPECT_TRUE(f.at(1, 1, 1, 1));
    EXPECT_FALSE(f.opMan().isModified());
    while (f.opMan().canUndo()) f.opMan().undo();
    EXPECT_TRUE(f.at(1, 1, 1, 1));
    EXPECT_FALSE(f.opMan().isModified());
}

// Left collapses onto the earlier end and steps left, right onto the later
// and steps right; undo brings the range back, however it was drawn.
TEST(ArrowOperation, CollapsesARangeThenMovesAndUndoRestoresIt) {
    struct Case {
        bool left;
        bool backward;
    };
    for (const Case& k : {Case{true, false}, Case{true, true}, Case{false, false}, Case{false, true}}) {
        Fixture f;
        if (k.backward)
            f.set(2, 1, 0, 2);
        else
            f.set(0, 2, 2, 1);
        if (k.left)
            f.selection->leftKey({});
        else
            f.selection->rightKey({});
        if (k.left)
            EXPECT_TRUE(f.at(0, 1, 0, 1));
        else
            EXPECT_TRUE(f.at(2, 2, 2, 2));
        f.opMan().undo();
        if (k.backward)
            EXPECT_TRUE(f.at(2, 1, 0, 2));
        else
            EXPECT_TRUE(f.at(0, 2, 2, 1));
        EXPECT_FALSE(f.selection->cursor().active());  // a range shows no caret
    }
}

// A move the key refuses still collapses the range and is recorded.
TEST(ArrowOperation, ARefusedMoveStillCollapsesAndIsRecorded) {
    Fixture f;
    f.set(1, 1, 2, 3);
    EXPECT_TRUE(f.selection->canDownKey());  // a range: the key collapses it first
    f.selection->downKey({});
    EXPECT_TRUE(f.at(2, 3, 2, 3));
    EXPECT_FALSE(f.selection->canDownKey());  // the caret on the last line
    f.selection->rightKey({});
    EXPECT_TRUE(f.at(2, 3, 2, 3));  // the end of the text
    EXPECT_EQ(f.opMan().count(), 2);
    f.opMan().undo();
    f.opMan().undo();
    EXPECT_TRUE(f.at(1, 1, 2, 3));
}

// Edits between cut, join and replace the tokens an arrow step saw; its undo
// still finds the place it started from, by line and character.
TEST(ArrowOperation, UndoFindsItsPlaceAfterAnEditAndItsUndo) {
    zarto::test::StoryFixture f({u"Hello world"});
    f.caret(2);
    f.selection->rightKey({});
    EXPECT_EQ(f.caretIndex(), 3);
    f.selection->keyPressed(u'X', {});
    EXPECT_EQ(f.text(), u"HelXlo world");
    f.opMan().undo();  // the typing
    f.opMan().redo();
    f.opMan().undo();
    EXPECT_EQ(f.text(), u"Hello world");
    f.opMan().undo();  // the arrow
    EXPECT_EQ(f.caretIndex(), 2);
    EXPECT_TRUE(f.selection->isMerged());
    f.opMan().redo();
    EXPECT_EQ(f.caretIndex(), 3);
    EXPECT_FALSE(f.opMan().isModified());
    f.opMan().redo();
    EXPECT_TRUE(f.opMan().isModified());
}
