// Reflection probes rendering their six faces on request into cube textures,
// on the recording device.

#include "platform/gfx/ReflectionProbe.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/CubemapFaces.h"
#include "platform/gfx/Graphics.h"
#include "platform/math/Matrix4x4.h"
#include "testing/LogCapture.h"
#include "testing/TestHost.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Plat {
namespace {

class ReflectionProbeTest : public ::testing::Test {
protected:
    NullGfxDevice& gfx() { return host.gfx(); }
    Testing::TestHost host;
};

// For every face, the face camera looks along the face's centre direction;
// a point of the face at (s, t) lands right of the middle when s > 0.5
// (after the mirrored copy where the face asks for one) and above it when
// t > 0.5.
TEST(ReflectionProbeFaces, FaceCamerasLookAlongTheFacesWithTheirSAndTAxes)
{
    for (int face = 0; face < CubemapFaces::kCount; ++face) {
        SCOPED_TRACE(face);
        bool mirrored = false;
        const Quaternion q = ReflectionProbe::FaceRotation(face, mirrored);
        const Vector3 forward = CubemapFaces::FaceDirection(face, 0.5f, 0.5f).normalized();
        EXPECT_NEAR(Vector3::Dot(q * Vector3::forward, forward), 1.0f, 1e-5f);
        const Quaternion inv = Quaternion::Inverse(q);
        const Vector3 p = inv * CubemapFaces::FaceDirection(face, 0.9f, 0.8f);  // camera space
        ASSERT_GT(p.z, 0.0f);
        const float x = (mirrored ? -p.x : p.x) / p.z;
        const float y = p.y / p.z;
        EXPECT_GT(x, 0.5f);
        EXPECT_NEAR(x, 0.8f, 1e-4f);
        EXPECT_NEAR(y, 0.6f, 1e-4f);
    }
}

TEST_F(ReflectionProbeTest, RequestFillsTheSixFacesFromItsPositionWithItsBackground)
{
    SceneObject* o = SceneObject::Create("Probe");
    o->transform().position(Vector3(3.0f, 4.0f, 5.0f));
    ReflectionProbe* probe = o->AddComponent<ReflectionProbe>();
    probe->clearFlags = CameraClearFlags::SolidColor;
    probe->backgroundColor = Color(1.0f, 0.0f, 0.0f, 1.0f);
    probe->cullingMask = Layers::Bit(7);
    probe->farClipPlane = 50.0f;
    CubeRenderTextureRef cube = CubeRenderTexture::Make(8);

    const int id = probe->RenderProbe(cube);
    ASSERT_GT(id, 0);
    EXPECT_TRUE(probe->IsFinishedRendering(id));
    EXPECT_FALSE(probe->IsFinishedRendering(id + 1));
    EXPECT_FALSE(probe->IsFinishedRendering(0));
    const TextureHandle h = cube->handle();
    ASSERT_TRUE(gfx().IsCubemap(h));
    for (int face = 0; face < 6; ++face) {
        const std::vector<std::uint8_t>* bytes = gfx().CubemapFace(h, face);
        ASSERT_NE(bytes, nullptr);
        ASSERT_EQ(bytes->size(), 8u * 8u * 4u);
        EXPECT_EQ((*bytes)[0], 255);
        EXPECT_EQ((*bytes)[1], 0);
    }
    // Six passes into the face texture; the last one is face 5 (-z), drawn
    // from the probe's place with its mask, square, at 90 degrees.
    ASSERT_TRUE(cube->faceTarget());
    EXPECT_EQ(gfx().passesInto(cube->faceTarget()->handle()), 6u);
    const NullGfxDevice::RecordedCamera* pass = gfx().LastPassInto(cube->faceTarget()->handle());
    ASSERT_NE(pass, nullptr);
    EXPECT_EQ(pass->pass.cullingMask, Layers::Bit(7));
    EXPECT_FLOAT_EQ(pass->pass.fieldOfView, 90.0f);
    EXPECT_FLOAT_EQ(pass->pass.farClipPlane, 50.0f);
    EXPECT_FLOAT_EQ(pass->pass.pixelRect.width, 8.0f);
    const Vector3 eye = pass->pass.worldToCamera.MultiplyPoint(Vector3(3.0f, 4.0f, 5.0f));
    EXPECT_NEAR(eye.magnitude(), 0.0f, 1e-4f);
    // A later request has a new id; the probe renders into the same cube.
    const int again = probe->RenderProbe(cube);
    EXPECT_GT(again, id);
    EXPECT_EQ(cube->handle(), h);
    EXPECT_TRUE(gfx().faults().empty());
}

TEST_F(ReflectionProbeTest, RequestsWithoutATargetOrDuringAFrameAreRefused)
{
    Testing::LogCapture logs;
    ReflectionProbe* probe = SceneObject::Create("Probe")->AddComponent<ReflectionProbe>();
    EXPECT_EQ(probe->RenderProbe(nullptr), 0);
    // A bad size gives no cube map and the request never finishes.
    CubeRenderTextureRef bad = CubeRenderTexture::Make(0);
    const int id = probe->RenderProbe(bad);
    EXPECT_FALSE(probe->IsFinishedRendering(id));
    EXPECT_NE(logs.Dump().find("Bad settings"), std::string::npos);

    // From a camera's before-cull call inside a frame: refused.
    struct AskDuringFrame : Behaviour {
        ReflectionProbe* probe = nullptr;
        CubeRenderTextureRef cube;
        int id = -1;
        void OnPreCull() override { id = probe->RenderProbe(cube); }
    };
    SceneObject* c = SceneObject::Create("Camera");
    c->AddComponent<Camera>();
    AskDuringFrame* ask = c->AddComponent<AskDuringFrame>();
    ask->probe = probe;
    ask->cube = CubeRenderTexture::Make(4);
    host.Step();
    Graphics::RenderFrame(host.scene());
    EXPECT_EQ(ask->id, 0);
}

}  // namespace
}  // namespace Plat
