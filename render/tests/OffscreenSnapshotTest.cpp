// A body snapshot rendered through the offscreen host and the GL device: the
// picture holds the planet's lit disc, centred, on a transparent background.

#include "render/tests/RenderTestKit.h"

#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Layers.h"
#include "platform/gfx/Light.h"
#include "platform/host/Host.h"
#include "platform/host/testing/OffscreenGlTest.h"
#include "render/BodySnapshot.h"

#include <cmath>

namespace Caelix::RenderTests {
namespace {

class OffscreenSnapshot : public Plat::Testing::OffscreenGlTest {};

TEST_F(OffscreenSnapshot, PictureOfAPlanetHoldsItsLitDiscCentredOnATransparentBackground)
{
    Plat::Testing::LogCapture log;
    std::optional<RenderScene> world;
    UI::RenderBodyImage* image = nullptr;
    std::vector<Plat::Color32> picture;
    constexpr int kSize = 64;

    Plat::HostOptions o;
    o.width = 160;
    o.height = 120;
    o.mode = Plat::HostMode::Offscreen;
    o.frameCount = 3;
    o.scene = &host.scene();
    o.onStart = [&](Plat::Scene&) {
        world.emplace(host);
        world->sun->enableParticle = false;
        Body* planet = world->Planet("mars", Plat::Vector3(1.5f, 0.0f, 0.0f), 11, MDist(3.39f, 6));
        static_cast<ModelPlanetSphere*>(planet->modelPlanet.get())->color = Plat::Color(0.8f, 0.4f, 0.2f, 1.0f);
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
        image->scale = 0.5f;
        image->motionType = UI::RenderBodyStage::MotionType::None;
        image->target.SetElement(static_cast<Element*>(planet));
    };
    o.onFramePixels = [&](int, const Plat::ImageData&) {
        if (image && image->renderTexture) picture = image->renderTexture->ReadPixels();
    };
    o.onStop = [&](Plat::Scene& scene) {
        if (Plat::SceneObject* main = scene.Find("Main")) Plat::Object::DestroyImmediate(main);
    };
    ASSERT_EQ(Plat::Host::Run(o), 0);
    ASSERT_EQ(picture.size(), static_cast<std::size_t>(kSize * kSize));

    // The disc covers half the picture's height: a radius of 16 pixels.
    const auto at = [&](int x, int y) { return picture[static_cast<std::size_t>(y * kSize + x)]; };
    const Plat::Color32 centre = at(32, 32);
    EXPECT_GT(centre.a, 250);
    EXPECT_GT(centre.r, 60);
    EXPECT_GT(centre.r, centre.b);
    for (const auto& [x, y] : {std::pair{1, 1}, std::pair{62, 62}, std::pair{32, 60}, std::pair{4, 32}})
        EXPECT_EQ(at(x, y).a, 0) << x << ", " << y;

    // Opaque pixels: about a disc of radius 16 around the centre.
    double sx = 0, sy = 0, n = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            if (at(x, y).a > 128) {
                sx += x + 0.5;
                sy += y + 0.5;
                n += 1;
            }
    ASSERT_GT(n, 0);
    EXPECT_NEAR(sx / n, 32.0, 1.0);
    EXPECT_NEAR(sy / n, 32.0, 1.0);
    EXPECT_NEAR(std::sqrt(n / 3.14159265), 16.0, 1.5);
}

}  // namespace
}  // namespace Caelix::RenderTests
