/*
 * Paints one LinePart into two recording contexts, one as it comes and one with outlines switched
 * on, and compares what each recorded. The part has both a fill and a line colour, so an empty
 * first recording can't be put down to a missing style.
 */
#include "zarto/doc/core/part/LinePart.h"

#include <gtest/gtest.h>

#include "support/RecordingContext.h"
#include "zarto/doc/core/style/GraphStyle.h"

using namespace zarto::doc::core;
using zarto::doc::supp::ZrtColor;
using zarto::test::RecordingContext;

TEST(LinePart, OnTheScreenOnlyTheOverlaysShowIt) {
    auto line = makeRef<LinePart>();
    line->boundary().rect(makeRef<RectDouble>(10, 20, 50, 60));
    line->graphStyle(GraphStyle::newGraphStyle(ZrtColor(1, 2, 3, 255), ZrtColor(4, 5, 6, 255), 3.0, 1.0));
    const RectDouble everywhere(-10000, -10000, 10000, 10000);
    // Transform bookkeeping is left out of the count, so 0 means nothing was drawn.
    auto drawCalls = [](const RecordingContext& gc) {
        size_t n = 0;
        for (const auto& c : gc.calls)
            if (c.find("TransformChild") == std::string::npos) ++n;
        return n;
    };

    RecordingContext plain;
    line->paint(plain, everywhere);
    EXPECT_EQ(drawCalls(plain), 0u);

    RecordingContext outlined;
    outlined.outline(true);
    line->paint(outlined, everywhere);
    EXPECT_EQ(drawCalls(outlined), 1u);
    ASSERT_EQ(outlined.frames.size(), 1u);
    // The frame is recorded with 1.0, not the style's thickness of 3.0.
    EXPECT_EQ(outlined.frames[0].second, 1.0);
}
