#include "platform/xr/XRDisplay.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Graphics.h"
#include "platform/gfx/Screen.h"
#include "platform/input/KeyCode.h"
#include "platform/math/Matrix4x4.h"
#include "testing/LogCapture.h"
#include "testing/TestHost.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Plat {
namespace {

class XRDisplayTest : public ::testing::Test {
protected:
    void SetUp() override { XRDisplay::Reset(); }
    void TearDown() override { XRDisplay::Reset(); }
    // One frame with the display layer's own step, as the host runs it.
    void Frame()
    {
        host.Step();
        XRDisplay::Frame(1.0f / 60.0f);
    }

    Testing::TestHost host;
};

TEST_F(XRDisplayTest, OffOnTheDesktopAndRefusedWithoutDevice)
{
    EXPECT_FALSE(XRDisplay::enabled());
    EXPECT_FALSE(XRDisplay::SetEnabled(true));
    EXPECT_FALSE(XRDisplay::enabled());
    EXPECT_FALSE(Graphics::stereo().on);
    EXPECT_TRUE(XRDisplay::loadedDeviceName().empty());
    ASSERT_EQ(XRDisplay::supportedDevices().size(), 1u);
    EXPECT_EQ(XRDisplay::supportedDevices()[0], "cardboard");
}

TEST_F(XRDisplayTest, LoadByNameCompletesOnALaterFrameOnly)
{
    host.Step();
    XRDisplay::LoadDeviceByName("cardboard");
    EXPECT_TRUE(XRDisplay::loadPending());
    // Not in the frame of the request, whatever is asked.
    EXPECT_TRUE(XRDisplay::loadedDeviceName().empty());
    EXPECT_FALSE(XRDisplay::SetEnabled(true));
    Frame();
    EXPECT_EQ(XRDisplay::loadedDeviceName(), "cardboard");
    EXPECT_FALSE(XRDisplay::loadPending());
    EXPECT_TRUE(XRDisplay::SetEnabled(true));
    EXPECT_TRUE(Graphics::stereo().on);
    // Unloading switches the display off.
    XRDisplay::LoadDeviceByName("");
    EXPECT_FALSE(XRDisplay::enabled());
    EXPECT_FALSE(Graphics::stereo().on);
}

TEST_F(XRDisplayTest, TestSwitchesMakeTheViewerUnsupportedOrNeverLoad)
{
    {
        Testing::LogCapture log;
        XRDisplay::testUnsupported = true;
        EXPECT_TRUE(XRDisplay::supportedDevices().empty());
        XRDisplay::LoadDeviceByName("cardboard");
        EXPECT_TRUE(log.Contains(LogLevel::Error, "[XR] Device [cardboard] is not supported: nothing loaded"));
        for (int i = 0; i < 5; ++i) Frame();
        EXPECT_TRUE(XRDisplay::loadedDeviceName().empty());
    }
    XRDisplay::Reset();
    XRDisplay::testNeverLoads = true;
    XRDisplay::LoadDeviceByName("cardboard");
    for (int i = 0; i < 300; ++i) Frame();
    EXPECT_TRUE(XRDisplay::loadPending());
    EXPECT_TRUE(XRDisplay::loadedDeviceName().empty());
    // An unknown name never loads either.
    XRDisplay::Reset();
    XRDisplay::LoadDeviceByName("Oculus");
    Frame();
    EXPECT_TRUE(XRDisplay::loadedDeviceName().empty());
}

TEST_F(XRDisplayTest, NegativeEyeSizesStoredAsZeroAndTheEyeIsHalfTheScreenWhileOn)
{
    XRDisplay::SetEyeTextureSize(-5, 900);
    EXPECT_EQ(XRDisplay::eyeTextureWidth(), 0);
    EXPECT_EQ(XRDisplay::eyeTextureHeight(), 900);
    Screen::SetResolution(1280, 720);
    XRDisplay::LoadDevice("cardboard");
    XRDisplay::SetEnabled(true);
    EXPECT_EQ(XRDisplay::eyeTextureWidth(), 640);
    EXPECT_EQ(XRDisplay::eyeTextureHeight(), 720);
    Screen::SetResolution(1000, 500);
    Frame();
    EXPECT_EQ(XRDisplay::eyeTextureWidth(), 500);
    EXPECT_EQ(XRDisplay::eyeTextureHeight(), 500);
}

TEST_F(XRDisplayTest, BadEyeSeparationIsRefused)
{
    Testing::LogCapture log;
    XRDisplay::eyeSeparation(0.1f);
    XRDisplay::eyeSeparation(std::nanf(""));
    XRDisplay::eyeSeparation(-1.0f);
    EXPECT_FLOAT_EQ(XRDisplay::eyeSeparation(), 0.1f);
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
}

// The head pose turns the screen cameras while on; they get their own
// rotation back when it goes off. Cameras drawing into a texture are left.
TEST_F(XRDisplayTest, ScriptedHeadPoseTurnsScreenCamerasAndOffRestoresThem)
{
    SceneObject* object = SceneObject::Create("Eye");
    const Quaternion own = Quaternion::Euler(0.0f, 10.0f, 0.0f);
    object->transform().localRotation(own);
    object->AddComponent<Camera>();
    const Quaternion head = Quaternion::Euler(20.0f, -35.0f, 0.0f);
    XRDisplay::SetPoseSource([head] { return head; });
    XRDisplay::LoadDevice("cardboard");
    ASSERT_TRUE(XRDisplay::SetEnabled(true));
    Frame();
    EXPECT_TRUE(Quaternion::Dot(XRDisplay::centerEyeRotation(), head) > 0.99999f);
    EXPECT_TRUE(Quaternion::Dot(object->transform().localRotation(), head) > 0.99999f);
    XRDisplay::SetEnabled(false);
    EXPECT_TRUE(Quaternion::Dot(object->transform().localRotation(), own) > 0.99999f);
}

// Arrow keys and a right-button drag turn the head (no pose source).
TEST_F(XRDisplayTest, ArrowKeysAndRightDragTurnTheHead)
{
    XRDisplay::LoadDevice("cardboard");
    ASSERT_TRUE(XRDisplay::SetEnabled(true));
    host.input().Press(KeyCode::RightArrow);
    for (int i = 0; i < 30; ++i) {
        host.input().NextFrame();
        Frame();
    }
    // Half a second at 90 degrees a second (one frame may be the press's).
    EXPECT_NEAR(XRDisplay::inputYaw(), 45.0f, 1.6f);
    host.input().Release(KeyCode::RightArrow).NextFrame().MoveMouse({100.0f, 100.0f}).PressMouse(1);
    Frame();
    Frame();
    const float yaw = XRDisplay::inputYaw();
    host.input().MoveMouse({140.0f, 60.0f});
    Frame();
    EXPECT_NEAR(XRDisplay::inputYaw() - yaw, 40.0f * XRDisplay::DragDegreesPerPixel, 1e-3f);
    // Dragging down looks down (a positive pitch).
    EXPECT_NEAR(XRDisplay::inputPitch(), 40.0f * XRDisplay::DragDegreesPerPixel, 1e-3f);
    const Vector3 e = XRDisplay::centerEyeRotation().eulerAngles();
    EXPECT_NEAR(std::remainder(e.x, 360.0f), XRDisplay::inputPitch(), 1e-2f);
}

// With the display on, each screen camera draws two passes: the left eye
// in the left half, the right eye in the right half, moved apart by the eye
// separation along the camera's x axis; a camera drawing into a texture
// draws once.
TEST_F(XRDisplayTest, EachScreenCameraDrawsOnePassPerEyeSideBySide)
{
    Screen::SetResolution(800, 400);
    SceneObject* object = SceneObject::Create("Eye");
    object->transform().position({1.0f, 2.0f, 3.0f});
    Camera* camera = object->AddComponent<Camera>();
    XRDisplay::eyeSeparation(0.5f);
    host.Step();
    Graphics::RenderFrame(host.scene());
    ASSERT_EQ(host.gfx().lastFrame().cameras.size(), 1u);
    const Matrix4x4 mono = host.gfx().lastFrame().cameras[0].pass.worldToCamera;
    EXPECT_FLOAT_EQ(host.gfx().lastFrame().cameras[0].pass.pixelRect.width, 800.0f);

    XRDisplay::LoadDevice("cardboard");
    ASSERT_TRUE(XRDisplay::SetEnabled(true));
    EXPECT_EQ(camera->pixelWidth(), 400);
    EXPECT_FLOAT_EQ(camera->aspect(), 1.0f);
    Frame();
    Graphics::RenderFrame(host.scene());
    const auto& passes = host.gfx().lastFrame().cameras;
    ASSERT_EQ(passes.size(), 2u);
    EXPECT_FLOAT_EQ(passes[0].pass.pixelRect.x, 0.0f);
    EXPECT_FLOAT_EQ(passes[0].pass.pixelRect.width, 400.0f);
    EXPECT_FLOAT_EQ(passes[1].pass.pixelRect.x, 400.0f);
    EXPECT_FLOAT_EQ(passes[1].pass.pixelRect.width, 400.0f);
    // A point at the camera's position sits half the separation to the
    // right of the left eye and to the left of the right eye.
    const Vector3 at{1.0f, 2.0f, 3.0f};
    EXPECT_NEAR(mono.MultiplyPoint(at).x, 0.0f, 1e-5f);
    EXPECT_NEAR(passes[0].pass.worldToCamera.MultiplyPoint(at).x, 0.25f, 1e-5f);
    EXPECT_NEAR(passes[1].pass.worldToCamera.MultiplyPoint(at).x, -0.25f, 1e-5f);
}

}  // namespace
}  // namespace Plat
