// The schematic mode in the program's main scene.

#include "apps/caelix/tests/MainSceneFixture.h"

#include "app/shell/SKV3Options.h"
#include "app/shell/ViewPresets.h"
#include "engine/Body.h"
#include "engine/Element.h"
#include "render/BodySnapshot.h"
#include "render/SchematicAsteroidField.h"
#include "render/SimpleBelt.h"
#include "view_addons/enablers/Schematizer.h"

#include <cstddef>
#include <string>
#include <vector>

namespace Caelix::Program::Tests {
namespace {

constexpr const char* kPlanets[] = {"mercury", "venus", "earth", "mars", "jupiter", "saturn", "uranus", "neptune"};

Body* FindBody(View& view, const std::string& id)
{
    for (Element* e : view.GetElements(true))
        if (e && e->id == id && e->body() == e) return e->body();
    return nullptr;
}

// Looking at the Sun from 8.5 AU at 45 degrees above the ecliptic, the
// overview of the solar-system preset.
TEST_F(MainSceneTest, SchematicModeBringsAllEightPlanetsOnScreenInTheOverview)
{
    ASSERT_TRUE(Load());
    Plat::SceneObject* o = host.scene().Find("Main/Engine/View/Addons/Schematizer");
    ASSERT_NE(o, nullptr);
    auto* schem = o->GetComponent<ViewAddons::Schematizer>();
    ASSERT_NE(schem, nullptr);
    host.Step(5);
    // The scene starts in the solar-system preset, whose default schematic
    // sizes switch it on from the start; set to real sizes it switches
    // itself off.
    EXPECT_TRUE(o->activeSelf());
    ASSERT_NE(engine->options, nullptr);
    engine->options->schematizeSizesSolarSystem.v(0.0f);
    engine->options->schematizeSizesSolarSystemArchive.v(0.0f);
    for (int i = 0; i < 600 && o->activeSelf(); ++i) host.Step();
    EXPECT_FALSE(o->activeSelf());
    Body* sun = FindBody(*view, "sun");
    ASSERT_NE(sun, nullptr);
    view->target().focus().SetElement(sun);
    view->target().position().SetVector(0.0f, 9.0f, -9.0f);
    view->target().position().space(11);
    view->target().SetRotationTowardsCenter();
    host.Step(3);
    int onScreenReal = 0;
    for (const char* id : kPlanets) {
        Body* b = FindBody(*view, id);
        if (b && Element::CheckOnScreen(*view, b->viewPosition(), b->radius())) ++onScreenReal;
    }
    EXPECT_LT(onScreenReal, 8);  // the outer planets lie far outside at real distances
    o->SetActive(true);
    schem->SchematizeSizes(1.0f, false);
    schem->SchematizeDistances(1.0f, false);
    host.Step(5);
    ASSERT_TRUE(schem->registered);
    for (const char* id : kPlanets) {
        SCOPED_TRACE(id);
        Body* b = FindBody(*view, id);
        ASSERT_NE(b, nullptr);
        EXPECT_TRUE(Element::CheckOnScreen(*view, b->viewPosition(), b->radius()));
    }
    EXPECT_EQ(UnexpectedErrors(), "");
    // Switched back to real values, the planets take their real radii again.
    schem->SchematizeSizes(0.0f, false);
    schem->SchematizeDistances(0.0f, false);
    host.Step(3);
    EXPECT_FALSE(o->activeSelf());
    Body* earth = FindBody(*view, "earth");
    ASSERT_NE(earth, nullptr);
    EXPECT_NEAR(earth->radius().GetSize(3), 6371.0f, 30.0f);
}

float AU(const MDist& d) { return d.GetSize(11) * 1e11f / 1.495978707e11f; }

// The two belts of the scene: on with the solar-system preset's schematic
// sizes once the view is seen as that preset, off once the sizes are real; switched on with
// the mode, parented to the Sun, at their realistic extents at distance
// factor 0, drawn as built rings; off again when the mode ends. The body-picture
// stage copies a body for an image and lets the copy go with the image.
TEST_F(MainSceneTest, SchematicBeltsAndTheBodyPictureStageStepWithTheScene)
{
    ASSERT_TRUE(Load());
    Plat::SceneObject* o = host.scene().Find("Main/Engine/View/Addons/Schematizer");
    ASSERT_NE(o, nullptr);
    auto* schem = o->GetComponent<ViewAddons::Schematizer>();
    ASSERT_NE(schem, nullptr);
    struct Belt {
        const char* path;
        float innerAU, outerAU;
    };
    const Belt belts[] = {{"Main/Elements/asteroidBelt", 2.2f, 3.2f}, {"Main/Elements/kuiperBelt", 30.0f, 50.0f}};
    std::vector<SchematicAsteroidField*> fields;
    for (const Belt& b : belts) {
        Plat::SceneObject* bo = host.scene().Find(b.path);
        ASSERT_NE(bo, nullptr) << b.path;
        auto* f = bo->GetComponent<SchematicAsteroidField>();
        ASSERT_NE(f, nullptr) << b.path;
        EXPECT_NEAR(AU(f->radiusRealisticInner), b.innerAU, 1e-3f * b.innerAU);
        EXPECT_NEAR(AU(f->radiusRealisticOuter), b.outerAU, 1e-3f * b.outerAU);
        ASSERT_NE(f->nebraBelt.get(), nullptr);
        fields.push_back(f);
    }
    EXPECT_EQ(schem->asteroidBelt.get(), fields[0]);
    EXPECT_EQ(schem->kuiperBelt.get(), fields[1]);

    ASSERT_NE(engine->options, nullptr);
    // Once the view is seen as the solar-system preset, the user chooses
    // real sizes (kept across preset switches).
    for (int i = 0; i < 600 && engine->options->preset != SKV3::ViewPresets::Type::SolarSystem; ++i) host.Step();
    ASSERT_EQ(engine->options->preset, SKV3::ViewPresets::Type::SolarSystem);
    for (int i = 0; i < 600 && !fields[0]->enableElement; ++i) host.Step();
    for (SchematicAsteroidField* f : fields) EXPECT_TRUE(f->enableElement);
    engine->options->schematizeSizesSolarSystem.v(0.0f);
    engine->options->schematizeSizesSolarSystemArchive.v(0.0f);
    for (int i = 0; i < 600 && o->activeSelf(); ++i) host.Step();
    for (SchematicAsteroidField* f : fields) EXPECT_FALSE(f->enableElement);
    o->SetActive(true);
    schem->SchematizeSizes(1.0f, false);
    host.Step(5);
    ASSERT_TRUE(schem->registered);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        SCOPED_TRACE(belts[i].path);
        SchematicAsteroidField* f = fields[i];
        EXPECT_TRUE(f->enableElement);
        EXPECT_EQ(f->parentTarget().GetElementOrCreatedGroupKeyElement(), FindBody(*view, "sun"));
        EXPECT_NEAR(AU(f->radius()), belts[i].outerAU, 1e-3f * belts[i].outerAU);
        EXPECT_NEAR(f->nebraBelt->innerRadius, belts[i].innerAU / belts[i].outerAU, 1e-3f);
        EXPECT_FALSE(f->nebraBelt->models.empty());
        EXPECT_FALSE(f->nebraBelt->asteroids().empty());
    }

    // A picture of the Earth on the stage.
    UI::RenderBodyStage* stage = UI::RenderBodyStage::Instance.get();
    ASSERT_NE(stage, nullptr);
    ASSERT_NE(stage->camera.get(), nullptr);
    ASSERT_NE(stage->light.get(), nullptr);
    auto* image = host.CreatePath("Main/Canvas/Picture")->AddComponent<UI::RenderBodyImage>();
    image->rectSize = {100.0f, 100.0f};
    image->resolution = 64;
    image->target.SetElement(static_cast<Element*>(FindBody(*view, "earth")));
    host.Step(3);
    EXPECT_NE(stage->FindModel("earth"), nullptr);
    EXPECT_NE(image->renderTexture.get(), nullptr);
    Plat::Object::DestroyImmediate(&image->sceneObject());
    EXPECT_EQ(stage->FindModel("earth"), nullptr);

    schem->SchematizeSizes(0.0f, false);
    host.Step(3);
    EXPECT_FALSE(o->activeSelf());
    for (SchematicAsteroidField* f : fields) {
        EXPECT_FALSE(f->enableElement);
        EXPECT_TRUE(f->parentTarget().IsEmpty());
        // Out of the tree, nothing of the ring stays drawn where it last
        // stood (an arc of asteroids across the sky of the next view).
        EXPECT_FALSE(f->sceneObject().activeInHierarchy());
        EXPECT_EQ(f->view.get(), nullptr);
    }
    host.Step(2);
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
}

// The first frame already shows the preset's schematic sizes: the settings
// recognise the solar-system view when they start, not a frame later (the
// first picture showed the bodies at real size, then schematic ones).
TEST_F(MainSceneTest, TheFirstFrameShowsTheSchematicSizes)
{
    ASSERT_TRUE(Load());
    host.Step();
    Plat::SceneObject* o = host.scene().Find("Main/Engine/View/Addons/Schematizer");
    ASSERT_NE(o, nullptr);
    auto* schem = o->GetComponent<ViewAddons::Schematizer>();
    ASSERT_NE(schem, nullptr);
    EXPECT_TRUE(o->activeSelf());
    EXPECT_TRUE(schem->registered);
    Body* sun = FindBody(*view, "sun");
    ASSERT_NE(sun, nullptr);
    const float schematicAU = ViewAddons::Schematizer::SchemSize().at("sun").GetSizeAU();
    EXPECT_NEAR(sun->radius().GetSizeAU(), schematicAU, schematicAU * 0.01f);
    EXPECT_EQ(UnexpectedErrors(), "");
}

}  // namespace
}  // namespace Caelix::Program::Tests
