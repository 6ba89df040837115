// Presses on the marquee's handles at one display pixel a point: which
// handle a press finds, when a click makes it the current tip, how a drag
// keeps the pressed distance, and what a handle drag's undo puts back.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/SelectionFixture.h"
#include "zarto/doc/core/container/CoreComposite.h"
#include "zarto/doc/events/CoreMouseEvent.h"
#include "zarto/op/core/OperationsManager.h"
#include "zarto/tool/sel/PointSelection.h"

using namespace zarto::doc::core;
using zarto::doc::events::CoreMouseEvent;
using zarto::test::SelectionFixture;
using zarto::tool::sel::PartSelection;
using zarto::tool::sel::PointSelection;

namespace {

// The marquee current on the tool, the gestures sent to the current tip.
struct Handles : SelectionFixture {
    Handles() { f.tool().replaceWith(*marquee); }
    zarto::sys::actions::Tooltip& current() const { return *f.tool().currentTip(); }
    void send(int32_t id, double x, double y) {
        CoreMouseEvent e;
        e.id = id;
        if (id == CoreMouseEvent::MOUSE_PRESSED) current().mousePressed(e, x, y);
        if (id == CoreMouseEvent::MOUSE_DRAGGED) current().mouseDragged(e, x, y);
        if (id == CoreMouseEvent::MOUSE_RELEASED) current().mouseReleased(e, x, y);
    }
    void click(double x, double y) {
        send(CoreMouseEvent::MOUSE_PRESSED, x, y);
        send(CoreMouseEvent::MOUSE_RELEASED, x, y);
    }
    void drag(double x, double y, double dx, double dy) {
        send(CoreMouseEvent::MOUSE_PRESSED, x, y);
        send(CoreMouseEvent::MOUSE_DRAGGED, x + dx / 2, y + dy / 2);
        send(CoreMouseEvent::MOUSE_DRAGGED, x + dx, y + dy);
        send(CoreMouseEvent::MOUSE_RELEASED, x + dx, y + dy);
    }
    std::vector<std::string> names(const std::vector<PointSelection*>& handles) const {
        std::vector<std::string> n;
        for (PointSelection* h : handles)
            n.push_back(std::string(h->owner()->isFrameSelection() ? "frame " : "") + std::string(h->shortName()));
        return n;
    }
    int32_t recorded() const { return f.opMan().topIndex() + 1; }
};

}  // namespace

TEST(MarqueeHandlesPress, TheFrameIsSearchedOnlyWithTwoMembersAndATieGoesToTheFirstFound) {
    // A at display (118, 118)-(218, 168), B 6 pixels to its right.
    struct Case {
        const char* name;
        bool withB;
        bool bFirst;
        double x, y;
        std::vector<std::string> all;
        std::string closest;
    };
    const Case cases[] = {
        // Where the frame's corner would stand with several members.
        {"one member, the frame's corner", false, false, 108, 108, {}, ""},
        {"two members, the frame's corner", true, false, 108, 108, {"frame TopLeft"}, "TopLeft"},
        {"a member's corner", false, false, 121, 116, {"TopLeft"}, "TopLeft"},
        // Between A's top-right and B's top-left handle, 3 pixels from each.
        {"a tie, A added first", true, false, 221, 118, {"TopRight", "TopLeft"}, "TopRight"},
        {"a tie, B added first", true, true, 221, 118, {"TopLeft", "TopRight"}, "TopLeft"},
        {"nearer to B", true, false, 222, 118, {"TopRight", "TopLeft"}, "TopLeft"},
        {"on no handle", true, false, 150, 150, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Handles h;
        auto a = h.rect(100, 100, 200, 150);
        auto b = h.rect(206, 100, 306, 150);
        if (c.withB && c.bFirst) h.marquee->addPart(b.get());
        h.marquee->addPart(a.get());
        if (c.withB && !c.bFirst) h.marquee->addPart(b.get());
        EXPECT_EQ(h.names(h.marquee->findAllPoint(c.x, c.y)), c.all);
        PointSelection* closest = h.marquee->findClosestPoint(c.x, c.y);
        EXPECT_EQ(closest ? std::string(closest->shortName()) : "", c.closest);
        if (c.closest == "TopRight") {
            EXPECT_EQ(closest->part(), a.get());
        }
        if (c.closest == "TopLeft" && c.all.size() == 2) {
            EXPECT_EQ(closest->part(), b.get());
        }
    }
}

TEST(MarqueeHandlesPress, AClickOnAMembersHandleMakesItCurrentAndOnTheFrameOfSeveralNot) {
    Handles h;
    auto a = h.rect(100, 100, 200, 150);
    PartSelection* sa = h.marquee->addPart(a.get()).get();
    h.click(118, 118);
    EXPECT_EQ(&h.current(), &sa->topLeft());
    EXPECT_EQ(h.recorded(), 1);
    // The click moved nothing.
    EXPECT_DOUBLE_EQ(a->rectMidderDisp().x, 118);
    h.f.opMan().undo();
    EXPECT_EQ(&h.current(), h.marquee.get());

    auto b = h.rect(300, 100, 400, 150);
    h.marquee->addPart(b.get());
    h.click(108, 108);
    EXPECT_EQ(&h.current(), h.marquee.get());
    EXPECT_EQ(h.recorded(), 0);
    // A member's own handle still becomes current inside a frame of several.
    h.click(218, 143);
    EXPECT_EQ(&h.current(), &sa->midRight());
}

TEST(MarqueeHandlesPress, APressWhileAHandleIsCurrentGoesBackToTheMarqueeRecordedWhichTakesThePress) {
    Handles h;
    auto a = h.rect(100, 100, 200, 150);
    PartSelection* sa = h.marquee->addPart(a.get()).get();
    h.click(118, 118);
    ASSERT_EQ(&h.current(), &sa->topLeft());
    // A drag of the bottom-right handle, pressed while the top-left is current.
    h.drag(218, 168, 0, 0);
    EXPECT_EQ(&h.current(), &sa->bottomRight());
    EXPECT_EQ(h.recorded(), 3);
    h.f.opMan().undo();
    EXPECT_EQ(&h.current(), h.marquee.get());
    h.f.opMan().undo();
    EXPECT_EQ(&h.current(), &sa->topLeft());

    // Away from every handle and part: the marquee leaves for the default tip,
    // which gets the same press.
    h.f.journal.clear();
    h.click(600, 500);
    EXPECT_EQ(&h.current(), h.f.tool().defaultTip());
    EXPECT_EQ(h.recorded(), 3);
    EXPECT_NE(std::find(h.f.journal.begin(), h.f.journal.end(), "select mousePressed"), h.f.journal.end());
}

TEST(MarqueeHandlesPress, TheMiddleHandleAndAPressInsideThePartMoveItByThePointersTravel) {
    struct Case {
        const char* name;
        double x, y;  // the press
    };
    // 3 pixels right of the middle square's centre; elsewhere inside the part.
    for (const Case& c : {Case{"the middle handle", 171, 143}, Case{"inside the part", 140, 160}}) {
        SCOPED_TRACE(c.name);
        Handles h;
        auto a = h.rect(100, 100, 200, 150);
        h.marquee->addPart(a.get());
        h.drag(c.x, c.y, 20, -7);
        const RectDouble r = a->rectMidderDisp();
        EXPECT_DOUBLE_EQ(r.x, 138);
        EXPECT_DOUBLE_EQ(r.y, 111);
        EXPECT_DOUBLE_EQ(r.x2, 238);
        EXPECT_DOUBLE_EQ(r.y2, 161);
        ASSERT_EQ(h.recorded(), 1);
        EXPECT_EQ(h.f.opMan().at(0).shortName(), "MarqueeMoveOperation");
        EXPECT_TRUE(h.f.opMan().isModified());
        // Still the marquee: a drag makes no handle current.
        EXPECT_EQ(&h.current(), h.marquee.get());
        h.f.opMan().undo();
        EXPECT_DOUBLE_EQ(a->rectMidderDisp().x, 118);
        h.f.opMan().redo();
        EXPECT_DOUBLE_EQ(a->rectMidderDisp().x, 138);
    }
}

TEST(MarqueeHandlesPress, UndoingAHandleDragPutsThePartBackAtItsIndexAmongEqualKeysAndRedoAfter) {
    Handles h;
    auto a = h.rect(100, 100, 200, 150);
    auto b = h.rect(300, 100, 400, 150);
    a->zOrder(5);
    b->zOrder(5);
    CoreComposite& list = h.page(0).children();
    const int32_t ia = list.indexOf(a.get()), ib = list.indexOf(b.get());
    ASSERT_LT(ia, ib);
    h.marquee->addPart(a.get());
    h.drag(150, 125, 30, 0);
    ASSERT_EQ(h.recorded(), 1);
    const int32_t after = list.indexOf(a.get());
    h.f.opMan().undo();
    EXPECT_EQ(list.indexOf(a.get()), ia);
    EXPECT_EQ(list.indexOf(b.get()), ib);
    EXPECT_DOUBLE_EQ(a->rectMidderDisp().x, 118);
    h.f.opMan().redo();
    EXPECT_EQ(list.indexOf(a.get()), after);
    EXPECT_DOUBLE_EQ(a->rectMidderDisp().x, 148);
}

TEST(MarqueeHandlesPress, AMiddleDragOntoTheNextPageMovesThePartThereWithoutAJump) {
    Handles h;
    auto a = h.rect(500, 100, 600, 150);
    h.marquee->addPart(a.get());
    const RectDouble before = a->rectMidderDisp();
    // The centre from page 0 (x 568) to page 1, 200 pixels on.
    h.drag(568, 143, 200, 0);
    EXPECT_EQ(a->page(), &h.page(1));
    EXPECT_DOUBLE_EQ(a->rectMidderDisp().x, before.x + 200);
    h.f.opMan().undo();
    EXPECT_EQ(a->page(), &h.page(0));
    EXPECT_DOUBLE_EQ(a->rectMidderDisp().x, before.x);
}
