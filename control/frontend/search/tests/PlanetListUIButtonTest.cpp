// The planet-list buttons: what each kind of button shows, the bodies
// placed inside their rectangles as the body camera sees them, turning 25
// degrees a second, and released again when the button is cleared.

#include "control/frontend/search/PlanetListUIButton.h"
#include "control/scene/SolarBody.h"
#include "control/widgets/kit/KitComponents.h"
#include "control/widgets/kit/UI_Stats_Element.h"
#include "orbits/control/CalcOrbital.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/SceneObject.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Screen.h"
#include "platform/math/Quaternion.h"
#include "platform/services/Localization.h"
#include "platform/text/TextComponent.h"
#include "testing/TestHost.h"

#include <gtest/gtest.h>

#include <cmath>

namespace CaelixControl::Tests {
namespace {

// Fixture for a planet-list button measured against a real canvas and body camera. SetUp builds a
// 1920 x 1080 screen, a small term table, a camera with a 60 degree field of view and a 300 x 400
// holder with the button in it. Body then makes the planets and moons a test needs, and the test
// hands them to the button through its SetType calls. Placement and turning happen in the frames
// stepped by the host, so those results are read only after a Step.
class PlanetListButton : public ::testing::Test {
protected:
    Plat::Testing::TestHost host;
    Plat::SceneObject* canvas = nullptr;
    Plat::Camera* camera = nullptr;
    PlanetListUIButton* button = nullptr;

    // Passing a planet makes the body a moon and appends it to that planet's PlanetSystem, so the
    // moons must be created before the planet is given to the button.
    SolarBody* Body(const char* name, SolarBody* planet = nullptr)
    {
        Plat::SceneObject* o = Plat::SceneObject::Create(name);
        SolarBody* b = o->AddComponent<SolarBody>();
        b->Model = &Plat::SceneObject::Create("Model", o)->transform();
        b->Calc = o->AddComponent<CalcOrbital>();
        // A flattening other than 1 lets the placement test tell the model's y scale from its x
        // scale.
        b->Calc->radiusScaleY = 0.9f;
        b->Calc->axialTilt = 23.0f;
        b->type = planet ? SolarBody::Type::Moon : SolarBody::Type::Planet;
        if (planet) planet->PlanetSystem.emplace_back(b);
        // Bodies start inactive, so one found active later was switched on by the button.
        b->SetActive(false);
        return b;
    }
    void SetUp() override
    {
        Plat::Screen::SetResolution(1920, 1080);
        RegisterControlWidgetKitComponents(host.registry());
        Plat::Localization::Source terms;
        terms.name = "test";
        terms.languages.push_back({"English", "en",
                                   {{"objects/types/moon", "moon"},
                                    {"objects/types/moon_plural", "moons"},
                                    {"objects/types/dwarfPlanet_plural", "Dwarf planets"},
                                    {"objects/list/solarSystem", "Solar system"}}});
        Plat::Localization::Instance().AddSource(std::move(terms));
        Plat::Localization::Instance().CurrentLanguage("English");
        canvas = Plat::SceneObject::Create("Canvas");
        canvas->AddComponent<Plat::Canvas>();
        canvas->AddComponent<Plat::RectTransform>();
        camera = Plat::SceneObject::Create("BodyCamera")->AddComponent<Plat::Camera>();
        camera->fieldOfView(60.0f);
        Plat::SceneObject* holder = Plat::SceneObject::Create("Holder", canvas);
        auto* rect = holder->AddComponent<Plat::RectTransform>();
        // With both anchors at the centre, sizeDelta is the rectangle's own size and does not
        // depend on the canvas.
        rect->anchorMin({0.5f, 0.5f});
        rect->anchorMax({0.5f, 0.5f});
        rect->sizeDelta({300.0f, 400.0f});
        button = PlanetListUIButton::Create(*holder);
        // Set before the first step, so no frame runs without a camera to measure from.
        button->BodyCamera = camera;
        host.Step();
    }
    // The resolution is global state and would otherwise carry over into later tests.
    void TearDown() override { Plat::Screen::Reset(); }
    // World units of `px` screen pixels at depth 100 of the body camera.
    static float AtDepth100(float px) { return px * 2.0f * 100.0f * std::tan(30.0f * 3.14159265f / 180.0f) / 1080.0f; }
};

TEST_F(PlanetListButton, TheRadiusIsHalfTheShorterSideAtDepth100)
{
    // One wide and one tall rectangle, both with a shorter side of 100, so the same 50 pixel
    // radius must come out whichever side limits it.
    for (Plat::Vector2 size : {Plat::Vector2{200.0f, 100.0f}, Plat::Vector2{100.0f, 300.0f}}) {
        auto* r = Plat::SceneObject::Create("Rect", canvas)->AddComponent<Plat::RectTransform>();
        r->anchorMin({0.5f, 0.5f});
        r->anchorMax({0.5f, 0.5f});
        r->sizeDelta(size);
        // No frame is stepped here, so the layout must be brought up to date before the corners
        // are read.
        Plat::Canvas::ForceUpdateCanvases();
        Plat::Vector3 center;
        float radius = 0.0f;
        PlanetListUIButton::CornersToCameraSpace(*r, *camera, center, radius);
        EXPECT_NEAR(radius, AtDepth100(50.0f), 1e-3f) << size.x;
        EXPECT_NEAR((center - camera->transform().position()).magnitude(), 100.0f, 1.0f);
    }
}

TEST_F(PlanetListButton, ShowsABodyWithItsMoonOrTheWayToItsMoons)
{
    SolarBody* earth = Body("Earth");
    SolarBody* moon = Body("Moon", earth);
    SolarBody* jupiter = Body("Jupiter");
    // The moon count decides the second button: one moon is shown itself, two give the arrow and
    // the plural word, none hides the button.
    Body("Io", jupiter);
    Body("Europa", jupiter);
    SolarBody* venus = Body("Venus");

    // Selected before it is shown: the button must take over the selected state, and Clear must
    // then leave this body active while its unselected moon goes.
    earth->Stats.sel.v(true);
    button->SetTypeBody(earth, 0.98f, true);
    EXPECT_EQ(button->BodySub.get(), moon);
    EXPECT_TRUE(button->ButtonSub->sceneObject().activeSelf());
    EXPECT_EQ(button->T_Main->text(), "Earth");
    EXPECT_EQ(button->T_Sub->text(), "moon");
    EXPECT_TRUE(button->ButtonMain->stats().sel.v());
    EXPECT_TRUE(earth->sceneObject().activeSelf());
    EXPECT_TRUE(moon->sceneObject().activeSelf());

    button->Clear();
    EXPECT_TRUE(earth->sceneObject().activeSelf());  // the selection keeps it in the scene
    EXPECT_FALSE(moon->sceneObject().activeSelf());
    EXPECT_FALSE(button->ButtonMain->enabled());
    EXPECT_EQ(button->T_Main->text(), "");

    button->SetTypeBody(jupiter, 1.0f, true);
    EXPECT_TRUE(button->IconSubNext->activeSelf());
    EXPECT_EQ(button->BodySub.get(), nullptr);
    EXPECT_EQ(button->T_Sub->text(), "moons");
    button->Clear();
    button->SetTypeBody(venus, 0.98f, true);
    EXPECT_FALSE(button->ButtonSub->sceneObject().activeSelf());
    button->Clear();
    button->SetTypeDwarfs(venus, 0.6f);
    // The term's space becomes a line break here, while "Solar system" below keeps its space.
    EXPECT_EQ(button->T_Main->text(), "Dwarf\nplanets");
    button->Clear();
    button->SetTypeBackToSolarSystem();
    EXPECT_TRUE(button->IconMainBack->activeSelf());
    EXPECT_EQ(button->T_Main->text(), "Solar system");
}

TEST_F(PlanetListButton, PlacesAndTurnsTheBodiesAndFollowsTheLayout)
{
    SolarBody* earth = Body("Earth");
    Body("Moon", earth);
    button->SetTypeBody(earth, 0.5f, true);
    host.Step();
    const float radius = button->BodyMainCameraSpaceRadius;
    ASSERT_GT(radius, 0.0f);
    EXPECT_EQ(earth->transform().position(), button->BodyMainCameraSpaceCenter);
    const Plat::Vector3 scale = earth->Model->localScale();
    // The 0.5 passed to SetTypeBody is the share of the measured radius that the model fills; y
    // also takes the 0.9 flattening, giving 0.45 of the radius.
    EXPECT_NEAR(scale.x, 0.5f * radius, 1e-4f);
    EXPECT_NEAR(scale.y, 0.9f * 0.5f * radius, 1e-4f);

    // One second of frames turns it by 25 degrees about its own axis.
    const Plat::Quaternion before = earth->Model->localRotation();
    host.StepSeconds(1.0);
    // Angle compares whole rotations, so the axial tilt present in both does not add to the
    // result; the one degree tolerance leaves room for the frame steps.
    const float turned = Plat::Quaternion::Angle(before, earth->Model->localRotation());
    EXPECT_NEAR(turned, 25.0f, 1.0f);

    // A new layout is measured and the bodies placed again.
    auto* holder = button->sceneObject().parent()->GetComponent<Plat::RectTransform>();
    // Both sides are halved, so the radius must halve too.
    holder->sizeDelta({150.0f, 200.0f});
    host.Step(2);
    EXPECT_NEAR(button->BodyMainCameraSpaceRadius, radius * 0.5f, radius * 0.02f);
    // Compared with the newly measured radius, not the expected half, so the tight tolerance
    // checks the placement alone.
    EXPECT_NEAR(earth->Model->localScale().x, 0.5f * button->BodyMainCameraSpaceRadius, 1e-4f);
}

}  // namespace
}  // namespace CaelixControl::Tests
