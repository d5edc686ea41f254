// Body snapshots rendered through the offscreen host and the GL device: the
// picture holds the body's lit disc (Saturn's with its ring), centred, on a
// transparent background.

#include "render/tests/RenderTestKit.h"

#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Layers.h"
#include "platform/gfx/Light.h"
#include "platform/host/Host.h"
#include "platform/host/testing/OffscreenGlTest.h"
#include "render/BodySnapshot.h"
#include "render/ModelPlanetVariants.h"
#include "render/SpaceEffects.h"

#include <cmath>
#include <functional>

namespace Caelix::RenderTests {
namespace {

constexpr int kSize = 64;

class OffscreenSnapshot : public Plat::Testing::OffscreenGlTest {
protected:
    // Runs a few frames of the scene with the body made by `make` shown in a
    // 64 x 64 picture at `scale` (ring framing `rings`), and keeps the
    // picture of the last frame.
    void Snap(const std::function<Body*(RenderScene&)>& make, float scale, float rings)
    {
        Plat::HostOptions o;
        o.width = 160;
        o.height = 120;
        o.mode = Plat::HostMode::Offscreen;
        o.frameCount = 4;
        o.scene = &host.scene();
        o.onStart = [&](Plat::Scene&) {
            world.emplace(host);
            world->sun->enableParticle = false;
            Body* body = make(*world);
            world->LookFrom(2.0f, 11);
            world->engine->InitEngine(true);

            Plat::SceneObject* s = host.CreatePath("Main/Stage");
            s->transform().position({0.0f, -10000.0f, 0.0f});
            auto* stage = s->AddComponent<UI::RenderBodyStage>();
            const int layer = UI::RenderBodyStage::SelectionLayer();
            Plat::SceneObject* c = Plat::SceneObject::Create("StageCamera", s);
            stage->camera = c->AddComponent<Plat::Camera>();
            stage->camera->enabled(false);
            stage->camera->cullingMask = Plat::Layers::Bit(layer);
            stage->camera->fieldOfView(30.0f);
            stage->camera->nearClipPlane(0.1f);
            Plat::SceneObject* l = Plat::SceneObject::Create("StageLight", s);
            stage->light = l->AddComponent<Plat::Light>();
            stage->light->type = Plat::LightType::Directional;
            stage->light->cullingMask = Plat::Layers::Bit(layer);
            stage->renderTexture = Plat::RenderTexture::Make(kSize, kSize, 24);

            image = host.CreatePath("Main/Canvas/Picture")->AddComponent<UI::RenderBodyImage>();
            image->rectSize = {100.0f, 100.0f};
            image->resolution = kSize;
            image->scale = scale;
            image->scaleToMaxRings = rings;
            image->motionType = UI::RenderBodyStage::MotionType::None;
            image->target.SetElement(static_cast<Element*>(body));
        };
        o.onFramePixels = [&](int, const Plat::ImageData&) {
            if (image && image->renderTexture) picture = image->renderTexture->ReadPixels();
        };
        o.onStop = [&](Plat::Scene& scene) {
            image = nullptr;
            if (Plat::SceneObject* main = scene.Find("Main")) Plat::Object::DestroyImmediate(main);
        };
        ASSERT_EQ(Plat::Host::Run(o), 0);
        ASSERT_EQ(picture.size(), static_cast<std::size_t>(kSize * kSize));
    }

    Plat::Color32 At(int x, int y) const { return picture[static_cast<std::size_t>(y * kSize + x)]; }

    // Centroid and count of the opaque pixels, and the farthest of them from
    // the centre.
    void Opaque(double& cx, double& cy, double& count, double& reach) const
    {
        cx = cy = count = reach = 0.0;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                if (At(x, y).a <= 128) continue;
                cx += x + 0.5;
                cy += y + 0.5;
                count += 1.0;
                reach = std::max(reach, std::hypot(x + 0.5 - 32.0, y + 0.5 - 32.0));
            }
        if (count > 0.0) {
            cx /= count;
            cy /= count;
        }
    }

    void ExpectTransparentCorners() const
    {
        for (const auto& [x, y] : {std::pair{1, 1}, std::pair{62, 62}, std::pair{1, 62}, std::pair{62, 1}})
            EXPECT_EQ(At(x, y).a, 0) << x << ", " << y;
    }

    std::optional<RenderScene> world;
    UI::RenderBodyImage* image = nullptr;
    std::vector<Plat::Color32> picture;
};

TEST_F(OffscreenSnapshot, PictureOfAPlanetHoldsItsLitDiscCentredOnATransparentBackground)
{
    Plat::Testing::LogCapture log;
    Snap(
        [](RenderScene& w) {
            Body* planet = w.Planet("mars", Plat::Vector3(1.5f, 0.0f, 0.0f), 11, MDist(3.39f, 6));
            static_cast<ModelPlanetSphere*>(planet->modelPlanet.get())->color = Plat::Color(0.8f, 0.4f, 0.2f, 1.0f);
            return planet;
        },
        0.5f, 0.0f);
    if (HasFatalFailure()) return;
    const Plat::Color32 centre = At(32, 32);
    EXPECT_GT(centre.a, 250);
    EXPECT_GT(centre.r, 60);
    EXPECT_GT(centre.r, centre.b);
    ExpectTransparentCorners();
    EXPECT_EQ(At(32, 60).a, 0);
    EXPECT_EQ(At(4, 32).a, 0);

    // The disc covers half the picture's height: a radius of 16 pixels.
    double cx, cy, n, reach;
    Opaque(cx, cy, n, reach);
    ASSERT_GT(n, 0);
    EXPECT_NEAR(cx, 32.0, 1.0);
    EXPECT_NEAR(cy, 32.0, 1.0);
    EXPECT_NEAR(std::sqrt(n / 3.14159265), 16.0, 1.5);
}

TEST_F(OffscreenSnapshot, PictureOfSaturnFramedToItsRingIsTransparentWithThePlanetCentred)
{
    Plat::Testing::LogCapture log;
    Snap(
        [](RenderScene& w) {
            Body* saturn = w.MakeBody("saturn", &w.sun->sceneObject(), Body::BodyType::Planet, MDist(5.8f, 7));
            saturn->parentTarget().SetElement(static_cast<Element*>(w.sun));
            saturn->position().space(12);
            saturn->position().vector(Plat::Vector3(1.4f, 0.0f, 0.0f));
            auto* model = w.AddModel<ModelSaturn>(*saturn);
            Plat::SceneObject* plane = Plat::SceneObject::Create("RingPlane", &model->sceneObject());
            plane->transform().localRotation(Plat::Quaternion::Euler(-60.0f, 0.0f, 0.0f));
            auto* ring = plane->AddComponent<SpaceRing>();
            ring->innerRadius = 1.3f;
            ring->outerRadius = 2.3f;
            return saturn;
        },
        0.8f, 1.0f);
    if (HasFatalFailure()) return;
    EXPECT_GT(At(32, 32).a, 250);  // the planet at the centre
    ExpectTransparentCorners();
    double cx, cy, n, reach;
    Opaque(cx, cy, n, reach);
    ASSERT_GT(n, 0);
    EXPECT_NEAR(cx, 32.0, 1.5);  // the tilted ring is symmetric left to right
    // The planet's disc (radius 11 pixels) around the centre.
    for (const auto& [x, y] : {std::pair{32, 23}, std::pair{32, 41}, std::pair{23, 32}, std::pair{41, 32}})
        EXPECT_GT(At(x, y).a, 250) << x << ", " << y;
    // The ring's outer edge spans 0.8 of the picture's height: 25.6 pixels
    // from the centre; the planet alone reaches 11.
    EXPECT_GT(reach, 18.0);
    EXPECT_LT(reach, 27.5);
}

}  // namespace
}  // namespace Caelix::RenderTests
