/*
 * Fills the hook tables that the views, the option sets and the front end call, with lambdas that
 * reach the belts, the sun flare, the body selection, the interior cut-away and the ground grid.
 * The lambdas find their object again when called, through Control::A, SC_PlanetStructure::A or a
 * Ref, so a call made while the object is absent does nothing or returns a null, false or zero
 * result. JoinControlViewsToScene installs the drawing and interior hooks, then finds the grid and
 * gives it a follower, and last walks the views of the scene to connect each option set. The views
 * must exist by then, because only those found in that walk are connected.
 */
#include "control/views/ViewSceneJoins.h"

#include <vector>

#include "control/render/interior/SC_PlanetStructure.h"
#include "control/render/overlays/GroundGrid.h"
#include "control/render/solar/AsteroidBelt.h"
#include "control/render/solar/SCSolarSystemSelection.h"
#include "control/render/solar/SunFlare.h"
#include "control/scene/CameraControl.h"
#include "control/scene/Control.h"
#include "control/scene/OrbitalLine.h"
#include "control/scene/SCSolarSystem.h"
#include "control/scene/SolarBody.h"
#include "control/viewoptions/OptionsScene.h"
#include "control/viewoptions/ViewOptionSets.h"
#include "control/views/ViewHeliocentric.h"
#include "control/views/ViewNightsky.h"
#include "control/views/ViewPlanetStructure.h"
#include "control/views/ViewPlanetSystem.h"
#include "control/views/ViewStarsNear.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/gfx/Camera.h"

namespace CaelixControl {

namespace {

// Null while there is no Control or no solar system, so every user has to test the result.
SCSolarSystem* Root() { return Control::A ? Control::A->solarSystem.get() : nullptr; }

template <class F>
void EachBelt(F&& f)
{
    // Each belt is tested by itself, so one missing belt does not keep the other from being
    // handled. The callable may run twice and is therefore not forwarded.
    if (SCSolarSystem* root = Root()) {
        if (SCSolarSystemAsteroidBeltComposite* b = root->asteroidBelt.get()) f(*b);
        if (SCSolarSystemAsteroidBeltComposite* b = root->kuiperBelt.get()) f(*b);
    }
}

SCSolarSystemSelection* Selection()
{
    SCSolarSystem* root = Root();
    return root ? root->Selection.get() : nullptr;
}

// ---- the solar system's drawing: belts, flare, body selection ----

void JoinSolarDrawing()
{
    // The belts are made in AU; the views place the bodies at 10 scene
    // units per AU.
    EachBelt([](SCSolarSystemAsteroidBeltComposite& b) {
        // This runs once, at the join, so only the belts that exist now get the scale. The hooks
        // below look the belts up again on every call.
        b.transform().localScale(Plat::Vector3::one * kViewBeltsScale);
    });
    ViewConstruct::ResetHookSet& reset = ViewConstruct::ResetHooks();
    // The reset state of the belts is hidden; a view that wants them turns them on through
    // beltsActive.
    reset.belts = [] { EachBelt([](SCSolarSystemAsteroidBeltComposite& b) { b.SetActive(false); }); };
    // Unlike the belts, the flare comes out of a reset switched on, with its default values.
    reset.sunFlare = [] {
        SCSolarSystem* root = Root();
        if (SunFlare* flare = root ? root->sunFlare.get() : nullptr) {
            flare->SetDefaults();
            flare->gameObject().SetActive(true);
        }
    };
    // Takes the selection back to the solar-system camera after a view has pointed it elsewhere
    // through bodySelectionCamera. Without Control or its camera the old camera stays, but the
    // defaults are still cleared.
    reset.bodySelection = [] {
        SCSolarSystemSelection* s = Selection();
        if (!s) return;
        if (Control::A && Control::A->camera) s->camera = Control::A->camera->Camera_SolarSystem;
        s->ClearDefaults();
    };

    ViewSceneParts& parts = ViewSceneParts::Get();
    parts.beltsActive = [](bool on) { EachBelt([on](SCSolarSystemAsteroidBeltComposite& b) { b.SetActive(on); }); };
    parts.beltsScale = [](float v) { EachBelt([v](SCSolarSystemAsteroidBeltComposite& b) { b.SetScale(v); }); };
    // Converts the radius from AU to scene units: an inner radius of 30 gives 300. Zero stands for
    // a missing belt.
    parts.kuiperInnerRadius = [] {
        SCSolarSystem* root = Root();
        const SCSolarSystemAsteroidBeltComposite* k = root ? root->kuiperBelt.get() : nullptr;
        return k ? k->InnerRadius * kViewBeltsScale : 0.0f;
    };
    parts.kuiperOpacity = [](float o) {
        SCSolarSystem* root = Root();
        if (SCSolarSystemAsteroidBeltComposite* k = root ? root->kuiperBelt.get() : nullptr) k->SetOpacity(o);
    };
    parts.sunFlareActive = [](bool on) {
        SCSolarSystem* root = Root();
        if (SunFlare* flare = root ? root->sunFlare.get() : nullptr) flare->gameObject().SetActive(on);
    };
    // The flare's present Flare is handed back in, so the caller has to supply only the size.
    parts.sunFlareSize = [](float size) {
        SCSolarSystem* root = Root();
        if (SunFlare* flare = root ? root->sunFlare.get() : nullptr) flare->SetFlare(flare->Flare.get(), size);
    };
    parts.bodySelectable = [](bool on) {
        if (SCSolarSystemSelection* s = Selection()) s->selectable = on;
    };
    parts.bodySelectionCamera = [](Plat::Camera* camera) {
        if (SCSolarSystemSelection* s = Selection()) s->camera = camera;
    };
    // Null when there is no selection, when no body is selected, or when the selected body has no
    // Calc.
    parts.selectedBody = []() -> CalcOrbital* {
        SCSolarSystemSelection* s = Selection();
        SolarBody* body = s ? s->bodySel.v().get() : nullptr;
        return body ? body->Calc.get() : nullptr;
    };
    // The owner's earlier handler is removed first, so a view that subscribes twice is still
    // called once per change. The owner pointer is the key for removal, so the same pointer has to
    // be passed to removeSelectedBodyChange. Without a selection the handler is dropped, not kept
    // for later.
    parts.addSelectedBodyChange = [](const void* owner, std::function<void()> f) {
        if (SCSolarSystemSelection* s = Selection()) {
            s->bodySel.change.RemoveOwner(owner);
            s->bodySel.change += {owner, std::move(f)};
        }
    };
    parts.removeSelectedBodyChange = [](const void* owner) {
        if (SCSolarSystemSelection* s = Selection()) s->bodySel.change.RemoveOwner(owner);
    };
    // The display switches of the belts and the body selection.
    OptionsSceneLinks& links = OptionsSceneLinks::A();
    // These two lines take what the parts hold at this moment, so they must come after the
    // assignments above.
    links.belts = parts.beltsActive;
    links.bodiesSelectable = parts.bodySelectable;
    // The orbit lines fade with their orbit's size on the screen.
    parts.orbitLineOpacity = [](CalcOrbital& c, float o) {
        // The SolarBody is looked up on the same scene object as the CalcOrbital. A body whose
        // Orbit is not an OrbitalLine is passed over by the cast.
        SolarBody* body = c.GetComponent<SolarBody>();
        if (auto* line = body ? dynamic_cast<OrbitalLine*>(body->Orbit.get()) : nullptr) line->SetOpacity(o);
    };
}

// ---- the interior cut-away of the planet-structure view ----

void JoinInterior()
{
    ViewPlanetStructure::InteriorHooks& hooks = ViewPlanetStructure::Interior();
    // The cut-away is matched by the name of the body's scene object, so renaming that object
    // breaks the link. Null means that there is no structure in the scene or that it returned none
    // for this name.
    hooks.setBody = [](CalcOrbital& c) -> Plat::Transform* {
        SC_PlanetStructure* s = SC_PlanetStructure::A;
        return s ? s->SetBodyByName(c.gameObject().name) : nullptr;
    };
    // Does nothing until the structure holds a body, so setBody has to come first.
    hooks.openBodyTween = [](bool open, bool tween) {
        SC_PlanetStructure* s = SC_PlanetStructure::A;
        if (SC_PlanetStructure_Body* b = s ? s->structureBody.get() : nullptr) b->OpenBodyTween(open, tween);
    };
    hooks.clearBody = [] {
        if (SC_PlanetStructure* s = SC_PlanetStructure::A) s->ClearBody();
    };
    hooks.hasBody = [](const std::string& name) {
        const SC_PlanetStructure* s = SC_PlanetStructure::A;
        return s && s->HasBody(std::string_view(name));
    };
}

// ---- the ground grid ----

// The grid follows the current view: off for a view that does not show it
// (its switch turns it on again), pinned to the camera that draws that
// view's plane.
class ViewGroundGridFollower : public Plat::Behaviour {
public:
    // Assigned only after AddComponent has returned, so code here must accept an empty grid; Awake
    // does not touch it.
    Plat::Ref<GroundGrid> grid;

    // Runs on each change of the current view. The grid is switched off before any early return,
    // so it stays hidden even when no camera or no view is found.
    void Follow()
    {
        GroundGrid* g = grid.get();
        if (!g) return;
        g->gameObject().SetActive(false);
        CameraControl* cameras = Control::A ? Control::A->camera.get() : nullptr;
        ViewConstruct* view = ViewConstruct::Current.v().get();
        if (!cameras || !view) return;
        Plat::Camera* camera = nullptr;
        int layer = -1;
        // The second cast keeps the planet-structure view out of this branch. ViewNightsky matches
        // neither branch and keeps a null camera and layer -1, so the grid's camera and layer stay
        // as they were while the resets below still apply.
        if (dynamic_cast<ViewPlanetSystem*>(view) && !dynamic_cast<ViewPlanetStructure*>(view)) {
            camera = cameras->Camera_PlanetSystem.get();
            layer = ControlLayers::PlanetSystem();
        } else if (dynamic_cast<ViewHeliocentric*>(view) || dynamic_cast<ViewStarsNear*>(view)) {
            camera = cameras->Camera_SolarSystem.get();
            layer = ControlLayers::SolarSystem();
        }
        if (camera) g->camera(camera);
        if (layer >= 0) g->gameObject().layer(layer);
        g->gameObject().transform().position(Plat::Vector3::zero);
        // What the view before set (centre, scale, fade) is its own.
        g->center.reset();
        // A view that needs other values writes them itself afterwards, as ViewStarsNear does with
        // centre and scale in UpdateView.
        g->SetBaseScaleMultiply(1.0f);
        g->SetOpacity(1.0f);
    }

    // Views without a grid of their own (the planet structure, the planet
    // list) keep it off whatever the view before them left.
    static bool ShowsGrid(const ViewConstruct* view)
    {
        // A null view fails every cast, so without a current view the answer is false.
        // ViewNightsky counts as showing the grid although Follow picks no camera for it.
        return dynamic_cast<const ViewHeliocentric*>(view) || dynamic_cast<const ViewStarsNear*>(view) ||
               dynamic_cast<const ViewNightsky*>(view) ||
               (dynamic_cast<const ViewPlanetSystem*>(view) && !dynamic_cast<const ViewPlanetStructure*>(view));
    }

protected:
    void Awake() override { ViewConstruct::Current.change += {this, &ViewGroundGridFollower::Follow}; }
    // Follow acts only at a change of view; this check each frame also catches a switch that turns
    // the grid on later, during a view that shows none.
    void LateUpdate() override
    {
        GroundGrid* g = grid.get();
        if (g && g->gameObject().activeSelf() && !ShowsGrid(ViewConstruct::Current.v().get()))
            g->gameObject().SetActive(false);
    }
    // Owner and method must match those given in Awake, or the change would go on calling a
    // destroyed follower.
    void OnDestroy() override { ViewConstruct::Current.change -= {this, &ViewGroundGridFollower::Follow}; }
};

// ---- the views' display switches ----

template <class Set>
Set* SetBeside(ViewConstruct& view)
{
    // A set already on the view's object keeps its values; only one added here is reset to
    // defaults. That reset runs before the caller fills in set->view.
    Set* set = view.gameObject().GetComponent<Set>();
    if (!set) {
        set = view.gameObject().AddComponent<Set>();
        set->ResetDefaults();
    }
    return set;
}

template <class Set>
void AttachSet(ViewOptions& hooks, Set* set)
{
    // The hooks hold a Ref, not the bare pointer, so a view that outlives its option set calls
    // hooks that do nothing.
    const Plat::Ref<Set> ref(set);
    hooks.removeListeners = [ref] {
        if (Set* s = ref.get()) s->RemoveListeners();
    };
    hooks.addListeners = [ref] {
        if (Set* s = ref.get()) s->AddListeners();
    };
    hooks.updateValues = [ref] {
        if (Set* s = ref.get()) s->UpdateValues();
    };
}

std::function<void(bool)> GridSwitch(const Plat::Ref<Plat::SceneObject>& grid)
{
    // The Ref is captured by value. With no grid in the scene the switch still exists and does
    // nothing, so the option set needs no special case.
    return [grid](bool on) {
        if (Plat::SceneObject* g = grid.get()) g->SetActive(on);
    };
}

std::function<void(bool)> CaptionSwitch(ViewScreenTopics& topics)
{
    // Holds a reference to a member of the view, so the switch may be called only while that view
    // exists. Switching on does nothing here, because the view writes its caption itself, as in
    // ViewStarsNear::UpdateView.
    return [&topics](bool on) {
        if (!on) topics.Clear();
    };
}

void JoinOptions(Plat::Scene& scene, Plat::SceneObject* grid)
{
    std::vector<ViewConstruct*> views;
    scene.FindObjectsOfType(views, true);
    for (ViewConstruct* v : views) {
        // The four casts decide which option set a view gets. A view that matches none of them,
        // the planet structure among them, is left without a set and without the grid.
        if (auto* h = dynamic_cast<ViewHeliocentric*>(v)) {
            h->groundGrid = grid;
            auto* set = SetBeside<Options_View_Heliocentric>(*h);
            const Plat::Ref<ViewHeliocentric> ref(h);
            set->view.bodySizesLarge = [ref](float t) {
                if (ViewHeliocentric* view = ref.get()) view->bodySizesLarge.Set(t, true);
            };
            set->view.groundGrid = GridSwitch(h->groundGrid);
            set->view.screenTopics = CaptionSwitch(h->screenTopics);
            AttachSet(h->options, set);
            const Plat::Ref<Options_View_Heliocentric> sref(set);
            // The front end has one slot for this, filled again by each heliocentric view in the
            // loop, so the last one found answers. It reads as false once the option set is gone.
            ViewFrontEnd::Get().heliocentricSizesLarge = [sref] {
                Options_View_Heliocentric* s = sref.get();
                return s && s->sizes_large.v();
            };
            ViewFrontEnd::Get().setHeliocentricSizesLarge = [sref](bool on) {
                if (Options_View_Heliocentric* s = sref.get()) s->sizes_large.v(on);
            };
        } else if (auto* n = dynamic_cast<ViewNightsky*>(v)) {
            auto* set = SetBeside<Options_View_Nightsky>(*n);
            const Plat::Ref<ViewNightsky> ref(n);
            // Asked at call time, because the view's body can change. Null when the view has no
            // body or the body's object carries no SolarBody.
            set->view.body = [ref]() -> SolarBody* {
                ViewNightsky* view = ref.get();
                CalcOrbital* c = view ? view->body.get() : nullptr;
                return c ? c->GetComponent<SolarBody>() : nullptr;
            };
            // These four are assigned once, here, so the view must have them before the joins run.
            set->view.deviceOrientation = n->deviceOrientation;
            set->view.gridAzimutal = n->gridAzimutal;
            set->view.gridEquatorial = n->gridEquatorial;
            set->view.gridEcliptic = n->gridEcliptic;
            // Ground, black overlay and skybox type change together: on gives both objects and the
            // Atmosphere sky, off hides both and returns to DefaultStars. The ground is the view's
            // own groundGrid; the shared grid is not assigned to this view.
            set->view.groundAndAtmosphere = [ref](bool on) {
                ViewNightsky* view = ref.get();
                if (!view) return;
                if (Plat::SceneObject* g = view->groundGrid.get()) g->SetActive(on);
                if (Plat::SceneObject* o = view->skyboxBlackOverlay.get()) o->SetActive(on);
                view->SetSkyboxType(on ? ViewNightsky::SkyboxType::Atmosphere : ViewNightsky::SkyboxType::DefaultStars);
            };
            set->view.screenTopics = CaptionSwitch(n->screenTopics);
            AttachSet(n->options, set);
            const Plat::Ref<Options_View_Nightsky> sref(set);
            ViewFrontEnd::Get().disableDeviceOrientationOption = [sref] {
                if (Options_View_Nightsky* s = sref.get()) s->orientation_device.v(false);
            };
        } else if (auto* p = dynamic_cast<ViewPlanetSystem*>(v); p && !dynamic_cast<ViewPlanetStructure*>(v)) {
            p->groundGrid = grid;
            auto* set = SetBeside<Options_View_PlanetSystem>(*p);
            const Plat::Ref<ViewPlanetSystem> ref(p);
            set->view.planet = [ref]() -> SolarBody* {
                ViewPlanetSystem* view = ref.get();
                CalcOrbital* c = view ? view->planet.v().get() : nullptr;
                return c ? c->GetComponent<SolarBody>() : nullptr;
            };
            set->view.moonSizesLarge = [ref](float t) {
                if (ViewPlanetSystem* view = ref.get()) view->moonSizesLarge.Set(t, true);
            };
            set->view.groundGrid = GridSwitch(p->groundGrid);
            AttachSet(p->options, set);
        } else if (auto* s = dynamic_cast<ViewStarsNear*>(v)) {
            s->groundGrid = grid;
            auto* set = SetBeside<Options_View_StarsNear>(*s);
            const Plat::Ref<ViewStarsNear> ref(s);
            // Goes through the view's method instead of its two fields, because that also switches
            // the lines and asks for an update.
            set->view.constellationLinesOverride = [ref](bool global, bool local) {
                if (ViewStarsNear* view = ref.get()) view->ShowConstellationLinesOverride(global, local);
            };
            set->view.groundGrid = GridSwitch(s->groundGrid);
            set->view.screenTopics = CaptionSwitch(s->screenTopics);
            AttachSet(s->options, set);
        }
    }
}

}  // namespace

void JoinControlViewsToScene(Plat::Scene& scene)
{
    JoinSolarDrawing();
    JoinInterior();
    GroundGrid* grid = scene.FindObjectOfType<GroundGrid>(true);
    if (grid) {
        // The follower reacts to the next change of view, so the grid is hidden here for the time
        // until then.
        grid->gameObject().SetActive(false);
        scene.CreateObject("GroundGridFollower")->AddComponent<ViewGroundGridFollower>()->grid = grid;
    }
    // Runs with a null grid too, so the views get their option sets in a scene that has no ground
    // grid.
    JoinOptions(scene, grid ? &grid->gameObject() : nullptr);
}

}  // namespace CaelixControl
