#include "zarto/doc/core/geom/FrameBoundary.h"

#include <gtest/gtest.h>

#include "support/GeometryExpect.h"
#include "support/RecordingContext.h"
#include "zarto/doc/core/part/Cell.h"
#include "zarto/doc/core/style/GraphStyle.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/doc/core/tree/CorePage.h"
#include "zarto/sys/util/Errors.h"

using namespace zarto::doc::core;
using zarto::doc::supp::ZrtColor;
using zarto::sys::util::TypeError;
using zarto::test::expectRect;
using zarto::test::RecordingContext;

namespace {

// A rectangle-like part with a frame whose line thickness the test sets.
class FramedPart : public Part {
public:
    FramedPart(double x, double y, double x2, double y2, double thickness) : thickness(thickness) {
        boundary(makeRef<FrameBoundary>(this, makeRef<RectBoundary>(this, x, y, x2, y2)));
    }
    FramedPart() = default;
    double thickness = 0;
    double lineThicknessPartInherited() const override { return thickness; }
    std::string_view idPrefix() const override { return "rect"; }
    Ref<CoreComponent> newClone() const override { return makeRef<FramedPart>(); }
    void setCloneValues(const CoreComponent& source) override {
        Part::setCloneValues(source);
        thickness = static_cast<const FramedPart&>(source).thickness;
    }
    FrameBoundary& frame() const { return static_cast<FrameBoundary&>(boundary()); }
};

// A node that is not a block.
class PlainNode : public Node {
public:
    Ref<CoreComponent> newClone() const override { return makeRef<PlainNode>(); }
};

const ZrtColor kBlack(0, 0, 0, 255);

}  // namespace

TEST(FrameBoundary, LineSnappedToWholeDisplayPixels) {
    // The part (10, 10, 110, 60) at several thicknesses and display scales,
    // no translation.
    struct Case {
        double thickness, scale;
        double nf, td;
        RectDouble outerDisp, innerDisp;  // without the 1e-11
        RectDouble outerForm, innerForm;  // pixel-snapped, form units
        bool painted;
    };
    const Case cases[] = {
        {2, 1, 2, 2, {9, 9, 111, 61}, {11, 11, 109, 59}, {9, 9, 111, 61}, {11, 11, 109, 59}, true},
        // 0.04 pixels is below the minimum display thickness of 0.1.
        {2, 0.02, 0, 0, {0.2, 0.2, 2.2, 1.2}, {0.2, 0.2, 2.2, 1.2}, {0, 0, 100, 50}, {0, 0, 100, 50}, false},
        // Half a pixel is drawn as one whole pixel.
        {0.5, 1, 1, 1, {9.5, 9.5, 110.5, 60.5}, {10.5, 10.5, 109.5, 59.5}, {10, 10, 111, 61}, {11, 11, 110, 60}, true},
        {0, 1, 0, 0, {10, 10, 110, 60}, {10, 10, 110, 60}, {10, 10, 110, 60}, {10, 10, 110, 60}, false},
        // 2.5 pixels go up to 3, which is 1.5 in form units.
        {1.25,
         2,
         1.5,
         3,
         {18.5, 18.5, 221.5, 121.5},
         {21.5, 21.5, 218.5, 118.5},
         {9.5, 9.5, 111, 61},
         {11, 11, 109.5, 59.5},
         true},
    };
    const Transform& tran = Transform::measureTransform();
    for (const auto& c : cases) {
        SCOPED_TRACE("thickness " + std::to_string(c.thickness) + " scale " + std::to_string(c.scale));
        auto part = makeRef<FramedPart>(10, 10, 110, 60, c.thickness);
        const FrameBoundary& f = part->frame();
        MatrixStack s;
        s.scalePre(c.scale);
        EXPECT_DOUBLE_EQ(f.normThicknessForm(tran, s), c.nf);
        EXPECT_DOUBLE_EQ(f.normThicknessDisp(tran, s), c.td);

        const auto& o = c.outerDisp;
        const auto& i = c.innerDisp;
        expectRect(f.rectOuterNormDispStacked(tran, s), o.x + 1e-11, o.y + 1e-11, o.x2 + 1e-11, o.y2 + 1e-11, "outer");
        expectRect(f.rectInnerNormDispStacked(tran, s), i.x + 1e-11, i.y + 1e-11, i.x2 + 1e-11, i.y2 + 1e-11, "inner");
        const InnerAndOuterRectPair pair = f.rectInnerAndOuterNormDisp(tran, s);
        expectRect(pair.outer.rect(), o.x + 1e-11, o.y + 1e-11, o.x2 + 1e-11, o.y2 + 1e-11, "pair outer");
        expectRect(pair.inner.rect(), i.x + 1e-11, i.y + 1e-11, i.x2 + 1e-11, i.y2 + 1e-11, "pair inner");
        expectRect(f.rectOuterNormDispYesRotation(tran, s), o.x, o.y, o.x2, o.y2, "outer yes rotation");
        expectRect(f.rectOuterNormFormNotStacked(tran, s), c.outerForm.x, c.outerForm.y, c.outerForm.x2, c.outerForm.y2,
                   "outer form");
        expectRect(f.rectInnerNormFormNotStacked(tran, s), c.innerForm.x, c.innerForm.y, c.innerForm.x2, c.innerForm.y2,
                   "inner form");

        RecordingContext gc(tran);
        gc.stack().scalePre(c.scale);
        f.paintSelf(gc, RectDouble(-1000, -1000, 1000, 1000), kBlack);
        ASSERT_EQ(gc.frames.size(), c.painted ? 1u : 0u);
        if (c.painted) {
            // Along the element's own rectangle, in whole pixels.
            expectRect(gc.frames[0].first, 10 * c.scale, 10 * c.scale, 110 * c.scale, 60 * c.scale, "painted");
            EXPECT_EQ(gc.frames[0].second, c.td);
        }
    }
}

TEST(FrameBoundary, EveryPairFollowsTheLevelTheThicknessAndTheMinimumItIsMeasuredWith) {
    // One frame (10, 10, 110, 60) measured again and again, each time with
    // one of the level, the thickness or the minimum changed from the time
    // before, or all back as they were.
    struct Case {
        const char* what;
        double thickness, scale, shift, minimum;
        RectDouble outer, inner;  // without the 1e-11
        double lineDisp;
    };
    const Case cases[] = {
        {"first", 2, 1, 0, 0.1, {9, 9, 111, 61}, {11, 11, 109, 59}, 2},
        {"scaled", 1.25, 2, 0, 0.1, {18.5, 18.5, 221.5, 121.5}, {21.5, 21.5, 218.5, 118.5}, 3},
        {"as the first", 2, 1, 0, 0.1, {9, 9, 111, 61}, {11, 11, 109, 59}, 2},
        {"moved only", 2, 1, 5, 0.1, {14, 9, 116, 61}, {16, 11, 114, 59}, 2},
        // Two pixels are below a minimum of three: no line.
        {"higher minimum only", 2, 1, 0, 3, {10, 10, 110, 60}, {10, 10, 110, 60}, 0},
        {"minimum back", 2, 1, 0, 0.1, {9, 9, 111, 61}, {11, 11, 109, 59}, 2},
        {"thinner only", 0.5, 1, 0, 0.1, {9.5, 9.5, 110.5, 60.5}, {10.5, 10.5, 109.5, 59.5}, 1},
        {"no line", 0, 1, 0, 0.1, {10, 10, 110, 60}, {10, 10, 110, 60}, 0},
    };
    auto part = makeRef<FramedPart>(10, 10, 110, 60, 0);
    const FrameBoundary& f = part->frame();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        part->thickness = c.thickness;
        Transform tran = Transform::measureTransform();
        tran.minThicknessDisp = c.minimum;
        MatrixStack s;
        s.scalePre(c.scale);
        if (c.shift != 0) s.translate("Shift", c.shift, 0);
        const InnerAndOuterRectPair pair = f.rectInnerAndOuterNormDisp(tran, s);
        const auto& o = c.outer;
        const auto& i = c.inner;
        expectRect(pair.outer.rect(), o.x + 1e-11, o.y + 1e-11, o.x2 + 1e-11, o.y2 + 1e-11, "outer");
        expectRect(pair.inner.rect(), i.x + 1e-11, i.y + 1e-11, i.x2 + 1e-11, i.y2 + 1e-11, "inner");
        EXPECT_EQ(pair.line, c.thickness);
        EXPECT_EQ(pair.lineDisp, c.lineDisp);
    }
    // A level that differs only in its translation can measure a thin line
    // a few bits apart: (0.1 + 0.3) - 0.3 is a little more than 0.1, and
    // (0.1 + 0.7) - 0.7 a little less, below the minimum. The pair takes what
    // the stack's own measures give on each level.
    auto thin = makeRef<FramedPart>(0, 0, 1, 1, 0.1);
    for (double shift : {0.0, 0.3, 0.0, 0.7, 1.3}) {
        SCOPED_TRACE("shifted by " + std::to_string(shift));
        MatrixStack s;
        s.translate("Shift", shift, 0);
        const double form = s.normThicknessFormToForm(0.1, Transform::kMinThicknessDisp);
        const InnerAndOuterRectPair pair = thin->frame().rectInnerAndOuterNormDisp(Transform::measureTransform(), s);
        EXPECT_EQ(pair.lineDisp, s.normThicknessFormToDisp(0.1, Transform::kMinThicknessDisp));
        EXPECT_EQ(pair.outer.x, (-form / 2 + shift) + 1e-11);
        EXPECT_EQ(pair.outer.x2, (1 + form / 2 + shift) + 1e-11);
    }
}

TEST(FrameBoundary, TheOuterRectangleCarriesTheTinyOffsetAndHitsUseTheInnerRectangle) {
    auto part = makeRef<FramedPart>(10, 10, 110, 60, 2);
    const FrameBoundary& f = part->frame();
    MatrixStack s;
    const RectDouble o = f.rectOuterNormDispStacked(Transform::measureTransform(), s);
    EXPECT_NEAR(o.x - 9, 1e-11, 1e-14);
    EXPECT_NEAR(o.y2 - 61, 1e-11, 1e-14);
    expectRect(f.rectInnerFormNotStacked(), 11, 11, 109, 59);
    // Without snapping: half of 0.3 lies inside.
    part->thickness = 0.3;
    expectRect(f.rectInnerFormNotStacked(), 10.15, 10.15, 109.85, 59.85);

    EXPECT_TRUE(f.contains(s, 10, 10));
    EXPECT_TRUE(f.contains(s, 110, 60));
    EXPECT_FALSE(f.contains(s, 9.5, 30));  // on the line, outside the part's rectangle
    EXPECT_FALSE(f.contains(s, 110.5, 30));
}

TEST(FrameBoundary, NothingIsPaintedForANegativeThickness) {
    auto part = makeRef<FramedPart>(10, 10, 110, 60, -1);
    RecordingContext gc;
    part->frame().paintSelf(gc, RectDouble(0, 0, 500, 500), kBlack);
    EXPECT_TRUE(gc.frames.empty());
}

TEST(FrameBoundary, GeometryPassesToTheInnerBoundary) {
    auto part = makeRef<FramedPart>(10, 10, 110, 60, 2);
    FrameBoundary& f = part->frame();
    Boundary& inner = *f.inner();
    EXPECT_EQ(f.rect().get(), inner.rect().get());  // the inner's live rectangle
    f.x2(200);
    EXPECT_EQ(inner.x2(), 200);
    EXPECT_EQ(f.w(), 190);
    f.h2(20);
    expectRect(*inner.rect(), 10, 40, 200, 60);
    f.moveBy(5, -5);
    expectRect(*inner.rect(), 15, 35, 205, 55);
    f.xMid(0);
    expectRect(*inner.rect(), -95, 35, 95, 55);
    EXPECT_EQ(part->xMid(), 0);

    auto other = makeRef<FramedPart>(1, 2, 3, 4, 9);
    f.copyValuesFrom(other->frame());
    expectRect(*inner.rect(), 1, 2, 3, 4);
    EXPECT_EQ(part->thickness, 2);  // the thickness is the owner's, not copied

    RectBoundary plain(nullptr, 0, 0, 1, 1);
    EXPECT_THROW(f.copyValuesFrom(plain), TypeError);
    auto blank = refCast<FrameBoundary>(f.newClone());
    EXPECT_THROW(blank->setCloneValues(plain), TypeError);
}

TEST(FrameBoundary, TheThicknessComesFromABlockOwner) {
    // A cell on a page of a new book: its own style, else the book's.
    auto book = CoreBook::brandNew();
    CorePage& page = book->addNewPage();
    auto cell = Cell::brandNew(10, 10, 110, 60);
    page.add(cell);
    auto& f = static_cast<FrameBoundary&>(cell->boundary());
    EXPECT_EQ(f.lineThickness(), 2.0);  // the default graphic style of a new book
    book->graphStyle(GraphStyle::newGraphStyle(std::nullopt, std::nullopt, 3.0, 1.0));
    EXPECT_EQ(f.lineThickness(), 3.0);
    cell->graphStyle(GraphStyle::newGraphStyle(std::nullopt, std::nullopt, 0.5, GraphStyle::UNSET_OPACITY));
    EXPECT_EQ(f.lineThickness(), 0.5);
    MatrixStack s;
    expectRect(f.rectOuterNormDispStacked(Transform::measureTransform(), s), 9.5 + 1e-11, 9.5 + 1e-11, 110.5 + 1e-11,
               60.5 + 1e-11);

    PlainNode notABlock;
    FrameBoundary orphan(&notABlock, makeRef<RectBoundary>(&notABlock, 0, 0, 1, 1));
    EXPECT_THROW(orphan.lineThickness(), TypeError);
    FrameBoundary ownerless;
    EXPECT_THROW(ownerless.lineThickness(), TypeError);
}

// The walk asks the pair on behalf of the block it paints: the line comes
// from that block only when the frame is installed on it, else from the
// frame's own owner as before.
TEST(FrameBoundary, ThePairAskedOnBehalfOfABlockTakesTheLineOfTheFramesOwner) {
    auto owner = makeRef<FramedPart>(10, 10, 110, 60, 4);
    auto other = makeRef<FramedPart>(10, 10, 110, 60, 10);
    const FrameBoundary& f = owner->frame();
    const Transform& tran = Transform::measureTransform();
    MatrixStack s;
    // A line of 4 at scale 1: 4 pixels, half a line out and a whole line in.
    for (const Block* holder : {static_cast<const Block*>(owner.get()), static_cast<const Block*>(other.get())}) {
        SCOPED_TRACE(holder == owner.get() ? "asked by the owner" : "asked by another block");
        const InnerAndOuterRectPair pair = f.rectInnerAndOuterNormDispOf(*holder, tran, s);
        expectRect(pair.outer.rect(), 8 + 1e-11, 8 + 1e-11, 112 + 1e-11, 62 + 1e-11, "outer");
        expectRect(pair.inner.rect(), 12 + 1e-11, 12 + 1e-11, 108 + 1e-11, 58 + 1e-11, "inner");
        EXPECT_EQ(pair.line, 4.0);
        EXPECT_EQ(pair.lineDisp, 4.0);
    }
    // A frame on no block still refuses, whoever asks.
    PlainNode notABlock;
    FrameBoundary orphan(&notABlock, makeRef<RectBoundary>(&notABlock, 0, 0, 1, 1));
    EXPECT_THROW(orphan.rectInnerAndOuterNormDispOf(*other, tran, s), TypeError);
}

// The pair names the frame and its bare corners, so that the owner draws the
// line from it: on the stack of the paint, with the measured width.
TEST(FrameBoundary, ItsPairNamesItAndDrawsItsLine) {
    auto part = makeRef<FramedPart>(10, 10, 110, 60, 4);
    const FrameBoundary& f = part->frame();
    const Transform& tran = Transform::measureTransform();
    const InnerAndOuterRectPair pair = f.rectInnerAndOuterNormDispOf(*part, tran, MatrixStack());
    EXPECT_EQ(pair.frame, &f);
    expectRect(pair.frameCorners.rect(), 10, 10, 110, 60, "corners");
    EXPECT_EQ(f.rectInnerAndOuterNormDisp(tran, MatrixStack()).frame, &f);

    // Along the corners on the stack of the draw, with the pair's width; no
    // line, or no width, draws nothing.
    struct Case {
        double line, lineDisp;
        bool drawn;
    };
    for (const Case& c : {Case{4, 4, true}, Case{4, 6, true}, Case{0, 4, false}, Case{4, 0, false}}) {
        SCOPED_TRACE(testing::Message() << "line " << c.line << " width " << c.lineDisp);
        InnerAndOuterRectPair measured = pair;
        measured.line = c.line;
        measured.lineDisp = c.lineDisp;
        RecordingContext gc(tran);
        gc.stack().scalePre(2);
        f.paintLine(gc, kBlack, measured);
        ASSERT_EQ(gc.frames.size(), c.drawn ? 1u : 0u);
        if (!c.drawn) continue;
        expectRect(gc.frames[0].first, 20, 20, 220, 120, "painted");
        EXPECT_EQ(gc.frames[0].second, c.lineDisp);
    }
}

TEST(FrameBoundary, CloneAndSerialisedCopy) {
    auto part = makeRef<FramedPart>(10, 10, 110, 60, 2);
    FrameBoundary& f = part->frame();

    auto copy = refCast<FrameBoundary>(f.newClone());
    EXPECT_EQ(copy->inner(), nullptr);
    EXPECT_EQ(copy->parent(), nullptr);
    EXPECT_EQ(copy->insideShare(), 0.5);
    copy->setCloneValues(f);
    ASSERT_NE(copy->inner(), nullptr);
    EXPECT_NE(copy->inner(), f.inner());
    EXPECT_NE(copy->inner()->rect().get(), f.inner()->rect().get());
    expectRect(*copy->inner()->rect(), 10, 10, 110, 60);
    // Until the copy is attached its inner boundary names the source's owner.
    EXPECT_EQ(copy->inner()->parent(), part.get());

    // A serialised copy: the frame's owner comes first, its inner boundary follows.
    auto other = makeRef<FramedPart>(0, 0, 1, 1, 1);
    copy->setParentLink(other.get());
    const int32_t id = copy->oid();
    copy->postSerialize();
    EXPECT_EQ(copy->oid(), id + 100000000);
    EXPECT_EQ(copy->inner()->parent(), other.get());
}

TEST(FrameBoundary, ACloneNeverPointsAtTheElementItWasCopiedFrom) {
    auto source = makeRef<FramedPart>(10, 10, 110, 60, 2);
    Ref<FramedPart> clone = cloneOf(*source);
    source.reset();  // the source is gone
    FrameBoundary& f = clone->frame();
    EXPECT_EQ(f.parent(), clone.get());
    EXPECT_EQ(f.inner()->parent(), clone.get());
    EXPECT_EQ(f.inner()->owner(), clone.get());
    MatrixStack s;
    expectRect(f.rectOuterNormDispStacked(Transform::measureTransform(), s), 9 + 1e-11, 9 + 1e-11, 111 + 1e-11,
               61 + 1e-11);

    // The same for a cell taken off its page.
    auto book = CoreBook::brandNew();
    CorePage& page = book->addNewPage();
    Ref<Cell> cell = Cell::brandNew(10, 10, 110, 60);
    page.add(cell);
    Ref<Cell> cellClone = cloneOf(*cell);
    page.remove(cell.get());
    cell.reset();
    auto& cf = static_cast<FrameBoundary&>(cellClone->boundary());
    EXPECT_EQ(cf.inner()->parent(), cellClone.get());
    EXPECT_EQ(cf.lineThickness(), 2.0);  // a cell outside any book falls back on the new-book defaults
}
