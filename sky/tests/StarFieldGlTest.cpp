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

#include <cmath>
#include <memory>

namespace Caelix::Stars {
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 180;

struct Rgb {
    int r = 0, g = 0, b = 0;
};

TEST(StarFieldGl, OrionsBrightestStarsShowWhereTheyProjectInTheirColours)
{
    Plat::GlWindow::Options o;
    o.width = kWidth;
    o.height = kHeight;
    o.mode = Plat::HostMode::Offscreen;
    auto window = Plat::GlWindow::Open(o);
    if (!window) GTEST_SKIP() << "No GL 3.3 context can be made on this machine (offscreen EGL)";
    Plat::Testing::TestHost host;
    auto device = Plat::GlDevice::Create();
    ASSERT_NE(device, nullptr);
    Plat::GfxDevice* previous = Plat::GfxDevice::SetCurrent(device.get());
    Plat::Screen::SetResolution(kWidth, kHeight);

    StarsControl stars;
    ASSERT_TRUE(LoadStarsCatalogueFile(CAELIX_STAR_CATALOGUE, stars.data));
    const auto idOfHip = [&](int hip) {
        for (std::size_t i = 0; i < stars.data.starHIPIDs.size(); ++i)
            if (stars.data.starHIPIDs[i] == hip) return static_cast<int>(i);
        return -1;
    };
    const int betelgeuse = idOfHip(27989), rigel = idOfHip(24436), alnilam = idOfHip(26311);
    const int alnitak = idOfHip(26727), mintaka = idOfHip(25930);
    ASSERT_GE(std::min({betelgeuse, rigel, alnilam, alnitak, mintaka}), 0);

    // The camera 1 au from the Sun, looking at the belt's middle star.
    const Plat::Vector3 eye{1.496e-5f, 0.0f, 0.0f};
    const Plat::Vector3 forward = (stars.data.starPositions[static_cast<std::size_t>(alnilam)] - eye).normalized();
    const Plat::Quaternion turn = Plat::Quaternion::LookRotation(forward, Plat::Vector3::up);
    Plat::SceneObject* camObject = Plat::SceneObject::Create("Camera");
    camObject->transform().position(eye);
    camObject->transform().rotation(turn);
    Plat::Camera* camera = camObject->AddComponent<Plat::Camera>();
    camera->fieldOfView(60.0f);
    camera->nearClipPlane(1e-3f);
    camera->farClipPlane(1e6f);
    camera->clearFlags = Plat::CameraClearFlags::SolidColor;
    camera->backgroundColor = Plat::Color{0.0f, 0.0f, 0.0f, 1.0f};

    View::Camera cull{nullptr};
    cull.CheckUpdateResolution(kWidth, kHeight);
    cull.SetFOVAndCenterPoint(60.0f, Plat::Vector2{0.0f, 0.0f});
    StarsControl::CullInput in;
    in.camera = &cull;
    in.viewSpace16 = Plat::Matrix4x4::Rotate(Plat::Quaternion::Inverse(turn)) * Plat::Matrix4x4::Translate(-eye);
    stars.AttachToView(in);
    ASSERT_GT(stars.FinalizeView(1.0f, {}), 100);

    Plat::TextureDesc desc;
    desc.width = desc.height = 256;
    desc.mipmaps = true;
    desc.filter = Plat::FilterMode::Trilinear;
    const Plat::TextureHandle atlas = device->CreateTexture(desc, StarsControl::MakeAtlasPixels(256));
    const Plat::MaterialHandle material = device->CreateMaterial(Plat::BuiltinShaders::kStarSprite);
    device->SetTexture(material, Plat::Shader::PropertyToID("_MainTex"), atlas);
    device->SetColor(material, Plat::Shader::PropertyToID("_TintColor"), Plat::Color{1.0f, 1.0f, 1.0f, 1.0f});
    const Plat::MeshHandle mesh = device->CreateMesh(stars.meshData());
    Plat::Graphics::DrawMesh(mesh, Plat::Matrix4x4::identity, material, 0);
    Plat::Graphics::RenderFrame(host.scene());

    const auto pixelOf = [&](int id, int dx = 0) {
        const Plat::Vector3 s = camera->WorldToScreenPoint(stars.data.starPositions[static_cast<std::size_t>(id)]);
        std::vector<std::uint8_t> px;
        EXPECT_TRUE(device->ReadPixels(static_cast<int>(s.x) + dx, static_cast<int>(s.y), 1, 1, px));
        return Rgb{px[0], px[1], px[2]};
    };
    const Rgb b = pixelOf(betelgeuse);
    const Rgb r = pixelOf(rigel);
    // Red supergiant and blue supergiant.
    EXPECT_GT(b.r, 60);
    EXPECT_GT(b.r, b.b + 30);
    EXPECT_GT(r.b, 60);
    EXPECT_GE(r.b, r.r);
    // The belt (magnitudes 1.7 to 2.2): lit at their places, dark 8 pixels aside.
    for (int id : {alnilam, alnitak, mintaka}) {
        const Rgb p = pixelOf(id);
        const Rgb aside = pixelOf(id, 8);
        EXPECT_GT(p.r + p.g + p.b, 75) << id;
        EXPECT_LT(aside.r + aside.g + aside.b, 30) << id;
    }
    // Away from any bright star the sky stays dark.
    std::vector<std::uint8_t> px;
    ASSERT_TRUE(device->ReadPixels(0, 0, kWidth, kHeight, px));
    long lit = 0;
    for (std::size_t i = 0; i < px.size(); i += 4) lit += (px[i] + px[i + 1] + px[i + 2]) > 30 ? 1 : 0;
    EXPECT_LT(lit, kWidth * kHeight / 10);

    device->DestroyMesh(mesh);
    device->DestroyMaterial(material);
    device->DestroyTexture(atlas);
    Plat::GfxDevice::SetCurrent(previous);
}

}  // namespace
}  // namespace Caelix::Stars
