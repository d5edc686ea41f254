/*
 * These tests pin down Metrics, a magnitude made of a float size and a power-of-ten exponent, and
 * the static functions that work on loose pairs of the two. Most operations first bring both
 * operands to a common exponent, so the tests check the resulting exponent as well as the size.
 * Many inputs sit on decade edges, at zero, or at the limits of float and int, where a result must
 * still be defined. Where an operation reports bad input, a LogCapture made beforehand records the
 * messages for comparison.
 */
#include "engine/base/MDist.h"
#include "engine/base/Metrics.h"
#include "engine/base/tests/LogMessages.h"

#include <gtest/gtest.h>

#include <cstring>
#include <cstdint>
#include <vector>
#include <climits>
#include <cmath>
#include <limits>

using Caelix::MDist;
using Caelix::Metrics;

namespace {

TEST(Metrics, EqualAcrossExponents)
{
    MDist km;
    km.SetKm(1.0f);
    MDist m;
    m.SetM(1000.0f);
    const Metrics tens(10.0f, 2);
    // Three ways to write 1000: 1 at exponent 3, 1000 at exponent 0 and 10 at exponent 2. The
    // double loop compares every ordered pair, each value with itself included.
    const Metrics* values[] = {&km, &m, &tens};
    for (const Metrics* a : values) {
        for (const Metrics* b : values) {
            EXPECT_TRUE(*a == *b);
            EXPECT_FALSE(*a != *b);
            EXPECT_FALSE(*a < *b);
            EXPECT_FALSE(*a > *b);
            EXPECT_TRUE(*a <= *b);
            EXPECT_TRUE(*a >= *b);
        }
    }
    // Zero is equal whatever the exponent.
    EXPECT_TRUE(Metrics(0.0f, 5) == Metrics(0.0f, -3));
    // The hash follows the raw representation.
    EXPECT_NE(km.GetHashCode(), m.GetHashCode());
}

TEST(Metrics, OrderingWithinOnePartInAMillion)
{
    // A relative difference of 5e-7 counts as equal; one of 1e-5 on the next line does not.
    EXPECT_TRUE(Metrics(1.0f, 0) == Metrics(1.0000005f, 0));
    EXPECT_TRUE(Metrics(1.0f, 0) < Metrics(1.00001f, 0));
    EXPECT_TRUE(Metrics(2.0f, 3) > Metrics(1999.0f, 0));
    EXPECT_TRUE(Metrics(1.5f, 11) > Metrics(5.0f, 3));
    EXPECT_TRUE(Metrics::IsGreaterThan(2.0f, 3, 1999.0f, 0));
    // 2 at exponent 3 and 2000 at exponent 0 are equal, so the strict form is false and the one
    // below is true.
    EXPECT_FALSE(Metrics::IsGreaterThan(2.0f, 3, 2000.0f, 0));
    EXPECT_TRUE(Metrics::IsGreaterThanOrEqual(2.0f, 3, 2000.0f, 0));
}

TEST(Metrics, AbsentOperandsLogAndCompareFalse)
{
    Plat::Testing::LogCapture log;
    const Metrics one(1.0f, 0);
    // Equality treats null as a value of its own: two nulls are equal, one null is different, and
    // nothing is logged.
    EXPECT_TRUE(Metrics::Equal(nullptr, nullptr));
    EXPECT_FALSE(Metrics::Equal(&one, nullptr));
    EXPECT_FALSE(Metrics::NotEqual(nullptr, nullptr));
    EXPECT_TRUE(Metrics::NotEqual(nullptr, &one));
    EXPECT_TRUE(log.Lines().empty());

    EXPECT_FALSE(Metrics::Less(nullptr, &one));
    EXPECT_FALSE(Metrics::Greater(&one, nullptr));
    // Ordering with a null is false and logged even for two nulls, although Equal accepts that
    // pair.
    EXPECT_FALSE(Metrics::LessOrEqual(nullptr, nullptr));
    EXPECT_FALSE(Metrics::GreaterOrEqual(nullptr, &one));
    const std::vector<std::string> expected = {"Error comparing Metrics < Null", "Error comparing Metrics > Null",
                                               "Error comparing Metrics <= Null", "Error comparing Metrics >= Null"};
    EXPECT_EQ(Messages(log), expected);
}

TEST(Metrics, NormalizeSpace)
{
    struct Case {
        float size;
        int space;
        float outSize;
        int outSpace;
    };
    // A normal result has a size from 1 up to but not including 10, so 10 itself becomes 1 at
    // exponent 1. Zero and negative sizes both end as 0 at exponent 0.
    const Case cases[] = {
        {1500.0f, 3, 1.5f, 6}, {0.02f, 0, 2.0f, -2}, {-2.0f, 4, 0.0f, 0},  {5.0f, 7, 5.0f, 7},
        {0.0f, 9, 0.0f, 0},    {10.0f, 0, 1.0f, 1},  {1.0f, -4, 1.0f, -4},
    };
    for (const Case& c : cases) {
        Metrics m(c.size, c.space);
        // Asked before normalising, so the exponent has to be worked out from the raw pair.
        EXPECT_EQ(m.GetNormalizedSpace(), c.outSpace) << c.size;
        m.NormalizeSpace();
        EXPECT_FLOAT_EQ(m.size(), c.outSize) << c.size;
        EXPECT_EQ(m.space(), c.outSpace) << c.size;
    }
    Metrics decade(1500.0f, 0);
    decade.NormalizeSpace(2);  // mantissa in [100, 1000)
    EXPECT_FLOAT_EQ(decade.size(), 150.0f);
    EXPECT_EQ(decade.space(), 1);

    double ds = 0.005;
    int de = 2;
    // 0.005 at exponent 2 is 0.5, which is 5 at exponent -1.
    Metrics::NormalizeSpace(ds, de);
    EXPECT_DOUBLE_EQ(ds, 5.0);
    EXPECT_EQ(de, -1);

    Plat::Vector3 v(0.0f, 300.0f, 400.0f);
    int ve = 0;
    // A vector is scaled by its length: 300 and 400 give 500, so the exponent is 2 and the length
    // 5.
    Metrics::NormalizeSpace(v, ve);
    EXPECT_EQ(ve, 2);
    EXPECT_NEAR(v.magnitude(), 5.0f, 1e-5f);
}

TEST(Metrics, Log10ToIntBoundaries)
{
    struct Case {
        float value;
        int result;
    };
    // The result is the logarithm rounded down, not towards zero: 0.5 gives -1 and 0.099999 gives
    // -2.
    const Case cases[] = {{10.0f, 1},  {9.999999f, 0}, {1.0f, 0},   {0.1f, -1}, {0.099999f, -2},
                          {2e38f, 38}, {3e-38f, -38},  {150.0f, 2}, {0.5f, -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(Metrics::Log10ToInt(c.value), c.result) << c.value;
    }
    struct DoubleCase {
        double value;
        int result;
    };
    // The last row is the smallest positive double, a denormal, which must still get its true
    // decade.
    const DoubleCase doubleCases[] = {{10.0, 1}, {9.999999, 0}, {1.0, 0}, {0.1, -1}, {2e300, 300}, {5e-324, -324}};
    for (const DoubleCase& c : doubleCases) {
        EXPECT_EQ(Metrics::Log10ToInt(c.value), c.result) << c.value;
    }
}

// The exponent comes from the float's bits and a table of the stepped
// powers; it must agree with plain stepping by ten for every positive finite
// float. Checked on a sweep of bit patterns, every stepped power and its
// neighbours, and the denormals' edge.
TEST(Metrics, Log10ToIntAgreesWithSteppingByTen)
{
    // The reference counts decades by brute force. Going up, n starts at -1 because the loop runs
    // one power past the value: for 150 it passes 10, 100 and 1000 and ends at 2. Going down, it
    // stops at the first power not above the value, so 0.05 gives -2.
    const auto stepping = [](float value) {
        float p = 1.0f;
        if (value == 1.0f) return 0;
        if (value > 1.0f) {
            int n = -1;
            do {
                p *= 10.0f;
                ++n;
            } while (!(value < p));
            return n;
        }
        int n = 0;
        do {
            p /= 10.0f;
            --n;
        } while (!(p <= value));
        return n;
    };
    std::vector<float> values;
    // The patterns run from the smallest denormal to just below infinity, 0x7F800000, and the
    // stride keeps the sweep to about half a million values.
    for (std::uint32_t bits = 1; bits < 0x7F800000u; bits += 4099u) {
        float v = 0.0f;
        std::memcpy(&v, &bits, sizeof v);
        values.push_back(v);
    }
    // Adds a value and its four nearest floats on each side, since a wrong decade would show first
    // right beside a power of ten.
    const auto addAround = [&](float centre) {
        float below = centre;
        float above = centre;
        for (int i = 0; i < 4; ++i) {
            below = std::nextafter(below, 0.0f);
            above = std::nextafter(above, std::numeric_limits<float>::infinity());
            values.push_back(below);
            values.push_back(above);
        }
        values.push_back(centre);
    };
    // The powers are built by repeated multiplication and division, as in the reference, so they
    // carry the same rounding. The loops end when p overflows to infinity or underflows to 0.
    for (float p = 1.0f; std::isfinite(p); p *= 10.0f) addAround(p);
    for (float p = 0.1f; p > 0.0f; p /= 10.0f) addAround(p);
    addAround(std::numeric_limits<float>::min());
    addAround(std::numeric_limits<float>::max());
    for (float v : values) {
        // The neighbours above the largest float are infinite, and the reference would step
        // forever on them because no power exceeds infinity. Zero, and values that IsAboutZero
        // accepts, are left out as well.
        if (!(v > 0.0f) || !std::isfinite(v) || Metrics::IsAboutZero(v)) continue;
        // An assertion ends the test at the first mismatch instead of reporting up to half a
        // million.
        ASSERT_EQ(Metrics::Log10ToInt(v), stepping(v)) << v;
    }
}

TEST(Metrics, Log10ToIntRejectsBadValues)
{
    Plat::Testing::LogCapture log;
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(Metrics::Log10ToInt(0.0f), 0);
    EXPECT_EQ(Metrics::Log10ToInt(-3.0f), 0);
    EXPECT_EQ(Metrics::Log10ToInt(std::nanf("")), 0);
    EXPECT_EQ(Metrics::Log10ToInt(inf), 0);
    EXPECT_EQ(Metrics::Log10ToInt(0.0), 0);
    // One line per rejected call, in call order; the last comes from the double overload and has
    // the same wording.
    const std::vector<std::string> expected = {"Log10ToInt: wrong value[0]", "Log10ToInt: wrong value[-3]",
                                               "Log10ToInt: wrong value[NaN]", "Log10ToInt: wrong value[Infinity]",
                                               "Log10ToInt: wrong value[0]"};
    EXPECT_EQ(Messages(log), expected);
}

TEST(Metrics, AddLandsInLargerExponent)
{
    Metrics a(5.0f, 3);
    a.AddDist(Metrics(1.5f, 11));
    EXPECT_EQ(a.space(), 11);
    // At exponent 11 the 5000 is just 5e-8, so the sum stays at about 1.5.
    EXPECT_NEAR(a.size(), 1.5f + 5e-8f, 1e-6f);

    Metrics b(1.5f, 11);
    b.AddDist(Metrics(5.0f, 3));
    EXPECT_EQ(b.space(), 11);

    // The pair form decides by exponents, not values.
    Metrics c(5000.0f, 0);
    // 5000 is more than 100, yet the result takes exponent 2 because it is the larger exponent: 50
    // + 1 = 51.
    c.AddDist(1.0f, 2);
    EXPECT_EQ(c.space(), 2);
    EXPECT_FLOAT_EQ(c.size(), 51.0f);

    // Adding zero changes nothing, not even the exponent.
    Metrics d(2.0f, 4);
    d.AddDist(Metrics(0.0f, 9));
    d.AddDist(0.0f, 9);
    EXPECT_EQ(d.space(), 4);
    EXPECT_FLOAT_EQ(d.size(), 2.0f);

    float s = 0.0f;
    int e = 0;
    Metrics::AddDist(1.0f, 3, 5.0f, 0, s, e);
    EXPECT_EQ(e, 3);
    EXPECT_FLOAT_EQ(s, 1.005f);
    Metrics::AddDist(0.0f, 3, 5.0f, 7, s, e);
    EXPECT_EQ(e, 7);
    EXPECT_FLOAT_EQ(s, 5.0f);
    // With both sizes zero, neither given exponent survives and the result is 0 at exponent 0.
    Metrics::AddDist(0.0f, 3, 0.0f, 7, s, e);
    EXPECT_EQ(e, 0);
    EXPECT_FLOAT_EQ(s, 0.0f);
}

TEST(Metrics, SubtractNeverBelowZero)
{
    Metrics a(5.0f, 3);
    // 5000 - 10000 would be negative, so the size stops at 0, while the exponent stays at 3.
    a.SubDist(Metrics(1.0f, 4));
    EXPECT_FLOAT_EQ(a.size(), 0.0f);
    EXPECT_EQ(a.space(), 3);

    Metrics b(5.0f, 3);
    b.SubDist(Metrics(1000.0f, 0));
    EXPECT_FLOAT_EQ(b.size(), 4.0f);
    b.SubDist(3.0f, 3);
    EXPECT_FLOAT_EQ(b.size(), 1.0f);
    b.SubDist(2.0f, 3);
    EXPECT_FLOAT_EQ(b.size(), 0.0f);

    float from = 5.0f;
    // The static form changes the size in place and takes the exponent by value, so the result is
    // still at exponent 3: 6000 is 6 there, and 5 - 6 stops at 0.
    Metrics::SubDist(from, 3, 6000.0f, 0);
    EXPECT_FLOAT_EQ(from, 0.0f);
    from = 5.0f;
    Metrics::SubDist(from, 3, 1000.0f, 0);
    EXPECT_FLOAT_EQ(from, 4.0f);
}

TEST(Metrics, LerpInterpolatesExponentAndMantissa)
{
    const Metrics from(1.0f, 0);
    const Metrics to(1.0f, 4);
    Metrics m;
    m.Lerp(from, to, 0.5f);  // exponent 2
    EXPECT_EQ(m.space(), 2);
    // Both ends are converted to exponent 2 before mixing: 1 becomes 0.01, 1 at exponent 4 becomes
    // 100, and their mean is 50.005.
    EXPECT_NEAR(m.size(), (0.01f + 100.0f) / 2.0f, 1e-4f);
    m.Lerp(from, to, 1.0f);
    EXPECT_EQ(m.space(), 4);
    m.Lerp(from, to, 0.0f);
    EXPECT_EQ(m.space(), 0);
    m.Lerp(from, to, 7.0f);  // clamped
    EXPECT_EQ(m.space(), 4);
    EXPECT_FLOAT_EQ(m.size(), 1.0f);
    // Exponent 0 + 1 x 0.5 = 0.5 rounds to the even 0.
    Metrics half;
    half.Lerp(Metrics(1.0f, 0), Metrics(1.0f, 1), 0.5f);
    EXPECT_EQ(half.space(), 0);
    // Here the halfway exponent is 1.5, and the nearest even number is 2, so ties can go up as
    // well as down.
    half.Lerp(Metrics(1.0f, 1), Metrics(1.0f, 2), 0.5f);
    EXPECT_EQ(half.space(), 2);
    // A NaN fraction stays at `from` rather than producing an exponent.
    half.Lerp(from, to, std::nanf(""));
    EXPECT_EQ(half.space(), 0);
    EXPECT_FLOAT_EQ(half.size(), 1.0f);
}

TEST(Metrics, LogSizeRoundTrip)
{
    Metrics m;
    // The whole part becomes the exponent and the rest the size: 3.5 gives exponent 3 and 10^0.5 =
    // 3.1623.
    m.SetLogSize(3.5f);
    EXPECT_EQ(m.space(), 3);
    EXPECT_NEAR(m.size(), 3.1623f, 1e-4f);
    // The split cuts towards zero, so a negative logarithm leaves a size below 1: -2.5 gives
    // exponent -2 and 10^-0.5 = 0.3162.
    m.SetLogSize(-2.5f);
    EXPECT_EQ(m.space(), -2);
    EXPECT_NEAR(m.size(), 0.3162f, 1e-4f);
    EXPECT_NEAR(m.GetLogSize(), -2.5f, 1e-5f);

    Metrics n(2.0f, 5);
    // Adding 1 to the logarithm multiplies the value by ten, from 2 at exponent 5 to 2 at exponent
    // 6.
    n.AddLogSize(1.0f);
    EXPECT_TRUE(n == Metrics(2.0f, 6));
    EXPECT_TRUE(std::isinf(Metrics(0.0f, 3).GetLogSize()));

    // Logarithms that are not numbers give defined pairs.
    Metrics z;
    z.SetLogSize(-std::numeric_limits<float>::infinity());
    EXPECT_EQ(z.space(), 0);
    EXPECT_EQ(z.size(), 0.0f);
    z.SetLogSize(std::nanf(""));
    EXPECT_EQ(z.space(), 0);
    EXPECT_TRUE(std::isnan(z.size()));
    z.SetLogSize(1e20f);
    // A logarithm beyond the range of int stops the exponent at INT_MAX.
    EXPECT_EQ(z.space(), INT_MAX);
}

TEST(Metrics, LogarithmicOperations)
{
    // The difference is the second argument minus the first, so swapping them changes the sign.
    EXPECT_NEAR(Metrics::GetDeltaLogSize(Metrics(1.0f, 3), Metrics(1.0f, 5)), 2.0f, 1e-5f);
    EXPECT_NEAR(Metrics::GetDeltaLogSize(Metrics(1.0f, 5), Metrics(1.0f, 3)), -2.0f, 1e-5f);

    float delta = 0.0f;
    int deltaSpace = 0;
    Metrics::GetDeltaSizeFromAddingLogSize(Metrics(1.0f, 3), 1.0f, delta, deltaSpace);
    EXPECT_EQ(deltaSpace, 4);
    EXPECT_NEAR(delta, 0.9f, 1e-5f);  // 10 km - 1 km = 0.9 x 10^4
    // This undoes the call above: adding 9000 to 1000 is one decade.
    EXPECT_NEAR(Metrics::GetLogSizeFromDeltaSize(Metrics(1.0f, 3), delta, deltaSpace), 1.0f, 1e-5f);

    // With base a radius, 0 at the surface and 1 at the full height.
    const Metrics base(6.371f, 6);
    const Metrics full(1.0f, 9);
    EXPECT_NEAR(Metrics::GetLogSizePercent(Metrics(0.0f, 0), full, base), 0.0f, 1e-6f);
    EXPECT_NEAR(Metrics::GetLogSizePercent(full, full, base), 1.0f, 1e-6f);
    const float mid = Metrics::GetLogSizePercent(Metrics(1.0f, 7), full, base);
    EXPECT_GT(mid, 0.0f);
    EXPECT_LT(mid, 1.0f);
    float s = 0.0f;
    int e = 0;
    // The inverse of the percentage: feeding mid back must return the height of 1 at exponent 7 it
    // came from.
    Metrics::SetLogSizePercent(mid, full, base, s, e);
    EXPECT_NEAR(Metrics::ConvertSize(s, e, 7), 1.0f, 1e-3f);

    // This overload takes the height already as a logarithm above the base. It is divided by the
    // logarithm of base plus full over base, and 6.371e6 + 1e9 gives the 1.006371 at exponent 9
    // below.
    const float logAmount = Metrics(1.0f, 7).GetLogSize() - base.GetLogSize();
    EXPECT_NEAR(Metrics::GetLogSizePercent(logAmount, full, base),
                logAmount / (Metrics(1.006371f, 9).GetLogSize() - base.GetLogSize()), 1e-6f);
}

TEST(Metrics, LogDistCountsDecades)
{
    Plat::Testing::LogCapture log;
    EXPECT_EQ(Metrics::LogDist(Metrics(1.0f, 0), Metrics(5.0f, 3)), 3);
    // 500 lies in decade 2 and 5 in decade 0, so the exponent inside the size counts too. The
    // result is positive in either order.
    EXPECT_EQ(Metrics::LogDist(Metrics(500.0f, 0), Metrics(5.0f, 0)), 2);
    EXPECT_TRUE(log.Lines().empty());
    // A size of zero or below has no decade, so the result is 0 and the message names the operand
    // at fault.
    EXPECT_EQ(Metrics::LogDist(Metrics(0.0f, 0), Metrics(5.0f, 3)), 0);
    EXPECT_EQ(Metrics::LogDist(Metrics(1.0f, 0), Metrics(-5.0f, 3)), 0);
    const std::vector<std::string> expected = {"LogDist: wrong size of dist1[0]", "LogDist: wrong size of dist2[-5]"};
    EXPECT_EQ(Messages(log), expected);
}

TEST(Metrics, ExtremeExponentsStayDefined)
{
    // Conversions far outside the single-precision range give 0 or infinity,
    // and exponent sums saturate instead of overflowing.
    EXPECT_EQ(Metrics::ConvertSize(1.0f, INT_MIN, INT_MAX), 0.0f);
    EXPECT_TRUE(std::isinf(Metrics::ConvertSize(1.0f, INT_MAX, INT_MIN)));
    // Normalising 1000 would raise the exponent by 3, past INT_MAX, so it has to stay at the
    // limit.
    Metrics m(1000.0f, INT_MAX);
    m.NormalizeSpace();
    EXPECT_EQ(m.space(), INT_MAX);
    EXPECT_FALSE(Metrics(1.0f, INT_MAX) == Metrics(1.0f, INT_MIN));
}

TEST(Metrics, TextAndCopy)
{
    EXPECT_EQ(Metrics(1.5f, -3).ToString(), "Metrics(1.5|-3)");
    Metrics m(7.0f, 2);
    m.CopyFrom(Metrics(3.0f, 9));
    EXPECT_EQ(m.space(), 9);
    EXPECT_FLOAT_EQ(m.size(), 3.0f);
    m.Clear();
    EXPECT_EQ(m.space(), 0);
    EXPECT_EQ(m.size(), 0.0f);
    EXPECT_FLOAT_EQ(Metrics(1.5f, 3).GetSizeSpaceZero(), 1500.0f);
    // A plain Metrics equals an MDist of the same magnitude; the derived type does not get in the
    // way.
    EXPECT_TRUE(Metrics(1.0f, 0).Equals(MDist(1.0f, 0)));
}

}  // namespace
