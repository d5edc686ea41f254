// The Control views on the built Control scene: the switching protocol over
// every pair of views, the neutral scene state, and each view's camera,
// layer and zoom-scale state.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "control/scene/CameraControl.h"
#include "control/scene/CameraDeviceOrientation.h"
#include "control/scene/CameraOrbitMotion.h"
#include "control/scene/Control.h"
#include "control/scene/ControlComponents.h"
#include "control/scene/DateControl.h"
#include "control/scene/GeoControl.h"
#include "control/scene/CameraOrbitMotionFinder.h"
#include "control/scene/SCSolarSystem.h"
#include "control/scene/SolarBody.h"
#include "control/scene/SolarBodyParts.h"
#include "control/viewoptions/ViewOptionSets.h"
#include "control/views/ControlViewsBuild.h"
#include "control/views/ViewHeliocentric.h"
#include "control/views/ViewNightsky.h"
#include "control/views/ViewPlanetList.h"
#include "control/views/ViewPlanetStructure.h"
#include "control/views/ViewPlanetSystem.h"
#include "control/views/ViewStarsNear.h"
#include "control/widgets/kit/ControlUI_Zoombar.h"
#include "engine/location/LocationComponents.h"
#include "platform/core/SceneObject.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/RenderSettings.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/GridLayoutGroup.h"
#include "platform/canvas/RectTransform.h"
#include "testing/TestHost.h"

namespace {

using namespace CaelixControl;

// Drives the six Control views on a built scene, without drawing, and checks the state they leave
// in the cameras, bodies, labels and zoom bar. A test typically enables a view, sets its orbit
// motion's zoom, marks the view for an update and steps the host, then reads the result. Enabling
// one view ends the previous one, and what a view changed must be put back at that moment.
// Front-end and scene-part hooks are shared by the whole process; tests fill them with lambdas
// over their own locals to see what the views call.
class ControlViews : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The hooks outlive a test, and those set by an earlier one refer to its local variables,
        // so a fresh set is put in place before anything is built.
        ViewFrontEnd::Get() = ViewFrontEnd{};
        Caelix::RegisterLocationTemplates(host.templates());
        RegisterControlTemplates(host.templates());
        BuildControlScene(host.scene());
        ASSERT_NE(BuildControlViews(host.scene()), nullptr);
        hub = Control::A;
        // Searches inactive objects too, as the views start out disabled, and matches by id. An id
        // with no view gives null, and so does a view of an unexpected class through the casts
        // below; the assertion catches both.
        auto find = [&](const char* id) {
            std::vector<ViewConstruct*> all;
            host.scene().FindObjectsOfType(all, true);
            for (ViewConstruct* v : all)
                if (v->id == id) return v;
            return static_cast<ViewConstruct*>(nullptr);
        };
        helio = dynamic_cast<ViewHeliocentric*>(find(ViewHeliocentric::ID));
        sky = dynamic_cast<ViewNightsky*>(find(ViewNightsky::ID));
        system = dynamic_cast<ViewPlanetSystem*>(find(ViewPlanetSystem::ID));
        structure = dynamic_cast<ViewPlanetStructure*>(find(ViewPlanetStructure::ID));
        list = dynamic_cast<ViewPlanetList*>(find(ViewPlanetList::ID));
        near = dynamic_cast<ViewStarsNear*>(find(ViewStarsNear::ID));
        ASSERT_TRUE(helio && sky && system && structure && list && near);
        // The hub is given the views here by the fixture; the tests that move from one view to
        // another rely on this registration.
        hub->views = {helio, sky, system, structure, list, near};
        host.Step(2);
    }
    void TearDown() override
    {
        // Disabling each view undoes its hold on shared state such as the current view. Entries
        // are null if SetUp stopped early.
        for (ViewConstruct* v : Views())
            if (v) v->Disable();
    }

    std::array<ViewConstruct*, 6> Views() const { return {helio, sky, system, structure, list, near}; }
    CameraControl& cameras() { return *hub->camera; }
    // Asks for activity in the hierarchy, so a camera that is on itself but sits under an inactive
    // parent counts as off.
    static bool On(const Plat::Ref<Plat::Camera>& c) { return c && c->gameObject().activeInHierarchy(); }

    Plat::Testing::TestHost host;
    Control* hub = nullptr;
    ViewHeliocentric* helio = nullptr;
    ViewNightsky* sky = nullptr;
    ViewPlanetSystem* system = nullptr;
    ViewPlanetStructure* structure = nullptr;
    ViewPlanetList* list = nullptr;
    ViewStarsNear* near = nullptr;
};

// ---- the base ----

TEST_F(ControlViews, EveryPairSwitchesOnceAndLeavesOnlyTheNewViewCurrentAndActive)
{
    // The planet system and structure views get a body first, so that they can be enabled at any
    // point of the pair loop.
    system->SetBodyByName("Saturn");
    structure->SetBodyByName("Earth");
    int changes = 0;
    // The current view is static while the counter is a local of this test, so the handler is
    // registered under an owner and removed again once the loops are done.
    ViewConstruct::Current.change += {this, [&changes] { ++changes; }};
    for (ViewConstruct* from : Views()) {
        for (ViewConstruct* to : Views()) {
            if (from == to) continue;
            // Six views give 30 ordered pairs. Enabling the starting view may itself be a change,
            // so the counter is reset after it and before the switch being measured.
            from->Enable();
            host.Step();
            ASSERT_EQ(ViewConstruct::Current.v().get(), from) << from->id;
            changes = 0;
            to->Enable();
            // Exactly one change means that the hand-over goes straight from one view to the next,
            // without an announced moment with no current view.
            EXPECT_EQ(changes, 1) << from->id << " -> " << to->id;
            EXPECT_EQ(ViewConstruct::Current.v().get(), to);
            EXPECT_FALSE(from->enabled()) << from->id;
            EXPECT_FALSE(from->gameObject().activeSelf()) << from->id;
            EXPECT_TRUE(to->isActiveAndEnabled()) << to->id;
            host.Step();
            // Enabling the current view again changes nothing.
            changes = 0;
            to->Enable();
            EXPECT_EQ(changes, 0) << to->id;
        }
    }
    ViewConstruct::Current.change.RemoveOwner(this);
    // Disabling the current view directly leaves none current.
    ViewConstruct* last = ViewConstruct::Current.v().get();
    last->Disable();
    EXPECT_EQ(ViewConstruct::Current.v().get(), nullptr);
    EXPECT_FALSE(last->gameObject().activeSelf());
}

TEST_F(ControlViews, TwoViewsOnOneObjectKeepItActiveWhileTheyHandOver)
{
    Plat::SceneObject* shared = host.scene().CreateObject("Shared");
    // The object is off while the two views are added and disabled, so neither of them becomes
    // current before the test enables it.
    shared->SetActive(false);
    ViewConstruct* a = shared->AddComponent<ViewConstruct>();
    ViewConstruct* b = shared->AddComponent<ViewConstruct>();
    a->enabled(false);
    b->enabled(false);
    a->Enable();
    b->Enable();
    // The first view ends when the second starts, yet the object they share has to stay on, since
    // switching it off would take the new view down too.
    EXPECT_EQ(ViewConstruct::Current.v().get(), b);
    EXPECT_FALSE(a->enabled());
    EXPECT_TRUE(shared->activeSelf());
    // A view on another object than the current one goes dark.
    helio->Disable();
    EXPECT_FALSE(helio->gameObject().activeSelf());
    b->Disable();
    EXPECT_FALSE(shared->activeSelf());
}

TEST_F(ControlViews, TheResetLeavesEveryBaseCameraOffAtTheOriginAndEveryBodyWithoutOverrides)
{
    helio->Enable();
    host.Step(3);
    ASSERT_TRUE(On(cameras().Camera_SolarSystem));
    // The field of view is moved away from 60 on purpose, so that the value checked below can come
    // from the reset alone.
    cameras().Camera_SolarSystem->fieldOfView(30.0f);
    ViewConstruct::ResetDefaults();
    for (const Plat::Ref<Plat::Camera>& c : cameras().CamerasBase) {
        ASSERT_TRUE(c);
        EXPECT_FALSE(c->gameObject().activeSelf()) << c->gameObject().name;
        EXPECT_EQ(c->fieldOfView(), 60.0f);
        EXPECT_EQ(c->transform().position(), Plat::Vector3::zero);
    }
    // The overrides are what let a view place and size bodies its own way; after the reset the
    // bodies are back under their own orbit calculation.
    for (const Plat::Ref<CalcOrbital>& b : hub->solarSystem->Bodies) {
        EXPECT_FALSE(b->OverridePosition) << b->gameObject().name;
        EXPECT_FALSE(b->OverrideScale) << b->gameObject().name;
        EXPECT_TRUE(b->enabled());
    }
    EXPECT_EQ(ViewConstruct::AmbientIntensity(), 0.0f);
    EXPECT_EQ(Plat::RenderSettings::ambientLight().r, 0.0f);
}

// ---- heliocentric ----

TEST_F(ControlViews, HeliocentricScaleRunsFromOneToThreeThousandAuAtTenUnitsPerAu)
{
    // Distance grows exponentially with zoom: 10 units at 0, 3000 times as much at 1. The inner
    // preset follows as ln 2 / ln 3000 = 0.0866, which is 20 units or 2 AU; the outer one, 0.6618,
    // is 2000 units or 200 AU.
    EXPECT_NEAR(ViewHeliocentric::DistanceFromZoom(0.0f), 10.0f, 1e-3f);
    EXPECT_NEAR(ViewHeliocentric::DistanceFromZoom(1.0f), 30000.0f, 0.5f);
    EXPECT_NEAR(ViewHeliocentric::SOLARCAMERA_ZOOM_INNER, 0.08657f, 1e-4f);
    EXPECT_NEAR(ViewHeliocentric::SOLARCAMERA_ZOOM_OUTER, 0.66176f, 1e-4f);
    EXPECT_NEAR(ViewHeliocentric::DistanceFromZoom(ViewHeliocentric::SOLARCAMERA_ZOOM_INNER), 20.0f, 0.01f);
    EXPECT_NEAR(ViewHeliocentric::ZoomStep(), 0.043715f, 1e-5f);
    CalcOrbital& mars = *hub->solarSystem->Find("Mars");
    EXPECT_EQ(ViewHeliocentric::OverridePlanetPosition({1.0f, 2.0f, 0.5f}, mars), (Plat::Vector3{10.0f, 20.0f, 5.0f}));
    // The real offset is about 0.0022 AU long, which would vanish at 10 units per AU; the moon is
    // drawn 1.5 units from its planet instead.
    EXPECT_NEAR(ViewHeliocentric::OverrideMoonPosition({0.002f, 0.0f, 0.001f}, mars).magnitude(), 1.5f, 1e-5f);
    EXPECT_FLOAT_EQ(ViewHeliocentric::GetSchemSize(*hub->solarSystem->Find("Saturn")), 1.3499999f);
    EXPECT_FLOAT_EQ(ViewHeliocentric::GetSchemSize(*hub->solarSystem->Find("Triton")), 1.0f);
}

TEST_F(ControlViews, HeliocentricFadesByTheOrbitsSizeOnScreen)
{
    struct Case {
        // Here q is the orbit's size on screen. The orbit is invisible when very small or very
        // large: half opacity falls at 0.05 on the near side and at 2.6 on the far side, with full
        // opacity between the two ramps.
        float q, opacity;
    } cases[] = {{0.03f, 0.0f}, {0.05f, 0.5f}, {0.06f, 1.0f}, {1.0f, 1.0f}, {2.6f, 0.5f}, {2.8f, 0.0f}, {3.0f, 0.0f}};
    for (const Case& c : cases) EXPECT_NEAR(ViewHeliocentric::FadeOpacity(c.q), c.opacity, 1e-4f) << c.q;
}

TEST_F(ControlViews, HeliocentricDistanceLabelsRoundHalfToEvenByTheirSize)
{
    struct Case {
        // Values from 10 on keep two digits, so 2345 gives 2 300. Ties go to the even digit: 2.5
        // becomes 2, while 155, as 15.5 tens, becomes 160. Nothing goes below 1, as 0.3 shows.
        double au;
        const char* text;
    } cases[] = {{1.4, "1"}, {0.3, "1"}, {2.5, "2"}, {150, "150"}, {155, "160"}, {2345, "2 300"}, {1234567, "1 200 000"}};
    for (const Case& c : cases) {
        EXPECT_EQ(ViewDistance::Grouped(ViewDistance::RoundForTopic(c.au)), c.text) << c.au;
        // Without translations the region and unit are empty.
        EXPECT_EQ(ViewHeliocentric::GetDistTopic(c.au), std::string(c.text) + "  ") << c.au;
    }
}

TEST_F(ControlViews, HeliocentricCamerasSitOnTheOrbitAndTheClipPlanesComeBack)
{
    Plat::Camera& solar = *cameras().Camera_SolarSystem;
    // Read before the view is enabled, because the view overwrites both planes while it runs and
    // the last two checks need the original values.
    const float nearClip = solar.nearClipPlane(), farClip = solar.farClipPlane();
    helio->Enable();
    CameraOrbitMotion& orbit = *helio->orbitMotion;
    // True as the last argument puts the camera at the zoom at once; false sets the target and
    // lets the camera ease there over the following steps.
    orbit.SetZoom(0.9f, true);
    helio->updatePending = true;
    host.Step(2);
    EXPECT_TRUE(On(cameras().Camera_SolarSystem));
    EXPECT_TRUE(On(cameras().Camera_Skybox));
    EXPECT_TRUE(On(cameras().Camera_Stars));
    EXPECT_FALSE(On(cameras().Camera_PlanetSystem));
    EXPECT_FALSE(On(cameras().Camera_Observer));
    const float D = ViewHeliocentric::DistanceFromZoom(orbit.Zoom);
    EXPECT_NEAR(solar.transform().position().magnitude(), D, D * 1e-4f);
    // At zoom 0.9 the distance D is about 13 470 units, so a far plane of 10 D is about 134 700,
    // unless the camera's own far plane lies beyond that.
    EXPECT_NEAR(solar.farClipPlane(), std::max(farClip, 10.0f * D), 1.0f);
    // The near plane is moved by the same factor as the far one, so the ratio, on which the depth
    // precision depends, stays as it was.
    EXPECT_NEAR(solar.nearClipPlane() / solar.farClipPlane(), nearClip / farClip, 1e-6f);
    // The star camera works in parsecs: 206265 AU make a parsec and 10 units an AU, so 13 470
    // units come to about 0.0065.
    EXPECT_NEAR(cameras().Camera_Stars->transform().position().magnitude(), D / (206265.0f * 10.0f), 1e-5f);
    EXPECT_EQ(ViewConstruct::AmbientIntensity(), 0.25f);
    EXPECT_EQ(helio->screenTopics.mainLocalized, "objects/list/solarSystem");
    // Planets at 10 units per AU with their schematic sizes.
    CalcOrbital& jupiter = *hub->solarSystem->Find("Jupiter");
    const float jupiterAu = jupiter.transform().localPosition().magnitude() / 10.0f;
    EXPECT_GT(jupiterAu, 4.9f);
    EXPECT_LT(jupiterAu, 5.5f);
    EXPECT_NEAR(jupiter.GetScale().x, 1.5f * jupiter.GetScaleVectorOne().x, 1e-4f);
    // Enabling another view is enough to end the heliocentric one, and it is then that the clip
    // planes have to be put back.
    near->Enable();
    EXPECT_FLOAT_EQ(solar.farClipPlane(), farClip);
    EXPECT_FLOAT_EQ(solar.nearClipPlane(), nearClip);
}

TEST_F(ControlViews, ZoomingOutPastTheFarEndHandsTheCameraToTheNearStarsAndBack)
{
    helio->Enable();
    host.Step();
    CameraOrbitMotion& h = *helio->orbitMotion;
    // An unusual rotation is set so that the near-stars view can be seen to take it over, not to
    // start from one of its own.
    h.SetRotation(12.0f, -20.0f, 0.0f, true);
    // The camera starts just inside the far end and is given a target of 1.3. The hand-over is
    // awaited in the loop, since it happens on the way and not at the call.
    h.SetZoom(0.98f, true);
    h.SetZoom(1.3f, false);
    for (int i = 0; i < 600 && ViewConstruct::Current.v().get() != near; ++i) host.Step();
    ASSERT_EQ(ViewConstruct::Current.v().get(), near);
    CameraOrbitMotion& n = *near->orbitMotion;
    EXPECT_NEAR(n.Rotation.x, 12.0f, 1e-3f);
    EXPECT_NEAR(n.Rotation.y, -20.0f, 1e-3f);
    EXPECT_GT(n.ZoomFinal, 0.0f);
    EXPECT_LE(n.ZoomFinal, 1.0f);
    // The part of the target beyond 1 is carried over and converted by the two views' zoom steps:
    // 0.3 * 0.03673 / 0.04372 = 0.252. A wheel turn thus keeps its feel across the switch.
    EXPECT_NEAR(n.ZoomFinal, 0.3f * ViewStarsNear::ZoomStep() / ViewHeliocentric::ZoomStep(), 1e-3f);
    // The overshoot is not kept here: the view that was left stands exactly at its far end, ready
    // for the way back.
    EXPECT_EQ(h.Zoom, 1.0f);

    // Button 0 of the near stars brings the heliocentric camera to 0.5.
    near->OnZoombarButton0();
    for (int i = 0; i < 2000 && ViewConstruct::Current.v().get() != helio; ++i) host.Step();
    ASSERT_EQ(ViewConstruct::Current.v().get(), helio);
    EXPECT_NEAR(h.ZoomFinal, 0.5f, 1e-3f);
    // The view is entered at its far end, zoom 1, and has yet to ease in to the target of 0.5, so
    // the return continues the motion without a jump.
    EXPECT_EQ(h.Zoom, 1.0f);

    // Button 1 of the heliocentric view brings the near-stars camera to 0.6.
    helio->OnZoombarButton1();
    for (int i = 0; i < 2000 && ViewConstruct::Current.v().get() != near; ++i) host.Step();
    ASSERT_EQ(ViewConstruct::Current.v().get(), near);
    EXPECT_NEAR(n.ZoomFinal, 0.6f, 1e-3f);
}

TEST_F(ControlViews, ATargetZoomOfExactlyOneDoesNotHandOver)
{
    helio->Enable();
    helio->orbitMotion->SetZoom(0.95f, true);
    // A target of 1 is still on the scale; a hand-over needs one beyond it. The 300 steps give the
    // camera time to reach the end.
    helio->orbitMotion->SetZoom(1.0f, false);
    host.Step(300);
    EXPECT_EQ(ViewConstruct::Current.v().get(), helio);
}

TEST_F(ControlViews, HeliocentricCameraActionsStartFromTheirPresets)
{
    // Set before the view is enabled: the action is stored and carried out when the view starts.
    // It is used once, after which it reads None again.
    helio->SetCameraAction(static_cast<int>(ViewHeliocentric::CameraAction::InnerPlanets),
                           static_cast<int>(ViewHeliocentric::CameraActionMotion::None));
    helio->Enable();
    host.Step();
    CameraOrbitMotion& orbit = *helio->orbitMotion;
    EXPECT_NEAR(orbit.Zoom, ViewHeliocentric::SOLARCAMERA_ZOOM_INNER, 1e-5f);
    EXPECT_NEAR(orbit.Rotation.x, 38.0f, 1e-3f);
    EXPECT_NEAR(orbit.Rotation.y, 36.0f, 1e-3f);
    EXPECT_EQ(helio->cameraAction, ViewHeliocentric::CameraAction::None);
    // From outside the outer preset: a jump beyond it, then the tween in.
    helio->SetCameraAction(static_cast<int>(ViewHeliocentric::CameraAction::OuterPlanets),
                           static_cast<int>(ViewHeliocentric::CameraActionMotion::FromOuter));
    host.Step();
    EXPECT_NEAR(orbit.ZoomFinal, ViewHeliocentric::SOLARCAMERA_ZOOM_OUTER, 1e-5f);
    // One step after the jump the tween is still under way, so the current zoom is outside the
    // preset while the target already equals it.
    EXPECT_GT(orbit.Zoom, ViewHeliocentric::SOLARCAMERA_ZOOM_OUTER);
}

namespace {
// The screen-size update is emptied so that the sphere keeps the scale which the test gives it and
// the collision check can be worked out by hand.
struct TestSphere : SolarBodySphere {
    void UpdateScreenSize(const Plat::Camera&) override {}
};
}  // namespace

TEST_F(ControlViews, ACometInsideAnEnlargedSphereSwitchesTheSchematicSizesOff)
{
    auto* s = hub->solarSystem.get();
    CalcOrbital* comet = s->Find("CometHalley");
    bool large = true;
    // Getter and setter stand in for the front end's size switch and work on the local variable,
    // so the view's request to turn the large sizes off can be read from it.
    ViewFrontEnd::Get().heliocentricSizesLarge = [&] { return large; };
    ViewFrontEnd::Get().setHeliocentricSizesLarge = [&](bool v) { large = v; };
    // The check concerns the selected body, so the comet is presented as the selection.
    ViewSceneParts::Get().selectedBody = [&] { return comet; };
    helio->Enable();
    host.Step();
    // Jupiter's sphere, enlarged around the comet's place.
    CalcOrbital& jupiter = *s->Find("Jupiter");
    SolarBody* body = jupiter.gameObject().AddComponent<SolarBody>();
    Plat::SceneObject* sphere = host.scene().CreateObject("JupiterSphere");
    body->ModelSphere = sphere->AddComponent<TestSphere>();
    sphere->transform().position(comet->transform().position() + Plat::Vector3{3.0f, 0.0f, 0.0f});
    sphere->transform().localScale({2.0f, 2.0f, 2.0f});
    helio->CheckCometCollisions();
    EXPECT_TRUE(large);  // 1.5 radii away
    // At scale 2 the distance of 1 is half a radius, so the comet is now inside the sphere, where
    // the 3 units tested before were outside.
    sphere->transform().position(comet->transform().position() + Plat::Vector3{1.0f, 0.0f, 0.0f});
    helio->CheckCometCollisions();
    EXPECT_FALSE(large);
    // With true sizes the check does nothing.
    large = false;
    helio->CheckCometCollisions();
    EXPECT_FALSE(large);
    // The hook refers to the local comet pointer, so the set is replaced before that variable goes
    // away.
    ViewSceneParts::Get() = ViewSceneParts{};
}

TEST_F(ControlViews, TheZoombarFollowsTheCameraAndSetsItsTarget)
{
    ControlUI_Zoombar* bar = host.scene().CreateObject("Zoombar")->AddComponent<ControlUI_Zoombar>();
    // One bar is shared by the views. Handing it over does not connect its buttons and value yet;
    // a view does that while it is enabled.
    SetControlViewsZoombar(host.scene(), bar);
    EXPECT_EQ(helio->zoombar.get(), bar);
    EXPECT_EQ(sky->zoombar.get(), bar);
    EXPECT_EQ(structure->zoombar.get(), bar);
    helio->Enable();
    CameraOrbitMotion& orbit = *helio->orbitMotion;
    orbit.SetZoom(0.4f, true);
    helio->updatePending = true;
    host.Step();
    EXPECT_NEAR(bar->value.v(), 0.4f, 1e-5f);
    // Moving the bar sets the orbit's target and not its present zoom, so the camera eases to the
    // new place.
    bar->value.v(0.7f);
    EXPECT_NEAR(orbit.ZoomFinal, 0.7f, 1e-6f);
    // Button 0 sends the camera to the near end of the scale, with the speed multiplier at 2.
    bar->onClickButton0();
    EXPECT_EQ(orbit.ZoomFinal, 0.0f);
    EXPECT_EQ(orbit.ZoomSpeedMult, 2.0f);
    // Another view takes the bar over; the heliocentric handlers are gone.
    sky->Enable();
    host.Step();
    bar->value.v(0.25f);
    // The heliocentric target is still the 0 left by its button, which shows that the bar's new
    // value went to the night sky alone.
    EXPECT_EQ(orbit.ZoomFinal, 0.0f);
    EXPECT_NEAR(sky->orbitMotion->ZoomFinal, 0.25f, 1e-6f);
    bar->onClickButton0();  // the night sky has no end buttons
    EXPECT_NEAR(sky->orbitMotion->ZoomFinal, 0.25f, 1e-6f);
}

// ---- near stars ----

TEST_F(ControlViews, NearStarsScaleAndLabelsRunFrom3000AuTo200Parsecs)
{
    // The near end is where the heliocentric scale stops: 3000 AU / 206265 AU per parsec =
    // 0.0145444 parsecs.
    EXPECT_NEAR(ViewStarsNear::STARSCAMERA_DIST_MIN, 0.0145444f, 1e-6f);
    EXPECT_NEAR(ViewStarsNear::ZoomStep(), 0.036730f, 1e-5f);
    EXPECT_NEAR(ViewStarsNear::DistanceFromZoom(1.0f), 200.0f, 0.01f);
    EXPECT_NEAR(ViewStarsNear::DistanceFromZoom(0.444f), 1.0f, 0.01f);
    // Short distances are given in AU, longer ones in light-years: 0.2 parsecs are 41 253 AU,
    // shown as 41 000, and 200 parsecs are 652 light-years, shown as 650. The unit is empty
    // without translations, which leaves the trailing space.
    EXPECT_EQ(ViewStarsNear::GetDistTopic(ViewStarsNear::DistanceFromZoom(0.0f)), "3 000 ");
    EXPECT_EQ(ViewStarsNear::GetDistTopic(0.2), "41 000 ");
    EXPECT_EQ(ViewStarsNear::GetDistTopic(1.0), "3 ");
    EXPECT_EQ(ViewStarsNear::GetDistTopic(200.0), "650 ");
    // The global lines belong to the near end and are gone by zoom 0.2, while the local ones are
    // invisible at 0 and full at 0.3. With both switched on the opacity is 1 at zoom 0.5, and with
    // neither it is 0.
    struct Case {
        bool global, local;
        float zoom, opacity;
    } cases[] = {{true, false, 0.0f, 1.0f}, {true, false, 0.2f, 0.0f}, {false, true, 0.0f, 0.0f},
                 {false, true, 0.3f, 1.0f}, {true, true, 0.5f, 1.0f},  {false, false, 0.5f, 0.0f}};
    for (const Case& c : cases)
        EXPECT_NEAR(ViewStarsNear::LinesOpacity(c.global, c.local, c.zoom), c.opacity, 1e-5f) << c.zoom;
}

TEST_F(ControlViews, NearStarsSwapsTheSunFromBodyToStarAtOneParsec)
{
    bool toStar = false;
    int swaps = 0;
    ViewSceneParts::Get().sunSelectionToStar = [&](bool s) {
        toStar = s;
        ++swaps;
    };
    near->Enable();
    // One parsec lies at zoom 0.444, so 0.3 is on the Sun's side of the swap and 0.6 below is on
    // the stars' side.
    near->orbitMotion->SetZoom(0.3f, true);
    near->updatePending = true;
    host.Step(2);
    EXPECT_EQ(near->cameraSpace, ViewStarsNear::CameraSpace::Solar);
    EXPECT_TRUE(On(cameras().Camera_SolarSystem));
    EXPECT_FALSE(toStar);
    // In the solar space this camera stands at a fixed distance of 100 units; the star camera is
    // the one that follows the zoomed distance, as checked after the swap.
    EXPECT_NEAR(cameras().Camera_SolarSystem->transform().position().magnitude(), 100.0f, 1e-3f);
    near->orbitMotion->SetZoom(0.6f, true);
    near->updatePending = true;
    host.Step(2);
    EXPECT_EQ(near->cameraSpace, ViewStarsNear::CameraSpace::Stars);
    EXPECT_FALSE(On(cameras().Camera_SolarSystem));
    EXPECT_TRUE(toStar);
    // The hook ran once for each side, not on each step, so the selection is told of a change and
    // not of a state.
    EXPECT_EQ(swaps, 2);
    EXPECT_NEAR(cameras().Camera_Stars->transform().position().magnitude(), ViewStarsNear::DistanceFromZoom(0.6f),
                1e-3f);
    ViewSceneParts::Get() = ViewSceneParts{};
}

// ---- night sky ----

TEST_F(ControlViews, NightskyCoordinatesCarryRoundedMinutesIntoTheDegrees)
{
    // The literals are split after the two bytes of the degree sign, because a hex escape goes on
    // through following hex digits and would swallow the 30. The sign of the coordinate is
    // dropped: -2.25 gives 02 degrees 15.
    EXPECT_EQ(ViewNightsky::FormatCoordinate(48.5f), "48\xC2\xB0" "30'");
    EXPECT_EQ(ViewNightsky::FormatCoordinate(-2.25f), "02\xC2\xB0" "15'");
    // 0.995 of a degree is 59.7 minutes, which rounds to 60; it has to become a full degree, not
    // be shown as 10 degrees 60.
    EXPECT_EQ(ViewNightsky::FormatCoordinate(10.995f), "11\xC2\xB0" "00'");
    EXPECT_EQ(ViewNightsky::FormatCoordinate(0.0f), "00\xC2\xB0" "00'");
    EXPECT_EQ(ViewNightsky::FormatCoordinate(179.9999f), "180\xC2\xB0" "00'");
    // The city only when the place is the look-up's own result.
    EXPECT_EQ(ViewNightsky::PlaceTopic(52.52f, 13.4f, "Berlin", 52.52f, 13.4f), "Berlin");
    // With 52.5 in place of 52.52 the place is no longer the one looked up, so the coordinates are
    // shown and not the city's name.
    EXPECT_EQ(ViewNightsky::PlaceTopic(52.5f, 13.4f, "Berlin", 52.52f, 13.4f),
              "52\xC2\xB0" "30' , 13\xC2\xB0" "24' ");
}

TEST_F(ControlViews, NightskyZoomsByFieldOfViewFromTenToSeventyDegrees)
{
    for (int i = 0; i <= 6; ++i) EXPECT_EQ(sky->ZoomTopic(i), std::to_string(10 + 10 * i) + "\xC2\xB0");
    // The place is set before the view starts, so the observer and the coordinate label checked
    // below are worked out from it.
    hub->geo->Set(48.5f, -2.25f, false);
    sky->SetCameraAction(static_cast<int>(ViewNightsky::CameraAction::DefFOV),
                         static_cast<int>(ViewNightsky::CameraActionMotion::FromOuter));
    sky->Enable();
    host.Step();
    CameraOrbitMotion& orbit = *sky->orbitMotion;
    // The field of view is 10 + 60 * zoom degrees, so the preset of 60 degrees is zoom 50/60 =
    // 0.833. The start at 80 degrees is zoom 1.167, beyond the end of the scale.
    EXPECT_NEAR(orbit.ZoomFinal, 50.0f / 60.0f, 1e-4f);
    EXPECT_GT(orbit.Zoom, 50.0f / 60.0f);  // from 80 degrees, beyond the scale
    // The base cameras must share one field of view, or the sky, the stars and the bodies would
    // not line up in the combined picture.
    for (const Plat::Ref<Plat::Camera>& c : cameras().CamerasBase)
        EXPECT_NEAR(c->fieldOfView(), 10.0f + 60.0f * orbit.Zoom, 1e-3f) << c->gameObject().name;
    for (auto c : {cameras().Camera_Skybox, cameras().Camera_Stars, cameras().Camera_SolarSystem,
                   cameras().Camera_PlanetSystem, cameras().Camera_Observer})
        EXPECT_TRUE(On(c)) << c->gameObject().name;
    EXPECT_FALSE(On(cameras().Camera_Body));
    // The observer stands on the Earth's surface at the place.
    Plat::Transform& eye = *sky->observerTopoRotationAndOffset;
    CalcOrbital& earth = *hub->solarSystem->Find("Earth");
    // The body's radius is in AU, and times 10 it is in scene units. The tolerance is one percent
    // of that radius.
    EXPECT_NEAR(Plat::Vector3::Distance(eye.position(), earth.transform().position()), earth.radius * 10.0f,
                earth.radius * 10.0f * 0.01f);
    EXPECT_EQ(cameras().Camera_Observer->transform().position(), eye.position());
    // Two cameras, two places: the observer camera stands at the offset eye point, the
    // solar-system camera at the observer's geographic point.
    EXPECT_EQ(cameras().Camera_SolarSystem->transform().position(), sky->observerGeo->position());
    EXPECT_EQ(sky->sunFlareSize, 600.0f);  // no ground shown
    EXPECT_EQ(sky->screenTopics.mainLocalized, "ui/view/nightsky");
    // The title comes as a localization path, so the plain title text stays empty; the second line
    // is plain text with the place's coordinates.
    EXPECT_EQ(sky->screenTopics.main.empty(), true);
    EXPECT_EQ(sky->screenTopics.sub, "48\xC2\xB0" "30' , 02\xC2\xB0" "15' ");
    EXPECT_EQ(ViewConstruct::AmbientIntensity(), 0.5f);
}

TEST_F(ControlViews, NightskyPlaySpeedRangeFollowsKeepSameDayTimeOnlyWhileCurrent)
{
    // The start values of -1 lie outside both ranges, so a hook that was never called would show
    // in the checks.
    float lo = -1.0f, hi = -1.0f;
    int resets = 0;
    ViewFrontEnd::Get().setPlaySpeedRange = [&](float a, float b, float) { lo = a, hi = b; };
    ViewFrontEnd::Get().resetPlaySpeedMax = [&] { ++resets; };
    sky->Enable();
    EXPECT_EQ(lo, 0.0f);
    EXPECT_EQ(hi, 86400.0f);
    hub->date->keepSameDayTime = true;
    hub->date->OnUpdateKeepSameDayTime();
    // With the time of day kept, the range moves up as a whole: its lower end is now 86400, the
    // upper end of the range before.
    EXPECT_EQ(lo, 86400.0f);
    EXPECT_EQ(hi, 15778462.0f);
    helio->Enable();
    EXPECT_EQ(resets, 1);
    hub->date->keepSameDayTime = false;
    hub->date->OnUpdateKeepSameDayTime();
    // The date control reports the change, but the view has been left and no longer listens, so
    // the range set last stays in place.
    EXPECT_EQ(hi, 15778462.0f);
}

TEST_F(ControlViews, NightskyGridsFollowTheSkyTypeAndAFollowEndsBackInteractive)
{
    // The plain starry sky first (the view's switch gives the ground and
    // atmosphere by default).
    Options_View_Nightsky* set = sky->sceneObject().GetComponent<Options_View_Nightsky>();
    ASSERT_NE(set, nullptr);
    // Has to be set before the view is enabled, since the view takes its sky type from its
    // switches when it starts.
    set->show_groundAndAtmosphere.v(false);
    sky->gridAzimutal->SetType(NightskyGrid::Type::SphereTop);
    sky->Enable();
    host.Step();
    const Plat::Transform& eye = *sky->observerTopoRotationAndOffset;
    // Under the plain starry sky the grid is part of the observer's surroundings and stands at the
    // eye point.
    EXPECT_EQ(sky->gridAzimutal->gameObject().layer(), ControlLayers::Observer());
    EXPECT_EQ(sky->gridAzimutal->transform().position(), eye.position());
    EXPECT_LT(Plat::Quaternion::Angle(sky->gridEquatorial->transform().rotation(), sky->observerGeo->rotation()), 0.01f);
    sky->SetSkyboxType(ViewNightsky::SkyboxType::Atmosphere);
    host.Step();
    // With the atmosphere on, the grid is drawn with the skybox instead, so it moves to that layer
    // and stands unrotated at the origin.
    EXPECT_EQ(sky->gridAzimutal->gameObject().layer(), ControlLayers::Skybox());
    EXPECT_EQ(sky->gridAzimutal->transform().position(), Plat::Vector3::zero);
    EXPECT_LT(Plat::Quaternion::Angle(sky->gridAzimutal->transform().rotation(), Plat::Quaternion::identity), 0.01f);

    int typeChanges = 0;
    sky->OnCameraType += {this, [&typeChanges] { ++typeChanges; }};
    sky->FollowObject(*hub->solarSystem->Find("Mars"));
    EXPECT_EQ(sky->cameraType, ViewNightsky::CameraType::FollowObject);
    EXPECT_TRUE(sky->orbitMotionFinder->enabled());
    // Asking again for the body already followed must not announce another change; the count stays
    // at 1.
    sky->FollowObject(*hub->solarSystem->Find("Mars"));  // the same again: nothing
    EXPECT_EQ(typeChanges, 1);
    // Switching the finder off stands for the follow having ended. The view notices it on the next
    // step and then goes back to interactive by itself.
    sky->orbitMotionFinder->enabled(false);
    host.Step();
    EXPECT_EQ(sky->cameraType, ViewNightsky::CameraType::Interactive);
    EXPECT_EQ(typeChanges, 2);
    // The handler counts into a local of this test, so it is removed before the test returns.
    sky->OnCameraType.RemoveOwner(this);

    // While the device drives the camera a follow does nothing, and the
    // question's yes turns the device switch off.
    sky->deviceOrientation->enabled(true);
    sky->FollowObject(*hub->solarSystem->Find("Venus"));
    EXPECT_EQ(sky->cameraType, ViewNightsky::CameraType::Interactive);
    EXPECT_FALSE(sky->orbitMotionFinder->enabled());
    int switchedOff = 0;
    ViewFrontEnd::Get().disableDeviceOrientationOption = [&] { ++switchedOff; };
    // The view does not switch the device control itself; it asks the front end through the hook,
    // which is why the test turns the component off by hand afterwards.
    sky->DisableOptionsDeviceOrientation();
    EXPECT_EQ(switchedOff, 1);
    sky->deviceOrientation->enabled(false);
}

// ---- the views' switches ----

TEST_F(ControlViews, EachViewsSwitchesReachItOnlyWhileItIsEnabled)
{
    auto* helioSet = helio->sceneObject().GetComponent<Options_View_Heliocentric>();
    auto* skySet = sky->sceneObject().GetComponent<Options_View_Nightsky>();
    ASSERT_TRUE(helioSet && skySet);
    helio->Enable();
    host.Step();
    ASSERT_EQ(helio->bodySizesLarge.final, 1.0f);
    // The heliocentric size switch tweens the bodies to their true sizes.
    helioSet->sizes_large.v(false);
    // The target changes at once while the shown size still moves towards it, so both the final
    // value and the running tween are checked.
    EXPECT_EQ(helio->bodySizesLarge.final, 0.0f);
    EXPECT_TRUE(helio->bodySizesLarge.tweening());
    // The night sky's ground switch, with its view enabled, sets its sky.
    sky->Enable();
    host.Step();
    EXPECT_EQ(sky->skyboxType, ViewNightsky::SkyboxType::Atmosphere);
    skySet->show_groundAndAtmosphere.v(false);
    EXPECT_EQ(sky->skyboxType, ViewNightsky::SkyboxType::DefaultStars);
    // A disabled view's set no longer reaches it.
    helioSet->sizes_large.v(true);
    // The switch was turned back on after its view had been left; the target stays 0, so a
    // disabled view does not react.
    EXPECT_EQ(helio->bodySizesLarge.final, 0.0f);
}

// ---- planet system and structure ----

TEST_F(ControlViews, PlanetSystemFramesThePlanetAndItsMoonsFromTheScreenRatios)
{
    system->SetBodyByName("Saturn");
    system->Enable();
    host.Step(2);
    const float fov = cameras().Camera_PlanetSystem->fieldOfView();
    EXPECT_EQ(system->fov, fov);
    // The last argument is the ratio of the body to the screen: 1.4 puts the camera so close that
    // the unit sphere overfills it, 0.1 so far that it is small.
    EXPECT_NEAR(system->planetDistNear, CameraControl::CameraSphereDistance(fov, 1.0f, 1.4f), 1e-4f);
    EXPECT_NEAR(system->planetDistFar, CameraControl::CameraSphereDistance(fov, 1.0f, 0.1f), 1e-4f);
    EXPECT_EQ(system->cameraDistNear, system->planetDistNear);
    // For a planet with moons the far end is pushed out beyond the planet's own one until the
    // outer orbits fit as well.
    EXPECT_GT(system->cameraDistFar, system->planetDistFar);  // Iapetus's orbit must fit
    EXPECT_EQ(system->zoombarTopicNear, "ui/view/planetOrbit");
    EXPECT_EQ(system->zoombarTopicFar, "ui/view/planetSystem");
    CalcOrbital& saturn = *hub->solarSystem->Find("Saturn");
    CalcOrbital& titan = *hub->solarSystem->Find("Titan");
    EXPECT_EQ(saturn.gameObject().layer(), ControlLayers::PlanetSystem());
    EXPECT_EQ(titan.gameObject().layer(), ControlLayers::PlanetSystem());
    EXPECT_NEAR(saturn.GetScale().x, saturn.GetScaleVectorOne().x, 1e-5f);  // unit radius
    for (auto c : {cameras().Camera_Skybox, cameras().Camera_Stars, cameras().Camera_SolarSystem,
                   cameras().Camera_PlanetSystem})
        EXPECT_TRUE(On(c));
    EXPECT_FALSE(On(cameras().Camera_Observer));

    // Near the surface the body moves to the close-body camera and layer.
    system->orbitMotion->SetZoom(0.0f, true);
    system->updatePending = true;
    host.Step(2);
    EXPECT_TRUE(system->bodyCameraActive);
    EXPECT_TRUE(On(cameras().Camera_Body));
    EXPECT_EQ(saturn.gameObject().layer(), ControlLayers::Body());
    system->orbitMotion->SetZoom(1.0f, true);
    system->updatePending = true;
    host.Step(2);
    EXPECT_FALSE(system->bodyCameraActive);
    EXPECT_EQ(saturn.gameObject().layer(), ControlLayers::PlanetSystem());
    EXPECT_NEAR(system->cameraDistance, system->cameraDistFar, system->cameraDistFar * 1e-4f);
    EXPECT_NEAR(Plat::Vector3::Distance(cameras().Camera_PlanetSystem->transform().position(), saturn.transform().position()),
                system->cameraDistFar, system->cameraDistFar * 1e-3f);
    // Seen from afar the moon orbits and labels are shown.
    EXPECT_NEAR(system->systemOpacity, 1.0f, 1e-4f);
}

TEST_F(ControlViews, PlanetSystemWithoutMoonsAndForACometUsesItsOwnEnds)
{
    system->SetBodyByName("Venus");
    system->Enable();
    host.Step(2);
    EXPECT_EQ(system->zoombarTopicNear, "ui/view/lowOrbit");
    EXPECT_EQ(system->zoombarTopicFar, "ui/view/highOrbit");
    // There is no moon orbit to fit, so the far end is the planet's own one, in contrast to
    // Saturn.
    EXPECT_EQ(system->cameraDistFar, system->planetDistFar);
    EXPECT_EQ(system->groundGridOpacity, 1.0f);

    system->SetBodyByName("CometHalley");
    host.Step(2);
    // A comet's near end uses a ratio of 0.4 where a planet has 1.4, so the camera keeps further
    // away from it.
    EXPECT_NEAR(system->planetDistNear, CameraControl::CameraSphereDistance(system->fov, 1.0f, 0.4f), 1e-4f);
}

TEST_F(ControlViews, PlanetViewsReframeOnAFieldOfViewChangeAlone)
{
    // The structure view is a kind of planet system view, so one loop can cover both; the cast
    // gives the two list entries a common type.
    for (ViewPlanetSystem* view : {system, static_cast<ViewPlanetSystem*>(structure)}) {
        view->SetBodyByName("Mars");
        view->Enable();
        host.Step(2);
        const float before = view->planetDistNear;
        // No update is requested here: the view has to notice the new angle itself. A narrower
        // angle needs a greater distance to show the body at the same size.
        cameras().Camera_PlanetSystem->fieldOfView(30.0f);
        host.Step();
        EXPECT_EQ(view->fov, 30.0f) << view->id;
        EXPECT_GT(view->planetDistNear, before) << view->id;
        // Put back to 60 so that the second view starts from the same camera as the first.
        cameras().Camera_PlanetSystem->fieldOfView(60.0f);
    }
}

TEST_F(ControlViews, APlanetViewMoonChoiceShowsItsPlanetsSystem)
{
    system->SetBodyByName("Phobos");
    // A moon is replaced by its planet, while Ceres, which has no planet above it, is shown
    // itself.
    EXPECT_EQ(system->planet.v().get(), hub->solarSystem->Find("Mars"));
    system->SetBodyByName("Ceres");
    EXPECT_EQ(system->planet.v().get(), hub->solarSystem->Find("Ceres"));
    EXPECT_EQ(system->BodyName(), "Ceres");
}

TEST_F(ControlViews, AShortNearPresetWithANewBodyJumpsToThreeTenthsAndEasesIn)
{
    system->SetBodyByName("Jupiter");
    ViewConstruct::PlanetCameraAction action;
    // The zoom action and its motion are passed as plain numbers, so the view's own enumerations
    // are cast here.
    action.zoom = static_cast<int>(ViewPlanetSystem::CameraActionZoom::Near);
    action.zoomMotion = static_cast<int>(ViewPlanetSystem::CameraActionZoomMotion::Short);
    system->SetPlanetCameraAction(action);
    system->Enable();
    host.Step();
    CameraOrbitMotion& orbit = *system->orbitMotion;
    EXPECT_NEAR(orbit.ZoomFinal, 0.1f, 1e-6f);
    // After one step the camera is between the jump's 0.3 and the target of 0.1. The flag checked
    // next is cleared, so the jump for a new body happens once.
    EXPECT_LE(orbit.Zoom, 0.3f);
    EXPECT_GT(orbit.Zoom, 0.1f);
    EXPECT_FALSE(system->bodyUpdated);
    // The same body already closer than 0.3 eases from where it is.
    orbit.SetZoom(0.2f, true);
    system->SetPlanetCameraAction(action);
    host.Step();
    // The body is no longer new and 0.2 is already inside 0.3, so there must be no jump back out.
    EXPECT_LE(orbit.Zoom, 0.2f);
}

TEST_F(ControlViews, TheStructureViewPlacesNoInteriorForABodyWithoutASphere)
{
    Plat::SceneObject* interior = host.scene().CreateObject("Interior");
    // An easily recognised position: if the view moved the interior although Mars has no sphere
    // here, the check below would see it.
    interior->transform().position({1.0f, 2.0f, 3.0f});
    int opened = 0, cleared = 0;
    ViewPlanetStructure::Interior().setBody = [&](CalcOrbital&) { return &interior->transform(); };
    ViewPlanetStructure::Interior().openBodyTween = [&](bool open, bool) { opened += open ? 1 : 0; };
    ViewPlanetStructure::Interior().clearBody = [&] { ++cleared; };
    structure->SetBodyByName("Mars");
    structure->Enable();
    host.Step(2);
    EXPECT_EQ(structure->structureBody.get(), &interior->transform());
    // Two steps have passed, yet the opening was asked for once, so it is tied to showing the body
    // and not to each frame.
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(interior->transform().position(), (Plat::Vector3{1.0f, 2.0f, 3.0f}));
    EXPECT_TRUE(structure->lightBack->gameObject().activeSelf());
    helio->Enable();
    EXPECT_EQ(cleared, 1);
    EXPECT_FALSE(structure->lightBack->gameObject().activeSelf());
    // The hooks refer to the counters and the interior object of this test, so they are emptied
    // before these go away.
    ViewPlanetStructure::Interior() = {};
}

// ---- planet list ----

TEST_F(ControlViews, PlanetListOpensTheListOfTheBodysKind)
{
    auto* s = hub->solarSystem.get();
    // The Moon opens the list of planets and Titan the list of its planet's moons: a planet with a
    // single moon has no list of its own.
    list->SetFromBody(s->Find("Moon"));
    EXPECT_EQ(list->listType, ViewPlanetList::ListType::SolarSystem);
    list->SetFromBody(s->Find("Titan"));
    EXPECT_EQ(list->listType, ViewPlanetList::ListType::PlanetSystem);
    list->SetFromBody(s->Find("Pluto"));
    EXPECT_EQ(list->listType, ViewPlanetList::ListType::Dwarfs);
    list->SetFromBody(s->Find("Mars"));
    EXPECT_EQ(list->listType, ViewPlanetList::ListType::SolarSystem);
}

TEST_F(ControlViews, PlanetListFillsTheFourByThreeGridAndItsButtonsChoose)
{
    auto* s = hub->solarSystem.get();
    list->SetFromBody(s->Find("Earth"));
    // The grid has twelve cells. The first four hold the overview entries and the bodies start at
    // index 4, hence the form 4 + i below.
    list->Enable();
    using T = ViewPlanetList::Entry::Type;
    EXPECT_EQ(list->entries[0].body.get(), s->Find("Sun"));
    EXPECT_EQ(list->entries[1].type, T::Dwarfs);
    EXPECT_EQ(list->entries[1].body.get(), s->Find("Pluto"));
    EXPECT_EQ(list->entries[2].type, T::None);
    const char* planets[] = {"Mercury", "Venus", "Earth", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune"};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(list->entries[4 + i].body->gameObject().name, planets[i]);
    EXPECT_FLOAT_EQ(list->entries[4 + 5].schemSize, 0.92f);
    EXPECT_FALSE(list->entries[4].withMoonsButton);  // Mercury has none
    // While the list is open the bodies' own orbit calculation is off, so that they can stay in
    // the cells, on the layer of the selection.
    for (const Plat::Ref<CalcOrbital>& b : s->Bodies) {
        EXPECT_FALSE(b->enabled());
        EXPECT_EQ(b->gameObject().layer(), ControlLayers::Selection());
    }
    // Earth's moons button picks the Moon; Jupiter's opens its moons.
    int chosen = 0;
    list->OnBodySelect = [&] { ++chosen; };
    // Index 4 + 2 is the Earth. Having just one moon, its button chooses the Moon directly and
    // reports it.
    list->ButtonSubClick(4 + 2);
    EXPECT_EQ(chosen, 1);
    EXPECT_EQ(list->body.get(), s->Find("Moon"));
    // Index 4 + 4 is Jupiter. Its button opens another list and reports no choice, as the count of
    // 2 at the end confirms.
    list->ButtonSubClick(4 + 4);
    EXPECT_EQ(list->listType, ViewPlanetList::ListType::PlanetSystem);
    EXPECT_EQ(list->entries[0].type, T::SolarSystem);
    EXPECT_EQ(list->entries[1].body.get(), s->Find("Jupiter"));
    EXPECT_FALSE(list->entries[1].withMoonsButton);
    EXPECT_EQ(list->entries[4].body->gameObject().name, "Io");
    EXPECT_FLOAT_EQ(list->entries[4 + 3].schemSize, 0.8f);  // Callisto
    // Back to the solar system, with the planet of the body.
    list->ButtonMainClick(0);
    EXPECT_EQ(list->listType, ViewPlanetList::ListType::SolarSystem);
    // Going back selects the planet whose moons were listed, so the user returns to where the list
    // was opened.
    EXPECT_EQ(list->body.get(), s->Find("Jupiter"));
    // The dwarf-planet group.
    list->ButtonMainClick(1);
    EXPECT_EQ(list->listType, ViewPlanetList::ListType::Dwarfs);
    EXPECT_EQ(list->entries[0].type, T::SolarSystem);
    EXPECT_EQ(list->entries[4].body->gameObject().name, "Ceres");
    // A body button chooses it.
    list->ButtonMainClick(4);
    EXPECT_EQ(chosen, 2);
    EXPECT_EQ(list->body.get(), s->Find("Ceres"));
}

TEST_F(ControlViews, PlanetListSizeTableNamesTheScenesProteus)
{
    auto* s = hub->solarSystem.get();
    ASSERT_NE(s->Find("Proteus"), nullptr);
    list->SetFromBody(s->Find("Triton"));
    EXPECT_FLOAT_EQ(list->GetSchemSize(*s->Find("Proteus")), 0.5f);
    EXPECT_FLOAT_EQ(list->GetSchemSize(*s->Find("Triton")), 1.0f);
    float w = 0, h = 0;
    // Four columns have five gaps, counting both edges: (1000 - 5 * 10) / 4 = 237.5. Three rows
    // have four gaps: (600 - 4 * 20) / 3 = 173.3.
    ViewPlanetList::CellSize(1000.0f, 600.0f, 10.0f, 20.0f, w, h);
    EXPECT_FLOAT_EQ(w, (1000.0f - 50.0f) / 4.0f);
    EXPECT_FLOAT_EQ(h, (600.0f - 80.0f) / 3.0f);
}

TEST_F(ControlViews, PlanetListCellsFillTheGridAndFollowItsSize)
{
    Plat::SceneObject* canvas = Plat::SceneObject::Create("Canvas");
    canvas->AddComponent<Plat::Canvas>();
    canvas->AddComponent<Plat::RectTransform>();
    Plat::SceneObject* g = Plat::SceneObject::Create("Grid", canvas);
    auto* rect = g->AddComponent<Plat::RectTransform>();
    // With both anchors at one point the size delta is the rectangle's full size, independent of
    // the canvas around it.
    rect->anchorMin({0.5f, 0.5f});
    rect->anchorMax({0.5f, 0.5f});
    rect->sizeDelta({1000.0f, 600.0f});
    auto* grid = g->AddComponent<Plat::GridLayoutGroup>();
    grid->spacing({10.0f, 20.0f});
    list->GridUI = grid;
    list->GridUIRect = rect;
    // The layout is brought up to date first, because the cell size is measured from the grid's
    // rectangle.
    Plat::Canvas::ForceUpdateCanvases();
    list->UpdateCellSize();
    EXPECT_FLOAT_EQ(grid->cellSize().x, (1000.0f - 50.0f) / 4.0f);
    EXPECT_FLOAT_EQ(grid->cellSize().y, (600.0f - 80.0f) / 3.0f);
    // The same grid again: the cells are left as they are.
    grid->cellSize({1.0f, 1.0f});
    list->UpdateCellSize();
    EXPECT_FLOAT_EQ(grid->cellSize().x, 1.0f);
    // A resized grid: measured once more.
    rect->sizeDelta({800.0f, 450.0f});
    Plat::Canvas::ForceUpdateCanvases();
    list->UpdateCellSize();
    EXPECT_FLOAT_EQ(grid->cellSize().x, (800.0f - 50.0f) / 4.0f);
    EXPECT_FLOAT_EQ(grid->cellSize().y, (450.0f - 80.0f) / 3.0f);
    // Moving the view's own object counts as a change too.
    grid->cellSize({1.0f, 1.0f});
    // The move alone triggers a new measurement, although the grid has kept its size; the mark of
    // 1 is replaced by the size worked out before.
    list->transform().position({1.0f, 2.0f, 3.0f});
    list->UpdateCellSize();
    EXPECT_FLOAT_EQ(grid->cellSize().x, (800.0f - 50.0f) / 4.0f);
    // The canvas was created by the test itself, so the test also destroys it, together with the
    // grid below it.
    Plat::Object::DestroyImmediate(canvas);
}

}  // namespace
