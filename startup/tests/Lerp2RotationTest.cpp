// The rotation between two moving ends that moves on from where it stood.

#include "startup/Lerp2Rotation.h"

#include <gtest/gtest.h>

namespace Caelix {
namespace {

using Plat::Quaternion;

float AngleBetween(const Quaternion& a, const Quaternion& b) { return Quaternion::Angle(a, b); }

TEST(Lerp2Rotation, EndsAndMovingOnFromThePreviousRatio)
{
    const Quaternion r0 = Quaternion::Euler(0.0f, 0.0f, 0.0f);
    const Quaternion r1 = Quaternion::Euler(0.0f, 80.0f, 0.0f);
    Lerp2Rotation l;
    EXPECT_LT(AngleBetween(l.CalcOnRatio(r0, r1, 0.0f), r0), 0.01f);
    EXPECT_LT(AngleBetween(l.CalcOnRatio(r0, r1, 1.0f), r1), 0.01f);

    // First in-between call: the plain blend.
    Lerp2Rotation m;
    const Quaternion at02 = m.CalcOnRatio(r0, r1, 0.2f);
    EXPECT_NEAR(AngleBetween(at02, r0), 16.0f, 0.05f);
    // Then 0.5: three eighths of the remaining way from the 0.2 rotation.
    const Quaternion at05 = m.CalcOnRatio(r0, r1, 0.5f);
    const float expected = 16.0f + (80.0f - 16.0f) * (0.3f / 0.8f);
    EXPECT_NEAR(AngleBetween(at05, r0), expected, 0.05f);
    // The same ratio again stays.
    EXPECT_LT(AngleBetween(m.CalcOnRatio(r0, r1, 0.5f), at05), 0.01f);
    // Back down to 0.25: half the way back to r0.
    const Quaternion back = m.CalcOnRatio(r0, r1, 0.25f);
    EXPECT_NEAR(AngleBetween(back, r0), expected * 0.5f, 0.05f);
    ASSERT_TRUE(m.Ratio.has_value());
    EXPECT_FLOAT_EQ(*m.Ratio, 0.25f);
}

TEST(Lerp2Rotation, TheResultIsCarriedAlongWithMovingEnds)
{
    Lerp2Rotation l;
    const Quaternion a0 = Quaternion::identity;
    const Quaternion a1 = Quaternion::Euler(0.0f, 60.0f, 0.0f);
    const Quaternion before = l.CalcOnRatio(a0, a1, 0.5f);
    // Both ends turn by 20 degrees about x; the same ratio keeps the result
    // turned with them.
    const Quaternion turn = Quaternion::Euler(20.0f, 0.0f, 0.0f);
    const Quaternion after = l.CalcOnRatio(a0 * turn, a1 * turn, 0.5f);
    EXPECT_NEAR(AngleBetween(after, before * turn), 0.0f, 0.1f);
}

}  // namespace
}  // namespace Caelix
