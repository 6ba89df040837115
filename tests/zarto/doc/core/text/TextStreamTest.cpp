#include "zarto/doc/core/text/TextStream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ChainChecker.h"
#include "support/TextFixture.h"
#include "zarto/doc/core/style/FragmentStyle.h"
#include "zarto/doc/core/style/ParagStyle.h"
#include "zarto/doc/core/text/AsciiToken.h"
#include "zarto/doc/core/text/ParagToken.h"
#include "zarto/doc/core/text/TokenPacket.h"
#include "zarto/doc/core/text/VisibleLine.h"
#include "zarto/doc/core/value/Text.h"
#include "zarto/sys/util/Utf.h"

using namespace zarto::doc::core;
using zarto::test::chainIsSound;
using zarto::test::TextFixture;

namespace {

// Each token as a kind letter and its text: W word, S white space, P paragraph.
std::vector<std::u16string> kinds(const TokenPacket& p) {
    std::vector<std::u16string> out;
    for (const Ref<VisibleToken>& t : p.tokens()) {
        // Unexpected tokens are listed with a question mark instead of being dropped, so they make
        // the comparison fail. A paragraph token shows no text of its own, only the bare letter.
        if (t->isParag())
            out.push_back(t->isCR() ? u"P" : u"?");
        else if (t->isTextToken())
            out.push_back(u"W" + t->string());
        else if (t->isSpaceToken())
            out.push_back(u"S" + t->string());
        else
            out.push_back(u"?" + t->string());
    }
    return out;
}

// A text and the tokens it is cut into, each as `kinds` shows it.
template <class Text>
struct CutCase {
    const char* name;
    // UTF-16 for the cases that go through `parsed`, raw bytes where malformed UTF-8 has to reach
    // the stream unchanged.
    Text text;
    std::vector<std::u16string> tokens;
};

Ref<TokenPacket> parsed(const std::u16string& text) {
    auto p = makeRef<TokenPacket>();
    StringParser(zarto::sys::util::Utf::toUtf8(text), *p).parse();
    return p;
}

}  // namespace

TEST(TextStream, PlainTextIsCutIntoParagraphsWhiteSpaceRunsAndWords) {
    // The literal with \x1F is split before the b because a hex escape takes in each hex digit
    // after it, and b is one.
    const CutCase<std::u16string> cases[] = {
        {"empty", u"", {}},
        {"a blank b", u"a b", {u"Wa", u"S ", u"Wb"}},
        // A Windows line end: the carriage return is white space, the line feed the break.
        {"carriage return and line feed", u"ab\r\ncd", {u"Wab", u"S\r", u"P", u"Wcd"}},
        {"a lone carriage return starts no paragraph", u"ab\rcd", {u"Wab", u"S\r", u"Wcd"}},
        {"two line feeds", u"\n\n", {u"P", u"P"}},
        {"ends with a line feed", u"ab\n", {u"Wab", u"P"}},
        {"blanks and tabs mixed", u"a \t \tb", {u"Wa", u"S \t \t", u"Wb"}},
        {"a line feed ends a white-space run", u"a \n b", {u"Wa", u"S ", u"P", u"S ", u"Wb"}},
        // No-break spaces keep a word together; an em space and an ideographic space do not.
        {"no-break spaces inside a word", u"a\u00A0b\u202Fc\u2007d", {u"Wa\u00A0b\u202Fc\u2007d"}},
        {"other spaces", u"a\u2003b\u3000c", {u"Wa", u"S\u2003", u"Wb", u"S\u3000", u"Wc"}},
        // A surrogate pair is never white space.
        {"a surrogate pair stays in its word", u"x\U0001F600y z", {u"Wx\U0001F600y", u"S ", u"Wz"}},
        {"separators 28 to 31",
         u"a\x1C\x1F"
         u"b",
         {u"Wa", u"S\x1C\x1F", u"Wb"}},
        {"line and paragraph separators", u"a\u2028b\u2029c", {u"Wa", u"S\u2028", u"Wb", u"S\u2029", u"Wc"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(kinds(*parsed(c.text)), c.tokens);
    }
}

TEST(TextStream, PastedPlainTextCarriesNoFormattingOfItsOwn) {
    Ref<TokenPacket> p = parsed(u"ab \ncd");
    // The tokens are ab, the blank, the break and cd. A wrong count has to stop the test here,
    // because index 2 is read further down.
    ASSERT_EQ(p->tokens().size(), 4u);
    for (const Ref<VisibleToken>& t : p->tokens()) {
        SCOPED_TRACE(zarto::sys::util::Utf::toUtf8(t->string()));
        EXPECT_EQ(t->textStyle().get(), t->nullStyle().get());
        EXPECT_EQ(t->line(), nullptr);
    }
    // Index 2 is the break. The cast gives null for another kind of style, so a paragraph token
    // must fall back on a paragraph style.
    EXPECT_NE(dynamic_cast<const ParagStyle*>(p->tokens()[2]->textStyle().get()), nullptr);
    // Read back, the plain text is the same again.
    EXPECT_EQ(p->string(), u"ab \ncd");
}

TEST(TextStream, GivesEveryTokenItsStyleAndStopsAtTheEnd) {
    Ref<const FragmentStyle> style = FragmentStyle::nullStyle();
    auto value = makeRef<Text>(std::string("a b"));
    TextStream stream(*value, style);
    std::vector<Ref<VisibleToken>> got;
    while (!stream.atEnd()) got.push_back(stream.nextToken());
    ASSERT_EQ(got.size(), 3u);
    // The position has passed all three bytes of "a b".
    EXPECT_EQ(stream.position(), 3);
    for (const Ref<VisibleToken>& t : got) EXPECT_EQ(t->textStyle().get(), style.get());
    // An absent text reads as the empty text.
    auto none = makeRef<Text>(std::optional<std::string>());
    EXPECT_TRUE(TextStream(*none, nullptr).atEnd());
}

TEST(TextStream, WhiteSpaceIsAFixedTableOfCodePoints) {
    // Every code unit, against the table written out by hand.
    auto expected = [](char32_t c) {
        // The line feed, 10, is in the table although the cutting tests expect a P token for it,
        // so the stream has to tell it apart from the rest of a run. 0x2007 is left out between
        // 0x2006 and 0x2008 because it keeps a word together.
        static const char32_t white[] = {9,      10,     11,     12,     13,     28,     29,     30,     31,
                                         0x20,   0x1680, 0x2000, 0x2001, 0x2002, 0x2003, 0x2004, 0x2005, 0x2006,
                                         0x2008, 0x2009, 0x200A, 0x2028, 0x2029, 0x205F, 0x3000};
        for (char32_t w : white)
            if (w == c) return true;
        return false;
    };
    int count = 0;
    // The counter is wider than a code unit: a char16_t would wrap from 0xFFFF to 0 and the loop
    // would never end.
    for (char32_t c = 0; c <= 0xFFFF; ++c) {
        const bool got = TextStream::isWhiteSpace(static_cast<char16_t>(c));
        EXPECT_EQ(got, expected(c)) << std::hex << static_cast<uint32_t>(c);
        count += got ? 1 : 0;
    }
    // The rows of the table hold 9 + 9 + 7 entries. The total also catches an entry added to or
    // dropped from both the table and the function.
    EXPECT_EQ(count, 25);
    // The no-break spaces and the zero-width characters are no white space;
    // nor are the next-line character and the byte-order mark, which some
    // libraries count.
    for (char16_t c : {u'\u00A0', u'\u2007', u'\u202F', u'\u200B', u'\u0085', u'\uFEFF', u'\u180E'})
        EXPECT_FALSE(TextStream::isWhiteSpace(c)) << static_cast<int>(c);
}

TEST(TextStream, CutsUtf8BytesWhereTheyStandWithMalformedOnesAsReplacementCharacters) {
    // A sequence that breaks off costs one replacement character per byte: in E2 80 20 the blank
    // is no continuation byte, so E2 and 80 are replaced singly and the blank still cuts the word.
    // The overlong C0 A0 also gives two, but ED A0 80, a surrogate in full three-byte shape, is
    // expected as one.
    const CutCase<std::string> cases[] = {
        {"a word with a two-byte letter", "caf\xC3\xA9 au", {u"Wcaf\u00E9", u"S ", u"Wau"}},
        {"three-byte spaces cut words",
         "a\xE2\x80\x83"
         "b\xE3\x80\x80"
         "c\xE1\x9A\x80"
         "d",
         {u"Wa", u"S\u2003", u"Wb", u"S\u3000", u"Wc", u"S\u1680", u"Wd"}},
        {"a run of ASCII and longer white space",
         "a \xE2\x80\xA8\t\xE2\x80\x8A"
         "b",
         {u"Wa", u"S \u2028\t\u200A", u"Wb"}},
        {"the figure space keeps a word",
         "1\xE2\x80\x87"
         "000",
         {u"W1\u2007"
          u"000"}},
        {"a four-byte character stays in its word", "x\xF0\x9F\x98\x80y", {u"Wx\U0001F600y"}},
        // Each byte that starts no whole character is one replacement character.
        {"a letter cut at the end", "a\xC3", {u"Wa\uFFFD"}},
        {"a space cut short before a blank", "a\xE2\x80 b", {u"Wa\uFFFD\uFFFD", u"S ", u"Wb"}},
        {"an overlong blank is no white space",
         "a\xC0\xA0"
         "b",
         {u"Wa\uFFFD\uFFFD"
          u"b"}},
        {"a surrogate written as three bytes",
         "a\xED\xA0\x80"
         "b",
         {u"Wa\uFFFD"
          u"b"}},
        {"a byte no character starts with", "\xFF \xFE", {u"W\uFFFD", u"S ", u"W\uFFFD"}},
        {"a continuation byte alone before a line feed", "\x80\n\xE2\x80\x83", {u"W\uFFFD", u"P", u"S\u2003"}},
        {"white space first and last", "\xE2\x80\x83x\xE2\x80\x83", {u"S\u2003", u"Wx", u"S\u2003"}},
    };
    const Ref<const FragmentStyle> style = FragmentStyle::nullStyle();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The view does not own the bytes; they belong to the case table, which outlives the
        // stream.
        TextStream stream(std::string_view(c.text), style);
        auto packet = makeRef<TokenPacket>();
        while (!stream.atEnd()) {
            Ref<VisibleToken> t = stream.nextToken();
            EXPECT_EQ(t->textStyle().get(), style.get());
            packet->add(std::move(t));
        }
        // The position counts bytes, not characters: the first case ends at 8 though its text has
        // 7 characters.
        EXPECT_EQ(stream.position(), static_cast<int32_t>(c.text.size()));
        EXPECT_EQ(kinds(*packet), c.tokens);
    }
}

// A span's text joins a line after a token as one run: in order, counted in
// the line's list, its edit counted, and a line feed that starts the line
// starts a paragraph that a later line, which knew its holder before, now
// finds.
TEST(TextStream, TheRestJoinsALineAfterItsTokenAsOneRunAndALineFeedInItStartsTheNextLinesParagraph) {
    struct Case {
        const char* what;
        std::string_view text;
        const char* lines;  // as TextFixture::lines shows them (a paragraph token as ^), after the run
        int32_t tokens;
        bool madeParag, startsParagraph;
    };
    const Case cases[] = {
        {"words", "x y", "[^ab][x ycd][ef]", 3, false, false},
        {"a line feed first", "\nx y", "[^ab][^x ycd][ef]", 4, true, true},
        {"a line feed alone", "\n", "[^ab][^cd][ef]", 1, true, true},
        // A paragraph token inside a line waits for the reflow to start one.
        {"a line feed after a word", "x\n", "[^ab][x^cd][ef]", 2, true, false},
        {"nothing", "", "[^ab][cd][ef]", 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TextFixture f;
        Cell& cell = f.cell(0, 0, 200, 100);
        TextFixture::addWord(TextFixture::firstLine(cell), u"ab");
        VisibleLine& line = TextFixture::addLine(cell);
        AbsToken& cd = TextFixture::addWord(line, u"cd");
        VisibleLine& last = TextFixture::addLine(cell);
        TextFixture::addWord(last, u"ef");
        // The last line learns its holder, and so do the lines above it: the
        // cell's first token.
        ParagToken* before = last.paragHolder();
        ASSERT_NE(before, nullptr);

        const int32_t count = line.tokens().count();
        const uint64_t edits = Tile::editCount();
        const uint64_t lineEdits = line.tokenEdits();
        TextStream stream(c.text, FragmentStyle::nullStyle());
        AbsToken& anchor = *line.leftPad();
        const AbsToken& end = stream.addRestAfter(line, anchor);
        EXPECT_EQ(stream.madeParag(), c.madeParag);

        EXPECT_EQ(TextFixture::lines(cell), c.lines);
        EXPECT_TRUE(chainIsSound(cell));
        EXPECT_EQ(line.tokens().count(), count + c.tokens);
        EXPECT_EQ(end.next().get(), &cd);
        if (c.tokens > 0) {
            EXPECT_GT(Tile::editCount(), edits);
            EXPECT_GT(line.tokenEdits(), lineEdits);
        } else {
            EXPECT_EQ(&end, &anchor);
            EXPECT_EQ(line.tokenEdits(), lineEdits);
        }
        ParagToken* after = last.paragHolder();
        if (c.startsParagraph) {
            EXPECT_EQ(after, anchor.next().get());
            EXPECT_TRUE(after != nullptr && after->isCR());
        } else {
            EXPECT_EQ(after, before);
        }
    }
}
