#include "zarto/doc/core/text/PadToken.h"

#include <gtest/gtest.h>

#include "support/ChainChecker.h"
#include "support/TextFixture.h"
#include "zarto/doc/core/text/ParagToken.h"

using namespace zarto::doc::core;
using zarto::test::chainIsSound;
using zarto::test::TextFixture;
using zarto::test::Word;

namespace {

Ref<const ParagStyle> aligned(int32_t code) {
    return ParagStyle::newParagStyle("X", std::nullopt, TextStyle::UNDERLINE_UNSET, code, TextStyle::FONT_SIZE_UNSET,
                                     ParagStyle::LINE_SPACE_UNSET, TextStyle::WORD_SPACE_UNSET,
                                     TextStyle::CHAR_SPACE_UNSET);
}

Ref<const CellStyle> verticallyAligned(int32_t code) {
    return CellStyle::newCellStyle("X", std::nullopt, TextStyle::UNDERLINE_UNSET, ParagStyle::ALIGN_HORZ_UNSET, code,
                                   TextStyle::FONT_SIZE_UNSET, ParagStyle::LINE_SPACE_UNSET,
                                   TextStyle::WORD_SPACE_UNSET, TextStyle::CHAR_SPACE_UNSET);
}

FirstToken& firstTokenOf(const Cell& cell) { return static_cast<FirstToken&>(*cell.textCanvas()->firstToken()); }

}  // namespace

TEST(PadToken, TheLeftPadCarriesTheLinesHorizontalAlignment) {
    struct Case {
        int32_t code;
        std::u16string text;
        double start;
    };
    // The canvas is 98 wide; "ab" is 12, so 86 are free.
    const Case cases[] = {
        {ParagStyle::ALIGN_LEFT, u"ab", 0.0},
        {ParagStyle::ALIGN_JUSTIFY_ALL, u"ab", 0.0},
        {ParagStyle::ALIGN_CENTER, u"ab", 43.0},
        {ParagStyle::ALIGN_RIGHT, u"ab", 86.0},
        // Unset: the cell, then the book (left).
        {ParagStyle::ALIGN_HORZ_UNSET, u"ab", 0.0},
        // Wider than the canvas: never a negative start.
        {ParagStyle::ALIGN_CENTER, u"abcdefghijklmnopqrst", 0.0},
        {ParagStyle::ALIGN_RIGHT, u"abcdefghijklmnopqrst", 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        TextFixture f;
        Cell& cell = f.cell(0, 0, 100, 50);
        VisibleLine& line = TextFixture::firstLine(cell);
        firstTokenOf(cell).textStyle33(aligned(c.code));
        Word& w = TextFixture::addWord(line, c.text);
        EXPECT_DOUBLE_EQ(line.leftPad()->xDyna(), 0.0);
        EXPECT_DOUBLE_EQ(line.leftPad()->x2Dyna(), c.start);
        EXPECT_DOUBLE_EQ(w.xDyna(), c.start);
        // The right pad covers the rest of the line.
        EXPECT_DOUBLE_EQ(line.rightPad()->xDyna(), w.x2Dyna());
        EXPECT_DOUBLE_EQ(line.rightPad()->x2Dyna(), 98.0);
        EXPECT_DOUBLE_EQ(line.leftPad()->availSpaceDyna(), 98.0 - static_cast<double>(c.text.size()) * 6.0);
    }
}

TEST(PadToken, EachCacheWalkMeasuresTheLineEdgesAfresh) {
    // A walk measures the canvas width and the left pad's edge once; the
    // next walk must see a wider cell and a new alignment.
    TextFixture f;
    Cell& cell = f.cell(0, 0, 100, 50);
    VisibleLine& line = TextFixture::firstLine(cell);
    firstTokenOf(cell).textStyle33(aligned(ParagStyle::ALIGN_RIGHT));
    Word& w = TextFixture::addWord(line, u"ab");
    struct Step {
        double cellX2;
        int32_t code;
        double start;  // the word's left edge
        double width;  // the canvas' width
    };
    // "ab" is 12 wide; the canvas is the cell less 2.
    const Step steps[] = {
        {100, ParagStyle::ALIGN_RIGHT, 86.0, 98.0},
        {200, ParagStyle::ALIGN_RIGHT, 186.0, 198.0},
        {200, ParagStyle::ALIGN_CENTER, 93.0, 198.0},
        {150, ParagStyle::ALIGN_LEFT, 0.0, 148.0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.cellX2);
        cell.boundary().x2(step.cellX2);
        firstTokenOf(cell).textStyle33(aligned(step.code));
        cell.cachePropagate();
        EXPECT_DOUBLE_EQ(line.leftPad()->boundary().x2(), step.start);
        EXPECT_DOUBLE_EQ(w.boundary().x(), step.start);
        EXPECT_DOUBLE_EQ(w.boundary().x2(), step.start + 12.0);
        EXPECT_DOUBLE_EQ(line.rightPad()->boundary().x(), step.start + 12.0);
        EXPECT_DOUBLE_EQ(line.rightPad()->boundary().x2(), step.width);
        EXPECT_DOUBLE_EQ(line.boundary().x2(), step.width);
        EXPECT_DOUBLE_EQ(cell.textCanvas()->bottomLine()->boundary().x2(), step.width);
    }
}

TEST(PadToken, TheCellsAlignmentAppliesWhenTheParagraphLeavesItOpen) {
    TextFixture f;
    Cell& cell = f.cell(0, 0, 100, 50);
    cell.cellStyle(CellStyle::newCellStyle("X", std::nullopt, TextStyle::UNDERLINE_UNSET, ParagStyle::ALIGN_RIGHT,
                                           CellStyle::ALIGN_VERT_UNSET, TextStyle::FONT_SIZE_UNSET,
                                           ParagStyle::LINE_SPACE_UNSET, TextStyle::WORD_SPACE_UNSET,
                                           TextStyle::CHAR_SPACE_UNSET));
    VisibleLine& line = TextFixture::firstLine(cell);
    TextFixture::addWord(line, u"ab");
    EXPECT_EQ(line.alignmentHorz(), ParagStyle::ALIGN_RIGHT);
    EXPECT_DOUBLE_EQ(line.leftPad()->x2Dyna(), 86.0);
}

namespace {

// "ab cd" on a first line, "ef" on a second line of the same paragraph.
class CaretThroughPads : public ::testing::Test {
protected:
    void SetUp() override {
        cell = &f.cell(0, 0, 100, 60);
        line1 = &TextFixture::firstLine(*cell);
        ab = &TextFixture::addWord(*line1, u"ab");
        cd = &TextFixture::addWord(*line1, u"cd");
        line2 = &TextFixture::addLine(*cell);
        ef = &TextFixture::addWord(*line2, u"ef");
        cell->cachePropagate();
        ASSERT_TRUE(chainIsSound(*cell));
    }
    TokenRef at(AbsToken& pad) {
        TokenRef ref;
        pad.takeCursorAtLineFormat(ref, 0.0);
        return ref;
    }
    TextFixture f;
    Cell* cell = nullptr;
    VisibleLine* line1 = nullptr;
    VisibleLine* line2 = nullptr;
    Word* ab = nullptr;
    Word* cd = nullptr;
    Word* ef = nullptr;
};

}  // namespace

TEST_F(CaretThroughPads, APadHandsTheCaretToTheNearestTextPositionInItsDirection) {
    FirstToken& first = firstTokenOf(*cell);
    struct Case {
        const char* what;
        AbsToken* pad;
        TokenRef expected;
    };
    const Case cases[] = {
        // Right of a line's text: the end of that line, never the next line.
        {"right pad 1", line1->rightPad(), TokenRef(cd, 2)},
        {"right pad 2", line2->rightPad(), TokenRef(ef, 2)},
        // Left of a paragraph's first line: after its mark.
        {"left pad 1", line1->leftPad(), TokenRef(&first, 1)},
        // Left of a later line: the start of its first word.
        {"left pad 2", line2->leftPad(), TokenRef(ef, 0)},
        {"top pad", cell->textCanvas()->topLine()->topPad(), TokenRef(&first, 1)},
        // Below the text: the end of the canvas' text.
        {"bottom pad", cell->textCanvas()->bottomLine()->bottomPad(), TokenRef(ef, 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(at(*c.pad), c.expected);
    }
}

TEST_F(CaretThroughPads, ALineEndAndTheNextLinesStartAreTwoPositions) {
    // From the end of line 1 rightwards: the right pad passes with 0, the
    // left pad too, and the caret lands at offset 0 of "ef".
    TokenRef ref(cd, 2);
    line1->rightPad()->enterLeftCursor(ref, 1);
    EXPECT_EQ(ref, TokenRef(ef, 0));
    // And back: the end of line 1, not one character before it.
    line2->leftPad()->enterRightCursor(ref, 1);
    EXPECT_EQ(ref, TokenRef(cd, 2));
    // A character step from the right keeps its count through the pads.
    line2->leftPad()->enterRightChar(ref, 1);
    EXPECT_EQ(ref, TokenRef(cd, 1));
}

TEST(PadToken, BottomAndTopPadsOfEmptyCanvasesFindTheTextInTheChain) {
    TextFixture f;
    Cell& upper = f.cell(0, 0, 100, 40);
    Cell& lower = f.cell(0, 50, 100, 90);
    auto link = makeRef<Chain>();
    link->from = &upper;
    link->to = &lower;
    lower.chainIn(link.get());
    upper.chainOut(link);
    upper.chainedOnward(true);
    // The text flowed on entirely: the upper canvas is empty, the lower one
    // holds the chain's first line.
    lower.textCanvas()->removeFirst();
    Tile::link(*upper.textCanvas()->bottomLine(), *lower.textCanvas()->topLine());
    Ref<VisibleLine> moved;
    {
        Ref<VisibleLine> line = VisibleLine::newFirstLine();
        moved = line;
        upper.textCanvas()->topLine()->nextLine()->deleteSelf();
        lower.textCanvas()->addAfter(*lower.textCanvas()->topLine(), std::move(line));
    }
    Word& w = TextFixture::addWord(*moved, u"go");
    ASSERT_TRUE(chainIsSound(upper));
    FirstToken& first = static_cast<FirstToken&>(*moved->leftPad()->next());

    TokenRef ref;
    upper.textCanvas()->bottomLine()->bottomPad()->takeCursorAtLineFormat(ref, 0);
    EXPECT_EQ(ref, TokenRef(&first, 1));
    ref = TokenRef();
    upper.textCanvas()->topLine()->topPad()->takeCursorAtLineFormat(ref, 0);
    EXPECT_EQ(ref, TokenRef(&first, 1));
    // Below the text of the lower canvas: its end.
    ref = TokenRef();
    lower.textCanvas()->bottomLine()->bottomPad()->takeCursorAtLineFormat(ref, 0);
    EXPECT_EQ(ref, TokenRef(&w, 2));
}

TEST(PadToken, PadsAfterTheEndOfTheTextSendTheCaretBackToItsEnd) {
    TextFixture f;
    Cell& upper = f.cell(0, 0, 100, 40);
    Cell& lower = f.cell(0, 50, 100, 90);
    Word& w = TextFixture::addWord(TextFixture::firstLine(upper), u"all");
    auto link = makeRef<Chain>();
    link->from = &upper;
    link->to = &lower;
    lower.chainIn(link.get());
    upper.chainOut(link);
    upper.chainedOnward(true);
    lower.textCanvas()->removeFirst();
    Tile::link(*upper.textCanvas()->bottomLine(), *lower.textCanvas()->topLine());
    ASSERT_TRUE(chainIsSound(upper));
    // The empty lower canvas: its bottom pad and (with alignment giving it
    // a height) its top pad both find the end of the text above.
    lower.cellStyle(verticallyAligned(CellStyle::ALIGN_BOTTOM));
    for (AbsToken* pad : {static_cast<AbsToken*>(lower.textCanvas()->bottomLine()->bottomPad()),
                          static_cast<AbsToken*>(lower.textCanvas()->topLine()->topPad())}) {
        SCOPED_TRACE(pad->shortName());
        TokenRef ref;
        pad->takeCursorAtLineFormat(ref, 0);
        EXPECT_EQ(ref, TokenRef(&w, 3));
    }
}
