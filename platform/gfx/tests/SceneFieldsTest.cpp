/*
 * Loads a small scene from JSON text and checks that the values reach the camera and light
 * components, whether they are plain fields or go through setters. The component types are
 * registered with the host first, then the text is loaded, then objects are looked up by name and
 * their components read back. Enum fields are given by name and layer masks as plain numbers. One
 * object carries unusable numbers to show that a bad field leaves its default and does not cost
 * the object its component.
 */
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/GfxComponents.h"
#include "platform/gfx/Graphics.h"
#include "platform/gfx/Light.h"
#include "platform/gfx/MeshRenderer.h"
#include "testing/LogCapture.h"
#include "testing/TestHost.h"

#include <gtest/gtest.h>

namespace Plat {
namespace {

TEST(GfxSceneFields, CameraAndLightAreReadFromSceneFiles)
{
    Graphics::ResetGlobals();
    Testing::TestHost host;
    // Registration has to come before the load, since the scene text names its components by type
    // string.
    RegisterGfxComponents(host.registry());
    Testing::LogCapture log;
    ASSERT_TRUE(host.LoadSceneText(R"({"objects": [
      {"name": "Background", "components": [{"type": "Plat.Camera", "fields": {
          "fieldOfView": 45, "nearClipPlane": 0.5, "farClipPlane": 900, "depth": -1,
          "clearFlags": "Depth", "cullingMask": 256, "useOcclusionCulling": false}}]},
      {"name": "Sun", "components": [{"type": "Plat.Light", "fields": {
          "type": "Directional", "intensity": 0.5, "shadows": "Soft", "cullingMask": 512}},
          {"type": "Plat.MeshRenderer"}]},
      {"name": "Bad", "components": [{"type": "Plat.Camera", "fields": {"fieldOfView": "NaN", "depth": "NaN"}}]}
    ]})"));
    const Camera* cam = host.scene().Find("Background")->GetComponent<Camera>();
    ASSERT_NE(cam, nullptr);
    EXPECT_FLOAT_EQ(cam->fieldOfView(), 45.0f);
    EXPECT_FLOAT_EQ(cam->nearClipPlane(), 0.5f);
    EXPECT_FLOAT_EQ(cam->farClipPlane(), 900.0f);
    EXPECT_FLOAT_EQ(cam->depth(), -1.0f);
    EXPECT_EQ(cam->clearFlags, CameraClearFlags::Depth);
    // 256 is 1 << 8, the bit of layer 8 alone; the light's 512 below is likewise layer 9.
    EXPECT_EQ(cam->cullingMask, 256u);
    EXPECT_FALSE(cam->useOcclusionCulling);

    const Light* sun = host.scene().Find("Sun")->GetComponent<Light>();
    ASSERT_NE(sun, nullptr);
    EXPECT_EQ(sun->type, LightType::Directional);
    EXPECT_FLOAT_EQ(sun->intensity, 0.5f);
    EXPECT_EQ(sun->shadows, LightShadows::Soft);
    EXPECT_EQ(sun->cullingMask, 512u);
    EXPECT_NE(host.scene().Find("Sun")->GetComponent<MeshRenderer>(), nullptr);

    // NaN values are refused by the setters and keep the defaults.
    const Camera* bad = host.scene().Find("Bad")->GetComponent<Camera>();
    ASSERT_NE(bad, nullptr);
    EXPECT_FLOAT_EQ(bad->fieldOfView(), 60.0f);
    EXPECT_FLOAT_EQ(bad->depth(), 0.0f);
    // Background and Bad both count, so refused fields still leave a live camera behind.
    EXPECT_EQ(Camera::allCamerasCount(), 2u);
}

}  // namespace
}  // namespace Plat
