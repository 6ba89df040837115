// The view commands pressed on the bottom toolbar of the started program:
// zoom steps, view modes, undo, and that none of them marks a change.
#include "zartofx/uiBuild/BrisVale/FX_PageViewAction.h"

#include <QCoreApplication>
#include <QImage>
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string>

#include "zarto/app/core/AbsBookView.h"
#include "zarto/app/core/BookAdapter.h"
#include "zarto/doc/core/geom/RectDouble.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/doc/core/tree/CorePage.h"
#include "zarto/sys/actions/PackageBuilder.h"
#include "zarto/sys/central/AbsToolkitFactory.h"
#include "zarto/sys/util/FileDesc.h"
#include "zartofx/app/core/FX_AppBookPanel.h"
#include "zartofx/sys/fx/FX_ZrtCanvas.h"
#include "zartofx/uiBuild/BrisVale/CommandsFixture.h"

namespace zartofx::uiBuild::BrisVale {
namespace {

class ViewCommandsTest : public test::CommandsFixture {
protected:
    // Both helpers go through the active package, so a test has to press New or open a file before
    // it calls them.
    double zoom() const { return ua().activeAdapter()->transform().zoom; }
    // The count may already be above zero once a package is open, so the tests compare it with an
    // earlier reading and not with a fixed number.
    int steps() const { return root().activePackPanel()->opMan()->count(); }
};

TEST_F(ViewCommandsTest, ZoomInTwiceThenOutIsOneUndoStepEachAndNeverASave) {
    press<FX_NewAction>();
    // Any step this correction makes is taken before start is read, so it stays out of the count
    // below.
    if (zoom() != 1.0) ua().zoomAction(1.0);
    const int start = steps();
    ASSERT_DOUBLE_EQ(zoom(), 1.0);
    press<FX_ZoomInAction>();
    press<FX_ZoomInAction>();
    // Each step in multiplies by 1.25: 1.0 becomes 1.25, then 1.5625. The step out divides by the
    // same factor and gives 1.25 again.
    EXPECT_DOUBLE_EQ(zoom(), 1.5625);
    press<FX_ZoomOutAction>();
    EXPECT_DOUBLE_EQ(zoom(), 1.25);
    EXPECT_EQ(steps(), start + 3);
    EXPECT_FALSE(cmd<FX_SaveAction>().fxButton()->isEnabled());
    EXPECT_FALSE(ua().needSave());
    // The three undos walk the zooms backwards, from 1.25 to 1.5625, 1.25 and 1.0, so a step out
    // is undone by going back in.
    ua().undoAction();
    EXPECT_DOUBLE_EQ(zoom(), 1.5625);
    ua().undoAction();
    EXPECT_DOUBLE_EQ(zoom(), 1.25);
    ua().undoAction();
    EXPECT_DOUBLE_EQ(zoom(), 1.0);
}

// Each view button switches the active book panel to its mode, as one undo
// step, also when that mode already shows; Save stays off throughout.
TEST_F(ViewCommandsTest, EachViewButtonSetsItsModeAsOneStepWithoutASave) {
    press<FX_NewAction>();
    struct Row {
        void (ViewCommandsTest::*press)() const;
        bool (zarto::sys::actions::UserActions::*shown)() const;
        const char* name;
    };
    // The order matters at the end: the four-page row stands just before the two one-page rows, so
    // two undos after the loop must land on four pages.
    const Row rows[] = {
        {&ViewCommandsTest::press<FX_BookViewAction>, &zarto::sys::actions::UserActions::isBookMode, "book"},
        {&ViewCommandsTest::press<FX_TwoPageViewAction>, &zarto::sys::actions::UserActions::isTwoPageMode, "two"},
        {&ViewCommandsTest::press<FX_EightPageViewAction>, &zarto::sys::actions::UserActions::isEightPageMode, "eight"},
        {&ViewCommandsTest::press<FX_EighteenPageViewAction>, &zarto::sys::actions::UserActions::isEighteenPageMode,
         "eighteen"},
        {&ViewCommandsTest::press<FX_FourPageViewAction>, &zarto::sys::actions::UserActions::isFourPageMode, "four"},
        {&ViewCommandsTest::press<FX_PageViewAction>, &zarto::sys::actions::UserActions::isOnePageMode, "one"},
        {&ViewCommandsTest::press<FX_PageViewAction>, &zarto::sys::actions::UserActions::isOnePageMode, "one again"},
    };
    for (const Row& r : rows) {
        // The count is read again for each row, since every press before it has added a step.
        const int before = steps();
        (this->*r.press)();
        EXPECT_TRUE((ua().*r.shown)()) << r.name;
        EXPECT_EQ(steps(), before + 1) << r.name;
        EXPECT_FALSE(cmd<FX_SaveAction>().fxButton()->isEnabled()) << r.name;
    }
    ua().undoAction();  // the repeated one-page step
    ua().undoAction();
    EXPECT_TRUE(ua().isFourPageMode());
}

TEST_F(ViewCommandsTest, FitViewGivesTheZoomAtWhichTheBookFits) {
    press<FX_NewAction>();
    // Zooming to 3.0 first takes the view away from any fit it may have opened with, so the button
    // has something to change.
    ua().zoomAction(3.0);
    const double fit = ua().activeAdapter()->zoomValueToFitBook();
    ASSERT_GT(fit, 0.0);
    press<FX_FitBookAction>();
    EXPECT_DOUBLE_EQ(zoom(), fit);
    EXPECT_FALSE(ua().needSave());
}

// to_chars writes no terminating zero, so the string is built from the start and the returned end.
// The text must fit in 40 characters; 1.25 with 8 digits gives 1.25000000.
std::string fixed(double v, int digits) {
    char text[40];
    return std::string(text, std::to_chars(text, text + sizeof text, v, std::chars_format::fixed, digits).ptr);
}

// Pads to the width but always leaves at least one blank, so a text as long as its column or
// longer still stands apart from the next one.
std::string column(std::string text, std::size_t width) {
    text.resize(std::max(width, text.size() + 1), ' ');
    return text;
}

// Fit View on books of 1, 20 and 1,000 Letter pages in every view mode:
// the zoom it gives is the opening's own (the five fitted modes), the view
// fits the canvas unless that would shrink a page below 8 pixels across,
// and then the pages are 8 pixels across with the first page at the top
// left. Either way the first page is drawn white on the canvas.
TEST_F(ViewCommandsTest, FitViewNeverShrinksAPageBelowTheFloorOfTheOpeningFit) {
    using zarto::app::core::BookAdapter;
    struct Mode {
        void (zarto::sys::actions::UserActions::*show)();
        const char* name;
        // Where this is true, the zoom found after switching to the mode must equal the one Fit
        // View gives. Eighteen pages is left out of that comparison.
        bool fittedAtOpening;
    };
    using UA = zarto::sys::actions::UserActions;
    const Mode modes[] = {{&UA::pageModeAction, "one", true},
                          {&UA::twoPageModeAction, "two", true},
                          {&UA::fourPageModeAction, "four", true},
                          {&UA::eightPageModeAction, "eight", true},
                          {&UA::eighteenPageModeAction, "eighteen", false},
                          {&UA::bookModeAction, "book", true}};
    // A Letter page is 612 points across: the floor's zoom is 8 / 612.
    const double floorZoom = 8.0 / 612.0;
    std::string table = "pages  mode      zoom        page px  floored\n";
    for (int pages : {1, 20, 1000}) {
        auto builder = zarto::sys::actions::PackageBuilder::newPackageBuilder(
            true, zarto::sys::central::AbsToolkitFactory::newFactory());
        // The cast is unchecked and relies on the first child of a new package being its book.
        auto& book = static_cast<zarto::doc::core::CoreBook&>(*builder->package()->children().first());
        // Counting starts at 1 because the new book already has a page: for 20 pages, 19 are
        // added.
        for (int p = 1; p < pages; ++p) book.addNewPage();
        const std::string name = "fit" + std::to_string(pages);
        // The book goes through a file so that the program's own opening sets up the view that Fit
        // View is measured against.
        ASSERT_TRUE(builder->saveToFileZip(zarto::sys::util::FileDesc(home.path().string(), name, "zrt")));
        ua().openFileAction((home.path() / (name + ".zrt")).string());
        w().updateUI();
        QCoreApplication::processEvents();
        for (const Mode& m : modes) {
            SCOPED_TRACE(std::to_string(pages) + " pages, " + m.name);
            (ua().*m.show)();
            BookAdapter& a = *ua().activeAdapter();
            // This has to be read before the zoom to 3.0 below, which overwrites it.
            const double opened = a.transform().zoom;
            ua().zoomAction(3.0);
            press<FX_FitBookAction>();
            const double zoom = a.transform().zoom;
            if (m.fittedAtOpening) {
                EXPECT_DOUBLE_EQ(zoom, opened);
            }
            const double pagePixels = 612.0 * zoom * a.transform().dpp;
            const double cw = a.canvasWidth(), ch = a.canvasHeight();
            const double fit = a.zoomValueToFitBook();
            // A fit of 0.01 would make a page 6.12 across, under 8, so the zoom must stop at 8 /
            // 612, about 0.0131.
            const bool floored = fit * 612.0 < 8.0;
            if (floored) {
                EXPECT_DOUBLE_EQ(zoom, floorZoom);
                EXPECT_EQ(a.adapterBoundary().scrollX, 0.0);
                EXPECT_EQ(a.adapterBoundary().scrollY, 0.0);
            } else {
                EXPECT_DOUBLE_EQ(zoom, fit);
                // The small allowance takes up rounding in the doubles; a view that exactly fills
                // the canvas still passes.
                EXPECT_LE(a.pageViewWidthDisp(), cw + 1e-6);
                EXPECT_LE(a.viewHeightDisp(), ch + 1e-6);
            }
            EXPECT_GE(pagePixels, 8.0 - 1e-9);
            // The first page on the canvas, drawn: white inside its rectangle.
            auto* panel = dynamic_cast<app::core::FX_AppBookPanel*>(w().rootPanel()->activeBookPanel());
            ASSERT_NE(panel, nullptr);
            const zarto::doc::core::RectDouble r = a.view()->pageAt(0).rectMidderDisp();
            const QImage& image = panel->canvas()->backingImage();
            // QRect includes both corner points, and the inset keeps the page's edges out. A page
            // from 0 to 8 across gives columns 1 to 6. The intersection keeps pixel() within the
            // image when the page reaches past the canvas.
            const QRect inside = QRect(QPoint(int(r.x) + 1, int(r.y) + 1), QPoint(int(r.x2) - 2, int(r.y2) - 2))
                                     .intersected(image.rect());
            ASSERT_FALSE(inside.isEmpty());
            int white = 0;
            // The bounds are inclusive because bottom() and right() name the last row and column
            // themselves.
            for (int y = inside.top(); y <= inside.bottom(); ++y)
                for (int x = inside.left(); x <= inside.right(); ++x) white += image.pixel(x, y) == qRgb(255, 255, 255);
            // At the floor a Letter page is 8 by about 10.35, which leaves 6 by 8 pixels inside,
            // and 36 of those 48 must be white. A smaller area must be white throughout.
            EXPECT_GE(white, std::min(36, inside.width() * inside.height()))
                << inside.width() << " x " << inside.height();
            table += column(std::to_string(pages), 7) + column(m.name, 10) + column(fixed(zoom, 8), 12) +
                     column(fixed(pagePixels, 1), 9) + (floored ? "yes" : "no") + "\n";
        }
    }
    // The table goes into the test report as a property and to the standard output as well, so the
    // fits can be read even when everything passes.
    RecordProperty("fits", table);
    std::fputs(table.c_str(), stdout);
}

}  // namespace
}  // namespace zartofx::uiBuild::BrisVale
