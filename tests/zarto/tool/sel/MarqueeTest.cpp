// The marquee's membership, its focus on the console, its repaint area, its
// debug text and the one frame around members on two pages.
#include "zarto/tool/sel/Marquee.h"

#include <gtest/gtest.h>

#include "support/SelectionFixture.h"
#include "zarto/doc/core/part/Group.h"
#include "zarto/sys/util/TabbedStream.h"

using namespace zarto::doc::core;
using zarto::test::SelectionFixture;
using zarto::tool::sel::Marquee;
using zarto::tool::sel::PartSelection;

namespace {

void expectNear(const RectDouble& r, double x, double y, double x2, double y2, const std::string& what = "") {
    EXPECT_NEAR(r.x, x, 1e-9) << what;
    EXPECT_NEAR(r.y, y, 1e-9) << what;
    EXPECT_NEAR(r.x2, x2, 1e-9) << what;
    EXPECT_NEAR(r.y2, y2, 1e-9) << what;
}

// Three rectangles A, B, C on the first page, added in that order.
struct Three : SelectionFixture {
    Ref<RectPart> a = rect(10, 10, 20, 20), b = rect(30, 10, 40, 20), c = rect(50, 10, 60, 20);
    PartSelection* sa = marquee->addPart(a.get()).get();
    PartSelection* sb = marquee->addPart(b.get()).get();
    PartSelection* sc = marquee->addPart(c.get()).get();
    // The test keeps them beyond their leaving.
    Ref<PartSelection> kept[3] = {Ref<PartSelection>(sa), Ref<PartSelection>(sb), Ref<PartSelection>(sc)};
};

}  // namespace

TEST(Marquee, TheFirstAddedStaysActiveAndRemovingTheActiveFocusesTheFirstLeft) {
    Three t;
    ASSERT_EQ(t.marquee->count(), 3);
    EXPECT_EQ(t.marquee->activeSel(), t.sa);
    for (PartSelection* s : {t.sa, t.sb, t.sc}) EXPECT_EQ(s->parent(), t.marquee.get());
    EXPECT_EQ(&t.sb->rootSel(), t.marquee.get());
    EXPECT_EQ(t.sb->tool(), &t.f.tool());

    t.console().clear();
    t.marquee->removeSel(*t.sa);
    EXPECT_EQ(t.marquee->activeSel(), t.sb);
    // The leaving rectangle hides both holders, the new active one shows its editor.
    EXPECT_EQ(t.console(), (std::vector<std::string>{"unload", "unload2", "relative"}));
    EXPECT_EQ(t.sa->parent(), nullptr);

    // Removing one that is not active leaves the active one.
    t.marquee->removeSel(*t.sc);
    EXPECT_EQ(t.marquee->activeSel(), t.sb);
    t.marquee->removeSel(*t.sb);
    EXPECT_EQ(t.marquee->activeSel(), nullptr);
    EXPECT_EQ(t.marquee->count(), 0);
}

TEST(Marquee, TogglingAnswersTheRemovedOrTheNewSelection) {
    Three t;
    Ref<RectPart> d = t.rect(70, 10, 80, 20);
    // A selected part goes, and its own selection is answered.
    EXPECT_EQ(t.marquee->xorAddPart(t.b.get()).get(), t.sb);
    EXPECT_EQ(t.marquee->selectionFor(t.b.get()), nullptr);
    // An unselected one comes, with a new selection.
    Ref<PartSelection> sd = t.marquee->xorAddPart(d.get());
    ASSERT_NE(sd, nullptr);
    EXPECT_EQ(t.marquee->selectionFor(d.get()), sd.get());
    EXPECT_EQ(sd->part(), d.get());

    // With a known object: none removes, another object is added as it is.
    t.marquee->xorAddSel(nullptr, d.get());
    EXPECT_EQ(t.marquee->selectionFor(d.get()), nullptr);
    t.marquee->xorAddSel(sd, d.get());
    EXPECT_EQ(t.marquee->selectionFor(d.get()), sd.get());
    // The part's own member given again removes it.
    t.marquee->xorAddSel(sd, d.get());
    EXPECT_EQ(t.marquee->selectionFor(d.get()), nullptr);
    EXPECT_EQ(t.marquee->count(), 2);
}

TEST(Marquee, WhatHasNoSelectionKindIsNotAdded) {
    SelectionFixture s;
    EXPECT_EQ(s.marquee->addPart(&s.page(0)), nullptr);
    EXPECT_EQ(s.marquee->addPart(nullptr), nullptr);
    EXPECT_EQ(s.marquee->xorAddPart(nullptr), nullptr);
    EXPECT_EQ(s.marquee->count(), 0);
    EXPECT_EQ(s.marquee->activeSel(), nullptr);
}

TEST(Marquee, OtherSelectionIsTheLastMemberThatIsNotActive) {
    Three t;
    EXPECT_EQ(t.marquee->otherSelection(), t.sc);
    t.marquee->removeSel(*t.sc);
    t.marquee->removeSel(*t.sb);
    EXPECT_EQ(t.marquee->onlySelection(), t.sa);
    EXPECT_EQ(t.marquee->otherSelection(), nullptr);
}

TEST(Marquee, PagesAndPartsHoldEachOnce) {
    Three t;
    Ref<RectPart> far = t.rect(10, 10, 20, 20, 1);
    EXPECT_EQ(t.marquee->pages().size(), 1u);
    EXPECT_EQ(t.marquee->pages().front().get(), &t.page(0));
    t.marquee->addPart(far.get());
    ASSERT_EQ(t.marquee->pages().size(), 2u);
    EXPECT_EQ(t.marquee->pages()[1].get(), &t.page(1));
    // The same part twice in the list is still one part.
    t.marquee->addSel(PartSelection::selectionFor(t.a.get()));
    EXPECT_EQ(t.marquee->parts(), (std::vector<Part*>{t.a.get(), t.b.get(), t.c.get(), far.get()}));
    ASSERT_EQ(t.marquee->books().size(), 1u);
    EXPECT_EQ(t.marquee->books().front().get(), t.f.book.get());
}

TEST(Marquee, AnEmptyMarqueeShowsNothing) {
    SelectionFixture s;
    s.f.panel->repaints.clear();
    s.marquee->repaint();
    s.marquee->repaint(s.f.panel.get());
    EXPECT_TRUE(s.f.panel->repaints.empty());
    expectNear(s.marquee->rectRepaint(), 0, 0, 0, 0);
    EXPECT_EQ(s.marquee->rectRepaint().w, 0.0);
    EXPECT_EQ(s.marquee->lineThicknessPartInherited(), 99.0);
    EXPECT_EQ(s.marquee->childOffset(), 0);
}

TEST(Marquee, OneMemberRepaintsItselfAndSeveralTheFrame) {
    Three t;
    // Several: the frame's corner handles, 10 outside the union of the members.
    const double x = SelectionFixture::dispX(10) - 10, y = SelectionFixture::dispY(10) - 10;
    const double x2 = SelectionFixture::dispX(60) + 10, y2 = SelectionFixture::dispY(20) + 10;
    expectNear(t.marquee->rectRepaint(), x - 5, y - 5, x2 + 5, y2 + 5, "frame");
    t.f.panel->repaints.clear();
    t.marquee->repaint();
    ASSERT_GE(t.f.panel->repaints.size(), 2u);
    expectNear(t.f.panel->repaints[0], x - 7, y - 7, x + 9, y + 9, "frame's top-left handle");
    expectNear(t.f.panel->repaints[1], x2 - 7, y2 - 7, x2 + 9, y2 + 9, "frame's bottom-right handle");

    // One: its own handles, on the part's frame.
    t.marquee->removeSel(*t.sb);
    t.marquee->removeSel(*t.sc);
    const double ax = SelectionFixture::dispX(10), ay = SelectionFixture::dispY(10);
    expectNear(t.marquee->rectRepaint(), ax - 5, ay - 5, ax + 10 + 5, ay + 10 + 5, "one member");
    t.f.panel->repaints.clear();
    t.marquee->repaint(t.f.panel.get());
    ASSERT_GE(t.f.panel->repaints.size(), 1u);
    expectNear(t.f.panel->repaints[0], ax - 7, ay - 7, ax + 9, ay + 9, "member's top-left handle");
}

TEST(Marquee, FocusCallsOnTheConsole) {
    struct Case {
        const char* what;
        int members;
        std::vector<std::string> in, out;
    };
    const Case cases[] = {
        // The rectangle's own focus, then the marquee's.
        {"one rectangle", 1, {"relative", "relative"}, {"unload", "unload2", "unload2"}},
        {"two rectangles", 2, {"relative"}, {"unload2"}},
        {"none", 0, {"relative"}, {"unload2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SelectionFixture s;
        for (int i = 0; i < c.members; ++i) s.marquee->addPart(s.rect(10 + 20 * i, 10, 20 + 20 * i, 20).get());
        s.console().clear();
        s.marquee->takeFocus();
        EXPECT_EQ(s.console(), c.in);
        s.console().clear();
        s.marquee->loseFocus();
        EXPECT_EQ(s.console(), c.out);
    }
}

TEST(Marquee, AMarqueeMadeCurrentTakesTheFocusThroughTheTool) {
    SelectionFixture s;
    s.marquee->addPart(s.rect(10, 10, 20, 20).get());
    s.console().clear();
    s.f.tool().execChangeTipOperation(*s.marquee);
    EXPECT_EQ(s.f.tool().currentTip(), s.marquee.get());
    EXPECT_EQ(s.console(), (std::vector<std::string>{"relative", "relative"}));
    // Escape's target is the tool's default tip.
    EXPECT_EQ(s.marquee->parentPrimaryTip(), s.f.tool().defaultTip());
}

TEST(Marquee, DebugTextMarksTheActiveMember) {
    Three t;
    t.marquee->activeSel(t.sb);
    zarto::sys::util::TabbedStream out;
    t.marquee->printChildren(out);
    const std::string text = out.toString();
    // Each member's line, one level in, "*" straight before the active one's.
    const size_t first = text.find("TwoPointSelection");
    const size_t star = text.find('*');
    ASSERT_NE(first, std::string::npos);
    ASSERT_NE(star, std::string::npos);
    EXPECT_EQ(text.find('*', star + 1), std::string::npos);
    EXPECT_LT(first, star);
    EXPECT_EQ(text.substr(star, 3), "*  ");
    EXPECT_NE(text.find("TwoPointSelection", star), std::string::npos);
}

TEST(Marquee, MembersOnTwoPagesGetOneFrameOverBoth) {
    SelectionFixture s;
    Ref<RectPart> a = s.rect(10, 10, 20, 20, 0);
    Ref<RectPart> b = s.rect(100, 200, 150, 250, 1);
    s.marquee->addPart(a.get());
    s.marquee->addPart(b.get());
    zarto::tool::sel::TransientGroup& group = s.marquee->frameSel().group();
    expectNear(group.rectMidderDispNoRotation(), SelectionFixture::dispX(10), SelectionFixture::dispY(10),
               SelectionFixture::dispX(150, 1), SelectionFixture::dispY(250));
    // The group frames the members where they lie and holds none of them.
    EXPECT_EQ(a->parent(), &s.page(0));
    EXPECT_EQ(b->parent(), &s.page(1));
    EXPECT_EQ(group.groupElements().count(), 2);
    EXPECT_EQ(group.children().count(), 0);
    // The frame's centre lies on the first page.
    EXPECT_EQ(s.marquee->frameSel().page(), &s.page(0));
}
