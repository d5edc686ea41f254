// The Control scene's body models on the recording backend: the levels of
// detail by size on screen, the body lists and kinds, the texture packages by
// name with their fallback, the Earth's atmosphere fade, the quads' and
// comets' sizes on screen, the belts' profile, seed, age and visibility, and
// the perihelion search.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include "control/render/solar/AsteroidBelt.h"
#include "control/render/solar/BodyQuads.h"
#include "control/render/solar/CubeSphere.h"
#include "control/render/solar/SpecialSpheres.h"
#include "control/render/solar/tests/SolarTestScene.h"
#include "control/scene/DateControl.h"
#include "platform/core/Object.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/MeshHolder.h"
#include "platform/gfx/MeshRenderer.h"
#include "platform/gfx/ParticleSystem.h"
#include "platform/gfx/null/NullGfxDevice.h"
#include "platform/physics/SphereCollider.h"
#include "render/SpaceEffects.h"
#include "render/base/CubeSphereSource.h"
#include "testing/LogCapture.h"
#include "testing/TestHost.h"

namespace {

using namespace CaelixControl;

class SolarModels : public ::testing::Test {
protected:
    void SetUp() override
    {
        SolarTests::UseBuildContent();
        camera = SolarTests::BuildSolarScene(host.scene());
        root = Control::A->solarSystem.get();
    }
    void TearDown() override { Plat::PackedData::SetRoots({}); }

    SolarBody& Body(const char* name) { return *root->GetBodyFromName(name); }
    // Puts the camera at that distance from the body (along -z) looking at it.
    void LookAt(const SolarBody& body, float distance)
    {
        const Plat::Vector3 p = body.ModelSphere->transform().position();
        camera->transform().position(p - Plat::Vector3(0.0f, 0.0f, distance));
        camera->transform().LookAt(p);
    }

    Plat::Testing::TestHost host;
    Plat::Camera* camera = nullptr;
    SCSolarSystem* root = nullptr;
};

TEST(SolarModelLevels, ScreenSizesPickTheLevelsAtTheirThresholds)
{
    struct Case {
        float px;
        int level;
    };
    for (const Case c : {Case{0.0f, 1}, Case{7.99f, 1}, Case{8.0f, 2}, Case{15.9f, 2}, Case{16.0f, 3}, Case{31.9f, 3},
                         Case{32.0f, 4}, Case{255.9f, 4}, Case{256.0f, 5}, Case{5000.0f, 5}})
        EXPECT_EQ(CubeSphere::GetLODFromScreenSizePX(c.px), c.level) << c.px;
}

TEST_F(SolarModels, EveryBodyHasItsModelKindAndListPlace)
{
    ASSERT_EQ(root->SolarBodies.size(), 46u);
    EXPECT_EQ(root->Planets.size(), 8u);
    EXPECT_EQ(root->PlanetsInner.size(), 4u);
    EXPECT_EQ(root->PlanetsOuter.front().get(), root->Jupiter.get());
    EXPECT_EQ(root->Moons.size(), 23u);
    EXPECT_EQ(root->Dwarfs.size(), 5u);
    EXPECT_EQ(root->Comets.size(), 9u);
    EXPECT_EQ(root->Sun->type, SolarBody::Type::Star);
    EXPECT_EQ(root->Io->type, SolarBody::Type::Moon);
    EXPECT_EQ(root->Pluto->type, SolarBody::Type::Dwarf);
    EXPECT_EQ(root->CometISON->type, SolarBody::Type::Comet);
    EXPECT_EQ(root->Jupiter->PlanetSystem.size(), 4u);
    for (const SCSolarSystem::BodyField& f : SCSolarSystem::BodyFields()) {
        SolarBody* b = (root->*f.field).get();
        ASSERT_NE(b, nullptr) << f.name;
        EXPECT_EQ(root->SolarBodies[static_cast<std::size_t>(b->id)].get(), b);
        // A comet draws its comet model, every other body a sphere and a quad.
        const bool comet = b->type == SolarBody::Type::Comet;
        EXPECT_EQ(b->ModelComet.get() != nullptr, comet) << f.name;
        EXPECT_EQ(b->ModelSphere.get() != nullptr, !comet) << f.name;
        EXPECT_EQ(b->Quad.get() != nullptr, !comet) << f.name;
    }
    auto* earth = dynamic_cast<SphereEarth*>(root->Earth->ModelSphere.get());
    ASSERT_NE(earth, nullptr);
    ASSERT_EQ(earth->Sides.size(), 6u);
    EXPECT_EQ(earth->Sides[4]->name, "Side4_Bottom");
    EXPECT_NE(dynamic_cast<SphereSaturn*>(root->Saturn->ModelSphere.get()), nullptr);
    EXPECT_NE(dynamic_cast<SphereSun*>(root->Sun->ModelSphere.get()), nullptr);
    EXPECT_NE(dynamic_cast<SphereVenus*>(root->Venus->ModelSphere.get()), nullptr);
}

TEST_F(SolarModels, PackagesAreNamedByTheBodyInLowerCaseWithHyperionForTheRest)
{
    auto* earth = static_cast<SphereBody*>(root->Earth->ModelSphere.get());
    auto* jupiter = static_cast<SphereBody*>(root->Jupiter->ModelSphere.get());
    auto* haumea = static_cast<SphereBody*>(root->Haumea->ModelSphere.get());
    EXPECT_EQ(earth->bundleName, "earth");
    EXPECT_EQ(jupiter->bundleName, "jupiter");
    // No package of that name: the fallback's.
    EXPECT_EQ(haumea->bundleName, "hyperion");
    // Off and on again: the same package, no second queue.
    const auto* queue = earth->loadQueue.get();
    root->Earth->gameObject().SetActive(false);
    root->Earth->gameObject().SetActive(true);
    EXPECT_EQ(earth->loadQueue.get(), queue);
    EXPECT_EQ(earth->bundleName, "earth");
}

// The irregular moons: displaced faces made once and shared with the copy
// the body pictures draw; five textures, a half sphere and a broken shape
// file leave the unit sphere.
TEST_F(SolarModels, IrregularMoonsShowTheirOutlinesBuiltOnceAndBadShapesStayRound)
{
    const CubeSphereSource& store = *CubeSphereSource::A.get();
    auto* phobos = dynamic_cast<SphereBodyCustomHeight*>(root->Phobos->ModelSphere.get());
    ASSERT_NE(phobos, nullptr) << "no outline for Phobos: the build's shape files are missing";
    EXPECT_NE(dynamic_cast<SphereBodyCustomHeight*>(root->Deimos->ModelSphere.get()), nullptr);
    EXPECT_EQ(dynamic_cast<SphereBodyCustomHeight*>(root->Moon->ModelSphere.get()), nullptr);
    ASSERT_EQ(phobos->textureMeshHeight.size(), 6u);
    ASSERT_EQ(phobos->CubeSideMeshLODs.size(), store.CubeSideMeshLODs.size());
    // Level 5's front face: its radii spread as Phobos's do (13 by 9 km).
    const Plat::MeshRef face = phobos->CubeSideMeshLODs.back().sides[2];
    ASSERT_NE(face, store.CubeSideMeshLODs.back().sides[2]);
    float lo = 10.0f, hi = 0.0f;
    for (const Plat::Vector3& v : face->vertices()) {
        lo = std::min(lo, v.magnitude());
        hi = std::max(hi, v.magnitude());
    }
    EXPECT_GT(hi / lo, 1.15f) << lo << " .. " << hi;
    EXPECT_LT(hi, 2.0f);
    EXPECT_EQ(phobos->CubeSingleMeshLODs, store.CubeSingleMeshLODs);

    // A rebuild and a copy reuse the meshes made at load.
    phobos->CreateSphere();
    EXPECT_EQ(phobos->CubeSideMeshLODs.back().sides[2], face);
    SphereBody* copy = phobos->Clone();
    ASSERT_NE(dynamic_cast<SphereBodyCustomHeight*>(copy), nullptr);
    EXPECT_EQ(copy->CubeSideMeshLODs.back().sides[2], face);
    Plat::Object::DestroyImmediate(&copy->gameObject());

    // Five textures, or a half: the store's faces.
    phobos->textureMeshHeight.pop_back();
    phobos->CreateSphere();
    EXPECT_EQ(phobos->CubeSideMeshLODs.back().sides[2], store.CubeSideMeshLODs.back().sides[2]);

    // A shape file that is not one: logged, no textures.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "caelix_k87b_shapes";
    std::filesystem::create_directories(dir / "Bodies" / "Shapes");
    std::ofstream(dir / "Bodies" / "Shapes" / "lumpy.shape") << "CXSHAPE1 and then nothing of use";
    Plat::PackedData::SetRoots({dir});
    Plat::Testing::LogCapture log;
    EXPECT_TRUE(SphereBodyCustomHeight::ShapeHeightTextures("Lumpy").empty());
    EXPECT_EQ(log.CountContaining("Body shape [Bodies/Shapes/lumpy.shape] refused"), 1u);
    EXPECT_TRUE(SphereBodyCustomHeight::ShapeHeightTextures("Nobody").empty());
    EXPECT_EQ(log.CountContaining("refused"), 1u);
    std::filesystem::remove_all(dir);
}

// A stand-alone half sphere: its five faces named by half, the store's half
// meshes at the level, each face's maps taken from the cube face it covers,
// the cut face's own picture, and the effects switch.
TEST_F(SolarModels, AStandAloneHalfSphereShowsTheMapsOfTheCubeFacesItCovers)
{
    const CubeSphereSource& store = *CubeSphereSource::A.get();
    Plat::GfxDevice* device = Plat::GfxDevice::Current();
    ASSERT_NE(device, nullptr);
    // Textures 0..5 day, 6..11 night, 12..17 specular, 18 the cut.
    std::vector<Plat::TextureHandle> maps;
    for (int i = 0; i < 19; ++i) {
        Plat::TextureDesc desc;
        desc.width = desc.height = 1;
        const std::array<std::uint8_t, 4> pixel{};
        maps.push_back(device->CreateTexture(desc, pixel));
    }
    for (const bool inv : {false, true}) {
        SCOPED_TRACE(inv ? "second half" : "first half");
        Plat::SceneObject* object = host.scene().CreateObject("Structure");
        auto* clouds = object->AddComponent<Caelix::SpaceCloudsphere>();
        auto* half = object->AddComponent<SphereStructure>();
        half->cloudsphere = clouds;
        half->inv = inv;
        for (std::size_t f = 0; f < 6; ++f) {
            half->textureDay[f] = maps[f];
            half->textureNight[f] = maps[6 + f];
            half->textureSpecular[f] = maps[12 + f];
        }
        half->texturePlanetCutTest = maps[18];
        half->CreateSphere();
        ASSERT_EQ(half->Sides.size(), 5u);
        const char* names[2][5] = {{"Side0_Top", "Side1_Bottom", "Side2_Left", "Side3_Front", "Side4_Cut"},
                                   {"Side0_Top", "Side1_Bottom", "Side2_Right", "Side3_Back", "Side4_Cut"}};
        const int cubeFaces[2][4] = {{0, 4, 3, 5}, {0, 4, 1, 2}};
        EXPECT_EQ(half->LOD, 3);
        EXPECT_EQ(object->GetComponent<Plat::SphereCollider>(), nullptr);
        const auto& halves = inv ? store.CubeSideMeshHalf2LODs : store.CubeSideMeshHalf1LODs;
        for (int i = 0; i < 5; ++i) {
            const Plat::SceneObject* side = half->Sides[static_cast<std::size_t>(i)].get();
            ASSERT_NE(side, nullptr);
            EXPECT_EQ(side->name, names[inv][i]);
            EXPECT_EQ(side->GetComponent<Plat::MeshHolder>()->sharedMesh, halves[3].sides[static_cast<std::size_t>(i)]);
            const Plat::Material& m = *half->materials[static_cast<std::size_t>(i)];
            if (i < 4) {
                const auto f = static_cast<std::size_t>(cubeFaces[inv][i]);
                EXPECT_EQ(m.GetTexture("_MainTex"), maps[f]) << i;
                EXPECT_EQ(m.GetTexture("_Illum"), maps[6 + f]) << i;
                EXPECT_EQ(m.GetTexture("_SpecMap"), maps[12 + f]) << i;
            } else {
                EXPECT_EQ(m.GetTexture("_MainTex"), maps[18]);
                EXPECT_EQ(m.shaderName(), store.DefaultSphereShader);
            }
        }
        half->SetLOD(5);
        EXPECT_EQ(half->Sides[4]->GetComponent<Plat::MeshHolder>()->sharedMesh, halves[5].sides[4]);
        half->EnableEffects(false);
        EXPECT_FALSE(clouds->enabled());
        half->EnableEffects(true);
        EXPECT_TRUE(clouds->enabled());
        Plat::Object::DestroyImmediate(object);
    }
    for (const Plat::TextureHandle t : maps) device->DestroyTexture(t);
}

TEST_F(SolarModels, TheLevelFollowsTheSizeOnScreenAndTheStoreCapsIt)
{
    // At the schematic size: the measure holds the distance at 0.001 or more.
    ApplySchematicSizes(*root, true);
    SolarBody& mars = Body("Mars");
    auto* sphere = static_cast<CubeSphere*>(mars.ModelSphere.get());
    const float radius = sphere->transform().lossyScale().x;
    ASSERT_GT(radius, 0.01f);
    // Far off a sphere is a few pixels across; just above it hundreds.
    LookAt(mars, radius * 400.0f);
    sphere->UpdateScreenSize(*camera);
    EXPECT_LT(sphere->ScreenSizePX, 8.0f);
    EXPECT_EQ(sphere->LOD, 1);
    LookAt(mars, radius * 1.05f);
    sphere->UpdateScreenSize(*camera);
    EXPECT_GE(sphere->ScreenSizePX, 256.0f);
    EXPECT_EQ(sphere->LOD, 5);
    const std::vector<Plat::MeshRef>& level5 = CubeSphereSource::A->CubeSideMeshLODs[5].sides;
    EXPECT_EQ(sphere->Sides[0]->GetComponent<Plat::MeshHolder>()->sharedMesh, level5[0]);
    const int maxLOD = CubeSphereSource::A->MaxLOD;
    CubeSphereSource::A->MaxLOD = 3;
    sphere->UpdateScreenSize(*camera);
    EXPECT_EQ(sphere->LOD, 3);
    CubeSphereSource::A->MaxLOD = maxLOD;
    // A true-size Mars seen from 10 radii measures as from 0.001 AU.
    ApplySchematicSizes(*root, false);
    const float trueRadius = sphere->transform().lossyScale().x;
    ASSERT_LT(trueRadius * 10.0f, 0.001f);
    LookAt(mars, trueRadius * 10.0f);
    sphere->UpdateScreenSize(*camera);
    EXPECT_FLOAT_EQ(sphere->ScreenSizePX, CameraControl::CameraSphereSizePX(*camera, 0.001f, trueRadius));
}

TEST_F(SolarModels, TheEarthsAtmosphereFadesInFrom16To64PixelsAboveLevelTwo)
{
    EXPECT_FLOAT_EQ(SphereEarth::AtmosphereOpacity(16.0f), 0.0f);
    EXPECT_FLOAT_EQ(SphereEarth::AtmosphereOpacity(40.0f), 0.5f);
    EXPECT_FLOAT_EQ(SphereEarth::AtmosphereOpacity(64.0f), 1.0f);
    EXPECT_FLOAT_EQ(SphereEarth::AtmosphereOpacity(500.0f), 1.0f);
    auto* earth = static_cast<SphereEarth*>(root->Earth->ModelSphere.get());
    earth->SetLOD(2);
    EXPECT_FALSE(earth->atmosphere->enabled());
    EXPECT_TRUE(earth->cloudsphere->enabled());
    earth->SetLOD(4);
    EXPECT_TRUE(earth->atmosphere->enabled());
    ASSERT_NE(earth->atmosphere->shellObject(0), nullptr);
    EXPECT_EQ(earth->atmosphere->shellObject(0)->name, "Atmosphere");
    earth->EnableAtmosphere(false);
    EXPECT_FALSE(earth->atmosphere->enabled());
}

TEST_F(SolarModels, VenusSwitchesToItsSurfaceOnceAndKeepsItsSide)
{
    auto* venus = static_cast<SphereVenus*>(root->Venus->ModelSphere.get());
    const Plat::MeshRenderer* face = venus->SideRenderer(0);
    EXPECT_EQ(face->material, venus->materials[0]->handle());
    venus->SetTextureSurface(true, false);
    EXPECT_EQ(face->material, venus->materialsSurface[0]->handle());
    venus->SetTextureSurface(true, false);
    EXPECT_EQ(face->material, venus->materialsSurface[0]->handle());
    venus->LoadTexturesFinished();
    EXPECT_EQ(face->material, venus->materialsSurface[0]->handle());
}

TEST_F(SolarModels, AQuadKeepsItsPixelSizeAtAnyDistance)
{
    SolarBody& pluto = Body("Pluto");
    auto* quad = static_cast<QuadParticle*>(pluto.Quad.get());
    quad->gameObject().SetActive(true);
    quad->camera(camera);
    quad->SetScreenSizeMult(0.5f);
    for (const float d : {5.0f, 40.0f, 300.0f}) {
        camera->transform().position(quad->transform().position() - Plat::Vector3(0.0f, 0.0f, d));
        camera->transform().LookAt(quad->transform().position());
        host.Step();
        const float px = quad->transform().lossyScale().x * CameraControl::CameraQuadSizePX(*camera, d);
        EXPECT_NEAR(px, 4.0f, 0.01f) << d;
    }
    quad->SetDefaultScreenSizes();
    EXPECT_FLOAT_EQ(quad->ScreenSizePX, 8.0f);
    EXPECT_FLOAT_EQ(quad->screenSizeMult, 0.5f);
}

TEST_F(SolarModels, ACometsCircleNeverShrinksBelowItsMinimumAndItsEffectsStartAt18Pixels)
{
    auto* comet = static_cast<CometModel*>(root->CometHalley->ModelComet.get());
    EXPECT_FLOAT_EQ(comet->SizeFactors(4.0f).circle, 2.0f);
    EXPECT_FLOAT_EQ(comet->SizeFactors(4.0f).tail, 1.6f);
    EXPECT_FLOAT_EQ(comet->SizeFactors(50.0f).circle, 1.0f);
    comet->SetMaxScreenSizePX(100.0f);
    EXPECT_FLOAT_EQ(comet->SizeFactors(200.0f).circle, 0.5f);
    EXPECT_FLOAT_EQ(comet->SizeFactors(200.0f).tail, 0.5f);
    comet->SetDefaultScreenSizes();
    EXPECT_TRUE(std::isnan(comet->maxScreenSizePX));
    // The distance at which the comet measures s pixels.
    const float scale = comet->transform().lossyScale().x;
    const auto at = [&](float px) {
        // px = pixels per unit x scale x 2; pixels per unit = H / (2 tan(f/2) d).
        const float h = static_cast<float>(camera->pixelHeight());
        const float d = h * scale * 2.0f / (px * 2.0f * std::tan(camera->fieldOfView() * 0.5f * 3.14159265f / 180.0f));
        camera->transform().position(comet->transform().position() - Plat::Vector3(0.0f, 0.0f, d));
        comet->UpdateScreenSize(*camera);
    };
    // The gas and coma systems and the dust: fully formed from the start.
    ASSERT_EQ(comet->particles.size(), 2u);
    ASSERT_NE(comet->particlesDust.get(), nullptr);
    for (const Plat::Ref<Plat::ParticleSystem>& p : comet->particles) EXPECT_GT(p->particleCount(), 10u);
    at(18.05f);
    EXPECT_TRUE(comet->effectsEnabled);
    EXPECT_TRUE(comet->particlesDust->gameObject().activeSelf());
    for (const Plat::Ref<Plat::ParticleSystem>& p : comet->particles) EXPECT_FALSE(p->isPaused());
    at(17.9f);
    EXPECT_FALSE(comet->effectsEnabled);
    EXPECT_FALSE(comet->particlesDust->gameObject().activeSelf());
    for (const Plat::Ref<Plat::ParticleSystem>& p : comet->particles) EXPECT_TRUE(p->isPaused());
    // Paused particles stay drawn and cost nothing: their mesh is not sent
    // again while the comet and the camera stand still.
    host.Step(2);
    Plat::ParticleSystem& gas = *comet->particles[0];
    const Plat::MeshHandle mesh = gas.GetComponent<Plat::MeshRenderer>()->mesh;
    ASSERT_TRUE(mesh);
    const std::size_t sent = host.gfx().MeshUpdateCount(mesh);
    host.Step(5);
    EXPECT_EQ(host.gfx().MeshUpdateCount(mesh), sent);
    EXPECT_TRUE(gas.isPaused());
    at(18.05f);
    EXPECT_TRUE(comet->effectsEnabled);
    EXPECT_TRUE(comet->particlesDust->gameObject().activeSelf());
    EXPECT_GT(comet->particlesDust->particleCount(), 10u);
    host.Step(2);
    EXPECT_GT(host.gfx().MeshUpdateCount(mesh), sent) << "a playing system is drawn anew";
}

TEST_F(SolarModels, TheCutAwaySaturnsInvertedHalfKeepsNoRingAndTakesTheOtherHalfsRingShadow)
{
    auto* saturn = static_cast<SphereSaturn*>(root->Saturn->ModelSphere.get());
    ASSERT_NE(saturn->ring.get(), nullptr);
    // The two halves of the cut-away: copies of the body's sphere.
    auto* a = static_cast<SphereSaturn*>(saturn->Clone());
    auto* b = static_cast<SphereSaturn*>(saturn->Clone());
    for (SphereSaturn* half : {a, b}) {
        half->transform().position(saturn->transform().position());
        half->transform().localScale(saturn->transform().lossyScale());
        half->gameObject().SetActive(true);
    }
    a->SetTypeHalf(false, nullptr);
    const Plat::Ref<SphereSaturn> inverted = b;
    b->SetTypeHalf(true, a);
    // The inverted half stays (only its ring goes), without a ring or
    // shadows of its own, and the first half keeps its ring.
    ASSERT_NE(inverted.get(), nullptr);
    EXPECT_EQ(b->ring.get(), nullptr);
    EXPECT_EQ(b->GetComponent<Caelix::SpaceRing>(), nullptr);
    EXPECT_EQ(b->ringShadow.get(), nullptr);
    EXPECT_NE(a->ring.get(), nullptr);
    EXPECT_EQ(b->ringHalf(), a);
    host.Step(2);
    const auto ringCentreOnFaces = [](const SphereSaturn& half, Plat::Vector4& out) {
        for (const Plat::MaterialRef& m : half.materials)
            if (m && m->HasProperty("_RingCentre")) {
                out = m->GetVector("_RingCentre");
                return true;
            }
        return false;
    };
    Plat::Vector4 centre;
    ASSERT_TRUE(ringCentreOnFaces(*b, centre));
    const Plat::Vector3 ringAt = a->ring->transform().position();
    EXPECT_FLOAT_EQ(centre.w, 1.0f) << "no ring shadow on the inverted half";
    EXPECT_NEAR(centre.x, ringAt.x, 1e-4f);
    EXPECT_NEAR(centre.z, ringAt.z, 1e-4f);
    // The cut-away moves (the planet along its orbit): both halves' shadows
    // follow it.
    const Plat::Vector3 moved = ringAt + Plat::Vector3(3.0f, 0.0f, -2.0f);
    a->transform().position(moved);
    b->transform().position(moved);
    host.Step(1);
    ASSERT_TRUE(ringCentreOnFaces(*b, centre));
    EXPECT_NEAR(centre.x, moved.x, 1e-4f);
    EXPECT_NEAR(centre.z, moved.z, 1e-4f);
    ASSERT_TRUE(ringCentreOnFaces(*a, centre));
    EXPECT_NEAR(centre.x, moved.x, 1e-4f);
    EXPECT_FLOAT_EQ(a->ring->material()->GetVector("_ShadowSphere").x, moved.x);
    Plat::Object::DestroyImmediate(&a->gameObject());
    Plat::Object::DestroyImmediate(&b->gameObject());
}

TEST_F(SolarModels, TheBeltsProfileSeedAgeAndVisibility)
{
    SCSolarSystemAsteroidBeltComposite* belt = root->asteroidBelt.get();
    ASSERT_NE(belt, nullptr);
    ASSERT_EQ(belt->savedDistances.size(), 1000u);
    EXPECT_FLOAT_EQ(belt->savedDistances.front(), 0.0f);
    // 1 - 0.3 is taken in single precision: the last entry lies just below 1.
    EXPECT_NEAR(belt->savedDistances.back(), 1.0f, 1e-3f);
    EXPECT_LT(belt->savedDistances.back(), 1.0f);
    // Crowded in the middle: the middle fifth of the entries covers a tenth
    // of the ring or less.
    EXPECT_LT(belt->savedDistances[600] - belt->savedDistances[400], 0.1f);
    // The same seed draws the same asteroids.
    const std::vector<Caelix::SimpleBelt::Asteroid> first = belt->asteroids();
    belt->Build();
    ASSERT_EQ(belt->asteroids().size(), first.size());
    for (std::size_t i = 0; i < first.size(); i += 97) {
        EXPECT_EQ(belt->asteroids()[i].variant, first[i].variant);
        EXPECT_EQ(belt->asteroids()[i].orbitDistance, first[i].orbitDistance);
    }
    for (const auto& a : first) {
        EXPECT_GE(a.orbitDistance, belt->InnerRadius);
        EXPECT_LE(a.orbitDistance, belt->OuterRadius);
    }
    // A filled profile is kept as it is.
    SCSolarSystemAsteroidBeltComposite* own =
        SCSolarSystemAsteroidBeltComposite::CreateCompositeBelt(0, &root->transform());
    own->savedDistances = {0.5f};
    own->GenerateSavedDistanes();
    EXPECT_EQ(own->savedDistances.size(), 1u);
    // The age in years from the date of the enable.
    EXPECT_FLOAT_EQ(belt->AgeAt(belt->DateWhenEnabled + 365.2421875), 1.0f);
    DateControl* date = Control::A->date.get();
    date->Pause();
    date->SetJDate(belt->DateWhenEnabled + 365.2421875);
    EXPECT_FLOAT_EQ(belt->Age, 1.0f);
    // Visibility: opacity 0 hides the belt, 0.5 shows it at half grey.
    belt->SetOpacity(0.0f);
    EXPECT_FALSE(belt->gameObject().activeSelf());
    belt->SetOpacity(0.5f);
    EXPECT_TRUE(belt->gameObject().activeSelf());
    host.Step();
    EXPECT_EQ(belt->material->GetColor("_Color"), Plat::Color(0.5f, 0.5f, 0.5f, 1.0f));
    belt->SetActive(false);
    EXPECT_FALSE(belt->gameObject().activeSelf());
    belt->SetActive(true);
    belt->SetScale(0.0f);
    EXPECT_FALSE(belt->gameObject().activeSelf());
}

TEST_F(SolarModels, TermsOfNamesAndKinds)
{
    EXPECT_EQ(root->GetBodyTopic_LocalizedPath(root->CometHalley.get()), "objects/list/comets/cometHalley");
    EXPECT_EQ(root->GetBodyTopic_LocalizedPath(root->Io.get()), "objects/list/planets/jupiter/io");
    EXPECT_EQ(root->GetBodyTopic_LocalizedPath(root->Sun.get()), "objects/list/sun");
    EXPECT_EQ(root->GetBodyTypeTopic_LocalizedPath(root->Saturn.get()), "objects/types/planetTypes/gasGiant");
    EXPECT_EQ(root->GetBodyTypeTopic_LocalizedPath(root->Titan.get()), "objects/list/planets/saturn_moonName");
    // A moon its planet does not list is its own planet.
    SolarBody* moon = root->Moon.get();
    auto& list = root->Earth->PlanetSystem;
    list.clear();
    EXPECT_EQ(SCSolarSystem::GetPlanetFromBody(moon), moon);
    EXPECT_EQ(root->GetBodyTopic_LocalizedPath(moon), "objects/list/planets/moon/moon");
    EXPECT_EQ(SCSolarSystem::GetPlanetFromBody(nullptr), nullptr);
    EXPECT_EQ(root->GetBodyFromName("earth"), nullptr);
    // Another star: no term, its object name and the plain kind.
    root->Pluto->type = SolarBody::Type::Star;
    EXPECT_EQ(root->GetBodyTopic_LocalizedPath(root->Pluto.get()), "");
    EXPECT_EQ(root->GetBodyTopic(root->Pluto.get()), "Pluto");
    EXPECT_EQ(root->GetBodyTypeTopic(root->Pluto.get()), "Solar System Body");
}

TEST_F(SolarModels, TheNearestPerihelionIsALocalMinimumOfTheSunDistance)
{
    CalcOrbital& mars = *root->Find("Mars");
    const double start = 1000.0;
    const double found = SCSolarSystem::CalculateNearestPerihelion(mars, start);
    const auto dist = [&](double d) { return mars.CalcJDPosition(d).magnitude(); };
    EXPECT_LE(dist(found), dist(found - 2.0));
    EXPECT_LE(dist(found), dist(found + 2.0));
    // Within a period of the start.
    EXPECT_LT(std::fabs(found - start), 687.0);
    EXPECT_DOUBLE_EQ(SCSolarSystem::CalculateNearestPerihelion(mars, start, 0), start);
    // Without the early stop all loops run and the result stays a minimum.
    const double full = SCSolarSystem::CalculateNearestPerihelion(mars, start, 60, false);
    EXPECT_NEAR(full, found, 1.0);
    // A parabolic orbit answers its perihelion time; no period gives NaN.
    auto* ison = dynamic_cast<CalcParabolic*>(root->Find("CometISON"));
    ASSERT_NE(ison, nullptr);
    EXPECT_DOUBLE_EQ(SCSolarSystem::CalculateNearestPerihelion(*ison, 0.0), static_cast<double>(ison->tp));
    CalcOrbital& halley = *root->Find("CometHalley");
    halley.orbitalPeriod = 0.0f;
    EXPECT_TRUE(std::isnan(SCSolarSystem::CalculateNearestPerihelion(halley, 0.0)));
}

}  // namespace
