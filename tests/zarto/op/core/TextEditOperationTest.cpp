#include "zarto/op/core/TextEditOperation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ChainChecker.h"
#include "support/FormulaHolders.h"
#include "support/StoryFixture.h"
#include "support/TestLogger.h"
#include "zarto/doc/core/style/FragmentStyle.h"
#include "zarto/doc/core/text/AbsTokenSplitRecord.h"
#include "zarto/doc/core/text/AsciiToken.h"
#include "zarto/doc/core/text/ExpToken.h"
#include "zarto/doc/core/text/TokenPacket.h"
#include "zarto/doc/core/value/Expression.h"
#include "zarto/doc/core/value/ExpressionRegistery.h"
#include "zarto/op/core/CompositeOperation.h"
#include "zarto/sys/util/TabbedStream.h"
#include "zarto/tool/tip/ParagTip.h"
#include "zarto/tool/tip/SpanTip.h"
#include "zarto/tool/tip/Tool.h"

using namespace zarto::doc::core;
using zarto::test::StoryFixture;

namespace {

const zarto::sys::actions::Tooltip::KeyEvent kKey{};

Ref<TokenPacket> packetOf(std::initializer_list<Ref<VisibleToken>> tokens) {
    auto p = makeRef<TokenPacket>();
    for (const auto& t : tokens) p->add(t);
    return p;
}

}  // namespace

// The typed character's token goes between the two halves of the word; the
// join step makes one word of the three again; the caret stands after it.
TEST(TextEditOperation, TypingInsideAWordAndItsUndo) {
    StoryFixture f({u"Hello world"});
    f.caret(3);
    f.selection->keyPressed(u'X', kKey);
    EXPECT_EQ(f.text(true), u"HelXlo| |world");
    EXPECT_TRUE(f.selection->isMerged());
    EXPECT_EQ(f.caretIndex(), 4);
    EXPECT_TRUE(f.opMan().isModified());
    EXPECT_TRUE(zarto::test::chainIsSound(*f.cells[0]));

    f.opMan().undo();
    EXPECT_EQ(f.text(true), u"Hello| |world");
    EXPECT_TRUE(f.selection->isMerged());
    EXPECT_EQ(f.caretIndex(), 3);
    EXPECT_FALSE(f.opMan().isModified());

    f.opMan().redo();
    EXPECT_EQ(f.text(true), u"HelXlo| |world");
    EXPECT_EQ(f.caretIndex(), 4);
    EXPECT_TRUE(zarto::test::chainIsSound(*f.cells[0]));
}

// At a token's edge nothing is cut: both sides of the insertion are whole tokens.
TEST(TextEditOperation, TypingAtTheEdgesOfWordsSplitsNothing) {
    struct Case {
        int32_t at;
        char16_t typed;
        std::u16string text;
    };
    for (const Case& k :
         {Case{0, u'A', u"AHello| |world"}, Case{5, u'!', u"Hello!| |world"}, Case{6, u'-', u"Hello| |-world"},
          Case{11, u'.', u"Hello| |world."}, Case{5, u' ', u"Hello|  |world"}}) {
        StoryFixture f({u"Hello world"});
        VisibleToken* space = f.tokens()[1];
        f.caret(k.at);
        f.selection->keyPressed(k.typed, kKey);
        EXPECT_EQ(f.text(true), k.text) << k.at;
        EXPECT_EQ(f.caretIndex(), k.at + 1);
        f.opMan().undo();
        EXPECT_EQ(f.text(true), u"Hello| |world");
        EXPECT_EQ(f.caretIndex(), k.at);
        if (k.typed != u' ') {
            EXPECT_EQ(f.tokens()[1], space) << "the white space was never cut";
        }
    }
}

// A delete over two chained cells takes every token between the ends, in
// order; its undo puts the very same tokens back and selects them.
TEST(TextEditOperation, DeleteOverChainedCellsAndItsUndoRestoreTheSameTokens) {
    StoryFixture f({u"alpha beta ", u"gamma delta"});
    const std::vector<VisibleToken*> before = f.tokens();
    f.select(2, 14);  // "pha beta gam"
    f.selection->deleteKey();
    EXPECT_EQ(f.text(), u"alma delta");
    EXPECT_TRUE(f.selection->isMerged());
    EXPECT_EQ(f.caretIndex(), 2);
    ASSERT_NE(f.selection->packet(), nullptr);
    EXPECT_EQ(f.selection->packet()->string(), u"pha beta gam") << "what a cut would put on the clipboard";
    EXPECT_TRUE(zarto::test::chainIsSound(*f.cells[0]));

    f.opMan().undo();
    EXPECT_EQ(f.text(), u"alpha beta gamma delta");
    EXPECT_FALSE(f.selection->isMerged());
    EXPECT_EQ(f.indexOf(f.selection->firstRef()), 2);
    EXPECT_EQ(f.indexOf(f.selection->lastRef()), 14);
    // The whole tokens inside the range are the originals, in order.
    const std::vector<VisibleToken*> after = f.tokens();
    ASSERT_EQ(after.size(), before.size());
    for (size_t i : {1, 2, 3, 5}) EXPECT_EQ(after[i], before[i]) << i;
    EXPECT_TRUE(zarto::test::chainIsSound(*f.cells[0]));

    f.opMan().redo();
    EXPECT_EQ(f.text(), u"alma delta");
}

// Backspace at offset 0 takes the last character of the token before; the
// delete key at a token's end the first character of the one after.
TEST(TextEditOperation, BackspaceAndDeleteAtTokenEdgesReachIntoTheNeighbour) {
    {
        StoryFixture f({u"Hello world"});
        f.caret(6);
        ASSERT_EQ(f.selection->refB().offset(), 0);
        f.selection->backspace(kKey);
        EXPECT_EQ(f.text(), u"Helloworld");
        EXPECT_EQ(f.caretIndex(), 5);
        f.opMan().undo();
        EXPECT_EQ(f.text(true), u"Hello| |world");
        EXPECT_EQ(f.caretIndex(), 6);
    }
    {
        StoryFixture f({u"Hello world"});
        f.caret(5);
        f.selection->deleteKey();
        EXPECT_EQ(f.text(), u"Helloworld");
        EXPECT_EQ(f.caretIndex(), 5);
        f.opMan().undo();
        EXPECT_EQ(f.text(true), u"Hello| |world");
        EXPECT_EQ(f.caretIndex(), 5);
    }
}

// At the very start and end of the text backspace and delete make nothing.
TEST(TextEditOperation, NothingToBackspaceOrDeleteAtTheEndsOfTheText) {
    StoryFixture f({u"Hi"});
    f.caret(0);
    EXPECT_FALSE(f.selection->canBackspace());
    f.selection->backspace(kKey);
    f.caret(2);
    EXPECT_FALSE(f.selection->canDelete());
    f.selection->deleteKey();
    EXPECT_EQ(f.opMan().count(), 0);
    EXPECT_EQ(f.text(), u"Hi");
}

// Pasting puts the packet's own tokens in and leaves them selected; an empty
// clipboard text gives an empty packet, which makes no operation.
TEST(TextEditOperation, PasteInsertsThePacketsTokensAndAnEmptyPasteMakesNothing) {
    StoryFixture f({u"Hello world"});
    f.caret(5);
    EXPECT_EQ(f.selection->caretTip().insertTextOperation(makeRef<TokenPacket>()), nullptr);
    f.selection->pasteText(makeRef<TokenPacket>());
    EXPECT_EQ(f.opMan().count(), 0);
    EXPECT_FALSE(f.opMan().isModified());

    auto comma = makeRef<TextToken>(u",");
    auto blank = makeRef<WhiteToken>(u" ");
    auto dear = makeRef<TextToken>(u"dear");
    f.selection->pasteText(packetOf({comma, blank, dear}));
    EXPECT_EQ(f.text(), u"Hello, dear world");
    EXPECT_EQ(f.indexOf(f.selection->firstRef()), 5);
    EXPECT_EQ(f.indexOf(f.selection->lastRef()), 11);
    std::vector<VisibleToken*> tokens = f.tokens();
    // The packet's own tokens, not copies; the comma joined the word before it.
    EXPECT_EQ(f.text(true), u"Hello,| |dear| |world");
    EXPECT_EQ(tokens[1], blank.get());
    EXPECT_EQ(tokens[2], dear.get());

    f.opMan().undo();
    EXPECT_EQ(f.text(), u"Hello world");
    EXPECT_EQ(f.caretIndex(), 5);
    f.opMan().redo();
    EXPECT_EQ(f.text(), u"Hello, dear world");
}

// Typed over a range: one operation, which undoes the typing and then brings
// the range back, selected.
TEST(TextEditOperation, TypingOverARangeIsOneOperation) {
    StoryFixture f({u"Hello wide world"});
    f.select(6, 11);
    f.selection->keyPressed(u'Z', kKey);
    EXPECT_EQ(f.text(), u"Hello Zworld");
    EXPECT_EQ(f.caretIndex(), 7);
    ASSERT_EQ(f.opMan().count(), 1);
    auto& whole = static_cast<zarto::op::core::CompositeOperation&>(*f.opMan().top());
    EXPECT_EQ(whole.shortName(), "CompositeOperation R");
    EXPECT_EQ(whole.count(), 2);

    f.opMan().undo();
    EXPECT_EQ(f.text(), u"Hello wide world");
    EXPECT_EQ(f.indexOf(f.selection->firstRef()), 6);
    EXPECT_EQ(f.indexOf(f.selection->lastRef()), 11);
    f.opMan().redo();
    EXPECT_EQ(f.text(), u"Hello Zworld");
}

// A line feed typed in mid-line starts a paragraph; backspace after it joins them.
TEST(TextEditOperation, EnterBreaksTheParagraphAndBackspaceJoinsIt) {
    StoryFixture f({u"one two"});
    f.caret(4);
    f.selection->enter(kKey);
    EXPECT_EQ(f.text(), u"one \ntwo");
    EXPECT_TRUE(zarto::test::chainIsSound(*f.cells[0]));
    f.selection->backspace(kKey);
    EXPECT_EQ(f.text(), u"one two");
    EXPECT_TRUE(zarto::test::chainIsSound(*f.cells[0]));
    f.opMan().undo();
    EXPECT_EQ(f.text(), u"one \ntwo");
    f.opMan().undo();
    EXPECT_EQ(f.text(), u"one two");
    EXPECT_TRUE(zarto::test::chainIsSound(*f.cells[0]));
}

// Between the tip and the packet, the operation's debug text shows what it holds.
TEST(TextEditOperation, PrintsItsTipAndItsPacket) {
    StoryFixture f({u"ab"});
    f.caret(1);
    auto op = makeRef<zarto::op::core::BackspaceCharOperation>(*f.selection);
    op->exec();
    EXPECT_EQ(f.text(), u"b");
    zarto::sys::util::TabbedStream s;
    op->toString(s);
    const std::string text = s.toString();
    EXPECT_EQ(text.rfind("BackspaceCharOperation", 0), 0u) << text;
    EXPECT_NE(text.find("TokenPacket"), std::string::npos) << text;
    EXPECT_NE(text.find("[a]"), std::string::npos) << text;
}

// A field taken out by an edit leaves the package's named values; undo
// brings it back under its name.
TEST(TextEditOperation, AFieldsNameGoesAndComesWithTheField) {
    StoryFixture f({u"a b"});
    const ExpressionRegistery& names = f.story.package->registry();
    auto field = makeRef<ExpToken>("1+1", FragmentStyle::nullStyle());
    field->nameField("two");
    f.caret(1);
    f.selection->pasteText(packetOf({field}));
    EXPECT_EQ(names.holderNamed("two"), field.get());
    f.select(1, 2);
    ASSERT_EQ(f.selection->firstToken(), field.get());
    f.selection->deleteKey();
    EXPECT_EQ(names.holderNamed("two"), nullptr);
    EXPECT_EQ(f.text(), u"a b");
    f.opMan().undo();
    EXPECT_EQ(names.holderNamed("two"), field.get());
    f.opMan().undo();
    EXPECT_EQ(names.holderNamed("two"), nullptr);
    EXPECT_EQ(f.text(), u"a b");
    f.opMan().redo();
    EXPECT_EQ(names.holderNamed("two"), field.get());
}

// Typed anywhere in a chain, the text is the chain's first cell's value:
// the formulas that name that cell see it, and no other.
TEST(TextEditOperation, TypingInALaterCellOfAChainTellsTheFormulasThatNameItsFirstCell) {
    // Cells one line high: the second paragraph stays in the second cell.
    StoryFixture f({u"12\n", u"34"}, 1000, 15);
    CorePackage& package = *f.story.package;
    f.cells[0]->name("a");
    f.cells[0]->addYourExp(package);
    std::vector<std::string> log;
    zarto::test::FormulaHolder uses("uses", makeRef<Expression>("a+1"), &log);
    zarto::test::FormulaHolder other("other", makeRef<Expression>("b+1"), &log);
    for (zarto::test::FormulaHolder* h : {&uses, &other}) {
        h->setParentLink(f.cells[0]->book());
        package.addNamed(*h);
        package.registry().addExpression(h);
    }
    f.caret(4);
    EXPECT_EQ(f.selection->refA().token()->cell(), f.cells[1]);
    f.selection->keyPressed(u'5', kKey);
    EXPECT_EQ(f.text(), u"12\n354");
    EXPECT_EQ(log, std::vector<std::string>{"uses"});
    for (zarto::test::FormulaHolder* h : {&uses, &other}) {
        package.registry().removeExpression(h);
        package.removeNamed(*h);
    }
}

// Each click makes a new selection. A paste whose runs join with each other
// and with the word around the caret, undone, gives back the word the typing
// left; the typing's undo then cuts that word where its own join put it
// together and takes the character out again.
TEST(TextEditOperation, UndoOfTypingAfterAnUndonePasteOfJoiningRunsInANewSelection) {
    StoryFixture f({u"Hello world"});
    f.click(3);
    f.selection->keyPressed(u'X', kKey);
    ASSERT_EQ(f.text(true), u"HelXlo| |world");
    f.click(4);
    f.selection->pasteText(packetOf({makeRef<TextToken>(u"pa"), makeRef<TextToken>(u"st")}));
    ASSERT_EQ(f.text(true), u"HelXpastlo| |world");

    f.opMan().undo();
    EXPECT_EQ(f.text(true), u"HelXlo| |world");
    EXPECT_TRUE(zarto::test::chainIsSound(*f.cells[0]));
    f.opMan().undo();
    EXPECT_EQ(f.text(true), u"Hello| |world");
    EXPECT_TRUE(zarto::test::chainIsSound(*f.cells[0]));
    EXPECT_FALSE(f.opMan().isModified());

    f.opMan().redo();
    EXPECT_EQ(f.text(true), u"HelXlo| |world");
    f.opMan().redo();
    EXPECT_EQ(f.text(true), u"HelXpastlo| |world");
    EXPECT_TRUE(zarto::test::chainIsSound(*f.cells[0]));
}

// Typing at ends that stand on a run out of the text cannot be done: the
// text stays as it was, nothing is recorded, the failure is reported, and
// the typing before it is still undone and redone.
TEST(TextEditOperation, AnEditThatCannotBeMadeChangesNothingAndLocksNoHistory) {
    zarto::test::ScopedTestLogger logger;
    StoryFixture f({u"Hello world"});
    f.caret(5);
    f.selection->keyPressed(u'!', kKey);
    ASSERT_EQ(f.text(true), u"Hello!| |world");
    const std::vector<VisibleToken*> before = f.tokens();

    auto loose = makeRef<TextToken>(u"gone");
    auto other = makeRef<zarto::tool::sel::TextSelection>();
    other->ownTool(&f.tool());
    other->refA() = TokenRef(loose.get(), 2);
    other->refB() = TokenRef(loose.get(), 2);
    other->keyPressed(u'k', kKey);
    EXPECT_EQ(f.tokens(), before);
    EXPECT_EQ(f.opMan().topIndex(), 0);
    EXPECT_EQ(f.opMan().topMostIndex(), 0);
    EXPECT_EQ(logger.reports(), (std::vector<zarto::test::TestLogger::Report>{{"E091", "Operation exception"}}));

    f.opMan().undo();
    EXPECT_EQ(f.text(true), u"Hello| |world");
    f.opMan().redo();
    EXPECT_EQ(f.text(true), u"Hello!| |world");
    EXPECT_TRUE(zarto::test::chainIsSound(*f.cells[0]));
}

// The typing's selection makes the blanks and the run around them; a new
// selection cuts over the blanks into the next word. Undone to the start and
// redone, the cut takes the very range it took, though the undo of the first
// blank joined the word's runs anew and the redo of the typing brought back
// the runs of its own join.
TEST(TextEditOperation, ACutOverTypedBlanksIsRedoneOverTheSameRange) {
    StoryFixture f({u"the lazy dog"});
    f.click(1);
    for (char16_t c : {u'a', u' ', u' '}) f.selection->keyPressed(c, kKey);
    ASSERT_EQ(f.text(true), u"ta|  |he| |lazy| |dog");
    f.click(6);
    f.select(6, 2);  // "  he", drawn backwards
    f.selection->cutAction();
    ASSERT_EQ(f.text(true), u"ta| |lazy| |dog");
    while (f.opMan().canUndo()) ASSERT_TRUE(f.opMan().undo());
    EXPECT_EQ(f.text(true), u"the| |lazy| |dog");
    while (f.opMan().canRedo()) ASSERT_TRUE(f.opMan().redo());
    EXPECT_EQ(f.text(true), u"ta| |lazy| |dog");
    EXPECT_TRUE(zarto::test::chainIsSound(*f.cells[0]));
}

// A paste's range stays the current tip of a second view while the first
// view's typing cuts the long word the paste made, which the reflow had
// broken over two lines: the typing moves the range off the runs it took
// out. Undoing the typing joins and breaks the word anew, in runs of its
// own, and the range goes back to where it stood in them: the paste's undo
// takes out just what it put in.
TEST(TextEditOperation, AnotherViewsPastedRangeGoesBackIntoTheRunsAnUndoneTypingMadeAnew) {
    StoryFixture f({u"the lazy dog"}, 60);
    zarto::tool::tip::Tool::Tips tips;
    for (auto* t : {&tips.defaultTip, &tips.textBoxTip, &tips.rectangleTip, &tips.lineTip, &tips.ellipseTip,
                    &tips.eyeHelperTip, &tips.pathTip})
        *t = makeRef<zarto::test::RecordingTip>("other", &f.journal);
    auto other = makeRef<zarto::tool::tip::Tool>(f.adapter.get(), std::move(tips));
    auto paste = makeRef<zarto::tool::sel::TextSelection>();
    paste->ownTool(other.get());
    paste->refA() = f.at(6);
    paste->refB() = f.at(6);
    other->replaceWith(*paste);
    paste->pasteText(packetOf({makeRef<TextToken>(u"kilowattzebrakilowatt")}));
    ASSERT_EQ(f.text(true), u"the| |lakilowat|tzebrakil|owattzy| |dog");
    f.click(8);
    f.selection->keyPressed(u' ', kKey);
    ASSERT_EQ(f.text(true), u"the| |laki| |lowattzeb|rakilowat|tzy| |dog");
    while (f.opMan().canUndo()) ASSERT_TRUE(f.opMan().undo());
    EXPECT_EQ(f.text(), u"the lazy dog");
    while (f.opMan().canRedo()) ASSERT_TRUE(f.opMan().redo());
    EXPECT_EQ(f.text(), u"the laki lowattzebrakilowattzy dog");
    EXPECT_TRUE(zarto::test::chainIsSound(*f.cells[0]));
}

// Each new click starts a new selection, so the redo steps find their ends
// through selections that are no longer current. In narrow chained cells a
// backspace joins two paragraphs, Enter splits the word that joined, a paste
// goes in after the break and a backspace joins the paragraphs again:
// undone to the start and redone, every character of the pasted word is back.
TEST(TextEditOperation, ClicksBetweenParagraphJoinsAndAPasteLoseNoCharacterOnRedo) {
    StoryFixture f({u"The quick brown fox jumps ", u"over the lazy\ndog and ", u"runs far\naway."}, 90, 40);
    const std::u16string start = u"The quick brown fox jumps over the lazy\ndog and runs far\naway.";
    ASSERT_EQ(f.text(), start);
    f.click(57);  // before "away."
    f.selection->backspace(kKey);
    ASSERT_EQ(f.text(), u"The quick brown fox jumps over the lazy\ndog and runs faraway.");
    f.selection->leftKey(kKey);
    f.selection->enter(kKey);
    ASSERT_EQ(f.text(), u"The quick brown fox jumps over the lazy\ndog and runs fa\nraway.");
    f.selection->pasteText(
        packetOf({makeRef<TextToken>(u"kilowatt"), makeRef<TextToken>(u"a"), makeRef<TextToken>(u"a")}));
    ASSERT_EQ(f.text(), u"The quick brown fox jumps over the lazy\ndog and runs fa\nkilowattaaraway.");
    f.click(56);  // before "kilowatt"
    f.selection->backspace(kKey);
    const std::u16string edited = u"The quick brown fox jumps over the lazy\ndog and runs fakilowattaaraway.";
    ASSERT_EQ(f.text(), edited);
    ASSERT_EQ(f.caretIndex(), 55);

    for (int round = 0; round < 2; ++round) {
        while (f.opMan().canUndo()) ASSERT_TRUE(f.opMan().undo());
        EXPECT_EQ(f.text(), start) << round;
        EXPECT_TRUE(zarto::test::chainIsSound(*f.cells[0])) << round;
        while (f.opMan().canRedo()) ASSERT_TRUE(f.opMan().redo());
        EXPECT_EQ(f.text(), edited) << round;
        EXPECT_EQ(f.caretIndex(), 55) << round;
        EXPECT_TRUE(zarto::test::chainIsSound(*f.cells[0])) << round;
    }
}

namespace {

// The runs along the chain: each token's text and font size.
std::vector<std::pair<std::u16string, double>> runsOf(const StoryFixture& f) {
    std::vector<std::pair<std::u16string, double>> runs;
    for (VisibleToken* t : f.tokens()) runs.emplace_back(t->string(), t->fontSizeInherited());
    return runs;
}

}  // namespace

// A word in two runs of two sizes. Typing inside either run, a blank or a
// line feed among the typed characters, and undoing it all gives back the
// very runs and sizes the word had (the run objects may be new ones); the
// redo gives back the typed runs.
TEST(TextEditOperation, TypingInsideAWordOfTwoRunsUndoesToTheSameRuns) {
    struct Case {
        int32_t at;
        std::u16string typed;
        std::u16string text;
    };
    const std::vector<std::pair<std::u16string, double>> start{
        {u"He", 20.0}, {u"llo", 12.0}, {u" ", 12.0}, {u"world", 12.0}};
    for (const Case& k :
         {Case{1, u"X", u"HXello world"}, Case{1, u"XY", u"HXYello world"}, Case{3, u"XY", u"HelXYlo world"},
          Case{4, u"X Y", u"HellX Yo world"}, Case{1, u"X\nY", u"HX\nYello world"}}) {
        StoryFixture f({u"Hello world"});
        f.tokens()[0]->split(2, nullptr);
        f.tokens()[0]->textStyle(FragmentStyle::nullStyle()->deriveFontSize(20));
        f.cells[0]->shift33(f.selection.get());
        ASSERT_EQ(runsOf(f), start);
        f.click(k.at);
        for (char16_t c : k.typed) f.selection->keyPressed(c, kKey);
        ASSERT_EQ(f.text(), k.text) << k.at;
        const auto typed = runsOf(f);

        while (f.opMan().canUndo()) ASSERT_TRUE(f.opMan().undo());
        EXPECT_EQ(runsOf(f), start) << k.at;
        EXPECT_TRUE(zarto::test::chainIsSound(*f.cells[0])) << k.at;
        while (f.opMan().canRedo()) ASSERT_TRUE(f.opMan().redo());
        EXPECT_EQ(runsOf(f), typed) << k.at;
        EXPECT_TRUE(zarto::test::chainIsSound(*f.cells[0])) << k.at;
    }
}
