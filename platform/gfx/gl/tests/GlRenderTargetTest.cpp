// Render targets of the GL device on an offscreen context: a camera drawing
// into a texture on request, transparent clears, anti-aliased targets
// resolved, and the picture sampled by a material on the screen. What a
// texture shows is versioned: every write moves the number, nothing else.

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Graphics.h"
#include "platform/gfx/MeshRenderer.h"
#include "platform/gfx/RenderTexture.h"
#include "platform/gfx/Screen.h"
#include "platform/gfx/Shader.h"
#include "platform/gfx/draw/BuiltinShaders.h"
#include "platform/gfx/gl/GlDevice.h"
#include "platform/host/GlWindow.h"
#include "testing/TestHost.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Plat {
namespace {

// Side of the square window in pixels; the tests read back its middle pixel, (16, 16).
constexpr int kScreen = 32;

// What a test makes is kept in the vectors below, so that TearDown can release it while the device
// still exists and is still the current one.
class GlRenderTargetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GlWindow::Options o;
        o.width = kScreen;
        o.height = kScreen;
        o.mode = HostMode::Offscreen;
        window = GlWindow::Open(o);
        // A skip returns from SetUp and leaves out the test body, but TearDown still runs and then
        // finds a null device.
        if (!window) GTEST_SKIP() << "No GL 3.3 context can be made on this machine (offscreen EGL)";
        device = GlDevice::Create();
        ASSERT_NE(device, nullptr);
        // The device that was current before is kept and put back by TearDown, so that no later
        // test is left with a pointer to a destroyed one.
        previous = GfxDevice::SetCurrent(device.get());
        Screen::SetResolution(kScreen, kScreen);
    }
    void TearDown() override
    {
        if (!device) return;
        // Objects go first, since their cameras and renderers refer to the targets, meshes and
        // materials released after them. The device goes last, because the destroy calls need it.
        for (SceneObject* o : objects) Object::DestroyImmediate(o);
        targets.clear();
        for (MeshHandle m : meshes) device->DestroyMesh(m);
        for (MaterialHandle m : materials) device->DestroyMaterial(m);
        GfxDevice::SetCurrent(previous);
        device.reset();
    }

    // A camera at (0, 0, -5) looking along +z with a 90 degree view.
    Camera* AddCamera(const char* name, const Color& background)
    {
        SceneObject* o = SceneObject::Create(name);
        objects.push_back(o);
        // From 5 units away a 90 degree view shows 2 * 5 * tan(45) = 10 units at z = 0. A square
        // of side 4 thus takes up 40% of the picture's width, and one of side 20 covers all of it.
        o->transform().position({0.0f, 0.0f, -5.0f});
        Camera* c = o->AddComponent<Camera>();
        c->fieldOfView(90.0f);
        c->clearFlags = CameraClearFlags::SolidColor;
        c->backgroundColor = background;
        return c;
    }

    // A square of side `size` at z = 0 facing the camera, drawn each frame
    // by a renderer on layer 0.
    void AddSquare(float size, MaterialHandle material)
    {
        const float h = 0.5f * size;
        MeshData d;
        d.vertices = {{-h, -h, 0.0f}, {-h, h, 0.0f}, {h, -h, 0.0f}, {h, h, 0.0f}};
        d.uv = {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}};
        d.colors.assign(4, Color{1.0f, 1.0f, 1.0f, 1.0f});
        // The two triangles share the edge between corners 1 and 2 and have the same winding, so
        // both face the same way.
        d.indices = {0, 1, 2, 2, 1, 3};
        const MeshHandle m = device->CreateMesh(d);
        meshes.push_back(m);
        SceneObject* o = SceneObject::Create("Square");
        objects.push_back(o);
        MeshRenderer* r = o->AddComponent<MeshRenderer>();
        r->mesh = m;
        r->material = material;
    }

    MaterialHandle Unlit(const Color& color)
    {
        const MaterialHandle m = device->CreateMaterial(BuiltinShaders::kUnlitColor);
        device->SetColor(m, Shader::PropertyToID("_Color"), color);
        materials.push_back(m);
        return m;
    }

    // The sample count is set before anything renders into the target. The reference kept in
    // `targets` holds the target alive after a camera lets go of it.
    RenderTextureRef Target(int size, int samples)
    {
        RenderTextureRef t = RenderTexture::Make(size, size);
        t->antiAliasing = samples;
        targets.push_back(t);
        return t;
    }

    // Pixels lie row by row: (2, 2) in a picture of side 64 is element 2 * 64 + 2 = 130.
    static Color32 At(const std::vector<Color32>& px, int size, int x, int y)
    {
        return px[static_cast<std::size_t>(y * size + x)];
    }

    Testing::TestHost host;
    std::unique_ptr<GlWindow> window;
    std::unique_ptr<GlDevice> device;
    GfxDevice* previous = nullptr;
    std::vector<SceneObject*> objects;
    std::vector<RenderTextureRef> targets;
    std::vector<MeshHandle> meshes;
    std::vector<MaterialHandle> materials;
};

TEST_F(GlRenderTargetTest, OnRequestRenderFillsTheTargetOverATransparentClearAndLeavesTheScreen)
{
    for (int samples : {1, 4}) {
        SCOPED_TRACE(testing::Message() << samples << " samples");
        // The screen is made blue first, so that red drawn there by mistake instead of into the
        // target would show up in the last check.
        AddCamera("Screen", Color{0.0f, 0.0f, 1.0f, 1.0f});
        Graphics::RenderFrame(host.scene());

        Camera* cam = AddCamera("OnRequest", Color{0.0f, 0.0f, 0.0f, 0.0f});
        // A disabled camera takes no part in RenderFrame; it draws only when Render is called on
        // it.
        cam->enabled(false);
        AddSquare(4.0f, Unlit(Color{1.0f, 0.0f, 0.0f, 1.0f}));
        RenderTextureRef target = Target(64, samples);
        cam->targetTexture = target;
        cam->Render();
        cam->targetTexture = nullptr;

        const std::vector<Color32> px = target->ReadPixels();
        ASSERT_EQ(px.size(), 64u * 64u);
        // The square is 0.4 * 64 = 25.6 pixels wide, from about 19 to 45. So (32, 32) lies on it,
        // while (2, 2) shows the clear colour with its alpha of 0.
        const Color32 centre = At(px, 64, 32, 32);
        EXPECT_GE(centre.r, 250);
        EXPECT_LE(centre.b, 5);
        EXPECT_GE(centre.a, 250);
        const Color32 corner = At(px, 64, 2, 2);
        EXPECT_EQ(corner.a, 0);
        EXPECT_EQ(corner.r, 0);

        // The screen still shows what the screen camera drew.
        std::vector<std::uint8_t> rgba;
        ASSERT_TRUE(device->ReadPixels(kScreen / 2, kScreen / 2, 1, 1, rgba));
        EXPECT_LE(rgba[0], 5);
        EXPECT_GE(rgba[2], 250);
        // Without this the first round's red square would still be in the scene when the second
        // round draws its blue screen. The list is emptied too, or TearDown would destroy the same
        // objects again.
        for (SceneObject* o : objects) Object::DestroyImmediate(o);
        objects.clear();
        EXPECT_EQ(device->glErrorCount(), 0u);
    }
}

TEST_F(GlRenderTargetTest, MaterialShowsTheRenderedPictureOnTheScreen)
{
    Camera* cam = AddCamera("OnRequest", Color{0.0f, 1.0f, 0.0f, 1.0f});
    cam->enabled(false);
    RenderTextureRef target = Target(16, 1);
    cam->targetTexture = target;
    cam->cullingMask = 0;  // only the green clear
    cam->Render();
    cam->targetTexture = nullptr;

    const MaterialHandle shown = device->CreateMaterial(BuiltinShaders::kUnlitTexture);
    materials.push_back(shown);
    device->SetTexture(shown, Shader::PropertyToID("_MainTex"), target->handle());
    device->SetColor(shown, Shader::PropertyToID("_Color"), Color{1.0f, 1.0f, 1.0f, 1.0f});
    // The square is larger than the 10 units in view and the screen camera clears to black, so
    // green in the middle pixel can only come from the sampled target.
    AddSquare(20.0f, shown);
    AddCamera("Screen", Color{0.0f, 0.0f, 0.0f, 1.0f});
    Graphics::RenderFrame(host.scene());
    std::vector<std::uint8_t> rgba;
    ASSERT_TRUE(device->ReadPixels(kScreen / 2, kScreen / 2, 1, 1, rgba));
    EXPECT_LE(rgba[0], 5);
    EXPECT_GE(rgba[1], 250);
    EXPECT_EQ(device->glErrorCount(), 0u);
}

TEST_F(GlRenderTargetTest, ContentVersionMovesWithEveryWriteOfATextureAndOnlyThen)
{
    TextureDesc desc;
    desc.width = desc.height = 4;
    desc.mipmaps = true;
    const std::vector<std::uint8_t> pixels(4 * 4 * 4, 100);
    const TextureHandle texture = device->CreateTexture(desc, pixels);
    ASSERT_TRUE(texture);
    std::uint64_t last = 0;
    // Tells whether the version differs from the one seen by the previous call, and remembers the
    // new one. `last` is shared by all handles, so after a change of texture one call must be made
    // just to set the starting point.
    auto moved = [&](TextureHandle t) {
        std::uint64_t v = 0;
        EXPECT_TRUE(device->TextureContentVersion(t, v));
        const bool changed = v != last;
        last = v;
        return changed;
    };
    // Result ignored: this only takes the version after creation as the starting point.
    moved(texture);
    // Sampled in a frame, its size asked: nothing written.
    const MaterialHandle shown = device->CreateMaterial(BuiltinShaders::kUnlitTexture);
    materials.push_back(shown);
    device->SetTexture(shown, Shader::PropertyToID("_MainTex"), texture);
    AddSquare(20.0f, shown);
    AddCamera("Screen", Color{0.0f, 0.0f, 0.0f, 1.0f});
    Graphics::RenderFrame(host.scene());
    int w = 0, h = 0;
    device->GetTextureSize(texture, w, h);
    EXPECT_FALSE(moved(texture));
    EXPECT_TRUE(device->UpdateTexture(texture, pixels));
    EXPECT_TRUE(moved(texture));
    // Level 1 of a 4 x 4 texture is 2 x 2, which makes 16 bytes at four per pixel.
    EXPECT_TRUE(device->UpdateTextureLevel(texture, 1, std::vector<std::uint8_t>(2 * 2 * 4, 7)));
    EXPECT_TRUE(moved(texture));
    // Rows 1 and 2 of level 0: two rows of four pixels, 32 bytes.
    EXPECT_TRUE(device->UpdateTextureRows(texture, 0, 1, 2, std::vector<std::uint8_t>(4 * 2 * 4, 9)));
    EXPECT_TRUE(moved(texture));
    EXPECT_TRUE(device->GenerateTextureMipmaps(texture));
    EXPECT_TRUE(moved(texture));
    // Destroying counts as a change as well, and the version can still be asked for with the old
    // handle.
    device->DestroyTexture(texture);
    EXPECT_TRUE(moved(texture));

    // A render target moves when a pass renders into it, not when a frame
    // draws only to the screen.
    Camera* cam = AddCamera("OnRequest", Color{0.0f, 1.0f, 0.0f, 1.0f});
    cam->enabled(false);
    RenderTextureRef target = Target(16, 1);
    cam->targetTexture = target;
    cam->cullingMask = 0;
    cam->Render();
    // Starting point for the new handle, taken after its first pass.
    moved(target->handle());
    // The camera still has its target set but is disabled, so this frame makes no pass into the
    // target.
    Graphics::RenderFrame(host.scene());
    EXPECT_FALSE(moved(target->handle()));
    cam->Render();
    EXPECT_TRUE(moved(target->handle()));
    EXPECT_EQ(device->glErrorCount(), 0u);
}

}  // namespace
}  // namespace Plat
