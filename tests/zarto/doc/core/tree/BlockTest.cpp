#include "zarto/doc/core/tree/Block.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "support/RecordingContext.h"
#include "support/StandInNodes.h"
#include "support/ViewStandIns.h"
#include "zarto/doc/core/container/ActiveComposite.h"
#include "zarto/doc/core/container/ManyComposite.h"
#include "zarto/doc/core/container/OneComposite.h"
#include "zarto/doc/core/part/Group.h"
#include "zarto/doc/core/part/RectPart.h"
#include "zarto/doc/core/style/GraphStyle.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/doc/core/tree/CorePage.h"
#include "zarto/sys/util/Errors.h"

using namespace zarto::doc::core;
using zarto::doc::supp::ZrtColor;
using zarto::test::RecordingContext;
using zarto::test::StubPage;
using zarto::test::TestPart;
using zarto::test::ViewChain;

namespace {

// A block that is not a part, clipping its children like a page does.
class Box : public BlockForm {
public:
    Box(double x, double y, double x2, double y2, bool clips = false) : clips_(clips) {
        setChildren(makeRef<zarto::doc::core::ManyComposite>());
        boundary(makeRef<RectBoundary>(this, x, y, x2, y2));
    }
    bool clipChild() const override { return clips_; }
    void paintSelf(zarto::sys::central::AbsGraphicContext& gc, const RectDouble&) override {
        static_cast<RecordingContext&>(gc).note("paintSelf box");
    }
    Ref<CoreComponent> newClone() const override { return makeRef<Box>(0, 0, 0, 0); }

private:
    bool clips_;
};

std::vector<std::string> without(const std::vector<std::string>& calls, const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& c : calls)
        if (c.rfind(prefix, 0) != 0) out.push_back(c);
    return out;
}

}  // namespace

TEST(BlockPaint, OutsideTheClipNothingIsDrawnAndTheContextIsUnchanged) {
    for (double rotation : {0.0, 30.0}) {
        auto part = makeRef<TestPart>(100, 100, 120, 120, "far");
        part->rotation(rotation);
        auto child = makeRef<TestPart>(1, 1, 5, 5, "child");
        part->holdChildren();
        part->add(child);
        RecordingContext gc;
        part->paint(gc, RectDouble(0, 0, 50, 50));
        EXPECT_TRUE(gc.callsStarting("paintSelf").empty()) << rotation;
        EXPECT_TRUE(gc.callsStarting("pushClip").empty());
        EXPECT_TRUE(gc.callsStarting("setTransformChild").empty());
        // A rotated block pushes its rotation first and takes it off again.
        EXPECT_EQ(gc.callsStarting("setPartRotation").size(), gc.callsStarting("popPartRotation").size());
        EXPECT_EQ(gc.rotationDepth(), 0);
        EXPECT_EQ(gc.stack().top(), 0);
        EXPECT_EQ(gc.calls.size(), rotation == 0.0 ? 0u : 2u);
    }
}

TEST(BlockPaint, ChildrenArePaintedInsideTheInnerRectangleWithNestedClips) {
    auto outer = makeRef<Box>(0, 0, 200, 200, true);
    auto inner = makeRef<Box>(10, 10, 100, 100, true);
    auto leaf = makeRef<TestPart>(5, 5, 20, 20, "leaf");
    outer->add(inner);
    inner->add(leaf);
    RecordingContext gc;
    outer->paint(gc, RectDouble(0, 0, 500, 500));
    EXPECT_EQ(gc.calls, (std::vector<std::string>{"paintSelf box", "pushClip Box", "setTransformChild Box",
                                                  "paintSelf box", "pushClip Box", "setTransformChild Box",
                                                  "paintSelf leaf", "resetTransformChild Box", "popClip Box",
                                                  "resetTransformChild Box", "popClip Box"}));
    EXPECT_TRUE(gc.clips.empty());
    EXPECT_EQ(gc.stack().top(), 0);
}

// A box over a list of a given kind.
class ListBox : public Box {
public:
    explicit ListBox(Ref<CoreComposite> list) : Box(0, 0, 200, 200) { setChildren(std::move(list)); }
};

// Every kind of list is walked alike: its composites painted in order, a
// node of no composite kind passed by.
TEST(BlockPaint, EveryKindOfListPaintsItsCompositesInOrderAndPassesOtherNodesBy) {
    struct Case {
        const char* kind;
        Ref<CoreComposite> list;
        std::vector<std::string> labels;
    };
    Case cases[] = {
        {"many", makeRef<ManyComposite>(), {"a", "-", "b", "c"}},
        {"many, empty", makeRef<ManyComposite>(), {}},
        {"many, no composite", makeRef<ManyComposite>(), {"-"}},
        {"active", makeRef<ActiveComposite>(), {"a", "-", "b"}},
        {"one", makeRef<OneComposite>(), {"a"}},
        {"one, no composite", makeRef<OneComposite>(), {"-"}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.kind);
        auto box = makeRef<ListBox>(c.list);
        std::vector<std::string> expected = {"paintSelf box", "setTransformChild ListBox"};
        for (const std::string& label : c.labels) {
            if (label == "-") {
                c.list->add(makeRef<zarto::test::PlainNode>());
                continue;
            }
            auto part = makeRef<TestPart>(5, 5, 20, 20, label);
            c.list->add(part);
            part->parent(box.get());
            // A part that holds no list places no level of its own.
            expected.push_back("paintSelf " + label);
        }
        expected.push_back("resetTransformChild ListBox");
        RecordingContext gc;
        box->paint(gc, RectDouble(0, 0, 500, 500));
        EXPECT_EQ(gc.calls, expected);
        EXPECT_EQ(gc.stack().top(), 0);
    }
}

// A box whose paint takes it out of its parent: what painting must never do.
class LeavingBox : public Box {
public:
    using Box::Box;
    void paintSelf(zarto::sys::central::AbsGraphicContext&, const RectDouble&) override {
        parentBlock()->children().remove(this);
    }
};

// Painting walks the children without holding them; a debug build holds them
// and reports a paint that changed a list it walks.
TEST(BlockPaint, ADebugBuildReportsAPaintThatChangesTheTree) {
#ifdef NDEBUG
    GTEST_SKIP() << "the check is made in debug builds only";
#endif
    auto outer = makeRef<Box>(0, 0, 200, 200);
    outer->add(makeRef<LeavingBox>(10, 10, 100, 100));
    outer->add(makeRef<Box>(20, 20, 50, 50));
    RecordingContext gc;
    EXPECT_THROW(outer->paint(gc, RectDouble(0, 0, 500, 500)), zarto::sys::util::ConcurrentModification);
    EXPECT_EQ(outer->children().count(), 1);
}

// A box that notes the clip its paint is handed (in thousandths).
class ClipNotingBox : public Box {
public:
    using Box::Box;
    void paintSelf(zarto::sys::central::AbsGraphicContext& gc, const RectDouble& clip) override {
        // Whole numbers here; any fraction would show as a mismatch.
        auto n = [](double v) { return std::to_string(std::lround(v * 1000)); };
        static_cast<RecordingContext&>(gc).note("clip " + n(clip.x) + " " + n(clip.y) + " " + n(clip.x2) + " " +
                                                n(clip.y2));
    }
};

TEST(BlockPaint, CornersGivenTheOtherWayRoundOrMirroredPaintInTheSameClip) {
    struct Case {
        const char* name;
        double x, y, x2, y2;
        double mirror;  // the display scale of the context's stack
    };
    const Case cases[] = {
        {"in order", 10, 20, 60, 80, 1.0},
        {"the other way round", 60, 80, 10, 20, 1.0},
        {"mirrored", -10, -20, -60, -80, -1.0},
    };
    for (const Case& c : cases) {
        auto box = makeRef<ClipNotingBox>(c.x, c.y, c.x2, c.y2);
        box->add(makeRef<ClipNotingBox>(-1000, -1000, 1000, 1000));
        RecordingContext gc;
        gc.stack().scalePre(c.mirror);
        box->paint(gc, RectDouble(0, 0, 40, 500));
        // The box from (10, 20) to (60, 80) cut at x = 40, its child inside it.
        ASSERT_EQ(gc.callsStarting("clip").size(), 2u) << c.name;
        EXPECT_EQ(gc.callsStarting("clip")[0], "clip 10000 20000 40000 80000") << c.name;
        EXPECT_EQ(gc.callsStarting("clip")[1], "clip 10000 20000 40000 80000") << c.name;
    }
}

TEST(BlockPaint, OutlineToggleWidensPartsOnly) {
    // Both end 0.5 units before the clip begins (the page lies at (9, 9)).
    auto page = makeRef<StubPage>(0, 0, 100, 100);
    auto part = makeRef<TestPart>(0, 0, 9.5, 9.5, "part");
    page->add(part);
    auto box = makeRef<Box>(0, 0, 9.5, 9.5);
    const RectDouble clip(10, 10, 50, 50);
    for (bool outline : {false, true}) {
        RecordingContext gc;
        gc.outline(outline);
        part->paint(gc, clip);
        box->paint(gc, clip);
        EXPECT_EQ(gc.callsStarting("paintSelf part").size(), outline ? 1u : 0u);
        EXPECT_TRUE(gc.callsStarting("paintSelf box").empty());
    }
}

TEST(BlockPaint, RotatedPartWhoseInsideMissesTheClipPaintsOnlyItself) {
    // A boundary whose inside lies 3 units in from its outside, as a thick
    // outline makes it.
    class InsetBoundary : public RectBoundary {
    public:
        using RectBoundary::RectBoundary;
        RectDouble rectInnerNormDispStacked(const Transform& t, const MatrixStack& s) const override {
            const RectDouble o = rectOuterNormDispStacked(t, s);
            return RectDouble(o.x + 3, o.y + 3, o.x2 - 3, o.y2 - 3);
        }
        // Painting asks for both at once, as of a frame.
        InnerAndOuterRectPair rectInnerAndOuterNormDisp(const Transform& t, const MatrixStack& s) const override {
            return {RectEdges(rectInnerNormDispStacked(t, s)), RectEdges(rectOuterNormDispStacked(t, s))};
        }
    };
    auto part = makeRef<TestPart>(0, 0, 100, 10, "bar");
    part->boundary(makeRef<InsetBoundary>(part.get(), 0, 0, 100, 10));
    part->rotation(90);
    part->holdChildren();
    part->add(makeRef<TestPart>(1, 1, 2, 2, "child"));
    RecordingContext gc;
    // Turned about (50, 5): the outside covers x 45..55, the inside x 48..52.
    part->paint(gc, RectDouble(45.5, 20, 47.5, 40));
    EXPECT_EQ(gc.callsStarting("paintSelf bar").size(), 1u);
    EXPECT_TRUE(gc.callsStarting("paintSelf child").empty());
    EXPECT_EQ(gc.callsStarting("setPartRotation").size(), 1u);
    EXPECT_EQ(gc.rotationDepth(), 0);
}

TEST(BlockPaint, RotationIsTakenOffBeforeTheClip) {
    // A rotated part that clips its children: the canvas restores its clip
    // after the rotation is gone, so siblings painted next are unrotated.
    class ClipPart : public TestPart {
    public:
        using TestPart::TestPart;
        bool clipChild() const override { return true; }
    };
    auto part = makeRef<ClipPart>(0, 0, 40, 40, "turned");
    part->rotation(45);
    part->holdChildren();
    part->add(makeRef<TestPart>(10, 10, 20, 20, "child"));
    RecordingContext gc;
    part->paint(gc, RectDouble(-100, -100, 200, 200));
    const auto calls = without(gc.calls, "setTransformChild");
    ASSERT_GE(calls.size(), 4u);
    EXPECT_EQ(calls.front(), "setPartRotation");
    EXPECT_EQ(calls[calls.size() - 2], "popPartRotation");
    EXPECT_EQ(calls.back(), "popClip ClipPart");
    EXPECT_EQ(gc.rotationDepth(), 0);
}

TEST(BlockRepaint, ShownBlocksSendTheirRoundedOuterRectangle) {
    ViewChain chain;  // zoom 1: display = view form coordinates
    auto part = makeRef<TestPart>(1.5, -11.5, 20, 30);
    chain.page->add(part);
    part->repaint();
    ASSERT_EQ(chain.panel->repaints.size(), 1u);
    // The page lies at (9, 9) in its frame at (0, 0): 10.5 -> 11, -2.5 -> -2.
    const RectDouble& r = chain.panel->repaints[0];
    EXPECT_EQ(r.x, 11);
    EXPECT_EQ(r.y, -2);
    EXPECT_EQ(r.x2, 29);
    EXPECT_EQ(r.y2, 39);

    part->repaint(RectDouble(0.4, 0.6, 10.5, 20.49));
    const RectDouble& q = chain.panel->repaints.back();
    EXPECT_EQ(q.x, 0);
    EXPECT_EQ(q.y, 1);
    EXPECT_EQ(q.x2, 11);
    EXPECT_EQ(q.y2, 20);
    EXPECT_EQ(q.w, 11);
    EXPECT_EQ(q.h, 19);

    auto loose = makeRef<TestPart>(0, 0, 10, 10);
    loose->repaint();
    loose->repaint(RectDouble(0, 0, 5, 5));
    EXPECT_EQ(chain.panel->repaints.size(), 2u);
}

TEST(BlockGeometry, FillColourAlphaFromOpacity) {
    struct Faded : Box {
        Faded(double o) : Box(0, 0, 1, 1), o_(o) {}
        double opacity() const override { return o_; }
        double o_;
    };
    const struct {
        double opacity;
        int alpha;
    } cases[] = {{1.0, 255}, {0.5, 127}, {0.0, 0}, {1.5, 255}, {NAN, 0}, {-3, 0}};
    for (const auto& c : cases) {
        auto b = makeRef<Faded>(c.opacity);
        auto color = b->fillColorAlpha();
        ASSERT_TRUE(color.has_value());
        EXPECT_EQ(color->red(), 220);
        EXPECT_EQ(color->alpha(), c.alpha) << c.opacity;
    }
}

TEST(BlockGeometry, MiddlesTouchBandAndPageStack) {
    ViewChain chain;
    auto part = makeRef<TestPart>(10, 10, 30, 50);
    chain.page->add(part);
    EXPECT_EQ(part->xMid(), 20);
    EXPECT_EQ(part->yMid(), 30);

    // Display: the page's (9, 9) offset applies; a plain boundary has equal
    // inner and outer rectangles, so only the outset band touches.
    MatrixStack s = part->stackDispYesRotation();
    const Transform& t = part->tranDisp();
    EXPECT_FALSE(part->touchesDisp(t, s, 30, 30, 0, 0));
    EXPECT_TRUE(part->touchesDisp(t, s, 17, 30, 0, 6));
    EXPECT_FALSE(part->touchesDisp(t, s, 12, 30, 0, 6));
    EXPECT_FALSE(part->touchesDisp(t, s, 30, 30, 0, 6));
    EXPECT_TRUE(part->containsDisp(30, 30));
    // The inverse maps the display point into the frame of the part's boundary.
    EXPECT_TRUE(part->containsInverseForm(t, s, 30, 30));
    EXPECT_FALSE(part->containsInverseForm(t, s, 15, 30));

    // A part directly on a page adds nothing for the page.
    MatrixStack p = part->stackPage();
    EXPECT_EQ(p.top(), 0);
    auto inner = makeRef<TestPart>(1, 2, 3, 4);
    part->holdChildren();
    part->add(inner);
    MatrixStack q = inner->stackPage();
    const PointDouble o = q.point(0, 0);
    EXPECT_EQ(o.x(), 10);
    EXPECT_EQ(o.y(), 10);
}

TEST(BlockClone, CloneOwnsADeepCopyOfTheBoundary) {
    auto part = makeRef<TestPart>(1, 2, 3, 4);
    auto copy = cloneOf(*part);
    EXPECT_NE(&copy->boundary(), &part->boundary());
    EXPECT_EQ(copy->boundary().parent(), copy.get());
    EXPECT_NE(copy->boundary().rect().get(), part->boundary().rect().get());
    EXPECT_EQ(copy->boundary().x2(), 3);
    part->boundary().x2(9);
    EXPECT_EQ(copy->boundary().x2(), 3);
}

TEST(BlockClone, PostSerializeRelinksTheBoundary) {
    auto part = makeRef<TestPart>(1, 2, 3, 4);
    const int32_t id = part->boundary().oid();
    part->boundary().parent(nullptr);
    part->postSerialize();
    EXPECT_EQ(part->boundary().parent(), part.get());
    EXPECT_EQ(part->boundary().oid(), id + 100000000);
}

// A page of shapes repainted in a small area: those that reach into it are
// painted, a thick line or a rotation counted too, and those wholly outside
// are not (with the outline on, those a pixel away are).
TEST(BlockPaint, AListPassesByOnlyThePartsThatSurelyPaintNothingInTheClip) {
    struct Case {
        const char* name;
        RectDouble rect;  // page units, here display pixels too
        double line;
        double rotation;
        bool painted;
        bool paintedInOutline;
    };
    const Case cases[] = {
        {"inside", {120, 120, 140, 140}, 1, 0, true, true},
        {"across the left edge", {80, 120, 110, 140}, 1, 0, true, true},
        {"its line's half reaching in", {90, 121, 99.6, 140}, 1, 0, true, true},
        {"a pixel short of it", {90, 122, 99, 140}, 1, 0, false, true},
        {"a thick line reaching in", {70, 120, 95, 140}, 20, 0, true, true},
        {"below it", {120, 201, 140, 240}, 1, 0, false, true},
        {"far away", {500, 500, 520, 520}, 1, 0, false, false},
        {"tall, turned into it", {80, 100, 90, 180}, 1, 45, true, true},
    };
    auto page = makeRef<StubPage>(0, 0, 1000, 1000);
    for (const Case& c : cases) {
        Ref<RectPart> part = RectPart::brandNew(c.rect.x, c.rect.y, c.rect.x2, c.rect.y2);
        part->graphStyle(GraphStyle::newGraphStyle(ZrtColor(0, 0, 0, 255), ZrtColor(0, 0, 0, 255), c.line, 1.0));
        part->rotation(c.rotation);
        page->add(part);
    }
    for (bool outline : {false, true}) {
        RecordingContext gc;
        gc.outline(outline);
        page->paint(gc, RectDouble(100, 100, 200, 200));
        // Each painted shape fills its own rectangle.
        for (const Case& c : cases) {
            bool filled = false;
            for (const auto& f : gc.formFills)
                filled = filled || (f.first.x == c.rect.x && f.first.y == c.rect.y && f.first.x2 == c.rect.x2);
            EXPECT_EQ(filled, outline ? c.paintedInOutline : c.painted) << c.name << ", outline " << outline;
        }
    }
}

// A real page keeps its parts' boxes from one paint to the next. After each
// edit, its repaint of a small area must paint what its parts paint when each
// is asked on its own (no part passed by), and the number of parts painted
// is written by hand. The page is painted once before the edit, so that
// the edit meets kept boxes.
TEST(BlockPaint, APagesKeptPartBoxesFollowEveryEditOfItsParts) {
    struct Scene {
        Ref<CoreBook> book = CoreBook::brandNew();
        Ref<CoreBook> thickBook = CoreBook::brandNew();
        CorePage* page = nullptr;
        Ref<RectPart> subject;
        Ref<RectPart> spare = RectPart::brandNew(150, 150, 170, 170);  // never on the page at first
        Ref<RectDouble> held;
        Ref<RectPart> far;  // the page's part at 500..520
    };
    const auto thick = [](double line) {
        return GraphStyle::newGraphStyle(ZrtColor(0, 0, 0, 255), ZrtColor(0, 0, 0, 255), line, 1.0);
    };
    struct Case {
        const char* name;
        RectDouble subject;                  // page units; the clip is 100..200 both ways
        bool inheritsLine;                   // the subject's line is its book's (2 units)
        bool grouped;                        // the subject is the one member of a group on the page
        std::function<void(Scene&)> before;  // before the first paint
        std::function<void(Scene&)> edit;
        int painted;  // parts painted in the clip, the one always inside among them
    };
    const RectDouble left(40, 120, 60, 140), near(70, 120, 95, 140), inside(120, 150, 140, 170);
    const Case cases[] = {
        {"moved into it", left, false, false, {}, [](Scene& s) { s.subject->boundary().moveBy(70, 0); }, 2},
        {"moved out of it", inside, false, false, {}, [](Scene& s) { s.subject->boundary().moveBy(300, 0); }, 1},
        {"a corner dragged into it", left, false, false, {}, [](Scene& s) { s.subject->boundary().x2(110); }, 2},
        {"moved into it, then another part's corners moved into it",
         left,
         false,
         false,
         {},
         [](Scene& s) {
             s.subject->boundary().moveBy(70, 0);
             s.far->boundary().moveBy(-350, -350);
         },
         3},
        {"another part's corners moved, the page painted, then it moved into it",
         left,
         false,
         false,
         {},
         [](Scene& s) {
             s.far->boundary().moveBy(10, 0);
             RecordingContext between;
             s.page->paint(between, RectDouble(0, 0, 1000, 1000));
             s.subject->boundary().x2(110);
         },
         2},
        {"widened into it", left, false, false, {}, [](Scene& s) { s.subject->boundary().w(80); }, 2},
        {"given the corners of another part",
         left,
         false,
         false,
         {},
         [](Scene& s) { s.subject->boundary().copyValuesFrom(s.spare->boundary()); },
         2},
        {"turned into it", {80, 100, 90, 180}, false, false, {}, [](Scene& s) { s.subject->rotation(45); }, 2},
        {"its own line thickened", near, false, false, {}, [&thick](Scene& s) { s.subject->graphStyle(thick(20)); }, 2},
        {"its book's line thickened", near, true, false, {}, [&thick](Scene& s) { s.book->graphStyle(thick(20)); }, 2},
        {"its page moved to a book of thick lines",
         near,
         true,
         false,
         {},
         [](Scene& s) { s.page->book(s.thickBook.get()); },
         2},
        {"written through its live rectangle",
         left,
         false,
         false,
         {},
         [](Scene& s) {
             s.subject->rect()->x2 = 110;
             s.subject->rect()->w = 70;
         },
         2},
        {"written through a rectangle held since before", left, false, false,
         [](Scene& s) { s.held = s.subject->rect(); },
         [](Scene& s) {
             s.held->x = 130;
             s.held->x2 = 150;
         },
         2},
        // A group not given a rectangle of its own takes its members' corner as
        // its origin: the member at 20..30 paints at 40..50, moved, at 100..110.
        {"a member of a group moved into it",
         {20, 60, 30, 70},
         false,
         true,
         {},
         [](Scene& s) { s.subject->boundary().moveBy(30, 0); },
         2},
        {"deleted", inside, false, false, {}, [](Scene& s) { s.page->remove(s.subject.get()); }, 1},
        {"deleted and put back",
         inside,
         false,
         false,
         {},
         [](Scene& s) {
             s.page->remove(s.subject.get());
             s.page->add(s.subject);
         },
         2},
        {"replaced by a part made before",
         left,
         false,
         false,
         {},
         [](Scene& s) {
             s.page->remove(s.subject.get());
             s.page->add(s.spare);
         },
         2},
        {"brought in front of the others",
         inside,
         false,
         false,
         {},
         [](Scene& s) { s.page->children().moveTo(0, s.subject); },
         2},
        {"a new part added in it",
         left,
         false,
         false,
         {},
         [](Scene& s) { s.page->add(RectPart::brandNew(160, 110, 180, 130)); },
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene s;
        s.thickBook->graphStyle(thick(20));
        s.page = &s.book->addNewPage();
        for (const RectDouble& r : {RectDouble(120, 120, 140, 140), RectDouble(500, 500, 520, 520)}) {
            Ref<RectPart> p = RectPart::brandNew(r.x, r.y, r.x2, r.y2);
            p->graphStyle(thick(1));
            s.page->add(p);
            s.far = p;
        }
        s.subject = RectPart::brandNew(c.subject.x, c.subject.y, c.subject.x2, c.subject.y2);
        if (!c.inheritsLine) s.subject->graphStyle(thick(1));
        if (c.grouped) {
            Ref<Group> group = Group::brandNew();
            group->add(s.subject);
            s.page->add(group);
        } else {
            s.page->add(s.subject);
        }
        if (c.before) c.before(s);
        // The page's children lie half a page gap in; the clip is 100..200 in theirs.
        const double g = s.page->boundary().x();
        const RectDouble clip(g + 100, g + 100, g + 200, g + 200);
        RecordingContext first;
        s.page->paint(first, clip);
        c.edit(s);

        RecordingContext gc;
        s.page->paint(gc, clip);
        RecordingContext each;
        each.setTransformChild(*s.page);
        s.page->children().forEach([&each, &clip](Node& n) {
            if (DocComposite* p = compositeOf(n)) p->paint(each, clip);
        });
        // Every row is tried, whichever fails.
        EXPECT_EQ(gc.formFills.size(), each.formFills.size());
        for (size_t i = 0; i < std::min(gc.formFills.size(), each.formFills.size()); ++i)
            EXPECT_EQ(gc.formFills[i].first.rectString(), each.formFills[i].first.rectString()) << i;
        EXPECT_EQ(gc.frames.size(), each.frames.size());
        EXPECT_EQ(static_cast<int>(gc.formFills.size()), c.painted);
    }
}
