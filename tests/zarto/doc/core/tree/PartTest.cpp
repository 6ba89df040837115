/*
 * Checks how a part is placed, turned, styled and copied. Its boundary is in the coordinates of
 * its page, and rotation turns it about its middle, either by levels pushed on a MatrixStack or by
 * one ready matrix for painting; both ways must agree. Rectangles given in display coordinates are
 * taken back through the view chain into the boundary. The other tests cover identifiers, z order,
 * the rule for isPart, and the graphic style, which a clone shares and postSerialize swaps for the
 * registered equal one.
 */
#include "zarto/doc/core/tree/Part.h"

#include <cmath>
#include <regex>

#include <gtest/gtest.h>

#include "support/RecordingContext.h"
#include "support/ViewStandIns.h"
#include "zarto/doc/core/container/ManyComposite.h"
#include "zarto/doc/core/style/CellStyle.h"
#include "zarto/doc/core/style/GraphStyle.h"

using namespace zarto::doc::core;
using zarto::test::RecordingContext;
using zarto::test::StubPage;
using zarto::test::TestPart;
using zarto::test::ViewChain;

namespace {

// Counts the edge writes a part makes on its boundary.
class CountingBoundary : public RectBoundary {
public:
    using RectBoundary::RectBoundary;
    using RectBoundary::x;
    using RectBoundary::x2;
    using RectBoundary::y;
    using RectBoundary::y2;
    mutable int writes = 0;
    // Each setter counts the call and still hands the value on, so the boundary works as usual.
    void x(double v) override { ++writes, RectBoundary::x(v); }
    void y(double v) override { ++writes, RectBoundary::y(v); }
    void x2(double v) override { ++writes, RectBoundary::x2(v); }
    void y2(double v) override { ++writes, RectBoundary::y2(v); }
};

// Parts directly in it count as parts, since it answers yes to isRadioGroup.
class Radio : public TestPart {
public:
    Radio() { holdChildren(); }
    bool isRadioGroup() const override { return true; }
};

void expectNear(const PointDouble& p, double x, double y) {
    EXPECT_NEAR(p.x(), x, 1e-9);
    EXPECT_NEAR(p.y(), y, 1e-9);
}

// The very matrix the translate, rotate, translate levels give about (cx, cy).
void expectTurnedAbout(const Matrix& m, double cx, double cy, double degrees) {
    // A point is first moved by (-cx, -cy), then turned, then moved back, so the centre stays
    // where it is.
    MatrixStack s;
    s.translate("P", cx, cy);
    s.rotatePre("P", degrees);
    s.translate("P", -cx, -cy);
    // Compared without a tolerance: other steps, or another order of them, could already differ in
    // the last bits.
    const Matrix& e = s.current();
    EXPECT_EQ(m.a(), e.a());
    EXPECT_EQ(m.b(), e.b());
    EXPECT_EQ(m.c(), e.c());
    EXPECT_EQ(m.d(), e.d());
    EXPECT_EQ(m.tx(), e.tx());
    EXPECT_EQ(m.ty(), e.ty());
}

}  // namespace

TEST(Part, RotationTurnsAboutTheMiddle) {
    auto part = makeRef<TestPart>(10, 10, 30, 20);
    MatrixStack s;
    part->setTransformSelf(s);
    EXPECT_EQ(s.top(), 0);
    // The middle of (10, 10)-(30, 20) is (20, 15). The corner (10, 10) lies (-10, -5) from it, the
    // quarter turn makes that (5, -10), and the corner lands at (25, 5).
    part->rotation(90);
    part->setTransformSelf(s);
    EXPECT_EQ(s.top(), 3);
    // The corner (10, 10) of a part turned 90 degrees about (20, 15).
    expectNear(s.point(10, 10), 25, 5);
    expectNear(s.point(20, 15), 20, 15);
    // Must take off as many levels as setTransformSelf pushed, or the stack would stay turned for
    // what comes next.
    part->resetTransformSelf(s);
    EXPECT_EQ(s.top(), 0);
    part->rotation(30);
    part->setTransformSelf(s);
    EXPECT_EQ(s.top(), 3);
}

TEST(Part, RotationMatrixForTheCanvasUsesTheDeviceMiddle) {
    auto part = makeRef<TestPart>(10, 10, 30, 20);
    part->rotation(90);
    RecordingContext gc;
    gc.stack().translate("View", 100, 0);
    const Matrix m = part->rotationMatrix(gc);
    // About the display middle (120, 15).
    expectNear(m.apply(120, 15), 120, 15);
    expectNear(m.apply(110, 10), 125, 5);
}

TEST(Part, RotationMatrixIsTheProductOfTheThreeRotationLevels) {
    // Painting builds the rotation without a stack; it must be the very
    // matrix the translate, rotate, translate levels give.
    for (double degrees : {30.0, 90.0, 123.4, 180.0, 270.0, -45.0}) {
        auto part = makeRef<TestPart>(10, 10, 30, 20);
        part->rotation(degrees);
        RecordingContext gc;
        gc.stack().translate("View", 100, 7);
        const Matrix m = part->rotationMatrix(gc);
        // The display middle is the form middle (20, 15) plus the shift of the stack, times the
        // device scale; with the shift (100, 7) and a scale of 1 it is (120, 22).
        const double dx = (gc.stack().current().tx() + 20) * gc.tran().deviceScale;
        const double dy = (gc.stack().current().ty() + 15) * gc.tran().deviceScale;
        SCOPED_TRACE(degrees);
        expectTurnedAbout(m, dx, dy, degrees);
    }
}

TEST(Part, RotationMatrixFollowsEveryChangeOfTheAngle) {
    // The matrix the translate, rotate, translate levels give about the
    // display middle (120, 22) of a part at (10, 10)-(30, 20) under the view.
    auto expectTurned = [](const Matrix& m, double degrees) {
        SCOPED_TRACE(degrees);
        expectTurnedAbout(m, 120, 22, degrees);
    };
    RecordingContext gc;
    gc.stack().translate("View", 100, 7);
    // The middle (120, 22) used above holds only at a device scale of 1, so the test stops at
    // another.
    ASSERT_EQ(gc.tran().deviceScale, 1.0);
    // One part asked again and again: the same angle twice, new angles, no
    // angle, and back to the first.
    auto part = makeRef<TestPart>(10, 10, 30, 20);
    // A matrix kept from an earlier angle would show as a mismatch here, both when the angle
    // changes and when it comes back to 30.
    for (double degrees : {30.0, 30.0, 123.4, 0.0, -45.0, 90.0, 30.0}) {
        part->rotation(degrees);
        expectTurned(part->rotationMatrix(gc), degrees);
    }
    // An angle copied in by a clone, onto a part that was turned otherwise.
    auto other = makeRef<TestPart>(10, 10, 30, 20);
    other->rotation(200);
    // Asked before the copy, so that a result kept for 200 degrees would be noticed once
    // setCloneValues brings in 12.5.
    expectTurned(other->rotationMatrix(gc), 200);
    part->rotation(12.5);
    other->setCloneValues(*part);
    expectTurned(other->rotationMatrix(gc), 12.5);
    auto clone = refDynCast<TestPart>(part->cloneZRT());
    ASSERT_TRUE(clone);
    expectTurned(clone->rotationMatrix(gc), 12.5);
}

TEST(Part, BoundaryFromADisplayRectangle) {
    ViewChain chain(2.0);  // display = 2 x view form coordinates
    auto part = makeRef<TestPart>();
    part->boundary(makeRef<CountingBoundary>(part.get(), 0, 0, 10, 10));
    chain.page->add(part);
    // Page at (9, 9): form (1, 1)-(11, 21) shows at (20, 20)-(40, 60).
    part->setBoundaryDispNoRotation(RectDouble(40, 60, 20, 20), 0);  // corners swapped
    // Back from display to form: 20 / 2 - 9 = 1, 40 / 2 - 9 = 11 and 60 / 2 - 9 = 21. The swapped
    // corners are put in order, so x stays below x2.
    EXPECT_NEAR(part->boundary().x(), 1, 1e-12);
    EXPECT_NEAR(part->boundary().y(), 1, 1e-12);
    EXPECT_NEAR(part->boundary().x2(), 11, 1e-12);
    EXPECT_NEAR(part->boundary().y2(), 21, 1e-12);

    // The cast holds only while the call above moves the edges of the boundary in place and does
    // not put another boundary there.
    auto& counting = static_cast<CountingBoundary&>(part->boundary());
    counting.writes = 0;
    part->setBoundaryDispNoRotation(RectDouble(20 + 1e-12, 20, 40, 60), 0);  // below the tolerance
    EXPECT_EQ(counting.writes, 0);
    part->setBoundaryDispNoRotation(RectDouble(22, 20, 40, 60), 0);
    // Only the left edge differs, 22 / 2 - 9 = 2, so only that edge is written.
    EXPECT_EQ(counting.writes, 1);
    EXPECT_NEAR(part->boundary().x(), 2, 1e-12);
}

TEST(Part, BoundaryFromADisplayRectangleInTheRotatedFrame) {
    ViewChain chain;
    auto part = makeRef<TestPart>(10, 10, 30, 20);
    part->rotation(90);
    chain.page->add(part);
    // The part as it shows, turned, moved 10 pixels right.
    const RectDouble d = part->rectMidderDispYesRotation();
    part->setBoundaryDispNoRepage(RectDouble(d.x + 10, d.y, d.x2 + 10, d.y2));
    // The rectangle is that of the turned part, yet the boundary keeps its own 20 by 10 and moves
    // right by 10: the shift follows the display, not the turned axes of the part.
    EXPECT_NEAR(part->boundary().x(), 20, 1e-9);
    EXPECT_NEAR(part->boundary().x2(), 40, 1e-9);
    EXPECT_NEAR(part->boundary().y(), 10, 1e-9);
    EXPECT_NEAR(part->boundary().y2(), 20, 1e-9);
}

TEST(Part, ScalingBetweenFrames) {
    ViewChain chain;
    auto part = makeRef<TestPart>(10, 10, 30, 20);
    chain.page->add(part);
    // Frame (19, 19)-(59, 39) doubled in size about its corner.
    part->scaleBoundryDispPreserveAspect(RectDouble(19, 19, 59, 39), RectDouble(19, 19, 99, 59), 0, 2, 2);
    // On the display the part starts at (19, 19), its 10 plus the page's 9, and is 20 by 10.
    // Doubled from the frame's corner it ends at (59, 39), which is (50, 30) on the page.
    EXPECT_NEAR(part->boundary().x(), 10, 1e-9);
    EXPECT_NEAR(part->boundary().x2(), 50, 1e-9);
    EXPECT_NEAR(part->boundary().y2(), 30, 1e-9);
}

TEST(Part, AdjustToPage) {
    auto page = makeRef<StubPage>(100, 200, 712, 992);
    struct Case {
        double x, y, x2, y2, ex, ey, ex2, ey2;
    };
    // The page's corner (100, 200) is taken from the edges: 110 - 100 = 10 and 220 - 200 = 20. The
    // second box lies left of the page and keeps its negative x values; nothing is clamped.
    const Case cases[] = {{110, 220, 150, 260, 10, 20, 50, 60}, {50, 210, 90, 230, -50, 10, -10, 30}};
    for (const auto& c : cases) {
        auto part = makeRef<TestPart>(c.x, c.y, c.x2, c.y2);
        part->adjustToPage(*page);
        EXPECT_EQ(part->boundary().x(), c.ex);
        EXPECT_EQ(part->boundary().y(), c.ey);
        EXPECT_EQ(part->boundary().x2(), c.ex2);
        EXPECT_EQ(part->boundary().y2(), c.ey2);
    }
}

TEST(Part, IdentifiersAndOrder) {
    auto a = makeRef<TestPart>();
    auto b = makeRef<TestPart>();
    EXPECT_TRUE(a->uuid().empty());
    a->setUUID();
    b->setUUID();
    static const std::regex form("rect-[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    EXPECT_TRUE(std::regex_match(std::string(a->uuid()), form)) << a->uuid();
    EXPECT_NE(a->uuid(), b->uuid());
    auto page = makeRef<StubPage>();
    page->setUUID();
    EXPECT_EQ(page->uuid().rfind("page-", 0), 0u);

    a->zOrder(3);
    b->zOrder(5);
    EXPECT_EQ(a->compareTo(*b), -2);
    EXPECT_EQ(b->compareTo(*a), 2);
    // The difference, INT64_MAX + 5, does not fit in 64 bits, so only the sign of the answer is
    // checked.
    a->zOrder(INT64_MAX);
    b->zOrder(-5);
    EXPECT_GT(a->compareTo(*b), 0);  // no wrap-around for far-apart keys
}

TEST(Part, IsPartOnlyDirectlyOnAPageOrInARadioGroup) {
    auto page = makeRef<StubPage>();
    auto radio = makeRef<Radio>();
    auto group = makeRef<TestPart>();
    // Lets the group take a child as Radio does, so that inGroup has a real parent that is neither
    // page nor radio group.
    group->holdChildren();
    auto onPage = makeRef<TestPart>();
    auto inRadio = makeRef<TestPart>();
    auto inGroup = makeRef<TestPart>();
    page->add(onPage);
    radio->add(inRadio);
    group->add(inGroup);
    EXPECT_TRUE(onPage->isPart());
    EXPECT_TRUE(inRadio->isPart());
    EXPECT_FALSE(inGroup->isPart());
    EXPECT_FALSE(makeRef<TestPart>()->isPart());
}

TEST(Part, CloneCopiesValuesButNotTheIdentifier) {
    auto part = makeRef<TestPart>(1, 2, 3, 4);
    part->setUUID();
    part->zOrder(7);
    part->rotation(30);
    part->graphStyle(GraphStyle::defaultStyle());
    auto copy = cloneOf(*part);
    EXPECT_EQ(copy->zOrder(), 7);
    EXPECT_EQ(copy->rotation(), 30);
    EXPECT_EQ(copy->graphStyle().get(), part->graphStyle().get());
    EXPECT_TRUE(copy->uuid().empty());
}

TEST(Part, PostSerializeGivesANewIdentifierAndTheInternedStyle) {
    auto part = makeRef<TestPart>();
    part->setUUID();
    const std::string before = std::string(part->uuid());
    // A deserialised style: equal to the registered one, another object.
    auto loose = makeRef<GraphStyle>(
        GraphStyle(zarto::doc::supp::ZrtColor(255, 255, 255, 255), zarto::doc::supp::ZrtColor(0, 0, 0, 255), 2.0, 1.0));
    part->graphStyle(loose);
    part->postSerialize();
    // A part read back gets a new identifier even though it carried one, so it does not share it
    // with the part it was written from.
    EXPECT_NE(part->uuid(), before);
    EXPECT_EQ(part->graphStyle().get(), GraphStyle::defaultStyle().get());
}

// The part paints with the graphic style it holds, whichever way it came
// by it: set, cloned from another part, or swapped for the registered equal
// one after reading. A style of another kind, or none, leaves it none.
TEST(Part, ItsOwnGraphicStyleIsTheOneItHoldsHoweverItCameByIt) {
    const auto thick = GraphStyle::newGraphStyle(std::nullopt, std::nullopt, 7.0, 1.0);
    const std::vector<Ref<const Style>> others = {CellStyle::nullStyle(), nullptr};
    // The part holds thick first, so a pointer left over from it would show as a thickness of 7
    // after the change.
    for (const Ref<const Style>& other : others) {
        auto part = makeRef<TestPart>();
        part->graphStyle(thick);
        EXPECT_EQ(part->ownGraphStyle(), thick.get());
        EXPECT_EQ(part->lineThicknessPartInherited(), 7.0);
        part->graphStyle(other);
        EXPECT_EQ(part->ownGraphStyle(), nullptr);
        EXPECT_EQ(part->lineThicknessPartInherited(), 2.0);  // a new book's line
    }

    auto source = makeRef<TestPart>();
    source->graphStyle(thick);
    auto copy = cloneOf(*source);
    EXPECT_EQ(copy->ownGraphStyle(), thick.get());
    EXPECT_EQ(copy->lineThicknessPartInherited(), 7.0);
    auto bare = makeRef<TestPart>();
    auto bareCopy = cloneOf(*bare);
    EXPECT_EQ(bareCopy->ownGraphStyle(), nullptr);

    // Read from a file: an equal style, another object, let go once swapped.
    auto part = makeRef<TestPart>();
    // The Ref made here ends with the statement, so the read object may be gone once postSerialize
    // swaps it. ownGraphStyle must then point to the registered style, which thick still holds.
    part->graphStyle(makeRef<GraphStyle>(GraphStyle(std::nullopt, std::nullopt, 7.0, 1.0)));
    part->postSerialize();
    EXPECT_EQ(part->ownGraphStyle(), thick.get());
    EXPECT_EQ(part->lineThicknessPartInherited(), 7.0);
}

TEST(Part, GraphicValueSetsComeFromTheOwnStyle) {
    auto part = makeRef<TestPart>();
    part->graphStyle(GraphStyle::nullStyle());
    // The null style still yields one value, an undefined one; the set is not empty.
    EXPECT_TRUE(part->fillColorPartSet().singleValue()->isUndefined());
    part->graphStyle(GraphStyle::defaultStyle());
    EXPECT_EQ(part->lineThicknessPartSet().singleValue()->number(), 2.0);
    EXPECT_TRUE(part->fillColorPageSet().empty());
    EXPECT_TRUE(part->opacityPageSet().empty());
}

TEST(Part, FormToDisplayAndBackThroughTheWholeViewChain) {
    ViewChain chain(0.75, 40, 25);
    chain.adapter->scrollX = 13;
    chain.adapter->scrollY = -7;
    auto part = makeRef<TestPart>(100, 150, 160, 190);
    part->rotation(30);
    chain.page->add(part);
    // The stack carries form coordinates through the rotation, the page and view offsets, the
    // scale and the scroll; its inverse must lead each point back.
    MatrixStack s = part->stackDispYesRotation();
    for (auto [x, y] : {std::pair{100.0, 150.0}, {160.0, 190.0}, {123.25, 171.5}}) {
        const PointDouble d = s.point(x, y);
        const PointDouble back = s.currentInverse().apply(d.x(), d.y());
        EXPECT_NEAR(back.x(), x, 1e-9);
        EXPECT_NEAR(back.y(), y, 1e-9);
    }
    // The middle stays fixed under the rotation: view form (40 + 9 + 130, 25 + 9 + 170).
    const PointDouble mid = s.point(130, 170);
    // Scroll is taken off after the scaling: 179 * 0.75 - 13 = 121.25 across, and 204 * 0.75 + 7 =
    // 160 down, as scrollY is -7.
    EXPECT_NEAR(mid.x(), (40 + 9 + 130) * 0.75 - 13, 1e-9);
    EXPECT_NEAR(mid.y(), (25 + 9 + 170) * 0.75 + 7, 1e-9);
}
