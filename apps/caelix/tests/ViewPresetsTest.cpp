// The view presets on the main scene: each placement, the tween-in, the
// recognition of the live view, Visit and the refusals.

#include "app/shell/SKV3Engine.h"
#include "app/shell/SKV3UIControl.h"
#include "app/shell/ViewPresets.h"
#include "apps/caelix/tests/MainSceneFixture.h"
#include "engine/Body.h"
#include "engine/PointerEvents.h"
#include "engine/View.h"
#include "engine/ViewCamera.h"
#include "platform/core/Time.h"
#include "sky/StarsGroup.h"
#include "ui/TimePlaySlider.h"
#include "view_addons/enablers/Schematizer.h"
#include "view_addons/interact/ViewAddonsList.h"
#include "view_addons/interact/ViewInteractLook.h"
#include "view_addons/interact/ViewInteractMove.h"
#include "view_addons/interact/ViewInteractOrbit.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Caelix::Program::Tests {
namespace {

using Type = SKV3::ViewPresets::Type;

// Loads the main scene for each fixture test, places presets through SetPreset and reads the
// outcome back from the view's target, the active interaction add-ons and the recognition of the
// live view. A placement acts at once, while its tween advances only as the host is stepped, so
// the start is checked right after the call and the end after some simulated seconds. Distances
// are compared as log10 of metres, where a difference of 0.01 is about 2.3 percent. The atmosphere
// test needs no scene and calls a static function.
class ViewPresetsTest : public MainSceneTest {
protected:
    // The steps come before the lookups, so the loaded scene has run a few frames when the presets
    // and the add-ons list are read. A fatal assertion here makes GoogleTest skip the test body,
    // so the tests use both pointers without checking them again.
    void SetUp() override
    {
        MainSceneTest::SetUp();
        ASSERT_TRUE(Load());
        host.Step(3);
        presets = engine->viewPresets.get();
        ASSERT_NE(presets, nullptr);
        list = ViewAddons::ViewAddonsList::ForView(view);
        ASSERT_NE(list, nullptr);
    }

    Body* BodyOf(const std::string& id) const
    {
        const auto found = view->elementsAll.bodyIDDict.find(id);
        return found == view->elementsAll.bodyIDDict.end() ? nullptr : found->second;
    }
    // The camera's distance from the focus's centre, log10 of metres.
    float CameraLogDistance() const { return view->target().position().GetLogSize(); }
    // The field of view is fixed at 60 degrees, so the result holds only for a camera at that
    // angle. For a share of 0.7 it is about 2.67 radii: 0.7 x tan 30 is 0.404, the tangent of 22.0
    // degrees, and 1 / sin 22.0 is 2.67.
    static float LogSphereDistance(const MDist& radius, float share)
    {
        MDist d;
        View::Camera::SphereDistance(radius, share, d, 60.0f);
        return d.GetLogSize();
    }

    SKV3::ViewPresets* presets = nullptr;
    ViewAddons::ViewAddonsList* list = nullptr;
};

TEST_F(ViewPresetsTest, PlanetOrbitJumpsBeyondTheBodyAndGlidesToSevenTenthsOfTheScreen)
{
    Body* mars = BodyOf("mars");
    ASSERT_NE(mars, nullptr);
    presets->SetPreset(Type::PlanetOrbit, mars->selfTarget());
    EXPECT_TRUE(presets->IsMajorChange());
    EXPECT_TRUE(view->target().focus().EqualsCountingWithCreatedGroupChild(&mars->selfTarget()));
    EXPECT_TRUE(list->interactOrbit->sceneObject().activeSelf());
    const float end = LogSphereDistance(mars->radius(), 0.7f);
    // The camera starts 0.15 decades farther away, on the side it came from.
    EXPECT_NEAR(CameraLogDistance(), end + 0.15f, 0.01f);
    host.Step(1);
    EXPECT_FALSE(presets->IsMajorChange());
    host.StepSeconds(3.0);
    EXPECT_NEAR(CameraLogDistance(), end, 0.01f);
    // The sphere then fills 0.7 of the screen height.
    const float d = std::pow(10.0f, CameraLogDistance() - static_cast<float>(mars->radius().space()));
    // Checks the end distance without SphereDistance: the sphere's edge is seen at asin(r / d)
    // from the axis, and its tangent is divided by that of half the field of view. With d at 2.67
    // radii this is 0.404 / 0.577, or 0.7.
    const float share = std::tan(std::asin(mars->radius().size() / d)) / std::tan(30.0f * 3.14159265f / 180.0f);
    EXPECT_NEAR(share, 0.7f, 0.02f);
    EXPECT_EQ(presets->current(), Type::PlanetOrbit);
}

TEST_F(ViewPresetsTest, PlanetOrbitOnTheFocusKeepsTheCameraAndGlidesOnlyTheDistance)
{
    Body* earth = BodyOf("earth");
    ASSERT_NE(earth, nullptr);
    presets->SetPreset(Type::PlanetOrbit, earth->selfTarget());
    host.StepSeconds(3.0);
    // Zoomed out by hand, then the same preset again.
    view->target().position().AddLogSize(1.0f);
    // Rotation and distance are noted while the camera stands ten times too far out. Right after
    // the repeated preset both must be unchanged, since no frame has run and the glide has not
    // begun.
    const Plat::Quaternion turned = view->target().rotation;
    const float before = CameraLogDistance();
    const int frame = static_cast<int>(Plat::Time::frameCount());
    presets->SetPreset(Type::PlanetOrbit, earth->selfTarget());
    EXPECT_FALSE(presets->IsMajorChange());
    // majorChangeFrame holds a frame number, so it is compared with the frame of this call; the
    // number left by an earlier placement may stay.
    EXPECT_NE(presets->majorChangeFrame, frame);
    EXPECT_NEAR(CameraLogDistance(), before, 1e-4f);
    EXPECT_TRUE(view->target().rotation == turned);
    host.StepSeconds(1.5);
    EXPECT_NEAR(CameraLogDistance(), LogSphereDistance(earth->radius(), 0.7f), 0.01f);
}

TEST_F(ViewPresetsTest, ObjectOnOrbitOfAPlanetIsRefusedAndChangesNothing)
{
    Body* mars = BodyOf("mars");
    ASSERT_NE(mars, nullptr);
    // A copy, since target() hands out the view's live object; a reference would compare the
    // target with itself.
    const View::Target before(view->target());
    presets->SetPreset(Type::ObjectOnOrbit, mars->selfTarget());
    EXPECT_TRUE(view->target().Equals(before, false));
    EXPECT_TRUE(
        logs.Contains("trying to set preset ObjectOnOrbit of invalid target [" + mars->selfTarget().ToString() + "]"));
}

TEST_F(ViewPresetsTest, SolarSystemFramesTheTargetsDistanceFromTheSunBeyondFourAU)
{
    struct Case {
        const char* id;
        bool beyond;
    };
    // Neptune, about 30 AU from the Sun, is framed by its own distance; for Mars, at about 1.5 AU,
    // the fixed 4 AU is expected. The second case starts from the view the first one left.
    for (const Case c : {Case{"neptune", true}, Case{"mars", false}}) {
        SCOPED_TRACE(c.id);
        Body* body = BodyOf(c.id);
        ASSERT_NE(body, nullptr);
        presets->SetPreset(Type::SolarSystem, body->selfTarget());
        EXPECT_EQ(view->target().focus().GetID(), "sun");
        EXPECT_TRUE(view->pointerEvents->elementSel.EqualsCountingWithCreatedGroupChild(&body->selfTarget()));
        host.StepSeconds(3.0);
        float expected = MDist::CreateAU(4.0f).GetLogSize();
        if (c.beyond) {
            MSpace fromSun;
            view->elementsAll.targetSun.FindRelativePositionAndRotation(body->selfTarget(), fromSun, std::nan(""));
            // The body's distance from the Sun serves as the radius of a sphere round the Sun,
            // which is to fill 0.7 of the height. For Neptune that puts the camera about 80 AU
            // out.
            expected = LogSphereDistance(MDist(fromSun.size(), fromSun.space()), 0.7f);
        }
        EXPECT_NEAR(CameraLogDistance(), expected, 0.02f);
        EXPECT_EQ(presets->current(), Type::SolarSystem);
    }
}

TEST_F(ViewPresetsTest, NightSkyStandsOnTheGroundAndLooksAround)
{
    // The solar system comes first so that the night sky is reached from far above, which the 70
    // degrees checked below depend on.
    presets->SetPreset(Type::SolarSystem, nullptr);
    host.StepSeconds(1.0);
    presets->SetPreset(Type::Nightsky, nullptr);
    EXPECT_EQ(view->target().focus().GetID(), "observer");
    EXPECT_TRUE(view->target().includeFocusRotation);
    EXPECT_NEAR(view->target().position().GetSize(0), 1.6f, 1e-4f);
    EXPECT_TRUE(list->interactLook->sceneObject().activeSelf());
    EXPECT_FALSE(list->interactOrbit->sceneObject().activeSelf());
    // Coming from above, the look tween-in starts at 70 degrees and returns to 60.
    EXPECT_NEAR(view->camera().fov, 70.0f, 0.01f);
    host.StepSeconds(1.0);
    EXPECT_NEAR(view->camera().fov, 60.0f, 0.1f);
    EXPECT_EQ(presets->current(), Type::Nightsky);
}

TEST_F(ViewPresetsTest, NearStarsAndGalaxyStandEighteenLightYearsFromTheSun)
{
    presets->SetPreset(Type::NearStars, nullptr);
    host.StepSeconds(3.0);
    EXPECT_EQ(view->target().focus().GetID(), "sun");
    EXPECT_NEAR(CameraLogDistance(), MDist::CreateLY(18.0f).GetLogSize(), 0.02f);
    EXPECT_EQ(presets->current(), Type::NearStars);
}

TEST_F(ViewPresetsTest, RecognisesTheViewByTheCamerasDistanceFromTheFocus)
{
    auto* schematizer = dynamic_cast<ViewAddons::Schematizer*>(list->schematizer.get());
    ASSERT_NE(schematizer, nullptr);
    // The size setting is applied at once, because the cases below take each body's radius as
    // their unit and need it settled before they read it.
    schematizer->SchematizeSizes(0.0f, false);
    schematizer->UpdateSizesImmediately();
    struct Case {
        const char* focus;
        float logAboveRadius;  // camera distance from the centre: radius x 10^this
        Type expected;
    };
    const Case cases[] = {
        {"moon", 0.3f, Type::PlanetOrbit},
        {"jupiter", 1.8f, Type::PlanetSystem},
        {"jupiter", 4.5f, Type::SolarSystem},
        {"sun", 9.0f, Type::NearStars},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.focus) + " " + std::to_string(c.logAboveRadius));
        Body* body = BodyOf(c.focus);
        ASSERT_NE(body, nullptr);
        // The target is built by hand and passed in, so a case needs no placement of the view's
        // own camera and no tween.
        View::Target t;
        t.focus().SetElement(static_cast<Element*>(body));
        t.position().SetVector(0.0f, 0.0f, -body->radius().size());
        t.position().space(body->radius().space());
        // The vector is one radius long here and is stretched by 10 to the given power: 0.3 gives
        // about 2 radii, 1.8 about 63 and 4.5 about 31,600.
        t.position().AddLogSize(c.logAboveRadius);
        EXPECT_EQ(presets->GetNearestPresetFromView(*view, &t, 0.0f), c.expected);
    }
}

TEST_F(ViewPresetsTest, VisitFliesToABodyInViewAndSwitchesAtOnceToOneBehind)
{
    Body* earth = BodyOf("earth");
    ASSERT_NE(earth, nullptr);
    presets->SetPreset(Type::SolarSystem, nullptr);
    host.StepSeconds(2.0);
    auto* move = dynamic_cast<ViewAddons::ViewInteractMove*>(list->interactMove.get());
    ASSERT_NE(move, nullptr);
    // The Earth is in view from above the solar system: a flight.
    presets->ScreenTweenToPlanetOrbit(earth->selfTarget());
    EXPECT_TRUE(move->moving());
    // Eight seconds outlast the flight; the focus and the recognised preset are read only after it
    // has ended.
    host.StepSeconds(8.0);
    EXPECT_FALSE(move->moving());
    EXPECT_EQ(view->target().focus().GetID(), "earth");
    EXPECT_EQ(presets->current(), Type::PlanetOrbit);

    // Visit on the focus itself switches straight to the preset.
    presets->ScreenTweenToPlanetOrbit(earth->selfTarget());
    EXPECT_FALSE(move->moving());
    EXPECT_TRUE(list->interactOrbit->sceneObject().activeSelf());
}

TEST(ViewPresetsAtmosphere, OpacityFollowsTheAltitudeWithinTheShell)
{
    // Height 0.025 of the radius: opaque above 60 % of it, 0.7 from half of it down.
    struct Case {
        float altitude;  // in radii above the ground
        float opacity;
    };
    const float h = 0.025f;
    // The shell is 0.025 radii high, so the marks lie at 0.0125 and 0.015 radii. The second
    // altitude, 0.018, is above both and gives 1; 0.0075 and the ground are below both and give
    // 0.7. The second argument is the distance from the centre, 1 plus the altitude.
    for (const Case c : {Case{1.0f, 1.0f}, Case{0.6f * h * 1.2f, 1.0f}, Case{0.3f * h, 0.7f}, Case{0.0f, 0.7f}}) {
        SCOPED_TRACE(c.altitude);
        EXPECT_NEAR(SKV3::ViewPresets::AtmosphereOpacity(c.altitude, 1.0f + c.altitude, h, 0.7f), c.opacity, 1e-3f);
    }
    // Half-way between the two marks, half-way between the two opacities.
    const float mid = 0.55f * h;
    // 0.01375 lies midway between 0.0125 and 0.015, so the opacity is (0.7 + 1) / 2 = 0.85.
    EXPECT_NEAR(SKV3::ViewPresets::AtmosphereOpacity(mid, 1.0f + mid, h, 0.7f), 0.85f, 1e-3f);
    EXPECT_NEAR(SKV3::ViewPresets::AtmosphereOpacity(std::nanf(""), 1.0f, h, 0.7f), 1.0f, 1e-6f);
}

// Each switch sets the time-play slider's curve (the scene's time-play
// slider, handed over by its screen); between switches the curve is left
// alone, even with the time-play screen open.
TEST_F(ViewPresetsTest, EachSwitchSetsTheTimePlaySlidersCurveAndNothingElseDoes)
{
    using Curve = Caelix::UI::TimePlaySlider::Preset;
    Caelix::UI::TimePlaySlider* slider = presets->timeplaySlider.get();
    ASSERT_NE(slider, nullptr) << "the time-play screen did not hand over its slider";
    presets->SetPreset(Type::Nightsky, nullptr);
    host.Step(2);
    EXPECT_EQ(slider->preset, Curve::Nightsky);
    presets->SetPreset(Type::SolarSystem, nullptr);
    host.Step(2);
    EXPECT_EQ(slider->preset, Curve::Default);
    engine->ui->SetScreen(SKV3::UI::SKV3UIControl::Managed::TimePlay);
    host.Step(2);
    // The curve is set by hand to one that does not match the solar-system view, so a choice made
    // in each frame would show as a return to Default within the ten steps.
    slider->SetPreset(Curve::Nightsky);
    host.Step(10);
    EXPECT_EQ(slider->preset, Curve::Nightsky) << "the curve was picked again between switches";
}

}  // namespace
}  // namespace Caelix::Program::Tests
