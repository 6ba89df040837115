/*
 * Checks what a rectangle part draws, what a new or copied part holds, and how unset style values
 * are resolved. The tests set a style, paint into a RecordingContext and read back the lists it
 * keeps of calls, fills and frames. Fills are recorded in form units and frames in display units,
 * so the same rectangle appears with doubled numbers in the frame list. A part in a book falls
 * back on the book's style where its own is unset; the tests that need exact values give the part
 * a style of its own and use no book.
 */
#include "zarto/doc/core/part/RectPart.h"

#include <regex>
#include <typeinfo>

#include <gtest/gtest.h>

#include "support/RecordingContext.h"
#include "zarto/doc/core/geom/FrameBoundary.h"
#include "zarto/doc/core/part/EllipsePart.h"
#include "zarto/doc/core/part/LinePart.h"
#include "zarto/doc/core/style/GraphStyle.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/doc/core/tree/CorePage.h"
#include "zarto/sys/util/Errors.h"

using namespace zarto::doc::core;
using zarto::doc::supp::ZrtColor;
using zarto::test::RecordingContext;

namespace {

// Large enough to hold the parts here in form units as well as doubled, so the clip decides
// nothing unless a test passes its own rectangle.
const RectDouble kEverywhere(-10000, -10000, 10000, 10000);

// Display = 2 x form; lines thinner than 0.1 display pixel are not drawn.
struct Painting {
    // The recorded lists grow with further painting, so a second paint that is to be counted from
    // zero needs a new Painting.
    RecordingContext gc;
    Painting() { gc.stack().scalePre(2.0); }
};

// The tolerance absorbs rounding from coordinates that have gone through matrix arithmetic.
void expectRect(const RectDouble& r, double x, double y, double x2, double y2) {
    EXPECT_NEAR(r.x, x, 1e-9);
    EXPECT_NEAR(r.y, y, 1e-9);
    EXPECT_NEAR(r.x2, x2, 1e-9);
    EXPECT_NEAR(r.y2, y2, 1e-9);
}

// The drawing calls, without the child-transform steps around the (no) children.
std::vector<std::string> drawn(const RecordingContext& gc) {
    std::vector<std::string> out;
    for (const auto& c : gc.calls)
        if (c.find("TransformChild") == std::string::npos) out.push_back(c);
    return out;
}

// Fill and line get different colours, so a mix-up of the two shows: the fill must come out as 10,
// 20, 30 and the frame as 40, 50, 60.
Ref<const GraphStyle> style(double thickness, double opacity) {
    return GraphStyle::newGraphStyle(ZrtColor(10, 20, 30, 255), ZrtColor(40, 50, 60, 255), thickness, opacity);
}

}  // namespace

TEST(RectPart, BrandNewIsAnUnplacedRectangleWithAllGraphicValuesUnset) {
    auto part = RectPart::brandNew(10, 20, 50, 60);
    EXPECT_TRUE(std::regex_match(std::string(part->uuid()),
                                 std::regex("rect-[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}")))
        << part->uuid();
    // Equal coordinates do not make equal identifiers.
    EXPECT_NE(RectPart::brandNew(10, 20, 50, 60)->uuid(), part->uuid());
    // Compares addresses: a new part refers to the one shared null style, not to a style with
    // equal contents.
    EXPECT_EQ(part->graphStyle().get(), GraphStyle::nullStyle().get());
    const GraphStyle& g = *part->ownGraphStyle();
    EXPECT_FALSE(g.fillColor());
    EXPECT_FALSE(g.lineColor());
    // Unset numbers are stored as the values -88 and -55, whereas unset colours are absent. Code
    // that reads a part's own style must resolve both forms before it draws.
    EXPECT_EQ(g.lineThickness(), -88.0);
    EXPECT_EQ(g.opacity(), -55.0);
    EXPECT_EQ(part->zOrder(), -1);
    EXPECT_EQ(part->rotation(), 0.0);
    EXPECT_EQ(part->parent(), nullptr);
    EXPECT_EQ(part->children().count(), 0);

    // A frame centred on the rectangle's edge, both boundaries owned by the part.
    auto* frame = dynamic_cast<FrameBoundary*>(&part->boundary());
    ASSERT_NE(frame, nullptr);
    // Half of the line lies on either side of the edge: a line of 2.0 reaches 1.0 beyond the
    // rectangle.
    EXPECT_EQ(frame->insideShare(), 0.5);
    EXPECT_EQ(frame->parent(), part.get());
    EXPECT_EQ(frame->inner()->parent(), part.get());
    expectRect(*part->boundary().rect(), 10, 20, 50, 60);
}

// Without brandNew a part has an empty identifier, a rectangle of zeros and no style object at
// all, which differs from the null style a brand new part refers to. Whoever builds a part this
// way has to fill these in.
TEST(RectPart, PlainConstructorsLeaveTheRestToTheReader) {
    Ref<Part> parts[] = {makeRef<RectPart>(), makeRef<EllipsePart>(), makeRef<LinePart>()};
    for (const auto& p : parts) {
        EXPECT_TRUE(p->uuid().empty()) << p->shortName();
        EXPECT_FALSE(p->graphStyle()) << p->shortName();
        EXPECT_EQ(p->zOrder(), -1);
        // A fatal check stops the test here, before the rectangle behind the boundary is read.
        ASSERT_NE(dynamic_cast<FrameBoundary*>(&p->boundary()), nullptr) << p->shortName();
        expectRect(*p->boundary().rect(), 0, 0, 0, 0);
    }
}

TEST(RectPart, PaintsFillThenFrameWithTheBookDefaults) {
    auto book = CoreBook::brandNew();
    auto part = RectPart::brandNew(10, 20, 50, 60);
    // The part must stand in a page of the book before painting, as this is how it reaches the
    // book's style.
    book->addNewPage().add(part);
    Painting p;
    part->paint(p.gc, kEverywhere);
    // A new book: white fill, black line 2.0 (4 display pixels), opacity 1.0.
    EXPECT_EQ(drawn(p.gc), (std::vector<std::string>{"fillRect", "setPaintMode", "drawRectFrameDisp"}));
    // Must be fatal, since the lines after it index into the list.
    ASSERT_EQ(p.gc.formFills.size(), 1u);
    expectRect(p.gc.formFills[0].first, 10, 20, 50, 60);
    EXPECT_EQ(p.gc.formFills[0].second, ZrtColor(255, 255, 255, 255));
    ASSERT_EQ(p.gc.frames.size(), 1u);
    // Display units: the edges 10, 20, 50, 60 times two.
    expectRect(p.gc.frames[0].first, 20, 40, 100, 120);
    EXPECT_EQ(p.gc.frames[0].second, 4.0);
    EXPECT_EQ(p.gc.frameColors[0], ZrtColor(0, 0, 0, 255));

    // Changing the book's default changes the part, which keeps its unset style.
    book->graphStyle(GraphStyle::newGraphStyle(ZrtColor(255, 0, 0, 255), ZrtColor(0, 0, 255, 255), 3.0, 0.5));
    Painting again;
    part->paint(again.gc, kEverywhere);
    ASSERT_EQ(again.gc.formFills.size(), 1u);
    // The opacity goes into the alpha of the fill: 0.5 x 255 = 127.5, cut to 127. The line colour
    // below keeps its alpha of 255.
    EXPECT_EQ(again.gc.formFills[0].second, ZrtColor(255, 0, 0, 127));
    ASSERT_EQ(again.gc.frames.size(), 1u);
    EXPECT_EQ(again.gc.frames[0].second, 6.0);
    EXPECT_EQ(again.gc.frameColors[0], ZrtColor(0, 0, 255, 255));
}

// The alpha is cut, not rounded: 0.01 x 255 = 2.55 gives 2. At zero or below the fill call is left
// out altogether instead of being made with an alpha of 0.
TEST(RectPart, OpacityDecidesTheFillAndItsAlpha) {
    struct Case {
        double opacity;
        bool filled;
        int alpha;
    } cases[] = {{1.0, true, 255}, {0.5, true, 127}, {0.01, true, 2}, {0.0, false, 0}, {-0.5, false, 0}};
    for (const Case& c : cases) {
        auto part = RectPart::brandNew(10, 20, 50, 60);
        part->graphStyle(style(2.0, c.opacity));
        Painting p;
        part->paint(p.gc, kEverywhere);
        ASSERT_EQ(p.gc.formFills.size(), c.filled ? 1u : 0u) << c.opacity;
        if (c.filled) {
            EXPECT_EQ(p.gc.formFills[0].second, ZrtColor(10, 20, 30, c.alpha)) << c.opacity;
        }
        EXPECT_EQ(p.gc.frames.size(), 1u) << "the frame does not depend on the opacity";
    }
}

TEST(RectPart, ThicknessDecidesTheFrameInWholeDisplayPixels) {
    // thickness in form units, then setPaintMode called, then the display width drawn (0: none)
    struct Case {
        // At display = 2 x form, 1.3 gives 2.6 and is drawn as 3, and 0.3 gives 0.6 and is drawn
        // as 1. A thickness of 0.01 gives 0.02, under the limit of 0.1, so no frame follows
        // although the paint mode has been set. Zero and negative values stop before that call.
        double thickness;
        bool paintMode;
        double width;
    } cases[] = {{2.0, true, 4.0},  {1.3, true, 3.0},  {0.3, true, 1.0},
                 {0.01, true, 0.0}, {0.0, false, 0.0}, {-1.0, false, 0.0}};
    for (const Case& c : cases) {
        auto part = RectPart::brandNew(10, 20, 50, 60);
        part->graphStyle(style(c.thickness, 1.0));
        Painting p;
        part->paint(p.gc, kEverywhere);
        EXPECT_EQ(p.gc.callsStarting("setPaintMode").size(), c.paintMode ? 1u : 0u) << c.thickness;
        ASSERT_EQ(p.gc.frames.size(), c.width > 0 ? 1u : 0u) << c.thickness;
        if (c.width > 0) {
            EXPECT_EQ(p.gc.frames[0].second, c.width) << c.thickness;
            EXPECT_EQ(p.gc.frameColors[0], ZrtColor(40, 50, 60, 255));
        }
        EXPECT_EQ(p.gc.formFills.size(), 1u) << "the fill does not depend on the thickness";
    }
}

TEST(RectPart, WithNeitherFillNorFrameOnlyTheOverlaysShow) {
    auto part = RectPart::brandNew(10, 20, 50, 60);
    part->graphStyle(style(0.0, 0.0));
    Painting p;
    // Thickness and opacity of zero suppress the shape's own fill and frame, so the single frame
    // recorded belongs to the outline.
    p.gc.outline(true);
    part->paint(p.gc, kEverywhere);
    EXPECT_EQ(drawn(p.gc), (std::vector<std::string>{"drawRectFrameDisp"}));
    // The cast is needed because argb() is compared as a signed 32-bit number and this literal has
    // its top bit set.
    EXPECT_EQ(p.gc.frameColors[0].argb(), static_cast<int32_t>(0x80FFBEBEu));
}

TEST(RectPart, NothingOfTheShapeIsPaintedOutsideTheClip) {
    auto part = RectPart::brandNew(10, 20, 50, 60);
    Painting p;
    // On the display the part covers (20, 40)-(100, 120), well short of the clip's start at 200.
    // The raw call list is checked, so not even the child-transform steps may appear.
    part->paint(p.gc, RectDouble(200, 200, 300, 300));
    EXPECT_TRUE(p.gc.calls.empty());
}

TEST(RectPart, ACloneKeepsGeometryOrderRotationAndStyleButNotTheIdentifier) {
    auto book = CoreBook::brandNew();
    CorePage& page = book->addNewPage();
    Ref<TwoPoint> sources[] = {RectPart::brandNew(10, 20, 50, 60), EllipsePart::brandNew(10, 20, 50, 60),
                               makeRef<LinePart>()};
    sources[2]->boundary().rect(makeRef<RectDouble>(10, 20, 50, 60));
    // Gives the line an identifier as well, since a plainly constructed one has none and the check
    // for an empty one on the copy would prove nothing.
    sources[2]->uuid("line-from-a-file");
    for (const auto& src : sources) {
        page.add(src);
        src->rotation(30);
        src->graphStyle(style(1.5, 0.25));
        auto copy = refCast<Part>(src->cloneZRT());
        // typeid on the dereferenced objects compares the dynamic classes, so a copy that had lost
        // its derived class would fail.
        EXPECT_EQ(typeid(*copy), typeid(*src));
        EXPECT_TRUE(copy->uuid().empty()) << src->shortName();
        EXPECT_EQ(copy->zOrder(), src->zOrder());
        EXPECT_EQ(copy->rotation(), 30);
        // The style is shared by address, unlike the boundary, which the copy must own.
        EXPECT_EQ(copy->graphStyle().get(), src->graphStyle().get());
        expectRect(*copy->boundary().rect(), 10, 20, 50, 60);

        // A boundary of its own, owned by the copy.
        auto* frame = dynamic_cast<FrameBoundary*>(&copy->boundary());
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->parent(), copy.get());
        EXPECT_EQ(frame->inner()->parent(), copy.get());
        // Moving the copy's edges must leave the source's rectangle alone; a shared inner boundary
        // would show up here.
        copy->boundary().x(0);
        copy->boundary().y2(99);
        expectRect(*src->boundary().rect(), 10, 20, 50, 60);
        copy->rotation(0);
        EXPECT_EQ(src->rotation(), 30);
    }
    // The copy step takes only a source of the receiver's own class.
    EXPECT_THROW(makeRef<EllipsePart>()->setCloneValues(*sources[0]), zarto::sys::util::TypeError);
    // The line is refused by a rectangle although both can be held as TwoPoint: a common base
    // class is not enough.
    EXPECT_THROW(makeRef<RectPart>()->setCloneValues(*sources[2]), zarto::sys::util::TypeError);
}
