#include "zarto/sys/util/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include <gtest/gtest.h>

using zarto::sys::util::NumberText;

TEST(NumberText, ShortestForms) {
    struct Case {
        double v;
        const char* text;
    };
    const Case cases[] = {
        {1.0, "1.0"},
        {2.0, "2.0"},
        {0.5, "0.5"},
        {-88.0, "-88.0"},
        {0.001, "0.001"},
        {123.456, "123.456"},
        {9999999.0, "9999999.0"},
        {10000000.0, "1.0E7"},
        {0.0001, "1.0E-4"},
        {1.234e-5, "1.234E-5"},
        {0.0, "0.0"},
        {-0.0, "-0.0"},
        {0.1, "0.1"},
        {1e21, "1.0E21"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"},
        {100.0, "100.0"},
        {0.96, "0.96"},
        // Whole numbers and quarters around the edges of the plain form.
        {0.25, "0.25"},
        {0.75, "0.75"},
        {-0.25, "-0.25"},
        {0.125, "0.125"},
        {70.25, "70.25"},
        {-113.75, "-113.75"},
        {9999999.75, "9999999.75"},
        {9999999.5, "9999999.5"},
        {10000000.25, "1.000000025E7"},
        {123456.0, "123456.0"},
        {0.2500000000000001, "0.2500000000000001"},
        {70.25000000000001, "70.25000000000001"},
    };
    for (const auto& c : cases) EXPECT_EQ(NumberText::shortest(c.v), c.text) << c.v;
}

TEST(NumberText, FixedRoundsShortestDigitsHalfUp) {
    struct Case {
        double v;
        int n;
        const char* text;
    };
    const Case cases[] = {
        {0.125, 2, "0.13"},
        {2.675, 2, "2.68"},
        {3.0, 2, "3.00"},
        {-0.004, 2, "-0.00"},
        {2.5, 0, "3"},
        {-2.5, 0, "-3"},
        {123456.789, 2, "123456.79"},
        {0.1, 20, "0.10000000000000000000"},
        {9.995, 2, "10.00"},
        {0.0, 2, "0.00"},
        {-0.0, 2, "-0.00"},
        {0.0001, 2, "0.00"},
        {999.9996, 3, "1000.000"},
        {1e7, 1, "10000000.0"},
        {0.05, 1, "0.1"},
        {99.95, 1, "100.0"},
        {1e20, 2, "100000000000000000000.00"},
        {6120.0, 3, "6120.000"},
        // Multiples of 2^-16 below 1e5 (layout coordinates): their exact
        // decimals are their shortest digits.
        {746.40625, 3, "746.406"},
        {1082.8125, 3, "1082.813"},
        {0.99951171875, 3, "1.000"},
        {-0.99951171875, 3, "-1.000"},
        {99999.9990234375, 2, "100000.00"},
        {99999.5, 0, "100000"},
        {100000.5, 0, "100001"},
        {0.25, 1, "0.3"},
        {-0.25, 1, "-0.3"},
        {0.375, 2, "0.38"},
        {-0.0001220703125, 3, "-0.000"},
        {0.0000152587890625, 16, "0.0000152587890625"},
        {2047.96875, 16, "2047.9687500000000000"},
        {17.0, 17, "17.00000000000000000"},
        {5116.875, 0, "5117"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NumberText::fixed(c.v, c.n), c.text) << c.v << " " << c.n;
        // The appending form gives the same text after what the text held.
        std::string appended = "x=";
        NumberText::appendFixed(appended, c.v, c.n);
        EXPECT_EQ(appended, std::string("x=") + c.text) << c.v << " " << c.n;
    }
    // Digits beyond the shortest ones are zeros, in both forms.
    std::string huge;
    NumberText::appendFixed(huge, 1e300, 0);
    EXPECT_EQ(huge, "1" + std::string(300, '0'));
    EXPECT_EQ(NumberText::fixed(1e300, 0), huge);
}

TEST(NumberText, AppendFixedAgreesWithTheGeneralFormOnTheGridOfCoordinates) {
    // Points of the 2^-16 grid from -1 to past 1e5, spread by a multiplicative
    // hash: the appending form agrees with the general one, which cuts the
    // shortest digits as text.
    for (int n : {0, 1, 2, 3, 6, 16}) {
        for (uint64_t i = 0; i < 20'000; ++i) {
            const auto steps = static_cast<int64_t>((i * 2'654'435'761ULL) % (uint64_t{100'002} << 16)) - 65536;
            const double v = static_cast<double>(steps) / 65536.0;
            std::string appended;
            NumberText::appendFixed(appended, v, n);
            ASSERT_EQ(appended, NumberText::fixed(v, n)) << steps << "/65536 " << n;
        }
    }
}

TEST(NumberText, PrintfShapes) {
    EXPECT_EQ(NumberText::printfFixed(1.0, 2, 6), "1.000000");
    EXPECT_EQ(NumberText::printfFixed(1.0, 9, 3), "    1.000");
    EXPECT_EQ(NumberText::printfExp(1.5e10, 3, 2), "1.50e+10");
    EXPECT_EQ(NumberText::printfExp(9.999e10, 3, 2), "1.00e+11");
    EXPECT_EQ(NumberText::printfExp(-3e-7, 3, 2), "-3.00e-07");
    EXPECT_EQ(NumberText::printfExp(1e100, 3, 2), "1.00e+100");
}

TEST(NumberText, ParseDoubleGrammar) {
    struct Case {
        const char* text;
        double v;
    };
    const Case ok[] = {
        {" 12.5 ", 12.5}, {"1.5f", 1.5},
        {"1e3", 1000.0},  {"-0.5", -0.5},
        {"+2", 2.0},      {".5", 0.5},
        {"5.", 5.0},      {"1E+2D", 100.0},
        {"0x1.8p1", 3.0}, {"0x1p+3", 8.0},
        {"\t7\n", 7.0},   {"1e400", std::numeric_limits<double>::infinity()},
        {"1e-400", 0.0},  {"-Infinity", -std::numeric_limits<double>::infinity()},
    };
    for (const auto& c : ok) {
        auto v = NumberText::parseDouble(c.text);
        ASSERT_TRUE(v.has_value()) << c.text;
        EXPECT_EQ(*v, c.v) << c.text;
    }
    EXPECT_TRUE(std::isnan(*NumberText::parseDouble("NaN")));
    for (const char* bad : {"", "12,5", "abc", "1.2.3", "e5", "1e", "0x1.8", "1ff", "- 1", "1 2", "NaNf", "+-1"})
        EXPECT_FALSE(NumberText::parseDouble(bad).has_value()) << bad;
}

TEST(NumberText, IntegerParsingAndDecoding) {
    EXPECT_EQ(NumberText::parseInt(" 42 "), 42);
    EXPECT_EQ(NumberText::parseInt("-2147483648"), INT32_MIN);
    EXPECT_FALSE(NumberText::parseInt("2147483648"));
    EXPECT_FALSE(NumberText::parseInt("4.2"));
    EXPECT_FALSE(NumberText::parseInt(""));

    EXPECT_EQ(NumberText::decodeInt("#FAEBD7"), 0xFAEBD7);
    EXPECT_EQ(NumberText::decodeInt("0xFAEBD7"), 0xFAEBD7);
    EXPECT_EQ(NumberText::decodeInt("-0x10"), -16);
    EXPECT_EQ(NumberText::decodeInt("010"), 8);
    EXPECT_EQ(NumberText::decodeInt("0"), 0);
    EXPECT_EQ(NumberText::decodeInt("-0x80000000"), INT32_MIN);
    EXPECT_FALSE(NumberText::decodeInt("0x80000000"));
    EXPECT_FALSE(NumberText::decodeInt("#FFFFFFFF"));
    EXPECT_FALSE(NumberText::decodeInt("08"));
    EXPECT_FALSE(NumberText::decodeInt(" 1"));
    EXPECT_FALSE(NumberText::decodeInt("0x-5"));
    EXPECT_FALSE(NumberText::decodeInt("blue"));
}

TEST(NumberText, TruncationToIntegers) {
    using zarto::sys::util::truncToInt32;
    EXPECT_EQ(truncToInt32(std::nan("")), 0);
    EXPECT_EQ(truncToInt32(1e300), INT32_MAX);
    EXPECT_EQ(truncToInt32(-1e300), INT32_MIN);
    EXPECT_EQ(truncToInt32(-2.9), -2);
    EXPECT_EQ(truncToInt32(127.5), 127);
}

TEST(NumberText, ParseDoubleTextsNearTheFastPath) {
    struct Case {
        const char* text;
        double v;
    };
    const Case ok[] = {
        {"1e5f", 1e5},          {"1.e2", 100.0},
        {"007", 7.0},           {"-.25d", -0.25},
        {"4.9e-324", 4.9e-324}, {"1e-310", 1e-310},
        {"0x10p0", 16.0},       {"1.7976931348623157e308", 1.7976931348623157e308},
    };
    for (const auto& c : ok) {
        auto v = NumberText::parseDouble(c.text);
        ASSERT_TRUE(v.has_value()) << c.text;
        EXPECT_EQ(*v, c.v) << c.text;
    }
    for (const char* bad : {"5.e", "1.5ff", "0x10", "1e5x", ".", ".e5", "1e+", "inf", "nan", "1d5", "--1", "1_000"})
        EXPECT_FALSE(NumberText::parseDouble(bad).has_value()) << bad;
}

// A literal beyond the range of a double gives the nearest double: the
// infinity of its sign when its magnitude is above the range, a zero of its
// sign when below it, whatever the sign of its exponent.
TEST(NumberText, ParseDoubleOutOfRangeGivesTheNearestDouble) {
    const double inf = std::numeric_limits<double>::infinity();
    const std::string zeros323(323, '0'), zeros400(400, '0'), hexZeros(300, '0');
    struct Case {
        std::string text;
        double v;
    };
    const Case cases[] = {
        {"0." + zeros323 + "1", 0.0},               // tiny, no exponent
        {"1" + zeros400 + "e-5", inf},              // huge, negative exponent
        {"-1" + zeros400 + "e-5", -inf},            //
        {"0." + zeros400 + "1e5", 0.0},             // tiny, positive exponent
        {"-0." + zeros400 + "1e5", -0.0},           //
        {"1" + zeros400 + "e-50", inf},             //
        {"1e400", inf},                             // the plain cases stay as they were
        {"1e-400", 0.0},                            //
        {"0x0." + hexZeros + "1p100", 0.0},         // hexadecimal: 2^-1104
        {"0x1" + hexZeros + "p-100", inf},          // 2^1100
        {"0x1p-2000", 0.0},                         //
        {"1e999999999999999999999", inf},           // an exponent beyond any integer
        {"1e-999999999999999999999", 0.0},          //
        {"0." + zeros323 + "1e999999999999", inf},  //
    };
    for (const auto& c : cases) {
        auto v = NumberText::parseDouble(c.text);
        ASSERT_TRUE(v.has_value()) << c.text.substr(0, 40);
        EXPECT_EQ(*v, c.v) << c.text.substr(0, 40);
        EXPECT_EQ(std::signbit(*v), std::signbit(c.v)) << c.text.substr(0, 40);
    }
    // Near the ends of the range the parse is still the correctly rounded value.
    EXPECT_EQ(*NumberText::parseDouble("4.9e-324"), std::numeric_limits<double>::denorm_min());
    EXPECT_EQ(*NumberText::parseDouble("1.7976931348623157e308"), std::numeric_limits<double>::max());
}

// The short decimals that fill the files take their own road: each must give
// the correctly rounded double, the one the compiler makes of the same
// literal, with the sign of a negative zero kept; one digit too many or a
// letter too many hands the text to the general reading, with the same
// result.
TEST(NumberText, ParseDoubleShortDecimalsRoundAsTheLiteral) {
    struct Case {
        const char* text;
        double v;
    };
    const Case ok[] = {
        {"0.1", 0.1},
        {"0.3", 0.3},
        {"2.675", 2.675},
        {"70.5", 70.5},
        {"-0.7", -0.7},
        {"123456.789012345", 123456.789012345},
        {"999999999999999", 999999999999999.0},
        {"0.00000000000001", 0.00000000000001},
        {"9007199254740993", 9007199254740993.0},  // 16 digits: rounds to even
        {"0.123456789012345678", 0.123456789012345678},
        {"33.333333333333333d", 33.333333333333333},
        {"1.1f", 1.1},
        {"-5.", -5.0},
        {"000000000000000000001.5", 1.5},
    };
    for (const auto& c : ok) {
        auto v = NumberText::parseDouble(c.text);
        ASSERT_TRUE(v.has_value()) << c.text;
        EXPECT_EQ(*v, c.v) << c.text;
    }
    EXPECT_TRUE(std::signbit(*NumberText::parseDouble("-0")));
    EXPECT_TRUE(std::signbit(*NumberText::parseDouble("-0.0")));
    EXPECT_FALSE(std::signbit(*NumberText::parseDouble("0.0")));
    for (const char* bad : {"1.5fd", "1..5", "1.5.", "12d3", "1.5 5"})
        EXPECT_FALSE(NumberText::parseDouble(bad).has_value()) << bad;

    // Every decimal of up to 17 digits with the point anywhere, against the
    // library's correctly rounded reading.
    uint64_t seed = 0x9E3779B97F4A7C15ULL;
    for (int n = 0; n < 20000; ++n) {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        const int digits = 1 + static_cast<int>((seed >> 33) % 17);
        std::string text;
        uint64_t r = seed;
        for (int d = 0; d < digits; ++d) {
            text.push_back(static_cast<char>('0' + r % 10));
            r = r / 10 + (seed >> 7) * (d + 1);
        }
        const size_t point = (seed >> 20) % (text.size() + 1);
        if (point < text.size()) text.insert(point, ".");
        double expected = 0;
        const auto res = std::from_chars(text.data(), text.data() + text.size(), expected);
        ASSERT_EQ(res.ptr, text.data() + text.size()) << text;
        auto v = NumberText::parseDouble(text);
        ASSERT_TRUE(v.has_value()) << text;
        EXPECT_EQ(*v, expected) << text;
    }
}

// A decimal of one fraction digit at the start of a text, up to its end or
// a blank, is read with its length; anything else reads as none.
TEST(NumberText, ParseOneDigitDecimalReadsTheNumberAtTheStart) {
    struct Case {
        const char* text;
        std::optional<double> v;
        size_t length;
    };
    const Case cases[] = {
        {"70.5", 70.5, 4},
        {"70.5 80.0", 70.5, 4},
        {"0.0", 0.0, 3},
        {"1.0  ", 1.0, 3},
        {"0.1 x", 0.1, 3},
        {"9.9", 9.9, 3},
        {"2.3", 2.3, 3},
        {"12345678901234.5 1", 12345678901234.5, 16},  // fourteen whole digits
        {"123456789012345.5", std::nullopt, 0},        // fifteen
        {"99999999999999999999.5", std::nullopt, 0},
        {"70.25", std::nullopt, 0},
        {"70.", std::nullopt, 0},
        {"70. 1", std::nullopt, 0},
        {"70", std::nullopt, 0},
        {".5", std::nullopt, 0},
        {"-1.5", std::nullopt, 0},
        {" 1.5", std::nullopt, 0},
        {"1.5\t", std::nullopt, 0},
        {"1.5d", std::nullopt, 0},
        {"1.5e3", std::nullopt, 0},
        {"1.0.5", std::nullopt, 0},
        {"", std::nullopt, 0},
    };
    for (const auto& c : cases) {
        size_t length = 99;
        EXPECT_EQ(NumberText::parseOneDigitDecimal(c.text, length), c.v) << c.text;
        EXPECT_EQ(length, c.v ? c.length : 99) << c.text;
    }
}

// A text read up to its zero byte reads as the same text measured: the short
// decimals on the quick road, everything else through the whole grammar.
TEST(NumberText, ParseTerminatedDoubleReadsAsTheMeasuredText) {
    struct Case {
        const char* text;
        double v;
    };
    const Case ok[] = {
        {"300.0", 300.0},
        {"70.5", 70.5},
        {"0.1", 0.1},
        {"1.0", 1.0},
        {"9.9", 9.9},
        {"10.05", 10.05},
        {"7.5d", 7.5},
        {"12345678901234.5", 12345678901234.5},    // 15 digits
        {"123456789012345.5", 123456789012345.5},  // 16 digits
        {"99999999999999999999.5", 99999999999999999999.5},
        {"5.", 5.0},
        {"7", 7.0},
        {"1.5f", 1.5},
        {"12.0D", 12.0},
        {"999999999999999", 999999999999999.0},
        {"9007199254740993", 9007199254740993.0},  // 16 digits: rounds to even
        {"0.123456789012345678", 0.123456789012345678},
        {"12.5 ", 12.5},
        {" 12.5", 12.5},
        {"-0.5", -0.5},
        {"+2", 2.0},
        {".5", 0.5},
        {"1e3", 1000.0},
        {"1E+2D", 100.0},
        {"0x1p+3", 8.0},
        {"1e400", std::numeric_limits<double>::infinity()},
    };
    for (const auto& c : ok) {
        auto v = NumberText::parseTerminatedDouble(c.text);
        ASSERT_TRUE(v.has_value()) << c.text;
        EXPECT_EQ(*v, c.v) << c.text;
    }
    EXPECT_TRUE(std::isnan(*NumberText::parseTerminatedDouble("NaN")));
    EXPECT_TRUE(std::signbit(*NumberText::parseTerminatedDouble("-0.0")));
    EXPECT_FALSE(std::signbit(*NumberText::parseTerminatedDouble("0.0")));
    for (const char* bad :
         {"", "1.5x", "12d3", "1.5fd", "1..5", "5.e", "1 2", "abc", "12,5", "1ff", ".", "3.0.0", "2.5.", "4.5 1"})
        EXPECT_FALSE(NumberText::parseTerminatedDouble(bad).has_value()) << bad;
}
