// Copying check boxes keeps their values, the undefined one included.
#include "zarto/doc/core/part/CheckBox.h"

#include <gtest/gtest.h>

#include "zarto/doc/core/value/Bool.h"
#include "zarto/doc/core/value/Undefined.h"

using namespace zarto::doc::core;

TEST(CheckBox, CopiesKeepTheirValues) {
    struct Case {
        const char* what;
        Ref<DataType> value;
    };
    const Case cases[] = {{"on", Bool::TRUE()}, {"off", Bool::FALSE()}, {"undefined", Undefined::UNDEFINED()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Ref<CheckBox> copy;
        {
            Ref<CheckBox> box = CheckBox::brandNew(0, 0, 10, 10);
            box->value(c.value);
            copy = cloneOf(*box);
        }
        ASSERT_TRUE(copy->value());
        EXPECT_TRUE(copy->value()->equals(*c.value));
        EXPECT_EQ(copy->value()->isUndefined(), c.value->isUndefined());
        // The shared values never take a box as their holder, so no box's end leaves them a dangling link.
        EXPECT_EQ(c.value->parent(), nullptr);
    }
    EXPECT_EQ(Undefined::UNDEFINED()->parent(), nullptr);
}
