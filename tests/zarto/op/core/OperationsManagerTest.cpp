#include "zarto/op/core/OperationsManager.h"

#include <gtest/gtest.h>

namespace zarto::op::core {
namespace {

class CountingOperation : public Operation {
public:
    explicit CountingOperation(bool modifying) : modifying_(modifying) {}
    void exec() override { ++runs; }
    bool modifiesDocument() const override { return modifying_; }
    int runs = 0;

private:
    bool modifying_;
};

TEST(OperationsManagerTest, RecordsExecutesAndDiscards) {
    OperationsManager m;
    EXPECT_EQ(m.topIndex(), -1);
    EXPECT_EQ(m.topMostIndex(), -1);
    EXPECT_FALSE(m.isModified());

    auto view = doc::core::makeRef<CountingOperation>(false);
    m.exec(view);
    EXPECT_EQ(view->runs, 1);
    EXPECT_FALSE(m.isModified());  // a view change is no unsaved change

    auto change = doc::core::makeRef<CountingOperation>(true);
    m.push(change);
    EXPECT_EQ(change->runs, 0);  // pushed operations were carried out already
    EXPECT_EQ(m.topIndex(), 1);
    EXPECT_EQ(m.topMostIndex(), 1);
    EXPECT_TRUE(m.isModified());

    m.discardHistory();
    EXPECT_EQ(m.topIndex(), -1);
    EXPECT_EQ(m.topMostIndex(), -1);
    EXPECT_FALSE(m.isModified());
}

}  // namespace
}  // namespace zarto::op::core
