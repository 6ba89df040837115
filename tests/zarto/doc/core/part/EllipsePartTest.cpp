/*
 * Checks that a new ellipse part starts with its own identifier and no style values, and that
 * painting it makes a single ellipse call. The values in that call are resolved from the part's
 * own style and, where that leaves them unset, from the book above its page.
 */
#include "zarto/doc/core/part/EllipsePart.h"

#include <regex>

#include <gtest/gtest.h>

#include "support/RecordingContext.h"
#include "zarto/doc/core/style/GraphStyle.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/doc/core/tree/CorePage.h"

using namespace zarto::doc::core;
using zarto::doc::supp::ZrtColor;
using zarto::test::RecordingContext;

namespace {
// Far larger than the parts painted here, so the area given to paint cannot be the reason for a
// missing call.
const RectDouble kEverywhere(-10000, -10000, 10000, 10000);
}

TEST(EllipsePart, BrandNewHasItsKindWordAndTheAllUnsetStyle) {
    auto part = EllipsePart::brandNew(5, 5, 25, 15);
    EXPECT_TRUE(std::regex_match(std::string(part->uuid()),
                                 std::regex("ellipse-[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}")))
        << part->uuid();
    EXPECT_NE(EllipsePart::brandNew(5, 5, 25, 15)->uuid(), part->uuid());
    EXPECT_EQ(part->graphStyle().get(), GraphStyle::nullStyle().get());
    // The part is on no page yet, and -1 is the order it has until then.
    EXPECT_EQ(part->zOrder(), -1);
    EXPECT_EQ(part->boundary().x2(), 25);
}

TEST(EllipsePart, OneEllipseCallWithTheInheritedValuesAndTheDisplayThickness) {
    // own style: the fill colour and opacity unset, taken from the book
    struct Case {
        Ref<const GraphStyle> own;
        ZrtColor fill, line;
        // The fill's alpha is the opacity times 255, cut to a whole number: 0.5 gives 127. The
        // display thickness is doubled by the scale and rounded: 1.3 gives 2.6 and so 3, while
        // 0.01 gives 0.02 and so 0.
        double opacity, thickness, dispThickness;
    } cases[] = {
        {GraphStyle::nullStyle(), ZrtColor(255, 255, 255, 255), ZrtColor(0, 0, 0, 255), 1.0, 2.0, 4.0},
        {GraphStyle::newGraphStyle(ZrtColor(1, 2, 3, 255), ZrtColor(4, 5, 6, 255), 1.3, 0.5), ZrtColor(1, 2, 3, 127),
         ZrtColor(4, 5, 6, 255), 0.5, 1.3, 3.0},
        // Too thin to show at this scale, and see-through: the drawing
        // interface then neither fills nor strokes.
        {GraphStyle::newGraphStyle(std::nullopt, ZrtColor(4, 5, 6, 255), 0.01, 0.0), ZrtColor(255, 255, 255, 0),
         ZrtColor(4, 5, 6, 255), 0.0, 0.01, 0.0},
    };
    auto book = CoreBook::brandNew();
    CorePage& page = book->addNewPage();
    for (const Case& c : cases) {
        auto part = EllipsePart::brandNew(10, 20, 50, 60);
        // Needed before painting, because the unset values are found by way of the page. Earlier
        // parts stay on the page, but only this one is painted.
        page.add(part);
        part->graphStyle(c.own);
        RecordingContext gc;
        gc.stack().scalePre(2.0);
        part->paint(gc, kEverywhere);
        ASSERT_EQ(gc.ellipses.size(), 1u);
        const auto& e = gc.ellipses[0];
        EXPECT_EQ(e.rect.x, 10);
        EXPECT_EQ(e.rect.y, 20);
        EXPECT_EQ(e.rect.x2, 50);
        EXPECT_EQ(e.rect.y2, 60);
        EXPECT_EQ(e.fill, c.fill);
        EXPECT_EQ(e.line, c.line);
        EXPECT_EQ(e.opacity, c.opacity);
        EXPECT_EQ(e.thickness, c.thickness);
        EXPECT_EQ(e.dispThickness, c.dispThickness);
        // Unlike the rectangle, no paint mode and no frame of its own.
        EXPECT_TRUE(gc.callsStarting("setPaintMode").empty());
        EXPECT_TRUE(gc.callsStarting("fillRect").empty());
        EXPECT_TRUE(gc.frames.empty());
    }
}
