#include "zarto/doc/core/part/SinglePart.h"

#include <string>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include "support/AppStandIns.h"
#include "support/RecordingContext.h"
#include "support/RecordingWriter.h"
#include "support/SearchFixture.h"
#include "zarto/app/core/BookAdapter.h"
#include "zarto/app/core/BookView.h"
#include "zarto/app/core/PageView.h"
#include "zarto/doc/core/geom/FrameBoundary.h"
#include "zarto/doc/core/part/Cell.h"
#include "zarto/doc/core/part/CheckBox.h"
#include "zarto/doc/core/part/EllipsePart.h"
#include "zarto/doc/core/part/LinePart.h"
#include "zarto/doc/core/part/Path.h"
#include "zarto/doc/core/part/RectPart.h"
#include "zarto/doc/core/style/BookStyle.h"
#include "zarto/doc/core/style/GraphStyle.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/doc/core/tree/CorePage.h"

using namespace zarto::doc::core;
using zarto::doc::supp::ZrtColor;
using zarto::test::RecordingContext;
using zarto::test::RecordingWriter;
using zarto::test::SearchView;
using zarto::test::StubMainWindow;

namespace {

const RectDouble kEverywhere(-10000, -10000, 10000, 10000);
const int32_t kGuideArgb = static_cast<int32_t>(0x80FFBEBEu);

void expectRect(const RectDouble& r, double x, double y, double x2, double y2) {
    EXPECT_NEAR(r.x, x, 1e-9);
    EXPECT_NEAR(r.y, y, 1e-9);
    EXPECT_NEAR(r.x2, x2, 1e-9);
    EXPECT_NEAR(r.y2, y2, 1e-9);
}

// A line part (nothing of its own to draw) over (10.2, 20.2)-(50.2, 60.2),
// painted at display = 2 x form: its edges fall between display pixels.
struct Overlay {
    Ref<LinePart> part = makeRef<LinePart>();
    RecordingContext gc;
    Overlay(bool guides, bool outline, bool display) {
        part->boundary().rect(makeRef<RectDouble>(10.2, 20.2, 50.2, 60.2));
        gc.stack().scalePre(2.0);
        gc.partGuidline(guides);
        gc.outline(outline);
        gc.displayMode = display;
        part->paint(gc, kEverywhere);
    }
};

}  // namespace

TEST(SinglePart, GuidesRunAlongTheEdgesHalfAPixelOutAndIn) {
    Overlay o(true, false, true);
    ASSERT_EQ(o.gc.guides.size(), 1u);
    // Display edges 20.4, 40.4, 100.4, 120.4, grown and shrunk by half a
    // pixel and snapped: (20, 40)-(101, 121) outside, (21, 41)-(100, 120)
    // inside, given back in form units.
    expectRect(o.gc.guides[0].outer, 10, 20, 50.5, 60.5);
    expectRect(o.gc.guides[0].inner, 10.5, 20.5, 50, 60);
    EXPECT_EQ(o.gc.guides[0].color.argb(), kGuideArgb);
    EXPECT_EQ(o.gc.guides[0].width, 1.0);
    EXPECT_TRUE(o.gc.frames.empty());
}

TEST(SinglePart, TheOutlineIsAOnePixelFrameOnTheRectangle) {
    Overlay o(false, true, true);
    EXPECT_TRUE(o.gc.guides.empty());
    ASSERT_EQ(o.gc.frames.size(), 1u);
    expectRect(o.gc.frames[0].first, 20.4, 40.4, 100.4, 120.4);
    EXPECT_EQ(o.gc.frames[0].second, 1.0);
    EXPECT_EQ(o.gc.frameColors[0].argb(), kGuideArgb);
}

TEST(SinglePart, GuidesWinOverTheOutlineAndNeitherIsDrawnOffTheScreen) {
    struct Case {
        bool guides, outline, display;
        size_t guideCalls, frameCalls;
    } cases[] = {
        {true, true, true, 1, 0},   {false, false, true, 0, 0}, {true, true, false, 0, 0},
        {true, false, false, 0, 0}, {false, true, false, 0, 0},
    };
    for (const Case& c : cases) {
        Overlay o(c.guides, c.outline, c.display);
        EXPECT_EQ(o.gc.guides.size(), c.guideCalls) << c.guides << c.outline << c.display;
        EXPECT_EQ(o.gc.frames.size(), c.frameCalls) << c.guides << c.outline << c.display;
    }
}

TEST(SinglePart, OverlaysComeAfterTheShapeItself) {
    auto part = RectPart::brandNew(10, 20, 50, 60);
    part->graphStyle(GraphStyle::defaultStyle());
    RecordingContext gc;
    gc.outline(true);
    part->paint(gc, kEverywhere);
    ASSERT_EQ(gc.frames.size(), 2u);
    EXPECT_EQ(gc.frameColors[0], ZrtColor(0, 0, 0, 255));
    EXPECT_EQ(gc.frameColors[1].argb(), kGuideArgb);
    EXPECT_EQ(gc.calls.front(), "fillRect");
    EXPECT_EQ(gc.calls.back(), "drawRectFrameDisp");
}

// Repaint requests of a part shown in a view: display = 2 x view form - 200,
// page 0 at view form (109, 109).
struct Repaint {
    SearchView view;
    StubMainWindow window;
    Ref<RectPart> part = RectPart::brandNew(10, 20, 50, 40);
    Repaint() {
        view.panel->window = &window;
        // The book's line of 2.0 reaches 1.0 beyond the rectangle: outer
        // (9, 19)-(51, 41) on the page, (36, 56)-(120, 100) on the display.
        view.place(0, part);
    }
    std::vector<RectDouble>& asked() { return view.panel->repaints; }
};

TEST(SinglePart, RepaintAsksForTheOuterDisplayRectangle) {
    Repaint r;
    r.part->repaint();
    ASSERT_EQ(r.asked().size(), 1u);
    expectRect(r.asked()[0], 36, 56, 120, 100);
    EXPECT_EQ(r.view.panel->wholeRepaints, 0);

    // The rotation is applied: turned a quarter about its middle (30, 30),
    // the outer rectangle spans (19, 9)-(41, 51) on the page.
    r.asked().clear();
    r.part->rotation(90);
    r.part->repaint();
    ASSERT_EQ(r.asked().size(), 1u);
    expectRect(r.asked()[0], 56, 36, 100, 120);
}

TEST(SinglePart, RepaintFollowsTheDesignToggles) {
    struct Case {
        bool outline, guides, chains;
        bool whole;
        double grow;
    } cases[] = {
        {true, false, false, false, 1}, {true, true, true, false, 1}, {false, true, false, true, 0},
        {false, false, true, true, 0},  {false, true, true, true, 0}, {false, false, false, false, 0},
    };
    for (const Case& c : cases) {
        Repaint r;
        r.window.outlineOn = c.outline;
        r.window.partGuidesOn = c.guides;
        r.window.paintChainsOn = c.chains;
        // Paragraph markers have no say in it.
        r.window.paragMarkerOn = true;
        r.part->repaint();
        EXPECT_EQ(r.view.panel->wholeRepaints, c.whole ? 1 : 0) << c.outline << c.guides << c.chains;
        if (c.whole) {
            EXPECT_TRUE(r.asked().empty());
        } else {
            ASSERT_EQ(r.asked().size(), 1u);
            expectRect(r.asked()[0], 36 - c.grow, 56 - c.grow, 120 + c.grow, 100 + c.grow);
        }
    }
}

TEST(SinglePart, APartNotShownAsksForNothing) {
    Repaint r;
    r.window.outlineOn = true;
    auto book = CoreBook::brandNew();
    auto loose = RectPart::brandNew(10, 20, 50, 40);
    book->addNewPage().add(loose);
    loose->repaint();
    RectPart::brandNew(1, 1, 2, 2)->repaint();
    EXPECT_TRUE(r.asked().empty());
    EXPECT_EQ(r.view.panel->wholeRepaints, 0);

    // A panel outside a main window: no toggle is on.
    r.view.panel->window = nullptr;
    r.part->repaint();
    ASSERT_EQ(r.asked().size(), 1u);
    expectRect(r.asked()[0], 36, 56, 120, 100);
}

TEST(SinglePart, EachShapeKindNamesItselfAndItsWriteOperation) {
    struct Kind {
        Ref<Part> part;
        const char* prefix;
        const char* label;
    } kinds[] = {
        {RectPart::brandNew(0, 0, 10, 10), "rect", "Rect"},
        {EllipsePart::brandNew(0, 0, 10, 10), "ellipse", "Ellipse"},
        {makeRef<LinePart>(), "line", "Line"},
    };
    auto book = CoreBook::brandNew();
    CorePage& page = book->addNewPage();
    for (const Kind& k : kinds) {
        EXPECT_EQ(k.part->idPrefix(), k.prefix);
        EXPECT_EQ(k.part->shortName(), k.label);
        EXPECT_EQ(typeid(*k.part->newClone()), typeid(*k.part));
        page.add(k.part);
    }
    RecordingWriter writer;
    page.writeZRT(writer);
    EXPECT_EQ(writer.events, (std::vector<std::string>{"page", "rect", "ellipse", "line", "pageEnd"}));
}

// A shape's inner boundary that someone else holds (an undo record, a
// caller) stays readable after the shape has gone, with the values it had,
// and no longer names the shape; a copy of it is a boundary of its own.
TEST(SinglePart, AnInnerBoundaryHeldElsewhereOutlivesItsShape) {
    struct Case {
        const char* kind;
        Ref<Part> (*make)();
    };
    const Case cases[] = {
        {"rectangle", [] { return Ref<Part>(RectPart::brandNew(1, 2, 30, 40)); }},
        {"ellipse", [] { return Ref<Part>(EllipsePart::brandNew(1, 2, 30, 40)); }},
        {"line",
         [] {
             Ref<LinePart> l = makeRef<LinePart>();
             l->boundary().rect(makeRef<RectDouble>(1, 2, 30, 40));
             return Ref<Part>(l);
         }},
        {"check box", [] { return Ref<Part>(CheckBox::brandNew(1, 2, 30, 40)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Ref<Part> part = c.make();
        FrameBoundary* frame = part->boundary().asFrame();
        ASSERT_NE(frame, nullptr);
        Ref<Boundary> inner(frame->inner());
        ASSERT_NE(inner, nullptr);
        EXPECT_EQ(inner->parent(), part.get());
        inner->x2(35);
        EXPECT_EQ(part->boundary().x2(), 35);
        Ref<Boundary> frameKept = part->boundaryRef();

        part = nullptr;
        EXPECT_EQ(inner->parent(), nullptr);
        const RectDouble kept = inner->extent();
        EXPECT_EQ(kept.x, 1);
        EXPECT_EQ(kept.y, 2);
        EXPECT_EQ(kept.x2, 35);
        EXPECT_EQ(kept.y2, 40);
        EXPECT_EQ(frameKept->x2(), 35);
        inner->y2(44);
        EXPECT_EQ(frameKept->y2(), 44);

        Ref<Boundary> copy = refCast<Boundary>(inner->cloneZRT());
        frameKept = nullptr;
        inner = nullptr;
        EXPECT_EQ(copy->x2(), 35);
        EXPECT_EQ(copy->y2(), 44);
    }

    // A path's figure and frame the same way.
    Ref<Path> path = Path::brandNewLineSegment(3, 4, 50, 60);
    FrameBoundary* frame = path->boundary().asFrame();
    ASSERT_NE(frame, nullptr);
    Ref<Boundary> figure(frame->inner());
    Ref<Boundary> frameKept = path->boundaryRef();
    const RectDouble before = figure->extent();
    path = nullptr;
    EXPECT_EQ(figure->parent(), nullptr);
    EXPECT_EQ(frameKept->x(), before.x);
    EXPECT_EQ(figure->extent().x2, before.x2);
    EXPECT_EQ(figure->extent().y2, before.y2);
}

namespace {

// A chain of one cell per page, (50, 50)-(250, 350) on each, in a panel of a
// real adapter. At zoom 1 in the book view the cells stand at display
// (67, 67 + 810 i)-(269, 369 + 810 i), less the scroll.
struct ChainInView {
    zarto::test::AppFixture f{6};
    std::vector<Cell*> cells;
    ChainInView() {
        for (int i = 0; i < 6; ++i) {
            auto c = Cell::brandNew(50, 50, 250, 350);
            cells.push_back(c.get());
            f.book->pageFrameAt(i).add(Ref<DocComposite>(std::move(c)));
        }
        for (int i = 0; i + 1 < 6; ++i) cells[i]->chainTo(*cells[i + 1]);
    }
    std::vector<RectDouble>& asked() { return f.panel->repaints; }
    void place(double canvasH, double scrollY) {
        f.panel->canvasW = 600;
        f.panel->canvasH = canvasH;
        f.adapter->transform().zoom = 1.0;
        f.adapter->setView_XY_WH_Value();
        f.adapter->adapterBoundary().scrollX = 0;
        f.adapter->adapterBoundary().scrollY = scrollY;
    }
    // The requests of the given cells, each asked alone outside a reflow:
    // the full measure through the display stack.
    std::vector<RectDouble> alone(const std::vector<int>& which) {
        std::vector<RectDouble> out;
        for (int i : which) {
            asked().clear();
            cells[i]->repaintText2();
            EXPECT_EQ(asked().size(), 1u) << i;
            if (!asked().empty()) out.push_back(asked()[0]);
        }
        asked().clear();
        return out;
    }
};

void expectSame(const std::vector<RectDouble>& got, const std::vector<RectDouble>& want, const char* name) {
    ASSERT_EQ(got.size(), want.size()) << name;
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].x, want[i].x) << name << i;
        EXPECT_EQ(got[i].y, want[i].y) << name << i;
        EXPECT_EQ(got[i].x2, want[i].x2) << name << i;
        EXPECT_EQ(got[i].y2, want[i].y2) << name << i;
    }
}

}  // namespace

TEST(SinglePart, AChainRepaintAsksForTheCellsOnTheCanvasAlone) {
    struct Case {
        const char* name;
        bool bookView;
        double canvasH, scrollY;
        int startPage;
        std::vector<int> shown;  // the cells whose requests come, in chain order
    } cases[] = {
        // Page 0 whole on the canvas, the rest far below it.
        {"book, first page", true, 500, 0, 0, {0}},
        // Page 1 reaches 123 pixels into the canvas's foot.
        {"book, one page and a part", true, 1000, 0, 0, {0, 1}},
        // Scrolled: page 2 cut at the top, page 3 at the foot, 0 and 1 above.
        {"book, scrolled", true, 1000, 1700, 0, {2, 3}},
        // Page 1's foot a pixel above the canvas: the margin keeps it; page 2
        // starts seven pixels below the canvas's foot.
        {"book, just past", true, 500, 1180, 0, {1}},
        // The one-page view shows one page; the others stand in no view.
        {"one page", false, 500, 0, 0, {0}},
        {"one page, the fourth", false, 500, 0, 3, {3}},
    };
    for (const Case& c : cases) {
        ChainInView v;
        if (c.bookView) {
            v.f.bookView();
        } else {
            v.f.panel->start = c.startPage;
            v.f.pageView(1, 1, 1);
        }
        v.place(c.canvasH, c.scrollY);
        const std::vector<RectDouble> want = v.alone(c.shown);
        v.cells[0]->repaint();
        expectSame(v.asked(), want, c.name);
    }
}

TEST(SinglePart, AScrollOrZoomBeforeTheNextEditRepaintsWhatItBroughtIn) {
    ChainInView v;
    v.f.bookView();
    v.place(500, 0);
    v.cells[0]->repaint();
    ASSERT_EQ(v.asked().size(), 1u);
    v.asked().clear();

    // Scrolled down to page 4: (67, 67)-(269, 369) once more.
    v.f.adapter->adapterBoundary().scrollY = 3240;
    v.cells[0]->repaint();
    expectSame(v.asked(), {RectDouble(67, 67, 269, 369)}, "scrolled");
    v.asked().clear();

    // Back at the top and zoomed out to a fifth: every cell is on the canvas.
    v.f.adapter->adapterBoundary().scrollY = 0;
    v.f.adapter->transform().zoom = 0.1;
    v.f.adapter->setView_XY_WH_Value();
    const std::vector<RectDouble> want = v.alone({0, 1, 2, 3, 4, 5});
    v.cells[0]->repaint();
    expectSame(v.asked(), want, "zoomed out");
}

namespace {

// The whole-book view with its page frames' places left to the two levels
// each frame and page push, as any other view: the oracle for the book
// view's own sums.
class ComposingBookView : public zarto::app::core::BookView {
public:
    using BookView::BookView;
    bool pageOffset(const Block&, const Block&, double&, double&) const override { return false; }
};

// Whether each part asks for a repaint, and which rectangle, in a stretch of
// fixed places as a reflow's walk asks it.
std::vector<std::vector<RectDouble>> requestsInWalk(zarto::test::AppFixture& f, const std::vector<RectPart*>& parts) {
    std::vector<std::vector<RectDouble>> out;
    const FixedPlaceWalk walk;
    for (RectPart* p : parts) {
        f.panel->repaints.clear();
        p->repaint();
        out.push_back(f.panel->repaints);
    }
    f.panel->repaints.clear();
    return out;
}

}  // namespace

TEST(SinglePart, TheBookViewsOwnPlacesOfItsPagesAnswerAsTheComposedLevels) {
    // Parts on every page of a book in the whole-book view, some hanging over
    // the page's edges into the neighbouring grid cells; over columns, gaps,
    // zooms and a sweep of scroll offsets the view's own sums must give each
    // part the same request (or none) as composing the frame and page levels.
    struct Case {
        const char* name;
        int32_t columns;
        double gap;
        double zoom;
        double canvasW, canvasH;
    } cases[] = {
        {"one column", 1, 20, 1.0, 600, 500},
        {"three columns, odd gap", 3, 7.3, 0.37, 700, 400},
        {"two columns, no gap, zoomed in", 2, 0, 2.5, 500, 900},
        {"four columns, wide gap", 4, 55.5, 0.11, 300, 200},
    };
    const RectEdges shapes[] = {{50, 50, 250, 350}, {-40, 700, 30, 830}, {590, -25, 660, 10}, {300, 300, 301, 301}};
    for (const Case& c : cases) {
        zarto::test::AppFixture f(9);
        const BookStyle& s = *f.book->bookStyle;
        f.book->bookStyle = BookStyle::newBookStyle(c.columns, s.pageScrollDirection(), s.preferredView(), c.gap);
        std::vector<RectPart*> parts;
        for (int i = 0; i < 9; ++i)
            for (const RectEdges& e : shapes) {
                auto p = RectPart::brandNew(e.x, e.y, e.x2, e.y2);
                parts.push_back(p.get());
                f.book->pageFrameAt(i).add(Ref<DocComposite>(std::move(p)));
            }
        auto show = [&](bool own) {
            Ref<zarto::app::core::BookView> v;
            if (own)
                v = makeRef<zarto::app::core::BookView>(f.adapter.get());
            else
                v = makeRef<ComposingBookView>(f.adapter.get());
            f.adapter->children().removeAll();
            f.adapter->view(std::move(v));
            f.adapter->view()->loadPages();
            f.panel->canvasW = c.canvasW;
            f.panel->canvasH = c.canvasH;
            f.adapter->transform().zoom = c.zoom;
            f.adapter->setView_XY_WH_Value();
        };
        size_t asked = 0, passed = 0;
        for (double scroll = -300; scroll < 2600 * c.zoom * 3; scroll += 97.25 * c.zoom) {
            std::vector<std::vector<RectDouble>> own, composed;
            for (bool o : {true, false}) {
                show(o);
                f.adapter->adapterBoundary().scrollX = scroll / 3;
                f.adapter->adapterBoundary().scrollY = scroll;
                (o ? own : composed) = requestsInWalk(f, parts);
            }
            // Outside a walk every part asks for its full rectangle: one
            // that reaches the canvas must be asked for inside a walk too.
            std::vector<RectDouble> full;
            for (RectPart* p : parts) {
                f.panel->repaints.clear();
                p->repaint();
                ASSERT_EQ(f.panel->repaints.size(), 1u);
                full.push_back(f.panel->repaints[0]);
            }
            ASSERT_EQ(own.size(), composed.size());
            for (size_t i = 0; i < own.size(); ++i) {
                const std::string at =
                    std::string(c.name) + " scroll " + std::to_string(scroll) + " part " + std::to_string(i);
                expectSame(own[i], composed[i], at.c_str());
                const RectDouble& r = full[i];
                if (r.x2 >= 0 && r.x <= c.canvasW && r.y2 >= 0 && r.y <= c.canvasH) {
                    EXPECT_EQ(own[i].size(), 1u) << at << " reaches the canvas";
                }
                (own[i].empty() ? passed : asked) += 1;
            }
        }
        // Neither side of the answer is left untried.
        EXPECT_GT(asked, 0u) << c.name;
        EXPECT_GT(passed, 0u) << c.name;
    }
}
