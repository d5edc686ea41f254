// The Control cut-away interiors: the interior data shared with the main
// front end and regrouped to the Control layer counts, the interior scene's
// body switching, and a model's build, staircase opening and tweens.

#include <gtest/gtest.h>

#include <cmath>

#include "control/render/interior/InteriorScene.h"
#include "control/render/interior/PlanetStructureSource.h"
#include "control/render/interior/SC_PlanetStructure.h"
#include "control/render/interior/SC_PlanetStructure_Materials.h"
#include "control/scene/SolarBody.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Texture2D.h"
#include "platform/tween/Tween.h"
#include "render/base/CubeSphereSource.h"
#include "testing/LogCapture.h"
#include "testing/TestHost.h"

namespace {

using namespace CaelixControl;
using Type = PlanetStructureLayer::TextureType;

// ---- Data ------------------------------------------------------------------

TEST(PlanetStructureSource, EveryBodyHasTheControlLayerCountFromTheSharedData)
{
    // Init returns the number of bodies it filled, one for each row of the table below.
    const int filled = PlanetStructureSource::Init();
    EXPECT_EQ(filled, 10);
    const std::pair<const char*, std::size_t> counts[] = {
        {"Sun", 3}, {"Mercury", 3}, {"Venus", 4},   {"Earth", 4},   {"Mars", 3},
        {"Jupiter", 3}, {"Saturn", 3}, {"Uranus", 3}, {"Neptune", 3}, {"Moon", 5}};
    for (const auto& [name, count] : counts) {
        const auto* layers = PlanetStructureSource::Find(name);
        ASSERT_NE(layers, nullptr) << name;
        EXPECT_EQ(layers->size(), count) << name;
        // Layers run from the centre outwards and radiusRatio is a layer's outer radius over the
        // body's, so the last must be 1. The strict growth checked next also rules out a layer of
        // no thickness.
        EXPECT_FLOAT_EQ(layers->back().radiusRatio, 1.0f) << name;
        for (std::size_t i = 1; i < layers->size(); ++i)
            EXPECT_GT((*layers)[i].radiusRatio, (*layers)[i - 1].radiusRatio) << name;
    }
    // The length test asks that each radius and each adaptation names some source; more than four
    // characters excludes an empty text or a mere dash.
    for (const PlanetStructureSource::BodyEntry& b : PlanetStructureSource::Bodies())
        EXPECT_GT(std::string(b.radiusSource).size(), 4u) << b.name;
    for (const PlanetStructureSource::Adaptation& a : PlanetStructureSource::Adaptations())
        EXPECT_GT(std::string(a.source).size(), 4u) << a.id;
    // Lookup ignores case, and an unknown name gives null rather than an empty list.
    EXPECT_NE(PlanetStructureSource::Find("EARTH"), nullptr);
    EXPECT_EQ(PlanetStructureSource::Find("Ceres"), nullptr);
}

TEST(PlanetStructureSource, TheEarthFollowsPremAndTheSunTheStandardModel)
{
    PlanetStructureSource::Init();
    const auto& earth = *PlanetStructureSource::Find("Earth");
    // Inner core 1221.5 km, outer core to 3480 km, mantle to 6346.6 km
    // (Moho at 24.4 km depth), crust (the shared data's rounding: 1 km).
    EXPECT_NEAR(earth[0].weightKm, 1221.5f, 2.0f);
    // weightKm is a thickness, not a radius: the inner core's 1221.5 and the outer core's roughly
    // 2258.5 add up to the 3480 km at which the mantle begins.
    EXPECT_NEAR(earth[0].weightKm + earth[1].weightKm, 3480.0f, 5.0f);
    EXPECT_NEAR(earth[3].weightKm, 24.4f, 1.0f);
    EXPECT_EQ(earth[0].kind, "InnerCore");
    EXPECT_EQ(earth[2].kind, "Mantle");
    EXPECT_EQ(earth[0].textureType, Type::IronHeatSolid);
    EXPECT_EQ(earth[1].textureType, Type::IronHeatMolten);
    const auto& sun = *PlanetStructureSource::Find("Sun");
    // The ratios are outer radii, so the Sun's core ends at a quarter of the radius, the next
    // layer at 0.70, and the convective zone fills the rest.
    EXPECT_NEAR(sun[0].radiusRatio, 0.25f, 0.005f);
    EXPECT_NEAR(sun[1].radiusRatio, 0.70f, 0.005f);
    EXPECT_EQ(sun[2].kind, "ConvectiveZone");
    // Venus: its shared core split into an outer and an inner core.
    const auto& venus = *PlanetStructureSource::Find("Venus");
    EXPECT_EQ(venus[0].kind, "InnerCore");
    EXPECT_EQ(venus[1].kind, "OuterCore");
}

TEST(PlanetStructureSource, ZeroWeightsAndEmptyListsDivideByNothing)
{
    // The weights add up to 0, and dividing by that sum would give NaN; the expected result is a
    // ratio of 0 for each layer.
    std::vector<PlanetStructureLayer> zero{{Type::RockSolid, 0.0f}, {Type::RockSolid, 0.0f}};
    PlanetStructureSource::ComputeRatios(zero);
    for (const PlanetStructureLayer& l : zero) EXPECT_EQ(l.radiusRatio, 0.0f);
    std::vector<PlanetStructureLayer> none;
    PlanetStructureSource::ComputeRatios(none);
    EXPECT_TRUE(none.empty());
}

TEST(PlanetStructureSource, ABodyMissingFromTheSharedDataIsLoggedAndLeftOut)
{
    Plat::Testing::LogCapture log;
    // The shared lists name the crust first, the reverse of the Control order. Mars has the three
    // layers expected of it and is kept; the Earth's single layer falls short of four, so that
    // body is left out, and the Sun is absent altogether.
    std::vector<SharedBody> shared{{"mars", {{"Crust", 0.015f}, {"Mantle", 0.445f}, {"Core", 0.54f}}},
                                   {"earth", {{"Crust", 1.0f}}}};
    EXPECT_EQ(PlanetStructureSource::InitFrom(shared), 1);
    EXPECT_NE(PlanetStructureSource::Find("Mars"), nullptr);
    // Null here also shows that InitFrom replaces the earlier data: a full Init in a test before
    // this one would have left an Earth behind.
    EXPECT_EQ(PlanetStructureSource::Find("Earth"), nullptr);
    EXPECT_GE(log.CountContaining("has no body [sun]"), 1u);
    EXPECT_GE(log.CountContaining("[earth] has 1 layers, 4 expected"), 1u);
    // The data is shared by the whole process, so the full set is put back for the tests that
    // follow.
    PlanetStructureSource::Init();
}

// ---- Scene -------------------------------------------------------------------

struct InteriorFixture : ::testing::Test {
    // Owns the scene in which the objects below live; the pointers beside it are plain borrowed
    // ones.
    Plat::Testing::TestHost host;
    SC_PlanetStructure* scene = nullptr;
    SolarBody* earth = nullptr;
    SolarBody* mars = nullptr;
    SolarBody* ceres = nullptr;

    void SetUp() override
    {
        // The layer data comes first, as the scene's models are built with its layers.
        PlanetStructureSource::Init();
        scene = AddPlanetStructure(host.scene());
        earth = host.scene().CreateObject("Earth")->AddComponent<SolarBody>();
        mars = host.scene().CreateObject("Mars")->AddComponent<SolarBody>();
        // Ceres is a real body with no interior data, the case in which a body is set but no model
        // can be shown.
        ceres = host.scene().CreateObject("Ceres")->AddComponent<SolarBody>();
    }
    SC_PlanetStructure_Body* Model(const char* name) const { return scene->GetStructureBody(std::string_view(name)); }
    static bool Active(const Plat::Component* c) { return c->sceneObject().activeSelf(); }
};

TEST_F(InteriorFixture, HasBodyByBodyAndByNameInAnyCase)
{
    EXPECT_EQ(scene->structureBodies.size(), 10u);
    EXPECT_TRUE(scene->HasBody("Earth"));
    EXPECT_TRUE(scene->HasBody("EARTH"));
    EXPECT_TRUE(scene->HasBody("earth"));
    EXPECT_FALSE(scene->HasBody("Ceres"));
    EXPECT_FALSE(scene->HasBody(""));
    EXPECT_TRUE(scene->HasBody(earth));
    EXPECT_FALSE(scene->HasBody(ceres));
    // The cast picks the overload that takes a body, since a bare nullptr does not say which one
    // is meant.
    EXPECT_FALSE(scene->HasBody(static_cast<const SolarBody*>(nullptr)));
}

TEST_F(InteriorFixture, SettingTheBodyShowsItsModelAndSwitchingHidesThePreviousOne)
{
    int changes = 0;
    scene->body.change.Add([&] { ++changes; });
    scene->body.v(earth);
    // Setting the same body again must raise no second change, hence the count of 1.
    scene->body.v(earth);
    EXPECT_EQ(changes, 1);
    ASSERT_NE(scene->structureBody.get(), nullptr);
    EXPECT_EQ(scene->structureBody.get(), Model("Earth"));
    EXPECT_TRUE(Active(Model("Earth")));
    ASSERT_NE(scene->reflection.get(), nullptr);
    // There is one reflection probe for all models: it is moved under the model being shown, and
    // back under the scene, inactive, when there is none.
    EXPECT_EQ(scene->reflection->parent(), &Model("Earth")->transform());
    EXPECT_TRUE(scene->reflection->sceneObject().activeSelf());

    // Directly to another body: the previous cut-away goes.
    scene->body.v(mars);
    EXPECT_EQ(scene->structureBody.get(), Model("Mars"));
    EXPECT_FALSE(Active(Model("Earth")));
    EXPECT_TRUE(Active(Model("Mars")));
    EXPECT_EQ(scene->reflection->parent(), &Model("Mars")->transform());

    // A body without a model: none shown, the probe parked.
    scene->body.v(ceres);
    EXPECT_EQ(scene->structureBody.get(), nullptr);
    EXPECT_FALSE(Active(Model("Mars")));
    EXPECT_EQ(scene->reflection->parent(), &scene->transform());
    EXPECT_FALSE(scene->reflection->sceneObject().activeSelf());
    // Coming back from a body without a model must work like a first showing, though structureBody
    // was null in between.
    scene->body.v(earth);
    EXPECT_TRUE(Active(Model("Earth")));

    scene->ClearBody();
    EXPECT_EQ(scene->body.v().get(), nullptr);
    EXPECT_EQ(scene->structureBody.get(), nullptr);
    // Goes through all the models, not just the last one shown, so that one left active by an
    // earlier switch would be noticed.
    for (const auto& m : scene->structureBodies) EXPECT_FALSE(Active(m.get())) << m->SourceName();
    EXPECT_EQ(scene->reflection->parent(), &scene->transform());
    EXPECT_FALSE(scene->reflection->sceneObject().activeSelf());
    EXPECT_EQ(scene->reflection->localPosition(), Plat::Vector3::zero);
}

TEST_F(InteriorFixture, ABodyNamedWithoutItsSolarBodyShowsItsModelDirectly)
{
    // The fixture makes no SolarBody for Jupiter or Saturn, so the model has to be found from the
    // name alone.
    Plat::Transform* t = scene->SetBodyByName("Jupiter");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t, &Model("Jupiter")->transform());
    EXPECT_TRUE(Active(Model("Jupiter")));
    EXPECT_EQ(scene->reflection->parent(), t);
    EXPECT_NE(scene->SetBodyByName("Saturn"), nullptr);
    EXPECT_FALSE(Active(Model("Jupiter")));
    // An unknown name returns null and still hides the model shown before it, like setting a body
    // without a model.
    EXPECT_EQ(scene->SetBodyByName("Ceres"), nullptr);
    EXPECT_FALSE(Active(Model("Saturn")));
    EXPECT_FALSE(scene->reflection->sceneObject().activeSelf());
    scene->ClearBody();
    for (const auto& m : scene->structureBodies) EXPECT_FALSE(Active(m.get()));
}

TEST_F(InteriorFixture, TheBuildGivesShellsToTheInnerLayersAndAStaircaseOfAngles)
{
    SC_PlanetStructure_Body* e = Model("Earth");
    ASSERT_EQ(e->Layers.size(), 4u);
    // n = 3: the core is one full shell, layers 1 and 2 two halves, the
    // crust none (the surface halves stand for it).
    EXPECT_EQ(e->Layers[0]->meshType, SC_PlanetStructure_Layer::MeshType::SingleSphere);
    EXPECT_NE(e->Layers[0]->HalfSphereA.get(), nullptr);
    EXPECT_EQ(e->Layers[0]->HalfSphereB.get(), nullptr);
    EXPECT_NE(e->Layers[2]->HalfSphereB.get(), nullptr);
    EXPECT_EQ(e->Layers[3]->HalfSphereA.get(), nullptr);
    // A full shell has six sides. A half has five, and its last, index 4, is the flat face seen
    // when the body opens.
    EXPECT_EQ(e->Layers[0]->HalfSphereA->Sides.size(), 6u);
    EXPECT_EQ(e->Layers[1]->HalfSphereA->Sides.size(), 5u);
    EXPECT_EQ(e->Layers[1]->HalfSphereA->Sides[4]->name, "SideA4_Cut");
    EXPECT_EQ(e->Layers[1]->HalfSphereB->Sides[2]->name, "SideB2_Left");
    EXPECT_EQ(e->Layers[0]->HalfSphereA->Sides[5]->name, "Side5_Back");
    ASSERT_NE(e->BodySphereA.get(), nullptr);
    EXPECT_EQ(e->BodySphereA->sceneObject().name, "Earth_SphereA");
    EXPECT_EQ(e->BodySphereB->sceneObject().name, "Earth_SphereB");
    // A new model starts without its second surface half, which is the open state.
    EXPECT_FALSE(e->BodySphereB->sceneObject().activeSelf());
    EXPECT_EQ(e->LOD, 3);
    // a = 90 for n = 3: layer 1 at 90, layer 2 at 45.
    ASSERT_EQ(e->layerRotations.size(), 4u);
    EXPECT_FLOAT_EQ(e->layerRotations[1], 90.0f);
    EXPECT_FLOAT_EQ(e->layerRotations[2], 45.0f);
    // The layers scaled to their outer radius.
    const auto& data = *PlanetStructureSource::Find("Earth");
    EXPECT_NEAR(e->Layers[1]->transform().localScale().x, data[1].radiusRatio, 1e-5f);
    // Three weighted layers (n = 2): the one middle layer opens to 45.
    SC_PlanetStructure_Body* m = Model("Mars");
    EXPECT_FLOAT_EQ(m->layerRotations[1], 45.0f);
    // The Moon (n = 4): 90, 60, 30.
    SC_PlanetStructure_Body* moon = Model("Moon");
    // The expected angles step evenly down to the surface: for n = 3 and n = 4 they fit 90 * (n -
    // i) / (n - 1), so layer 2 of the Moon gets 90 * 2 / 3 = 60. Mars, with n = 2, has 45 for its
    // one middle layer instead.
    EXPECT_FLOAT_EQ(moon->layerRotations[1], 90.0f);
    EXPECT_FLOAT_EQ(moon->layerRotations[2], 60.0f);
    EXPECT_FLOAT_EQ(moon->layerRotations[3], 30.0f);
}

TEST_F(InteriorFixture, AZeroWeightLayerGetsNoShellsAndZeroWeightsBuildNothing)
{
    SC_PlanetStructure_Body* moon = Model("Moon");
    moon->Layers[2]->Weight = 0.0f;
    // Weights are read while building, so changing one takes effect with a rebuild.
    moon->CreateLayerModels();
    EXPECT_EQ(moon->Layers[2]->HalfSphereA.get(), nullptr);
    EXPECT_NE(moon->Layers[1]->HalfSphereA.get(), nullptr);
    // The first call after a build sets the state at once. Spending it on closing lets the next
    // call make real tweens to count.
    moon->OpenBodyTween(false, false);
    moon->OpenBodyTween(true, true);
    EXPECT_EQ(moon->openTweens.size(), 3u);  // layers 3, 1 and the core

    for (auto& l : moon->Layers) l->Weight = 0.0f;
    moon->CreateLayerModels();
    for (auto& l : moon->Layers) {
        EXPECT_EQ(l->HalfSphereA.get(), nullptr);
        // With a total weight of 0 a scale got by plain division would be NaN or infinite.
        EXPECT_TRUE(std::isfinite(l->transform().localScale().x));
    }
    // With no layers at all neither the build nor the opening may index into the list, and no
    // tween is left.
    moon->Layers.clear();
    moon->CreateLayerModels();
    moon->OpenBodyTween(true, true);
    EXPECT_TRUE(moon->openTweens.empty());
}

// The turn of the second half about y: 180 when closed and the layer's own angle when fully open.
// The layer must have two halves, so this cannot be used on the core or the crust, whose
// HalfSphereB is null.
float TurnOf(const SC_PlanetStructure_Layer& l)
{
    return l.HalfSphereB->transform().localRotation().eulerAngles().y;
}

TEST_F(InteriorFixture, TheFirstCallSetsAtOnceAndTweensOpenOutsideInWithStaggeredDelays)
{
    SC_PlanetStructure_Body* e = Model("Earth");
    scene->body.v(earth);
    e->OpenBodyTween(true, true);  // a new model's list is empty: at once
    EXPECT_TRUE(e->openTweens.empty());
    EXPECT_FLOAT_EQ(e->layersOpenPercent[1], 1.0f);
    EXPECT_FALSE(e->BodySphereB->sceneObject().activeSelf());

    e->OpenBodyTween(false, false);
    EXPECT_FLOAT_EQ(e->layersOpenPercent[2], 0.0f);
    EXPECT_TRUE(e->BodySphereB->sceneObject().activeSelf());
    // A half turn may read as 180 or -180, so its size is compared.
    EXPECT_NEAR(std::fabs(TurnOf(*e->Layers[1])), 180.0f, 0.01f);

    e->OpenBodyTween(true, true);
    // The second surface half goes at once.
    EXPECT_FALSE(e->BodySphereB->sceneObject().activeSelf());
    // The crust has no shells and gets no tween, which leaves layers 2, 1 and 0. Each starts 0.5 s
    // after the one outside it.
    ASSERT_EQ(e->openTweens.size(), 3u);
    EXPECT_FLOAT_EQ(e->openTweens[0].delay(), 0.2f);  // layer 2, the outermost shelled
    EXPECT_FLOAT_EQ(e->openTweens[1].delay(), 0.7f);
    EXPECT_FLOAT_EQ(e->openTweens[2].delay(), 1.2f);  // the core
    EXPECT_FLOAT_EQ(e->openTweens[0].duration(), 1.0f);
    EXPECT_EQ(e->openTweens[0].ease(), Plat::Ease::InOutQuad);

    // After 0.7 s layer 2, delayed by 0.2, is half way through its one second, while layer 1 is
    // just reaching the end of its delay.
    host.StepSeconds(0.7);
    EXPECT_GT(e->layersOpenPercent[2], 0.0f);
    EXPECT_LT(e->layersOpenPercent[1], 0.01f);

    // A new call stops the tweens where they are and starts from there.
    const float now = e->layersOpenPercent[2];
    e->OpenBodyTween(false, true);
    // The first tween in the list again belongs to layer 2, so closing starts from the part-open
    // value and the shell does not jump.
    EXPECT_FLOAT_EQ(e->openTweens[0].from(), now);
    EXPECT_FLOAT_EQ(e->openTweens[0].to(), 0.0f);
    e->OpenBodyTween(true, true);
    // The core's tween is the last to end, 1.2 s of delay plus 1 s of motion, so 3 s cover all of
    // them.
    host.StepSeconds(3.0);
    EXPECT_FLOAT_EQ(e->layersOpenPercent[1], 1.0f);
    EXPECT_FLOAT_EQ(e->layersOpenPercent[2], 1.0f);
    EXPECT_NEAR(TurnOf(*e->Layers[1]), 90.0f, 0.05f);
    EXPECT_NEAR(TurnOf(*e->Layers[2]), 45.0f, 0.05f);
    // Parted along the diagonal: layers 0 and 1 share an offset, the last
    // stays put.
    const float d = 0.01f / std::sqrt(2.0f);
    // A step of 0.01 along the diagonal is about 0.00707 in x. The steps add up inwards: one for
    // layer 2 and two for layer 1, about 0.01414.
    EXPECT_NEAR(e->Layers[2]->transform().localPosition().x, d, 1e-5f);
    EXPECT_NEAR(e->Layers[1]->transform().localPosition().x, 2 * d, 1e-5f);
    EXPECT_NEAR(e->Layers[0]->transform().localPosition().x, 2 * d, 1e-5f);
    EXPECT_EQ(e->Layers[3]->transform().localPosition(), Plat::Vector3::zero);
}

TEST_F(InteriorFixture, SettingEveryLayerAndABodyTurnedOverOpensToNegativeAngles)
{
    SC_PlanetStructure_Body* e = Model("Earth");
    // An index of -1 means every layer; the calls further down name layer 1 alone.
    e->SetLayerOpenPercent(0.5f, -1);
    for (float p : e->layersOpenPercent) EXPECT_FLOAT_EQ(p, 0.5f);
    // Half open lies midway between the closed 180 and layer 1's open 90, which is 135.
    EXPECT_NEAR(TurnOf(*e->Layers[1]), 135.0f, 0.05f);

    Plat::SceneObject* model = host.scene().CreateObject("EarthModel", &earth->sceneObject());
    // Turned 170 degrees about x the model is nearly upside down, and the staircase has to open to
    // the other side.
    model->transform().localRotation(Plat::Quaternion::Euler(170.0f, 0.0f, 0.0f));
    earth->Model = &model->transform();
    e->BodySource = earth;
    // The angles are worked out during the build, so the rebuild must come after BodySource and
    // its Model are set.
    e->CreateLayerModels();
    EXPECT_FLOAT_EQ(e->layerRotations[1], -90.0f);
    e->SetLayerOpenPercent(0.0f, 1);
    EXPECT_NEAR(std::fabs(TurnOf(*e->Layers[1])), 180.0f, 0.05f);
    e->SetLayerOpenPercent(1.0f, 1);
    // The angles are read back in the range 0 to 360, so a turn of -90 shows up as 270.
    EXPECT_NEAR(TurnOf(*e->Layers[1]), 270.0f, 0.05f);  // -90
}

TEST_F(InteriorFixture, TheMaterialsLoadWithABodyAndEmptyTheirSlotsWhenCleared)
{
    SC_PlanetStructure_Materials* mats = SC_PlanetStructure_Materials::A;
    ASSERT_NE(mats, nullptr);
    using Info = SC_PlanetStructure_Materials::MaterialTexturesInfo;
    EXPECT_EQ(Info::BaseNameOf("rock_dense_normal.png"), "rock");
    EXPECT_EQ(Info::BaseNameOf("lava.jpg"), "lava");
    EXPECT_EQ(Info::TextureInfo::GetTypeName(Info::TextureInfo::Type::BumpMap), "_BumpMap");
    {
        Plat::Testing::LogCapture log;
        // The cast makes a value no enumerator has, to reach the branch that logs and returns an
        // empty name.
        EXPECT_EQ(Info::TextureInfo::GetTypeName(static_cast<Info::TextureInfo::Type>(42)), "");
        EXPECT_GE(log.CountContaining("Texture type not found : 42"), 1u);
    }
    std::array<std::string, Info::TextureInfo::kTypeCount> names{};
    // The index is the slot: 0 for MainTex and 2 for BumpMap. The seven empty names give no
    // entries, so the record has two.
    names[0] = "rock_a.png";
    names[2] = "rocknrm.png";
    Info record("Rock", mats->OuterMaterial(Type::RockSolid), names);
    ASSERT_EQ(record.textureInfos.size(), 2u);
    Info previous;
    previous.textureInfos.emplace_back(Info::TextureInfo::Type::BumpMap, "old");
    previous.textureInfos.emplace_back(Info::TextureInfo::Type::EmissionMap, "glow");
    record.AddFromPrev(previous);
    ASSERT_EQ(record.textureInfos.size(), 3u);
    // BumpMap is in both records, so "old" replaces "rocknrm" in place. EmissionMap is new to this
    // record and goes to the end, at index 2.
    EXPECT_EQ(record.textureInfos[1].baseName, "old");
    EXPECT_EQ(record.textureInfos[2].typeName, "_EmissionMap");

    int found = 0;
    // This reference keeps the texture alive for as long as the finder hands out its handle.
    Plat::Texture2DRef texture = Plat::Texture2D::Make(2, 2);
    const Plat::TextureHandle handle = texture->handle();
    // With a finder set the package queue is not used and loading ends inside the call that sets
    // the body, so the counts can be checked straight away.
    mats->finder = [&](std::string_view base) -> Plat::TextureHandle {
        ++found;
        return base == "missing" ? Plat::TextureHandle{} : handle;
    };
    // Must precede setting the body: with no records LoadTextures returns before it counts a load.
    mats->materialTextures.push_back(record);
    const int loads = mats->loadCount();
    scene->body.v(earth);
    EXPECT_EQ(mats->loadCount(), loads + 1);
    EXPECT_TRUE(mats->packageHeld());
    // One question for each entry of the merged record: "rock", "old" and "glow".
    EXPECT_EQ(found, 3);
    scene->ClearBody();
    EXPECT_FALSE(mats->packageHeld());
    scene->body.v(earth);
    // The body stays set here, so disabling alone must release the package, and enabling must load
    // it again without any change of body.
    mats->enabled(false);
    EXPECT_FALSE(mats->packageHeld());
    mats->enabled(true);
    EXPECT_TRUE(mats->packageHeld());
}

}  // namespace
