// Where a top-level window comes out on screens of 1280 x 800, 1920 x 1200
// and 2560 x 1440: the stored or default place where the window lies within
// the screen, else the nearest place that does, smaller only where larger
// than the screen. Then the same on the program's own windows.
#include "zartofx/app/core/FxScreenPlace.h"

#include <QWidget>
#include <string>

#include <gtest/gtest.h>

#include "zartofx/support/FxFakes.h"

namespace zartofx::app::core {
namespace {

using Screens = FxScreenPlace::Screens;

struct PlaceCase {
    const char* what;
    QRect stored;
    // The results on 1280 x 800, 1920 x 1200 and 2560 x 1440, each screen
    // alone at (0, 0), its available part all of it.
    QRect on1280, on1920, on2560;
};

// Written from the rule: x is held to [0, screen width - width], y likewise;
// a side is cut to the screen's only where longer.
const PlaceCase kPlaces[] = {
    // The main window's default place and size.
    {"main default", {150, 150, 1200, 1000}, {80, 0, 1200, 800}, {150, 150, 1200, 1000}, {150, 150, 1200, 1000}},
    // The console's default: (1450, 480), 1210 x 539.
    {"console default", {1450, 480, 1210, 539}, {70, 261, 1210, 539}, {710, 480, 1210, 539}, {1350, 480, 1210, 539}},
    // The file chooser's default: (500, 500), 800 x 790.
    {"chooser default", {500, 500, 800, 790}, {480, 10, 800, 790}, {500, 410, 800, 790}, {500, 500, 800, 790}},
    {"inside all", {100, 100, 400, 300}, {100, 100, 400, 300}, {100, 100, 400, 300}, {100, 100, 400, 300}},
    {"above and left", {-300, -200, 600, 400}, {0, 0, 600, 400}, {0, 0, 600, 400}, {0, 0, 600, 400}},
    // Off every screen: onto the primary one, at its nearest corner.
    {"far off", {5000, 3000, 640, 480}, {640, 320, 640, 480}, {1280, 720, 640, 480}, {1920, 960, 640, 480}},
    {"larger than any", {-50, 10, 30000, 30000}, {0, 0, 1280, 800}, {0, 0, 1920, 1200}, {0, 0, 2560, 1440}},
    // The farthest place a settings file may hold.
    {"farthest stored",
     {100000, 100000, 300, 200},
     {980, 600, 300, 200},
     {1620, 1000, 300, 200},
     {2260, 1240, 300, 200}},
};

TEST(FxScreenPlace, EachStoredPlaceLiesWithinEachScreenMovedNotResizedUnlessLarger) {
    std::string table = "place            screen      result\n";
    for (const PlaceCase& c : kPlaces) {
        const struct {
            QSize screen;
            QRect expected;
        } results[] = {{{1280, 800}, c.on1280}, {{1920, 1200}, c.on1920}, {{2560, 1440}, c.on2560}};
        for (const auto& r : results) {
            SCOPED_TRACE(std::string(c.what) + " on " + std::to_string(r.screen.width()));
            const Screens one{{QRect(QPoint(0, 0), r.screen)}, 0};
            const QRect got = FxScreenPlace::fittedOn(c.stored, one);
            EXPECT_EQ(got, r.expected);
            EXPECT_TRUE(QRect(QPoint(0, 0), r.screen).contains(got));
            table += std::string(c.what) + "  " + std::to_string(r.screen.width()) + "x" +
                     std::to_string(r.screen.height()) + "  " + std::to_string(got.x()) + "," +
                     std::to_string(got.y()) + " " + std::to_string(got.width()) + "x" + std::to_string(got.height()) +
                     "\n";
        }
    }
    RecordProperty("places", table);
}

// Two screens side by side, the second primary and with a 30-pixel panel at
// its top: a window goes to the screen that holds its centre, else the one
// it overlaps most, else the primary; only the available part counts.
TEST(FxScreenPlace, TheScreenAWindowOpensOnIsTheOneHoldingItsCentre) {
    const Screens two{{QRect(0, 0, 1280, 800), QRect(1280, 30, 1920, 1170)}, 1};
    struct {
        QRect outer;
        int screen;
        QRect result;
    } cases[] = {
        {{1000, 100, 200, 100}, 0, {1000, 100, 200, 100}},
        // Centre (1450, 200) on the second: pulled in from its left edge.
        {{1250, 100, 400, 200}, 1, {1280, 100, 400, 200}},
        // Centre above both (y -20), the rest over the first.
        {{100, -60, 400, 80}, 0, {100, 0, 400, 80}},
        // Under the panel of the second: moved below it.
        {{2000, 0, 300, 200}, 1, {2000, 30, 300, 200}},
        // Nowhere: the primary.
        {{-5000, -5000, 100, 100}, 1, {1280, 30, 100, 100}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FxScreenPlace::screenFor(c.outer, two), c.screen) << c.outer.x() << "," << c.outer.y();
        EXPECT_EQ(FxScreenPlace::fittedOn(c.outer, two), c.result) << c.outer.x() << "," << c.outer.y();
    }
    EXPECT_EQ(FxScreenPlace::screenFor({0, 0, 10, 10}, Screens{}), -1);
    EXPECT_EQ(FxScreenPlace::fittedOn({5, 6, 7, 8}, Screens{}), QRect(5, 6, 7, 8));
}

// On a widget: the frame counts in the outer size, only the inner size is
// set; the offscreen platform shows nothing, so without stand-in screens
// nothing moves.
TEST(FxScreenPlace, AWindowIsMovedWithItsFrameAndResizedOnlyWhereLarger) {
    test::ensureQtApp();
    QWidget w;
    w.move(1000, 700);
    w.resize(400, 300);
    EXPECT_FALSE(FxScreenPlace::keepOnScreen(w, QSize(16, 39)));
    EXPECT_EQ(w.pos(), QPoint(1000, 700));

    FxScreenPlace::useScreens(Screens{{QRect(0, 0, 1280, 800)}, 0});
    EXPECT_TRUE(FxScreenPlace::keepOnScreen(w, QSize(16, 39)));
    EXPECT_EQ(w.pos(), QPoint(1280 - 416, 800 - 339));
    EXPECT_EQ(w.size(), QSize(400, 300));
    EXPECT_FALSE(FxScreenPlace::keepOnScreen(w, QSize(16, 39)));  // already within

    w.resize(2000, 1000);
    EXPECT_TRUE(FxScreenPlace::keepOnScreen(w, QSize(16, 39)));
    EXPECT_EQ(w.pos(), QPoint(0, 0));
    EXPECT_EQ(w.size(), QSize(1280 - 16, 800 - 39));

    // Shown again after it was moved off: back on the screen.
    FxScreenPlace::keepOnScreenWhenShown(w);
    w.move(-700, 900);
    w.resize(300, 200);
    w.show();
    EXPECT_EQ(w.pos(), QPoint(0, 600));
    w.hide();
    FxScreenPlace::useScreens(std::nullopt);
}

}  // namespace
}  // namespace zartofx::app::core
