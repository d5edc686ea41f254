// The intro flight's motions on a view target: the linear-speed ramp, the
// eased fixed change, the orbit's log distance and the look's level turn.

#include "vr/content/VRIntro.h"

#include "engine/base/MSpace.h"
#include "platform/math/Vector3.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Caelix::VR {
namespace {

using MotionType = VRIntro::Motion::MotionType;
// Frame counts below turn into time through this step: 30 frames are 0.5 s, 60 are 1 s and 120 are
// 2 s.
constexpr float kDt = 1.0f / 60.0f;

// Builds a target at the given angles and distance. The angles are written again once the space is
// set, and the rotation comes last because it is derived from the final position.
View::Target OnSphere(float longitude, float latitude, float radius, int space)
{
    View::Target t;
    t._position.SetSphere(longitude, latitude, radius);
    t._position.space(space);
    t._position.SetSphere(longitude, latitude);
    t.SetRotationTowardsCenter();
    return t;
}

TEST(VRIntroMotion, AZeroFinalSpeedNeverMovesTheTargetWhateverItsRamp)
{
    View::Target t = OnSphere(30.0f, 10.0f, 2.0f, 6);
    // Copied before Begin, so the exact comparison at the end also covers whatever Begin itself
    // does to the position.
    const MSpace before = t._position;
    VRIntro::LinearSpeedMotion m;
    m.Begin(&t, MotionType::Orbit, Plat::Vector3::zero, 1.0f);
    // 120 frames run for 2 s, which covers the 1 s ramp as well as the time at full speed after
    // it.
    for (int i = 0; i < 120; ++i) m.Frame(kDt);
    EXPECT_TRUE(t._position == before);
}

TEST(VRIntroMotion, TheRampRunsOverItsDurationAndAZeroDurationActsAtOnce)
{
    View::Target t = OnSphere(0.0f, 0.0f, 1.0f, 6);
    VRIntro::LinearSpeedMotion m;
    m.Begin(&t, MotionType::Orbit, {0.0f, 0.0f, 1.0f}, 0.0f);
    // No Frame has run yet: with a duration of 0, Begin alone must bring the percentage to 1, and
    // Stop below must bring it back to 0.
    EXPECT_FLOAT_EQ(m.speedPercent, 1.0f);
    EXPECT_FLOAT_EQ(m.GetSpeedAct().z, 1.0f);
    m.Stop(0.0f);
    EXPECT_FLOAT_EQ(m.speedPercent, 0.0f);
    EXPECT_FLOAT_EQ(m.GetSpeedAct().z, 0.0f);
    // Up over 1 s: half way after half a second.
    m.durationToFullSpeed = 1.0f;
    m.Resume();
    for (int i = 0; i < 30; ++i) m.Frame(kDt);
    EXPECT_NEAR(m.speedPercent, 0.5f, 1e-4f);
    // 90 frames make 1.5 s in all, so the percentage has to stop at 1 and not run on to 1.5.
    for (int i = 0; i < 60; ++i) m.Frame(kDt);
    EXPECT_FLOAT_EQ(m.speedPercent, 1.0f);
}

TEST(VRIntroMotion, AnOrbitZSpeedChangesTheDecimalLogOfTheDistance)
{
    View::Target t = OnSphere(85.0f, 30.0f, 7.48f, 11);
    const float logBefore = t._position.GetLogSize();
    VRIntro::LinearSpeedMotion m;
    m.Begin(&t, MotionType::Orbit, {0.0f, 0.0f, 0.6f}, 0.0f);
    // One second at 0.6 adds 0.6 to the logarithm, which multiplies the distance by about 3.98.
    // The ramp duration is 0 because a ramp would cut the distance covered in that second.
    for (int i = 0; i < 60; ++i) m.Frame(kDt);
    EXPECT_NEAR(t._position.GetLogSize() - logBefore, 0.6f, 1e-3f);
}

TEST(VRIntroMotion, ADeltaMotionAddsExactlyItsChangeAndZeroAxesAreFinished)
{
    View::Target t = OnSphere(10.0f, 20.0f, 1.0f, 6);
    VRIntro::DeltaValueMotion m;
    m.Begin(&t, MotionType::Orbit, {30.0f, 0.0f, 0.0f}, EaseOne::Base::Sine, EaseOne::Base::Sine, 0.5f, 0.5f,
            {30.0f, 30.0f, 30.0f});
    EXPECT_TRUE(m.lerps[1].finished);
    EXPECT_TRUE(m.lerps[2].finished);
    EXPECT_FALSE(m.finished());
    // The limit of 600 frames, or 10 s, keeps a motion that never finishes from hanging the test;
    // the assertion after the loop then reports it.
    for (int i = 0; i < 600 && !m.finished(); ++i) m.Frame(kDt);
    ASSERT_TRUE(m.finished());
    // The longitude goes from 10 to 10 + 30 = 40, while the latitude, whose change is 0, stays at
    // 20.
    EXPECT_NEAR(t._position.sphere().x, 40.0f, 0.05f);
    EXPECT_NEAR(t._position.sphere().y, 20.0f, 0.05f);
    // All three axes zero (or at zero speed): finished at once.
    VRIntro::DeltaValueMotion none;
    // Each axis is idle for one of two reasons: the first and third have a speed but no change,
    // the second has a change of 5 but no speed.
    none.Begin(&t, MotionType::Orbit, {0.0f, 5.0f, 0.0f}, EaseOne::Base::Linear, EaseOne::Base::Linear, 0.0f, 0.0f,
               {10.0f, 0.0f, 10.0f});
    EXPECT_TRUE(none.finished());
}

TEST(VRIntroMotion, TheLookTurnsLevelAndKeepsTheElevationWithinItsLimit)
{
    View::Target t;
    t.rotation = Plat::Quaternion::identity;
    VRIntro::Motion::AppendDeltaValueToViewTarget(t, MotionType::Look, {40.0f, 80.0f, 0.0f});
    // Two turns of 80 would add up to 160 and tip the view over the pole; the elevation is held at
    // 89.9 instead.
    VRIntro::Motion::AppendDeltaValueToViewTarget(t, MotionType::Look, {0.0f, 80.0f, 0.0f});
    const Plat::Vector3 s = MSpace::GetSphereFromVector(t.rotation);
    EXPECT_NEAR(s.y, 89.9f, 0.05f);
    // No roll: the view's right axis stays level.
    VRIntro::Motion::AppendDeltaValueToViewTarget(t, MotionType::Look, {0.0f, -100.0f, 0.0f});
    // Checked after turning back down from the limit, with the earlier turn of 40 still in the
    // rotation, so roll picked up along the way would show as a height in the right axis.
    const Plat::Vector3 right = t.rotation * Plat::Vector3::right;
    EXPECT_NEAR(right.y, 0.0f, 1e-4f);
}

}  // namespace
}  // namespace Caelix::VR
