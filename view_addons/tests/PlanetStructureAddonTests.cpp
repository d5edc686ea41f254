/*
 * Checks how a planet cut-away is built from layer weights, opened over time, pooled, and tied to
 * the view's current target. The geometry and timing tests feed the structure model directly
 * through Open, and the target tests go through the add-on's SetTarget and ClearTarget. Both paths
 * end in the same model, whose layers list holds the shells in use from the inside out and whose
 * layersPool holds the spare ones. Openings advance as the host is stepped, and the planet is
 * hidden only once the view's finish event has been invoked.
 */
#include "view_addons/PlanetStructureAddon.h"

#include "engine/Body.h"
#include "engine/EngineComponents.h"
#include "engine/ModelPlanet.h"
#include "engine/View.h"
#include "orbits/Calc.h"
#include "platform/core/Object.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "testing/TestHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace Caelix::ViewAddons::PlanetStructure::Tests {
namespace {

using Data = ::Caelix::PlanetStructure;
using LT = Data::Layer::Type;
using MT = PlanetStructureLayer::MeshType;

// Holds one complete scene, made anew for each test. The pointers do not own what they refer to.
class CutAwayTest : public ::testing::Test {
protected:
    Plat::Testing::TestHost host;
    Data* data = nullptr;
    View* view = nullptr;
    Body* body = nullptr;
    // Sits on the same scene object as the body. Its axialTilt decides which way the wedges turn.
    Calc* calc = nullptr;
    ModelPlanet* planet = nullptr;
    PlanetStructureModel* model = nullptr;
    PlanetStructureAddon* addon = nullptr;
    Plat::SceneObject* side = nullptr;

    void SetUp() override
    {
        RegisterEngineComponents(host.registry());
        Plat::SceneObject* dataObject = Plat::SceneObject::Create("Data");
        data = dataObject->AddComponent<Data>();
        // Leaves exactly three ids with data, so any other id stands for a body that cannot be cut
        // open.
        data->bodyLayers.clear();
        data->bodyLayers.emplace_back("three", Layers({0.2f, 0.3f, 0.5f}));
        data->bodyLayers.emplace_back("five", Layers({0.1f, 0.2f, 0.0f, 0.2f, 0.2f, 0.3f}));
        data->bodyLayers.emplace_back("empty", Layers({0.0f, 0.0f}));
        view = Plat::SceneObject::Create("View")->AddComponent<View>();
        Plat::SceneObject* b = Plat::SceneObject::Create("three");
        calc = b->AddComponent<Calc>();
        body = b->AddComponent<Body>();
        body->id = "three";
        planet = Plat::SceneObject::Create("Model", b)->AddComponent<ModelPlanet>();
        side = Plat::SceneObject::Create("Side0", &planet->sceneObject());
        planet->sides.emplace_back(side);
        body->modelPlanet = planet;
        model = Plat::SceneObject::Create("Structure")->AddComponent<PlanetStructureModel>();
        addon = Plat::SceneObject::Create("Addon")->AddComponent<PlanetStructureAddon>();
        addon->modelStructure = model;
        // Comes last, when the add-on already has its model. It ties the add-on to the view, whose
        // finish event the target tests raise.
        addon->Init(*view);
    }

    static std::vector<Data::Layer> Layers(std::initializer_list<float> weights)
    {
        std::vector<Data::Layer> out;
        int i = 0;
        // The type comes from the running index, which also advances on zero weights, and the
        // remainder holds it to values 0 to 9.
        for (float w : weights) out.emplace_back(static_cast<LT>(i++ % 10), w, Data::Materials::Type::Dirt);
        return out;
    }

    // Changes the id of the one fixture body and builds at once. An id without an entry must not
    // be passed, because the lookup result is dereferenced directly.
    void Open(const char* id)
    {
        body->id = id;
        model->SetFromBody(*body, *Data::GetBodyLayers(id));
    }
};

TEST_F(CutAwayTest, ThreeLayersMakeAFullCoreAnOpeningMiddleAndAGroundHalf)
{
    Open("three");
    ASSERT_EQ(model->layers.size(), 3u);
    const MT types[] = {MT::SingleFullSphere, MT::TwoHalfSpheres, MT::SingleHalfSphere};
    // Running sums of the weights from the innermost layer outwards: 0.5, 0.5 + 0.3 and 0.5 + 0.3
    // + 0.2.
    const float radii[] = {0.5f, 0.8f, 1.0f};
    for (std::size_t k = 0; k < 3; ++k) {
        PlanetStructureLayer* l = model->layers[k].get();
        EXPECT_EQ(l->meshType, types[k]);
        EXPECT_NEAR(l->transform().localScale().x, radii[k], 1e-6f);
        // Only the outermost shell, index 2 here, counts as the ground.
        EXPECT_EQ(l->groundLayer, k == 2);
        EXPECT_EQ(l->openTranslationQueue, static_cast<int>(2 - k));
    }
    EXPECT_EQ(model->layers[0]->sceneObject().name, "Layer_Mantle");  // innermost first
    EXPECT_EQ(model->layers[2]->sceneObject().name, "Layer_Atmosphere");
    EXPECT_EQ(model->layers[1]->openRotationFinal, 45.0f);
    EXPECT_EQ(model->layers[1]->openRotationQueue, 0);
    // Closed at the start, offsets along the cut normal independent of the opening.
    EXPECT_EQ(model->layers[1]->halfBRotation, 180.0f);
    EXPECT_NEAR(model->layers[0]->transform().localPosition().x, 0.02f / std::sqrt(2.0f), 1e-6f);
    // The tween needs no more than these 1.25 seconds. The B half has then gone from 180 to its
    // final 45 degrees.
    host.StepSeconds(0.2 + 1.05);
    EXPECT_EQ(model->layers[1]->openPercent, 1.0f);
    EXPECT_EQ(model->layers[1]->halfBRotation, 45.0f);
}

TEST_F(CutAwayTest, ZeroWeightsAreSkippedAndWedgesOpenOutsideInHalfASecondApart)
{
    Open("five");
    ASSERT_EQ(model->layers.size(), 5u);
    const float finals[] = {90.0f, 60.0f, 30.0f};
    // A lower number opens earlier. Shell 3, the outermost wedge, has 0 and goes first, as an
    // inner wedge would otherwise open behind a closed shell.
    const int queues[] = {2, 1, 0};
    for (int k = 1; k <= 3; ++k) {
        EXPECT_NEAR(model->layers[static_cast<std::size_t>(k)]->openRotationFinal, finals[k - 1], 1e-4f);
        EXPECT_EQ(model->layers[static_cast<std::size_t>(k)]->openRotationQueue, queues[k - 1]);
    }
    host.StepSeconds(0.5);  // the outermost middle shell has started, the next not yet
    EXPECT_GT(model->layers[3]->openPercent, 0.0f);
    EXPECT_EQ(model->layers[2]->openPercent, 0.0f);
    EXPECT_EQ(model->layers[1]->openPercent, 0.0f);
    // Brings the total to 1.0 second, which lies between the start of the second wedge and that of
    // the third.
    host.StepSeconds(0.5);
    EXPECT_GT(model->layers[2]->openPercent, 0.0f);
    EXPECT_EQ(model->layers[1]->openPercent, 0.0f);
    model->TweenStop(true);
    for (auto& l : model->layers) EXPECT_EQ(l->openPercent, 1.0f);
}

TEST_F(CutAwayTest, SteepAxisTurnsTheWedgesTheOtherWay)
{
    // The tilt is read while the shells are built, so it has to be in place before Open.
    calc->axialTilt = 97.8f;
    Open("five");
    EXPECT_NEAR(model->layers[1]->openRotationFinal, -90.0f, 1e-4f);
    EXPECT_NEAR(model->layers[3]->openRotationFinal, -30.0f, 1e-4f);
    model->TweenStop(false);
    // With the tweens stopped, the closed position can be set and read without a step of the host
    // changing it.
    model->layers[1]->SetOpenPercent(0.0f);
    EXPECT_EQ(model->layers[1]->halfBRotation, -180.0f);
}

TEST_F(CutAwayTest, ShellsArePooledAndTheSameBodyOnlyRestartsTheTweens)
{
    Open("five");
    EXPECT_EQ(model->layersCreated, 5);
    // Lets the opening advance, so that finding 0 after the next Open proves a restart.
    host.StepSeconds(3.0);
    Open("five");  // same body: kept, restarted
    EXPECT_EQ(model->layersCreated, 5);
    EXPECT_EQ(model->layers[1]->openPercent, 0.0f);
    Plat::SceneObject* other = Plat::SceneObject::Create("other");
    Body* b2 = other->AddComponent<Body>();
    b2->id = "three";
    // A different body with fewer layers: three shells are taken over and the other two go to the
    // pool, so none is created.
    model->SetFromBody(*b2, *Data::GetBodyLayers("three"));
    EXPECT_EQ(model->layersCreated, 5);  // three of the five pooled shells reused
    EXPECT_EQ(model->layersPool.size(), 2u);
    EXPECT_EQ(model->layersPool[0]->sceneObject().name, "PoolLayer");
    EXPECT_FALSE(model->layersPool[0]->sceneObject().activeSelf());
}

TEST_F(CutAwayTest, AllZeroWeightsGiveAnEmptyCutAway)
{
    // There is an entry for this id, but both of its weights are zero. The result is an empty list
    // of shells and not a failure.
    Open("empty");
    EXPECT_TRUE(model->layers.empty());
}

TEST_F(CutAwayTest, TargetHidesThePlanetUntilClearedAndIgnoresRepeats)
{
    addon->SetTarget(body->selfTarget());
    ASSERT_EQ(addon->GetCurrentBody(), body);
    EXPECT_EQ(model->layers.size(), 3u);
    host.StepSeconds(0.5);
    // Taken in mid-opening, since a restart would be visible as a drop to 0.
    const float opening = model->layers[1]->openPercent;
    addon->SetTarget(body->selfTarget());  // unchanged: no restart
    EXPECT_EQ(model->layers[1]->openPercent, opening);
    view->onUpdateView_Finish.Invoke();
    EXPECT_FALSE(side->activeSelf());
    EXPECT_FALSE(model->sceneObject().activeSelf());  // no view group: hidden with the planet
    addon->ClearTarget();
    EXPECT_TRUE(side->activeSelf());
    EXPECT_TRUE(addon->target().IsEmpty());
    EXPECT_EQ(addon->GetCurrentBody(), nullptr);
}

TEST_F(CutAwayTest, BodyWithoutDataLeavesItClosedAndTheFinishStepClearsTheTarget)
{
    body->id = "nothing";
    addon->SetTarget(body->selfTarget());
    EXPECT_EQ(addon->GetCurrentBody(), nullptr);
    // The target outlives the failed lookup and is cleared by the finish step, so the two states
    // have to be checked on either side of the event.
    EXPECT_FALSE(addon->target().IsEmpty());
    view->onUpdateView_Finish.Invoke();
    EXPECT_TRUE(addon->target().IsEmpty());
    EXPECT_TRUE(side->activeSelf());
}

TEST_F(CutAwayTest, OpeningAndClosingManyTimesLeavesNoShellOrTweenBehind)
{
    Plat::SceneObject* other = Plat::SceneObject::Create("other");
    Body* b2 = other->AddComponent<Body>();
    b2->id = "five";
    Plat::SceneObject* m2 = Plat::SceneObject::Create("Model", other);
    b2->modelPlanet = m2->AddComponent<ModelPlanet>();
    for (int i = 0; i < 100; ++i) {
        // Alternates between three and five shells, so each round has to take shells from the pool
        // or leave some in it.
        addon->SetTarget((i % 2 ? b2 : body)->selfTarget());
        host.Step(1);
        addon->ClearTarget();
    }
    // Five is the largest number in use at once, so a hundred rounds must not create more than
    // that.
    EXPECT_EQ(model->layersCreated, 5);
    EXPECT_EQ(model->layers.size() + model->layersPool.size(), 5u);
}

}  // namespace
}  // namespace Caelix::ViewAddons::PlanetStructure::Tests
