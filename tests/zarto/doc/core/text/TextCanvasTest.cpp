#include "zarto/doc/core/text/TextCanvas.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "support/ChainChecker.h"
#include "support/RecordingContext.h"
#include "support/TextFixture.h"
#include "zarto/doc/core/part/Cell.h"
#include "zarto/doc/core/style/GraphStyle.h"
#include "zarto/doc/core/text/ParagToken.h"
#include "zarto/doc/core/text/TwoTokenRef.h"

using namespace zarto::doc::core;
using zarto::test::chainIsSound;
using zarto::test::TextFixture;
using zarto::test::Word;

namespace {

// Joins the two cells into one chain the way chaining does: the links, the
// flag, and the upper bottom line before the lower top line.
void chain(Cell& upper, Cell& lower) {
    auto link = makeRef<Chain>();
    link->from = &upper;
    link->to = &lower;
    lower.chainIn(link.get());
    upper.chainOut(link);
    upper.chainedOnward(true);
    Tile::link(*upper.textCanvas()->bottomLine(), *lower.textCanvas()->topLine());
}

// Parts the two again, links and lines.
void cut(Cell& upper, Cell& lower) {
    lower.chainIn(nullptr);
    upper.chainOut(nullptr);
    upper.chainedOnward(false);
    lower.textCanvas()->topLine()->prev(nullptr);
    upper.textCanvas()->bottomLine()->next(nullptr);
}

}  // namespace

TEST(TextCanvas, NewInstanceHoldsOnlyItsPadLinesWithTheirPadsLinked) {
    Ref<TextCanvas> canvas = TextCanvas::newInstance();
    ASSERT_EQ(canvas->lines().count(), 2);
    EXPECT_EQ(canvas->lines().head().get(), canvas->topLine());
    EXPECT_EQ(canvas->lines().tail().get(), canvas->bottomLine());
    EXPECT_EQ(canvas->topLine()->next().get(), canvas->bottomLine());
    EXPECT_EQ(canvas->topLine()->topPad()->next().get(), canvas->bottomLine()->bottomPad());
    EXPECT_EQ(canvas->bottomLine()->bottomPad()->prev(), canvas->topLine()->topPad());
    EXPECT_EQ(canvas->topLine()->topPad()->parent(), canvas->topLine());
    EXPECT_EQ(canvas->linesHeightSumDyna(), 0.0);
    EXPECT_EQ(canvas->string(), u"");
    EXPECT_TRUE(canvas->isSelfAndAllUpperChainEmpty());
    EXPECT_EQ(canvas->firstToken(), nullptr);
}

TEST(TextCanvas, ABrandNewCellHoldsTopLineOneParagraphLineAndBottomLine) {
    TextFixture f;
    Cell& cell = f.cell(10, 20, 110, 70);
    ASSERT_TRUE(chainIsSound(cell));
    const TextCanvas& canvas = *cell.textCanvas();
    ASSERT_EQ(canvas.lines().count(), 3);
    auto* line = dynamic_cast<VisibleLine*>(canvas.topLine()->nextLine());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->nextLine(), canvas.bottomLine());
    // Left pad, first token, right pad.
    ASSERT_EQ(line->tokens().count(), 3);
    EXPECT_EQ(line->firstToken(), line->leftPad());
    EXPECT_EQ(line->lastToken(), line->rightPad());
    auto* first = dynamic_cast<FirstToken*>(line->leftPad()->next().get());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->next().get(), line->rightPad());
    EXPECT_EQ(first->textStyle().get(), ParagStyle::nullStyle().get());
    EXPECT_EQ(canvas.firstToken(), first);
    EXPECT_TRUE(canvas.isEmptyWithFirst());
    EXPECT_FALSE(canvas.isSelfAndAllUpperChainEmpty());
    // The token chain: top pad, left pad, first token, right pad, bottom pad.
    const std::vector<std::string_view> kinds = {"TP", "LP", "FT", "RP", "BP"};
    std::vector<std::string_view> seen;
    for (const Tile* t = canvas.topLine()->topPad(); t; t = t->next().get()) seen.push_back(t->tinyName());
    EXPECT_EQ(seen, kinds);
}

TEST(TextCanvas, EditsKeepBothChainsSound) {
    TextFixture f;
    Cell& cell = f.cell(0, 0, 200, 100);
    VisibleLine& first = TextFixture::firstLine(cell);
    Word& hello = TextFixture::addWord(first, u"hello");
    VisibleLine& second = TextFixture::addLine(cell);
    Word& a = TextFixture::addWord(second, u"a");
    TextFixture::addWord(second, u"b");
    VisibleLine& third = TextFixture::addLine(cell);
    Word& lone = TextFixture::addWord(third, u"lone");
    ASSERT_TRUE(chainIsSound(cell));
    EXPECT_EQ(cell.textCanvas()->string(), u"helloablone");

    // A line inserted in the middle.
    Ref<VisibleLine> inserted = VisibleLine::newLine();
    VisibleLine& mid = *inserted;
    cell.textCanvas()->addAfter(second, std::move(inserted));
    TextFixture::addWord(mid, u"mid");
    ASSERT_TRUE(chainIsSound(cell));
    EXPECT_EQ(cell.textCanvas()->string(), u"helloabmidlone");

    // A token's deletion that leaves its line empty takes the line too.
    lone.deleteSelf();
    ASSERT_TRUE(chainIsSound(cell));
    EXPECT_EQ(cell.textCanvas()->lines().count(), 5);
    EXPECT_EQ(mid.nextLine(), cell.textCanvas()->bottomLine());
    // One that leaves a token behind keeps it.
    a.deleteSelf();
    ASSERT_TRUE(chainIsSound(cell));
    EXPECT_EQ(second.parent(), cell.textCanvas());
    EXPECT_EQ(cell.textCanvas()->string(), u"hellobmid");

    // A token inserted before a line's right pad is its last visible token.
    auto tail = makeRef<Word>(u"tail");
    tail->insertYourselfBefore(*first.rightPad(), first);
    ASSERT_TRUE(chainIsSound(cell));
    EXPECT_EQ(first.rightPad()->prev(), tail.get());
    EXPECT_EQ(hello.next().get(), tail.get());
    EXPECT_EQ(first.lastToken(), first.rightPad());

    // removeFirst takes the first line and the chain stays whole (the first
    // token goes with it, so the first visible token is now a word).
    cell.textCanvas()->removeFirst();
    EXPECT_EQ(cell.textCanvas()->topLine()->nextLine(), &second);
    EXPECT_EQ(cell.textCanvas()->topLine()->topPad()->next().get(), second.leftPad());
}

TEST(TextCanvas, ChainedCanvasesFormOneLineChainAndOneTokenChain) {
    TextFixture f;
    Cell& upper = f.cell(0, 0, 100, 40);
    Cell& lower = f.cell(0, 50, 100, 90);
    Word& end = TextFixture::addWord(TextFixture::firstLine(upper), u"end");
    // The lower cell's own first line goes when it is chained.
    lower.textCanvas()->removeFirst();
    chain(upper, lower);
    VisibleLine& more = TextFixture::addLine(lower);
    Word& start = TextFixture::addWord(more, u"start");
    ASSERT_TRUE(chainIsSound(upper));
    ASSERT_TRUE(chainIsSound(lower));

    EXPECT_EQ(upper.textCanvas()->bottomLine()->next().get(), lower.textCanvas()->topLine());
    EXPECT_EQ(upper.textCanvas()->bottomLine()->bottomPad()->next().get(), lower.textCanvas()->topLine()->topPad());
    EXPECT_EQ(end.nextVisToken(), &start);
    EXPECT_EQ(start.prevVisToken(), &end);
    EXPECT_EQ(start.nextVisToken(), nullptr);
    EXPECT_TRUE(end.proceeds(start));
    EXPECT_FALSE(start.proceeds(end));
    EXPECT_EQ(more.paragHolder(), upper.textCanvas()->firstToken());
    EXPECT_EQ(lower.textCanvas()->firstCanvas(), upper.textCanvas());
    EXPECT_EQ(upper.textCanvas()->lastCanvas(), lower.textCanvas());
    EXPECT_EQ(upper.textCanvas()->nextCanvas(), lower.textCanvas());
    EXPECT_EQ(lower.textCanvas()->prevCanvas(), upper.textCanvas());
    // Only the canvas' own text is its string.
    EXPECT_EQ(upper.textCanvas()->string(), u"end");
    EXPECT_EQ(lower.textCanvas()->string(), u"start");

    // An empty canvas after a full one: empty together with the canvases
    // above only when they are empty too.
    more.deleteSelf();
    ASSERT_TRUE(chainIsSound(upper));
    EXPECT_FALSE(lower.textCanvas()->isSelfAndAllUpperChainEmpty());
}

TEST(TextCanvas, LinesFindTheirParagraphAgainWhenTheChainBeforeThemIsJoinedOrCut) {
    // The lines of a canvas without a paragraph start of its own learn, when
    // asked, that none stands above them; joined after a paragraph, over
    // empty canvases or none, they belong to it, and cut off again to none.
    for (int empties = 0; empties <= 2; ++empties) {
        SCOPED_TRACE(empties);
        TextFixture f;
        Cell& upper = f.cell(0, 0, 100, 40);
        TextFixture::addWord(TextFixture::firstLine(upper), u"end");
        std::vector<Cell*> between;
        for (int i = 0; i < empties; ++i) {
            between.push_back(&f.cell(0, 50.0 * (i + 1), 100, 50.0 * (i + 1) + 40));
            between.back()->textCanvas()->removeFirst();
        }
        Cell& lower = f.cell(0, 50.0 * (empties + 1), 100, 50.0 * (empties + 1) + 40);
        lower.textCanvas()->removeFirst();
        VisibleLine& start = TextFixture::addLine(lower);
        TextFixture::addWord(start, u"start");
        VisibleLine& more = TextFixture::addLine(lower);
        TextFixture::addWord(more, u"more");
        Cell* next = &lower;
        for (auto it = between.rbegin(); it != between.rend(); ++it) {
            chain(**it, *next);
            next = *it;
        }
        const ParagToken* none = nullptr;
        EXPECT_EQ(more.paragHolder(), none);
        EXPECT_EQ(start.paragHolder(), none);

        chain(upper, *next);
        ASSERT_TRUE(chainIsSound(upper));
        const VisibleToken* first = upper.textCanvas()->firstToken();
        EXPECT_EQ(more.paragHolder(), first);
        EXPECT_EQ(start.paragHolder(), first);

        cut(upper, *next);
        EXPECT_EQ(more.paragHolder(), none);
        EXPECT_EQ(start.paragHolder(), none);
    }
}

TEST(TextCanvas, ACloneHasItsOwnLinesAndTokensAndNoLinkToOtherCanvases) {
    TextFixture f;
    Cell& upper = f.cell(0, 0, 100, 40);
    Cell& lower = f.cell(0, 50, 100, 90);
    TextFixture::addWord(TextFixture::firstLine(upper), u"one");
    TextFixture::addWord(TextFixture::addLine(upper), u"two");
    chain(upper, lower);
    upper.textCanvas()->bottomLine()->linePushedIn = true;

    Ref<TextCanvas> copy = cloneOf(*upper.textCanvas());
    ASSERT_EQ(copy->lines().count(), upper.textCanvas()->lines().count());
    EXPECT_NE(copy->topLine(), upper.textCanvas()->topLine());
    EXPECT_NE(copy->bottomLine(), upper.textCanvas()->bottomLine());
    EXPECT_EQ(copy->bottomLine()->next(), nullptr);
    EXPECT_EQ(copy->bottomLine()->bottomPad()->next(), nullptr);
    EXPECT_FALSE(copy->bottomLine()->anyChangeFlag());
    EXPECT_EQ(copy->string(), u"onetwo");
    int tokens = 0;
    for (const Tile* t = copy->topLine()->topPad(); t; t = t->next().get()) {
        ++tokens;
        EXPECT_NE(t->parent(), nullptr);
    }
    EXPECT_EQ(tokens, 1 + 4 + 3 + 1);
    // Editing the copy leaves the source alone.
    TextFixture::addWord(static_cast<VisibleLine&>(*copy->topLine()->nextLine()), u"!");
    EXPECT_EQ(copy->string(), u"one!two");
    EXPECT_EQ(upper.textCanvas()->string(), u"onetwo");
}

namespace {
// A 100 x 50 cell at (10, 10) with an outline of the given thickness,
// chained on to a second cell when asked.
Cell& outlinedCell(TextFixture& f, double thickness, bool chained) {
    Cell& cell = f.cell(10, 10, 110, 60);
    cell.graphStyle(GraphStyle::newGraphStyle(std::nullopt, std::nullopt, thickness, 1.0));
    if (chained) cell.chainTo(f.cell(10, 100, 110, 150));
    return cell;
}
}  // namespace

TEST(TextCanvas, ABoundaryLiesInsideTheOutlineAndIsUnboundedUnlessTextFlowsOn) {
    struct Case {
        double thickness;
        bool chained;
        double x, y, w, h, x2, y2;
    };
    const Case cases[] = {
        {2.0, true, 1.0, 1.0, 98.0, 48.0, 99.0, 49.0},
        {0.0, true, 0.0, 0.0, 100.0, 50.0, 100.0, 50.0},
        {2.0, false, 1.0, 1.0, 98.0, 1e101 - 2.0, 99.0, 1e101},
        // An outline thicker than the cell: no negative extent.
        {300.0, true, 150.0, 150.0, 0.0, 0.0, 150.0, 150.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.thickness);
        TextFixture f;
        Cell& cell = outlinedCell(f, c.thickness, c.chained);
        const Boundary& b = cell.textCanvas()->boundary();
        EXPECT_DOUBLE_EQ(b.x(), c.x);
        EXPECT_DOUBLE_EQ(b.y(), c.y);
        EXPECT_DOUBLE_EQ(b.w(), c.w);
        EXPECT_DOUBLE_EQ(b.h(), c.h);
        EXPECT_DOUBLE_EQ(b.x2(), c.x2);
        EXPECT_DOUBLE_EQ(b.y2(), c.y2);
        double ox = -1.0;
        double oy = -1.0;
        b.origin(ox, oy);  // what the canvas pushes for its lines
        EXPECT_DOUBLE_EQ(ox, c.x);
        EXPECT_DOUBLE_EQ(oy, c.y);
    }
}

// The bare corners the paint walk measures a canvas by: half the cell's
// line in from its outline, unbounded below unless text flows on; none for a
// canvas without a cell.
TEST(TextCanvas, ItsBareCornersAreItsEdges) {
    struct Case {
        double thickness;
        bool chained;
        double x, y, x2, y2;
    };
    const Case cases[] = {
        {2.0, true, 1.0, 1.0, 99.0, 49.0},
        {0.5, false, 0.25, 0.25, 99.75, 1e101},
        {300.0, true, 150.0, 150.0, 150.0, 150.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.thickness);
        TextFixture f;
        Cell& cell = outlinedCell(f, c.thickness, c.chained);
        const RectEdges e = cell.textCanvas()->boundary().extentCorners();
        EXPECT_EQ(e.x, c.x);
        EXPECT_EQ(e.y, c.y);
        EXPECT_EQ(e.x2, c.x2);
        EXPECT_EQ(e.y2, c.y2);
    }
    const Ref<TextCanvas> alone = TextCanvas::newInstance();
    const RectEdges e = alone->boundary().extentCorners();
    EXPECT_EQ(e.x, 0.0);
    EXPECT_EQ(e.y, 0.0);
    EXPECT_EQ(e.x2, 0.0);
    EXPECT_EQ(e.y2, 0.0);
}

// The walk asks a canvas's pair and origin on behalf of the canvas it
// paints; asked on behalf of another canvas, the boundary still answers from
// its own cell. Not a frame's thickness on the stack: a display scale of 2.
TEST(TextCanvas, ItsPairAndOriginComeFromItsOwnCellWhoeverAsks) {
    TextFixture f;
    Cell& cell = outlinedCell(f, 2.0, true);
    Cell& otherCell = outlinedCell(f, 10.0, true);
    const TextCanvas& canvas = *cell.textCanvas();
    const TextCanvas& other = *otherCell.textCanvas();
    MatrixStack s;
    s.scalePre(2.0);
    for (const TextCanvas* holder : {&canvas, &other}) {
        SCOPED_TRACE(holder == &canvas ? "asked by its canvas" : "asked by another canvas");
        double ox = -1.0;
        double oy = -1.0;
        const InnerAndOuterRectPair io =
            canvas.boundary().rectInnerAndOuterNormDispAndOrigin(*holder, Transform::measureTransform(), s, ox, oy);
        // (1, 1, 99, 49) on the form, doubled.
        EXPECT_EQ(io.outer.x, 2.0);
        EXPECT_EQ(io.outer.y, 2.0);
        EXPECT_EQ(io.outer.x2, 198.0);
        EXPECT_EQ(io.outer.y2, 98.0);
        EXPECT_EQ(io.inner.x, 2.0);
        EXPECT_EQ(io.inner.y2, 98.0);
        EXPECT_TRUE(io.ordered);
        EXPECT_EQ(ox, 1.0);
        EXPECT_EQ(oy, 1.0);
    }
}

// Lines of 12 (one word each at the book's 12 points) in a 100 x 60 cell
// with a 2-point outline: the canvas is 98 wide.
class LineFrame : public ::testing::Test {
protected:
    void SetUp() override {
        cell = &f.cell(0, 0, 100, 60);
        TextFixture::addWord(TextFixture::firstLine(*cell), u"ab");
        TextFixture::addWord(TextFixture::addLine(*cell), u"cd");
    }
    void align(int32_t code) {
        cell->cellStyle(CellStyle::newCellStyle("X", std::nullopt, TextStyle::UNDERLINE_UNSET,
                                                ParagStyle::ALIGN_HORZ_UNSET, code, TextStyle::FONT_SIZE_UNSET,
                                                ParagStyle::LINE_SPACE_UNSET, TextStyle::WORD_SPACE_UNSET,
                                                TextStyle::CHAR_SPACE_UNSET));
        cell->cachePropagate();
    }
    AbsLine* line(int i) const {
        AbsLine* l = cell->textCanvas()->topLine();
        for (int k = 0; k < i; ++k) l = l->nextLine();
        return l;
    }
    TextFixture f;
    Cell* cell = nullptr;
};

TEST_F(LineFrame, VerticalAlignmentShiftsTheWholeLineFrame) {
    struct Case {
        int32_t code;
        double top;
    };
    // Text 24 high in a frame 60 high: 36 of room.
    const Case cases[] = {{CellStyle::ALIGN_TOP, 0.0},
                          {CellStyle::ALIGN_VERT_CENTER, -18.0},
                          {CellStyle::ALIGN_BOTTOM, -36.0},
                          {CellStyle::ALIGN_VERT_UNSET, 0.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        align(c.code);
        EXPECT_DOUBLE_EQ(cell->textCanvas()->topLine()->yDyna(), c.top);
        // The lines themselves keep their places in the frame.
        EXPECT_DOUBLE_EQ(line(1)->boundary().y(), 0.0);
        EXPECT_DOUBLE_EQ(line(2)->boundary().y(), 12.0);
        // The canvas' second translation moves them down by the band.
        MatrixStack stack;
        cell->textCanvas()->setTransformChild(stack);
        EXPECT_EQ(stack.top(), 2);
        const PointDouble p = stack.point(0, 0);
        EXPECT_DOUBLE_EQ(p.x(), 1.0);
        EXPECT_DOUBLE_EQ(p.y(), 1.0 - c.top);
        cell->textCanvas()->resetTransformChild(stack);
        EXPECT_EQ(stack.top(), 0);
    }
}

TEST_F(LineFrame, AnOverfullCentredCellStartsItsTextAtTheTop) {
    for (int i = 0; i < 6; ++i) TextFixture::addWord(TextFixture::addLine(*cell), u"x");
    align(CellStyle::ALIGN_VERT_CENTER);
    EXPECT_LT(cell->availableSpaceDyna(), 0.0);
    EXPECT_DOUBLE_EQ(cell->textCanvas()->topLine()->yDyna(), 0.0);
}

TEST_F(LineFrame, FindLineAnswersTheUpperLineAtASharedBorderAndThePadLinesAroundTheText) {
    align(CellStyle::ALIGN_BOTTOM);
    const TextCanvas& canvas = *cell->textCanvas();
    struct Case {
        double y;
        const AbsLine* line;
    };
    const Case cases[] = {
        {-36.0, line(0)},  // the band above the text is the top line's
        {-0.5, line(0)},
        {0.0, line(0)},  // the border of the top line and the first line: the upper one
        {6.0, line(1)},
        {12.0, line(1)},  // the border of the two text lines: the upper one
        {12.0 + 2e-11, line(2)},
        {30.0, canvas.bottomLine()},
        {1e50, canvas.bottomLine()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        EXPECT_EQ(canvas.findLine(c.y), c.line);
    }
    EXPECT_EQ(canvas.findToken(3, -10), canvas.topLine()->topPad());
    EXPECT_EQ(canvas.findToken(3, 500), canvas.bottomLine()->bottomPad());

    // With top alignment the top line has no height and is never found.
    align(CellStyle::ALIGN_TOP);
    EXPECT_EQ(canvas.findLine(0.0), line(1));
    EXPECT_EQ(canvas.findLine(-0.5), nullptr);
}

TEST_F(LineFrame, OnlyCachedRectanglesAreHitTestedWhileDynaValuesFollowAtOnce) {
    align(CellStyle::ALIGN_TOP);
    auto& first = static_cast<VisibleLine&>(*line(1));
    Word& ab = static_cast<Word&>(*first.leftPad()->next()->next());
    EXPECT_DOUBLE_EQ(ab.boundary().x2(), 12.0);
    // A word added in front: the Dyna values move at once, the cache does not.
    Ref<Word> front = makeRef<Word>(u"zzzz");
    Word& z = *front;
    first.addAfter(*first.firstToken()->next(), std::move(front));
    EXPECT_DOUBLE_EQ(ab.x2Dyna(), 36.0);
    EXPECT_DOUBLE_EQ(ab.boundary().x2(), 12.0);
    EXPECT_EQ(first.findToken(6.0), &ab);
    EXPECT_DOUBLE_EQ(z.boundary().w(), 0.0);
    // After caching the new places are hit.
    cell->cachePropagate();
    EXPECT_EQ(first.findToken(6.0), &z);
    EXPECT_EQ(first.findToken(30.0), &ab);
}

TEST_F(LineFrame, ALineAtOrBelowTheInnerHeightIsObscured) {
    align(CellStyle::ALIGN_TOP);
    // Inner height 58: the fifth line (48..60) starts above it, the sixth at 60.
    for (int i = 0; i < 4; ++i) TextFixture::addWord(TextFixture::addLine(*cell), u"x");
    cell->cachePropagate();
    EXPECT_FALSE(line(1)->isObsecured());
    EXPECT_FALSE(line(5)->isObsecured());
    EXPECT_TRUE(line(6)->isObsecured());
    EXPECT_DOUBLE_EQ(line(6)->boundary().y(), 60.0);
}

TEST(TextCanvas, TheChainCheckerSeesABrokenLinkAParentOrAMissingPad) {
    TextFixture f;
    Cell& cell = f.cell(0, 0, 100, 40);
    VisibleLine& line = TextFixture::firstLine(cell);
    Word& w = TextFixture::addWord(line, u"w");
    ASSERT_TRUE(chainIsSound(cell));

    Tile* before = w.prev();
    w.prevField(nullptr);
    EXPECT_FALSE(chainIsSound(cell));
    w.prevField(before);
    ASSERT_TRUE(chainIsSound(cell));

    w.parent(cell.textCanvas());
    EXPECT_FALSE(chainIsSound(cell));
    w.parent(&line);
    ASSERT_TRUE(chainIsSound(cell));

    // The right pad's link into the bottom line cut.
    Ref<Tile> after = line.rightPad()->next();
    line.rightPad()->nextField(nullptr);
    EXPECT_FALSE(chainIsSound(cell));
    line.rightPad()->nextField(after);
    EXPECT_TRUE(chainIsSound(cell));
}

TEST(TextCanvas, ATilesDebugLineEndsWithItsLinks) {
    TextFixture f;
    Cell& cell = f.cell(0, 0, 100, 40);
    const TopPad& top = *cell.textCanvas()->topLine()->topPad();
    const VisibleLine& line = TextFixture::firstLine(cell);
    const LeftPad& left = *line.leftPad();
    const BottomPad& bottom = *cell.textCanvas()->bottomLine()->bottomPad();
    auto post = [](const Tile& t) {
        zarto::sys::util::TabbedStream s;
        t.printPost(s);
        return s.toString();
    };
    const std::string id = std::to_string(top.oid());
    EXPECT_EQ(post(top), "[NULL <- [* " + id + " *]-> " + std::to_string(left.oid()) + "]");
    EXPECT_EQ(post(left),
              "[" + id + " <-[* " + std::to_string(left.oid()) + " *]-> " + std::to_string(left.next()->oid()) + "]");
    EXPECT_EQ(post(bottom),
              "[" + std::to_string(bottom.prev()->oid()) + " <-[* " + std::to_string(bottom.oid()) + " *]-> NULL");
}

TEST(TextCanvas, APastedUpperCellJoinsItsTextToTheCellItFlowsInto) {
    TextFixture f;
    Cell& upper = f.cell(0, 0, 100, 40);
    Cell& lower = f.cell(0, 50, 100, 90);
    lower.textCanvas()->removeFirst();
    chain(upper, lower);
    // As the clipboard leaves it: the line and token chains cut at the border.
    upper.textCanvas()->bottomLine()->next(nullptr);
    lower.textCanvas()->topLine()->prev(nullptr);
    EXPECT_EQ(upper.textCanvas()->bottomLine()->bottomPad()->next(), nullptr);
    const int32_t linkId = upper.chainOut()->oid();
    upper.postSerialize();
    EXPECT_EQ(upper.chainOut()->oid(), linkId + 100000000);
    EXPECT_EQ(upper.chainOut()->fromId, upper.uuid());
    EXPECT_EQ(upper.textCanvas()->bottomLine()->next().get(), lower.textCanvas()->topLine());
    EXPECT_EQ(upper.textCanvas()->bottomLine()->bottomPad()->next().get(), lower.textCanvas()->topLine()->topPad());
    EXPECT_TRUE(chainIsSound(upper));
}

// A line's cached rectangle that someone else holds (an undo record, a
// caller that asked for the live rectangle) keeps the values it had when the
// layout is cached again; the line itself follows the new layout.
TEST(TextCanvas, CachingAgainLeavesABoundaryOrRectangleHeldElsewhereAsItWas) {
    for (const bool keepRectOnly : {false, true}) {
        SCOPED_TRACE(keepRectOnly ? "rectangle kept" : "boundary kept");
        Ref<Cell> cell = Cell::brandNew(0, 0, 100, 50);
        cell->cachePropagate();
        AbsLine* line = cell->textCanvas()->topLine()->nextLine();
        ASSERT_NE(line, nullptr);
        const double before = line->boundary().x2();
        EXPECT_EQ(before, cell->textCanvas()->boundary().w());
        Ref<Boundary> keptBoundary = keepRectOnly ? nullptr : line->boundaryRef();
        Ref<RectDouble> keptRect = line->boundary().rect();

        cell->boundary().x2(160);
        cell->cachePropagate();
        const double widened = cell->textCanvas()->boundary().w();
        ASSERT_NE(widened, before);
        EXPECT_EQ(line->boundary().x2(), widened);
        EXPECT_EQ(line->boundary().w(), widened - line->boundary().x());
        EXPECT_EQ(keptRect->x2, before);
        if (keptBoundary) {
            EXPECT_EQ(keptBoundary->x2(), before);
        }

        // Held by the line alone, the cache follows every new layout.
        keptBoundary = nullptr;
        keptRect = nullptr;
        cell->boundary().x2(130);
        cell->cachePropagate();
        EXPECT_EQ(line->boundary().x2(), cell->textCanvas()->boundary().w());
        EXPECT_EQ(line->boundary().w(), line->boundary().x2() - line->boundary().x());
    }
}

// Boundaries of lines and pads held elsewhere stay readable after their
// cell has gone: the one a line replaced when it was cached again while the
// old one was held, and the one it had last.
TEST(TextCanvas, BoundariesOfLinesAndPadsHeldElsewhereOutliveTheirCell) {
    Ref<Cell> cell = Cell::brandNew(0, 0, 100, 50);
    cell->cachePropagate();
    AbsLine* line = cell->textCanvas()->topLine()->nextLine();
    ASSERT_NE(line, nullptr);
    Ref<Boundary> replaced = line->boundaryRef();
    const double before = replaced->x2();
    cell->boundary().x2(160);
    cell->cachePropagate();
    Ref<Boundary> last = line->boundaryRef();
    ASSERT_NE(last, replaced);
    const double widened = last->x2();
    ASSERT_NE(widened, before);
    Ref<Boundary> pad = cell->textCanvas()->topLine()->topPad()->boundaryRef();
    const RectDouble padBefore = pad->extent();

    cell = nullptr;
    EXPECT_EQ(replaced->x2(), before);
    EXPECT_EQ(last->x2(), widened);
    EXPECT_EQ(last->parent(), nullptr);
    EXPECT_EQ(pad->x(), padBefore.x);
    EXPECT_EQ(pad->y(), padBefore.y);
    EXPECT_EQ(pad->x2(), padBefore.x2);
    EXPECT_EQ(pad->y2(), padBefore.y2);
    last->x2(widened + 1);
    EXPECT_EQ(last->w(), widened + 1 - last->x());
    EXPECT_EQ(replaced->x2(), before);
}

// A line's bottom is the bottom of the line above plus its own height, the
// lines stacking down from the top one: the bits depend on that order.
// Heights with a line spacing of 0.1 make a sum from the nearest line up come
// out different on the fourth line.
TEST(TextCanvas, CachedLineEdgesStackDownFromTheTopLineAndFollowAChangedHeight) {
    TextFixture f;
    Cell& cell = f.cell(0, 0, 100, 400);
    cell.cellStyle(CellStyle::newCellStyle("Tinos", std::nullopt, TextStyle::UNDERLINE_UNSET, ParagStyle::ALIGN_LEFT,
                                           CellStyle::ALIGN_VERT_UNSET, 12, 0.1, 0.0, 0.0));
    auto sized = [](double size) {
        return FragmentStyle::newFragmentStyle("Tinos", std::nullopt, TextStyle::UNDERLINE_UNSET, size,
                                               TextStyle::WORD_SPACE_UNSET, TextStyle::CHAR_SPACE_UNSET);
    };
    VisibleLine* lines[4] = {&TextFixture::firstLine(cell), nullptr, nullptr, nullptr};
    for (int i = 1; i < 4; ++i) lines[i] = &TextFixture::addLine(cell);
    Word* words[4] = {};
    for (int i = 0; i < 4; ++i) words[i] = &TextFixture::addWord(*lines[i], u"ab", sized(10.0 + 2 * i));

    for (const bool changed : {false, true}) {
        SCOPED_TRACE(changed ? "second line taller" : "as made");
        if (changed) words[1]->textStyle(sized(20.0));
        cell.cachePropagate();
        double h[4];
        for (int i = 0; i < 4; ++i) h[i] = lines[i]->maxTokenHeightDyna();
        EXPECT_DOUBLE_EQ(h[1], changed ? 20.1 : 12.1);
        // Each bottom is the one above plus the line's height, in that
        // order; the sum the other way round differs in its last bit here.
        const double bottoms[4] = {h[0], h[0] + h[1], (h[0] + h[1]) + h[2], ((h[0] + h[1]) + h[2]) + h[3]};
        if (!changed) {
            ASSERT_NE(bottoms[3], ((h[3] + h[2]) + h[1]) + h[0]);
        }
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(lines[i]->boundary().y(), i == 0 ? 0.0 : bottoms[i - 1]);
            EXPECT_EQ(lines[i]->boundary().y2(), bottoms[i]);
            EXPECT_EQ(lines[i]->y2Dyna(), bottoms[i]);
            EXPECT_EQ(words[i]->boundary().y2(), bottoms[i] - (i == 0 ? 0.0 : bottoms[i - 1]));
        }
        EXPECT_EQ(cell.textCanvas()->bottomLine()->boundary().y(), bottoms[3]);
        EXPECT_EQ(cell.textCanvas()->linesHeightSumDyna(), ((h[0] + h[1]) + h[2]) + h[3]);
    }
}

// The canvas passes by lines that paint nothing; a line of no area still
// shows the eye-helper band and the caret, and a line with area paints its
// tokens.
TEST(TextCanvas, ALineOfNoAreaStillShowsTheEyeHelperBandAndTheCaret) {
    TextFixture f;
    Cell& cell = f.cell(0, 0, 100, 40);
    VisibleLine& line = TextFixture::firstLine(cell);
    Word& ab = TextFixture::addWord(line, u"ab");
    TextFixture::addText(line, u"cd");
    cell.cachePropagate();
    TextCanvas& canvas = *cell.textCanvas();
    const zarto::doc::supp::ZrtColor eyeBand(204, 204, 255, 255);
    const zarto::doc::supp::ZrtColor caretBar(255, 170, 170, 255);
    const RectDouble clip(-1e6, -1e6, 1e6, 1e6);
    enum class On { Nothing, EyeOnText, EyeOnTop, EyeOnBottom, CaretOnText };
    struct Case {
        const char* what;
        bool flat;  // the text line and the bottom line squeezed to no height
        On on;
        std::vector<std::string> calls;
        std::vector<zarto::doc::supp::ZrtColor> fills;
    };
    const std::vector<std::string> bare = {"setTransformChild Canvas", "resetTransformChild Canvas"};
    const std::vector<std::string> band = {"setTransformChild Canvas", "fillRect", "resetTransformChild Canvas"};
    const Case cases[] = {
        {"nothing on a flat line", true, On::Nothing, bare, {}},
        {"eye-helper on the flat line", true, On::EyeOnText, band, {eyeBand}},
        {"eye-helper on the top line", true, On::EyeOnTop, band, {eyeBand}},
        {"eye-helper on the bottom line", true, On::EyeOnBottom, band, {eyeBand}},
        {"caret on the flat line", true, On::CaretOnText, band, {caretBar}},
        // Both have area: the text line draws its run; its tokens and the
        // pads hold nothing, so they place no level of their own.
        {"lines with area",
         false,
         On::Nothing,
         {"setTransformChild Canvas", "setTransformChild VisibleLine", "drawString", "resetTransformChild VisibleLine",
          "setTransformChild BottomLine", "resetTransformChild BottomLine", "resetTransformChild Canvas"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cell.cachePropagate();
        if (c.flat) {
            line.boundary().y2(line.boundary().y());
            canvas.bottomLine()->boundary().y2(canvas.bottomLine()->boundary().y());
        }
        zarto::test::RecordingContext gc;
        TwoTokenRef caret(TokenRef(&ab, 1), TokenRef(&ab, 1));
        if (c.on == On::EyeOnText) gc.eyeHelperLine(&line);
        if (c.on == On::EyeOnTop) gc.eyeHelperLine(canvas.topLine());
        if (c.on == On::EyeOnBottom) gc.eyeHelperLine(canvas.bottomLine());
        if (c.on == On::CaretOnText) {
            gc.twoRef(&caret);
            gc.caretToken(&ab);
        }
        canvas.paintChildren(gc, clip);
        std::vector<std::string> calls;
        for (const std::string& call : gc.calls)
            if (call.rfind("setTransformChild", 0) == 0 || call.rfind("resetTransformChild", 0) == 0 ||
                call == "fillRect" || call == "drawString")
                calls.push_back(call);
        EXPECT_EQ(calls, c.calls);
        std::vector<zarto::doc::supp::ZrtColor> fills;
        for (const auto& [r, color] : gc.formFills) fills.push_back(color);
        EXPECT_EQ(fills, c.fills);
    }
}

// A repainted band draws the words of the lines it reaches and no other;
// the eye-helper band is still asked for on a line outside it (the clip
// keeps its pixels away), and so is the caret.
TEST(TextCanvas, ARepaintedBandDrawsOnlyTheLinesItReaches) {
    TextFixture f;
    Cell& cell = f.cell(0, 0, 100, 100);
    VisibleLine& first = TextFixture::firstLine(cell);
    TextFixture::addText(first, u"one");
    VisibleLine& second = TextFixture::addLine(cell);
    TextFixture::addText(second, u"two");
    VisibleLine& third = TextFixture::addLine(cell);
    TextToken& three = TextFixture::addText(third, u"three");
    cell.cachePropagate();
    TextCanvas& canvas = *cell.textCanvas();
    // Each line's display rectangle, under the canvas's own level.
    MatrixStack stack;
    canvas.setTransformChild(stack);
    auto shown = [&stack](const AbsLine& l) { return stack.edgesProper(l.boundary().extentCorners()).rect(); };
    const RectDouble one = shown(first), two = shown(second);
    canvas.resetTransformChild(stack);
    ASSERT_GT(two.h, 0.0);
    ASSERT_DOUBLE_EQ(one.y2, two.y);
    // A band kept a quarter of a line away from the lines around it.
    const double in = two.h / 4;
    const RectDouble all(-1e6, -1e6, 1e6, 1e6), middle(two.x, two.y + in, two.x2, two.y2 - in);
    TwoTokenRef caret(TokenRef(&three, 1), TokenRef(&three, 1));
    struct Case {
        const char* what;
        RectDouble clip;
        AbsLine* eye;
        bool caretOnThird;
        std::vector<std::u16string> drawn;
        size_t fills;
    };
    const Case cases[] = {
        {"the whole canvas", all, nullptr, false, {u"one", u"two", u"three"}, 0},
        {"inside the middle line", middle, nullptr, false, {u"two"}, 0},
        {"across the first two lines",
         RectDouble(one.x, one.y + in, one.x2, two.y2 - in),
         nullptr,
         false,
         {u"one", u"two"},
         0},
        {"the middle line, the mark on the first", middle, &first, false, {u"two"}, 1},
        {"the middle line, the caret on the third", middle, nullptr, true, {u"two"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        zarto::test::RecordingContext gc;
        if (c.eye) gc.eyeHelperLine(c.eye);
        if (c.caretOnThird) {
            gc.twoRef(&caret);
            gc.caretToken(&three);
        }
        canvas.paintChildren(gc, c.clip);
        std::vector<std::u16string> drawn;
        for (const auto& d : gc.strings) drawn.push_back(d.text);
        EXPECT_EQ(drawn, c.drawn);
        EXPECT_EQ(gc.formFills.size(), c.fills);
    }
}

namespace {
// A canvas boundary of a derived kind whose pair has no area: the canvas
// paints nothing inside it.
class NoAreaCanvasBoundary : public TextCanvasBoundary {
public:
    InnerAndOuterRectPair rectInnerAndOuterNormDispAndOrigin(const Block&, const Transform&, const MatrixStack&,
                                                             double& ox, double& oy) const override {
        ox = oy = 0.0;
        const RectEdges none(5.0, 5.0, 5.0, 5.0);
        return {none, none, 0.0, 0.0, true};
    }
};

// A line boundary of a derived kind that counts the question and cannot
// tell (so the line is visited, and its visit ends after its measure).
class CountingLineBoundary : public RectBoundary {
public:
    using RectBoundary::RectBoundary;
    mutable int asked = 0;
    bool outerHasNoArea(const MatrixStack&) const override {
        ++asked;
        return false;
    }
};
}  // namespace

TEST(TextCanvas, ItsPaintAsksABoundaryOfAnotherKindItsOwnQuestion) {
    TextFixture f;
    Cell& cell = f.cell(0, 0, 100, 40);
    TextFixture::addWord(TextFixture::firstLine(cell), u"ab");
    cell.cachePropagate();
    TextCanvas& canvas = *cell.textCanvas();
    const RectDouble clip(-1e6, -1e6, 1e6, 1e6);
    const auto pushes = [](const zarto::test::RecordingContext& gc) {
        int n = 0;
        for (const std::string& call : gc.calls) n += call == "setTransformChild Canvas";
        return n;
    };
    {
        SCOPED_TRACE("its own kind of boundary: the lines paint");
        zarto::test::RecordingContext gc;
        canvas.paint(gc, clip);
        EXPECT_EQ(pushes(gc), 1);
    }
    {
        SCOPED_TRACE("a line's boundary of a derived kind, of no area");
        AbsLine& top = *canvas.topLine();
        const Boundary& was = top.boundary();
        auto counting = makeRef<CountingLineBoundary>(&top, was.x(), was.y(), was.x2(), was.y());
        top.boundary(counting);
        zarto::test::RecordingContext gc;
        canvas.paint(gc, clip);
        EXPECT_EQ(counting->asked, 1);
        EXPECT_EQ(pushes(gc), 1);
    }
    {
        SCOPED_TRACE("a canvas boundary of a derived kind, of no area");
        canvas.boundary(makeRef<NoAreaCanvasBoundary>());
        zarto::test::RecordingContext gc;
        canvas.paint(gc, clip);
        EXPECT_EQ(pushes(gc), 0);
        EXPECT_TRUE(gc.calls.empty());
    }
}

namespace {
// A line boundary of a derived kind that answers an origin of its own.
class OffsetOriginBoundary : public RectBoundary {
public:
    using RectBoundary::RectBoundary;
    void origin(double& ox, double& oy) const override {
        ox = 3.0;
        oy = 7.0;
    }
};
}  // namespace

// The canvas reads its lines' boundaries by the shortest way it can prove
// right; whichever way the place or size of a line changed, its paint sees
// it: the boundary's setters, its rectangle once shared (written through
// either side), a rectangle handed in, a boundary put in its place (of the
// plain kind, or the line's first one put back), and a new layout while the
// old boundary is held elsewhere.
TEST(TextCanvas, EveryChangeOfALinesPlaceOrSizeIsSeenByItsPaint) {
    struct Case {
        const char* what;
        std::function<void(AbsLine& line, Cell& cell)> change;
        bool paints;
    };
    const Case cases[] = {
        {"as laid out", [](AbsLine&, Cell&) {}, true},
        {"squeezed by a setter", [](AbsLine& l, Cell&) { l.boundary().y2(l.boundary().y()); }, false},
        {"squeezed through its shared rectangle",
         [](AbsLine& l, Cell&) {
             Ref<RectDouble> r = l.boundary().rect();
             r->y2 = r->y;
         },
         false},
        {"squeezed by a setter, its rectangle shared",
         [](AbsLine& l, Cell&) {
             const Ref<RectDouble> r = l.boundary().rect();
             l.boundary().x2(l.boundary().x());
         },
         false},
        {"squeezed, then opened again through its shared rectangle",
         [](AbsLine& l, Cell&) {
             l.boundary().y2(l.boundary().y());
             Ref<RectDouble> r = l.boundary().rect();
             r->y2 = r->y + 12;
         },
         true},
        {"a flat rectangle handed in", [](AbsLine& l, Cell&) { l.boundary().rect(makeRef<RectDouble>(0, 5, 12, 5)); },
         false},
        {"a rectangle with area handed in, the old one flat",
         [](AbsLine& l, Cell&) {
             l.boundary().y2(l.boundary().y());
             l.boundary().rect(makeRef<RectDouble>(0, 5, 12, 9));
         },
         true},
        {"a flat boundary in its place", [](AbsLine& l, Cell&) { l.boundary(makeRef<RectBoundary>(&l, 0, 5, 12, 5)); },
         false},
        {"a boundary with area in its place, the old one flat",
         [](AbsLine& l, Cell&) {
             l.boundary().y2(l.boundary().y());
             l.boundary(makeRef<RectBoundary>(&l, 0, 5, 12, 9));
         },
         true},
        {"its first boundary put back flat",
         [](AbsLine& l, Cell&) {
             const Ref<Boundary> first = l.boundaryRef();
             l.boundary(makeRef<RectBoundary>(&l, 0, 5, 12, 9));
             first->y2(first->y());
             l.boundary(first);
         },
         false},
        {"its first boundary put back with area over a flat one",
         [](AbsLine& l, Cell&) {
             const Ref<Boundary> first = l.boundaryRef();
             l.boundary(makeRef<RectBoundary>(&l, 0, 5, 12, 5));
             l.boundary(first);
         },
         true},
        {"laid out again while its boundary is held elsewhere, squeezed before",
         [](AbsLine& l, Cell& cell) {
             l.boundary().y2(l.boundary().y());
             const Ref<Boundary> kept = l.boundaryRef();
             cell.cachePropagate();
         },
         true},
    };
    const RectDouble clip(-1e6, -1e6, 1e6, 1e6);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TextFixture f;
        Cell& cell = f.cell(0, 0, 100, 40);
        VisibleLine& line = TextFixture::firstLine(cell);
        TextFixture::addWord(line, u"ab");
        // Laid out, the text line is 12 high: the fake fonts make "ab" 12
        // wide and 12 high.
        cell.cachePropagate();
        ASSERT_TRUE(line.boundaryIsPlainRect());
        ASSERT_EQ(line.boundary().y2() - line.boundary().y(), 12.0);
        c.change(line, cell);
        zarto::test::RecordingContext gc;
        cell.textCanvas()->paint(gc, clip);
        int visits = 0;
        for (const std::string& call : gc.calls) visits += call == "setTransformChild VisibleLine";
        EXPECT_EQ(visits, c.paints ? 1 : 0);
    }
}

// The canvas's second level moves the line frame by its top line's origin,
// whichever way that origin was set.
TEST(TextCanvas, ItsTopLevelFollowsEveryChangeOfItsTopLinesOrigin) {
    struct Case {
        const char* what;
        std::function<void(TopLine& top)> change;
    };
    const Case cases[] = {
        {"by its setters",
         [](TopLine& top) {
             top.boundary().x(3);
             top.boundary().y(7);
         }},
        {"through its shared rectangle",
         [](TopLine& top) {
             Ref<RectDouble> r = top.boundary().rect();
             r->x = 3;
             r->y = 7;
         }},
        {"by a rectangle handed in", [](TopLine& top) { top.boundary().rect(makeRef<RectDouble>(3, 7, 50, 7)); }},
        {"by a boundary in its place", [](TopLine& top) { top.boundary(makeRef<RectBoundary>(&top, 3, 7, 50, 7)); }},
        {"by a boundary of another kind that answers its own origin",
         [](TopLine& top) { top.boundary(makeRef<OffsetOriginBoundary>(&top, 20, 30, 50, 30)); }},
        {"by its first boundary put back",
         [](TopLine& top) {
             const Ref<Boundary> first = top.boundaryRef();
             top.boundary(makeRef<RectBoundary>(&top, 20, 30, 50, 30));
             first->x(3);
             first->y(7);
             top.boundary(first);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Ref<Cell> cell = Cell::brandNew(0, 0, 100, 50);
        cell->cachePropagate();
        TextCanvas& canvas = *cell->textCanvas();
        TopLine& top = *canvas.topLine();
        ASSERT_TRUE(top.boundaryIsPlainRect());
        double ox = 0.0;
        double oy = 0.0;
        canvas.boundary().origin(ox, oy);
        c.change(top);
        MatrixStack stack;
        canvas.setTransformChild(stack);
        EXPECT_EQ(stack.currentElements().tx, ox - 3);
        EXPECT_EQ(stack.currentElements().ty, oy - 7);
    }
}
