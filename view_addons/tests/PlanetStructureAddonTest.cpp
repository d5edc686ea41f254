/*
 * Builds planet cut-aways from layer weights and checks the shells, materials, lights and probe
 * that result. There are two ways in: Open hands a body's layer data straight to the structure
 * model, while SetTarget goes through the add-on, which finds the data itself and also hides and
 * restores the planet. Tween progress is read after stepping the host by a chosen time. Hiding the
 * planet waits for the view's finish step, and lights, probe and refreshed planet materials wait
 * for UpdateFromPlanetModel, so the tests trigger those steps by hand.
 */
#include "view_addons/cutaway/PlanetStructureAddon.h"

#include "engine/Body.h"
#include "engine/EngineComponents.h"
#include "engine/ModelPlanet.h"
#include "engine/View.h"
#include "orbits/Calc.h"
#include "platform/core/Object.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "engine/ViewGroup.h"
#include "platform/gfx/Layers.h"
#include "platform/gfx/Light.h"
#include "platform/gfx/MeshHolder.h"
#include "platform/gfx/MeshRenderer.h"
#include "platform/gfx/ReflectionProbe.h"
#include "platform/gfx/Shader.h"
#include "render/ModelStar.h"
#include "render/base/CubeSphereSource.h"
#include "testing/TestHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace Caelix::ViewAddons::PlanetStructure::Tests {
namespace {

using Data = ::Caelix::PlanetStructure;
using LT = Data::Layer::Type;
using MT = PlanetStructureLayer::MeshType;

// The pointers refer to components and objects that live in the scene, and the fixture deletes
// none of them. GoogleTest makes a new fixture for each test, so a changed tilt, id or face list
// does not reach the next one.
class CutAwayTest : public ::testing::Test {
protected:
    Plat::Testing::TestHost host;
    // Data is an alias for the fully qualified ::Caelix::PlanetStructure, because inside this
    // namespace the bare name PlanetStructure means the namespace and not the class.
    Data* data = nullptr;
    View* view = nullptr;
    Body* body = nullptr;
    Calc* calc = nullptr;
    ModelPlanet* planet = nullptr;
    PlanetStructureModel* model = nullptr;
    PlanetStructureAddon* addon = nullptr;
    // The planet model's one face. Its active flag is how the tests see whether the planet is
    // hidden or given back.
    Plat::SceneObject* side = nullptr;

    void SetUp() override
    {
        RegisterEngineComponents(host.registry());
        // The shell faces take their meshes from this store, so it is made before any shell.
        // Nothing here needs the pointer afterwards, hence the cast to void.
        auto* store = Plat::SceneObject::Create("CubeSphereSource")->AddComponent<CubeSphereSource>();
        (void)store;
        Plat::SceneObject* dataObject = Plat::SceneObject::Create("Data");
        data = dataObject->AddComponent<Data>();
        // Emptied first, so that only the three ids added below have layer data. The test with the
        // id "nothing" depends on that.
        data->bodyLayers.clear();
        data->bodyLayers.emplace_back("three", Layers({0.2f, 0.3f, 0.5f}));
        // Six weights with a zero among them, which gives five shells. The outermost layer comes
        // first in these lists.
        data->bodyLayers.emplace_back("five", Layers({0.1f, 0.2f, 0.0f, 0.2f, 0.2f, 0.3f}));
        data->bodyLayers.emplace_back("empty", Layers({0.0f, 0.0f}));
        view = Plat::SceneObject::Create("View")->AddComponent<View>();
        Plat::SceneObject* b = Plat::SceneObject::Create("three");
        calc = b->AddComponent<Calc>();
        body = b->AddComponent<Body>();
        body->id = "three";
        planet = Plat::SceneObject::Create("Model", b)->AddComponent<ModelPlanet>();
        side = Plat::SceneObject::Create("Side0", &planet->sceneObject());
        // The face has no renderer, which is enough for tests of hiding. Tests that compare
        // materials replace this list with six rendered faces.
        planet->sides.emplace_back(side);
        body->modelPlanet = planet;
        model = Plat::SceneObject::Create("Structure")->AddComponent<PlanetStructureModel>();
        addon = Plat::SceneObject::Create("Addon")->AddComponent<PlanetStructureAddon>();
        addon->modelStructure = model;
        // Called once modelStructure is set. From here on the add-on answers the view's
        // onUpdateView_Finish, which the tests invoke to run its finish step.
        addon->Init(*view);
    }

    // Turns a list of weights into layers whose types follow the position in the list. A zero
    // weight still uses up a type, so the layers after it keep the type of their position.
    static std::vector<Data::Layer> Layers(std::initializer_list<float> weights)
    {
        std::vector<Data::Layer> out;
        int i = 0;
        // The remainder keeps the cast within the first ten type values, however long the list is.
        for (float w : weights) out.emplace_back(static_cast<LT>(i++ % 10), w, Data::Materials::Type::Dirt);
        return out;
    }

    // Bypasses the add-on, so there is no target and the planet is not hidden. The result of
    // GetBodyLayers is dereferenced unchecked, so the id must be one that has an entry in
    // bodyLayers.
    void Open(const char* id)
    {
        body->id = id;
        model->SetFromBody(*body, *Data::GetBodyLayers(id));
    }
};

// The weights 0.2, 0.3, 0.5 run from the outside in, while model->layers runs from the inside out.
// Summing from the centre gives the radii: 0.5, then 0.5 + 0.3 = 0.8, then 0.8 + 0.2 = 1.0.
TEST_F(CutAwayTest, ThreeLayersMakeAFullCoreAnOpeningMiddleAndAGroundHalf)
{
    Open("three");
    ASSERT_EQ(model->layers.size(), 3u);
    const MT types[] = {MT::SingleFullSphere, MT::TwoHalfSpheres, MT::SingleHalfSphere};
    const float radii[] = {0.5f, 0.8f, 1.0f};
    for (std::size_t k = 0; k < 3; ++k) {
        PlanetStructureLayer* l = model->layers[k].get();
        EXPECT_EQ(l->meshType, types[k]);
        EXPECT_NEAR(l->transform().localScale().x, radii[k], 1e-6f);
        EXPECT_EQ(l->groundLayer, k == 2);
        // Counted from the outside in: 0 for the ground shell, 1 for the middle and 2 for the
        // core.
        EXPECT_EQ(l->openTranslationQueue, static_cast<int>(2 - k));
    }
    EXPECT_EQ(model->layers[0]->sceneObject().name, "Layer_Mantle");  // innermost first
    EXPECT_EQ(model->layers[2]->sceneObject().name, "Layer_Atmosphere");
    // With a single middle shell the B half ends at 45 degrees. It starts closed at 180, so it
    // turns through 135 degrees.
    EXPECT_EQ(model->layers[1]->openRotationFinal, 45.0f);
    EXPECT_EQ(model->layers[1]->openRotationQueue, 0);
    // Closed at the start, offsets along the cut normal independent of the opening.
    EXPECT_EQ(model->layers[1]->halfBRotation, 180.0f);
    // The core is moved 0.02 along a normal that lies diagonally between x and z, so its x part is
    // 0.02 / 1.41421, about 0.01414.
    EXPECT_NEAR(model->layers[0]->transform().localPosition().x, 0.02f / std::sqrt(2.0f), 1e-6f);
    // After 1.25 seconds the only wedge must be fully open, which the exact comparisons with 1 and
    // 45 rely on.
    host.StepSeconds(0.2 + 1.05);
    EXPECT_EQ(model->layers[1]->openPercent, 1.0f);
    EXPECT_EQ(model->layers[1]->halfBRotation, 45.0f);
}

// Of the six weights the zero one makes no shell. Shell 0 is the core and shell 4 the ground, so
// only shells 1 to 3 are wedges with a final angle and a place in the queue.
TEST_F(CutAwayTest, ZeroWeightsAreSkippedAndWedgesOpenOutsideInHalfASecondApart)
{
    Open("five");
    ASSERT_EQ(model->layers.size(), 5u);
    // These are end angles of the B half, which starts at 180, so a smaller number means a wider
    // opening. Shell 1 turns by 90 degrees and shell 3 by 150, which leaves the inner shells in
    // view.
    const float finals[] = {90.0f, 60.0f, 30.0f};
    const int queues[] = {2, 1, 0};
    for (int k = 1; k <= 3; ++k) {
        EXPECT_NEAR(model->layers[static_cast<std::size_t>(k)]->openRotationFinal, finals[k - 1], 1e-4f);
        EXPECT_EQ(model->layers[static_cast<std::size_t>(k)]->openRotationQueue, queues[k - 1]);
    }
    host.StepSeconds(0.5);  // the outermost middle shell has started, the next not yet
    EXPECT_GT(model->layers[3]->openPercent, 0.0f);
    EXPECT_EQ(model->layers[2]->openPercent, 0.0f);
    EXPECT_EQ(model->layers[1]->openPercent, 0.0f);
    // One second has now passed. With starts half a second apart, the second wedge is moving and
    // the innermost is still waiting.
    host.StepSeconds(0.5);
    EXPECT_GT(model->layers[2]->openPercent, 0.0f);
    EXPECT_EQ(model->layers[1]->openPercent, 0.0f);
    // Passing true finishes the tweens at their end value, even for the wedge that had not
    // started. The core and the ground shell report 1 as well.
    model->TweenStop(true);
    for (auto& l : model->layers) EXPECT_EQ(l->openPercent, 1.0f);
}

TEST_F(CutAwayTest, SteepAxisTurnsTheWedgesTheOtherWay)
{
    // Set before Open, because the sign of the final angles is already settled when the shells
    // have been built.
    calc->axialTilt = 97.8f;
    Open("five");
    EXPECT_NEAR(model->layers[1]->openRotationFinal, -90.0f, 1e-4f);
    EXPECT_NEAR(model->layers[3]->openRotationFinal, -30.0f, 1e-4f);
    // Passing false stops the tweens without finishing them, so the percentage set by hand on the
    // next line is not overwritten by a running tween.
    model->TweenStop(false);
    model->layers[1]->SetOpenPercent(0.0f);
    // The closed angle takes the sign of the final one. The half then turns from -180 to -90, and
    // not the long way round from +180.
    EXPECT_EQ(model->layers[1]->halfBRotation, -180.0f);
}

// layersCreated counts shells ever made, not shells in use, so a steady 5 proves reuse.
TEST_F(CutAwayTest, ShellsArePooledAndTheSameBodyOnlyRestartsTheTweens)
{
    Open("five");
    EXPECT_EQ(model->layersCreated, 5);
    // Long enough for the wedges to open, so that the 0 read after the second Open can only come
    // from a restart.
    host.StepSeconds(3.0);
    Open("five");  // same body: kept, restarted
    EXPECT_EQ(model->layersCreated, 5);
    EXPECT_EQ(model->layers[1]->openPercent, 0.0f);
    // A second Body object is needed here, since opening the same body again with the same data
    // keeps its shells.
    Plat::SceneObject* other = Plat::SceneObject::Create("other");
    Body* b2 = other->AddComponent<Body>();
    b2->id = "three";
    model->SetFromBody(*b2, *Data::GetBodyLayers("three"));
    EXPECT_EQ(model->layersCreated, 5);  // three of the five pooled shells reused
    // Five shells existed and three are in use, so two wait in the pool, renamed and inactive.
    EXPECT_EQ(model->layersPool.size(), 2u);
    EXPECT_EQ(model->layersPool[0]->sceneObject().name, "PoolLayer");
    EXPECT_FALSE(model->layersPool[0]->sceneObject().activeSelf());
}

TEST_F(CutAwayTest, AllZeroWeightsGiveAnEmptyCutAway)
{
    Open("empty");
    EXPECT_TRUE(model->layers.empty());
}

// Opening happens inside SetTarget, but the planet's faces are checked only after the finish step,
// which is what hides them.
TEST_F(CutAwayTest, TargetHidesThePlanetUntilClearedAndIgnoresRepeats)
{
    addon->SetTarget(body->selfTarget());
    ASSERT_EQ(addon->GetCurrentBody(), body);
    EXPECT_EQ(model->layers.size(), 3u);
    host.StepSeconds(0.5);
    // Read halfway through the opening. A restart would put it back to 0, so an equal value shows
    // that the repeated target was ignored.
    const float opening = model->layers[1]->openPercent;
    addon->SetTarget(body->selfTarget());  // unchanged: no restart
    EXPECT_EQ(model->layers[1]->openPercent, opening);
    // Invoking the event by hand stands for the end of a view update. The model is hidden too in
    // this setup, as the body has no view group.
    view->onUpdateView_Finish.Invoke();
    EXPECT_FALSE(side->activeSelf());
    EXPECT_FALSE(model->sceneObject().activeSelf());  // no view group: hidden with the planet
    addon->ClearTarget();
    EXPECT_TRUE(side->activeSelf());
    EXPECT_TRUE(addon->target().IsEmpty());
    EXPECT_EQ(addon->GetCurrentBody(), nullptr);
}

// The target goes straight from one body to the next with no ClearTarget between them, so
// SetTarget itself has to restore the first planet.
TEST_F(CutAwayTest, ChangingTheBodyGivesThePreviousOneBackBeforeOpeningTheNext)
{
    Plat::SceneObject* other = Plat::SceneObject::Create("other");
    Body* b2 = other->AddComponent<Body>();
    b2->id = "five";
    ModelPlanet* m2 = Plat::SceneObject::Create("Model", other)->AddComponent<ModelPlanet>();
    Plat::SceneObject* side2 = Plat::SceneObject::Create("Side0", &m2->sceneObject());
    m2->sides.emplace_back(side2);
    b2->modelPlanet = m2;
    addon->SetTarget(body->selfTarget());
    view->onUpdateView_Finish.Invoke();
    ASSERT_FALSE(side->activeSelf());
    addon->SetTarget(b2->selfTarget());
    // Restored within SetTarget, before another finish step has run. Otherwise the first planet
    // would stay without its faces.
    EXPECT_TRUE(side->activeSelf());  // the first body's own faces are back
    EXPECT_EQ(addon->GetCurrentBody(), b2);
    EXPECT_EQ(model->bodyFrom.get(), b2);
    EXPECT_EQ(model->layers.size(), 5u);
    // This finish step must hide the new body's face only and leave the restored one alone.
    view->onUpdateView_Finish.Invoke();
    EXPECT_FALSE(side2->activeSelf());
    EXPECT_TRUE(side->activeSelf());
}

// A body without layer data gives no current body, yet the target stays set until the finish step
// drops it. The planet is never left hidden.
TEST_F(CutAwayTest, BodyWithoutDataLeavesItClosedAndTheFinishStepClearsTheTarget)
{
    body->id = "nothing";
    addon->SetTarget(body->selfTarget());
    EXPECT_EQ(addon->GetCurrentBody(), nullptr);
    EXPECT_FALSE(addon->target().IsEmpty());
    view->onUpdateView_Finish.Invoke();
    EXPECT_TRUE(addon->target().IsEmpty());
    EXPECT_TRUE(side->activeSelf());
}

// Even rounds open three shells and odd rounds five. Round 0 makes three, round 1 reuses them and
// makes two more, and the other 98 rounds must make none.
TEST_F(CutAwayTest, OpeningAndClosingManyTimesLeavesNoShellOrTweenBehind)
{
    Plat::SceneObject* other = Plat::SceneObject::Create("other");
    Body* b2 = other->AddComponent<Body>();
    b2->id = "five";
    Plat::SceneObject* m2 = Plat::SceneObject::Create("Model", other);
    b2->modelPlanet = m2->AddComponent<ModelPlanet>();
    for (int i = 0; i < 100; ++i) {
        addon->SetTarget((i % 2 ? b2 : body)->selfTarget());
        host.Step(1);
        addon->ClearTarget();
    }
    EXPECT_EQ(model->layersCreated, 5);
    // Counts shells in use and in the pool together, so a shell lost from both lists would show
    // even though layersCreated is right.
    EXPECT_EQ(model->layers.size() + model->layersPool.size(), 5u);
}

TEST_F(CutAwayTest, ShellsWearFacesNamedByTheirHalvesWithTheLayerMaterials)
{
    Open("three");
    PlanetStructureLayer* core = model->layers[0].get();
    PlanetStructureLayer* middle = model->layers[1].get();
    PlanetStructureLayer* ground = model->layers[2].get();
    // Which parts exist follows from the mesh type: a full sphere for the core, two halves for the
    // middle shell and only the A half for the ground. These are asserted because the lines below
    // dereference them.
    ASSERT_TRUE(core->sphere && middle->halfSphereA && middle->halfSphereB && ground->halfSphereA);
    EXPECT_FALSE(core->halfSphereA);
    EXPECT_FALSE(ground->halfSphereB);
    EXPECT_EQ(core->sphere->sceneObject().name, "SphereModelFull");
    ASSERT_EQ(core->sphere->sides.size(), 6u);
    EXPECT_EQ(core->sphere->sides[0]->name, "Side0_Top");
    EXPECT_EQ(core->sphere->sides[5]->name, "Side5_Back");
    // A half has four outer faces, 0 to 3, and the flat cut face at index 4. A full sphere has six
    // outer faces and no cut.
    ASSERT_EQ(middle->halfSphereA->sides.size(), 5u);
    EXPECT_EQ(middle->halfSphereA->sides[2]->name, "SideA2_Right");
    EXPECT_EQ(middle->halfSphereB->sides[4]->name, "SideB4_Cut");
    auto material = [](PlanetStructureLayerModel* m, std::size_t face) {
        return m->sides[face]->GetComponent<Plat::MeshRenderer>()->material;
    };
    const Plat::MaterialHandle cut = material(middle->halfSphereA.get(), 4);
    const Plat::MaterialHandle outer = material(middle->halfSphereA.get(), 0);
    EXPECT_TRUE(host.gfx().IsAlive(cut));
    EXPECT_TRUE(host.gfx().IsAlive(outer));
    EXPECT_NE(cut, outer);
    // Compares the cut faces of the two halves of one shell. Each half has its own material, so
    // changing or releasing one cannot affect the other.
    EXPECT_NE(material(middle->halfSphereB.get(), 4), cut);  // never shared between face models
    // Shared store meshes at level 3, swapped when the level changes.
    auto* holder = middle->halfSphereA->sides[0]->GetComponent<Plat::MeshHolder>();
    EXPECT_EQ(holder->sharedMesh, CubeSphereSource::A->CubeSideMeshHalf1LODs[3].sides[0]);
    middle->SetLOD(1);
    EXPECT_EQ(holder->sharedMesh, CubeSphereSource::A->CubeSideMeshHalf1LODs[1].sides[0]);
    // A level beyond the last is limited to MaxLOD, which keeps the lookup in the mesh lists
    // within range.
    middle->SetLOD(99);
    EXPECT_EQ(middle->halfSphereA->lod, CubeSphereSource::A->MaxLOD);
    // The B half turns with the opening.
    middle->SetOpenPercent(0.5f);
    float angle = 0.0f;
    Plat::Vector3 axis;
    middle->halfSphereB->transform().localRotation().ToAngleAxis(angle, axis);
    // Halfway between 180 closed and 45 open: 180 - 0.5 * 135 = 112.5 degrees. Only the angle is
    // compared, not the axis.
    EXPECT_NEAR(angle, 112.5f, 1e-2f);
}

TEST_F(CutAwayTest, GroundFacesTakeThePlanetsOwnMaterialsByTheFaceTable)
{
    // Drops the plain face from SetUp, so that list index i and planet face i are the same in this
    // test.
    planet->sides.clear();
    std::vector<Plat::MaterialHandle> own;
    for (int i = 0; i < 6; ++i) {
        Plat::SceneObject* s = Plat::SceneObject::Create("Side" + std::to_string(i), &planet->sceneObject());
        auto* r = s->AddComponent<Plat::MeshRenderer>();
        r->material = host.gfx().CreateMaterial("Lit");
        own.push_back(r->material);
        planet->sides.emplace_back(s);
    }
    Open("three");
    PlanetStructureLayerModel* half = model->layers[2]->halfSphereA.get();
    // Entry i is the planet face whose material outer face i of the ground half wears. Half face
    // 1, for example, takes the material of planet face 4.
    const int table[4] = {0, 4, 3, 5};
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(half->sides[i]->GetComponent<Plat::MeshRenderer>()->material,
                  own[static_cast<std::size_t>(table[i])]);
    // The cut face also has index 4, so copying materials index by index without the table would
    // give it own[4] and fail here.
    EXPECT_NE(half->sides[4]->GetComponent<Plat::MeshRenderer>()->material, own[4]);  // the cut face

    // A single-layer body: its full ground sphere takes face i's material for face i.
    data->bodyLayers.emplace_back("one", Layers({1.0f}));
    data->initDone = false;
    Plat::SceneObject* o = Plat::SceneObject::Create("one");
    Body* single = o->AddComponent<Body>();
    single->id = "one";
    single->modelPlanet = planet;
    ::Caelix::PlanetStructure::BodyLayers* oneData = nullptr;
    // Looks the entry up only after it has been added, and passes it to SetFromBody directly in
    // place of the Open helper.
    for (auto& b : data->bodyLayers)
        if (b.id == "one") oneData = &b;
    ASSERT_NE(oneData, nullptr);
    model->SetFromBody(*single, *oneData);
    // One layer is the innermost and the ground at once. It is built as a full sphere, so all six
    // planet faces map one to one and no table is needed.
    ASSERT_EQ(model->layers.size(), 1u);
    PlanetStructureLayerModel* sphere = model->layers[0]->sphere.get();
    ASSERT_TRUE(sphere);
    ASSERT_EQ(sphere->sides.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ(sphere->sides[i]->GetComponent<Plat::MeshRenderer>()->material, own[i]);
    // The test created these six materials, so it also releases them, after the last comparison.
    for (auto m : own) host.gfx().DestroyMaterial(m);
}

// The planet makes its face materials anew (as on a new device) while the
// cut-away is open: the ground shell wears the new ones from the next frame,
// not the released ones, which draw nothing (black).
TEST_F(CutAwayTest, GroundFacesFollowThePlanetsMaterialsMadeAnew)
{
    planet->sides.clear();
    // Keeps the renderers and not the handles, so the comparison below reads the materials in use
    // after the exchange.
    std::vector<Plat::MeshRenderer*> renderers;
    for (int i = 0; i < 6; ++i) {
        Plat::SceneObject* s = Plat::SceneObject::Create("Side" + std::to_string(i), &planet->sceneObject());
        auto* r = s->AddComponent<Plat::MeshRenderer>();
        r->material = host.gfx().CreateMaterial("Lit");
        renderers.push_back(r);
        planet->sides.emplace_back(s);
    }
    Open("three");
    PlanetStructureLayerModel* half = model->layers[2]->halfSphereA.get();
    // Remembered before the exchange, to show that the update replaces the outer faces' materials
    // only.
    const Plat::MaterialHandle cut = half->sides[4]->GetComponent<Plat::MeshRenderer>()->material;
    for (Plat::MeshRenderer* r : renderers) r->material = host.gfx().CreateMaterial("Lit");
    // The add-on's step of every frame.
    model->UpdateFromPlanetModel(*planet, nullptr);
    const int table[4] = {0, 4, 3, 5};
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(half->sides[i]->GetComponent<Plat::MeshRenderer>()->material,
                  renderers[static_cast<std::size_t>(table[i])]->material)
            << "face " << i;
    EXPECT_EQ(half->sides[4]->GetComponent<Plat::MeshRenderer>()->material, cut) << "the cut face keeps its own";
    // The middle shell keeps its layer materials.
    PlanetStructureLayerModel* middle = model->layers[1]->halfSphereA.get();
    for (Plat::MeshRenderer* r : renderers)
        EXPECT_NE(middle->sides[0]->GetComponent<Plat::MeshRenderer>()->material, r->material);
}

TEST_F(CutAwayTest, OpeningAndClosingAHundredTimesLeavesNoMaterialBehind)
{
    // One frame runs before counting, so anything the first frame creates belongs to the baseline
    // and is not taken for a leak.
    host.Step(1);
    const std::size_t materials = host.gfx().liveMaterials();
    const std::size_t meshes = host.gfx().liveMeshes();
    const std::size_t textures = host.gfx().liveTextures();
    for (int i = 0; i < 100; ++i) {
        addon->SetTarget(body->selfTarget());
        model->sceneObject().SetActive(true);  // as the finish step does with a view group
        host.Step(1);
        addon->ClearTarget();
    }
    // The counts are compared after the last ClearTarget. Pooled shells may stay, but they must
    // not hold on to materials of their own.
    EXPECT_EQ(host.gfx().liveMaterials(), materials);
    EXPECT_EQ(host.gfx().liveMeshes(), meshes);
    EXPECT_EQ(host.gfx().liveTextures(), textures);
    // Destroying the model, pooled shells included, must not change the number of materials
    // either. The model pointer is dead from here on, so this has to stay the last use of it.
    Plat::Object::DestroyImmediate(&model->sceneObject());
    EXPECT_EQ(host.gfx().liveMaterials(), materials);
}

TEST_F(CutAwayTest, FrontLightStandsInForAMissingOrFarMainLightAndTheBackLightFacesAwayFromIt)
{
    Open("three");
    // Layer 9 is an arbitrary choice that both lights must take over as their culling mask, so
    // that they light this planet's layer alone.
    planet->sceneObject().layer(9);
    ViewGroup* group = Plat::SceneObject::Create("Group")->AddComponent<ViewGroup>();
    Plat::Light* front = model->lightFront.get();
    Plat::Light* back = model->lightBack.get();
    ASSERT_TRUE(front && back);
    // The unit normal of the cut, halfway between x and z. The front light sits 5 units out along
    // it and shines back against it.
    const Plat::Vector3 cut(0.70710678f, 0.0f, 0.70710678f);

    // No light in the view group: the front light shines on the cut faces.
    model->UpdateFromPlanetModel(*planet, group);
    EXPECT_TRUE(front->isActiveAndEnabled());
    EXPECT_LT((front->transform().localPosition() - cut * 5.0f).magnitude(), 1e-4f);
    // For unit vectors a dot product above 0.9999 means less than about 0.8 degrees between them.
    EXPECT_GT(Plat::Vector3::Dot(front->transform().forward(), -cut), 0.9999f);
    EXPECT_EQ(front->cullingMask, Plat::Layers::Bit(9));
    EXPECT_TRUE(back->isActiveAndEnabled());
    EXPECT_GT(Plat::Vector3::Dot(back->transform().forward(), cut), 0.9999f);
    EXPECT_EQ(back->cullingMask, Plat::Layers::Bit(9));

    // A main light within 70 degrees of the front light takes its place.
    Plat::SceneObject* sunObject = Plat::SceneObject::Create("Sun");
    Plat::Light* sun = sunObject->AddComponent<Plat::Light>();
    sun->type = Plat::LightType::Directional;
    // Normalized this is about (-0.894, 0, -0.447). Against the front light's direction (-0.707,
    // 0, -0.707) the dot product is 0.949, an angle of about 18 degrees and well within 70.
    const Plat::Vector3 along = Plat::Vector3(-1.0f, 0.0f, -0.5f).normalized();
    sunObject->transform().rotation(Plat::Quaternion::LookRotation(along));
    group->lights.push_back(sun);
    model->UpdateFromPlanetModel(*planet, group);
    EXPECT_FALSE(front->isActiveAndEnabled());
    // The back light now opposes the main light and no longer the front light, since it follows
    // whichever of the two is lighting the cut.
    EXPECT_GT(Plat::Vector3::Dot(back->transform().forward(), -along), 0.9999f);

    // Further than 70 degrees away, or switched off: the front light again.
    sunObject->transform().rotation(Plat::Quaternion::LookRotation(Plat::Vector3(1.0f, 0.0f, -1.0f).normalized()));
    model->UpdateFromPlanetModel(*planet, group);
    EXPECT_TRUE(front->isActiveAndEnabled());
    // Turned back to the accepted direction first, so that the disabled light is the only reason
    // left for the front light to return.
    sunObject->transform().rotation(Plat::Quaternion::LookRotation(along));
    sun->enabled(false);
    model->UpdateFromPlanetModel(*planet, group);
    EXPECT_TRUE(front->isActiveAndEnabled());
    // The model hangs beside the planet model, under the body.
    EXPECT_EQ(model->transform().parent(), &body->transform());
}

// The probe: rendered from the model's centre with the model's layer alone
// when the shells are built, once more when every wedge has opened and when
// the layer changes, never in still frames; its cube reaches the layer
// materials, with the reflection switched on only from then.
TEST_F(CutAwayTest, ProbeRendersTheModelsLayerWhenTheShellsChangeAndTheLayerMaterialsReflectIt)
{
    Open("three");
    planet->sceneObject().layer(9);
    // Moved and scaled, so that a probe left at the world origin would fail the check of its
    // position below.
    planet->transform().localPosition(Plat::Vector3(4.0f, 0.0f, 0.0f));
    planet->transform().localScale(Plat::Vector3(2.0f, 2.0f, 2.0f));
    ViewGroup* group = Plat::SceneObject::Create("Group")->AddComponent<ViewGroup>();
    ASSERT_TRUE(model->reflection);
    const int cubeId = Plat::Shader::PropertyToID("_ReflectionCube");
    const int strengthId = Plat::Shader::PropertyToID("_ReflectionStrength");
    // Before any render a layer material reflects nothing.
    Plat::MeshRenderer* core = model->layers[0]->sphere->sides[0]->GetComponent<Plat::MeshRenderer>();
    ASSERT_NE(core, nullptr);
    EXPECT_TRUE(core->useReflectionProbes);
    // The strength is present and 0, not merely unset. Without it the materials would reflect a
    // cube that has not been rendered yet.
    EXPECT_EQ(host.gfx().FindMaterial(core->material)->floats.at(strengthId), 0.0f);

    model->UpdateFromPlanetModel(*planet, group);
    EXPECT_EQ(model->reflection->cullingMask, Plat::Layers::Bit(9));
    EXPECT_EQ(model->reflectionRenders(), 1);
    const Plat::TextureHandle cube = model->reflectionTexture();
    ASSERT_TRUE(host.gfx().IsCubemap(cube));
    ASSERT_TRUE(model->reflection->customBakedTexture);
    const auto* pass = host.gfx().LastPassInto(model->reflection->customBakedTexture->faceTarget()->handle());
    ASSERT_NE(pass, nullptr);
    EXPECT_EQ(pass->pass.cullingMask, Plat::Layers::Bit(9));
    // Takes the model's centre into the probe camera's space. A result near zero means the camera
    // stands exactly at that centre.
    const Plat::Vector3 eye = pass->pass.worldToCamera.MultiplyPoint(model->transform().position());
    EXPECT_LT(eye.magnitude(), 1e-4f);
    EXPECT_NEAR(pass->pass.farClipPlane, 8.0f, 1e-4f);
    // Stops before the ground shell, whose outer faces wear the planet's own materials.
    for (std::size_t k = 0; k < 2; ++k) {
        PlanetStructureLayer* shell = model->layers[k].get();
        for (PlanetStructureLayerModel* m : {shell->sphere.get(), shell->halfSphereA.get(), shell->halfSphereB.get()}) {
            // The core has only a sphere and the middle shell only its two halves, so some of
            // these pointers are null.
            if (!m) continue;
            for (const auto& face : m->sides) {
                const auto* rec = host.gfx().FindMaterial(face->GetComponent<Plat::MeshRenderer>()->material);
                ASSERT_NE(rec, nullptr);
                EXPECT_EQ(rec->textures.at(cubeId), cube);
                EXPECT_EQ(rec->floats.at(strengthId), 1.0f);
            }
        }
    }

    // Still frames while the wedges open cost no probe passes.
    model->UpdateFromPlanetModel(*planet, group);
    EXPECT_EQ(model->reflectionRenders(), 1);
    // Enough time for the single wedge to open fully. The next update renders once for that, and
    // the one after it must not render again.
    host.StepSeconds(0.2 + 1.05);
    model->UpdateFromPlanetModel(*planet, group);
    EXPECT_EQ(model->reflectionRenders(), 2);  // every wedge open
    model->UpdateFromPlanetModel(*planet, group);
    EXPECT_EQ(model->reflectionRenders(), 2);
    // Another layer: the probe follows it.
    planet->sceneObject().layer(10);
    model->UpdateFromPlanetModel(*planet, group);
    EXPECT_EQ(model->reflectionRenders(), 3);
    EXPECT_EQ(model->reflection->cullingMask, Plat::Layers::Bit(10));
    // Reopening the same body shows the closed shells, then the open ones.
    model->SetFromBody(*body, *Data::GetBodyLayers("three"));
    model->UpdateFromPlanetModel(*planet, group);
    EXPECT_EQ(model->reflectionRenders(), 4);
    // Shells built after the probe rendered take its cube at once.
    Open("five");
    PlanetStructureLayer* inner = model->layers[0].get();
    const auto* rec = host.gfx().FindMaterial(inner->sphere->sides[0]->GetComponent<Plat::MeshRenderer>()->material);
    // Checked before any further UpdateFromPlanetModel, so the cube must have been handed over
    // while the shells were being built.
    EXPECT_EQ(rec->textures.at(cubeId), cube);
    EXPECT_TRUE(host.gfx().faults().empty());
}

TEST_F(CutAwayTest, OpenBodyKeepsItsAtmosphereCloudsCoronaAndProminenceOffUntilCleared)
{
    Plat::SceneObject* o = Plat::SceneObject::Create("star");
    Body* star = o->AddComponent<Body>();
    // The id only has to be one with layer data, as the add-on would otherwise find no current
    // body and open nothing.
    star->id = "three";
    star->type = Body::BodyType::Star;
    Plat::SceneObject* m = Plat::SceneObject::Create("Model", o);
    m->SetActive(false);
    // This local hides the fixture's model of the same name, so the checks below read the star's
    // flags and not the structure model.
    ModelStar* model = m->AddComponent<ModelStar>();
    star->modelPlanet = model;
    addon->SetTarget(Element::Target(star));
    // Called directly and not through the view's event. The flags are read after this step, and
    // ClearTarget must switch all four on again.
    addon->OnUpdateViewFinish();
    EXPECT_FALSE(model->enableAtmosphere);
    EXPECT_FALSE(model->enableCloudsphere);
    EXPECT_FALSE(model->enableCorona);
    EXPECT_FALSE(model->enableProminence);
    addon->ClearTarget();
    EXPECT_TRUE(model->enableAtmosphere);
    EXPECT_TRUE(model->enableCloudsphere);
    EXPECT_TRUE(model->enableCorona);
    EXPECT_TRUE(model->enableProminence);
}

}  // namespace
}  // namespace Caelix::ViewAddons::PlanetStructure::Tests
