/*
 * Pins down the numeric behaviour of the two-, three- and four-component vectors with worked
 * values, from tolerant equality and angles to interpolation, indexing and conversions. Checks
 * through Near compare per component, and a tolerance of 0 there demands exact equality, while
 * EXPECT_EQ on vectors uses their own operator== and so accepts small differences. The tests share
 * no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"
#include "platform/math/tests/TestHelpers.h"

namespace Plat {
namespace {

TEST(Vector3, EqualityIsWithinOneHundredThousandth)
{
    Vector3 a{1, 2, 3};
    EXPECT_TRUE(a == Vector3(1.000009f, 2, 3));
    EXPECT_FALSE(a == Vector3(1.00002f, 2, 3));
    EXPECT_TRUE(a != Vector3(1, 2, 3.0001f));
    EXPECT_TRUE(Vector2(1, 1) == Vector2(1.000005f, 1.000005f));
    EXPECT_FALSE(Vector4(0, 0, 0, 1) == Vector4(0, 0, 0, 1.0001f));
}

TEST(Vector3, NormalizeGivesZeroBelowThreshold)
{
    EXPECT_TRUE(Near(Vector3(3, 0, 4).normalized(), {0.6f, 0, 0.8f}, 1e-6f));
    // A length of 1e-6 must give exactly zero, while 2e-5 still gives a unit vector, so the
    // cut-off lies between them.
    EXPECT_TRUE(Near(Vector3(1e-6f, 0, 0).normalized(), Vector3::zero, 0.0f));
    EXPECT_TRUE(Near(Vector3(2e-5f, 0, 0).normalized(), Vector3::right, 1e-6f));
    Vector3 v{0, 0, 0};
    v.Normalize();
    EXPECT_TRUE(Near(v, Vector3::zero, 0.0f));
    EXPECT_EQ(Vector2(0, 1e-6f).normalized(), Vector2::zero);
    EXPECT_EQ(Vector4(0, 0, 0, 1e-6f).normalized(), Vector4::zero);
}

TEST(Vector3, CrossFollowsLeftHandedAxes)
{
    EXPECT_TRUE(Near(Vector3::Cross(Vector3::right, Vector3::up), Vector3::forward, 0.0f));
    EXPECT_TRUE(Near(Vector3::Cross(Vector3::up, Vector3::forward), Vector3::right, 0.0f));
    EXPECT_TRUE(Near(Vector3::Cross(Vector3::forward, Vector3::right), Vector3::up, 0.0f));
    EXPECT_EQ(Vector3::Dot({1, 2, 3}, {4, -5, 6}), 12.0f);
}

TEST(Vector3, AngleAndSignedAngle)
{
    struct Case {
        Vector3 from, to, axis;
        float angle, signedAngle;
    };
    // The sign depends on the axis as well as the order: forward to right is 90 about up and -90
    // about down. Opposite vectors have a zero cross product and so no sign of their own; 180 is
    // expected positive. Zero or nearly zero vectors give 0 instead of NaN.
    const Case cases[] = {
        {Vector3::forward, Vector3::right, Vector3::up, 90, 90},
        {Vector3::forward, Vector3::left, Vector3::up, 90, -90},
        {Vector3::forward, Vector3::right, Vector3::down, 90, -90},
        {Vector3::forward, Vector3::back, Vector3::up, 180, 180},
        {{1, 0, 0}, {1, 1, 0}, Vector3::forward, 45, 45},
        {{5, 0, 0}, {5, 0, 0}, Vector3::up, 0, 0},
        {Vector3::zero, Vector3::up, Vector3::up, 0, 0},
        {{1e-16f, 0, 0}, Vector3::up, Vector3::up, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.angle, 1e-3f);
        EXPECT_NEAR(Vector3::SignedAngle(c.from, c.to, c.axis), c.signedAngle, 1e-3f);
    }
    // Nearly parallel vectors whose normalised dot rounds above 1.
    EXPECT_FALSE(std::isnan(Vector3::Angle({0.1f, 0.2f, 0.3f}, {0.1f, 0.2f, 0.3f})));
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::right, Vector2::up), 90.0f, 1e-3f);
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::up, Vector2::right), -90.0f, 1e-3f);
}

TEST(Vector3, CosineAgainstMinCosDecidesAsTheAngleDoesAtTheBoundary)
{
    // Angle(a, b) < degrees and CosAngle(a, b) >= MinCosOfAngleBelow(degrees)
    // agree on the threshold cosine, its float neighbours and pairs of
    // vectors a hair either side of the angle, at any length.
    const float angles[] = {0.05f, 2.5f, 3.0f, 6.0f, 9.0f, 18.0f, 45.0f, 90.0f, 179.9f};
    for (float degrees : angles) {
        // t is the lowest float cosine whose angle is still under the limit: the next float down
        // already fails. A larger cosine means a smaller angle, so c >= t can stand for the angle
        // test.
        const float t = Vector3::MinCosOfAngleBelow(degrees);
        ASSERT_FALSE(std::isnan(t)) << degrees;
        EXPECT_LT(Vector3::AngleOfCos(t), degrees);
        EXPECT_FALSE(Vector3::AngleOfCos(std::nextafter(t, -2.0f)) < degrees) << degrees;
        float c = t;
        // Starts 8 floats below t and walks up 16 values, through t to 7 above it. The bound at 1
        // ends the walk early for 0.05 degrees, whose cosine is only a few floats below 1.
        for (int step = 0; step < 8; ++step) c = std::nextafter(c, -2.0f);
        for (int step = 0; step < 16 && c <= 1.0f; ++step, c = std::nextafter(c, 2.0f)) {
            EXPECT_EQ(Vector3::AngleOfCos(c) < degrees, c >= t) << degrees << " " << c;
        }
        int under = 0, over = 0;
        for (int step = -200; step <= 200; ++step) {
            const float r = (degrees + static_cast<float>(step) * 2e-5f) * Mathf::Deg2Rad;
            for (float length : {1.0f, 7.0f, 1e-3f}) {
                const Vector3 a{0.0f, 0.0f, 3.0f};
                // As 0.6 and 0.8 square to a sum of 1, b makes the angle r with the z axis and has
                // the given length.
                const Vector3 b{0.6f * std::sin(r) * length, 0.8f * std::sin(r) * length, std::cos(r) * length};
                const bool below = Vector3::Angle(a, b) < degrees;
                EXPECT_EQ(below, Vector3::CosAngle(a, b) >= t) << degrees << " " << step;
                (below ? under : over)++;
            }
        }
        // Both counts must be above zero, or the sweep never crossed the limit and the agreement
        // proves nothing.
        EXPECT_GT(under, 0) << degrees;
        EXPECT_GT(over, 0) << degrees;
    }
    // No angle is under 0 (or NaN): the comparison never holds. Every one is
    // under 181. Zero vectors have angle 0; NaN never compares.
    for (float none : {0.0f, -1.0f, std::nanf("")}) EXPECT_FALSE(1.0f >= Vector3::MinCosOfAngleBelow(none));
    EXPECT_EQ(Vector3::MinCosOfAngleBelow(181.0f), -1.0f);
    EXPECT_EQ(Vector3::CosAngle(Vector3::zero, Vector3::up), 1.0f);
    EXPECT_EQ(Vector3::Angle(Vector3::zero, Vector3::up), 0.0f);
    const Vector3 nan{std::nanf(""), 0.0f, 1.0f};
    EXPECT_FALSE(Vector3::Angle(nan, Vector3::up) < 6.0f);
    EXPECT_FALSE(Vector3::CosAngle(nan, Vector3::up) >= Vector3::MinCosOfAngleBelow(6.0f));
}

TEST(Vector3, ProjectReflectAndClamp)
{
    // The dot product 8 over the squared length 4 gives 2, and 2 times (0, 2, 0) is (0, 4, 0); the
    // second argument need not be a unit vector.
    EXPECT_TRUE(Near(Vector3::Project({3, 4, 5}, {0, 2, 0}), {0, 4, 0}));
    EXPECT_TRUE(Near(Vector3::Project({3, 4, 5}, Vector3::zero), Vector3::zero, 0.0f));
    EXPECT_TRUE(Near(Vector3::ProjectOnPlane({3, 4, 5}, {0, 2, 0}), {3, 0, 5}));
    EXPECT_TRUE(Near(Vector3::ProjectOnPlane({3, 4, 5}, Vector3::zero), {3, 4, 5}, 0.0f));
    EXPECT_TRUE(Near(Vector3::Reflect({1, -1, 0}, Vector3::up), {1, 1, 0}));
    EXPECT_TRUE(Near(Vector3::ClampMagnitude({0, 10, 0}, 2), {0, 2, 0}));
    EXPECT_TRUE(Near(Vector3::ClampMagnitude({0, 1, 0}, 2), {0, 1, 0}));
    EXPECT_TRUE(Near(Vector3::Scale({1, 2, 3}, {2, 3, 4}), {2, 6, 12}));
    EXPECT_TRUE(Near(Vector3::Min({1, 5, 3}, {2, 4, 6}), {1, 4, 3}));
    EXPECT_TRUE(Near(Vector3::Max({1, 5, 3}, {2, 4, 6}), {2, 5, 6}));
}

TEST(Vector3, LerpAndMoveTowards)
{
    EXPECT_TRUE(Near(Vector3::Lerp(Vector3::zero, {2, 4, 6}, 0.5f), {1, 2, 3}));
    EXPECT_TRUE(Near(Vector3::Lerp(Vector3::zero, {2, 4, 6}, 3.0f), {2, 4, 6}));
    EXPECT_TRUE(Near(Vector3::LerpUnclamped(Vector3::zero, {2, 4, 6}, -1.0f), {-2, -4, -6}));
    EXPECT_TRUE(Near(Vector3::MoveTowards(Vector3::zero, {10, 0, 0}, 3), {3, 0, 0}));
    // A step longer than the remaining distance must stop exactly on the target.
    EXPECT_TRUE(Near(Vector3::MoveTowards(Vector3::zero, {1, 0, 0}, 3), {1, 0, 0}, 0.0f));
    EXPECT_TRUE(Near(Vector3::MoveTowards({1, 1, 1}, {1, 1, 1}, 0), {1, 1, 1}, 0.0f));
    EXPECT_NEAR(Vector3::Distance({1, 2, 3}, {4, 6, 3}), 5.0f, 1e-6f);
}

TEST(Vector3, SlerpAndRotateTowardsTurnDirection)
{
    // Direction and length are blended apart: halfway between lengths 1 and 3 the result is 2 long
    // and points 45 degrees round.
    Vector3 mid = Vector3::Slerp(Vector3::forward, Vector3::right * 3.0f, 0.5f);
    EXPECT_TRUE(Near(mid.normalized(), Vector3(1, 0, 1).normalized()));
    EXPECT_NEAR(mid.magnitude(), 2.0f, 1e-5f);
    // Opposite vectors fix no single plane to turn in, so only the length and the right angle to
    // the start are checked.
    Vector3 opposite = Vector3::Slerp(Vector3::right, Vector3::left, 0.5f);
    EXPECT_NEAR(opposite.magnitude(), 1.0f, 1e-5f);
    EXPECT_NEAR(Vector3::Dot(opposite, Vector3::right), 0.0f, 1e-5f);
    // Turn and growth have separate limits: 30 of the 90 degrees, and 0.5 of the length from 1
    // towards 2.
    Vector3 r = Vector3::RotateTowards(Vector3::forward, Vector3::right * 2.0f, 30 * Mathf::Deg2Rad, 0.5f);
    EXPECT_NEAR(Vector3::Angle(r, Vector3::forward), 30.0f, 1e-3f);
    EXPECT_NEAR(r.magnitude(), 1.5f, 1e-5f);
    Vector3 n{0, 3, 0}, t{1, 1, 0};
    Vector3::OrthoNormalize(n, t);
    EXPECT_TRUE(Near(n, Vector3::up));
    EXPECT_TRUE(Near(t, Vector3::right));
}

TEST(Vector3, SmoothDampReachesTarget)
{
    Vector3 value = Vector3::zero, velocity = Vector3::zero;
    // 600 steps of 1/60 s make 10 s, fifty times the smoothing time of 0.2. The velocity is
    // carried from call to call by reference.
    for (int i = 0; i < 600; ++i) value = Vector3::SmoothDamp(value, {1, 2, 3}, velocity, 0.2f, 1.0f / 60.0f);
    EXPECT_TRUE(Near(value, {1, 2, 3}, 1e-3f));
    Vector3 v2 = velocity;
    EXPECT_TRUE(Near(Vector3::SmoothDamp(value, value, v2, 0.2f, 0.0f), value, 0.0f));
}

TEST(Vector3, IndexOutOfRangeIsHarmless)
{
    Vector3 v{1, 2, 3};
    EXPECT_EQ(v[2], 3.0f);
    v[1] = 5.0f;
    EXPECT_EQ(v.y, 5.0f);
    // Reading a bad index gives NaN, and writing to one changes no component: after v[-1] = 7 the
    // vector is still (1, 5, 3).
    EXPECT_TRUE(std::isnan(v[3]));
    v[-1] = 7.0f;
    EXPECT_TRUE(Near(v, {1, 5, 3}, 0.0f));
    const Vector4 w{1, 2, 3, 4};
    EXPECT_EQ(w[3], 4.0f);
    EXPECT_TRUE(std::isnan(w[4]));
}

TEST(Vector2, ConvertsToAndFromVector3)
{
    Vector3 v3 = Vector2(1, 2);
    EXPECT_TRUE(Near(v3, {1, 2, 0}, 0.0f));
    Vector2 v2 = Vector3(4, 5, 6);
    EXPECT_EQ(v2, Vector2(4, 5));
    Vector4 v4 = Vector3(1, 2, 3);
    EXPECT_EQ(v4.w, 0.0f);
    EXPECT_EQ(Vector2::Perpendicular(Vector2::right), Vector2::up);
    EXPECT_EQ(Vector2(2, 3) * Vector2(4, 5), Vector2(8, 15));
}

}  // namespace
}  // namespace Plat
