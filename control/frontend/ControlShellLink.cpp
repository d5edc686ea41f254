/*
 * Gives the default answers of the link by forwarding to the current view, the hub and the solar
 * system found at the time of each call. No result is cached, so views and bodies may come and go
 * between calls. Where a camera, list or body is missing, the methods that look for it return an
 * empty result or do nothing, and callers test for that instead of checking the scene themselves.
 */
#include "control/frontend/ControlShellLink.h"

#include "control/scene/CameraOrbitMotion.h"
#include "control/scene/Control.h"
#include "control/scene/SCSolarSystem.h"
#include "control/scene/ViewConstruct.h"
#include "control/views/ViewPlanetStructure.h"
#include "control/views/ViewScene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"

namespace CaelixControl {

// The views carry out what the machine hands them (a plain view ignores it).
ViewConstruct* ControlShellLink::CurrentView() { return ViewConstruct::Current.v().get(); }

void ControlShellLink::EnableView(ViewConstruct& view) { view.Enable(); }

bool ControlShellLink::IsViewActiveAndEnabled(ViewConstruct& view) { return view.isActiveAndEnabled(); }

// The returned flag goes into ControlUI's camera preparation, where a raised flag starts a new
// zoom and rotation.
bool ControlShellLink::SetPlanetViewBody(ViewConstruct& view, const std::string& name) { return view.SetBodyByName(name); }
std::string ControlShellLink::PlanetViewBody(ViewConstruct& view) { return view.BodyName(); }
void ControlShellLink::ApplyPlanetCamera(ViewConstruct& view, const PlanetCameraPrep& p)
{
    // The values are passed by position and the enums as plain integers, so the order of the
    // fields and of the enumerators must match what the view expects.
    view.SetPlanetCameraAction({static_cast<int>(p.cameraActionZoom), static_cast<int>(p.cameraActionZoomMotion),
                                p.cameraActionRotate, p.cameraActionRotateMotion, p.raiseBodyUpdated});
}
void ControlShellLink::ApplyHeliocentricCamera(ViewConstruct& view, const HeliocentricCameraPrep& p)
{
    view.SetCameraAction(static_cast<int>(p.cameraAction), static_cast<int>(p.cameraActionMotion));
}
void ControlShellLink::ApplyNightskyCamera(ViewConstruct& view, const NightskyCameraPrep& p)
{
    view.SetCameraAction(static_cast<int>(p.cameraAction), static_cast<int>(p.cameraActionMotion));
}
std::optional<ControlShellLink::HeliocentricZoom> ControlShellLink::GetHeliocentricZoom(ViewConstruct& view)
{
    // Both the camera and the limits are needed; with either missing the result is nullopt, which
    // PrepareHeliocentricCamera treats like a camera coming from outside.
    const CameraOrbitMotion* orbit = view.OrbitCamera();
    const auto limits = view.HandOverZoomLimits();
    if (!orbit || !limits) return std::nullopt;
    return HeliocentricZoom{orbit->Zoom, limits->fromOuter, limits->fromInner};
}
void ControlShellLink::SetOrbitZoomFinal(ViewConstruct& view, float zoomFinal)
{
    // Writes only ZoomFinal and leaves the present Zoom as it is, unlike SetOrbitCamera.
    if (CameraOrbitMotion* orbit = view.OrbitCamera()) orbit->ZoomFinal = zoomFinal;
}
void ControlShellLink::SetPlanetListFromBody(const std::string& bodyName)
{
    if (ViewConstruct* list = Control::GetViewFromID("planetList")) list->SetListFromBodyName(bodyName);
}
ControlShellLink::PlanetListChoice ControlShellLink::PlanetListBody()
{
    ViewConstruct* list = Control::GetViewFromID("planetList");
    // Without a list the choice has an empty body name and the Default face. With one, the face is
    // Default too, so only an override can ask for another.
    return list ? PlanetListChoice{list->BodyName(), PlanetMenuType::Default} : PlanetListChoice{};
}
std::optional<ControlShellLink::OrbitCameraState> ControlShellLink::GetOrbitCamera(ViewConstruct& view)
{
    const CameraOrbitMotion* orbit = view.OrbitCamera();
    if (!orbit) return std::nullopt;
    return OrbitCameraState{orbit->Rotation.x, orbit->Rotation.y, orbit->Zoom};
}
void ControlShellLink::SetOrbitCamera(ViewConstruct& view, const OrbitCameraState& state)
{
    CameraOrbitMotion* orbit = view.OrbitCamera();
    if (!orbit) return;
    // Rotation and zoom are set first and Stop comes last, so that it acts on the camera in its
    // restored position.
    orbit->SetRotation(state.rotationX, state.rotationY, 0.0f, true);
    orbit->SetZoom(state.zoom, true);
    orbit->Stop(false);
}

namespace {
CalcOrbital* FindBody(const std::string& name)
{
    // An empty name, a missing hub, a missing solar system and an unknown name all give null, so
    // callers can't tell these cases apart.
    if (name.empty() || !Control::A) return nullptr;
    SCSolarSystem* solar = Control::A->solarSystem.get();
    return solar ? solar->Find(name) : nullptr;
}
}  // namespace

bool ControlShellLink::HasBody(const std::string& bodyName) { return FindBody(bodyName) != nullptr; }

std::string ControlShellLink::PlanetOfBody(const std::string& bodyName)
{
    // Looks one level up: a moon Io under an object Jupiter gives "Jupiter", while Jupiter, whose
    // parent carries no CalcOrbital, gives "Jupiter" itself. An unknown body gives an empty
    // string.
    CalcOrbital* body = FindBody(bodyName);
    if (!body) return {};
    // A moon sits under its planet's object; anything else is its own planet.
    Plat::SceneObject* parent = body->sceneObject().parent();
    if (parent && parent->GetComponent<CalcOrbital>()) return parent->name;
    return body->sceneObject().name;
}

// The load is asynchronous, so this returns while the present scene still exists.
void ControlShellLink::LoadStartScene() { Plat::SceneManager::LoadSceneAsync("SceneSKV3Preloader"); }

// The interior scene and the body selection, as the views reach them.
bool ControlShellLink::HasInterior(const std::string& bodyName)
{
    // The function may be unset, and calling an empty std::function throws, so it is tested first;
    // unset counts as no interior.
    const auto& has = ViewPlanetStructure::Interior().hasBody;
    return has && has(bodyName);
}
std::optional<ControlShellLink::SelectedBody> ControlShellLink::GetSelectedBody()
{
    const auto& selected = ViewSceneParts::Get().selectedBody;
    // An unset selection function and an empty selection both end as nullopt.
    CalcOrbital* body = selected ? selected() : nullptr;
    if (!body) return std::nullopt;
    return SelectedBody{body->sceneObject().name, ViewBodies::Kind(*body) == BodyKind::Comet};
}

}  // namespace CaelixControl
