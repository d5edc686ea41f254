// The body and deep-sky enablers, the fast options, and the orbit-path and
// body-label visibility levels.

#include "engine/PathLine.h"
#include "orbits/CalcElliptic.h"
#include "orbits/CalcTle.h"
#include "sky/DSO.h"
#include "view_addons/enablers/BodiesEnabler.h"
#include "view_addons/topics/BodyTopics.h"
#include "view_addons/topics/BodyTopicsVisibility.h"
#include "view_addons/enablers/DSOEnabler.h"
#include "view_addons/enablers/FastOptions.h"
#include "view_addons/enablers/PathLineVisibility.h"
#include "view_addons/interact/ViewAddonsList.h"
#include "view_addons/interact/ViewInteractFirstPerson.h"
#include "view_addons/interact/ViewInteractOrbit.h"
#include "view_addons/tests/ScreenTopicsTestKit.h"

#include <cmath>
#include <string>

namespace Caelix::ViewAddons::Tests {

class Enablers : public LabelsTest {
protected:
    void SetUp() override
    {
        LabelsTest::SetUp();
        earth = MakeBody("earth", root, 1.0f, 11, 6.4e-5f);
        moon = MakeBody("moon", earth, 3.8f, 8, 0.0017f, Body::BodyType::Moon);
        phobos = MakeBody("phobos", earth, 1.0f, 7, 0.0001f, Body::BodyType::Moon);
        comet = MakeBody("halley", root, 5.0f, 11, 1e-8f, Body::BodyType::Comet);
        enabler = Plat::SceneObject::Create("Enabler")->AddComponent<BodiesEnabler>();
        enabler->view = view;
    }
    Body* earth = nullptr;
    Body* moon = nullptr;
    Body* phobos = nullptr;
    Body* comet = nullptr;
    BodiesEnabler* enabler = nullptr;
};

TEST_F(Enablers, TypeDisabledWithOneIdReenabled)
{
    enabler->DisableType(Body::BodyType::Moon, true);
    enabler->DisableType(Body::BodyType::Moon, true);
    EXPECT_EQ(enabler->disableTypes.size(), 1u);
    enabler->ReenableIDs("moon", true);
    enabler->DisableID("earth", true);
    enabler->BeforeElementsAttach();
    EXPECT_TRUE(moon->enableElement);
    EXPECT_FALSE(phobos->enableElement);
    EXPECT_FALSE(earth->enableElement);
    EXPECT_TRUE(comet->enableElement);
    enabler->ClearOverrides();
    enabler->BeforeElementsAttach();
    EXPECT_TRUE(phobos->enableElement && earth->enableElement);
}

TEST_F(Enablers, SelectedBodyStaysOnThenLastSelectedUntilOtherSelection)
{
    enabler->DisableType(Body::BodyType::Moon, true);
    pointer->elementSel.SetElement(phobos);
    enabler->BeforeElementsAttach();
    EXPECT_TRUE(phobos->enableElement);
    pointer->Deselect();
    enabler->BeforeElementsAttach();
    EXPECT_TRUE(phobos->enableElement);
    pointer->elementSel.SetElement(earth);
    enabler->BeforeElementsAttach();
    EXPECT_FALSE(phobos->enableElement);
    pointer->elementSel.SetElement(phobos);
    enabler->BeforeElementsAttach();
    enabler->showLastSelBody = false;
    pointer->Deselect();
    enabler->BeforeElementsAttach();
    EXPECT_FALSE(phobos->enableElement);
    EXPECT_EQ(enabler->lastSelBody.get(), nullptr);
}

TEST_F(Enablers, MessierSwitchHidesMessierObjectsButNotSelectedOne)
{
    auto make = [&](const char* name, bool messier) {
        auto* d = Plat::SceneObject::Create(name)->AddComponent<DeepSpace::DSO>();
        d->id = name;
        if (messier) d->sceneObject().AddComponent<DeepSpace::MessierObject>();
        view->elementsAll.AddElement(d);
        return d;
    };
    DeepSpace::DSO* m1 = make("m1", true);
    DeepSpace::DSO* m42 = make("m42", true);
    DeepSpace::DSO* ngc = make("ngc1", false);
    auto* dso = Plat::SceneObject::Create("DSOEnabler")->AddComponent<DSOEnabler>();
    dso->view = view;
    dso->disableMessierObjects = true;
    pointer->elementSel.SetElement(m42);
    dso->BeforeElementsAttach();
    EXPECT_FALSE(m1->enableElement);
    EXPECT_TRUE(m42->enableElement);
    EXPECT_TRUE(ngc->enableElement);
    dso->ReenableIDs("m1", true);
    dso->BeforeElementsAttach();
    EXPECT_TRUE(m1->enableElement);
    // The batch of the other catalogue objects follows the same switch.
    auto* field = Plat::SceneObject::Create("Field")->AddComponent<DeepSpace::DSOField>();
    dso->field = field;
    dso->BeforeElementsAttach();
    EXPECT_FALSE(field->shown);
    dso->disableMessierObjects = false;
    dso->BeforeElementsAttach();
    EXPECT_TRUE(field->shown);
}

TEST_F(Enablers, FastOptionsHideCometsOnceAndPathSwitchIgnoresRepeats)
{
    auto* fast = Plat::SceneObject::Create("Fast")->AddComponent<FastOptions>();
    fast->view = view;
    fast->Register();
    EXPECT_FALSE(comet->enableElement);
    enabler->BeforeElementsAttach();
    EXPECT_TRUE(comet->enableElement);
    fast->ShowBodyPathLines(false);
    EXPECT_FALSE(earth->enablePathLine);
    earth->enablePathLine = true;
    fast->ShowBodyPathLines(false);
    EXPECT_TRUE(earth->enablePathLine);
}

TEST_F(Enablers, ProximityLevelIsFirstSystemWithin30Extents)
{
    // The moon's orbit (3.8e8 m) is the earth's extent.
    view->target().focus().SetElement(moon);
    Place(*moon, {0, 0, 0.001f}, 8);   // 1e5 m: within 30 x its radius
    Place(*earth, {0, 0, 100.0f}, 8);  // 1e10 m: within 30 x 3.8e8
    Place(*root, {0, 0, 1.5f}, 11);
    EXPECT_EQ(PathLineVisibility::FindNearestProximityLevelUpwards(view->target().focus()), moon);
    Place(*moon, {0, 0, 100.0f}, 8);  // beyond 30 x its own radius
    EXPECT_EQ(PathLineVisibility::FindNearestProximityLevelUpwards(view->target().focus()), earth);
    Place(*earth, {0, 0, 200.0f}, 8);  // 2e10 m > 30 x 3.8e8
    EXPECT_EQ(PathLineVisibility::FindNearestProximityLevelUpwards(view->target().focus()), root);
    EXPECT_EQ(PathLineVisibility::FindNearestProximityLevelUpwards(Element::Target::Empty()), nullptr);
}

TEST_F(Enablers, PathsOffWhenNotAllowed)
{
    auto* paths = Plat::SceneObject::Create("Paths")->AddComponent<PathLineVisibility>();
    paths->view = view;
    paths->allow = false;
    paths->BeforeElementsAttach();
    EXPECT_FALSE(earth->enablePathLine);
    EXPECT_FALSE(moon->enablePathLine);
    paths->allow = true;
    paths->BeforeElementsAttach();
    EXPECT_TRUE(earth->enablePathLine);
}

TEST_F(Enablers, ParentLabelGivesWayToMoonWithinQuarterScreen)
{
    auto* addon = Plat::SceneObject::Create("Labels")->AddComponent<ScreenTopics::ScreenTopicsAddon>();
    auto* topics = Plat::SceneObject::Create("Bodies")->AddComponent<ScreenTopics::BodyTopics>();
    topics->poolType = ScreenTopics::BodyTopics::PoolType::Local;
    addon->bodyTopics = topics;
    addon->view = view;
    topics->Init(*addon);
    // The main scene's layout: the list on a child of the view's object.
    auto* list = Plat::SceneObject::Create("Addons", &view->sceneObject())->AddComponent<ViewAddonsList>();
    list->view = view;
    list->screenTopics = addon;
    auto* visibility = Plat::SceneObject::Create("Visibility")->AddComponent<BodyTopicsVisibility>();
    visibility->view = view;
    visibility->allowDistant = true;

    view->target().focus().SetElement(earth);
    Place(*earth, {0, 0, 100.0f}, 8);  // far beyond 5 radii
    Place(*moon, {3.8f, 0, 100.0f}, 8);
    topics->CreateTopicID(earth);
    topics->CreateTopicID(moon);
    visibility->UpdateBodyTopicsVisibility();
    EXPECT_TRUE(topics->GetTopicID(earth)->sceneObject().activeSelf());  // allowDistant: no crowding step

    visibility->allowDistant = false;
    Place(*root, {0, 0, 1.5f}, 11);
    visibility->UpdateBodyTopicsVisibility();
    // q = 1 / (2 tan30 x 1e10 m); the moon at 3.8e8 m: 0.033 < 0.25.
    EXPECT_FALSE(topics->GetTopicID(earth)->sceneObject().activeSelf());
    EXPECT_TRUE(topics->GetTopicID(moon)->sceneObject().activeSelf());

    // A moon that shows no label of its own (too near for one, or hidden)
    // leaves its planet named.
    topics->GetTopicID(earth)->sceneObject().SetActive(true);
    topics->GetTopicID(moon)->sceneObject().SetActive(false);
    visibility->UpdateBodyTopicsVisibility();
    EXPECT_TRUE(topics->GetTopicID(earth)->sceneObject().activeSelf());
    topics->ClearTopicID(moon);
    visibility->UpdateBodyTopicsVisibility();
    EXPECT_TRUE(topics->GetTopicID(earth)->sceneObject().activeSelf());
    topics->CreateTopicID(moon);

    // Selected focus: the crowded-parent step does not run.
    topics->GetTopicID(earth)->sceneObject().SetActive(true);
    pointer->elementSel.SetElement(earth);
    visibility->UpdateBodyTopicsVisibility();
    EXPECT_TRUE(topics->GetTopicID(earth)->sceneObject().activeSelf());

    // Camera within 5 radii: the near body's own label goes, also with allowDistant.
    visibility->allowDistant = true;
    Place(*earth, {0, 0, 0.0002f}, 8);
    visibility->UpdateBodyTopicsVisibility();
    EXPECT_FALSE(topics->GetTopicID(earth)->sceneObject().activeSelf());
}

// The orbit-path rule on a sun, an earth 1 AU out and its moons, with the
// camera placed by the view positions it would give the bodies and paths.
// With the family's crowding switch on, of two shown body labels closer than
// 6 degrees at a 60-degree field of view one gives way, whatever their
// parents: the Sun's beats Mercury's, and of three dwarf planets side by
// side the nearest is named, unless another is selected or the focus.
TEST_F(Enablers, CrowdedBodyLabelsGiveWayByMarkFocusKindAndDistance)
{
    auto* addon = Plat::SceneObject::Create("Labels")->AddComponent<ScreenTopics::ScreenTopicsAddon>();
    auto* topics = Plat::SceneObject::Create("Bodies")->AddComponent<ScreenTopics::BodyTopics>();
    topics->poolType = ScreenTopics::BodyTopics::PoolType::Local;
    topics->hideCloseTopics = true;
    addon->bodyTopics = topics;
    addon->view = view;
    topics->Init(*addon);
    auto* list = Plat::SceneObject::Create("Addons", &view->sceneObject())->AddComponent<ViewAddonsList>();
    list->view = view;
    list->screenTopics = addon;
    auto* visibility = Plat::SceneObject::Create("Visibility")->AddComponent<BodyTopicsVisibility>();
    visibility->view = view;
    visibility->allowDistant = true;  // only the crowding rule acts

    Body* mercury = MakeBody("mercury", root, 5.8f, 10, 2.4e-4f);
    Body* pluto = MakeBody("pluto", root, 5.9f, 12, 1.2e-3f, Body::BodyType::Dwarf);
    Body* haumea = MakeBody("haumea", root, 6.4f, 12, 8e-4f, Body::BodyType::Dwarf);
    Body* makemake = MakeBody("makemake", root, 6.8f, 12, 7e-4f, Body::BodyType::Dwarf);
    view->target().focus().SetElement(earth);
    // Labels and bodies along directions `deg` degrees right of the view axis.
    const auto put = [&](Body* b, float deg, float distance, int space) {
        const float a = deg * 0.017453292f;
        const Plat::Vector3 at(distance * std::sin(a), 0.0f, distance * std::cos(a));
        Place(*b, at, space);
        ScreenTopics::BodyTopic* t = topics->GetOrCreateTopicID(b);
        t->transform().position(at);
        t->sceneObject().SetActive(true);
    };
    const auto shown = [&] {
        std::string out;
        for (Body* b : {root, mercury, pluto, haumea, makemake}) {
            ScreenTopics::BodyTopic* t = topics->GetTopicID(b);
            if (t && t->sceneObject().activeSelf()) out += b->id + " ";
        }
        return out;
    };
    const auto run = [&] {
        for (auto& item : topics->items) item->sceneObject().SetActive(true);
        visibility->UpdateBodyTopicsVisibility();
        return shown();
    };
    struct Case {
        const char* what;
        float mercuryDeg;
        float fov;
        const char* expected;
    };
    // The Sun 5 AU away on the axis (the camera between Jupiter's and
    // Saturn's orbits), Mercury at the given angle from it; the dwarfs far
    // off to the side.
    for (const Case& c : {Case{"4 degrees apart", 4.0f, 60.0f, "sun "},
                          Case{"8 degrees apart", 8.0f, 60.0f, "sun mercury "},
                          Case{"4 degrees at a 90-degree field", 4.0f, 90.0f, "sun "},
                          Case{"4 degrees at a 30-degree field", 4.0f, 30.0f, "sun mercury "}}) {
        view->camera().SetFOVAndCenterPoint(c.fov, Plat::Vector2{0.0f, 0.0f});
        put(root, 0.0f, 7.5f, 11);
        put(mercury, c.mercuryDeg, 7.5f, 11);
        put(pluto, -40.0f, 5.0f, 12);
        put(haumea, -40.0f + 1.0f, 6.0f, 12);
        put(makemake, -40.0f - 1.5f, 7.0f, 12);
        EXPECT_EQ(run(), std::string(c.expected) + "pluto ") << c.what;
    }
    view->camera().SetFOVAndCenterPoint(60.0f, Plat::Vector2{0.0f, 0.0f});
    // The selected dwarf and then the focus dwarf keep their names.
    pointer->elementSel.SetElement(makemake);
    EXPECT_EQ(run(), "sun makemake ");
    pointer->elementSel.ClearElement();
    view->target().focus().SetElement(haumea);
    EXPECT_EQ(run(), "sun haumea ");
    // Without the switch nothing is hidden for crowding.
    view->target().focus().SetElement(earth);
    topics->hideCloseTopics = false;
    EXPECT_EQ(run(), "sun mercury pluto haumea makemake ");
}

class PathRule : public Enablers {
protected:
    void SetUp() override
    {
        Enablers::SetUp();
        paths = Plat::SceneObject::Create("Paths")->AddComponent<PathLineVisibility>();
        paths->view = view;
        earth->sceneObject().AddComponent<CalcElliptic>()->smAxis = MDist::CreateAU(1.0f);
        moon->sceneObject().AddComponent<CalcElliptic>()->smAxis = MDist(3.8f, 8);
        view->target().focus().SetElement(earth);
    }
    // A path of `radius` x 10^space metres around the body's parent, attached,
    // its origin at `cameraSpace` (same exponent).
    PathLine* Path(Body& b, float radius, int space, const Plat::Vector3& cameraSpace)
    {
        auto* p = Plat::SceneObject::Create(b.id + "_path")->AddComponent<PathLine>();
        p->pathBody = &b;
        p->radius() = MDist(radius, space);
        b.pathLine = p;
        Place(*p, cameraSpace, space);
        return p;
    }
    static bool Attached(const PathLine* p) { return p && p->view; }
    PathLineVisibility* paths = nullptr;
};

TEST_F(PathRule, CameraOnTheSurfaceDropsEveryPath)
{
    // Earth radius 6.4e6 m; the camera above it at a height of 0.05 % or 1 %.
    for (const float height : {0.0005f, 0.01f}) {
        SCOPED_TRACE(height);
        view->target().position().SetVector(0.0f, 0.0f, -6.4f * (1.0f + height));
        view->target().position().space(6);
        Place(*earth, {0, 0, 6.4f * (1.0f + height)}, 6);
        Place(*root, {0, 0, 1.5f}, 11);
        PathLine* own = Path(*earth, 1.8f, 11, {0, 0, 1.5f});
        // Phobos has no elliptic orbit, so nothing but the surface rule
        // drops its path here.
        PathLine* phobosPath = Path(*phobos, 1.2f, 7, {0, 0, 0.64f * (1.0f + height)});
        paths->AfterElementsAttach();
        EXPECT_FALSE(Attached(own));  // near its own orbit
        EXPECT_EQ(Attached(phobosPath), height > 0.001f);
    }
}

TEST_F(PathRule, NearOwnOrbitDropsItAndEveryPathWhenTheLevelIsItsParent)
{
    // The camera 1e9 m from the earth: within 2.5 % of its 1.8e12 m path.
    view->target().position().SetVector(0.0f, 0.0f, -1.0f);
    view->target().position().space(9);
    Place(*earth, {0, 0, 1.0f}, 9);
    Place(*root, {0, 0, 1.5f}, 11);
    PathLine* own = Path(*earth, 1.8f, 12, {0, 0, 1.5f});
    PathLine* moonPath = Path(*moon, 4.6f, 8, {0, 0, 10.0f});
    // Level: the earth (1e9 m < 30 x 3.8e8 m): the moon's path stays.
    paths->AfterElementsAttach();
    EXPECT_FALSE(Attached(own));
    EXPECT_EQ(paths->disabledNearIDs, std::vector<std::string>{"earth"});
    EXPECT_TRUE(Attached(moonPath));

    // Farther out (2e10 m, beyond 30 x 3.8e8 m but within 2.5 % of the
    // orbit): the level is the sun, whose child lost its orbit: none stay.
    Place(*earth, {0, 0, 2.0f}, 10);
    view->target().position().SetVector(0.0f, 0.0f, -2.0f);
    view->target().position().space(10);
    Place(*own, {0, 0, 0.15f}, 12);
    Place(*moonPath, {0, 0, 2.0f}, 10);
    paths->AfterElementsAttach();
    EXPECT_FALSE(Attached(own));
    EXPECT_FALSE(Attached(moonPath));
}

TEST_F(PathRule, ManySatellitesShareOutTheirPoints)
{
    view->target().position().SetVector(0.0f, 0.0f, -1.0f);
    view->target().position().space(8);
    Place(*earth, {0, 0, 1.0f}, 8);
    Place(*root, {0, 0, 1.5f}, 11);
    std::vector<PathLine*> sats;
    for (int i = 0; i < 100; ++i) {
        Body* s = MakeBody("sat" + std::to_string(i), earth, 7.0f, 6, 1e-5f, Body::BodyType::Spacecraft);
        s->sceneObject().AddComponent<CalcTle>();
        sats.push_back(Path(*s, 8.4f, 6, {0, 0, 100.0f}));
    }
    pointer->elementSel.SetElement(view->elementsAll.bodyIDDict["sat95"]);
    paths->AfterElementsAttach();
    for (int i = 0; i < 100; ++i) {
        SCOPED_TRACE(i);
        const bool selected = i == 95;
        ASSERT_EQ(Attached(sats[i]), i < 80 || selected);
        if (Attached(sats[i])) {
            EXPECT_FLOAT_EQ(sats[i]->limitLinePointsRatio, selected ? 1.0f : (i < 20 ? 0.5f : 0.15f));
        }
    }
}

TEST_F(PathRule, DeepInsideALargeOrbitDropsIt)
{
    view->target().focus().SetElement(root);
    struct Case {
        float sunDistanceAU;
        Body::BodyType type;
        bool stays;
    };
    // r = camera distance from the centre / path radius (1.8 AU); the limit
    // is 0.1, or 2 for a star.
    const Case cases[] = {
        {0.1f, Body::BodyType::Planet, false},
        {0.9f, Body::BodyType::Planet, true},
        {0.9f, Body::BodyType::Star, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sunDistanceAU);
        earth->type = c.type;
        const float d = c.sunDistanceAU * 1.4959787f;
        view->target().position().SetVector(0.0f, 0.0f, -d);
        view->target().position().space(11);
        Place(*root, {0, 0, d}, 11);
        Place(*earth, {0, 0, 2.0f}, 11);
        PathLine* own = Path(*earth, 2.6927617f, 11, {0, 0, d});
        paths->AfterElementsAttach();
        EXPECT_EQ(Attached(own), c.stays);
    }
}

TEST_F(Enablers, SceneFilesSetTheDistanceTypeAndLabelFields)
{
    const char* scene = R"({"objects": [
        {"name": "Orbit", "components": [{"type": "Caelix.ViewAddons.ViewInteractOrbit",
            "fields": {"distMax": {"_size": 3.5, "_space": 21}}}]},
        {"name": "Walk", "components": [{"type": "Caelix.ViewAddons.ViewInteractFirstPerson",
            "fields": {"moveSpeedMaxMSpace": {"_size": 2.5, "_space": 3}}}]},
        {"name": "FileEnabler", "components": [{"type": "Caelix.ViewAddons.BodiesEnabler",
            "fields": {"disableTypes": ["Moon", 4]}}]},
        {"name": "Bodies", "components": [{"type": "Caelix.ViewAddons.ScreenTopics.BodyTopics",
            "fields": {"paramsMoon": {"overrideScaleAndColor": true, "color": [1, 0, 0], "scale": 0.5,
                                      "enableType": "StatsOnly"},
                       "paramsComet": {"enableType": 0}}}]}
    ]})";
    ASSERT_TRUE(host.LoadSceneText(scene));
    auto* orbit = host.scene().Find("Orbit")->GetComponent<ViewInteractOrbit>();
    ASSERT_NE(orbit, nullptr);
    EXPECT_FLOAT_EQ(orbit->distMax.size(), 3.5f);
    EXPECT_EQ(orbit->distMax.space(), 21);
    auto* walk = host.scene().Find("Walk")->GetComponent<ViewInteractFirstPerson>();
    ASSERT_NE(walk, nullptr);
    EXPECT_FLOAT_EQ(walk->moveSpeedMaxMSpace.size(), 2.5f);
    EXPECT_EQ(walk->moveSpeedMaxMSpace.space(), 3);
    auto* loaded = host.scene().Find("FileEnabler")->GetComponent<BodiesEnabler>();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->disableTypes, (std::vector<Body::BodyType>{Body::BodyType::Moon, Body::BodyType::Comet}));
    auto* bodies = host.scene().Find("Bodies")->GetComponent<ScreenTopics::BodyTopics>();
    ASSERT_NE(bodies, nullptr);
    EXPECT_TRUE(bodies->paramsMoon.overrideScaleAndColor);
    EXPECT_FLOAT_EQ(bodies->paramsMoon.color.g, 0.0f);
    EXPECT_FLOAT_EQ(bodies->paramsMoon.scale, 0.5f);
    EXPECT_EQ(bodies->paramsMoon.enableType, ScreenTopics::ScreenTopicsAddon::EnableType::StatsOnly);
    EXPECT_EQ(bodies->paramsComet.enableType, ScreenTopics::ScreenTopicsAddon::EnableType::None);
    EXPECT_EQ(bodies->paramsPlanet.enableType, ScreenTopics::ScreenTopicsAddon::EnableType::All);

    // Values of the wrong form are refused and leave the defaults.
    logs.Clear();
    const char* bad = R"({"objects": [
        {"name": "Orbit2", "components": [{"type": "Caelix.ViewAddons.ViewInteractOrbit",
            "fields": {"distMax": {"_size": "far"}}}]},
        {"name": "Enabler2", "components": [{"type": "Caelix.ViewAddons.BodiesEnabler",
            "fields": {"disableTypes": ["Moon", "Asteroid"]}}]},
        {"name": "Bodies2", "components": [{"type": "Caelix.ViewAddons.ScreenTopics.BodyTopics",
            "fields": {"paramsMoon": {"scale": 0.5, "enableType": "Sometimes"}}}]}
    ]})";
    host.LoadSceneText(bad);
    EXPECT_EQ(host.scene().Find("Orbit2")->GetComponent<ViewInteractOrbit>()->distMax.size(), 0.0f);
    EXPECT_TRUE(host.scene().Find("Enabler2")->GetComponent<BodiesEnabler>()->disableTypes.empty());
    EXPECT_FLOAT_EQ(host.scene().Find("Bodies2")->GetComponent<ScreenTopics::BodyTopics>()->paramsMoon.scale, 1.0f);
    EXPECT_GE(logs.Count(Plat::LogLevel::Warning) + logs.Count(Plat::LogLevel::Error), 3u);
}

}  // namespace Caelix::ViewAddons::Tests
