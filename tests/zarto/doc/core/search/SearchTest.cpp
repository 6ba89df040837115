/*
 * Builds small books in a SearchView and checks what the static lookups of Search answer for
 * pages, parts, cells, check boxes, lines and tokens. A test places elements in page coordinates,
 * turns a point into form or display coordinates as the lookup wants it, and compares the answer
 * by pointer, so identity and, for lists, order both count. The last test does not rest on fixed
 * answers: it runs Block::search twice with the same conditions, once allowed to skip far elements
 * and once not, and demands equal results while parts, styles, zoom and scroll change between
 * rounds.
 */
#include <gtest/gtest.h>

#include <array>
#include <random>

#include "support/SearchFixture.h"
#include "zarto/doc/core/container/ManyComposite.h"
#include "zarto/doc/core/part/CheckBox.h"
#include "zarto/doc/core/part/EllipsePart.h"
#include "zarto/doc/core/part/Group.h"
#include "zarto/doc/core/part/RectPart.h"
#include "zarto/doc/core/search/Search.h"
#include "zarto/doc/core/style/GraphStyle.h"
#include "zarto/doc/core/text/TextCanvas.h"

using namespace zarto::doc::core;
using zarto::doc::supp::ZrtColor;
using zarto::test::FixedLine;
using zarto::test::FixedToken;
using zarto::test::SearchView;
using zarto::test::TestGroup;
using zarto::test::TestPart;
using zarto::test::TestRadioGroup;

namespace {

// Keeps the order in which the search recorded the elements, so comparing with an expected vector
// checks the order too. The pointers own nothing; they stay good only as long as the book or a Ref
// held by the test keeps the elements.
std::vector<DocElement*> elementsOf(const SearchResults& r) {
    std::vector<DocElement*> out;
    for (const auto& e : r.elements) out.push_back(e.get());
    return out;
}

// A display point from a point in page i's coordinates.
PointDouble dispOnPage(const SearchView& v, int i, double px, double py) {
    // Goes from page to form to display coordinates. The last step is not told which view it
    // serves, so a test that changes zoom or scroll should not lean on this helper.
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
        // The point (1260, 100) lies on frames 0 and 1 at once and must give page 0, the earlier
        // one. The two points just left of x = 0 bracket the tolerance: 5e-12 outside still counts
        // as inside, 1e-9 outside does not.
        CorePage* page = Search::findPageFrameDisp(*v.view, c.x, c.y);
        EXPECT_EQ(page, c.page < 0 ? nullptr : &v.page(c.page)) << c.x << ", " << c.y;
    }
}

TEST(SearchPages, CenterPageIsThePageUnderTheMiddleOfTheBookPanel) {
    SearchView v;
    // The middle has to be set before each lookup, as it is the only thing that changes between
    // them. The last position lies between frames and must give null, not the nearest page.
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
        // The distances to the centres at 630 and 1890 decide. At x = 1250 they are 620 and 640,
        // so page 0 wins; at 1265 they are 635 and 625, so page 1 wins; at 1260 both are 630 and
        // the view order settles it. At -10 the point is 10 units outside and within the band of
        // 18, at -20 it is not.
        CorePage* page = Search::findPageTouching(*v.view, c.x, c.y);
        EXPECT_EQ(page, c.page < 0 ? nullptr : &v.page(c.page)) << c.x << ", " << c.y;
    }
}

TEST(SearchParts, TouchingReachesSixDisplayUnitsOutsideAndNotTheInside) {
    SearchView v;
    TestPart& part = v.place(0, makeRef<TestPart>(100, 100, 200, 150));
    // Placed well away from the part, so that no point of the table comes near both and a hit can
    // be put down to one of them.
    Cell& cell = v.cell(0, 300, 300, 400, 350);
    const RectDouble d = part.rectMidderDisp();
    // Holding one coordinate at the middle keeps the point far from the other pair of edges, so a
    // case tests the reach of a single edge.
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
        // The whole list is compared, so a hit also shows that the page and the cell were not
        // recorded along with the part.
        EXPECT_EQ(found, c.hit ? std::vector<DocElement*>{&part} : std::vector<DocElement*>{}) << c.x << ", " << c.y;
    }
    // A framed part is touched on its drawn line, not in the area inside it.
    const RectDouble e = cell.rectMidderDisp();
    EXPECT_EQ(elementsOf(Search::findPartTouching(*v.view, e.x, (e.y + e.y2) / 2)), std::vector<DocElement*>{&cell});
    // Three display units inside the line is already a miss, though the part above was hit from as
    // far as six units outside: the reach extends outward only.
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

    // Both groups have the same size and the same member, one on page 0 and one on page 1, so one
    // loop can run the same two points on them and only the kind of group can make the answers
    // differ.
    for (auto [g, m] : {std::pair<Part*, Part*>{&group, &member}, {&radio, &button}}) {
        const RectDouble gd = g->rectMidderDisp();
        const RectDouble md = m->rectMidderDisp();
        // The height of the member's middle serves for both points, so the first is within reach
        // of the member's left edge as well as the group's. Its absence from the result is then
        // due to the group, not to distance.
        const double my = (md.y + md.y2) / 2;
        // Left of both: the group is recorded and not searched below.
        EXPECT_EQ(elementsOf(Search::findPartTouching(*v.view, gd.x - 5, my)), std::vector<DocElement*>{g});
        // Inside the group, at the member's right edge: only a radio member is a
        // part.
        const auto inside = elementsOf(Search::findPartTouching(*v.view, md.x2 + 3, my));
        // The point is 3 units right of the member, within the reach of 6, but far from the
        // group's own edges, so the group is not recorded and the search goes on below it. A plain
        // group's member is still left out; a radio group's member is reported.
        EXPECT_EQ(inside, g == &radio ? std::vector<DocElement*>{m} : std::vector<DocElement*>{});
    }
}

TEST(SearchParts, MarqueeFindsPartsItCrossesOrEnclosesButNotOnesItOnlyBorders) {
    SearchView v;
    TestPart& a = v.place(0, makeRef<TestPart>(100, 100, 200, 150));
    // Lies clear of all the marquees and is in none of the expected lists, so a search that
    // returned every part on the page would fail.
    TestPart& b = v.place(0, makeRef<TestPart>(400, 400, 450, 450));
    auto& group = v.place(0, makeRef<TestGroup>(300, 100, 380, 150));
    group.member(makeRef<TestPart>(0, 0, 20, 20));
    const RectDouble d = a.rectMidderDisp();
    const RectDouble g = group.rectMidderDisp();
    // Overlap needs some area: covering the part exactly counts, while sharing only its right edge
    // does not. In the case of two finds, part and group both start at y = 100 on the page, so the
    // marquee is only about one display unit high and reaches one unit into the group, and that is
    // enough for both.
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
    // Covers both test points without being a cell. The exact list below therefore also shows that
    // other parts are filtered out.
    TestPart& under = v.place(1, makeRef<TestPart>(0, 0, 500, 500));
    Cell& low = v.cell(1, 100, 100, 300, 300);
    Cell& high = v.cell(1, 200, 200, 400, 400);
    // 250 lies in both 100 to 300 and 200 to 400, so both cells contain the point; 150 further
    // down lies in the first range only.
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
    // The two cells sit in different groups that cover the same area, so their keys are compared
    // across parents. With keys 3 and 1 the cell in the group placed first wins, which shows that
    // the order of the groups does not count.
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
        // Both keys are set on every pass, since the cells carry over the keys of the case before.
        first.zOrder(c.firstKey);
        second.zOrder(c.secondKey);
        EXPECT_EQ(Search::findTopCellForm(*v.view, p.x(), p.y()), c.top) << c.firstKey << " " << c.secondKey;
    }
}

TEST(SearchCheckBox, TheBoxLowestInZOrderWinsWhereTheyOverlap) {
    SearchView v;
    // The boxes share the square from 420 to 440, where the point 430 falls, and the lower one is
    // expected there. This is the reverse of the rule for cells, where the greatest key wins. The
    // point 450 is in the upper box alone.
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
    // Token coordinates are relative to their line and line coordinates to the canvas: t3 is given
    // y 0 to 20 in a line that starts at 20, so it covers 20 to 40 in the canvas. The view is kept
    // by reference and must outlive this object.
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
        // The 100s repeat the cell's top left corner from the constructor, so the two must change
        // together. The canvas offset is read from the cell instead of being written out, which
        // keeps the points right whatever the outline's thickness.
        const Boundary& canvas = cell.textCanvas()->boundary();
        return view.formOnPage(2, 100 + canvas.x() + cx, 100 + canvas.y() + cy);
    }
    // Members are initialised in the order of declaration, not in that of the initialiser list.
    // The lines need the cell and the tokens need their lines, so this order has to stay.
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
    // Both lines contain the shared edge but only the first is returned, while the token lookup
    // below returns both tokens at their shared edge. The points are view form points even though
    // the search starts at a cell or a line.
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
        // The list of children is put in place first, so that add has somewhere to put the cell.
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
    // Gives two cells one identifier on purpose: twin is on page 0 and later on page 1, so the
    // lookup must return twin. The cell created first is on page 2, so creation order plays no
    // part.
    later.uuid(twin.uuid());
    auto hidden = Cell::brandNew(0, 0, 10, 10);
    const std::string hiddenId = std::string(hidden->uuid());
    // The local Ref is copied here and goes on holding the cell, which exists in the book only
    // through the canvas.
    cell.textCanvas(makeRef<CanvasWithCell>(hidden));

    EXPECT_EQ(Search::findCell(*v.book, std::string(cell.uuid())), &cell);
    EXPECT_EQ(Search::findCell(*v.book, std::string(twin.uuid())), &twin);
    std::string upper = std::string(cell.uuid());
    // std::toupper is undefined for negative values other than EOF, hence the cast to unsigned
    // char. The check below rests on the identifier holding at least one lower-case letter;
    // otherwise the string would not change.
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
    // Notes the visit and then hands on to the base, so the part takes part in the search as an
    // ordinary TestPart would.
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
    // The match is on page 0 and the watched part on page 2, so an early stop leaves the flag
    // unset. The flag is never cleared, so this check must come before the search that finds
    // nothing. That second search also proves that the flag can be set at all.
    EXPECT_EQ(Search::findCell(*v.book, std::string(first.uuid())), &first);
    EXPECT_FALSE(watched->visited);
    // A search that finds nothing still walks the whole book.
    EXPECT_EQ(Search::findCell(*v.book, "no such cell"), nullptr);
    EXPECT_TRUE(watched->visited);
}

namespace {

// A condition as another, counting the elements asked; with `point` false it
// names no point, so a search must walk every element below it.
class Asked : public Condition {
public:
    Asked(const Condition& inner, bool point) : inner(inner), point(point) {}
    // Kept by reference, so the wrapped condition must live as long as this object.
    const Condition& inner;
    bool point;
    // Mutable because value is const. Only the overload with a transform counts, as that is the
    // one a search through the view by position asks.
    mutable int count = 0;
    bool value(const DocElement* e) const override { return inner.value(e); }
    bool value(const DocElement* e, const Transform& t, const MatrixStack& s) const override {
        ++count;
        return inner.value(e, t, s);
    }
    std::optional<PointReach> reach() const override { return point ? inner.reach() : std::nullopt; }
};

struct Walked {
    std::vector<DocElement*> found;
    int asked = 0;
};

Walked walk(Block& view, const Condition& prune, const Condition& match, bool point, bool firstOnly) {
    // Only the pruning condition is wrapped, so the count tells how many elements the search
    // considered, not how many it tested for a match. The stack starts from the view's own, with
    // rotation, because turned parts must be hit where they are shown.
    const Asked asked(prune, point);
    SearchResults results;
    results.firstOnly = firstOnly;
    MatrixStack stack = view.stackDispYesRotation();
    const int32_t levels = stack.top();
    view.search(asked, match, results, view.tranDisp(), stack);
    // A push without its pop would shift the transforms of whatever is searched next. This is an
    // EXPECT because the fatal ASSERT forms of googletest work only in functions returning void.
    EXPECT_EQ(stack.top(), levels) << "the stack is as before";
    return {elementsOf(results), asked.count};
}

// Random parts of every kind on the three pages: sizes from a sliver to a
// large box, corners given either way round, some turned, some grouped, own
// lines from none to thick.
Ref<Part> randomPart(std::mt19937& rng) {
    // Positions run from -20 to 640, a little past the page's width of 630 form units, so some
    // parts hang over the edge or lie outside it.
    std::uniform_real_distribution<double> at(-20, 640), size(0, 90), unit(0, 1);
    double x = at(rng), y = at(rng), x2 = x + size(rng), y2 = y + size(rng);
    // In about 15 of 100 parts the left coordinate ends up greater than the right one; y keeps its
    // order.
    if (unit(rng) < 0.15) std::swap(x, x2);
    Ref<Part> p;
    switch (std::uniform_int_distribution<int>(0, 4)(rng)) {
        case 0:
            p = RectPart::brandNew(x, y, x2, y2);
            break;
        case 1:
            p = EllipsePart::brandNew(x, y, x2, y2);
            break;
        case 2:
            p = CheckBox::brandNew(x, y, x2, y2);
            break;
        case 3:
            p = Cell::brandNew(x, y, x2, y2);
            break;
        default: {
            Ref<Group> g = Group::brandNew();
            for (int i = 0; i < 2; ++i) {
                // The second member is moved 10 to the right: with x from 100 to 150 the members
                // cover 100 to 150 and 110 to 160, so a group is wider than either of its members.
                Ref<Part> m = RectPart::brandNew(x + 10 * i, y, x2 + 10 * i, y2 + 5);
                g->add(Ref<DocComposite>(m));
            }
            p = g;
        }
    }
    const double lines[] = {GraphStyle::UNSET_LINE_THICKNESS, 0, 0.2, 1, 6, 30};
    const double line = lines[std::uniform_int_distribution<int>(0, 5)(rng)];
    // The unset value leaves the part with the style it was created with, so later changes to the
    // book's style have parts without a line of their own to act on. Groups are skipped here, as
    // in the edits below.
    if (line != GraphStyle::UNSET_LINE_THICKNESS && !dynamic_cast<AbsGroup*>(p.get()))
        p->graphStyle(GraphStyle::newGraphStyle(std::nullopt, ZrtColor(0, 0, 0, 255), line, 1));
    if (unit(rng) < 0.2) p->rotation(unit(rng) < 0.5 ? 90 : 360 * unit(rng));
    return p;
}

}  // namespace

// Point queries pass by the parts that lie far from the point through the
// page's kept boxes; whatever the parts, zoom and edits in between, they
// answer exactly what the walk that asks every element answers, and ask
// fewer elements.
TEST(SearchParts, PointQueriesPassingByFarPartsAnswerAsTheWalkOverEveryPart) {
    for (const unsigned seed : {1u, 2u, 3u}) {
        // Fixed seeds make a run repeatable. The standard leaves the distributions' algorithms to
        // the library, so the same seed may give other parts under another standard library.
        std::mt19937 rng(seed);
        std::uniform_real_distribution<double> unit(0, 1);
        SearchView v;
        // These references keep a part alive while it is off its page, so that a later round can
        // add it again. The page it belongs to is remembered separately, as a removed part no
        // longer has it as parent.
        std::vector<Ref<Part>> parts;
        std::vector<int> pageOf;
        for (int i = 0; i < 90; ++i) {
            parts.push_back(randomPart(rng));
            pageOf.push_back(i % 3);
            v.page(i % 3).add(Ref<DocComposite>(parts.back()));
        }
        int fewer = 0;
        for (int round = 0; round < 24; ++round) {
            // One edit a round: what the kept boxes are made from, or the zoom.
            const size_t k = std::uniform_int_distribution<size_t>(0, parts.size() - 1)(rng);
            Part& p = *parts[k];
            CorePage& page = v.page(pageOf[k]);
            // Read before the edit, as it decides whether the part can be removed, reordered or
            // must be added back. The other edits also run on a part that is off the page and show
            // once it returns.
            const bool onPage = p.parent() == &page;
            switch (std::uniform_int_distribution<int>(0, 10)(rng)) {
                case 0:
                    p.boundary().moveBy(40 * unit(rng) - 20, 40 * unit(rng) - 20);
                    break;
                case 1:
                    p.boundary().x2(p.boundary().x2() + 30 * unit(rng));
                    break;
                case 2:
                    p.rotation(unit(rng) < 0.5 ? 0 : 45);
                    break;
                case 3:
                    if (!dynamic_cast<AbsGroup*>(&p))
                        p.graphStyle(
                            GraphStyle::newGraphStyle(std::nullopt, ZrtColor(0, 0, 0, 255), 20 * unit(rng), 1));
                    break;
                case 4:
                    // Changes no part directly: the kept boxes have to follow a change made above
                    // the pages.
                    v.book->graphStyle(
                        GraphStyle::newGraphStyle(std::nullopt, ZrtColor(0, 0, 0, 255), 8 * unit(rng), 1));
                    break;
                case 5:
                    if (onPage)
                        page.remove(&p);
                    else
                        page.add(Ref<DocComposite>(parts[k]));
                    break;
                case 6:
                    if (onPage) page.bringToFront(p);
                    break;
                case 7:
                    // Writes to the rectangle itself without going through a setter such as x2
                    // above, so boxes renewed only on setter calls would be out of date here.
                    p.boundary().rect()->y2 += 25 * unit(rng);
                    break;  // through the live rectangle
                case 10: {
                    // Two parts trade places in the list, as undoing a move to the front does.
                    CoreComposite& list = page.children();
                    // The target index may be the part's present place, in which case the list
                    // stays as it was. With a single part there is nothing to trade.
                    if (onPage && list.count() > 1)
                        list.moveTo(std::uniform_int_distribution<int32_t>(0, list.count() - 1)(rng),
                                    Ref<Node>(parts[k].get()));
                    break;
                }
                case 8:
                    // The touch reach is fixed in display units, so in form units it changes with
                    // the zoom: 6 units are 24 at zoom 0.25 and about 1.7 at 3.5. Boxes kept from
                    // one zoom must still give right answers at the next.
                    v.panel->transform().zoom = std::array{0.25, 0.5, 1.0, 2.0, 3.5}[round % 5];
                    break;
                default:
                    v.adapter->scrollX = 600 * unit(rng) - 300;
                    v.adapter->scrollY = 600 * unit(rng) - 300;
            }
            for (int q = 0; q < 15; ++q) {
                // Mostly near a part's edge, now and then anywhere.
                Part& near = *parts[std::uniform_int_distribution<size_t>(0, parts.size() - 1)(rng)];
                double x = 3000 * unit(rng) - 200, y = 3600 * unit(rng) - 200;
                // A part taken off its page has no parent and no place in the view, so the point
                // drawn from the whole area is used instead.
                if (near.parent() && unit(rng) < 0.85) {
                    const RectDouble d = near.rectMidderDispYesRotation();
                    // Twice the touch reach of 6, so points fall inside the part, within the reach
                    // and beyond it. For a box from 100 to 200 the coordinate runs from 88 to 212.
                    const double g = 12;
                    x = d.x - g + (d.x2 - d.x + 2 * g) * unit(rng);
                    y = d.y - g + (d.y2 - d.y + 2 * g) * unit(rng);
                    if (unit(rng) < 0.5) (unit(rng) < 0.5 ? x : y) = unit(rng) < 0.5 ? d.x - 6 : d.x2 + 6;
                }
                SCOPED_TRACE(testing::Message() << "seed " << seed << " round " << round << " at " << x << ", " << y);

                const ContainsCondition inside(x, y);
                const TouchesCondition touches(x, y, 0, 6);
                // Touching alone would not do for pruning: a point near a part in the middle of a
                // page touches no page frame, and the search would stop at the page. Containing
                // the point lets it go on down.
                const OrCondition touchPrune(inside, touches);
                const PartCondition part;
                const AndCondition touchMatch(touches, part);
                const Walked fast = walk(*v.view, touchPrune, touchMatch, true, false);
                const Walked all = walk(*v.view, touchPrune, touchMatch, false, false);
                EXPECT_EQ(fast.found, all.found);
                // Ties the public lookup to the same baseline, so the conditions built here must
                // stay in step with those Search uses.
                EXPECT_EQ(elementsOf(Search::findPartTouching(*v.view, x, y)), all.found);
                // Equality is allowed, since for some points there is nothing to pass by. The sum
                // below makes sure that this is not the usual case.
                EXPECT_LE(fast.asked, all.asked);
                fewer += fast.asked < all.asked;

                const ContainsInverseFormCondition inForm(x, y);
                const auto box = ElementKindCondition::of<CheckBox>();
                const AndCondition boxMatch(box, inForm);
                // Stops at the first match, so this compares which box is met first and not just
                // which boxes contain the point. Skipping parts must not change the order of the
                // walk.
                const Walked boxes = walk(*v.view, inForm, boxMatch, false, true);
                EXPECT_EQ(walk(*v.view, inForm, boxMatch, true, true).found, boxes.found);
                EXPECT_EQ(Search::findCheckBox(*v.view, x, y), boxes.found.empty() ? nullptr : boxes.found[0]);

                const TouchesCondition onFrame(x, y, 0, 0);
                const OrCondition framePrune(inside, onFrame);
                // Page frames are matched instead of parts, with no reach beyond the line, to show
                // that passing by parts does not lose the pages themselves.
                const ElementKindCondition frame([](const DocElement& e) { return e.isPageFrame(); });
                const AndCondition frameMatch(frame, onFrame);
                EXPECT_EQ(walk(*v.view, framePrune, frameMatch, true, false).found,
                          walk(*v.view, framePrune, frameMatch, false, false).found);
            }
        }
        // The kept boxes were read: most queries asked fewer elements.
        EXPECT_GT(fewer, 24 * 15 / 2) << "seed " << seed;
    }
}
