// Gestures of the selection tool through the facade as the canvas sends
// them, over the real tool, book selection and undo stack: what each press
// chain step takes, what it selects and records, and what undo gives back.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/PressFixture.h"
#include "support/RecordingContext.h"
#include "zarto/doc/core/part/Security.h"
#include "zarto/tool/sel/BookSelection.h"
#include "zarto/tool/sel/Marquee.h"
#include "zarto/tool/sel/MarqueeHandler.h"
#include "zarto/tool/sel/PageSelection.h"

using namespace zarto::doc::core;
using zarto::test::PressFixture;
using zarto::tool::sel::BookSelection;
using zarto::tool::sel::Marquee;
using zarto::tool::sel::MarqueeHandler;
using zarto::tool::sel::PageSelection;
using Point = PressFixture::Point;

namespace {

constexpr int32_t kControl = PressFixture::MouseEvent::CONTROL;

// The parts of the current marquee, in member order; none for another tip.
std::vector<const Part*> members(const PressFixture& f) {
    // The list is empty both for another tip and for a marquee without parts, so the tests also
    // check the tip's short name where that difference matters.
    std::vector<const Part*> parts;
    if (auto* m = dynamic_cast<Marquee*>(&f.tip()))
        for (const auto& s : m->selList()) parts.push_back(s->part());
    return parts;
}

// A point this far left of the part's display rectangle, at its middle height.
Point leftOf(const Block& part, double by) {
    // The rectangle is read anew on each call, so after a move the same call gives a point beside
    // the part's new place.
    const RectDouble r = part.rectMidderDisp();
    return {r.x - by, (r.y + r.y2) / 2};
}

Point plus(Point p, double dx, double dy) { return {p.x + dx, p.y + dy}; }

// A gesture: a press at the first point, a drag to each further point but
// the last, a release at the last.
void gesture(PressFixture& f, const std::vector<Point>& points, int32_t modifiers = 0) {
    // At least one point is needed, since front() on an empty vector is undefined. A single point
    // gives a press and a release at the same place.
    f.press(points.front(), modifiers);
    // The last point gets a release but no drag, so callers repeat it when the drag must reach it.
    // Four points p, p+15, p+40, p+40 give a press, drags to 15 and 40, and a release at 40; two
    // points give no drag at all.
    for (size_t i = 1; i + 1 < points.size(); ++i) f.drag(points[i], modifiers);
    f.release(points.back(), modifiers);
}

}  // namespace

TEST(BookSelectionPress, EachGestureInFullModeSelectsAndRecordsWhatItsStepDoesAndUndoGivesTheBookBack) {
    struct Case {
        const char* name;
        // A function and not a list of points, because the places depend on the layout of the
        // fixture, which is made only inside the loop below.
        std::function<std::vector<Point>(PressFixture&)> points;
        const char* tip;
        std::vector<const char*> ops;
        // Evaluated after the gesture on the same fixture, since the expected part pointers belong
        // to that one fixture. The comparison also covers the order of the members.
        std::function<std::vector<const Part*>(PressFixture&)> selected;
        double movedX;  // display pixels the first rectangle moved
    };
    auto none = [](PressFixture&) { return std::vector<const Part*>{}; };
    auto onlyRect1 = [](PressFixture& f) { return std::vector<const Part*>{f.rect1}; };
    const Case cases[] = {
        {"a drag over empty space",
         [](PressFixture& f) {
             return std::vector<Point>{f.disp(350, 400), f.disp(380, 450), f.disp(380, 450)};
         },
         "BookSelection",
         {},
         none,
         0},
        {"a band over three parts",
         [](PressFixture& f) {
             // The last drag goes to 330 and the release comes at 320, so the release point
             // differs from the last dragged one.
             return std::vector<Point>{f.disp(225, 60), f.disp(430, 330), f.disp(430, 320)};
         },
         "Marquee",
         {"ChangeTipOperation"},
         [](PressFixture& f) {
             return std::vector<const Part*>{f.rect1, f.rect2, f.ellipse1};
         },
         0},
        {"a click 4 px outside the outline",
         [](PressFixture& f) {
             // This case and the next enclose the reach of a press around an outline: 4 px away
             // still takes the part, 9 px away no longer does.
             return std::vector<Point>{leftOf(*f.rect1, 4), leftOf(*f.rect1, 4)};
         },
         "Marquee",
         {"ChangeTipOperation"},
         onlyRect1,
         0},
        {"a click 9 px outside the outline",
         [](PressFixture& f) {
             return std::vector<Point>{leftOf(*f.rect1, 9), leftOf(*f.rect1, 9)};
         },
         "BookSelection",
         {},
         none,
         0},
        {"a 40 px press-drag on the outline",
         [](PressFixture& f) {
             const Point p = leftOf(*f.rect1, 2);
             // The expected move is 40 and not 15 + 40 = 55: each drag counts from the press
             // point, not on top of the drag before it.
             return std::vector<Point>{p, plus(p, 15, 0), plus(p, 40, 0), plus(p, 40, 0)};
         },
         "Marquee",
         {"ChangeTipOperation", "MarqueeMoveOperation"},
         onlyRect1,
         40},
        {"a span of 1.0 by 0",
         [](PressFixture& f) {
             // The smallest span shown to count as a move: exactly 1.0 along one axis is enough,
             // with nothing along the other.
             const Point p = leftOf(*f.rect1, 2);
             return std::vector<Point>{p, plus(p, 1.0, 0), plus(p, 1.0, 0)};
         },
         "Marquee",
         {"ChangeTipOperation", "MarqueeMoveOperation"},
         onlyRect1,
         1.0},
        {"a span of 0.9 by 0.9",
         [](PressFixture& f) {
             // The diagonal here is about 1.27, longer than the 1.0 that moved the part above, yet
             // nothing moves. The span is therefore judged along each axis and not by its length.
             // The press still selects the part.
             const Point p = leftOf(*f.rect1, 2);
             return std::vector<Point>{p, plus(p, 0.9, 0.9), plus(p, 0.9, 0.9)};
         },
         "Marquee",
         {"ChangeTipOperation"},
         onlyRect1,
         0},
        // Outside both ellipses and within touching distance of each.
        {"a press where two parts touch",
         [](PressFixture& f) {
             return std::vector<Point>{f.disp(484, 117), f.disp(484, 117)};
         },
         "BookSelection",
         {},
         none,
         0},
        {"a click in the gap beside the second page",
         [](PressFixture& f) {
             // Pages count from 0, so this is the second one. The point lies 3 px left of its
             // edge, at middle height.
             const RectDouble r = f.page(1).rectMidderDisp();
             return std::vector<Point>{{r.x - 3, (r.y + r.y2) / 2}, {r.x - 3, (r.y + r.y2) / 2}};
         },
         "PageSelection",
         {"ChangeTipOperation"},
         none,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh fixture for each case keeps the recorded operations and the moved distance free
        // of what earlier cases did.
        PressFixture f;
        const RectDouble before = f.rect1->rectMidderDisp();
        gesture(f, c.points(f));
        EXPECT_EQ(f.tip().shortName(), c.tip);
        // Converted to strings so that the comparison is by text; the case table holds plain
        // character pointers.
        std::vector<std::string> ops(c.ops.begin(), c.ops.end());
        EXPECT_EQ(f.recorded(), ops);
        EXPECT_EQ(members(f), c.selected(f));
        EXPECT_NEAR(f.rect1->rectMidderDisp().x - before.x, c.movedX, 1e-9);
        // No case expects a vertical move, not even the one whose pointer travels 0.9 down.
        EXPECT_NEAR(f.rect1->rectMidderDisp().y, before.y, 1e-9);
        if (auto* pageSel = dynamic_cast<PageSelection*>(&f.tip())) {
            EXPECT_EQ(pageSel->page(), &f.page(1));
        }
        // Selecting never marks the package modified; a move does.
        EXPECT_EQ(f.opMan().isModified(), c.movedX != 0);

        // Undoing everything must end at the book selection in the cases that recorded nothing
        // too, where there is nothing to take back.
        f.d.ua.undoAllAction();
        EXPECT_EQ(f.tip().shortName(), "BookSelection");
        EXPECT_NEAR(f.rect1->rectMidderDisp().x, before.x, 1e-9);
        f.d.ua.redoAllAction();
        EXPECT_EQ(f.tip().shortName(), c.tip);
        EXPECT_NEAR(f.rect1->rectMidderDisp().x - before.x, c.movedX, 1e-9);
    }
}

TEST(BookSelectionPress, TheBandIsPaintedWhileDraggedAndItsAreaRepaintedAtTheRelease) {
    PressFixture f;
    const Point from = f.disp(350, 400), to = f.disp(300, 380);
    f.press(from);
    f.drag(to);
    auto& selection = static_cast<BookSelection&>(f.tip());
    // The handler exists only once a gesture has begun, so it is fetched after the drag. The
    // pointer is read again after the release.
    auto* band = dynamic_cast<MarqueeHandler*>(selection.mouseHandler());
    ASSERT_NE(band, nullptr);
    zarto::test::RecordingContext gc;
    selection.paint(gc, RectDouble(0, 0, 1000, 800));
    // Fatal on failure, because the lines below index the first frame.
    ASSERT_EQ(gc.frames.size(), 1u);
    // Dragged up and to the left: the corners come in order.
    const RectDouble drawn = gc.frames[0].first;
    EXPECT_DOUBLE_EQ(drawn.x, to.x);
    EXPECT_DOUBLE_EQ(drawn.y, to.y);
    EXPECT_DOUBLE_EQ(drawn.x2, from.x);
    EXPECT_DOUBLE_EQ(drawn.y2, from.y);
    EXPECT_EQ(gc.frames[0].second, 2.0);
    EXPECT_EQ(gc.frameColors[0], zarto::doc::supp::ZrtColor(192, 240, 240, 255));

    f.release(to);
    zarto::test::RecordingContext after;
    selection.paint(after, RectDouble(0, 0, 1000, 800));
    // The same selection object is painted again: the band enclosed no part, so the release did
    // not replace the tip.
    EXPECT_TRUE(after.frames.empty());
    EXPECT_FALSE(band->active());
}

TEST(BookSelectionPress, InFillerAndReaderModeThePageAndPartStepsDeclineAndABoxStillToggles) {
    for (auto mode : {AppSecurity::filler(), AppSecurity::reader()}) {
        SCOPED_TRACE(mode->code());
        PressFixture f;
        f.d.root.window.mode = mode;
        // The reference holds for all three gestures only because none of them may change the tip,
        // which the loop checks each time.
        auto& selection = static_cast<BookSelection&>(f.tip());
        const RectDouble page = f.page(1).rectMidderDisp();
        // One point for each step that must decline: on a part's outline, over empty space where a
        // band would start, and beside a page. Each is dragged 30 px, far enough to count as a
        // move in full mode.
        for (Point p : {leftOf(*f.rect1, 2), f.disp(350, 400), Point{page.x - 3, (page.y + page.y2) / 2}}) {
            gesture(f, {p, plus(p, 30, 0), plus(p, 30, 0)});
            EXPECT_EQ(f.tip().shortName(), "BookSelection");
            EXPECT_EQ(selection.mouseHandler(), nullptr);
        }
        // Checked before the box is clicked, so it speaks only of the three declined gestures.
        EXPECT_FALSE(f.opMan().canUndo());
        f.click(*f.cbs1);
        EXPECT_TRUE(f.cbs1->isChecked());
    }
}

TEST(BookSelectionPress, ItsFocusShowsTheNameEditorAndLeavingItHidesBothHolders) {
    PressFixture f;
    // Drops what setting up the fixture wrote, so that index 0 below is the first entry caused by
    // the click.
    f.console().clear();
    f.click(leftOf(*f.rect1, 2));
    ASSERT_EQ(f.tip().shortName(), "Marquee");
    ASSERT_GE(f.console().size(), 2u);
    EXPECT_EQ(f.console()[0], "unload");
    EXPECT_EQ(f.console()[1], "unload2");
    f.console().clear();
    f.d.ua.undoAction();
    ASSERT_EQ(f.tip().shortName(), "BookSelection");
    ASSERT_FALSE(f.console().empty());
    // Only the last entry is fixed; the undo may write others before it.
    EXPECT_EQ(f.console().back(), "name");
}

TEST(MarqueePress, ControlClickTogglesOnReleaseAlsoAfterADragAndTwoTouchingPartsToggleNothing) {
    PressFixture f;
    f.click(leftOf(*f.rect1, 2));
    ASSERT_EQ(members(f), (std::vector<const Part*>{f.rect1}));
    // Another part joins, on the release only.
    f.press(leftOf(*f.rect2, 2), kControl);
    EXPECT_EQ(members(f), (std::vector<const Part*>{f.rect1}));
    f.release(leftOf(*f.rect2, 2), kControl);
    EXPECT_EQ(members(f), (std::vector<const Part*>{f.rect1, f.rect2}));
    // A member leaves, also when the press was dragged; nothing moves.
    const RectDouble before = f.rect1->rectMidderDisp();
    // A drag of 30 by 5 would move the part without Control. With it, the release toggles the part
    // just as a plain click does.
    gesture(f, {leftOf(*f.rect1, 2), plus(leftOf(*f.rect1, 2), 30, 5), plus(leftOf(*f.rect1, 2), 30, 5)}, kControl);
    EXPECT_EQ(members(f), (std::vector<const Part*>{f.rect2}));
    EXPECT_DOUBLE_EQ(f.rect1->rectMidderDisp().x, before.x);
    EXPECT_EQ(f.recorded(),
              (std::vector<std::string>{"ChangeTipOperation", "TogglePartOperation", "TogglePartOperation"}));
    // Undo puts the member back, last.
    f.d.ua.undoAction();
    // The order is now rect2, rect1, while it was rect1, rect2 before the toggle: undo restores
    // the membership but not the old position in the list.
    EXPECT_EQ(members(f), (std::vector<const Part*>{f.rect2, f.rect1}));

    // Control over two touching parts: no toggle; the chain goes on to the
    // book selection, whose band selects nothing there.
    f.click(f.disp(484, 117), kControl);
    EXPECT_EQ(f.tip().shortName(), "BookSelection");
    EXPECT_EQ(f.opMan().at(f.opMan().topIndex()).shortName(), "ChangeTipOperation");
    f.d.ua.undoAction();
    EXPECT_EQ(members(f), (std::vector<const Part*>{f.rect2, f.rect1}));
}

TEST(MarqueePress, APressOnAnotherPartAwayFromTheHandlesEndsInAMarqueeOfThatPart) {
    PressFixture f;
    f.click(leftOf(*f.rect1, 2));
    // Kept to compare identity and not just kind, since the tip before and after the second click
    // is a marquee both times.
    const auto* first = dynamic_cast<Marquee*>(&f.tip());
    ASSERT_NE(first, nullptr);
    f.click(leftOf(*f.rect2, 2));
    ASSERT_EQ(f.tip().shortName(), "Marquee");
    EXPECT_NE(&f.tip(), first);
    EXPECT_EQ(members(f), (std::vector<const Part*>{f.rect2}));
    // To the book selection, then to the new marquee: two switches.
    EXPECT_EQ(f.recorded(),
              (std::vector<std::string>{"ChangeTipOperation", "ChangeTipOperation", "ChangeTipOperation"}));
    // One click recorded two switches, so it takes two undo steps to return. What comes back is
    // the first marquee object itself, not an equal copy.
    f.d.ua.undoAction();
    f.d.ua.undoAction();
    EXPECT_EQ(&f.tip(), first);
}

TEST(MarqueePress, DraggingInsideTheFrameMovesEveryMemberByThePointersTravelAsOneStep) {
    PressFixture f;
    // The band ends at x 340, short of the ellipse that the band reaching 430 in the case table
    // took, so only the two rectangles join.
    gesture(f, {f.disp(225, 60), f.disp(340, 330), f.disp(340, 320)});
    ASSERT_EQ(members(f), (std::vector<const Part*>{f.rect1, f.rect2}));
    const RectDouble a = f.rect1->rectMidderDisp(), b = f.rect2->rectMidderDisp();
    // Inside the frame between the two rectangles, on no handle.
    const Point p = f.disp(300, 200);
    // The result must be the whole travel of 25 by 12, not the sum of both drags, 35 by 19.
    gesture(f, {p, plus(p, 10, 7), plus(p, 25, 12), plus(p, 25, 12)});
    EXPECT_EQ(f.tip().shortName(), "Marquee");
    EXPECT_NEAR(f.rect1->rectMidderDisp().x - a.x, 25, 1e-9);
    EXPECT_NEAR(f.rect1->rectMidderDisp().y - a.y, 12, 1e-9);
    EXPECT_NEAR(f.rect2->rectMidderDisp().x - b.x, 25, 1e-9);
    EXPECT_NEAR(f.rect2->rectMidderDisp().y - b.y, 12, 1e-9);
    EXPECT_EQ(f.opMan().at(f.opMan().topIndex()).shortName(), "MarqueeMoveOperation");
    // A single undo must bring back both rectangles and leave the marquee in place, as the
    // selection was recorded separately before the move.
    f.d.ua.undoAction();
    EXPECT_NEAR(f.rect1->rectMidderDisp().x, a.x, 1e-9);
    EXPECT_NEAR(f.rect2->rectMidderDisp().y, b.y, 1e-9);
    EXPECT_EQ(f.tip().shortName(), "Marquee");
}

// A group's extent comes from its members: the drag moves them, and undo
// must put the members back, since the group has no place of its own.
TEST(BookSelectionPress, APressDragOnAGroupsOutlineMovesItsMembersAndUndoPutsThemBack) {
    PressFixture f;
    std::vector<RectDouble> before;
    for (const CheckBox* m : f.members) before.push_back(m->rectMidderDisp());
    // Above the group's top edge, between the first two boxes.
    const Point p = f.disp(70, 197);
    gesture(f, {p, plus(p, 10, 20), plus(p, 30, 40), plus(p, 30, 40)});
    // The marquee holds the group itself and not its boxes, although it is the boxes whose places
    // change below.
    ASSERT_EQ(members(f), (std::vector<const Part*>{f.radio}));
    for (size_t i = 0; i < f.members.size(); ++i) {
        EXPECT_NEAR(f.members[i]->rectMidderDisp().x, before[i].x + 30, 1e-9);
        EXPECT_NEAR(f.members[i]->rectMidderDisp().y, before[i].y + 40, 1e-9);
    }
    f.d.ua.undoAction();
    for (size_t i = 0; i < f.members.size(); ++i) {
        EXPECT_NEAR(f.members[i]->rectMidderDisp().x, before[i].x, 1e-9);
        EXPECT_NEAR(f.members[i]->rectMidderDisp().y, before[i].y, 1e-9);
    }
    f.d.ua.redoAction();
    // Index 2 relies on the fixture's group having at least three boxes.
    EXPECT_NEAR(f.members[2]->rectMidderDisp().x, before[2].x + 30, 1e-9);
}

TEST(PageSelectionPress, ADragInsideTheSelectedPageChangesNothingAndAPressBesideAnotherSelectsThatOne) {
    PressFixture f;
    const RectDouble second = f.page(1).rectMidderDisp();
    f.click({second.x - 3, (second.y + second.y2) / 2});
    ASSERT_EQ(f.tip().shortName(), "PageSelection");
    auto* selected = &f.tip();
    const Point inside{(second.x + second.x2) / 2, (second.y + second.y2) / 2};
    // A drag of 40 by 30 is well past the length that moves a part, so the page staying selected
    // is not due to a short span.
    gesture(f, {inside, plus(inside, 40, 30), plus(inside, 40, 30)});
    EXPECT_EQ(&f.tip(), selected);
    EXPECT_EQ(f.recorded(), (std::vector<std::string>{"ChangeTipOperation"}));

    // Beside the first page: back to the book selection, whose page step
    // selects the first page.
    const RectDouble first = f.page(0).rectMidderDisp();
    f.click({first.x - 3, (first.y + first.y2) / 2});
    auto* now = dynamic_cast<PageSelection*>(&f.tip());
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->page(), &f.page(0));
    // One switch from the first click and two from the second, by way of the book selection. Two
    // undos therefore lead back to the first page selection object.
    EXPECT_EQ(f.recorded().size(), 3u);
    f.d.ua.undoAction();
    f.d.ua.undoAction();
    EXPECT_EQ(&f.tip(), selected);
}
