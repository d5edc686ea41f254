/*
 * Shows the sky from a point on a body's surface by rebuilding the observer's frame, and what
 * hangs on it, in each after-updates step. Enabling the view picks the body, installs position and
 * scale overrides on the solar-system bodies and subscribes to the shared events; disabling it
 * drops those events again. Handlers and setters mostly record a wish (a camera action, a target
 * zoom, a skybox type) that UpdateView carries out later. UpdateView runs in a fixed order, from
 * camera action and body pose through observer frames and finder to cameras, lights and grids,
 * because later stages read transforms that earlier ones set. A zoom of 0 to 1 maps linearly onto
 * the field of view and links the orbit camera with the zoom bar.
 */
#include "control/views/ViewNightsky.h"

#include "control/render/overlays/GroundGrid.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "control/scene/CameraControl.h"
#include "control/scene/CameraDeviceOrientation.h"
#include "control/scene/CameraOrbitMotion.h"
#include "control/scene/CameraOrbitMotionFinder.h"
#include "control/scene/Control.h"
#include "control/scene/DateControl.h"
#include "control/scene/GeoControl.h"
#include "control/scene/SolarBody.h"
#include "control/views/ViewConfig.h"
#include "control/views/ViewHeliocentric.h"
#include "control/widgets/kit/ControlUI_PopupScreen.h"
#include "control/widgets/kit/ControlUI_Zoombar.h"
#include "platform/gfx/Camera.h"
#include "platform/math/Mathf.h"
#include "platform/services/Localization.h"

namespace CaelixControl {

namespace {
// Null while no hub exists, so callers test the result before use.
CameraControl* Cameras() { return Control::A ? Control::A->camera.get() : nullptr; }
void Activate(const Plat::Ref<Plat::Camera>& camera)
{
    if (Plat::Camera* c = camera.get()) c->gameObject().SetActive(true);
}
// Brings an angle into -180 to 180 so that its sign can be compared. fmod keeps the sign of its
// input and leaves a value within one turn, so one correction is enough: 359 gives -1, -350 gives
// 10.
float Normalize180(float a)
{
    a = std::fmod(a, 360.0f);
    if (a > 180.0f) a -= 360.0f;
    if (a < -180.0f) a += 360.0f;
    return a;
}
}  // namespace

ViewNightsky::ViewNightsky(const std::string& viewId) : ViewConstruct(viewId)
{
    // These two ends define the zoom scale: ZoomFromFOV and FOVFromZoom divide and multiply by
    // their difference, so they must not be equal.
    ZoomFOV0 = ViewConfig::kNightskyFOV0;
    ZoomFOV1 = ViewConfig::kNightskyFOV1;
}

ViewNightsky::~ViewNightsky()
{
    // The orbit camera may outlive this view, so its handlers are removed by owner here; Awake
    // added them and OnDisable leaves them in place.
    if (CameraOrbitMotion* orbit = orbitMotion.get()) {
        orbit->OnOrbitAndZoom.RemoveOwner(this);
        orbit->OnUserTriggerRotation.RemoveOwner(this);
    }
    SubscribeShared(false);
}

std::string ViewNightsky::ZoomTopic(int i) const
{
    // Index 0 to 6 splits the range into six equal steps: with ends 10 and 70, index 2 gives 10 +
    // 2/6 * 60 = 30. The divisor belongs to the seven topics that OnEnable adds.
    const float fov = ZoomFOV0 + static_cast<float>(i) / 6.0f * (ZoomFOV1 - ZoomFOV0);
    char text[24];
    // The two escaped bytes are the degree sign in UTF-8.
    std::snprintf(text, sizeof text, "%d\xC2\xB0", static_cast<int>(Plat::Mathf::Round(fov)));
    return text;
}

std::string ViewNightsky::FormatCoordinate(float degrees)
{
    // The sign is dropped here; PlaceTopic expresses it through the direction word.
    const double a = std::fabs(static_cast<double>(degrees));
    int whole = static_cast<int>(std::floor(a));
    // The minutes are rounded, not cut, which is why they can reach 60: 12.995 leaves 0.995 * 60 =
    // 59.7, rounds to 60 and comes out as 13 degrees 00 minutes.
    int minutes = static_cast<int>(std::nearbyint((a - whole) * 60.0));
    // 59.5 minutes and more round to a full degree: carry, never "60'".
    if (minutes >= 60) {
        whole += 1;
        minutes -= 60;
    }
    char text[32];
    std::snprintf(text, sizeof text, "%02d\xC2\xB0%02d'", whole, minutes);
    return text;
}

std::string ViewNightsky::PlaceTopic(float lat, float lon, const std::string& lookupCity, float lookupLat,
                                     float lookupLon)
{
    // The comparison is exact on purpose of the rule: the city name holds only for the very
    // coordinates the look-up returned, and a place that differs at all is written as numbers.
    if (!lookupCity.empty() && lookupLat == lat && lookupLon == lon) return lookupCity;
    auto& loc = Plat::Localization::Instance();
    std::string text = FormatCoordinate(lat);
    text += " ";
    // Zero counts as north, and below as east. A place at -33.5, 151.25 reads 33°30' with the
    // south word, then 151°15' with the east word.
    text += loc.GetTranslation(lat < 0.0f ? "basics/dirs/south" : "basics/dirs/north");
    text += ", ";
    text += FormatCoordinate(lon);
    text += " ";
    text += loc.GetTranslation(lon < 0.0f ? "basics/dirs/west" : "basics/dirs/east");
    return text;
}

// ---- overrides ----

Plat::Vector3 ViewNightsky::OverrideBodyScale(CalcOrbital& calc) { return ViewHeliocentric::OverrideBodyScaleRealistic(calc); }

// Sizes a moon relative to the observer's body, so the unit of the radii cancels out: a moon with
// a quarter of the body's radius gets scale 0.25. Without a body, or with a radius of zero, the
// moon's stored relative radius is used, which also avoids a division by zero.
Plat::Vector3 ViewNightsky::OverrideMoonScale(CalcOrbital& calc) const
{
    const CalcOrbital* observer = body.get();
    const float r = observer && observer->radius > 0.0f ? calc.radius / observer->radius : calc.radiusRelative;
    return calc.GetScaleVectorOne() * r;
}

// Comets are drawn at eight times their realistic scale, unlike the planets and dwarfs.
Plat::Vector3 ViewNightsky::OverrideCometScale(CalcOrbital& calc)
{
    return ViewHeliocentric::OverrideBodyScaleRealistic(calc) * 8.0f;
}

// ---- life ----

void ViewNightsky::Awake()
{
    if (CameraOrbitMotion* orbit = orbitMotion.get()) {
        // These two subscriptions last for the object's whole life, not just while the view is
        // enabled.
        orbit->OnOrbitAndZoom += {this, &ViewNightsky::OnOrbitMotion};
        orbit->OnUserTriggerRotation += {this, &ViewNightsky::OnUserTriggerRotation};
    }
    // The finder starts switched off. UpdateView reads an enabled finder as a follow in progress,
    // and only FollowObjectBase switches it on here.
    if (CameraOrbitMotionFinder* finder = orbitMotionFinder.get()) finder->enabled(false);
}

// Adds or removes the handlers on objects that other views share. It removes first in both cases,
// so a repeated call with true does not stack a second set of handlers. The hub, the location
// check and the zoom bar can each be absent and are then skipped.
void ViewNightsky::SubscribeShared(bool on)
{
    Control* hub = Control::A;
    GeoControl* geo = hub ? hub->geo.get() : nullptr;
    DateControl* date = hub ? hub->date.get() : nullptr;
    GeoLocationCheck* check = GeoLocationCheck::InstanceIfExists();
    auto& loc = Plat::Localization::Instance();
    if (geo) {
        geo->onUpdateGeo -= {this, &ViewNightsky::OnGeoChange};
        geo->onUpdateGeo -= {this, &ViewNightsky::UpdateScreenTopic};
    }
    if (date) {
        date->OnUpdateDate -= {this, &ViewNightsky::OnDateChange};
        date->OnUpdateKeepSameDayTime -= {this, &ViewNightsky::UpdateMaxPlaySpeed};
    }
    if (check) check->onStatusChange -= {this, &ViewNightsky::UpdateScreenTopic};
    loc.OnLocalizeEvent -= {this, &ViewNightsky::UpdateScreenTopic};
    if (ControlUI_Zoombar* bar = zoombar.get()) {
        bar->value.change -= {this, &ViewNightsky::OnZoombarValueChange};
        if (bar->sliderControl) bar->sliderControl->drag.change -= {this, &ViewNightsky::OnZoombarDragChange};
    }
    if (!on) return;
    if (geo) {
        geo->onUpdateGeo += {this, &ViewNightsky::OnGeoChange};
        geo->onUpdateGeo += {this, &ViewNightsky::UpdateScreenTopic};
    }
    if (date) {
        date->OnUpdateDate += {this, &ViewNightsky::OnDateChange};
        date->OnUpdateKeepSameDayTime += {this, &ViewNightsky::UpdateMaxPlaySpeed};
    }
    if (check) check->onStatusChange += {this, &ViewNightsky::UpdateScreenTopic};
    loc.OnLocalizeEvent += {this, &ViewNightsky::UpdateScreenTopic};
    if (ControlUI_Zoombar* bar = zoombar.get()) {
        bar->value.change += {this, &ViewNightsky::OnZoombarValueChange};
        if (bar->sliderControl) bar->sliderControl->drag.change += {this, &ViewNightsky::OnZoombarDragChange};
    }
}

void ViewNightsky::OnEnable()
{
    ViewConstruct::OnEnable();
    ViewSceneParts& parts = ViewSceneParts::Get();
    // 1. The observer's body.
    if (!body) body = ViewBodies::Find("Earth");
    // 2. Selection.
    ViewSceneParts::Call(parts.bodySelectable, true);
    ViewSceneParts::Call(parts.starSelectable, true);
    // 3. Cameras.
    if (CameraControl* cameras = Cameras()) {
        Activate(cameras->Camera_Skybox);
        Activate(cameras->Camera_Stars);
        Activate(cameras->Camera_SolarSystem);
        Activate(cameras->Camera_PlanetSystem);
        Activate(cameras->Camera_Observer);
    }
    // 4. Place, date and play speed; 13. the caption's handlers.
    SubscribeShared(true);
    // The event reports later changes only, so the range for the current state is set once by
    // hand.
    UpdateMaxPlaySpeed();
    // 5. Light, constellations.
    SetAmbientIntensity(0.5f);
    ViewSceneParts::Call(parts.constellationLinesActive, true);
    ViewSceneParts::Call(parts.constellationLabelsActive, true);
    // 6. - 9. Bodies at their true sizes; the observer's body hidden.
    CalcOrbital* observer = body.get();
    // The overrides are chosen by kind. Stars and planets are also switched on, while comets and
    // dwarfs get their overrides and keep the active state they had.
    for (const Plat::Ref<CalcOrbital>& ref : ViewBodies::All()) {
        CalcOrbital* c = ref.get();
        if (!c) continue;
        switch (ViewBodies::Kind(*c)) {
            case BodyKind::Star:
                ViewBodies::SetActive(*c, true);
                c->OverrideScale = &ViewNightsky::OverrideBodyScale;
                break;
            case BodyKind::Planet:
                ViewBodies::SetActive(*c, true);
                c->OverridePosition = &ViewHeliocentric::OverridePlanetPosition;
                c->OverrideScale = &ViewNightsky::OverrideBodyScale;
                break;
            case BodyKind::Comet:
                c->OverridePosition = &ViewHeliocentric::OverridePlanetPosition;
                c->OverrideScale = &ViewNightsky::OverrideCometScale;
                break;
            case BodyKind::Dwarf:
                c->OverridePosition = &ViewHeliocentric::OverridePlanetPosition;
                c->OverrideScale = &ViewNightsky::OverrideBodyScale;
                break;
            default:
                break;
        }
    }
    if (observer) {
        // The eye stands at this body's surface radius, so its own model is hidden. The flag is
        // set under this view as owner.
        if (SolarBody* solar = ViewBodies::Solar(*observer)) solar->hideBody.Set(true, this);
        std::vector<CalcOrbital*> moons;
        ViewBodies::Moons(*observer, moons);
        for (CalcOrbital* moon : moons) {
            ViewBodies::SetActive(*moon, true);
            // The planet-system layer matters beyond drawing: its camera stands at the eye point,
            // not at the body's centre, so near moons are seen from the right spot on the surface.
            ViewBodies::SetLayer(*moon, ControlLayers::PlanetSystem());
            // Moons get no position override, in contrast to the planets above. The scale lambda
            // captures this because the size depends on the current body.
            moon->OverridePosition = nullptr;
            moon->OverrideScale = [this](CalcOrbital& c) { return OverrideMoonScale(c); };
        }
    }
    // 10. Zoom bar: seven field-of-view topics, no end buttons.
    if (ControlUI_Zoombar* bar = zoombar.get(); bar && bar->topics) {
        bar->topics->spacing(11.0f);
        // Cleared first, since enabling the view again would otherwise append a second set of
        // seven topics.
        bar->topics->ClearTopics();
        for (int i = 0; i <= 6; ++i) bar->topics->AddTopic(ZoomTopic(i));
    }
    // 11. Settings.
    options.Attach();
    // 12. Date and scales.
    if (Control::A && Control::A->date) {
        // Runs after the overrides are installed, so the positions and scales worked out here
        // already go through them.
        const double jd = Control::A->date->JDate;
        for (const Plat::Ref<CalcOrbital>& ref : ViewBodies::All())
            if (CalcOrbital* c = ref.get()) {
                c->SetJD(jd);
                c->UpdateScale();
            }
    }
    UpdateScreenTopic();
    updatePending = true;
}

void ViewNightsky::OnDisable()
{
    screenTopics.Clear();
    SubscribeShared(false);
    // Takes back the play speed limits that UpdateMaxPlaySpeed set for this view.
    ViewSceneParts::Call(ViewFrontEnd::Get().resetPlaySpeedMax);
    options.Detach();
    ViewConstruct::OnDisable();
}

// ---- operations ----

void ViewNightsky::SetSkyboxType(SkyboxType type)
{
    skyboxType = type;
    updatePending = true;
}

void ViewNightsky::SetCameraType(CameraType type)
{
    // Setting the same type again raises no event. The field is written before the event, so
    // listeners already read the new type.
    if (type == cameraType) return;
    cameraType = type;
    OnCameraType();
}

// Stores the request only; UpdateView performs it in its next step and then clears the action. The
// integers are cast unchecked, so they must match the enum values: action 1 is DefFOV, motion 1 is
// FromInner and 2 is FromOuter.
void ViewNightsky::SetCameraAction(int action, int motion)
{
    cameraAction = static_cast<CameraAction>(action);
    cameraActionMotion = static_cast<CameraActionMotion>(motion);
    updatePending = true;
}

// Jumps or glides to a named field of view: 60 degrees by default, 80 when coming from outside, 50
// from inside. With ends 10 and 70 these are zooms 0.83, 1.17 and 0.67, so the outer start lies
// beyond the normal range. Without a tween the running motion is stopped as well.
void ViewNightsky::SetOrbitMotionPreset(OrbitMotionPreset preset, bool tween)
{
    CameraOrbitMotion* orbit = orbitMotion.get();
    if (!orbit) return;
    const float fov = preset == OrbitMotionPreset::DefFOV ? 60.0f : (preset == OrbitMotionPreset::DefFOVFromOuter ? 80.0f : 50.0f);
    orbit->SetZoom(ZoomFromFOV(fov), !tween);
    if (!tween) orbit->Stop(false);
}

bool ViewNightsky::DeviceOrientationOn() const
{
    const CameraDeviceOrientation* d = deviceOrientation.get();
    return d && d->isActiveAndEnabled();
}

// Makes the finder track a body's model. Nothing happens while device orientation steers the
// camera, or when this very model is already being followed, so a repeated call does not restart
// the motion.
void ViewNightsky::FollowObject(CalcOrbital& target)
{
    CameraOrbitMotionFinder* finder = orbitMotionFinder.get();
    CameraControl* cameras = Cameras();
    if (!finder || !cameras || DeviceOrientationOn()) return;
    Plat::Transform& model = ViewBodies::ModelTransform(target);
    if (finder->enabled() && finder->FindObject.get() == &model) return;
    Plat::Camera* camera = cameras->GetObjectCamera(model.gameObject());
    const bool planetSystem = camera && camera == cameras->Camera_PlanetSystem.get();
    // The ground must match where the object's camera stands. The planet-system camera sits at the
    // eye point, so its objects need the frame with the surface offset; the solar-system camera
    // sits at the body's centre and uses the frame without it.
    finder->ground = planetSystem ? observerTopoRotationAndOffset : observerTopoRotation;
    // Drops the fixed origin that an earlier FollowPoint may have left.
    finder->groundPosition.reset();
    if (camera) finder->fov = camera->fieldOfView();
    finder->SetTarget(model);
    FollowObjectBase();
}

void ViewNightsky::FollowPoint(const Plat::Vector3& direction)
{
    CameraOrbitMotionFinder* finder = orbitMotionFinder.get();
    CameraControl* cameras = Cameras();
    if (!finder || !cameras || DeviceOrientationOn()) return;
    // The test for a missing FindObject tells a followed direction from a followed body, whose
    // stale direction could otherwise match.
    if (finder->enabled() && !finder->FindObject && finder->FindTarget == direction) return;
    finder->ground = observerTopoRotation;
    // A direction has no distance, so it is taken from the origin, not from a position on the
    // body.
    finder->groundPosition = Plat::Vector3::zero;
    if (Plat::Camera* solar = cameras->Camera_SolarSystem.get()) finder->fov = solar->fieldOfView();
    finder->SetTarget(direction);
    FollowObjectBase();
}

// Shared end of both follow methods; the target must be set before. The finder is enabled before
// the camera type changes, because UpdateView falls back to Interactive whenever the type is
// FollowObject and the finder is off.
void ViewNightsky::FollowObjectBase()
{
    if (CameraOrbitMotion* orbit = orbitMotion.get()) orbit->Stop(false);
    if (CameraOrbitMotionFinder* finder = orbitMotionFinder.get()) finder->enabled(true);
    SetCameraType(CameraType::FollowObject);
}

void ViewNightsky::UpdateScreenTopic()
{
    Control* hub = Control::A;
    GeoControl* geo = hub ? hub->geo.get() : nullptr;
    // Without a place only the title is shown.
    if (!geo) {
        screenTopics.Set("", "ui/view/nightsky", "", "");
        return;
    }
    GeoLocationCheck* check = GeoLocationCheck::InstanceIfExists();
    const std::string city = check ? check->city : std::string();
    screenTopics.Set("", "ui/view/nightsky",
                     PlaceTopic(geo->lat, geo->lon, city, check ? check->lat : 0.0f, check ? check->lon : 0.0f), "");
}

void ViewNightsky::UpdateMaxPlaySpeed()
{
    ViewFrontEnd& f = ViewFrontEnd::Get();
    // The front end may not have installed this callback; then the range is left alone.
    if (!f.setPlaySpeedRange) return;
    const DateControl* date = Control::A ? Control::A->date.get() : nullptr;
    // The two ranges meet at 86400: it is the lower end while the time of day is kept and the
    // upper end otherwise.
    if (date && date->keepSameDayTime) f.setPlaySpeedRange(86400.0f, 15778462.0f, 2.0f);
    else f.setPlaySpeedRange(0.0f, 86400.0f, 2.0f);
}

// When the user tries to turn the camera by hand while the device steers it, asks whether to
// switch device orientation off. The yes handler is assigned before the popup opens, and
// assignment replaces the previous one, so repeated attempts do not pile up.
void ViewNightsky::OnUserTriggerRotation()
{
    if (!DeviceOrientationOn()) return;
    ControlUI_PopupScreen* popup = Popup.get();
    if (!popup) return;
    if (ControlUI_Popup_CntDisableDeviceOrientation* cnt = popup->cntDisableDeviceOrientation.get())
        cnt->onButtonYes = [this] { DisableOptionsDeviceOrientation(); };
    popup->ShowPreset(ControlUI_PopupScreen::Preset::DisableDeviceOrientation);
}

void ViewNightsky::DisableOptionsDeviceOrientation()
{
    ViewSceneParts::Call(ViewFrontEnd::Get().disableDeviceOrientationOption);
}

void ViewNightsky::OnZoombarDragChange()
{
    ControlUI_Zoombar* bar = zoombar.get();
    CameraOrbitMotion* orbit = orbitMotion.get();
    if (!bar || !orbit || !bar->sliderControl) return;
    // Zooming runs at triple speed while the slider is held, so the view keeps up with the finger
    // or mouse.
    orbit->ZoomSpeedMult = bar->sliderControl->drag.v() ? 3.0f : 1.0f;
}

void ViewNightsky::OnZoombarValueChange()
{
    ControlUI_Zoombar* bar = zoombar.get();
    CameraOrbitMotion* orbit = orbitMotion.get();
    if (!bar || !orbit) return;
    // Only the target zoom is written. UpdateView takes the field of view from orbit->Zoom, the
    // current value, so the picture can glide towards the target.
    orbit->ZoomFinal = bar->value.v();
    updatePending = true;
}

// ---- every frame ----

void ViewNightsky::UpdateView()
{
    CameraOrbitMotion* orbit = orbitMotion.get();
    CalcOrbital* observer = body.get();
    // Returning here keeps a requested camera action stored until both the camera and the body
    // exist.
    if (!orbit || !observer) return;
    // 1. The camera action.
    if (cameraAction == CameraAction::DefFOV) {
        orbit->Stop(false);
        switch (cameraActionMotion) {
            case CameraActionMotion::FromOuter:
                // Jumps to the start value first, then tweens to the default: from outside the
                // view narrows from 80 to 60 degrees, from inside it widens from 50 to 60.
                SetOrbitMotionPreset(OrbitMotionPreset::DefFOVFromOuter, false);
                SetOrbitMotionPreset(OrbitMotionPreset::DefFOV, true);
                break;
            case CameraActionMotion::FromInner:
                SetOrbitMotionPreset(OrbitMotionPreset::DefFOVFromInner, false);
                SetOrbitMotionPreset(OrbitMotionPreset::DefFOV, true);
                break;
            case CameraActionMotion::None: SetOrbitMotionPreset(OrbitMotionPreset::DefFOV, false); break;
        }
        cameraAction = CameraAction::None;
    }
    // 2. A follow that ended.
    if (cameraType == CameraType::FollowObject) {
        CameraOrbitMotionFinder* finder = orbitMotionFinder.get();
        // The finder switches the follow off simply by being disabled; control then goes back to
        // the user.
        if (!finder || !finder->enabled()) SetCameraType(CameraType::Interactive);
    }
    // 3. The observer's body at the date, even while it is hidden.
    if (Control::A && Control::A->date) observer->SetJD(Control::A->date->JDate, true);
    // 4. Zoom bar.
    if (ControlUI_Zoombar* bar = zoombar.get()) {
        // The handler is detached while the bar is written. Otherwise the bar's own change would
        // come back through OnZoombarValueChange and overwrite ZoomFinal in the middle of a tween.
        bar->value.change -= {this, &ViewNightsky::OnZoombarValueChange};
        bar->SetValueFromZoomTween(orbit->Zoom, orbit->ZoomFinal);
        bar->value.change += {this, &ViewNightsky::OnZoombarValueChange};
    }
    // 5. - 8. The observer's frames.
    Plat::Transform* geoFrame = observerGeo.get();
    Plat::Transform* topo = observerTopoRotation.get();
    Plat::Transform* eye = observerTopoRotationAndOffset.get();
    if (!geoFrame || !topo || !eye) return;
    const Plat::Transform& model = ViewBodies::ModelTransform(*observer);
    // The frame copies the model's pose without its scale, so lengths below are plain scene units.
    geoFrame->SetPositionAndRotation(model.position(), model.rotation());
    const GeoControl* geo = Control::A ? Control::A->geo.get() : nullptr;
    const float lat = geo ? geo->lat : 0.0f;
    const float lon = geo ? geo->lon : 0.0f;
    // Turns the frame so that its up axis points to the zenith at this latitude and longitude; the
    // offset along up further down depends on it. The right-hand rotation applies first and sets
    // the base orientation, the left-hand one then brings in the place. Without a place, 0, 0 is
    // used.
    topo->localRotation(Plat::Quaternion::Euler(-lat, -lon, 0.0f) * Plat::Quaternion::Euler(-90.0f, 180.0f, 0.0f));
    const float r = observer->radius * ViewHeliocentric::AU_SIZE;
    const float rx = observer->radiusScaleX, ry = observer->radiusScaleY;
    // Blends the polar and equatorial radii by the cosine of the latitude to approximate a
    // flattened body. The equator gives rx * r, the pole ry * r; with rx 1.0 and ry 0.98, latitude
    // 60 has cosine 0.5 and gives 0.99 * r.
    const float surface = ry * r + (rx * r - ry * r) * std::cos(std::fabs(lat) * Plat::Mathf::Deg2Rad);
    eye->localPosition(Plat::Vector3::up * surface);
    orbit->transform().localPosition(Plat::Vector3::zero);
    // 9. The finder's target.
    if (CameraOrbitMotionFinder* finder = orbitMotionFinder.get(); finder && finder->isActiveAndEnabled())
        finder->CheckUpdate();
    // 10., 11. Cameras.
    CameraControl* cameras = Cameras();
    const float fov = FOVFromZoom(orbit->Zoom);
    const Plat::Quaternion rotation = orbit->transform().rotation();
    const Plat::Vector3 eyePoint = eye->position();
    Plat::Camera* observerCamera = nullptr;
    if (cameras) {
        // The base cameras share one field of view and rotation so that their layers line up; only
        // their positions differ below.
        for (const Plat::Ref<Plat::Camera>& ref : cameras->CamerasBase)
            if (Plat::Camera* c = ref.get()) {
                c->fieldOfView(fov);
                c->transform().rotation(rotation);
            }
        observerCamera = cameras->Camera_Observer.get();
        if (observerCamera) observerCamera->transform().position(eyePoint);
        if (Plat::Camera* p = cameras->Camera_PlanetSystem.get()) p->transform().position(eyePoint);
        // This camera views from the body's centre, while the observer and planet-system cameras
        // view from the surface.
        if (Plat::Camera* s = cameras->Camera_SolarSystem.get()) s->transform().position(geoFrame->position());
        // 12. Sky.
        if (skyboxType == SkyboxType::Atmosphere) {
            if (materialSkyboxAtmosphere) cameras->SetSkybox(materialSkyboxAtmosphere);
            // The local rotation leaves the observer's own tilt out, so the atmosphere is drawn in
            // the observer's frame with the horizon level.
            if (Plat::Camera* sky = cameras->Camera_Skybox.get()) sky->transform().rotation(orbit->transform().localRotation());
        } else {
            if (materialSkyboxDefaultStars) cameras->SetSkybox(materialSkyboxDefaultStars);
            // Multiplies onto the rotation the camera already has, so it relies on the loop above
            // having set that rotation anew in this step; otherwise the turn would add up from
            // frame to frame.
            if (Plat::Camera* sky = cameras->Camera_Skybox.get())
                sky->transform().rotation(ViewConfig::Galactic2SolarSkyboxRotation() * sky->transform().rotation());
        }
    }
    // 13., 14. Lights.
    const CalcOrbital* sun = ViewBodies::Sun();
    const Plat::Vector3 sunPosition = sun ? sun->transform().position() : Plat::Vector3::zero;
    if (Plat::Light* light = directionalLight.get()) {
        light->transform().position(sunPosition);
        const Plat::Vector3 dir = model.position() - sunPosition;
        // A zero vector has no direction to look along, so the light then keeps its last rotation.
        if (dir.sqrMagnitude() > 0.0f) light->transform().rotation(Plat::Quaternion::LookRotation(dir, Plat::Vector3::up));
    }
    float skyPitch = 0.0f;
    if (Plat::Light* light = skyboxLight.get()) {
        // The Sun in the eye's own coordinates, with the light there aimed back at the eye. Its
        // pitch is therefore the Sun's height over the horizon, and Normalize180 makes it negative
        // after sunset: 359 becomes -1.
        const Plat::Vector3 local = eye->InverseTransformPoint(sunPosition);
        light->transform().localPosition(local);
        if (local.sqrMagnitude() > 0.0f)
            light->transform().localRotation(Plat::Quaternion::LookRotation(-local, Plat::Vector3::up));
        skyPitch = Normalize180(light->transform().localEulerAngles().x);
    }
    // 15. Sun flare.
    const bool groundShown = groundGrid && groundGrid->activeSelf();
    // The flare fades as the Sun sinks the first 1.5 degrees below the horizon: a pitch of -0.75
    // gives 0.5 and size 300, -1.5 or lower gives 0. With the ground hidden nothing covers the
    // Sun, so it stays at full size.
    const float F = groundShown ? 1.0f - Plat::Mathf::Clamp01(skyPitch / -1.5f) : 1.0f;
    sunFlareSize = 600.0f * F;
    ViewSceneParts::Call(ViewSceneParts::Get().sunFlareSize, sunFlareSize);
    // 16. Ground grid.
    const float observerFov = observerCamera ? observerCamera->fieldOfView() : fov;
    // The grid fades when zooming in and when Rotation.y grows. With zoom 0.8, a field of view of
    // 60 and Rotation.y 30, the share is (30 + 15) / 90 = 0.5 and the opacity 0.4; from Rotation.y
    // 75 on it is 0.
    groundGridOpacity = orbit->Zoom * (1.0f - Plat::Mathf::Clamp01((orbit->Rotation.y + observerFov * 0.25f) / 90.0f));
    if (Plat::SceneObject* grid = groundGrid.get()) {
        grid->transform().localRotation(Plat::Quaternion::identity);
        if (GroundGrid* g = grid->GetComponent<GroundGrid>()) g->SetOpacity(groundGridOpacity);
    }
    // 17. The sky grids.
    const bool atmosphere = skyboxType == SkyboxType::Atmosphere;
    const int layer = atmosphere ? ControlLayers::Skybox() : ControlLayers::Observer();
    const Plat::Quaternion eyeInverse = Plat::Quaternion::Inverse(eye->rotation());
    // Places one grid whose world rotation is q. With the atmosphere the skybox camera works in
    // the observer's frame, so the grid goes to the origin and the eye's rotation is taken out of
    // q; the azimutal grid then ends at identity. Otherwise it is centred on the eye with q
    // unchanged.
    auto place = [&](NightskyGrid* grid, const Plat::Quaternion& q) {
        if (!grid) return;
        grid->SetLayer(layer);
        if (atmosphere) grid->transform().SetPositionAndRotation(Plat::Vector3::zero, eyeInverse * q);
        else grid->transform().SetPositionAndRotation(eyePoint, q);
    };
    // The ecliptic grid follows the world axes, the equatorial one the body's rotation and the
    // azimutal one the observer's horizon.
    place(gridEcliptic.get(), Plat::Quaternion::identity);
    place(gridEquatorial.get(), geoFrame->rotation());
    place(gridAzimutal.get(), eye->rotation());
    // 18.
    updatePending = false;
}

}  // namespace CaelixControl
