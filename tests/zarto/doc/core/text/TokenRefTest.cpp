#include "zarto/doc/core/text/TokenRef.h"

#include <gtest/gtest.h>

#include "support/ChainChecker.h"
#include "support/TextFixture.h"
#include "zarto/doc/core/style/GraphStyle.h"
#include "zarto/doc/core/text/ParagToken.h"
#include "zarto/doc/core/text/SeparatorToken.h"
#include "zarto/doc/core/text/TextCanvas.h"
#include "zarto/doc/core/text/TopLine.h"
#include "zarto/doc/core/text/TwoTokenRef.h"
#include "zarto/doc/core/text/VisibleLine.h"

using namespace zarto::doc::core;
using zarto::test::chainIsSound;
using zarto::test::TextFixture;
using zarto::test::Word;

namespace {

// Two lines: [FT abc ␣ def] and the continuation [gh ij].
struct TwoLines {
    TextFixture f;
    Cell& cell = f.cell(0, 0, 200, 100);
    VisibleLine& line1 = TextFixture::firstLine(cell);
    Word& abc = TextFixture::addWord(line1, u"abc");
    Word& blank = TextFixture::addWord(line1, u" ");
    Word& def = TextFixture::addWord(line1, u"def");
    VisibleLine& line2 = TextFixture::addLine(cell);
    Word& gh = TextFixture::addWord(line2, u"gh");
    Word& ij = TextFixture::addWord(line2, u"ij");

    FirstToken& first() const { return static_cast<FirstToken&>(*cell.textCanvas()->firstToken()); }
};

}  // namespace

TEST(TokenRef, RecordsTheLineCountedFromTheTopLineTheCharactersBeforeAndTheBias) {
    TwoLines t;
    struct Case {
        const char* name;
        VisibleToken* token;
        int32_t offset;
        int32_t lineIndex;
        int32_t charPos;
        double bias;
    };
    const Case cases[] = {
        // The first visible line is line 1: line 0 is the top line.
        {"after the first token", &t.first(), 1, 1, 1, 0.0}, {"end of a word", &t.abc, 3, 1, 4, 0.0},
        {"start of a word", &t.def, 0, 1, 5, 0.5},           {"inside a word of the second line", &t.ij, 1, 2, 3, 0.0},
        {"start of the second line", &t.gh, 0, 2, 0, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TokenRef ref(c.token, c.offset);
        ref.cacheLoc();
        EXPECT_EQ(ref.cache().tokenRef(), &ref);
        EXPECT_EQ(ref.cache().canvas(), t.cell.textCanvas());
        EXPECT_EQ(ref.cache().lineIndex(), c.lineIndex);
        EXPECT_EQ(ref.cache().charPos(), c.charPos);
        EXPECT_EQ(ref.cache().bias(), c.bias);
    }
}

TEST(TokenRef, RestoresOnTheRightSideOfATokenBorder) {
    struct Case {
        const char* name;
        VisibleToken* (*token)(TwoLines&);
        int32_t offset;
    };
    const Case cases[] = {
        // Offset 3 of the word, not offset 0 of the blank after it.
        {"end of a word before a blank", [](TwoLines& t) -> VisibleToken* { return &t.abc; }, 3},
        // Not offset 2 of the word before, which ends at the same count.
        {"offset 0 after a word", [](TwoLines& t) -> VisibleToken* { return &t.ij; }, 0},
        {"end of the word before", [](TwoLines& t) -> VisibleToken* { return &t.gh; }, 2},
        {"offset 0 of a blank", [](TwoLines& t) -> VisibleToken* { return &t.blank; }, 0},
        {"inside a word", [](TwoLines& t) -> VisibleToken* { return &t.def; }, 2},
        {"after the first token", [](TwoLines& t) -> VisibleToken* { return &t.first(); }, 1},
        {"end of the text", [](TwoLines& t) -> VisibleToken* { return &t.ij; }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TwoLines t;
        TokenRef ref(c.token(t), c.offset);
        ref.cacheLoc();
        ref.set(&t.abc, 1);
        ref.restoreLoc();
        EXPECT_EQ(ref, TokenRef(c.token(t), c.offset));
    }
}

TEST(TokenRef, TheStartOfALinePassesOverPadsAndSeparators) {
    TwoLines t;
    // A separator first in the line, as an edit leaves one there while it runs,
    // and a token of no characters after it.
    auto sep = makeRef<SeparatorToken>();
    SeparatorToken& s = *sep;
    t.line2.addAfter(*t.line2.leftPad(), std::move(sep));
    auto empty = makeRef<Word>(u"");
    Word& e = *empty;
    t.line2.addAfter(s, std::move(empty));
    ASSERT_TRUE(chainIsSound(t.cell));
    for (VisibleToken* start : {static_cast<VisibleToken*>(&e), static_cast<VisibleToken*>(&t.gh)}) {
        TokenRef ref(start, 0);
        ref.cacheLoc();
        EXPECT_EQ(ref.cache().charPos(), 0);
        ref.restoreLoc();
        EXPECT_EQ(ref, TokenRef(&t.gh, 0));
    }
    // Inside the line the separator counts no characters either.
    TokenRef inside(&t.ij, 1);
    inside.cacheLoc();
    EXPECT_EQ(inside.cache().charPos(), 3);
}

TEST(TokenRef, APlaceBeyondItsLineContinuesIntoTheNextLineWithNewTokens) {
    TwoLines t;
    TokenRef atDef(&t.def, 2);
    TokenRef afterDef(&t.def, 3);
    atDef.cacheLoc();
    afterDef.cacheLoc();
    // Reflow moves the word down: a new token at the start of the next line.
    t.def.deleteSelf();
    auto moved = makeRef<Word>(u"def");
    Word& def2 = *moved;
    t.line2.addAfter(*t.line2.leftPad(), std::move(moved));
    ASSERT_TRUE(chainIsSound(t.cell));
    atDef.restoreLoc();
    afterDef.restoreLoc();
    EXPECT_EQ(atDef, TokenRef(&def2, 2));
    EXPECT_EQ(afterDef, TokenRef(&def2, 3));
}

TEST(TokenRef, APlaceBeyondTheEndOfTheTextStopsAtTheEndOfTheChain) {
    struct Case {
        const char* name;
        void (*shorten)(TwoLines&);
    };
    const Case cases[] = {
        // The recorded line still exists but holds fewer characters.
        {"the line became shorter", [](TwoLines& t) { t.ij.deleteSelf(); }},
        // The recorded line is gone: the line walk reaches the bottom line.
        {"the line is gone", [](TwoLines& t) { t.line2.deleteSelf(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TwoLines t;
        TokenRef ref(&t.ij, 2);
        ref.cacheLoc();
        c.shorten(t);
        ref.restoreLoc();
        VisibleToken* last =
            c.shorten == cases[0].shorten ? static_cast<VisibleToken*>(&t.gh) : static_cast<VisibleToken*>(&t.def);
        EXPECT_EQ(ref, TokenRef(last, last->length()));
    }
}

TEST(TokenRef, ALineIndexBeyondTheLastLineLandsAtTheEndOfTheText) {
    TwoLines t;
    TokenRef ref(&t.ij, 1);
    ref.cacheLoc();
    // Lines 1 and 2 leave: index 2 now lies past the bottom line.
    t.line2.deleteSelf();
    auto* canvas = t.cell.textCanvas();
    ASSERT_EQ(canvas->topLine()->nextLine()->nextLine(), canvas->bottomLine());
    t.def.deleteSelf();
    t.blank.deleteSelf();
    t.abc.deleteSelf();
    ref.restoreLoc();
    EXPECT_EQ(ref, TokenRef(&t.first(), 1));
}

TEST(TokenRef, ANewSelectionIsPlacedByItsTokenAndRecordedAtOnce) {
    TwoLines t;
    t.cell.textCanvas()->cachePropagate();
    const int32_t before = CoreComponent::peekOidCounter();
    // "ij" starts 12 into the second line: the gap after "i" at 18.
    Ref<TokenRef> ref = TokenRef::newTokenSelection(t.ij, 18.5, 15.0);
    EXPECT_EQ(ref->oid(), before);
    EXPECT_EQ(ref->cache().oid(), before + 1);
    EXPECT_EQ(*ref, TokenRef(&t.ij, 1));
    EXPECT_EQ(ref->cache().lineIndex(), 2);
    EXPECT_EQ(ref->cache().charPos(), 3);
    EXPECT_EQ(ref->cache().bias(), 0.0);
}

TEST(TokenRef, PrintsItsOffsetInAnglesThenItsToken) {
    TwoLines t;
    TokenRef ref(&t.abc, 2);
    zarto::sys::util::TabbedStream s;
    ref.print(s);
    zarto::sys::util::TabbedStream token;
    t.abc.print(token);
    EXPECT_EQ(s.toString(), "<2>" + token.toString());
    EXPECT_EQ(ref.shortName(), "TokenRef");
    EXPECT_EQ(ref.newClone(), nullptr);
    EXPECT_EQ(ref.cache().newClone(), nullptr);
}

TEST(TokenRef, IsAtEndAfterTheLastCharacterOfItsToken) {
    TwoLines t;
    EXPECT_TRUE(TokenRef(&t.abc, 3).isAtEnd());
    EXPECT_FALSE(TokenRef(&t.abc, 2).isAtEnd());
    EXPECT_TRUE(TokenRef(&t.first(), 1).isAtEnd());
    EXPECT_FALSE(TokenRef().isAtEnd());
}

TEST(TokenRef, AsksItsTokenWhetherItCanGoUpOrDown) {
    TwoLines t;
    EXPECT_FALSE(TokenRef(&t.abc, 1).canUpKey());
    EXPECT_TRUE(TokenRef(&t.abc, 1).canDownKey());
    EXPECT_TRUE(TokenRef(&t.gh, 1).canUpKey());
    EXPECT_FALSE(TokenRef(&t.gh, 1).canDownKey());
}

TEST(TokenRef, APlaceWhoseLineLostItsTailIsFoundInTheNextCanvasOfTheChain) {
    TextFixture f;
    // Frames ten characters wide without an outline; the first one line high.
    auto frame = [&f](double y) -> Cell& {
        Cell& c = f.cell(0, y, 60, y + 10);
        c.graphStyle(GraphStyle::newGraphStyle(std::nullopt, std::nullopt, 0.0, 1.0));
        return c;
    };
    Cell& a = frame(0);
    Cell& b = frame(100);
    TextFixture::setText(a, u"aaa bbb ccc ddd");
    a.shift33(nullptr);
    const double lineHeight = TextFixture::firstLine(a).boundary().h();
    a.boundary().y2(lineHeight + 0.5);
    b.boundary().y2(100 + 4 * lineHeight);
    a.chainTo(b);
    a.shift33(nullptr);
    ASSERT_EQ(TextFixture::chainLines(a), "[^aaa bbb ] | [ccc ddd]");
    // The caret at the end of "bbb", in the first canvas' first line.
    VisibleLine& line = TextFixture::firstLine(a);
    auto* bbb = static_cast<VisibleToken*>(line.rightPad()->prevVisToken()->prevVisToken());
    ASSERT_EQ(bbb->string(), u"bbb");
    TokenRef ref(bbb, 3);
    ref.cacheLoc();
    EXPECT_EQ(ref.cache().canvas(), a.textCanvas());
    // Narrower, the first frame keeps only "aaa ": "bbb" moves on into the second frame.
    a.boundary().x2(30);
    a.shift33(nullptr);
    ASSERT_EQ(TextFixture::chainLines(a), "[^aaa ] | [bbb ccc ][ddd]");
    ASSERT_TRUE(chainIsSound(a));
    ref.restoreLoc();
    ASSERT_NE(ref.token(), nullptr);
    EXPECT_EQ(ref.token()->string(), u"bbb");
    EXPECT_EQ(ref.offset(), 3);
    EXPECT_EQ(ref.token()->cell(), &b);
}
