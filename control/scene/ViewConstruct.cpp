/*
 * Hands the shared scene over from one view to the next. Enabling a view makes it Current, the
 * change event disables the view that held the place, and ResetDefaults then neutralises the scene
 * before the new view adds its own state. Current, the hooks and the ambient value are shared by
 * all views, so the order of steps inside OnEnable and OnDisable matters.
 */
#include "control/scene/ViewConstruct.h"

#include "control/scene/CameraControl.h"
#include "control/scene/Control.h"
#include "control/scene/OrbitalLineLook.h"
#include "control/scene/SCSolarSystem.h"
#include "control/scene/SolarBody.h"
#include "orbits/control/CalcOrbital.h"
#include "platform/core/SceneObject.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/RenderSettings.h"

namespace CaelixControl {

ViewValue ViewConstruct::Current;

namespace {
float g_ambient = 0.0f;

void Run(const std::function<void()>& hook)
{
    // Calling an empty std::function would throw, so a hook nobody filled is passed over.
    if (hook) hook();
}
}  // namespace

ViewConstruct::~ViewConstruct() { Current.change -= {this, &ViewConstruct::DisableOnChange}; }

ViewConstruct::ResetHookSet& ViewConstruct::ResetHooks()
{
    static ResetHookSet hooks;
    return hooks;
}

void ViewConstruct::SetAmbientIntensity(float intensity)
{
    g_ambient = intensity;
    Plat::RenderSettings::ambientLight() = Plat::Color{intensity, intensity, intensity, 1.0f};
}

float ViewConstruct::AmbientIntensity() { return g_ambient; }

void ViewConstruct::Enable()
{
    enabled(true);
    gameObject().SetActive(true);
}

void ViewConstruct::Disable()
{
    enabled(false);
    ViewConstruct* current = Current.v().get();
    // The object stays active when the new current view sits on it too; switching it off would
    // take that view down as well.
    if (current == nullptr || &current->gameObject() != &gameObject()) gameObject().SetActive(false);
}

void ViewConstruct::OnEnable()
{
    // Set before this view subscribes: the change reaches the old view, which disables itself, but
    // not this one, which would otherwise disable itself on its own arrival.
    Current.v(Plat::Ref<ViewConstruct>(this));
    Current.change -= {this, &ViewConstruct::DisableOnChange};
    Current.change += {this, &ViewConstruct::DisableOnChange};
    ResetDefaults();
}

void ViewConstruct::OnDisable()
{
    // Unsubscribed first, so clearing Current below does not call Disable on this view again. If
    // another view has already taken over, Current is left alone.
    Current.change -= {this, &ViewConstruct::DisableOnChange};
    if (Current.v().get() == this) Current.v(Plat::Ref<ViewConstruct>());
}

void ViewConstruct::ResetDefaults()
{
    Control* hub = Control::A;
    if (hub == nullptr) return;
    ResetHookSet& hooks = ResetHooks();
    // 1. The base cameras: 60 degrees, off, at the origin; each view
    // switches on those it draws with.
    if (CameraControl* cameras = hub->camera.get()) {
        for (const Plat::Ref<Plat::Camera>& ref : cameras->CamerasBase) {
            Plat::Camera* camera = ref.get();
            if (camera == nullptr) continue;
            camera->fieldOfView(60.0f);
            camera->gameObject().SetActive(false);
            camera->transform().position(Plat::Vector3::zero);
        }
    }
    // 2., 3. Hover and selection; the belts.
    Run(hooks.clearOverAndSel);
    Run(hooks.belts);
    // 4. Every body back as it was made.
    if (SCSolarSystem* solar = hub->solarSystem.get()) {
        for (const Plat::Ref<CalcOrbital>& ref : solar->Bodies) {
            CalcOrbital* calc = ref.get();
            if (calc == nullptr) continue;
            calc->enabled(true);
            calc->OverridePosition = nullptr;
            calc->OverrideScale = nullptr;
            SolarBody* body = calc->GetComponent<SolarBody>();
            // An orbit calculation without a body component has still been enabled and freed of
            // its overrides.
            if (body == nullptr) continue;
            body->hideBody.Clear();
            body->SetActive(false);
            if (OrbitalLineLook* line = body->Orbit.get()) line->SetActive(false);
            body->SetForceOrbitVisibilityFromSelection(false);
            body->SetOriginalLayer();
            body->SetDefaultQuadSizes();
        }
    }
    // 5. - 8. Sun flare, body selection, body labels, the stars.
    Run(hooks.sunFlare);
    Run(hooks.bodySelection);
    Run(hooks.bodyLabels);
    Run(hooks.stars);
    // 9. No ambient light.
    SetAmbientIntensity(0.0f);
}

}  // namespace CaelixControl
