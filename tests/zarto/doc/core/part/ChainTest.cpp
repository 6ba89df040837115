// Chains of cells: text flowing from cell to cell as the frames fill and
// empty, chaining and unchaining, the walks along a chain, and re-linking
// after a copy or a read.
#include "zarto/doc/core/part/Chain.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "support/ChainChecker.h"
#include "support/LayoutChecker.h"
#include "support/TestLogger.h"
#include "support/TextFixture.h"
#include "zarto/doc/core/geom/MatrixStack.h"
#include "zarto/doc/core/part/Cell.h"
#include "zarto/doc/core/style/CellStyle.h"
#include "zarto/doc/core/style/FragmentStyle.h"
#include "zarto/doc/core/style/GraphStyle.h"
#include "zarto/doc/core/style/ParagStyle.h"
#include "zarto/doc/core/text/AsciiToken.h"
#include "zarto/doc/core/text/ParagToken.h"
#include "zarto/doc/core/text/TextCanvas.h"
#include "zarto/doc/core/text/TokenRef.h"
#include "zarto/sys/util/Errors.h"
#include "zarto/sys/util/Utf.h"

using namespace zarto::doc::core;
using zarto::test::chainIsSound;
using zarto::test::ScopedTestLogger;
using zarto::test::TextFixture;
using Report = zarto::test::TestLogger::Report;

namespace {

// Cells ten characters wide without an outline, two lines high (at the
// book's 12 points every character is 6 wide).
struct Story : TextFixture {
    double lineHeight = 0.0;

    Cell& frame(double y) {
        Cell& c = cell(0, y, 60, y + 10);
        c.graphStyle(GraphStyle::newGraphStyle(std::nullopt, std::nullopt, 0.0, 1.0));
        return c;
    }
    // Cells made two lines high once the line height is known.
    void twoLinesHigh(std::initializer_list<Cell*> cells) {
        for (Cell* c : cells) {
            const double y = c->boundary().y();
            c->boundary().y2(y + 2 * lineHeight + 0.5);
        }
    }
    Cell& a = frame(0);
    Cell& b = frame(100);
    Cell& c = frame(200);

    Story() {
        setText(a, u"aaa bbb ccc ddd eee fff ggg hhh");
        a.shift33(nullptr);
        lineHeight = firstLine(a).boundary().h();
        twoLinesHigh({&a, &b, &c});
    }
};

// The first word token of a cell's first line (after its first token).
VisibleToken& firstWord(const Cell& cell) {
    return static_cast<VisibleToken&>(*TextFixture::firstLine(cell).leftPad()->next()->next());
}

const Report kRefused{"W122", "Warning: chain target refused"};

}  // namespace

TEST(Chain, OverflowMovesOnAndBackAsTextIsTypedAndDeleted) {
    Story s;
    ASSERT_GT(s.lineHeight, 0.0);
    EXPECT_EQ(TextFixture::lines(s.a), "[^aaa bbb ][ccc ddd ][eee fff ][ggg hhh]");
    s.a.chainTo(s.b);
    EXPECT_TRUE(s.b.textCanvas()->topLine()->nextLine() == s.b.textCanvas()->bottomLine());
    EXPECT_TRUE(chainIsSound(s.a));
    s.a.shift33(nullptr);
    EXPECT_EQ(TextFixture::chainLines(s.a), "[^aaa bbb ][ccc ddd ] | [eee fff ][ggg hhh]");
    EXPECT_TRUE(chainIsSound(s.a));

    // Typing at the start pushes lines on.
    VisibleLine& first = TextFixture::firstLine(s.a);
    Tile& ft = *first.leftPad()->next();
    first.addAfter(ft, makeRef<WhiteToken>(u" "));
    first.addAfter(ft, makeRef<TextToken>(u"xxx"));
    s.a.shift33(nullptr);
    EXPECT_EQ(TextFixture::chainLines(s.a), "[^xxx aaa ][bbb ccc ] | [ddd eee ][fff ggg ][hhh]");
    EXPECT_TRUE(chainIsSound(s.a));

    // Deleting pulls them back.
    VisibleToken& xx = firstWord(s.a);
    static_cast<VisibleToken&>(*xx.next()).deleteSelf();
    xx.deleteSelf();
    s.a.shift33(nullptr);
    EXPECT_EQ(TextFixture::chainLines(s.a), "[^aaa bbb ][ccc ddd ] | [eee fff ][ggg hhh]");
    EXPECT_TRUE(chainIsSound(s.a));
    // Nothing left to change.
    s.a.shift33(nullptr);
    EXPECT_EQ(TextFixture::chainLines(s.a), "[^aaa bbb ][ccc ddd ] | [eee fff ][ggg hhh]");
}

TEST(Chain, UnchainingBringsEveryLineBackInOrderAndLeavesTheRestChained) {
    Story s;
    TextFixture::setText(s.a, u"aaa bbb ccc ddd eee fff ggg hhh iii jjj kkk");
    s.a.chainTo(s.b);
    s.b.chainTo(s.c);
    s.a.shift33(nullptr);
    ASSERT_EQ(TextFixture::chainLines(s.a), "[^aaa bbb ][ccc ddd ] | [eee fff ][ggg hhh ] | [iii jjj ][kkk]");
    ASSERT_TRUE(chainIsSound(s.a));

    s.a.unchain();
    EXPECT_FALSE(s.a.isChained());
    EXPECT_EQ(s.b.chainIn(), nullptr);
    EXPECT_EQ(TextFixture::lines(s.a), "[^aaa bbb ][ccc ddd ][eee fff ][ggg hhh ][iii jjj ][kkk]");
    EXPECT_EQ(s.a.textCanvas()->boundary().h(), TextCanvasBoundary::kUnbounded);
    EXPECT_EQ(TextFixture::chainLines(s.b), "[^] | ");
    EXPECT_EQ(s.b.nextCell(), &s.c);
    EXPECT_TRUE(chainIsSound(s.a));
    EXPECT_TRUE(chainIsSound(s.b));
    // Reflowing changes nothing more.
    s.a.shift33(nullptr);
    s.b.shift33(nullptr);
    EXPECT_EQ(TextFixture::lines(s.a), "[^aaa bbb ][ccc ddd ][eee fff ][ggg hhh ][iii jjj ][kkk]");
    EXPECT_EQ(TextFixture::chainLines(s.b), "[^] | ");
}

// The lines that come back on unchaining move whole: one laid out for a
// canvas as wide as the one it returns to keeps its layout and is passed by
// at the next reflow; one laid out for another width is laid out again. The
// result is a fresh layout either way.
TEST(Chain, UnchainedLinesKeepTheirLayoutOnlyWhereItStillHolds) {
    struct Case {
        const char* name;
        std::u16string text;
        double bWidth;
        double cWidth;
        std::string chained;
        // Per line of the first cell once unchained: '1' keeps its layout.
        std::string keeps;
        std::string after;
    };
    const std::u16string eleven = u"aaa bbb ccc ddd eee fff ggg hhh iii jjj kkk";
    const std::string allBack = "[^aaa bbb ][ccc ddd ][eee fff ][ggg hhh ][iii jjj ][kkk]";
    const Case cases[] = {
        {"alike", eleven, 60, 60, "[^aaa bbb ][ccc ddd ] | [eee fff ][ggg hhh ] | [iii jjj ][kkk]", "111111", allBack},
        {"second cell wider", eleven, 72, 60, "[^aaa bbb ][ccc ddd ] | [eee fff ggg ][hhh iii jjj ] | [kkk]", "11001",
         allBack},
        {"third cell wider", eleven, 60, 72, "[^aaa bbb ][ccc ddd ] | [eee fff ][ggg hhh ] | [iii jjj kkk]", "11110",
         allBack},
        {"nothing flowed on", u"aaa bbb ccc", 60, 60, "[^aaa bbb ][ccc] |  | ", "11", "[^aaa bbb ][ccc]"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Story s;
        s.b.boundary().x2(k.bWidth);
        s.c.boundary().x2(k.cWidth);
        TextFixture::setText(s.a, k.text);
        s.a.chainTo(s.b);
        s.b.chainTo(s.c);
        s.a.shift33(nullptr);
        ASSERT_EQ(TextFixture::chainLines(s.a), k.chained);
        // The first layout moved words, which leaves the lines around them
        // to be laid out once more: a second walk settles every line.
        s.a.invalidateLayout();
        s.a.shift33(nullptr);
        ASSERT_EQ(TextFixture::chainLines(s.a), k.chained);

        s.a.unchain();
        std::string keeps;
        std::vector<const AbsLine*> kept;
        const TextCanvas& canvas = *s.a.textCanvas();
        for (const AbsLine* l = canvas.topLine()->nextLine(); l != canvas.bottomLine(); l = l->nextLine()) {
            const bool keep = static_cast<const VisibleLine*>(l)->keepsItsLayout();
            keeps += keep ? '1' : '0';
            kept.push_back(keep ? l : nullptr);
        }
        EXPECT_EQ(keeps, k.keeps);
        s.a.shift33(nullptr);
        s.b.shift33(nullptr);
        EXPECT_EQ(TextFixture::lines(s.a), k.after);
        EXPECT_EQ(TextFixture::chainLines(s.b), "[^] | ");
        // A line that kept its layout was passed by, not made again.
        const AbsLine* l = canvas.topLine()->nextLine();
        for (size_t i = 0; i < kept.size() && l != canvas.bottomLine(); ++i, l = l->nextLine())
            if (kept[i]) {
                EXPECT_EQ(l, kept[i]) << "line " << i;
            }
        EXPECT_TRUE(zarto::test::layoutIsFresh(s.a));
        EXPECT_TRUE(zarto::test::layoutIsFresh(s.b));
        EXPECT_TRUE(chainIsSound(s.a));
        EXPECT_TRUE(chainIsSound(s.b));
    }
}

TEST(Chain, TheWalksAlongAChain) {
    Story s;
    Cell& d = s.frame(300);
    Cell& other = s.frame(400);
    s.a.chainTo(s.b);
    s.b.chainTo(s.c);
    s.c.chainTo(d);
    EXPECT_TRUE(s.a.isChained());
    EXPECT_FALSE(d.isChained());
    EXPECT_FALSE(other.isChained());
    for (Cell* x : {&s.a, &s.b, &s.c, &d}) EXPECT_EQ(x->topCell(), &s.a);
    EXPECT_EQ(other.topCell(), &other);
    EXPECT_TRUE(s.b.inSameChain(d));
    EXPECT_TRUE(d.inSameChain(s.b));
    EXPECT_TRUE(s.b.inSameChain(s.b));
    EXPECT_FALSE(s.b.inSameChain(other));
    EXPECT_FALSE(other.inSameChain(s.a));

    const std::vector<Part*> tail{&s.b, &s.c, &d};
    const std::vector<Part*> whole{&s.a, &s.b, &s.c, &d};
    EXPECT_FALSE(s.b.canDeleteWith(tail));
    EXPECT_TRUE(s.b.canDeleteWith(whole));
    EXPECT_TRUE(other.canDeleteWith({}));
    EXPECT_EQ(s.a.textCanvas()->lastCanvas(), d.textCanvas());
}

TEST(Chain, ChainingRefusesTargetsThatCannotTakeTheText) {
    Story s;
    s.a.chainTo(s.b);
    EXPECT_THROW(s.c.chainTo(s.b), zarto::sys::util::InvalidArgument);  // B already has an incoming link
    EXPECT_THROW(s.b.chainTo(s.a), zarto::sys::util::InvalidArgument);  // a cycle
    EXPECT_THROW(s.c.chainTo(s.c), zarto::sys::util::InvalidArgument);  // itself
    EXPECT_THROW(s.a.chainTo(s.c), zarto::sys::util::InvalidArgument);  // A already flows on
    EXPECT_EQ(s.a.nextCell(), &s.b);
    EXPECT_FALSE(s.c.isChained());
    EXPECT_TRUE(chainIsSound(s.a));
}

TEST(Chain, ACopiedChainFlowsAmongItsCopies) {
    Story s;
    s.a.uuid("X");
    s.b.uuid("Y");
    s.a.chainTo(s.b);
    s.a.shift33(nullptr);
    Ref<Cell> x = cloneOf(s.a);
    Ref<Cell> y = cloneOf(s.b);
    EXPECT_EQ(x->uuid(), "XClone");
    EXPECT_EQ(y->uuid(), "YClone");
    EXPECT_EQ(*x->chainOut()->toId, "YClone");
    s.page.add(x);
    s.page.add(y);
    s.book.buildChainsClone();
    EXPECT_EQ(x->nextCell(), y.get());
    EXPECT_EQ(s.a.nextCell(), &s.b);
    EXPECT_EQ(y->chainIn(), x->chainOut());
    EXPECT_TRUE(chainIsSound(*x));
    EXPECT_TRUE(chainIsSound(s.a));
    EXPECT_EQ(TextFixture::chainLines(*x), "[^aaa bbb ][ccc ddd ] | [eee fff ][ggg hhh]");
    x->shift33(nullptr);
    EXPECT_EQ(TextFixture::chainLines(*x), "[^aaa bbb ][ccc ddd ] | [eee fff ][ggg hhh]");
    // Typing in the copy leaves the source alone.
    VisibleLine& first = TextFixture::firstLine(*x);
    first.addAfter(*first.leftPad()->next(), makeRef<TextToken>(u"zz"));
    x->shift33(nullptr);
    EXPECT_EQ(TextFixture::chainLines(*x), "[^zzaaa bbb ][ccc ddd ] | [eee fff ][ggg hhh]");
    EXPECT_EQ(TextFixture::chainLines(s.a), "[^aaa bbb ][ccc ddd ] | [eee fff ][ggg hhh]");
}

TEST(Chain, ReLinkingAfterAReadRestoresTheFlow) {
    // What a reader makes of a stored chain: cells with their identifiers,
    // the target stored without a first line of its own, an outgoing link
    // that names its target and the onward flag.
    Story s;
    s.a.uuid("X");
    s.b.uuid("Y");
    s.a.chainTo(s.b);
    s.a.shift33(nullptr);
    Ref<Cell> x = cloneOf(s.a);
    Ref<Cell> y = cloneOf(s.b);
    x->uuid("R1");
    y->uuid("R2");
    x->chainOut()->toId = "R2";
    s.page.add(x);
    s.page.add(y);
    // Before re-linking the flag alone does not bound the canvas.
    EXPECT_EQ(x->textCanvas()->boundary().h(), TextCanvasBoundary::kUnbounded);
    s.book.buildChainsClone();
    EXPECT_EQ(x->nextCell(), y.get());
    EXPECT_TRUE(x->chainedOnward());
    EXPECT_LT(x->textCanvas()->boundary().h(), 100.0);
    EXPECT_TRUE(chainIsSound(*x));
    x->shift33(nullptr);
    EXPECT_EQ(TextFixture::chainLines(*x), "[^aaa bbb ][ccc ddd ] | [eee fff ][ggg hhh]");
}

namespace {
// A point in the canvas's own frame (from its top left) as the display sees it.
PointDouble displayOf(const Cell& cell, double x, double y) {
    MatrixStack stack = cell.textCanvas()->stackDispYesRotation();
    cell.textCanvas()->Block::setTransformChild(stack);
    return stack.point(x, y);
}

// Four chained cells two lines high, the story's second paragraph starting
// in the second: "aaa bbb ccc" | "ddd eee fff ggg" | "hhh iii jjj kkk" |
// "lll". `cWidth` is the third cell's width (60: as wide as the others).
struct FourCells : Story {
    Cell& d = frame(300);
    explicit FourCells(double cWidth) {
        twoLinesHigh({&d});
        c.boundary().x2(cWidth);
        TextFixture::setText(a, u"aaa bbb ccc\nddd eee fff ggg hhh iii jjj kkk lll");
        a.chainTo(b);
        b.chainTo(c);
        c.chainTo(d);
        a.shift33(nullptr);
    }
    VisibleLine& line(const Cell& cell, int n) const {
        AbsLine* l = cell.textCanvas()->topLine()->nextLine();
        while (n-- > 0) l = l->nextLine();
        return static_cast<VisibleLine&>(*l);
    }
    // Enter at the end of "ccc": an empty paragraph after it, then the reflow.
    Ref<CarriageReturn> enter() {
        VisibleLine& ccc = line(a, 1);
        auto cr = makeRef<CarriageReturn>();
        cr->insertYourselfBefore(*ccc.rightPad(), ccc);
        a.shift33(nullptr);
        return cr;
    }
    void backspace(CarriageReturn& cr) {
        cr.deleteSelf();
        a.shift33(nullptr);
    }
    std::vector<double> bases() const {
        std::vector<double> out;
        for (const Cell* x : {&a, &b, &c, &d}) out.push_back(x->textCanvas()->lineBase());
        return out;
    }
};

}  // namespace

// An empty paragraph opened at the end of the first cell pushes one whole
// line into each later cell. A cell that passes its text on and is alike the
// one before it (as wide, same style and book) takes the line on top by
// moving its line base up by the line's height; the lines below stay where
// they are stored, and every position told from the base is a fresh
// layout's. Taking the paragraph out again moves the bases back down.
TEST(Chain, ALineComingOnTopMovesTheLineBaseOfACanvasAlike) {
    FourCells s(60);
    ASSERT_EQ(s.lineHeight, 12.0);
    ASSERT_EQ(s.line(s.a, 1).string(), u"ccc");
    VisibleLine& ddd = s.line(s.b, 0);
    ASSERT_EQ(ddd.string(), u"ddd eee ");
    // Once without looking, then checked afresh: the walks that laid the
    // lines out the first time moved words too, so each canvas walks every
    // line once more, and the check lays every canvas out from a base of 0.
    s.backspace(*s.enter());
    EXPECT_TRUE(zarto::test::layoutIsFresh(s.a));
    ASSERT_EQ(&s.line(s.b, 0), &ddd);
    ASSERT_EQ(ddd.boundary().y(), 0.0);

    Ref<CarriageReturn> cr = s.enter();
    EXPECT_EQ(s.bases(), (std::vector<double>{0, -12, -12, 0}));
    // In b the new paragraph's line, then "ddd eee" as it was stored.
    TextCanvas& b = *s.b.textCanvas();
    AbsLine* top = b.topLine()->nextLine();
    EXPECT_EQ(cr->line(), top);
    ASSERT_EQ(top->nextLine(), &ddd);
    EXPECT_EQ(ddd.nextLine(), b.bottomLine());
    EXPECT_EQ(ddd.boundary().y(), 0.0);
    EXPECT_EQ(top->boundary().y() - b.lineBase(), 0.0);
    EXPECT_EQ(top->boundary().y2() - b.lineBase(), 12.0);
    EXPECT_EQ(ddd.boundary().y() - b.lineBase(), 12.0);
    EXPECT_EQ(ddd.boundary().y2() - b.lineBase(), 24.0);
    EXPECT_EQ(b.bottomLine()->yShift(), 24.0);
    EXPECT_FALSE(b.bottomLine()->isOverflown());
    EXPECT_FALSE(top->isObsecured());
    EXPECT_FALSE(ddd.isObsecured());
    // A point 18 below b's top lies on "ddd", one character in.
    const PointDouble p = displayOf(s.b, 7, 18);
    TokenRef ref;
    s.b.confineAndTakeCursor(p.x(), p.y(), ref);
    EXPECT_EQ(ref, TokenRef(static_cast<VisibleToken*>(ddd.leftPad()->next()->next().get()), 1));
    EXPECT_TRUE(zarto::test::layoutIsFresh(s.a));

    // The check laid every canvas out afresh, from a base of 0: c holds
    // "fff ggg" at 0 and "hhh iii" at 12. Once "fff ggg" goes back up to b,
    // c moves its base down to "hhh iii", which stays where it is stored.
    VisibleLine& hhh = s.line(s.c, 1);
    ASSERT_EQ(hhh.string(), u"hhh iii ");
    ASSERT_EQ(hhh.boundary().y(), 12.0);
    s.backspace(*cr);
    EXPECT_EQ(s.bases(), (std::vector<double>{0, 0, 12, 0}));
    EXPECT_EQ(&s.line(s.b, 0), &ddd);
    EXPECT_EQ(ddd.boundary().y(), 0.0);
    EXPECT_EQ(&s.line(s.c, 0), &hhh);
    EXPECT_EQ(hhh.boundary().y(), 12.0);
    EXPECT_TRUE(zarto::test::layoutIsFresh(s.a));
}

// A line pushed on into a cell of another width is laid out again there, and
// so are the lines that pull from it: those canvases walk every line from a
// base of 0, with the same result as a fresh layout.
TEST(Chain, ALineComingOnTopOfACanvasOfAnotherWidthIsLaidOutAgain) {
    FourCells s(72);
    s.backspace(*s.enter());
    Ref<CarriageReturn> cr = s.enter();
    EXPECT_EQ(s.bases(), (std::vector<double>{0, 0, 0, 0}));
    EXPECT_TRUE(zarto::test::layoutIsFresh(s.a));
    s.backspace(*cr);
    EXPECT_EQ(s.bases(), (std::vector<double>{0, 0, 0, 0}));
    EXPECT_TRUE(zarto::test::layoutIsFresh(s.a));
}

// Each canvas's first line remembers what a trial of it in the cell above
// answered, and the pull across the border takes those answers while the
// line, the line after it and the cell above stay as they were. Pushed and
// pulled again, made too tall for the room above and back, and tried in a
// cell of another style, the chain stays as a fresh layout lays it out.
// (A checked build also tries every remembered answer afresh.)
TEST(Chain, APullKeepsTheTrialOfTheNextCanvasFirstLineOnlyWhileItHolds) {
    FourCells s(60);
    const std::string start = TextFixture::chainLines(s.a);
    ASSERT_EQ(start, "[^aaa bbb ][ccc] | [^ddd eee ][fff ggg ] | [hhh iii ][jjj kkk ] | [lll]");
    for (int round = 0; round < 3; ++round) {
        s.backspace(*s.enter());
        EXPECT_EQ(TextFixture::chainLines(s.a), start) << round;
        EXPECT_TRUE(zarto::test::layoutIsFresh(s.a)) << round;
    }

    // "fff ggg" heads c after an Enter. At 30 points "fff" is taller than
    // any cell but the last: the lines from it on go there, and none comes
    // back into the line b has free. At 12 points again they all do.
    Ref<CarriageReturn> cr = s.enter();
    ASSERT_EQ(TextFixture::lines(s.c), "[fff ggg ][hhh iii ]");
    auto& fff = static_cast<VisibleToken&>(*TextFixture::firstLine(s.c).leftPad()->next());
    ASSERT_EQ(fff.string(), u"fff");
    fff.textStyle(FragmentStyle::nullStyle()->deriveFontSize(30));
    s.a.shift33(nullptr);
    EXPECT_TRUE(zarto::test::layoutIsFresh(s.a));
    s.backspace(*cr);
    EXPECT_EQ(TextFixture::chainLines(s.a), "[^aaa bbb ][ccc] | [^ddd eee ] |  | [fff ][ggg hhh ][iii jjj ][kkk lll]");
    EXPECT_TRUE(zarto::test::layoutIsFresh(s.a));
    fff.textStyle(FragmentStyle::nullStyle());
    s.a.shift33(nullptr);
    EXPECT_EQ(TextFixture::chainLines(s.a), start);
    EXPECT_TRUE(zarto::test::layoutIsFresh(s.a));

    // Tried in b at a larger size by b's own style, c's first line stays.
    s.backspace(*s.enter());
    cr = s.enter();
    s.b.cellStyle(CellStyle::newCellStyle("X", std::nullopt, TextStyle::UNDERLINE_UNSET, ParagStyle::ALIGN_HORZ_UNSET,
                                          CellStyle::ALIGN_VERT_UNSET, 30, 0.0, 0.0, 0.0));
    s.a.shift33(nullptr);
    EXPECT_TRUE(zarto::test::layoutIsFresh(s.a));
    s.backspace(*cr);
    EXPECT_TRUE(zarto::test::layoutIsFresh(s.a));
}

// Four cells alike, four lines high; the second paragraph starts in the
// first cell's last line and runs on to the last cell. An empty paragraph
// opened at the end of the first one pushes a whole line into each later
// cell, the second paragraph's first line among them. Taken out again, each
// cell pulls the next one's first line back up whole, below lines of its
// own, and the cell it leaves pulls in turn: the paragraph's first line
// first, then a line inside it.
TEST(Chain, WholeLinesPulledUpBelowLinesOfTheCellAboveLeaveEachCellItsTurn) {
    Story s;
    Cell& d = s.frame(300);
    for (Cell* x : {&s.a, &s.b, &s.c, &d}) x->boundary().y2(x->boundary().y() + 4 * s.lineHeight + 0.5);
    TextFixture::setText(
        s.a,
        u"aaa bbb ccc ddd eee fff\nggg hhh iii jjj kkk lll mmm nnn ooo ppp qqq rrr sss ttt uuu vvv www xxx yyy zzz");
    s.a.chainTo(s.b);
    s.b.chainTo(s.c);
    s.c.chainTo(d);
    s.a.shift33(nullptr);
    const std::string start =
        "[^aaa bbb ][ccc ddd ][eee fff][^ggg hhh ] | [iii jjj ][kkk lll ][mmm nnn ][ooo ppp ] | "
        "[qqq rrr ][sss ttt ][uuu vvv ][www xxx ] | [yyy zzz]";
    ASSERT_EQ(TextFixture::chainLines(s.a), start);
    const std::string opened =
        "[^aaa bbb ][ccc ddd ][eee fff][^] | [^ggg hhh ][iii jjj ][kkk lll ][mmm nnn ] | "
        "[ooo ppp ][qqq rrr ][sss ttt ][uuu vvv ] | [www xxx ][yyy zzz]";
    for (int round = 0; round < 3; ++round) {
        auto& eee = static_cast<VisibleLine&>(*s.a.textCanvas()->topLine()->nextLine()->nextLine()->nextLine());
        ASSERT_EQ(eee.string(), u"eee fff") << round;
        auto cr = makeRef<CarriageReturn>();
        cr->insertYourselfBefore(*eee.rightPad(), eee);
        s.a.shift33(nullptr);
        EXPECT_EQ(TextFixture::chainLines(s.a), opened) << round;
        EXPECT_TRUE(zarto::test::layoutIsFresh(s.a)) << round;
        cr->deleteSelf();
        s.a.shift33(nullptr);
        EXPECT_EQ(TextFixture::chainLines(s.a), start) << round;
        EXPECT_TRUE(zarto::test::layoutIsFresh(s.a)) << round;
    }
}

TEST(Chain, ReLinkingToAMissingTargetLeavesTheCellUnchained) {
    ScopedTestLogger log;
    Story s;
    auto link = makeRef<Chain>();
    link->fromId = s.a.uuid();
    link->toId = "nowhere";
    s.a.chainOut(link);
    s.a.chainedOnward(true);
    EXPECT_EQ(s.a.textCanvas()->boundary().h(), TextCanvasBoundary::kUnbounded);
    s.book.buildChainsClone();
    EXPECT_EQ(log.reports(), std::vector<Report>{kRefused});
    EXPECT_EQ(s.a.chainOut(), nullptr);
    EXPECT_FALSE(s.a.chainedOnward());
    s.a.shift33(nullptr);
    EXPECT_EQ(TextFixture::lines(s.a), "[^aaa bbb ][ccc ddd ][eee fff ][ggg hhh]");
    EXPECT_TRUE(chainIsSound(s.a));
}

TEST(Chain, ALineTooTallForEveryCanvasEndsInTheLastCell) {
    Story s;
    // A tall word: at 48 points it is 48 high, taller than two lines of 12.
    TextFixture::setText(s.a, u"aa");
    auto big = makeRef<TextToken>(
        u"B", FragmentStyle::newFragmentStyle("X", std::nullopt, TextStyle::UNDERLINE_UNSET, 48.0,
                                              TextStyle::WORD_SPACE_UNSET, TextStyle::CHAR_SPACE_UNSET));
    VisibleLine& second = TextFixture::addLine(s.a);
    second.insertBefore(*second.rightPad(), makeRef<CarriageReturn>());
    second.insertBefore(*second.rightPad(), big);
    s.a.chainTo(s.b);
    s.b.chainTo(s.c);
    s.a.shift33(nullptr);
    EXPECT_EQ(TextFixture::chainLines(s.a), "[^aa] |  | [^B]");
    EXPECT_TRUE(s.b.textCanvas()->bottomLine()->linePushedIn);
    EXPECT_TRUE(chainIsSound(s.a));
    // It is never pulled back into a canvas too low for it.
    s.a.shift33(nullptr);
    EXPECT_EQ(TextFixture::chainLines(s.a), "[^aa] |  | [^B]");
}

TEST(BottomLine, OverflowHasATolerance) {
    Story s;
    s.a.chainTo(s.b);
    s.a.shift33(nullptr);
    BottomLine& bottom = *s.a.textCanvas()->bottomLine();
    const double end = bottom.yShift();
    for (const auto& [h, overflown] :
         std::vector<std::pair<double, bool>>{{end, false}, {end - 5e-10, false}, {end - 2e-9, true}}) {
        s.a.boundary().y2(s.a.boundary().y() + h);
        EXPECT_EQ(bottom.isOverflown(), overflown) << h;
    }
}

namespace {

// Lines, tokens and their cached rectangles along a chain, without object
// ids: what a reflow leaves behind. A line's top and bottom are told from
// its canvas's line base, which a reflow may move instead of the lines.
std::string layoutDump(const Cell& any) {
    std::string out;
    auto rect = [&out](const Tile& t, double base = 0.0) {
        const Boundary& b = t.boundary();
        out += "(" + std::to_string(b.x()) + "," + std::to_string(b.y() - base) + "," + std::to_string(b.x2()) + "," +
               std::to_string(b.y2() - base) + ")";
    };
    for (const Cell* c = any.topCell(); c; c = c->nextCell()) {
        out += "cell";
        const TextCanvas& canvas = *c->textCanvas();
        for (const AbsLine* l = canvas.topLine(); l; l = l->nextLine()) {
            out += "\n ";
            out += l->shortName();
            rect(*l, canvas.lineBase());
            for (const Tile* t = l->firstToken(); t && t->parent() == l; t = t->next().get()) {
                out += " ";
                if (t->isToken() && static_cast<const AbsToken*>(t)->isVisibleToken())
                    out += zarto::sys::util::Utf::toUtf8(static_cast<const VisibleToken*>(t)->string());
                out += static_cast<const AbsToken*>(t)->tinyName();
                rect(*t);
            }
            if (l == canvas.bottomLine()) break;
        }
        out += "\n";
    }
    return out;
}

// The same story twice: five chained cells of a text that fills them.
struct TwoStories {
    Story one, two;
    std::vector<Cell*> cellsOne, cellsTwo;

    TwoStories() {
        for (auto [s, cells] : {std::pair{&one, &cellsOne}, std::pair{&two, &cellsTwo}}) {
            Cell& d = s->frame(300);
            Cell& e = s->frame(400);
            s->twoLinesHigh({&d, &e});
            std::u16string text;
            for (int i = 0; i < 40; ++i) text += std::u16string(static_cast<size_t>(1 + i % 7), u'a' + i % 26) + u" ";
            TextFixture::setText(s->a, text);
            s->a.chainTo(s->b);
            s->b.chainTo(s->c);
            s->c.chainTo(d);
            d.chainTo(e);
            *cells = {&s->a, &s->b, &s->c, &d, &e};
            s->a.shift33(nullptr);
        }
    }
    static std::vector<VisibleToken*> tokens(Cell& top) {
        std::vector<VisibleToken*> out;
        for (VisibleToken* t = top.textCanvas()->firstToken(); t; t = t->nextVisToken()) out.push_back(t);
        return out;
    }
};

}  // namespace

TEST(Chain, ReflowingWhereTheTextChangedEndsAsAReflowOfEverything) {
    TwoStories s;
    ASSERT_EQ(layoutDump(s.one.a), layoutDump(s.two.a));
    uint32_t seed = 12345;
    auto next = [&seed](uint32_t n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % n;
    };
    for (int round = 0; round < 80; ++round) {
        SCOPED_TRACE(round);
        const uint32_t kind = next(4);
        const auto one = TwoStories::tokens(s.one.a);
        const auto two = TwoStories::tokens(s.two.a);
        ASSERT_EQ(one.size(), two.size());
        const size_t at = 1 + next(static_cast<uint32_t>(one.size() - 1));
        const std::u16string word(1 + next(12), u'k');
        for (auto [tokens, story] : {std::pair{&one, &s.one}, std::pair{&two, &s.two}}) {
            VisibleToken& t = *(*tokens)[at];
            AbsLine& line = *t.line();
            // As the editing operations leave it: runs that can be joined
            // around the edit are joined.
            Ref<Tile> before(t.prev());
            Ref<Tile> after(t.next());
            auto join = [&before, &after] {
                for (Tile* x = before.get(); x && x != after.get();) {
                    Tile* n = x->next().get();
                    if (x->isToken() && static_cast<AbsToken*>(x)->isVisibleToken() && x->parent())
                        static_cast<VisibleToken*>(x)->merg(static_cast<TwoTokenRef*>(nullptr));
                    x = n;
                }
                if (after && after->parent() && after->isToken() &&
                    static_cast<AbsToken*>(after.get())->isVisibleToken())
                    static_cast<VisibleToken*>(after.get())->merg(static_cast<TwoTokenRef*>(nullptr));
            };
            if (kind == 0 && t.isTextToken()) {
                // Typing into a word: the word grows by a character.
                line.insertBefore(t, makeRef<TextToken>(t.string() + u"k"));
                t.deleteSelf();
            } else if (kind == 1) {
                line.insertBefore(t, makeRef<WhiteToken>(u" "));
                line.insertBefore(t, makeRef<TextToken>(word));
            } else if (kind == 2 && !t.isParag()) {
                t.deleteSelf();
            } else if (kind == 3 && !t.isParag() && t.prev()->isPad()) {
                makeRef<CarriageReturn>()->insertYourselfBefore(t, line);
            }
            join();
        }
        // The edited cell reflows where its text changed ...
        std::string marked;
        for (Cell* c : s.cellsOne) marked += c->textCanvas()->needsReflow() ? '1' : '0';
        std::string before = layoutDump(s.two.a);
        s.one.a.shift33(nullptr);
        // ... the other story from the top, every canvas.
        s.two.a.invalidateLayout();
        s.two.a.shift33(nullptr);
        if (layoutDump(s.one.a) != layoutDump(s.two.a)) {
            std::string d1, d2;
            for (size_t i = 0; i < 5; ++i) {
                d1 += "|" + TextFixture::lines(*s.cellsOne[i]);
                d2 += "|" + TextFixture::lines(*s.cellsTwo[i]);
            }
            ADD_FAILURE() << "kind " << kind << " at " << at << " marked " << marked << "\n" << d1 << "\n" << d2;
        }
        ASSERT_EQ(layoutDump(s.one.a), layoutDump(s.two.a));
        ASSERT_TRUE(chainIsSound(s.one.a));
    }
}

namespace {

// A story whose whole text starts in the first of its chained cells, one
// line per paragraph, so the first layout carries the surplus down the
// chain. Cells are ten characters wide unless `wide` names one twelve wide;
// from `secondBook` on they stand in a second book. Sharing one cell style,
// neighbours alike pass their overflow on as whole runs of lines; with a
// style of its own each (of the same values), no two are alike and every
// line goes on one at a time, the road the runs must end as.
struct SurplusChain : TextFixture {
    std::vector<Cell*> cells;

    SurplusChain(std::u16string_view text, const std::vector<double>& heights, int wide, int secondBook,
                 bool ownStyles) {
        const Ref<const CellStyle> shared(makeRef<CellStyle>(*CellStyle::nullStyle()));
        CorePage* on = &page;
        for (size_t i = 0; i < heights.size(); ++i) {
            if (static_cast<int>(i) == secondBook) {
                Ref<CoreBook> other = CoreBook::brandNew();
                package->add(other);
                on = &other->addNewPage();
            }
            const double y = 100.0 * static_cast<double>(i);
            Ref<Cell> c = Cell::brandNew(0, y, static_cast<int>(i) == wide ? 72 : 60, y + heights[i]);
            c->graphStyle(GraphStyle::newGraphStyle(std::nullopt, std::nullopt, 0.0, 1.0));
            c->cellStyle(ownStyles ? Ref<const CellStyle>(makeRef<CellStyle>(*CellStyle::nullStyle())) : shared);
            cells.push_back(c.get());
            on->add(std::move(c));
            if (i > 0) cells[i - 1]->chainTo(*cells[i]);
        }
        setText(*cells.front(), text);
        cells.front()->shift33(nullptr);
    }
};

}  // namespace

// The surplus of a first cell given the whole text goes down the chain a run
// of lines at a time, each cell keeping what it holds. The runs end as the
// one-line-at-a-time road ends, to the bit, whether a run ends at a
// paragraph's end or inside one, meets a cell of another width or of another
// book (which lay their lines out anew), or passes whole through a cell too
// low for any line.
TEST(Chain, SurplusLinesPassedOnAsRunsEndAsLinesPassedOnOneAtATime) {
    const std::u16string paragraphs = u"aaa\nbbb\nccc\nddd\neee\nfff\nggg";
    const struct Case {
        const char* name;
        std::u16string text;
        std::vector<double> heights;
        int wide = -1;
        int secondBook = -1;
        std::string lines;
    } cases[] = {
        {"every run ends at a paragraph's end",
         paragraphs,
         {24.5, 24.5, 24.5, 24.5},
         -1,
         -1,
         "[^aaa][^bbb] | [^ccc][^ddd] | [^eee][^fff] | [^ggg]"},
        {"a paragraph broken across a border",
         u"aaa\nbbb ccc ddd eee fff\nggg\nhhh iii",
         {24.5, 24.5, 24.5, 24.5},
         -1,
         -1,
         "[^aaa][^bbb ccc ] | [ddd eee ][fff] | [^ggg][^hhh iii] | "},
        {"a wider cell in the middle",
         u"aaa\nbbb\nccc\nddd\neee fff ggg hhh\niii\njjj\nkkk lll mmm nnn\nooo\nppp",
         {24.5, 24.5, 24.5, 24.5, 24.5},
         2,
         -1,
         "[^aaa][^bbb] | [^ccc][^ddd] | [^eee fff ggg ][hhh] | [^iii][^jjj] | [^kkk lll ][mmm nnn][^ooo][^ppp]"},
        {"a cell too low for a line",
         paragraphs,
         {24.5, 6, 24.5, 24.5},
         -1,
         -1,
         "[^aaa][^bbb] |  | [^ccc][^ddd] | [^eee][^fff][^ggg]"},
        {"a chain over two books",
         paragraphs,
         {24.5, 24.5, 24.5, 24.5},
         -1,
         2,
         "[^aaa][^bbb] | [^ccc][^ddd] | [^eee][^fff] | [^ggg]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SurplusChain runs(c.text, c.heights, c.wide, c.secondBook, false);
        SurplusChain single(c.text, c.heights, c.wide, c.secondBook, true);
        Cell& first = *runs.cells.front();
        EXPECT_EQ(TextFixture::chainLines(first), c.lines);
        EXPECT_EQ(TextFixture::chainLines(*single.cells.front()), c.lines);
        EXPECT_EQ(layoutDump(first), layoutDump(*single.cells.front()));
        EXPECT_TRUE(chainIsSound(first));
        EXPECT_TRUE(zarto::test::layoutIsFresh(first));
        EXPECT_EQ(TextFixture::chainLines(first), c.lines);
    }
}

// A chain's reflow goes on past a canvas only while that canvas's walk
// moved text across into the next one or left it waiting: a cell's new size
// is not asked where the walk does not reach. c is made a quarter higher,
// which moves none of its lines; it is left waiting for a walk of its own
// exactly when the edit in a stops short of it, and after that walk the
// chain stands as a fresh layout lays it out either way.
TEST(Chain, AReflowStopsWhereTheChangeStopsReaching) {
    struct Row {
        const char* edit;
        bool enterFirst;
        std::function<void(FourCells&, Ref<CarriageReturn>&)> act;
        bool cWaits;  // c is still waiting for a walk
        const char* lines;
    };
    const std::vector<Row> rows = {
        {"a word of a's last line made longer", false,
         [](FourCells& s, Ref<CarriageReturn>&) {
             VisibleLine& ccc = s.line(s.a, 1);
             auto& word = static_cast<VisibleToken&>(*ccc.leftPad()->next());
             ASSERT_EQ(word.string(), u"ccc");
             ccc.insertBefore(word, makeRef<TextToken>(u"cccc"));
             word.deleteSelf();
             s.a.shift33(nullptr);
         },
         true, "[^aaa bbb ][cccc] | [^ddd eee ][fff ggg ] | [hhh iii ][jjj kkk ] | [lll]"},
        {"Enter after ccc", false, [](FourCells& s, Ref<CarriageReturn>& cr) { cr = s.enter(); }, false,
         "[^aaa bbb ][ccc] | [^][^ddd eee ] | [fff ggg ][hhh iii ] | [jjj kkk ][lll]"},
        {"that Enter taken back", true, [](FourCells& s, Ref<CarriageReturn>& cr) { s.backspace(*cr); }, false,
         "[^aaa bbb ][ccc] | [^ddd eee ][fff ggg ] | [hhh iii ][jjj kkk ] | [lll]"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.edit);
        FourCells s(60);
        // Once without looking, so that every line is laid out as it stands;
        // then once more for the marks the later canvases' walks left on the
        // last lines before them.
        s.backspace(*s.enter());
        s.a.shift33(nullptr);
        Ref<CarriageReturn> cr;
        if (row.enterFirst) cr = s.enter();
        s.c.boundary().y2(s.c.boundary().y2() + 0.25);
        row.act(s, cr);
        EXPECT_EQ(s.c.textCanvas()->needsReflow(), row.cWaits);
        EXPECT_EQ(TextFixture::chainLines(s.a), row.lines);
        // A canvas left waiting still has its bottom line at its old height.
        if (!row.cWaits) {
            EXPECT_TRUE(zarto::test::layoutIsFresh(s.a));
        }
        EXPECT_TRUE(chainIsSound(s.a));
        // Its own reflow walks it.
        s.c.shift33(nullptr);
        EXPECT_FALSE(s.c.textCanvas()->needsReflow());
        EXPECT_EQ(TextFixture::chainLines(s.a), row.lines);
        EXPECT_TRUE(zarto::test::layoutIsFresh(s.a));
    }
}

// Unchaining refreshes the rectangles of the canvas the lines come back to
// as a refresh of the whole canvas would: the lines that keep their layout
// only take their own rectangles again, the others (laid out for a cell of
// another width) are refreshed whole.
TEST(Chain, UnchainingLeavesTheRectanglesAWholeRefreshLeaves) {
    struct Row {
        double cWidth;
        char cut;  // the cell that is unchained
    };
    for (const Row row : {Row{60, 'a'}, Row{60, 'b'}, Row{72, 'b'}, Row{72, 'c'}}) {
        SCOPED_TRACE(std::string(1, row.cut) + " of a chain whose c is " + std::to_string(row.cWidth) + " wide");
        FourCells s(row.cWidth);
        s.backspace(*s.enter());
        Cell& cut = row.cut == 'a' ? s.a : row.cut == 'b' ? s.b : s.c;
        cut.unchain();
        const std::string kept = layoutDump(cut);
        cut.cachePropagate();
        EXPECT_EQ(kept, layoutDump(cut));
        EXPECT_TRUE(chainIsSound(cut));
    }
}
