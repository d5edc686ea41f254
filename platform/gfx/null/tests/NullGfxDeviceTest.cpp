/*
 * Checks the recording device in two ways. The fixture tests build cameras, renderers and lights
 * in a scene, let Graphics::RenderFrame drive the device and then read lastFrame() to see which
 * passes, draws and lights arrived and in what order. The plain tests call a device of their own
 * directly, to check handle faults, leaks, refused data, material copies and frame call order.
 * Errors that a test provokes are caught by a LogCapture, which has to exist before the call that
 * logs them.
 */
#include "platform/core/Component.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Graphics.h"
#include "platform/gfx/Layers.h"
#include "platform/gfx/Light.h"
#include "platform/gfx/MeshRenderer.h"
#include "platform/gfx/Screen.h"
#include "platform/gfx/Shader.h"
#include "platform/gfx/null/NullGfxDevice.h"
#include "testing/LogCapture.h"
#include "testing/TestHost.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace Plat {
namespace {

// The vertex count matters to BadResourceDataIsRefused: with three vertices the valid indices are
// 0 to 2, so 3 is the first one out of range. Each call returns a fresh mesh that a test may
// spoil.
MeshData Triangle()
{
    MeshData m;
    m.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    m.indices = {0, 1, 2};
    return m;
}

// Renders the host's scene into a device that belongs to the fixture. The mesh and material are
// shared by the renderers that AddRenderer makes, so a test that needs a dead handle creates its
// own mesh and leaves these for TearDown.
class NullRender : public ::testing::Test {
protected:
    void SetUp() override
    {
        Graphics::ResetGlobals();
        // The device has to be current before a test renders, since RenderFrame is given only the
        // scene.
        GfxDevice::SetCurrent(&device);
        mesh = device.CreateMesh(Triangle());
        material = device.CreateMaterial("Unlit");
    }
    void TearDown() override
    {
        // Both are released while the device still exists; otherwise its destructor would log them
        // as leaks.
        device.DestroyMesh(mesh);
        device.DestroyMaterial(material);
        // The device is a member and dies with the fixture, so the global pointer must be cleared
        // first or it would dangle.
        GfxDevice::SetCurrent(nullptr);
        Graphics::ResetGlobals();
    }

    Camera* AddCamera(const std::string& name, float depth, int layer)
    {
        SceneObject* o = SceneObject::Create(name);
        Camera* c = o->AddComponent<Camera>();
        c->depth(depth);
        // The camera sees this one layer and no other, so a test can tell from the layer alone
        // which pass a draw must land in.
        c->cullingMask = Layers::Bit(layer);
        c->clearFlags = CameraClearFlags::Depth;
        return c;
    }
    MeshRenderer* AddRenderer(const std::string& name, int layer)
    {
        SceneObject* o = SceneObject::Create(name);
        o->layer(layer);
        MeshRenderer* r = o->AddComponent<MeshRenderer>();
        r->mesh = mesh;
        r->material = material;
        return r;
    }
    void Render() { Graphics::RenderFrame(host.scene()); }

    // Members are destroyed in reverse order, so the device goes before the host.
    Testing::TestHost host;
    NullGfxDevice device;
    MeshHandle mesh;
    MaterialHandle material;
};

// The cameras are created in the opposite order to the one expected, so the result can only come
// from the depths: -1, 10, 11 gives Background, Group1, Group0.
TEST_F(NullRender, CamerasRenderInDepthOrderWithTheirLayersAndClipPlanes)
{
    const int l0 = Layers::NameToLayer("LayerSpace0");
    const int l1 = Layers::NameToLayer("LayerSpace1");
    // Group k on layer k with depth 11 - k: group 0 draws last.
    Camera* near = AddCamera("Group0", 11.0f, l0);
    Camera* far = AddCamera("Group1", 10.0f, l1);
    Camera* background = AddCamera("Background", -1.0f, Layers::kDefault);
    background->clearFlags = CameraClearFlags::SolidColor;
    near->nearClipPlane(0.2f);
    near->farClipPlane(500.0f);
    far->nearClipPlane(0.5f);
    far->farClipPlane(2000.0f);
    AddRenderer("Planet", l0);
    AddRenderer("Moon", l1);
    AddRenderer("Moon2", l1);
    // No camera has layer 30 in its mask, so of four renderers only three are drawn: none in
    // Background, two in Group1, one in Group0.
    AddRenderer("Hidden", 30);

    Render();
    const auto& frame = device.lastFrame();
    EXPECT_EQ(frame.screenWidth, Screen::width());
    // ASSERT leaves the test on failure, so the indexing below cannot run past the end of the
    // list.
    ASSERT_EQ(frame.cameras.size(), 3u);
    EXPECT_EQ(frame.cameras[0].pass.name, "Background");
    EXPECT_EQ(frame.cameras[1].pass.name, "Group1");
    EXPECT_EQ(frame.cameras[2].pass.name, "Group0");
    EXPECT_EQ(frame.cameras[0].pass.clearFlags, CameraClearFlags::SolidColor);
    EXPECT_EQ(frame.cameras[2].pass.clearFlags, CameraClearFlags::Depth);
    EXPECT_EQ(frame.cameras[2].pass.cullingMask, Layers::Bit(l0));
    EXPECT_FLOAT_EQ(frame.cameras[1].pass.nearClipPlane, 0.5f);
    EXPECT_FLOAT_EQ(frame.cameras[1].pass.farClipPlane, 2000.0f);
    // A camera that sees nothing is still recorded as a pass, with an empty draw list.
    EXPECT_EQ(frame.cameras[0].draws.size(), 0u);
    ASSERT_EQ(frame.cameras[1].draws.size(), 2u);
    EXPECT_EQ(frame.cameras[1].draws[0].layer, l1);
    EXPECT_EQ(frame.cameras[1].draws[0].mesh, mesh);
    EXPECT_EQ(frame.cameras[1].draws[0].material, material);
    ASSERT_EQ(frame.cameras[2].draws.size(), 1u);
    EXPECT_TRUE(device.faults().empty());
}

// All three depths are 0, so only the order of creation can put B at index 1. Once B is disabled,
// C moves up to that index.
TEST_F(NullRender, EqualDepthsKeepEnableOrderAndDisabledCamerasDoNotRender)
{
    AddCamera("A", 0.0f, 0);
    Camera* b = AddCamera("B", 0.0f, 0);
    AddCamera("C", 0.0f, 0);
    Render();
    ASSERT_EQ(device.lastFrame().cameras.size(), 3u);
    EXPECT_EQ(device.lastFrame().cameras[1].pass.name, "B");
    b->enabled(false);
    Render();
    ASSERT_EQ(device.lastFrame().cameras.size(), 2u);
    EXPECT_EQ(device.lastFrame().cameras[1].pass.name, "C");
    EXPECT_EQ(device.framesRendered(), 2u);
}

TEST_F(NullRender, LightsAreRecordedWithTheirMasks)
{
    AddCamera("Cam", 0.0f, 9);
    SceneObject* o = SceneObject::Create("Light_sun");
    o->transform().position({0.0f, 0.0f, -10.0f});
    Light* sun = o->AddComponent<Light>();
    sun->type = LightType::Directional;
    sun->intensity = 0.75f;
    sun->shadows = LightShadows::Soft;
    sun->cullingMask = Layers::Bit(9);
    Light* off = SceneObject::Create("LightPool")->AddComponent<Light>();
    // The light itself stays enabled; making its object inactive is enough to drop it. Three
    // lights are created and two recorded, so lights[1] is the lamp.
    off->sceneObject().SetActive(false);
    Light* point = SceneObject::Create("Light_lamp")->AddComponent<Light>();
    point->range = std::numeric_limits<float>::quiet_NaN();

    Render();
    const auto& lights = device.lastFrame().lights;
    ASSERT_EQ(lights.size(), 2u);
    EXPECT_EQ(lights[0].name, "Light_sun");
    EXPECT_EQ(lights[0].type, LightType::Directional);
    EXPECT_FLOAT_EQ(lights[0].intensity, 0.75f);
    EXPECT_EQ(lights[0].shadows, LightShadows::Soft);
    EXPECT_EQ(lights[0].cullingMask, Layers::Bit(9));
    EXPECT_FLOAT_EQ(lights[0].position.z, -10.0f);
    EXPECT_EQ(lights[1].range, 0.0f);  // NaN range passed on as 0
}

// Counts the per-camera calls and optionally destroys its own camera.
class CameraProbe : public Component {
public:
    int preCull = 0;
    int postRender = 0;
    bool destroyCamera = false;
    Camera* seenCurrent = nullptr;

protected:
    void OnPreCull() override
    {
        ++preCull;
        // Kept so that the test can check which camera was current during the call, as it is null
        // again after the frame.
        seenCurrent = Camera::current();
        // The camera disappears while RenderFrame is still handling it, between the call before
        // culling and the start of its pass.
        if (destroyCamera) Object::DestroyImmediate(GetComponent<Camera>());
    }
    void OnPostRender() override { ++postRender; }
};

// B has the greater depth, so its turn comes after A's. Its probe destroys the camera in
// OnPreCull, which leaves B with one pre-cull call, no post-render call and no recorded pass,
// while A gets all three.
TEST_F(NullRender, PerCameraCallsSurroundThePassAndACameraDestroyedBeforeCullIsSkipped)
{
    Camera* a = AddCamera("A", 0.0f, 0);
    CameraProbe* probeA = a->sceneObject().AddComponent<CameraProbe>();
    Camera* b = AddCamera("B", 1.0f, 0);
    CameraProbe* probeB = b->sceneObject().AddComponent<CameraProbe>();
    probeB->destroyCamera = true;

    Render();
    EXPECT_EQ(probeA->preCull, 1);
    EXPECT_EQ(probeA->postRender, 1);
    EXPECT_EQ(probeA->seenCurrent, a);
    EXPECT_EQ(probeB->preCull, 1);
    EXPECT_EQ(probeB->postRender, 0);
    ASSERT_EQ(device.lastFrame().cameras.size(), 1u);
    EXPECT_EQ(device.lastFrame().cameras[0].pass.name, "A");
    // Holds even though the last camera handled was destroyed during its turn.
    EXPECT_EQ(Camera::current(), nullptr);
}

TEST_F(NullRender, ImmediateDrawsLastOneFrameAndRespectCameraAndMask)
{
    Camera* a = AddCamera("A", 0.0f, 3);
    AddCamera("B", 1.0f, 4);
    // Without a camera argument the mask alone decides: layer 3 reaches A only, and the layer 4
    // draw below reaches B only.
    Graphics::DrawMesh(mesh, Matrix4x4::identity, material, 3);
    // Limited to A, which sees layer 3 alone, so this draw is queued but appears in no pass.
    Graphics::DrawMesh(mesh, Matrix4x4::identity, material, 4, a);  // a does not see layer 4
    Graphics::DrawMesh(mesh, Matrix4x4::Translate({1, 2, 3}), material, 4);
    {
        // The capture lives for this block only, so the count covers the one refused call. That
        // call is not queued either, which is why four calls leave three draws.
        Testing::LogCapture log;
        Graphics::DrawMesh(mesh, Matrix4x4::identity, material, 32);
        EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    }
    EXPECT_EQ(Graphics::queuedDrawCount(), 3u);
    Render();
    const auto& frame = device.lastFrame();
    EXPECT_EQ(frame.FindCamera("A")->draws.size(), 1u);
    ASSERT_EQ(frame.FindCamera("B")->draws.size(), 1u);
    // The y part of the translation (1, 2, 3). An identity matrix would give 0 here, so this also
    // shows that B got the third draw and not the one meant for A.
    EXPECT_FLOAT_EQ(frame.FindCamera("B")->draws[0].localToWorld.m13, 2.0f);
    EXPECT_EQ(Graphics::queuedDrawCount(), 0u);
    Render();
    EXPECT_TRUE(device.lastFrame().FindCamera("A")->draws.empty());
}

// The renderer keeps the dead handle and the camera pass goes ahead as usual; only the draw is
// dropped. One bad draw gives one fault and one logged error.
TEST_F(NullRender, DrawingADestroyedMeshIsAFaultAndDrawsNothing)
{
    AddCamera("Cam", 0.0f, 0);
    MeshRenderer* r = AddRenderer("Body", 0);
    const MeshHandle doomed = device.CreateMesh(Triangle());
    r->mesh = doomed;
    device.DestroyMesh(doomed);
    Testing::LogCapture log;
    Render();
    EXPECT_TRUE(device.lastFrame().cameras[0].draws.empty());
    ASSERT_EQ(device.faults().size(), 1u);
    EXPECT_EQ(device.faults()[0], "Draw: mesh " + std::to_string(doomed.id) + " used after destroy");
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST(NullGfxDevice, UseAfterDestroyIsRecordedForEveryKindOfCall)
{
    // Declared before the device and so destroyed after it, which lets it catch what the device's
    // destructor logs as well.
    Testing::LogCapture log;
    NullGfxDevice d;
    const MeshHandle m = d.CreateMesh(Triangle());
    const TextureHandle t = d.CreateTexture({2, 2, TextureFormat::RGBA32}, {});
    const MaterialHandle mat = d.CreateMaterial("Lit");
    d.DestroyMesh(m);
    d.DestroyTexture(t);
    d.DestroyMaterial(mat);
    EXPECT_EQ(d.liveHandles(), 0u);

    // Five calls with dead handles follow, one fault each: DestroyMesh, UpdateMesh,
    // GetTextureSize, SetFloat and CopyMaterial.
    d.DestroyMesh(m);
    EXPECT_FALSE(d.UpdateMesh(m, Triangle()));
    // Starting from -1 shows that a failed query still writes 0 to its output.
    int w = -1, h = -1;
    EXPECT_FALSE(d.GetTextureSize(t, w, h));
    EXPECT_EQ(w, 0);
    d.SetFloat(mat, Shader::PropertyToID("_Alpha"), 1.0f);
    EXPECT_FALSE(d.CopyMaterial(mat).valid());
    EXPECT_EQ(d.faults().size(), 5u);
    // Nothing is live at this point, so the faults alone make the device unclean.
    EXPECT_FALSE(d.CheckClean());
    // A none handle is not a fault.
    d.DestroyMesh({});
    d.SetFloat({}, 1, 1.0f);
    EXPECT_EQ(d.faults().size(), 5u);
    // Ids are never reused, so an old handle stays recognisable.
    const MeshHandle again = d.CreateMesh(Triangle());
    EXPECT_NE(again, m);
    EXPECT_FALSE(d.IsAlive(m));
    d.DestroyMesh(again);
}

// The device sits in an inner block so that its destructor runs while the capture still listens.
TEST(NullGfxDevice, LeaksAreReportedByCheckCleanAndOnDestruction)
{
    Testing::LogCapture log;
    std::uint32_t leakedId = 0;
    {
        NullGfxDevice d;
        const MeshHandle kept = d.CreateMesh(Triangle());
        const MaterialHandle freed = d.CreateMaterial("Lit");
        const TextureHandle tex = d.CreateTexture({4, 1, TextureFormat::Alpha8}, std::vector<std::uint8_t>(4));
        leakedId = tex.id;
        d.DestroyMaterial(freed);
        EXPECT_EQ(d.liveMeshes(), 1u);
        EXPECT_EQ(d.liveTextures(), 1u);
        EXPECT_EQ(d.liveMaterials(), 0u);
        const std::vector<std::string> leaks = d.Leaks();
        // The freed material is missing from the list, and the mesh comes first because it was
        // created first and so has the lower id.
        ASSERT_EQ(leaks.size(), 2u);
        EXPECT_EQ(leaks[0], "mesh " + std::to_string(kept.id) + " leaked");
        EXPECT_FALSE(d.CheckClean());
        // CheckClean has just logged both leaks. Without clearing them the final count would be 4,
        // not the 2 from the destructor.
        log.Clear();
    }
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[NullGfx] texture " + std::to_string(leakedId) + " leaked"));
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
}

TEST(NullGfxDevice, BadResourceDataIsRefused)
{
    Testing::LogCapture log;
    NullGfxDevice d;
    MeshData badIndex = Triangle();
    badIndex.indices.push_back(3);
    MeshData badStream = Triangle();
    // One uv for three vertices: a stream that is present must match the vertex count.
    badStream.uv = {{0, 0}};
    EXPECT_FALSE(d.CreateMesh(badIndex).valid());
    EXPECT_FALSE(d.CreateMesh(badStream).valid());
    EXPECT_FALSE(d.CreateTexture({0, 4, TextureFormat::RGBA32}, {}).valid());
    EXPECT_FALSE(d.CreateTexture({20000, 4, TextureFormat::RGBA32}, {}).valid());
    // Needs 2 * 2 * 3 = 12 bytes, so 11 is one short; the next call passes with exactly 12.
    EXPECT_FALSE(d.CreateTexture({2, 2, TextureFormat::RGB24}, std::vector<std::uint8_t>(11)).valid());
    const TextureHandle t = d.CreateTexture({2, 2, TextureFormat::RGB24}, std::vector<std::uint8_t>(12));
    EXPECT_TRUE(t.valid());
    EXPECT_FALSE(d.UpdateTexture(t, std::vector<std::uint8_t>(3)));
    // Two meshes, three textures and one update were refused, with one error each.
    EXPECT_EQ(log.Count(LogLevel::Error), 6u);
    EXPECT_EQ(d.liveHandles(), 1u);
    EXPECT_TRUE(d.faults().empty());  // bad data is an error, not a handle fault
    d.DestroyTexture(t);
    EXPECT_TRUE(d.CheckClean());
}

// The copy is taken after alpha is set to 0.5 and before it becomes 0.25. Finding 0.5 in the copy
// and 0.25 in the source shows that the two share no values afterwards.
TEST(NullGfxDevice, MaterialPropertiesAreRecordedAndCopied)
{
    NullGfxDevice d;
    const int alpha = Shader::PropertyToID("_Alpha");
    const int tint = Shader::PropertyToID("_Tint");
    const int tex = Shader::PropertyToID("_MainTex");
    const MaterialHandle m = d.CreateMaterial("Planet");
    const TextureHandle t = d.CreateTexture({1, 1, TextureFormat::RGBA32}, {});
    d.SetFloat(m, alpha, 0.5f);
    d.SetColor(m, tint, Color::red);
    d.SetTexture(m, tex, t);
    const MaterialHandle copy = d.CopyMaterial(m);
    d.SetFloat(m, alpha, 0.25f);
    const auto* rec = d.FindMaterial(copy);
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec->shader, "Planet");
    EXPECT_EQ(rec->floats.at(alpha), 0.5f);
    EXPECT_EQ(rec->colors.at(tint), Color::red);
    EXPECT_EQ(rec->textures.at(tex), t);
    EXPECT_EQ(d.FindMaterial(m)->floats.at(alpha), 0.25f);
    // Source and copy are separate resources, so each has to be destroyed. The texture was copied
    // as a handle and is destroyed once.
    d.DestroyMaterial(m);
    d.DestroyMaterial(copy);
    d.DestroyTexture(t);
    EXPECT_TRUE(d.CheckClean());
}

TEST(NullGfxDevice, FrameCallsOutOfOrderAreFaults)
{
    Testing::LogCapture log;
    NullGfxDevice d;
    const MeshHandle m = d.CreateMesh(Triangle());
    const MaterialHandle mat = d.CreateMaterial("Lit");
    DrawCall call;
    // Live handles are used so that the fault from Draw can only be about the missing camera pass.
    call.mesh = m;
    call.material = mat;
    d.Draw(call);
    d.BeginCamera(CameraPass{});
    // The third fault. A frame that was never begun is not counted as rendered either.
    d.EndFrame();
    EXPECT_EQ(d.faults().size(), 3u);
    EXPECT_EQ(d.framesRendered(), 0u);
    d.DestroyMesh(m);
    d.DestroyMaterial(mat);
}

}  // namespace
}  // namespace Plat
