// The Control views on the drawn main scene, joined to what the scene's
// libraries draw: the heliocentric view's switches reach its bodies, orbit
// lines, belt and ground grid, the belt stands at the views' scale, the
// planet-structure view opens the body's cut-away in the body's place, and a
// body picked in the search turns the current view's camera to it.

#include <gtest/gtest.h>

#include <string>

#include "control/frontend/ControlFrontEnd.h"
#include "control/frontend/ControlSKV3.h"
#include "control/frontend/search/ControlSearchScreens.h"
#include "control/frontend/search/ControlUI_ScreenViewSelect.h"
#include "control/frontend/search/SearchSceneLink.h"
#include "control/render/ControlMainScene.h"
#include "control/render/interior/SC_PlanetStructure.h"
#include "control/render/overlays/GroundGrid.h"
#include "control/render/solar/AsteroidBelt.h"
#include "control/scene/CameraOrbitMotionFinder.h"
#include "control/scene/Control.h"
#include "control/scene/ControlComponents.h"
#include "control/scene/OrbitalLineLook.h"
#include "control/scene/SCSolarSystem.h"
#include "control/scene/SolarBody.h"
#include "control/scene/SolarBodyParts.h"
#include "control/viewoptions/ViewOptionSets.h"
#include "control/views/ControlViewsBuild.h"
#include "control/views/ViewHeliocentric.h"
#include "control/views/ViewPlanetStructure.h"
#include "control/views/ViewScene.h"
#include "engine/location/LocationComponents.h"
#include "platform/canvas/RawImage.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/SceneObject.h"
#include "platform/host/Host.h"
#include "platform/host/testing/OffscreenGlTest.h"

namespace {

using namespace CaelixControl;

// Runs the drawn main scene with its views and shell, and lets each test act as a small state
// machine inside the frame callback. Run builds everything in the start callback and then calls
// the test's step once per frame until it returns false or the frame limit is reached. Steps wait
// for the wanted view to become current, act, and copy what they see into locals of the test. The
// scene is destroyed when the run stops, so the checks after Run use those copies and only compare
// scene pointers with null.
class ViewJoinsGl : public Plat::Testing::OffscreenGlTest {
protected:
    // Runs the scene with the views and the shell until `step` returns false
    // (a generous frame limit).
    template <class F>
    void Run(F step)
    {
        Caelix::RegisterLocationTemplates(host.templates());
        RegisterControlTemplates(host.templates());
        Plat::HostOptions o;
        o.width = 320;
        o.height = 180;
        o.mode = Plat::HostMode::Offscreen;
        o.frameCount = 1500;
        o.scene = &host.scene();
        o.onStart = [&](Plat::Scene& s) {
            // The order matters: the views and the shell are built into an existing scene, and the
            // search screens need the controller that the shell returns.
            ASSERT_NE(BuildControlMainScene(s), nullptr);
            BuildControlViews(s);
            controller = BuildControlShell(s);
            ASSERT_NE(controller, nullptr);
            AddControlSearchScreens(*controller);
        };
        o.onFrame = [&](Plat::Scene& s, int frame) { return step(s, frame); };
        o.onStop = [](Plat::Scene& s) { s.DestroyAll(false); };
        ASSERT_EQ(Plat::Host::Run(o), 0);
    }

    // Looks the body up by name in the running scene and gives null for an unknown name or a body
    // without this component. It reads the global scene object, so it is usable only from inside a
    // step.
    static SolarBody* Body(const char* name)
    {
        CalcOrbital* c = Control::A->solarSystem->Find(name);
        return c ? c->GetComponent<SolarBody>() : nullptr;
    }
    // Asks for the state in the hierarchy, so a body under a switched-off parent counts as hidden
    // too.
    static bool Shown(const char* name)
    {
        const SolarBody* b = Body(name);
        return b && b->sceneObject().activeInHierarchy();
    }

    // Set in the start callback, before the first step reads it.
    ControlSKV3* controller = nullptr;
};

TEST_F(ViewJoinsGl, HeliocentricSwitchesReachTheBodiesOrbitsBeltAndGrid)
{
    ViewHeliocentric* view = nullptr;
    Options_View_Heliocentric* set = nullptr;
    GroundGrid* grid = nullptr;
    int stage = 0, stageFrame = 0;
    // The flags start at the failing value, false for what must be seen before the switch and true
    // for what must be gone after it, so a run that never reaches a stage cannot pass.
    bool shownAtStart = false, orbitAtStart = false, gridAtStart = false, beltAtStart = false;
    bool hiddenAfter = true, gridAfter = true, beltAfter = true;
    float beltRadius = 0.0f;
    Run([&](Plat::Scene& s, int frame) {
        if (!set) {
            view = dynamic_cast<ViewHeliocentric*>(controller->view_heliocentric.get());
            // The switches are looked up only once this view is current; until then each frame
            // just waits.
            if (!view || ViewConstruct::Current.v().get() != view) return true;
            set = view->sceneObject().GetComponent<Options_View_Heliocentric>();
            grid = s.FindObjectOfType<GroundGrid>(true);
            stageFrame = frame;
            // A missing option set or grid ends the run at once, and the assertion after it
            // reports which test object was absent.
            return set != nullptr && grid != nullptr;
        }
        // Gives three frames to settle, first after the view is found and again after the switches
        // change, since the stage below restarts the count.
        if (frame < stageFrame + 3) return true;
        SCSolarSystemAsteroidBeltComposite& belt = *Control::A->solarSystem->asteroidBelt;
        if (stage == 0) {
            shownAtStart = Shown("Mars");
            const OrbitalLineLook* orbit = Body("Mars")->Orbit.get();
            orbitAtStart = orbit && orbit->sceneObject().activeInHierarchy();
            gridAtStart = grid->sceneObject().activeInHierarchy();
            beltAtStart = belt.sceneObject().activeInHierarchy();
            // Takes a point on the inner edge through the belt's transform, so the length includes
            // the scale the view has set. At 10 units per AU a length of 21 gives 2.1, and the
            // check accepts about 18 to 24.
            beltRadius = belt.transform().TransformPoint(Plat::Vector3{belt.InnerRadius, 0.0f, 0.0f}).magnitude();
            // Only the option values are written; the view itself must carry them to the bodies,
            // grid and belt.
            set->show_planets.v(false);
            set->show_groundGrid.v(false);
            set->show_asteroidBelt.v(false);
            ++stage;
            stageFrame = frame;
            return true;
        }
        hiddenAfter = !Shown("Mars");
        gridAfter = grid->sceneObject().activeInHierarchy();
        beltAfter = belt.sceneObject().activeInHierarchy();
        return false;
    });
    ASSERT_TRUE(view && set && grid);
    EXPECT_TRUE(shownAtStart);
    EXPECT_TRUE(orbitAtStart);
    EXPECT_TRUE(gridAtStart);
    EXPECT_TRUE(beltAtStart);
    // The belt's inner edge at 10 scene units per AU, as the planets.
    EXPECT_NEAR(beltRadius / ViewHeliocentric::AU_SIZE, 2.1f, 0.3f);
    EXPECT_TRUE(hiddenAfter);
    EXPECT_FALSE(gridAfter);
    EXPECT_FALSE(beltAfter);
}

TEST_F(ViewJoinsGl, PlanetStructureOpensTheCutAwayInTheBodysPlace)
{
    ViewPlanetStructure* view = nullptr;
    int enabledAt = -1;
    std::string shownModel;
    bool earthHidden = false;
    Run([&](Plat::Scene&, int frame) {
        if (!view) {
            // Waits until some view is current, so that the switch below replaces a view that has
            // already started.
            if (!ViewConstruct::Current.v().get()) return true;
            view = dynamic_cast<ViewPlanetStructure*>(controller->view_planetStructure.get());
            if (!view) return false;
            // The body is chosen before the switch, so the view already knows what to cut open
            // when it becomes current.
            view->SetBodyByName("Earth");
            ViewFrontEnd::SwitchTo(*view);
            return true;
        }
        if (ViewConstruct::Current.v().get() != view) return true;
        if (enabledAt < 0) enabledAt = frame;
        // Current at frame 12, the view is read at frame 15, which leaves time for the cut-away to
        // be made and the ordinary globe to be hidden.
        if (frame < enabledAt + 3) return true;
        SC_PlanetStructure* interior = SC_PlanetStructure::A;
        if (interior && interior->structureBody && interior->structureBody->sceneObject().activeInHierarchy())
            shownModel = interior->structureBody->sceneObject().name;
        // Having no globe model counts as hidden, because either way no whole Earth stands in the
        // cut-away's place.
        earthHidden = !Body("Earth")->ModelSphere || !Body("Earth")->ModelSphere->sceneObject().activeInHierarchy();
        return false;
    });
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(shownModel, "Structure_Earth");
    EXPECT_TRUE(earthHidden);
}

TEST_F(ViewJoinsGl, APickedBodyTurnsTheHeliocentricCameraToIt)
{
    bool picked = false, finding = false, towardMars = false;
    Run([&](Plat::Scene&, int) {
        auto* view = dynamic_cast<ViewHeliocentric*>(controller->view_heliocentric.get());
        // Waits for Mars to be shown as well, so the find has a visible body to aim at.
        if (!view || ViewConstruct::Current.v().get() != view || !Shown("Mars")) return true;
        SearchSceneLink& link = SearchSceneLink::Current();
        link.FindBody(link.BodyFromName("Mars"));
        picked = true;
        // Read in the same frame as the find: the call itself must enable the finder, not a later
        // update.
        const CameraOrbitMotionFinder* finder = view->orbitMotionFinder.get();
        finding = finder && finder->enabled();
        // Compares addresses, so the finder must follow the very transform of the Mars model;
        // another object at the same position would not do.
        towardMars = finder && finder->FindObject.get() == &ViewBodies::ModelTransform(*Control::A->solarSystem->Find("Mars"));
        return false;
    });
    ASSERT_TRUE(picked);
    EXPECT_TRUE(finding);
    EXPECT_TRUE(towardMars);
}

TEST_F(ViewJoinsGl, AViewChooserPictureShowsTheBodysRenderedTexture)
{
    Plat::SceneObject* holder = nullptr;
    bool shown = false;
    Run([&](Plat::Scene& s, int frame) {
        if (!holder) {
            Plat::SceneObject* canvas = s.Find("ControlCanvas");
            // Waits a few frames for the canvas and the picture hook. If either is still missing
            // at frame 5 the run ends, and the null holder makes the test fail below.
            if (!canvas || !ViewSelectPictures()) return frame < 5;
            holder = s.CreateObject("Picture", canvas);
            holder->AddComponent<Plat::RectTransform>()->Set({0.0f, 0.0f}, {0.3f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
            ViewSelectPictures()(*holder, SearchSceneLink::Current().BodyFromName("Mars"), 1.0f);
            return true;
        }
        const Plat::RawImage* raw = holder->GetComponent<Plat::RawImage>();
        shown = raw && raw->enabled() && raw->texture();
        // The texture may come some frames after the hook is called, so this polls until it is
        // there or the frame limit ends the run.
        return !shown;
    });
    ASSERT_NE(holder, nullptr) << "no picture hook";
    EXPECT_TRUE(shown);
}

}  // namespace
