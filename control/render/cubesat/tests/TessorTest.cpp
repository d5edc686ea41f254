// The cube satellite: its polar orbit turning with the Earth, the marker and
// the edge pointer's screen geometry, the orbit view's camera distances at
// zoom 0, 0.3 and 1, and the form switch of the cube object.

#include <gtest/gtest.h>

#include <cmath>

#include "control/render/cubesat/TessorCalc.h"
#include "control/render/cubesat/TessorObject.h"
#include "platform/core/SceneObject.h"
#include "testing/TestHost.h"

namespace {

using namespace CaelixControl;
using namespace CaelixControl::Tessor;

constexpr double PeriodDays = TessorCalc::Period * 365.25;

TEST(TessorOrbit, APolarOrbitOfAbout102MinutesThatTurnsWithTheEarth)
{
    EXPECT_NEAR(PeriodDays * 24.0 * 60.0, 102.0, 0.1);
    Plat::Testing::TestHost host;
    auto* earth = host.scene().CreateObject("Earth")->AddComponent<CalcOrbital>();
    auto* cube = host.scene().CreateObject("Cube")->AddComponent<TessorCalc>();
    cube->earth = earth;
    earth->rotation = 30.0f;
    // At day 0.05 the angle is 0: in the equator at the Earth's spin angle.
    Plat::Vector3 p = cube->CalcJDPosition(0.05);
    EXPECT_NEAR(cube->_orbital.Lat, 0.0f, 1e-3f);
    EXPECT_NEAR(p.y, 0.0f, 1e-5f);
    EXPECT_NEAR(p.x, 1.1f * std::cos(30.0 * 3.14159265 / 180.0), 1e-5f);
    EXPECT_NEAR(p.z, 1.1f * std::sin(30.0 * 3.14159265 / 180.0), 1e-5f);
    EXPECT_NEAR(p.magnitude(), 1.1f, 1e-5f);
    // A quarter period later it is over the north pole, three quarters
    // later over the south pole.
    p = cube->CalcJDPosition(0.05 + PeriodDays / 4.0);
    EXPECT_NEAR(p.y, 1.1f, 1e-3f);
    p = cube->CalcJDPosition(0.05 + 3.0 * PeriodDays / 4.0);
    EXPECT_NEAR(p.y, -1.1f, 1e-3f);
    // The orbit plane turns with the Earth's spin.
    earth->rotation = 120.0f;
    p = cube->CalcJDPosition(0.05);
    EXPECT_NEAR(std::atan2(p.z, p.x) * 180.0 / 3.14159265, 120.0, 1e-3);
}

TEST(TessorOrbit, TheAngleStaysIn0To360ForDaysBeforeAndLongAfterTheStart)
{
    for (double d : {-1000.0, -0.3, 0.0, 1.0, 9862.0785, 36500.0}) {
        const float a = TessorCalc::OrbitAngle(d, TessorCalc::Period);
        EXPECT_GE(a, 0.0f) << d;
        EXPECT_LT(a, 360.0f) << d;
    }
}

TEST(TessorMarks, TheMarkerIsOnScreenOnlyAheadAndInsideTheViewport)
{
    struct Case {
        float dot;
        Plat::Vector3 v;
        bool on;
    };
    const Case cases[] = {
        {0.9f, {0.5f, 0.5f, 10.0f}, true},  {0.5f, {0.5f, 0.5f, 10.0f}, false},
        {0.9f, {1.2f, 0.5f, 10.0f}, false}, {0.9f, {0.5f, 0.5f, -1.0f}, false},
        {0.9f, {0.0f, 1.0f, 1.0f}, true},
    };
    for (const Case& c : cases) EXPECT_EQ(MarkerOnScreen(c.dot, c.v), c.on) << c.v.x << "," << c.v.y << "," << c.v.z;
    const Plat::Vector2 m = MarkerPosition({0.75f, 0.25f, 5.0f}, {1600.0f, 900.0f});
    EXPECT_FLOAT_EQ(m.x, 400.0f);
    EXPECT_FLOAT_EQ(m.y, -225.0f);
}

TEST(TessorMarks, ThePointerPointsFromTheBorderTowardTheObject)
{
    const Plat::Vector2 canvas{1600.0f, 900.0f};
    // Straight behind the camera the mirrored viewport point gives x = y =
    // -2 before clamping: the lower left corner.
    PointerPlacement p = PlacePointer({0.5f, 0.5f, -1.0f}, canvas);
    EXPECT_FALSE(p.onScreen);
    EXPECT_FLOAT_EQ(p.direction.x, -2.0f);
    EXPECT_FLOAT_EQ(p.direction.y, -2.0f);
    EXPECT_FLOAT_EQ(p.position.x, -1.0f * 0.45f * canvas.x);
    EXPECT_FLOAT_EQ(p.position.y, -1.0f * 0.45f * canvas.y);
    // Far to the right, a little up: on the right border, pointing right.
    p = PlacePointer({3.0f, 0.75f, 5.0f}, canvas);
    EXPECT_FLOAT_EQ(p.position.x, 0.45f * canvas.x);
    EXPECT_NEAR(p.position.y, (0.5f / 5.0f) * 0.45f * canvas.y, 1e-3f);
    EXPECT_NEAR(p.angle, std::atan2(-5.0f * canvas.x / canvas.y, 0.5f) * 180.0f / 3.14159265f, 1e-3f);
    // On screen nothing is placed.
    EXPECT_TRUE(PlacePointer({0.5f, 0.5f, 5.0f}, canvas).onScreen);
}

TEST(TessorOrbitView, CameraDistancesAtZoom0Point3And1)
{
    const float s = 0.01f;
    const OrbitViewRig z0 = OrbitRigAt(0.0f, s);
    EXPECT_NEAR(z0.planetSystemDistance, 0.0f, 1e-6f) << "on the cube";
    EXPECT_NEAR(z0.observerDistance, 0.03f, 1e-6f);
    EXPECT_TRUE(z0.showMesh);
    EXPECT_FALSE(z0.showOrbit);
    EXPECT_FLOAT_EQ(z0.rotationToCube, 1.0f);
    const OrbitViewRig z3 = OrbitRigAt(0.3f, s);
    EXPECT_NEAR(z3.observerDistance, 1.8f, 1e-4f);
    EXPECT_NEAR(z3.planetSystemDistance, 0.01f, 1e-6f);
    EXPECT_TRUE(z3.showMesh) << "both forms at exactly 0.3";
    EXPECT_TRUE(z3.showOrbit);
    EXPECT_NEAR(z3.centreToEarth, 0.0f, 1e-6f);
    const OrbitViewRig z1 = OrbitRigAt(1.0f, s);
    EXPECT_NEAR(z1.planetSystemDistance, 3.01f, 1e-3f);
    EXPECT_NEAR(z1.centreToEarth, 1.0f, 1e-3f);
    EXPECT_FALSE(z1.showMesh);
    EXPECT_FLOAT_EQ(z1.rotationToCube, 0.9f);
    // The camera never comes closer than 1.08 to the Earth's centre.
    const Plat::Vector3 pushed = KeepOutsideEarth({0.5f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f});
    EXPECT_NEAR(pushed.magnitude(), MinCameraDistanceToEarth, 1e-6f);
    EXPECT_NEAR(pushed.x, MinCameraDistanceToEarth, 1e-6f);
    const Plat::Vector3 outside{3.0f, 0.0f, 0.0f};
    EXPECT_EQ(KeepOutsideEarth(outside, {0.0f, 0.0f, 0.0f}).x, 3.0f);
}

TEST(TessorObjectTest, FormSwitchRaisesOnChangeOnlyAndPlacementFollowsTheEarth)
{
    Plat::Testing::TestHost host;
    Plat::SceneObject* root = host.scene().CreateObject("Tessor");
    auto* object = root->AddComponent<TessorObject>();
    object->mesh = host.scene().CreateObject("Mesh", root);
    object->quad = host.scene().CreateObject("Quad", root);
    auto* calc = host.scene().CreateObject("Calc")->AddComponent<TessorCalc>();
    object->calc = calc;
    int changes = 0;
    object->OnCubeMesh.Add([&] { ++changes; });
    object->SetActiveMesh(true);
    EXPECT_EQ(changes, 0) << "already the model";
    object->SetActiveMesh(false);
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(object->mesh->activeSelf());
    EXPECT_TRUE(object->quad->activeSelf());
    object->SetActiveMesh(false);
    EXPECT_EQ(changes, 1);
    int opened = 0;
    object->OnOpenCube.Add([&] { ++opened; });
    object->OpenCube(true);
    object->OpenCube(false);
    EXPECT_EQ(opened, 2);
    EXPECT_FALSE(object->opened);
    host.Step();
    object->Redraw(0.05, {10.0f, 0.0f, 0.0f});
    const Plat::Vector3 p = object->transform().position();
    EXPECT_NEAR((p - Plat::Vector3{10.0f, 0.0f, 0.0f}).magnitude(), 1.1f, 1e-4f);
}

}  // namespace
