// Every test program runs with HOME pointing at a temporary folder, made
// before the first test and removed after the last.
#include <gtest/gtest.h>

#include "support/TempHome.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    zarto::test::TempHome home;
    return RUN_ALL_TESTS();
}
