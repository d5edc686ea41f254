// The Control scene's bodies rendered offscreen through the GL device and
// checked pixel by pixel: the Earth's globe with its maps and its night
// lights, Saturn's ring lit beside the planet and darkened in its shadow,
// and a comet's tail pointing away from the Sun. Each run waits for what it
// checks (the maps loaded, the frame drawn) with a generous frame limit.

#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <functional>
#include <vector>

#include "control/render/solar/AsteroidBelt.h"
#include "control/render/solar/BodyQuads.h"
#include "control/render/solar/CubeSphere.h"
#include "control/render/solar/SolarSceneConfig.h"
#include "control/render/solar/SpecialSpheres.h"
#include "control/render/solar/SunFlare.h"
#include "control/render/solar/tests/SolarTestScene.h"
#include "control/scene/DateControl.h"
#include "platform/gfx/Material.h"
#include "platform/gfx/MeshRenderer.h"
#include "platform/gfx/ParticleSystem.h"
#include "platform/host/Host.h"
#include "platform/host/testing/OffscreenGlTest.h"
#include "platform/host/testing/RenderProbes.h"
#include "render/SpaceEffects.h"

namespace {

using namespace CaelixControl;
using Plat::Testing::PixelAt;
using Plat::Testing::Rgba;

int Sum(const Rgba& c) { return c.r + c.g + c.b; }

class SolarSystemGl : public Plat::Testing::OffscreenGlTest {
protected:
    static constexpr int kFrameLimit = 1500;

    // Builds the scene at day `day` with the schematic body sizes, runs
    // `place` once the bodies stand, then draws until `ready` holds for a
    // drawn frame; `probe` reads that frame.
    void Render(double day, const std::function<void()>& place, const std::function<bool()>& ready,
                const std::function<void()>& probe)
    {
        SolarTests::UseBuildContent();
        Plat::HostOptions o;
        o.width = 320;
        o.height = 240;
        o.mode = Plat::HostMode::Offscreen;
        o.frameCount = kFrameLimit;
        o.scene = &host.scene();
        bool readySeen = false;
        int drawnAfterReady = 0;
        o.onStart = [&](Plat::Scene& s) {
            camera = SolarTests::BuildSolarScene(s);
            root = Control::A->solarSystem.get();
            ApplySchematicSizes(*root, true);
            DateControl* date = Control::A->date.get();
            date->Pause();
            date->SetJDate(day);
            place();
        };
        o.onFramePixels = [&](int, const Plat::ImageData& pixels) {
            image = pixels;
            if (readySeen) ++drawnAfterReady;
        };
        // Two frames drawn after the condition first held: the last change
        // it waited for is on the picture.
        o.onFrame = [&](Plat::Scene&, int) {
            if (!readySeen && ready()) readySeen = true;
            if (drawnAfterReady < 2) return true;
            probe();
            return false;
        };
        o.onStop = [](Plat::Scene& s) { s.DestroyAll(false); };
        ASSERT_EQ(Plat::Host::Run(o), 0);
        Plat::PackedData::SetRoots({});
        ASSERT_TRUE(readySeen) << "not ready within " << kFrameLimit << " frames";
        ASSERT_GE(drawnAfterReady, 2);
    }

    static bool HasMainTex(const SphereBody& sphere)
    {
        const Plat::Material* m = sphere.materials[0].get();
        return m != nullptr && static_cast<bool>(m->GetTexture("_MainTex"));
    }

    Plat::Vector3 Screen(const Plat::Vector3& world) const { return camera->WorldToScreenPoint(world); }

    Plat::Camera* camera = nullptr;
    SCSolarSystem* root = nullptr;
    Plat::ImageData image;
};

// The Earth from straight over its lit (side 1) or its dark (side -1)
// hemisphere at 3.5 radii: the samples of its disc.
class EarthGl : public SolarSystemGl {
protected:
    std::vector<Rgba> Disc(float side)
    {
        std::vector<Rgba> out;
        Plat::Vector3 centre;
        Render(
            2000.0,
            [&] {
                earth = static_cast<SphereEarth*>(root->Earth->ModelSphere.get());
                centre = earth->transform().position();
                const float radius = earth->transform().lossyScale().x;
                const Plat::Vector3 sunDir = (Plat::Vector3::zero - centre).normalized();
                camera->transform().position(centre + sunDir * (side * radius * 3.5f));
                camera->transform().LookAt(centre);
            },
            [&] { return HasMainTex(*earth) && earth->materials[0]->IsKeywordEnabled("_EMISSION"); },
            [&] {
                cloudsOn = earth->cloudsphere->isActiveAndEnabled();
                atmosphereOn = earth->atmosphere->isActiveAndEnabled();
                lod = earth->LOD;
                const Plat::Vector3 c = Screen(centre);
                // Most of the disc (its radius is about 95 px).
                for (int dy = -70; dy <= 70; dy += 5)
                    for (int dx = -70; dx <= 70; dx += 5)
                        out.push_back(PixelAt(image, c + Plat::Vector3(static_cast<float>(dx),
                                                                       static_cast<float>(dy), 0.0f)));
            });
        return out;
    }
    SphereEarth* earth = nullptr;
    bool cloudsOn = false, atmosphereOn = false;
    int lod = -1;
};

TEST_F(EarthGl, TheDaySideShowsTheMapsUnderCloudsAndAtmosphere)
{
    const std::vector<Rgba> day = Disc(1.0f);
    ASSERT_FALSE(day.empty());
    EXPECT_TRUE(cloudsOn);
    EXPECT_TRUE(atmosphereOn);
    EXPECT_GE(lod, 4);
    // Lit and mapped: bright, and not one flat colour (oceans, land, clouds).
    int minSum = 1000, maxSum = 0, blueish = 0;
    for (const Rgba& c : day) {
        minSum = std::min(minSum, Sum(c));
        maxSum = std::max(maxSum, Sum(c));
        if (c.b > c.r + 10) ++blueish;
    }
    EXPECT_GT(maxSum, 300);
    EXPECT_GT(maxSum - minSum, 60) << "a flat disc";
    EXPECT_GT(blueish, 5) << "no ocean";
}

TEST_F(EarthGl, TheNightSideIsDarkWithCityLights)
{
    const std::vector<Rgba> night = Disc(-1.0f);
    int dark = 0, lights = 0, brightest = 0;
    for (const Rgba& c : night) {
        if (Sum(c) < 60) ++dark;
        if (Sum(c) > 45 && c.r > c.b) ++lights;
        brightest = std::max(brightest, Sum(c));
    }

    EXPECT_GT(dark, static_cast<int>(night.size()) / 3);
    EXPECT_GT(lights, 0) << "no night lights; brightest " << brightest;
}

TEST_F(SolarSystemGl, SaturnsRingIsLitBesideThePlanetAndDarkInItsShadow)
{
    SphereSaturn* saturn = nullptr;
    Plat::Vector3 centre, normal, away, side;
    float radius = 0;
    Rgba lit, shadow, sky;
    Render(
        3000.0,
        [&] {
            saturn = static_cast<SphereSaturn*>(root->Saturn->ModelSphere.get());
            centre = saturn->transform().position();
            radius = saturn->transform().lossyScale().x;
            normal = saturn->transform().up();
            const Plat::Vector3 fromSun = centre.normalized();
            away = (fromSun - normal * Plat::Vector3::Dot(fromSun, normal)).normalized();
            side = Plat::Vector3::Cross(normal, away).normalized();
            // Over the ring plane, on the side the Sun lights.
            camera->transform().position(centre + normal * (radius * 6.0f) - away * (radius * 1.0f));
            camera->transform().LookAt(centre, away);
        },
        [&] { return HasMainTex(*saturn) && saturn->ring && static_cast<bool>(saturn->ring->mainTexture); },
        [&] {
            lit = PixelAt(image, Screen(centre + side * (radius * 1.7f)));
            shadow = PixelAt(image, Screen(centre + away * (radius * 1.7f)));
            sky = PixelAt(image, Screen(centre + side * (radius * 3.0f)));
        });
    EXPECT_GT(Sum(lit), 120) << lit.r << " " << lit.g << " " << lit.b;
    EXPECT_LT(Sum(shadow), Sum(lit) / 2) << shadow.r << " " << shadow.g << " " << shadow.b;
    EXPECT_LT(Sum(sky), 30);
}

TEST_F(SolarSystemGl, ACometsTailPointsAwayFromTheSun)
{
    // Halley's comet two months after its 1986 perihelion.
    const double day = 2446470.5 - 2451543.5 + 60.0;
    CometModel* comet = nullptr;
    Plat::Vector3 head, away, side;
    Rgba tail, sunward, beside;
    Render(
        day,
        [&] {
            comet = static_cast<CometModel*>(root->CometHalley->ModelComet.get());
            head = comet->transform().position();
            away = head.normalized();
            side = Plat::Vector3::Cross(Plat::Vector3::up, away).normalized();
            camera->transform().position(head + Plat::Vector3(0.0f, 2.5f, 0.0f));
            camera->transform().LookAt(head, away);
        },
        [&] { return comet->redrawCount() > 0; },
        [&] {
            tail = PixelAt(image, Screen(head + away * 0.25f));
            sunward = PixelAt(image, Screen(head - away * 0.25f));
            beside = PixelAt(image, Screen(head + side * 0.25f));
        });
    ASSERT_GT(head.magnitude(), 1.0f) << "the comet should stand clear of the Sun's glow";
    EXPECT_GT(Sum(tail), 90) << tail.r << " " << tail.g << " " << tail.b;
    EXPECT_GT(tail.b, tail.r);
    EXPECT_LT(Sum(sunward), 30) << sunward.r << " " << sunward.g << " " << sunward.b;
    EXPECT_LT(Sum(beside), 30);
}

TEST_F(SolarSystemGl, TheAsteroidBeltShowsAsLitRocksAFewPixelsAcross)
{
    // Over the middle of the belt, away from Ceres, at 1.2 AU: the rocks
    // are a few pixels across and light enough to read against space.
    SCSolarSystemAsteroidBeltComposite* belt = nullptr;
    int lit = 0, brightest = 0;
    Render(
        3000.0,
        [&] {
            belt = root->asteroidBelt.get();
            // The views place the belts at 10 scene units per AU.
            belt->transform().localScale(Plat::Vector3::one * 10.0f);
            Plat::Vector3 away = -root->Ceres->transform().position();
            away.y = 0.0f;
            const Plat::Vector3 middle = away.normalized() * 27.0f;
            camera->transform().position(middle + Plat::Vector3(0.0f, 12.0f, 0.0f));
            camera->transform().LookAt(middle, away.normalized());
        },
        [&] { return belt->isActiveAndEnabled() && belt->mesh() != nullptr; },
        [&] {
            for (int y = 0; y < image.height; ++y)
                for (int x = 0; x < image.width; ++x) {
                    const Rgba c = PixelAt(image, Plat::Vector3(static_cast<float>(x), static_cast<float>(y), 0.0f));
                    if (Sum(c) > 90) ++lit;
                    brightest = std::max(brightest, Sum(c));
                }
        });
    // About a hundred rocks in view, each a few pixels across: specks well
    // below the drawn Ceres (blocks some 10 px across, as large as Ceres,
    // light well over 1500 pixels here).
    EXPECT_GT(lit, 400) << "brightest " << brightest;
    EXPECT_LT(lit, 1500) << "the rocks are blocks, not specks";
    EXPECT_GT(brightest, 250);
}

// The Sun a quarter of the view tall, its flare at the heliocentric size
// (150) or hidden: the glow is one and a half times as wide as the screen
// is tall, so it brightens the space beside the Sun, past its corona, and
// leaves the space beyond three quarters of the view's height as it was.
class SunFlareGl : public SolarSystemGl {
protected:
    struct Samples {
        Rgba nearSun, farOut;
        float scale = 0.0f;
    };
    Samples Shot(bool hidden)
    {
        Samples out;
        SunFlare* flare = nullptr;
        int frames = 0;
        Render(
            2000.0,
            [&] {
                flare = root->sunFlare.get();
                const float radius = root->Sun->Model->lossyScale().x;
                // Radius / distance = tan(fov / 2) / 4: a quarter of the view tall.
                const float d = radius * 4.0f / std::tan(20.0f * 3.14159265f / 180.0f);
                camera->transform().position({0.0f, 0.0f, -d});
                camera->transform().LookAt(Plat::Vector3::zero);
                flare->enableOcclusionBy3D = false;
                flare->enableOcclusionByUI = false;
                flare->SetOcclusionImmediate(hidden);
                flare->forceOcclusionFromUI = hidden;
            },
            [&] { return ++frames > 3 && flare->occlusionCheckTime >= 0.0f; },
            [&] {
                out.scale = flare->shownScale();
                const Plat::Vector3 c = Screen(Plat::Vector3::zero);
                const float h = static_cast<float>(image.height);
                // Below the Sun, past its corona; and well past the glow.
                out.nearSun = PixelAt(image, c - Plat::Vector3(0.0f, h * 0.3f, 0.0f));
                out.farOut = PixelAt(image, c - Plat::Vector3(h * 0.6f, h * 0.47f, 0.0f));
            });
        return out;
    }
};

TEST_F(SunFlareGl, TheFlareAtTheHeliocentricSizeIsOneAndAHalfScreenHeightsWide)
{
    const Samples off = Shot(true);
    const Samples on = Shot(false);
    EXPECT_FLOAT_EQ(off.scale, 0.0f);
    EXPECT_NEAR(on.scale, SolarScene::kSunFlareDefaultSize, 1.0f);
    EXPECT_GT(Sum(on.nearSun), Sum(off.nearSun) + 20)
        << on.nearSun.r << " " << on.nearSun.g << " " << on.nearSun.b << " against " << Sum(off.nearSun);
    EXPECT_GT(on.nearSun.r, on.nearSun.b) << "a warm glow";
    EXPECT_LE(std::abs(Sum(on.farOut) - Sum(off.farOut)), 6) << Sum(on.farOut) << " against " << Sum(off.farOut);
}

TEST_F(SolarSystemGl, NearPerihelionACometsParticlesStreamAwayFromTheSun)
{
    // Halley's comet two months after its 1986 perihelion, close enough to
    // be more than 18 px across: its gas, coma and dust particles play. The
    // tail's own sheet is hidden, so the pixels are the particles' alone.
    const double day = 2446470.5 - 2451543.5 + 60.0;
    CometModel* comet = nullptr;
    Plat::Vector3 head, away, side;
    Rgba tail, sunward, beside;
    int frames = 0;
    bool playing = false;
    std::size_t count = 0;
    float along = 0.0f;
    float sizePX = 0.0f;
    Render(
        day,
        [&] {
            comet = static_cast<CometModel*>(root->CometHalley->ModelComet.get());
            head = comet->transform().position();
            away = head.normalized();
            side = Plat::Vector3::Cross(Plat::Vector3::up, away).normalized();
            camera->transform().position(head + Plat::Vector3(0.0f, 0.35f, 0.0f));
            camera->transform().LookAt(head, away);
            if (Plat::Transform* t = comet->cometTail.get())
                if (auto* r = t->GetComponent<Plat::MeshRenderer>()) r->enabled(false);
        },
        [&] { return comet->redrawCount() > 0 && comet->effectsEnabled && ++frames > 5; },
        [&] {
            // The scene goes with the run: read what is checked after it now.
            sizePX = comet->screenSizePX;
            playing = !comet->particles.empty() && comet->particlesDust.get() != nullptr;
            for (const Plat::Ref<Plat::ParticleSystem>& p : comet->particles)
                playing = playing && p->isPlaying() && !p->isPaused();
            // Where the gas particles stand, on average, along the line
            // away from the Sun (world units from the nucleus).
            const Plat::ParticleSystem& gas = *comet->particles[0];
            count = gas.particleCount();
            for (const Plat::ParticleSystem::Particle& q : gas.particles())
                along += Plat::Vector3::Dot(gas.transform().TransformPoint(q.position) - head, away);
            if (count > 0) along /= static_cast<float>(count);
            tail = PixelAt(image, Screen(head + away * 0.1f));
            sunward = PixelAt(image, Screen(head - away * 0.1f));
            beside = PixelAt(image, Screen(head + side * 0.1f));
        });
    EXPECT_GE(sizePX, CometModel::kEffectsFromPX);
    EXPECT_TRUE(playing);
    EXPECT_GT(count, 100u);
    EXPECT_GT(along, 0.05f) << "the gas streams toward the Sun";
    EXPECT_GT(Sum(tail), 60) << tail.r << " " << tail.g << " " << tail.b;
    EXPECT_LT(Sum(sunward), Sum(tail) / 4) << sunward.r << " " << sunward.g << " " << sunward.b;
    EXPECT_LT(Sum(beside), Sum(tail) / 3) << beside.r << " " << beside.g << " " << beside.b;
}

}  // namespace

namespace {

using namespace CaelixControl;

// The Sun's faces alone (no corona, loops, quad or other body), looked at
// along each of the twelve cube edges with the edge upright through the
// disc's centre: the pixels on the edge's line are, row by row, as bright
// as their neighbours 3 px to either side (a seam of unshared normals or
// UVs, or of a texture lookup wrapping at the face border, is a line of
// consistently brighter or darker pixels there).
TEST_F(SolarSystemGl, TheSunsFacesMeetWithoutALineAlongAnyCubeEdge)
{
    const Plat::Vector3 mids[12] = {{1, 1, 0}, {-1, 1, 0}, {0, 1, 1}, {0, 1, -1}, {1, -1, 0}, {-1, -1, 0},
                                    {0, -1, 1}, {0, -1, -1}, {1, 0, 1}, {1, 0, -1}, {-1, 0, 1}, {-1, 0, -1}};
    for (int edge = 0; edge < 12; ++edge) {
        SCOPED_TRACE("edge towards " + std::to_string(mids[edge].x) + " " + std::to_string(mids[edge].y) + " " +
                     std::to_string(mids[edge].z));
        // Up along the edge: the axis of the zero coordinate.
        const Plat::Vector3 up = mids[edge].x == 0 ? Plat::Vector3(1, 0, 0)
                                 : mids[edge].y == 0 ? Plat::Vector3(0, 1, 0)
                                                     : Plat::Vector3(0, 0, 1);
        SphereSun* sun = nullptr;
        float meanOffset = 0.0f;
        int lineRows = 0, rows = 0;
        Render(
            2000.0,
            [&] {
                sun = static_cast<SphereSun*>(root->Sun->ModelSphere.get());
                sun->EnableEffects(false);
                for (const Plat::Ref<SolarBody>& b : root->SolarBodies)
                    if (b.get() != root->Sun.get()) b->gameObject().SetActive(false);
                root->Sun->Quad->gameObject().SetActive(false);
                if (root->sunFlare) root->sunFlare->gameObject().SetActive(false);
                const Plat::Vector3 centre = sun->transform().position();
                const float radius = sun->transform().lossyScale().x;
                const Plat::Vector3 dir = sun->transform().TransformDirection(mids[edge].normalized());
                camera->transform().position(centre + dir * (radius * 4.0f));
                camera->transform().LookAt(centre, sun->transform().TransformDirection(up));
            },
            [&] { return HasMainTex(*sun); },
            [&] {
                const Plat::Vector3 c = Screen(sun->transform().position());
                double sum = 0.0;
                for (int dy = -60; dy <= 60; ++dy) {
                    const auto at = [&](int dx) {
                        return Sum(PixelAt(image, c + Plat::Vector3(static_cast<float>(dx), static_cast<float>(dy), 0.0f)));
                    };
                    // The edge's column (the centre may fall between two).
                    const int onLine = (at(0) + at(1)) / 2;
                    const int d = onLine - (at(-3) + at(4)) / 2;
                    sum += d;
                    lineRows += std::abs(d) > 24 ? 1 : 0;
                    ++rows;
                }
                meanOffset = static_cast<float>(sum / rows);
            });
        host.scene().DestroyAll(false);
        EXPECT_LT(std::fabs(meanOffset), 6.0f);
        EXPECT_LT(lineRows, rows / 4) << lineRows << " of " << rows << " rows off their neighbours";
    }
}

}  // namespace
