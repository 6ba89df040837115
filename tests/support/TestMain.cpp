// Every test program runs with HOME pointing at a temporary folder, made
// before the first test and removed after the last.
#include <gtest/gtest.h>

#include "support/TempHome.h"

// The sanitizers' settings for every test program, built in rather than passed
// through the environment: ctest's discovered tests receive only the first
// entry of an environment list. A setting given in the environment still wins.
extern "C" {
const char* __asan_default_options() { return "halt_on_error=1:detect_leaks=1"; }
const char* __ubsan_default_options() { return "halt_on_error=1:print_stacktrace=1"; }
const char* __lsan_default_options() { return "suppressions=" ZARTO_LSAN_SUPPRESSIONS; }
}

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    zarto::test::TempHome home;
    return RUN_ALL_TESTS();
}
