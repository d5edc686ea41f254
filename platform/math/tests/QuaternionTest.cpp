/*
 * Fixes the rotation conventions of Quaternion: left-handed axes with x right, y up and z forward,
 * angles in degrees, Euler angles applied z then x then y, and products that apply the right
 * operand first. Each way of building a rotation is checked against another way or against where
 * it sends known axes. Since q and -q are the same rotation and several angle triples can describe
 * one, results are mostly compared with SameRotation or by rotating a vector. Degenerate input is
 * expected to fall back to a defined value, often identity, instead of spreading NaN.
 */
#include "platform/math/Quaternion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/math/tests/TestHelpers.h"

namespace Plat {
namespace {

TEST(Quaternion, EulerTurnsAxesTheLeftHandedWay)
{
    struct Case {
        Vector3 euler;
        Vector3 in;
        Vector3 out;
    };
    // The combined rows depend on the order of turns. For (90, 90, 0), x takes forward to down and
    // y then leaves down in place; with y first, forward would become right and x would leave it
    // there. For (90, 90, 90), right goes to up, to forward and back to right.
    const Case cases[] = {
        {{0, 90, 0}, Vector3::forward, Vector3::right},
        {{0, -90, 0}, Vector3::forward, Vector3::left},
        {{90, 0, 0}, Vector3::forward, Vector3::down},
        {{-90, 0, 0}, Vector3::forward, Vector3::up},
        {{0, 0, 90}, Vector3::right, Vector3::up},
        {{0, 0, 90}, Vector3::up, Vector3::left},
        {{0, 180, 0}, Vector3::forward, Vector3::back},
        // z first, then x, then y.
        {{90, 90, 0}, Vector3::forward, Vector3::down},
        {{0, 90, 90}, Vector3::right, Vector3::up},
        {{90, 0, 90}, Vector3::right, Vector3::forward},
        {{90, 90, 90}, Vector3::right, Vector3::right},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Near(Quaternion::Euler(c.euler) * c.in, c.out))
            << "Euler(" << c.euler.x << ", " << c.euler.y << ", " << c.euler.z << ")";
    }
}

TEST(Quaternion, EulerIsYTimesXTimesZ)
{
    Quaternion q = Quaternion::Euler(30, 40, 50);
    // Reading the product from right to left gives the z, x, y order of the turns.
    Quaternion composed = Quaternion::AngleAxis(40, Vector3::up) * Quaternion::AngleAxis(30, Vector3::right) *
                          Quaternion::AngleAxis(50, Vector3::forward);
    EXPECT_TRUE(SameRotation(q, composed));
    // The product applies its right operand first.
    Vector3 v{0.3f, -0.2f, 0.9f};
    // Two turns about different axes do not commute, so a product with swapped operands would fail
    // here.
    Quaternion a = Quaternion::Euler(10, 0, 0), b = Quaternion::Euler(0, 70, 0);
    EXPECT_TRUE(Near((a * b) * v, a * (b * v)));
}

TEST(Quaternion, YawPitchRollTurnsAboutUpThenRightThenForward)
{
    struct Case {
        float yaw, pitch, roll;
    };
    const Case cases[] = {{0, 0, 0}, {90, 0, 0}, {0, 45, 0}, {0, 0, 30}, {170, -80, 12}, {-135, 89, -179}};
    for (const Case& c : cases) {
        Quaternion composed = Quaternion::AngleAxis(c.yaw, Vector3::up) * Quaternion::AngleAxis(c.pitch, Vector3::right) *
                              Quaternion::AngleAxis(c.roll, Vector3::forward);
        // The argument order differs from Euler: yaw is the y angle and pitch the x angle, so
        // YawPitchRoll(170, -80, 12) is Euler(-80, 170, 12).
        EXPECT_TRUE(SameRotation(Quaternion::YawPitchRoll(c.yaw, c.pitch, c.roll), composed))
            << c.yaw << " " << c.pitch << " " << c.roll;
    }
    // A positive pitch looks down; a positive yaw turns forward onto right.
    EXPECT_TRUE(Near(Quaternion::YawPitchRoll(0, 90, 0) * Vector3::forward, Vector3::down));
    EXPECT_TRUE(Near(Quaternion::YawPitchRoll(90, 0, 0) * Vector3::forward, Vector3::right));
}

TEST(Quaternion, EulerAnglesRoundTripOverGrid)
{
    // The x values crowd around 90 and 270, the poles where the y and z turns share one axis and
    // extraction loses precision.
    const float xs[] = {0, 15, 45, 89, 89.9f, 89.999f, 90, 90.001f, 91, 135, 180, 269.9f, 270, 270.1f, 300, -30};
    const float ys[] = {0, 30, 90, 179, 180, 200, 330, -45};
    const float zs[] = {0, 10, 90, 180, 250, -60};
    for (float x : xs) {
        for (float y : ys) {
            for (float z : zs) {
                Quaternion q = Quaternion::Euler(x, y, z);
                Vector3 e = q.eulerAngles();
                for (float c : {e.x, e.y, e.z}) {
                    // Angles must lie in [0, 360). The sign bit is checked too, because -0 passes
                    // the range check yet prints as "-0".
                    ASSERT_GE(c, 0.0f);
                    ASSERT_LT(c, 360.0f);
                    ASSERT_FALSE(std::signbit(c));
                }
                // Only the rotation has to survive, as the angles may come back in another form:
                // Euler(135, 0, 0) equals Euler(45, 180, 180).
                ASSERT_TRUE(SameRotation(Quaternion::Euler(e), q, 0.01f)) << x << " " << y << " " << z;
                // Away from the poles the angles themselves come back.
                float cx = std::cos(x * Mathf::Deg2Rad);
                // A positive cosine keeps the pitches within 90 degrees of level, the form
                // eulerAngles returns. The 0.1 limit drops those within about 6 degrees of a pole,
                // so 45, 300 and -30 are compared while 89 and 135 are not.
                if (std::fabs(cx) > 0.1f && cx > 0.0f) {
                    // DeltaAngle absorbs the wrap, since an input of -30 comes back as 330.
                    EXPECT_NEAR(Mathf::DeltaAngle(e.x, x), 0.0f, 1e-3f) << x << " " << y << " " << z;
                    EXPECT_NEAR(Mathf::DeltaAngle(e.y, y), 0.0f, 1e-3f) << x << " " << y << " " << z;
                    EXPECT_NEAR(Mathf::DeltaAngle(e.z, z), 0.0f, 1e-3f) << x << " " << y << " " << z;
                }
            }
        }
    }
}

TEST(Quaternion, EulerAnglesAtGimbalLockPutTurnInY)
{
    // At a pitch of 90 the y and z turns run about the same vertical axis and only their
    // difference survives. z is reported as 0 and y takes 20 - 30 = -10, wrapped to 350.
    Vector3 e = Quaternion::Euler(90, 20, 30).eulerAngles();
    EXPECT_NEAR(e.x, 90.0f, 1e-3f);
    EXPECT_NEAR(e.y, 350.0f, 1e-3f);  // y - z about the vertical
    EXPECT_NEAR(e.z, 0.0f, 1e-3f);
    EXPECT_TRUE(Near(Quaternion::identity.eulerAngles(), Vector3::zero, 0.0f));
    // A quaternion of zeros has no length to divide by; it reads as no rotation.
    EXPECT_TRUE(Near(Quaternion(0, 0, 0, 0).eulerAngles(), Vector3::zero, 0.0f));
    // A scaled quaternion reads as the rotation it stands for.
    Quaternion q = Quaternion::Euler(10, 20, 30);
    EXPECT_TRUE(Near(Quaternion(q.x * 3, q.y * 3, q.z * 3, q.w * 3).eulerAngles(), {10, 20, 30}, 1e-3f));
    // Tiny negative angles wrap to just under 360 or to 0, never to 360.
    Vector3 e2 = Quaternion::Euler(0, -1e-5f, 0).eulerAngles();
    // Adding 360 to -1e-5 rounds to exactly 360, because floats just below 360 are about 3e-5
    // apart. A wrap that only adds 360 would therefore break the upper limit.
    EXPECT_LT(e2.y, 360.0f);
}

TEST(Quaternion, NonFiniteEulerAnglesGiveIdentity)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // One bad angle discards the whole rotation, including the valid angles beside it.
    EXPECT_EQ(Quaternion::Euler(nan, 0, 0), Quaternion::identity);
    EXPECT_EQ(Quaternion::Euler(0, inf, 0), Quaternion::identity);
    EXPECT_EQ(Quaternion::AngleAxis(nan, Vector3::up), Quaternion::identity);
}

TEST(Quaternion, LookRotationKnownValues)
{
    struct Case {
        Vector3 forward, up;
        Vector3 euler;
    };
    // Up only settles the roll and need not be perpendicular to forward: (0, -1, 1) with world up
    // is a plain pitch of 45. With forward unchanged and up set to right, the roll is 270, as a
    // roll of 90 would take up to left.
    const Case cases[] = {
        {Vector3::forward, Vector3::up, {0, 0, 0}},      {Vector3::right, Vector3::up, {0, 90, 0}},
        {Vector3::back, Vector3::up, {0, 180, 0}},       {Vector3::left, Vector3::up, {0, 270, 0}},
        {Vector3::down, Vector3::forward, {90, 0, 0}},   {Vector3::up, Vector3::back, {270, 0, 0}},
        {Vector3::forward, Vector3::right, {0, 0, 270}}, {{1, 0, 1}, Vector3::up, {0, 45, 0}},
        {{0, -1, 1}, Vector3::up, {45, 0, 0}},           {{3, 0, 3}, {0, 5, 0}, {0, 45, 0}},  // lengths do not matter
    };
    for (const Case& c : cases) {
        Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        EXPECT_TRUE(SameRotation(q, Quaternion::Euler(c.euler)))
            << "forward (" << c.forward.x << ", " << c.forward.y << ", " << c.forward.z << ")";
        EXPECT_TRUE(Near(q * Vector3::forward, c.forward.normalized()));
    }
}

TEST(Quaternion, LookRotationDegenerateInputs)
{
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero), Quaternion::identity);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(Quaternion::LookRotation({nan, 0, 1}), Quaternion::identity);
    // Up parallel to forward, or zero: still looks along forward.
    for (const Vector3& f : {Vector3::up, Vector3::down, Vector3{0, 2, 0}}) {
        // Parallel vectors have a zero cross product, so up cannot supply a sideways axis and
        // another has to be chosen. The roll is then arbitrary, which is why only the forward
        // direction is checked.
        Quaternion q = Quaternion::LookRotation(f, Vector3::up);
        EXPECT_TRUE(Near(q * Vector3::forward, f.normalized()));
    }
    EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::right, Vector3::zero) * Vector3::forward, Vector3::right));
}

TEST(Quaternion, FromToRotationTurnsFromOntoTo)
{
    // Lengths do not matter, and opposite vectors leave the turning axis open. The last pair is
    // 1e-4 radians short of opposite: 1 + dot is about 5e-9 there, too small for float arithmetic
    // near 1 to keep.
    const Vector3 pairs[][2] = {
        {Vector3::forward, Vector3::right},
        {Vector3::up, {1, 1, 0}},
        {{2, 0, 0}, {0, 0, 0.5f}},
        {Vector3::right, Vector3::left},  // opposite
        {Vector3::up, Vector3::down},     // opposite, along the fallback axis
        {{0.3f, -0.4f, 0.5f}, {0.3f, -0.4f, 0.5f}},
        {{1, 0, 0}, {-1, 1e-4f, 0}},
    };
    for (const auto& p : pairs) {
        Quaternion q = Quaternion::FromToRotation(p[0], p[1]);
        EXPECT_TRUE(Near(q * p[0].normalized(), p[1].normalized(), 2e-5f));
        // Many rotations take one vector onto another; matching the angle between the vectors
        // shows that the shortest one was chosen, with no extra twist.
        EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, q), Vector3::Angle(p[0], p[1]), 0.05f);
    }
    EXPECT_EQ(Quaternion::FromToRotation(Vector3::zero, Vector3::up), Quaternion::identity);
}

TEST(Quaternion, SlerpEndpointsAndMidpoint)
{
    Quaternion a = Quaternion::Euler(0, 10, 0);
    Quaternion b = Quaternion::Euler(0, 110, 0);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.0f), a));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 1.0f), b));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 60, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.25f), Quaternion::Euler(0, 35, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 2.0f), b));  // clamped
    // Unclamped, 1.5 runs past the end: 10 + 1.5 * 100 = 160.
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, b, 1.5f), Quaternion::Euler(0, 160, 0)));
    // Shorter arc even when the signs differ.
    Quaternion negB{-b.x, -b.y, -b.z, -b.w};
    // negB is the same rotation as b but has a negative dot product with a. Unless one sign is
    // flipped, the blend takes the 260 degree way round and its midpoint lands at 240 instead of
    // 60.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, negB, 0.5f), Quaternion::Euler(0, 60, 0)));
    // 350 to 10 goes through 0, not 180.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(Quaternion::Euler(0, 350, 0), Quaternion::Euler(0, 10, 0), 0.5f),
                             Quaternion::identity));
    // Nearly equal inputs stay finite and unit.
    Quaternion c = Quaternion::Slerp(a, Quaternion::Euler(0, 10.00001f, 0), 0.5f);
    // Slerp weights are normally divided by the sine of the angle between the inputs, which is
    // almost 0 here. A length of 1 rules out both NaN and a blown-up result.
    EXPECT_NEAR(Quaternion::Dot(c, c), 1.0f, 1e-6f);
}

TEST(Quaternion, LerpIsNormalisedAndTakesShorterArc)
{
    Quaternion a = Quaternion::Euler(0, 0, 0);
    Quaternion b = Quaternion::Euler(0, 90, 0);
    Quaternion m = Quaternion::Lerp(a, b, 0.5f);
    // The plain average of these two has length cos(22.5 degrees), about 0.92, so a result of
    // length 1 must have been normalised.
    EXPECT_NEAR(Quaternion::Dot(m, m), 1.0f, 1e-6f);
    EXPECT_TRUE(SameRotation(m, Quaternion::Euler(0, 45, 0)));
    Quaternion negB{-b.x, -b.y, -b.z, -b.w};
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, negB, 0.5f), Quaternion::Euler(0, 45, 0)));
}

TEST(Quaternion, AngleAxisRoundTrip)
{
    // The axis has length 2 and must be normalised, or the result would not be a unit quaternion.
    Quaternion q = Quaternion::AngleAxis(60, Vector3{0, 2, 0});
    EXPECT_TRUE(SameRotation(q, Quaternion::Euler(0, 60, 0)));
    float angle = 0;
    Vector3 axis;
    q.ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 60.0f, 1e-4f);
    EXPECT_TRUE(Near(axis, Vector3::up));
    // Identity has no axis of its own, so right is reported with angle 0. Both outputs still hold
    // the previous result and must be overwritten.
    Quaternion::identity.ToAngleAxis(angle, axis);
    EXPECT_EQ(angle, 0.0f);
    EXPECT_TRUE(Near(axis, Vector3::right));
    EXPECT_EQ(Quaternion::AngleAxis(45, Vector3::zero), Quaternion::identity);
}

TEST(Quaternion, InverseAngleAndRotateTowards)
{
    Quaternion q = Quaternion::Euler(20, 40, 60);
    EXPECT_TRUE(SameRotation(q * Quaternion::Inverse(q), Quaternion::identity));
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, Quaternion::Euler(0, 30, 0)), 30.0f, 1e-3f);
    // A turn of 270 is 90 the other way, and Angle reports the shorter one.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, Quaternion::Euler(0, 270, 0)), 90.0f, 1e-3f);
    // Rounding can push the dot product of q with itself slightly off 1, where an arc cosine gives
    // a small angle or NaN; exactly 0 is required.
    EXPECT_EQ(Quaternion::Angle(q, q), 0.0f);
    Quaternion r = Quaternion::RotateTowards(Quaternion::identity, Quaternion::Euler(0, 90, 0), 30);
    EXPECT_TRUE(SameRotation(r, Quaternion::Euler(0, 30, 0)));
    // The step of 30 exceeds the remaining 20, so the turn stops at the target.
    r = Quaternion::RotateTowards(Quaternion::identity, Quaternion::Euler(0, 20, 0), 30);
    EXPECT_TRUE(SameRotation(r, Quaternion::Euler(0, 20, 0)));
}

TEST(Quaternion, EqualityAndNormalize)
{
    Quaternion q = Quaternion::Euler(0, 30, 0);
    // Equality is tolerant: 0.01 degrees apart counts as equal, 1 degree does not. The EXPECT_EQ
    // checks on quaternions in these tests are therefore approximate.
    EXPECT_TRUE(q == Quaternion::Euler(0, 30.01f, 0));
    EXPECT_FALSE(q == Quaternion::Euler(0, 31, 0));
    EXPECT_EQ(Quaternion::Normalize({0, 0, 0, 0}), Quaternion::identity);
    // The length is sqrt(8), and 2 / sqrt(8) = sqrt(0.5).
    Quaternion n = Quaternion::Normalize({0, 2, 0, 2});
    EXPECT_NEAR(n.y, std::sqrt(0.5f), 1e-6f);
    // An index outside the four components reads as NaN, the same rule as in Matrix4x4.
    EXPECT_TRUE(std::isnan(q[7]));
}

}  // namespace
}  // namespace Plat
