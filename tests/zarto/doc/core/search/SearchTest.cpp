#include <gtest/gtest.h>

#include "support/SearchFixture.h"
#include "zarto/doc/core/container/ManyComposite.h"
#include "zarto/doc/core/part/CheckBox.h"
#include "zarto/doc/core/search/Search.h"
#include "zarto/doc/core/text/TextCanvas.h"

using namespace zarto::doc::core;
using zarto::test::FixedLine;
using zarto::test::FixedToken;
using zarto::test::SearchView;
using zarto::test::TestGroup;
using zarto::test::TestPart;
using zarto::test::TestRadioGroup;

namespace {

std::vector<DocElement*> elementsOf(const SearchResults& r) {
    std::vector<DocElement*> out;
    for (const auto& e : r.elements) out.push_back(e.get());
    return out;
}

// A display point from a point in page i's coordinates.
PointDouble dispOnPage(const SearchView& v, int i, double px, double py) {
    const PointDouble f = v.formOnPage(i, px, py);
    return SearchView::disp(f.x(), f.y());
}

}  // namespace

TEST(SearchPages, PageUnderAPointIsTheFirstFrameInViewOrderWithEdgesInside) {
    SearchView v;
    struct Case {
        double x, y;
        int page;  // -1: none
    } cases[] = {
        {100, 100, 0},    {1260, 100, 0},    // the edge frames 0 and 1 share
        {1261, 100, 1},   {-5e-12, 100, 0},  // within the tolerance
        {-1e-9, 100, -1}, {100, 1700, -1},   // between the frames
        {100, 2000, 2},   {-500, -500, -1},
    };
    for (const auto& c : cases) {
        CorePage* page = Search::findPageFrameDisp(*v.view, c.x, c.y);
        EXPECT_EQ(page, c.page < 0 ? nullptr : &v.page(c.page)) << c.x << ", " << c.y;
    }
}

TEST(SearchPages, CenterPageIsThePageUnderTheMiddleOfTheBookPanel) {
    SearchView v;
    v.panel->setMid(630, 810);
    EXPECT_EQ(Search::findCenterPage(*v.view), &v.page(0));
    v.panel->setMid(100, 2000);
    EXPECT_EQ(Search::findCenterPage(*v.view), &v.page(2));
    v.panel->setMid(100, 1700);
    EXPECT_EQ(Search::findCenterPage(*v.view), nullptr);
}

TEST(SearchPages, PageTouchingIsTheNearestCentreAmongTouchedFramesTheFirstOnATie) {
    SearchView v;
    // Each frame's band reaches 18 display units (half a page gap at zoom 2)
    // to either side of its rectangle; the page centres lie at x = 630 and 1890.
    struct Case {
        double x, y;
        int page;
    } cases[] = {
        {1250, 810, 0},  // both touched, page 0 nearer
        {1265, 810, 1},  // both touched, page 1 nearer
        {1260, 810, 0},  // equally near: the first in view order
        {-10, 810, 0},   // outside frame 0, within its band
        {-20, 810, -1},  // beyond the band
        {630, 810, -1},  // inside the page: no frame is touched
    };
    for (const auto& c : cases) {
        CorePage* page = Search::findPageTouching(*v.view, c.x, c.y);
        EXPECT_EQ(page, c.page < 0 ? nullptr : &v.page(c.page)) << c.x << ", " << c.y;
    }
}

TEST(SearchParts, TouchingReachesSixDisplayUnitsOutsideAndNotTheInside) {
    SearchView v;
    TestPart& part = v.place(0, makeRef<TestPart>(100, 100, 200, 150));
    Cell& cell = v.cell(0, 300, 300, 400, 350);
    const RectDouble d = part.rectMidderDisp();
    const double my = (d.y + d.y2) / 2, mx = (d.x + d.x2) / 2;
    struct Case {
        double x, y;
        bool hit;
    } cases[] = {
        {d.x2 + 5, my, true}, {d.x2 + 6, my, true}, {d.x2 + 7, my, false},  // 7 units is 3.5 form units at zoom 2
        {d.x - 5, my, true},  {mx, d.y - 5, true},  {mx, d.y2 + 5, true},
        {mx, my, false},  // the inside does not count
    };
    for (const auto& c : cases) {
        const auto found = elementsOf(Search::findPartTouching(*v.view, c.x, c.y));
        EXPECT_EQ(found, c.hit ? std::vector<DocElement*>{&part} : std::vector<DocElement*>{}) << c.x << ", " << c.y;
    }
    // A framed part is touched on its drawn line, not in the area inside it.
    const RectDouble e = cell.rectMidderDisp();
    EXPECT_EQ(elementsOf(Search::findPartTouching(*v.view, e.x, (e.y + e.y2) / 2)), std::vector<DocElement*>{&cell});
    EXPECT_TRUE(Search::findPartTouching(*v.view, e.x + 3, (e.y + e.y2) / 2).elements.empty());
    // Far from every page frame nothing is touched.
    EXPECT_TRUE(Search::findPartTouching(*v.view, -100, -100).elements.empty());
}

TEST(SearchParts, ATouchedGroupHidesItsMembersAndRadioMembersCountOnTheirOwn) {
    SearchView v;
    auto& group = v.place(0, makeRef<TestGroup>(300, 300, 400, 400));
    auto& member = group.member(makeRef<TestPart>(0, 0, 50, 50));
    auto& radio = v.place(1, makeRef<TestRadioGroup>(300, 300, 400, 400));
    auto& button = radio.member(makeRef<TestPart>(0, 0, 50, 50));

    for (auto [g, m] : {std::pair<Part*, Part*>{&group, &member}, {&radio, &button}}) {
        const RectDouble gd = g->rectMidderDisp();
        const RectDouble md = m->rectMidderDisp();
        const double my = (md.y + md.y2) / 2;
        // Left of both: the group is recorded and not searched below.
        EXPECT_EQ(elementsOf(Search::findPartTouching(*v.view, gd.x - 5, my)), std::vector<DocElement*>{g});
        // Inside the group, at the member's right edge: only a radio member is a
        // part.
        const auto inside = elementsOf(Search::findPartTouching(*v.view, md.x2 + 3, my));
        EXPECT_EQ(inside, g == &radio ? std::vector<DocElement*>{m} : std::vector<DocElement*>{});
    }
}

TEST(SearchParts, MarqueeFindsPartsItCrossesOrEnclosesButNotOnesItOnlyBorders) {
    SearchView v;
    TestPart& a = v.place(0, makeRef<TestPart>(100, 100, 200, 150));
    TestPart& b = v.place(0, makeRef<TestPart>(400, 400, 450, 450));
    auto& group = v.place(0, makeRef<TestGroup>(300, 100, 380, 150));
    group.member(makeRef<TestPart>(0, 0, 20, 20));
    const RectDouble d = a.rectMidderDisp();
    const RectDouble g = group.rectMidderDisp();
    struct Case {
        RectDouble rect;
        std::vector<DocElement*> found;
        const char* what;
    } cases[] = {
        {RectDouble(d.x + 50, d.y + 20, d.x2 + 50, d.y2 + 50), {&a}, "crossing"},
        {RectDouble(d.x - 10, d.y - 10, d.x2 + 10, d.y2 + 10), {&a}, "enclosing"},
        {RectDouble(d.x, d.y, d.x2, d.y2), {&a}, "covering exactly"},
        {RectDouble(d.x2, d.y, d.x2 + 40, d.y2), {}, "sharing an edge"},
        {RectDouble(d.x2 + 50, d.y2 + 50, d.x + 50, d.y + 20), {&a}, "crossing, corners swapped"},
        {RectDouble(d.x2 + 10, d.y2 + 10, d.x - 10, d.y - 10), {&a}, "enclosing, corners swapped"},
        {RectDouble(d.x, d.y, g.x + 1, g.y + 1), {&a, &group}, "two, the group without its member"},
        {RectDouble(-500, -500, -400, -400), {}, "outside every page"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(elementsOf(Search::findPartsIntersecting(*v.view, c.rect)), c.found) << c.what;
    (void)b;
}

TEST(SearchCells, ContainingFormAnswersCellsOnlyAndTheTopCellHasTheGreatestKey) {
    SearchView v;
    TestPart& under = v.place(1, makeRef<TestPart>(0, 0, 500, 500));
    Cell& low = v.cell(1, 100, 100, 300, 300);
    Cell& high = v.cell(1, 200, 200, 400, 400);
    const PointDouble both = v.formOnPage(1, 250, 250);
    EXPECT_EQ(elementsOf(Search::findPartsContainingForm(*v.view, both.x(), both.y())),
              (std::vector<DocElement*>{&low, &high}));
    EXPECT_EQ(Search::findTopCellForm(*v.view, both.x(), both.y()), &high);
    const PointDouble one = v.formOnPage(1, 150, 150);
    EXPECT_EQ(Search::findTopCellForm(*v.view, one.x(), one.y()), &low);
    EXPECT_EQ(Search::findTopCellForm(*v.view, 400, 950),
              nullptr);  // between the frames
    (void)under;
}

TEST(SearchCells, TopCellComparesKeysAsPlainNumbersAndKeepsTheFirstOnEqualKeys) {
    SearchView v;
    auto& lowerGroup = v.place(2, makeRef<TestGroup>(0, 0, 500, 500));
    auto& upperGroup = v.place(2, makeRef<TestGroup>(0, 0, 500, 500));
    Cell& first = lowerGroup.member(Cell::brandNew(100, 100, 200, 200));
    Cell& second = upperGroup.member(Cell::brandNew(100, 100, 200, 200));
    const PointDouble p = v.formOnPage(2, 150, 150);
    struct Case {
        int64_t firstKey, secondKey;
        Cell* top;
    } cases[] = {{1, 1, &first}, {1, 2, &second}, {3, 1, &first}};
    for (const auto& c : cases) {
        first.zOrder(c.firstKey);
        second.zOrder(c.secondKey);
        EXPECT_EQ(Search::findTopCellForm(*v.view, p.x(), p.y()), c.top) << c.firstKey << " " << c.secondKey;
    }
}

TEST(SearchCheckBox, TheBoxLowestInZOrderWinsWhereTheyOverlap) {
    SearchView v;
    CheckBox& low = v.place(0, CheckBox::brandNew(400, 400, 440, 440));
    CheckBox& high = v.place(0, CheckBox::brandNew(420, 420, 460, 460));
    struct Case {
        PointDouble at;
        CheckBox* box;
    } cases[] = {
        {dispOnPage(v, 0, 430, 430), &low},
        {dispOnPage(v, 0, 450, 450), &high},
        {dispOnPage(v, 0, 10, 10), nullptr},
        {PointDouble(-500, -500), nullptr},
    };
    for (const auto& c : cases) EXPECT_EQ(Search::findCheckBox(*v.view, c.at.x(), c.at.y()), c.box) << c.at.x();
}

namespace {

// A cell with two lines; tokens in line 1 at x 0-50 and 50-100, in line 2 at
// 0-30.
struct TextCell {
    explicit TextCell(SearchView& v)
        : view(v),
          cell(v.cell(2, 100, 100, 300, 200)),
          line1(SearchView::addLine(cell, 0, 0, 200, 20)),
          line2(SearchView::addLine(cell, 0, 20, 200, 40)),
          t1(line1.addToken(0, 0, 50, 20)),
          t2(line1.addToken(50, 0, 100, 20)),
          t3(line2.addToken(0, 0, 30, 20)) {}
    // A point in the canvas' frame (inset by half the cell's outline) as a view form point.
    PointDouble at(double cx, double cy) const {
        const Boundary& canvas = cell.textCanvas()->boundary();
        return view.formOnPage(2, 100 + canvas.x() + cx, 100 + canvas.y() + cy);
    }
    SearchView& view;
    Cell& cell;
    FixedLine& line1;
    FixedLine& line2;
    FixedToken& t1;
    FixedToken& t2;
    FixedToken& t3;
};

}  // namespace

TEST(SearchText, TopTokenIsTheTokenUnderThePointInTheTopCell) {
    SearchView v;
    TextCell text(v);
    struct Case {
        double cx, cy;
        AbsToken* token;
        const char* what;
    } cases[] = {
        {70, 10, &text.t2, "second token of line 1"},
        {10, 30, &text.t3, "token of line 2"},
        {70, 60, nullptr, "inside the cell, below every line"},
        {150, 10, nullptr, "in line 1, after its tokens"},
        {-20, 10, nullptr, "outside the cell"},
    };
    for (const auto& c : cases) {
        const PointDouble p = text.at(c.cx, c.cy);
        EXPECT_EQ(Search::findTopTokenForm2(*v.view, p.x(), p.y()), c.token) << c.what;
    }
}

TEST(SearchText, OneLineIsTheFirstContainingThePointAndAllTokensComeInTextOrder) {
    SearchView v;
    TextCell text(v);
    // y = 20 lies on both lines.
    const PointDouble shared = text.at(10, 20);
    EXPECT_EQ(elementsOf(Search::findOneLineForm(text.cell, shared.x(), shared.y())),
              std::vector<DocElement*>{&text.line1});
    const PointDouble below = text.at(10, 70);
    EXPECT_TRUE(Search::findOneLineForm(text.cell, below.x(), below.y()).elements.empty());
    // x = 50 lies on both tokens of line 1.
    const PointDouble edge = text.at(50, 10);
    EXPECT_EQ(elementsOf(Search::findAllTokenForm(text.line1, edge.x(), edge.y())),
              (std::vector<DocElement*>{&text.t1, &text.t2}));
}

namespace {

// A canvas that holds a cell, to show that the lookup never looks into
// canvases.
class CanvasWithCell : public TextCanvas {
public:
    explicit CanvasWithCell(Ref<Cell> inner) {
        setChildren(makeRef<ManyComposite>());
        add(Ref<DocComposite>(std::move(inner)));
    }
};

}  // namespace

TEST(SearchCells, CellByIdentifierIsCaseSensitiveFirstFoundAndStaysOutOfCanvases) {
    SearchView v;
    Cell& cell = v.cell(2, 10, 10, 100, 100);
    Cell& twin = v.cell(0, 10, 10, 100, 100);
    Cell& later = v.cell(1, 10, 10, 100, 100);
    later.uuid(twin.uuid());
    auto hidden = Cell::brandNew(0, 0, 10, 10);
    const std::string hiddenId = std::string(hidden->uuid());
    cell.textCanvas(makeRef<CanvasWithCell>(hidden));

    EXPECT_EQ(Search::findCell(*v.book, std::string(cell.uuid())), &cell);
    EXPECT_EQ(Search::findCell(*v.book, std::string(twin.uuid())), &twin);
    std::string upper = std::string(cell.uuid());
    for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    EXPECT_EQ(Search::findCell(*v.book, upper), nullptr);
    EXPECT_EQ(Search::findCell(*v.book, hiddenId), nullptr);
    EXPECT_EQ(Search::findCell(*v.book, ""), nullptr);
}

namespace {
// A part that notes whether a search by identifier reached it.
class WatchedPart : public TestPart {
public:
    using TestPart::TestPart;
    void search(const DepthCondition& depth, const Condition& condition, SearchResults& results) override {
        visited = true;
        TestPart::search(depth, condition, results);
    }
    bool visited = false;
};
}  // namespace

TEST(SearchCells, CellByIdentifierStopsAtTheFirstMatch) {
    SearchView v;
    Cell& first = v.cell(0, 10, 10, 100, 100);
    auto watched = makeRef<WatchedPart>(200, 200, 300, 300, "watched");
    v.page(2).add(Ref<DocComposite>(watched));
    EXPECT_EQ(Search::findCell(*v.book, std::string(first.uuid())), &first);
    EXPECT_FALSE(watched->visited);
    // A search that finds nothing still walks the whole book.
    EXPECT_EQ(Search::findCell(*v.book, "no such cell"), nullptr);
    EXPECT_TRUE(watched->visited);
}
