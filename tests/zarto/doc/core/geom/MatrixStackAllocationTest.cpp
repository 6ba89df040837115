// Stacks are built for every hit test and every painted block: pushing a
// level and mapping a point must not touch the heap.
#include <cmath>
#include <cstddef>
#include <memory>

#include <gtest/gtest.h>

#include "support/AllocationCounter.h"
#include "zarto/doc/core/geom/MatrixStack.h"

using namespace zarto::doc::core;

namespace {

// The levels of a token's display stack: adapter scroll and scale, view,
// page frame, page, group, rotated cell, text canvas, line.
void pushNineLevels(MatrixStack& s) {
    s.translate("BookAdapter", -12, -340);
    s.scalePre(1.5);
    s.translate("BookView", 4, 4);
    s.translate("PageFrame", 18, 18);
    s.translate("CorePage", 9, 9);
    s.translate("Group", 100, 120);
    s.rotatePre("Cell Pre", 30);
    s.translate("TextCanvas", 2, 2);
    s.translate("Line", 0, 14.5);
}

}  // namespace

TEST(MatrixStackAllocation, CounterSeesHeapAllocations) {
    ASSERT_TRUE(zarto::test::allocationCountingWorks());
    const size_t n = zarto::test::allocationsDuring([] {
        auto p = std::make_unique<double[]>(64);
        p[0] = 1;
        volatile double keep = p[0];
        (void)keep;
    });
    EXPECT_GE(n, 1u);
}

TEST(MatrixStackAllocation, BuildingPushingAndMappingAllocateNothing) {
    double sum = 0;
    const size_t n = zarto::test::allocationsDuring([&sum] {
        MatrixStack s;
        pushNineLevels(s);
        const PointDouble p = s.point(10, 20);
        const RectDouble r = s.rectProper(RectDouble(0, 0, 30, 40));
        const RectDouble back = s.recti(r);
        const RectDouble snapped = r.rectInnerNormForm(s, 1.0);
        sum = p.x() + back.x + snapped.x + s.normThicknessFormToDisp(1.0, 0.1) + s.tranDispToForm(3);
        MatrixStack moved(std::move(s));
        while (moved.top() > 0) moved.pop();
        moved.translate("Page", 1, 1);
        sum += moved.point(1, 1).x();
    });
    EXPECT_EQ(n, 0u);
    EXPECT_TRUE(std::isfinite(sum));
}

TEST(MatrixStackAllocation, OnlyLevelsBeyondTheInlineOnesUseTheHeap) {
    MatrixStack s;
    size_t n = zarto::test::allocationsDuring([&s] {
        for (int32_t i = 0; i < MatrixStack::kInlineLevels - 1; ++i) s.translate("Group", 1, 1);
    });
    EXPECT_EQ(n, 0u);
    n = zarto::test::allocationsDuring([&s] { s.translate("Group", 1, 1); });
    EXPECT_GE(n, 1u);
    // Storage once made is kept for the next pushes.
    s.pop();
    n = zarto::test::allocationsDuring([&s] { s.translate("Group", 1, 1); });
    EXPECT_EQ(n, 0u);
}
