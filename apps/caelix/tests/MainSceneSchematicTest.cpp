// The schematic mode in the program's main scene.

#include "apps/caelix/tests/MainSceneFixture.h"

#include "engine/Body.h"
#include "engine/Element.h"
#include "view_addons/Schematizer.h"

#include <string>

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
    EXPECT_FALSE(o->activeSelf());  // off until the settings switch it on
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

}  // namespace
}  // namespace Caelix::Program::Tests
