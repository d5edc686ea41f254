// The interior cut-away drawn by the GL device on an offscreen context: seen
// from the side of the cut, a fully opened three-layer body shows its core
// at the centre and the cut faces of its mantle and crust around it, in
// their colours, lit by the cut-away's own front light.

#include "engine/Body.h"
#include "engine/EngineComponents.h"
#include "engine/ModelPlanet.h"
#include "engine/ViewGroup.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Graphics.h"
#include "platform/gfx/Light.h"
#include "platform/gfx/Screen.h"
#include "platform/gfx/gl/GlDevice.h"
#include "platform/host/GlWindow.h"
#include "render/base/CubeSphereSource.h"
#include "testing/TestHost.h"
#include "view_addons/cutaway/PlanetStructureAddon.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Caelix::ViewAddons::PlanetStructure::Tests {
namespace {

using Data = ::Caelix::PlanetStructure;
// Window, screen, pixel read-back and sample positions all use this one size, so the image centre
// is pixel 48 in both directions.
constexpr int kSize = 96;

// Whole ints rather than bytes, so that the failure messages print numbers and not characters.
struct Rgb {
    int r, g, b;
};

TEST(OffscreenCutAway, OpenedBodyShowsItsLayersInTheirColoursAroundTheCore)
{
    // Declared ahead of the window and the device, so it is destroyed after both of them.
    Plat::Testing::TestHost host;
    Plat::GlWindow::Options o;
    o.width = kSize;
    o.height = kSize;
    o.mode = Plat::HostMode::Offscreen;
    std::unique_ptr<Plat::GlWindow> window = Plat::GlWindow::Open(o);
    // The skip leaves the test before the current device is replaced, so there is nothing to put
    // back.
    if (!window) GTEST_SKIP() << "No GL 3.3 context can be made on this machine (offscreen EGL)";
    std::unique_ptr<Plat::GlDevice> device = Plat::GlDevice::Create();
    ASSERT_NE(device, nullptr);
    Plat::GfxDevice* previous = Plat::GfxDevice::SetCurrent(device.get());
    Plat::Screen::SetResolution(kSize, kSize);
    // Lives outside the scene's block, because the colours are judged only after the scene and the
    // device are gone.
    std::vector<Rgb> at;
    {
        RegisterEngineComponents(host.registry());
        Plat::SceneObject* root = Plat::SceneObject::Create("Main");
        Plat::SceneObject::Create("CubeSphereSource", root)->AddComponent<CubeSphereSource>();
        Data* data = Plat::SceneObject::Create("Data", root)->AddComponent<Data>();
        using LT = Data::Layer::Type;
        using MT = Data::Materials::Type;
        const Plat::Color red(1.0f, 0.1f, 0.1f, 1.0f), green(0.1f, 1.0f, 0.1f, 1.0f), blue(0.1f, 0.1f, 1.0f, 1.0f);
        std::vector<Data::Layer> layers;
        // The shares run from the surface inwards and add up to 1: crust from 1.0 to 0.7 radii,
        // mantle from 0.7 to 0.4, core from 0.4 to the centre. The core gets a sphere colour only,
        // as it is seen whole and not as a cut face.
        layers.emplace_back(LT::Crust, 0.3f, MT::Color).SetMaterialVarsCut(blue);
        layers.emplace_back(LT::Mantle, 0.3f, MT::Color).SetMaterialVarsCut(green).SetMaterialVarsSph(green);
        layers.emplace_back(LT::Core, 0.4f, MT::Color).SetMaterialVarsSph(red);
        data->bodyLayers.clear();
        // This name has to match the one passed to GetBodyLayers below, whose result is
        // dereferenced without a check.
        data->bodyLayers.emplace_back("three", std::move(layers));

        Plat::SceneObject* b = Plat::SceneObject::Create("three", root);
        Body* body = b->AddComponent<Body>();
        body->id = "three";
        ModelPlanet* planet = Plat::SceneObject::Create("Model", b)->AddComponent<ModelPlanet>();
        body->modelPlanet = planet;
        ViewGroup* group = Plat::SceneObject::Create("Group", root)->AddComponent<ViewGroup>();
        auto* model = Plat::SceneObject::Create("Structure", root)->AddComponent<PlanetStructureModel>();
        model->SetFromBody(*body, *Data::GetBodyLayers("three"));
        // Only one frame is drawn, so the opening must be finished here and not left to run over
        // time.
        model->TweenStop(true);
        model->UpdateFromPlanetModel(*planet, group);
        // Checked before drawing, so that a hidden model or an unlit cut is reported as such and
        // not as a wrong colour.
        ASSERT_TRUE(model->sceneObject().activeInHierarchy());
        ASSERT_TRUE(model->lightFront->isActiveAndEnabled());

        // The camera on the cut faces' side, 4 radii out, looking at the centre.
        Plat::SceneObject* c = Plat::SceneObject::Create("Camera", root);
        // A unit vector halfway between +x and +z; multiplied by 4 it puts the camera at about
        // (2.83, 0, 2.83).
        const Plat::Vector3 side(0.70710678f, 0.0f, 0.70710678f);
        c->transform().position(side * 4.0f);
        c->transform().rotation(Plat::Quaternion::LookRotation(-side, Plat::Vector3::up));
        Plat::Camera* cam = c->AddComponent<Plat::Camera>();
        // Half of this angle is the 20 degrees in perRadius below; change both together. The view
        // then reaches 4 * tan(20°), about 1.46 radii from the centre, which keeps the sample at
        // 1.3 inside the image.
        cam->fieldOfView(40.0f);
        cam->nearClipPlane(0.1f);
        cam->clearFlags = Plat::CameraClearFlags::SolidColor;
        cam->backgroundColor = Plat::Color(0.0f, 0.0f, 0.0f, 1.0f);
        Plat::Graphics::RenderFrame(host.scene());

        std::vector<std::uint8_t> px;
        ASSERT_TRUE(device->ReadPixels(0, 0, kSize, kSize, px));
        // 1 radius is 33 pixels at this distance; samples straight above the
        // centre, along the body's axis where the two cut faces meet.
        const float perRadius = kSize * 0.5f / (4.0f * std::tan(20.0f * 0.017453293f));
        // The middle of the core, of the mantle (0.4 to 0.7) and of the crust (0.7 to 1.0), then a
        // point outside the body. With 32.97 pixels to a radius the rows are 48, 66, 76 and 91.
        for (float r : {0.0f, 0.55f, 0.85f, 1.3f}) {
            const int y = kSize / 2 + static_cast<int>(std::lround(r * perRadius));
            // Four bytes to a pixel, the alpha left out: row 48, column 48 starts at byte (48 * 96
            // + 48) * 4 = 18624.
            const std::size_t i = (static_cast<std::size_t>(y) * kSize + kSize / 2) * 4;
            at.push_back({px[i], px[i + 1], px[i + 2]});
        }
        EXPECT_EQ(device->glErrorCount(), 0u);
        // The scene is destroyed while the device that drew it is still the current one.
        Plat::Object::DestroyImmediate(root);
    }
    // The former device is made current first, so the current one is never a destroyed device.
    Plat::GfxDevice::SetCurrent(previous);
    device.reset();

    ASSERT_EQ(at.size(), 4u);
    // A channel must lead both others by more than 60, which leaves room for shading but refuses
    // mixed colours: (200, 150, 40) gives '-', since 200 is not above 210.
    const auto dominant = [](const Rgb& c) {
        return c.r > c.g + 60 && c.r > c.b + 60   ? 'r'
               : c.g > c.r + 60 && c.g > c.b + 60 ? 'g'
               : c.b > c.r + 60 && c.b > c.g + 60 ? 'b'
                                                  : '-';
    };
    EXPECT_EQ(dominant(at[0]), 'r') << at[0].r << " " << at[0].g << " " << at[0].b;  // core
    EXPECT_EQ(dominant(at[1]), 'g') << at[1].r << " " << at[1].g << " " << at[1].b;  // mantle's cut
    EXPECT_EQ(dominant(at[2]), 'b') << at[2].r << " " << at[2].g << " " << at[2].b;  // crust's cut
    // The background is black; the small allowance is for the sum of all three channels.
    EXPECT_LT(at[3].r + at[3].g + at[3].b, 20);                                      // beside the body
}

}  // namespace
}  // namespace Caelix::ViewAddons::PlanetStructure::Tests
