// The star templates' prominence kind on the null device: its per-camera
// step for the camera of its layer only, the camera found again after a
// change of layer, the planes resting for every camera, and its world
// position written to its material only when it moved.

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Graphics.h"
#include "platform/gfx/Layers.h"
#include "platform/gfx/Texture2D.h"
#include "render/NebraProminence.h"
#include "testing/TestHost.h"

#include <gtest/gtest.h>

namespace Caelix {
namespace {

class Prominence : public ::testing::Test {
protected:
    Plat::Camera* AddCamera(const char* name, int layer, float depth)
    {
        Plat::SceneObject* o = Plat::SceneObject::Create(name);
        Plat::Camera* c = o->AddComponent<Plat::Camera>();
        c->cullingMask = Plat::Layers::Bit(layer);
        c->depth(depth);
        return c;
    }
    NebraProminence_SKV3* AddProminence(int layer)
    {
        Plat::SceneObject* o = Plat::SceneObject::Create("Star");
        o->layer(layer);
        auto* p = o->AddComponent<NebraProminence_SKV3>();
        p->cameraOffset = 0.5f;
        return p;
    }
    void Render() { Plat::Graphics::RenderFrame(host.scene()); }

    Plat::Testing::TestHost host;
};

TEST_F(Prominence, StepsRunForTheCameraOfItsLayerOnlyAndFollowALayerChange)
{
    Plat::Camera* first = AddCamera("First", 9, 0.0f);
    Plat::Camera* second = AddCamera("Second", 10, 1.0f);
    NebraProminence_SKV3* p = AddProminence(10);
    ASSERT_NE(p->plane(), nullptr);
    EXPECT_EQ(p->layerLast, -1);

    Render();
    EXPECT_EQ(p->layerCamera.get(), second);
    EXPECT_EQ(p->layerLast, 10);
    // Before-cull and after-render of the second camera: the toolkit's
    // after-render step twice; nothing for the first camera.
    EXPECT_EQ(p->afterRenderSteps(), 2);
    // The planes never move toward a camera, whatever the camera offset.
    EXPECT_EQ(p->plane()->transform().localPosition(), Plat::Vector3::zero);

    // Another layer: the camera is searched again at the next camera step.
    p->sceneObject().layer(9);
    Render();
    EXPECT_EQ(p->layerCamera.get(), first);
    EXPECT_EQ(p->layerLast, 9);
    EXPECT_EQ(p->afterRenderSteps(), 4);

    // A layer no camera draws keeps the camera found last, whose steps go on.
    p->sceneObject().layer(12);
    Render();
    EXPECT_EQ(p->layerCamera.get(), first);
    EXPECT_EQ(p->layerLast, 12);
    EXPECT_EQ(p->afterRenderSteps(), 6);
}

TEST_F(Prominence, ToolkitProminenceMovesItsPlanesTowardEachCameraAndBack)
{
    Plat::Camera* camera = AddCamera("Camera", 10, 0.0f);
    camera->transform().position({0.0f, 0.0f, -10.0f});
    Plat::SceneObject* o = Plat::SceneObject::Create("Star");
    auto* p = o->AddComponent<SpaceProminence>();
    p->cameraOffset = 0.5f;
    ASSERT_NE(p->plane(), nullptr);
    p->CameraPreCull(*camera);
    const Plat::Vector3 moved = p->plane()->transform().localPosition();
    EXPECT_NEAR(moved.z, -0.5f, 1e-6f);
    p->CameraPostRender(*camera);
    EXPECT_EQ(p->plane()->transform().localPosition(), Plat::Vector3::zero);
}

TEST_F(Prominence, PlanesShowOnlyOnceTheirPictureIsThere)
{
    // Without its picture a plane would be a solid square of its tint over
    // the star (seen before the star's package had arrived).
    Plat::SceneObject* o = Plat::SceneObject::Create("Star");
    auto* p = o->AddComponent<SpaceProminence>();
    ASSERT_NE(p->plane(), nullptr);
    EXPECT_FALSE(p->plane()->activeSelf());

    Plat::Texture2DRef picture = Plat::Texture2D::Make(1, 1);
    picture->SetPixel32(0, 0, Plat::Color32(255, 255, 255, 255));
    picture->Apply();
    p->mainTexture = picture->handle();
    p->UpdateMaterial();
    EXPECT_TRUE(p->plane()->activeSelf());
    // Off and on again keeps the picture's rule.
    p->enabled(false);
    EXPECT_FALSE(p->plane()->activeSelf());
    p->enabled(true);
    EXPECT_TRUE(p->plane()->activeSelf());

    p->mainTexture = {};
    p->UpdateMaterial();
    EXPECT_FALSE(p->plane()->activeSelf());
}

TEST_F(Prominence, WorldPositionIsWrittenOnlyWhenItMoved)
{
    NebraProminence_SKV3* p = AddProminence(10);
    p->transform().position({1.0f, 2.0f, 3.0f});
    host.Step();
    EXPECT_EQ(p->material()->GetVector("_WorldPosition"), Plat::Vector4(1.0f, 2.0f, 3.0f, 0.0f));
    EXPECT_EQ(p->positionLast, Plat::Vector3(1.0f, 2.0f, 3.0f));
    // A still prominence writes nothing: a value put there stays.
    p->material()->SetVector("_WorldPosition", Plat::Vector4(9.0f, 9.0f, 9.0f, 9.0f));
    host.Step();
    EXPECT_EQ(p->material()->GetVector("_WorldPosition"), Plat::Vector4(9.0f, 9.0f, 9.0f, 9.0f));
    p->transform().position({1.0f, 2.0f, 4.0f});
    host.Step();
    EXPECT_EQ(p->material()->GetVector("_WorldPosition"), Plat::Vector4(1.0f, 2.0f, 4.0f, 0.0f));
}

}  // namespace
}  // namespace Caelix
