// Lens-flare batches on the recording device: a flare is drawn exactly while
// it is added and active, at its node's place and scale, tinted by its
// colour; the flare camera follows the game camera.

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/CameraMath.h"
#include "platform/gfx/Graphics.h"
#include "platform/gfx/draw/LensFlareBatch.h"
#include "platform/math/Quaternion.h"
#include "testing/TestHost.h"

#include <gtest/gtest.h>

namespace Plat {
namespace {

class LensFlareBatchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Camera* flareCamera = SceneObject::Create("FlareCamera")->AddComponent<Camera>();
        game = SceneObject::Create("GameCamera")->AddComponent<Camera>();
        batch = SceneObject::Create("Batch")->AddComponent<LensFlareBatch>();
        batch->flareCamera = flareCamera;
        batch->gameCamera = game;
        SceneObject* node = SceneObject::Create("Flare");
        node->transform().position(Vector3(0.0f, 0.0f, 10.0f));
        node->transform().localScale(Vector3(2.0f, 2.0f, 2.0f));
        flare = node->AddComponent<LensFlare>();
        flare->globalTintColor = Color(1.0f, 0.5f, 0.25f, 0.5f);
    }

    Testing::TestHost host;
    Camera* game = nullptr;
    LensFlareBatch* batch = nullptr;
    LensFlare* flare = nullptr;
};

TEST_F(LensFlareBatchTest, AddedFlareIsDrawnAtItsNodeScaledAndTinted)
{
    batch->UpdateBatch();
    EXPECT_TRUE(batch->meshData().vertices.empty());
    batch->AddFlare(*flare);
    batch->AddFlare(*flare);
    EXPECT_EQ(batch->flareCount(), 1u);
    batch->UpdateBatch();
    const MeshData& d = batch->meshData();
    // A glow and two ghosts.
    ASSERT_EQ(d.vertices.size(), 12u);
    EXPECT_EQ(d.vertices[0], Vector3(0.0f, 0.0f, 10.0f));
    // Corner offsets of the glow: half of scale x size.
    EXPECT_FLOAT_EQ(std::fabs(d.normals[0].x), 1.0f);
    ASSERT_FALSE(d.colors.empty());
    EXPECT_FLOAT_EQ(d.colors[0].r, 0.5f);
    EXPECT_FLOAT_EQ(d.colors[0].g, 0.25f);
    EXPECT_FLOAT_EQ(d.colors[0].a, 0.5f);
    EXPECT_GT(Graphics::queuedDrawCount(), 0u);
}

TEST_F(LensFlareBatchTest, RemovedInactiveOrTransparentFlaresAreNotDrawn)
{
    batch->AddFlare(*flare);
    flare->sceneObject().SetActive(false);
    batch->UpdateBatch();
    EXPECT_TRUE(batch->meshData().vertices.empty());
    flare->sceneObject().SetActive(true);
    flare->globalTintColor.a = 0.0f;
    batch->UpdateBatch();
    EXPECT_TRUE(batch->meshData().vertices.empty());
    flare->globalTintColor.a = 1.0f;
    batch->RemoveFlare(*flare);
    batch->UpdateBatch();
    EXPECT_TRUE(batch->meshData().vertices.empty());
    EXPECT_FALSE(batch->IsAdded(*flare));
}

TEST_F(LensFlareBatchTest, FlareCameraFollowsTheGameCamera)
{
    game->transform().rotation(Quaternion::Euler(10.0f, 20.0f, 0.0f));
    game->fieldOfView(40.0f);
    batch->UpdateBatch();
    Camera* cam = batch->flareCamera.get();
    EXPECT_FLOAT_EQ(cam->fieldOfView(), 40.0f);
    EXPECT_LT(Quaternion::Angle(cam->transform().rotation(), game->transform().rotation()), 0.01f);
    // A view moved aside by a lens shift: the flare lands where the game
    // camera shows its source, and back without the shift.
    game->projectionMatrix(CameraMath::WithLensShift(game->projectionMatrix(), Vector2(0.3f, -0.1f)));
    batch->UpdateBatch();
    const Vector3 source = game->transform().position() + game->transform().rotation() * Vector3(1.0f, 2.0f, 10.0f);
    const Vector3 seen = game->WorldToScreenPoint(source);
    const Vector3 flared = cam->WorldToScreenPoint(source);
    EXPECT_NEAR(flared.x, seen.x, 0.5f);
    EXPECT_NEAR(flared.y, seen.y, 0.5f);
    game->ResetProjectionMatrix();
    batch->UpdateBatch();
    EXPECT_FALSE(cam->hasCustomProjection());
    EXPECT_NEAR(cam->WorldToScreenPoint(source).x, game->WorldToScreenPoint(source).x, 0.5f);
    Camera* other = SceneObject::Create("Other")->AddComponent<Camera>();
    batch->SetGameCamera(other);
    EXPECT_EQ(batch->GetGameCamera(), other);
}

}  // namespace
}  // namespace Plat
