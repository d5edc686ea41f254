// The turn-to-target: its tween time, the Direct and NearestAvailable
// rotations, following a moving target, and the user taking over.

#include <gtest/gtest.h>

#include <cmath>

#include "control/scene/CameraOrbitMotion.h"
#include "control/scene/CameraOrbitMotionFinder.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "testing/TestHost.h"

namespace {

using namespace CaelixControl;

// The pivot hangs under the ground because the finder measures directions from the ground's centre
// and in its frame. The finder starts disabled, so no turn begins before a target is set.
struct Rig {
    explicit Rig(Plat::Testing::TestHost& host)
    {
        groundObject = host.scene().CreateObject("Ground");
        Plat::SceneObject* pivot = host.scene().CreateObject("Pivot", groundObject);
        orbit = pivot->AddComponent<CameraOrbitMotion>();
        finder = pivot->AddComponent<CameraOrbitMotionFinder>();
        finder->enabled(false);
    }
    // A view's find: stop the camera, then enable the finder.
    void Find(const Plat::Vector3& target)
    {
        // The target goes in before enabling, since enabling starts the turn towards what is then
        // set. Stop(false) drops any remaining ease of the orbit, which would otherwise pull
        // against the tween.
        finder->SetTarget(target);
        orbit->Stop(false);
        finder->enabled(true);
    }
    Plat::SceneObject* groundObject = nullptr;
    CameraOrbitMotion* orbit = nullptr;
    CameraOrbitMotionFinder* finder = nullptr;
};

// The target direction for an orbit yaw and pitch (pitch positive looks down).
Plat::Vector3 Direction(float yaw, float pitch)
{
    return CameraOrbitMotion::RotationToQuaternion(yaw, pitch, 0.0f) * Plat::Vector3::forward;
}

TEST(CameraOrbitMotionFinder, TheTurnTakesLongerForWiderTurns)
{
    struct Case {
        float degrees, seconds;
    };
    // The values follow 1 - (1 - degrees/180)^3 with a floor of 0.2 s: 60 degrees gives 1 -
    // (2/3)^3, about 0.70, while 10 degrees would give 0.16 and is raised to 0.2.
    const Case cases[] = {{180, 1.0f}, {90, 0.875f}, {60, 1.0f - 8.0f / 27.0f}, {10, 0.2f}, {0, 0.2f}};
    for (const Case& c : cases) EXPECT_NEAR(CameraOrbitMotionFinder::TurnSeconds(c.degrees), c.seconds, 1e-5f) << c.degrees;
}

TEST(CameraOrbitMotionFinder, DirectTurnsToFaceTheTargetOverTheTweenTime)
{
    Plat::Testing::TestHost host;
    Rig rig(host);
    host.Step();
    rig.Find(Direction(90.0f, 20.0f) * 50.0f);
    ASSERT_TRUE(rig.finder->T_Find.isActive());
    // The length comes from the whole angle between the two rotations, not from yaw alone: 90 of
    // yaw with 20 of pitch is about 92 degrees, so the turn lasts about 0.88 s. The checks at 0.3
    // s and 1.3 s fall during and after it.
    EXPECT_NEAR(rig.finder->T_Find.duration(), CameraOrbitMotionFinder::TurnSeconds(
                                                  Plat::Quaternion::Angle(rig.finder->QRotationActual,
                                                                          rig.finder->QRotationFinal)),
                1e-5f);
    EXPECT_NEAR(rig.finder->RotationFinal.x, 90.0f, 0.01f);
    EXPECT_NEAR(rig.finder->RotationFinal.y, 20.0f, 0.01f);
    host.StepSeconds(0.3);
    EXPECT_GT(rig.orbit->Rotation.x, 10.0f);
    EXPECT_LT(rig.orbit->Rotation.x, 89.0f);
    host.StepSeconds(1.0);
    EXPECT_NEAR(rig.orbit->Rotation.x, 90.0f, 0.01f);
    EXPECT_NEAR(rig.orbit->Rotation.y, 20.0f, 0.01f);
    EXPECT_TRUE(rig.finder->enabled());  // the finder's own turns do not end it
}

TEST(CameraOrbitMotionFinder, ATargetAtTheGroundCentreTurnsNothing)
{
    Plat::Testing::TestHost host;
    Rig rig(host);
    rig.orbit->SetRotation(30.0f, 10.0f, 0.0f, true);
    // With the ground moved off the origin, the centre meant is seen to be the ground's position.
    // A target there gives no direction, so the turn counts as complete at once and the angles are
    // kept.
    rig.groundObject->transform().position({5.0f, 0.0f, 0.0f});
    host.Step();
    rig.Find({5.0f, 0.0f, 0.0f});
    EXPECT_EQ(rig.finder->T_Find_Percent, 1.0f);
    host.Step(30);
    EXPECT_NEAR(rig.orbit->Rotation.x, 30.0f, 1e-3f);
    EXPECT_NEAR(rig.orbit->Rotation.y, 10.0f, 1e-3f);
}

TEST(CameraOrbitMotionFinder, TheSameTargetAgainDoesNotRestartTheTurn)
{
    Plat::Testing::TestHost host;
    Rig rig(host);
    Plat::SceneObject* body = host.scene().CreateObject("Body");
    body->transform().position(Direction(-90.0f, 0.0f) * 10.0f);
    host.Step();
    rig.finder->SetTarget(body->transform());
    rig.orbit->Stop(false);
    rig.finder->enabled(true);
    host.Step(10);
    const float percent = rig.finder->T_Find_Percent;
    // A restart would put the percentage back, so it has to be above 0 first for the exact
    // comparison below to show anything.
    ASSERT_GT(percent, 0.0f);
    rig.finder->SetTarget(body->transform());
    EXPECT_EQ(rig.finder->T_Find_Percent, percent);
    const Plat::Vector3 point{1.0f, 2.0f, 3.0f};
    rig.finder->SetTarget(point);
    host.Step(3);
    const float again = rig.finder->T_Find_Percent;
    rig.finder->SetTarget(point);
    EXPECT_EQ(rig.finder->T_Find_Percent, again);
}

TEST(CameraOrbitMotionFinder, ATargetBehindIsReachedTheShortWayRoundWithoutAJump)
{
    Plat::Testing::TestHost host;
    Rig rig(host);
    rig.orbit->SetRotation(170.0f, 0.0f, 0.0f, true);
    host.Step();
    // From 170 to -160 the short way is 30 degrees through 180; the long way is 330 degrees
    // through 0.
    rig.Find(Direction(-160.0f, 0.0f) * 20.0f);
    float previous = rig.orbit->Rotation.x;
    for (int i = 0; i < 60; ++i) {
        host.Step();
        const float yaw = rig.orbit->Rotation.x;
        EXPECT_LT(std::fabs(Plat::Mathf::DeltaAngle(previous, yaw)), 10.0f) << "frame " << i;
        EXPECT_TRUE(yaw >= 170.0f - 1e-3f || yaw <= -160.0f + 1e-3f) << "frame " << i << " yaw " << yaw;
        previous = yaw;
    }
    EXPECT_NEAR(rig.orbit->Rotation.x, -160.0f, 0.01f);
}

TEST(CameraOrbitMotionFinder, TheCameraKeepsFacingAMovingTargetAfterTheTurn)
{
    Plat::Testing::TestHost host;
    Rig rig(host);
    Plat::SceneObject* body = host.scene().CreateObject("Body");
    body->transform().position(Direction(40.0f, 0.0f) * 10.0f);
    host.Step();
    rig.finder->SetTarget(body->transform());
    rig.orbit->Stop(false);
    rig.finder->enabled(true);
    // The longest turn takes 1 s, so after 1.2 s the tween is over and the finder is following.
    host.StepSeconds(1.2);
    EXPECT_NEAR(rig.orbit->Rotation.x, 40.0f, 0.01f);
    body->transform().position(Direction(60.0f, -10.0f) * 10.0f);
    // A single frame suffices because following sets the rotation directly, with no new tween for
    // the moved body.
    host.Step();
    EXPECT_NEAR(rig.orbit->Rotation.x, 60.0f, 0.01f);
    EXPECT_NEAR(rig.orbit->Rotation.y, -10.0f, 0.01f);
    // The ground turning turns the frame of the angles.
    rig.groundObject->transform().localEulerAngles({0.0f, 15.0f, 0.0f});
    // The body stays put, and its world yaw of 60 is 60 - 15 = 45 in the turned ground's frame.
    host.Step();
    EXPECT_NEAR(rig.orbit->Rotation.x, 45.0f, 0.05f);
}

TEST(CameraOrbitMotionFinder, AUserDragDuringTheTurnEndsItWhereTheUserLeftIt)
{
    Plat::Testing::TestHost host;
    Rig rig(host);
    host.Step();
    rig.Find(Direction(120.0f, 0.0f) * 10.0f);
    host.Step(10);
    ASSERT_TRUE(rig.finder->enabled());
    host.input().MoveMouse({100, 100}).PressMouse(0);
    host.Step();
    host.input().MoveMouse({40, 100});
    host.Step();
    EXPECT_FALSE(rig.finder->enabled());
    EXPECT_EQ(rig.finder->T_Find_Percent, 0.0f);
    host.input().ReleaseMouse(0);
    // The release may leave a fling, so it gets 120 frames to die out before the yaw is compared
    // exactly. Staying under 100 shows that the turn to 120 was given up.
    host.Step(120);
    const float left = rig.orbit->Rotation.x;
    host.Step(30);
    EXPECT_EQ(rig.orbit->Rotation.x, left);
    EXPECT_LT(left, 100.0f);
}

TEST(CameraOrbitMotionFinder, NearestAvailableTurnsOnlyIntoTheBandOfTheView)
{
    Plat::Testing::TestHost host;
    Rig rig(host);
    rig.finder->rotationType = CameraOrbitMotionFinder::RotationType::NearestAvailable;
    rig.finder->fov = 60.0f;  // band: 20 % to 80 % of 0..30 degrees, that is 6..24
    host.Step();

    // 15 degrees off the centre: within the band, the camera stays.
    rig.Find(Direction(15.0f, 0.0f) * 10.0f);
    host.StepSeconds(1.2);
    EXPECT_NEAR(rig.orbit->Rotation.x, 0.0f, 1e-3f);

    // 90 degrees off: the camera turns until the target is 24 degrees off,
    // on the side where it already looked.
    rig.finder->enabled(false);
    // The finder stays enabled after a turn, so it is disabled first to make the enable in Find
    // start a new one. The camera keeps its yaw from the step before: 0 here, and 66 for the next
    // target.
    rig.Find(Direction(90.0f, 0.0f) * 10.0f);
    host.StepSeconds(1.2);
    EXPECT_NEAR(rig.orbit->Rotation.x, 66.0f, 0.05f);
    EXPECT_NEAR(rig.orbit->Rotation.y, 0.0f, 0.05f);

    // 2 degrees off: turned away to 6 degrees.
    rig.finder->enabled(false);
    rig.Find(Direction(68.0f, 0.0f) * 10.0f);
    host.StepSeconds(1.2);
    // The target at 68 is nearer than the band's inner edge, so the camera backs off to 68 - 6 =
    // 62.
    EXPECT_NEAR(rig.orbit->Rotation.x, 62.0f, 0.05f);
}

}  // namespace
