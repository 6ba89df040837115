#include "zarto/app/core/PageFrame.h"

#include <gtest/gtest.h>

#include "support/AppStandIns.h"
#include "support/RecordingContext.h"
#include "zarto/doc/core/geom/FrameBoundary.h"

using namespace zarto::app::core;
using namespace zarto::doc::core;
using zarto::doc::supp::ZrtColor;
using zarto::test::AppFixture;
using zarto::test::RecordingContext;

namespace {

// Display rectangles of a frame carry the frame boundary's 1e-11 nudge.
void expectNearRect(const RectDouble& r, double x, double y, double x2, double y2, const char* what) {
    EXPECT_NEAR(r.x, x, 1e-9) << what;
    EXPECT_NEAR(r.y, y, 1e-9) << what;
    EXPECT_NEAR(r.x2, x2, 1e-9) << what;
    EXPECT_NEAR(r.y2, y2, 1e-9) << what;
}

// Paints the one frame of a one-page view at the zoom, with the context's
// stack at the view's children as the block painting leaves it.
RecordingContext paintFrame(AppFixture& f, double zoom) {
    f.adapter->transform().zoom = zoom;
    f.adapter->transform().dpp = 1.0;
    PageView& v = f.pageView(1, 1, 1);
    RecordingContext gc(f.adapter->transform());
    gc.setTransformChild(*f.adapter);
    gc.setTransformChild(v);
    v.pageFrameAt(0).paintSelf(gc, RectDouble(0, 0, 1e6, 1e6));
    return gc;
}

}  // namespace

TEST(PageFrame, PageBackgroundAndTwoShadowStripsAtOnePixelPerPoint) {
    AppFixture f(1);
    RecordingContext gc = paintFrame(f, 1.0);
    ASSERT_EQ(gc.filled.size(), 3u);
    // The background is the page itself: a gap from the view's origin.
    expectNearRect(gc.filled[0], 18, 18, 630, 810, "background");
    EXPECT_EQ(gc.fillColors[0], ZrtColor(255, 255, 255, 255));
    // A quarter of the gap, 4.5, taken to 5 pixels; right strip then bottom strip.
    expectNearRect(gc.filled[1], 630, 23, 635, 815, "right strip");
    expectNearRect(gc.filled[2], 23, 810, 635, 815, "bottom strip");
    EXPECT_EQ(gc.fillColors[1], ZrtColor(160, 160, 160, 255));
    EXPECT_EQ(gc.fillColors[2], ZrtColor(160, 160, 160, 255));
}

TEST(PageFrame, WhenNoStripsArePainted) {
    struct Case {
        const char* what;
        int pages;
        double zoom;
        ZrtColor background;
    } cases[] = {
        {"shadow page", 0, 1.0, ZrtColor(220, 220, 220, 255)},
        {"g / 4 under one pixel", 1, 0.2, ZrtColor(255, 255, 255, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AppFixture f(c.pages);
        RecordingContext gc = paintFrame(f, c.zoom);
        ASSERT_EQ(gc.filled.size(), 1u);
        EXPECT_EQ(gc.fillColors[0], c.background);
    }
}

TEST(PageFrame, BackgroundTakesThePageColourAtItsOpacity) {
    AppFixture f(1);
    f.book->pageFrameAt(0).graphPageStyle(
        GraphStyle::newGraphStyle(ZrtColor(10, 20, 30, 255), std::nullopt, GraphStyle::UNSET_LINE_THICKNESS, 0.5));
    RecordingContext gc = paintFrame(f, 1.0);
    ASSERT_FALSE(gc.fillColors.empty());
    EXPECT_EQ(gc.fillColors[0], ZrtColor(10, 20, 30, 127));
}

TEST(PageFrame, FrameRectanglesAroundThePage) {
    AppFixture f(1);
    PageView& v = f.pageView(1, 1, 1);
    PageFrame& frame = v.pageFrameAt(0);
    EXPECT_EQ(frame.depth(), 3);
    EXPECT_EQ(frame.shortName(), "PageFrame");
    EXPECT_DOUBLE_EQ(frame.lineThicknessPartInherited(), 18.0);
    EXPECT_EQ(frame.graphStyle(), GraphStyle::frameStyle());
    const Transform& t = Transform::measureTransform();
    const MatrixStack s;
    // The outer rectangle is the cell; the inner one the page.
    expectNearRect(frame.boundary().rectOuterNormDispStacked(t, s), 0, 0, 648, 828, "outer");
    expectNearRect(frame.boundary().rectInnerNormDispStacked(t, s), 18, 18, 630, 810, "inner");
}

TEST(PageFrame, BoundaryAnswersThePagesBookOutsideAView) {
    AppFixture f(1);
    auto frame = makeRef<PageFrame>();
    frame->add(Ref<DocComposite>(&f.book->pageFrameAt(0)));
    auto* inner = dynamic_cast<PageFrameBoundary*>(static_cast<FrameBoundary&>(frame->boundary()).inner());
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->book(), f.book.get());
    EXPECT_EQ(inner->page(), &f.book->pageFrameAt(0));
    // Outside a view the frame stands at the view's origin.
    EXPECT_DOUBLE_EQ(frame->boundary().x(), 9);
    frame = nullptr;
    EXPECT_EQ(f.book->pageFrameAt(0).parent(), nullptr);
}

TEST(PageFrame, CloneHoldsACopyOfThePage) {
    AppFixture f(1);
    PageView& v = f.pageView(1, 1, 1);
    PageFrame& frame = v.pageFrameAt(0);
    Ref<PageFrame> copy = cloneOf(frame);
    ASSERT_NE(copy->page(), nullptr);
    EXPECT_NE(copy->page(), frame.page());
    EXPECT_EQ(copy->page()->parent(), copy.get());
    EXPECT_EQ(frame.page()->parent(), &frame);
    EXPECT_NE(&copy->boundary(), &frame.boundary());
    EXPECT_EQ(copy->boundary().parent(), copy.get());
}

TEST(PageFrame, APageShownAfterItsBookIsGoneHasNoBook) {
    Ref<CoreBook> book = CoreBook::brandNew();
    auto frame = makeRef<PageFrame>();
    frame->add(Ref<DocComposite>(&book->addNewPage()));
    book = nullptr;
    ASSERT_NE(frame->page(), nullptr);
    EXPECT_EQ(frame->page()->book(), nullptr);
    EXPECT_EQ(frame->book(), nullptr);
    // The layout falls back on the defaults of a new book.
    EXPECT_DOUBLE_EQ(frame->lineThicknessPartInherited(), 18.0);
    EXPECT_DOUBLE_EQ(frame->boundary().x2(), 612 + 18 + 9);
}

// A frame read within a stretch of fixed places keeps its place for that
// stretch only: the next stretch sees the page moved by a page taken out or
// put in before it, and by a change of the view's columns.
TEST(PageFrame, PlaceKeptForOneWalkOnly) {
    AppFixture f(4);
    f.columns(2);
    f.bookView();
    CorePage& last = f.book->pageFrameAt(3);
    auto* frame = dynamic_cast<PageFrame*>(last.parent());
    ASSERT_NE(frame, nullptr);
    auto expectPlace = [&](double x, double y, const char* what) {
        const FixedPlaceWalk walk;
        // Read twice in the walk: the kept place, then the one read afresh.
        for (int i = 0; i < 2; ++i) {
            EXPECT_DOUBLE_EQ(frame->boundary().x(), x) << what;
            EXPECT_DOUBLE_EQ(frame->boundary().y(), y) << what;
            EXPECT_DOUBLE_EQ(frame->boundary().x2(), x + 630) << what;
            EXPECT_DOUBLE_EQ(frame->boundary().y2(), y + 810) << what;
        }
        // Outside every walk each read is fresh.
    };
    // A cell is a page and a gap (630 by 810); the frame lies half a gap in.
    expectPlace(630 + 9, 810 + 9, "fourth of four in two columns");
    f.book->removePage(f.book->pageFrameAt(0));
    ASSERT_EQ(last.parent(), frame);
    expectPlace(9, 810 + 9, "third after the first went");
    f.book->addNewPageAt(0);
    expectPlace(630 + 9, 810 + 9, "fourth again");
    f.columns(4);
    expectPlace(3 * 630 + 9, 9, "in four columns");
    {
        // Nested walks share the outer one's places.
        const FixedPlaceWalk outer;
        EXPECT_DOUBLE_EQ(frame->boundary().x(), 3 * 630 + 9);
        f.columns(1);
        const FixedPlaceWalk inner;
        EXPECT_DOUBLE_EQ(frame->boundary().x(), 3 * 630 + 9);
    }
    EXPECT_DOUBLE_EQ(frame->boundary().x(), 9);
    EXPECT_DOUBLE_EQ(frame->boundary().y(), 3 * 810 + 9);
}
