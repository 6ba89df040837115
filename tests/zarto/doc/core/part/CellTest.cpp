// A cell's defaults, styles, value, geometry, painting, copies and print;
// re-linking chains read from a document or copied, and the line links a
// cell undoes when it dies or is unchained.
#include "zarto/doc/core/part/Cell.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "support/AllocationCounter.h"
#include "support/BlockExpect.h"
#include "support/ChainChecker.h"
#include "support/FormulaHolders.h"
#include "support/RecordingContext.h"
#include "support/RecordingWriter.h"
#include "support/TestLogger.h"
#include "support/TextFixture.h"
#include "zarto/doc/core/geom/FrameBoundary.h"
#include "zarto/doc/core/style/GraphStyle.h"
#include "zarto/doc/core/text/BottomLine.h"
#include "zarto/doc/core/text/ParagToken.h"
#include "zarto/doc/core/text/TextCanvas.h"
#include "zarto/doc/core/text/TopLine.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/doc/core/tree/CorePage.h"
#include "zarto/doc/core/value/Double.h"
#include "zarto/sys/util/Errors.h"

using namespace zarto::doc::core;
using zarto::doc::supp::ZrtColor;
using zarto::test::chainIsSound;
using zarto::test::RecordingContext;
using zarto::test::RecordingWriter;
using zarto::test::ScopedTestLogger;
using zarto::test::TextFixture;
using zarto::test::Word;
using Report = zarto::test::TestLogger::Report;

namespace {

// A book of one page holding cells A, B and C; each cell's outgoing link
// names a target by identifier, as a document read from a file does.
struct ThreeCells {
    Ref<CoreBook> book = CoreBook::brandNew();
    Ref<Cell> cells[3] = {Cell::brandNew(0, 0, 10, 10), Cell::brandNew(0, 20, 10, 30), Cell::brandNew(0, 40, 10, 50)};

    ThreeCells() {
        CorePage& page = book->addNewPage();
        for (auto& c : cells) page.add(c);
    }
    Cell& at(char name) { return *cells[name - 'A']; }
    void names(char from, char to) {
        auto link = makeRef<Chain>();
        link->fromId = at(from).uuid();
        link->toId = at(to).uuid();
        at(from).chainOut(link);
    }
    // "AB" for a cell A that flows into B, checked through both links and the lines.
    std::string links() {
        std::string out;
        for (char n : {'A', 'B', 'C'}) {
            Cell& c = at(n);
            Cell* next = c.nextCell();
            if (!next) continue;
            EXPECT_EQ(next->chainIn(), c.chainOut());
            EXPECT_EQ(c.textCanvas()->bottomLine()->next().get(), next->textCanvas()->topLine());
            EXPECT_EQ(next->textCanvas()->topLine()->prev(), c.textCanvas()->bottomLine());
            EXPECT_TRUE(c.chainedOnward());
            if (!out.empty()) out += ' ';
            out += std::string{n, static_cast<char>('A' + (next == &at('A') ? 0 : next == &at('B') ? 1 : 2))};
        }
        return out;
    }
};

const Report kRefused{"W122", "Warning: chain target refused"};

}  // namespace

TEST(Cell, ReLinkingRefusesTargetsThatWouldShareOrCycleTheLines) {
    struct Case {
        const char* named;   // pairs "from to", in page order of the from cells
        const char* linked;  // what the re-linking makes of them
        size_t refusals;
    };
    const Case cases[] = {
        {"AB BC", "AB BC", 0},
        {"AC BC", "AC", 1},        // two links into one cell: the first one wins
        {"AA", "", 1},             // a cell into itself
        {"AB BA", "AB", 1},        // a cycle of two
        {"AB BC CA", "AB BC", 1},  // a cycle of three
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.named);
        ScopedTestLogger log;
        ThreeCells t;
        const std::string named = k.named;
        for (size_t i = 0; i + 1 < named.size(); i += 3) t.names(named[i], named[i + 1]);
        t.book->buildChainsClone();
        EXPECT_EQ(t.links(), k.linked);
        EXPECT_EQ(log.reports(), std::vector<Report>(k.refusals, kRefused));
        // Walks along the chains end, and re-linking again changes nothing.
        for (auto& c : t.cells) c->cachePropagate();
        t.book->buildChainsClone();
        EXPECT_EQ(t.links(), k.linked);
    }
    // Whatever was refused, the book and its cells are freed when the last
    // holder lets go (LeakSanitizer reports a cycle of lines kept alive).
}

TEST(Cell, ACellThatDiesOrIsUnchainedLeavesNoLineLinkBehind) {
    enum class Ending { TargetDies, SourceDies, Unchained };
    for (Ending ending : {Ending::TargetDies, Ending::SourceDies, Ending::Unchained}) {
        SCOPED_TRACE(static_cast<int>(ending));
        ThreeCells t;
        t.names('A', 'B');
        t.book->buildChainsClone();
        ASSERT_EQ(t.links(), "AB");
        Ref<Cell> a = t.cells[0], b = t.cells[1];
        BottomLine* bottom = a->textCanvas()->bottomLine();
        TopLine* top = b->textCanvas()->topLine();
        Ref<TopLine> keepTop(top);  // seen after B's death, as an undo record might
        if (ending == Ending::TargetDies) {
            b->deleteSelf();
            t.cells[1] = nullptr;
            b = nullptr;
            EXPECT_EQ(a->nextCell(), nullptr);
            EXPECT_FALSE(a->isChained());
            EXPECT_EQ(bottom->next(), nullptr);
            EXPECT_EQ(top->prev(), nullptr);
            EXPECT_EQ(top->parent(), nullptr);
        } else if (ending == Ending::SourceDies) {
            a->deleteSelf();
            t.cells[0] = nullptr;
            a = nullptr;
            EXPECT_EQ(b->chainIn(), nullptr);
            EXPECT_EQ(top->prev(), nullptr);
        } else {
            a->unchain();
            EXPECT_FALSE(a->isChained());
            EXPECT_EQ(a->chainOut(), nullptr);
            EXPECT_FALSE(a->chainedOnward());
            EXPECT_EQ(b->chainIn(), nullptr);
            EXPECT_EQ(bottom->next(), nullptr);
            EXPECT_EQ(top->prev(), nullptr);
            // B is free to be a target again.
            t.names('C', 'B');
            t.book->buildChainsClone();
            EXPECT_EQ(t.links(), "CB");
        }
    }
}

namespace {

Ref<const CellStyle> cellStyle(const std::string& font, double size, int32_t vert = CellStyle::ALIGN_VERT_UNSET) {
    return CellStyle::newCellStyle(font, std::nullopt, TextStyle::UNDERLINE_UNSET, ParagStyle::ALIGN_HORZ_UNSET, vert,
                                   size, ParagStyle::LINE_SPACE_UNSET, TextStyle::WORD_SPACE_UNSET,
                                   TextStyle::CHAR_SPACE_UNSET);
}

Ref<const GraphStyle> thickness(double t, double opacity = 1.0) {
    return GraphStyle::newGraphStyle(ZrtColor(0, 0, 255, 255), ZrtColor(255, 0, 0, 255), t, opacity);
}

}  // namespace

TEST(Cell, ANewCellTakesEverythingFromTheBook) {
    TextFixture f;
    Ref<Cell> cell = Cell::brandNew(10, 20, 110, 70);
    EXPECT_TRUE(std::regex_match(std::string(cell->uuid()),
                                 std::regex("text-[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}")))
        << cell->uuid();
    EXPECT_EQ(cell->graphStyle().get(), GraphStyle::nullStyle().get());
    EXPECT_EQ(cell->cellStyle().get(), CellStyle::nullStyle().get());
    EXPECT_EQ(cell->rights().code(), "CS1");
    EXPECT_FALSE(cell->hasName());
    EXPECT_EQ(cell->zOrder(), -1);
    EXPECT_EQ(cell->depth(), 5);
    EXPECT_EQ(cell->cell(), cell.get());
    EXPECT_TRUE(cell->clipChild());
    EXPECT_DOUBLE_EQ(cell->textInset(), 0.0);
    auto* frame = dynamic_cast<FrameBoundary*>(cell->boundaryRef().get());
    ASSERT_NE(frame, nullptr);
    EXPECT_DOUBLE_EQ(frame->insideShare(), 0.5);
    EXPECT_DOUBLE_EQ(frame->x(), 10.0);
    EXPECT_DOUBLE_EQ(frame->y2(), 70.0);
    EXPECT_TRUE(chainIsSound(*cell));

    f.page.add(cell);
    EXPECT_EQ(cell->fontNameInherited(), "Tinos Regular");
    EXPECT_DOUBLE_EQ(cell->fontSizeInherited(), 12.0);
    EXPECT_EQ(cell->alignmentHorzInherited(), ParagStyle::ALIGN_LEFT);
    EXPECT_EQ(cell->alignmentVertInherited(), CellStyle::ALIGN_TOP);
    EXPECT_DOUBLE_EQ(cell->lineSpaceInherited(), 0.0);
    EXPECT_DOUBLE_EQ(cell->wordSpaceInherited(), 0.0);
    EXPECT_DOUBLE_EQ(cell->charSpaceInherited(), 0.0);
    EXPECT_EQ(cell->fontColorInherited(), ZrtColor(0, 0, 0, 255));
    EXPECT_DOUBLE_EQ(cell->lineThicknessPartInherited(), 2.0);
    EXPECT_DOUBLE_EQ(cell->opacityPartInherited(), 1.0);
}

TEST(Cell, ItsOwnStyleWinsUnlessAValueIsUnset) {
    TextFixture f;
    Cell& cell = f.cell(0, 0, 100, 50);
    f.book.textStyle33(cellStyle("Arimo", 16, CellStyle::ALIGN_BOTTOM));
    cell.cellStyle(cellStyle("X", -1.0));
    EXPECT_EQ(cell.fontNameInherited(), "Arimo");
    EXPECT_DOUBLE_EQ(cell.fontSizeInherited(), 16.0);
    EXPECT_EQ(cell.alignmentVertInherited(), CellStyle::ALIGN_BOTTOM);
    cell.textStyle33(cellStyle("Cousine", 9, CellStyle::ALIGN_VERT_CENTER));
    EXPECT_EQ(cell.fontNameInherited(), "Cousine");
    EXPECT_DOUBLE_EQ(cell.fontSizeInherited(), 9.0);
    EXPECT_EQ(cell.alignmentVertInherited(), CellStyle::ALIGN_VERT_CENTER);
    EXPECT_EQ(cell.textStyle().get(), cell.cellStyle().get());
    // The forms with a cell answer that cell.
    Cell& other = f.cell(0, 100, 100, 150);
    EXPECT_EQ(other.fontNameInherited(cell), "Cousine");
    // Only a cell style goes.
    EXPECT_THROW(cell.textStyle33(ParagStyle::nullStyle()), zarto::sys::util::TypeError);
    EXPECT_EQ(cell.fontNameInherited(), "Cousine");
}

namespace {

// A cell with a name and a text of one word, placed on the page and
// registered with the package, as the creating operation does.
Cell& namedCell(TextFixture& f, const std::string& name, const std::u16string& text) {
    Ref<Cell> c = Cell::brandNew(0, 0, 100, 50);
    c->name(name);
    if (!text.empty()) TextFixture::addWord(TextFixture::firstLine(*c), text);
    Cell& ref = *c;
    f.page.add(std::move(c));
    ref.addYourExp(*f.package);
    return ref;
}

}  // namespace

TEST(Cell, ItsValueIsItsTextReadAsAFormula) {
    struct Case {
        std::u16string text;
        double value;
        bool reported;
    };
    const Case cases[] = {
        {u"12", 12.0, false},  {u"", 0.0, false},      {u"2*3+1", 7.0, false},
        {u"(*1)", -1.0, true}, {u"12abc", -1.0, true}, {u"1+", -1.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
        TextFixture f;
        ScopedTestLogger log;
        Cell& cell = namedCell(f, "", c.text);
        for (int asked = 1; asked <= 2; ++asked) {
            Ref<DataType> v = cell.value();
            ASSERT_TRUE(v);
            EXPECT_DOUBLE_EQ(v->number(), c.value);
            // Every time the value is asked, a failure is reported again.
            const std::vector<Report> expected(c.reported ? asked : 0,
                                               Report{"E060", "Parse Brisvale expression exception"});
            EXPECT_EQ(log.reports(), expected);
        }
    }
}

TEST(Cell, AFormulaFollowsTheCellsItNames) {
    TextFixture f;
    Cell& a = namedCell(f, "a", u"3");
    Cell& b = namedCell(f, "b", u"a*2");
    EXPECT_DOUBLE_EQ(b.value()->number(), 6.0);
    // The value is computed when asked, so a changed text shows at once.
    auto& three = static_cast<Word&>(*TextFixture::firstLine(a).rightPad()->prev());
    three.deleteSelf();
    TextFixture::addWord(TextFixture::firstLine(a), u"4");
    EXPECT_DOUBLE_EQ(b.value()->number(), 8.0);
    EXPECT_TRUE(chainIsSound(a));
}

TEST(Cell, ACellInNoPackageReportsAndIsWorthMinusOne) {
    ScopedTestLogger log;
    Ref<Cell> loose = Cell::brandNew(0, 0, 100, 50);
    TextFixture::addWord(TextFixture::firstLine(*loose), u"12");
    EXPECT_DOUBLE_EQ(loose->value()->number(), -1.0);
    EXPECT_EQ(log.reports(), (std::vector<Report>{{"E060", "Parse Brisvale expression exception"}}));
    // An empty one is worth 0.0 anywhere.
    EXPECT_DOUBLE_EQ(Cell::brandNew(0, 0, 10, 10)->value()->number(), 0.0);
}

namespace {

// A cell whose one line is 40 high ("ab" at 40 points is 40 wide) inside a
// 2-point frame line.
class Cinch : public ::testing::Test {
protected:
    void SetUp() override {
        cell = &f.cell(10, 20, 110, 120);
        cell->graphStyle(thickness(2.0));
        cell->cellStyle(cellStyle("X", 40.0));
        TextFixture::addWord(TextFixture::firstLine(*cell), u"ab");
        cell->cachePropagate();
    }
    TextFixture f;
    Cell* cell = nullptr;
};

}  // namespace

TEST_F(Cinch, TheFrameFitsTheTextAddingTheLineThicknessOnce) {
    struct Case {
        const char* what;
        void (Cell::*cinch)();
        double x, y, x2, y2;
    };
    const Case cases[] = {
        {"cinchY2 keeps the top", &Cell::cinchY2, 10, 20, 110, 62},
        {"cinchY keeps the bottom", &Cell::cinchY, 10, 78, 110, 120},
        {"cinchX2 keeps the left", &Cell::cinchX2, 10, 20, 52, 120},
        {"cinchX keeps the right", &Cell::cinchX, 68, 20, 110, 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cell->boundary().rect(makeRef<RectDouble>(10, 20, 110, 120));
        (cell->*c.cinch)();
        const Boundary& b = cell->boundary();
        EXPECT_DOUBLE_EQ(b.x(), c.x);
        EXPECT_DOUBLE_EQ(b.y(), c.y);
        EXPECT_DOUBLE_EQ(b.x2(), c.x2);
        EXPECT_DOUBLE_EQ(b.y2(), c.y2);
    }
}

TEST_F(Cinch, WidthIsLeftAloneWhenTheCanvasHoldsNoLine) {
    cell->textCanvas()->removeFirst();
    cell->cachePropagate();
    cell->cinchX();
    cell->cinchX2();
    EXPECT_DOUBLE_EQ(cell->boundary().x(), 10.0);
    EXPECT_DOUBLE_EQ(cell->boundary().x2(), 110.0);
    // The height of no text is the line alone.
    cell->cinchY2();
    EXPECT_DOUBLE_EQ(cell->boundary().h(), 2.0);
}

TEST(Cell, AvailableSpaceIsTheFrameLessTheTextAndMayBeNegative) {
    TextFixture f;
    Cell& cell = f.cell(0, 0, 100, 30);
    EXPECT_DOUBLE_EQ(cell.availableSpaceDyna(), 30.0 - 12.0);  // the lone first token is one line high
    TextFixture::addWord(TextFixture::firstLine(cell), u"a");
    for (int i = 0; i < 3; ++i) TextFixture::addWord(TextFixture::addLine(cell), u"b");
    EXPECT_DOUBLE_EQ(cell.availableSpaceDyna(), 30.0 - 48.0);
}

TEST(Cell, PaintingFillsTheInnerRectangleUnlessTheOpacityIsZero) {
    struct Case {
        double opacity;
        bool filled;
        int32_t alpha;
    };
    const Case cases[] = {{0.0, false, 0}, {0.5, true, 127}, {1.0, true, 255}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opacity);
        TextFixture f;
        Cell& cell = f.cell(10, 10, 110, 60);
        cell.graphStyle(thickness(2.0, c.opacity));
        RecordingContext gc;
        cell.paintSelf(gc, RectDouble(-1e6, -1e6, 1e6, 1e6));
        ASSERT_EQ(gc.filled.size(), c.filled ? 1u : 0u);
        if (c.filled) {
            EXPECT_EQ(gc.fillColors[0], ZrtColor(0, 0, 255, c.alpha));
            // The inner rectangle: the frame line is centred on the edge.
            EXPECT_NEAR(gc.filled[0].x, 11.0, 1e-9);
            EXPECT_NEAR(gc.filled[0].y, 11.0, 1e-9);
            EXPECT_NEAR(gc.filled[0].x2, 109.0, 1e-9);
            EXPECT_NEAR(gc.filled[0].y2, 59.0, 1e-9);
        }
        // The frame is drawn either way.
        EXPECT_FALSE(gc.frames.empty());
    }
}

TEST(Cell, WithinThePaintWalkACellDrawsExactlyWhatItDrawsAlone) {
    // The walk hands the cell the frame's rectangles and line it measured;
    // painted on its own the cell measures them itself. Same bits either way.
    struct Case {
        double thickness, opacity, scale, degrees;
    };
    const Case cases[] = {{0.0, 0.5, 1.0, 0.0}, {0.3, 0.5, 1.0, 0.0},   {2.5, 0.5, 1.5, 0.0},
                          {2.5, 0.0, 1.5, 0.0}, {1.0, 1.0, 2.25, 30.0}, {0.05, 1.0, 1.0, 0.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.thickness << " " << c.opacity << " " << c.scale << " " << c.degrees);
        TextFixture f;
        Cell& cell = f.cell(10.25, 10, 110, 60.5);
        cell.graphStyle(thickness(c.thickness, c.opacity));
        if (c.degrees != 0) cell.rotation(c.degrees);
        RecordingContext walked;
        RecordingContext alone;
        walked.stack().scalePre(c.scale);
        alone.stack().scalePre(c.scale);
        const RectDouble clip(-1e6, -1e6, 1e6, 1e6);
        cell.paint(walked, clip);
        cell.paintSelf(alone, clip);
        ASSERT_EQ(walked.filled.size(), alone.filled.size());
        ASSERT_EQ(walked.frames.size(), alone.frames.size());
        EXPECT_EQ(walked.filled.size(), c.opacity != 0 ? 1u : 0u);
        for (size_t i = 0; i < alone.filled.size(); ++i) {
            const RectDouble& w = walked.filled[i];
            const RectDouble& a = alone.filled[i];
            EXPECT_EQ(std::vector<double>({w.x, w.y, w.x2, w.y2}), std::vector<double>({a.x, a.y, a.x2, a.y2}));
            EXPECT_EQ(walked.fillColors[i], alone.fillColors[i]);
        }
        for (size_t i = 0; i < alone.frames.size(); ++i) {
            const auto& [w, wt] = walked.frames[i];
            const auto& [a, at] = alone.frames[i];
            EXPECT_EQ(std::vector<double>({w.x, w.y, w.x2, w.y2, wt}), std::vector<double>({a.x, a.y, a.x2, a.y2, at}));
            EXPECT_EQ(walked.frameColors[i], alone.frameColors[i]);
        }
        EXPECT_EQ(walked.stack().top(), 1);  // only the scale left
    }
}

namespace {
// A cell that notes the clip handed to its own paint and the one handed to
// its children's walk (corners, then width and height), and that may leave
// its children unclipped.
class ClipNotingCell : public Cell {
public:
    bool clips = true;
    std::vector<std::vector<double>> selfClips;
    std::vector<std::vector<double>> childClips;
    bool clipChild() const override { return clips; }
    void paintSelf(zarto::sys::central::AbsGraphicContext& gc, const RectDouble& clip) override {
        selfClips.push_back(sides(clip));
        Cell::paintSelf(gc, clip);
    }
    void paintChildren(zarto::sys::central::AbsGraphicContext& gc, const RectDouble& clip) override {
        childClips.push_back(sides(clip));
        Cell::paintChildren(gc, clip);
    }
    static std::vector<double> sides(const RectDouble& r) { return {r.x, r.y, r.x2, r.y2, r.w, r.h}; }
};
}  // namespace

TEST(Cell, TheWalkHandsItsOwnPaintTheVisiblePartAndItsChildrenTheVisibleInside) {
    // The cell (10, 10)-(110, 60) with a line of 2 centred on its edge: its
    // outside from 9 to 111 and 61, its inside from 11 to 109 and 59 (twice
    // that on a stack scaled by 2). The clip cuts it at the top, the right
    // and the bottom; on the left it reaches past the cell, so there its own
    // paint is handed the outside and its children the inside.
    struct Case {
        bool clips;
        double scale;
        RectDouble clip;
        std::vector<double> self, children, inside;
    };
    const Case cases[] = {
        {true,
         1.0,
         RectDouble(5, 20, 50, 40),
         {9, 20, 50, 40, 41, 20},
         {11, 20, 50, 40, 39, 20},
         {11, 11, 109, 59, 98, 48}},
        {false,
         1.0,
         RectDouble(5, 20, 50, 40),
         {9, 20, 50, 40, 41, 20},
         {11, 20, 50, 40, 39, 20},
         {11, 11, 109, 59, 98, 48}},
        {true,
         2.0,
         RectDouble(5, 40, 100, 80),
         {18, 40, 100, 80, 82, 40},
         {22, 40, 100, 80, 78, 40},
         {22, 22, 218, 118, 196, 96}},
        {false,
         2.0,
         RectDouble(5, 40, 100, 80),
         {18, 40, 100, 80, 82, 40},
         {22, 40, 100, 80, 78, 40},
         {22, 22, 218, 118, 196, 96}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.clips << " " << c.scale);
        TextFixture f;
        Ref<ClipNotingCell> made = makeRef<ClipNotingCell>();
        ClipNotingCell& cell = *made;
        cell.boundary(makeRef<FrameBoundary>(&cell, makeRef<RectBoundary>(&cell, 10, 10, 110, 60)));
        cell.textCanvas(TextCanvas::newInstance());
        cell.graphStyle(thickness(2.0, 0.5));
        cell.clips = c.clips;
        f.page.add(std::move(made));
        RecordingContext gc;
        gc.stack().scalePre(c.scale);
        cell.paint(gc, c.clip);
        // Near: the measures carry rounding of their own.
        const auto near = [](const std::vector<double>& v) { return testing::Pointwise(testing::DoubleNear(1e-9), v); };
        ASSERT_EQ(cell.selfClips.size(), 1u);
        ASSERT_EQ(cell.childClips.size(), 1u);
        EXPECT_THAT(cell.selfClips[0], near(c.self));
        EXPECT_THAT(cell.childClips[0], near(c.children));
        // The fill takes the inside, whether or not the children are clipped
        // to it.
        ASSERT_EQ(gc.filled.size(), 1u);
        EXPECT_THAT(ClipNotingCell::sides(gc.filled[0]), near(c.inside));
        using Calls = std::vector<std::string>;
        EXPECT_EQ(gc.callsStarting("pushClip"), c.clips ? Calls{"pushClip Cell"} : Calls{});
        EXPECT_EQ(gc.callsStarting("popClip"), c.clips ? Calls{"popClip Cell"} : Calls{});
        const std::optional<RectDouble> clipped = gc.getClipBounds();
        ASSERT_EQ(clipped.has_value(), c.clips);
        if (clipped) {
            EXPECT_THAT(ClipNotingCell::sides(*clipped), near(c.inside));
        }
        EXPECT_EQ(gc.stack().top(), 1);  // only the scale left
    }
}

namespace {
// Notes the canvas's extent and the origin it pushes at the moment the walk
// sets the canvas's level, which is inside the cell's visit.
class CanvasProbe : public RecordingContext {
public:
    void setTransformChild(zarto::doc::core::DocElement& e) override {
        if (TextCanvas* canvas = e.asTextCanvas()) {
            const RectEdges r = canvas->boundary().extentCorners();
            corners.push_back({r.x, r.y, r.x2, r.y2});
        }
        RecordingContext::setTransformChild(e);
    }
    std::vector<std::vector<double>> corners;
};
}  // namespace

TEST(Cell, WithinThePaintWalkTheCanvasTakesTheCellsLineThickness) {
    // The cell is 99.75 by 50.5; the canvas lies half the line inside it,
    // unbounded below while the cell chains nowhere.
    struct Case {
        bool ownStyle;
        double thickness;  // the cell's own; else the book's stays
        bool frame;        // the cell keeps its frame boundary
        std::vector<double> expected;
    };
    const double u = TextCanvasBoundary::kUnbounded;
    const double bookHalf = 1.0;  // the book's default thickness is 2
    const Case cases[] = {
        {true, 2.5, true, {1.25, 1.25, 98.5, u}},
        {true, 0.3, true, {0.15, 0.15, 99.6, u}},
        {true, 0.0, true, {0.0, 0.0, 99.75, u}},
        {true, 40.0, true, {20.0, 20.0, 79.75, u}},
        {false, 0.0, true, {bookHalf, bookHalf, 99.75 - bookHalf, u}},
        // Without a frame the walk measures no line for the cell: the
        // canvas asks the cell's style as it does outside the walk.
        {true, 2.5, false, {1.25, 1.25, 98.5, u}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ownStyle << " " << c.thickness << " " << c.frame);
        TextFixture f;
        Cell& cell = f.cell(10.25, 10, 110, 60.5);
        if (c.ownStyle) cell.graphStyle(thickness(c.thickness));
        if (!c.frame) cell.boundary(makeRef<RectBoundary>(nullptr, 10.25, 10, 110, 60.5));
        CanvasProbe walked;
        walked.stack().scalePre(2.0);  // the line's display width is not its form width
        cell.paint(walked, RectDouble(-1e6, -1e6, 1e6, 1e6));
        ASSERT_EQ(walked.corners.size(), 1u);
        EXPECT_EQ(walked.corners[0], c.expected);
        // Asked outside any walk, the canvas gives the same corners.
        const RectEdges alone = cell.textCanvas()->boundary().extentCorners();
        EXPECT_EQ(std::vector<double>({alone.x, alone.y, alone.x2, alone.y2}), c.expected);
    }
}

TEST(Cell, ACloneCopiesTextNameStyleAndRightsButTakesAnIdentifierOfItsOwn) {
    TextFixture f;
    Cell& source = f.cell(0, 0, 100, 50);
    source.name("total");
    source.cellStyle(cellStyle("Arimo", 15));
    source.rights(CellSecurity::securityForCode("CS4"));
    Word& w = TextFixture::addWord(TextFixture::firstLine(source), u"ab");
    Ref<Cell> copy = cloneOf(source);
    EXPECT_EQ(copy->uuid(), std::string(source.uuid()) + "Clone");
    EXPECT_EQ(copy->name(), "total");
    EXPECT_EQ(copy->cellStyle().get(), source.cellStyle().get());
    EXPECT_EQ(copy->rights().code(), "CS4");
    EXPECT_EQ(copy->textCanvas()->parent(), copy.get());
    EXPECT_NE(copy->textCanvas(), source.textCanvas());
    EXPECT_TRUE(chainIsSound(*copy));
    EXPECT_EQ(copy->textCanvas()->string(), u"ab");
    // A deep copy: editing it leaves the source alone.
    TextFixture::addWord(TextFixture::firstLine(*copy), u"cd");
    EXPECT_EQ(copy->textCanvas()->string(), u"abcd");
    EXPECT_EQ(source.textCanvas()->string(), u"ab");
    EXPECT_EQ(w.parent(), &TextFixture::firstLine(source));
}

TEST(Cell, PrintMidNamesTheCellAndCutsLongTexts) {
    struct Case {
        size_t length;
        std::string shown;
    };
    const std::string forty = "abcdefghijklmnopqrstuvwxyz0123456789ABCD";
    const Case cases[] = {
        {40, forty.substr(0, 31)},
        {32, forty.substr(0, 31)},
        {31, forty.substr(0, 31)},
        {0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        TextFixture f;
        Cell& cell = f.cell(0, 0, 100, 50);
        cell.name("n1");
        if (c.length) {
            std::u16string text(forty.begin(), forty.begin() + static_cast<std::ptrdiff_t>(c.length));
            TextFixture::addWord(TextFixture::firstLine(cell), text);
        }
        zarto::sys::util::TabbedStream s;
        cell.printMid(s);
        EXPECT_EQ(s.toString(), "Cell \"n1\" {" + c.shown + "}");
    }
}

TEST(Cell, ToStringGoesOnAlongTheChainTwoLevelsDeeperEachTime) {
    TextFixture f;
    Cell& a = f.cell(0, 0, 100, 50);
    Cell& b = f.cell(0, 60, 100, 110);
    a.name("a");
    b.name("b");
    auto link = makeRef<Chain>();
    link->from = &a;
    link->to = &b;
    b.chainIn(link.get());
    a.chainOut(link);
    zarto::sys::util::TabbedStream s;
    a.toString(s);
    const std::string& text = s.toString();
    const size_t marker = text.find("*************** Chained to *****************");
    ASSERT_NE(marker, std::string::npos);
    EXPECT_LT(text.find("Cell \"a\""), marker);
    const size_t second = text.find("Cell \"b\"");
    ASSERT_NE(second, std::string::npos);
    EXPECT_GT(second, marker);
    // The second cell's line is indented two levels (four blanks) more than the first's.
    const size_t lineStart = text.rfind('\r', second) + 1;
    const size_t firstStart = 0;
    EXPECT_EQ(text.find_first_not_of(' ', lineStart) - lineStart,
              text.find_first_not_of(' ', firstStart) - firstStart + 4);
}

TEST(Cell, WritingHandsTheCellThenItsCanvasToTheWriter) {
    TextFixture f;
    Cell& cell = f.cell(0, 0, 100, 50);
    RecordingWriter w;
    cell.writeZRT(w);
    EXPECT_EQ(w.events, (std::vector<std::string>{"cell", "canvas"}));
}

namespace {

// A display point for a point in the canvas' own frame (origin at the
// canvas' top left corner).
PointDouble displayOf(const Cell& cell, double x, double y) {
    MatrixStack stack = cell.textCanvas()->stackDispYesRotation();
    cell.textCanvas()->Block::setTransformChild(stack);
    return stack.point(x, y);
}

}  // namespace

// The levels a turned cell's lines are placed by, each with its pusher's
// label: the page's origin, the cell's turn about its middle (three levels),
// the cell's origin, the canvas's origin and its top line.
TEST(Cell, TheStackOfItsLinesNamesEveryLevelsPusher) {
    TextFixture f;
    Cell& cell = f.cell(10, 10, 110, 70);
    cell.rotation(30);
    MatrixStack stack = cell.textCanvas()->stackFormYesRotation();
    cell.textCanvas()->setTransformChild(stack);
    const std::string text = stack.toString();
    std::vector<std::string> labels;
    const std::regex label(" -- (.*) --");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), label); it != std::sregex_iterator(); ++it)
        labels.push_back((*it)[1]);
    EXPECT_EQ(labels, (std::vector<std::string>{"No Owner", "Page", "Cell Pre", "Cell Pre", "Cell Pre", "Cell",
                                                "Canvas", "Canvas TopLine"}));
}

TEST(Cell, APointIsConfinedToTheFrameAndMappedIntoTheLineFrame) {
    TextFixture f;
    Cell& cell = f.cell(10, 10, 110, 70);  // inner 98 x 58
    Word& ab = TextFixture::addWord(TextFixture::firstLine(cell), u"ab");
    cell.cachePropagate();
    struct Case {
        const char* what;
        double x, y;
        TokenRef expected;
    };
    const Case cases[] = {
        {"far above and left", -1e6, -1e6, TokenRef(&ab, 0)},
        {"right of the text", 1e6, 5, TokenRef(&ab, 2)},
        {"far below", 20, 1e6, TokenRef(&ab, 2)},
        {"between the characters", 6.4, 5, TokenRef(&ab, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PointDouble p = displayOf(cell, std::clamp(c.x, -1e5, 1e5), std::clamp(c.y, -1e5, 1e5));
        TokenRef ref;
        EXPECT_TRUE(cell.confineAndTakeCursor(p.x(), p.y(), ref));
        EXPECT_EQ(ref, c.expected);
    }

    // Bottom aligned: the text stands at the foot of the frame (46..58), so
    // a point at 50 lies on it and one at the top lies in the band above it.
    cell.cellStyle(cellStyle("X", -1.0, CellStyle::ALIGN_BOTTOM));
    cell.cachePropagate();
    TokenRef ref;
    PointDouble p = displayOf(cell, 0, 50);
    cell.confineAndTakeCursor(p.x(), p.y(), ref);
    EXPECT_EQ(ref, TokenRef(&ab, 0));
    p = displayOf(cell, 0, 2);
    cell.confineAndTakeCursor(p.x(), p.y(), ref);
    EXPECT_EQ(ref, TokenRef(cell.textCanvas()->firstToken(), 1));
}

TEST(Cell, ReadersGetACellWithItsStylesAndAnEmptyCanvas) {
    Ref<const GraphStyle> graph = thickness(3.0);
    Ref<const CellStyle> style = cellStyle("Arimo", 15);
    Ref<Cell> cell = Cell::zrtNew("text-read", graph, style);
    EXPECT_EQ(cell->uuid(), "text-read");
    EXPECT_EQ(cell->graphStyle().get(), graph.get());
    EXPECT_EQ(cell->cellStyle().get(), style.get());
    EXPECT_EQ(cell->rights().code(), "CS1");
    EXPECT_FALSE(cell->boundaryRef());
    ASSERT_NE(cell->textCanvas(), nullptr);
    EXPECT_EQ(cell->textCanvas()->parent(), cell.get());
    EXPECT_EQ(cell->textCanvas()->lines().count(), 2);
    EXPECT_EQ(cell->textCanvas()->topLine()->next().get(), cell->textCanvas()->bottomLine());
}

TEST(Cell, AChangedCellTellsTheFormulasThatNameIt) {
    zarto::test::FormulaPackage f;
    CorePage& page = f.book().addNewPage();
    Ref<Cell> cell = Cell::brandNew(0, 0, 100, 50);
    cell->name("a");
    TextFixture::addWord(TextFixture::firstLine(*cell), u"1");
    page.add(cell);
    cell->addYourExp(f.package());
    zarto::test::FormulaHolder& uses = f.formula("uses", "a+1");
    f.formula("other", "b+1");
    f.log.clear();
    cell->propagateUp();
    EXPECT_EQ(f.log, std::vector<std::string>{"uses"});
    EXPECT_DOUBLE_EQ(uses.value()->number(), 2.0);
}

// A cell keeps room in its heap block for the frame and inner boundary that
// its maker adds after the cell and its text are made, as a reader does;
// held elsewhere, both outlive the cell with their values.
TEST(Cell, ItsFrameMadeAfterItsTextSharesItsBlockAndOutlivesIt) {
    Ref<Cell> cell = Cell::zrtNew("c", GraphStyle::nullStyle(), CellStyle::nullStyle());
    Ref<Cell> other = Cell::zrtNew("d", GraphStyle::nullStyle(), CellStyle::nullStyle());
    cell->textCanvas()->insertBefore(*cell->textCanvas()->bottomLine(), VisibleLine::newFirstLine());
    Ref<RectBoundary> inner;
    const size_t made = zarto::test::allocationsDuring([&] {
        inner = makeRefIn<RectBoundary>(other.get(), other.get(), 1, 2, 30, 40);
        other->boundary(makeRefIn<FrameBoundary>(other.get(), other.get(), inner));
    });
    if (zarto::test::allocationCountingWorks()) {
        EXPECT_EQ(made, 0u);
    }
    // Once another cell is made, the earlier one's rooms are closed: its
    // frame is made on the heap, and works the same.
    Ref<RectBoundary> lateInner = makeRefIn<RectBoundary>(cell.get(), cell.get(), 5, 6, 50, 60);
    cell->boundary(makeRefIn<FrameBoundary>(cell.get(), cell.get(), lateInner));
    EXPECT_EQ(cell->boundary().x2(), 50);

    Ref<Boundary> frame = other->boundaryRef();
    EXPECT_EQ(inner->parent(), other.get());
    EXPECT_EQ(frame->x2(), 30);
    other = nullptr;
    EXPECT_EQ(inner->parent(), nullptr);
    EXPECT_EQ(frame->y2(), 40);
    inner->y2(44);
    EXPECT_EQ(frame->y2(), 44);
    frame = nullptr;
    EXPECT_EQ(inner->x(), 1);
    EXPECT_EQ(inner->y2(), 44);

    // A new cell gets its frame in its block as well: both lie just in
    // front of the cell.
    Ref<Cell> plain = Cell::brandNew(0, 0, 10, 10);
    zarto::test::expectInFrontOf(plain.get(), {plain->boundaryRef().get(), plain->boundary().asFrame()->inner()});
}

// A cell made for a reader holds its empty canvas (the canvas, its list and
// boundary, the top and bottom lines with their pads) in its own heap block,
// and still keeps the rooms for the frame its reader adds later; a canvas
// held past its cell goes on working.
TEST(Cell, ACellMadeForAReaderHoldsItsCanvasAndStillKeepsRoomForItsFrame) {
    Cell::zrtNew("warm", GraphStyle::nullStyle(), CellStyle::nullStyle());  // what cells share is made once
    Ref<Cell> cell;
    const size_t made = zarto::test::allocationsDuring(
        [&] { cell = Cell::zrtNew("c", GraphStyle::nullStyle(), CellStyle::nullStyle()); });
    if (zarto::test::allocationCountingWorks()) {
        EXPECT_EQ(made, 1u);
    }
    TextCanvas* canvas = cell->textCanvas();
    ASSERT_NE(canvas, nullptr);
    TopLine* top = canvas->topLine();
    BottomLine* bottom = canvas->bottomLine();
    zarto::test::expectInFrontOf(
        cell.get(), {canvas, &canvas->lines(), &canvas->boundary(), top, top->topPad(), bottom, bottom->bottomPad()},
        4096);
    EXPECT_EQ(top->next().get(), bottom);
    EXPECT_EQ(top->topPad()->next().get(), bottom->bottomPad());

    Ref<RectBoundary> inner;
    const size_t frame = zarto::test::allocationsDuring([&] {
        inner = makeRefIn<RectBoundary>(cell.get(), cell.get(), 1, 2, 30, 40);
        cell->boundary(makeRefIn<FrameBoundary>(cell.get(), cell.get(), inner));
    });
    if (zarto::test::allocationCountingWorks()) {
        EXPECT_EQ(frame, 0u);
    }
    zarto::test::expectInFrontOf(cell.get(), {inner.get(), cell->boundaryRef().get()}, 4096);
    EXPECT_EQ(cell->boundary().x2(), 30);

    // A first line added later comes in a block of its own, between the pad lines.
    cell->textCanvas()->insertBefore(*bottom, VisibleLine::newFirstLine());
    EXPECT_EQ(cell->textCanvas()->lines().count(), 3);

    const Ref<TextCanvas> held(canvas);
    cell = nullptr;
    inner = nullptr;
    EXPECT_EQ(held->refCount(), 1);
    EXPECT_EQ(held->lines().count(), 3);
    EXPECT_EQ(held->topLine()->next()->next().get(), held->bottomLine());
    EXPECT_EQ(held->bottomLine()->bottomPad()->parent(), held->bottomLine());
}
