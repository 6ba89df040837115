#include "zarto/doc/core/text/VisibleLine.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "support/AllocationCounter.h"
#include "support/BlockExpect.h"
#include "support/ChainChecker.h"
#include "support/LayoutChecker.h"
#include "support/TextFixture.h"
#include "zarto/doc/core/text/AsciiToken.h"
#include "zarto/doc/core/text/BottomLine.h"
#include "zarto/doc/core/text/ExpToken.h"
#include "zarto/doc/core/text/ParagToken.h"
#include "zarto/doc/core/text/SeparatorToken.h"
#include "zarto/doc/core/text/TopLine.h"

using namespace zarto::doc::core;
using zarto::test::chainIsSound;
using zarto::test::layoutIsFresh;
using zarto::test::TextFixture;

namespace {

Ref<const CellStyle> aligned(int32_t align, double lineSpace = 0.0) {
    return CellStyle::newCellStyle("Tinos", std::nullopt, TextStyle::UNDERLINE_UNSET, align,
                                   CellStyle::ALIGN_VERT_UNSET, 12, lineSpace, 0.0, 0.0);
}

Ref<const FragmentStyle> sized(double size) {
    return FragmentStyle::newFragmentStyle("Tinos", std::nullopt, TextStyle::UNDERLINE_UNSET, size,
                                           TextStyle::WORD_SPACE_UNSET, TextStyle::CHAR_SPACE_UNSET);
}

// A cell whose canvas is `width` wide (the outline takes 2).
struct Canvas {
    explicit Canvas(double width, int32_t align = ParagStyle::ALIGN_LEFT, double lineSpace = 0.0) {
        cell = &f.cell(0, 0, width + 2, 400);
        cell->cellStyle(aligned(align, lineSpace));
        first = &TextFixture::firstLine(*cell);
    }
    ::testing::AssertionResult layout() {
        cell->cachePropagate();
        return chainIsSound(*cell);
    }
    TextFixture f;
    Cell* cell = nullptr;
    VisibleLine* first = nullptr;
};

}  // namespace

TEST(VisibleLine, AlignmentShiftsTheLineByItsFreeWidthNeverBelowZero) {
    struct Case {
        int32_t align;
        std::u16string text;
        double x;
    };
    // 100 wide; "abcd" is 24 wide, "abcdefghijklmnopqrst" 120.
    const Case cases[] = {
        {ParagStyle::ALIGN_LEFT, u"abcd", 0.0},
        {ParagStyle::ALIGN_CENTER, u"abcd", 38.0},
        {ParagStyle::ALIGN_RIGHT, u"abcd", 76.0},
        {ParagStyle::ALIGN_JUSTIFY_ALL, u"abcd", 0.0},
        {ParagStyle::ALIGN_CENTER, u"abcdefghijklmnopqrst", 0.0},
        {ParagStyle::ALIGN_RIGHT, u"abcdefghijklmnopqrst", 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.align);
        Canvas k(100, c.align);
        TextToken& t = TextFixture::addText(*k.first, c.text);
        ASSERT_TRUE(k.layout());
        EXPECT_EQ(k.first->alignmentHorz(), c.align);
        EXPECT_DOUBLE_EQ(k.first->leftPad()->boundary().x2(), c.x);
        EXPECT_DOUBLE_EQ(t.boundary().x(), c.x);
        EXPECT_DOUBLE_EQ(t.xDyna(), c.x);
    }
}

TEST(VisibleLine, JustifyAllStretchesEverySpaceBetweenWordsOnEveryLine) {
    Canvas k(100, ParagStyle::ALIGN_JUSTIFY_ALL);
    TextFixture::addText(*k.first, u"a");
    WhiteToken& s1 = TextFixture::addSpace(*k.first);
    TextFixture::addText(*k.first, u"b");
    WhiteToken& s2 = TextFixture::addSpace(*k.first, u"  ");
    TextToken& c = TextFixture::addText(*k.first, u"c");
    // The paragraph's last line, one word on it, and one with a single space.
    VisibleLine& last = TextFixture::addLine(*k.cell);
    TextToken& alone = TextFixture::addText(last, u"alone");
    VisibleLine& tail = TextFixture::addLine(*k.cell);
    TextFixture::addText(tail, u"x");
    WhiteToken& only = TextFixture::addSpace(tail);
    TextToken& y = TextFixture::addText(tail, u"y");
    ASSERT_TRUE(k.layout());
    // Words 18 and spaces 6 and 12: 64 over two spaces.
    EXPECT_DOUBLE_EQ(k.first->extraJustifySpaceDyna(), 32.0);
    EXPECT_DOUBLE_EQ(s1.boundary().w(), 38.0);
    EXPECT_DOUBLE_EQ(s2.boundary().w(), 44.0);
    EXPECT_DOUBLE_EQ(c.boundary().x2(), 100.0);
    // No space between two words: nothing stretches.
    EXPECT_EQ(last.countJustifySpaces(), 0);
    EXPECT_DOUBLE_EQ(last.extraJustifySpaceDyna(), 0.0);
    EXPECT_DOUBLE_EQ(alone.boundary().x2(), 30.0);
    // "x y": the one space takes the whole leftover width.
    EXPECT_DOUBLE_EQ(only.boundary().w(), 6.0 + 82.0);
    EXPECT_DOUBLE_EQ(y.boundary().x2(), 100.0);
    // The cached edges are the computed ones.
    for (VisibleLine* l : {k.first, &last, &tail})
        for (Tile* t = l->leftPad()->next().get(); t != l->rightPad(); t = t->next().get()) {
            EXPECT_DOUBLE_EQ(t->boundary().x2(), t->x2Dyna());
            EXPECT_DOUBLE_EQ(t->boundary().x(), t->xDyna());
        }
}

TEST(VisibleLine, RoomIsTheCanvasWidthWithinTheWidthTolerance) {
    struct Case {
        double over;
        bool fits;
    };
    const Case cases[] = {{-1.0, true}, {0.0, true}, {5e-12, true}, {2e-11, false}, {1.0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.over);
        // "abcdefghij" at 20 points is 100 wide.
        Canvas k(100.0 - c.over);
        TextToken& word = TextFixture::addText(*k.first, u"abcdefghij", sized(20));
        EXPECT_EQ(k.first->hasRoomDyna(word), c.fits);
        EXPECT_EQ(word.hasRoom(), c.fits);
    }
    // Tokens after t do not count; a token of another line counts whole after all.
    Canvas k(100);
    TextToken& a = TextFixture::addText(*k.first, u"abcdefghi");
    TextToken& b = TextFixture::addText(*k.first, u"abcdefghi");
    EXPECT_TRUE(k.first->hasRoomDyna(a));
    EXPECT_FALSE(k.first->hasRoomDyna(b));
    VisibleLine& other = TextFixture::addLine(*k.cell);
    TextToken& c = TextFixture::addText(other, u"ab");
    EXPECT_FALSE(k.first->hasRoomDyna(c));
    EXPECT_TRUE(other.hasRoomDyna(c));
}

TEST(VisibleLine, HeightsWidthsAndTextOfLines) {
    Canvas k(100, ParagStyle::ALIGN_LEFT, 3.0);
    VisibleLine& empty = TextFixture::addLine(*k.cell);
    VisibleLine& words = TextFixture::addLine(*k.cell);
    TextFixture::addText(words, u"ab");
    TextFixture::addSpace(words);
    TextFixture::addText(words, u"big", sized(24));
    TextFixture::addSpace(words);
    auto cr = makeRef<CarriageReturn>();
    words.insertBefore(*words.rightPad(), cr);
    // A line without tokens: only its line spacing, no width, all room.
    EXPECT_DOUBLE_EQ(empty.maxTokenHeightDyna(), 3.0);
    EXPECT_DOUBLE_EQ(empty.totalChildrenWidthDyna(), 0.0);
    EXPECT_DOUBLE_EQ(empty.availSpaceDyna(), 100.0);
    EXPECT_EQ(empty.string(), u"");
    EXPECT_TRUE(empty.isEmpty());
    // The first line holds only its first token: its font's height.
    EXPECT_TRUE(k.first->isEmptyWithFirst());
    EXPECT_TRUE(k.first->isEmptyWithParag());
    EXPECT_DOUBLE_EQ(k.first->maxTokenHeightDyna(), 12.0 + 3.0);
    EXPECT_DOUBLE_EQ(words.maxTokenHeightDyna(), 24.0 + 3.0);
    EXPECT_DOUBLE_EQ(words.maxChildrenAscentDyna(), 20.0);
    EXPECT_DOUBLE_EQ(words.totalChildrenWidthDyna(), 12 + 6 + 36 + 6);
    // Spaces that no word follows leave the count.
    EXPECT_DOUBLE_EQ(words.totalChildrenWidthWithoutEndSpacesDyna(), 12 + 6 + 36);
    EXPECT_DOUBLE_EQ(words.availSpaceDyna(), 40.0);
    EXPECT_EQ(words.string(), u"ab big ");
    EXPECT_DOUBLE_EQ(words.yDyna(), 15.0 + 3.0);
    EXPECT_DOUBLE_EQ(words.y2Dyna(), 15.0 + 3.0 + 27.0);
}

TEST(VisibleLine, TheHitTestAnswersTheLeftTokenOnABorderAndSkipsZeroWidthTiles) {
    Canvas k(100);
    TextToken& ab = TextFixture::addText(*k.first, u"ab");
    auto sep = makeRef<SeparatorToken>();
    k.first->insertBefore(*k.first->rightPad(), sep);
    TextToken& cd = TextFixture::addText(*k.first, u"cd");
    ASSERT_TRUE(k.layout());
    EXPECT_EQ(k.first->findToken(0.0), &ab);
    EXPECT_EQ(k.first->findToken(12.0), &ab);
    EXPECT_EQ(k.first->findToken(12.0 + 2e-11), &cd);
    EXPECT_EQ(k.first->findToken(50.0), k.first->rightPad());
    // The separator changes no width, and the token after it is placed
    // from the token before it.
    EXPECT_DOUBLE_EQ(k.first->totalChildrenWidthDyna(), 24.0);
    EXPECT_DOUBLE_EQ(cd.boundary().x(), 12.0);
    EXPECT_DOUBLE_EQ(cd.boundary().x2(), 24.0);
    EXPECT_DOUBLE_EQ(sep->boundary().w(), 0.0);
}

TEST(VisibleLine, TokensComeInAtEitherEndButNeverInFrontOfAParagraphBreak) {
    Canvas k(100);
    TextToken& ab = TextFixture::addText(*k.first, u"ab");
    TextToken& cd = TextFixture::addText(*k.first, u"cd");
    VisibleLine& second = TextFixture::addLine(*k.cell);
    TextToken& ef = TextFixture::addText(second, u"ef");
    auto cr = makeRef<CarriageReturn>();
    VisibleLine& para = TextFixture::addLine(*k.cell);
    para.addAfter(*para.leftPad(), cr);
    TextToken& gh = TextFixture::addText(para, u"gh");
    // In front of a word: at the start.
    second.moveFromTop(Ref<AbsToken>(&cd));
    EXPECT_EQ(second.leftPad()->next().get(), &cd);
    EXPECT_EQ(cd.line(), &second);
    // In front of a break: a new line before it.
    para.moveFromTop(Ref<AbsToken>(&ef));
    EXPECT_EQ(ef.line()->nextLine(), &para);
    EXPECT_EQ(para.leftPad()->next().get(), cr.get());
    ASSERT_TRUE(chainIsSound(*k.cell));
    // At the end a run joins the one before it of its kind and style.
    Ref<TextToken> keep(&gh);
    Ref<TextToken> keepAb(&ab);
    gh.deleteSelf();
    k.first->moveFromBottom(keep, nullptr);
    EXPECT_EQ(k.first->string(), u"abgh");
    EXPECT_EQ(ab.parent(), nullptr);
    ASSERT_TRUE(chainIsSound(*k.cell));
    // Sliding: up to the end of the line above, down to the start of the next.
    cd.slideUp(*k.first, nullptr);
    EXPECT_EQ(k.first->string(), u"abghcd");
    EXPECT_TRUE(k.cell->textCanvas()->bottomLine()->tokenSlidUp);
    ASSERT_TRUE(chainIsSound(*k.cell));
}

TEST(VisibleLine, TheParagraphHolderLooksPastASeparatorThatStandsFirst) {
    Canvas k(100);
    VisibleLine& para = TextFixture::addLine(*k.cell);
    auto cr = makeRef<CarriageReturn>();
    para.addAfter(*para.leftPad(), cr);
    auto sep = makeRef<SeparatorToken>();
    para.addAfter(*para.leftPad(), sep);
    TextToken& w = TextFixture::addText(para, u"w");
    EXPECT_EQ(para.paragHolder(), cr.get());
    EXPECT_EQ(w.paragHolder(), cr.get());
    // A line whose first token is a word belongs to the paragraph above.
    VisibleLine& wrapped = TextFixture::addLine(*k.cell);
    TextFixture::addText(wrapped, u"x");
    EXPECT_EQ(wrapped.paragHolder(), cr.get());
    EXPECT_EQ(k.first->paragHolder(), k.cell->textCanvas()->firstToken());
}

TEST(VisibleLine, ACopyHoldsCopiesOfItsTokensButNoSeparator) {
    Canvas k(100);
    TextFixture::addText(*k.first, u"ab");
    auto sep = makeRef<SeparatorToken>();
    k.first->insertBefore(*k.first->rightPad(), sep);
    TextFixture::addSpace(*k.first);
    Ref<VisibleLine> copy = cloneOf(*k.first);
    EXPECT_EQ(copy->string(), u"ab ");
    int tokens = 0;
    for (Tile* t = copy->leftPad()->next().get(); t != copy->rightPad(); t = t->next().get()) {
        ++tokens;
        EXPECT_EQ(t->parent(), copy.get());
    }
    EXPECT_EQ(tokens, 3);  // the first token, "ab" and " "
}

namespace {

// Runs that count how often their width is asked.
class CountedText : public TextToken {
public:
    CountedText(std::u16string text, int& asked) : TextToken(std::move(text)), asked_(&asked) {}
    double wPSpaceDyna() const override {
        ++*asked_;
        return TextToken::wPSpaceDyna();
    }

private:
    int* asked_;
};

class CountedWhite : public WhiteToken {
public:
    explicit CountedWhite(int& asked) : WhiteToken(u" "), asked_(&asked) {}
    double wPSpaceDyna() const override {
        ++*asked_;
        return WhiteToken::wPSpaceDyna();
    }

private:
    int* asked_;
};

}  // namespace

TEST(VisibleLine, CachingALineAsksEachWidthAFewTimesNotOncePerTokenBeforeIt) {
    for (int32_t align : {ParagStyle::ALIGN_LEFT, ParagStyle::ALIGN_CENTER, ParagStyle::ALIGN_JUSTIFY_ALL}) {
        SCOPED_TRACE(align);
        Canvas k(1e6, align);
        int asked = 0;
        const int n = 400;
        for (int i = 0; i < n; ++i) {
            if (i % 2 == 0) {
                k.first->insertBefore(*k.first->rightPad(), makeRef<CountedText>(u"word", asked));
            } else {
                k.first->insertBefore(*k.first->rightPad(), makeRef<CountedWhite>(asked));
            }
        }
        k.first->cachePropagate();
        // The free width, the share and each edge: a small multiple of n
        // (a walk back for every token would be n * n / 2).
        EXPECT_LE(asked, 6 * n);
        const Tile& last = *k.first->rightPad()->prev();
        EXPECT_DOUBLE_EQ(k.first->rightPad()->boundary().x(), last.boundary().x2());
        EXPECT_GT(last.boundary().x2(), 0.0);
    }
}

// Every kind of new line costs one heap block for itself, its pads and a
// first line's first token (a tile's boundary is made only when asked for);
// a pad held past its line is its own holder's and keeps its values.
TEST(VisibleLine, ALineAndItsTokensComeInOneBlockAndATokenOutlivesItsLine) {
    struct Case {
        const char* name;
        std::function<Ref<AbsLine>()> make;
        size_t tokens;
    };
    const Case cases[] = {
        {"first line", [] { return Ref<AbsLine>(VisibleLine::newFirstLine()); }, 3},
        {"empty line", [] { return Ref<AbsLine>(VisibleLine::newLine()); }, 2},
        {"top line", [] { return Ref<AbsLine>(TopLine::brandNew()); }, 1},
        {"bottom line", [] { return Ref<AbsLine>(BottomLine::brandNew()); }, 1},
    };
    // What lines share (styles) is made by the first of each kind.
    for (const Case& c : cases) c.make();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ref<AbsLine> line;
        const size_t made = zarto::test::allocationsDuring([&] { line = c.make(); });
        if (zarto::test::allocationCountingWorks()) {
            EXPECT_EQ(made, 1u);
        }
        std::vector<Ref<AbsToken>> tokens;
        for (Tile* t = line->firstToken();; t = t->next().get()) {
            ASSERT_NE(t, nullptr);
            ASSERT_TRUE(t->isToken());
            tokens.emplace_back(static_cast<AbsToken*>(t));
            if (t == line->lastToken()) break;
        }
        ASSERT_EQ(tokens.size(), c.tokens);
        for (const Ref<AbsToken>& t : tokens) zarto::test::expectInFrontOf(line.get(), {t.get()}, 1024);
        const Ref<Boundary> padBoundary = tokens.front()->boundaryRef();
        padBoundary->rect(makeRef<RectDouble>(1, 2, 30, 40));
        std::vector<int32_t> ids;
        for (const Ref<AbsToken>& t : tokens) ids.push_back(t->oid());
        line = nullptr;
        for (size_t i = 0; i < tokens.size(); ++i) {
            EXPECT_EQ(tokens[i]->oid(), ids[i]);
            EXPECT_EQ(tokens[i]->parent(), nullptr);
        }
        EXPECT_EQ(&tokens.front()->boundary(), padBoundary.get());
        EXPECT_EQ(padBoundary->x2(), 30);
        EXPECT_EQ(padBoundary->y2(), 40);
    }
}

namespace {
bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }
}  // namespace

// A line cached in one walk keeps what each tile's own step would work out:
// its height and ascent as the walks over its tokens find them, each token
// from the kept edge before it (a separator keeps none) plus its own width,
// the right pad where the widths summed back from it end. Spacings that no
// sum takes exactly show the order of each sum; the second paragraph's own
// spacing shows which paragraph each line's tokens were measured under, and
// the fields which font their shown text was measured in.
TEST(VisibleLine, ALineCachedInOneWalkKeepsWhatEachTileWouldWorkOut) {
    const auto cr = [](VisibleLine& line, Ref<const ParagStyle> style) {
        auto token = makeRef<CarriageReturn>();
        if (style) token->textStyle33(style);
        line.insertBefore(*line.rightPad(), token);
    };
    const Ref<const ParagStyle> spaced = ParagStyle::newParagStyle("Tinos", std::nullopt, TextStyle::UNDERLINE_UNSET,
                                                                   ParagStyle::ALIGN_HORZ_UNSET, 15, 1.3, 0.45, 0.11);
    const auto small = FragmentStyle::newFragmentStyle("Tinos", std::nullopt, TextStyle::UNDERLINE_UNSET, 9, 0.2, 0.07);
    for (int32_t align :
         {ParagStyle::ALIGN_LEFT, ParagStyle::ALIGN_CENTER, ParagStyle::ALIGN_RIGHT, ParagStyle::ALIGN_JUSTIFY_ALL}) {
        SCOPED_TRACE(align);
        Canvas k(300, align);
        k.cell->cellStyle(CellStyle::newCellStyle("Tinos", std::nullopt, TextStyle::UNDERLINE_UNSET, align,
                                                  CellStyle::ALIGN_VERT_UNSET, 12, 0.7, 0.1, 0.3));
        VisibleLine& first = *k.first;
        TextFixture::addText(first, u"ab");
        TextFixture::addSpace(first);
        TextFixture::addText(first, u"cde", small);
        first.insertBefore(*first.rightPad(), makeRef<SeparatorToken>());
        TextFixture::addSpace(first, u"  ");
        TextFixture::addText(first, u"f");
        TextFixture::addSpace(first, u" ", small);
        TextFixture::addText(first, u"ghij");
        // Fields in their own smaller style, and in the style of the
        // paragraph below (their text shown at its size).
        first.insertBefore(*first.rightPad(), makeRef<ExpToken>("2*3", small));
        TextFixture::addSpace(first);
        // An empty paragraph, then one of its own spacing over two lines.
        cr(TextFixture::addLine(*k.cell), nullptr);
        VisibleLine& third = TextFixture::addLine(*k.cell);
        cr(third, spaced);
        TextFixture::addText(third, u"kl");
        TextFixture::addSpace(third);
        TextFixture::addText(third, u"mno");
        TextFixture::addSpace(third);
        third.insertBefore(*third.rightPad(), makeRef<ExpToken>("1/3", FragmentStyle::nullStyle()));
        VisibleLine& fourth = TextFixture::addLine(*k.cell);
        TextFixture::addText(fourth, u"p");
        TextFixture::addSpace(fourth, u"   ");
        TextFixture::addText(fourth, u"qr", small);
        ASSERT_TRUE(k.layout());
        for (const AbsLine* l = k.first; l; l = l->nextLine()) {
            if (!l->isVisibleLine()) continue;
            const auto& line = static_cast<const VisibleLine&>(*l);
            SCOPED_TRACE(TextFixture::lines(*k.cell));
            const double h = line.boundary().h();
            EXPECT_TRUE(sameBits(line.boundary().y2(), line.boundary().y() + line.maxTokenHeightDyna())) << h;
            EXPECT_TRUE(sameBits(line.ascentCached(), line.maxChildrenAscentDyna())) << line.ascentCached();
            for (const Tile* t = line.leftPad()->next().get(); t != line.rightPad(); t = t->next().get()) {
                const auto& v = static_cast<const VisibleToken&>(*t);
                const Boundary& b = v.boundary();
                if (v.isSeparator()) {
                    EXPECT_EQ(b.x2(), 0.0);
                    continue;
                }
                EXPECT_TRUE(sameBits(b.x(), v.xShift())) << v.oid();
                EXPECT_TRUE(sameBits(b.x2(), b.x() + v.wPSpacePJustifyDyna())) << v.oid();
                EXPECT_TRUE(sameBits(b.y2(), h)) << v.oid();
            }
            const RightPad& right = *line.rightPad();
            EXPECT_TRUE(sameBits(right.boundary().x(), right.xDyna())) << right.boundary().x();
            EXPECT_TRUE(sameBits(right.boundary().x2(), right.x2Dyna()));
        }
        // The paragraph's own spacings reached both its lines.
        const auto& kl = static_cast<const VisibleToken&>(*third.leftPad()->next()->next());
        const auto& gap = static_cast<const VisibleToken&>(*kl.next());
        const auto& p = static_cast<const VisibleToken&>(*fourth.leftPad()->next());
        const auto& wide = static_cast<const VisibleToken&>(*p.next());
        EXPECT_DOUBLE_EQ(gap.wordSpaceMeasured(), 0.45);
        EXPECT_DOUBLE_EQ(wide.wordSpaceMeasured(), 0.45);
        EXPECT_DOUBLE_EQ(kl.charSpaceMeasured(), 0.11);
    }
}

// A line's walk measures its runs in the font each one's style leads to,
// whether the style before it was the same object, another of the same
// font, one that sets only a colour (and so inherits the font), or none.
// The fake font makes a unit 6 wide at size 12, scaled by the size.
TEST(VisibleLine, EachRunOfALineIsMeasuredInTheFontItsOwnStyleLeadsTo) {
    const auto big = sized(24);
    const auto alsoBig = sized(24);
    const auto tiny = sized(6);
    const auto colourOnly = FragmentStyle::newFragmentStyle(
        TextStyle::FONT_NAME_UNSET, zarto::doc::supp::ZrtColor(0x800000), TextStyle::UNDERLINE_UNSET,
        TextStyle::FONT_SIZE_UNSET, TextStyle::WORD_SPACE_UNSET, TextStyle::CHAR_SPACE_UNSET);
    struct Run {
        Ref<const FragmentStyle> style;
        double width;
    };
    const Run runs[] = {
        {FragmentStyle::nullStyle(), 12}, {big, 24}, {big, 24}, {alsoBig, 24}, {colourOnly, 12}, {tiny, 6}, {big, 24},
        {FragmentStyle::nullStyle(), 12}, {tiny, 6}};
    Canvas k(600);
    std::vector<TextToken*> words;
    for (const Run& r : runs) words.push_back(&TextFixture::addText(*k.first, u"ab", r.style));
    ASSERT_TRUE(k.layout());
    double x = 0.0;
    for (size_t i = 0; i < words.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(words[i]->boundary().x(), x);
        EXPECT_DOUBLE_EQ(words[i]->boundary().w(), runs[i].width);
        x += runs[i].width;
    }
    // The tallest run sets the line's height: 24 at size 24.
    EXPECT_DOUBLE_EQ(k.first->boundary().h(), 24.0);
    // A run given another style is measured in its new font at the next layout.
    words[1]->textStyle(tiny);
    words[5]->textStyle(big);
    ASSERT_TRUE(k.layout());
    EXPECT_DOUBLE_EQ(words[1]->boundary().w(), 6.0);
    EXPECT_DOUBLE_EQ(words[5]->boundary().w(), 24.0);
    EXPECT_DOUBLE_EQ(words[6]->boundary().x(), 12 + 6 + 24 + 24 + 12 + 24);
    EXPECT_TRUE(layoutIsFresh(*k.cell));
}

// A line's alignment and line spacing are kept with its paragraph token:
// each style up the cascade that sets them (the paragraph's, the cell's, the
// book's) renews them, and the next layout of the line shows the new ones.
TEST(VisibleLine, ALinesAlignmentAndSpacingFollowEachStyleUpItsCascade) {
    const auto cellStyle = [](int32_t align, double lineSpace) {
        return CellStyle::newCellStyle("Tinos", std::nullopt, TextStyle::UNDERLINE_UNSET, align,
                                       CellStyle::ALIGN_VERT_UNSET, 12, lineSpace, 0.0, 0.0);
    };
    const auto paragStyle = [](int32_t align, double lineSpace) {
        return ParagStyle::newParagStyle(TextStyle::FONT_NAME_UNSET, std::nullopt, TextStyle::UNDERLINE_UNSET, align,
                                         TextStyle::FONT_SIZE_UNSET, lineSpace, TextStyle::WORD_SPACE_UNSET,
                                         TextStyle::CHAR_SPACE_UNSET);
    };
    const auto firstToken = [](Canvas& k) { return static_cast<ParagToken*>(k.first->leftPad()->next().get()); };
    struct Case {
        const char* name;
        std::function<void(Canvas&)> before, change;
        // The left pad's right edge, the last word's left edge, the line's height.
        double left, last, height;
    };
    // 100 wide; "ab cd" is 30 wide and 12 high; justified, its one space
    // takes the 70 left over.
    const Case cases[] = {
        {"the cell's style", [](Canvas&) {},
         [&](Canvas& k) { k.cell->cellStyle(cellStyle(ParagStyle::ALIGN_CENTER, 3.0)); }, 35.0, 53.0, 15.0},
        {"the paragraph's style", [](Canvas&) {},
         [&](Canvas& k) { firstToken(k)->textStyle33(paragStyle(ParagStyle::ALIGN_RIGHT, 5.0)); }, 70.0, 88.0, 17.0},
        {"the paragraph's style unset again",
         [&](Canvas& k) { firstToken(k)->textStyle33(paragStyle(ParagStyle::ALIGN_RIGHT, 5.0)); },
         [&](Canvas& k) {
             firstToken(k)->textStyle33(paragStyle(ParagStyle::ALIGN_HORZ_UNSET, ParagStyle::LINE_SPACE_UNSET));
         },
         0.0, 18.0, 12.0},
        {"the book's style under a cell's that leaves them unset",
         [&](Canvas& k) { k.cell->cellStyle(cellStyle(ParagStyle::ALIGN_HORZ_UNSET, ParagStyle::LINE_SPACE_UNSET)); },
         [&](Canvas& k) { k.cell->book()->textStyle33(cellStyle(ParagStyle::ALIGN_JUSTIFY_ALL, 2.0)); }, 0.0, 88.0,
         14.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas k(100);
        TextFixture::addText(*k.first, u"ab");
        TextFixture::addSpace(*k.first);
        TextToken& last = TextFixture::addText(*k.first, u"cd");
        c.before(k);
        ASSERT_TRUE(k.layout());
        c.change(k);
        ASSERT_TRUE(k.layout());
        EXPECT_DOUBLE_EQ(k.first->leftPad()->boundary().x2(), c.left);
        EXPECT_DOUBLE_EQ(last.boundary().x(), c.last);
        EXPECT_DOUBLE_EQ(k.first->boundary().h(), c.height);
        EXPECT_TRUE(layoutIsFresh(*k.cell));
    }
}
