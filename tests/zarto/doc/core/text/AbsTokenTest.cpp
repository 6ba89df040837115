#include "zarto/doc/core/text/AbsToken.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <functional>

#include "support/ChainChecker.h"
#include "support/TextFixture.h"
#include "zarto/doc/core/style/FragmentStyle.h"
#include "zarto/doc/core/text/AsciiToken.h"
#include "zarto/doc/core/text/BottomLine.h"
#include "zarto/doc/core/text/ExpToken.h"
#include "zarto/doc/core/text/ParagToken.h"
#include "zarto/doc/core/text/SeparatorToken.h"
#include "zarto/doc/core/text/TopLine.h"

using namespace zarto::doc::core;
using zarto::test::chainIsSound;
using zarto::test::TextFixture;
using zarto::test::Word;

namespace {

// Two paragraphs: "ab c" then, after a carriage return, "de".
class TwoParagraphs : public ::testing::Test {
protected:
    void SetUp() override {
        cell = &f.cell(0, 0, 200, 100);
        line1 = &TextFixture::firstLine(*cell);
        first = static_cast<FirstToken*>(line1->leftPad()->next().get());
        ab = &TextFixture::addWord(*line1, u"ab");
        c = &TextFixture::addWord(*line1, u"c");
        line2 = &TextFixture::addLine(*cell);
        auto cr = makeRef<CarriageReturn>();
        ret = cr.get();
        line2->addAfter(*line2->leftPad(), std::move(cr));
        de = &TextFixture::addWord(*line2, u"de");
        ASSERT_TRUE(chainIsSound(*cell));
    }
    TextFixture f;
    Cell* cell = nullptr;
    VisibleLine* line1 = nullptr;
    VisibleLine* line2 = nullptr;
    FirstToken* first = nullptr;
    CarriageReturn* ret = nullptr;
    Word* ab = nullptr;
    Word* c = nullptr;
    Word* de = nullptr;
};

}  // namespace

TEST_F(TwoParagraphs, VisibleTokenWalksSkipPadsAcrossLinesAndStopAtTheChainsEnds) {
    EXPECT_EQ(first->prevVisToken(), nullptr);
    EXPECT_EQ(cell->textCanvas()->topLine()->topPad()->nextVisToken(), first);
    EXPECT_EQ(c->nextVisToken(), ret);
    EXPECT_EQ(ret->prevVisToken(), c);
    EXPECT_EQ(de->nextVisToken(), nullptr);
    EXPECT_EQ(cell->textCanvas()->bottomLine()->bottomPad()->nextVisToken(), nullptr);
    EXPECT_EQ(line2->rightPad()->prevVisToken(), de);
}

TEST_F(TwoParagraphs, TheNextParagraphHolderIsTheFollowingBreakOrNone) {
    EXPECT_EQ(ab->nextParagHolder(), ret);
    EXPECT_EQ(first->nextParagHolder(), ret);
    EXPECT_EQ(ret->nextParagHolder(), nullptr);
    EXPECT_EQ(de->nextParagHolder(), nullptr);
    EXPECT_EQ(line1->paragHolder(), first);
    EXPECT_EQ(line2->paragHolder(), ret);
    // A line without a paragraph token of its own belongs to the one above.
    VisibleLine& line3 = TextFixture::addLine(*cell);
    TextFixture::addWord(line3, u"f");
    EXPECT_EQ(line3.paragHolder(), ret);
}

TEST_F(TwoParagraphs, ProceedsOrdersTokensInALineAndAcrossLines) {
    struct Case {
        const AbsToken* a;
        const AbsToken* b;
        bool proceeds;
    };
    const Case cases[] = {
        {ab, ab, true},
        {ab, c, true},
        {c, ab, false},
        {first, c, true},
        {line1->leftPad(), first, true},
        {c, line1->rightPad(), true},
        {ab, de, true},
        {de, ab, false},
        {ret, de, true},
        {line1->rightPad(), line2->leftPad(), true},
        {line2->leftPad(), line1->rightPad(), false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.a->tinyName()) + " " + std::string(k.b->tinyName()));
        EXPECT_EQ(k.a->proceeds(*k.b), k.proceeds);
    }
}

TEST_F(TwoParagraphs, CharactersBeforeATokenCountVisibleTokensOfItsLineOnly) {
    EXPECT_EQ(line1->leftPad()->charsBeforeMe(), 0);
    EXPECT_EQ(first->charsBeforeMe(), 0);
    // The first token counts one.
    EXPECT_EQ(ab->charsBeforeMe(), 1);
    EXPECT_EQ(c->charsBeforeMe(), 3);
    EXPECT_EQ(line1->rightPad()->charsBeforeMe(), 4);
    EXPECT_EQ(ret->charsBeforeMe(), 0);
    EXPECT_EQ(de->charsBeforeMe(), 1);
    // A two-character word and a one-character one before it: 3.
    VisibleLine& plain = TextFixture::addLine(*cell);
    TextFixture::addWord(plain, u"gh");
    TextFixture::addWord(plain, u" ");
    Word& i = TextFixture::addWord(plain, u"i");
    EXPECT_EQ(i.charsBeforeMe(), 3);
}

TEST(AbsToken, KindsAnswerTheirConstantsAndPadsGroupNothing) {
    struct Case {
        Ref<AbsToken> token;
        bool pad, visible, parag, cr, first;
        std::string_view shortName, tinyName;
    };
    const Case cases[] = {
        {makeRef<LeftPad>(), true, false, false, false, false, "LeftPad", "LP"},
        {makeRef<RightPad>(), true, false, false, false, false, "RightPad", "RP"},
        {makeRef<TopPad>(), true, false, false, false, false, "TopPad", "TP"},
        {makeRef<BottomPad>(), true, false, false, false, false, "BottomPad", "BP"},
        {makeRef<FirstToken>(), false, true, true, false, true, "FirstToken", "FT"},
        {makeRef<CarriageReturn>(), false, true, true, true, false, "CarriageReturn", "CR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shortName);
        AbsToken& t = *c.token;
        EXPECT_TRUE(t.isToken());
        EXPECT_EQ(t.isPad(), c.pad);
        EXPECT_EQ(t.isVisibleToken(), c.visible);
        EXPECT_EQ(t.isParag(), c.parag);
        EXPECT_EQ(t.isCR(), c.cr);
        EXPECT_EQ(t.isFirst(), c.first);
        EXPECT_FALSE(t.isBlackToken());
        EXPECT_FALSE(t.isSpaceToken());
        EXPECT_FALSE(t.isTextToken());
        EXPECT_EQ(t.shortName(), c.shortName);
        EXPECT_EQ(t.tinyName(), c.tinyName);
        // A copy is of the same kind.
        Ref<CoreComponent> copy = t.cloneZRT();
        EXPECT_EQ(typeid(*copy), typeid(t));
        if (c.pad) {
            EXPECT_TRUE(t.group()->isEmpty());
            EXPECT_TRUE(t.group2()->isEmpty());
            EXPECT_TRUE(t.groupPullUp()->isEmpty());
        }
    }
    // A paragraph token is a group of its own; its second group is empty.
    auto ret = makeRef<CarriageReturn>();
    EXPECT_EQ(ret->group()->tokens(), std::vector<AbsToken*>{ret.get()});
    EXPECT_TRUE(ret->group2()->isEmpty());
}

// The kind read without a call must say what the kind tests say, for every
// kind of tile in the token chain and for copies.
TEST(AbsToken, TheChainKindOfEveryTileAgreesWithItsKindTests) {
    using Kind = Tile::ChainKind;
    struct Case {
        Ref<Tile> tile;
        Kind kind;
        std::string_view name;
    };
    const Case cases[] = {
        {TopLine::brandNew(), Kind::notToken, "top line"},
        {VisibleLine::newLine(), Kind::notToken, "visible line"},
        {BottomLine::brandNew(), Kind::notToken, "bottom line"},
        {makeRef<LeftPad>(), Kind::token, "left pad"},
        {makeRef<RightPad>(), Kind::token, "right pad"},
        {makeRef<TopPad>(), Kind::token, "top pad"},
        {makeRef<BottomPad>(), Kind::token, "bottom pad"},
        {makeRef<FirstToken>(), Kind::visible, "first token"},
        {makeRef<CarriageReturn>(), Kind::visible, "carriage return"},
        {makeRef<SeparatorToken>(), Kind::visible, "separator"},
        {makeRef<Word>(u"w"), Kind::visible, "a visible token of another kind"},
        {makeRef<TextToken>(u"ab"), Kind::run, "text"},
        {makeRef<WhiteToken>(u" "), Kind::run, "white space"},
        {makeRef<ExpToken>("1+2", FragmentStyle::nullStyle()), Kind::field, "field"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.tile->chainKind(), c.kind);
        EXPECT_EQ(c.tile->isToken(), c.kind != Kind::notToken);
        if (c.kind == Kind::notToken) continue;
        // A copy is of the same kind (a separator makes none).
        if (Ref<CoreComponent> copy = c.tile->cloneZRT()) {
            EXPECT_EQ(static_cast<Tile&>(*copy).chainKind(), c.kind);
        }
        auto& token = static_cast<AbsToken&>(*c.tile);
        EXPECT_EQ(token.isVisibleToken(), c.kind >= Kind::visible);
        if (c.kind < Kind::visible) continue;
        auto& visible = static_cast<VisibleToken&>(token);
        EXPECT_EQ(visible.isAsciiToken(), c.kind >= Kind::run);
        EXPECT_EQ(visible.isExp(), c.kind == Kind::field);
    }
}

namespace {

// Runs f on a thread with a small stack (256 KiB), so that a walk that
// recursed once per tile would overflow it long before the text ends.
void onSmallStack(const std::function<void()>& f) {
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, 256 * 1024);
    pthread_t thread;
    auto run = [](void* arg) -> void* {
        (*static_cast<const std::function<void()>*>(arg))();
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attr, run, const_cast<std::function<void()>*>(&f)), 0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attr);
}

}  // namespace

// Walks along prev and next run as loops: texts far longer than a small
// stack could recurse through.
TEST(AbsToken, WalksOverLongTextsDoNotDeepenTheStack) {
    constexpr int kMany = 20000;
    TextFixture f;
    Cell& cell = f.cell(0, 0, 100, 100);
    VisibleLine& line = TextFixture::firstLine(cell);
    for (int i = 0; i < kMany; ++i) TextFixture::addWord(line, u"a");
    auto& last = static_cast<Word&>(*line.rightPad()->prev());

    // Many lines of one paragraph; many paragraphs.
    TextFixture g;
    Cell& tall = g.cell(0, 0, 100, 100);
    for (int i = 0; i < kMany; ++i) TextFixture::addLine(tall);
    VisibleLine& bottom = TextFixture::addLine(tall);
    Word& end = TextFixture::addWord(bottom, u"end");
    auto* first = static_cast<FirstToken*>(tall.textCanvas()->firstToken());
    TextFixture h;
    Cell& paragraphs = h.cell(0, 0, 100, 100);
    for (int i = 0; i < kMany; ++i) {
        VisibleLine& l = TextFixture::addLine(paragraphs);
        l.addAfter(*l.leftPad(), makeRef<CarriageReturn>());
    }
    VisibleLine& closing = TextFixture::addLine(paragraphs);
    TextFixture::addWord(closing, u"z");

    onSmallStack([&] {
        EXPECT_DOUBLE_EQ(last.x2Dyna(), kMany * 6.0);
        EXPECT_DOUBLE_EQ(line.rightPad()->xDyna(), kMany * 6.0);
        // The paragraph holder and the next visible token across lines that
        // hold only pads.
        EXPECT_EQ(bottom.paragHolder(), first);
        EXPECT_EQ(first->nextVisToken(), &end);
        EXPECT_EQ(end.prevVisToken(), first);
        // The y of the last line sums every line above it: the first line
        // and every break line are one empty paragraph line each.
        EXPECT_DOUBLE_EQ(closing.yDyna(), (kMany + 1) * 12.0);
        EXPECT_DOUBLE_EQ(closing.y2Dyna(), (kMany + 2) * 12.0);
    });
}
