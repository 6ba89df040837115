/*
 * Checks what a packet of tokens gives back: its plain text, its ends, its printed form, its
 * clones and the ids after a trip through the clipboard. Most packets are built by hand from loose
 * tokens, while one is gathered from the lines of a cell's canvas. The last test turns to
 * TokenSpan, which is given plain token pointers and a first token that supplies the style.
 */
#include "zarto/doc/core/text/TokenPacket.h"

#include <gtest/gtest.h>

#include "support/TextFixture.h"
#include "zarto/doc/core/style/FragmentStyle.h"
#include "zarto/doc/core/text/ParagToken.h"
#include "zarto/doc/core/text/TextCanvas.h"
#include "zarto/doc/core/text/VisibleLine.h"

using namespace zarto::doc::core;
using zarto::test::TextFixture;
using zarto::test::Word;

namespace {

// The packet holds the very token objects passed in, not copies, which lets the tests compare
// addresses.
Ref<TokenPacket> packetOf(std::vector<Ref<VisibleToken>> tokens) {
    auto p = makeRef<TokenPacket>();
    p->tokens(std::move(tokens));
    return p;
}

}  // namespace

TEST(TokenPacket, PlainTextGivesALineFeedForEveryParagraphToken) {
    struct Case {
        const char* name;
        std::vector<Ref<VisibleToken>> tokens;
        std::u16string text;
    };
    Case cases[] = {
        {"empty", {}, u""},
        {"word, break, word", {makeRef<Word>(u"ab"), makeRef<CarriageReturn>(), makeRef<Word>(u"cd")}, u"ab\ncd"},
        {"starts with the first token", {makeRef<FirstToken>(), makeRef<Word>(u"ab")}, u"\nab"},
        {"breaks in a row, at the end",
         {makeRef<Word>(u"a"), makeRef<CarriageReturn>(), makeRef<CarriageReturn>()},
         u"a\n\n"},
        {"a word of no characters adds nothing",
         {makeRef<Word>(u"a"), makeRef<Word>(u""), makeRef<Word>(u" b")},
         u"a b"},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The move empties the row's token list, so the table is not const and a row can be used
        // just once.
        EXPECT_EQ(packetOf(std::move(c.tokens))->string(), c.text);
    }
}

TEST(TokenPacket, FirstAndLastAreNoneWhenEmpty) {
    TokenPacket empty;
    EXPECT_EQ(empty.first(), nullptr);
    EXPECT_EQ(empty.last(), nullptr);
    auto a = makeRef<Word>(u"a");
    auto b = makeRef<Word>(u"b");
    Ref<TokenPacket> p = packetOf({a, b});
    EXPECT_EQ(p->first(), a.get());
    EXPECT_EQ(p->last(), b.get());
}

TEST(TokenPacket, AClonedPacketHoldsDistinctCopiesInTheSameOrder) {
    Ref<TokenPacket> p = packetOf({makeRef<Word>(u"ab"), makeRef<CarriageReturn>(), makeRef<Word>(u"cd")});
    Ref<TokenPacket> c1 = cloneOf(*p);
    Ref<TokenPacket> c2 = cloneOf(*c1);
    for (const Ref<TokenPacket>& c : {c1, c2}) {
        ASSERT_EQ(c->tokens().size(), 3u);
        EXPECT_NE(c->oid(), p->oid());
        EXPECT_EQ(c->string(), u"ab\ncd");
        for (size_t i = 0; i < 3; ++i) EXPECT_NE(c->tokens()[i].get(), p->tokens()[i].get());
        // The text alone would not show this: a word containing a line feed would read the same as
        // a paragraph token.
        EXPECT_TRUE(c->tokens()[1]->isCR());
    }
    for (size_t i = 0; i < 3; ++i) EXPECT_NE(c1->tokens()[i].get(), c2->tokens()[i].get());
}

TEST(TokenPacket, APacketBackFromTheClipboardHasItsIdRaisedBy100000000) {
    Ref<TokenPacket> p = packetOf({makeRef<Word>(u"ab")});
    Ref<TokenPacket> copy = cloneOf(*p);
    // Both ids are read first because postSerialize changes the packet and its tokens in place.
    const int32_t id = copy->oid();
    const int32_t tokenId = copy->tokens()[0]->oid();
    copy->postSerialize();
    EXPECT_EQ(copy->oid(), id + 100000000);
    // Every token readies itself too.
    EXPECT_EQ(copy->tokens()[0]->oid(), tokenId + 100000000);
}

TEST(TokenPacket, PrintsOneLinePerTokenWithItsTextOrItsShortNameAndItsId) {
    auto ft = makeRef<FirstToken>();
    auto ab = makeRef<Word>(u"ab");
    auto cr = makeRef<CarriageReturn>();
    Ref<TokenPacket> p = packetOf({ft, ab, cr});
    zarto::sys::util::TabbedStream s;
    p->printChildren(s);
    // The ids are taken from the tokens, since the numbers depend on how many objects were made
    // before. Each token is indented by two blanks and ends with a carriage return, not a line
    // feed.
    const std::string expected = "  [FT] " + std::to_string(ft->oid()) + "\r" + "  [ab] " + std::to_string(ab->oid()) +
                                 "\r" + "  [CR] " + std::to_string(cr->oid()) + "\r";
    EXPECT_EQ(s.toString(), expected);
    EXPECT_EQ(s.level, 0);
    EXPECT_EQ(p->shortName(), "TokenPacket");
}

TEST(TokenPacket, ACanvasGivesItsWholeTextWithoutPadsOrTheFirstToken) {
    TextFixture f;
    Cell& cell = f.cell(0, 0, 200, 100);
    EXPECT_TRUE(cell.textCanvas()->packetOutput()->isEmpty());
    VisibleLine& line1 = TextFixture::firstLine(cell);
    Word& ab = TextFixture::addWord(line1, u"ab");
    VisibleLine& line2 = TextFixture::addLine(cell);
    auto cr = makeRef<CarriageReturn>();
    // Taken before the move below empties cr; the reference stays good because the line then holds
    // the token.
    CarriageReturn& crRef = *cr;
    line2.addAfter(*line2.leftPad(), std::move(cr));
    Word& cd = TextFixture::addWord(line2, u"cd");
    Ref<TokenPacket> p = cell.textCanvas()->packetOutput();
    ASSERT_EQ(p->tokens().size(), 3u);
    // The output lists the canvas's own tokens, not clones, so a change made through the packet
    // would reach the canvas.
    EXPECT_EQ(p->tokens()[0].get(), &ab);
    EXPECT_EQ(p->tokens()[1].get(), &crRef);
    EXPECT_EQ(p->tokens()[2].get(), &cd);
    EXPECT_EQ(p->string(), u"ab\ncd");
}

TEST(TokenSpan, JoinsTheUnformattedTextsAndTakesItsStyleFromTheFirstToken) {
    // Despite the variable's name this is the null style; the test only needs a known object whose
    // address it can compare.
    Ref<const FragmentStyle> bold = FragmentStyle::nullStyle();
    auto a = makeRef<Word>(u"ab", bold);
    auto b = makeRef<Word>(u" c");
    TokenSpan span({a.get(), b.get()}, a.get());
    EXPECT_EQ(span.stringUnformated(), u"ab c");
    EXPECT_EQ(span.fragStyle(), bold.get());
    zarto::sys::util::TabbedStream s;
    span.printChildren(s);
    // Nothing separates the tokens here, unlike in a packet's print: two blanks of indent and
    // "ab", then two blanks and " c", whose own blank makes three.
    EXPECT_EQ(s.toString(),
              "  ab"
              "   c");
    EXPECT_EQ(span.shortName(), "TokenSpan");
    // An empty span has no style, even with a first token.
    TokenSpan empty({}, a.get());
    EXPECT_EQ(empty.fragStyle(), nullptr);
    EXPECT_EQ(empty.stringUnformated(), u"");
    // A paragraph token's style is no fragment style.
    auto cr = makeRef<CarriageReturn>();
    EXPECT_EQ(TokenSpan({cr.get()}, cr.get()).fragStyle(), nullptr);
}
