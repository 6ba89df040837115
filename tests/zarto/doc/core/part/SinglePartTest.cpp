#include "zarto/doc/core/part/SinglePart.h"

#include <string>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include "support/RecordingContext.h"
#include "support/RecordingWriter.h"
#include "support/SearchFixture.h"
#include "zarto/doc/core/geom/FrameBoundary.h"
#include "zarto/doc/core/part/CheckBox.h"
#include "zarto/doc/core/part/EllipsePart.h"
#include "zarto/doc/core/part/LinePart.h"
#include "zarto/doc/core/part/Path.h"
#include "zarto/doc/core/part/RectPart.h"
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
