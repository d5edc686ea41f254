// Frames of single bodies with their space effects rendered through the
// offscreen host and the GL device, checked pixel by pixel: Saturn's ring
// lit toward the Sun and darkened in the planet's shadow, the Sun's corona
// around its disc, and a distant planet as a quad of its colour.

#include "render/tests/RenderTestKit.h"

#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/host/Host.h"
#include "platform/host/testing/OffscreenGlTest.h"
#include "platform/host/testing/RenderProbes.h"
#include "render/BodyPalette.h"
#include "render/ModelPlanetVariants.h"
#include "render/SpaceEffects.h"
#include "platform/gfx/MeshRenderer.h"
#include "startup/content/ContentTexture.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace Caelix::RenderTests {
namespace {

using Plat::Testing::PixelAt;
using Plat::Testing::Rgba;

class OffscreenEffects : public Plat::Testing::OffscreenGlTest {
protected:
    // Runs `frames` frames of a 160 x 120 view built by `build`; `probe`
    // reads the last frame while the scene stands.
    void Render(const std::function<void(RenderScene&)>& build, const std::function<void(RenderScene&)>& probe,
                int frames = 4)
    {
        Plat::HostOptions o;
        o.width = 160;
        o.height = 120;
        o.mode = Plat::HostMode::Offscreen;
        o.frameCount = frames;
        o.scene = &host.scene();
        o.onStart = [&](Plat::Scene&) {
            world.emplace(host);
            world->sun->enableParticle = false;
            build(*world);
            world->engine->InitEngine(true);
        };
        o.onFramePixels = [&](int, const Plat::ImageData& pixels) {
            image = pixels;
            probe(*world);
        };
        o.onStop = [&](Plat::Scene& scene) {
            if (Plat::SceneObject* main = scene.Find("Main")) Plat::Object::DestroyImmediate(main);
        };
        ASSERT_EQ(Plat::Host::Run(o), 0);
        ASSERT_EQ(image.width, 160);
    }

    static int Sum(const Rgba& c) { return c.r + c.g + c.b; }

    std::optional<RenderScene> world;
    Plat::ImageData image;
};

TEST_F(OffscreenEffects, SaturnsRingIsLitTowardTheSunAndShadowedBehindThePlanet)
{
    Body* saturn = nullptr;
    Plat::Vector3 centre, sunSide, shadowSide;
    bool placed = false;
    Render(
        [&](RenderScene& w) {
            // 2e8 m radius, 1.2e9 m from the Sun along +x; camera 1.2e9 m away.
            saturn = w.MakeBody("saturn", &w.sun->sceneObject(), Body::BodyType::Planet, MDist(2.0f, 8));
            saturn->parentTarget().SetElement(static_cast<Element*>(w.sun));
            saturn->position().space(9);
            saturn->position().vector(Plat::Vector3(1.2f, 0.0f, 0.0f));
            saturn->enableParticle = false;
            auto* model = w.AddModel<ModelSaturn>(*saturn);
            // The ring on a child plane tilted toward the camera.
            Plat::SceneObject* plane = Plat::SceneObject::Create("RingPlane", &model->sceneObject());
            plane->transform().localRotation(Plat::Quaternion::Euler(-60.0f, 0.0f, 0.0f));
            auto* ring = plane->AddComponent<SpaceRing>();
            ring->innerRadius = 1.3f;
            ring->outerRadius = 2.3f;
            model->sceneObject().AddComponent<SpaceRingShadow>();
            model->sceneObject().AddComponent<SpaceSphereShadow>();
            model->sceneObject().AddComponent<SpaceShadowLayer>();
            w.view->target().focus().SetElement(saturn);
            w.LookFrom(1.2f, 9);
        },
        [&](RenderScene&) {
            ViewGroup* group = RenderScene::GroupOf(*saturn);
            if (!group || !group->camera) return;
            const Plat::Vector3 p = -saturn->viewPosition().GetVector(group->space);
            const float r = saturn->radius().GetSize(group->space);
            centre = group->camera->WorldToScreenPoint(p);
            // Ring points 1.8 radii out along x: toward the Sun (-x) and away.
            sunSide = group->camera->WorldToScreenPoint(p + Plat::Vector3(-1.8f * r, 0.0f, 0.0f));
            shadowSide = group->camera->WorldToScreenPoint(p + Plat::Vector3(1.8f * r, 0.0f, 0.0f));
            placed = true;
        });
    ASSERT_TRUE(placed);
    EXPECT_NEAR(centre.x, 80.0f, 1.5f);
    const Rgba lit = PixelAt(image, sunSide);
    const Rgba shadowed = PixelAt(image, shadowSide);
    EXPECT_GT(Sum(lit), 300) << "ring toward the Sun at " << sunSide.x << "," << sunSide.y;
    EXPECT_LT(Sum(shadowed) * 3, Sum(lit)) << "ring behind the planet at " << shadowSide.x << "," << shadowSide.y;
    // Above the tilted ring: empty space.
    const Rgba gap = PixelAt(image, centre + Plat::Vector3(0.0f, 1.6f * (shadowSide.x - centre.x), 0.0f));
    EXPECT_LT(Sum(gap), 30);
}

// A matte body (no specular map) shows no polished hot spot: a planet of
// black colour stays black over its whole lit face, where a sheen term would
// add a highlight halfway between the Sun and the camera.
TEST_F(OffscreenEffects, MatteBodyWithoutASpecularMapHasNoSheen)
{
    Body* planet = nullptr;
    Plat::Vector3 centre;
    float discPx = 0.0f;
    Render(
        [&](RenderScene& w) {
            // Seen from the Sun's side: the Sun along -x, the camera on -z.
            planet = w.Planet("matte", Plat::Vector3(1.2f, 0.0f, 0.0f), 9, MDist(2.0f, 8));
            planet->enableParticle = false;
            dynamic_cast<ModelPlanetSphere*>(planet->modelPlanet.get())->color = Plat::Color(0.0f, 0.0f, 0.0f, 1.0f);
            w.view->target().focus().SetElement(planet);
            w.LookFrom(1.2f, 9);
        },
        [&](RenderScene&) {
            ViewGroup* group = RenderScene::GroupOf(*planet);
            if (!group || !group->camera) return;
            const Plat::Vector3 p = -planet->viewPosition().GetVector(group->space);
            const float r = planet->radius().GetSize(group->space);
            centre = group->camera->WorldToScreenPoint(p);
            discPx = group->camera->WorldToScreenPoint(p + Plat::Vector3(r, 0.0f, 0.0f)).x - centre.x;
        });
    ASSERT_GT(discPx, 8.0f);
    int brightest = 0;
    for (int y = static_cast<int>(centre.y - discPx); y <= static_cast<int>(centre.y + discPx); ++y) {
        for (int x = static_cast<int>(centre.x - discPx); x <= static_cast<int>(centre.x + discPx); ++x) {
            if (std::hypot(x - centre.x, y - centre.y) > discPx - 1.0f) continue;
            const Rgba c = PixelAt(image, Plat::Vector3(static_cast<float>(x), static_cast<float>(y), 1.0f));
            brightest = std::max({brightest, int(c.r), int(c.g), int(c.b)});
        }
    }
    EXPECT_LE(brightest, 4);
}

// A ring of many narrow ringlets (a strip of alternating clear and opaque
// runs of 4 texels, as a package brings it) seen small: each pixel covers
// dozens of texels and shows their mean, so points round the lit front of
// the ring are about equally bright instead of breaking into dots.
TEST_F(OffscreenEffects, NarrowRingletsSeenSmallBlendIntoAnEvenBand)
{
    Body* uranus = nullptr;
    std::shared_ptr<ContentTexture> strip;
    std::vector<Plat::Vector3> front;
    Plat::Vector3 centre;
    float discPx = 0.0f;
    Render(
        [&](RenderScene& w) {
            uranus = w.MakeBody("uranus", &w.sun->sceneObject(), Body::BodyType::Planet, MDist(2.5f, 7));
            uranus->parentTarget().SetElement(static_cast<Element*>(w.sun));
            uranus->position().space(9);
            uranus->position().vector(Plat::Vector3(1.2f, 0.0f, 0.0f));
            uranus->enableParticle = false;
            auto* model = w.AddModel<ModelPlanetSphere>(*uranus);
            Plat::SceneObject* plane = Plat::SceneObject::Create("RingPlane", &model->sceneObject());
            plane->transform().localRotation(Plat::Quaternion::Euler(-60.0f, 0.0f, 0.0f));
            auto* ring = plane->AddComponent<SpaceRing>();
            ring->innerRadius = 1.64f;
            ring->outerRadius = 2.0f;
            Plat::PackageImage image;
            image.width = 1024;
            image.height = 2;
            image.rgba.assign(static_cast<std::size_t>(image.width * image.height * 4), 255);
            for (int y = 0; y < image.height; ++y)
                for (int x = 0; x < image.width; ++x)
                    image.rgba[static_cast<std::size_t>((y * image.width + x) * 4 + 3)] = (x / 4) % 2 ? 255 : 0;
            strip = ContentTexture::Create("ring_1024", std::move(image));
            ring->mainTexture = strip->handle();
            ring->UpdateMaterial();
            w.view->target().focus().SetElement(uranus);
            // About 30 pixels from the centre to the ring's outer edge.
            w.LookFrom(1.75f, 8);
        },
        [&](RenderScene&) {
            ViewGroup* group = RenderScene::GroupOf(*uranus);
            if (!group || !group->camera) return;
            const Plat::Vector3 p = -uranus->viewPosition().GetVector(group->space);
            const float r = uranus->radius().GetSize(group->space);
            centre = group->camera->WorldToScreenPoint(p);
            discPx = group->camera->WorldToScreenPoint(p + Plat::Vector3(r, 0.0f, 0.0f)).x - centre.x;
            // Mid-ring points on the half turned toward the camera (the
            // plane is tilted by -60 degrees about x), clear of the disc.
            const Plat::Quaternion tilt = Plat::Quaternion::Euler(-60.0f, 0.0f, 0.0f);
            front.clear();
            for (int k = 0; k < 24; ++k) {
                const float a = 3.14159265f * (k + 0.5f) / 24.0f + 3.14159265f;
                const Plat::Vector3 local(std::cos(a) * 1.82f * r, 0.0f, std::sin(a) * 1.82f * r);
                const Plat::Vector3 s = group->camera->WorldToScreenPoint(p + tilt * local);
                if (std::hypot(s.x - centre.x, s.y - centre.y) > discPx + 3.0f) front.push_back(s);
            }
        });
    ASSERT_NE(strip, nullptr);
    ASSERT_GT(discPx, 6.0f);
    ASSERT_LT(discPx, 30.0f);
    ASSERT_GE(front.size(), 8u);
    double sum = 0.0, sq = 0.0;
    for (const Plat::Vector3& s : front) {
        const double v = Sum(PixelAt(image, s));
        sum += v;
        sq += v * v;
    }
    const double n = static_cast<double>(front.size());
    const double mean = sum / n;
    const double spread = std::sqrt(std::max(0.0, sq / n - mean * mean));
    EXPECT_GT(mean, 30.0) << "the ring is drawn";
    EXPECT_LT(spread, 0.25 * mean) << "mean " << mean << ", spread " << spread;
}

TEST_F(OffscreenEffects, SunShowsItsCoronaAroundItsDisc)
{
    Plat::Vector3 centre;
    float rPx = 0.0f;
    SpaceCorona* corona = nullptr;
    bool coronaOn = false;
    Render(
        [&](RenderScene& w) {
            corona = w.sun->modelPlanet->sceneObject().AddComponent<SpaceCorona>();
            corona->outerRadius = 2.2f;
            w.LookFrom(6.0f, 9);
        },
        [&](RenderScene& w) {
            ViewGroup* group = RenderScene::GroupOf(*w.sun);
            if (!group || !group->camera) return;
            coronaOn = corona->enabled();
            const Plat::Vector3 p = -w.sun->viewPosition().GetVector(group->space);
            const float r = w.sun->radius().GetSize(group->space);
            centre = group->camera->WorldToScreenPoint(p);
            rPx = group->camera->WorldToScreenPoint(p + Plat::Vector3(r, 0.0f, 0.0f)).x - centre.x;
        });
    ASSERT_GT(rPx, 10.0f);
    ASSERT_TRUE(coronaOn);
    // Just outside the limb: the corona's warm glow; far out: dark sky.
    const Rgba glow = PixelAt(image, centre + Plat::Vector3(1.3f * rPx, 0.0f, 0.0f));
    EXPECT_GT(glow.r, 80) << "corona at 1.3 radii";
    EXPECT_GE(glow.r, glow.b);
    const Rgba dark = PixelAt(image, centre + Plat::Vector3(3.0f * rPx, 0.0f, 0.0f));
    EXPECT_LT(Sum(dark), 30);
    // The disc itself is bright.
    const Rgba disc = PixelAt(image, centre);
    EXPECT_GT(disc.r, 230);
}

TEST_F(OffscreenEffects, DistantPlanetIsAQuadOfItsColour)
{
    Body* planet = nullptr;
    Plat::Vector3 at;
    Body::DisplayType shownAs = Body::DisplayType::None;
    Plat::Color want;
    Render(
        [&](RenderScene& w) {
            // Earth-sized at 1.5e11 m: far below a pixel.
            planet = w.Planet("small", Plat::Vector3(1.5f, 0.0f, 0.0f), 11, MDist(6.371f, 6));
            dynamic_cast<ModelParticleQuad*>(w.protoforms->particle.get())->minSizePX = 8.0f;
            w.LookFrom(3.0f, 11);
        },
        [&](RenderScene&) {
            ViewGroup* group = RenderScene::GroupOf(*planet);
            if (!group || !group->camera) return;
            at = group->camera->WorldToScreenPoint(-planet->viewPosition().GetVector(group->space));
            // Read while the scene stands: it is gone when the run ends.
            shownAs = planet->displayType();
            want = BodyPalette::ColorFor(planet);
        });
    ASSERT_EQ(shownAs, Body::DisplayType::Particle);
    // The brightest pixel of the dot carries the body's colour at nearly
    // full strength (a few pixels away the sky is dark)
    Rgba best{};
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
            const Rgba c = PixelAt(image, at + Plat::Vector3(static_cast<float>(dx), static_cast<float>(dy), 0.0f));
            if (Sum(c) > Sum(best)) best = c;
        }
    EXPECT_GE(best.r, static_cast<int>(want.r * 255.0f) - 20);
    EXPECT_GE(best.g, static_cast<int>(want.g * 255.0f) - 20);
    EXPECT_GE(best.b, static_cast<int>(want.b * 255.0f) - 20);
    // and never more than it, however many frames were drawn before.
    EXPECT_LE(best.r, static_cast<int>(want.r * 255.0f) + 4);
    EXPECT_LE(best.g, static_cast<int>(want.g * 255.0f) + 4);
    EXPECT_LE(best.b, static_cast<int>(want.b * 255.0f) + 4);
    // Its edge keeps the body's hue, fading out within the quad's size.
    const Rgba edge = PixelAt(image, at + Plat::Vector3(3.0f, 0.0f, 0.0f));
    EXPECT_GE(edge.r, edge.g);
    EXPECT_GE(edge.g, edge.b);
    EXPECT_LT(Sum(edge), Sum(best));
    EXPECT_LT(Sum(PixelAt(image, at + Plat::Vector3(7.0f, 0.0f, 0.0f))), 20);
}

}  // namespace
}  // namespace Caelix::RenderTests
