// The landscape element: its visible radius and range, the search for how
// near its horizon comes to the light (against a large sphere of ground on
// its layer), the atmosphere's colours by the sun's height, and the global
// fog, ambient light and shadow distance saved before its cameras render and
// put back after the last one, or after the frame when one did not render.

#include "render/Terrain.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Graphics.h"
#include "platform/gfx/ParticleSystem.h"
#include "platform/gfx/ReflectionProbe.h"
#include "platform/gfx/RenderSettings.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/SphereCollider.h"
#include "testing/TestHost.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Caelix {
namespace {

using Plat::Color;
using Plat::Quaternion;
using Plat::RenderSettings;
using Plat::Vector3;

void ExpectColor(const Color& got, const Color& want)
{
    EXPECT_NEAR(got.r, want.r, 1e-4f);
    EXPECT_NEAR(got.g, want.g, 1e-4f);
    EXPECT_NEAR(got.b, want.b, 1e-4f);
}

class TerrainTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RenderSettings::Reset();
        Plat::SceneObject* o = Plat::SceneObject::Create("Terrain");
        o->layer(9);
        terrain = o->AddComponent<TerrainAdvanced>();
        terrain->createProxyCameras = false;
        terrain->createProxyLight = false;
        camera = Plat::SceneObject::Create("ProxyCamera")->AddComponent<Plat::Camera>();
        camera->nearClipPlane(0.5f);
    }
    void TearDown() override { RenderSettings::Reset(); }

    // The light `elevation` degrees above the horizon, shining toward +z.
    void SetSun(float elevation)
    {
        terrain->_lightRotation =
            Quaternion::LookRotation(Quaternion::AngleAxis(elevation, Vector3::right) * Vector3::forward, Vector3::up);
    }

    Plat::Testing::TestHost host;
    TerrainAdvanced* terrain = nullptr;
    Plat::Camera* camera = nullptr;
};

TEST_F(TerrainTest, VisibleRadiusCoversTheCornersAndTheRangeIsAbout577Radii)
{
    terrain->radius() = MDist(2.0f, 3);
    const MDist visible = terrain->visibleRadius();
    EXPECT_NEAR(visible.GetSize(3), 2.83f, 1e-3f);
    terrain->UpdateViewDistanceMax();
    EXPECT_NEAR(terrain->_viewDistanceMax.GetSize(3) / 2.0f, 577.35f, 0.5f);
}

TEST(TerrainOcclusion, AngleSearchHalvesItsStepTowardTheHorizon)
{
    for (float horizon : {0.7f, 3.0f, 5.0f, 11.0f}) {
        SCOPED_TRACE(horizon);
        const float found = Terrain::SearchOcclusionAngle(12.0f, [&](float a) { return a >= horizon; });
        EXPECT_NEAR(found, horizon, 0.01f);
    }
    int casts = 0;
    EXPECT_LT(Terrain::SearchOcclusionAngle(12.0f,
                                            [&](float) {
                                                ++casts;
                                                return false;
                                            }),
              0.0f);
    EXPECT_EQ(casts, 1) << "the first miss ends the search";
    EXPECT_FLOAT_EQ(Terrain::OcclusionFromAngle(12.0f, 12.0f, 2.0f), 0.0f);
    EXPECT_FLOAT_EQ(Terrain::OcclusionFromAngle(0.0f, 12.0f, 2.0f), 1.0f);
    EXPECT_NEAR(Terrain::OcclusionFromAngle(6.0f, 12.0f, 2.0f), 0.3f, 1e-5f);
    EXPECT_NEAR(Terrain::OcclusionFromAngle(1.0f, 12.0f, 2.0f), 1.0f - (0.05f + 0.2f), 1e-5f);
}

TEST_F(TerrainTest, LightIsHiddenAsTheHorizonComesNearIt)
{
    // Ground: a sphere of radius 1000 under the camera, which stands 1 unit
    // above it; the horizon dips about 2.56 degrees.
    Plat::SceneObject* ground = Plat::SceneObject::Create("Ground");
    ground->layer(9);
    auto* sphere = ground->AddComponent<Plat::SphereCollider>();
    sphere->radius = 1000.0f;
    ground->transform().position(Vector3(0.0f, -1000.0f, 0.0f));
    terrain->_cameraPosition = Vector3(0.0f, 1.0f, 0.0f);
    const float dip = std::acos(1000.0f / 1001.0f) * 57.29578f;
    struct Case {
        float elevation;
        float occlusion;
    };
    const Case cases[] = {
        {30.0f, 0.0f},
        {5.0f, Terrain::OcclusionFromAngle(5.0f + dip, 12.0f, 2.0f)},
        {-1.0f, Terrain::OcclusionFromAngle(dip - 1.0f, 12.0f, 2.0f)},
        {-5.0f, 1.0f},
    };
    MSpace light;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.elevation);
        SetSun(c.elevation);
        EXPECT_NEAR(terrain->CalculateLightOcclusionIntensity(light), c.occlusion, 0.01f);
    }
    // Below the ground: nothing under the camera, nothing hidden.
    terrain->_cameraPosition = Vector3(0.0f, -3000.0f, 0.0f);
    SetSun(-5.0f);
    EXPECT_FLOAT_EQ(terrain->CalculateLightOcclusionIntensity(light), 0.0f);
    // On another layer the ground is not seen.
    terrain->_cameraPosition = Vector3(0.0f, 1.0f, 0.0f);
    ground->layer(3);
    EXPECT_FLOAT_EQ(terrain->CalculateLightOcclusionIntensity(light), 0.0f);
}

TEST_F(TerrainTest, ListedNodesAreOffDuringTheSearchAndKeepTheirFlags)
{
    Plat::SceneObject* on = Plat::SceneObject::Create("On");
    Plat::SceneObject* off = Plat::SceneObject::Create("Off");
    off->SetActive(false);
    auto* blocker = on->AddComponent<Plat::SphereCollider>();
    on->layer(9);
    blocker->radius = 100.0f;
    on->transform().position(Vector3(0.0f, -200.0f, 0.0f));
    // The light's direction passes through the blocker: hidden while it counts.
    SetSun(-65.0f);
    MSpace light;
    EXPECT_FLOAT_EQ(terrain->CalculateLightOcclusionIntensity(light), 1.0f);
    terrain->ignoreCollidersInLightOccluson = {on, off};
    // Switched off for the search, it is no ground at all.
    EXPECT_FLOAT_EQ(terrain->CalculateLightOcclusionIntensity(light), 0.0f);
    EXPECT_TRUE(on->activeSelf());
    EXPECT_FALSE(off->activeSelf());
}

TEST_F(TerrainTest, FogAndAmbientFollowTheSun)
{
    terrain->fogColor = Color(1.0f, 1.0f, 1.0f, 1.0f);
    terrain->fogColorOnSunRiseAndSet = Color(1.0f, 0.5f, 0.0f, 1.0f);
    terrain->fogColorNight = Color(0.0f, 0.0f, 0.2f, 1.0f);
    ExpectColor(terrain->FogColorForSun(40.0f), terrain->fogColor);
    // 80 degrees from straight down: halfway between sunset and day.
    ExpectColor(terrain->FogColorForSun(80.0f), Color(1.0f, 0.75f, 0.5f, 1.0f));
    ExpectColor(terrain->FogColorForSun(85.0f), terrain->fogColorOnSunRiseAndSet);
    ExpectColor(terrain->FogColorForSun(100.0f), terrain->fogColorNight);
    terrain->ambientColorDay = Color(0.8f, 0.8f, 0.8f, 1.0f);
    terrain->ambientColorNight = Color(0.0f, 0.0f, 0.0f, 1.0f);
    ExpectColor(terrain->AmbientForSun(80.0f), Color(0.4f, 0.4f, 0.4f, 1.0f));
    SetSun(0.0f);
    EXPECT_NEAR(terrain->SunAngle(), 90.0f, 1e-3f);
}

TEST_F(TerrainTest, SettingsAreTheTerrainsOnlyWhileItsCamerasRender)
{
    RenderSettings::fogColor() = Color(0.1f, 0.2f, 0.3f, 1.0f);
    RenderSettings::ambientLight() = Color(0.3f, 0.3f, 0.3f, 1.0f);
    RenderSettings::shadowDistance() = 40.0f;
    terrain->enableFog = true;
    terrain->fogColor = Color(0.9f, 0.9f, 0.9f, 1.0f);
    terrain->ambientType = TerrainAdvanced::AmbientType::Single;
    terrain->ambientColor = Color(0.6f, 0.5f, 0.4f, 1.0f);
    terrain->fogStartDistance = 10.0f;
    terrain->_lightShadows = Element::LightShadows::Soft;
    terrain->_cameraPosition = Vector3(0.0f, 10.0f, 0.0f);
    terrain->_activeProxyCamerasCount = 1;
    SetSun(60.0f);

    host.Step(1);
    terrain->OnPreRenderCamera(*camera);
    EXPECT_TRUE(RenderSettings::fog());
    ExpectColor(RenderSettings::fogColor(), terrain->fogColor);
    ExpectColor(RenderSettings::ambientLight(), terrain->ambientColor);
    EXPECT_FLOAT_EQ(RenderSettings::fogStartDistance(), 10.0f - 2.0f * 0.5f);
    EXPECT_FLOAT_EQ(RenderSettings::shadowDistance(), 10.0f * 1.2f + 20.0f);
    terrain->OnPostRenderCamera(*camera);
    EXPECT_FALSE(RenderSettings::fog());
    ExpectColor(RenderSettings::fogColor(), Color(0.1f, 0.2f, 0.3f, 1.0f));
    ExpectColor(RenderSettings::ambientLight(), Color(0.3f, 0.3f, 0.3f, 1.0f));
    EXPECT_FLOAT_EQ(RenderSettings::shadowDistance(), 40.0f);

    // Two cameras, one of which does not render: the settings come back
    // once every camera of the frame has rendered.
    terrain->_activeProxyCamerasCount = 2;
    host.Step(1);
    terrain->OnPreRenderCamera(*camera);
    terrain->OnPostRenderCamera(*camera);
    EXPECT_TRUE(RenderSettings::fog());
    EXPECT_TRUE(terrain->settingsHeld());
    Plat::Graphics::onAfterCameras()();
    EXPECT_FALSE(RenderSettings::fog());
    ExpectColor(RenderSettings::ambientLight(), Color(0.3f, 0.3f, 0.3f, 1.0f));
    EXPECT_FALSE(terrain->settingsHeld());
}

TEST_F(TerrainTest, AmbientTypeNoneLeavesTheAmbientLightAlone)
{
    RenderSettings::ambientLight() = Color(0.2f, 0.2f, 0.2f, 1.0f);
    terrain->_activeProxyCamerasCount = 1;
    terrain->OnPreRenderCamera(*camera);
    ExpectColor(RenderSettings::ambientLight(), Color(0.2f, 0.2f, 0.2f, 1.0f));
    EXPECT_FALSE(RenderSettings::fog());
    terrain->OnPostRenderCamera(*camera);
}

// At dusk the probe's background turns toward its night colour with the
// ambient light, and the fog particles thin out from their first alpha keys
// by the sun's height and the camera's; the kept keys stay as first seen.
TEST_F(TerrainTest, ProbeBackgroundAndFogParticlesFollowTheSunAndHeight)
{
    Plat::ReflectionProbe* probe = Plat::SceneObject::Create("Probe")->AddComponent<Plat::ReflectionProbe>();
    Plat::ParticleSystem* particles = Plat::SceneObject::Create("Fog")->AddComponent<Plat::ParticleSystem>();
    particles->colorOverLifetime.alphaKeys({{0.0f, 0.0f}, {0.8f, 0.5f}, {0.0f, 1.0f}});
    terrain->reflectionProbe = probe;
    terrain->fogParticles = particles;
    terrain->ambientType = TerrainAdvanced::AmbientType::DayNight;
    terrain->reflectionProbeColorDay = Color(1.0f, 1.0f, 1.0f, 1.0f);
    terrain->reflectionProbeColorNight = Color(0.0f, 0.0f, 0.2f, 1.0f);
    terrain->_activeProxyCamerasCount = 1;
    terrain->_cameraPosition = Vector3(0.0f, 90.0f, 0.0f);  // h = 0.5
    SetSun(20.0f);  // 70 degrees from straight down: s = 0.5, probe still by day

    terrain->OnPreRenderCamera(*camera);
    ExpectColor(probe->backgroundColor, terrain->reflectionProbeColorDay);
    const float f = 0.5f * std::pow(0.5f, 4.0f);
    EXPECT_NEAR(TerrainAdvanced::FogParticlesAlpha(70.0f, 90.0f), f, 1e-6f);
    ASSERT_EQ(particles->colorOverLifetime.alphaKeys().size(), 3u);
    EXPECT_NEAR(particles->colorOverLifetime.alphaKeys()[1].alpha, 0.8f * f, 1e-6f);
    terrain->OnPostRenderCamera(*camera);

    // A frame later, with the sun at the horizon: night colour halfway, the
    // particles gone, their first keys kept.
    host.Step(1);
    SetSun(10.0f);  // 80 degrees: t = 0.5, s = 1
    terrain->OnPreRenderCamera(*camera);
    ExpectColor(probe->backgroundColor, Color(0.5f, 0.5f, 0.6f, 1.0f));
    EXPECT_FLOAT_EQ(particles->colorOverLifetime.alphaKeys()[1].alpha, 0.0f);
    ASSERT_EQ(terrain->fogParticlesAlphaKeys.size(), 3u);
    EXPECT_FLOAT_EQ(terrain->fogParticlesAlphaKeys[1].alpha, 0.8f);
    terrain->OnPostRenderCamera(*camera);
    // Low and by day, the particles are as first seen.
    EXPECT_FLOAT_EQ(TerrainAdvanced::FogParticlesAlpha(30.0f, 10.0f), 1.0f);
}

TEST_F(TerrainTest, ChildIsPlacedAndSizedFromRealWorldUnits)
{
    // A landscape of radius 2 km drawn 100 units across its radius.
    terrain->radius() = MDist(2.0f, 3);
    terrain->originalTransformRadius = 100.0f;
    auto* child = Plat::SceneObject::Create("House")->AddComponent<TerrainChild>();
    child->UpdateTransform();  // no parent: nothing
    EXPECT_EQ(child->transform().localScale(), Vector3::one);
    child->parentTerrain = terrain;
    child->position.SetVector(0.5f, 0.0f, 1.0f);
    child->position.space(3);
    child->radius = MDist(10.0f, 0);
    child->originalTransformRadius = 0.5f;
    child->UpdateTransform();
    // 10 m of own size 0.5 on a landscape of 20 m per unit.
    EXPECT_NEAR(child->transform().localScale().x, (10.0f / 0.5f) / 20.0f, 1e-4f);
    const Vector3 p = child->transform().localPosition();
    EXPECT_NEAR(p.x, 25.0f, 1e-3f);
    EXPECT_NEAR(p.z, 50.0f, 1e-3f);
}

}  // namespace
}  // namespace Caelix
