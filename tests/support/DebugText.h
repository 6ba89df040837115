#pragma once
// Comparison of debug texts, whose lines end with a carriage return alone:
// failures show each CR as "\r" and a line break so the difference is visible.
#include <string>

#include <gtest/gtest.h>

namespace zarto::test {

std::string showCR(const std::string& text);

inline ::testing::AssertionResult sameText(const std::string& actual, const std::string& expected) {
    if (actual == expected) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "\nexpected:\n" << showCR(expected) << "\nactual:\n" << showCR(actual);
}

}  // namespace zarto::test

#define EXPECT_DEBUG_TEXT(actual, expected) EXPECT_TRUE(::zarto::test::sameText((actual), (expected)))
