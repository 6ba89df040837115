/*
 * Exercises a stack of labelled clip rectangles by pushing, popping and printing it. Each stack
 * starts on a base entry at index 0 that the depth does not count, so entry(1) is the first pushed
 * clip. A push keeps its rectangle as given, and a pop brings the enclosing entry back. The last
 * test needs no stack: it copies a single entry.
 */
#include "zarto/doc/core/geom/ClipStack.h"

#include <string>

#include <gtest/gtest.h>

#include "support/DebugText.h"
#include "zarto/sys/util/Errors.h"

using namespace zarto::doc::core;

namespace {

// The expected texts spell this extent out as 40000.000, so they must change along with
// kCanvasExtent.
const RectDouble kBase(0, 0, ClipStack::kCanvasExtent, ClipStack::kCanvasExtent);

}  // namespace

TEST(ClipStack, ANewStackHoldsTheBaseEntry) {
    ClipStack s("QPainter", kBase);
    EXPECT_EQ(s.depth(), 0);
    EXPECT_EQ(s.top().label(), "QPainter");
    EXPECT_DEBUG_TEXT(s.toString(), "Clip Stack\r0.000  0.000    40000.000  40000.000    QPainter\r");
}

TEST(ClipStack, NestedClipsKeepTheirOwnRectangles) {
    ClipStack s("QPainter", kBase);
    s.push("FX_AppBookPanel", RectDouble(10, 20, 300, 400));
    EXPECT_EQ(s.depth(), 1);
    EXPECT_EQ(s.entry(1).label(), "FX_AppBookPanel");
    // Reaches outside the panel's clip on three sides; kept as given.
    s.push("Image", RectDouble(-5, 15.5, 500.25, 30.25));
    EXPECT_EQ(s.depth(), 2);
    EXPECT_DEBUG_TEXT(s.toString(),
                      "Clip Stack\r"
                      "0.000  0.000    40000.000  40000.000    QPainter\r"
                      "10.000  20.000    300.000  400.000    FX_AppBookPanel\r"
                      "-5.000  15.500    500.250  30.250    Image\r");
    // After a close the enclosing clip is in force again.
    EXPECT_TRUE(s.pop());
    EXPECT_EQ(s.top().label(), "FX_AppBookPanel");
    EXPECT_EQ(s.top().rect()->x2, 300);
    EXPECT_TRUE(s.pop());
    EXPECT_EQ(s.depth(), 0);
}

TEST(ClipStack, EachPushMakesANewEntry) {
    ClipStack s("QPainter", kBase);
    s.push("Cell", RectDouble(1, 1, 2, 2));
    // Taken before the pop, because top() then names the base entry.
    const int32_t first = s.top().oid();
    s.pop();
    s.push("Cell", RectDouble(1, 1, 2, 2));
    EXPECT_NE(s.top().oid(), first);
    EXPECT_NE(s.top().oid(), s.entry(0).oid());
}

TEST(ClipStack, GrowsPastItsDesignDepthAndNeverLosesTheBase) {
    ClipStack s("QPainter", kBase);
    const int32_t deep = ClipStack::kDesignDepth + 51;
    // Each rectangle's x equals its entry's index, so reading x later shows which entry was found.
    for (int32_t i = 1; i <= deep; ++i) s.push("Group", RectDouble(i, i, 1000 - i, 1000 - i));
    EXPECT_EQ(s.depth(), deep);
    EXPECT_EQ(s.top().rect()->x, deep);
    EXPECT_EQ(s.entry(ClipStack::kDesignDepth + 1).rect()->x, ClipStack::kDesignDepth + 1);
    // Here i is the depth expected after the pop: deep - 1 after the first, 0 after the last.
    for (int32_t i = deep - 1; i >= 0; --i) {
        ASSERT_TRUE(s.pop());
        ASSERT_EQ(s.depth(), i);
    }
    // Pops beyond the pushes leave the base in place.
    EXPECT_FALSE(s.pop());
    EXPECT_FALSE(s.pop());
    EXPECT_EQ(s.depth(), 0);
    EXPECT_EQ(s.top().label(), "QPainter");
    EXPECT_DEBUG_TEXT(s.toString(), "Clip Stack\r0.000  0.000    40000.000  40000.000    QPainter\r");
    // And the stack still works.
    s.push("BookAdapter", RectDouble(0, 0, 5, 5));
    EXPECT_EQ(s.depth(), 1);
    // At depth 1 the valid indices are 0 and 1, so these two lie just outside either end.
    EXPECT_THROW(s.entry(2), zarto::sys::util::IndexOutOfRange);
    EXPECT_THROW(s.entry(-1), zarto::sys::util::IndexOutOfRange);
}

TEST(ClipRect, CopiesThroughTheCloneProtocol) {
    const ClipRect source("ParagToken", RectDouble(1, 2, 3, 4));
    const Ref<CoreComponent> empty = source.newClone();
    // The cast relies on newClone returning the same type; blank refers into the object that empty
    // keeps alive.
    const auto& blank = static_cast<const ClipRect&>(*empty);
    EXPECT_NE(blank.oid(), source.oid());
    EXPECT_FALSE(blank.label().has_value());
    EXPECT_FALSE(blank.rect().has_value());

    // Unlike newClone alone, cloneOf also carries the label and rectangle over, still under a new
    // id.
    const Ref<ClipRect> copy = cloneOf(source);
    EXPECT_NE(copy->oid(), source.oid());
    EXPECT_EQ(copy->label(), "ParagToken");
    EXPECT_EQ(copy->rect()->y2, 4);
    EXPECT_EQ(copy->shortName(), "ClipRect");
}
