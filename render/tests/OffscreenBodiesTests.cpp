// A frame of the Sun and one planet rendered through the offscreen host and
// the GL device, checked pixel by pixel with a tolerance.

#include "render/tests/RenderTestKit.h"

#include "platform/gfx/Camera.h"
#include "platform/gfx/gl/draw/ImageFile.h"
#include "platform/host/Host.h"
#include "platform/host/testing/OffscreenGlTest.h"
#include "platform/host/testing/RenderProbes.h"

#include <cmath>

namespace Caelix::RenderTests {
namespace {

using Plat::Testing::PixelAt;
using Plat::Testing::Rgba;

class OffscreenBodies : public Plat::Testing::OffscreenGlTest {};

TEST_F(OffscreenBodies, SunIsBrightAtTheCentreAndThePlanetDiscLitOnItsSunSide)
{
    Plat::Testing::LogCapture log;

    std::optional<RenderScene> world;
    Body* planet = nullptr;
    Plat::ImageData image;
    // Taken from the last frame, before the scene goes.
    Plat::Vector3 centre, litLimb, darkLimb, planetCentre;
    bool placed = false;

    Plat::HostOptions o;
    o.width = 160;
    o.height = 120;
    o.mode = Plat::HostMode::Offscreen;
    o.frameCount = 4;
    o.scene = &host.scene();
    o.onStart = [&](Plat::Scene&) {
        world.emplace(host);
        world->sun->enableParticle = false;
        // 2e8 m radius, 1.2e9 m from the Sun along +x; camera 3e9 m away on -z.
        planet = world->Planet("planet", Plat::Vector3(1.2f, 0.0f, 0.0f), 9, MDist(2.0f, 8));
        planet->enableParticle = false;
        world->LookFrom(3.0f, 9);
        world->engine->InitEngine(true);
    };
    o.onFramePixels = [&](int, const Plat::ImageData& pixels) {
        image = pixels;
        ViewGroup* sunGroup = RenderScene::GroupOf(*world->sun);
        ViewGroup* group = RenderScene::GroupOf(*planet);
        if (!sunGroup || !group || !sunGroup->camera || !group->camera) return;
        const Plat::Vector3 s = -world->sun->viewPosition().GetVector(sunGroup->space);
        centre = sunGroup->camera->WorldToScreenPoint(s);
        const Plat::Vector3 p = -planet->viewPosition().GetVector(group->space);
        const float r = planet->radius().GetSize(group->space);
        const Plat::Vector3 toSun = (-world->sun->viewPosition().GetVector(group->space) - p).normalized();
        const Plat::Vector3 toCamera = (-p).normalized();
        // Points on the visible face, 0.7 of the way to the limb towards and
        // away from the Sun.
        const Plat::Vector3 side = (toSun - toCamera * Plat::Vector3::Dot(toSun, toCamera)).normalized();
        const float k = 0.7f, n = std::sqrt(1.0f - k * k);
        planetCentre = group->camera->WorldToScreenPoint(p);
        litLimb = group->camera->WorldToScreenPoint(p + (side * k + toCamera * n) * r);
        darkLimb = group->camera->WorldToScreenPoint(p + (side * -k + toCamera * n) * r);
        placed = true;
    };
    o.onStop = [&](Plat::Scene& scene) {
        if (Plat::SceneObject* main = scene.Find("Main")) Plat::Object::DestroyImmediate(main);
    };
    ASSERT_EQ(Plat::Host::Run(o), 0);
    ASSERT_TRUE(placed);
    ASSERT_EQ(image.width, 160);

    // The Sun sits at the centre of the view and is drawn in its own colour.
    EXPECT_NEAR(centre.x, 80.0f, 1.0f);
    EXPECT_NEAR(centre.y, 60.0f, 1.0f);
    const Rgba sun = PixelAt(image, centre);
    EXPECT_GT(sun.r, 230);
    EXPECT_GT(sun.g, 210);
    // The planet is right of the Sun; its Sun side is lit, the far side not.
    EXPECT_GT(planetCentre.x, centre.x + 20.0f);
    const Rgba lit = PixelAt(image, litLimb);
    const Rgba dark = PixelAt(image, darkLimb);
    EXPECT_GT(lit.b, 60) << "lit side at " << litLimb.x << "," << litLimb.y;
    EXPECT_GT(lit.b, dark.b + 40);
    EXPECT_LT(dark.r, 40);
    // Beyond the planet, away from the Sun, is empty space.
    const Rgba beyond = PixelAt(image, planetCentre + Plat::Vector3(25.0f, 0.0f, 0.0f));
    EXPECT_LT(beyond.r + beyond.g + beyond.b, 30);
}

}  // namespace
}  // namespace Caelix::RenderTests
