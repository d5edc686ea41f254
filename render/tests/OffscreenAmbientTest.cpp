// The scene's ambient light on screen: a planet's night side, rendered
// through the offscreen host and the GL device, brightens with it.

#include "render/tests/RenderTestKit.h"

#include "platform/gfx/Camera.h"
#include "platform/gfx/Graphics.h"
#include "platform/gfx/draw/ImageFile.h"
#include "platform/host/Host.h"
#include "platform/host/testing/OffscreenGlTest.h"
#include "platform/host/testing/RenderProbes.h"

#include <cmath>

namespace Caelix::RenderTests {
namespace {

using Plat::Testing::PixelAt;
using Plat::Testing::Rgba;

// Renders one run in which only the ambient light changes, so one point on the planet can be
// compared before and after. The start callback builds the scene, the pixel callback samples that
// point and raises the light between its two samples, and the checks run after the host returns,
// on the values kept in locals.
class OffscreenAmbient : public Plat::Testing::OffscreenGlTest {};

TEST_F(OffscreenAmbient, NightSideOfAPlanetBrightensWithTheSceneAmbientLight)
{
    Plat::Testing::LogCapture log;
    std::optional<RenderScene> world;
    Body* planet = nullptr;
    // The pixel 0.7 of the way to the limb on the night side: four frames
    // without ambient light, then four with a strong one.
    Rgba none{}, bright{};
    int seen = 0;
    Plat::HostOptions o;
    o.width = 160;
    o.height = 120;
    o.mode = Plat::HostMode::Offscreen;
    o.frameCount = 8;
    o.scene = &host.scene();
    o.onStart = [&](Plat::Scene&) {
        world.emplace(host);
        world->sun->enableParticle = false;
        planet = world->Planet("planet", Plat::Vector3(1.2f, 0.0f, 0.0f), 9, MDist(2.0f, 8));
        planet->enableParticle = false;
        world->LookFrom(3.0f, 9);
        world->engine->InitEngine(true);
        // The ambient light is reached through a static accessor, so the dark half sets its own
        // starting value.
        Plat::Graphics::ambientLight() = Plat::Color::black;
    };
    o.onFramePixels = [&](int frame, const Plat::ImageData& pixels) {
        ViewGroup* group = RenderScene::GroupOf(*planet);
        if (!group || !group->camera) return;
        const Plat::Vector3 p = -planet->viewPosition().GetVector(group->space);
        const float r = planet->radius().GetSize(group->space);
        const Plat::Vector3 toSun = (-world->sun->viewPosition().GetVector(group->space) - p).normalized();
        const Plat::Vector3 toCamera = (-p).normalized();
        // Removing the part of toSun along toCamera leaves a unit vector across the view, so with
        // 0.7² + 0.714² = 1 the sampled point lies on the sphere. Here toSun · toCamera is about
        // 0.37, and the point's normal has a dot product of about -0.39 with toSun: visible, yet
        // unlit by the Sun.
        const Plat::Vector3 side = (toSun - toCamera * Plat::Vector3::Dot(toSun, toCamera)).normalized();
        const float k = 0.7f, n = std::sqrt(1.0f - k * k);
        const Plat::Vector3 darkLimb = group->camera->WorldToScreenPoint(p + (side * -k + toCamera * n) * r);
        if (frame == 3) {
            none = PixelAt(pixels, darkLimb);
            ++seen;
            // Set after sampling, so it first shows in frame 4.
            Plat::Graphics::ambientLight() = Plat::Color(10.0f, 10.0f, 10.0f, 1.0f);
        } else if (frame == 7) {
            bright = PixelAt(pixels, darkLimb);
            ++seen;
        }
    };
    o.onStop = [&](Plat::Scene& scene) {
        if (Plat::SceneObject* main = scene.Find("Main")) Plat::Object::DestroyImmediate(main);
    };
    ASSERT_EQ(Plat::Host::Run(o), 0);
    // An early return in the callback leaves a sample at zero, which would pass the darkness check
    // below.
    ASSERT_EQ(seen, 2);
    EXPECT_LT(none.r + none.g + none.b, 15);
    EXPECT_GT(bright.r + bright.g + bright.b, none.r + none.g + none.b + 60);
}

}  // namespace
}  // namespace Caelix::RenderTests
