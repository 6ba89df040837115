#include "zarto/sys/util/ExactType.h"

#include <gtest/gtest.h>

namespace {

struct Shape {
    virtual ~Shape() = default;
};
struct Box : Shape {};
struct FramedBox : Box {};

}  // namespace

using zarto::sys::util::isExactly;

// Only the object's own class answers yes: a base or a subclass of it does
// not, whatever the reference it is seen through.
TEST(ExactType, OnlyTheObjectsOwnClassAnswersYes) {
    const Shape shape{};
    const Box box{};
    const FramedBox framed{};
    const Shape* asShape[] = {&shape, &box, &framed};
    struct Row {
        const char* what;
        bool shape, box, framed;
    };
    const Row rows[] = {
        {"a shape", true, false, false},
        {"a box", false, true, false},
        {"a framed box", false, false, true},
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(rows[i].what);
        EXPECT_EQ(isExactly<Shape>(*asShape[i]), rows[i].shape);
        EXPECT_EQ(isExactly<Box>(*asShape[i]), rows[i].box);
        EXPECT_EQ(isExactly<FramedBox>(*asShape[i]), rows[i].framed);
    }
    EXPECT_FALSE(isExactly<Box>(static_cast<const Box&>(framed)));
}
