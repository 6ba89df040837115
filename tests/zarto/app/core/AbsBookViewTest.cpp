/*
 * Tests the book view through PageView: the connector lines between chained cells, the lookup of a
 * page by point, the range of pages in view and the background. An AppFixture supplies the book
 * and panel; a test sets the panel's start page before it asks for the view. Painting goes to a
 * RecordingContext, whose recorded lines, fills and calls are then compared. Expected coordinates
 * come from a gap of 18 between pages, half of it before the first frame, and a page lying 9
 * inside its frame.
 */
#include "zarto/app/core/AbsBookView.h"

#include <gtest/gtest.h>

#include "support/AppStandIns.h"
#include "support/GeometryExpect.h"
#include "support/RecordingContext.h"
#include "support/SearchFixture.h"
#include "zarto/app/core/PageFrame.h"
#include "zarto/doc/core/part/Cell.h"

using namespace zarto::app::core;
using namespace zarto::doc::core;
using zarto::test::AppFixture;
using zarto::test::RecordingContext;
using zarto::test::TestGroup;
using zarto::test::TestPart;

namespace {

// Links two cells both ways. The sender is given the link as a Ref and the receiver as a plain
// pointer, so tests clear both ends before the cells go away.
void chain(Cell& from, Cell& to) {
    auto link = makeRef<Chain>();
    link->from = &from;
    link->to = &to;
    to.chainIn(link.get());
    from.chainOut(link);
}

// A cell of another class: only cells of exactly the cell class get connectors.
class OtherCell : public Cell {
public:
    Ref<CoreComponent> newClone() const override { return makeRef<OtherCell>(); }
};

// The reference is taken before the Ref is moved into the page, and stays good as long as the page
// holds the cell.
Cell& placeCell(CorePage& page, double x, double y, double x2, double y2) {
    Ref<Cell> c = Cell::brandNew(x, y, x2, y2);
    Cell& cell = *c;
    page.add(Ref<DocComposite>(std::move(c)));
    return cell;
}

// The book of four pages with a cell on page 2, (100, 100)-(200, 150), chained
// to a cell on page 3, (10, 20)-(30, 40).
struct ChainedBook {
    // The fixture must stay the first member: a and b are initialised from its book, and it has to
    // outlive them.
    AppFixture f{4};
    Cell& a = placeCell(f.book->pageFrameAt(2), 100, 100, 200, 150);
    Cell& b = placeCell(f.book->pageFrameAt(3), 10, 20, 30, 40);
    ChainedBook() { chain(a, b); }
    ~ChainedBook() {
        // The destructor body runs while the book still exists, so a and b can still be reached
        // here.
        a.chainOut(nullptr);
        b.chainIn(nullptr);
    }
};

struct Segment {
    double x, y, x2, y2;
};

void expectLines(const RecordingContext& gc, const std::vector<Segment>& expected) {
    // A wrong count leaves this helper at once, which keeps the indexing below in range; the
    // calling test carries on.
    ASSERT_EQ(gc.lines.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& l = gc.lines[i];
        EXPECT_DOUBLE_EQ(l.form.x, expected[i].x);
        EXPECT_DOUBLE_EQ(l.form.y, expected[i].y);
        EXPECT_DOUBLE_EQ(l.form.x2, expected[i].x2);
        EXPECT_DOUBLE_EQ(l.form.y2, expected[i].y2);
        // Width and height are signed: the line from 668 back to 168 has a width of -500.
        EXPECT_DOUBLE_EQ(l.form.w, expected[i].x2 - expected[i].x);
        EXPECT_DOUBLE_EQ(l.form.h, expected[i].y2 - expected[i].y);
        EXPECT_EQ(l.color, zarto::doc::supp::ZrtColor(255, 190, 190, 255));
        EXPECT_DOUBLE_EQ(l.width, 1.0);
    }
}

}  // namespace

TEST(ChainConnectors, LinkBetweenTwoPagesInViewIsDrawnFromBothEndsInsideOneClip) {
    ChainedBook c;
    c.f.panel->start = 2;
    PageView& v = c.f.pageView(1, 2, 2);
    RecordingContext gc;
    // The clip passed in is just 1 by 1, yet both lines are expected, so it must not be used to
    // leave out connectors.
    v.paintChains(gc, RectDouble(0, 0, 1, 1));
    // Centres: page 2 at column 0 (frame 9, page 9), page 3 at column 1 (frame 639).
    expectLines(gc, {{168, 143, 668, 48}, {668, 48, 168, 143}});
    EXPECT_EQ(gc.calls,
              (std::vector<std::string>{"setTransformChild 2 Page View", "pushClip 2 Page View", "drawLine", "drawLine",
                                        "resetTransformChild 2 Page View", "popClip 2 Page View"}));
    // Painting must leave the matrix stack as it found it.
    EXPECT_EQ(gc.stack().top(), 0);
}

// With one page in view a single line is expected, from the visible cell's centre towards a
// corner. A link leading onward ends at (630 + 9, 810 + 9) = (639, 819), and one coming from an
// earlier page ends at (18, 18).
TEST(ChainConnectors, AnEndOutOfViewPointsOffThePage) {
    struct Case {
        int32_t start;
        Segment line;
    } cases[] = {
        // Only page 2: half a gap beyond its bottom-right corner (630, 810).
        {2, {168, 143, 639, 819}},
        // Only page 3: its top-left corner.
        {3, {20 + 18, 30 + 18, 18, 18}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.start);
        // A new book for each case, because the start page is set before the view is requested.
        ChainedBook c;
        c.f.panel->start = k.start;
        PageView& v = c.f.pageView(1, 1, 1);
        RecordingContext gc;
        v.paintChains(gc, RectDouble());
        expectLines(gc, {k.line});
    }
}

// Covers four reasons for drawing nothing: a cell without a chain, a part that is no cell, chained
// cells inside a group, and chained cells of a derived class.
TEST(ChainConnectors, CellsWithoutChainsGroupedCellsAndOtherPartsGetNone) {
    AppFixture f(1);
    CorePage& page = f.book->pageFrameAt(0);
    placeCell(page, 0, 0, 50, 50);
    page.add(Ref<DocComposite>(makeRef<TestPart>(0, 0, 10, 10)));
    auto group = makeRef<TestGroup>(0, 0, 300, 300);
    Cell& g1 = group->member(Cell::brandNew(0, 0, 10, 10));
    Cell& g2 = group->member(Cell::brandNew(20, 0, 30, 10));
    chain(g1, g2);
    page.add(Ref<DocComposite>(group));
    auto o1 = makeRef<OtherCell>();
    auto o2 = makeRef<OtherCell>();
    o1->boundary(makeRef<RectBoundary>(o1.get(), 0, 0, 5, 5));
    o2->boundary(makeRef<RectBoundary>(o2.get(), 5, 5, 9, 9));
    chain(*o1, *o2);
    page.add(Ref<DocComposite>(o1));
    page.add(Ref<DocComposite>(o2));
    PageView& v = f.pageView(1, 1, 1);
    RecordingContext gc;
    v.paintChains(gc, RectDouble());
    EXPECT_TRUE(gc.lines.empty());
    // The clip is set once even when no connector follows.
    EXPECT_EQ(gc.callsStarting("pushClip").size(), 1u);
    // These chains were made without ChainedBook, so their ends are cleared by hand.
    for (Cell* c : {&g1, static_cast<Cell*>(o1.get())}) c->chainOut(nullptr);
    g2.chainIn(nullptr);
    o2->chainIn(nullptr);
}

TEST(AbsBookView, FindPageTakesTheFirstFrameContainingThePoint) {
    AppFixture f(2);
    PageView& v = f.pageView(1, 2, 2);
    // Frame 0 spans x 9 to 639, frame 1 639 to 1269; both y 9 to 819.
    struct Case {
        double x, y;
        int page;  // -1: none
    } cases[] = {{100, 100, 0}, {639, 100, 0}, {639.5, 100, 1}, {1269, 819, 1}, {5, 100, -1}, {100, 820, -1}};
    // Frame edges count as inside. At x 639 both frames match and the first wins; 639.5 falls to
    // the second, and the corner (1269, 819) still belongs to it.
    for (const Case& c : cases) {
        CorePage* p = v.findPage(c.x, c.y);
        EXPECT_EQ(p, c.page < 0 ? nullptr : &f.book->pageFrameAt(c.page)) << c.x << ", " << c.y;
    }
}

TEST(AbsBookView, PageInViewIsTheHalfOpenRange) {
    AppFixture f(10);
    f.panel->start = 4;
    PageView& v = f.pageView(2, 2, 3);
    ASSERT_EQ(v.lowerPageNum(), 4);
    ASSERT_EQ(v.upperPageNum(), 8);
    // Starting at 4 with two by two pages, the view shows 4 to 7; the upper number 8 is already
    // outside, and a negative number must be refused as well.
    for (auto [n, in] : {std::pair{3, false}, {4, true}, {7, true}, {8, false}, {-1, false}})
        EXPECT_EQ(v.isPageInView(n), in) << n;
}

TEST(AbsBookView, BackgroundIsLightGreyAndFormStacksStartAtTheView) {
    AppFixture f(1);
    PageView& v = f.pageView(1, 1, 1);
    EXPECT_EQ(v.stackFormYesRotation().top(), 0);
    // A frame's form stack is the view's origin and nothing else: the frame
    // rectangle maps onto itself.
    const RectDouble r = v.pageFrameAt(0).stackFormYesRotation().rectNotProper(*v.pageFrameAt(0).boundary().rect());
    EXPECT_DOUBLE_EQ(r.x, 9);
    RecordingContext gc;
    v.paintSelf(gc, RectDouble());
    ASSERT_EQ(gc.fillColors.size(), 1u);
    EXPECT_EQ(gc.fillColors[0], zarto::doc::supp::ZrtColor(220, 220, 220, 255));
    // The fill covers the frame's width of 630 and the 9 on either side of it, 648 in all.
    EXPECT_DOUBLE_EQ(gc.filled[0].x2, 630 + 18);
}
