/*
 * Checks which texts the number parser accepts, what value it stores, and that a refusal both
 * returns false and sets the output to zero. Outputs are mostly preset to a value that no row
 * expects, so a parser that forgets to write them fails the test. Real numbers beyond the range of
 * their type are accepted as infinity or zero, whereas integers out of range are refused. The last
 * test checks that parsing stops at the end of the view.
 */
#include "platform/format/Format.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

namespace {

constexpr double Inf = std::numeric_limits<double>::infinity();

// Texts that no number parser accepts.
// The table keeps its rows as written.
// clang-format off
const char* const Garbage[] = {
    "", " ", "\t\n", "abc", "1,5", "1.2.3", "1e", "e5", ".", "+", "-", "1 2", "0x10", "inf",
    "1.5f", "--1", "+-1", "1e5.5", "NaNx", "\xE2\x88\x9E\xE2\x88\x9E", "1e+", "- 1", "1_000", "\xC2\xA0" "1",
};
// clang-format on

}  // namespace

TEST(FormatTryParse, DoubleAcceptsInvariantForms)
{
    // Surrounding white space, a leading plus and a missing digit group on one side of the point
    // are all accepted. The text 1.79769313486232E+308 is DBL_MAX rounded up to fifteen digits, so
    // it lies above the range and reads as infinity.
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"1.5", 1.5},
        {" -2.25 ", -2.25},
        {"+3", 3.0},
        {".5", 0.5},
        {"5.", 5.0},
        {"1e3", 1000.0},
        {"1E-3", 0.001},
        {"1e+3", 1000.0},
        {"\t7\r\n", 7.0},
        {"00012", 12.0},
        {"-0", -0.0},
        {"1.79769313486232E+308", Inf} /* above DBL_MAX */,
        {"1e400", Inf},
        {"-1e400", -Inf},
        {"1e-400", 0.0},
        {"0.000e99999999999", 0.0},
        {"Infinity", Inf},
        {"-Infinity", -Inf},
        {"+infinity", Inf},
        {"\xE2\x88\x9E", Inf},
        {"-\xE2\x88\x9E", -Inf},
        {"9512.5", 9512.5},
    };
    for (const auto& c : cases) {
        double v = 99;
        EXPECT_TRUE(Plat::TryParse(c.text, v)) << '"' << c.text << '"';
        EXPECT_EQ(v, c.value) << '"' << c.text << '"';
        // Negative zero compares equal to zero, so the value check alone would miss a lost sign in
        // "-0".
        EXPECT_EQ(std::signbit(v), std::signbit(c.value)) << '"' << c.text << '"';
    }
    // NaN has its own loop because it is unequal to itself and would fail the table's equality
    // check.
    for (const char* text : {"NaN", "nan", "NAN", " -NaN "}) {
        double v = 0;
        EXPECT_TRUE(Plat::TryParse(text, v)) << text;
        EXPECT_TRUE(std::isnan(v)) << text;
    }
}

TEST(FormatTryParse, FloatRangeAndRounding)
{
    float v = 0;
    EXPECT_TRUE(Plat::TryParse("3.402823E+38", v));
    EXPECT_FLOAT_EQ(v, 3.402823e38f);
    EXPECT_TRUE(Plat::TryParse("3.5e38", v));
    EXPECT_EQ(v, std::numeric_limits<float>::infinity());
    EXPECT_TRUE(Plat::TryParse("1e-50", v));
    EXPECT_EQ(v, 0.0f);
    // The seven-digit text is slightly below the smallest subnormal float, but that is still the
    // nearest one.
    EXPECT_TRUE(Plat::TryParse("1.401298E-45", v));
    EXPECT_EQ(v, std::numeric_limits<float>::denorm_min());
    EXPECT_TRUE(Plat::TryParse("0.1", v));
    EXPECT_EQ(v, 0.1f);  // rounded once, straight to float
}

TEST(FormatTryParse, GeneralTextReadsBack)
{
    for (float f : {0.35f, -1.5f, 1e-5f, 12345678.0f, 3.402823e38f, 1.5e-45f, 1.0f / 3.0f}) {
        float back = 0;
        ASSERT_TRUE(Plat::TryParse(Plat::Format::General(f), back));
        // Compares texts, not values, since seven digits do not identify every float: 1.0f / 3.0f
        // prints 0.3333333, which reads back as the neighbouring float 0.33333331 and prints the
        // same.
        EXPECT_EQ(Plat::Format::General(back), Plat::Format::General(f));
    }
}

TEST(FormatTryParse, RejectsGarbageAndClearsTheValue)
{
    for (const char* text : Garbage) {
        // Starting from 5 makes the clearing visible; an output left alone would fail the zero
        // checks below.
        double d = 5;
        float f = 5;
        int i = 5;
        long long l = 5;
        EXPECT_FALSE(Plat::TryParse(text, d)) << '"' << text << '"';
        EXPECT_FALSE(Plat::TryParse(text, f)) << '"' << text << '"';
        EXPECT_FALSE(Plat::TryParse(text, i)) << '"' << text << '"';
        EXPECT_FALSE(Plat::TryParse(text, l)) << '"' << text << '"';
        EXPECT_EQ(d, 0.0);
        EXPECT_EQ(f, 0.0f);
        EXPECT_EQ(i, 0);
        EXPECT_EQ(l, 0);
    }
}

TEST(FormatTryParse, IntegersWithRangeChecks)
{
    // Form matters as well as range: "1.0" and "1e3" are whole numbers, yet an integer output
    // refuses them. The negative limit reaches one further than the positive one.
    const struct {
        const char* text;
        bool ok;
        int value;
    } cases[] = {
        {"123", true, 123},
        {" -42 ", true, -42},
        {"+7", true, 7},
        {"007", true, 7},
        {"-0", true, 0},
        {"2147483647", true, INT_MAX},
        {"-2147483648", true, INT_MIN},
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"99999999999999999999", false, 0},
        {"1.0", false, 0},
        {"1e3", false, 0},
        {"12a", false, 0},
        {"NaN", false, 0},
    };
    for (const auto& c : cases) {
        int v = 5;
        EXPECT_EQ(Plat::TryParse(c.text, v), c.ok) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
    }
    long long l = 0;
    EXPECT_TRUE(Plat::TryParse("9223372036854775807", l));
    EXPECT_EQ(l, LLONG_MAX);
    EXPECT_TRUE(Plat::TryParse("-9223372036854775808", l));
    EXPECT_EQ(l, LLONG_MIN);
    EXPECT_FALSE(Plat::TryParse("9223372036854775808", l));
    // The variable held LLONG_MIN from the successful parse before, so zero here proves that the
    // failure cleared it.
    EXPECT_EQ(l, 0);
}

TEST(FormatTryParse, ReadsOnlyTheGivenText)
{
    const std::string buffer = "12345";
    int i = 0;
    // The view covers "12" while "345" follows in memory; reading on to the terminator would give
    // 12345.
    ASSERT_TRUE(Plat::TryParse(std::string_view(buffer.data(), 2), i));
    EXPECT_EQ(i, 12);
    const std::string real = "1.5e10";
    double d = 0;
    ASSERT_TRUE(Plat::TryParse(std::string_view(real.data(), 3), d));
    EXPECT_EQ(d, 1.5);
    EXPECT_FALSE(Plat::TryParse(std::string_view(real.data(), 4), d));  // "1.5e"
    // A default view has a null data pointer and zero length, so the length has to be checked
    // before any character is read.
    EXPECT_FALSE(Plat::TryParse(std::string_view(), d));
}
