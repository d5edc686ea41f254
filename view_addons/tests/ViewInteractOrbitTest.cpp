// The orbit mode: zoom steps and limits, drag turn with inertia, and the
// look-at placement search.

#include "view_addons/tests/AddonsTestKit.h"

#include "engine/base/Deg.h"
#include "platform/input/KeyCode.h"
#include "view_addons/base/AddonMath.h"

#include <cmath>

namespace Caelix::ViewAddons::Tests {
namespace {

constexpr float kDt = 1.0f / 60.0f;

class OrbitTest : public AddonsTest {
protected:
    void SetUp() override
    {
        AddonsTest::SetUp();
        BuildList();
        Start(orbit);
        Frame();  // settle the pointer
    }
};

TEST_F(OrbitTest, WheelNotchAsksForEightHundredthsOfADecadeFourTimesWithShift)
{
    struct Case {
        bool shift;
        float request;
    };
    for (const Case c : {Case{false, -0.08f}, Case{true, -0.32f}}) {
        orbit->Stop();
        view->target().position().space(9);
        Frame();
        const float before = CameraLog();
        if (c.shift) host.input().Press(Plat::KeyCode::LeftShift);
        host.input().Wheel(1.0f);
        Frame();
        // The first frame applies zoomSpeed x frame time of the request.
        const float first = c.request * 8.0f * kDt;
        EXPECT_NEAR(CameraLog() - before, first, 1e-4f);
        EXPECT_NEAR(orbit->distLogRemain, c.request - first, 1e-5f);
        if (c.shift) host.input().NextFrame().Release(Plat::KeyCode::LeftShift);
        Frame(120);
        EXPECT_NEAR(CameraLog() - before, c.request, 2e-4f);
        EXPECT_EQ(orbit->distLogRemain, 0.0f);
    }
}

TEST_F(OrbitTest, ZoomStopsAtTwoAndAHalfRadiiAndAtDistMax)
{
    const float radiusLog = std::log10(6.371e6f);
    orbit->AddManualZoomLogStep(-5.0f);
    Frame();
    // The remainder is cut to reach exactly 2.5 x the radius under the camera.
    EXPECT_NEAR(CameraLog() + orbit->distLogRemain, radiusLog + std::log10(2.5f), 1e-3f);
    Frame(200);
    EXPECT_NEAR(CameraLog(), radiusLog + std::log10(2.5f), 1e-3f);

    orbit->AddManualZoomLogStep(+20.0f);  // no outward limit with distMax 0
    Frame(200);
    EXPECT_GT(CameraLog(), 20.0f);

    orbit->distMax = MDist(1.0f, 9);
    orbit->AddManualZoomLogStep(+5.0f);
    Frame();
    orbit->Stop();
    orbit->AddManualZoomLogStep(-20.0f + 1.0f);
    Frame(300);
    orbit->AddManualZoomLogStep(+5.0f);
    Frame(300);
    EXPECT_NEAR(CameraLog(), 9.0f, 1e-3f);
}

TEST_F(OrbitTest, TinyRemainderAppliesAtOnceAndClearsOverrideCap)
{
    orbit->SetManualDistLogRemain(0.0005f, 3.0f);
    const float before = CameraLog();
    Frame();
    EXPECT_NEAR(CameraLog() - before, 0.0005f, 1e-5f);
    EXPECT_EQ(orbit->distLogRemain, 0.0f);
    EXPECT_EQ(orbit->distLogMaxPSOverride, -1.0f);

    // A cap holds while the step exceeds it.
    orbit->SetManualDistLogRemain(2.0f, 3.0f);
    const float start = CameraLog();
    Frame();
    EXPECT_NEAR(CameraLog() - start, 3.0f * kDt, 1e-4f);
    EXPECT_EQ(orbit->distLogMaxPSOverride, 3.0f);
}

TEST_F(OrbitTest, InertiaDecaysAfterReleaseAndStopsBelowOneHundredth)
{
    struct Case {
        float speed;
        float after;  // speed after one frame
    };
    const Case cases[] = {
        {360.0f, 360.0f - 720.0f * kDt},       // full deceleration
        {180.0f, 180.0f - 720.0f * kDt},       // at the knee
        {90.0f, 90.0f - 720.0f * kDt * 0.5f},  // proportionally less below
        {0.01f, 0.0f},                         // stops at once
    };
    for (const Case& c : cases) {
        orbit->Stop();
        orbit->rotationPS = Plat::Vector2(c.speed, 0.0f);
        const float a0 = view->target().position().sphere().x;
        Frame();
        EXPECT_NEAR(orbit->rotationPS.x, c.after, 1e-3f) << c.speed;
        if (c.after > 0.0f) {
            EXPECT_NEAR(Deg::normalize180(view->target().position().sphere().x - a0), c.after * kDt, 1e-3f);
        }
    }
}

TEST_F(OrbitTest, DragTurnsFourAndAHalfTimesAndKeepsTurningAfterRelease)
{
    host.input().MoveMouse({500, 500}).PressMouse(0);
    Frame();
    const float a0 = view->target().position().sphere().x;
    host.input().MoveMouse({520, 500});
    Frame();
    EXPECT_TRUE(orbit->downAndRotating);
    // The pointer moved moveFOV degrees; 4.5 times that is asked for.
    const float moved = std::fabs(Deg::normalize180(view->target().position().sphere().x - a0));
    EXPECT_NEAR(orbit->rotationRemain.magnitude() + moved, pointer->moveFOV.magnitude() * 4.5f, 1e-3f);
    EXPECT_GT(moved, 0.0f);
    // Let the requested turn run out while held, then release during a move.
    host.input().MoveMouse({540, 500});
    Frame();
    host.input().ReleaseMouse(0);
    Frame();
    const float speed = orbit->rotationPS.magnitude();
    EXPECT_GT(speed, 0.0f);
    const float a1 = view->target().position().sphere().x;
    Frame(2);
    EXPECT_NE(view->target().position().sphere().x, a1);
    EXPECT_LT(orbit->rotationPS.magnitude(), speed);
    Frame(200);
    EXPECT_EQ(orbit->rotationPS.magnitude(), 0.0f);
    // The camera still looks at the focus.
    const Plat::Vector3 forward = view->target().rotation * Plat::Vector3::forward;
    const Plat::Vector3 toFocus = -view->target().position().vector().normalized();
    EXPECT_NEAR(Plat::Vector3::Dot(forward, toFocus), 1.0f, 1e-4f);
}

TEST_F(OrbitTest, ElevationNeverPassesThePole)
{
    orbit->Stop();
    ViewInteractOrbit::AppendSpherePositionToView(view->target(), Plat::Vector2(10.0f, 200.0f),
                                                  ViewInteractOrbit::RotateTowardsCenter::Always);
    EXPECT_NEAR(view->target().position().sphere().y, 89.9f, 1e-3f);
    ViewInteractOrbit::AppendSpherePositionToView(view->target(), Plat::Vector2(0.0f, -400.0f),
                                                  ViewInteractOrbit::RotateTowardsCenter::Always);
    EXPECT_NEAR(view->target().position().sphere().y, -89.9f, 1e-3f);
}

// B of the placement search: 180 minus the angle between the camera-to-focus
// and target-to-focus directions.
float Separation(View& v, const Element& target)
{
    const Plat::Vector3 nV = -v.target().position().vector().normalized();
    const Plat::Vector3 nT = -target.position().vector().normalized();
    return 180.0f - Plat::Vector3::Angle(nV, nT);
}

TEST_F(OrbitTest, LookAtFarObjectPutsItJustBesideTheFocusDiscAndInsideTheView)
{
    // Camera 3e7 m from the Earth; the target 1e12 m away.
    Body* far = MakeBody("far", earth, 1.0f, 12, 1.0f);
    struct Case {
        Plat::Vector3 at;
        float bound;
    };
    const float lo = std::asin(6.371e6f / 3e7f) * 57.29578f * 1.1f;
    const Case cases[] = {
        {{0.02f, 0.0f, 1.0f}, lo},    // hidden behind the focus: moved out to 10 % past its edge
        // Off to the side: brought within 90 % of the angle from the centre
        // to the screen's edge (half the field of view), on the screen.
        {{1.0f, 0.0f, 0.0f}, 27.0f},
    };
    for (const Case& c : cases) {
        far->position().SetVector(c.at.x, c.at.y, c.at.z);
        view->target().position().SetVector(0.0f, 0.0f, -3.0f);
        view->target().position().space(7);
        view->target().SetRotationTowardsCenter();
        orbit->LookAt(Element::TargetIncludingConstellation(far->selfTarget()), false, false);
        EXPECT_NEAR(Separation(*view, *far), c.bound, 0.05f);
        EXPECT_NEAR(view->target().position().GetSize(7), 3.0f, 1e-4f);
    }
    // Already inside the bounds: no turn.
    const Plat::Vector3 before = view->target().position().vector();
    orbit->LookAt(Element::TargetIncludingConstellation(far->selfTarget()), false, false);
    EXPECT_LT((view->target().position().vector() - before).magnitude(), 1e-4f);
}

TEST_F(OrbitTest, LookAtNearSatelliteGoesStraightAboveIt)
{
    Body* sat = MakeBody("sat", earth, 0.0f, 6, 0.001f);
    sat->position().SetVector(7.0f, 0.0f, 0.0f);  // 7000 km, inside 2 radii
    orbit->LookAt(Element::TargetIncludingConstellation(sat->selfTarget()), false, false);
    EXPECT_NEAR(Separation(*view, *sat), 180.0f, 0.1f);
    // The camera stands on the satellite's side of the Earth.
    EXPECT_GT(view->target().position().vector().x, 2.9f);
}

TEST_F(OrbitTest, LookAtTweenDurationFollowsTheTurn)
{
    struct Case {
        float turn;
        float rate;  // percentage per second
    };
    for (const Case c : {Case{30.0f, 2.0f}, Case{180.0f, 0.5f}, Case{270.0f, 1.0f}}) {
        orbit->Stop();
        const Plat::Vector2 from = orbit->lookAt.FindSphere(*view);
        orbit->SetRotationSphere(from + Plat::Vector2(c.turn, 0.0f), true);
        EXPECT_TRUE(orbit->IsLookAtPlaying());
        EXPECT_NEAR(orbit->lookAt.ease.percentPS, c.rate, 1e-4f) << c.turn;
        Frame(200);
        EXPECT_FALSE(orbit->IsLookAtPlaying());
        const float moved = Deg::normalize180(orbit->lookAt.FindSphere(*view).x - from.x);
        EXPECT_NEAR(std::fabs(moved), std::fabs(Deg::normalize180(c.turn)), 0.05f) << c.turn;
    }
}

TEST_F(OrbitTest, PressOutsideInterfaceStopsKeepLook)
{
    Body* moon = MakeBody("moon", earth, 0.0f, 8, 0.01737f);
    moon->position().SetVector(3.844f, 0.0f, 0.0f);
    orbit->LookAt(Element::TargetIncludingConstellation(moon->selfTarget()), true, true);
    Frame(120);
    EXPECT_TRUE(orbit->IsLookAtPlaying());  // keeps following
    host.input().MoveMouse({500, 500}).PressMouse(0);
    Frame();
    EXPECT_FALSE(orbit->IsLookAtPlaying());
    EXPECT_FALSE(orbit->IsLookAtKeepLook());
}

}  // namespace
}  // namespace Caelix::ViewAddons::Tests
