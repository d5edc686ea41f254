// The GL device on an offscreen context: shaders, textures, camera passes,
// sorting and bad handles, checked through the pixels it draws.

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/CompactTextureScope.h"
#include "platform/gfx/Graphics.h"
#include "platform/gfx/Layers.h"
#include "platform/gfx/Light.h"
#include "platform/gfx/TextureBlocks.h"
#include "platform/gfx/QualitySettings.h"
#include "platform/gfx/RenderSettings.h"
#include "platform/gfx/Screen.h"
#include "platform/gfx/Shader.h"
#include "platform/gfx/gl/GlDevice.h"
#include "platform/gfx/draw/BuiltinShaders.h"
#include "platform/host/GlWindow.h"
#include "platform/math/Quaternion.h"
#include "testing/LogCapture.h"
#include "testing/TestHost.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

namespace Plat {
namespace {

constexpr int kSize = 64;

struct Rgb {
    int r, g, b;
};

class GlDeviceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GlWindow::Options o;
        o.width = kSize;
        o.height = kSize;
        o.mode = HostMode::Offscreen;
        window = GlWindow::Open(o);
        if (!window) GTEST_SKIP() << "No GL 3.3 context can be made on this machine (offscreen EGL)";
        device = GlDevice::Create();
        ASSERT_NE(device, nullptr);
        previous = GfxDevice::SetCurrent(device.get());
        Screen::SetResolution(kSize, kSize);
    }
    void TearDown() override
    {
        if (!device) return;
        for (MeshHandle m : meshes) device->DestroyMesh(m);
        for (MaterialHandle m : materials) device->DestroyMaterial(m);
        for (TextureHandle t : textures) device->DestroyTexture(t);
        GfxDevice::SetCurrent(previous);
        device.reset();
    }

    // A camera at (0, 0, -5) looking along +z with a 90 degree view: the
    // plane z = 0 shows x, y in [-5, 5] across the picture.
    Camera* AddCamera(const char* name, float depth, CameraClearFlags clear, const Color& background,
                      std::uint32_t mask = Layers::kEverything)
    {
        SceneObject* o = SceneObject::Create(name);
        o->transform().position({0.0f, 0.0f, -5.0f});
        Camera* c = o->AddComponent<Camera>();
        c->fieldOfView(90.0f);
        c->depth(depth);
        c->clearFlags = clear;
        c->backgroundColor = background;
        c->cullingMask = mask;
        return c;
    }

    // A square of side `size` in the plane z, facing the camera (clockwise
    // as seen from -z).
    MeshHandle Square(float size, float z, const Color& color = Color{1.0f, 1.0f, 1.0f, 1.0f})
    {
        const float h = 0.5f * size;
        MeshData d;
        d.vertices = {{-h, -h, z}, {-h, h, z}, {h, -h, z}, {h, h, z}};
        d.uv = {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}};
        d.colors.assign(4, color);
        d.indices = {0, 1, 2, 2, 1, 3};
        const MeshHandle m = device->CreateMesh(d);
        meshes.push_back(m);
        return m;
    }

    MaterialHandle Material(std::string_view shader, const Color& color)
    {
        const MaterialHandle m = device->CreateMaterial(shader);
        device->SetColor(
            m,
            Shader::PropertyToID(shader == BuiltinShaders::kLine || shader == BuiltinShaders::kAdditive ? "_TintColor"
                                                                                                        : "_Color"),
            color);
        materials.push_back(m);
        return m;
    }

    void Render() { Graphics::RenderFrame(host.scene()); }

    Rgb Pixel(int x, int y)
    {
        std::vector<std::uint8_t> px;
        EXPECT_TRUE(device->ReadPixels(x, y, 1, 1, px));
        return {px[0], px[1], px[2]};
    }

    static void ExpectColor(const Rgb& got, const Rgb& want, int tolerance = 3)
    {
        EXPECT_NEAR(got.r, want.r, tolerance);
        EXPECT_NEAR(got.g, want.g, tolerance);
        EXPECT_NEAR(got.b, want.b, tolerance);
    }

    Testing::TestHost host;
    std::unique_ptr<GlWindow> window;
    std::unique_ptr<GlDevice> device;
    GfxDevice* previous = nullptr;
    std::vector<MeshHandle> meshes;
    std::vector<MaterialHandle> materials;
    std::vector<TextureHandle> textures;
};

TEST(GlDevice, RefusesToStartWithoutACurrentContext)
{
    Testing::LogCapture log;
    EXPECT_EQ(GlDevice::Create(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[GL] No current GL context; no device made")) << log.Dump();
}

TEST_F(GlDeviceTest, ShaderThatDoesNotCompileIsLoggedAndDrawsAsUnlitColor)
{
    Testing::LogCapture log;
    const std::string_view vs = "#version 330 core\nvoid main() { gl_Position = vec4(0.0); }\n";
    EXPECT_FALSE(device->AddShader("Broken", vs, "#version 330 core\nout vec4 o; void main() { o = nope; }\n", {}));
    EXPECT_EQ(log.CountContaining("[GL] Shader Broken: fragment stage: "), 1u) << log.Dump();
    EXPECT_FALSE(device->AddShader("BrokenVertex", "#version 330 core\nvoid main() { x; }\n", "", {}));
    EXPECT_EQ(log.CountContaining("[GL] Shader BrokenVertex: vertex stage: "), 1u) << log.Dump();
    EXPECT_FALSE(device->HasShader("Broken"));

    AddCamera("Camera", 0.0f, CameraClearFlags::SolidColor, Color{0.0f, 0.0f, 0.0f, 1.0f});
    const MaterialHandle m = Material("Broken", Color{0.0f, 0.0f, 1.0f, 1.0f});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[GL] Unknown shader \"Broken\"; drawn as Unlit/Color"));
    Graphics::DrawMesh(Square(4.0f, 0.0f), Matrix4x4::identity, m, 0);
    Render();
    ExpectColor(Pixel(32, 32), {0, 0, 255});
}

TEST_F(GlDeviceTest, AddedShaderServesMaterialsMadeForItsName)
{
    AddCamera("Camera", 0.0f, CameraClearFlags::SolidColor, Color{0.0f, 0.0f, 0.0f, 1.0f});
    const MaterialHandle early = Material("Custom/Half", Color{1.0f, 1.0f, 1.0f, 1.0f});
    const std::string_view vs = R"(#version 330 core
layout(location = 0) in vec3 a_Position;
uniform mat4 u_ObjectToWorld; uniform mat4 u_WorldToView; uniform mat4 u_Projection;
void main() { gl_Position = u_Projection * u_WorldToView * u_ObjectToWorld * vec4(a_Position, 1.0); })";
    const std::string_view fs = R"(#version 330 core
uniform float _Level; out vec4 o;
void main() { o = vec4(_Level, 0.5, 0.0, 1.0); })";
    ASSERT_TRUE(device->AddShader("Custom/Half", vs, fs, {}));
    device->SetFloat(early, Shader::PropertyToID("_Level"), 1.0f);
    Graphics::DrawMesh(Square(4.0f, 0.0f), Matrix4x4::identity, early, 0);
    Render();
    ExpectColor(Pixel(32, 32), {255, 128, 0});
}

TEST_F(GlDeviceTest, TextureUploadChecksTheByteCountOfEachFormat)
{
    struct Case {
        TextureFormat format;
        int width, height;
        std::size_t bytes;
        bool accepted;
    };
    const Case cases[] = {
        {TextureFormat::RGBA32, 4, 4, 64, true},
        {TextureFormat::RGBA32, 4, 4, 63, false},
        {TextureFormat::RGB24, 3, 3, 27, true},
        {TextureFormat::RGB24, 3, 3, 36, false},
        {TextureFormat::Alpha8, 5, 1, 5, true},
        {TextureFormat::RGBAFloat, 2, 2, 64, true},
        {TextureFormat::RGBAFloat, 2, 2, 16, false},
        {TextureFormat::RGBA32, 7, 5, 0, true},
        {TextureFormat::RGBA32, 0, 4, 0, false},
        {TextureFormat::RGBA32, 4, -1, 0, false},
        {TextureFormat::RGBA32, TextureDesc::kMaxSize + 1, 1, 0, false},
    };
    Testing::LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << ", " << c.bytes << " bytes");
        TextureDesc desc;
        desc.format = c.format;
        desc.width = c.width;
        desc.height = c.height;
        const std::vector<std::uint8_t> pixels(c.bytes, 7);
        const TextureHandle t = device->CreateTexture(desc, pixels);
        EXPECT_EQ(static_cast<bool>(t), c.accepted);
        int w = -1, h = -1;
        EXPECT_EQ(device->GetTextureSize(t, w, h), c.accepted);
        EXPECT_EQ(w, c.accepted ? c.width : 0);
        EXPECT_EQ(h, c.accepted ? c.height : 0);
        if (!t) continue;
        textures.push_back(t);
        const std::size_t full = static_cast<std::size_t>(c.width * c.height * BytesPerPixel(c.format));
        EXPECT_TRUE(device->UpdateTexture(t, std::vector<std::uint8_t>(full, 1)));
        EXPECT_FALSE(device->UpdateTexture(t, std::vector<std::uint8_t>(full + 1, 1)));
    }
    // Three refused sizes; three refused creations and five refused updates
    // by byte count.
    EXPECT_EQ(log.CountContaining("[GL] Texture size "), 3u) << log.Dump();
    EXPECT_EQ(log.CountContaining("[GL] Texture data of "), 8u) << log.Dump();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[GL] Texture data of 63 bytes; 4 x 4 needs 64"));
}

TEST_F(GlDeviceTest, TextureRowsRunBottomToTopAndOddRowSizesKeepTheirPixels)
{
    AddCamera("Camera", 0.0f, CameraClearFlags::SolidColor, Color{0.0f, 0.0f, 0.0f, 1.0f});
    // 3 x 2 RGB: 9-byte rows. Bottom row red, green, blue; top row white,
    // black, yellow.
    const std::vector<std::uint8_t> pixels = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255, 0, 0, 0, 255, 255, 0};
    TextureDesc desc;
    desc.width = 3;
    desc.height = 2;
    desc.format = TextureFormat::RGB24;
    desc.filter = FilterMode::Point;
    const TextureHandle t = device->CreateTexture(desc, pixels);
    ASSERT_TRUE(t);
    textures.push_back(t);
    const MaterialHandle m = Material(BuiltinShaders::kUnlitTexture, Color{1.0f, 1.0f, 1.0f, 1.0f});
    device->SetTexture(m, Shader::PropertyToID("_MainTex"), t);
    Graphics::DrawMesh(Square(10.0f, 0.0f), Matrix4x4::identity, m, 0);  // fills the picture
    Render();
    const struct {
        int x, y;
        Rgb want;
    } checks[] = {{10, 16, {255, 0, 0}},     {32, 16, {0, 255, 0}}, {53, 16, {0, 0, 255}},
                  {10, 48, {255, 255, 255}}, {32, 48, {0, 0, 0}},   {53, 48, {255, 255, 0}}};
    for (const auto& c : checks) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        ExpectColor(Pixel(c.x, c.y), c.want);
    }
}

TEST_F(GlDeviceTest, LaterCameraWithDepthClearDrawsOnTopOfTheEarlierImage)
{
    const int layerA = Layers::kLayerSpaceFirst;
    const int layerB = Layers::kLayerSpaceFirst + 1;
    AddCamera("Front", 1.0f, CameraClearFlags::Depth, Color{0.0f, 1.0f, 0.0f, 1.0f}, Layers::Bit(layerB));
    AddCamera("Back", 0.0f, CameraClearFlags::SolidColor, Color{0.2f, 0.0f, 0.0f, 1.0f}, Layers::Bit(layerA));
    // The big square is nearer than the small one, but the small one is on
    // the later camera's layer: after its depth clear it shows on top.
    Graphics::DrawMesh(Square(6.0f, -1.0f), Matrix4x4::identity, Material(BuiltinShaders::kUnlitColor, Color{0, 0, 1}),
                       layerA);
    Graphics::DrawMesh(Square(2.0f, 2.0f), Matrix4x4::identity, Material(BuiltinShaders::kUnlitColor, Color{1, 1, 0}),
                       layerB);
    Render();
    ExpectColor(Pixel(2, 2), {51, 0, 0});     // background of the first camera, kept by the second
    ExpectColor(Pixel(16, 32), {0, 0, 255});  // big square
    ExpectColor(Pixel(32, 32), {255, 255, 0});
}

TEST_F(GlDeviceTest, BlendedDrawsComeAfterOpaqueOnesWhateverTheOrderReceived)
{
    AddCamera("Camera", 0.0f, CameraClearFlags::SolidColor, Color{0.0f, 0.0f, 0.0f, 1.0f});
    const MaterialHandle glass = Material(BuiltinShaders::kUnlitTransparent, Color{0.0f, 0.0f, 1.0f, 0.5f});
    const MaterialHandle wall = Material(BuiltinShaders::kUnlitColor, Color{1.0f, 0.0f, 0.0f, 1.0f});
    Graphics::DrawMesh(Square(4.0f, -1.0f), Matrix4x4::identity, glass, 0);  // near, sent first
    Graphics::DrawMesh(Square(8.0f, 1.0f), Matrix4x4::identity, wall, 0);    // far, sent second
    Render();
    ExpectColor(Pixel(32, 32), {128, 0, 128});
    ExpectColor(Pixel(14, 14), {255, 0, 0});
}

TEST_F(GlDeviceTest, BackFacesAreCulledAndAMirroredPlacementKeepsItsFrontFaces)
{
    AddCamera("Camera", 0.0f, CameraClearFlags::SolidColor, Color{0.0f, 0.0f, 0.0f, 1.0f});
    const MaterialHandle m = Material(BuiltinShaders::kUnlitColor, Color{1.0f, 1.0f, 1.0f, 1.0f});
    const MeshHandle square = Square(2.0f, 0.0f);
    const Matrix4x4 left = Matrix4x4::Translate({-2.5f, 0.0f, 0.0f});
    const Matrix4x4 turned =
        Matrix4x4::TRS({0.0f, 0.0f, 0.0f}, Quaternion::Euler(0.0f, 180.0f, 0.0f), {1.0f, 1.0f, 1.0f});
    const Matrix4x4 mirrored = Matrix4x4::TRS({2.5f, 0.0f, 0.0f}, Quaternion::identity, {-1.0f, 1.0f, 1.0f});
    Graphics::DrawMesh(square, left, m, 0);
    Graphics::DrawMesh(square, turned, m, 0);  // shows its back: culled
    Graphics::DrawMesh(square, mirrored, m, 0);
    Render();
    ExpectColor(Pixel(16, 32), {255, 255, 255});
    ExpectColor(Pixel(32, 32), {0, 0, 0});
    ExpectColor(Pixel(48, 32), {255, 255, 255});
}

// The tiled shader takes the main texture's scale and offset; unset, the
// texture lies as it is.
TEST_F(GlDeviceTest, TiledShaderScalesAndShiftsItsTextureByMainTexST)
{
    AddCamera("Camera", 0.0f, CameraClearFlags::SolidColor, Color{0.0f, 0.0f, 0.0f, 1.0f});
    TextureDesc desc;
    desc.width = 2;
    desc.height = 1;
    desc.filter = FilterMode::Point;
    desc.wrap = TextureWrapMode::Repeat;
    const std::array<std::uint8_t, 8> redGreen = {255, 0, 0, 255, 0, 255, 0, 255};
    const TextureHandle tex = device->CreateTexture(desc, redGreen);
    textures.push_back(tex);
    const MaterialHandle m = device->CreateMaterial(BuiltinShaders::kAdditiveTiled);
    materials.push_back(m);
    device->SetColor(m, Shader::PropertyToID("_TintColor"), Color{1.0f, 1.0f, 1.0f, 1.0f});
    device->SetTexture(m, Shader::PropertyToID("_MainTex"), tex);
    const MeshHandle square = Square(8.0f, 0.0f);
    Graphics::DrawMesh(square, Matrix4x4::identity, m, 0);
    Render();
    ExpectColor(Pixel(16, 32), {255, 0, 0});
    ExpectColor(Pixel(48, 32), {0, 255, 0});
    // Shifted by half the texture: the halves swap.
    device->SetVector(m, Shader::PropertyToID("_MainTex_ST"), Vector4(1.0f, 1.0f, 0.5f, 0.0f));
    Graphics::DrawMesh(square, Matrix4x4::identity, m, 0);
    Render();
    ExpectColor(Pixel(16, 32), {0, 255, 0});
    ExpectColor(Pixel(48, 32), {255, 0, 0});
    // Twice the tiling: red, green, red, green across the square.
    device->SetVector(m, Shader::PropertyToID("_MainTex_ST"), Vector4(2.0f, 1.0f, 0.0f, 0.0f));
    Graphics::DrawMesh(square, Matrix4x4::identity, m, 0);
    Render();
    ExpectColor(Pixel(12, 32), {255, 0, 0});
    ExpectColor(Pixel(24, 32), {0, 255, 0});
    EXPECT_EQ(device->glErrorCount(), 0u);
}

TEST_F(GlDeviceTest, DestroyedHandlesAreLoggedAndNotDrawn)
{
    AddCamera("Camera", 0.0f, CameraClearFlags::SolidColor, Color{0.0f, 0.0f, 0.0f, 1.0f});
    const MaterialHandle m = Material(BuiltinShaders::kUnlitTexture, Color{1.0f, 1.0f, 1.0f, 1.0f});
    MeshData d;
    d.vertices = {{0, 0, 0}};
    const MeshHandle gone = device->CreateMesh(d);
    device->DestroyMesh(gone);
    TextureDesc desc;
    desc.width = 1;
    desc.height = 1;
    const std::array<std::uint8_t, 4> red = {255, 0, 0, 255};
    const TextureHandle tex = device->CreateTexture(desc, red);
    device->SetTexture(m, Shader::PropertyToID("_MainTex"), tex);
    device->DestroyTexture(tex);

    Testing::LogCapture log;
    device->DestroyMesh(gone);
    EXPECT_FALSE(device->UpdateMesh(gone, d));
    const MeshHandle square = Square(2.0f, 0.0f);
    Graphics::DrawMesh(gone, Matrix4x4::identity, m, 0);
    Graphics::DrawMesh(square, Matrix4x4::identity, m, 0);
    Render();
    Graphics::DrawMesh(square, Matrix4x4::identity, m, 0);
    Render();
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "[GL] DestroyMesh: unknown or destroyed mesh " + std::to_string(gone.id)));
    EXPECT_EQ(log.CountContaining("[GL] Draw: unknown or destroyed mesh"), 1u);
    EXPECT_EQ(log.CountContaining("uses destroyed texture"), 1u) << log.Dump();
    ExpectColor(Pixel(32, 32), {255, 255, 255});  // white instead of the dead texture

    MeshData bad;
    bad.vertices = {{0, 0, 0}, {1, 0, 0}};
    bad.indices = {0, 2};
    EXPECT_FALSE(device->CreateMesh(bad));
    bad.indices = {0, 1};
    bad.normals = {{0, 0, 1}};
    EXPECT_FALSE(device->CreateMesh(bad));
    EXPECT_EQ(device->glErrorCount(), 0u);
}

}  // namespace
}  // namespace Plat

namespace Plat {
namespace {

TEST_F(GlDeviceTest, MipLevelsWrittenOneByOneAreSampledWithTheMipBias)
{
    AddCamera("Camera", 0.0f, CameraClearFlags::SolidColor, Color{0.0f, 0.0f, 0.0f, 1.0f});
    // 64 x 64 white at level 0; level 1 green and level 2 red, written by
    // hand. Drawn at one texel a pixel, a bias of 1 or 2 picks the level.
    struct Case {
        float bias;
        Rgb want;
    };
    for (const Case c : {Case{0.0f, {255, 255, 255}}, Case{1.0f, {0, 255, 0}}, Case{2.0f, {255, 0, 0}}}) {
        SCOPED_TRACE(c.bias);
        TextureDesc desc;
        desc.width = kSize;
        desc.height = kSize;
        desc.format = TextureFormat::RGB24;
        desc.mipmaps = true;
        desc.filter = FilterMode::Point;
        desc.mipMapBias = c.bias;
        const TextureHandle t = device->CreateTexture(desc, std::vector<std::uint8_t>(kSize * kSize * 3, 255));
        ASSERT_TRUE(t);
        textures.push_back(t);
        std::vector<std::uint8_t> green(32 * 32 * 3, 0), red(16 * 16 * 3, 0);
        for (std::size_t i = 0; i < green.size(); i += 3) green[i + 1] = 255;
        for (std::size_t i = 0; i < red.size(); i += 3) red[i] = 255;
        EXPECT_TRUE(device->UpdateTextureLevel(t, 1, green));
        EXPECT_TRUE(device->UpdateTextureLevel(t, 2, red));
        EXPECT_FALSE(device->UpdateTextureLevel(t, 2, green));  // wrong size for 16 x 16
        EXPECT_FALSE(device->UpdateTextureLevel(t, 7, red));    // past the 1 x 1 level
        const MaterialHandle m = Material(BuiltinShaders::kUnlitTexture, Color{1.0f, 1.0f, 1.0f, 1.0f});
        device->SetTexture(m, Shader::PropertyToID("_MainTex"), t);
        Graphics::DrawMesh(Square(10.0f, 0.0f), Matrix4x4::identity, m, 0);
        Render();
        ExpectColor(Pixel(32, 32), c.want);
    }
    EXPECT_EQ(device->glErrorCount(), 0u);
}

TEST_F(GlDeviceTest, ATextureSentInBandsShowsEveryBandAndItsGeneratedMipLevels)
{
    AddCamera("Camera", 0.0f, CameraClearFlags::SolidColor, Color{0.0f, 0.0f, 0.0f, 1.0f});
    // 64 x 64: the bottom 32 rows red, the top 32 blue, sent as two bands;
    // the 1 x 1 level made from them is the mean of both.
    struct Case {
        float bias;
        Rgb bottom, top;
    };
    for (const Case c : {Case{0.0f, {255, 0, 0}, {0, 0, 255}}, Case{6.0f, {128, 0, 128}, {128, 0, 128}}}) {
        SCOPED_TRACE(c.bias);
        TextureDesc desc;
        desc.width = kSize;
        desc.height = kSize;
        desc.mipmaps = true;
        desc.filter = FilterMode::Point;
        desc.mipMapBias = c.bias;
        const TextureHandle t = device->AllocateTexture(desc);
        ASSERT_TRUE(t);
        textures.push_back(t);
        std::vector<std::uint8_t> red(kSize * 32 * 4, 0), blue(kSize * 32 * 4, 0);
        for (std::size_t i = 0; i < red.size(); i += 4) {
            red[i] = 255;
            red[i + 3] = 255;
            blue[i + 2] = 255;
            blue[i + 3] = 255;
        }
        {
            Testing::LogCapture log;
            EXPECT_FALSE(device->UpdateTextureRows(t, 0, 40, 32, blue));  // past the top row
            EXPECT_FALSE(device->UpdateTextureRows(t, 0, 0, 31, blue));   // bytes of 32 rows
            EXPECT_FALSE(device->UpdateTextureRows(t, 7, 0, 1, blue));    // past the 1 x 1 level
        }
        EXPECT_TRUE(device->UpdateTextureRows(t, 0, 32, 32, blue));
        EXPECT_TRUE(device->UpdateTextureRows(t, 0, 0, 32, red));
        EXPECT_TRUE(device->GenerateTextureMipmaps(t));
        const MaterialHandle m = Material(BuiltinShaders::kUnlitTexture, Color{1.0f, 1.0f, 1.0f, 1.0f});
        device->SetTexture(m, Shader::PropertyToID("_MainTex"), t);
        Graphics::DrawMesh(Square(10.0f, 0.0f), Matrix4x4::identity, m, 0);
        Render();
        ExpectColor(Pixel(32, 16), c.bottom, 4);
        ExpectColor(Pixel(32, 48), c.top, 4);
    }
    EXPECT_EQ(device->glErrorCount(), 0u);
}

// An opaque colour map made in a compact scope is kept in blocks at an eighth of the
// memory of the same map kept whole, and still shows its colours: sent in
// bands of whole blocks, with its mip levels, or made at once. A band that
// cuts a block of 4 rows is refused (logged); a compact map that is not a
// power of two on a side is kept whole.
TEST_F(GlDeviceTest, CompactColourMapsAreKeptInBlocksAndShowTheirColours)
{
    AddCamera("Camera", 0.0f, CameraClearFlags::SolidColor, Color{0.0f, 0.0f, 0.0f, 1.0f});
    // Bottom half orange, top half teal: one colour a block, which blocks keep.
    std::vector<std::uint8_t> pixels(kSize * kSize * 4, 255);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * kSize + static_cast<std::size_t>(x)) * 4];
            p[0] = y < kSize / 2 ? 240 : 20;
            p[1] = y < kSize / 2 ? 120 : 180;
            p[2] = y < kSize / 2 ? 16 : 170;
        }
    }
    const std::size_t rowBytes = kSize * 4;
    TextureDesc desc;
    desc.width = kSize;
    desc.height = kSize;
    desc.mipmaps = true;
    desc.filter = FilterMode::Point;
    const std::size_t before = device->textureBytes();
    const TextureHandle whole = device->CreateTexture(desc, pixels);
    ASSERT_TRUE(whole);
    textures.push_back(whole);
    const std::size_t wholeBytes = device->textureBytes() - before;

    std::optional<CompactTextureScope> compact(std::in_place);
    const TextureHandle banded = device->AllocateTexture(desc);
    ASSERT_TRUE(banded);
    textures.push_back(banded);
    {
        Testing::LogCapture log;
        EXPECT_FALSE(
            device->UpdateTextureRows(banded, 0, 2, 16, std::span(pixels).subspan(2 * rowBytes, 16 * rowBytes)));
        EXPECT_FALSE(device->UpdateTextureRows(banded, 0, 0, 6, std::span(pixels).first(6 * rowBytes)));
        EXPECT_EQ(log.CountContaining("cut its blocks of 4 rows"), 2u);
    }
    for (int row = 0; row < kSize; row += 16)
        EXPECT_TRUE(device->UpdateTextureRows(
            banded, 0, row, 16, std::span(pixels).subspan(static_cast<std::size_t>(row) * rowBytes, 16 * rowBytes)));
    EXPECT_TRUE(device->GenerateTextureMipmaps(banded));
    const std::size_t bandedBytes = device->textureBytes() - before - wholeBytes;
    // An eighth, but for the smallest levels' whole blocks.
    EXPECT_LT(bandedBytes * 7, wholeBytes);

    const TextureHandle atOnce = device->CreateTexture(desc, pixels);
    ASSERT_TRUE(atOnce);
    textures.push_back(atOnce);
    EXPECT_EQ(device->textureBytes() - before - wholeBytes - bandedBytes, bandedBytes);
    compact.reset();
    const std::size_t beforeOutside = device->textureBytes();
    const TextureHandle outside = device->CreateTexture(desc, pixels);
    ASSERT_TRUE(outside);
    textures.push_back(outside);
    EXPECT_EQ(device->textureBytes() - beforeOutside, wholeBytes) << "out of the scope a map is kept whole";
    compact.emplace();

    // Blocks made beforehand (as the loading threads make them) go in bands
    // of whole blocks too; a band that cuts them, or blocks for a texture
    // kept whole, are refused (logged).
    const TextureHandle given = device->AllocateTexture(desc);
    ASSERT_TRUE(given);
    textures.push_back(given);
    {
        const std::size_t blockBytesBefore = device->blockBytesGiven();
        for (int level = 0; level < MipLevelCount(kSize, kSize); ++level) {
            const int side = std::max(1, kSize >> level);
            // Each level the same two halves.
            std::vector<std::uint8_t> rgba(static_cast<std::size_t>(side) * static_cast<std::size_t>(side) * 4, 255);
            for (int y = 0; y < side; ++y) {
                for (int x = 0; x < side; ++x) {
                    std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(side) +
                                             static_cast<std::size_t>(x)) *
                                            4];
                    p[0] = y < side / 2 ? 240 : 20;
                    p[1] = y < side / 2 ? 120 : 180;
                    p[2] = y < side / 2 ? 16 : 170;
                }
            }
            std::vector<std::uint8_t> blocks(TextureBlocks::Bytes(side, side));
            ASSERT_TRUE(TextureBlocks::Encode(rgba, side, side, blocks));
            if (level == 0) {
                Testing::LogCapture log;
                const std::size_t rowOfBlocks = TextureBlocks::Bytes(side, 4);
                EXPECT_FALSE(device->UpdateTextureBlocks(given, 0, 2, 4, std::span(blocks).first(rowOfBlocks)));
                EXPECT_FALSE(device->UpdateTextureBlocks(outside, 0, 0, 4, std::span(blocks).first(rowOfBlocks)));
                EXPECT_EQ(log.CountContaining("[GL] UpdateTextureBlocks"), 2u);
                // In two bands.
                const std::size_t half = blocks.size() / 2;
                EXPECT_TRUE(device->UpdateTextureBlocks(given, 0, 0, side / 2, std::span(blocks).first(half)));
                EXPECT_TRUE(device->UpdateTextureBlocks(given, 0, side / 2, side / 2, std::span(blocks).subspan(half)));
            } else {
                EXPECT_TRUE(device->UpdateTextureBlocks(given, level, 0, side, blocks)) << level;
            }
        }
        EXPECT_EQ(device->textureBytes() - before - wholeBytes - 2 * bandedBytes - wholeBytes, bandedBytes);
        EXPECT_GE(device->blockBytesGiven() - blockBytesBefore, TextureBlocks::Bytes(kSize, kSize));
    }

    TextureDesc odd = desc;
    odd.width = 48;
    odd.height = 48;
    const std::size_t beforeOdd = device->textureBytes();
    const TextureHandle oddMap = device->CreateTexture(odd, std::vector<std::uint8_t>(48 * 48 * 4, 255));
    ASSERT_TRUE(oddMap);
    textures.push_back(oddMap);
    EXPECT_GE(device->textureBytes() - beforeOdd, std::size_t{48 * 48 * 4});
    compact.reset();

    const MaterialHandle m = Material(BuiltinShaders::kUnlitTexture, Color{1.0f, 1.0f, 1.0f, 1.0f});
    for (const TextureHandle t : {whole, banded, atOnce, given}) {
        SCOPED_TRACE(t.id);
        device->SetTexture(m, Shader::PropertyToID("_MainTex"), t);
        Graphics::DrawMesh(Square(10.0f, 0.0f), Matrix4x4::identity, m, 0);
        Render();
        ExpectColor(Pixel(32, 16), {240, 120, 16}, 10);
        ExpectColor(Pixel(32, 48), {20, 180, 170}, 10);
    }
    EXPECT_EQ(device->glErrorCount(), 0u);
}

// A normal map made in a scope for normals is kept in two-channel blocks of
// x and y (a quarter of the memory of the map whole) and reads back its x
// and y (blue 0: the shaders rebuild z); blocks of the colour size are
// refused (logged).
TEST_F(GlDeviceTest, NormalMapsAreKeptInTwoChannelBlocksAndReadBackTheirXAndY)
{
    if (!device->KeepsNormalMapsInBlocks()) GTEST_SKIP() << "the driver keeps no two-channel blocks";
    AddCamera("Camera", 0.0f, CameraClearFlags::SolidColor, Color{0.0f, 0.0f, 0.0f, 1.0f});
    TextureDesc desc;
    desc.width = kSize;
    desc.height = kSize;
    desc.mipmaps = true;
    desc.filter = FilterMode::Point;
    const std::size_t before = device->textureBytes();
    const std::size_t normalBefore = device->normalBlockBytesGiven();
    std::optional<CompactTextureScope> compact(std::in_place, CompactTextureScope::Kind::Normals);
    const TextureHandle given = device->AllocateTexture(desc);
    ASSERT_TRUE(given);
    textures.push_back(given);
    compact.reset();
    for (int level = 0; level < MipLevelCount(kSize, kSize); ++level) {
        const int side = std::max(1, kSize >> level);
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(side) * static_cast<std::size_t>(side) * 4, 255);
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                std::uint8_t* p =
                    &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(side) + static_cast<std::size_t>(x)) *
                          4];
                p[0] = y < side / 2 ? 200 : 60;
                p[1] = y < side / 2 ? 90 : 160;
            }
        }
        std::vector<std::uint8_t> blocks(TextureBlocks::NormalBytes(side, side));
        ASSERT_TRUE(TextureBlocks::EncodeNormals(rgba, side, side, blocks));
        if (level == 0) {
            Testing::LogCapture log;
            EXPECT_FALSE(
                device->UpdateTextureBlocks(given, 0, 0, 4, std::span(blocks).first(TextureBlocks::Bytes(side, 4))));
            EXPECT_EQ(log.CountContaining("[GL] UpdateTextureBlocks"), 1u);
        }
        EXPECT_TRUE(device->UpdateTextureBlocks(given, level, 0, side, blocks)) << level;
    }
    EXPECT_GE(device->normalBlockBytesGiven() - normalBefore, TextureBlocks::NormalBytes(kSize, kSize));
    // A quarter with its levels (the smallest in whole blocks), against a
    // level 0 alone kept whole.
    EXPECT_LT((device->textureBytes() - before) * 2, std::size_t{kSize} * kSize * 4);

    const MaterialHandle m = Material(BuiltinShaders::kUnlitTexture, Color{1.0f, 1.0f, 1.0f, 1.0f});
    device->SetTexture(m, Shader::PropertyToID("_MainTex"), given);
    Graphics::DrawMesh(Square(10.0f, 0.0f), Matrix4x4::identity, m, 0);
    Render();
    ExpectColor(Pixel(32, 16), {200, 90, 0}, 4);
    ExpectColor(Pixel(32, 48), {60, 160, 0}, 4);
    EXPECT_EQ(device->glErrorCount(), 0u);
}

// Offscreen the context is EGL, and storage for textures sent in parts is
// made on the device's own thread: the device says when it is made, rows
// sent before wait for it, and a texture destroyed, or a device closed,
// while its storage is being made goes cleanly.
TEST_F(GlDeviceTest, StorageMadeOnTheDevicesThreadIsWaitedForAndDrawnOnlyOnceMade)
{
    ASSERT_TRUE(device->makesStorageElsewhere());
    AddCamera("Camera", 0.0f, CameraClearFlags::SolidColor, Color{0.0f, 0.0f, 0.0f, 1.0f});
    TextureDesc desc;
    desc.width = kSize;
    desc.height = kSize;
    desc.mipmaps = true;
    desc.filter = FilterMode::Point;
    std::vector<std::uint8_t> green(kSize * kSize * 4, 0);
    for (std::size_t i = 0; i < green.size(); i += 4) {
        green[i + 1] = 255;
        green[i + 3] = 255;
    }
    const MaterialHandle m = Material(BuiltinShaders::kUnlitTexture, Color{1.0f, 1.0f, 1.0f, 1.0f});
    const int mainTex = Shader::PropertyToID("_MainTex");

    // Asked until made, then sent and drawn.
    const TextureHandle asked = device->AllocateTexture(desc);
    ASSERT_TRUE(asked);
    textures.push_back(asked);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!device->TextureStorageReady(asked) && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(device->TextureStorageReady(asked));
    EXPECT_TRUE(device->UpdateTextureRows(asked, 0, 0, kSize, green));
    EXPECT_TRUE(device->GenerateTextureMipmaps(asked));
    device->SetTexture(m, mainTex, asked);
    Graphics::DrawMesh(Square(10.0f, 0.0f), Matrix4x4::identity, m, 0);
    Render();
    ExpectColor(Pixel(32, 32), {0, 255, 0});

    // Sent at once: the rows wait for the storage.
    const TextureHandle sent = device->AllocateTexture(desc);
    ASSERT_TRUE(sent);
    textures.push_back(sent);
    EXPECT_TRUE(device->UpdateTextureRows(sent, 0, 0, kSize, green));
    EXPECT_TRUE(device->TextureStorageReady(sent));

    // Destroyed before anything was sent, many at once.
    for (int i = 0; i < 8; ++i) {
        desc.width = desc.height = 1024;
        const TextureHandle gone = device->AllocateTexture(desc);
        ASSERT_TRUE(gone);
        device->DestroyTexture(gone);
    }

    // A second device closed while its storage is still being made.
    {
        auto second = GlDevice::Create();
        ASSERT_NE(second, nullptr);
        GfxDevice* mine = GfxDevice::SetCurrent(second.get());
        Testing::LogCapture log;
        for (int i = 0; i < 4; ++i) EXPECT_TRUE(second->AllocateTexture(desc));
        GfxDevice::SetCurrent(mine);
        second.reset();
    }
    EXPECT_EQ(device->glErrorCount(), 0u);
}

TEST_F(GlDeviceTest, MovedPositionsAloneRedrawTheMeshWhereTheyNowAre)
{
    AddCamera("Camera", 0.0f, CameraClearFlags::SolidColor, Color{0.0f, 0.0f, 0.0f, 1.0f});
    const MeshHandle mesh = Square(4.0f, 0.0f);
    const MaterialHandle m = Material(BuiltinShaders::kUnlitColor, Color{0.0f, 1.0f, 0.0f, 1.0f});
    // The square moved 3 units right (the picture spans x in [-5, 5]).
    const std::vector<Vector3> moved = {{1, -2, 0}, {1, 2, 0}, {5, -2, 0}, {5, 2, 0}};
    EXPECT_TRUE(device->UpdateMeshVertices(mesh, moved));
    {
        Testing::LogCapture log;
        EXPECT_FALSE(device->UpdateMeshVertices(mesh, std::vector<Vector3>(3)));  // one per vertex
    }
    Graphics::DrawMesh(mesh, Matrix4x4::identity, m, 0);
    Render();
    ExpectColor(Pixel(22, 32), {0, 0, 0});  // where it was
    ExpectColor(Pixel(51, 32), {0, 255, 0});
    ExpectColor(Pixel(51, 20), {0, 255, 0});
    EXPECT_EQ(device->glErrorCount(), 0u);
}

TEST_F(GlDeviceTest, MeshWithTangentsUploadsAndDraws)
{
    AddCamera("Camera", 0.0f, CameraClearFlags::SolidColor, Color{0.0f, 0.0f, 0.0f, 1.0f});
    MeshData d;
    d.vertices = {{-2, -2, 0}, {-2, 2, 0}, {2, -2, 0}, {2, 2, 0}};
    d.indices = {0, 1, 2, 2, 1, 3};
    d.tangents.assign(4, Vector4(1, 0, 0, -1));
    const MeshHandle mesh = device->CreateMesh(d);
    ASSERT_TRUE(mesh);
    meshes.push_back(mesh);
    d.tangents.resize(3);
    EXPECT_FALSE(device->UpdateMesh(mesh, d));  // tangents must match the vertices
    d.tangents.clear();
    EXPECT_TRUE(device->UpdateMesh(mesh, d));  // and may go again
    d.tangents.assign(4, Vector4(0, 1, 0, 1));
    EXPECT_TRUE(device->UpdateMesh(mesh, d));
    Graphics::DrawMesh(mesh, Matrix4x4::identity, Material(BuiltinShaders::kUnlitColor, Color{0, 0, 1, 1}), 0);
    Render();
    ExpectColor(Pixel(32, 32), {0, 0, 255});
    EXPECT_EQ(device->glErrorCount(), 0u);
}

}  // namespace
}  // namespace Plat

namespace Plat {
namespace {

// Points drawn as sprites: each covers a square of its half-size around its
// projected place, shows its own atlas cell and is tinted by its colour.
TEST_F(GlDeviceTest, StarSpritesShowTheirAtlasCellAtTheirSizeAndColour)
{
    AddCamera("Camera", 0.0f, CameraClearFlags::SolidColor, Color{0.0f, 0.0f, 0.0f, 1.0f});
    // A 64 x 64 atlas: cell 0 (bottom-left) opaque white, every other cell empty.
    TextureDesc desc;
    desc.width = 64;
    desc.height = 64;
    desc.filter = FilterMode::Point;
    std::vector<std::uint8_t> px(64 * 64 * 4, 0);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            for (int c = 0; c < 4; ++c) px[static_cast<std::size_t>((y * 64 + x) * 4 + c)] = 255;
    const TextureHandle atlas = device->CreateTexture(desc, px);
    textures.push_back(atlas);
    const MaterialHandle m = Material(BuiltinShaders::kStarSprite, Color{1.0f, 1.0f, 1.0f, 1.0f});
    device->SetTexture(m, Shader::PropertyToID("_MainTex"), atlas);

    MeshData d;
    d.topology = MeshTopology::Points;
    // Half-size 2.5 at depth 5 with a 90 degree view on 64 pixels: 32 pixels across.
    d.vertices = {{-2.5f, 0.0f, 0.0f}, {2.5f, 0.0f, 0.0f}};
    d.uv = {{0.0f, 2.5f}, {3.0f, 2.5f}};
    d.colors = {Color{1.0f, 0.0f, 0.0f, 1.0f}, Color{0.0f, 1.0f, 0.0f, 1.0f}};
    const MeshHandle mesh = device->CreateMesh(d);
    meshes.push_back(mesh);
    Graphics::DrawMesh(mesh, Matrix4x4::identity, m, 0);
    Render();
    ExpectColor(Pixel(16, 32), {255, 0, 0});  // the red star with cell 0
    ExpectColor(Pixel(2, 32), {255, 0, 0});   // still inside its 32-pixel square
    ExpectColor(Pixel(16, 4), {0, 0, 0});     // outside it
    ExpectColor(Pixel(48, 32), {0, 0, 0});    // the green star's cell is empty
}

// A camera that clears only depth draws its additive quad onto black in
// every frame: frame after frame, the quad shows its tint and no more (the
// last frame's picture is not added to).
TEST_F(GlDeviceTest, AdditiveDrawsShowTheirTintInEveryFrameUnderADepthOnlyCamera)
{
    AddCamera("Camera", 0.0f, CameraClearFlags::Depth, Color{0.0f, 0.0f, 0.0f, 1.0f});
    const MaterialHandle m = Material(BuiltinShaders::kAdditive, Color{0.4f, 0.3f, 0.2f, 1.0f});
    const MeshHandle square = Square(4.0f, 0.0f);
    for (int frame = 0; frame < 4; ++frame) {
        SCOPED_TRACE(testing::Message() << "frame " << frame);
        Graphics::DrawMesh(square, Matrix4x4::identity, m, 0);
        Render();
        ExpectColor(Pixel(32, 32), {102, 77, 51});
        ExpectColor(Pixel(2, 2), {0, 0, 0});
    }
}

// A material's cube sampler shows the face its direction falls on: faces
// uploaded one colour each, and a cube map drawn from a longitude-latitude
// map showing that map's region in each direction.
class GlCubemapTest : public GlDeviceTest {
protected:
    // A shader that fills the picture with the cube map seen along _Dir.
    MaterialHandle Probe(TextureHandle cube)
    {
        static constexpr std::string_view vs = R"(#version 330 core
layout(location = 0) in vec3 a_Position;
uniform mat4 u_ObjectToWorld;
uniform mat4 u_WorldToView;
uniform mat4 u_Projection;
void main() { gl_Position = u_Projection * (u_WorldToView * (u_ObjectToWorld * vec4(a_Position, 1.0))); }
)";
        static constexpr std::string_view fs = R"(#version 330 core
uniform samplerCube _Cube;
uniform vec4 _Dir;
out vec4 o_Color;
void main() { o_Color = texture(_Cube, _Dir.xyz); }
)";
        EXPECT_TRUE(device->AddShader("Test/CubeProbe", vs, fs, {}));
        const MaterialHandle m = device->CreateMaterial("Test/CubeProbe");
        materials.push_back(m);
        device->SetTexture(m, Shader::PropertyToID("_Cube"), cube);
        return m;
    }
    Rgb Seen(MaterialHandle probe, const Vector3& d)
    {
        device->SetVector(probe, Shader::PropertyToID("_Dir"), Vector4{d.x, d.y, d.z, 0.0f});
        Graphics::DrawMesh(Square(10.0f, 0.0f), Matrix4x4::identity, probe, 0);
        Render();
        return Pixel(32, 32);
    }
};

TEST_F(GlCubemapTest, EachDirectionShowsTheFaceItFallsOn)
{
    AddCamera("Camera", 0.0f, CameraClearFlags::SolidColor, Color{0.0f, 0.0f, 0.0f, 1.0f});
    const Rgb colours[6] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}, {0, 255, 255}, {255, 0, 255}};
    TextureDesc desc;
    desc.width = 4;
    desc.height = 4;
    desc.format = TextureFormat::RGB24;
    std::vector<std::uint8_t> pixels;
    for (const Rgb& c : colours)
        for (int i = 0; i < 16; ++i)
            pixels.insert(pixels.end(), {static_cast<std::uint8_t>(c.r), static_cast<std::uint8_t>(c.g),
                                         static_cast<std::uint8_t>(c.b)});
    const TextureHandle cube = device->CreateCubemap(desc, pixels);
    ASSERT_TRUE(cube);
    textures.push_back(cube);
    EXPECT_TRUE(device->IsCubemap(cube));
    const MaterialHandle probe = Probe(cube);
    const Vector3 dirs[6] = {{1, 0.2f, 0.1f},  {-1, 0.1f, 0.2f}, {0.2f, 1, 0.1f},
                             {0.1f, -1, 0.2f}, {0.1f, 0.2f, 1},  {0.2f, 0.1f, -1}};
    for (int f = 0; f < 6; ++f) {
        SCOPED_TRACE(f);
        ExpectColor(Seen(probe, dirs[f]), colours[f]);
    }
    // A face written later shows at once; a wrong size is refused.
    std::vector<std::uint8_t> white(4 * 4 * 3, 255);
    EXPECT_TRUE(device->UpdateCubemapFace(cube, 2, white));
    ExpectColor(Seen(probe, dirs[2]), {255, 255, 255});
    Testing::LogCapture log;
    EXPECT_FALSE(device->UpdateCubemapFace(cube, 2, std::vector<std::uint8_t>(5, 0)));
    EXPECT_FALSE(device->UpdateCubemapFace(cube, 6, white));
    EXPECT_FALSE(device->UpdateTexture(cube, white));
    TextureDesc notSquare = desc;
    notSquare.height = 2;
    EXPECT_FALSE(device->CreateCubemap(notSquare, {}));
    // A 2D texture given to the cube sampler draws white, logged.
    const TextureHandle flat = device->CreateTexture(desc, std::vector<std::uint8_t>(4 * 4 * 3, 0));
    textures.push_back(flat);
    device->SetTexture(probe, Shader::PropertyToID("_Cube"), flat);
    ExpectColor(Seen(probe, dirs[0]), {255, 255, 255});
    EXPECT_GE(log.CountContaining("to a cube sampler; drawn white"), 1u) << log.Dump();
}

TEST_F(GlCubemapTest, CubeMapDrawnFromALongitudeLatitudeMapShowsItsRegions)
{
    AddCamera("Camera", 0.0f, CameraClearFlags::SolidColor, Color{0.0f, 0.0f, 0.0f, 1.0f});
    // 4 x 2: four longitude bands, north (top row) and south.
    const Rgb north[4] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
    const Rgb south[4] = {{255, 255, 0}, {0, 255, 255}, {255, 0, 255}, {128, 128, 128}};
    std::vector<std::uint8_t> pixels;
    for (const Rgb* row : {south, north})
        for (int x = 0; x < 4; ++x)
            pixels.insert(pixels.end(), {static_cast<std::uint8_t>(row[x].r), static_cast<std::uint8_t>(row[x].g),
                                         static_cast<std::uint8_t>(row[x].b), 255});
    TextureDesc desc;
    desc.width = 4;
    desc.height = 2;
    desc.filter = FilterMode::Point;
    desc.wrap = TextureWrapMode::Repeat;
    const TextureHandle map = device->CreateTexture(desc, pixels);
    textures.push_back(map);
    const TextureHandle cube = device->CreateCubemapFromEquirect(map, 16);
    ASSERT_TRUE(cube);
    textures.push_back(cube);
    int w = 0;
    int h = 0;
    EXPECT_TRUE(device->GetTextureSize(cube, w, h));
    EXPECT_EQ(w, 16);
    const MaterialHandle probe = Probe(cube);
    // Longitude 45 degrees (toward +z) is u = 0.375, band 1; -135 degrees is
    // u = 0.875, band 3; and so on.
    const struct {
        Vector3 d;
        Rgb want;
    } cases[] = {{{1, 0.5f, 1}, north[1]},
                 {{-1, 0.5f, 1}, north[0]},
                 {{1, -0.5f, -1}, south[2]},
                 {{-1, -0.5f, -1}, south[3]},
                 {{0.3f, 1, 0.9f}, north[1]}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.d.x << " " << c.d.y << " " << c.d.z);
        ExpectColor(Seen(probe, c.d), c.want, 6);
    }
    // The frame after it is drawn as usual: the device's own target and
    // state are back.
    const MaterialHandle red = Material(BuiltinShaders::kUnlitColor, Color{1.0f, 0.0f, 0.0f, 1.0f});
    Graphics::DrawMesh(Square(10.0f, 0.0f), Matrix4x4::identity, red, 0);
    Render();
    ExpectColor(Pixel(5, 60), {255, 0, 0});
    EXPECT_EQ(device->glErrorCount(), 0u);
}

// The quality level caps the point lights that light one draw: three
// lights, one per colour channel, all show at the default level and only
// two at "Very Low".
TEST_F(GlDeviceTest, QualityLevelCapsThePointLightsOfADraw)
{
    AddCamera("Camera", 0.0f, CameraClearFlags::SolidColor, Color{0.0f, 0.0f, 0.0f, 1.0f});
    const Color colours[3] = {{1.0f, 0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 1.0f, 1.0f}};
    for (const Color& c : colours) {
        SceneObject* o = SceneObject::Create("Light");
        o->transform().position({0.0f, 0.0f, -2.0f});
        Light* l = o->AddComponent<Light>();
        l->type = LightType::Point;
        l->color = c;
        l->range = 100.0f;
    }
    const MaterialHandle m = Material(BuiltinShaders::kLitDiffuse, Color{1.0f, 1.0f, 1.0f, 1.0f});
    MeshData d;
    d.vertices = {{-5, -5, 0}, {-5, 5, 0}, {5, -5, 0}, {5, 5, 0}};
    d.normals.assign(4, Vector3{0.0f, 0.0f, -1.0f});
    d.indices = {0, 1, 2, 2, 1, 3};
    const MeshHandle square = device->CreateMesh(d);
    meshes.push_back(square);
    auto litChannels = [&] {
        Graphics::DrawMesh(square, Matrix4x4::identity, m, 0);
        Render();
        const Rgb p = Pixel(32, 32);
        return (p.r > 100 ? 1 : 0) + (p.g > 100 ? 1 : 0) + (p.b > 100 ? 1 : 0);
    };
    EXPECT_EQ(litChannels(), 3);
    QualitySettings::SetQualityLevel(0);
    EXPECT_EQ(litChannels(), 2);
    QualitySettings::SetQualityLevel(QualitySettings::kDefaultLevel);
    EXPECT_EQ(litChannels(), 3);
}

// A directional light with shadows casts the shadow of a small square onto
// a large one behind it (both Lit/Diffuse): lit beside the shadow, dark in
// it; no shadow beyond the render settings' shadow distance, from a light
// without shadows, or at a quality level without shadows.
TEST_F(GlDeviceTest, DirectionalLightCastsShadowsOnLitSurfacesWithinTheShadowDistance)
{
    RenderSettings::Reset();
    AddCamera("Camera", 0.0f, CameraClearFlags::SolidColor, Color{0.0f, 0.0f, 0.0f, 1.0f});
    SceneObject* o = SceneObject::Create("Sun");
    Light* sun = o->AddComponent<Light>();
    sun->type = LightType::Directional;
    sun->shadows = LightShadows::Hard;
    // Shining toward +x and +z: the shadow falls 1 unit to the right on the far square.
    o->transform().rotation(Quaternion::LookRotation(Vector3(1.0f, 0.0f, 1.0f).normalized()));
    const MaterialHandle m = Material(BuiltinShaders::kLitDiffuse, Color{1.0f, 1.0f, 1.0f, 1.0f});
    auto square = [&](float size, float z) {
        const float h = 0.5f * size;
        MeshData d;
        d.vertices = {{-h, -h, z}, {-h, h, z}, {h, -h, z}, {h, h, z}};
        d.normals.assign(4, Vector3{0.0f, 0.0f, -1.0f});
        d.indices = {0, 1, 2, 2, 1, 3};
        const MeshHandle mesh = device->CreateMesh(d);
        meshes.push_back(mesh);
        return mesh;
    };
    const MeshHandle ground = square(10.0f, 0.0f);
    const MeshHandle blocker = square(2.0f, -1.0f);
    // Pixel 42 of 64 is x = 1.56 on the far square: in the shadow, right of
    // the blocker as seen from the camera; pixel 13 is x = -3, lit.
    auto shot = [&] {
        Graphics::DrawMesh(ground, Matrix4x4::identity, m, 0);
        Graphics::DrawMesh(blocker, Matrix4x4::identity, m, 0);
        Render();
        return std::array<int, 2>{Pixel(42, 32).r, Pixel(13, 32).r};
    };
    const auto shadowed = shot();
    EXPECT_GT(shadowed[1], 120);
    EXPECT_LT(shadowed[0], 30);

    RenderSettings::shadowDistance() = 2.0f;  // the far square lies beyond it
    EXPECT_GT(shot()[0], 120);
    RenderSettings::shadowDistance() = 150.0f;
    EXPECT_LT(shot()[0], 30);
    sun->shadows = LightShadows::None;
    EXPECT_GT(shot()[0], 120);
    sun->shadows = LightShadows::Hard;
    QualitySettings::SetQualityLevel(0);
    EXPECT_GT(shot()[0], 120);
    QualitySettings::SetQualityLevel(QualitySettings::kDefaultLevel);
    EXPECT_LT(shot()[0], 30);
    EXPECT_EQ(device->glErrorCount(), 0u);
    RenderSettings::Reset();
}

// With the side-by-side display on, the one shadow map of a camera's first
// eye serves its second eye too: the shadow falls in both halves, and each
// half is lit there without the shadows.
TEST_F(GlDeviceTest, BothEyesOfAStereoCameraShowItsShadow)
{
    RenderSettings::Reset();
    AddCamera("Camera", 0.0f, CameraClearFlags::SolidColor, Color{0.0f, 0.0f, 0.0f, 1.0f});
    SceneObject* o = SceneObject::Create("Sun");
    Light* sun = o->AddComponent<Light>();
    sun->type = LightType::Directional;
    sun->shadows = LightShadows::Hard;
    o->transform().rotation(Quaternion::LookRotation(Vector3(1.0f, 0.0f, 1.0f).normalized()));
    const MaterialHandle m = Material(BuiltinShaders::kLitDiffuse, Color{1.0f, 1.0f, 1.0f, 1.0f});
    auto square = [&](float size, float z) {
        const float h = 0.5f * size;
        MeshData d;
        d.vertices = {{-h, -h, z}, {-h, h, z}, {h, -h, z}, {h, h, z}};
        d.normals.assign(4, Vector3{0.0f, 0.0f, -1.0f});
        d.indices = {0, 1, 2, 2, 1, 3};
        const MeshHandle mesh = device->CreateMesh(d);
        meshes.push_back(mesh);
        return mesh;
    };
    const MeshHandle ground = square(10.0f, 0.0f);
    const MeshHandle blocker = square(2.0f, -1.0f);
    Graphics::stereo().on = true;
    // Each eye is half the frame wide at the same height: x = 1.56 on the
    // far square, in the shadow, lies 10 pixels right of each half's centre.
    auto shot = [&] {
        Graphics::DrawMesh(ground, Matrix4x4::identity, m, 0);
        Graphics::DrawMesh(blocker, Matrix4x4::identity, m, 0);
        Render();
        return std::array<int, 2>{Pixel(kSize / 4 + 10, 32).r, Pixel(3 * kSize / 4 + 10, 32).r};
    };
    const auto shadowed = shot();
    sun->shadows = LightShadows::None;
    const auto lit = shot();
    Graphics::stereo().on = false;
    EXPECT_LT(shadowed[0], 30) << "left eye";
    EXPECT_LT(shadowed[1], 30) << "right eye";
    EXPECT_GT(lit[0], 120) << "left eye";
    EXPECT_GT(lit[1], 120) << "right eye";
    EXPECT_EQ(device->glErrorCount(), 0u);
    RenderSettings::Reset();
}

}  // namespace
}  // namespace Plat
