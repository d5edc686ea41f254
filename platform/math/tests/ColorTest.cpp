/*
 * Checks colour conversion, colour arithmetic and gradient evaluation against values worked out by
 * hand. Most tests run a small table of inputs and expected results through one function, and the
 * colour results are compared with a tolerance by a shared helper. The edge cases are NaN,
 * infinities, out-of-range values, missing keys and keys with the same time. Each test builds its
 * own objects, so the order in which they run does not matter.
 */
#include "platform/math/Color.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/math/Color32.h"
#include "platform/math/Gradient.h"

namespace Plat {
namespace {

::testing::AssertionResult NearColor(const Color& a, const Color& b, float tol = 1e-5f)
{
    // The comparison in the loop is negated so that a NaN channel fails; a plain > test would let
    // it through.
    for (int i = 0; i < 4; ++i)
        if (!(std::fabs(a[i] - b[i]) <= tol))
            return ::testing::AssertionFailure() << "(" << a.r << ", " << a.g << ", " << a.b << ", " << a.a << ") vs ("
                                                 << b.r << ", " << b.g << ", " << b.b << ", " << b.a << ")";
    return ::testing::AssertionSuccess();
}

TEST(Color32, ConvertsFromColorWithClampAndHalfEvenRounding)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float in;
        int out;
    };
    // 0.5 * 255 = 127.5 rounds to even 128; 2.5/255 * 255 rounds to 2.
    const Case cases[] = {
        {0.0f, 0}, {1.0f, 255}, {0.5f, 128},        {-3.0f, 0},         {7.0f, 255},
        {nan, 0},  {0.2f, 51},  {2.5f / 255.0f, 2}, {3.5f / 255.0f, 4}, {std::numeric_limits<float>::infinity(), 255}};
    // The input is printed on failure because all the cases share this line.
    for (const Case& c : cases) EXPECT_EQ(Color32::ToByte(c.in), c.out) << c.in;
    Color32 c = Color(1.0f, 0.0f, 0.2f, 0.5f);
    EXPECT_EQ(c, Color32(255, 0, 51, 128));
    // Half alpha went in as 0.5 but comes back as 128 / 255, about 0.502, so the byte trip is not
    // exact.
    Color back = Color32(255, 0, 51, 128);
    EXPECT_TRUE(NearColor(back, {1.0f, 0.0f, 0.2f, 128 / 255.0f}));
    // Byte interpolation drops the fraction: 127.5 becomes 127 here, where ToByte gives 128 for
    // the same value.
    EXPECT_EQ(Color32::Lerp({0, 0, 0, 0}, {255, 100, 10, 255}, 0.5f), Color32(127, 50, 5, 127));
}

TEST(Color, ArithmeticAndGrayscale)
{
    // The product also covers alpha, which stays 1 because both factors are opaque. The scalar
    // product in the next check halves alpha too.
    EXPECT_TRUE(NearColor(Color::red * Color::gray, {0.5f, 0, 0, 1}));
    EXPECT_TRUE(NearColor(Color::white * 0.5f, {0.5f, 0.5f, 0.5f, 0.5f}));
    EXPECT_TRUE(NearColor(Color::Lerp(Color::black, Color::white, 0.25f), {0.25f, 0.25f, 0.25f, 1}));
    EXPECT_TRUE(NearColor(Color::Lerp(Color::black, Color::white, 4.0f), Color::white));
    EXPECT_NEAR(Color::white.grayscale(), 1.0f, 1e-6f);
    EXPECT_NEAR(Color::green.grayscale(), 0.587f, 1e-6f);
    EXPECT_EQ(Color(0.2f, 0.7f, 0.1f).a, 1.0f);
    // Alpha 0.3 must survive both conversions unchanged; only the colour channels follow the
    // curve.
    EXPECT_TRUE(NearColor(Color(0.5f, 0.5f, 0.5f, 0.3f).linear().gamma(), {0.5f, 0.5f, 0.5f, 0.3f}));
    // The sRGB curve gives ((0.5 + 0.055) / 1.055)^2.4, about 0.21404.
    EXPECT_NEAR(Color(0.5f, 0, 0).linear().r, 0.21404f, 1e-4f);
}

TEST(Color, HsvKnownValuesAndRoundTrip)
{
    struct Case {
        Color rgb;
        float h, s, v;
    };
    // In the last case the largest channel is 0.8 and the smallest 0.2, so s = 0.6 / 0.8 = 0.75
    // and h = (0.4 - 0.2) / 0.6 / 6 = 1/18. Greys have no hue, and 0 is expected for them.
    const Case cases[] = {
        {Color::red, 0, 1, 1},
        {Color::green, 1 / 3.0f, 1, 1},
        {Color::blue, 2 / 3.0f, 1, 1},
        {Color::magenta, 5 / 6.0f, 1, 1},
        {{0.5f, 0.5f, 0.5f}, 0, 0, 0.5f},
        {Color::black, 0, 0, 0},
        {{0.8f, 0.4f, 0.2f}, 1 / 18.0f, 0.75f, 0.8f},
    };
    for (const Case& c : cases) {
        // Starts from values no case expects, so an output left unwritten would fail.
        float h = -1, s = -1, v = -1;
        Color::RGBToHSV(c.rgb, h, s, v);
        EXPECT_NEAR(h, c.h, 1e-5f);
        EXPECT_NEAR(s, c.s, 1e-5f);
        EXPECT_NEAR(v, c.v, 1e-5f);
        Color rgb = c.rgb;
        // HSV carries no alpha, so the colour converted back is expected to be opaque.
        rgb.a = 1.0f;
        EXPECT_TRUE(NearColor(Color::HSVToRGB(h, s, v), rgb));
    }
    // Hue wraps; bad hue reads as red; non-HDR clamps.
    EXPECT_TRUE(NearColor(Color::HSVToRGB(1.0f, 1, 1), Color::red));
    // -2/3 wraps up by one whole turn to 1/3, which is green.
    EXPECT_TRUE(NearColor(Color::HSVToRGB(-2.0f / 3.0f, 1, 1), Color::green));
    EXPECT_TRUE(NearColor(Color::HSVToRGB(std::numeric_limits<float>::quiet_NaN(), 1, 1), Color::red));
    // Unclamped, these inputs give (3, 1.5, 1.5), so without HDR all three channels are cut to 1.
    EXPECT_TRUE(NearColor(Color::HSVToRGB(0, 0.5f, 3.0f, false), {1, 1, 1, 1}));
    EXPECT_NEAR(Color::HSVToRGB(0, 0.5f, 3.0f, true).r, 3.0f, 1e-6f);
}

TEST(Gradient, DefaultIsOpaqueWhite)
{
    Gradient g;
    EXPECT_TRUE(NearColor(g.Evaluate(0.3f), Color::white));
    // Empty key lists must behave like a fresh gradient.
    g.SetKeys({}, {});
    EXPECT_TRUE(NearColor(g.Evaluate(0.3f), Color::white));
}

TEST(Gradient, BlendEvaluatesBetweenSortedKeys)
{
    Gradient g;
    // Given out of order, with an out-of-range and a NaN time.
    g.SetKeys({{Color::blue, 1.0f}, {Color::red, 0.25f}, {Color::green, 0.75f}},
              {{0.0f, 1.5f}, {1.0f, std::numeric_limits<float>::quiet_NaN()}});
    struct Case {
        float t;
        Color expected;
    };
    // Alpha time 1.5 is clamped to 1 and the NaN time becomes 0, so alpha falls from 1 to 0 over
    // the whole range. At t = 0.875 the colour is halfway from green to blue and alpha is 0.125.
    const Case cases[] = {
        {0.0f, {1, 0, 0, 1}},   // before the first key
        {-5.0f, {1, 0, 0, 1}},  // clamped
        {0.25f, {1, 0, 0, 0.75f}},
        {0.5f, {0.5f, 0.5f, 0, 0.5f}},
        {0.75f, {0, 1, 0, 0.25f}},
        {0.875f, {0, 0.5f, 0.5f, 0.125f}},
        {1.0f, {0, 0, 1, 0}},
        {7.0f, {0, 0, 1, 0}},
        {std::numeric_limits<float>::quiet_NaN(), {1, 0, 0, 1}},
    };
    for (const Case& c : cases) EXPECT_TRUE(NearColor(g.Evaluate(c.t), c.expected)) << c.t;
    // Asserts rather than expects, because the indexing below needs the keys to exist.
    ASSERT_EQ(g.colorKeys().size(), 3u);
    EXPECT_EQ(g.colorKeys()[0].time, 0.25f);
    EXPECT_EQ(g.alphaKeys()[0].time, 0.0f);
    EXPECT_EQ(g.alphaKeys()[1].time, 1.0f);
}

TEST(Gradient, FixedModeTakesNextKeyWithoutBlending)
{
    Gradient g;
    g.mode = GradientMode::Fixed;
    g.SetKeys({{Color::red, 0.2f}, {Color::green, 0.6f}, {Color::blue, 1.0f}}, {{1.0f, 0.0f}, {0.5f, 0.5f}});
    struct Case {
        float t;
        Color expected;
    };
    // The key at or after t wins: 0.2 is still red, 0.3 already green. Alpha is 1 only at t = 0,
    // and past its last key at 0.5 it keeps that key's value.
    const Case cases[] = {
        {0.0f, {1, 0, 0, 1}},    {0.1f, {1, 0, 0, 0.5f}},  {0.2f, {1, 0, 0, 0.5f}}, {0.3f, {0, 1, 0, 0.5f}},
        {0.6f, {0, 1, 0, 0.5f}}, {0.61f, {0, 0, 1, 0.5f}}, {1.0f, {0, 0, 1, 0.5f}},
    };
    for (const Case& c : cases) EXPECT_TRUE(NearColor(g.Evaluate(c.t), c.expected)) << c.t;
}

TEST(Gradient, CoincidentKeysGiveAStep)
{
    Gradient g;
    g.SetKeys({{Color::black, 0.0f}, {Color::red, 0.5f}, {Color::blue, 0.5f}, {Color::white, 1.0f}}, {{1.0f, 0.0f}});
    EXPECT_TRUE(NearColor(g.Evaluate(0.25f), {0.5f, 0, 0, 1}));
    // Exactly on the shared time the first of the two keys wins; just after it, blending starts
    // from blue, so 0.75 lies halfway between blue and white.
    EXPECT_TRUE(NearColor(g.Evaluate(0.5f), Color::red));
    EXPECT_TRUE(NearColor(g.Evaluate(0.75f), {0.5f, 0.5f, 1, 1}));
}

}  // namespace
}  // namespace Plat
