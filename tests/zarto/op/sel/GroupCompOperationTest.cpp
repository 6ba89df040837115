// Grouping the marquee's parts and dissolving a group, through the facade:
// keys and painting order, boundaries made relative and back, the marquee's
// members afterwards, undo and redo, the queries that enable both commands,
// and groups kept through saving and opening again.
#include "zarto/op/sel/GroupCompOperation.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "support/MarqueeDesk.h"
#include "support/TextFixture.h"
#include "zarto/doc/core/part/CheckBox.h"
#include "zarto/doc/core/part/Group.h"
#include "zarto/doc/events/CoreKeyEvent.h"
#include "zarto/op/core/OperationsManager.h"
#include "zarto/op/sel/UngroupCompOperation.h"
#include "zarto/tool/sel/PageSelection.h"

using namespace zarto::doc::core;
using zarto::op::sel::GroupCompOperation;
using zarto::test::MarqueeDesk;
using zarto::test::TextFixture;

namespace {

// The parts of a page or group in painting order, each "label key", a
// part without a label by its short name.
std::string orderOf(const DocComposite& parent, const std::map<const Part*, std::string>& labels, bool keys = true) {
    std::string s;
    parent.forEachChild([&](DocComposite& c) {
        Part* p = c.asPart();
        if (!p) return;
        auto at = labels.find(p);
        s += (s.empty() ? "" : ", ") + (at != labels.end() ? at->second : std::string(p->shortName()));
        if (keys) s += " " + std::to_string(p->zOrder());
    });
    return s;
}

std::string edges(const Part& p) {
    const Boundary& b = p.boundary();
    return std::to_string(static_cast<int>(b.x())) + " " + std::to_string(static_cast<int>(b.y())) + " " +
           std::to_string(static_cast<int>(b.x2())) + " " + std::to_string(static_cast<int>(b.y2()));
}

// Page 1 holds A (key 1), B, C (3), D, E (5), each 20 wide.
struct Five : MarqueeDesk {
    RectPart& a = rect(0, 10, 10, 30, 30);
    RectPart& b = rect(0, 40, 60, 60, 80);
    RectPart& c = rect(0, 70, 10, 90, 30);
    RectPart& d = rect(0, 100, 40, 120, 100);
    RectPart& e = rect(0, 130, 10, 150, 30);
    std::map<const Part*, std::string> labels{{&a, "A"}, {&b, "B"}, {&c, "C"}, {&d, "D"}, {&e, "E"}};
    std::string pageOrder() const { return orderOf(page(0), labels); }
    Group* onlyGroup() const {
        Group* g = nullptr;
        page(0).forEachChild([&g](DocComposite& c) {
            if (auto* found = dynamic_cast<Group*>(&c)) g = found;
        });
        return g;
    }
    void key(int32_t code) {
        zarto::doc::events::CoreKeyEvent k;
        k.keyCode = code;
        ua.keyPressedUA(k);
    }
};

}  // namespace

TEST(GroupCompOperation, GroupingBAndDKeepsTheOthersKeysAndPaintsTheGroupWhereDStood) {
    Five f;
    ASSERT_EQ(f.pageOrder(), "A 1, B 2, C 3, D 4, E 5");
    f.select({&f.b, &f.d});
    ASSERT_TRUE(f.ua.canGroup());
    f.ua.groupAction();
    Group* g = f.onlyGroup();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(f.pageOrder(), "A 1, C 3, Group 4, E 5");
    EXPECT_EQ(orderOf(*g, f.labels), "B 2, D 4");
    // The union of B (40 60 60 80) and D (100 40 120 100); the members from its corner.
    EXPECT_EQ(edges(*g), "40 40 120 100");
    EXPECT_EQ(edges(f.b), "0 20 20 40");
    EXPECT_EQ(edges(f.d), "60 0 80 60");
    // The marquee holds the group alone, active.
    ASSERT_EQ(f.marquee->count(), 1);
    EXPECT_EQ(f.marquee->activeSel()->part(), g);
    EXPECT_TRUE(f.ops().isModified());

    const Ref<Group> kept(g);
    const std::string id(g->uuid());
    for (int round = 0; round < 2; ++round) {
        f.ua.undoAction();
        EXPECT_EQ(f.pageOrder(), "A 1, B 2, C 3, D 4, E 5");
        EXPECT_EQ(edges(f.b), "40 60 60 80");
        EXPECT_EQ(edges(f.d), "100 40 120 100");
        EXPECT_EQ(kept->children().count(), 0);
        ASSERT_EQ(f.marquee->count(), 2);
        EXPECT_EQ(f.marquee->activeSel()->part(), &f.b);
        EXPECT_EQ(f.marquee->selectionFor(kept.get()), nullptr);
        f.ua.redoAction();
        EXPECT_EQ(f.onlyGroup(), kept.get());
        EXPECT_EQ(kept->uuid(), id);
        EXPECT_EQ(f.pageOrder(), "A 1, C 3, Group 4, E 5");
        EXPECT_EQ(orderOf(*kept, f.labels), "B 2, D 4");
        EXPECT_EQ(edges(f.d), "60 0 80 60");
        ASSERT_EQ(f.marquee->count(), 1);
        EXPECT_EQ(f.marquee->activeSel()->part(), kept.get());
    }
}

// After deletions and restacking keys have gaps: a group given the page's
// part count plus one would fall below a part its members stood above.
TEST(GroupCompOperation, TheGroupTakesItsMembersHighestKey) {
    Five f;
    for (RectPart* p : {&f.a, &f.b}) p->deleteSelf();
    ASSERT_EQ(f.pageOrder(), "C 3, D 4, E 5");
    f.select({&f.d, &f.e});
    f.ua.groupAction();
    EXPECT_EQ(f.pageOrder(), "C 3, Group 5");
}

TEST(GroupCompOperation, UngroupingPutsTheMembersBackOnThePageByTheGroupsCorner) {
    Five f;
    auto made = Group::brandNew();
    Group& g = *made;
    auto m1 = RectPart::brandNew(10, 5, 30, 25);
    auto m2 = RectPart::brandNew(40, 0, 50, 10);
    m1->zOrder(7);
    m2->zOrder(2);
    g.add(m1);
    g.add(m2);
    g.boundary(makeRef<RectBoundary>(&g, 100, 50, 160, 80));
    f.page(0).add(made);
    f.labels[m1.get()] = "M1";
    f.labels[m2.get()] = "M2";
    ASSERT_EQ(f.pageOrder(), "A 1, B 2, C 3, D 4, E 5, Group 6");
    f.select({&g});
    ASSERT_TRUE(f.ua.canUngroup());
    f.ua.ungroupAction();
    EXPECT_EQ(edges(*m1), "110 55 130 75");
    EXPECT_EQ(edges(*m2), "140 50 150 60");
    // Each with the key it had in the group, sorted in among the others.
    EXPECT_EQ(f.pageOrder(), "A 1, B 2, M2 2, C 3, D 4, E 5, M1 7");
    EXPECT_EQ(g.parent(), nullptr);
    // The former members in the group's order, the backmost active.
    ASSERT_EQ(f.marquee->count(), 2);
    EXPECT_EQ(f.marquee->selList()[0]->part(), m2.get());
    EXPECT_EQ(f.marquee->selList()[1]->part(), m1.get());
    EXPECT_EQ(f.marquee->activeSel()->part(), m2.get());
    f.key(33);  // Page Up
    EXPECT_EQ(f.marquee->activeSel()->part(), m1.get());
    f.key(34);  // Page Down
    f.key(34);
    EXPECT_EQ(f.marquee->activeSel()->part(), m1.get());
    for (int i = 0; i < 3; ++i) f.ua.undoAction();
    EXPECT_EQ(f.marquee->activeSel()->part(), m2.get());

    f.ua.undoAction();
    EXPECT_EQ(f.pageOrder(), "A 1, B 2, C 3, D 4, E 5, Group 6");
    EXPECT_EQ(orderOf(g, f.labels), "M2 2, M1 7");
    EXPECT_EQ(edges(*m1), "10 5 30 25");
    ASSERT_EQ(f.marquee->count(), 1);
    EXPECT_EQ(f.marquee->activeSel()->part(), &g);
    f.ua.redoAction();
    EXPECT_EQ(edges(*m1), "110 55 130 75");
    EXPECT_EQ(f.pageOrder(), "A 1, B 2, M2 2, C 3, D 4, E 5, M1 7");
    EXPECT_EQ(f.marquee->activeSel()->part(), m2.get());
    EXPECT_EQ(f.marquee->count(), 2);
}

TEST(GroupCompOperation, ARadioGroupUngroupsIntoPlainCheckBoxes) {
    Five f;
    auto radio = makeRef<RadioGroup>();
    radio->setUUID();
    std::vector<Ref<Part>> boxes;
    for (int i = 0; i < 2; ++i) {
        auto box = CheckBox::brandNew(200 + 30 * i, 200, 220 + 30 * i, 220);
        box->setUUID();
        f.page(0).add(box);
        boxes.emplace_back(box);
    }
    radio->gather(boxes);
    f.page(0).add(radio);
    f.select({radio.get()});
    ASSERT_TRUE(f.ua.canUngroup());
    f.ua.ungroupAction();
    for (const Ref<Part>& box : boxes) EXPECT_EQ(box->parent(), &f.page(0));
    EXPECT_EQ(radio->parent(), nullptr);
    EXPECT_EQ(edges(*boxes[1]), "230 200 250 220");
}

TEST(GroupCompOperation, TheQueriesEnableGroupingOnOnePageAndUngroupingOfOneGroupOverOnePage) {
    Five f;
    RectPart& other = f.rect(1, 10, 10, 30, 30);
    auto group = [&f](double x, double x2, bool members) {
        auto g = Group::brandNew();
        if (members)
            g->gather({RectPart::brandNew(x, 10, x2, 40)});
        else
            g->boundary(makeRef<RectBoundary>(g.get(), x, 10, x2, 40));
        f.page(0).add(g);
        return g;
    };
    Ref<Group> onOne = group(500, 600, true);
    Ref<Group> across = group(500, 700, true);
    Ref<Group> empty = group(300, 350, false);
    std::vector<Ref<CheckBox>> boxes;
    for (int i = 0; i < 4; ++i) {
        boxes.push_back(CheckBox::brandNew(200 + 30 * i, 300, 220 + 30 * i, 320));
        f.page(i < 3 ? 0 : 1).add(boxes.back());
    }
    struct Case {
        const char* what;
        std::vector<Part*> parts;
        bool canGroup, canUngroup, canRadio;
    };
    const Case cases[] = {
        {"two rectangles on one page", {&f.a, &f.b}, true, false, false},
        {"a rectangle on each page", {&f.a, &other}, false, false, false},
        {"one rectangle", {&f.a}, false, false, false},
        {"one group over one page", {onOne.get()}, false, true, false},
        {"one group over two pages", {across.get()}, false, false, false},
        {"a group without members", {empty.get()}, false, false, false},
        {"a group and a rectangle", {onOne.get(), &f.a}, true, false, false},
        {"three check boxes on one page", {boxes[0].get(), boxes[1].get(), boxes[2].get()}, true, false, true},
        {"two check boxes and a rectangle", {boxes[0].get(), boxes[1].get(), &f.a}, true, false, false},
        {"check boxes on two pages", {boxes[0].get(), boxes[3].get()}, false, false, false},
        {"one check box", {boxes[0].get()}, false, false, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        auto& m = f.select({});
        for (Part* p : k.parts) m.addPart(p);
        EXPECT_EQ(f.ua.canGroup(), k.canGroup);
        EXPECT_EQ(f.ua.canUngroup(), k.canUngroup);
        EXPECT_EQ(f.ua.canRadio(), k.canRadio);
        // A refused command records nothing.
        const int32_t before = f.ops().topIndex();
        f.ua.groupAction();
        EXPECT_EQ(f.ops().topIndex(), before + (k.canGroup ? 1 : 0));
        if (k.canGroup) f.ua.undoAction();
        f.ua.ungroupAction();
        EXPECT_EQ(f.ops().topIndex(), before + (k.canUngroup ? 1 : 0));
        if (k.canUngroup) f.ua.undoAction();
    }
}

TEST(GroupCompOperation, GroupsKeysAndMembersSurviveSavingAndOpeningAgain) {
    Five f;
    f.select({&f.b, &f.d});
    f.ua.groupAction();
    const std::string groupId(f.onlyGroup()->uuid());
    // The file keeps the painting order; the reader numbers the keys anew.
    const std::string order = orderOf(f.page(0), f.labels, false);
    CoreBook& again = f.saveAndReopen("grouped");
    std::map<const Part*, std::string> labels;
    CorePage& page = again.pageFrameAt(0);
    Group* g = nullptr;
    page.forEachChild([&](DocComposite& c) {
        Part* p = c.asPart();
        if (auto* found = dynamic_cast<Group*>(p)) g = found;
        for (const auto& [original, label] : f.labels)
            if (p && p->uuid() == original->uuid()) labels[p] = label;
    });
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->uuid(), groupId);
    EXPECT_EQ(orderOf(page, labels, false), order);
    g->forEachChild([&](DocComposite& c) {
        for (const auto& [original, label] : f.labels)
            if (c.asPart()->uuid() == original->uuid()) labels[c.asPart()] = label;
    });
    EXPECT_EQ(orderOf(*g, labels, false), "B, D");
    EXPECT_EQ(edges(*g), "40 40 120 100");
    for (const Part* member : {static_cast<Part*>(&f.b), static_cast<Part*>(&f.d)})
        g->forEachChild([&](DocComposite& c) {
            if (c.asPart()->uuid() == member->uuid()) {
                EXPECT_EQ(edges(*c.asPart()), edges(*member));
            }
        });
}

// A frame whose text flows on into a frame on the next page, grouped with a
// rectangle: the text still flows on, also after saving and opening again.
TEST(GroupCompOperation, AGroupedFrameKeepsItsChainThroughSavingAndOpeningAgain) {
    Five f;
    Cell& from = f.frame(0, 200, 200, u"aaa bbb ccc ddd eee fff ggg hhh");
    Cell& to = f.frame(1, 20, 20);
    Cell& next = f.frame(1, 20, 100);
    f.select({&from, &to});
    f.ua.chainAction();
    f.select({&to, &next});
    f.ua.chainAction();
    f.select({&from, &f.a});
    f.ua.groupAction();
    ASSERT_NE(f.onlyGroup(), nullptr);
    ASSERT_EQ(from.parent(), f.onlyGroup());
    const std::string text = TextFixture::chainLines(from);
    EXPECT_EQ(text, "[^aaa bbb ][ccc ddd ] | [eee fff ][ggg hhh] | ");
    const std::string id(from.uuid());
    CoreBook& again = f.saveAndReopen("grouped-chain");
    Cell* read = nullptr;
    again.pageFrameAt(0).forEachChild([&](DocComposite& c) {
        if (dynamic_cast<Group*>(&c))
            c.forEachChild([&](DocComposite& m) {
                if (Cell* cell = m.asCell(); cell && cell->uuid() == id) read = cell;
            });
    });
    ASSERT_NE(read, nullptr);
    ASSERT_NE(read->nextCell(), nullptr);
    EXPECT_EQ(read->nextCell()->uuid(), to.uuid());
    EXPECT_EQ(TextFixture::chainLines(*read), text);
}

// A page's reflow (as a page style's change runs it) reaches the frames in
// its groups too.
TEST(GroupCompOperation, APageReflowLaysOutTheFramesInItsGroups) {
    Five f;
    Cell& frame = f.frame(0, 200, 200, u"aaa bbb ccc ddd");
    ASSERT_EQ(TextFixture::lines(frame), "[^aaa bbb ][ccc ddd]");
    f.select({&frame, &f.a});
    f.ua.groupAction();
    ASSERT_NE(dynamic_cast<Group*>(frame.parent()), nullptr);
    // Five characters wide now.
    frame.boundary().x2(frame.boundary().x() + 30);
    f.page(0).shift33(nullptr);
    EXPECT_EQ(TextFixture::lines(frame), "[^aaa ][bbb ][ccc ][ddd]");
}

// A resize through a group's frame changes its frames' widths: the group's
// own reflow lays them out again, and again when the width comes back.
TEST(GroupCompOperation, AGroupsReflowLaysOutTheFramesInsideIt) {
    Five f;
    Cell& frame = f.frame(0, 200, 200, u"aaa bbb ccc ddd");
    f.select({&frame, &f.a});
    f.ua.groupAction();
    auto* group = dynamic_cast<Group*>(frame.parent());
    ASSERT_NE(group, nullptr);
    const double x2 = frame.boundary().x2();
    frame.boundary().x2(frame.boundary().x() + 30);
    group->shift33(nullptr);
    EXPECT_EQ(TextFixture::lines(frame), "[^aaa ][bbb ][ccc ][ddd]");
    frame.boundary().x2(x2);
    group->shift33(nullptr);
    EXPECT_EQ(TextFixture::lines(frame), "[^aaa bbb ][ccc ddd]");
}

// A page whose group holds a frame chained to another page's frame can be
// neither deleted nor copied: the chain would point at a frame gone.
TEST(GroupCompOperation, APageWhoseGroupHoldsAChainedFrameCannotBeDeleted) {
    Five f;
    Cell& from = f.frame(0, 200, 200, u"aaa bbb ccc ddd eee fff ggg hhh");
    Cell& to = f.frame(1, 20, 20);
    zarto::tool::sel::PageSelection page(&f.page(0));
    EXPECT_TRUE(page.canDelete());
    f.select({&from, &to});
    f.ua.chainAction();
    EXPECT_FALSE(page.canDelete());
    f.ua.undoAction();
    f.select({&from, &f.a});
    f.ua.groupAction();
    ASSERT_NE(dynamic_cast<Group*>(from.parent()), nullptr);
    from.chainTo(to);
    from.shift33(nullptr);
    EXPECT_FALSE(page.canDelete());
    EXPECT_FALSE(page.canCopyOrDeleteAllParts());
}
