#include "zarto/op/core/MovePartOperation.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "support/AppStandIns.h"
#include "zarto/doc/core/part/Group.h"
#include "zarto/doc/core/part/RectPart.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/doc/core/tree/CorePage.h"

using namespace zarto::doc::core;
using zarto::op::core::MovePartOperation;

namespace {

std::array<double, 4> placeOf(const Part& p) {
    const RectDouble r = *p.boundary().rect();
    return {r.x, r.y, r.x2, r.y2};
}

}  // namespace

// A drag moved and resized the middle part of one page onto another page;
// the operation made before the drag and executed after it puts back
// exactly what each side had: boundary, page, key and place in the stack.
TEST(MovePartOperation, UndoAndRedoPutBackThePlaceBeforeAndAfterTheMove) {
    auto book = CoreBook::brandNew();
    CorePage& from = book->addNewPage();
    CorePage& to = book->addNewPage();
    auto a = RectPart::brandNew(0, 0, 10, 10), b = RectPart::brandNew(20, 20, 60, 50),
         c = RectPart::brandNew(5, 5, 15, 15), d = RectPart::brandNew(1, 1, 2, 2);
    from.add(a);
    from.add(b);
    from.add(c);
    to.add(d);
    ASSERT_EQ(b->zOrder(), 2);
    auto tip = makeRef<zarto::test::RecordingTip>();
    auto move = makeRef<MovePartOperation>(*tip, *b);

    // The drag.
    Ref<Part> keep = b;
    from.remove(b.get());
    b->zOrder(-1);
    to.add(keep);
    b->boundary().moveBy(100, 200);
    b->boundary().w(80);
    const std::array<double, 4> after = {120, 220, 200, 250};
    ASSERT_EQ(placeOf(*b), after);
    move->exec();
    ASSERT_EQ(b->page(), &to);
    const int64_t keyAfter = b->zOrder();

    move->undo();
    EXPECT_EQ(placeOf(*b), (std::array<double, 4>{20, 20, 60, 50}));
    EXPECT_EQ(b->page(), &from);
    EXPECT_EQ(b->zOrder(), 2);
    EXPECT_EQ(from.children().indexOf(b.get()), 1);
    EXPECT_EQ(to.children().count(), 1);
    EXPECT_EQ(move->indexBefore(), 1);

    move->redo();
    EXPECT_EQ(placeOf(*b), after);
    EXPECT_EQ(b->page(), &to);
    EXPECT_EQ(b->zOrder(), keyAfter);
    EXPECT_EQ(from.children().count(), 2);
    EXPECT_TRUE(move->modifiesDocument());
}

// A group resized through the display: its members are scaled too, and
// undo gives every member its own boundary back, not only the group's.
TEST(MovePartOperation, UndoingAGroupsResizeRestoresEveryMemberAtEveryDepth) {
    zarto::test::AppFixture f(1);
    f.adapter->transform().zoom = 1.0;
    f.adapter->transform().dpp = 1.0;
    f.pageView(1, 1, 2);
    auto inner = Group::brandNew();
    inner->gather({RectPart::brandNew(40, 40, 60, 60)});
    auto group = Group::brandNew();
    group->gather({RectPart::brandNew(0, 0, 20, 20), inner});
    f.book->pageFrameAt(0).add(group);
    std::vector<std::array<double, 4>> before;
    std::vector<Part*> members;
    group->forEachChild([&](DocComposite& c) { members.push_back(c.asPart()); });
    inner->forEachChild([&](DocComposite& c) { members.push_back(c.asPart()); });
    for (Part* m : members) before.push_back(placeOf(*m));
    const std::array<double, 4> groupBefore = placeOf(*group);

    auto tip = makeRef<zarto::test::RecordingTip>();
    auto move = makeRef<MovePartOperation>(*tip, *group);
    RectDouble frame = group->rectMidderDispNoRotation();
    frame.x2PreserveAspect(false, frame.x2 + frame.w);  // twice as wide
    group->setBoundaryDispNoRotation(frame, 1);
    move->exec();
    const std::vector<std::array<double, 4>> wide = [&] {
        std::vector<std::array<double, 4>> v;
        for (Part* m : members) v.push_back(placeOf(*m));
        return v;
    }();
    ASSERT_NE(wide, before);

    move->undo();
    EXPECT_EQ(placeOf(*group), groupBefore);
    for (size_t i = 0; i < members.size(); ++i) EXPECT_EQ(placeOf(*members[i]), before[i]) << i;
    move->redo();
    for (size_t i = 0; i < members.size(); ++i) EXPECT_EQ(placeOf(*members[i]), wide[i]) << i;
}

// Parts sharing a key: a part moved within its page comes back at its very
// index, not after the others of its key.
TEST(MovePartOperation, APartThatStaysOnItsPageKeepsItsIndexAmongEqualKeys) {
    auto book = CoreBook::brandNew();
    CorePage& page = book->addNewPage();
    std::vector<Ref<RectPart>> parts;
    for (int i = 0; i < 3; ++i) {
        parts.push_back(RectPart::brandNew(10 * i, 0, 10 * i + 5, 5));
        parts.back()->zOrder(3);
        page.add(parts.back());
    }
    auto tip = makeRef<zarto::test::RecordingTip>();
    auto move = makeRef<MovePartOperation>(*tip, *parts[0]);
    parts[0]->boundary().moveBy(7, 7);
    move->exec();
    auto order = [&page] {
        std::vector<Node*> v;
        page.forEachChild([&v](DocComposite& c) { v.push_back(&c); });
        return v;
    };
    const std::vector<Node*> expected{parts[0].get(), parts[1].get(), parts[2].get()};
    move->undo();
    EXPECT_EQ(order(), expected);
    move->redo();
    EXPECT_EQ(order(), expected);
    EXPECT_EQ(placeOf(*parts[0]), (std::array<double, 4>{7, 7, 12, 12}));
}

// Moving a group through the display leaves its members' coordinates in
// the group exactly as they were (no rounding from the way there and back).
TEST(MovePartOperation, AGroupMovedThroughTheDisplayKeepsItsMembersExactly) {
    zarto::test::AppFixture f(1);
    f.adapter->transform().zoom = 1.37;
    f.adapter->transform().dpp = 1.0;
    f.pageView(1, 1, 2);
    auto group = Group::brandNew();
    group->gather({RectPart::brandNew(300.1, 617.94, 320.1, 637.94), RectPart::brandNew(330.7, 617.94, 350.7, 630)});
    f.book->pageFrameAt(0).add(group);
    std::vector<std::array<double, 4>> before;
    group->forEachChild([&](DocComposite& c) { before.push_back(placeOf(*c.asPart())); });
    for (int i = 0; i < 3; ++i) {
        RectDouble frame = group->rectMidderDispNoRotation();
        frame = RectDouble(frame.x - 5, frame.y - 5, frame.x2 - 5, frame.y2 - 5);
        group->setBoundaryDispNoRotation(frame, 0);
    }
    std::vector<std::array<double, 4>> after;
    group->forEachChild([&](DocComposite& c) { after.push_back(placeOf(*c.asPart())); });
    EXPECT_EQ(after, before);
    EXPECT_NEAR(group->boundary().x(), 300.1 - 15 / 1.37, 1e-9);
}
