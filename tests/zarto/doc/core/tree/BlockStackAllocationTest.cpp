// Display stacks are built for every hit test and repaint: asking a block
// nine levels down for one must not touch the heap.
#include <gtest/gtest.h>

#include "support/AllocationCounter.h"
#include "support/ViewStandIns.h"

using namespace zarto::doc::core;
using zarto::test::TestPart;
using zarto::test::ViewChain;

TEST(BlockStackAllocation, ATokenNineLevelsDownGetsItsStackWithoutAllocating) {
    ViewChain chain(1.5, 18, 18);
    Ref<DocComposite> parent = chain.page;
    Ref<TestPart> last;
    for (const char* name : {"group", "cell", "canvas", "line", "token"}) {
        auto p = makeRef<TestPart>(2, 3, 50, 40, name);
        p->holdChildren();
        if (std::string(name) == "cell") p->rotation(30);
        parent->add(p);
        parent = p;
        last = p;
    }
    last->stackDispYesRotation();  // class labels are looked up once
    double x = 0;
    const size_t n = zarto::test::allocationsDuring([&] {
        MatrixStack s = last->stackDispYesRotation();
        x = s.point(1, 1).x() + s.top();
    });
    EXPECT_EQ(n, 0u);
    EXPECT_GT(x, 0);
    EXPECT_EQ(last->stackDispYesRotation().top(), 2 + 1 + 1 + 1 + 1 + 4 + 1 + 1);
}
