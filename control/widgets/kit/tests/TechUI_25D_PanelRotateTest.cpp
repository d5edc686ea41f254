// The side-panel tilt: turned toward the view's centre within -89.9..89.9
// degrees, width corrected for the camera's aspect, recomputed only after a
// screen-size change; top and bottom panels turned once.

#include "control/widgets/kit/TechUI_25D_PanelRotate.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Screen.h"
#include "testing/TestHost.h"

#include <gtest/gtest.h>

#include <cmath>

namespace CaelixControl::Tests {
namespace {

using Align = TechUI_25D_PanelRotate::Align25D;

// Checks the tilt of interface panels, first the angle rule as a plain function, then the
// component in a scene. A side panel needs an interface camera: its position sets the yaw, and the
// camera's field of view sets the width. The result is kept until the screen size changes, so the
// tests change the resolution and step the host to ask for a new one. A top panel turns by a fixed
// angle and needs no camera.
TEST(PanelTilt, SideYawStaysWithinAQuarterTurn)
{
    struct Case {
        float yaw;
        Align align;
        float expected;
    };
    // The yaw is measured from 180, shifted by 25 to the side of the panel and then limited. Left
    // at 150 gives -30 - 25 = -55; left at 100 gives -105, cut to -89.9. Whole turns drop out, so
    // 540 acts like 180.
    const Case cases[] = {
        {180.0f, Align::Left, -25.0f}, {180.0f, Align::Right, 25.0f}, {150.0f, Align::Left, -55.0f},
        {100.0f, Align::Left, -89.9f}, {260.0f, Align::Right, 89.9f}, {-180.0f, Align::Right, 25.0f},
        {540.0f, Align::Left, -25.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(TechUI_25D_PanelRotate::SideYaw(c.yaw, c.align, 25.0f), c.expected, 1e-3) << c.yaw;
}

TEST(PanelTilt, TurnsOnceAfterEachScreenSizeChange)
{
    Plat::Testing::TestHost host;
    Plat::Screen::SetResolution(1600, 900);
    auto* camera = Plat::SceneObject::Create("CameraUI")->AddComponent<Plat::Camera>();
    camera->fieldOfView(60.0f);
    Plat::SceneObject* o = Plat::SceneObject::Create("SidePanel");
    o->transform().position({-5.0f, 0.0f, 10.0f});
    auto* tilt = o->AddComponent<TechUI_25D_PanelRotate>();
    tilt->cameraUI = camera;
    host.Step();
    // The vertical 60 degrees become about 91.5 horizontally at 16:9, so the width scale is 1.25 /
    // 1.525, about 0.82.
    const float expectedH =
        2.0f * std::atan(std::tan(30.0f * 3.14159265f / 180.0f) * camera->aspect()) * 180.0f / 3.14159265f;
    EXPECT_NEAR(tilt->cameraHorizontalFOV, expectedH, 1e-3);
    EXPECT_NEAR(o->transform().localScale().x, 1.25f / (expectedH / 60.0f), 1e-4);
    float yaw = o->transform().eulerAngles().y;
    // Angles are read back in 0..360, so 335 has to become -25 before the limit is checked.
    if (yaw > 180.0f) yaw -= 360.0f;
    EXPECT_LE(std::fabs(yaw), 89.9f + 1e-3f);

    // No change of screen size: left as it is.
    o->transform().rotation(Plat::Quaternion::identity);
    host.Step(2);
    EXPECT_NEAR(o->transform().eulerAngles().y, 0.0f, 1e-4);
    Plat::Screen::SetResolution(900, 1600);
    host.Step();
    EXPECT_GT(std::fabs(o->transform().eulerAngles().y), 1.0f);
    Plat::Screen::Reset();
}

TEST(PanelTilt, WithoutAnInterfaceCameraNothingHappens)
{
    Plat::Testing::TestHost host;
    Plat::SceneObject* o = Plat::SceneObject::Create("SidePanel");
    o->transform().position({-5.0f, 0.0f, 10.0f});
    o->AddComponent<TechUI_25D_PanelRotate>();
    host.Step();
    EXPECT_NEAR(o->transform().localScale().x, 1.0f, 1e-6);
    Plat::SceneObject* top = Plat::SceneObject::Create("TopPanel");
    top->AddComponent<TechUI_25D_PanelRotate>()->Align = Align::Top;
    host.Step();
    EXPECT_NEAR(top->transform().eulerAngles().x, 335.0f, 1e-3);  // 25 degrees about the left axis
}

}  // namespace
}  // namespace CaelixControl::Tests
