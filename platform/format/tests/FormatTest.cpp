/*
 * Pins down the exact text that numbers turn into, and the results of two rounding helpers,
 * against literal expectations. The larger tests walk a table and stream the input into the
 * failure message, so a broken row can be told from its neighbours. General and fixed text round
 * the number's exact binary value, while patterns first cut a float to seven digits or a double to
 * fifteen and round that. Ties in text go away from zero; half-even rounding belongs to a separate
 * numeric helper. The tests share no mutable state, so they can run in any order.
 */
#include "platform/format/Format.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>
#include <string>

using Plat::Format;

namespace {

constexpr float FloatInf = std::numeric_limits<float>::infinity();
constexpr double DoubleInf = std::numeric_limits<double>::infinity();

// Kept apart from DoubleCase because the argument's type picks the precision: 0.1f held in a
// double would print as 0.100000001490116, not 0.1.
struct FloatCase {
    float value;
    const char* text;
};

struct DoubleCase {
    double value;
    const char* text;
};

// The value is a double, so each row takes the fifteen-digit path; float and integer inputs have
// tests of their own.
struct PatternCase {
    double value;
    const char* pattern;
    const char* text;
};

}  // namespace

TEST(FormatGeneral, FloatUsesSevenSignificantDigits)
{
    // The rows sit on both sides of each switch of notation. Plain digits hold from 0.0001 up to
    // seven integer digits; 1e-5f and 1e7f go to an exponent of at least two digits. Trailing
    // zeros are dropped, and negative zero keeps its sign.
    const FloatCase cases[] = {
        {0.0f, "0"},
        {-0.0f, "-0"},
        {1e-5f, "1E-05"},
        {1.5e-5f, "1.5E-05"},
        {1e-4f, "0.0001"},
        {1234567.0f, "1234567"},
        {1e7f, "1E+07"},
        {12345678.0f, "1.234568E+07"},
        {12345685.0f, "1.234569E+07"},  // exact tie: away from zero
        {1.5e-45f, "1.401298E-45"},
        {0.1f, "0.1"},
        {1.0f / 3.0f, "0.3333333"},
        {100000.0f, "100000"},
        {FLT_MAX, "3.402823E+38"},
        {-1.5f, "-1.5"},
        {123456.7f, "123456.7"},
        {0.99999994f, "0.9999999"},
        {0.35f, "0.35"},
        {-123.25f, "-123.25"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
        {FloatInf, "Infinity"},
        {-FloatInf, "-Infinity"},
    };
    for (const auto& c : cases) EXPECT_EQ(Format::General(c.value), c.text) << "value " << static_cast<double>(c.value);
}

TEST(FormatGeneral, DoubleUsesFifteenSignificantDigits)
{
    // The same rules with the limit moved to fifteen digits: 1e14 is still plain and 1e15 is not.
    // Rounding can carry through all the digits, as 0.99999999999999989 becomes 1.
    const DoubleCase cases[] = {
        {0.1, "0.1"},
        {1e15, "1E+15"},
        {1e14, "100000000000000"},
        {123456789012345.6, "123456789012346"},
        {1000000000000005.0, "1.00000000000001E+15"},  // exact tie at the 16th digit
        {1.0 / 3.0, "0.333333333333333"},
        {1e-5, "1E-05"},
        {0.0001, "0.0001"},
        {12345.678, "12345.678"},
        {-2.5e-10, "-2.5E-10"},
        {1e300, "1E+300"},
        {DBL_MAX, "1.79769313486232E+308"},
        {5e-324, "4.94065645841247E-324"},
        {9512.5, "9512.5"},
        {0.99999999999999989, "1"},
        {0.0, "0"},
        {-0.0, "-0"},
        {std::nan(""), "NaN"},
        {-DoubleInf, "-Infinity"},
    };
    for (const auto& c : cases) EXPECT_EQ(Format::General(c.value), c.text) << "value " << c.value;
}

TEST(FormatGeneral, ExplicitPrecision)
{
    EXPECT_EQ(Format::General(3.14159, 3), "3.14");
    EXPECT_EQ(Format::General(1234.0, 3), "1.23E+03");
    // The notation is chosen after rounding: 999.5 at three digits becomes 1000, whose exponent 3
    // is no longer below the precision, so it prints as 1E+03 and not as 1000.
    EXPECT_EQ(Format::General(999.5, 3), "1E+03");
    EXPECT_EQ(Format::General(0.0001234, 2), "0.00012");
    EXPECT_EQ(Format::General(0.125, 2), "0.13");
    EXPECT_EQ(Format::General(2.5f, 1), "3");
    // Seventeen digits expose the stored binary value, which the default fifteen hide.
    EXPECT_EQ(Format::General(0.1, 17), "0.10000000000000001");
    EXPECT_EQ(Format::General(0.1f, 0), "0.1");  // 0 means the type's own precision
    EXPECT_EQ(Format::General(42), "42");
    EXPECT_EQ(Format::General(-7LL), "-7");
}

TEST(FormatFixed, RoundsExactValueHalfAwayFromZero)
{
    // Rounding looks at the full binary expansion, not at the literal as typed, so 2.345 goes up
    // and 9.995 goes down. A result that rounds to zero loses its minus sign (-0.001 gives 0.00),
    // unlike the general form's -0. A carry may add an integer digit: 99.996 gives 100.00.
    const struct {
        double value;
        int decimals;
        const char* text;
    } cases[] = {
        {2.345, 2, "2.35"},  // 2.34500000000000019...
        {9.995, 2, "9.99"},  // 9.99499999999999921...
        {0.125, 2, "0.13"},  // exact tie
        {-0.125, 2, "-0.13"},
        {0.5, 0, "1"},
        {1.5, 0, "2"},
        {2.5, 0, "3"},
        {0.05, 1, "0.1"},
        {123.456, 1, "123.5"},
        {0.0, 3, "0.000"},
        {-0.001, 2, "0.00"},
        {0.004, 2, "0.00"},
        {0.006, 2, "0.01"},
        {99.996, 2, "100.00"},
        {1e21, 0, "1000000000000000000000"},
        {0.1, 20, "0.10000000000000000555"},
        {std::nan(""), 2, "NaN"},
        {DoubleInf, 2, "Infinity"},
    };
    for (const auto& c : cases) EXPECT_EQ(Format::Fixed(c.value, c.decimals), c.text) << c.value << " F" << c.decimals;
}

TEST(FormatFixed, JustBelowAHalfRoundsDown)
{
    // 0.12499999999999999 is 0.124999999999999986...: it prints as 0.12500 at
    // five digits, yet lies below the half.
    EXPECT_EQ(Format::General(0.12499999999999999, 2), "0.12");
    EXPECT_EQ(Format::Fixed(0.12499999999999999, 2), "0.12");
    // Halves are judged by magnitude, so the negative twin must give the same digits.
    EXPECT_EQ(Format::Fixed(-0.12499999999999999, 2), "-0.12");
    // Patterns see the value at fifteen digits first, 0.125000000000000.
    EXPECT_EQ(Format::Custom(0.12499999999999999, "0.00"), "0.13");
}

TEST(FormatInt, DecimalAndPadded)
{
    EXPECT_EQ(Format::Int(0), "0");
    EXPECT_EQ(Format::Int(-123), "-123");
    // The magnitude 9223372036854775808 does not fit a long long, so plain negation before writing
    // the digits would overflow.
    EXPECT_EQ(Format::Int(LLONG_MIN), "-9223372036854775808");
    EXPECT_EQ(Format::Int(LLONG_MAX), "9223372036854775807");
    EXPECT_EQ(Format::Int(5, 2), "05");
    // The width counts digits and leaves the sign out: -5 at width 2 is three characters long. A
    // longer number is not cut.
    EXPECT_EQ(Format::Int(-5, 2), "-05");
    EXPECT_EQ(Format::Int(123, 2), "123");
    EXPECT_EQ(Format::Int(0, 3), "000");
}

TEST(FormatCustom, LabelPatterns)
{
    // Sections split at semicolons are positive, negative and zero. The negative section gets the
    // magnitude and supplies its own sign, so -1 with "0;(0)" gives (1). A trailing comma divides
    // by a thousand (1234567 becomes 1234.567, then 1,235) and a percent sign multiplies by a
    // hundred (0.256 becomes 25.6, then 26%). Spaces in a pattern are literals and stay even where
    // a # has no digit to show.
    const PatternCase cases[] = {
        {1234567.891, "#,##0", "1,234,568"},
        {1234.5, "#,##0.##", "1,234.5"},
        {0.0, "#,##0.##", "0"},
        {999.0, "#,##0", "999"},
        {1234567.0, "#,0", "1,234,567"},
        {1.23456, "0.###", "1.235"},
        {5.0, "00", "05"},
        {1.2, "0.0#", "1.2"},
        {1.234, "0.0#", "1.23"},
        {1.0, "0.0#", "1.0"},
        {0.125, "0.00", "0.13"},
        {1.005, "0.00", "1.01"},  // taken to 15 digits first: 1.00500000000000
        {2.5, "0", "3"},
        {-2.5, "0", "-3"},
        {0.05, "0.0", "0.1"},
        {2.75, "0.0", "2.8"},
        {-0.001, "0.00", "0.00"},
        {1e-20, "0.00", "0.00"},
        {12.0, "### ### ##0", "  12"},
        {1234567.0, "### ### ### ### ### ### ##0", "    1 234 567"},
        {1234567.0, "### ### ### ### ### ###", "   1 234 567"},
        {0.5, "###.0", ".5"},
        {12.34, "###.0", "12.3"},
        {7.0, " ###", " 7"},
        {-5.0, "+00;-##", "-5"},
        {3.0, "+00;-##", "+03"},
        {0.0, "+00;-##", "+00"},
        {0.0, "+0;-#", "+0"},
        {-0.3, "+0;-#", "+0"},  // rounds to zero: zero takes the first section
        {5.5, "+0;-#", "+6"},
        {-12.0, "+0;-#", "-12"},
        {1.234, "+0.##;-0.##", "+1.23"},
        {-1.5, "+0.##;-0.##", "-1.5"},
        {-1.0, "0;(0)", "(1)"},
        {-1.0, "0;", "-1"},  // empty negative section: the first, with a sign
        {0.0, "0;-0;'zero'", "zero"},
        {59.996, "00.00", "60.00"},
        {5.5, "00.00", "05.50"},
        {0.256, "0%", "26%"},
        {1234567.0, "#,##0,", "1,235"},
        {12345.678, "0.00E+00", "1.23E+04"},
        {0.00012, "0.0e0", "1.2e-4"},
        {12.34, "0.0 'km'", "12.3 km"},
        {12.34, "0.0 \\#", "12.3 #"},
        {12.0, "0°", "12°"},
        {1.5, "", "1.5"},
        {std::nan(""), "0.00", "NaN"},
        {-DoubleInf, "#,##0", "-Infinity"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Format::Custom(c.value, c.pattern), c.text) << c.value << " with \"" << c.pattern << "\"";
}

TEST(FormatCustom, FloatTakesSevenDigitsFirst)
{
    // 0.35f is 0.3499999940...: seven digits give 0.3500000, fifteen do not.
    EXPECT_EQ(Format::Custom(0.35f, "0.0"), "0.4");
    // The cast changes the overload, not the value: at fifteen digits it is 0.349999994039536,
    // which lies below the half and rounds down.
    EXPECT_EQ(Format::Custom(static_cast<double>(0.35f), "0.0"), "0.3");
    EXPECT_EQ(Format::Custom(123456.7f, "#,##0.00"), "123,456.70");
}

// Integers must not pass through a double or its fifteen-digit cut, which would lose the tail of
// the nineteen- and twenty-digit values here.
TEST(FormatCustom, IntegersKeepAllDigits)
{
    EXPECT_EQ(Format::Custom(1234567, "#,##0"), "1,234,567");
    EXPECT_EQ(Format::Custom(-5, "00"), "-05");
    EXPECT_EQ(Format::Custom(0, "+0;-#"), "+0");
    EXPECT_EQ(Format::Custom(LLONG_MIN, "0"), "-9223372036854775808");
    // The largest unsigned 64-bit value exceeds LLONG_MAX, so a path through a signed type would
    // print it wrongly.
    EXPECT_EQ(Format::Custom(18446744073709551615ULL, "#,##0"), "18,446,744,073,709,551,615");
    EXPECT_EQ(Format::Custom(42, ""), "42");
}

TEST(FormatRound, HalfEvenAndHalfAwayFromZero)
{
    EXPECT_EQ(Format::RoundHalfEven(2.5), 2.0);
    EXPECT_EQ(Format::RoundHalfEven(3.5), 4.0);
    EXPECT_EQ(Format::RoundHalfEven(-2.5), -2.0);
    EXPECT_EQ(Format::RoundHalfEven(2.6), 3.0);
    // Both 0.125 and 0.375 are exact in binary and so are true ties: 12.5 goes to the even 12, and
    // 37.5 to the even 38.
    EXPECT_EQ(Format::RoundHalfEven(0.125, 2), 0.12);
    EXPECT_EQ(Format::RoundHalfEven(0.375, 2), 0.38);
    // Doubles of this size have no fractional part, so the value must come back unchanged.
    EXPECT_EQ(Format::RoundHalfEven(1e20, 2), 1e20);
    EXPECT_TRUE(std::isnan(Format::RoundHalfEven(std::nan(""), 2)));
    EXPECT_EQ(Format::RoundHalfAwayFromZero(2.5), 3.0);
    EXPECT_EQ(Format::RoundHalfAwayFromZero(-2.5), -3.0);
    EXPECT_EQ(Format::RoundHalfAwayFromZero(0.125, 2), 0.13);
    EXPECT_EQ(Format::RoundHalfAwayFromZero(-DoubleInf, 2), -DoubleInf);
}
