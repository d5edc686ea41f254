#include "control/frontend/ControlShellLink.h"

#include "control/scene/Control.h"
#include "control/scene/SCSolarSystem.h"
#include "control/scene/ViewConstruct.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"

namespace CaelixControl {

ViewConstruct* ControlShellLink::CurrentView() { return current_.v().get(); }

void ControlShellLink::EnableView(ViewConstruct& view)
{
    ViewConstruct* previous = current_.v().get();
    view.sceneObject().SetActive(true);
    view.enabled(true);
    if (previous == &view) return;
    current_.v(Plat::Ref<ViewConstruct>(&view));
    if (previous) previous->Disable();
    ViewConstruct::ResetDefaults();
}

bool ControlShellLink::IsViewActiveAndEnabled(ViewConstruct& view) { return view.isActiveAndEnabled(); }

bool ControlShellLink::SetPlanetViewBody(ViewConstruct&, const std::string&) { return false; }
std::string ControlShellLink::PlanetViewBody(ViewConstruct&) { return {}; }
void ControlShellLink::ApplyPlanetCamera(ViewConstruct&, const PlanetCameraPrep&) {}
void ControlShellLink::ApplyHeliocentricCamera(ViewConstruct&, const HeliocentricCameraPrep&) {}
void ControlShellLink::ApplyNightskyCamera(ViewConstruct&, const NightskyCameraPrep&) {}
std::optional<ControlShellLink::HeliocentricZoom> ControlShellLink::GetHeliocentricZoom(ViewConstruct&)
{
    return std::nullopt;
}
void ControlShellLink::SetOrbitZoomFinal(ViewConstruct&, float) {}
void ControlShellLink::SetPlanetListFromBody(const std::string&) {}
ControlShellLink::PlanetListChoice ControlShellLink::PlanetListBody() { return {}; }

namespace {
CalcOrbital* FindBody(const std::string& name)
{
    if (name.empty() || !Control::A) return nullptr;
    SCSolarSystem* solar = Control::A->solarSystem.get();
    return solar ? solar->Find(name) : nullptr;
}
}  // namespace

bool ControlShellLink::HasBody(const std::string& bodyName) { return FindBody(bodyName) != nullptr; }

std::string ControlShellLink::PlanetOfBody(const std::string& bodyName)
{
    CalcOrbital* body = FindBody(bodyName);
    if (!body) return {};
    // A moon sits under its planet's object; anything else is its own planet.
    Plat::SceneObject* parent = body->sceneObject().parent();
    if (parent && parent->GetComponent<CalcOrbital>()) return parent->name;
    return body->sceneObject().name;
}

void ControlShellLink::LoadStartScene() { Plat::SceneManager::LoadSceneAsync("SceneSKV3Preloader"); }

bool ControlShellLink::HasInterior(const std::string&) { return false; }
std::optional<ControlShellLink::SelectedBody> ControlShellLink::GetSelectedBody() { return std::nullopt; }

}  // namespace CaelixControl
