// The star field drawn by the GL backend on an offscreen context: looking at
// Orion from the Earth's orbit, the brightest stars are bright where their
// catalogue positions project, in their colours.

#include "engine/ViewCamera.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Graphics.h"
#include "platform/gfx/Screen.h"
#include "platform/gfx/Shader.h"
#include "platform/gfx/gl/GlDevice.h"
#include "platform/gfx/draw/BuiltinShaders.h"
#include "platform/host/GlWindow.h"
#include "sky/StarsCatalogueFile.h"
#include "sky/StarsControl.h"
#include "testing/TestHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

namespace Caelix::Stars {
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 180;

struct Rgb {
    int r = 0, g = 0, b = 0;
};

// An offscreen context, the built catalogue and the sprite material; Render
// culls, fills and draws the field from an eye looking along a direction.
class StarFieldGl : public ::testing::Test {
protected:
    void SetUp() override
    {
        Plat::GlWindow::Options o;
        o.width = kWidth;
        o.height = kHeight;
        o.mode = Plat::HostMode::Offscreen;
        window = Plat::GlWindow::Open(o);
        if (!window) GTEST_SKIP() << "No GL 3.3 context can be made on this machine (offscreen EGL)";
        host = std::make_unique<Plat::Testing::TestHost>();
        device = Plat::GlDevice::Create();
        ASSERT_NE(device, nullptr);
        previous = Plat::GfxDevice::SetCurrent(device.get());
        Plat::Screen::SetResolution(kWidth, kHeight);
        ASSERT_TRUE(LoadStarsCatalogueFile(CAELIX_STAR_CATALOGUE, stars.data));
        Plat::TextureDesc desc;
        desc.width = desc.height = 256;
        desc.mipmaps = true;
        desc.filter = Plat::FilterMode::Trilinear;
        atlas = device->CreateTexture(desc, StarsControl::MakeAtlasPixels(256));
        material = device->CreateMaterial(Plat::BuiltinShaders::kStarSprite);
        device->SetTexture(material, Plat::Shader::PropertyToID("_MainTex"), atlas);
        device->SetColor(material, Plat::Shader::PropertyToID("_TintColor"), Plat::Color{1.0f, 1.0f, 1.0f, 1.0f});
    }
    void TearDown() override
    {
        if (!device) return;
        device->DestroyMesh(mesh);
        device->DestroyMaterial(material);
        device->DestroyTexture(atlas);
        Plat::GfxDevice::SetCurrent(previous);
    }
    int IdOfHip(int hip) const
    {
        for (std::size_t i = 0; i < stars.data.starHIPIDs.size(); ++i)
            if (stars.data.starHIPIDs[i] == hip) return static_cast<int>(i);
        return -1;
    }
    // Draws the field (of `stars` unless another is given) and returns the
    // number of sprites drawn.
    int Render(const Plat::Vector3& eye, const Plat::Vector3& forward, float fov = 60.0f)
    {
        return Render(stars, eye, forward, fov);
    }
    int Render(StarsControl& field, const Plat::Vector3& eye, const Plat::Vector3& forward, float fov = 60.0f)
    {
        const Plat::Quaternion turn = Plat::Quaternion::LookRotation(forward.normalized(), Plat::Vector3::up);
        if (!camera) camera = Plat::SceneObject::Create("Camera")->AddComponent<Plat::Camera>();
        camera->transform().position(eye);
        camera->transform().rotation(turn);
        camera->fieldOfView(fov);
        camera->nearClipPlane(1e-3f);
        camera->farClipPlane(1e6f);
        camera->clearFlags = Plat::CameraClearFlags::SolidColor;
        camera->backgroundColor = Plat::Color{0.0f, 0.0f, 0.0f, 1.0f};

        View::Camera cull{nullptr};
        cull.CheckUpdateResolution(kWidth, kHeight);
        cull.SetFOVAndCenterPoint(fov, Plat::Vector2{0.0f, 0.0f});
        StarsControl::CullInput in;
        in.camera = &cull;
        in.viewSpace16 = Plat::Matrix4x4::Rotate(Plat::Quaternion::Inverse(turn)) * Plat::Matrix4x4::Translate(-eye);
        field.AttachToView(in);
        StarsControl::FillInput fill;
        fill.fieldOfView = fov;
        const int drawn = field.FinalizeView(1.0f, fill);
        device->DestroyMesh(mesh);
        mesh = device->CreateMesh(field.meshData());
        Plat::Graphics::DrawMesh(mesh, Plat::Matrix4x4::identity, material, 0);
        Plat::Graphics::RenderFrame(host->scene());
        return drawn;
    }
    // The sum of every channel within r pixels of the star's place.
    long EnergyNear(int id, int r)
    {
        long sum = 0;
        for (int dy = -r; dy <= r; ++dy) {
            for (int dx = -r; dx <= r; ++dx) {
                const Rgb p = PixelOf(id, dx, dy);
                sum += p.r + p.g + p.b;
            }
        }
        return sum;
    }
    // The brightest pixel within r pixels of the star's place.
    Rgb BrightestNear(int id, int r)
    {
        Rgb best;
        for (int dy = -r; dy <= r; ++dy) {
            for (int dx = -r; dx <= r; ++dx) {
                const Rgb p = PixelOf(id, dx, dy);
                if (p.r + p.g + p.b > best.r + best.g + best.b) best = p;
            }
        }
        return best;
    }
    Rgb PixelOf(int id, int dx = 0, int dy = 0)
    {
        const Plat::Vector3 s = camera->WorldToScreenPoint(stars.data.starPositions[static_cast<std::size_t>(id)]);
        std::vector<std::uint8_t> px;
        EXPECT_TRUE(device->ReadPixels(static_cast<int>(s.x) + dx, static_cast<int>(s.y) + dy, 1, 1, px));
        return px.size() >= 3 ? Rgb{px[0], px[1], px[2]} : Rgb{};
    }
    // Pixels brighter than the threshold (sum of the three channels).
    long LitPixels(int threshold)
    {
        std::vector<std::uint8_t> px;
        EXPECT_TRUE(device->ReadPixels(0, 0, kWidth, kHeight, px));
        long lit = 0;
        for (std::size_t i = 0; i + 2 < px.size(); i += 4) lit += (px[i] + px[i + 1] + px[i + 2]) > threshold ? 1 : 0;
        return lit;
    }

    std::unique_ptr<Plat::GlWindow> window;
    std::unique_ptr<Plat::Testing::TestHost> host;
    std::unique_ptr<Plat::GlDevice> device;
    Plat::GfxDevice* previous = nullptr;
    StarsControl stars;
    Plat::TextureHandle atlas;
    Plat::MaterialHandle material;
    Plat::MeshHandle mesh;
    Plat::Camera* camera = nullptr;
};

TEST_F(StarFieldGl, OrionsBrightestStarsShowWhereTheyProjectInTheirColours)
{
    const int betelgeuse = IdOfHip(27989), rigel = IdOfHip(24436), alnilam = IdOfHip(26311);
    const int alnitak = IdOfHip(26727), mintaka = IdOfHip(25930);
    ASSERT_GE(std::min({betelgeuse, rigel, alnilam, alnitak, mintaka}), 0);
    // The camera 1 au from the Sun, looking at the belt's middle star.
    const Plat::Vector3 eye{1.496e-5f, 0.0f, 0.0f};
    ASSERT_GT(Render(eye, stars.data.starPositions[static_cast<std::size_t>(alnilam)] - eye), 100);

    const Rgb b = PixelOf(betelgeuse);
    const Rgb r = PixelOf(rigel);
    // Red supergiant and blue supergiant.
    EXPECT_GT(b.r, 60);
    EXPECT_GT(b.r, b.b + 30);
    EXPECT_GT(r.b, 60);
    EXPECT_GE(r.b, r.r);
    // The belt (magnitudes 1.7 to 2.2): lit at their places, dark 8 pixels
    // aside. The belt lies in a field of faint stars, one of which may cover
    // any single point aside (a sub-pixel change of the view moves them), so
    // the dimmest of the four points aside is read: a star's own spread
    // would light all four.
    for (int id : {alnilam, alnitak, mintaka}) {
        const Rgb p = PixelOf(id);
        int aside = 255 * 3;
        for (const auto& [dx, dy] : {std::pair{8, 0}, std::pair{-8, 0}, std::pair{0, 8}, std::pair{0, -8}}) {
            const Rgb q = PixelOf(id, dx, dy);
            aside = std::min(aside, q.r + q.g + q.b);
        }
        EXPECT_GT(p.r + p.g + p.b, 75) << id;
        EXPECT_LT(aside, 30) << id;
    }
    // Away from any bright star the sky stays dark.
    EXPECT_LT(LitPixels(30), kWidth * kHeight / 10);
}

TEST_F(StarFieldGl, FromFiftyLightYearsTheSunIsAFaintStarAmongOthers)
{
    // 50 light years out in the ecliptic plane, looking back at the Sun
    // with a 20-degree field of view.
    const float fiftyLy = 50.0f * 0.94607305f;
    const Plat::Vector3 eye{0.0f, 0.0f, fiftyLy};
    constexpr float fov = 20.0f;
    // The same sky without the Sun (made too faint to be drawn) first.
    StarsControl withoutSun;
    ASSERT_TRUE(LoadStarsCatalogueFile(CAELIX_STAR_CATALOGUE, withoutSun.data));
    withoutSun.data.starAbsMags[0] = 40.0f;
    ASSERT_GT(Render(withoutSun, eye, -eye, fov), 20);
    const Rgb none = BrightestNear(0, 1);
    const long noneEnergy = EnergyNear(0, 2);
    ASSERT_GT(Render(eye, -eye, fov), 20);
    const Rgb sun = BrightestNear(0, 1);
    const long sunEnergy = EnergyNear(0, 2);
    const int sunSum = sun.r + sun.g + sun.b;
    // At magnitude 5.8 the Sun adds a faint, small sprite at its place.
    EXPECT_GT(sunSum, none.r + none.g + none.b + 60);
    EXPECT_GT(sunEnergy, noneEnergy + 400);
    EXPECT_LT(sunSum, 3 * 150);
    // Yellowish white (B-V 0.65), not blue.
    EXPECT_GE(sun.r, sun.b);
    // Many stars share the frame, a good number of them brighter.
    long brighter = 0;
    std::vector<std::uint8_t> px;
    ASSERT_TRUE(device->ReadPixels(0, 0, kWidth, kHeight, px));
    for (std::size_t i = 0; i + 2 < px.size(); i += 4) brighter += (px[i] + px[i + 1] + px[i + 2]) > sunSum ? 1 : 0;
    EXPECT_GT(brighter, 20);
    EXPECT_GT(LitPixels(30), 100);
}

}  // namespace
}  // namespace Caelix::Stars
