// The body and deep-sky enablers, the fast options, and the orbit-path and
// body-label visibility levels.

#include "engine/PathLine.h"
#include "sky/DSO.h"
#include "view_addons/BodiesEnabler.h"
#include "view_addons/BodyTopics.h"
#include "view_addons/BodyTopicsVisibility.h"
#include "view_addons/DSOEnabler.h"
#include "view_addons/FastOptions.h"
#include "view_addons/PathLineVisibility.h"
#include "view_addons/ViewAddonsList.h"
#include "view_addons/tests/ScreenTopicsTestKit.h"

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
    Place(*moon, {0, 0, 0.001f}, 8);         // 1e5 m: within 30 x its radius
    Place(*earth, {0, 0, 100.0f}, 8);        // 1e10 m: within 30 x 3.8e8
    Place(*root, {0, 0, 1.5f}, 11);
    EXPECT_EQ(PathLineVisibility::FindNearestProximityLevelUpwards(view->target().focus()), moon);
    Place(*moon, {0, 0, 100.0f}, 8);         // beyond 30 x its own radius
    EXPECT_EQ(PathLineVisibility::FindNearestProximityLevelUpwards(view->target().focus()), earth);
    Place(*earth, {0, 0, 200.0f}, 8);        // 2e10 m > 30 x 3.8e8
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
    auto* list = view->sceneObject().AddComponent<ViewAddonsList>();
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

}  // namespace Caelix::ViewAddons::Tests
