#include "zarto/sys/util/ExactType.h"

#include <gtest/gtest.h>

namespace {

struct Shape {
    virtual ~Shape() = default;
};
struct Box : Shape {};
struct FramedBox : Box {};
// A second base puts the shape part of the object behind another part, so
// a cast to it moves the address.
struct Tagged {
    virtual ~Tagged() = default;
    long tag = 7;
};
struct TaggedBox : Tagged, Box {};

}  // namespace

using zarto::sys::util::castExactFirst;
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

// The cast answers as dynamic_cast does for every object, whether its class
// is the one asked for, a subclass, a base, or none of them, and moves the
// address where a second base asks it to.
TEST(ExactType, TheCastAnswersAsTheFullCast) {
    const Shape shape{};
    const Box box{};
    const FramedBox framed{};
    const TaggedBox tagged{};
    const Shape* asShape[] = {&shape, &box, &framed, static_cast<const Box*>(&tagged)};
    struct Row {
        const char* what;
        const void* box;     // the object asked as a box
        const void* framed;  // as a framed box
        const void* tagged;  // as a tagged box
    };
    const Row rows[] = {
        {"a shape", nullptr, nullptr, nullptr},
        {"a box", &box, nullptr, nullptr},
        {"a framed box", static_cast<const Box*>(&framed), &framed, nullptr},
        {"a tagged box", static_cast<const Box*>(&tagged), nullptr, &tagged},
    };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(rows[i].what);
        EXPECT_EQ(castExactFirst<const Box>(asShape[i]), rows[i].box);
        EXPECT_EQ(castExactFirst<const FramedBox>(asShape[i]), rows[i].framed);
        EXPECT_EQ(castExactFirst<const TaggedBox>(asShape[i]), rows[i].tagged);
    }
    // The tagged box's shape part is not where the object starts.
    ASSERT_NE(static_cast<const void*>(asShape[3]), static_cast<const void*>(&tagged));
    EXPECT_EQ(castExactFirst<const Shape>(asShape[3]), asShape[3]);
    EXPECT_EQ(castExactFirst<const Box>(static_cast<const Shape*>(nullptr)), nullptr);
    // Through its other base, the tagged box is still found.
    const Tagged* asTag = &tagged;
    EXPECT_EQ(castExactFirst<const TaggedBox>(asTag), &tagged);
    EXPECT_EQ(castExactFirst<const Box>(asTag), static_cast<const Box*>(&tagged));
}
