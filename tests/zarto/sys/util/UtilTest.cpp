/*
 * Checks Util's static text helpers: reading doubles, percentages and 32-bit integers, writing
 * doubles and colours, and judging or adapting names. The number readers behave in two ways that
 * the tests keep apart. Some answer -1.0 for bad text and log a report, the others throw
 * NumberFormatError and log nothing. A ScopedTestLogger records what is logged while it lives, so
 * the tests can tell a silent success from a reported failure.
 */
#include "zarto/sys/util/Util.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "support/TestLogger.h"
#include "zarto/sys/util/Errors.h"

using zarto::doc::supp::ZrtColor;
using zarto::sys::util::NumberFormatError;
using zarto::sys::util::Util;
using zarto::test::ScopedTestLogger;
using Report = zarto::test::TestLogger::Report;

TEST(Util, DoubleReadersAcceptTheLiteralGrammar) {
    ScopedTestLogger log;
    struct Case {
        const char* text;
        double v;
    };
    // Blanks around the number and a type letter after it are accepted. "0x1p4" is hexadecimal
    // with a binary exponent, 1 * 2^4 = 16. "-1" gives the same value as a failure, so only the
    // empty log at the end shows that it was really read.
    const Case cases[] = {
        {" 12.5 ", 12.5}, {"1.5f", 1.5},   {"1e3", 1000.0}, {"-0.5", -0.5},
        {"\t7D\n", 7.0},  {"0x1p4", 16.0}, {"-1", -1.0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Util::StringToDouble(c.text), c.v) << c.text;
        EXPECT_EQ(Util::stringToDouble(c.text), c.v) << c.text;
        EXPECT_EQ(Util::StringToDoubleExcept(c.text), c.v) << c.text;
        EXPECT_TRUE(Util::isDoubleParseable(c.text)) << c.text;
    }
    // NaN compares unequal even to itself, so EXPECT_EQ could not be used here.
    EXPECT_TRUE(std::isnan(Util::StringToDouble("NaN")));
    EXPECT_EQ(Util::StringToDouble("-Infinity"), -std::numeric_limits<double>::infinity());
    EXPECT_TRUE(log.lines().empty());
}

TEST(Util, BadDoublesAreReportedOnceAndGiveMinusOne) {
    const char* bad[] = {"12,5", "", "abc", "1 000", "1.5x"};
    for (const char* text : bad) {
        ScopedTestLogger log;
        EXPECT_EQ(Util::StringToDouble(text), -1.0) << text;
        // Code and message are compared as exact text, so a change of wording in Util has to be
        // made here too.
        EXPECT_EQ(log.reports(), (std::vector<Report>{{"E033", "Failed to prase double number in ZRT file exception"}}))
            << text;
        // Without this the next count would include the first reader's report and come to 2.
        log.clear();
        EXPECT_EQ(Util::stringToDouble(text), -1.0) << text;
        EXPECT_EQ(log.reports().size(), 1u) << text;
        log.clear();
        EXPECT_FALSE(Util::isDoubleParseable(text)) << text;
        EXPECT_THROW(Util::StringToDoubleExcept(text), NumberFormatError) << text;
        EXPECT_TRUE(log.lines().empty()) << text;
    }
}

TEST(Util, Percentages) {
    ScopedTestLogger log;
    struct Case {
        const char* text;
        double v;
    };
    // The sign is optional: "150%" and "150" both give 150 / 100 = 1.5. A letter after the sign
    // does no harm, but a second sign does, as "12%%" below shows.
    for (const Case& c : {Case{"150%", 1.5}, Case{"150", 1.5}, Case{"50%x", 0.5}, Case{" 25 %", 0.25}}) {
        EXPECT_EQ(Util::stringPercentToDouble(c.text), c.v) << c.text;
    }
    EXPECT_TRUE(log.lines().empty());

    for (const char* bad : {"%50", "12%%", "", "%", "x%"}) {
        log.clear();
        EXPECT_EQ(Util::stringPercentToDouble(bad), -1.0) << bad;
        EXPECT_EQ(log.reports(), (std::vector<Report>{{"E061", "Parse percent number exception"}})) << bad;
    }
}

TEST(Util, IntReaderRaisesOnBadText) {
    EXPECT_EQ(Util::StringToIntExcept(" 42 "), 42);
    // The lowest 32-bit value still fits. In the list below, 2147483648 is one above the highest
    // and must throw.
    EXPECT_EQ(Util::stringToIntExcept("-2147483648"), std::numeric_limits<int32_t>::min());
    ScopedTestLogger log;
    for (const char* bad : {"4.2", "2147483648", "", "0x10", "1e3"}) {
        EXPECT_THROW(Util::StringToIntExcept(bad), NumberFormatError) << bad;
        EXPECT_THROW(Util::stringToIntExcept(bad), NumberFormatError) << bad;
    }
    EXPECT_TRUE(log.lines().empty());
}

TEST(Util, NumberTexts) {
    struct Case {
        double v;
        int count;
        const char* text;
    };
    // A count of -1 asks for the short form, which turns to an exponent at 1.0E7 and below 0.001.
    // Other counts fix the decimals: halves round away from zero (-2.5 gives -3), a minus sign
    // survives rounding to zero, and 0.1 is filled up with zeros instead of its binary digits.
    const Case cases[] = {
        {1.0, -1, "1.0"},
        {10000000.0, -1, "1.0E7"},
        {0.0001, -1, "1.0E-4"},
        {0.001, -1, "0.001"},
        {123.456, -1, "123.456"},
        {-0.0, -1, "-0.0"},
        {1.234e-5, -1, "1.234E-5"},
        {std::numeric_limits<double>::quiet_NaN(), -1, "NaN"},
        {-2.5, 0, "-3"},
        {2.5, 0, "3"},
        {123456.789, 2, "123456.79"},
        {0.1, 20, "0.10000000000000000000"},
        {-0.004, 2, "-0.00"},
        {std::numeric_limits<double>::infinity(), 3, "Infinity"},
    };
    for (const Case& c : cases) EXPECT_EQ(Util::doubleToString(c.v, c.count), c.text) << c.v << " " << c.count;

    struct NoZeros {
        double v;
        const char* text;
    };
    // Only the zeros go, the point stays: 72.0 becomes "72.", not "72".
    for (const NoZeros& c : {NoZeros{72.0, "72."}, NoZeros{0.25, "0.25"}, NoZeros{0.0, "0."},
                             NoZeros{1.0 / 3.0, "0.3333333333333333"}, NoZeros{-1.5, "-1.5"}})
        EXPECT_EQ(Util::doubleToStringNoZeros(c.v), c.text) << c.v;

    struct Trim {
        const char* in;
        const char* out;
    };
    // Works on characters, not on the value: "100" shrinks to "1", and the x in "0.50x" shields
    // the zero before it.
    for (const Trim& c : {Trim{"100", "1"}, Trim{"000", ""}, Trim{"1.0", "1."}, Trim{"", ""}, Trim{"0.50x", "0.50x"}})
        EXPECT_EQ(Util::removeTrailingZeros(c.in), c.out) << c.in;
}

TEST(Util, ColorToHex) {
    EXPECT_EQ(Util::colorToHex(ZrtColor(255, 165, 0, 255)), "#FFA500");
    // Alpha does not reach the text, so 128 gives the same result as 255.
    EXPECT_EQ(Util::colorToHex(ZrtColor(255, 165, 0, 128)), "#FFA500");
    EXPECT_EQ(Util::colorToHex(ZrtColor(1, 2, 171, 0)), "#0102AB");
    EXPECT_EQ(Util::colorToHex(std::nullopt), "null");
}

TEST(Util, NamesAndUnderscores) {
    struct Case {
        const char* text;
        bool valid;
    };
    // The empty name passes. The accented letter is two bytes outside ASCII and is refused.
    for (const Case& c : {Case{"", true}, Case{"Page_1-b", true}, Case{"Z9", true}, Case{"a b", false},
                          Case{"caf\xC3\xA9", false}, Case{"a.b", false}, Case{"tab\t", false}})
        EXPECT_EQ(Util::isValidName(c.text), c.valid) << c.text;

    EXPECT_EQ(Util::underscored("New Book"), "New_Book");
    // Each space gives one underscore, so two at the start stay two, and the tab is left as it is.
    EXPECT_EQ(Util::underscored("  a\tb "), "__a\tb_");
    EXPECT_EQ(Util::underscored(""), "");
}
