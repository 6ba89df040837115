#include "zarto/doc/core/part/LinePart.h"

#include <gtest/gtest.h>

#include "support/RecordingContext.h"
#include "zarto/doc/core/style/GraphStyle.h"

using namespace zarto::doc::core;
using zarto::doc::supp::ZrtColor;
using zarto::test::RecordingContext;

// The line is stroked from its first corner to its second as stored (a
// reversed or level one too), in the line colour at its display thickness;
// without thickness only the overlays show it.
TEST(LinePart, StrokesFromItsFirstCornerToItsSecondAndTheOverlaysComeOnTop) {
    const RectDouble everywhere(-10000, -10000, 10000, 10000);
    auto drawCalls = [](const RecordingContext& gc) {
        size_t n = 0;
        for (const auto& c : gc.calls)
            if (c.find("TransformChild") == std::string::npos && c != "setPaintMode") ++n;
        return n;
    };
    const struct {
        RectDouble corners;
        double thickness;
        size_t lines;
    } cases[] = {
        {RectDouble(10, 20, 50, 60), 3.0, 1},
        {RectDouble(50, 60, 10, 20), 3.0, 1},
        {RectDouble(40, 320, 570, 320), 2.0, 1},
        {RectDouble(10, 20, 50, 60), 0.0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.corners.x << " " << c.corners.y << " " << c.thickness);
        auto line = makeRef<LinePart>();
        line->boundary().rect(makeRef<RectDouble>(c.corners.x, c.corners.y, c.corners.x2, c.corners.y2));
        line->graphStyle(GraphStyle::newGraphStyle(ZrtColor(1, 2, 3, 255), ZrtColor(4, 5, 6, 255), c.thickness, 1.0));

        RecordingContext plain;
        line->paint(plain, everywhere);
        EXPECT_EQ(drawCalls(plain), c.lines);
        ASSERT_EQ(plain.lines.size(), c.lines);
        if (c.lines == 1) {
            EXPECT_EQ(plain.lines[0].form.x, c.corners.x);
            EXPECT_EQ(plain.lines[0].form.y, c.corners.y);
            EXPECT_EQ(plain.lines[0].form.x2, c.corners.x2);
            EXPECT_EQ(plain.lines[0].form.y2, c.corners.y2);
            EXPECT_EQ(plain.lines[0].color, ZrtColor(4, 5, 6, 255));
            EXPECT_EQ(plain.lines[0].width, c.thickness);
        }

        RecordingContext outlined;
        outlined.outline(true);
        line->paint(outlined, everywhere);
        EXPECT_EQ(drawCalls(outlined), c.lines + 1);
        ASSERT_EQ(outlined.frames.size(), 1u);
        EXPECT_EQ(outlined.frames[0].second, 1.0);
    }
}
