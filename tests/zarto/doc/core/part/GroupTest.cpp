/*
 * Checks how a group holds its members: the rectangle and style values it derives from them, how
 * resizing and grouping turn their coordinates, and how copies, painting, writing and lifetime
 * work. Members are placed relative to a group that has a stored rectangle, so the tests compare
 * both their own coordinates and where they appear on the display. A group without a stored
 * rectangle spans its members instead. The radio group is tested for what it refuses and for how
 * its members count on a page.
 */
#include "zarto/doc/core/part/Group.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/AllocationCounter.h"
#include "support/BlockExpect.h"
#include "support/GeometryExpect.h"
#include "support/RecordingContext.h"
#include "support/RecordingWriter.h"
#include "support/TestLogger.h"
#include "support/ViewStandIns.h"
#include "zarto/doc/core/part/CheckBox.h"
#include "zarto/doc/core/part/LinePart.h"
#include "zarto/doc/core/part/Path.h"
#include "zarto/doc/core/part/RectPart.h"
#include "zarto/doc/core/style/GraphStyle.h"
#include "zarto/doc/core/style/NullStyle.h"
#include "zarto/doc/core/tree/CorePage.h"
#include "zarto/doc/core/value/Undefined.h"

using namespace zarto::doc::core;
using zarto::doc::supp::ZrtColor;
using zarto::test::expectPoint;
using zarto::test::expectRect;
using zarto::test::RecordingContext;
using zarto::test::RecordingWriter;
using zarto::test::ScopedTestLogger;
using zarto::test::TestLogger;
using zarto::test::TestPart;
using zarto::test::ViewChain;

namespace {

// A group shown nowhere (display = form), over its own rectangle, with
// members given in the group's frame.
struct Stored {
    Ref<Group> group = Group::brandNew();
    Stored(double x, double y, double x2, double y2) {
        // Replaces the derived boundary of a new group by a fixed rectangle, so the group's place
        // no longer follows from its members.
        group->boundary(makeRef<RectBoundary>(group.get(), x, y, x2, y2));
    }
    template <class T>
    T& add(Ref<T> part) {
        // Taken before the Ref is moved from. The group then holds the part, which keeps the
        // returned reference good as long as the group has it.
        T& p = *part;
        group->add(Ref<DocComposite>(std::move(part)));
        return p;
    }
};

Ref<const GraphStyle> styled(std::optional<ZrtColor> fill, double thickness = 1.0) {
    return GraphStyle::newGraphStyle(fill, ZrtColor(0, 0, 0, 255), thickness, 1.0);
}

// The numbers are two corners, not a size. Without a style the part gets a filled one with a line
// of 1.
Ref<TestPart> part(double x, double y, double x2, double y2, Ref<const GraphStyle> style = nullptr) {
    auto p = makeRef<TestPart>(x, y, x2, y2);
    p->graphStyle(style ? style : styled(ZrtColor(1, 2, 3, 255)));
    return p;
}

}  // namespace

TEST(Group, AnEmptyGroupHasNoValues) {
    auto group = Group::brandNew();
    EXPECT_EQ(group->uuid().rfind("group-", 0), 0u);
    EXPECT_EQ(group->graphStyle().get(), NullStyle::instance().get());
    EXPECT_NE(dynamic_cast<GroupBoundary*>(&group->boundary()), nullptr);
    // An empty set still gives a single value to show, the word Mixed, so a caller need not ask
    // first whether there are members.
    for (const StyleValuesSet& set :
         {group->fillColorPartSet(), group->lineColorPartSet(), group->lineThicknessPartSet(), group->opacityPartSet(),
          group->opacityPageSet()}) {
        EXPECT_TRUE(set.empty());
        EXPECT_EQ(set.singleValue()->string(), "Mixed");
    }
    // The search for the thinnest line starts at 99, which is what remains when there is no member
    // to lower it.
    EXPECT_EQ(group->lineThicknessPartInherited(), 99.0);
    expectRect(*group->rect(), 0, 0, 0, 0);
}

TEST(Group, ValueSetsGatherTheMembers) {
    const ZrtColor red(255, 0, 0, 255), blue(0, 0, 255, 255);
    struct Case {
        const char* name;
        std::vector<Ref<const GraphStyle>> styles;
        size_t fills;
        bool undefinedFill;
        double thinnest;
    };
    // Equal values count once, so red twice is one fill, and an unset fill counts as a value of
    // its own. The thickness is the least of the members' and 99: 2.0 and 0.5 give 0.5, while 150
    // alone gives 99.
    const Case cases[] = {
        {"red and blue", {styled(red, 2.0), styled(blue, 0.5)}, 2, false, 0.5},
        {"red twice", {styled(red), styled(red)}, 1, false, 1.0},
        {"one unset", {styled(std::nullopt)}, 1, true, 1.0},
        {"one thick", {styled(red, 150.0)}, 1, false, 99.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto group = Group::brandNew();
        for (const auto& s : c.styles) group->add(part(0, 0, 1, 1, s));
        const StyleValuesSet fills = group->fillColorPartSet();
        EXPECT_EQ(fills.size(), c.fills);
        EXPECT_EQ(fills.isMixed(), c.fills > 1);
        EXPECT_EQ(fills.singleValue()->isUndefined(), c.undefinedFill);
        EXPECT_EQ(group->lineThicknessPartInherited(), c.thinnest);
    }

    // A member group gives the union of its own members; the page values
    // come from the members' pages.
    Ref<CorePage> page = CorePage::brandNew();
    // The opacity of 0.25 differs from that of the members, which is 1, so the test can tell the
    // page's value from theirs.
    page->graphStyle(GraphStyle::newGraphStyle(std::nullopt, std::nullopt, 1.0, 0.25));
    auto outer = Group::brandNew();
    auto inner = Group::brandNew();
    inner->add(part(0, 0, 1, 1, styled(red)));
    inner->add(part(0, 0, 1, 1, styled(blue)));
    outer->add(inner);
    outer->add(part(0, 0, 1, 1, styled(red)));
    page->add(outer);
    // The inner group gives red and blue, the outer one adds red again, and the union is two.
    EXPECT_EQ(outer->fillColorPartSet().size(), 2u);
    const StyleValuesSet pageOpacity = outer->opacityPageSet();
    ASSERT_EQ(pageOpacity.size(), 1u);
    EXPECT_EQ(pageOpacity.singleValue()->number(), 0.25);
}

TEST(Group, TheDerivedRectangleIsTheTrueExtentOfTheMembers) {
    auto group = Group::brandNew();
    group->add(part(10, 50, 0, 40));  // corners out of order
    group->add(part(20, 5, 30, 15));
    // The first member is put in order first, to (0, 40)-(10, 50); together with (20, 5)-(30, 15)
    // it spans 0 to 30 and 5 to 50.
    expectRect(*group->rect(), 0, 5, 30, 50);
    EXPECT_EQ(group->boundary().x2(), 30);
    // A derived boundary has no x of its own to set. The left edge stays the least x of the
    // members, here 0.
    group->boundary().x(-100);  // ignored
    EXPECT_EQ(group->boundary().x(), 0);
}

// Groups of groups, as deep as a file may hold them: the extent of the
// outermost is had at once (each member asked per edge took four to the
// power of the depth) and is that of the innermost members.
TEST(Group, TheExtentOfDeeplyNestedGroupsIsHadAtOnce) {
    Ref<Group> inner = Group::brandNew();
    inner->add(part(10, 50, 0, 40));
    inner->add(part(20, 5, 30, 15));
    Ref<Group> outer = inner;
    // Each round wraps the group so far in a new one. None has a stored rectangle, so the numbers
    // come through all the levels unshifted.
    for (int i = 0; i < 250; ++i) {
        auto next = Group::brandNew();
        next->add(Ref<DocComposite>(outer));
        outer = next;
    }
    expectRect(*outer->rect(), 0, 5, 30, 50);
    const RectDouble e = outer->boundary().extent();
    EXPECT_EQ(e.x2, 30);
    EXPECT_EQ(e.y2, 50);
    EXPECT_EQ(outer->boundary().extentCorners().x, 0);
    EXPECT_EQ(outer->boundary().y(), 5);
}
TEST(Group, ResizingScalesTheMembersAndKeepsThemWhereTheyArePut) {
    // 100 by 50 at (10, 10) to 200 by 50, in place and moved to (30, 20).
    struct Case {
        const char* name;
        RectDouble to;
    };
    // The width goes from 100 to 200 and the height stays 50, so x doubles and y does not. Member
    // b, 50 to 100 within the group, becomes 100 to 200 and appears at 110 to 210 in place; the
    // second case adds 20 across and 10 down.
    for (const Case& c : {Case{"in place", RectDouble(10, 10, 210, 60)}, Case{"moved", RectDouble(30, 20, 230, 70)}}) {
        SCOPED_TRACE(c.name);
        Stored s(10, 10, 110, 60);
        // Given relative to the group, so its corner (0, 0) appears at (10, 10).
        auto& a = s.add(part(0, 0, 20, 10));
        auto& b = s.add(part(50, 20, 100, 50));
        s.group->setBoundaryDispNoRotation(c.to, 0);
        const double dx = c.to.x - 10, dy = c.to.y - 10;
        // Widths and distances from the left edge double, heights stay.
        expectRect(a.rectMidderDisp(), 10 + dx, 10 + dy, 50 + dx, 20 + dy);
        expectRect(b.rectMidderDisp(), 110 + dx, 30 + dy, 210 + dx, 60 + dy);
        // The group takes the new rectangle and its members are re-based on it.
        expectRect(*s.group->rect(), c.to.x, c.to.y, c.to.x2, c.to.y2);
        expectRect(*a.rect(), 0, 0, 40, 10);
        expectRect(*b.rect(), 100, 20, 200, 50);
    }
}

TEST(Group, ResizingReachesNestedGroupsAndPaths) {
    Stored outer(0, 0, 100, 100);
    auto inner = Group::brandNew();
    inner->boundary(makeRef<RectBoundary>(inner.get(), 0, 0, 50, 50));
    auto leaf = part(0, 0, 50, 50);
    inner->add(leaf);
    outer.add(inner);
    auto& line = outer.add(Path::brandNewLineSegment(50, 50, 100, 100));

    // Both sides double and the corner moves to (10, 10). The leaf's 50 becomes 100 and appears at
    // 110, and the line's ends at 50 and 100 become 100 and 200, seen at 110 and 210.
    outer.group->setBoundaryDispNoRotation(RectDouble(10, 10, 210, 210), 0);
    expectRect(leaf->rectMidderDisp(), 10, 10, 110, 110);
    expectRect(*inner->rect(), 0, 0, 100, 100);
    expectRect(*leaf->rect(), 0, 0, 100, 100);
    // A path is placed by its points, so these are taken through its display matrix instead of
    // comparing a rectangle.
    const MatrixStack shown = line.stackDispYesRotation();
    const auto points = line.collectPoints();
    expectPoint(shown.point(*points[0]), 110, 110);
    expectPoint(shown.point(*points[1]), 210, 210);
    expectPoint(*points[0], 100, 100);
}

TEST(Group, AGroupWithoutWidthPutsEveryMemberOnTheNewLeftEdge) {
    Stored s(10, 10, 10, 60);
    auto& a = s.add(part(0, 0, 0, 20));
    auto& b = s.add(part(0, 30, 0, 50));
    // The old width of 0 gives no factor to scale by, since 100 / 0 has no use, so both edges of
    // each member go to x = 30. The height is 50 before and after, and a keeps its 20.
    s.group->setBoundaryDispNoRotation(RectDouble(30, 10, 130, 60), 0);
    for (const TestPart* p : {&a, &b}) {
        EXPECT_EQ(p->rectMidderDisp().x, 30);
        EXPECT_EQ(p->rectMidderDisp().x2, 30);
    }
    expectRect(a.rectMidderDisp(), 30, 10, 30, 30);
}

TEST(Group, GroupingMakesTheMembersRelativeAndLeavesThemOnTheScreen) {
    ViewChain chain(2.0);
    auto a = part(100, 100, 150, 120);
    auto b = part(200, 110, 260, 160);
    Ref<Path> line = Path::brandNewLineSegment(120, 130, 140, 150);
    for (const Ref<Part>& p : std::vector<Ref<Part>>{a, b, line}) chain.page->add(p);
    // Where the parts appear is noted before the grouping, as the measure for the checks at the
    // end.
    const RectDouble da = a->rectMidderDisp(), db = b->rectMidderDisp();
    const PointDouble dl = line->stackDispYesRotation().point(*line->collectPoints()[1]);

    auto group = Group::brandNew();
    // The members still have page coordinates here. Their common extent, (100, 100)-(260, 160),
    // becomes the group's rectangle and its corner is taken off each: b goes from (200, 110) to
    // (100, 10), and the line's start from (120, 130) to (20, 30).
    group->gather({a, b, line});
    chain.page->add(group);
    expectRect(*group->rect(), 100, 100, 260, 160);
    expectRect(*a->rect(), 0, 0, 50, 20);
    expectRect(*b->rect(), 100, 10, 160, 60);
    expectPoint(*line->collectPoints()[0], 20, 30);
    EXPECT_EQ(group->children().count(), 3);
    // Only the group is left on the page, so gathering has also taken the members out of their old
    // parent.
    EXPECT_EQ(chain.page->children().count(), 1);
    EXPECT_EQ(a->parent(), group.get());
    EXPECT_FALSE(a->isPart());
    expectRect(a->rectMidderDisp(), da.x, da.y, da.x2, da.y2);
    expectRect(b->rectMidderDisp(), db.x, db.y, db.x2, db.y2);
    expectPoint(line->stackDispYesRotation().point(*line->collectPoints()[1]), dl.x(), dl.y());
}

TEST(Group, ClonesHaveNewMembersInTheSameOrder) {
    Stored s(5, 5, 50, 50);
    auto& a = s.add(part(0, 0, 10, 10));
    auto& b = s.add(part(20, 0, 30, 10));
    a.name = "a";
    b.name = "b";
    // The copy's members and boundary must name the copy as their parent. If they still pointed to
    // the source, moving or ending one group would touch the other.
    Ref<Group> copy = cloneOf(*s.group);
    ASSERT_EQ(copy->children().count(), 2);
    auto& ca = static_cast<TestPart&>(*copy->children().get(0));
    auto& cb = static_cast<TestPart&>(*copy->children().get(1));
    EXPECT_NE(&ca, &a);
    EXPECT_EQ(ca.name, "a");
    EXPECT_EQ(cb.name, "b");
    EXPECT_EQ(ca.zOrder(), a.zOrder());
    EXPECT_EQ(cb.zOrder(), b.zOrder());
    EXPECT_EQ(ca.parent(), copy.get());
    EXPECT_EQ(copy->boundary().parent(), copy.get());
    expectRect(*copy->rect(), 5, 5, 50, 50);
    ca.boundary().moveBy(7, 7);
    expectRect(*a.rect(), 0, 0, 10, 10);
    EXPECT_TRUE(copy->uuid().empty());  // the copy step gives no identifier
}

TEST(Group, PaintsOnlyItsMembersAndWritesThemBetweenItsEnds) {
    Stored s(0, 0, 100, 100);
    s.add(part(0, 0, 10, 10)).name = "a";
    s.add(part(20, 0, 30, 10)).name = "b";
    RecordingContext gc;
    s.group->paint(gc, RectDouble(-1000, -1000, 1000, 1000));
    // The group's transform has to be set before the first member is painted and reset after the
    // last, since the members' coordinates are relative to the group.
    EXPECT_EQ(gc.calls.front(), "setTransformChild Group");
    EXPECT_EQ(gc.calls.back(), "resetTransformChild Group");
    EXPECT_EQ(gc.callsStarting("paintSelf"), (std::vector<std::string>{"paintSelf a", "paintSelf b"}));
    EXPECT_TRUE(gc.formFills.empty() && gc.filled.empty() && gc.frames.empty() && gc.guides.empty());

    auto group = Group::brandNew();
    group->add(RectPart::brandNew(0, 0, 1, 1));
    group->add(makeRef<LinePart>());
    RecordingWriter w;
    group->writeZRT(w);
    EXPECT_EQ(w.events, (std::vector<std::string>{"group group", "rect", "line", "endGroup"}));

    const std::string dump = group->toString();
    // Lines of the dump end in a carriage return. The first is the group's own, and the next, for
    // a member, is indented by two blanks.
    const size_t second = dump.find('\r') + 1;
    EXPECT_EQ(dump.substr(second, 2), "  ");
}

TEST(RadioGroup, TakesOnlyCheckBoxesAndTheirPartLevel) {
    ScopedTestLogger log;
    auto radio = makeRef<RadioGroup>();
    EXPECT_EQ(radio->idPrefix(), "radio");
    EXPECT_EQ(radio->shortName(), "RadioGroup");
    // Both ways of adding, at the end and at an index, must refuse a part that is no check box,
    // each with its own report and leaving the list empty.
    radio->add(part(0, 0, 1, 1));
    radio->add(0, makeRef<LinePart>());
    EXPECT_EQ(radio->children().count(), 0);
    const TestLogger::Report refused{"W123", "Warning: Radio group member is not a check box in ZRT file"};
    EXPECT_EQ(log.reports(), (std::vector<TestLogger::Report>{refused, refused}));

    auto box = CheckBox::brandNew(0, 0, 10, 10);
    radio->add(box);
    EXPECT_EQ(radio->children().count(), 1);
    EXPECT_TRUE(box->isPart());  // a radio member counts as a part of the page
    auto group = Group::brandNew();
    auto other = CheckBox::brandNew(0, 0, 10, 10);
    group->add(other);
    EXPECT_FALSE(other->isPart());
    // Still the two reports from before: neither the accepted box nor the plain group has added
    // one.
    EXPECT_EQ(log.reports().size(), 2u);
}

// A group's list and boundary share its heap block, and so does the stored
// rectangle a reader gives it after its members (no cell made in between);
// each, held elsewhere, outlives the group with its values, and a replaced
// one lets go of the group at once.
TEST(Group, ItsBoundariesShareItsBlockAndOutliveIt) {
    Ref<Group> group = makeRef<Group>();
    // Held apart from the group, so the test can still look at this boundary once it is replaced
    // and after the group has ended.
    Ref<Boundary> derived = group->boundaryRef();
    EXPECT_EQ(derived->parent(), group.get());
    group->add(RectPart::brandNew(2, 3, 12, 13));
    expectRect(derived->extent(), 2, 3, 12, 13);
    Ref<RectBoundary> stored;
    // The first group pointer says in whose block the object is to be made, the second is the
    // holder passed to the rectangle. With room in the block, no allocation is made.
    const size_t made = zarto::test::allocationsDuring(
        [&] { stored = makeRefIn<RectBoundary>(group.get(), group.get(), 1, 2, 30, 40); });
    // Where allocations cannot be counted, the number says nothing and is not compared.
    if (zarto::test::allocationCountingWorks()) {
        EXPECT_EQ(made, 0u);
    }
    group->boundary(stored);
    // Replaced, the derived boundary no longer names the group, which may
    // end before it.
    EXPECT_EQ(derived->parent(), nullptr);
    EXPECT_EQ(stored->parent(), group.get());
    zarto::test::expectInFrontOf(group.get(), {derived.get(), stored.get()});
    // Drops the group while two boundaries in its block are still held. The memory must stay, and
    // the stored one must lose its parent link and keep its values, even taking a new y2 of 44.
    group = nullptr;
    EXPECT_EQ(stored->parent(), nullptr);
    EXPECT_EQ(stored->x2(), 30);
    stored->y2(44);
    EXPECT_EQ(stored->y2(), 44);
    // One boundary is let go while the other is still in use, so the block may not end with the
    // first of them.
    stored = nullptr;
    // Without its group the derived boundary has no members to span.
    EXPECT_EQ(static_cast<GroupBoundary&>(*derived).groupElements(), nullptr);
}
