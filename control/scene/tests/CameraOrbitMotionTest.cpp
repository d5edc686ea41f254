// The orbit camera: its angle and zoom mathematics, drags with the pitch
// clamp, the yaw wrap and the fling, the relaxing roll, wheel and pinch zoom
// with easing and overshoot, and the events.

#include <gtest/gtest.h>

#include <cmath>

#include "control/scene/CameraControl.h"
#include "control/scene/CameraDeviceOrientation.h"
#include "control/scene/CameraOrbitMotion.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasScaler.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/SceneObject.h"
#include "platform/gfx/Screen.h"
#include "platform/core/Transform.h"
#include "startup/StartupComponents.h"
#include "testing/TestHost.h"

namespace {

using namespace CaelixControl;

// Counts four events so that tests can check how often they are raised. The handlers capture this,
// so an Orbit must stay where it was built for as long as the host is stepped.
struct Orbit {
    explicit Orbit(Plat::Testing::TestHost& host)
    {
        Plat::SceneObject* ground = host.scene().CreateObject("Ground");
        Plat::SceneObject* pivot = host.scene().CreateObject("Pivot", ground);
        orbit = pivot->AddComponent<CameraOrbitMotion>();
        orbit->OnUserTriggerRotation += {this, [this] { ++rotationTriggers; }};
        orbit->OnUserTriggerZoom += {this, [this] { ++zoomTriggers; }};
        orbit->OnZoomOvershoot += {this, [this] { ++overshoots; }};
        orbit->OnOrbit += {this, [this] { ++orbits; }};
    }
    CameraOrbitMotion* orbit = nullptr;
    int rotationTriggers = 0;
    int zoomTriggers = 0;
    int overshoots = 0;
    int orbits = 0;
};

TEST(CameraOrbitMotion, ZoomMapsLogarithmicallyAndOneStepIsAFactorOfE035)
{
    const float d0 = 2.0f, d1 = 5000.0f;
    EXPECT_NEAR(CameraOrbitMotion::CalculateDistanceFromZoom(d0, d1, 0.0f), d0, 1e-4f);
    EXPECT_NEAR(CameraOrbitMotion::CalculateDistanceFromZoom(d0, d1, 1.0f), d1, d1 * 1e-5f);
    // The distance is d0 x (d1/d0)^zoom, so zoom 0.5 is the geometric mean: sqrt(2 x 5000) = 100.
    EXPECT_NEAR(CameraOrbitMotion::CalculateDistanceFromZoom(d0, d1, 0.5f), 100.0f, 1e-2f);
    EXPECT_NEAR(CameraOrbitMotion::CalculateZoomFromDistance(d0, d1, 100.0f), 0.5f, 1e-5f);
    // Not clamped: beyond the far end is overshoot.
    EXPECT_GT(CameraOrbitMotion::CalculateDistanceFromZoom(d0, d1, 1.2f), d1);
    // The step is 0.35 / ln(d1/d0) = 0.35 / ln 2500, about 0.045. Adding it multiplies the
    // distance by e^0.35, about 1.42, wherever the zoom stands, which is why three places are
    // tried.
    const float step = CameraOrbitMotion::CalculateZoomStepFromDistanceRange(d0, d1, 0.35f);
    for (float z : {0.1f, 0.5f, 0.9f}) {
        const float ratio = CameraOrbitMotion::CalculateDistanceFromZoom(d0, d1, z + step) /
                            CameraOrbitMotion::CalculateDistanceFromZoom(d0, d1, z);
        EXPECT_NEAR(ratio, std::exp(0.35f), 1e-4f);
    }
}

TEST(CameraOrbitMotion, NormalisedAnglesKeepThePitchWithin90)
{
    struct Case {
        float yaw, pitch, roll;
        float yawOut, pitchOut, rollOut;
    };
    // A pitch past a pole is folded back while yaw and roll turn by 180: pitch 100 becomes 180 -
    // 100 = 80. For {170, -95, 10} that gives 350, -85, 190, and wrapping makes it -10, -85, -170.
    // A pitch of 270 equals -90 and needs no fold; exactly 90 is kept as well.
    const Case cases[] = {
        {0, 100, 0, 180, 80, 180},    {170, -95, 10, -10, -85, -170}, {190, 45, 0, -170, 45, 0},
        {0, 270, 0, 0, -90, 0},       {-720, 30, 0, 0, 30, 0},        {10, 90, -190, 10, 90, 170},
    };
    for (const Case& c : cases) {
        float yaw = c.yaw, pitch = c.pitch, roll = c.roll;
        CameraOrbitMotion::NormalizeOrbitRotation(yaw, pitch, roll);
        EXPECT_NEAR(yaw, c.yawOut, 1e-3f) << c.yaw << " " << c.pitch << " " << c.roll;
        EXPECT_NEAR(pitch, c.pitchOut, 1e-3f) << c.yaw << " " << c.pitch << " " << c.roll;
        EXPECT_NEAR(roll, c.rollOut, 1e-3f) << c.yaw << " " << c.pitch << " " << c.roll;
    }
}

TEST(CameraOrbitMotion, QuaternionsTurnBackIntoTheOrbitAngles)
{
    const float cases[][3] = {{0, 0, 0}, {45, 0, 0}, {-120, 30, 0}, {170, -60, 20}, {-10, 80, -45}, {90, 10, 170}};
    for (const auto& c : cases) {
        float yaw = 0, pitch = 0, roll = 0;
        // The angles chosen are already normalised, so they must come back unchanged; a pitch past
        // 90 would return as its folded equivalent.
        CameraOrbitMotion::QuaternionToRotation(CameraOrbitMotion::RotationToQuaternion(c[0], c[1], c[2]), yaw, pitch,
                                                roll);
        EXPECT_NEAR(yaw, c[0], 1e-2f) << c[0] << " " << c[1] << " " << c[2];
        EXPECT_NEAR(pitch, c[1], 1e-2f) << c[0] << " " << c[1] << " " << c[2];
        EXPECT_NEAR(roll, c[2], 1e-2f) << c[0] << " " << c[1] << " " << c[2];
    }
    // Straight down there is no horizon: the roll reads 0, not NaN.
    float yaw = 0, pitch = 0, roll = 0;
    // Yaw is left unchecked: at pitch 90 yaw and roll turn about the same line, so yaw alone is
    // not determined.
    CameraOrbitMotion::QuaternionToRotation(CameraOrbitMotion::RotationToQuaternion(0, 90, 0), yaw, pitch, roll);
    EXPECT_NEAR(pitch, 90.0f, 1e-2f);
    EXPECT_FALSE(std::isnan(roll));
}

TEST(CameraOrbitMotion, SetRotationMirrorsAPitchPast90AndPlacesThePivot)
{
    Plat::Testing::TestHost host;
    Orbit o(host);
    // Equal ends make the distance 10 at any zoom, so the placement check below needs no zoom
    // value.
    o.orbit->ZoomRangeMin = 10.0f;
    o.orbit->ZoomRangeMax = 10.0f;
    o.orbit->SetRotation(0.0f, 100.0f, 0.0f, true);
    EXPECT_NEAR(o.orbit->Rotation.x, 180.0f, 1e-3f);
    EXPECT_NEAR(o.orbit->Rotation.y, 80.0f, 1e-3f);
    EXPECT_NEAR(o.orbit->RotationZ, 180.0f, 1e-3f);
    EXPECT_EQ(o.orbits, 0);  // no events
    // The pivot hangs back along its forward axis by the zoom distance.
    Plat::Transform& pivot = o.orbit->transform();
    EXPECT_NEAR((pivot.position() + pivot.forward() * 10.0f).magnitude(), 0.0f, 1e-3f);

    // With false as the last argument the target alone changes, and the shown rotation waits for
    // later frames to ease towards it.
    o.orbit->SetRotation(30.0f, 10.0f, 0.0f, false);
    EXPECT_NEAR(o.orbit->Rotation.x, 180.0f, 1e-3f);
    EXPECT_NEAR(o.orbit->RotationFinal.x, 30.0f, 1e-3f);
    o.orbit->Stop(false);  // freezes where it is
    EXPECT_EQ(o.orbit->RotationFinal.x, o.orbit->Rotation.x);
    // Stop(false) has overwritten the target with the current rotation, so it is set again for
    // Stop(true) to have somewhere to jump.
    o.orbit->SetRotation(30.0f, 10.0f, 0.0f, false);
    o.orbit->Stop(true);  // jumps to the target
    EXPECT_NEAR(o.orbit->Rotation.x, 30.0f, 1e-3f);
}

TEST(CameraOrbitMotion, ADragTurnsYawAndPitchClampedAt90AndFlingsOnRelease)
{
    Plat::Testing::TestHost host;
    Orbit o(host);
    host.Step();
    host.input().MoveMouse({100, 100}).PressMouse(0);
    host.Step();
    EXPECT_EQ(o.rotationTriggers, 1);  // in the press frame
    EXPECT_TRUE(o.orbit->mouseIsDownAndRotating);
    host.input().MoveMouse({150, 100});
    host.Step();
    EXPECT_NEAR(o.orbit->RotationFinal.x, 10.0f, 1e-3f);  // 50 px x 0.2
    EXPECT_GT(o.orbit->Rotation.x, 0.0f);
    EXPECT_LT(o.orbit->Rotation.x, 10.0f);  // eased
    host.Step(60);
    EXPECT_NEAR(o.orbit->Rotation.x, 10.0f, 0.02f);
    // Dragging far down clamps the pitch.
    host.input().MoveMouse({150, -2000});
    // 2100 px x 0.2 would be 420 degrees. The target itself is clamped, so it reads exactly 90
    // before the easing has caught up.
    host.Step();
    EXPECT_EQ(o.orbit->RotationFinal.y, 90.0f);
    host.Step(60);
    EXPECT_NEAR(o.orbit->Rotation.y, 90.0f, 0.02f);
    EXPECT_EQ(o.rotationTriggers, 1);

    // A quick flick and release: the yaw goes on turning, then stops.
    host.input().MoveMouse({400, -2000});
    host.Step();
    // Releasing right after the move keeps the speed gained from that 250 px jump, and this is
    // what carries the yaw on.
    host.input().ReleaseMouse(0);
    host.Step();
    const float atRelease = o.orbit->Rotation.x;
    EXPECT_GT(o.orbit->RotationPS.magnitude(), 0.0f);
    host.Step(5);
    EXPECT_NE(o.orbit->Rotation.x, atRelease);
    host.Step(240);
    // The speed ends at exactly 0 rather than fading for ever, which lets the yaw at rest be
    // compared with EXPECT_EQ.
    EXPECT_EQ(o.orbit->RotationPS.magnitude(), 0.0f);
    EXPECT_FALSE(o.orbit->mouseIsDownAndRotating);
    const float rest = o.orbit->Rotation.x;
    host.Step(5);
    EXPECT_EQ(o.orbit->Rotation.x, rest);
}

TEST(CameraOrbitMotion, APressOnTheInterfaceStartsNoDragButADragGoesOnOverIt)
{
    Plat::Testing::TestHost host;
    Plat::Screen::SetResolution(1280, 720);
    Plat::SceneObject* canvasObject = host.scene().CreateObject("Canvas");
    canvasObject->AddComponent<Plat::RectTransform>();
    canvasObject->AddComponent<Plat::Canvas>();
    canvasObject->AddComponent<Plat::CanvasScaler>();
    Plat::SceneObject* button = host.scene().CreateObject("Button", canvasObject);
    button->AddComponent<Plat::RectTransform>();
    button->AddComponent<Plat::Image>();
    // The canvas is laid out before the first hit test, so that the button has its rectangle when
    // ScreenOverUI is asked.
    Plat::Canvas::ForceUpdateCanvases();
    Orbit o(host);
    host.Step(2);
    const Plat::Vector2 onButton{640.0f, 360.0f};
    ASSERT_TRUE(CameraControl::ScreenOverUI(onButton));
    ASSERT_FALSE(CameraControl::ScreenOverUI({100.0f, 100.0f}));

    host.input().MoveMouse(onButton).PressMouse(0);
    host.Step();
    // Where the press began decides for the whole drag: leaving the button with the mouse still
    // held turns nothing.
    host.input().MoveMouse({300.0f, 360.0f});
    host.Step(10);
    EXPECT_EQ(o.orbit->Rotation.x, 0.0f);
    EXPECT_EQ(o.rotationTriggers, 0);
    host.input().ReleaseMouse(0);
    host.Step();

    // Pressed on the scene, the drag carries on across the button.
    host.input().MoveMouse({400.0f, 360.0f}).PressMouse(0);
    host.Step();
    host.input().MoveMouse(onButton);
    host.Step();
    EXPECT_NEAR(o.orbit->RotationFinal.x, 48.0f, 1e-3f);  // 240 px x 0.2
    EXPECT_EQ(o.rotationTriggers, 1);
    // The resolution is static state that outlives this test's host, so it is put back for the
    // tests that follow.
    Plat::Screen::Reset();
}

TEST(CameraOrbitMotion, FollowingAcross180TakesTheShortWay)
{
    Plat::Testing::TestHost host;
    Orbit o(host);
    o.orbit->SetRotation(170.0f, 0.0f, 0.0f, true);
    // Writing the target directly leaves the rotation at 170, so the easing has to choose between
    // 20 degrees through 180 and 340 through 0.
    o.orbit->RotationFinal = {-170.0f, 0.0f};
    for (int i = 0; i < 120; ++i) {
        host.Step();
        const float yaw = o.orbit->Rotation.x;
        EXPECT_TRUE(yaw >= 170.0f - 1e-3f || yaw <= -170.0f + 1e-3f) << "frame " << i << " yaw " << yaw;
    }
    EXPECT_NEAR(o.orbit->Rotation.x, -170.0f, 0.02f);
    EXPECT_GT(o.orbits, 0);
}

TEST(CameraOrbitMotion, TheRollRelaxesToZero)
{
    Plat::Testing::TestHost host;
    Orbit o(host);
    o.orbit->SetRotation(0.0f, 0.0f, 30.0f, true);
    host.Step();
    EXPECT_LT(o.orbit->RotationZ, 30.0f);
    EXPECT_GT(o.orbit->RotationZ, 0.0f);
    host.Step(120);
    EXPECT_LE(std::fabs(o.orbit->RotationZ), 0.1f);
}

TEST(CameraOrbitMotion, ASecondFingerCancelsTheDragWithoutAFling)
{
    Plat::Testing::TestHost host;
    Orbit o(host);
    host.Step();
    host.input().TouchBegin(0, {100, 100});
    host.Step();
    host.input().TouchMove(0, {300, 100});
    host.Step();
    ASSERT_TRUE(o.orbit->mouseIsDownAndRotating);
    // The drag must have a speed at this point, or finding 0 after the second touch would prove
    // nothing.
    ASSERT_GT(o.orbit->RotationPS.magnitude(), 0.0f);
    host.input().TouchBegin(1, {500, 100});
    host.Step();
    EXPECT_FALSE(o.orbit->mouseIsDown);
    EXPECT_EQ(o.orbit->RotationPS.magnitude(), 0.0f);
    const float yaw = o.orbit->Rotation.x;
    host.Step(30);
    // The 200 px drag aimed at 40 degrees. An exactly unchanged yaw shows that the rest of the
    // ease is dropped along with the fling.
    EXPECT_EQ(o.orbit->Rotation.x, yaw);
}

TEST(CameraOrbitMotion, WheelZoomEasesAndStaysWithinTheRangeUnlessOvershootIsOn)
{
    Plat::Testing::TestHost host;
    Orbit o(host);
    o.orbit->ZoomStep = 0.1f;
    o.orbit->SetZoom(0.5f, true);
    host.Step();
    host.input().Wheel(-1.0f);  // backward: out
    host.Step();
    // One notch backward adds one ZoomStep to the target at once: 0.5 + 0.1 = 0.6. Zoom itself
    // follows over the next frames.
    EXPECT_NEAR(o.orbit->ZoomFinal, 0.6f, 1e-5f);
    EXPECT_EQ(o.zoomTriggers, 1);
    EXPECT_GT(o.orbit->Zoom, 0.5f);
    EXPECT_LT(o.orbit->Zoom, 0.6f);
    host.Step(60);
    EXPECT_NEAR(o.orbit->Zoom, 0.6f, 1e-5f);
    // Forward zooms in, and stops at 0.
    for (int i = 0; i < 8; ++i) {
        // Eight notches from 0.6 would reach -0.2, so the limit at 0 has to act.
        host.input().Wheel(1.0f);
        host.Step();
    }
    EXPECT_EQ(o.orbit->ZoomFinal, 0.0f);
    EXPECT_EQ(o.zoomTriggers, 1);  // the gesture state stays set
    // Out past 1: clamped, then with overshoot allowed it goes beyond and
    // raises the overshoot event in every frame it is beyond.
    for (int i = 0; i < 12; ++i) {
        // Twelve notches from 0 would reach 1.2. The target stops at 1, and resting on the limit
        // is not beyond it, so no overshoot is raised.
        host.input().Wheel(-1.0f);
        host.Step();
    }
    EXPECT_EQ(o.orbit->ZoomFinal, 1.0f);
    EXPECT_EQ(o.overshoots, 0);
    o.orbit->EnableZoomOvershoot1 = true;
    for (int i = 0; i < 2; ++i) {
        host.input().Wheel(-1.0f);
        host.Step();
    }
    EXPECT_NEAR(o.orbit->ZoomFinal, 1.2f, 1e-5f);
    // The zoom settles first, so that the three frames counted below all lie beyond 1.
    host.Step(60);
    EXPECT_NEAR(o.orbit->Zoom, 1.2f, 1e-5f);
    const int before = o.overshoots;
    host.Step(3);
    EXPECT_EQ(o.overshoots, before + 3);
    // SetZoom may place it outside regardless of the flags.
    o.orbit->EnableZoomOvershoot1 = false;
    o.orbit->SetZoom(-0.5f, true);
    EXPECT_EQ(o.orbit->Zoom, -0.5f);
}

TEST(CameraOrbitMotion, TwoStillTouchesStartAZoomGestureWithoutZooming)
{
    Plat::Testing::TestHost host;
    Orbit o(host);
    o.orbit->SetZoom(0.5f, true);
    host.Step();
    host.input().TouchBegin(0, {100, 100}).TouchBegin(1, {300, 100});
    host.Step();
    // The second frame has an earlier spacing to compare with. It is still 200 px, so the gesture
    // is reported while the target keeps exactly 0.5.
    host.Step();
    EXPECT_EQ(o.zoomTriggers, 1);
    EXPECT_EQ(o.orbit->ZoomFinal, 0.5f);
    // Spreading the fingers zooms in.
    host.input().TouchMove(1, {400, 100});
    // The spacing grows from 200 to 300 px, and a lower zoom value means a shorter distance.
    host.Step();
    EXPECT_LT(o.orbit->ZoomFinal, 0.5f);
}

TEST(CameraOrbitMotion, WhileTheDeviceTurnsTheCameraADragOnlyReportsItself)
{
    Plat::Testing::TestHost host;
    Orbit o(host);
    Caelix::RegisterStartupTemplates(host.templates());
    CameraDeviceOrientation::ResetInputDefault();  // no sensors here: None
    // The driver holds no sensor here, yet its presence on the pivot is enough to keep drags from
    // turning the camera.
    o.orbit->sceneObject().AddComponent<CameraDeviceOrientation>();
    host.Step();
    host.input().MoveMouse({100, 100}).PressMouse(0);
    host.Step();
    host.input().MoveMouse({200, 100});
    host.Step();
    // Without the driver, 100 px would set the target to 100 x 0.2 = 20 degrees. The press still
    // raises the event, so listeners learn that the user has acted.
    EXPECT_EQ(o.orbit->RotationFinal.x, 0.0f);
    EXPECT_EQ(o.orbit->Rotation.x, 0.0f);
    EXPECT_GE(o.rotationTriggers, 1);
}

}  // namespace
