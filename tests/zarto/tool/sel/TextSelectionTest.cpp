#include "zarto/tool/sel/TextSelection.h"

#include <gtest/gtest.h>

#include "support/AppStandIns.h"
#include "support/RecordingContext.h"
#include "support/StoryFixture.h"
#include "support/TestLogger.h"
#include "support/TextFixture.h"
#include "zarto/doc/core/style/ParagStyle.h"
#include "zarto/doc/core/text/AsciiToken.h"
#include "zarto/doc/core/text/ExpToken.h"
#include "zarto/doc/core/text/ParagToken.h"
#include "zarto/doc/core/text/TokenPacket.h"
#include "zarto/doc/core/text/VisibleLine.h"
#include "zarto/doc/core/value/ExpressionRegistery.h"
#include "zarto/op/app/NewPageOperation.h"
#include "zarto/op/core/CompositeOperation.h"
#include "zarto/op/core/OperationsManager.h"
#include "zarto/tool/tip/ParagTip.h"
#include "zarto/tool/tip/SpanTip.h"

using namespace zarto::doc::core;
using zarto::test::TextFixture;
using zarto::tool::sel::TextSelection;

namespace {

struct Fixture {
    Fixture() {
        auto& line = TextFixture::firstLine(cell);
        for (const char16_t* w : {u"one", u"two", u"six"}) {
            auto run = makeRef<zarto::test::SteppingWord>(w);
            runs.push_back(run.get());
            line.insertBefore(*line.rightPad(), std::move(run));
        }
    }
    void set(int a, int32_t offA, int b, int32_t offB) {
        s->refA() = TokenRef(runs[a], offA);
        s->refB() = TokenRef(runs[b], offB);
    }
    TokenRef at(int i, int32_t off) const { return TokenRef(runs[i], off); }

    TextFixture text;
    Cell& cell = text.cell(10, 10, 300, 100);
    std::vector<VisibleToken*> runs;
    Ref<TextSelection> s = makeRef<TextSelection>();
};

}  // namespace

TEST(TextSelection, CollapsesOntoEitherEndWhicheverWayTheRangeWasDrawn) {
    Fixture f;
    for (bool backward : {false, true}) {
        if (backward)
            f.set(2, 1, 0, 2);
        else
            f.set(0, 2, 2, 1);
        EXPECT_EQ(f.s->singleToken(), nullptr);
        EXPECT_EQ(&f.s->activeTextTip(), static_cast<zarto::tool::tip::TextTip*>(&f.s->rangeTip()));
        f.s->mergeFirst();
        EXPECT_EQ(f.s->refA(), f.at(0, 2));
        EXPECT_EQ(f.s->refB(), f.at(0, 2));
        EXPECT_EQ(f.s->singleToken(), f.runs[0]);
        EXPECT_EQ(&f.s->activeTextTip(), static_cast<zarto::tool::tip::TextTip*>(&f.s->caretTip()));
        f.set(0, 2, 2, 1);
        if (backward) f.set(2, 1, 0, 2);
        f.s->mergeLast();
        EXPECT_EQ(f.s->refA(), f.at(2, 1));
        EXPECT_EQ(f.s->refB(), f.at(2, 1));
    }
}

// Left collapses onto the earlier end and steps left from there; right onto
// the later end and steps right; the queries ask the token at that end.
TEST(TextSelection, ArrowMovesCollapseThenStep) {
    Fixture f;
    f.set(1, 2, 0, 1);
    f.s->leftCursor();
    EXPECT_EQ(f.s->refA(), f.at(0, 0));
    EXPECT_EQ(f.s->refB(), f.at(0, 0));
    EXPECT_TRUE(f.s->canRightKey());

    f.set(1, 2, 0, 1);
    f.s->rightCursor();
    EXPECT_EQ(f.s->refA(), f.at(1, 3));
    EXPECT_EQ(f.s->refB(), f.at(1, 3));
    f.s->rightCursor();  // on into the next word, one character after its start
    EXPECT_EQ(f.s->refA(), f.at(2, 1));

    f.set(2, 3, 2, 3);
    EXPECT_FALSE(f.s->canRightKey());
    // One line only: neither up nor down.
    EXPECT_FALSE(f.s->canUpKey());
    EXPECT_FALSE(f.s->canDownKey());
}

TEST(TextSelection, EntersAroundARunOrBehindAToken) {
    Fixture f;
    f.s->enterLeftAndRight(*f.runs[0], *f.runs[1]);
    EXPECT_EQ(f.s->refA(), f.at(0, 0));
    EXPECT_EQ(f.s->refB(), f.at(1, 3));
    f.s->enterRightChar(*f.runs[2]);
    EXPECT_EQ(f.s->refA(), f.at(2, 3));
    EXPECT_TRUE(f.s->isMerged());
}

// The tips hang under the selection and find its tool through it; they let
// go of it when it dies before them.
TEST(TextSelection, ItsTipsReachTheToolThroughIt) {
    zarto::test::AppFixture app;
    Ref<zarto::tool::tip::ParagTip> caret;
    {
        auto s = makeRef<TextSelection>();
        s->ownTool(&app.tool());
        EXPECT_EQ(s->caretTip().selection(), s.get());
        EXPECT_EQ(s->rangeTip().tool(), &app.tool());
        caret = Ref<zarto::tool::tip::ParagTip>(&s->caretTip());
    }
    EXPECT_EQ(caret->selection(), nullptr);
    EXPECT_EQ(caret->tool(), nullptr);
}

// The console's name editor renames the field the caret stands on, one
// undoable step that moves the field's registration; the caret blinks again
// after every try, renamed or not.
TEST(TextSelection, TheNameEditorRenamesTheFieldAtTheCaret) {
    zarto::test::StoryFixture f({u"a b"});
    const ExpressionRegistery& names = f.story.package->registry();
    auto field = makeRef<ExpToken>("1+1", FragmentStyle::nullStyle());
    field->nameField("two");
    f.caret(1);
    auto packet = makeRef<TokenPacket>();
    packet->add(field);
    f.selection->pasteText(packet);
    f.select(1, 1);
    ASSERT_EQ(f.selection->refA().token(), field.get());
    const int32_t pasted = f.opMan().count();

    struct Case {
        const char* typed;
        bool recorded;
        const char* named;  // the registered name afterwards, "" for none
    };
    const Case cases[] = {{"two", false, "two"}, {"sum", true, "sum"}, {"", true, ""}, {"", false, ""}};
    int32_t steps = pasted;
    for (const Case& c : cases) {
        f.selection->cursorOff();
        f.selection->nameEnterPressed(c.typed);
        if (c.recorded) ++steps;
        EXPECT_EQ(f.opMan().count(), steps) << '"' << c.typed << '"';
        EXPECT_EQ(field->name(), c.named);
        for (const char* n : {"two", "sum"})
            EXPECT_EQ(names.holderNamed(n), std::string(n) == c.named ? field.get() : nullptr) << c.typed << " " << n;
        EXPECT_TRUE(f.selection->cursor().active()) << '"' << c.typed << '"';
    }
    f.opMan().undo();
    EXPECT_EQ(names.holderNamed("sum"), field.get());
    f.opMan().undo();
    EXPECT_EQ(field->name(), "two");
    EXPECT_EQ(names.holderNamed("two"), field.get());
    EXPECT_EQ(names.holderNamed("sum"), nullptr);
    f.opMan().redo();
    EXPECT_EQ(names.holderNamed("sum"), field.get());

    // On plain text there is no field to rename.
    f.select(0, 0);
    ASSERT_FALSE(f.selection->refA().token()->isExp());
    f.selection->nameEnterPressed("other");
    EXPECT_EQ(f.opMan().count(), steps);
    EXPECT_EQ(names.holderNamed("other"), nullptr);
}

namespace {
const zarto::sys::actions::Tooltip::KeyEvent kKey{};

// A recorded step that changes nothing: recording it drops the redo branch.
void recordAnyStep(zarto::test::StoryFixture& f) {
    f.opMan().exec(makeRef<zarto::op::core::CompositeOperation>(*f.tool().defaultTip()));
}
}  // namespace

// Every click makes a new selection. When an undo takes out the text the
// current one stands in (the word the typing joined), the caret goes to the
// same place in the text that is left, so that dropping the undone typing
// later frees nothing the caret still stands on, and the caret goes on
// working there.
TEST(TextSelection, AnUndoThatTakesOutTheCaretsTokensPutsTheCaretBackInTheText) {
    zarto::test::StoryFixture f({u"Hello world"});
    f.click(3);
    f.selection->keyPressed(u'k', kKey);
    ASSERT_EQ(f.text(true), u"Helklo| |world");
    TextSelection& second = f.click(4);
    VisibleToken* joined = second.refA().token();
    f.opMan().undo();
    ASSERT_EQ(f.text(true), u"Hello| |world");
    recordAnyStep(f);
    // The click that leaves repaints the selection, a key after it types at the caret.
    f.tool().pop();
    f.tool().replaceWith(second);
    second.keyPressed(u'z', kKey);

    EXPECT_NE(second.refA().token(), joined);
    EXPECT_EQ(f.text(), u"Hellzo world");
    EXPECT_EQ(f.caretIndex(), 5);
    f.opMan().undo();
    EXPECT_EQ(f.text(), u"Hello world");
    EXPECT_EQ(f.caretIndex(), 4);
}

// A redo that takes out the tokens of the current selection re-places it the
// same way; the arrow keys' location records then still restore.
TEST(TextSelection, ARedoThatTakesOutTheSelectionsTokensPutsItBackInTheText) {
    zarto::test::StoryFixture f({u"Hello world"});
    f.click(3);
    f.selection->keyPressed(u'k', kKey);
    f.opMan().undo();
    TextSelection& second = f.click(4);
    second.refA() = f.at(1);  // a range over "ell"
    f.opMan().redo();
    ASSERT_EQ(f.text(), u"Helklo world");
    for (const TokenRef* r : {&second.refA(), &second.refB()}) {
        ASSERT_NE(r->token(), nullptr);
        EXPECT_NE(r->token()->line(), nullptr) << "an end stands in the text";
    }
    EXPECT_EQ(f.indexOf(second.firstRef()), 1);
    EXPECT_EQ(f.indexOf(second.lastRef()), 4);
    recordAnyStep(f);
    second.rightKey(kKey);
    EXPECT_EQ(f.caretIndex(), 5);
    f.opMan().undo();
    EXPECT_EQ(f.indexOf(second.firstRef()), 1);
    EXPECT_EQ(f.indexOf(second.lastRef()), 4);
}

// A range dragged over pasted text and deleted: undoing the paste moves the
// range into the text that is left, and redoing the paste puts it back on
// the pasted words, so that the redone delete takes out what it took out
// first and not the characters the undo moved the range to.
TEST(TextSelection, ARedoPutsBackWhatItsUndoMovedAndRedoesTheEditThere) {
    zarto::test::StoryFixture f({u"Hello world"});
    f.click(5);
    auto packet = makeRef<TokenPacket>();
    packet->add(makeRef<WhiteToken>(u" "));
    packet->add(makeRef<TextToken>(u"abc"));
    f.selection->pasteText(packet);
    ASSERT_EQ(f.text(), u"Hello abc world");
    TextSelection& range = f.click(9);
    range.refA() = f.at(7);  // "bc"
    range.backspace(kKey);
    ASSERT_EQ(f.text(), u"Hello a world");

    f.opMan().undo();
    f.opMan().undo();
    ASSERT_EQ(f.text(), u"Hello world");
    for (const TokenRef* r : {&range.refA(), &range.refB()}) EXPECT_NE(r->token()->line(), nullptr);
    f.opMan().redo();
    EXPECT_EQ(f.text(), u"Hello abc world");
    EXPECT_EQ(f.indexOf(range.firstRef()), 7);
    EXPECT_EQ(f.indexOf(range.lastRef()), 9);
    f.opMan().redo();
    EXPECT_EQ(f.text(), u"Hello a world");

    // Once the range moved on after the undo, the redo leaves it where it is.
    f.opMan().undo();
    f.opMan().undo();
    range.refA() = f.at(1);
    range.refB() = f.at(3);
    f.opMan().redo();
    EXPECT_EQ(f.indexOf(range.firstRef()), 1);
    EXPECT_EQ(f.indexOf(range.lastRef()), 3);
}

// A reflow between an edit and its undo can cut, join or clone the run a
// selection that is no longer current stands in, so that its ends stand on a
// token outside the text (here set so directly). The undo puts them back
// where they stood after the edit, by line and character, and the redo where
// they stood before it; neither fails, nor does undo all stop there.
TEST(TextSelection, AnUndoOrRedoStartsWhereItsSelectionStoodThen) {
    zarto::test::ScopedTestLogger quiet;
    zarto::test::StoryFixture f({u"Hello world"});
    TextSelection& typed = f.click(5);
    typed.keyPressed(u'k', kKey);
    ASSERT_EQ(f.text(), u"Hellok world");
    f.click(0);
    auto away = makeRef<TextToken>(u"gone");
    typed.refA() = TokenRef(away.get(), 1);
    typed.refB() = TokenRef(away.get(), 1);
    f.tool().undoAllAction();
    EXPECT_EQ(f.text(), u"Hello world");
    EXPECT_EQ(f.opMan().topIndex(), -1);

    typed.refA() = TokenRef(away.get(), 0);
    typed.refB() = TokenRef(away.get(), 0);
    f.tool().redoAllAction();
    EXPECT_EQ(f.text(), u"Hellok world");
    EXPECT_EQ(f.indexOf(typed.refB()), 6);
    EXPECT_TRUE(quiet.reports().empty());
}

// A selection whose text leaves the document with its page has nowhere to
// go back to: it ends, and the tool's default tip is current again.
TEST(TextSelection, ASelectionWhosePageLeavesTheBookEnds) {
    zarto::test::StoryFixture f({u"Hello world"});
    f.click(3);
    f.opMan().exec(makeRef<zarto::op::app::DeletePageOperation>(*f.tool().defaultTip(), f.story.page));
    ASSERT_EQ(f.story.book.pageCount(), 0);
    EXPECT_EQ(f.tool().currentTip(), f.tool().defaultTip());
    f.opMan().undo();
    EXPECT_EQ(f.story.book.pageCount(), 1);
    EXPECT_EQ(f.tool().currentTip(), f.tool().defaultTip());
}

// The areas a key asks to repaint in a chain of three cells: a letter that
// moves no line out of its cell asks for nothing in the cells after it; an
// Enter whose line pushes the cell's last line on asks for the next cell.
TEST(TextSelection, AKeyRepaintsTheCellsItsEditAndItsReflowChanged) {
    zarto::test::StoryFixture f({u"ab cd ", u"ef ", u"gh"}, 90, 40);
    // The story's book in the panel, so that its parts ask it for repaints.
    f.panel->shown = Ref<CoreBook>(&f.story.book);
    f.bookView();
    ASSERT_NE(f.cells[0]->viewRoot(), nullptr);
    auto displayed = [](const Cell& c) {
        return c.boundary().rectOuterNormDispYesRotation(c.tranDisp(), c.stackDispYesRotation());
    };
    auto asksFor = [&f](const RectDouble& r) {
        for (const RectDouble& q : f.panel->repaints)
            if (q.x < r.x2 && r.x < q.x2 && q.y < r.y2 && r.y < q.y2) return true;
        return false;
    };
    const std::string later = TextFixture::lines(*f.cells[1]) + TextFixture::lines(*f.cells[2]);
    f.caret(1);
    f.panel->repaints.clear();
    f.selection->keyPressed(u'x', kKey);
    ASSERT_EQ(TextFixture::lines(*f.cells[1]) + TextFixture::lines(*f.cells[2]), later);
    EXPECT_TRUE(asksFor(displayed(*f.cells[0])));
    EXPECT_FALSE(asksFor(displayed(*f.cells[1])));
    EXPECT_FALSE(asksFor(displayed(*f.cells[2])));

    // Enough lines to fill the first cell: each Enter pushes one on.
    for (int i = 0; i < 4; ++i) f.selection->enter(kKey);
    f.panel->repaints.clear();
    const std::string filled = TextFixture::lines(*f.cells[1]);
    f.selection->enter(kKey);
    ASSERT_NE(TextFixture::lines(*f.cells[1]), filled) << TextFixture::chainLines(*f.cells[0]);
    EXPECT_TRUE(asksFor(displayed(*f.cells[0])));
    EXPECT_TRUE(asksFor(displayed(*f.cells[1])));
}

TEST(TextSelection, OnlyDisplayableCharactersAreTyped) {
    struct Case {
        char16_t c;
        bool typed;
    };
    const Case cases[] = {{u'a', true},    {u'\n', true},   {9, false},     {13, false},    {27, false},
                          {127, false},    {128, false},    {159, false},   {160, true},    {0x2FDF, true},
                          {0x2FE0, false}, {0x2FEF, false}, {0x2FF0, true}, {0xFFEF, true}, {0xFFF0, false},
                          {0xFFFD, false}, {0xFFFF, false}, {0xE000, true}, {0x4E00, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(TextSelection::isDisplayableCharacter(c.c), c.typed) << int(c.c);
        zarto::test::StoryFixture f({u"ab cd"});
        f.caret(1);
        f.selection->keyPressed(c.c, {});
        EXPECT_EQ(f.opMan().count(), c.typed ? 1 : 0) << int(c.c);
    }
}

TEST(TextSelection, EnterStartsAParagraphInTheStyleOfTheOneItBreaks) {
    zarto::test::StoryFixture f({u"ab cd"});
    ParagToken* first = f.tokens().front()->paragHolder();
    ASSERT_NE(first, nullptr);
    auto style = ParagStyle::nullStyle()->deriveAlignmentHorz(ParagStyle::ALIGN_RIGHT);
    first->textStyle33(style);
    f.caret(2);
    f.selection->enter({});
    ASSERT_EQ(f.text(), u"ab\n cd");
    ParagToken* made = f.tokens()[1]->paragHolder();
    ASSERT_NE(made, first);
    EXPECT_TRUE(made->isCR());
    EXPECT_EQ(made->textStyle().get(), first->textStyle().get());
}

TEST(TextSelection, TheCaretsDeleteQueriesAtTheEdgesOfTheText) {
    struct Case {
        const char16_t* text;
        int32_t caret;
        bool backspace, del;
    };
    const Case cases[] = {
        {u"ab cd", 0, false, true},                              // before the first character
        {u"ab cd", 1, true, true},  {u"ab cd", 5, true, false},  // the end of the text
        {u"\nab", 0, false, true},                               // an empty first paragraph, before its break
        {u"\nab", 1, true, true},                                // after that break: it may be joined
    };
    for (const Case& c : cases) {
        zarto::test::StoryFixture f({c.text});
        f.caret(c.caret);
        EXPECT_EQ(f.selection->canBackspace(), c.backspace) << c.caret;
        EXPECT_EQ(f.selection->canDelete(), c.del) << c.caret;
        EXPECT_FALSE(f.selection->canCopy());
        EXPECT_FALSE(f.selection->canCut());
    }
}

TEST(TextSelection, UndoneBackspaceLeavesTheCaretAfterAndDeleteBefore) {
    for (bool back : {true, false}) {
        zarto::test::StoryFixture f({u"abcd"});
        f.caret(2);
        if (back)
            f.selection->backspace({});
        else
            f.selection->deleteKey();
        ASSERT_EQ(f.text(), back ? u"acd" : u"abd");
        f.opMan().undo();
        EXPECT_EQ(f.text(), u"abcd");
        // After the restored "b" for Backspace, before the restored "c" for Delete.
        EXPECT_EQ(f.caretIndex(), 2) << back;
        EXPECT_TRUE(f.selection->isMerged());
    }
}

TEST(TextSelection, ARangeOfNoCharacterCountsAsEmptyAndLeftOnARangeLandsOneBefore) {
    zarto::test::StoryFixture f({u"ab cd ef"});
    // The end of "ab" and the start of the blank after it: no character.
    f.selection->refA() = TokenRef(f.tokens()[0], 2);
    f.selection->refB() = TokenRef(f.tokens()[1], 0);
    ASSERT_FALSE(f.selection->isMerged());
    EXPECT_TRUE(f.selection->rangeTip().isMerged());
    EXPECT_FALSE(f.selection->canCopy());
    EXPECT_FALSE(f.selection->canDelete());

    f.select(3, 5);
    EXPECT_TRUE(f.selection->canCopy());
    EXPECT_TRUE(f.selection->canBackspace());
    f.selection->leftKey({});
    EXPECT_TRUE(f.selection->isMerged());
    EXPECT_EQ(f.caretIndex(), 2);
}

TEST(TextSelection, TheExpressionEditorFollowsTheCaretOntoAndOffAField) {
    zarto::test::StoryFixture f({u"a b"});
    auto field = makeRef<ExpToken>("1+1", FragmentStyle::nullStyle());
    f.caret(1);
    auto packet = makeRef<TokenPacket>();
    packet->add(field);
    f.selection->pasteText(packet);
    auto& calls = f.window.console.calls;
    calls.clear();
    // Focus on a field binds it; losing focus unloads both editors.
    f.select(1, 1);
    ASSERT_EQ(f.selection->refA().token(), field.get());
    f.selection->takeFocus();
    EXPECT_EQ(calls, (std::vector<std::string>{"exp"}));
    EXPECT_EQ(f.window.console.expField, field.get());
    calls.clear();
    f.selection->loseFocus();
    EXPECT_EQ(calls, (std::vector<std::string>{"unload", "unload2"}));
    // Typing in plain text away from a field changes nothing in the console.
    calls.clear();
    f.selection->takeFocus();
    calls.clear();
    f.select(0, 0);
    f.selection->keyPressed(u'x', {});
    EXPECT_TRUE(calls.empty());
}

TEST(TextSelection, LeavingAndComingBackAfterAReflowKeepsTheEndsCharacters) {
    zarto::test::StoryFixture f({u"alpha beta gamma delta"}, 60);
    f.select(6, 8);
    f.selection->loseFocus();
    // Narrower: every word on a line of its own, new runs made.
    f.cells.front()->setMetricsPropagate();
    f.cells.front()->shift33(nullptr);
    f.selection->takeFocus();
    EXPECT_EQ(f.indexOf(f.selection->firstRef()), 6);
    EXPECT_EQ(f.indexOf(f.selection->lastRef()), 8);
}

TEST(TextSelection, ThePaintHooksHandTheRangeAndTheShownCaretToThePainting) {
    zarto::test::StoryFixture f({u"ab cd"});
    zarto::test::RecordingContext gc;
    f.caret(1);
    f.selection->cursorOn();
    f.selection->prePaint(gc, {});
    EXPECT_EQ(gc.twoTokenRef(), f.selection.get());
    EXPECT_EQ(gc.caretToken(), f.selection->refA().token());
    f.selection->postPaint(gc);
    EXPECT_EQ(gc.twoTokenRef(), nullptr);
    EXPECT_EQ(gc.caretToken(), nullptr);
    // Hidden half of the blink, or a range: no bar.
    f.selection->cursorOff();
    f.selection->prePaint(gc, {});
    EXPECT_EQ(gc.caretToken(), nullptr);
    f.selection->postPaint(gc);
    f.select(0, 2);
    f.selection->cursor().active(true);
    f.selection->prePaint(gc, {});
    EXPECT_EQ(gc.caretToken(), nullptr);
    EXPECT_EQ(gc.twoTokenRef(), f.selection.get());
    f.selection->postPaint(gc);
}
