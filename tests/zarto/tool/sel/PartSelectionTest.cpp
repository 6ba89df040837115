// The selection kinds of parts and their handles: which kind a part gets,
// where the handles stand and in what order, how they repaint and paint,
// the undoable move of a part and its move to another page.
#include "zarto/tool/sel/PartSelection.h"

#include <gtest/gtest.h>

#include "support/RecordingContext.h"
#include "support/SelectionFixture.h"
#include "support/TextFixture.h"
#include "zarto/doc/core/part/Cell.h"
#include "zarto/doc/core/part/CheckBox.h"
#include "zarto/doc/core/part/EllipsePart.h"
#include "zarto/doc/core/part/Group.h"
#include "zarto/doc/core/part/LinePart.h"
#include "zarto/doc/core/style/CellStyle.h"
#include "zarto/op/core/CompositeOperation.h"
#include "zarto/op/core/OperationsManager.h"
#include "zarto/tool/sel/PathSelection.h"
#include "zarto/tool/sel/SelPolyPoint.h"
#include "zarto/tool/tip/Tool.h"

using namespace zarto::doc::core;
using zarto::doc::supp::ZrtColor;
using zarto::test::RecordingContext;
using zarto::test::SelectionFixture;
using zarto::tool::sel::PartSelection;
using zarto::tool::sel::PointSelection;

namespace {

void expectNear(const RectDouble& r, double x, double y, double x2, double y2, const std::string& what = "") {
    EXPECT_NEAR(r.x, x, 1e-9) << what;
    EXPECT_NEAR(r.y, y, 1e-9) << what;
    EXPECT_NEAR(r.x2, x2, 1e-9) << what;
    EXPECT_NEAR(r.y2, y2, 1e-9) << what;
}

// The centre of a 10 by 10 square.
std::pair<double, double> centreOf(const RectDouble& r) { return {(r.x + r.x2) / 2, (r.y + r.y2) / 2}; }

}  // namespace

TEST(PartSelection, EachKindOfPartGetsItsSelection) {
    struct Case {
        const char* what;
        Ref<Part> part;
        std::string_view kind;  // the selection's class; empty for none
    };
    auto line = makeRef<LinePart>();
    auto cell = Cell::brandNew(0, 0, 10, 10);
    auto box = CheckBox::brandNew(0, 0, 10, 10);
    auto image = CoreImage::brandNew(zarto::doc::core::makeRef<zarto::test::FakeImage>(), 0, 0, 4, 3);
    auto transient = zarto::doc::core::makeRef<zarto::tool::sel::TransientGroup>();
    const Case cases[] = {
        {"rectangle", RectPart::brandNew(0, 0, 10, 10), "TwoPointSelection"},
        {"ellipse", EllipsePart::brandNew(0, 0, 10, 10), "TwoPointSelection"},
        {"line", line, "TwoPointSelection"},
        {"path", Path::brandNewLineSegment(0, 0, 10, 10), "PathSelection"},
        {"cell", cell, "CellSelection"},
        {"check box", box, "CheckBoxSelection"},
        {"image", image, "ImageSelection"},
        {"group", Group::brandNew(), "GroupSelection"},
        {"radio group", makeRef<RadioGroup>(), "GroupSelection"},
        {"transient group", transient, "GroupSelection"},
        {"page", CorePage::brandNew(), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Ref<PartSelection> s = PartSelection::selectionFor(c.part.get());
        if (c.kind.empty()) {
            EXPECT_EQ(s, nullptr);
            continue;
        }
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(zarto::doc::core::className(typeid(*s)), c.kind);
        EXPECT_EQ(s->part(), c.part.get());
    }
    EXPECT_EQ(PartSelection::selectionFor(nullptr), nullptr);
    // The labels of the debug text.
    EXPECT_EQ(PartSelection::selectionFor(cases[0].part.get())->shortName(), "TwoPointSelection");
    EXPECT_EQ(PartSelection::selectionFor(cases[3].part.get())->shortName(), "PolylineSelection");
    EXPECT_EQ(PartSelection::selectionFor(cases[5].part.get())->shortName(), "CheckBoxSelection");
    EXPECT_EQ(PartSelection::selectionFor(cases[4].part.get())->shortName(), "PartSelection");
}

TEST(PartSelection, NineFrameHandlesInOrderAndAPathAddsItsPoints) {
    SelectionFixture s;
    Ref<RectPart> r = s.rect(10, 20, 110, 70);
    Ref<PartSelection> sel = s.marquee->addPart(r.get());
    const char* names[] = {"TopLeft",  "TopCenter",  "TopRight",     "MidLeft",    "MidCenter",
                           "MidRight", "BottomLeft", "BottomCenter", "BottomRight"};
    ASSERT_EQ(sel->handles().size(), 9u);
    // The squares' centres on the part's frame (28, 38) to (128, 88).
    const std::pair<double, double> centres[] = {{28, 38},  {78, 38}, {128, 38}, {28, 63}, {78, 63},
                                                 {128, 63}, {28, 88}, {78, 88},  {128, 88}};
    for (size_t i = 0; i < 9; ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(sel->handles()[i]->shortName(), names[i]);
        EXPECT_EQ(sel->handles()[i]->parent(), sel.get());
        const RectDouble square = sel->handles()[i]->rect();
        EXPECT_DOUBLE_EQ(square.w, 10.0);
        EXPECT_EQ(centreOf(square), centres[i]);
        EXPECT_EQ(sel->handles()[i]->xOffset(), 0);
    }
    // Only the middle handle moves without resizing.
    for (size_t i = 0; i < 9; ++i) EXPECT_EQ(sel->handles()[i]->isShiftRequired(), i != 4) << names[i];
    // The form anchors of the edge and middle handles, on the part's boundary.
    EXPECT_EQ(sel->topCenter().xForm(), 60.0);
    EXPECT_EQ(sel->topCenter().yForm(), 20.0);
    EXPECT_EQ(sel->midRight().xForm(), 110.0);
    EXPECT_EQ(sel->midRight().yForm(), 45.0);
    EXPECT_EQ(sel->bottomRight().xPointValue(), 110.0);
    EXPECT_EQ(sel->bottomRight().yPointValue(), 70.0);

    // A path of four points: thirteen handles, the frame's 10 outside the
    // frame (the middle one on it), then one on each point in order.
    Ref<zarto::doc::core::Path> p = s.path({{10, 10}, {50, 10}, {50, 40}, {30, 60}});
    Ref<PartSelection> ps = s.marquee->addPart(p.get());
    ASSERT_EQ(ps->handles().size(), 13u);
    EXPECT_EQ(ps->offset(), 10);
    EXPECT_EQ(centreOf(ps->topLeft().rect()), std::make_pair(28.0 - 10, 28.0 - 10));
    EXPECT_EQ(centreOf(ps->bottomCenter().rect()), std::make_pair(48.0, 78.0 + 10));
    EXPECT_EQ(centreOf(ps->midRight().rect()), std::make_pair(68.0 + 10, 53.0));
    EXPECT_EQ(centreOf(ps->midCenter().rect()), std::make_pair(48.0, 53.0));
    const std::pair<double, double> points[] = {{28, 28}, {68, 28}, {68, 58}, {48, 78}};
    for (size_t i = 0; i < 4; ++i) {
        auto* point = dynamic_cast<zarto::tool::sel::SelPolyPoint*>(ps->handles()[9 + i].get());
        ASSERT_NE(point, nullptr);
        EXPECT_EQ(centreOf(point->rect()), points[i]) << i;
        EXPECT_EQ(point->pathPoint(), p->collectPoints()[i].get());
    }
}

TEST(PartSelection, AHandleRepaintsItsSquareOnWholePixelsGrown) {
    SelectionFixture s;
    // The top-left square from (10.4, 10.6) to (20.4, 20.6).
    Ref<RectPart> r = s.rect(15.4 - 18, 15.6 - 18, 50, 50);
    Ref<PartSelection> sel = s.marquee->addPart(r.get());
    expectNear(sel->topLeft().rect(), 10.4, 10.6, 20.4, 20.6);
    expectNear(sel->topLeft().rectRepaint(), 10, 11, 20, 21);
    s.f.panel->repaints.clear();
    sel->topLeft().repaint();
    ASSERT_EQ(s.f.panel->repaints.size(), 1u);
    expectNear(s.f.panel->repaints[0], 8, 9, 24, 25);
}

TEST(PartSelection, HandleColoursWidthsAndTheFilledCurrentHandle) {
    SelectionFixture s;
    Ref<RectPart> a = s.rect(10, 10, 20, 20);
    Ref<RectPart> b = s.rect(100, 10, 120, 20);
    Ref<zarto::doc::core::Path> p = s.path({{200, 10}, {220, 30}});
    Ref<PartSelection> sa = s.marquee->addPart(a.get());
    Ref<PartSelection> sb = s.marquee->addPart(b.get());
    Ref<PartSelection> sp = s.marquee->addPart(p.get());
    // The second rectangle's middle handle is the tool's current tip.
    s.f.tool().push(sb->midCenter());
    RecordingContext gc(s.f.adapter->transform());
    s.marquee->paint(gc, RectDouble(0, 0, 2000, 2000));
    const ZrtColor magenta(255, 0, 255, 255), blue(0, 0, 255, 255), green(0, 255, 0, 255), purple(160, 32, 240, 255);
    // Members in order (the path's two point handles after its frame), then the frame.
    ASSERT_EQ(gc.frames.size(), 9u + 9u + 11u + 9u);
    for (size_t i = 0; i < gc.frames.size(); ++i) {
        const ZrtColor want = i < 9 ? magenta : i < 27 ? blue : i < 29 ? purple : green;
        EXPECT_EQ(gc.frameColors[i], want) << i;
        EXPECT_EQ(gc.frames[i].second, i < 29 ? 1.0 : 2.0) << i;
    }
    expectNear(gc.frames[9 + 4].first, sb->midCenter().rect().x, sb->midCenter().rect().y, sb->midCenter().rect().x2,
               sb->midCenter().rect().y2);
    // Only the current handle is filled, in its own colour.
    ASSERT_EQ(gc.formFills.size(), 1u);
    EXPECT_EQ(gc.formFills[0].second, blue);
    expectNear(gc.formFills[0].first, gc.frames[9 + 4].first.x, gc.frames[9 + 4].first.y, gc.frames[9 + 4].first.x2,
               gc.frames[9 + 4].first.y2);
    // The frame stands 20 outside the members when a path is among them.
    EXPECT_EQ(s.marquee->childOffset(), 10);
    EXPECT_EQ(s.marquee->frameSel().offset(), 20);
    EXPECT_EQ(centreOf(gc.frames[29].first), std::make_pair(28.0 - 20, 28.0 - 20));
    s.marquee->removeSel(*sp);
    EXPECT_EQ(s.marquee->frameSel().offset(), 10);
    // The colour each handle answers for itself agrees.
    EXPECT_EQ(sa->topLeft().lineColorPartInherited(), magenta);
    EXPECT_EQ(sb->topLeft().lineColorPartInherited(), blue);
    EXPECT_EQ(s.marquee->frameSel().topLeft().lineColorPartInherited(), green);
}

TEST(PartSelection, OneMemberPaintsNoFrame) {
    SelectionFixture s;
    s.marquee->addPart(s.rect(10, 10, 20, 20).get());
    RecordingContext gc(s.f.adapter->transform());
    s.marquee->paint(gc, RectDouble(0, 0, 2000, 2000));
    EXPECT_EQ(gc.frames.size(), 9u);
}

TEST(PartSelection, OverlappingHandlesAreAllFoundInChildOrder) {
    SelectionFixture s;
    // A 4 by 4 part: every square holds its centre.
    Ref<PartSelection> sel = s.marquee->addPart(s.rect(10, 10, 14, 14).get());
    std::vector<PointSelection*> found;
    sel->searchPoint(found, 30, 30);
    ASSERT_EQ(found.size(), 9u);
    for (size_t i = 0; i < 9; ++i) EXPECT_EQ(found[i], sel->handles()[i].get());
    // Right of the part only the right-hand column.
    found.clear();
    sel->searchPoint(found, 36, 30);
    EXPECT_EQ(found, (std::vector<PointSelection*>{&sel->topRight(), &sel->midRight(), &sel->bottomRight()}));
    found.clear();
    sel->searchPoint(found, 100, 100);
    EXPECT_TRUE(found.empty());
}

TEST(PartSelection, TheMoveIsUndoneInTheOrderItRuns) {
    for (bool shift : {false, true}) {
        SCOPED_TRACE(shift);
        SelectionFixture s;
        Ref<RectPart> r = s.rect(10, 10, 20, 20);
        Ref<PartSelection> sel = s.marquee->addPart(r.get());
        Ref<zarto::op::core::CompositeOperation> move = sel->moveOperation(shift);
        std::vector<std::string_view> names;
        for (const auto& c : move->children()) names.push_back(c->shortName());
        std::vector<std::string_view> want = {"RepaintOperation", "MovePartOperation", "CacheOperation",
                                              "RepaintOperation"};
        if (shift) want.insert(want.begin() + 2, "ShiftOperation");
        EXPECT_EQ(names, want);
        EXPECT_TRUE(move->undoForward());
        // The drag moves the part; the recorded move takes it back and forth.
        r->boundary().moveBy(30, 5);
        s.f.opMan().exec(move);
        s.f.opMan().undo();
        EXPECT_EQ(r->boundary().x(), 10.0);
        s.f.opMan().redo();
        EXPECT_EQ(r->boundary().x(), 40.0);
        EXPECT_EQ(r->boundary().y(), 15.0);
    }
}

TEST(PartSelection, RepageMovesAPartCentredOnAnotherPageThereAtTheSameScreenPlace) {
    SelectionFixture s;
    // Dragged so that its centre lies on the second page.
    Ref<RectPart> over = s.rect(630, 100, 650, 140);
    // Its centre below every page: no page takes it.
    Ref<RectPart> below = s.rect(100, 820, 140, 840);
    Ref<RectPart> home = s.rect(10, 10, 20, 20);
    for (Ref<RectPart> part : {over, below, home}) s.marquee->addPart(part.get());
    const RectDouble before = over->rectMidderDisp();
    s.marquee->repage();
    EXPECT_EQ(over->parent(), &s.page(1));
    EXPECT_EQ(below->parent(), &s.page(0));
    EXPECT_EQ(home->parent(), &s.page(0));
    expectNear(over->rectMidderDisp(), before.x, before.y, before.x2, before.y2);
    expectNear(*over->boundary().rect(), 0, 100, 20, 140);

    // A group's member stays in its group.
    auto group = Group::brandNew();
    Ref<RectPart> member = RectPart::brandNew(630, 100, 650, 140);
    group->gather({member});
    s.page(0).add(group);
    Ref<PartSelection> memberSel = PartSelection::selectionFor(member.get());
    memberSel->ownTool(&s.f.tool());
    memberSel->repage();
    EXPECT_EQ(member->parent(), group.get());
}

TEST(PartSelection, KindsAnswerForTheirParts) {
    SelectionFixture s;
    // An image keeps its ratio; a rectangle does not.
    EXPECT_TRUE(s.marquee->addPart(s.image(10, 10, 40, 30).get())->shouldPreserveAspect());
    EXPECT_FALSE(s.marquee->addPart(s.rect(60, 10, 90, 30).get())->shouldPreserveAspect());
    // A group on one page may be dissolved, not one reaching into the next.
    for (bool across : {false, true}) {
        auto group = Group::brandNew();
        group->gather({RectPart::brandNew(500, 10, across ? 700 : 600, 40)});
        s.page(0).add(group);
        EXPECT_EQ(s.marquee->addPart(group.get())->canUngroup(), !across) << across;
    }
}

TEST(PartSelection, TheBottomCentreHandleTakesItsAnchorFromTheUnrotatedFrame) {
    SelectionFixture s;
    Ref<RectPart> r = s.rect(100, 100, 200, 140);
    r->rotation(90);
    Ref<PartSelection> sel = s.marquee->addPart(r.get());
    // The frame of the handles is unrotated; the others' anchors follow the
    // turned part (a quarter turn about the middle: 40 wide, 100 high).
    const RectDouble turned = r->rectMidderDisp();
    EXPECT_NEAR(turned.w, 40, 1e-9);
    EXPECT_NEAR(sel->topCenter().yMidDisp(), turned.y, 1e-9);
    EXPECT_NEAR(sel->bottomCenter().yMidDisp(), SelectionFixture::dispY(140), 1e-9);
    EXPECT_NEAR(sel->bottomCenter().xMidDisp(), SelectionFixture::dispX(150), 1e-9);
    // The squares stand on the unrotated frame either way.
    EXPECT_EQ(centreOf(sel->bottomCenter().rect()),
              std::make_pair(SelectionFixture::dispX(150), SelectionFixture::dispY(140)));
}

TEST(CellSelection, CinchingTheWidthNeedsOneLineOfText) {
    struct Case {
        const char* what;
        std::u16string text;  // empty: the fresh cell's one empty line
        bool cinchX;
    };
    const Case cases[] = {{"one line", u"Hello there", true},
                          {"two lines", u"Hello\nthere", false},
                          {"only the first token", u"", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        zarto::test::TextFixture t;
        Cell& cell = t.cell(10, 10, 300, 200);
        if (!c.text.empty()) zarto::test::TextFixture::setText(cell, c.text);
        auto sel = PartSelection::selectionFor(&cell);
        EXPECT_EQ(sel->canCinchX(), c.cinchX);
        EXPECT_TRUE(sel->canCinchY());
    }
}

TEST(CellSelection, ItsStyleValuesAreTheCellStylesOwnAndUnchainNeedsAFollowingFrame) {
    zarto::test::TextFixture t;
    Cell& first = t.cell(10, 10, 300, 200);
    Cell& second = t.cell(10, 300, 300, 500);
    first.cellStyle(CellStyle::nullStyle());
    auto sel = PartSelection::selectionFor(&first);
    // No size in the cell's own style: Undefined, though the book has one.
    ASSERT_EQ(sel->fontSizeSet().size(), 1u);
    EXPECT_TRUE(sel->fontSizeSet().singleValue()->isUndefined());
    first.cellStyle(CellStyle::defaultStyle());
    EXPECT_FALSE(sel->fontSizeSet().singleValue()->isUndefined());
    EXPECT_EQ(sel->cell(), &first);

    EXPECT_FALSE(sel->canUnchain());
    first.chainTo(second);
    EXPECT_TRUE(sel->canUnchain());
    EXPECT_FALSE(PartSelection::selectionFor(&second)->canUnchain());
}
