// A double click on a body of the main scene visits it through the
// application engine's action: the move interaction flies there, and on
// arrival the orbit interaction holds the body as its focus in the
// planet-orbit preset. A double click on empty sky does nothing.

#include "app/shell/SKV3Engine.h"
#include "apps/caelix/tests/MainSceneFixture.h"

#include "engine/Body.h"
#include "engine/PointerEvents.h"
#include "engine/ViewCamera.h"
#include "platform/gfx/Screen.h"
#include "platform/input/ScriptedInput.h"
#include "view_addons/interact/ViewAddonsList.h"
#include "view_addons/interact/ViewInteractMove.h"
#include "view_addons/interact/ViewInteractOrbit.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Caelix::Program::Tests {
namespace {

class DoubleTapTest : public MainSceneTest {
protected:
    void SetUp() override
    {
        MainSceneTest::SetUp();
        ASSERT_TRUE(Load());
        host.Step(5);
        list = ViewAddons::ViewAddonsList::ForView(view);
        ASSERT_NE(list, nullptr);
        move = dynamic_cast<ViewAddons::ViewInteractMove*>(list->interactMove.get());
        ASSERT_NE(move, nullptr) << "the scene's move interaction is the real one";
    }

    // Where the view's camera shows the element, in screen pixels from the
    // bottom-left corner; false when it is behind the camera.
    bool ScreenPoint(Element& e, Plat::Vector2& out) const
    {
        const Plat::Vector3 p = -e.viewPosition().vector();
        if (!(p.z > 0.0f)) return false;
        const float w = static_cast<float>(Plat::Screen::width());
        const float h = static_cast<float>(Plat::Screen::height());
        const float f = (h * 0.5f) / std::tan(view->camera().fov * 0.5f * 3.14159265f / 180.0f);
        out = {w * 0.5f + p.x / p.z * f, h * 0.5f + p.y / p.z * f};
        return out.x > 0.0f && out.x < w && out.y > 0.0f && out.y < h;
    }

    // Two clicks a few frames apart at the point; true when a flight was
    // running in the frame after the second press (the engine acts on the
    // double tap the view saw, before its next step).
    bool DoubleClickAt(const Plat::Vector2& at)
    {
        host.input().MoveMouse(at);
        host.Step(2);
        host.input().PressMouse(0);
        host.Step(2);
        host.input().ReleaseMouse(0);
        host.Step(3);
        host.input().PressMouse(0);
        host.Step(1);
        host.input().ReleaseMouse(0);
        host.Step(1);
        return move->moving();
    }

    ViewAddons::ViewAddonsList* list = nullptr;
    ViewAddons::ViewInteractMove* move = nullptr;
};

TEST_F(DoubleTapTest, DoubleClickOnAPlanetFliesThereAndOrbitsIt)
{
    Body* mars = view->elementsAll.bodyIDDict.at("mars");
    Plat::Vector2 at;
    ASSERT_TRUE(ScreenPoint(*mars, at)) << "Mars is in view at the start";
    ASSERT_NE(view->target().focus().GetElement(), mars);

    EXPECT_TRUE(DoubleClickAt(at));
    EXPECT_TRUE(move->sceneObject().activeSelf());
    EXPECT_FALSE(list->interactOrbit->sceneObject().activeSelf());
    for (int i = 0; i < 60 * 60 && move->moving(); ++i) host.Step(1);
    EXPECT_FALSE(move->moving()) << "the flight ends within a minute";
    EXPECT_TRUE(list->interactOrbit->sceneObject().activeSelf());
    EXPECT_FALSE(move->sceneObject().activeSelf());
    EXPECT_EQ(view->target().focus().GetElement(), mars);
    // The visit ends in the planet-orbit preset: Mars fills 0.7 of the
    // screen height.
    const float d = view->target().position().GetSize(mars->radius().space());
    EXPECT_NEAR(view->camera().SphereScreenSizePer(d, mars->radius().size()), 0.7f, 0.05f);
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
}

// After a while without input the engine stops recomputing the scene; the
// first press must still open it again, so a double click then works too.
TEST_F(DoubleTapTest, DoubleClickAfterTheViewStoodStillFliesThere)
{
    host.Step(180);  // three quiet seconds: the change window has closed
    Body* mars = view->elementsAll.bodyIDDict.at("mars");
    Plat::Vector2 at;
    ASSERT_TRUE(ScreenPoint(*mars, at));
    EXPECT_TRUE(DoubleClickAt(at));
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
}

// Quick clicks whose press and release reach the program within one frame
// (a fast mouse, a slow frame, injected events) count as clicks too.
TEST_F(DoubleTapTest, ClicksPressedAndReleasedWithinOneFrameFlyThere)
{
    Body* mars = view->elementsAll.bodyIDDict.at("mars");
    Plat::Vector2 at;
    ASSERT_TRUE(ScreenPoint(*mars, at));
    host.input().MoveMouse(at);
    host.Step(2);
    bool flying = false;
    for (int click = 0; click < 2; ++click) {
        host.input().PressMouse(0);
        host.input().ReleaseMouse(0);
        for (int i = 0; i < 4; ++i) {
            host.Step(1);
            flying = flying || move->moving();
        }
    }
    EXPECT_TRUE(flying);
}

TEST_F(DoubleTapTest, DoubleClickOnEmptySkyKeepsTheOrbit)
{
    Element* earth = view->target().focus().GetElement();
    // A corner of the screen, far from every body in view.
    EXPECT_FALSE(DoubleClickAt({3.0f, 3.0f}));
    host.Step(30);
    EXPECT_FALSE(move->moving());
    EXPECT_TRUE(list->interactOrbit->sceneObject().activeSelf());
    EXPECT_EQ(view->target().focus().GetElement(), earth);
}

// Only the kinds of body with a sphere to orbit are flown to; the others
// (without body-dates screen) do nothing.
TEST(EngineDoubleTap, FliesToPlanetsMoonsDwarfsAndStarsOnly)
{
    using A = SKV3::SKV3Engine::TargetActionType;
    struct Case {
        Body::BodyType type;
        A doubleTap;
        A panel;
    } cases[] = {{Body::BodyType::Planet, A::Visit, A::Info}, {Body::BodyType::Moon, A::Visit, A::Info},
                 {Body::BodyType::Dwarf, A::Visit, A::Info},  {Body::BodyType::Star, A::Visit, A::Info},
                 {Body::BodyType::Comet, A::None, A::None},   {Body::BodyType::Spacecraft, A::None, A::None},
                 {Body::BodyType::Other, A::None, A::None}};
    Plat::Testing::TestHost host;
    Body* b = Plat::SceneObject::Create("b")->AddComponent<Body>();
    auto* engine = Plat::SceneObject::Create("e")->AddComponent<SKV3::SKV3Engine>();
    for (const Case& c : cases) {
        b->type = c.type;
        EXPECT_EQ(engine->GetTargetDoubleClickActionType(b->selfTarget()), c.doubleTap) << static_cast<int>(c.type);
        EXPECT_EQ(engine->GetTargetSelPanelActionType(b->selfTarget()), c.panel) << static_cast<int>(c.type);
    }
    EXPECT_EQ(engine->GetTargetDoubleClickActionType(Element::Target::Empty()), A::None);
}

}  // namespace
}  // namespace Caelix::Program::Tests
