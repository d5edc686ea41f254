/*
 * Frames one body and its planet's moons with an orbiting camera, and keeps the cameras, light,
 * ground grid, labels and zoom bar in step with it. Enabling prepares the scene and raises the
 * pending flags; after that, UpdatePlanetSystem measures the frame with UpdateSizes, applies any
 * requested camera preset, and derives the rest from the orbit camera's zoom and rotation.
 * Requests are stored in the cameraAction fields and consumed by that step, which ends early when
 * there is no request and nothing is pending. Sizes must be known before presets are applied,
 * since the presets and the zoom-to-distance mapping read the distances and the scene's lowest
 * point.
 */
#include "control/views/ViewPlanetSystem.h"

#include "control/render/overlays/GroundGrid.h"
#include "control/scene/OrbitalLine.h"

#include <algorithm>
#include <cmath>

#include "control/scene/CameraControl.h"
#include "control/scene/CameraOrbitMotion.h"
#include "control/scene/CameraOrbitMotionFinder.h"
#include "control/scene/Control.h"
#include "control/scene/DateControl.h"
#include "control/scene/SolarBody.h"
#include "control/views/ViewConfig.h"
#include "control/views/ViewHeliocentric.h"
#include "control/widgets/kit/ControlUI_Zoombar.h"
#include "orbits/control/Bodies.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Screen.h"
#include "platform/math/Mathf.h"

namespace CaelixControl {

namespace {
// Null until the control object and its camera control exist, so callers test the result.
CameraControl* Cameras() { return Control::A ? Control::A->camera.get() : nullptr; }
// A camera already in the wanted state is left alone, so calling this on each update does not
// switch it again and again.
void Activate(const Plat::Ref<Plat::Camera>& camera, bool on = true)
{
    if (Plat::Camera* c = camera.get(); c && c->gameObject().activeSelf() != on) c->gameObject().SetActive(on);
}
float MaxComponent(const Plat::Vector3& v) { return std::max(v.x, std::max(v.y, v.z)); }
}  // namespace

ViewPlanetSystem::ViewPlanetSystem(const std::string& viewId) : ViewConstruct(viewId)
{
    screenRatioNear = ViewConfig::kScreenRatioNear;
    screenRatioFar = ViewConfig::kScreenRatioFar;
    // Index 0 is the way down to the true sizes and index 1 the way up to the enlarged ones, each
    // with its own time and easing.
    moonSizesLarge.duration0 = ViewConfig::kSizesFallSeconds;
    moonSizesLarge.duration1 = ViewConfig::kSizesRiseSeconds;
    moonSizesLarge.ease0 = EaseOne::Ease::Linear;
    moonSizesLarge.ease1 = EaseOne::Ease::OutSine;
}

ViewPlanetSystem::~ViewPlanetSystem()
{
    // The handlers hold a bare pointer to this view, and the orbit camera and the zoom bar are
    // separate objects that may live on after it, so each subscription is taken back here.
    if (CameraOrbitMotion* orbit = orbitMotion.get()) orbit->OnOrbitAndZoom.RemoveOwner(this);
    body.change.RemoveOwner(this);
    if (ControlUI_Zoombar* bar = zoombar.get()) {
        bar->value.change.RemoveOwner(this);
        if (bar->sliderControl) bar->sliderControl->drag.change.RemoveOwner(this);
    }
}

// ---- sizes ----

float ViewPlanetSystem::GetSchemSize(const CalcOrbital& c)
{
    // Enlarged sizes on a scale where the planet is 1, chosen by the body's class. A body of a
    // class not listed keeps its radiusRelative, so switching to large sizes leaves it unchanged.
    if (dynamic_cast<const CalcMoon*>(&c)) return 0.35f;
    if (dynamic_cast<const CalcPhobos*>(&c)) return 0.12f;
    if (dynamic_cast<const CalcDeimos*>(&c)) return 0.066f;
    if (dynamic_cast<const CalcIo*>(&c)) return 0.28f;
    if (dynamic_cast<const CalcEuropa*>(&c)) return 0.24f;
    if (dynamic_cast<const CalcGanymede*>(&c)) return 0.4f;
    if (dynamic_cast<const CalcCallisto*>(&c)) return 0.36f;
    if (dynamic_cast<const CalcMimas*>(&c)) return 0.08f;
    if (dynamic_cast<const CalcEnceladus*>(&c)) return 0.08f;
    if (dynamic_cast<const CalcTethys*>(&c)) return 0.16f;
    if (dynamic_cast<const CalcDione*>(&c)) return 0.1f;
    if (dynamic_cast<const CalcRhea*>(&c)) return 0.24f;
    if (dynamic_cast<const CalcTitan*>(&c)) return 0.4f;
    if (dynamic_cast<const CalcHyperion*>(&c)) return 0.08f;
    if (dynamic_cast<const CalcIapetus*>(&c)) return 0.12f;
    if (dynamic_cast<const CalcPuck*>(&c)) return 0.06f;
    if (dynamic_cast<const CalcMiranda*>(&c)) return 0.12f;
    if (dynamic_cast<const CalcAriel*>(&c)) return 0.28f;
    if (dynamic_cast<const CalcUmbriel*>(&c)) return 0.28f;
    if (dynamic_cast<const CalcTitania*>(&c)) return 0.4f;
    if (dynamic_cast<const CalcOberon*>(&c)) return 0.36f;
    if (dynamic_cast<const CalcProteus*>(&c)) return 0.06f;
    if (dynamic_cast<const CalcTriton*>(&c)) return 0.28f;
    return c.radiusRelative;
}

Plat::Vector3 ViewPlanetSystem::OverrideMoonScale(CalcOrbital& c) const
{
    // Blends from the true size at 0 to the enlarged one at 1. With a radiusRelative of 0.27, the
    // Moon at t = 0.5 gets 0.27 + (0.35 - 0.27) * 0.5 = 0.31.
    const float t = moonSizesLarge.v < 0.0f ? 0.0f : Plat::Mathf::Clamp01(moonSizesLarge.v);
    return c.GetScaleVectorOne() * (c.radiusRelative + (GetSchemSize(c) - c.radiusRelative) * t);
}

float ViewPlanetSystem::DistanceFromZoom(float zoom) const
{
    // The logarithm needs positive distances; before UpdateSizes has set the range the answer is
    // 0.
    if (cameraDistNear <= 0.0f || cameraDistFar <= 0.0f) return 0.0f;
    const float t = Plat::Mathf::Clamp01(zoom);
    // Interpolating logarithms makes equal zoom steps multiply the distance by equal factors. From
    // 2 to 200, a zoom of 0.5 gives 20, not 101.
    return std::exp(std::log(cameraDistNear) + (std::log(cameraDistFar) - std::log(cameraDistNear)) * t);
}

// ---- life ----

void ViewPlanetSystem::Awake()
{
    if (CameraOrbitMotion* orbit = orbitMotion.get()) orbit->OnOrbitAndZoom += {this, &ViewPlanetSystem::OnOrbitMotion};
    // The finder stays off until a search starts; FindObjectBase switches it on.
    if (CameraOrbitMotionFinder* finder = orbitMotionFinder.get()) finder->enabled(false);
    body.change -= {this, &ViewPlanetSystem::OnBodyChange};
    // Taken off first so that the handler is never registered twice. The direct call that follows
    // catches up with a body set before this subscription.
    body.change += {this, &ViewPlanetSystem::OnBodyChange};
    OnBodyChange();
}

// Also runs while the view is active, and then goes through OnEnable again without an OnDisable in
// between. The whole enabling path therefore has to bear being repeated. OnEnable is virtual, so a
// derived view's own version runs.
void ViewPlanetSystem::OnBodyChange()
{
    planet.v(Plat::Ref<CalcOrbital>(ViewBodies::PlanetOf(body.v().get())));
    bodyUpdated = true;
    updatePendingSizes = true;
    if (isActiveAndEnabled()) OnEnable();
}

bool ViewPlanetSystem::SetBodyByName(const std::string& name)
{
    // Awake subscribes the change; before it the planet is set here.
    CalcOrbital* next = ViewBodies::Find(name);
    // Compared before the assignment, since afterwards the two are equal. The flag is only raised
    // here: it stays up until the next update step clears it, so a second call with the same name
    // can still return true.
    if (body.v().get() != next) bodyUpdated = true;
    body.v(Plat::Ref<CalcOrbital>(next));
    planet.v(Plat::Ref<CalcOrbital>(ViewBodies::PlanetOf(body.v().get())));
    return bodyUpdated;
}

std::string ViewPlanetSystem::BodyName() const
{
    const CalcOrbital* b = body.v().get();
    return b ? b->gameObject().name : std::string();
}

// Stores the request for the next update step and moves nothing itself. The numbers are cast
// straight to the enums, so they must match the enum values. A zoom or rotate request is enough to
// make that step run, even with nothing else pending.
void ViewPlanetSystem::SetPlanetCameraAction(const PlanetCameraAction& action)
{
    cameraActionZoom = static_cast<CameraActionZoom>(action.zoom);
    cameraActionZoomMotion = static_cast<CameraActionZoomMotion>(action.zoomMotion);
    cameraActionRotate = action.rotate;
    cameraActionRotateMotion = action.rotateMotion;
    if (action.raiseBodyUpdated) bodyUpdated = true;
}

void ViewPlanetSystem::OnEnable()
{
    if (EnablePlanetSystem()) PlaceCamerasAtSwitch();
}

// Everything but the camera placement, so that a derived view can add its own objects before the
// cameras are placed. Returns false without a body or a planet; the base class has been enabled by
// then, but the scene is left as it was.
bool ViewPlanetSystem::EnablePlanetSystem()
{
    ViewConstruct::OnEnable();
    CalcOrbital* b = body.v().get();
    CalcOrbital* p = planet.v().get();
    if (!b || !p) return false;
    ViewSceneParts& parts = ViewSceneParts::Get();
    CameraControl* cameras = Cameras();
    // 3. Cameras, date, light.
    if (cameras) {
        Activate(cameras->Camera_Skybox);
        Activate(cameras->Camera_Stars);
        Activate(cameras->Camera_SolarSystem);
        Activate(cameras->Camera_PlanetSystem);
    }
    if (Control::A && Control::A->date) {
        // Enabling can be repeated by OnBodyChange, so here and below each handler is removed
        // before it is added; otherwise it would be called once more after every change of body.
        Control::A->date->OnUpdateDate -= {this, &ViewPlanetSystem::OnDateChange};
        Control::A->date->OnUpdateDate += {this, &ViewPlanetSystem::OnDateChange};
    }
    SetAmbientIntensity(0.05f);
    // 4. Sun flare, sky.
    const bool isSun = ViewBodies::Kind(*b) == BodyKind::Star;
    // The flare is turned off when the body shown is the Sun itself.
    ViewSceneParts::Call(parts.sunFlareActive, !isSun);
    if (!isSun) ViewSceneParts::Call(parts.sunFlareSize, 1000.0f);
    if (cameras) {
        // The sky material belongs to the heliocentric view and is borrowed from it, if that view
        // exists and has one.
        if (auto* helio = dynamic_cast<ViewHeliocentric*>(Control::GetViewFromID(ViewHeliocentric::ID));
            helio && helio->materialSkybox)
            cameras->SetSkybox(helio->materialSkybox);
    }
    // 5. The Sun at its true size.
    if (CalcOrbital* sun = ViewBodies::Sun()) {
        ViewBodies::SetActive(*sun, true);
        sun->OverrideScale = &ViewHeliocentric::OverrideBodyScaleRealistic;
    }
    // 6. Selection.
    ViewSceneParts::Call(parts.bodySelectable, true);
    if (cameras && cameras->Camera_PlanetSystem)
        ViewSceneParts::Call(parts.bodySelectionCamera, cameras->Camera_PlanetSystem.get());
    // 7. - 10. The planet, the other planets and the moons.
    ViewBodies::SetLayer(*p, ControlLayers::PlanetSystem());
    for (const Plat::Ref<CalcOrbital>& ref : ViewBodies::All()) {
        CalcOrbital* c = ref.get();
        // The chosen planet passes through this loop too, so its own scale function must be set
        // after it.
        if (!c || ViewBodies::Kind(*c) != BodyKind::Planet) continue;
        ViewBodies::SetActive(*c, true);
        c->OverridePosition = &ViewHeliocentric::OverridePlanetPosition;
        c->OverrideScale = &ViewHeliocentric::OverrideBodyScaleRealistic;
    }
    ViewBodies::Moons(*p, moons_);
    for (CalcOrbital* moon : moons_) {
        ViewBodies::SetActive(*moon, true);
        // Moons use no position override, unlike the planets above.
        moon->OverridePosition = nullptr;
        // The function reads moonSizesLarge when it is called instead of holding a size, so an
        // animated change shows at the next scale update.
        moon->OverrideScale = [this](CalcOrbital& c) { return OverrideMoonScale(c); };
        ViewBodies::SetLayer(*moon, ControlLayers::PlanetSystem());
        if (SolarBody* solar = ViewBodies::Solar(*moon)) solar->SetForceOrbitVisibilityFromSelection(true);
    }
    ViewBodies::SetActive(*p, true);
    p->OverridePosition = &ViewHeliocentric::OverridePlanetPosition;
    // The planet is drawn at scale one, which makes its radius the unit of length here.
    // UpdateSizes relies on this when it passes 1 as the planet's radius and divides the moons'
    // orbits by it.
    p->OverrideScale = [](CalcOrbital& c) { return c.GetScaleVectorOne(); };
    // 11. Labels, the date.
    if (cameras && cameras->Camera_PlanetSystem)
        ViewSceneParts::Call(parts.bodyLabelsCamera, cameras->Camera_PlanetSystem.get());
    ViewSceneParts::Call(parts.moonLabelsActive, true);
    if (Control::A && Control::A->date) {
        // The date is handed out after the overrides are in place, so bodies that work out their
        // positions from it do so by this view's rules.
        const double jd = Control::A->date->JDate;
        for (const Plat::Ref<CalcOrbital>& ref : ViewBodies::All())
            if (CalcOrbital* c = ref.get()) c->SetJD(jd);
    }
    // 12. Subscriptions.
    moonSizesLarge.change -= {this, &ViewPlanetSystem::OnSizesLarge};
    moonSizesLarge.change += {this, &ViewPlanetSystem::OnSizesLarge};
    if (ControlUI_Zoombar* bar = zoombar.get()) {
        bar->value.change -= {this, &ViewPlanetSystem::OnZoombarValueChange};
        bar->value.change += {this, &ViewPlanetSystem::OnZoombarValueChange};
        if (bar->sliderControl) {
            bar->sliderControl->drag.change -= {this, &ViewPlanetSystem::OnZoombarDragChange};
            bar->sliderControl->drag.change += {this, &ViewPlanetSystem::OnZoombarDragChange};
        }
    }
    // 13. The zoom bar's ends.
    const bool withMoons = !moons_.empty();
    // The near end is named first and the far end second, matching zoom 0 and zoom 1. A planet
    // without moons has no system to show, so its ends are a low and a high orbit.
    zoombarTopicNear = withMoons ? "ui/view/planetOrbit" : "ui/view/lowOrbit";
    zoombarTopicFar = withMoons ? "ui/view/planetSystem" : "ui/view/highOrbit";
    if (ControlUI_Zoombar* bar = zoombar.get(); bar && bar->topics) {
        bar->topics->spacing(10.0f);
        bar->topics->ClearTopics();
        bar->topics->AddTopicLocalized(zoombarTopicNear);
        bar->topics->AddTopicLocalized(zoombarTopicFar);
    }
    // 14., 15.
    options.Attach();
    // Both flags go up so that the next step measures and places everything, even if field of view
    // and zoom are as before.
    updatePending = true;
    updatePendingSizes = true;
    return true;
}

void ViewPlanetSystem::PlaceCamerasAtSwitch()
{
    // The cameras stand where this view wants them from the switch on: the
    // reset left them at the origin, in the Sun, and the scene's objects
    // that size themselves from their camera in this frame's after-updates
    // steps (the Sun's glow and flare among them) must not measure the
    // scene from there. The step runs once now with the camera requests
    // and runs them again after the updates: the orbit camera, switched on
    // after this view, stops where the presets put it, and the requests
    // start again from there, as they would without this placement.
    const CameraActionZoom zoom = cameraActionZoom;
    const CameraActionZoomMotion zoomMotion = cameraActionZoomMotion;
    // bodyUpdated is kept with the requests because it decides where a short zoom motion starts;
    // without it the second run could start from another zoom than the first.
    const bool rotate = cameraActionRotate, rotateMotion = cameraActionRotateMotion, updated = bodyUpdated;
    // A virtual call, so a derived view's additions take part in the placement.
    UpdateView();
    cameraActionZoom = zoom;
    cameraActionZoomMotion = zoomMotion;
    cameraActionRotate = rotate;
    cameraActionRotateMotion = rotateMotion;
    bodyUpdated = updated;
    updatePending = true;
}

void ViewPlanetSystem::OnDisable()
{
    if (Control::A && Control::A->date) Control::A->date->OnUpdateDate -= {this, &ViewPlanetSystem::OnDateChange};
    // Unsubscribed before the stop, so that a change raised by stopping does not reach a view that
    // is closing. The subscription to body.change is kept: a body chosen while the view is off
    // still updates the planet and the flags.
    moonSizesLarge.change -= {this, &ViewPlanetSystem::OnSizesLarge};
    moonSizesLarge.Stop(true);
    if (ControlUI_Zoombar* bar = zoombar.get()) {
        bar->value.change -= {this, &ViewPlanetSystem::OnZoombarValueChange};
        if (bar->sliderControl) bar->sliderControl->drag.change -= {this, &ViewPlanetSystem::OnZoombarDragChange};
    }
    options.Detach();
    ViewConstruct::OnDisable();
}

void ViewPlanetSystem::OnZoombarDragChange()
{
    ControlUI_Zoombar* bar = zoombar.get();
    CameraOrbitMotion* orbit = orbitMotion.get();
    if (!bar || !orbit || !bar->sliderControl) return;
    // Zooming runs at three times the speed while the slider is held, so the camera keeps up with
    // the hand.
    orbit->ZoomSpeedMult = bar->sliderControl->drag.v() ? 3.0f : 1.0f;
}

void ViewPlanetSystem::OnZoombarValueChange()
{
    ControlUI_Zoombar* bar = zoombar.get();
    CameraOrbitMotion* orbit = orbitMotion.get();
    if (!bar || !orbit) return;
    // Sets the zoom to arrive at and leaves the current Zoom alone; UpdatePlanetSystem reads the
    // current one for the distance.
    orbit->ZoomFinal = bar->value.v();
    updatePending = true;
}

// ---- the sizes of the frame ----

void ViewPlanetSystem::UpdateSizes()
{
    CalcOrbital* b = body.v().get();
    CalcOrbital* p = planet.v().get();
    if (!b || !p) return;
    CameraControl* cameras = Cameras();
    Plat::Camera* camera = cameras ? cameras->Camera_PlanetSystem.get() : nullptr;
    float f = camera ? camera->fieldOfView() : 60.0f;
    const float width = FrameWidthShare() * static_cast<float>(Plat::Screen::width());
    const float height = static_cast<float>(Plat::Screen::height());
    // When the usable width is the shorter side, the angle shrinks in proportion so the body fits
    // across it. A share of 0.5 on a screen 1600 wide and 1000 high gives 800 / 1000, turning 60
    // degrees into 48.
    if (height > 0.0f && width < height) f *= width / height;
    // The comparison runs on every step, so a resize or a new field of view is noticed without an
    // event. With the same angle and no request for sizes, the rest is skipped.
    if (f != fov) {
        fov = f;
    } else if (!updatePendingSizes) {
        return;
    }
    updatePending = true;
    updatePendingSizes = false;
    // Scales are refreshed first because the distances below are measured from them.
    for (const Plat::Ref<CalcOrbital>& ref : ViewBodies::All())
        if (CalcOrbital* c = ref.get()) c->UpdateScale();
    const float nearRatio = ViewBodies::Kind(*b) == BodyKind::Comet ? ViewConfig::kScreenRatioNearComet : screenRatioNear;
    planetDistNear = CameraControl::CameraSphereDistance(fov, 1.0f, nearRatio);
    planetDistFar = CameraControl::CameraSphereDistance(fov, 1.0f, screenRatioFar);
    if (b == p) {
        bodyDistNear = planetDistNear;
        bodyDistFar = planetDistFar;
    } else {
        // A moon's near and far distances come from its own size, while the planet's are kept
        // apart for the fades.
        const float R = b->GetScaleMax();
        bodyDistNear = CameraControl::CameraSphereDistance(fov, R, nearRatio);
        bodyDistFar = CameraControl::CameraSphereDistance(fov, R, screenRatioFar);
    }
    // Remembered because the update step may draw the body at another scale when the camera is
    // close, and needs this one to restore it.
    bodyScale = b->GetScale();
    sceneMinY = p->transform().position() - Plat::Vector3::up * (2.0f * p->GetScaleMax());
    ViewBodies::Moons(*p, moons_);
    if (moons_.empty()) {
        cameraDistFar = planetDistFar;
    } else {
        float R = 0.0f;
        for (CalcOrbital* moon : moons_) {
            // The moon is switched on just while its semi-major axis is read, then returned to its
            // earlier state.
            const bool was = moon->enabled();
            moon->enabled(true);
            // The widest orbit in planet radii: a semi-major axis 60 times the planet's radius
            // gives R = 60. The test on the radius avoids a division by zero.
            if (p->radius > 0.0f) R = std::max(R, moon->smAxis / p->radius);
            moon->enabled(was);
        }
        // Far enough to take in the widest orbit, but not closer than the distance that frames the
        // planet alone.
        cameraDistFar = std::max(planetDistFar, CameraControl::CameraSphereDistance(fov, R, 1.0f));
        // The grid lies under the lowest point of the moons' orbits too.
        const Plat::Vector3 planetPosition = p->transform().position();
        for (CalcOrbital* moon : moons_) {
            const SolarBody* solar = ViewBodies::Solar(*moon);
            auto* line = solar ? dynamic_cast<OrbitalLine*>(solar->Orbit.get()) : nullptr;
            if (!line) continue;
            const Plat::Vector3 low = planetPosition + line->GetMinYPosition();
            // An orbit line whose lowest point is not a finite number is passed over, since it
            // would spoil the grid's height and the far preset.
            if (std::isfinite(low.y) && low.y < sceneMinY.y) sceneMinY = low;
        }
    }
    // The range runs from close to the chosen body out to the whole system, so zooming out from a
    // moon ends with its planet's system in view.
    cameraDistNear = bodyDistNear;
    if (CameraOrbitMotion* orbit = orbitMotion.get())
        orbit->UpdateZoomStepFromDistanceRange(cameraDistNear, cameraDistFar, ViewConfig::kWheelSpeed);
}

// ---- presets ----

void ViewPlanetSystem::SetOrbitMotionZoomPreset(CameraActionZoom preset, CameraActionZoomMotion motion)
{
    CameraOrbitMotion* orbit = orbitMotion.get();
    if (!orbit) return;
    // Near stops at 0.1, a little short of the closest distance; any preset other than Near or Far
    // keeps the present zoom.
    const float target = preset == CameraActionZoom::Near ? 0.1f : (preset == CameraActionZoom::Far ? 1.0f : orbit->Zoom);
    float start = target;
    if (motion == CameraActionZoomMotion::Short) {
        // A short motion covers just the last stretch. Going near from zoom 0.6 jumps to 0.3 and
        // glides to 0.1, while from 0.2 it glides from where it is. After a change of body the old
        // zoom means nothing, so it starts at 0.3 in any case.
        if (preset == CameraActionZoom::Near) start = (bodyUpdated || orbit->Zoom > 0.3f) ? 0.3f : orbit->Zoom;
        else if (preset == CameraActionZoom::Far) start = (bodyUpdated || orbit->Zoom < 0.8f) ? 0.8f : orbit->Zoom;
    }
    if (start == target) {
        orbit->SetZoom(target, true);
    } else {
        orbit->SetZoom(start, true);
        orbit->SetZoom(target, false);
    }
}

void ViewPlanetSystem::SetOrbitMotionRotatePreset(CameraActionZoom preset, bool tween)
{
    CameraOrbitMotion* orbit = orbitMotion.get();
    CalcOrbital* b = body.v().get();
    if (!orbit || !b) return;
    // A rotate request without a zoom preset turns the camera to this identity rotation.
    Plat::Quaternion q = Plat::Quaternion::identity;
    const Plat::Vector3 bodyPosition = b->transform().position();
    if (preset == CameraActionZoom::Near) {
        const CalcOrbital* sun = ViewBodies::Sun();
        const Plat::Vector3 from = sun ? sun->transform().position() : Plat::Vector3::zero;
        // Looking along the line from the Sun shows the lit side; the turn of 30 degrees brings
        // part of the night side into view. For the Sun itself the line has no length and the base
        // rotation stays identity.
        const Plat::Vector3 dir = bodyPosition - from;
        if (dir.sqrMagnitude() > 0.0f) q = Plat::Quaternion::LookRotation(dir, Plat::Vector3::up);
        q = q * Plat::Quaternion::AngleAxis(-30.0f, Plat::Vector3::up);
    } else if (preset == CameraActionZoom::Far) {
        // The scene's lowest point is raised to the body's height, so the base view is level. If
        // that point lies straight below the body, the direction is zero and just the fixed turns
        // of 40 and 20 degrees apply.
        const Plat::Vector3 from{sceneMinY.x, bodyPosition.y, sceneMinY.z};
        const Plat::Vector3 dir = bodyPosition - from;
        if (dir.sqrMagnitude() > 0.0f) q = Plat::Quaternion::LookRotation(dir, Plat::Vector3::up);
        q = q * Plat::Quaternion::AngleAxis(-40.0f, Plat::Vector3::up) * Plat::Quaternion::AngleAxis(20.0f, Plat::Vector3::right);
    }
    orbit->SetLookRotation(q, !tween);
}

// ---- find ----

void ViewPlanetSystem::FindObject(CalcOrbital& target)
{
    CameraOrbitMotionFinder* finder = orbitMotionFinder.get();
    CameraControl* cameras = Cameras();
    CalcOrbital* b = body.v().get();
    CalcOrbital* p = planet.v().get();
    if (!finder || !cameras || !b || !p) return;
    Plat::Transform& model = ViewBodies::ModelTransform(target);
    // Asking again for the object already being sought does not restart the search.
    if (finder->enabled() && finder->FindObject.get() == &model) return;
    Plat::Camera* ps = cameras->Camera_PlanetSystem.get();
    // Objects in the planet's system are near enough for the camera's distance from the body to
    // matter. Others are seen through the solar-system camera, which stands at the planet, so
    // their offset is zero and the planet is the ground.
    if (target.gameObject().layer() == ControlLayers::PlanetSystem() && ps) {
        finder->fov = ps->fieldOfView();
        finder->observerOffset = Plat::Vector3::Distance(ps->transform().position(), b->transform().position());
        finder->ground = &b->transform();
    } else {
        if (Plat::Camera* solar = cameras->Camera_SolarSystem.get()) finder->fov = solar->fieldOfView();
        finder->observerOffset = 0.0f;
        finder->ground = &p->transform();
    }
    // Clears the position that an earlier FindPoint may have left behind.
    finder->groundPosition.reset();
    finder->SetTarget(model);
    FindObjectBase();
}

void ViewPlanetSystem::FindPoint(const Plat::Vector3& direction)
{
    CameraOrbitMotionFinder* finder = orbitMotionFinder.get();
    CameraControl* cameras = Cameras();
    CalcOrbital* b = body.v().get();
    if (!finder || !cameras || !b) return;
    // An empty FindObject tells that the running search is for a direction; the same direction
    // again is ignored.
    if (finder->enabled() && !finder->FindObject && finder->FindTarget == direction) return;
    if (Plat::Camera* stars = cameras->Camera_Stars.get()) finder->fov = stars->fieldOfView();
    finder->observerOffset = 0.0f;
    finder->ground = &b->transform();
    finder->groundPosition = Plat::Vector3::zero;
    finder->SetTarget(direction);
    FindObjectBase();
}

void ViewPlanetSystem::FindObjectBase()
{
    CameraOrbitMotionFinder* finder = orbitMotionFinder.get();
    CalcOrbital* b = body.v().get();
    // The orbit motion is stopped first so that it and the finder do not both turn the camera.
    // Both callers have already checked that the finder exists.
    if (CameraOrbitMotion* orbit = orbitMotion.get()) orbit->Stop(false);
    if (b) {
        finder->groundSphereColliderRadius = ViewBodies::ModelTransform(*b).localScale().x;
        if (CameraControl* cameras = Cameras(); cameras && cameras->Camera_PlanetSystem)
            finder->groundSphereColliderOffset =
                Plat::Vector3::Distance(cameras->Camera_PlanetSystem->transform().position(), b->transform().position());
    }
    finder->enabled(true);
}

// ---- after the updates ----

void ViewPlanetSystem::UpdateView() { UpdatePlanetSystem(); }

void ViewPlanetSystem::UpdatePlanetSystem()
{
    CalcOrbital* b = body.v().get();
    CalcOrbital* p = planet.v().get();
    CameraOrbitMotion* orbit = orbitMotion.get();
    if (!b || !p || !orbit) return;
    // Leaving here keeps the requests and flags, so they are carried out once the planet has its
    // camera.
    if (SolarBody* solar = ViewBodies::Solar(*p); solar && !solar->camera()) return;
    // 2. The sizes, every frame.
    UpdateSizes();
    // 3., 4. Camera presets.
    const bool action = cameraActionZoom != CameraActionZoom::None || cameraActionRotate;
    // A preset replaces whatever motion is running. Without a request the step goes on only if
    // something is pending, which UpdateSizes may have just raised.
    if (action) orbit->Stop(false);
    else if (!updatePending) return;
    // Cleared before the work, so that a change raised during this step is still pending in the
    // next one.
    updatePending = false;
    // Rotation goes first and reads the zoom preset to pick its direction, so the requests are
    // cleared after both.
    if (cameraActionRotate) SetOrbitMotionRotatePreset(cameraActionZoom, cameraActionRotateMotion);
    if (cameraActionZoom != CameraActionZoom::None) SetOrbitMotionZoomPreset(cameraActionZoom, cameraActionZoomMotion);
    cameraActionRotate = false;
    cameraActionZoom = CameraActionZoom::None;
    bodyUpdated = false;
    // 5. Sunlight.
    const CalcOrbital* sun = ViewBodies::Sun();
    const Plat::Vector3 sunPosition = sun ? sun->transform().position() : Plat::Vector3::zero;
    const Plat::Vector3 planetPosition = p->transform().position();
    if (Plat::Light* l = light.get()) {
        l->transform().position(sunPosition);
        // When the planet and the Sun share a position there is no direction to look in, and the
        // light keeps its rotation.
        if (sunPosition != planetPosition) l->transform().LookAt(planetPosition, Plat::Vector3::up);
    }
    // 6. Zoom bar.
    if (ControlUI_Zoombar* bar = zoombar.get()) {
        // Unhooked while the bar is written, because its change handler would take the written
        // value for the user's and overwrite ZoomFinal.
        bar->value.change -= {this, &ViewPlanetSystem::OnZoombarValueChange};
        bar->SetValueFromZoomTween(orbit->Zoom, orbit->ZoomFinal);
        bar->value.change += {this, &ViewPlanetSystem::OnZoombarValueChange};
    }
    // 7. The camera distance.
    const float D = DistanceFromZoom(orbit->Zoom);
    cameraDistance = D;
    // 8. The close body.
    Plat::Transform& model = ViewBodies::ModelTransform(*b);
    // The body camera takes over closer than the model's size plus one planet unit; for a model of
    // scale 1 that is a distance below 2.
    const float S = model.lossyScale().x + 1.0f;
    bodyCameraActive = D < S;
    CameraControl* cameras = Cameras();
    if (cameras) Activate(cameras->Camera_Body, bodyCameraActive);
    float Dp = D;
    if (bodyCameraActive && bodyScale.x > 0.0f) {
        ViewBodies::SetLayer(*b, ControlLayers::Body());
        // Scale and distance are divided by the same number, so the picture stays the same while
        // the numbers become handier. A body of scale 0.25 seen from 0.5 is drawn at scale 1 from
        // 2.
        b->SetScale(bodyScale / bodyScale.x);
        Dp = D / bodyScale.x;
    } else {
        ViewBodies::SetLayer(*b, ControlLayers::PlanetSystem());
        b->SetScale(bodyScale);
    }
    bodyCameraDistance = Dp;
    const Plat::Vector3 bodyPosition = b->transform().position();
    // 9., 10. Ground grid and fades.
    Plat::SceneObject* grid = groundGrid.get();
    if (grid) {
        // The grid shares the body's layer so that the same camera draws both.
        grid->layer(b->gameObject().layer());
        grid->transform().position({bodyPosition.x, sceneMinY.y, bodyPosition.z});
    }
    const float nearD = planetDistNear, farD = planetDistFar;
    auto lerp = [](float a, float c, float t) { return a + (c - a) * t; };
    // Three marks on the way in from the far distance. With near 2 and far 12 they are A = 11, M =
    // 7 and B = 3; o1 falls from 1 to 0 between 11 and 7, and o2 between 7 and 3. Equal marks
    // would divide by zero, hence the tests.
    const float A = lerp(farD, nearD, 0.1f), M = lerp(farD, nearD, 0.5f), B = lerp(farD, nearD, 0.9f);
    const float o1 = A != M ? Plat::Mathf::Clamp01((D - M) / (A - M)) : 1.0f;
    const float o2 = M != B ? Plat::Mathf::Clamp01((D - B) / (M - B)) : 1.0f;
    ViewSceneParts& parts = ViewSceneParts::Get();
    if (moons_.empty()) {
        groundGridOpacity = 1.0f;
        systemOpacity = 1.0f;
    } else if (D > M) {
        groundGridOpacity = o1;
        systemOpacity = o1;
    } else {
        // Inside the middle mark the grid moves from under the whole system to just under the
        // body. Its opacity is 0 at M on both sides, so the jump is not seen, and it is full again
        // at B.
        if (grid)
            grid->transform().position(
                {bodyPosition.x, bodyPosition.y - 2.0f * MaxComponent(model.localScale()), bodyPosition.z});
        groundGridOpacity = 1.0f - o2;
        systemOpacity = 0.0f;
    }
    if (GroundGrid* g = grid ? grid->GetComponent<GroundGrid>() : nullptr) {
        g->center = bodyPosition;
        // The grid follows the body's rescaling: in the example of 0.5 becoming 2 its base scale
        // is multiplied by 4.
        g->SetBaseScaleMultiply(D > 0.0f ? Dp / D : 1.0f);
        g->SetOpacity(groundGridOpacity);
        g->UpdateImmediate();
    }
    if (!moons_.empty()) {
        ViewSceneParts::Call(parts.bodyLabelOpacity, *p, systemOpacity);
        // 11. Moon labels show only away from the planet.
        const float q = cameras && cameras->Camera_PlanetSystem
                            ? CameraControl::CameraQuadSizePer(*cameras->Camera_PlanetSystem, D)
                            : CameraControl::CameraQuadSizePer(fov, D);
        for (CalcOrbital* moon : moons_) {
            ViewSceneParts::Call(parts.orbitLineOpacity, *moon, systemOpacity);
            // The moon's distance from the planet in terms of apparent size. The label is hidden
            // up to 0.07, half visible at 0.08 and full from 0.09, so it does not sit on top of
            // the planet's.
            const float away = q * Plat::Vector3::Distance(planetPosition, moon->transform().position());
            ViewSceneParts::Call(parts.bodyLabelOpacity, *moon, systemOpacity * Plat::Mathf::Clamp01((away - 0.07f) / 0.02f));
        }
    }
    // 12. Cameras.
    if (!cameras) return;
    // The orbit camera supplies the rotation; the positions are worked out here from the distance.
    const Plat::Quaternion rotation = orbit->transform().rotation();
    const Plat::Vector3 forward = orbit->transform().forward();
    for (const Plat::Ref<Plat::Camera>& ref : cameras->CamerasBase)
        if (Plat::Camera* c = ref.get()) c->transform().rotation(rotation);
    // The sky's own turn is put on top of the rotation set in the loop above, so it must come
    // after it and be applied once per step.
    if (Plat::Camera* sky = cameras->Camera_Skybox.get())
        sky->transform().rotation(ViewConfig::Galactic2SolarSkyboxRotation() * sky->transform().rotation());
    if (Plat::Camera* solar = cameras->Camera_SolarSystem.get()) solar->transform().position(planetPosition);
    // A body framed off the projection's centre: the cameras stand aside
    // along their right axis by the share of the view's half width at the
    // body's distance.
    Plat::Vector3 aside = Plat::Vector3::zero;
    if (const float shift = FrameCentreShift(); shift != 0.0f) {
        Plat::Camera* ps = cameras->Camera_PlanetSystem.get();
        const float h = static_cast<float>(Plat::Screen::height());
        const float aspect = h > 0.0f ? static_cast<float>(Plat::Screen::width()) / h : 1.0f;
        const float halfFov = (ps ? ps->fieldOfView() : 60.0f) * 0.5f * Plat::Mathf::Deg2Rad;
        // Moving the cameras one way shifts the body the other way, hence the minus. A shift of
        // -0.2 at 60 degrees and aspect 2 gives 0.2 * 0.577 * 2, about 0.23 of the distance to the
        // right, and the body appears left of centre.
        aside = orbit->transform().right() * (-shift * std::tan(halfFov) * aspect);
    }
    if (Plat::Camera* ps = cameras->Camera_PlanetSystem.get())
        ps->transform().position(bodyPosition - forward * D + aside * D);
    // The same sideways share is scaled by this camera's own distance, so the body keeps its place
    // on the screen when the close camera takes over.
    if (Plat::Camera* bc = cameras->Camera_Body.get()) bc->transform().position(bodyPosition - forward * Dp + aside * Dp);
}

}  // namespace CaelixControl
