#include "zarto/doc/core/tree/CorePage.h"

#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "support/AllocationCounter.h"
#include "support/BlockExpect.h"
#include "support/RecordingContext.h"
#include "support/ViewStandIns.h"
#include "zarto/doc/core/container/ManyComposite.h"
#include "zarto/doc/core/geom/FrameBoundary.h"
#include "zarto/doc/core/text/VisibleToken.h"
#include "zarto/doc/core/tree/CoreBook.h"

using namespace zarto::doc::core;
using zarto::doc::supp::ZrtColor;
using zarto::test::RecordingContext;
using zarto::test::StubFrame;
using zarto::test::TestPart;

namespace {

const ZrtColor kWhite(255, 255, 255, 255);
const ZrtColor kBlack(0, 0, 0, 255);

struct BookPage {
    Ref<CoreBook> book = CoreBook::brandNew();
    CorePage& page = book->addNewPage();
};

// A part with an outline that paints like a rectangle part: its fill, then its frame.
class Framed : public Part {
public:
    Framed(double x, double y, double x2, double y2) {
        boundary(makeRef<FrameBoundary>(this, makeRef<RectBoundary>(this, x, y, x2, y2)));
        graphStyle(GraphStyle::nullStyle());
    }
    std::string_view idPrefix() const override { return "rect"; }
    void paintSelf(zarto::sys::central::AbsGraphicContext& gc, const RectDouble& clip) override {
        clear(gc);
        static_cast<FrameBoundary&>(boundary()).paintSelf(gc, clip, *lineColorPartInherited());
    }
    Ref<CoreComponent> newClone() const override { return makeRef<Framed>(0, 0, 0, 0); }
};

// A part whose own paint paints the parts it is given, wherever they are:
// they are painted inside its page's walk without being that page's parts.
class PaintsOthers : public Part {
public:
    PaintsOthers() { boundary(makeRef<RectBoundary>(this, 0, 0, 50, 50)); }
    std::vector<Part*> others;
    std::string_view idPrefix() const override { return "rect"; }
    void paintSelf(zarto::sys::central::AbsGraphicContext& gc, const RectDouble& clip) override {
        for (Part* p : others) p->paint(gc, clip);
    }
    Ref<CoreComponent> newClone() const override { return makeRef<PaintsOthers>(); }
};

// Counts the reflows a page hands to it.
class CountingCell : public Cell {
public:
    int reflows = 0;
    void shift33(zarto::doc::core::TwoTokenRef* s) override {
        ++reflows;
        Cell::shift33(s);
    }
};

}  // namespace

TEST(CorePage, ExtentComesFromTheBookOnEveryRead) {
    BookPage bp;
    const Boundary& b = bp.page.boundary();
    EXPECT_EQ(b.x(), 9);
    EXPECT_EQ(b.y(), 9);
    EXPECT_EQ(b.x2(), 621);
    EXPECT_EQ(b.y2(), 801);
    RectBoundary copy;
    copy.copyValuesFrom(b);
    EXPECT_EQ(copy.x2(), 621);
    auto r1 = b.rect();
    auto r2 = b.rect();
    EXPECT_NE(r1.get(), r2.get());
    Boundary& writable = bp.page.boundary();
    writable.xMid(100.0);
    writable.moveBy(5, 5);
    EXPECT_EQ(b.x(), 9);

    bp.book->pageSizeStyle = AbsPageSizeStyle::newPageSizeStyle("Letter", "8.5 X 11", 1, 612, 792);
    bp.book->bookStyle = BookStyle::newBookStyle(1, "horz", 5, 20.0);
    EXPECT_EQ(b.x(), 10);
    EXPECT_EQ(b.x2(), 802);
    EXPECT_EQ(b.y2(), 622);
}

TEST(CorePage, BackgroundFromThePageOrItsBook) {
    BookPage bp;
    EXPECT_EQ(bp.page.fillColorPage(), kWhite);
    EXPECT_EQ(bp.page.opacityPage(), 1.0);
    EXPECT_TRUE(bp.page.fillColorPageSet().singleValue()->isUndefined());

    bp.page.graphPageStyle(GraphStyle::newGraphStyle(ZrtColor(10, 200, 30, 255), std::nullopt, -88.0, 0.0));
    EXPECT_EQ(bp.page.fillColorPage(), ZrtColor(10, 200, 30, 255));
    EXPECT_EQ(bp.page.opacityPage(), 0.0);  // 0.0 is a set value
    EXPECT_EQ(bp.page.opacityPageSet().singleValue()->number(), 0.0);

    bp.page.graphPageStyle(GraphStyle::nullStyle());
    bp.page.shadow(true);
    EXPECT_EQ(bp.page.fillColorPage(), ZrtColor(204, 204, 204, 255));
    bp.page.graphPageStyle(GraphStyle::newGraphStyle(std::nullopt, std::nullopt, -88.0, 0.3));
    EXPECT_EQ(bp.page.opacityPage(), 1.0);
}

TEST(CorePage, ValuesABookLeavesOutFallBackOnTheDefaults) {
    // A document may leave the colours out of a book's styles.
    BookPage bp;
    auto bare = GraphStyle::newGraphStyle(std::nullopt, std::nullopt, 1.0, 1.0);
    bp.book->graphPageStyle(bare);
    bp.book->graphStyle(bare);
    EXPECT_EQ(bp.page.fillColorPage(), kWhite);
    auto part = makeRef<TestPart>();
    part->graphStyle(GraphStyle::nullStyle());
    bp.page.add(part);
    EXPECT_EQ(part->fillColorPartInherited(), kWhite);
    EXPECT_EQ(part->lineColorPartInherited(), kBlack);
    EXPECT_EQ(part->lineThicknessPartInherited(), 1.0);

    auto loose = CorePage::brandNew();  // in no book
    EXPECT_EQ(loose->fillColorPage(), kWhite);
    EXPECT_EQ(loose->opacityPage(), 1.0);
    EXPECT_EQ(loose->lineThicknessPartInherited(), 2.0);
    EXPECT_EQ(loose->boundary().x2(), 621);
}

// The values a part is painted with, from one look at the styles: the same
// answers as the single queries, own value first, then the book's, then the
// defaults of a new book, in a book and in none.
TEST(CorePage, PaintValuesComeFromTheOwnStyleThenTheBookThenTheDefaults) {
    const ZrtColor red(200, 10, 10, 255);
    const ZrtColor blue(10, 10, 200, 128);
    const ZrtColor green(10, 200, 10, 255);
    struct Case {
        const char* name;
        Ref<const GraphStyle> own;
        Ref<const GraphStyle> book;  // none: the part is in no book
        std::optional<ZrtColor> fill, line;
        double opacity;
    };
    const Case cases[] = {
        {"all own", GraphStyle::newGraphStyle(red, blue, 3.0, 0.25), GraphStyle::newGraphStyle(green, green, 1.0, 0.5),
         red, blue, 0.25},
        {"none own", GraphStyle::nullStyle(), GraphStyle::newGraphStyle(green, red, 1.0, 0.5), green, red, 0.5},
        {"fill own", GraphStyle::newGraphStyle(blue, std::nullopt, -88.0, -55.0),
         GraphStyle::newGraphStyle(green, red, 1.0, 0.0), blue, red, 0.0},
        {"book without colours", GraphStyle::newGraphStyle(std::nullopt, std::nullopt, -88.0, 0.75),
         GraphStyle::newGraphStyle(std::nullopt, std::nullopt, 1.0, 1.0), kWhite, kBlack, 0.75},
        {"no book", GraphStyle::nullStyle(), nullptr, kWhite, kBlack, 1.0},
    };
    for (const Case& c : cases) {
        BookPage bp;
        auto part = makeRef<TestPart>();
        part->graphStyle(c.own);
        if (c.book) {
            bp.book->graphStyle(c.book);
            bp.page.add(part);
        }
        const Part::PaintValues v = part->paintValuesInherited();
        EXPECT_EQ(v.fill, c.fill) << c.name;
        EXPECT_EQ(v.line, c.line) << c.name;
        EXPECT_EQ(v.opacity, c.opacity) << c.name;
        EXPECT_EQ(v.fill, part->fillColorPartInherited()) << c.name;
        EXPECT_EQ(v.line, part->lineColorPartInherited()) << c.name;
        EXPECT_EQ(v.opacity, part->opacityPartInherited()) << c.name;
    }
}

TEST(CorePage, PartsInheritFromTheBook) {
    BookPage bp;
    auto part = makeRef<TestPart>();
    part->graphStyle(GraphStyle::nullStyle());
    bp.page.add(part);
    EXPECT_EQ(part->fillColorPartInherited(), kWhite);
    EXPECT_EQ(part->lineColorPartInherited(), kBlack);
    EXPECT_EQ(part->lineThicknessPartInherited(), 2.0);
    EXPECT_EQ(part->opacityPartInherited(), 1.0);
    EXPECT_EQ(part->fillColorAlpha()->alpha(), 255);

    const struct {
        double opacity;
        int alpha;
    } cases[] = {{0.5, 127}, {0.0, 0}, {1.0, 255}, {1.5, 255}, {-0.001, 0}};
    for (const auto& c : cases) {
        part->graphStyle(GraphStyle::newGraphStyle(std::nullopt, std::nullopt, 0.0, c.opacity));
        EXPECT_EQ(part->fillColorAlpha()->alpha(), c.alpha) << c.opacity;
        EXPECT_EQ(part->opacityPartInherited(), c.opacity);  // the stored value stays as it is
        EXPECT_EQ(part->lineThicknessPartInherited(), 0.0);  // 0.0 is used, only -88.0 falls back
    }
}

TEST(CorePage, CloneKeepsNumberStyleAndPartOrderButNoBook) {
    BookPage bp;
    bp.book->addNewPage();
    CorePage& page = bp.book->pageFrameAt(1);
    page.graphPageStyle(GraphStyle::frameStyle());
    auto a = makeRef<TestPart>(0, 0, 1, 1, "a");
    auto b = makeRef<TestPart>(0, 0, 1, 1, "b");
    page.add(a);
    page.add(b);
    auto copy = cloneOf(page);
    EXPECT_EQ(copy->zOrder(), 1);
    EXPECT_EQ(copy->graphStyle().get(), GraphStyle::frameStyle().get());
    EXPECT_EQ(copy->book(), nullptr);
    EXPECT_FALSE(copy->shadow());
    ASSERT_EQ(copy->children().count(), 2);
    auto* ca = dynamic_cast<TestPart*>(copy->children().get(0).get());
    auto* cb = dynamic_cast<TestPart*>(copy->children().get(1).get());
    ASSERT_TRUE(ca && cb);
    EXPECT_EQ(ca->name, "a");
    EXPECT_EQ(cb->name, "b");
    EXPECT_EQ(ca->zOrder(), 1);
    EXPECT_EQ(cb->zOrder(), 2);
    EXPECT_EQ(ca->parent(), copy.get());
    EXPECT_NE(ca, a.get());
}

TEST(CorePage, ReflowsCellsDirectlyOnThePageOnly) {
    BookPage bp;
    auto onPage = makeRef<CountingCell>();
    auto inGroup = makeRef<CountingCell>();
    auto group = makeRef<TestPart>();
    group->holdChildren();
    group->add(inGroup);
    bp.page.add(onPage);
    bp.page.add(group);
    bp.book->shift33(nullptr);
    EXPECT_EQ(onPage->reflows, 1);
    EXPECT_EQ(inGroup->reflows, 0);
}

TEST(CorePage, PaintingUsesInheritedValuesAndSkipsShadowPages) {
    BookPage bp;
    auto frame = makeRef<StubFrame>(0, 0, 640, 820);
    Ref<CorePage> page(&bp.page);
    frame->page(page);
    auto plain = makeRef<Framed>(10, 10, 110, 60);
    auto own = makeRef<Framed>(200, 10, 300, 60);
    own->graphStyle(GraphStyle::newGraphStyle(ZrtColor(0, 0, 255, 255), ZrtColor(255, 0, 0, 255), 4.0, 0.5));
    bp.page.add(plain);
    bp.page.add(own);

    RecordingContext gc;
    gc.setTransformChild(*frame);
    bp.page.paint(gc, RectDouble(0, 0, 1000, 1000));
    gc.resetTransformChild(*frame);
    ASSERT_EQ(gc.fillColors.size(), 2u);
    EXPECT_EQ(gc.fillColors[0], kWhite);
    EXPECT_EQ(gc.fillColors[1], ZrtColor(0, 0, 255, 127));
    ASSERT_EQ(gc.frames.size(), 2u);
    EXPECT_EQ(gc.frameColors[0], kBlack);
    EXPECT_EQ(gc.frames[0].second, 2.0);
    EXPECT_EQ(gc.frameColors[1], ZrtColor(255, 0, 0, 255));
    EXPECT_EQ(gc.frames[1].second, 4.0);
    // The page lies at (9, 9) in its frame: the first part's outline runs along (19, 19)-(119, 69).
    EXPECT_NEAR(gc.frames[0].first.x, 19, 1e-9);
    EXPECT_NEAR(gc.frames[0].first.y2, 69, 1e-9);

    bp.page.shadow(true);
    RecordingContext dark;
    bp.page.paint(dark, RectDouble(0, 0, 1000, 1000));
    EXPECT_TRUE(dark.calls.empty());
    frame->children().removeAll();
}

// A page's walk over its parts, asked without the page's own paint: the
// parts of a shadow page stay unpainted all the same, those of another page
// are painted, and a page that becomes or stops being a shadow page between
// walks is taken as it is at each walk.
TEST(CorePage, TheWalkOverAShadowPagesPartsPaintsNone) {
    BookPage bp;
    bp.page.add(makeRef<Framed>(10, 10, 110, 60));
    bp.page.add(makeRef<Framed>(200, 10, 300, 60));
    for (bool shadow : {false, true, false}) {
        SCOPED_TRACE(shadow ? "shadow" : "plain");
        bp.page.shadow(shadow);
        RecordingContext gc;
        bp.page.paintChildren(gc, RectDouble(0, 0, 1000, 1000));
        EXPECT_EQ(gc.fillColors.size(), shadow ? 0u : 2u);
        EXPECT_EQ(gc.frames.size(), shadow ? 0u : 2u);
    }
}

// The words' kept measures (widths, glyphs) go when anything they were
// measured under may have changed, and a view framing a page changes none
// of it: a page's text inherits through its own book.
TEST(CorePage, OnlyWhatTheTextInheritsThroughRenewsTheKeptMeasures) {
    BookPage bp;
    Ref<CoreBook> other = CoreBook::brandNew();
    auto frame = makeRef<TestPart>();
    auto part = makeRef<TestPart>();
    Node* home = bp.page.parent();
    struct Case {
        const char* name;
        std::function<void()> change;
        bool renews;
    };
    const Case cases[] = {
        {"a view frames the page", [&] { bp.page.parent(frame.get()); }, false},
        {"the frame lets it go", [&] { bp.page.parent(nullptr); }, false},
        {"the page joins another book", [&] { bp.page.book(other.get()); }, true},
        {"a part moves onto the page", [&] { part->parent(&bp.page); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const uint64_t before = VisibleToken::measureMark();
        c.change();
        EXPECT_EQ(VisibleToken::measureMark() != before, c.renews);
    }
    part->parent(nullptr);
    bp.page.book(bp.book.get());
    bp.page.parent(home);
}

TEST(BlockForm, PrintsItsRectanglesOnlyInsideABook) {
    auto loose = makeRef<TestPart>(0, 0, 1, 2);
    zarto::sys::util::TabbedStream none;
    loose->printBoundary(none);
    EXPECT_EQ(none.toString(), "");

    BookPage bp;
    auto part = makeRef<TestPart>(0, 0, 1, 2);
    bp.page.add(part);
    zarto::sys::util::TabbedStream s;
    part->printBoundary(s);
    EXPECT_EQ(s.toString(), "[" + RectDouble(0, 0, 1, 2).rectString() + "]");
}

// While a page paints its parts, a part painted from inside that walk takes
// its own page and book: one of another book's page, of a shadow page, in a
// group, or the walking page's own part painted a second time.
TEST(CorePage, APartPaintedInsideAnotherPagesWalkTakesItsOwnPageAndBook) {
    const ZrtColor green(0, 160, 0, 255);
    const ZrtColor grey(90, 90, 90, 255);
    const ZrtColor red(200, 0, 0, 255);
    BookPage walking;  // parts drawn with a grey line of 2 on white
    walking.book->graphStyle(GraphStyle::newGraphStyle(kWhite, grey, 2.0, 1.0));
    BookPage other;  // parts drawn with a red line of 3 on green
    other.book->graphStyle(GraphStyle::newGraphStyle(green, red, 3.0, 1.0));
    // A shadow page of the walking book.
    Ref<CorePage> darkPage = CorePage::brandNew();
    walking.book->add(darkPage);
    darkPage->shadow(true);

    auto onOther = makeRef<Framed>(10, 10, 20, 20);
    other.page.add(onOther);
    auto group = makeRef<TestPart>(0, 0, 100, 100, "group");
    group->graphStyle(GraphStyle::nullStyle());
    group->holdChildren();
    auto inGroup = makeRef<Framed>(30, 30, 40, 40);
    group->add(inGroup);
    other.page.add(group);
    auto onDark = makeRef<Framed>(10, 10, 20, 20);
    darkPage->add(onDark);
    auto sibling = makeRef<Framed>(30, 30, 45, 45);
    walking.page.add(sibling);

    struct Case {
        const char* name;
        Part* part;
        // Of the walking page's own part, then of the part painted inside.
        std::vector<ZrtColor> fills, lines;
        std::vector<double> widths;
    };
    const std::vector<Case> cases = {
        {"on another book's page", onOther.get(), {kWhite, green}, {grey, red}, {2.0, 3.0}},
        {"in a group on another book's page", inGroup.get(), {kWhite, green}, {grey, red}, {2.0, 3.0}},
        {"on a shadow page", onDark.get(), {kWhite}, {grey}, {2.0}},
        {"the walking page's own part", sibling.get(), {kWhite, kWhite}, {grey, grey}, {2.0, 2.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto painter = makeRef<PaintsOthers>();
        painter->others = {c.part};
        walking.page.add(painter);
        RecordingContext gc;
        walking.page.paint(gc, RectDouble(0, 0, 1000, 1000));
        EXPECT_EQ(gc.fillColors, c.fills);
        EXPECT_EQ(gc.frameColors, c.lines);
        std::vector<double> widths;
        for (const auto& f : gc.frames) widths.push_back(f.second);
        EXPECT_EQ(widths, c.widths);
        walking.page.remove(painter.get());
    }
}

// After its page's walk, a part painted alone asks its page and book as
// they are then.
TEST(CorePage, APartPaintedAloneAfterItsPagesWalkTakesItsPageAndBookAsTheyAreThen) {
    const ZrtColor blue(0, 0, 220, 255);
    BookPage bp;
    auto part = makeRef<Framed>(10, 10, 20, 20);
    part->graphStyle(GraphStyle::nullStyle());
    bp.page.add(part);
    RecordingContext walk;
    bp.page.paint(walk, RectDouble(0, 0, 1000, 1000));
    ASSERT_EQ(walk.frames.size(), 1u);
    EXPECT_EQ(walk.frames[0].second, 2.0);  // a new book's line

    bp.book->graphStyle(GraphStyle::newGraphStyle(kWhite, blue, 5.0, 1.0));
    RecordingContext alone;
    part->paint(alone, RectDouble(0, 0, 1000, 1000));
    ASSERT_EQ(alone.frames.size(), 1u);
    EXPECT_EQ(alone.frames[0].second, 5.0);
    EXPECT_EQ(alone.frameColors, std::vector<ZrtColor>{blue});

    bp.page.paint(walk, RectDouble(0, 0, 1000, 1000));
    bp.page.shadow(true);
    RecordingContext hidden;
    part->paint(hidden, RectDouble(0, 0, 1000, 1000));
    EXPECT_TRUE(hidden.calls.empty());
}

// A page, its list of parts with the list's array and its boundary are one
// heap block; the boundary, held past the page, reads the defaults of a page
// without a book.
TEST(CorePage, ItsListAndBoundaryShareItsBlockAndTheBoundaryOutlivesIt) {
    makeRef<CorePage>();  // the shared styles a page takes are made once
    Ref<CorePage> page;
    const size_t made = zarto::test::allocationsDuring([&] { page = makeRef<CorePage>(); });
    if (zarto::test::allocationCountingWorks()) {
        EXPECT_EQ(made, 1u);
    }
    Ref<Boundary> boundary = page->boundaryRef();
    zarto::test::expectInFrontOf(page.get(), {boundary.get(), &page->children()});
    page->add(makeRef<Framed>(1, 2, 30, 40));
    Ref<Node> part = page->children().first();
    page = nullptr;
    EXPECT_EQ(part->refCount(), 1);
    EXPECT_EQ(boundary->x(), 9);
    EXPECT_EQ(boundary->y(), 9);
    EXPECT_EQ(boundary->x2(), 621);
    EXPECT_EQ(boundary->y2(), 801);
}
