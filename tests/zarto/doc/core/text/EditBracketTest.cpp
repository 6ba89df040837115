/*
 * Checks how an edit is bracketed in the token chain: the two ends of a selection are cut, a
 * separator marks each cut, and tokens are taken out or put in between the marks. The tests build
 * a small text, open a bracket on a selection or caret, remove or insert, and then close it by
 * call or by leaving the scope. The line strings are compared after closing, and the chain is
 * checked for soundness. Removed tokens come back in a packet, which keeps them alive outside the
 * text.
 */
#include "zarto/doc/core/text/EditBracket.h"

#include <gtest/gtest.h>

#include "support/ChainChecker.h"
#include "support/TextFixture.h"
#include "zarto/doc/core/text/AsciiToken.h"
#include "zarto/doc/core/text/ExpToken.h"
#include "zarto/doc/core/text/ParagToken.h"
#include "zarto/doc/core/text/SeparatorToken.h"
#include "zarto/doc/core/text/TextCanvas.h"
#include "zarto/doc/core/text/TextStream.h"
#include "zarto/doc/core/text/TokenPacket.h"
#include "zarto/doc/core/text/TokenRef.h"
#include "zarto/doc/core/text/TopLine.h"
#include "zarto/doc/core/text/TwoTokenRef.h"
#include "zarto/doc/core/text/VisibleLine.h"

using namespace zarto::doc::core;
using zarto::test::chainIsSound;
using zarto::test::TextFixture;

namespace {

// [FT hello ␣ world] [CR foo ␣ bar] [baz]: two paragraphs, the second on two lines.
struct Story {
    // Members are initialised in the order they are declared, and that order builds the text. A
    // word goes in just before its line's right pad, so declaring two words the other way round
    // would swap them, and paragraph() needs line1 to be complete.
    TextFixture f;
    Cell& cell = f.cell(0, 0, 400, 200);
    VisibleLine& line1 = TextFixture::firstLine(cell);
    TextToken& hello = word(line1, u"hello");
    WhiteToken& blank1 = white(line1);
    TextToken& world = word(line1, u"world");
    VisibleLine& line2 = paragraph();
    TextToken& foo = word(line2, u"foo");
    WhiteToken& blank2 = white(line2);
    TextToken& bar = word(line2, u"bar");
    VisibleLine& line3 = TextFixture::addLine(cell);
    TextToken& baz = word(line3, u"baz");

    // The reference is taken before the move because t is empty afterwards; from then on the chain
    // holds the token. Being static, this helper also serves the test that builds its own cell.
    static TextToken& word(VisibleLine& l, std::u16string text) {
        auto t = makeRef<TextToken>(std::move(text));
        TextToken& ref = *t;
        l.insertBefore(*l.rightPad(), std::move(t));
        return ref;
    }
    static WhiteToken& white(VisibleLine& l) {
        auto t = makeRef<WhiteToken>(u" ");
        WhiteToken& ref = *t;
        l.insertBefore(*l.rightPad(), std::move(t));
        return ref;
    }
    VisibleLine& paragraph() {
        auto cr = makeRef<CarriageReturn>();
        CarriageReturn& c = *cr;
        // Inserting the break opens a new line, although the position given is the end of line1.
        // The line must therefore be asked for after the insertion, when the break already stands
        // on it.
        cr->insertYourselfBefore(*line1.rightPad(), line1);
        return static_cast<VisibleLine&>(*c.line());
    }

    // Gives the text line by line, leaving out the top and bottom lines. A paragraph break adds
    // nothing to its line's string, so a new paragraph shows up as a new entry.
    std::vector<std::u16string> lines() const {
        std::vector<std::u16string> out;
        TextCanvas& c = *cell.textCanvas();
        for (AbsLine* l = c.topLine()->nextLine(); l && l != c.bottomLine(); l = l->nextLine())
            out.push_back(static_cast<VisibleLine*>(l)->string());
        return out;
    }
    // Follows the token chain across line borders from the top line on, so a separator left behind
    // on any line is counted.
    int separators() const {
        int n = 0;
        for (Tile* t = cell.textCanvas()->topLine()->firstToken(); t; t = t->next().get())
            if (dynamic_cast<SeparatorToken*>(t)) ++n;
        return n;
    }
};

}  // namespace

TEST(EditBracket, SeparatorsMarkBothCutsAndChangeNeitherWidthNorCharacterCounts) {
    Story s;
    const double width = s.line1.totalChildrenWidthDyna();
    // The place is saved before the bracket cuts "world" in two, because afterwards that run is no
    // longer the one in the text.
    TokenRef later(&s.world, 4);
    later.cacheLoc();
    TwoTokenRef selection(TokenRef(&s.hello, 2), TokenRef(&s.world, 3));
    EditBracket bracket(selection);
    EXPECT_EQ(s.separators(), 2);
    // The first separator stands right after the first end's left run, the
    // second right before the second end's right run.
    ASSERT_NE(bracket.first().leftToken(), nullptr);
    EXPECT_EQ(bracket.first().leftToken()->string(), u"he");
    EXPECT_EQ(bracket.first().separator()->prev(), bracket.first().left());
    EXPECT_EQ(bracket.second().rightToken()->string(), u"ld");
    EXPECT_EQ(bracket.second().separator()->next().get(), bracket.second().right());
    // The two halves of a cut run are together as wide as the whole run, so an equal sum means
    // that the separators add no width.
    EXPECT_DOUBLE_EQ(s.line1.totalChildrenWidthDyna(), width);
    later.restoreLoc();
    ASSERT_NE(later.token(), nullptr);
    // "world" was cut at 3 into "wor" and "ld", so the old offset 4 is now offset 4 - 3 = 1 in
    // "ld".
    EXPECT_EQ(later.token()->string(), u"ld");
    EXPECT_EQ(later.offset(), 1);
    ASSERT_TRUE(chainIsSound(s.cell));
    bracket.close();
    EXPECT_EQ(s.separators(), 0);
    EXPECT_EQ(s.lines(), (std::vector<std::u16string>{u"hello world", u"foo bar", u"baz"}));
    ASSERT_TRUE(chainIsSound(s.cell));
}

TEST(EditBracket, RemovesTheTokensBetweenTheSeparatorsAndKeepsThemForUndo) {
    Story s;
    TwoTokenRef selection(TokenRef(&s.hello, 2), TokenRef(&s.world, 3));
    EditBracket bracket(selection);
    Ref<TokenPacket> removed = bracket.remove();
    // The cuts leave "he" and "ld" outside the range; between them lie "llo", the space and "wor".
    EXPECT_EQ(removed->string(), u"llo wor");
    for (const Ref<VisibleToken>& t : removed->tokens()) EXPECT_EQ(t->line(), nullptr);
    bracket.close();
    EXPECT_EQ(s.lines(), (std::vector<std::u16string>{u"held", u"foo bar", u"baz"}));
    EXPECT_EQ(s.separators(), 0);
    ASSERT_TRUE(chainIsSound(s.cell));
    // The edit leaves the caret where the text was cut out; the reflow after
    // it brings the continuation line up behind "foo bar", and the caret
    // stays on its character (joining the halves is an edit step of its own).
    VisibleToken* he = bracket.first().leftToken();
    ASSERT_NE(he, nullptr);
    selection.refA().set(he, 2);
    selection.refB().set(he, 2);
    s.cell.shift33(&selection);
    // "baz" moves up because its line has no break of its own. The second line starts with a
    // carriage return, so it stays apart from "held" even though there is room.
    EXPECT_EQ(s.lines(), (std::vector<std::u16string>{u"held", u"foo barbaz"}));
    ASSERT_TRUE(chainIsSound(s.cell));
    ASSERT_NE(selection.refA().token(), nullptr);
    EXPECT_EQ(selection.refA().token()->line(), &s.line1);
    EXPECT_EQ(selection.refA(), TokenRef(he, 2));
}

TEST(EditBracket, InsertsAPacketBeforeTheSecondSeparator) {
    Story s;
    // Both ends are at the same place, so the separators stand together between "wo" and "rld"
    // with nothing to remove.
    TwoTokenRef caret(TokenRef(&s.world, 2), TokenRef(&s.world, 2));
    auto packet = makeRef<TokenPacket>();
    StringParser("X Y", *packet).parse();
    EditBracket bracket(caret);
    bracket.insert(*packet);
    // Inserting moves the tokens out of the packet into the text, so the same packet cannot be
    // inserted twice.
    EXPECT_TRUE(packet->isEmpty());
    bracket.close();
    EXPECT_EQ(s.lines(), (std::vector<std::u16string>{u"hello woX Yrld", u"foo bar", u"baz"}));
    ASSERT_TRUE(chainIsSound(s.cell));
}

TEST(EditBracket, AnInsertedLineFeedBreaksTheParagraph) {
    Story s;
    // Offset 1 is the end of the one-character white run, so the run stays whole and the new text
    // follows it.
    TwoTokenRef caret(TokenRef(&s.blank1, 1), TokenRef(&s.blank1, 1));
    auto packet = makeRef<TokenPacket>();
    StringParser("new\n", *packet).parse();
    {
        EditBracket bracket(caret);
        bracket.insert(*packet);
    }  // closed by leaving the scope
    // The line feed became a paragraph break, which takes "world", the text behind the caret,
    // along to a new line.
    EXPECT_EQ(s.lines(), (std::vector<std::u16string>{u"hello new", u"world", u"foo bar", u"baz"}));
    EXPECT_EQ(s.separators(), 0);
    ASSERT_TRUE(chainIsSound(s.cell));
}

TEST(EditBracket, ARangeIntoTheNextParagraphJoinsThemAndEmptiedLinesDisappear) {
    Story s;
    // From the end of the first line to the end of the last: the break, the
    // second paragraph and the whole third line go.
    TwoTokenRef selection(TokenRef(&s.world, 5), TokenRef(&s.baz, 3));
    EditBracket bracket(selection);
    Ref<TokenPacket> removed = bracket.remove();
    // The paragraph break reads as a line feed here, but there is none between "bar" and "baz":
    // that line change is a mere wrap and has no token.
    EXPECT_EQ(removed->string(), u"\nfoo barbaz");
    bracket.close();
    EXPECT_EQ(s.lines(), (std::vector<std::u16string>{u"hello world"}));
    EXPECT_EQ(s.separators(), 0);
    ASSERT_TRUE(chainIsSound(s.cell));
}

TEST(EditBracket, ACutAtTheStartOfAContinuationLineStandsAfterItsLeftPad) {
    Story s;
    TwoTokenRef selection(TokenRef(&s.baz, 0), TokenRef(&s.baz, 3));
    EditBracket bracket(selection);
    // Offset 0 cuts nothing. The tile before it is the left pad, which is not a visible token, so
    // there is no left token, and the right one is the original run itself.
    EXPECT_EQ(bracket.first().leftToken(), nullptr);
    EXPECT_EQ(bracket.first().rightToken(), &s.baz);
    EXPECT_EQ(bracket.first().separator()->prev(), s.line3.leftPad());
    Ref<TokenPacket> removed = bracket.remove();
    EXPECT_EQ(removed->string(), u"baz");
    bracket.close();
    EXPECT_EQ(s.lines(), (std::vector<std::u16string>{u"hello world", u"foo bar"}));
    ASSERT_TRUE(chainIsSound(s.cell));
}

TEST(EditBracket, RemovedFieldsLeaveThePackagesNamedValuesAndInsertedOnesJoinThem) {
    Story s;
    auto field = makeRef<ExpToken>("1+1", FragmentStyle::nullStyle());
    // The field gets its name while still outside a package; the name can be looked up in the
    // registry once the field is inserted.
    field->nameField("two");
    auto packet = makeRef<TokenPacket>();
    packet->add(field);
    TwoTokenRef caret(TokenRef(&s.foo, 3), TokenRef(&s.foo, 3));
    {
        // The inner scope closes this bracket before a second one is opened on the same text.
        EditBracket bracket(caret);
        bracket.insert(*packet);
    }
    const ExpressionRegistery& r = s.f.package->registry();
    EXPECT_EQ(r.holderNamed("two"), field.get());
    EXPECT_TRUE(r.hasExpression(field.get()));
    // The field's result counts as part of the line's string: 1+1 reads as "2.00" right behind
    // "foo".
    EXPECT_EQ(s.lines()[1], u"foo2.00 bar");

    // A field takes up one caret position, so offsets 0 to 1 cover it whole.
    TwoTokenRef range(TokenRef(field.get(), 0), TokenRef(field.get(), 1));
    EditBracket bracket(range);
    Ref<TokenPacket> removed = bracket.remove();
    bracket.close();
    ASSERT_EQ(removed->tokens().size(), 1u);
    // The very same token comes back, not a copy, so an undo could put it in again.
    EXPECT_EQ(removed->first(), field.get());
    EXPECT_EQ(r.holderNamed("two"), nullptr);
    EXPECT_FALSE(r.hasExpression(field.get()));
    EXPECT_EQ(s.lines()[1], u"foo bar");
    ASSERT_TRUE(chainIsSound(s.cell));
}

TEST(EditBracket, ARangeFromInsideOneParagraphIntoTheNextJoinsThem) {
    Story s;
    TwoTokenRef selection(TokenRef(&s.world, 2), TokenRef(&s.bar, 1));
    EditBracket bracket(selection);
    Ref<TokenPacket> removed = bracket.remove();
    EXPECT_EQ(removed->string(), u"rld\nfoo b");
    bracket.close();
    // "wo" and "ar" meet on the first line. "baz" keeps its own line because no reflow runs in
    // this test.
    EXPECT_EQ(s.lines(), (std::vector<std::u16string>{u"hello woar", u"baz"}));
    EXPECT_EQ(s.separators(), 0);
    ASSERT_TRUE(chainIsSound(s.cell));
}

TEST(EditBracket, RemovingBackToBackParagraphBreaksTakesTheWholeRange) {
    // [FT hello ␣] [CR] [CR x]: removing the second break joins its line to an
    // emptied one, so a walk that fetched its next tile beforehand lost its way.
    TextFixture f;
    Cell& cell = f.cell(0, 0, 400, 200);
    VisibleLine& line1 = TextFixture::firstLine(cell);
    TextToken& hello = Story::word(line1, u"hello");
    Story::white(line1);
    auto cr1 = makeRef<CarriageReturn>();
    CarriageReturn& c1 = *cr1;
    cr1->insertYourselfBefore(*line1.rightPad(), line1);
    auto& line2 = static_cast<VisibleLine&>(*c1.line());
    auto cr2 = makeRef<CarriageReturn>();
    CarriageReturn& c2 = *cr2;
    // Put in right behind the first break, the second one leaves line2 with that break as its only
    // visible token.
    cr2->insertYourselfBefore(*line2.rightPad(), line2);
    auto& line3 = static_cast<VisibleLine&>(*c2.line());
    TextToken& x = Story::word(line3, u"x");

    // The range starts at the end of "hello" and ends before "x", so no run is cut and just the
    // space and the two breaks are removed.
    TwoTokenRef selection(TokenRef(&hello, 5), TokenRef(&x, 0));
    EditBracket bracket(selection);
    Ref<TokenPacket> removed = bracket.remove();
    EXPECT_EQ(removed->string(), u" \n\n");
    bracket.close();
    std::vector<std::u16string> lines;
    TextCanvas& c = *cell.textCanvas();
    for (AbsLine* l = c.topLine()->nextLine(); l && l != c.bottomLine(); l = l->nextLine())
        lines.push_back(static_cast<VisibleLine*>(l)->string());
    EXPECT_EQ(lines, (std::vector<std::u16string>{u"hellox"}));
    ASSERT_TRUE(chainIsSound(cell));
}
