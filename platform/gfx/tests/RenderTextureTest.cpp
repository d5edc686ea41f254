// Render textures and cameras rendering on request, on the recording device.

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Graphics.h"
#include "platform/gfx/Layers.h"
#include "platform/gfx/Light.h"
#include "platform/gfx/MeshRenderer.h"
#include "platform/gfx/RenderTexture.h"
#include "platform/gfx/Screen.h"
#include "testing/LogCapture.h"
#include "testing/TestHost.h"

#include <gtest/gtest.h>

namespace Plat {
namespace {

// A new fixture object is built for each test, so each one starts with its own host, recording
// device and empty `made` list. TearDown runs before the members are destroyed, which means the
// device is still there when the handles in `made` are given back.
class RenderTextureTest : public ::testing::Test {
protected:
    NullGfxDevice& gfx() { return host.gfx(); }

    // A renderer on `layer` with a mesh and material of its own.
    MeshRenderer* AddRenderer(const char* name, int layer)
    {
        // The mesh and material are made straight on the device as bare handles, so the renderer
        // is the one record of them and `made` is how TearDown finds them again. A test that swaps
        // `r->mesh` or `r->material` takes over the old handle, and a renderer must stay alive
        // until TearDown reads it.
        SceneObject* o = SceneObject::Create(name);
        o->layer(layer);
        MeshRenderer* r = o->AddComponent<MeshRenderer>();
        MeshData d;
        d.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
        d.indices = {0, 1, 2};
        r->mesh = gfx().CreateMesh(d);
        r->material = gfx().CreateMaterial("Unlit/Color");
        made.push_back(r);
        return r;
    }
    void TearDown() override
    {
        for (MeshRenderer* r : made) {
            gfx().DestroyMesh(r->mesh);
            gfx().DestroyMaterial(r->material);
        }
    }

    Testing::TestHost host;
    std::vector<MeshRenderer*> made;
};

TEST_F(RenderTextureTest, DeviceCopyFollowsTheSettingsAndIsReleasedWithTheObject)
{
    // The texture count is compared with this starting value rather than with zero, so textures
    // the device already holds do not matter.
    const std::size_t before = gfx().liveTextures();
    {
        RenderTextureRef t = RenderTexture::Make(128, 64, 16, TextureFormat::RGBAFloat);
        t->antiAliasing = 4;
        t->wrapMode = TextureWrapMode::Repeat;
        t->filterMode = FilterMode::Point;
        EXPECT_FALSE(t->IsCreated());
        // The device copy is made on demand: IsCreated is false until this first handle() call,
        // which reads the settings as they stand at that moment. That is why the sampling settings
        // are assigned before it.
        const TextureHandle h = t->handle();
        ASSERT_TRUE(h);
        const RenderTargetDesc* d = gfx().FindRenderTarget(h);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->width, 128);
        EXPECT_EQ(d->height, 64);
        EXPECT_EQ(d->depthBits, 16);
        EXPECT_EQ(d->format, TextureFormat::RGBAFloat);
        EXPECT_EQ(d->antiAliasing, 4);
        EXPECT_EQ(d->wrap, TextureWrapMode::Repeat);
        EXPECT_EQ(d->filter, FilterMode::Point);
        EXPECT_EQ(t->handle(), h);  // unchanged settings keep the copy

        t->width = 256;  // a changed setting makes a new copy
        const TextureHandle h2 = t->handle();
        EXPECT_NE(h2, h);
        // The old copy is destroyed when the new one is made, so the count stays one above the
        // start instead of two. A handle kept from before a settings change is dead afterwards;
        // ask handle() again.
        EXPECT_FALSE(gfx().IsAlive(h));
        EXPECT_EQ(gfx().FindRenderTarget(h2)->width, 256);
        EXPECT_EQ(gfx().liveTextures(), before + 1);
    }
    // The inner scope has ended and dropped the last reference, which must release the device copy
    // as well.
    EXPECT_EQ(gfx().liveTextures(), before);
    EXPECT_TRUE(gfx().faults().empty());
}

TEST_F(RenderTextureTest, BadSettingsAreLoggedOnceAndGiveNoTexture)
{
    struct Case {
        int width, height, depth, samples;
        TextureFormat format;
    };
    // Each row breaks one setting and keeps the others valid: a zero width, a height one past the
    // limit, a depth of 8 bits, 3 samples, and Alpha8 as the format. A row with two bad settings
    // would not show which one was refused.
    const Case cases[] = {{0, 4, 24, 1, TextureFormat::RGBA32},
                          {4, TextureDesc::kMaxSize + 1, 24, 1, TextureFormat::RGBA32},
                          {4, 4, 8, 1, TextureFormat::RGBA32},
                          {4, 4, 24, 3, TextureFormat::RGBA32},
                          {4, 4, 24, 1, TextureFormat::Alpha8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " depth " << c.depth);
        Testing::LogCapture log;
        RenderTexture t(c.width, c.height, c.depth, c.format);
        t.name = "bad";
        t.antiAliasing = c.samples;
        EXPECT_FALSE(t.handle());
        // Both handle() and Create() try and fail here, yet the message is expected once, so a
        // texture with bad settings that is asked for every frame does not flood the log.
        EXPECT_FALSE(t.Create());
        EXPECT_EQ(log.CountContaining("[RenderTexture] Bad settings for [bad]"), 1u) << log.Dump();
    }
}

TEST_F(RenderTextureTest, CameraRendersItsLayersIntoItsTargetOnRequestWhileDisabled)
{
    Screen::SetResolution(640, 480);
    SceneObject* o = SceneObject::Create("StageCamera");
    Camera* cam = o->AddComponent<Camera>();
    // A disabled camera is passed over by RenderFrame, so a pass into the target can come only
    // from the explicit Render() below.
    cam->enabled(false);
    const int layer = 12;
    // The mask holds the single bit 1 << 12 = 4096. The renderer on layer 12 passes it and the one
    // on layer 0 does not, which is why one draw is expected later.
    cam->cullingMask = Layers::Bit(layer);
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = Color{0.0f, 0.0f, 0.0f, 0.0f};
    MeshRenderer* inside = AddRenderer("Inside", layer);
    AddRenderer("Outside", 0);
    SceneObject* lightObject = SceneObject::Create("Light");
    lightObject->AddComponent<Light>()->type = LightType::Directional;

    RenderTextureRef target = RenderTexture::Make(256, 128);
    cam->targetTexture = target;
    EXPECT_EQ(cam->pixelWidth(), 256);
    EXPECT_EQ(cam->pixelHeight(), 128);
    EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);

    host.Step();  // the frame itself draws nothing into the target
    Graphics::RenderFrame(host.scene());
    // The frame has run by now, so zero passes into the target and no record of the camera show
    // that having a target does not make a disabled camera draw.
    EXPECT_EQ(gfx().passesInto(target->handle()), 0u);
    EXPECT_EQ(gfx().lastFrame().FindCamera("StageCamera"), nullptr);

    cam->Render();
    const NullGfxDevice::RecordedCamera* pass = gfx().LastPassInto(target->handle());
    ASSERT_NE(pass, nullptr);
    EXPECT_EQ(pass->pass.targetTexture, target->handle());
    EXPECT_FLOAT_EQ(pass->pass.pixelRect.width, 256.0f);
    EXPECT_FLOAT_EQ(pass->pass.pixelRect.height, 128.0f);
    ASSERT_EQ(pass->draws.size(), 1u);
    EXPECT_EQ(pass->draws[0].mesh, inside->mesh);
    EXPECT_EQ(gfx().lastFrame().lights.size(), 1u);
    // A requested render replaces the last frame's record, and its screen size is that of the
    // target: 256 wide, although the screen was set to 640.
    EXPECT_EQ(gfx().lastFrame().screenWidth, 256);

    // The transparent clear is what the target holds.
    const std::vector<Color32> px = target->ReadPixels();
    ASSERT_EQ(px.size(), 256u * 128u);
    EXPECT_EQ(px[0].a, 0);

    // Without a target the camera's rect is the screen's again.
    cam->targetTexture = nullptr;
    EXPECT_EQ(cam->pixelWidth(), 640);
    EXPECT_TRUE(gfx().faults().empty());
}

TEST_F(RenderTextureTest, EnabledCameraWithATargetDrawsIntoItEveryFrame)
{
    SceneObject* o = SceneObject::Create("Probe");
    Camera* cam = o->AddComponent<Camera>();
    RenderTextureRef target = RenderTexture::Make(32, 32);
    cam->targetTexture = target;
    // The camera is left enabled and Render() is not called, so the three passes counted below
    // come from the three RenderFrame calls, one each.
    for (int i = 0; i < 3; ++i) {
        host.Step();
        Graphics::RenderFrame(host.scene());
    }
    EXPECT_EQ(gfx().passesInto(target->handle()), 3u);
    const NullGfxDevice::RecordedCamera* c = gfx().lastFrame().FindCamera("Probe");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->pass.targetTexture, target->handle());
}

TEST_F(RenderTextureTest, RenderOnRequestDuringAFrameIsRefused)
{
    SceneObject* o = SceneObject::Create("Main");
    o->AddComponent<Camera>();
    SceneObject* s = SceneObject::Create("Stage");
    Camera* stage = s->AddComponent<Camera>();
    stage->enabled(false);
    // OnPreCull is called while RenderFrame is busy with the Main camera, so the Render() inside
    // it is a nested request. `other` has to be set before the frame runs, because the hook uses
    // it without a null check.
    struct Hook : Behaviour {
        Camera* other = nullptr;
        void OnPreCull() override { other->Render(); }
    };
    Hook* hook = o->AddComponent<Hook>();
    hook->other = stage;
    Testing::LogCapture log;
    host.Step();
    Graphics::RenderFrame(host.scene());
    // Stage is disabled and one frame is rendered, so the hook asks once and one refusal is
    // logged. The refusal is a log message and not a device fault.
    EXPECT_EQ(log.CountContaining("[Graphics] Camera [Stage] asked to render while a frame renders; refused"), 1u)
        << log.Dump();
    EXPECT_TRUE(gfx().faults().empty());
}

TEST_F(RenderTextureTest, ActiveTargetIsKeptUntilChangedAndResetBetweenTests)
{
    // The active target is static and outlives a test object, so this line also relies on earlier
    // tests having left none set.
    EXPECT_EQ(RenderTexture::active(), nullptr);
    RenderTextureRef t = RenderTexture::Make(8, 8);
    RenderTexture::active(t);
    EXPECT_EQ(RenderTexture::active(), t);
    // ResetGlobals must let go of the active target; otherwise the static reference would keep the
    // texture past this test and its device.
    Graphics::ResetGlobals();
    EXPECT_EQ(RenderTexture::active(), nullptr);
}

}  // namespace
}  // namespace Plat
