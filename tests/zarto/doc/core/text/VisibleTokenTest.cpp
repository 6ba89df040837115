/*
 * These tests check how a text token finds its style values, measures itself, keeps its place and
 * paints its selection and caret. A test usually builds a cell, adds words to its lines, sets
 * styles on words, paragraph tokens or the cell, and compares the answers with numbers worked out
 * by hand. Widths rest on a font in which a character is 6 wide at 12 points and grows in step
 * with the size. Painting and token rectangles read cached positions, so a change in content or
 * style shows there after cachePropagate has run.
 */
#include "zarto/doc/core/text/VisibleToken.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "support/ChainChecker.h"
#include "support/RecordingContext.h"
#include "support/TextFixture.h"
#include "zarto/doc/core/text/ParagToken.h"
#include "zarto/doc/core/text/TwoTokenRef.h"
#include "zarto/sys/central/KeptGlyphs.h"

using namespace zarto::doc::core;
using zarto::doc::supp::ZrtColor;
using zarto::test::chainIsSound;
using zarto::test::RecordingContext;
using zarto::test::TextFixture;
using zarto::test::Word;

namespace {

// The default spacings 87.0 and 88.0 count as unset, so a style made from just a font and a size
// leaves both spacings to the levels above. The colour is left empty and the underline unset for
// the same reason.
Ref<const FragmentStyle> fragment(const std::string& font, double size, double wordSpace = 87.0,
                                  double charSpace = 88.0) {
    return FragmentStyle::newFragmentStyle(font, std::nullopt, TextStyle::UNDERLINE_UNSET, size, wordSpace, charSpace);
}

// Sets nothing but font and size, so alignment, line space and spacings pass on to the cell.
// Passing "X" or -1 leaves the font or the size unset too.
Ref<const ParagStyle> paragraph(const std::string& font, double size) {
    return ParagStyle::newParagStyle(font, std::nullopt, TextStyle::UNDERLINE_UNSET, ParagStyle::ALIGN_HORZ_UNSET, size,
                                     ParagStyle::LINE_SPACE_UNSET, TextStyle::WORD_SPACE_UNSET,
                                     TextStyle::CHAR_SPACE_UNSET);
}

// The cell-level counterpart of paragraph(), with the vertical alignment left unset as well. A
// value left unset here is taken from the book.
Ref<const CellStyle> cellStyle(const std::string& font, double size) {
    return CellStyle::newCellStyle(font, std::nullopt, TextStyle::UNDERLINE_UNSET, ParagStyle::ALIGN_HORZ_UNSET,
                                   CellStyle::ALIGN_VERT_UNSET, size, ParagStyle::LINE_SPACE_UNSET,
                                   TextStyle::WORD_SPACE_UNSET, TextStyle::CHAR_SPACE_UNSET);
}

}  // namespace

// Each property is resolved on its own, not the style as a whole. In the "mixed" case the token
// supplies the font Arimo, while its size of -1 passes the paragraph's -1 and ends at the cell's
// 14.
TEST(VisibleToken, TextValuesResolveTokenParagraphCellBook) {
    struct Case {
        const char* who;
        std::string token, parag, cell;
        double tokenSize, paragSize, cellSize;
        std::string font;
        double size;
    };
    // "X" and -1.0 are unset at every level; the book says "Tinos Regular", 12.
    const Case cases[] = {
        {"token", "Arimo", "Cousine", "Tinos", 20, 16, 14, "Arimo", 20},
        {"paragraph", "X", "Cousine", "Tinos", -1, 16, 14, "Cousine", 16},
        {"cell", "X", "X", "Tinos", -1, -1, 14, "Tinos", 14},
        {"book", "X", "X", "X", -1, -1, -1, "Tinos Regular", 12},
        {"mixed", "Arimo", "X", "X", -1, -1, 14, "Arimo", 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.who);
        // A fresh fixture for each case keeps the styles of one case from reaching the next.
        TextFixture f;
        Cell& cell = f.cell(0, 0, 300, 100);
        cell.cellStyle(cellStyle(c.cell, c.cellSize));
        VisibleLine& line = TextFixture::firstLine(cell);
        // The paragraph's style is held by the token that opens the text, not by the line or the
        // word. The cast is unchecked and relies on the canvas starting with a FirstToken.
        static_cast<FirstToken&>(*cell.textCanvas()->firstToken()).textStyle33(paragraph(c.parag, c.paragSize));
        Word& w = TextFixture::addWord(line, u"abc", fragment(c.token, c.tokenSize));
        EXPECT_EQ(w.fontNameInherited(), c.font);
        EXPECT_DOUBLE_EQ(w.fontSizeInherited(), c.size);
        // Measured at that size: 3 units of 6 at 12 points.
        EXPECT_DOUBLE_EQ(w.widthMetricsInstant(), 3 * 6.0 * c.size / 12.0);
        // At 20 points the height is 20 and the ascent 10 * 20 / 12, about 16.67. Both follow the
        // resolved size, so a wrong level shows in the measures as well as in the getters.
        EXPECT_DOUBLE_EQ(w.heightMetricsInstant(), 12.0 * c.size / 12.0);
        EXPECT_DOUBLE_EQ(w.ascentMetricsInstant(), 10.0 * c.size / 12.0);
    }
}

TEST(VisibleToken, SentinelSpacingsAndFontNameReadAsUnset) {
    TextFixture f;
    Cell& cell = f.cell(0, 0, 300, 100);
    // The last four numbers are the size 14, line space 3.0, word space 2.5 and character space
    // 1.5. They differ from one another so that a mix-up between properties would be seen.
    cell.cellStyle(CellStyle::newCellStyle("Tinos", ZrtColor(10, 20, 30, 255), TextStyle::UNDERLINE_UNSET,
                                           ParagStyle::ALIGN_HORZ_UNSET, CellStyle::ALIGN_VERT_UNSET, 14, 3.0, 2.5,
                                           1.5));
    VisibleLine& line = TextFixture::firstLine(cell);
    // 87.0 and 88.0 cannot be set as spacings: they are inherited.
    Word& unset = TextFixture::addWord(line, u"a", fragment("X", -1, 87.0, 88.0));
    // 4.0 and 5.0 are ordinary spacings, so this word must answer with its own values although the
    // cell sets both.
    Word& set = TextFixture::addWord(line, u"b", fragment("X", -1, 4.0, 5.0));
    EXPECT_DOUBLE_EQ(unset.wordSpaceInherited(), 2.5);
    EXPECT_DOUBLE_EQ(unset.charSpaceInherited(), 1.5);
    EXPECT_EQ(unset.fontColorInherited(), ZrtColor(10, 20, 30, 255));
    EXPECT_EQ(unset.fontNameInherited(), "Tinos");
    EXPECT_DOUBLE_EQ(set.wordSpaceInherited(), 4.0);
    EXPECT_DOUBLE_EQ(set.charSpaceInherited(), 5.0);
    // Paragraph values live on the paragraph token and go through the cell.
    const auto& first = static_cast<FirstToken&>(*cell.textCanvas()->firstToken());
    EXPECT_DOUBLE_EQ(first.lineSpaceInherited(), 3.0);
    // The cell leaves the alignment unset and this test sets none on the paragraph, so the answer
    // is left.
    EXPECT_EQ(first.alignmentHorzInherited(), ParagStyle::ALIGN_LEFT);
    // The own one-value sets; a run has no paragraph sets.
    EXPECT_TRUE(set.alignmentHorzSet().values().empty());
    // The set of a property holds the token's own value, not an inherited one: the style's word
    // space of 4.0 makes it non-empty.
    EXPECT_FALSE(set.wordSpaceSet().values().empty());
}

// A cell style is a kind of paragraph style: given to a paragraph token it
// is read as that token's paragraph style, as a plain paragraph style is,
// for the token itself, the words after it and the line's height.
TEST(VisibleToken, AParagraphStyleOfEitherKindIsReadTheSameWay) {
    const Ref<const ParagStyle> plain =
        ParagStyle::newParagStyle("Cousine", std::nullopt, TextStyle::UNDERLINE_UNSET, ParagStyle::ALIGN_RIGHT, 16, 2.0,
                                  TextStyle::WORD_SPACE_UNSET, TextStyle::CHAR_SPACE_UNSET);
    const Ref<const ParagStyle> ofCell = CellStyle::newCellStyle(
        "Cousine", std::nullopt, TextStyle::UNDERLINE_UNSET, ParagStyle::ALIGN_RIGHT, CellStyle::ALIGN_VERT_UNSET, 16,
        2.0, TextStyle::WORD_SPACE_UNSET, TextStyle::CHAR_SPACE_UNSET);
    // Both styles are held as ParagStyle references, so the loop body can't tell them apart and
    // every expectation applies to both.
    for (const Ref<const ParagStyle>& style : {plain, ofCell}) {
        SCOPED_TRACE(typeid(*style).name());
        TextFixture f;
        Cell& cell = f.cell(0, 0, 300, 100);
        cell.cellStyle(cellStyle("Tinos", 14));
        VisibleLine& line = TextFixture::firstLine(cell);
        auto& first = static_cast<FirstToken&>(*cell.textCanvas()->firstToken());
        first.textStyle33(style);
        Word& w = TextFixture::addWord(line, u"abc", fragment("X", -1));
        // The same object must come back, so a cell style is neither copied nor turned into a
        // plain paragraph style when it is set.
        EXPECT_EQ(first.paragStyle(), style.get());
        EXPECT_EQ(first.alignmentHorzInherited(), ParagStyle::ALIGN_RIGHT);
        EXPECT_DOUBLE_EQ(first.lineSpaceInherited(), 2.0);
        EXPECT_EQ(w.fontNameInherited(), "Cousine");
        EXPECT_DOUBLE_EQ(w.fontSizeInherited(), 16.0);
        // 12 high at 12 points, so 16 at 16, and the paragraph's 2 below.
        cell.textCanvas()->DocComposite::setMetricsPropagate();
        // The qualified call above runs DocComposite's own version even where the canvas overrides
        // it. The caching pass then has to follow, because boundary() is read from what it stores.
        cell.cachePropagate();
        EXPECT_DOUBLE_EQ(line.boundary().h(), 18.0);
    }
}

// The word stays in its home cell throughout; the cell passed in takes the home cell's place in
// the lookup. Without the argument the size is the book's 12, with it the other cell's 24.
TEST(VisibleToken, MeasuringAsIfInAnotherCellEndsAtThatCell) {
    TextFixture f;
    Cell& home = f.cell(0, 0, 300, 100);
    Cell& other = f.cell(0, 200, 300, 300);
    other.cellStyle(cellStyle("Cousine", 24));
    Word& w = TextFixture::addWord(TextFixture::firstLine(home), u"ab");
    EXPECT_DOUBLE_EQ(w.fontSizeInherited(), 12.0);
    EXPECT_DOUBLE_EQ(w.fontSizeInherited(other), 24.0);
    EXPECT_EQ(w.fontNameInherited(other), "Cousine");
    EXPECT_DOUBLE_EQ(w.heightMetricsInstant(other), 24.0);
    // Two characters of 6 at 12 points are 12 wide, and so 24 at the other cell's 24 points. The
    // measure transform adds no scaling of its own.
    EXPECT_DOUBLE_EQ(w.wDirect(Transform::measureTransform(), other), 24.0);
}

TEST(VisibleToken, ATokenOutsideAPackageAnswersTheFixedNegativeMetrics) {
    // Not in any line, and in a cell that is on no page.
    Word loose(u"abc");
    // This reference owns the cell and must outlive the word placed in it, which is held below by
    // plain reference.
    Ref<Cell> cell = Cell::brandNew(0, 0, 100, 50);
    Word& placed = TextFixture::addWord(TextFixture::firstLine(*cell), u"abc");
    // The two words fail at different points, one having no line and the other a line and cell but
    // no page, and must still give the same fixed answers.
    for (const Word* w : {&loose, &placed}) {
        EXPECT_DOUBLE_EQ(w->widthMetricsInstant(), -77.0);
        EXPECT_DOUBLE_EQ(w->heightMetricsInstant(), -55.0);
        EXPECT_DOUBLE_EQ(w->ascentMetricsInstant(), -88.0);
        EXPECT_DOUBLE_EQ(w->wDirect(Transform::viewTransform()), -1.0);
    }
    // Naming the cell does not help when that cell is itself on no page.
    EXPECT_DOUBLE_EQ(placed.heightMetricsInstant(*cell), -55.0);
}

TEST(VisibleToken, DirectWidthsUseTheDisplaySizeInSinglePrecision) {
    TextFixture f;
    Cell& cell = f.cell(0, 0, 300, 100);
    Word& w = TextFixture::addWord(TextFixture::firstLine(cell), u"abc");
    // 12 x dpp 1 x zoom 0.75 x reduction 0.96 = 8.64 points, as a float.
    const double size = static_cast<float>(12.0 * 1.0 * 0.75 * 0.96);
    // The float matters here: 8.64 rounded to single precision is further from the double than
    // EXPECT_DOUBLE_EQ allows, so a width worked out wholly in double precision would not match.
    EXPECT_DOUBLE_EQ(w.wDirect(Transform::viewTransform()), 3 * 6.0 * size / 12.0);
    EXPECT_DOUBLE_EQ(w.wDirect(Transform::measureTransform()), 18.0);
}

TEST(VisibleToken, ANoneTextIsTheEmptyTextWhenJoinedAndMeasured) {
    TextFixture f;
    Cell& cell = f.cell(0, 0, 300, 100);
    VisibleLine& line = TextFixture::firstLine(cell);
    TextFixture::addWord(line, u"a");
    // Placed between two other words, so that anything it added to the joined text or to the width
    // would show.
    Word& none = TextFixture::addWord(line, u"");
    TextFixture::addWord(line, u"b");
    EXPECT_EQ(line.string(), u"ab");
    EXPECT_DOUBLE_EQ(none.widthMetricsInstant(), 0.0);
    // 6 + 0 + 6: the empty word brings no width and no gap.
    EXPECT_DOUBLE_EQ(line.totalChildrenWidthDyna(), 12.0);
}

namespace {

// Gives each test a laid-out line with the words ab, cd and ef, two characters each, and a way to
// read back what painting fills.
class Painted : public ::testing::Test, protected zarto::test::LaidOutWords {
protected:
    // A fatal failure in SetUp makes the framework skip the test body, so no test runs on a broken
    // token chain.
    void SetUp() override { ASSERT_TRUE(chainIsSound(*cell)); }
    // The form rectangles filled in the selection colour when the line paints.
    std::vector<RectDouble> highlights(TwoTokenRef* selection) {
        RecordingContext gc;
        // The selection may be null, which stands for no selection at all.
        gc.twoRef(selection);
        // The area to paint is far larger than the line, so no token is left out for lying outside
        // it.
        line->paint(gc, RectDouble(-1e6, -1e6, 1e6, 1e6));
        std::vector<RectDouble> out;
        // The fills keep their painting order, which lets callers compare them by index. Fills in
        // other colours, such as the caret's, are dropped.
        for (const auto& [r, c] : gc.formFills)
            if (c == VisibleToken::selectionColor()) out.push_back(r);
        return out;
    }
};

// Compares exactly, with no tolerance. That works because the expected edges are small whole
// numbers.
bool sameRect(const RectDouble& a, const RectDouble& b) {
    return a.x == b.x && a.y == b.y && a.x2 == b.x2 && a.y2 == b.y2;
}

}  // namespace

// Three words of 2 * 6 = 12 take x from 0 to 36, and the right pad fills the rest up to 98. Each
// token starts where the one before it ends, and the left pad keeps the full height although it
// has no width.
TEST_F(Painted, TokensCacheTheirRectanglesEdgeToEdgeOverTheLinesHeight) {
    EXPECT_TRUE(sameRect(*line->rect(), RectDouble(0, 0, 98, 12)));
    EXPECT_TRUE(sameRect(*line->leftPad()->rect(), RectDouble(0, 0, 0, 12)));
    EXPECT_TRUE(sameRect(*ab->rect(), RectDouble(0, 0, 12, 12)));
    EXPECT_TRUE(sameRect(*cd->rect(), RectDouble(12, 0, 24, 12)));
    EXPECT_TRUE(sameRect(*ef->rect(), RectDouble(24, 0, 36, 12)));
    EXPECT_TRUE(sameRect(*line->rightPad()->rect(), RectDouble(36, 0, 98, 12)));
    // rect is a copy: changing it leaves the cache alone.
    ab->rect()->x2 = 500;
    EXPECT_DOUBLE_EQ(ab->boundary().x2(), 12.0);
}

// Offsets become x positions at 6 a character. From offset 1 of ab to offset 1 of ef gives 6 to
// 12, all of cd, then 24 to 24 + 6 = 30. A selection drawn backwards yields the same rectangles in
// the same left-to-right order, and one with equal ends yields none.
TEST_F(Painted, TheHighlightCoversEachTokenOfTheSelectionAsFarAsItReaches) {
    struct Case {
        const char* what;
        TokenRef a, b;
        std::vector<RectDouble> fills;
    };
    const Case cases[] = {
        {"over three tokens",
         TokenRef(ab, 1),
         TokenRef(ef, 1),
         {RectDouble(6, 0, 12, 12), RectDouble(12, 0, 24, 12), RectDouble(24, 0, 30, 12)}},
        {"drawn backwards",
         TokenRef(ef, 1),
         TokenRef(ab, 1),
         {RectDouble(6, 0, 12, 12), RectDouble(12, 0, 24, 12), RectDouble(24, 0, 30, 12)}},
        {"inside one token", TokenRef(cd, 2), TokenRef(cd, 1), {RectDouble(18, 0, 24, 12)}},
        {"a caret only", TokenRef(cd, 1), TokenRef(cd, 1), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TwoTokenRef selection(c.a, c.b);
        const std::vector<RectDouble> got = highlights(&selection);
        // Must be fatal, since the loop below indexes both vectors by the size of one.
        ASSERT_EQ(got.size(), c.fills.size());
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_TRUE(sameRect(got[i], c.fills[i])) << i << ": " << got[i].rectString();
    }
    EXPECT_TRUE(highlights(nullptr).empty());
}

TEST_F(Painted, PaintingReadsTheCacheNotTheDynaValues) {
    // A word added in front moves the Dyna values, but until the next
    // caching the highlight stays where the tokens were laid out.
    line->addAfter(*line->leftPad()->next(), makeRef<Word>(u"zz"));
    // The new word's 12 and ab's 12 now lie before cd, while its cached rectangle still starts at
    // 12.
    EXPECT_DOUBLE_EQ(cd->xDyna(), 24.0);
    TwoTokenRef selection(TokenRef(ab, 0), TokenRef(ef, 2));
    const std::vector<RectDouble> got = highlights(&selection);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_TRUE(sameRect(got[1], RectDouble(12, 0, 24, 12))) << got[1].rectString();
}

// The caret is centred on the character edge, 2 to each side. Offset 1 of cd is at 12 + 6 = 18 and
// gives 16 to 20; the end of ef at 36 gives 34 to 38. At the line start -2 to 2 would leave the
// line, so it becomes 0 to 4.
TEST_F(Painted, TheCaretIsFourDisplayPixelsWideAndStaysInsideItsLine) {
    struct Case {
        const char* what;
        Word* token;
        int32_t offset;
        RectDouble caret;
    };
    const Case cases[] = {
        // At offset 0 of a line's first token: moved right to the line's edge.
        {"line start", ab, 0, RectDouble(0, 0, 4, 12)},
        {"between characters", cd, 1, RectDouble(16, 0, 20, 12)},
        {"line text end", ef, 2, RectDouble(34, 0, 38, 12)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingContext gc;
        // Both ends are the same, so no highlight is filled and the pair serves just to give the
        // caret's offset.
        TwoTokenRef caret(TokenRef(c.token, c.offset), TokenRef(c.token, c.offset));
        gc.twoRef(&caret);
        gc.caretToken(c.token);
        line->paint(gc, RectDouble(-1e6, -1e6, 1e6, 1e6));
        ASSERT_FALSE(gc.formFills.empty());
        // The caret is looked for as the last fill, on top of whatever the tokens painted before
        // it.
        const auto& [r, color] = gc.formFills.back();
        EXPECT_EQ(color, ZrtColor(255, 170, 170, 255));
        EXPECT_TRUE(sameRect(r, c.caret)) << r.rectString();
    }
    // A caret token in another line draws nothing here.
    VisibleLine& other = TextFixture::addLine(*cell);
    Word& gh = TextFixture::addWord(other, u"gh");
    cell->cachePropagate();
    RecordingContext gc;
    gc.caretToken(&gh);
    line->paint(gc, RectDouble(-1e6, -1e6, 1e6, 1e6));
    // The caret token gh belongs to the other line, so painting this one must fill nothing.
    EXPECT_TRUE(gc.formFills.empty());
}

TEST_F(Painted, TheCaretAtTheFarRightIsMovedInside) {
    // A word reaching the canvas' right edge: 7 units at 28 points are 98 wide.
    VisibleLine& full = TextFixture::addLine(*cell);
    // 7 * 6 * 28 / 12 = 98, exactly the canvas width, so the word ends on the right edge.
    Word& w = TextFixture::addWord(full, u"abcdefg", fragment("X", 28));
    cell->cachePropagate();
    RecordingContext gc;
    TwoTokenRef caret(TokenRef(&w, 7), TokenRef(&w, 7));
    gc.twoRef(&caret);
    gc.caretToken(&w);
    full.paint(gc, RectDouble(-1e6, -1e6, 1e6, 1e6));
    ASSERT_FALSE(gc.formFills.empty());
    // Centred on 98 the caret would run from 96 to 100; it is moved left to 94 to 98 with its
    // width kept. The y range starts below the first line's 12 and is 28 high, the height at 28
    // points.
    EXPECT_TRUE(sameRect(gc.formFills.back().first, RectDouble(94, 12, 98, 40)))
        << gc.formFills.back().first.rectString();
}

TEST_F(Painted, TheEyeHelperLineIsBandedBeforeItsTokensPaint) {
    RecordingContext gc;
    gc.eyeHelperLine(line);
    line->paint(gc, RectDouble(-1e6, -1e6, 1e6, 1e6));
    ASSERT_FALSE(gc.formFills.empty());
    // Reading the first fill checks the order: a band painted after the tokens would cover them.
    // It spans the whole line, pads included, not just the words.
    EXPECT_EQ(gc.formFills.front().second, ZrtColor(204, 204, 255, 255));
    EXPECT_TRUE(sameRect(gc.formFills.front().first, RectDouble(0, 0, 98, 12)));
}

TEST(VisibleToken, CharacterMovesPassIntoTheNeighbourOneCharacterIn) {
    TextFixture f;
    Cell& cell = f.cell(0, 0, 300, 100);
    VisibleLine& line = TextFixture::firstLine(cell);
    Word& ab = TextFixture::addWord(line, u"ab");
    // The second word stands on a line of its own, so the moves below also cross from line to
    // line.
    Word& cd = TextFixture::addWord(TextFixture::addLine(cell), u"cd");
    TokenRef ref(&cd, 0);
    // The reference is changed in place. From offset 0 the move goes to offset 1 of ab, not to its
    // end at 2, so one key press passes one character.
    cd.leftChar(ref);
    EXPECT_EQ(ref, TokenRef(&ab, 1));
    ab.rightChar(ref);
    EXPECT_EQ(ref, TokenRef(&ab, 2));
    // From the end of ab the move lands at offset 1 of cd and passes over its offset 0.
    ab.rightChar(ref);
    EXPECT_EQ(ref, TokenRef(&cd, 1));
    // At the end of the text nothing changes.
    TokenRef end(&cd, 2);
    cd.rightChar(end);
    EXPECT_EQ(end, TokenRef(&cd, 2));
    // cd is on the second and last line, so there is a line above it and none below.
    EXPECT_TRUE(cd.canUpKey());
    EXPECT_FALSE(cd.canDownKey());
}

TEST(VisibleToken, ACopySharesTheStyleAndAPasteSharesTheDocumentsStyle) {
    Ref<const FragmentStyle> style = fragment("Arimo", 20);
    Word w(u"ab", style);
    Ref<Word> copy = cloneOf(w);
    // Compares the pointers: the copy holds the very same style object, not an equal one.
    EXPECT_EQ(copy->textStyle().get(), style.get());
    EXPECT_EQ(copy->string(), u"ab");
    EXPECT_TRUE(w.canMergWith(*copy));
    Word other(u"cd", fragment("Arimo", 21));
    // The text plays no part; a size of 21 against 20 is enough to keep the two from being merged.
    EXPECT_FALSE(w.canMergWith(other));
    // The temporary token lives until the end of the full expression, so the reference stays valid
    // for the call.
    EXPECT_FALSE(w.canMergWith(static_cast<VisibleToken&>(*makeRef<CarriageReturn>())));
}

TEST(VisibleToken, AStyleChangeRenewsOnlyTheMeasuresTakenFromIt) {
    // Two paragraphs, "one two" and "three four", every word measured and
    // holding a glyph run, which goes when the word's measures are taken
    // again. Widths: 6 a character at 12 points, scaled with the size.
    struct Case {
        const char* change;
        void (*apply)(Cell& cell, const std::vector<TextToken*>& words);
        bool renewed[4];
        double widths[4];
    };
    // Sample widths: "three" at 24 points is 5 * 6 * 2 = 60, and "one" at 6 points is 3 * 6 / 2 =
    // 9. Each change touches one level, and the words that don't take their size from it must keep
    // both width and glyph run.
    const Case cases[] = {
        {"the second paragraph's size",
         [](Cell&, const std::vector<TextToken*>& w) { w[2]->paragHolder()->textStyle33(paragraph("X", 24)); },
         {false, false, true, true},
         {18, 18, 60, 48}},
        {"the first paragraph's size",
         [](Cell&, const std::vector<TextToken*>& w) { w[0]->paragHolder()->textStyle33(paragraph("X", 6)); },
         {true, true, false, false},
         {9, 9, 30, 24}},
        {"one word's size",
         [](Cell&, const std::vector<TextToken*>& w) { w[3]->textStyle(fragment("X", 24)); },
         {false, false, false, true},
         {18, 18, 30, 48}},
        {"the cell's size",
         [](Cell& c, const std::vector<TextToken*>&) { c.cellStyle(cellStyle("X", 18)); },
         {true, true, true, true},
         {27, 27, 45, 36}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        TextFixture f;
        Cell& cell = f.cell(0, 0, 300, 100);
        TextFixture::setText(cell, u"one two\nthree four");
        std::vector<TextToken*> words;
        // Walks every visible token across both paragraphs and keeps the text tokens, so indexes 0
        // and 1 are the first paragraph and 2 and 3 the second.
        for (VisibleToken* t = cell.textCanvas()->firstToken(); t; t = t->nextVisToken())
            if (t->isTextToken()) words.push_back(static_cast<TextToken*>(t));
        ASSERT_EQ(words.size(), 4u);
        for (TextToken* w : words) {
            // Measured before the glyph run is attached, so that a first measuring still to be
            // done can't be what removes it.
            w->widthMetricsInstant();
            w->keepGlyphs(std::make_unique<zarto::sys::central::KeptGlyphs>());
        }
        c.apply(cell, words);
        for (size_t i = 0; i < words.size(); ++i) {
            // Checked before the width is asked for, because asking may itself measure the word.
            // The run has to be gone as a result of the style change.
            EXPECT_EQ(words[i]->keptGlyphs() == nullptr, c.renewed[i]) << "word " << i;
            EXPECT_DOUBLE_EQ(words[i]->widthMetricsInstant(), c.widths[i]) << "word " << i;
        }
    }
}

TEST(VisibleToken, ALineWalkMeasuresEveryLineOfAParagraphInItsFontAsItIsNow) {
    // One paragraph over two lines, "ab cd ef" and "gh ij", where cd and gh
    // share a style of their own at 6 points and the others take the
    // paragraph's font. Laid out, then changed and laid out again: every
    // line's walk must measure in the font the paragraph has now, the
    // second line as the first. Widths: 6 a character at 12 points.
    struct Case {
        const char* change;
        void (*apply)(Cell& cell, ParagToken& parag);
        double widths[5];
    };
    // Two characters at 24 points are 2 * 6 * 2 = 24, and at the shared style's 6 points they are
    // 6. The second and fourth widths therefore stay at 6 in every case.
    const Case cases[] = {
        {"nothing", [](Cell&, ParagToken&) {}, {12, 6, 12, 6, 12}},
        {"the paragraph's size", [](Cell&, ParagToken& p) { p.textStyle33(paragraph("X", 24)); }, {24, 6, 24, 6, 24}},
        {"the cell's size", [](Cell& c, ParagToken&) { c.cellStyle(cellStyle("X", 18)); }, {18, 6, 18, 6, 18}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        TextFixture f;
        Cell& cell = f.cell(0, 0, 300, 100);
        const auto small = fragment("X", 6, TextStyle::WORD_SPACE_UNSET, TextStyle::CHAR_SPACE_UNSET);
        VisibleLine& first = TextFixture::firstLine(cell);
        // Elements of a braced list are evaluated from left to right, so the words join the line
        // in the order ab, cd, ef.
        std::vector<TextToken*> words{&TextFixture::addText(first, u"ab"), &TextFixture::addText(first, u"cd", small),
                                      &TextFixture::addText(first, u"ef")};
        VisibleLine& second = TextFixture::addLine(cell);
        words.push_back(&TextFixture::addText(second, u"gh", small));
        words.push_back(&TextFixture::addText(second, u"ij"));
        // The first layout fills the caches with the old font's measures, which the second one
        // must not reuse for words that take the changed font.
        cell.cachePropagate();
        ParagToken* parag = second.paragHolder();
        ASSERT_NE(parag, nullptr);
        // Adding a line starts no new paragraph, so both lines must name the same holder.
        // Otherwise the change below would reach just one of them.
        ASSERT_EQ(first.paragHolder(), parag);
        c.apply(cell, *parag);
        cell.cachePropagate();
        for (size_t i = 0; i < words.size(); ++i) EXPECT_DOUBLE_EQ(words[i]->edgeW(), c.widths[i]) << "word " << i;
    }
}
