/*
 * Checks how a sphere seen from the camera is reduced to a place on screen, and when two such
 * places count as different. PlaceOf turns a camera-relative position, radius and rotation into
 * pixels, Differs compares two places, and a ScreenMotion object keeps an ordered list of them to
 * compare against later. The expected values are worked out by hand from one focal length, so
 * changing that constant changes most of them.
 */
#include "platform/core/ScreenMotion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using Plat::Quaternion;
using Plat::ScreenMotion;
using Plat::Vector3;

constexpr float kFocal = 800.0f;  // a 90 degree field of view on a 1600 px high screen

TEST(ScreenMotion, TheFocalLengthFollowsTheFieldOfViewAndAFlatLensHasNone)
{
    // The first argument is the tangent of half the field of view, and the result is height / (2 *
    // tangent): 1600 / 2 = 800, and below 1000 / 1 = 1000. Zero or a negative tangent gives 0
    // instead of a division.
    EXPECT_FLOAT_EQ(ScreenMotion::Focal(1.0f, 1600.0f), 800.0f);
    EXPECT_FLOAT_EQ(ScreenMotion::Focal(0.5f, 1000.0f), 1000.0f);
    EXPECT_EQ(ScreenMotion::Focal(0.0f, 1000.0f), 0.0f);
    EXPECT_EQ(ScreenMotion::Focal(-1.0f, 1000.0f), 0.0f);
}

TEST(ScreenMotion, APlaceIsWhereTheCameraShowsTheSphere)
{
    int thing = 0;
    // 10 units ahead, 1 to the right: 80 px right of the centre.
    const ScreenMotion::Place ahead = ScreenMotion::PlaceOf(&thing, {1.0f, 0.0f, 10.0f}, 0.5f, Quaternion::identity, kFocal);
    EXPECT_TRUE(ahead.front);
    EXPECT_FLOAT_EQ(ahead.x, 80.0f);
    EXPECT_FLOAT_EQ(ahead.y, 0.0f);
    // The squared distance is 1 + 100 = 101, less the squared radius 0.25. That gives 400 /
    // sqrt(100.75), about 39.85 px.
    EXPECT_NEAR(ahead.size, kFocal * 0.5f / std::sqrt(101.0f - 0.25f), 1e-3f);
    // Behind: no place on screen.
    const ScreenMotion::Place behind = ScreenMotion::PlaceOf(&thing, {0.0f, 0.0f, -10.0f}, 0.5f, Quaternion::identity, kFocal);
    EXPECT_FALSE(behind.front);
    EXPECT_EQ(behind.size, 0.0f);
    // Inside: the whole screen, turning with it.
    const ScreenMotion::Place inside = ScreenMotion::PlaceOf(&thing, {0.0f, 0.0f, 1.0f}, 5.0f, Quaternion::identity, kFocal);
    // Here the camera is 1 unit from the centre of a sphere of radius 5, where the size formula
    // would need the root of 1 - 25. front is false both here and behind the camera, so only size
    // tells the two apart.
    EXPECT_FALSE(inside.front);
    EXPECT_EQ(inside.size, kFocal);
}

TEST(ScreenMotion, OnlyAVisibleMoveTurnOrSwapDiffers)
{
    int thing = 0, other = 0;
    const Vector3 at{0.0f, 0.0f, 100.0f};
    const ScreenMotion::Place was = ScreenMotion::PlaceOf(&thing, at, 1.0f, Quaternion::identity, kFocal);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // One pixel on screen at 100 units is 0.125 units across.
    struct Case {
        const char* what;
        const void* thing;
        Vector3 position;
        float radius;
        // At 100 units a sphere of radius 1 is about 8 px in size, so turning it by 1/8 radian,
        // about 7.16 degrees, moves its surface by one pixel.
        float turnDegrees;
        bool differs;
    } cases[] = {
        {"the same", &thing, at, 1.0f, 0.0f, false},
        {"a tenth of a pixel across", &thing, {0.0125f, 0.0f, 100.0f}, 1.0f, 0.0f, false},
        {"a pixel across", &thing, {0.125f, 0.0f, 100.0f}, 1.0f, 0.0f, true},
        {"a pixel up", &thing, {0.0f, 0.125f, 100.0f}, 1.0f, 0.0f, true},
        {"nearer by a pixel of size", &thing, {0.0f, 0.0f, 88.0f}, 1.0f, 0.0f, true},
        {"turned by a tenth of a pixel", &thing, at, 1.0f, 0.1f * 57.29578f / 8.0f, false},
        {"turned by a pixel", &thing, at, 1.0f, 57.29578f / 8.0f, true},
        {"gone behind", &thing, {0.0f, 0.0f, -100.0f}, 1.0f, 0.0f, true},
        {"another thing", &other, at, 1.0f, 0.0f, true},
        {"not a number", &thing, {nan, 0.0f, 100.0f}, 1.0f, 0.0f, true},
    };
    for (const Case& c : cases) {
        const ScreenMotion::Place now = ScreenMotion::PlaceOf(
            c.thing, c.position, c.radius, Quaternion::Euler(0.0f, c.turnDegrees, 0.0f), kFocal);
        // Every ordinary comparison with NaN is false, so a plain "greater than" test would call
        // that case unchanged. It has to count as different.
        EXPECT_EQ(ScreenMotion::Differs(was, now), c.differs) << c.what;
    }
}

TEST(ScreenMotion, ARecordComparesInOrderAndNothingIsStillBeforeOne)
{
    // Only the addresses of these matter: they identify the thing a place belongs to.
    int a = 0, b = 0;
    const ScreenMotion::Place pa = ScreenMotion::PlaceOf(&a, {0.0f, 0.0f, 10.0f}, 1.0f, Quaternion::identity, kFocal);
    const ScreenMotion::Place pb = ScreenMotion::PlaceOf(&b, {1.0f, 0.0f, 10.0f}, 1.0f, Quaternion::identity, kFocal);
    ScreenMotion record;
    // With nothing to compare against, the answer is "moved", so a caller never takes an unknown
    // state for a still one.
    EXPECT_TRUE(record.MovedAt(0, pa)) << "no record yet";
    record.Begin();
    record.Add(pa);
    record.Add(pb);
    EXPECT_EQ(record.size(), 2u);
    EXPECT_FALSE(record.MovedAt(0, pa));
    EXPECT_FALSE(record.MovedAt(1, pb));
    // The index is part of the comparison: pb is in the record, but at position 1.
    EXPECT_TRUE(record.MovedAt(0, pb)) << "another thing at that place of the order";
    EXPECT_TRUE(record.MovedAt(2, pa)) << "past the record's end";
    record.Clear();
    EXPECT_FALSE(record.captured());
    EXPECT_TRUE(record.MovedAt(0, pa));
}

}  // namespace
