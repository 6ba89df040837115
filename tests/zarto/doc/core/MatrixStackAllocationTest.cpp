// Stacks are built for every hit test and every painted block: pushing a
// level and mapping a point must not touch the heap.
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>

#include <gtest/gtest.h>

#include "zarto/doc/core/MatrixStack.h"

using namespace zarto::doc::core;

namespace {

thread_local bool counting = false;
thread_local size_t allocations = 0;

void noteAllocation() {
    if (counting) ++allocations;
}

}  // namespace

#if defined(__SANITIZE_ADDRESS__)
// Under AddressSanitizer its allocator reports every allocation, operator
// new included, to installed hooks; replacing operator new would switch off
// its new/delete mismatch checks for the whole test program.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*mallocHook)(const volatile void*, size_t),
                                                         void (*freeHook)(const volatile void*));
namespace {
void mallocHook(const volatile void*, size_t) { noteAllocation(); }
void freeHook(const volatile void*) {}
const bool hooksInstalled = __sanitizer_install_malloc_and_free_hooks(mallocHook, freeHook) != 0;
}  // namespace
#else
namespace {
const bool hooksInstalled = true;
}  // namespace
void* operator new(size_t size) {
    noteAllocation();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](size_t size) { return operator new(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    noteAllocation();
    return std::malloc(size ? size : 1);
}
void* operator new[](size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
#endif

namespace {

// Counts the heap allocations made while `body` runs on this thread.
template <class F>
size_t allocationsDuring(F&& body) {
    allocations = 0;
    counting = true;
    body();
    counting = false;
    return allocations;
}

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
    ASSERT_TRUE(hooksInstalled);
    const size_t n = allocationsDuring([] {
        auto p = std::make_unique<double[]>(64);
        p[0] = 1;
        volatile double keep = p[0];
        (void)keep;
    });
    EXPECT_GE(n, 1u);
}

TEST(MatrixStackAllocation, BuildingPushingAndMappingAllocateNothing) {
    double sum = 0;
    const size_t n = allocationsDuring([&sum] {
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
    size_t n = allocationsDuring([&s] {
        for (int32_t i = 0; i < MatrixStack::kInlineLevels - 1; ++i) s.translate("Group", 1, 1);
    });
    EXPECT_EQ(n, 0u);
    n = allocationsDuring([&s] { s.translate("Group", 1, 1); });
    EXPECT_GE(n, 1u);
    // Storage once made is kept for the next pushes.
    s.pop();
    n = allocationsDuring([&s] { s.translate("Group", 1, 1); });
    EXPECT_EQ(n, 0u);
}
