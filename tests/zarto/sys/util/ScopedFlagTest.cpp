#include "zarto/sys/util/ScopedFlag.h"

#include <gtest/gtest.h>

using zarto::sys::util::ScopedFlag;

// The flag is up inside the scope only, and a scope opened while it is
// already up leaves it up when it ends: the outer road is still asking.
TEST(ScopedFlag, RaisesTheFlagForItsScopeAndPutsBackWhatItHeld) {
    bool flag = false;
    {
        const ScopedFlag outer(flag);
        EXPECT_TRUE(flag);
        {
            const ScopedFlag inner(flag);
            EXPECT_TRUE(flag);
        }
        EXPECT_TRUE(flag);
    }
    EXPECT_FALSE(flag);
}
