// The body models on the null device: material state through enable and
// disable, the effects switched by level of detail, the star's colour scale
// and gradient map, and the quad atlas.

#include "render/tests/RenderTestKit.h"

#include "platform/gfx/Material.h"
#include "platform/gfx/Light.h"
#include "platform/gfx/MeshRenderer.h"
#include "platform/gfx/QualitySettings.h"
#include "platform/gfx/Screen.h"
#include "platform/gfx/Shader.h"
#include "platform/gfx/SpaceShaders.h"
#include "render/ModelPlanetVariants.h"
#include "render/QuadAtlas.h"
#include "render/SpaceEffects.h"

#include <cmath>

namespace Caelix::RenderTests {
namespace {

// Puts bodies around a sun on the null device and checks what their models hold: materials, faces,
// effect shells, shadows and star colours. Most tests add a body, and any effect components,
// before Shown steps one frame, because that frame makes the faces and materials. They then drive
// the model by hand through SetLOD, UpdateEffects, UpdateLights or SetActive and read the result
// from the model, its materials or the device's counts. The quad atlas and shared material tests
// at the end stand apart from the fixture.
class BodyModels : public RenderTest {
protected:
    // The model of a body, shown: made visible and stepped for one frame.
    ModelPlanetSphere* Shown(Body* b)
    {
        // The bodies must be in the world before this runs. One frame is enough to create faces
        // and materials, so callers assert meshCreated or materialsCreated directly afterwards.
        world->LookFrom(3.0f, 11);
        world->Start();
        world->Frame();
        // The cast is unchecked, so the result is usable only where the body's model really is a
        // ModelPlanetSphere.
        return static_cast<ModelPlanetSphere*>(b->modelPlanet.get());
    }
};

// A model id that is set wins over the body's id, and the body's id is the fallback for an empty
// one. The switch to phobos applies to the name from either source: "puck" gives phobos as a model
// id and also as a body id.
TEST_F(BodyModels, TextureIdIsTheBodysIdExceptTwoMoonsThatShowPhobos)
{
    const struct {
        const char* id;
        const char* body;
        const char* want;
    } cases[] = {{"", "mars", "mars"},      {"puck", "x", "phobos"}, {"proteus", "x", "phobos"},
                 {"phobos", "x", "phobos"}, {"", "puck", "phobos"},  {"titan", "moon", "titan"}};
    float x = 1.0f;
    for (const auto& c : cases) {
        // The number taken from x keeps the bodies that share the name "x" apart: they become x11,
        // x12 and x13.
        Body* b = world->Planet(c.body + std::to_string(static_cast<int>(x * 10)), Plat::Vector3(x, 0.0f, 0.0f), 11,
                                MDist(2.0f, 10));
        // The body was created under its numbered name, so the plain id is put back before loadID
        // reads it.
        b->id = c.body;
        auto* m = static_cast<ModelPlanetSphere*>(b->modelPlanet.get());
        m->id = c.id;
        EXPECT_EQ(m->loadID(), c.want) << c.id << " / " << c.body;
        x += 0.1f;
    }
    ModelStar* star = static_cast<ModelStar*>(world->sun->modelPlanet.get());
    EXPECT_EQ(star->loadID(), "star");
}

TEST_F(BodyModels, MaterialsWithoutMapsHaveTheirShaderDefaultsAndNoNormalMap)
{
    Body* b = world->Planet("rock", Plat::Vector3(1.5f, 0.0f, 0.0f), 11, MDist(2.0f, 10));
    ModelPlanetSphere* m = Shown(b);
    ASSERT_TRUE(m->materialsCreated);
    // One material for each of the six faces of the sphere.
    for (std::size_t i = 0; i < 6; ++i) {
        const Plat::MaterialRef& mat = m->materials[i];
        ASSERT_TRUE(mat);
        EXPECT_EQ(mat->shaderName(), Plat::SpaceShaders::kPlanet);
        EXPECT_FLOAT_EQ(mat->GetFloat("_Glossiness"), 0.3f);
        // With no normal map loaded the keyword has to stay off, or the shader would take its
        // normals from a texture that is not there.
        EXPECT_FALSE(mat->IsKeywordEnabled("_NORMALMAP"));
        EXPECT_FALSE(mat->GetTexture("_MainTex"));
        // Each face shows its own material.
        ASSERT_NE(m->SideRenderer(static_cast<int>(i)), nullptr);
        // The renderer holds the device handle, not the reference, so the comparison goes through
        // handle().
        EXPECT_EQ(m->SideRenderer(static_cast<int>(i))->material, mat->handle());
    }
    // The template's shader wins over the default.
    Body* e = world->Planet("e", Plat::Vector3(-1.5f, 0.0f, 0.0f), 11, MDist(2.0f, 10));
    // This body was added after the frame, which does not matter here: the shader name is resolved
    // from the model's field and needs no materials.
    EXPECT_EQ(static_cast<ModelPlanetSphere*>(e->modelPlanet.get())->ResolvedShader(), Plat::SpaceShaders::kPlanet);
    static_cast<ModelPlanetSphere*>(e->modelPlanet.get())->shader = "Space/Earth";
    EXPECT_EQ(static_cast<ModelPlanetSphere*>(e->modelPlanet.get())->ResolvedShader(), "Space/Earth");
}

// Each enable builds faces and materials and each disable must give them back, so the device's
// live counts after a hundred rounds have to equal those before the first.
TEST_F(BodyModels, EnablingAndDisablingAModelAHundredTimesLeavesNoDeviceResources)
{
    Body* b = world->Planet("rock", Plat::Vector3(1.5f, 0.0f, 0.0f), 11, MDist(2.0f, 10));
    ModelPlanetSphere* m = Shown(b);
    ModelStar* star = static_cast<ModelStar*>(world->sun->modelPlanet.get());
    auto& gfx = host->gfx();
    Plat::SceneObject& planetNode = m->sceneObject();
    Plat::SceneObject& starNode = star->sceneObject();
    // Both models go off before the counts are taken. The loop also ends with both off, so the two
    // sets of counts describe the same state.
    planetNode.SetActive(false);
    starNode.SetActive(false);
    const std::size_t materials = gfx.liveMaterials();
    const std::size_t textures = gfx.liveTextures();
    const std::size_t meshes = gfx.liveMeshes();
    for (int i = 0; i < 100; ++i) {
        planetNode.SetActive(true);
        starNode.SetActive(true);
        // The point runs 0, 1/7 up to 6/7 and starts over, so it differs from the one before in
        // every round. A repeated point would be ignored and the recolouring would go untested.
        star->SetColorFromPercent(static_cast<float>(i % 7) / 7.0f);
        planetNode.SetActive(false);
        starNode.SetActive(false);
    }
    // Equality works in both directions: a higher count is a leak, a lower one means something
    // shared was released too often.
    EXPECT_EQ(gfx.liveMaterials(), materials);
    EXPECT_EQ(gfx.liveTextures(), textures);
    EXPECT_EQ(gfx.liveMeshes(), meshes);
    // Disabled models hold no materials; the faces are gone.
    for (const Plat::MaterialRef& mat : m->materials) EXPECT_FALSE(mat);
    EXPECT_TRUE(m->sides.empty());
    // The baked gradient map belongs to the enabled state as well and goes together with the
    // materials.
    EXPECT_FALSE(star->gradientTexture());
    EXPECT_TRUE(gfx.faults().empty());
}

// A model with an atmosphere and a cloud sphere, its level set directly.
struct Shelled {
    ModelPlanetSphere* model = nullptr;
    SpaceAtmosphere* atmosphere = nullptr;
    SpaceCloudsphere* clouds = nullptr;
};

TEST_F(BodyModels, AtmosphereShowsFromLevelFourAndCloudsFromLevelOne)
{
    Body* b = world->Planet("blue", Plat::Vector3(1.5f, 0.0f, 0.0f), 11, MDist(2.0f, 10));
    auto* model = static_cast<ModelPlanetSphere*>(b->modelPlanet.get());
    // The effects sit on the model's own object and are added before the first frame.
    auto* atmosphere = model->sceneObject().AddComponent<SpaceAtmosphere>();
    auto* clouds = model->sceneObject().AddComponent<SpaceCloudsphere>();
    Shown(b);
    ASSERT_TRUE(model->meshCreated);
    // Makes the model look up the effect components on its object, so that GetSpaceAtmosphere can
    // return the one added above.
    model->CheckComponents();
    ASSERT_EQ(model->GetSpaceAtmosphere(), atmosphere);

    // Levels 3 and 4 lie on either side of the atmosphere's switch, while the clouds are already
    // on at 3.
    model->SetLOD(3);
    EXPECT_FALSE(atmosphere->enabled());
    EXPECT_TRUE(clouds->enabled());
    model->SetLOD(4);
    ASSERT_TRUE(atmosphere->enabled());
    ASSERT_TRUE(atmosphere->meshes);
    ASSERT_EQ(atmosphere->meshes->size(), 1u);
    // The atmosphere is one shell using the whole-sphere mesh of the current level. The clouds are
    // six objects, each using one side of the six-part mesh of that level.
    EXPECT_EQ((*atmosphere->meshes)[0], model->mesh1LODs[4]);
    ASSERT_NE(atmosphere->shellObject(0), nullptr);
    EXPECT_EQ(atmosphere->shellObject(0)->name, "Atmosphere");
    ASSERT_TRUE(atmosphere->innerRenderers);
    ASSERT_EQ(atmosphere->innerRenderers->size(), 6u);
    // Kept as a raw pointer to compare identity after the next level change, which swaps meshes
    // but must not replace the face renderers.
    const Plat::MeshRenderer* firstInner = (*atmosphere->innerRenderers)[0].get();
    EXPECT_EQ(firstInner, model->SideRenderer(0));

    // Level 5: the shell follows, the inner renderers stay.
    model->SetLOD(5);
    EXPECT_EQ((*atmosphere->meshes)[0], model->mesh1LODs[5]);
    EXPECT_EQ((*atmosphere->innerRenderers)[0].get(), firstInner);
    ASSERT_EQ(clouds->objectCount(), 6u);
    EXPECT_EQ((*clouds->meshes)[2], model->mesh6LODs[5].sides[2]);
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(clouds->object(i)->name, "Cloudsphere" + std::to_string(i));

    // Switched off by the model's switch, back on at the next update.
    model->enableAtmosphere = false;
    // Setting the switch changes a field and nothing else; the component follows when
    // UpdateEffects runs.
    model->UpdateEffects(false);
    EXPECT_FALSE(atmosphere->enabled());
    model->enableAtmosphere = true;
    model->UpdateEffects(false);
    EXPECT_TRUE(atmosphere->enabled());

    // Rebuilt faces: the inner renderers are the new ones.
    model->sceneObject().SetActive(false);
    // Going inactive drops the faces and going active builds new ones, so the atmosphere's old
    // list of inner renderers would refer to faces that are gone.
    model->sceneObject().SetActive(true);
    model->SetLOD(4);
    // The tests pass true where the faces or meshes behind an effect were replaced, and false
    // where just the switch or the level changed.
    model->UpdateEffects(true);
    ASSERT_EQ(atmosphere->innerRenderers->size(), 6u);
    EXPECT_EQ((*atmosphere->innerRenderers)[0].get(), model->SideRenderer(0));
}

TEST_F(BodyModels, CloudShellChecksItsLevelAgainstTheStoresLevels)
{
    Body* b = world->Planet("blue", Plat::Vector3(1.5f, 0.0f, 0.0f), 11, MDist(2.0f, 10));
    auto* model = static_cast<ModelPlanetSphere*>(b->modelPlanet.get());
    auto* clouds = model->sceneObject().AddComponent<SpaceCloudsphere>();
    Shown(b);
    ASSERT_TRUE(model->meshCreated);
    // The model stays at level 4 for the whole test while the list of levels shrinks beneath it.
    model->SetLOD(4);
    ASSERT_TRUE(clouds->enabled());
    // The face meshes of the levels above 2 gone (a store that holds fewer
    // levels than the model's level): the shell reads no level past them and
    // goes off; with no levels at all, too.
    for (const std::size_t kept : {std::size_t{3}, std::size_t{0}}) {
        // A size of 3 leaves the levels 0 to 2, so index 4 is past the end; a size of 0 leaves no
        // valid index at all.
        model->mesh6LODs.resize(kept);
        // The predicate checks the bounds itself, so it can be asked before UpdateEffects has
        // switched the shell off.
        EXPECT_FALSE(model->cloudsphereShouldBeEnabled()) << kept;
        model->UpdateEffects(true);
        EXPECT_FALSE(clouds->enabled()) << kept;
    }
}

TEST_F(BodyModels, EmptyLightListGivesTheShadowsNoLight)
{
    Body* b = world->Planet("ringed", Plat::Vector3(1.5f, 0.0f, 0.0f), 11, MDist(2.0f, 10));
    auto* model = static_cast<ModelPlanetSphere*>(b->modelPlanet.get());
    auto* ringShadow = model->sceneObject().AddComponent<SpaceRingShadow>();
    auto* sphereShadow = model->sceneObject().AddComponent<SpaceSphereShadow>();
    Shown(b);
    std::vector<Plat::Light*> lights;
    // With an empty list there is no first element to take, so both shadow components must end up
    // with null.
    model->UpdateLights(lights);
    EXPECT_EQ(ringShadow->light, nullptr);
    EXPECT_EQ(sphereShadow->light, nullptr);
}

// Follows the data from the model to its shadows: the face renderers go into the shadow layer, the
// first light into the ring shadow, and the ring's and sphere's measures into the materials of the
// opposite side.
TEST_F(BodyModels, SaturnFeedsItsShadowsTheFacesAndTheFirstLight)
{
    Body* b = world->MakeBody("saturn", &world->sun->sceneObject(), Body::BodyType::Planet, MDist(2.0f, 10));
    b->parentTarget().SetElement(static_cast<Element*>(world->sun));
    b->position().space(11);
    b->position().vector(Plat::Vector3(1.5f, 0.0f, 0.0f));
    auto* saturn = world->AddModel<ModelSaturn>(*b);
    auto* ring = saturn->sceneObject().AddComponent<SpaceRing>();
    // The radii are relative to the planet's model. The shader values are in world units: at a
    // scale of 2 the outer radius 2.3 would arrive as 4.6.
    ring->innerRadius = 1.2f;
    ring->outerRadius = 2.3f;
    auto* ringShadow = saturn->sceneObject().AddComponent<SpaceRingShadow>();
    // No pointer is kept, because its result is read from the ring's material further down.
    saturn->sceneObject().AddComponent<SpaceSphereShadow>();
    auto* layer = saturn->sceneObject().AddComponent<SpaceShadowLayer>();
    Shown(b);
    ASSERT_TRUE(saturn->meshCreated);
    // The shadow layer holds the six face renderers, which cast and receive.
    ASSERT_TRUE(layer->renderers);
    ASSERT_EQ(layer->renderers->size(), 6u);
    EXPECT_EQ((*layer->renderers)[0].get(), saturn->SideRenderer(0));
    EXPECT_TRUE(saturn->SideRenderer(3)->castShadows);
    // With a light the faces get the ring's plane and radii in world units.
    Plat::SceneObject* lightObject = Plat::SceneObject::Create("L", nullptr);
    // The list holds plain pointers; the light itself belongs to its scene object.
    std::vector<Plat::Light*> lights{lightObject->AddComponent<Plat::Light>()};
    saturn->UpdateLights(lights);
    EXPECT_EQ(ringShadow->light, lights[0]);
    const float scale = saturn->transform().lossyScale().x;
    for (const Plat::MaterialRef& m : saturn->materials) {
        // The w component works as a switch for the ring's shadow: 1 is on and 0 is off.
        EXPECT_EQ(m->GetVector("_RingCentre").w, 1.0f);
        // The tolerance grows with the scale, which keeps it a relative one for any size of model.
        EXPECT_NEAR(m->GetVector("_RingRadii").y, 2.3f * scale, 1e-4f * scale);
    }
    // Here w carries the sphere's size in world units, and 0 stands for no shadow.
    EXPECT_NEAR(ring->material()->GetVector("_ShadowSphere").w, scale, 1e-4f * scale);
    // Quality levels without shadows switch off both the ring's shadow on
    // the planet and the planet's on the ring.
    Plat::QualitySettings::SetQualityLevel(1);
    saturn->UpdateLights(lights);
    for (const Plat::MaterialRef& m : saturn->materials) EXPECT_EQ(m->GetVector("_RingCentre").w, 0.0f);
    EXPECT_EQ(ring->material()->GetVector("_ShadowSphere").w, 0.0f);
    Plat::QualitySettings::SetQualityLevel(2);
    saturn->UpdateLights(lights);
    for (const Plat::MaterialRef& m : saturn->materials) EXPECT_EQ(m->GetVector("_RingCentre").w, 1.0f);
    // The quality level is global state. It is put back so that later tests do not inherit the
    // level set here.
    Plat::QualitySettings::SetQualityLevel(Plat::QualitySettings::kDefaultLevel);
    // Without one the shadow is off.
    lights.clear();
    // Clearing the list must also reset what the earlier calls wrote, or the faces would go on
    // showing a shadow from a light that is gone.
    saturn->UpdateLights(lights);
    for (const Plat::MaterialRef& m : saturn->materials) EXPECT_EQ(m->GetVector("_RingCentre").w, 0.0f);
    // Enabled again: the layer is refilled with the new faces.
    saturn->sceneObject().SetActive(false);
    saturn->sceneObject().SetActive(true);
    // No frame or UpdateLights call comes in between: enabling alone has to refill the layer, as
    // the old renderers went with the old faces.
    ASSERT_EQ(layer->renderers->size(), 6u);
    EXPECT_EQ((*layer->renderers)[0].get(), saturn->SideRenderer(0));
}

TEST_F(BodyModels, StarColourScaleGivesTheTableColours)
{
    auto* star = static_cast<ModelStar*>(world->sun->modelPlanet.get());
    // Compares in steps of 1/255. The limit of 0.6 lets through a value rounded to the nearest
    // step (at most 0.5 off) and rejects one that is a full step away. Alpha is not compared.
    auto near = [](const Plat::Color& c, int r, int g, int b) {
        return std::fabs(c.r * 255.0f - r) < 0.6f && std::fabs(c.g * 255.0f - g) < 0.6f &&
               std::fabs(c.b * 255.0f - b) < 0.6f;
    };
    star->SetColorSun();
    EXPECT_FLOAT_EQ(star->colorPercent, ModelStar::SunPercent);
    EXPECT_TRUE(near(star->colorFlare, 255, 195, 145));
    // The same point again, or no point at all, changes nothing.
    star->colorFlare = Plat::Color(0.0f, 0.0f, 0.0f, 1.0f);
    star->SetColorSun();
    // NaN needs its own check, since it compares unequal to every value and would pass a plain
    // test for the same point.
    star->SetColorFromPercent(std::nanf(""));
    EXPECT_TRUE(near(star->colorFlare, 0, 0, 0));

    // 0.25: position 0 of the map blends two equal keys of base gradient 0.
    auto g = ModelStar::GetStarGradientFromPercent(0.25f);
    ASSERT_TRUE(g);
    EXPECT_TRUE(near(g->Evaluate(0.0f), 150, 10, 10));
    // The ends of the scale give the base colours at times 0 and 1.
    EXPECT_TRUE(near(ModelStar::GetStarGradientFromPercent(0.0f)->Evaluate(0.5f), 255, 95, 0));
    EXPECT_TRUE(near(ModelStar::GetStarGradientFromPercent(1.0f)->Evaluate(1.0f), 255, 255, 255));
    EXPECT_TRUE(near(ModelStar::GetStarGradientFromPercent(1.0f)->Evaluate(0.0f), 65, 55, 230));
    // NaN has no place on the scale, so the result is empty and callers have to test it before
    // use.
    EXPECT_FALSE(ModelStar::GetStarGradientFromPercent(std::nanf("")));

    // 1.5 is stored as given; the map is that of 1, the lens colour the last key.
    star->SetColorFromPercent(1.5f);
    EXPECT_FLOAT_EQ(star->colorPercent, 1.5f);
    // 65, 55, 230 is the same colour that point 1 gave at time 0 above, which shows the lookup is
    // limited to the scale although the stored value is not.
    EXPECT_TRUE(near(star->gradient.Evaluate(0.0f), 65, 55, 230));
    EXPECT_TRUE(near(star->colorFlare, 135, 190, 255));
}

TEST_F(BodyModels, StarBakesItsGradientMapIntoEveryFaceAndColoursItsCorona)
{
    auto* star = static_cast<ModelStar*>(world->sun->modelPlanet.get());
    auto* corona = star->sceneObject().AddComponent<SpaceCorona>();
    // Showing the planet steps the whole world, so the same frame builds the star's mesh too.
    Shown(world->Planet("p", Plat::Vector3(1.5f, 0.0f, 0.0f), 11, MDist(2.0f, 10)));
    ASSERT_TRUE(star->meshCreated);
    // The faces already exist at this point, so the new map has to reach materials that are in
    // use.
    star->SetColorFromPercent(0.0f);
    const Plat::TextureHandle map = star->gradientTexture();
    ASSERT_TRUE(map);
    int w = 0, h = 0;
    ASSERT_TRUE(host->gfx().GetTextureSize(map, w, h));
    // A gradient varies along one axis, so a single row of 128 texels holds it.
    EXPECT_EQ(w, 128);
    EXPECT_EQ(h, 1);
    for (const Plat::MaterialRef& m : star->materials) {
        ASSERT_TRUE(m);
        // The faces share one texture handle. A new bake has to set it on each material, or a face
        // would keep a map that was replaced.
        EXPECT_EQ(m->GetTexture("_GradientMap"), map);
    }
    // The corona takes the corona colour of the point, on at every level.
    const Plat::Color c = corona->densityColor.Evaluate(0.0f);
    EXPECT_NEAR(c.r, 1.0f, 1e-3f);
    EXPECT_NEAR(c.g, 110.0f / 255.0f, 1e-3f);
    EXPECT_NEAR(corona->densityColor.Evaluate(0.0f).a, 0.0f, 1e-6f);
    EXPECT_NEAR(corona->densityColor.Evaluate(1.0f).a, 1.0f, 1e-6f);
    // A low level on purpose: an atmosphere is still off at level 3, whereas the corona has to be
    // on at 1.
    star->SetLOD(1);
    star->UpdateEffects(false);
    EXPECT_TRUE(corona->enabled());
    ASSERT_NE(corona->shellObject(0), nullptr);
    EXPECT_EQ(corona->shellObject(0)->name, "Corona");
}

TEST_F(BodyModels, StarNeverRecolouredKeepsItsOwnGradientNotTheSuns)
{
    // A second star near the Sun with a red template gradient, as a scene
    // value sets it.
    Body* other = world->MakeBody("alpha", &world->sun->sceneObject(), Body::BodyType::Star, MDist(1.0f, 10));
    other->parentTarget().SetElement(static_cast<Element*>(world->sun));
    other->position().space(11);
    other->position().vector(Plat::Vector3(1.5f, 0.0f, 0.0f));
    auto* star = world->AddModel<ModelStar>(*other);
    // Set before the model is first shown, so the first enable already meets it. With a single key
    // the gradient is red at any time, and the point evaluated below does not matter.
    star->gradient.SetKeys({Plat::GradientColorKey(Plat::Color(1.0f, 0.0f, 0.0f, 1.0f), 0.0f)},
                           {Plat::GradientAlphaKey(1.0f, 0.0f)});
    Shown(other);
    // Further frames give a late recolouring the chance to happen before the check.
    world->Frame();
    world->Frame();
    ASSERT_TRUE(star->meshCreated);
    // NaN marks a star that was not recoloured. It needs isnan, because NaN is not equal to
    // itself.
    EXPECT_TRUE(std::isnan(star->colorPercent)) << "no recolouring happened";
    const Plat::Color c = star->gradient.Evaluate(0.5f);
    EXPECT_FLOAT_EQ(c.r, 1.0f);
    EXPECT_FLOAT_EQ(c.g, 0.0f);
    // The Sun itself takes the Sun's colours when it is drawn.
    auto* sun = static_cast<ModelStar*>(world->sun->modelPlanet.get());
    // The Sun gets its colours when it is shown, so the check applies only if this view has it
    // active.
    if (sun->sceneObject().activeInHierarchy()) {
        EXPECT_FLOAT_EQ(sun->colorPercent, ModelStar::SunPercent);
    }
    // A recolouring replaces the template's gradient.
    star->SetColorSun();
    // The red template has no green at all, so a high green value can come only from the new
    // colours.
    EXPECT_GT(star->gradient.Evaluate(0.5f).g, 0.5f);
}

TEST_F(BodyModels, MaterialWithoutGradientMapIsLoggedAndLeftAlone)
{
    auto* star = static_cast<ModelStar*>(world->sun->modelPlanet.get());
    auto plain = Plat::Material::Create("Unlit/Color");
    // Called directly on a material whose shader has no such property; the method must log and
    // return without setting the texture.
    star->UpdateGradient(*plain);
    EXPECT_TRUE(
        log->Contains("material is missing property _GradientMap - is correctly set SpriteGradientMap shader?"));
    EXPECT_FALSE(plain->GetTexture("_GradientMap"));
    // Takes the expected message out of the fixture's log once it has been checked.
    log->Clear();
}

// Venus keeps two full sets of materials. Switching only changes which set's handles the face
// renderers hold.
TEST_F(BodyModels, VenusSwitchesItsFacesBetweenCloudTopsAndSurface)
{
    Body* b = world->MakeBody("venus", &world->sun->sceneObject(), Body::BodyType::Planet, MDist(2.0f, 10));
    b->parentTarget().SetElement(static_cast<Element*>(world->sun));
    b->position().space(11);
    b->position().vector(Plat::Vector3(1.5f, 0.0f, 0.0f));
    auto* venus = world->AddModel<ModelVenus>(*b);
    Shown(b);
    ASSERT_TRUE(venus->meshCreated);
    EXPECT_FALSE(venus->IsTextureSurface());
    EXPECT_EQ(venus->SideRenderer(2)->material, venus->materials[2]->handle());
    // The second argument forces the switch even if the chosen set is already shown.
    venus->SetTextureSurface(true, false);
    EXPECT_EQ(venus->SideRenderer(2)->material, venus->materialsSurface[2]->handle());
    // Twice without force: nothing changes.
    venus->SideRenderer(2)->material = {};
    venus->SetTextureSurface(true, false);
    EXPECT_FALSE(venus->SideRenderer(2)->material);
    // Rebuilt faces show the chosen set again once the textures are applied.
    venus->sceneObject().SetActive(false);
    venus->sceneObject().SetActive(true);
    // Called by hand, as no texture package is loaded here to finish on its own. This step puts
    // the chosen set on the new faces.
    venus->LoadTexturesFinished();
    // The choice is kept in the model rather than in the faces, so it survives the rebuild.
    EXPECT_TRUE(venus->IsTextureSurface());
    EXPECT_EQ(venus->SideRenderer(0)->material, venus->materialsSurface[0]->handle());
    // The surface set has its own glossiness, 0.5 against the 0.3 of the plain planet materials.
    EXPECT_FLOAT_EQ(venus->materialsSurface[0]->GetFloat("_Glossiness"), 0.5f);
}

TEST_F(BodyModels, EarthMaterialsCarryTheirFixedValuesAndNoMapsWithoutAPackage)
{
    Body* b = world->MakeBody("earth", &world->sun->sceneObject(), Body::BodyType::Planet, MDist(2.0f, 10));
    b->parentTarget().SetElement(static_cast<Element*>(world->sun));
    b->position().space(11);
    b->position().vector(Plat::Vector3(1.5f, 0.0f, 0.0f));
    auto* earth = world->AddModel<ModelEarth>(*b);
    // The shader and the normal strength are set before Shown, because the materials are made in
    // its frame.
    earth->shader = "Space/Earth";
    earth->normalStrength = 0.7f;
    Shown(b);
    earth->LoadTexturesFinished();
    for (const Plat::MaterialRef& m : earth->materials) {
        ASSERT_TRUE(m);
        // The fixed colours are byte values over 255: 150/255 is 0.5882353 and 66/255 is
        // 0.25882354.
        EXPECT_NEAR(m->GetColor("_Color").r, 0.5882353f, 1e-6f);
        EXPECT_NEAR(m->GetColor("_SpecColor").b, 0.25882354f, 1e-6f);
        EXPECT_FLOAT_EQ(m->GetFloat("_Shininess"), 0.4f);
        EXPECT_FLOAT_EQ(m->GetFloat("_Sharpness"), 3.0f);
        // The normal strength reaches the bump scale the shader reads.
        EXPECT_FLOAT_EQ(m->GetFloat("_BumpScale"), 0.7f);
        // Each keyword stands for an optional map, so with no maps loaded none of them may be on.
        for (const char* k : {"_EMISSION", "_SPECGLOSSMAP", "_NORMALMAP"}) EXPECT_FALSE(m->IsKeywordEnabled(k)) << k;
        EXPECT_FALSE(m->GetTexture("_Illum"));
    }
}

// The cloud shells sample a cube map: a flat cloud map is drawn into one
// cube map of the cloud sphere's own (a quarter of its width a side), made
// once and given back when the map changes; a cube map is shown as it is.
TEST_F(BodyModels, CloudSphereShowsACubeMapMadeOnceFromAFlatMapOrGivenAsIs)
{
    Body* b = world->Planet("blue", Plat::Vector3(1.5f, 0.0f, 0.0f), 11, MDist(2.0f, 10));
    auto* model = static_cast<ModelPlanetSphere*>(b->modelPlanet.get());
    auto* clouds = model->sceneObject().AddComponent<SpaceCloudsphere>();
    Shown(b);
    Plat::NullGfxDevice& gfx = host->gfx();
    Plat::TextureDesc flatDesc;
    // With a width of 64 the cube map's sides come out at 64 / 4 = 16.
    flatDesc.width = 64;
    flatDesc.height = 32;
    const Plat::TextureHandle flat = gfx.CreateTexture(flatDesc, {});
    Plat::TextureDesc cubeDesc;
    cubeDesc.width = 8;
    cubeDesc.height = 8;
    const Plat::TextureHandle cube = gfx.CreateCubemap(cubeDesc, {});
    ASSERT_TRUE(gfx.IsCubemap(cube));
    ASSERT_FALSE(gfx.IsCubemap(flat));

    clouds->mainTexture = flat;
    clouds->UpdateMaterial();
    const Plat::TextureHandle made = clouds->cubemap();
    ASSERT_TRUE(gfx.IsCubemap(made));
    // The device records which texture a cube map was drawn from, which proves it was made from
    // the flat map.
    EXPECT_EQ(gfx.CubemapSource(made), flat);
    ASSERT_NE(gfx.FindTexture(made), nullptr);
    EXPECT_EQ(gfx.FindTexture(made)->width, 16);
    EXPECT_EQ(clouds->material()->GetTexture("_MainTex"), made);
    // An unchanged map must give the same handle again; otherwise every update would draw and
    // allocate another cube map.
    clouds->UpdateMaterial();
    EXPECT_EQ(clouds->cubemap(), made);

    clouds->mainTexture = cube;
    clouds->UpdateMaterial();
    EXPECT_EQ(clouds->cubemap(), cube);
    EXPECT_EQ(clouds->material()->GetTexture("_MainTex"), cube);
    // Only the cube map the cloud sphere drew itself is destroyed on the change. The given one
    // stays the property of whoever made it.
    EXPECT_FALSE(gfx.IsAlive(made));

    clouds->mainTexture = {};
    clouds->UpdateMaterial();
    EXPECT_FALSE(clouds->cubemap());
    EXPECT_FALSE(clouds->material()->GetTexture("_MainTex"));
    // The test made both textures and destroys both, so the cloud sphere must not have released
    // either of them.
    gfx.DestroyTexture(flat);
    gfx.DestroyTexture(cube);
    EXPECT_TRUE(gfx.faults().empty());
}

TEST(QuadAtlasMeshes, BrightnessPicksTheCellAndCellsDifferOnlyInTextureCoordinates)
{
    auto atlas = QuadAtlas::Acquire();
    // The table fits (1 - brightness) * 15 cut to a whole number: 0.5 gives 7.5 and so cell 7,
    // 0.05 gives 14.25 and so cell 14. Values outside 0 to 1 take the nearest end.
    const struct {
        float brightness;
        int cell;
    } cases[] = {{1.0f, 0}, {0.999f, 0}, {0.5f, 7}, {0.05f, 14}, {0.0f, 15}, {-0.3f, 15}, {1.7f, 0}};
    // Compares the mesh pointers, so quads of equal brightness have to share one mesh object
    // rather than an equal copy.
    for (const auto& c : cases) EXPECT_EQ(atlas->GetMesh(c.brightness), atlas->CellMesh(c.cell)) << c.brightness;
    EXPECT_EQ(atlas->QuadMesh()->name, "QuadMesh");
    EXPECT_EQ(atlas->CellMesh(5)->name, "QuadMeshBrightness5");
    const auto& plain = *atlas->QuadMesh();
    const auto& cell5 = *atlas->CellMesh(5);
    EXPECT_EQ(cell5.vertices(), plain.vertices());
    EXPECT_EQ(cell5.triangles(), plain.triangles());
    EXPECT_EQ(plain.triangles(), (std::vector<std::uint32_t>{2, 3, 1, 2, 1, 0}));
    // Plain: (0,1), (0,0), (1,1), (1,0); cell 5 (column 1, row 1) spans 0.25..0.5.
    EXPECT_EQ(plain.uv()[0].x, 0.0f);
    EXPECT_EQ(plain.uv()[0].y, 1.0f);
    EXPECT_EQ(plain.uv()[3].x, 1.0f);
    EXPECT_EQ(plain.uv()[3].y, 0.0f);
    // Each plain coordinate is scaled by a quarter and moved by the cell's corner: (0, 1) becomes
    // 0.25 + 0 * 0.25 = 0.25 and 0.25 + 1 * 0.25 = 0.5.
    EXPECT_FLOAT_EQ(cell5.uv()[0].x, 0.25f);
    EXPECT_FLOAT_EQ(cell5.uv()[0].y, 0.5f);
    EXPECT_FLOAT_EQ(cell5.uv()[1].y, 0.25f);
    EXPECT_FLOAT_EQ(cell5.uv()[2].x, 0.5f);
    // One atlas while any quad holds it.
    EXPECT_EQ(QuadAtlas::Acquire(), atlas);
}

TEST(SharedMaterial, ATintSetOnASharedMaterialReachesEveryUserAndCopiesAreApart)
{
    // Declared first and therefore destroyed last: the materials below need its device until they
    // are released.
    Plat::Testing::TestHost host;
    auto shared = Plat::Material::Create("Additive");
    ASSERT_TRUE(shared->handle());
    shared->SetColor("_TintColor", Plat::Color(0.2f, 0.4f, 0.6f, 1.0f));
    shared->EnableKeyword("_NORMALMAP");
    shared->mainTextureScale(Plat::Vector2{2.0f, 3.0f});
    // The copy takes colours, keywords, texture scale and shader as they are now; the tint set
    // next must not reach it.
    auto copy = Plat::Material::Copy(*shared);
    shared->SetColor("_TintColor", Plat::Color(1.0f, 0.0f, 0.0f, 1.0f));
    // The device sees the one material's tint; the copy kept its own.
    const auto* rec = host.gfx().FindMaterial(shared->handle());
    ASSERT_NE(rec, nullptr);
    // The device stores colours under numeric property ids, so the name has to be turned into its
    // id first.
    const int tint = Plat::Shader::PropertyToID("_TintColor");
    EXPECT_FLOAT_EQ(rec->colors.at(tint).r, 1.0f);
    EXPECT_FLOAT_EQ(copy->GetColor("_TintColor").b, 0.6f);
    EXPECT_TRUE(copy->IsKeywordEnabled("_NORMALMAP"));
    EXPECT_EQ(copy->mainTextureScale().y, 3.0f);
    EXPECT_EQ(copy->shaderName(), "Additive");
    EXPECT_TRUE(shared->HasProperty("_TintColor"));
    // What counts is whether the shader declares the property. A shader name that is not known has
    // no properties, as the last of these checks shows.
    EXPECT_FALSE(shared->HasProperty("_BumpMap"));
    EXPECT_TRUE(Plat::Material::ShaderHasProperty("Space/Earth", Plat::Shader::PropertyToID("_Illum")));
    EXPECT_FALSE(Plat::Material::ShaderHasProperty("No/Such", Plat::Shader::PropertyToID("_Color")));
    // Counted while the copy is alive. Dropping by exactly one shows that the copy had a device
    // material of its own.
    const std::size_t live = host.gfx().liveMaterials();
    copy.reset();
    EXPECT_EQ(host.gfx().liveMaterials(), live - 1);
}

}  // namespace
}  // namespace Caelix::RenderTests
