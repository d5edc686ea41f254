/*
 * Checks the scalar helpers in Mathf at the inputs where float code tends to go wrong: ties, NaN,
 * infinities, int overflow, wrapped angles and zero time steps. Larger input sets sit in local
 * Case tables that a loop feeds through the function, streaming the input into the failure message
 * so a bad row can be found. Exact comparison is used where the very value or its sign is part of
 * the contract, tolerant comparison where rounding is expected. SmoothDamp is the one helper here
 * with state: the caller owns the velocity and hands it back on each call.
 */
#include "platform/math/Mathf.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace Plat {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
// NaN is unequal to everything, itself included, so a NaN result has to be checked with
// std::isnan; EXPECT_EQ would fail.
const float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(Mathf, RoundsHalvesToEven)
{
    struct Case {
        float in, out;
    };
    // Ties go to the even neighbour, so 2.5 gives 2 but 3.5 gives 4. 0.49999997 is the largest
    // float below 0.5; floor(x + 0.5) would turn it into 1 because the sum rounds up. 8388609 is
    // 2^23 + 1, where floats have no fraction bits, and adding 0.5 would move it to 8388610.
    const Case cases[] = {
        {0.5f, 0.0f},   {1.5f, 2.0f},        {2.5f, 2.0f}, {3.5f, 4.0f},   {-0.5f, -0.0f},           {-1.5f, -2.0f},
        {-2.5f, -2.0f}, {0.49999997f, 0.0f}, {2.6f, 3.0f}, {-2.4f, -2.0f}, {8388609.0f, 8388609.0f}, {1e30f, 1e30f}};
    for (const Case& c : cases) {
        float r = Mathf::Round(c.in);
        EXPECT_EQ(r, c.out) << "Round(" << c.in << ")";
        // 0.0f == -0.0f is true, so the check above cannot see that -0.5 must become negative
        // zero.
        EXPECT_EQ(std::signbit(r), std::signbit(c.out)) << "sign of Round(" << c.in << ")";
    }
    EXPECT_TRUE(std::isnan(Mathf::Round(kNaN)));
    EXPECT_EQ(Mathf::Round(-kInf), -kInf);
}

TEST(Mathf, FloatToIntConversionsAreGuarded)
{
    struct Case {
        float in;
        int round, floor, ceil;
    };
    // NaN maps to 0 and values out of range saturate. 2147483648.0f is 2^31, one past INT_MAX, and
    // casting it straight to int is undefined behaviour; -2^31 is exactly INT_MIN and fits.
    const Case cases[] = {
        {2.5f, 2, 2, 3},
        {-2.5f, -2, -3, -2},
        {-0.5f, 0, -1, 0},
        {kNaN, 0, 0, 0},
        {kInf, INT_MAX, INT_MAX, INT_MAX},
        {-kInf, INT_MIN, INT_MIN, INT_MIN},
        {3e9f, INT_MAX, INT_MAX, INT_MAX},
        {-3e9f, INT_MIN, INT_MIN, INT_MIN},
        {2147483648.0f, INT_MAX, INT_MAX, INT_MAX},
        {-2147483648.0f, INT_MIN, INT_MIN, INT_MIN},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::RoundToInt(c.in), c.round) << c.in;
        EXPECT_EQ(Mathf::FloorToInt(c.in), c.floor) << c.in;
        EXPECT_EQ(Mathf::CeilToInt(c.in), c.ceil) << c.in;
    }
}

TEST(Mathf, ApproximatelyUsesRelativeAndAbsoluteTolerance)
{
    struct Case {
        float a, b;
        bool equal;
    };
    // The allowed gap grows with magnitude: 0.5 passes at 1e6, while 2e-6 already fails at 1. At
    // zero only a tiny fixed floor is left: counted in smallest denormals, 1e-44f is stored as 7
    // and 1.2e-44f as 9.
    const Case cases[] = {
        {1.0f, 1.0f + 5e-7f, true}, {1.0f, 1.0f + 2e-6f, false}, {1e6f, 1e6f + 0.5f, true}, {1e6f, 1e6f + 2.0f, false},
        {0.0f, 0.0f, true},         {0.0f, -0.0f, true},         {0.0f, 1e-44f, true},  // within 8 smallest denormals
        {0.0f, 1.2e-44f, false},    {0.0f, 1e-30f, false},       {kInf, kInf, false},   // inf - inf is NaN
        {kNaN, kNaN, false},        {1.0f, kNaN, false},
    };
    for (const Case& c : cases) EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.equal) << c.a << " vs " << c.b;
}

TEST(Mathf, WrapsAndComparesAngles)
{
    EXPECT_FLOAT_EQ(Mathf::Repeat(370.0f, 360.0f), 10.0f);
    // Negative input wraps upwards; std::fmod would keep the sign and return -10.
    EXPECT_FLOAT_EQ(Mathf::Repeat(-10.0f, 360.0f), 350.0f);
    // With length 2 the value climbs to 2 and falls back over a period of 4: 3 is one unit into
    // the fall, 5 one unit into the next climb.
    EXPECT_FLOAT_EQ(Mathf::PingPong(3.0f, 2.0f), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(5.0f, 2.0f), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350.0f, 10.0f), 20.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10.0f, 350.0f), -20.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0.0f, 180.0f), 180.0f);
    // Half of the 20 degree shortest turn is added to the start, and the sum is not wrapped, hence
    // 360 and not 0.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
}

TEST(Mathf, InterpolatesWithClamping)
{
    EXPECT_FLOAT_EQ(Mathf::Lerp(2.0f, 4.0f, 1.5f), 4.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(2.0f, 4.0f, 1.5f), 5.0f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 9.0f), 1.0f);
    // Equal ends leave a range of zero; the plain formula would compute 0 / 0 and return NaN.
    EXPECT_EQ(Mathf::InverseLerp(2.0f, 2.0f, 2.0f), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.5f), 5.0f);
    // The cubic t * t * (3 - 2t) at 0.25 is 0.0625 * 2.5 = 0.15625, scaled by the range of 10.
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.25f), 1.5625f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(1.0f, 5.0f, 1.5f), 2.5f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(1.0f, 2.0f, 1.5f), 2.0f);
    EXPECT_TRUE(std::isnan(Mathf::Clamp(kNaN, 0.0f, 1.0f)));
}

TEST(Mathf, SmoothDampConvergesWithoutOvershoot)
{
    float value = 0.0f, velocity = 0.0f;
    float previous = value;
    for (int frame = 0; frame < 600; ++frame) {
        // velocity is read and updated through the reference, so it must live outside the loop.
        // 600 steps of 1/60 cover 10 time units, over 30 smoothing times of 0.3.
        value = Mathf::SmoothDamp(value, 10.0f, velocity, 0.3f, 1.0f / 60.0f);
        ASSERT_LE(value, 10.0f);
        ASSERT_GE(value, previous);
        previous = value;
    }
    EXPECT_NEAR(value, 10.0f, 1e-3f);
}

TEST(Mathf, SmoothDampWithZeroTimeStepKeepsStateFinite)
{
    float velocity = 0.0f;
    // Deriving the velocity by dividing by the time step would give NaN or infinity here, and that
    // would poison each later call.
    EXPECT_EQ(Mathf::SmoothDamp(3.0f, 3.0f, velocity, 0.3f, 0.0f), 3.0f);
    EXPECT_EQ(velocity, 0.0f);
    velocity = 2.0f;
    EXPECT_EQ(Mathf::SmoothDamp(1.0f, 3.0f, velocity, 0.3f, 0.0f), 1.0f);
    EXPECT_EQ(velocity, 2.0f);
}

TEST(Mathf, SmoothDampRespectsMaxSpeed)
{
    float velocity = 0.0f;
    float value = Mathf::SmoothDamp(0.0f, 1000.0f, velocity, 0.1f, 1.0f, 1.0f / 60.0f);
    // The bound is loose: at a speed limit of 1, a step of 1/60 should cover about 0.017.
    EXPECT_LT(value, 1.0f);
}

TEST(Mathf, SignMinMaxAndPowersOfTwo)
{
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-3.0f), -1.0f);
    EXPECT_EQ(Mathf::Min({3.0f, -1.0f, 2.0f}), -1.0f);
    EXPECT_EQ(Mathf::Max({3.0f, -1.0f, 2.0f}), 3.0f);
    EXPECT_EQ(Mathf::Max(std::initializer_list<float>{}), 0.0f);
    EXPECT_EQ(Mathf::Min({4, 9, -2}), -2);

    struct Case {
        int in;
        bool isPow2;
        int next;
    };
    // Zero counts as a power of two, as it does in the usual v & (v - 1) test. Above 2^30 the next
    // power would be 2^31, which an int cannot hold, so the result stays at 2^30 and is then
    // smaller than the input.
    const Case cases[] = {{0, true, 0},
                          {1, true, 1},
                          {2, true, 2},
                          {3, false, 4},
                          {64, true, 64},
                          {65, false, 128},
                          {-4, false, 0},
                          {(1 << 30) + 1, false, 1 << 30},
                          {INT_MAX, false, 1 << 30}};
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::IsPowerOfTwo(c.in), c.isPow2) << c.in;
        EXPECT_EQ(Mathf::NextPowerOfTwo(c.in), c.next) << c.in;
    }
    EXPECT_EQ(Mathf::ClosestPowerOfTwo(5), 4);
    EXPECT_EQ(Mathf::ClosestPowerOfTwo(7), 8);
}

TEST(Mathf, GammaCurvesAreInverse)
{
    // The sRGB curve is straight up to 0.04045 and a power curve above it; the samples fall on
    // both parts.
    for (float v : {0.0f, 0.002f, 0.04f, 0.2f, 0.5f, 0.9f, 1.0f}) {
        EXPECT_NEAR(Mathf::LinearToGammaSpace(Mathf::GammaToLinearSpace(v)), v, 1e-5f) << v;
    }
    // A plain power of 2.2 would give about 0.2176, so this tells the real sRGB curve from the
    // common shortcut, which the round trip alone cannot do.
    EXPECT_NEAR(Mathf::GammaToLinearSpace(0.5f), 0.21404f, 1e-4f);
}

}  // namespace
}  // namespace Plat
