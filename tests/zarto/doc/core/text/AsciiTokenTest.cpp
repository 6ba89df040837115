#include "zarto/doc/core/text/AsciiToken.h"

#include <gtest/gtest.h>

#include "support/ChainChecker.h"
#include "support/RecordingContext.h"
#include "support/TextFixture.h"
#include "zarto/doc/core/text/AbsTokenSplitRecord.h"
#include "zarto/doc/core/text/ExpToken.h"
#include "zarto/doc/core/text/ParagToken.h"
#include "zarto/doc/core/text/TwoTokenRef.h"
#include "zarto/sys/util/TabbedStream.h"

using namespace zarto::doc::core;
using zarto::test::chainIsSound;
using zarto::test::RecordingContext;
using zarto::test::TextFixture;

namespace {

// Tinos at 12 points: on the fake font every UTF-16 unit is 6 wide.
Ref<const CellStyle> spacing(double wordSpace, double charSpace, int32_t align = ParagStyle::ALIGN_HORZ_UNSET) {
    return CellStyle::newCellStyle("Tinos", std::nullopt, TextStyle::UNDERLINE_UNSET, align,
                                   CellStyle::ALIGN_VERT_UNSET, 12, 0.0, wordSpace, charSpace);
}

Ref<const FragmentStyle> sized(double size) {
    return FragmentStyle::newFragmentStyle("Tinos", std::nullopt, TextStyle::UNDERLINE_UNSET, size,
                                           TextStyle::WORD_SPACE_UNSET, TextStyle::CHAR_SPACE_UNSET);
}

// A cell whose canvas is `width` wide (the outline takes 2), with its first line.
class Runs : public ::testing::Test {
protected:
    void make(double width, Ref<const CellStyle> style = spacing(0.0, 0.0)) {
        cell = &f.cell(0, 0, width + 2, 100);
        cell->cellStyle(std::move(style));
        line = &TextFixture::firstLine(*cell);
    }
    void layout() {
        cell->cachePropagate();
        ASSERT_TRUE(chainIsSound(*cell));
    }
    TextFixture f;
    Cell* cell = nullptr;
    VisibleLine* line = nullptr;
};

std::string dump(const ZrtObj& o) {
    zarto::sys::util::TabbedStream s;
    o.printMid(s);
    return s.toString();
}

}  // namespace

TEST_F(Runs, AWordCarriesOneCharacterSpacingPerCharacterWhiteSpaceOneWordSpacing) {
    make(1000, spacing(3.0, 0.5));
    TextToken& word = TextFixture::addText(*line, u"abcd");
    WhiteToken& one = TextFixture::addSpace(*line, u" ");
    WhiteToken& three = TextFixture::addSpace(*line, u"   ");
    TextToken& big = TextFixture::addText(*line, u"ab", sized(24));
    EXPECT_DOUBLE_EQ(word.wPSpaceDyna(), 24.0 + 4 * 0.5);
    EXPECT_DOUBLE_EQ(word.wPSpacePJustifyDyna(), word.wPSpaceDyna());
    // One word spacing whatever the length; character spacing never.
    EXPECT_DOUBLE_EQ(one.wPSpaceDyna(), 6.0 + 3.0);
    EXPECT_DOUBLE_EQ(three.wPSpaceDyna(), 18.0 + 3.0);
    // At 24 points a unit is 12 wide; the spacing is the same.
    EXPECT_DOUBLE_EQ(big.wPSpaceDyna(), 24.0 + 2 * 0.5);
    // The first character alone, bare.
    EXPECT_DOUBLE_EQ(word.minBreakableWidth(*cell), 6.0);
    EXPECT_DOUBLE_EQ(big.minBreakableWidth(*cell), 12.0);
    layout();
    EXPECT_DOUBLE_EQ(word.boundary().x2(), 26.0);
    EXPECT_DOUBLE_EQ(one.boundary().x(), 26.0);
    EXPECT_DOUBLE_EQ(one.boundary().x2(), 35.0);
    EXPECT_DOUBLE_EQ(big.boundary().x2(), 35.0 + 21.0 + 25.0);
}

TEST_F(Runs, UnderJustifyAllOnlyWhiteSpaceAfterAWordTakesTheShare) {
    make(100, spacing(0.0, 0.0, ParagStyle::ALIGN_JUSTIFY_ALL));
    WhiteToken& lead = TextFixture::addSpace(*line);
    TextFixture::addText(*line, u"ab");
    WhiteToken& mid = TextFixture::addSpace(*line);
    TextToken& cd = TextFixture::addText(*line, u"cd");
    WhiteToken& tail = TextFixture::addSpace(*line);
    layout();
    // Words 24 and the two spaces before words 12: 64 to share among the
    // one space between two words.
    EXPECT_EQ(line->countJustifySpaces(), 1);
    EXPECT_DOUBLE_EQ(line->totalChildrenWidthWithoutEndSpacesDyna(), 36.0);
    EXPECT_DOUBLE_EQ(line->extraJustifySpaceDyna(), 64.0);
    EXPECT_DOUBLE_EQ(lead.wPSpacePJustifyDyna(), 6.0);
    EXPECT_DOUBLE_EQ(mid.wPSpacePJustifyDyna(), 70.0);
    // A space at the end follows a word too and so takes the share (only
    // the count leaves it out), running past the line's end.
    EXPECT_DOUBLE_EQ(tail.wPSpacePJustifyDyna(), 70.0);
    EXPECT_DOUBLE_EQ(cd.boundary().x(), 6.0 + 12.0 + 70.0);
    EXPECT_DOUBLE_EQ(cd.boundary().x2(), 100.0);
}

TEST_F(Runs, TheCaretGoesToTheNearestCharacterBoundaryByCharacterMiddles) {
    make(1000);
    TextFixture::addText(*line, u"xy");
    TextToken& word = TextFixture::addText(*line, u"abcd");
    layout();
    ASSERT_DOUBLE_EQ(word.boundary().x(), 12.0);
    EXPECT_DOUBLE_EQ(word.subTokenWidth(0), 0.0);
    // Without character spacing a prefix is its bare width less nothing.
    EXPECT_DOUBLE_EQ(word.subTokenWidth(2), 12.0);
    EXPECT_DOUBLE_EQ(word.locToPixMidPoint(1), 3.0);
    EXPECT_DOUBLE_EQ(word.locToPixMidPoint(4), 21.0);
    EXPECT_DOUBLE_EQ(word.locToPixMidPoint(5), 24.0);
    struct Case {
        double x;
        int32_t offset;
    };
    // Middles at 3, 9, 15 and 21 from the run's left edge.
    const Case cases[] = {{-50.0, 0}, {-1e-12, 0}, {0.0, 0},  {3.0, 0},  {3.1, 1},  {8.9, 1},
                          {9.2, 2},   {14.0, 2},   {16.0, 3}, {21.0, 3}, {21.5, 4}, {500.0, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(word.pixToLocForm(c.x), c.offset);
        TokenRef ref;
        word.takeCursorAtLineFormat(ref, 12.0 + c.x);
        EXPECT_EQ(ref, TokenRef(&word, c.offset));
    }
}

TEST_F(Runs, CharacterSpacingMovesTheCaretMiddlesAndTheSelectionEdges) {
    make(1000, spacing(0.0, 2.0));
    TextToken& word = TextFixture::addText(*line, u"abc");
    WhiteToken& space = TextFixture::addSpace(*line, u"  ");
    layout();
    // The laid-out prefix (its own spacing) plus (k - 0.5) spacings.
    EXPECT_DOUBLE_EQ(word.subTokenWidth(1), 6.0 + 2.0 + 0.5 * 2.0);
    EXPECT_DOUBLE_EQ(word.subTokenWidth(2), 12.0 + 4.0 + 1.5 * 2.0);
    EXPECT_DOUBLE_EQ(word.locToPixMidPoint(2), (9.0 + 19.0) / 2);
    // Glyphs spread over the cached width 24; inside a word the caret stands
    // in the middle of the gap, at its ends on the edges.
    RecordingContext gc;
    EXPECT_DOUBLE_EQ(word.locToPixDispToForm(0, gc), 0.0);
    EXPECT_DOUBLE_EQ(word.locToPixDispToForm(1, gc), 8.0 - 1.0);
    EXPECT_DOUBLE_EQ(word.locToPixDispToForm(3, gc), 24.0);
    EXPECT_DOUBLE_EQ(space.locToPixDispToForm(1, gc), space.boundary().w() / 2);
}

TEST(AsciiTokenBreak, TheLongestFittingPrefixKeepsAtLeastOneCharacter) {
    struct Case {
        const char* what;
        std::u16string before;  // a word in front, at 8 points (4 a unit)
        std::u16string text;
        int32_t index;
    };
    // A 40-wide line; the word's units are 6 wide.
    const Case cases[] = {
        {"one character", u"", u"a", 1},
        {"two characters break after the first", u"", u"ab", 1},
        {"the longest prefix that ends inside", u"", u"abcdefghij", 6},
        {"after a word in front", u"www", u"abcdefghij", 4},
        {"no prefix of two fits", u"wwwwwwww", u"abcdefghij", 1},
        {"a prefix ending on the edge fits", u"wwwwwww", u"abcdef", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TextFixture f;
        Cell& cell = f.cell(0, 0, 42, 100);
        cell.cellStyle(spacing(0.0, 0.0));
        VisibleLine& line = TextFixture::firstLine(cell);
        if (!c.before.empty()) TextFixture::addText(line, c.before, sized(8));
        TextToken& word = TextFixture::addText(line, c.text);
        EXPECT_EQ(word.getLargestIndex(), c.index);
        // A break cuts there.
        if (c.index < word.length()) {
            Ref<TextToken> keep(&word);
            Ref<AbsTokenSplitRecord> r = word.breakup(nullptr);
            ASSERT_TRUE(r->leftToken());
            EXPECT_EQ(r->leftToken()->length(), c.index);
        }
    }
}

TEST_F(Runs, ASplitCutsTheRunInTwoAndMovesTheSelectionOntoThePieces) {
    make(1000);
    TextToken& word = TextFixture::addText(*line, u"abcd");
    Ref<TextToken> keep(&word);
    TwoTokenRef sel(TokenRef(&word, 3), TokenRef(&word, 1));
    Ref<AbsTokenSplitRecord> r = word.split(2, &sel);
    auto* real = dynamic_cast<RealTokenSplitRecord*>(r.get());
    ASSERT_NE(real, nullptr);
    ASSERT_TRUE(chainIsSound(*cell));
    EXPECT_EQ(real->cutToken(), &word);
    EXPECT_EQ(real->cutIndex(), 2);
    auto* left = dynamic_cast<TextToken*>(real->leftToken());
    auto* right = dynamic_cast<TextToken*>(real->rightToken());
    ASSERT_TRUE(left && right);
    EXPECT_EQ(left->string(), u"ab");
    EXPECT_EQ(right->string(), u"cd");
    EXPECT_EQ(left->textStyle(), word.textStyle());
    EXPECT_EQ(line->string(), u"abcd");
    EXPECT_EQ(word.parent(), nullptr);
    EXPECT_EQ(left->next().get(), right);
    EXPECT_EQ(sel.refA(), TokenRef(right, 1));
    EXPECT_EQ(sel.refB(), TokenRef(left, 1));
    ASSERT_EQ(sel.splitRecords().size(), 1u);
    EXPECT_EQ(sel.findTokenSplitRecord(&word, 2), real);
    EXPECT_EQ(real->separator()->tinyName(), "**SEP**[Split]");
    EXPECT_EQ(real->separator()->parent(), nullptr);
    // Without a selection nothing is kept.
    Ref<AbsTokenSplitRecord> again = right->split(1, nullptr);
    EXPECT_EQ(line->string(), u"abcd");
    EXPECT_EQ(sel.splitRecords().size(), 1u);
    EXPECT_TRUE(dynamic_cast<RealTokenSplitRecord*>(again.get()));
}

TEST_F(Runs, ACutAtEitherEndChangesNothing) {
    make(1000);
    TextToken& a = TextFixture::addText(*line, u"ab");
    TextToken& b = TextFixture::addText(*line, u"cd");
    TwoTokenRef sel;
    Ref<AbsTokenSplitRecord> atStart = b.split(0, &sel);
    Ref<AbsTokenSplitRecord> atEnd = b.split(2, &sel);
    auto* s = dynamic_cast<FalseTokenSplitRecord*>(atStart.get());
    auto* e = dynamic_cast<FalseTokenSplitRecord*>(atEnd.get());
    ASSERT_TRUE(s && e);
    EXPECT_EQ(s->leftToken(), &a);
    EXPECT_EQ(s->rightToken(), &b);
    EXPECT_EQ(e->leftToken(), &b);
    // The tile after is the right pad: no visible token there.
    EXPECT_EQ(e->right(), line->rightPad());
    EXPECT_EQ(e->rightToken(), nullptr);
    EXPECT_NE(s->separator(), e->separator());
    EXPECT_TRUE(sel.splitRecords().empty());
    EXPECT_EQ(b.parent(), line);
    ASSERT_TRUE(chainIsSound(*cell));
}

TEST_F(Runs, JoiningTakesTwoRunsOfOneClassAndStyleOnly) {
    make(1000);
    TextToken& a = TextFixture::addText(*line, u"ab");
    TextToken& b = TextFixture::addText(*line, u"cd");
    WhiteToken& s = TextFixture::addSpace(*line);
    TextToken& big = TextFixture::addText(*line, u"ef", sized(20));
    TextToken& same = TextFixture::addText(*line, u"gh", sized(20));
    EXPECT_EQ(s.merg(nullptr), nullptr);    // after a word
    EXPECT_EQ(big.merg(nullptr), nullptr);  // after white space
    Ref<TextToken> keepA(&a), keepB(&b);
    TwoTokenRef sel(TokenRef(&b, 1), TokenRef(&a, 2));
    Ref<VisibleToken> joined = b.merg(&sel);
    ASSERT_TRUE(joined);
    EXPECT_EQ(joined->string(), u"abcd");
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(b.parent(), nullptr);
    EXPECT_EQ(sel.refA(), TokenRef(joined.get(), 3));
    EXPECT_EQ(sel.refB(), TokenRef(joined.get(), 2));
    ASSERT_EQ(sel.splitRecords().size(), 1u);
    EXPECT_EQ(sel.splitRecords()[0]->cutToken(), joined.get());
    EXPECT_EQ(sel.splitRecords()[0]->cutIndex(), 2);
    // Two runs of an equal style join too.
    ASSERT_TRUE(same.merg(nullptr));
    EXPECT_EQ(line->string(), u"abcd efgh");
    ASSERT_TRUE(chainIsSound(*cell));
}

TEST_F(Runs, ASplitRedoneAfterUndoReusesTheSameTokens) {
    make(1000);
    TextToken& word = TextFixture::addText(*line, u"abcd");
    Ref<TextToken> original(&word);
    TwoTokenRef sel(TokenRef(&word, 3), TokenRef(&word, 3));
    Ref<AbsTokenSplitRecord> first = word.split(2, &sel);
    Ref<VisibleToken> left(first->leftToken());
    Ref<VisibleToken> right(first->rightToken());
    // Undo: the original run takes the pieces' place again.
    line->insertBefore(*left, original);
    left->deleteSelf();
    right->deleteSelf();
    sel.refA().set(&word, 3);
    ASSERT_EQ(line->string(), u"abcd");
    Ref<AbsTokenSplitRecord> second = word.split(2, &sel);
    EXPECT_EQ(second, first);
    EXPECT_EQ(second->leftToken(), left.get());
    EXPECT_EQ(second->rightToken(), right.get());
    EXPECT_EQ(left->parent(), line);
    EXPECT_EQ(sel.refA(), TokenRef(right.get(), 1));
    EXPECT_EQ(sel.splitRecords().size(), 1u);
    // Joining the two pieces again with the selection gives back the
    // original run itself.
    Ref<VisibleToken> joined = right->merg(&sel);
    EXPECT_EQ(joined.get(), &word);
    EXPECT_EQ(line->string(), u"abcd");
    EXPECT_EQ(sel.refA(), TokenRef(&word, 3));
    ASSERT_TRUE(chainIsSound(*cell));
}

TEST_F(Runs, TheCaretStepsCharacterByCharacterAndAcrossRuns) {
    make(1000);
    TextToken& ab = TextFixture::addText(*line, u"ab");
    WhiteToken& sp = TextFixture::addSpace(*line);
    TextToken& cd = TextFixture::addText(*line, u"cd");
    VisibleLine& second = TextFixture::addLine(*cell);
    TextToken& ef = TextFixture::addText(second, u"ef");
    TokenRef ref(&ab, 1);
    ab.rightCursor(ref);
    EXPECT_EQ(ref, TokenRef(&ab, 2));
    ab.rightCursor(ref);  // the next tile takes it one character in
    EXPECT_EQ(ref, TokenRef(&sp, 1));
    ref.set(&cd, 2);
    cd.rightCursor(ref);  // the pads hand it on to the start of the next line
    EXPECT_EQ(ref, TokenRef(&ef, 0));
    ref.set(&ef, 1);
    ef.leftCursor(ref);
    EXPECT_EQ(ref, TokenRef(&ef, 0));
    ef.leftCursor(ref);  // back through the pads to the end of the line above
    EXPECT_EQ(ref, TokenRef(&cd, 2));
    ref.set(&sp, 1);
    sp.rightCursor(ref);  // one character into the next run
    EXPECT_EQ(ref, TokenRef(&cd, 1));
    ref.set(&sp, 0);
    sp.leftCursor(ref);  // one character before the previous run's end
    EXPECT_EQ(ref, TokenRef(&ab, 1));
    ref.set(&cd, 0);
    cd.leftCursor(ref);
    EXPECT_EQ(ref, TokenRef(&sp, 0));
    // Only the first token of the text stops the caret going left.
    EXPECT_FALSE(ab.canLeftKey(TokenRef(&ab, 0)));
    EXPECT_TRUE(ab.canLeftKey(TokenRef(&ab, 1)));
    EXPECT_TRUE(ef.canLeftKey(TokenRef(&ef, 0)));
    EXPECT_TRUE(ef.canRightKey(TokenRef(&ef, 1)));
    EXPECT_FALSE(ef.canRightKey(TokenRef(&ef, 2)));
    EXPECT_TRUE(cd.refOnRightEdge(TokenRef(&cd, 2)));
    EXPECT_FALSE(cd.refOnRightEdge(TokenRef(&ab, 2)));
    EXPECT_TRUE(cd.refOnLeftEdge(TokenRef(&cd, 0)));
}

TEST_F(Runs, ASurrogatePairIsNeverCutAndTheCaretStepsOverIt) {
    make(1000);
    // "a", U+1D400 (two units), "b": four units, three characters.
    const std::u16string text = u"a\U0001D400b";
    ASSERT_EQ(text.size(), 4u);
    TextToken& word = TextFixture::addText(*line, text);
    layout();
    TokenRef ref(&word, 1);
    word.rightCursor(ref);
    EXPECT_EQ(ref, TokenRef(&word, 3));
    word.leftCursor(ref);
    EXPECT_EQ(ref, TokenRef(&word, 1));
    ref.set(&word, 4);
    word.enterRightChar(ref, 2);  // would land between the two units
    EXPECT_EQ(ref, TokenRef(&word, 1));
    // Middles of the three characters at 3, 12 and 21: never offset 2.
    for (double x = -1; x < 30; x += 0.5) EXPECT_NE(word.pixToLocForm(x), 2) << x;
    EXPECT_EQ(word.pixToLocForm(11.0), 1);
    EXPECT_EQ(word.pixToLocForm(13.0), 3);
    // A cut between the units falls before the pair.
    Ref<AbsTokenSplitRecord> r = word.split(2, nullptr);
    ASSERT_TRUE(r->leftToken() && r->rightToken());
    EXPECT_EQ(r->leftToken()->string(), u"a");
    EXPECT_EQ(r->rightToken()->string(), u"\U0001D400b");
    ASSERT_TRUE(chainIsSound(*cell));
}

TEST_F(Runs, ALineBreakNeverFallsInsideASurrogatePair) {
    // 20 wide: "a" and the pair take 18, the pair alone 12.
    make(20);
    TextToken& word = TextFixture::addText(*line, u"a\U0001D400\U0001D400");
    // The longest prefix is 3 units ("a" and the pair), never 2 or 4.
    EXPECT_EQ(word.getLargestIndex(), 3);
    TextToken& pairFirst = TextFixture::addText(*line, u"\U0001D400xyz");
    // Nothing of two or more units fits after 30: the first character, a pair.
    EXPECT_EQ(pairFirst.getLargestIndex(), 2);
    // A word that is one pair is one character: not breakable.
    TextToken& lone = TextFixture::addText(*line, u"\U0001D400");
    EXPECT_FALSE(lone.isBreakable());
    EXPECT_EQ(lone.getLargestIndex(), 2);
    EXPECT_TRUE(word.isBreakable());
    EXPECT_DOUBLE_EQ(pairFirst.minBreakableWidth(*cell), 12.0);
}

TEST_F(Runs, AWordIsDrawnAtItsRectangleOnTheLinesBaselineAWhiteRunNot) {
    make(1000);
    TextFixture::addText(*line, u"ab");
    TextFixture::addSpace(*line);
    TextFixture::addText(*line, u"big", sized(24));
    layout();
    RecordingContext gc;
    line->paint(gc, RectDouble(-1e6, -1e6, 1e6, 1e6));
    ASSERT_EQ(gc.strings.size(), 2u);
    EXPECT_EQ(gc.strings[0].text, u"ab");
    EXPECT_DOUBLE_EQ(gc.strings[0].form.x, 0.0);
    EXPECT_DOUBLE_EQ(gc.strings[0].form.x2, 12.0);
    // The largest ascent of the line: 20 at 24 points.
    EXPECT_DOUBLE_EQ(gc.strings[0].ascent, 20.0);
    EXPECT_EQ(gc.strings[1].text, u"big");
    EXPECT_DOUBLE_EQ(gc.strings[1].form.x, 18.0);
    EXPECT_DOUBLE_EQ(gc.strings[1].form.y2, 24.0);
}

// "ab", two spaces, "cd": 0-12, 12-24, 24-36 on a line 12 high.
TEST_F(Runs, ASpaceShowsTheSelectionOverItAndNothingOutsideOne) {
    make(1000);
    TextToken& ab = TextFixture::addText(*line, u"ab");
    WhiteToken& gap = TextFixture::addSpace(*line, u"  ");
    TextToken& cd = TextFixture::addText(*line, u"cd");
    layout();
    const auto selected = VisibleToken::selectionColor();
    struct Case {
        const char* what;
        bool selecting;  // a selection is painted, from a to b
        TokenRef a, b;
        std::vector<RectDouble> fills;  // in the selection colour, in paint order
    };
    const Case cases[] = {
        {"no selection", false, TokenRef(&ab, 0), TokenRef(&ab, 0), {}},
        {"a caret in the space", true, TokenRef(&gap, 1), TokenRef(&gap, 1), {}},
        {"across the space",
         true,
         TokenRef(&ab, 1),
         TokenRef(&cd, 1),
         {RectDouble(6, 0, 12, 12), RectDouble(12, 0, 24, 12), RectDouble(24, 0, 30, 12)}},
        {"inside the space", true, TokenRef(&gap, 0), TokenRef(&gap, 1), {RectDouble(12, 0, 18, 12)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TwoTokenRef selection(c.a, c.b);
        RecordingContext gc;
        if (c.selecting) gc.twoRef(&selection);
        line->paint(gc, RectDouble(-1e6, -1e6, 1e6, 1e6));
        std::vector<RectDouble> fills;
        for (const auto& [r, color] : gc.formFills)
            if (color == selected) fills.push_back(r);
        ASSERT_EQ(fills.size(), c.fills.size());
        for (size_t i = 0; i < fills.size(); ++i) {
            EXPECT_DOUBLE_EQ(fills[i].x, c.fills[i].x) << i;
            EXPECT_DOUBLE_EQ(fills[i].x2, c.fills[i].x2) << i;
            EXPECT_DOUBLE_EQ(fills[i].y, c.fills[i].y) << i;
            EXPECT_DOUBLE_EQ(fills[i].y2, c.fills[i].y2) << i;
        }
        // The words draw whether or not the space shows a selection.
        ASSERT_EQ(gc.strings.size(), 2u);
        EXPECT_EQ(gc.strings[0].text, u"ab");
        EXPECT_EQ(gc.strings[1].text, u"cd");
    }
}

// Line 1: "ab" " " in no style, "cd" " " emphasised; line 2: "ef"
// emphasised, a field, "gh" in no style.
TEST_F(Runs, ASpanRunGathersTheFollowingRunsOfItsStyleAcrossLinesUpToTheStop) {
    make(1000);
    const Ref<const FragmentStyle> em = sized(30);
    TextToken& ab = TextFixture::addText(*line, u"ab");
    WhiteToken& blank = TextFixture::addSpace(*line, u" ");
    TextToken& cd = TextFixture::addText(*line, u"cd", em);
    TextFixture::addSpace(*line, u" ", em);
    VisibleLine& second = TextFixture::addLine(*cell);
    TextToken& ef = TextFixture::addText(second, u"ef", em);
    auto field = makeRef<ExpToken>("1+2", FragmentStyle::nullStyle());
    ExpToken& exp = *field;
    second.insertBefore(*second.rightPad(), std::move(field));
    TextToken& gh = TextFixture::addText(second, u"gh");
    ASSERT_TRUE(chainIsSound(*cell));

    struct Case {
        const AsciiToken* from;
        const VisibleToken* stop;
        std::u16string text;
        const VisibleToken* past;
    };
    const Case cases[] = {
        {&ab, nullptr, u"ab ", &cd},     // up to the next style
        {&blank, nullptr, u" ", &cd},    // white space starts a run too
        {&cd, nullptr, u"cd ef", &exp},  // over the line border, up to a field
        {&cd, &ef, u"cd ", &ef},         // up to the stop
        {&ab, &blank, u"ab", &blank},    // the stop right after the first token
        {&gh, nullptr, u"gh", nullptr},  // the end of the text
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
        std::u16string out = u"<";
        EXPECT_EQ(c.from->appendSpanRun(out, c.stop), c.past);
        EXPECT_EQ(out, u"<" + c.text);
    }
    // The same cut as asking every token whether it joins the span.
    for (const Case& c : cases) {
        std::u16string asked;
        const VisibleToken* t = c.from;
        for (; t != nullptr && t != c.stop && c.from->sameSpanAs(*t); t = t->nextVisToken()) t->appendUnformated(asked);
        EXPECT_EQ(asked, c.text);
        EXPECT_EQ(t, c.past);
    }
}

TEST(AsciiToken, KindsLabelsCopiesAndSpans) {
    TextToken t(u"ab");
    WhiteToken w(u"  ");
    EXPECT_TRUE(t.isTextToken() && t.isBlackToken() && !t.isSpaceToken());
    EXPECT_TRUE(w.isSpaceToken() && !w.isBlackToken() && !w.isTextToken());
    EXPECT_EQ(t.shortName(), "TextToken");
    EXPECT_EQ(t.tinyName(), "TT");
    EXPECT_EQ(w.shortName(), "WhiteSpace");
    EXPECT_EQ(w.tinyName(), "WS");
    EXPECT_EQ(dump(t), "[ab]");
    EXPECT_EQ(dump(w), "[  ]");
    Ref<TextToken> copy = cloneOf(t);
    EXPECT_EQ(copy->string(), u"ab");
    EXPECT_EQ(copy->textStyle(), t.textStyle());
    Ref<AsciiToken> made = w.newInstance(u"\t", t.textStyle());
    EXPECT_TRUE(dynamic_cast<WhiteToken*>(made.get()));
    // Runs of one style share a span, whatever their class.
    EXPECT_TRUE(t.sameSpanAs(w));
    WhiteToken other(u" ", sized(30));
    EXPECT_FALSE(t.sameSpanAs(other));
    FirstToken first;
    EXPECT_FALSE(t.sameSpanAs(first));
    EXPECT_TRUE(t.canGroupWith(TextToken(u"x")));
    EXPECT_FALSE(t.canGroupWith(w));
    EXPECT_TRUE(w.canGroupWith(WhiteToken(u" ")));
    EXPECT_FALSE(w.canGroupWith(t));
    EXPECT_FALSE(TextToken(u"a").isBreakable());
    EXPECT_TRUE(t.isBreakable());
    // Outside a package the widths are the placeholders.
    EXPECT_DOUBLE_EQ(t.widthMetricsInstant(), VisibleToken::kNoPackageWidth);
    EXPECT_EQ(t.subToken(1, 1), nullptr);
    EXPECT_EQ(t.subToken(0, 1)->string(), u"a");
}
