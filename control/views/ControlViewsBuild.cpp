#include "control/views/ControlViewsBuild.h"

#include "control/views/ControlSceneJoin.h"

#include <cstdint>
#include <vector>

#include "control/render/sky/NightskyAtmosphere.h"
#include "control/scene/CameraControl.h"
#include "control/scene/CameraDeviceOrientation.h"
#include "control/scene/CameraOrbitMotion.h"
#include "control/scene/CameraOrbitMotionFinder.h"
#include "control/scene/CometDatesCreator.h"
#include "control/scene/Control.h"
#include "control/scene/SCSolarSystem.h"
#include "control/views/ViewConfig.h"
#include "control/views/ViewHeliocentric.h"
#include "control/views/ViewNightsky.h"
#include "control/views/ViewPlanetList.h"
#include "control/views/ViewPlanetStructure.h"
#include "control/views/ViewPlanetSystem.h"
#include "control/views/ViewScene.h"
#include "control/views/ViewSceneJoins.h"
#include "control/views/ViewStarsNear.h"
#include "control/widgets/kit/ControlUI_Zoombar.h"
#include "orbits/control/CalcOrbital.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Layers.h"
#include "platform/gfx/Light.h"

namespace CaelixControl {

namespace {

constexpr const char* kStartBody = "Earth";

// The scene's own name of the body a start view names (in any letter case);
// an unknown name is logged and gives the default body.
std::string StartBodyName(const std::string& asked)
{
    if (const CalcOrbital* body = ViewBodies::FindNamed(asked)) return body->gameObject().name;
    Plat::Log::Error("Control views: no body [{}] to start the view with; a planet view names a body by its English "
                     "name after a colon, in any letter case (planetSystem:Mars, planetStructure:saturn); "
                     "showing {}",
                     asked, kStartBody);
    return kStartBody;
}

// Switches to the start view once the shell has shown its first view. It
// switches in the updates, as a click does, so that the new view's first
// frame runs every after-updates step with the view already in place.
class ControlViewStart : public Plat::Behaviour {
public:
    std::string viewId;
    std::string bodyName;

protected:
    void Update() override
    {
        if (ViewConstruct::Current.v().get() == nullptr) return;
        enabled(false);
        ViewConstruct* view = Control::GetViewFromID(viewId);
        if (!view) {
            Plat::Log::Error("Control views: no view [{}]", viewId);
            return;
        }
        const bool planetView =
            viewId == ViewPlanetSystem::ID || viewId == ViewPlanetStructure::ID || viewId == ViewPlanetList::ID;
        if (planetView) bodyName = StartBodyName(bodyName);
        if (!bodyName.empty()) {
            view->SetBodyByName(bodyName);
            view->SetListFromBodyName(bodyName);
            // The shell opens the planet list for the planet-system view's
            // body: that body is the one asked for.
            if (viewId == ViewPlanetList::ID)
                if (ViewConstruct* system = Control::GetViewFromID(ViewPlanetSystem::ID)) system->SetBodyByName(bodyName);
        }
        Plat::Log::Info("Control views: start view [{}]", viewId);
        ViewFrontEnd::SwitchTo(*view);
    }
};

Plat::Camera* MakeCamera(Plat::Scene& scene, Plat::SceneObject* parent, const char* name, float depth,
                         std::uint32_t mask, Plat::CameraClearFlags clear, float nearClip, float farClip)
{
    Plat::SceneObject* object = scene.CreateObject(name, parent);
    Plat::Camera* camera = object->AddComponent<Plat::Camera>();
    camera->depth(depth);
    camera->cullingMask = mask;
    camera->clearFlags = clear;
    camera->backgroundColor = Plat::Color{0.01f, 0.01f, 0.03f, 1.0f};
    camera->nearClipPlane(nearClip);
    camera->farClipPlane(farClip);
    camera->fieldOfView(60.0f);
    object->SetActive(false);
    return camera;
}

struct OrbitParts {
    CameraOrbitMotion* orbit;
    CameraOrbitMotionFinder* finder;
};

// The orbit camera's pivot under `parent`: the views place their cameras
// from its rotation, so its own distance range is empty. Its finder turns
// by the smallest turn that brings a target into view from where the
// camera stands (looking straight along the pivot-to-target line would put
// the pivot's body in front of it); the night sky, seen from its centre,
// faces its targets directly.
OrbitParts MakeOrbit(Plat::Scene& scene, Plat::SceneObject* parent,
                     CameraOrbitMotionFinder::RotationType turn = CameraOrbitMotionFinder::RotationType::NearestAvailable)
{
    Plat::SceneObject* pivot = scene.CreateObject("OrbitMotion", parent);
    CameraOrbitMotion* orbit = pivot->AddComponent<CameraOrbitMotion>();
    orbit->ZoomRangeMin = 0.0f;
    orbit->ZoomRangeMax = 0.0f;
    CameraOrbitMotionFinder* finder = pivot->AddComponent<CameraOrbitMotionFinder>();
    finder->OrbitMotion = orbit;
    finder->rotationType = turn;
    finder->enabled(false);
    return {orbit, finder};
}

Plat::SceneObject* ViewObject(Plat::Scene& scene, Plat::SceneObject* root, const char* id)
{
    Plat::SceneObject* object = scene.CreateObject(std::string("View_") + id, root);
    object->SetActive(false);
    return object;
}

template <class V>
V* AddView(Plat::SceneObject& object)
{
    V* view = object.AddComponent<V>();
    view->enabled(false);
    return view;
}

}  // namespace

void SetControlViewsZoombar(Plat::Scene& scene, ControlUI_Zoombar* zoombar)
{
    std::vector<ViewConstruct*> views;
    scene.FindObjectsOfType(views, true);
    for (ViewConstruct* v : views) {
        if (auto* h = dynamic_cast<ViewHeliocentric*>(v)) h->zoombar = zoombar;
        else if (auto* n = dynamic_cast<ViewStarsNear*>(v)) n->zoombar = zoombar;
        else if (auto* s = dynamic_cast<ViewNightsky*>(v)) s->zoombar = zoombar;
        else if (auto* p = dynamic_cast<ViewPlanetSystem*>(v)) p->zoombar = zoombar;
    }
}

bool IsControlViewId(const std::string& id)
{
    const std::string v = id.substr(0, id.find(':'));
    return v == ViewHeliocentric::ID || v == ViewNightsky::ID || v == ViewPlanetSystem::ID ||
           v == ViewPlanetStructure::ID || v == ViewPlanetList::ID || v == ViewStarsNear::ID;
}

bool ControlViewTakesBody(const std::string& viewId)
{
    return viewId == ViewPlanetSystem::ID || viewId == ViewPlanetStructure::ID || viewId == ViewPlanetList::ID;
}

Plat::SceneObject* BuildControlViews(Plat::Scene& scene, const std::string& startView)
{
    Control* hub = Control::A;
    if (!hub || !hub->camera) {
        Plat::Log::Error("Control views: the scene has no hub");
        return nullptr;
    }
    ControlLayers::Ensure();
    CameraControl& cameras = *hub->camera;
    const int kDefault = Plat::Layers::kDefault;
    using Plat::Layers;
    // The base cameras, drawn back to front: the sky, the stars, the solar
    // system (the body sketch draws on the default layer), the planet
    // system, the close body and the observer's grids.
    Plat::SceneObject* camerasRoot = scene.CreateObject("Cameras", &hub->gameObject());
    cameras.Camera_Skybox = MakeCamera(scene, camerasRoot, "Camera_Skybox", 0.0f, Layers::Bit(ControlLayers::Skybox()),
                                       Plat::CameraClearFlags::SolidColor, 0.1f, 100.0f);
    cameras.Camera_Stars = MakeCamera(scene, camerasRoot, "Camera_Stars", 1.0f, Layers::Bit(ControlLayers::Stars()),
                                      Plat::CameraClearFlags::Depth, 0.0001f, 1000.0f);
    // The scene's own solar-system camera, when it has one, becomes the
    // views' one: the bodies, orbit lines and overlays made with the scene
    // are pinned to it.
    if (Plat::Camera* own = cameras.Camera_SolarSystem.get()) {
        own->depth(2.0f);
        own->cullingMask = Layers::Bit(ControlLayers::SolarSystem()) | Layers::Bit(kDefault);
        own->clearFlags = Plat::CameraClearFlags::Depth;
        own->nearClipPlane(0.1f);
        own->farClipPlane(200000.0f);
        own->fieldOfView(60.0f);
        own->gameObject().SetActive(false);
    } else {
        cameras.Camera_SolarSystem =
            MakeCamera(scene, camerasRoot, "Camera_SolarSystem", 2.0f,
                       Layers::Bit(ControlLayers::SolarSystem()) | Layers::Bit(kDefault),
                       Plat::CameraClearFlags::Depth, 0.1f, 200000.0f);
    }
    cameras.Camera_PlanetSystem =
        MakeCamera(scene, camerasRoot, "Camera_PlanetSystem", 3.0f, Layers::Bit(ControlLayers::PlanetSystem()),
                   Plat::CameraClearFlags::Depth, 0.01f, 100000.0f);
    cameras.Camera_Body = MakeCamera(scene, camerasRoot, "Camera_Body", 4.0f, Layers::Bit(ControlLayers::Body()),
                                     Plat::CameraClearFlags::Depth, 0.001f, 1000.0f);
    cameras.Camera_Observer = MakeCamera(scene, camerasRoot, "Camera_Observer", 5.0f,
                                         Layers::Bit(ControlLayers::Observer()), Plat::CameraClearFlags::Depth, 0.01f,
                                         1000.0f);
    cameras.CamerasBase = {cameras.Camera_Skybox,       cameras.Camera_Stars, cameras.Camera_SolarSystem,
                           cameras.Camera_PlanetSystem, cameras.Camera_Body,  cameras.Camera_Observer};

    Plat::SceneObject* root = scene.CreateObject("Views");

    {
        Plat::SceneObject* o = ViewObject(scene, root, ViewHeliocentric::ID);
        const OrbitParts parts = MakeOrbit(scene, o);
        parts.orbit->SetRotation(38.0f, 36.0f, 0.0f, true);
        parts.orbit->SetZoom(ViewHeliocentric::SOLARCAMERA_ZOOM_INNER, true);
        ViewHeliocentric* v = AddView<ViewHeliocentric>(*o);
        v->orbitMotion = parts.orbit;
        v->orbitMotionFinder = parts.finder;
    }
    {
        Plat::SceneObject* o = ViewObject(scene, root, ViewNightsky::ID);
        Plat::SceneObject* geo = scene.CreateObject("ObserverGeo", o);
        Plat::SceneObject* topo = scene.CreateObject("ObserverTopoRotation", geo);
        Plat::SceneObject* eye = scene.CreateObject("ObserverTopoRotationAndOffset", topo);
        const OrbitParts parts = MakeOrbit(scene, eye, CameraOrbitMotionFinder::RotationType::Direct);
        parts.orbit->CameraFOVBasedRotation = cameras.Camera_Observer;
        // The device drives the camera only while the settings switch it on.
        CameraDeviceOrientation* device = parts.orbit->gameObject().AddComponent<CameraDeviceOrientation>();
        device->orbitMotion = parts.orbit;
        device->enabled(false);
        ViewNightsky* v = AddView<ViewNightsky>(*o);
        v->observerGeo = &geo->transform();
        v->observerTopoRotation = &topo->transform();
        v->observerTopoRotationAndOffset = &eye->transform();
        v->orbitMotion = parts.orbit;
        v->orbitMotionFinder = parts.finder;
        v->deviceOrientation = device;
        parts.finder->ground = &topo->transform();
        Plat::Light* sunLight = scene.CreateObject("DirectionalLight", o)->AddComponent<Plat::Light>();
        sunLight->type = Plat::LightType::Directional;
        // The planets in the sky keep the Sun's own light (each lit from
        // where the Sun is for it), not this one on top of it.
        sunLight->cullingMask = Layers::kEverything & ~Layers::Bit(ControlLayers::SolarSystem());
        v->directionalLight = sunLight;
        Plat::Light* skyLight = scene.CreateObject("SkyboxLight", eye)->AddComponent<Plat::Light>();
        skyLight->type = Plat::LightType::Directional;
        skyLight->cullingMask = Layers::Bit(ControlLayers::Skybox());
        v->skyboxLight = skyLight;
        // The ground and the day sky, switched with "Ground and atmosphere".
        Plat::SceneObject* air = scene.CreateObject("NightskyAtmosphere", o);
        NightskyAtmosphere* atmosphere = air->AddComponent<NightskyAtmosphere>();
        atmosphere->observer = &eye->transform();
        atmosphere->skyCamera = cameras.Camera_Skybox;
        atmosphere->groundLayer = ControlLayers::Observer();
        v->skyboxBlackOverlay = air;
        v->gridEcliptic = scene.CreateObject("GridEcliptic", o)->AddComponent<NightskyGrid>();
        v->gridEquatorial = scene.CreateObject("GridEquatorial", o)->AddComponent<NightskyGrid>();
        v->gridAzimutal = scene.CreateObject("GridAzimutal", o)->AddComponent<NightskyGrid>();
        parts.orbit->SetZoom(v->ZoomFromFOV(60.0f), true);
        // A wheel step widens or narrows the field of view by the factor a
        // step changes the other views' distances by (about 11 degrees here,
        // six steps across the range), not by the default 1.2 degrees.
        parts.orbit->UpdateZoomStepFromDistanceRange(v->ZoomFOV0, v->ZoomFOV1, ViewConfig::kWheelSpeed);
    }
    // The planet views light their body and its moons (on the planet-system
    // and close-body layers) with a light of their own from the Sun's
    // direction; the scene's Sun light stays off those layers and off the
    // body pictures' (whose stage has its light too), so that nothing there
    // is lit twice (the lit sides burnt to white).
    const std::uint32_t ownLightLayers = Layers::Bit(ControlLayers::PlanetSystem()) | Layers::Bit(ControlLayers::Body());
    if (SCSolarSystem* solar = hub->solarSystem.get())
        if (Plat::Light* sun = solar->SunLight.get())
            sun->cullingMask &= ~(ownLightLayers | Layers::Bit(ControlLayers::Selection()));
    auto planetView = [&](auto* view, Plat::SceneObject* o) {
        const OrbitParts parts = MakeOrbit(scene, o);
        parts.orbit->SetZoom(0.5f, true);
        view->orbitMotion = parts.orbit;
        view->orbitMotionFinder = parts.finder;
        Plat::Light* l = scene.CreateObject("SunLight", o)->AddComponent<Plat::Light>();
        l->type = Plat::LightType::Directional;
        l->cullingMask = ownLightLayers;
        view->light = l;
    };
    {
        Plat::SceneObject* o = ViewObject(scene, root, ViewPlanetSystem::ID);
        planetView(AddView<ViewPlanetSystem>(*o), o);
    }
    {
        Plat::SceneObject* o = ViewObject(scene, root, ViewPlanetStructure::ID);
        ViewPlanetStructure* v = AddView<ViewPlanetStructure>(*o);
        planetView(v, o);
        Plat::SceneObject* back = scene.CreateObject("BackLight", o);
        Plat::Light* l = back->AddComponent<Plat::Light>();
        l->type = Plat::LightType::Directional;
        l->cullingMask = ownLightLayers;
        back->SetActive(false);
        v->lightBack = l;
    }
    {
        Plat::SceneObject* o = ViewObject(scene, root, ViewPlanetList::ID);
        ViewPlanetList* v = AddView<ViewPlanetList>(*o);
        Plat::Camera* c = MakeCamera(scene, o, "PlanetListCamera", 6.0f, Layers::Bit(ControlLayers::Selection()),
                                     Plat::CameraClearFlags::Depth, 0.1f, 1000.0f);
        // A narrow view keeps the balls round out to the grid's corners.
        c->fieldOfView(ViewPlanetList::kCameraFieldOfView);
        c->gameObject().SetActive(true);
        v->camera = c;
        Plat::Light* l = scene.CreateObject("PlanetListLight", o)->AddComponent<Plat::Light>();
        l->type = Plat::LightType::Directional;
        l->cullingMask = Layers::Bit(ControlLayers::Selection());
        v->light = l;
    }
    {
        Plat::SceneObject* o = ViewObject(scene, root, ViewStarsNear::ID);
        const OrbitParts parts = MakeOrbit(scene, o);
        parts.orbit->SetRotation(38.0f, 36.0f, 0.0f, true);
        ViewStarsNear* v = AddView<ViewStarsNear>(*o);
        v->orbitMotion = parts.orbit;
        v->orbitMotionFinder = parts.finder;
    }

    // The comets' notable dates (their histories and the perihelia nearest
    // today), which the comet-dates screen lists.
    if (SCSolarSystem* solar = hub->solarSystem.get()) CometDatesCreator(*solar).CreateDates();

    if (ControlUI_Zoombar* bar = scene.FindObjectOfType<ControlUI_Zoombar>(true)) SetControlViewsZoombar(scene, bar);
    JoinControlViewsToScene(scene);
    JoinControlSceneParts(scene);

    if (!startView.empty()) {
        ControlViewStart* start = root->AddComponent<ControlViewStart>();
        const std::size_t colon = startView.find(':');
        start->viewId = startView.substr(0, colon);
        if (colon != std::string::npos) start->bodyName = startView.substr(colon + 1);
        else if (start->viewId == ViewPlanetSystem::ID || start->viewId == ViewPlanetStructure::ID ||
                 start->viewId == ViewPlanetList::ID)
            start->bodyName = kStartBody;
    }
    return root;
}

}  // namespace CaelixControl
