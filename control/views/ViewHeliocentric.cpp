/*
 * Runs the view of the whole solar system: while enabled it installs position and scale overrides
 * on the bodies, and one orbit camera supplies the zoom and rotation. Input from the orbit, the
 * zoom bar and requested camera actions mostly just changes the zoom target or raises
 * updatePending. LateUpdate then calls UpdateView, which derives caption, fades, clip planes and
 * camera poses from the current zoom. OnEnable saves the clip planes before UpdateView alters
 * them, and OnDisable puts them back. Zooming out past the far end hands rotation, speed and
 * leftover zoom to the near-stars view.
 */
#include "control/views/ViewHeliocentric.h"

#include <algorithm>
#include <cmath>

#include "control/scene/CameraControl.h"
#include "control/scene/CameraOrbitMotion.h"
#include "control/scene/CameraOrbitMotionFinder.h"
#include "control/scene/Control.h"
#include "control/scene/DateControl.h"
#include "control/scene/SolarBody.h"
#include "control/scene/SolarBodyParts.h"
#include "control/views/ViewConfig.h"
#include "control/views/ViewStarsNear.h"
#include "control/widgets/kit/ControlUI_Zoombar.h"
#include "orbits/Kepler.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/math/Mathf.h"
#include "platform/services/Localization.h"

namespace CaelixControl {

// On a scale where distance grows exponentially 3000-fold from zoom 0 to 1, these are the zooms at
// 2 and 200 times the smallest distance: ln 2 / ln 3000 is about 0.087, ln 200 / ln 3000 about
// 0.662.
const float ViewHeliocentric::SOLARCAMERA_ZOOM_INNER = std::log(2.0f) / std::log(3000.0f);
const float ViewHeliocentric::SOLARCAMERA_ZOOM_OUTER = std::log(200.0f) / std::log(3000.0f);
// Has to stay below SOLARCAMERA_ZOOM_INNER: these constants are initialised at run time in the
// order they are written here.
const float ViewHeliocentric::SOLARCAMERA_ZOOM_INNER_FROMOUTER = ViewHeliocentric::SOLARCAMERA_ZOOM_INNER + 0.1f;

namespace {
// Null until Control exists, so callers test the result before using a camera.
CameraControl* Cameras() { return Control::A ? Control::A->camera.get() : nullptr; }

// Switches on the camera's whole object; an empty reference is skipped.
void Activate(const Plat::Ref<Plat::Camera>& camera)
{
    if (Plat::Camera* c = camera.get()) c->gameObject().SetActive(true);
}
}  // namespace

ViewHeliocentric::ViewHeliocentric(const std::string& viewId) : ViewConstruct(viewId)
{
    // The blend starts at 1, the schematic sizes. The settings ending in 0 time the fall to true
    // sizes, those ending in 1 the growth.
    bodySizesLarge.Set(1.0f, false);
    bodySizesLarge.duration0 = ViewConfig::kSizesFallSeconds;
    bodySizesLarge.duration1 = ViewConfig::kSizesRiseSeconds;
    bodySizesLarge.ease0 = EaseOne::Ease::Linear;
    bodySizesLarge.ease1 = EaseOne::Ease::OutSine;
}

ViewHeliocentric::~ViewHeliocentric()
{
    // The orbit and the zoom bar are separate objects that may outlive this view; a handler left
    // on them would call into a destroyed object.
    if (CameraOrbitMotion* orbit = orbitMotion.get()) {
        orbit->OnOrbitAndZoom.RemoveOwner(this);
        orbit->OnUserTriggerZoom.RemoveOwner(this);
        orbit->OnZoomOvershoot.RemoveOwner(this);
    }
    SubscribeZoombar(false);
}

float ViewHeliocentric::DistanceFromZoom(float zoom)
{
    return CameraOrbitMotion::CalculateDistanceFromZoom(SOLARCAMERA_DIST_MIN, SOLARCAMERA_DIST_MAX, zoom);
}

// Zoom change of one wheel notch in this view. Its ratio to ViewStarsNear::ZoomStep converts zoom
// amounts between the two views.
float ViewHeliocentric::ZoomStep()
{
    return CameraOrbitMotion::CalculateZoomStepFromDistanceRange(SOLARCAMERA_DIST_MIN, SOLARCAMERA_DIST_MAX,
                                                                 ViewConfig::kWheelSpeed);
}

// ---- overrides ----

Plat::Vector3 ViewHeliocentric::OverridePlanetPosition(const Plat::Vector3& position, CalcOrbital&)
{
    // Orbital positions come in astronomical units; AU_SIZE is the length of one of them in the
    // scene.
    return position * AU_SIZE;
}

Plat::Vector3 ViewHeliocentric::OverrideMoonPosition(const Plat::Vector3& position, CalcOrbital&)
{
    // Keeps only the direction and sets the distance to 0.15 AU, far more than the real 0.0026 AU
    // or so.
    return position.normalized() * (AU_SIZE * 0.15f);
}

Plat::Vector3 ViewHeliocentric::OverrideBodyScaleRealistic(CalcOrbital& calc)
{
    // Uses the same factor as the positions, so at true size bodies and orbits share one scale.
    return calc.GetScaleVectorRadius() * AU_SIZE;
}

Plat::Vector3 ViewHeliocentric::OverrideBodyScaleSchematic(CalcOrbital& calc)
{
    return calc.GetScaleVectorOne() * GetSchemSize(calc);
}

// Comets ignore the size blend and keep this fixed scale, whether sizes are true or enlarged.
Plat::Vector3 ViewHeliocentric::OverrideCometScale(CalcOrbital&) { return {0.3f, 0.3f, 0.3f}; }

Plat::Vector3 ViewHeliocentric::OverrideBodyScale(CalcOrbital& calc) const
{
    // Blends linearly from true to schematic radius. With a true scene radius of 0.1 and a
    // schematic size of 1.5, t = 0.5 gives 0.1 + 1.4 * 0.5 = 0.8. At or beyond either end the
    // matching function is used directly.
    const float t = bodySizesLarge.v;
    if (t <= 0.0f) return OverrideBodyScaleRealistic(calc);
    if (t >= 1.0f) return OverrideBodyScaleSchematic(calc);
    return calc.GetScaleVectorOne() * (calc.radius * AU_SIZE + (GetSchemSize(calc) - calc.radius * AU_SIZE) * t);
}

float ViewHeliocentric::GetSchemSize(const CalcOrbital& calc)
{
    // Sizes are looked up by object name, so renaming a body's object drops it to the default of
    // 1. They are scene units, not multiplied by AU_SIZE, and are compressed: Jupiter is only 1.5
    // times the Earth here.
    const std::string& n = calc.gameObject().name;
    if (n == "Sun") return 2.2f;
    if (n == "Mercury") return 0.5f;
    if (n == "Venus") return 0.95f;
    if (n == "Earth") return 1.0f;
    if (n == "Mars") return 0.7f;
    if (n == "Jupiter") return 1.5f;
    if (n == "Saturn") return 1.3499999f;
    if (n == "Uranus" || n == "Neptune") return 1.2f;
    if (n == "Moon") return 0.22f;
    if (n == "Ceres" || n == "Eris" || n == "Haumea" || n == "Makemake" || n == "Pluto") return 0.5f;
    return 1.0f;
}

// ---- life ----

void ViewHeliocentric::Awake()
{
    // These subscriptions last until the destructor, unlike those to the date, selection and zoom
    // bar, which come and go with OnEnable and OnDisable.
    if (CameraOrbitMotion* orbit = orbitMotion.get()) {
        orbit->OnOrbitAndZoom += {this, &ViewHeliocentric::OnOrbitMotion};
        orbit->OnUserTriggerZoom += {this, &ViewHeliocentric::OnOrbitMotionTriggerZoom};
        // Only the far end may overshoot, because that is where the near-stars view takes over;
        // the near end simply stops.
        orbit->EnableZoomOvershoot0 = false;
        orbit->EnableZoomOvershoot1 = true;
        orbit->OnZoomOvershoot += {this, &ViewHeliocentric::OnOrbitMotionZoomOvershoot};
    }
    UpdateOrbitMotionZoomStepDistance();
    // The finder stays off until FindObjectBase has filled in its parameters.
    if (CameraOrbitMotionFinder* finder = orbitMotionFinder.get()) finder->enabled(false);
}

void ViewHeliocentric::UpdateOrbitMotionZoomStepDistance()
{
    if (CameraOrbitMotion* orbit = orbitMotion.get())
        orbit->UpdateZoomStepFromDistanceRange(SOLARCAMERA_DIST_MIN, SOLARCAMERA_DIST_MAX, ViewConfig::kWheelSpeed);
}

void ViewHeliocentric::OnEnable()
{
    ViewConstruct::OnEnable();
    ViewSceneParts& parts = ViewSceneParts::Get();
    CameraControl* cameras = Cameras();
    // 1., 2. Cameras, light, flare, sky.
    if (cameras) {
        Activate(cameras->Camera_SolarSystem);
        Activate(cameras->Camera_Skybox);
        Activate(cameras->Camera_Stars);
        // Starts the star camera at the origin; UpdateView moves it once the zoom amounts to a
        // noticeable distance in parsecs.
        if (Plat::Camera* stars = cameras->Camera_Stars.get()) stars->transform().position(Plat::Vector3::zero);
        if (materialSkybox) cameras->SetSkybox(materialSkybox);
    }
    SetAmbientIntensity(0.25f);
    ViewSceneParts::Call(parts.sunFlareSize, 150.0f);
    // 3. Belts.
    ViewSceneParts::Call(parts.beltsActive, true);
    // 4. - 7. Bodies.
    auto scale = [this](CalcOrbital& c) { return OverrideBodyScale(c); };
    const std::vector<Plat::Ref<CalcOrbital>>& bodies = ViewBodies::All();
    // Both arrays run parallel to ViewBodies::All(), one entry per body at the same index.
    bodyOpacity.assign(bodies.size(), 1.0f);
    bodyQuadHidePercent.assign(bodies.size(), 0.0f);
    for (const Plat::Ref<CalcOrbital>& ref : bodies) {
        CalcOrbital* c = ref.get();
        if (!c) continue;
        SolarBody* solar = ViewBodies::Solar(*c);
        switch (ViewBodies::Kind(*c)) {
            case BodyKind::Star:
                ViewBodies::SetActive(*c, true);
                // The lambda reads the blend at each call, so a running tween needs only
                // UpdateScale on the bodies, not a new override.
                c->OverrideScale = scale;
                if (solar && solar->Quad) solar->Quad->ScreenSizePX = 16.0f;
                break;
            case BodyKind::Planet:
            case BodyKind::Dwarf:
                // Planets and dwarfs follow the size blend, while comets below share the position
                // override but have their own scale.
                c->OverridePosition = &ViewHeliocentric::OverridePlanetPosition;
                c->OverrideScale = scale;
                break;
            case BodyKind::Comet:
                c->OverridePosition = &ViewHeliocentric::OverridePlanetPosition;
                c->OverrideScale = &ViewHeliocentric::OverrideCometScale;
                break;
            default:
                break;
        }
        // The Moon is picked by name after the switch, so its position and scale win over whatever
        // its kind was given there. Other bodies that reach the default case get no overrides
        // here.
        if (c->gameObject().name == "Moon") {
            ViewBodies::SetActive(*c, true);
            ViewBodies::SetLayer(*c, ControlLayers::SolarSystem());
            c->OverridePosition = &ViewHeliocentric::OverrideMoonPosition;
            c->OverrideScale = scale;
        }
        // The orbit's visibility is tied to the selection for all bodies but the Moon.
        if (solar) solar->SetForceOrbitVisibilityFromSelection(c->gameObject().name != "Moon");
    }
    // 8. Sizes.
    bodySizesLarge.change -= {this, &ViewHeliocentric::OnBodySizesLarge};
    // Removing before adding leaves one subscription even if the view is enabled twice in a row;
    // the selection and date handlers below follow the same pattern.
    bodySizesLarge.change += {this, &ViewHeliocentric::OnBodySizesLarge};
    // 9. Clip planes.
    if (cameras) {
        if (Plat::Camera* solar = cameras->Camera_SolarSystem.get()) {
            // Must be read before the first UpdateView, which derives new clip planes from these
            // values and would otherwise scale its own results.
            saveSolarCameraClipNear = solar->nearClipPlane();
            saveSolarCameraClipFar = solar->farClipPlane();
        }
    }
    // 10., 11. Selection, comet check (the selection library's part).
    ViewSceneParts::Call(parts.bodySelectable, true);
    ViewSceneParts::Call(parts.removeSelectedBodyChange, this);
    ViewSceneParts::Call(parts.addSelectedBodyChange, this, [this] { CheckCometCollisions(); });
    if (Control::A && Control::A->date) {
        Control::A->date->OnUpdateDate -= {this, &ViewHeliocentric::CheckCometCollisions};
        // The comet moves with the date, so the check has to run on date changes as well as on a
        // new selection.
        Control::A->date->OnUpdateDate += {this, &ViewHeliocentric::CheckCometCollisions};
    }
    // 12. Zoom bar.
    SubscribeZoombar(true);
    if (ControlUI_Zoombar* bar = zoombar.get(); bar && bar->topics) {
        bar->topics->spacing(10.0f);
        bar->topics->ClearTopics();
        bar->topics->AddTopicLocalized("ui/view/innerSystem");
        bar->topics->AddTopicLocalized("ui/view/outerSystem");
    }
    // 13. Settings.
    options.Attach();
    // 14. Date and sizes.
    if (Control::A && Control::A->date) {
        // The date is applied once the overrides are in place, so that the bodies are placed by
        // this view's rules.
        const double jd = Control::A->date->JDate;
        for (const Plat::Ref<CalcOrbital>& ref : bodies)
            if (CalcOrbital* c = ref.get()) c->SetJD(jd);
    }
    // Called directly because enabling the view does not itself change the blend, yet bodies and
    // belts need its current value.
    OnBodySizesLarge();
    // 15.
    if (CameraOrbitMotion* orbit = orbitMotion.get()) orbit->ZoomSpeedMult = 1.0f;
    // Leaves the first full refresh to the next LateUpdate, which can then also take in a camera
    // action set in the meantime.
    updatePending = true;
}

void ViewHeliocentric::OnDisable()
{
    screenTopics.Clear();
    // -1 marks clip planes that were never saved; then there is nothing to restore.
    if (CameraControl* cameras = Cameras(); cameras && saveSolarCameraClipNear != -1.0f) {
        if (Plat::Camera* solar = cameras->Camera_SolarSystem.get()) {
            solar->nearClipPlane(saveSolarCameraClipNear);
            solar->farClipPlane(saveSolarCameraClipFar);
        }
    }
    for (const Plat::Ref<CalcOrbital>& ref : ViewBodies::All()) {
        CalcOrbital* c = ref.get();
        if (!c || ViewBodies::Kind(*c) != BodyKind::Planet) continue;
        // UpdateView may have left a planet's quad partly hidden for its distance; 0 lifts that.
        if (SolarBody* solar = ViewBodies::Solar(*c)) solar->SetQuadHideDistancePercent(0.0f);
    }
    // Unsubscribing before Stop keeps a last change of the blend from rescaling bodies when the
    // view is already on its way out.
    bodySizesLarge.change -= {this, &ViewHeliocentric::OnBodySizesLarge};
    bodySizesLarge.Stop(true);
    if (Control::A && Control::A->date) Control::A->date->OnUpdateDate -= {this, &ViewHeliocentric::CheckCometCollisions};
    ViewSceneParts::Call(ViewSceneParts::Get().removeSelectedBodyChange, this);
    SubscribeZoombar(false);
    options.Detach();
    ViewConstruct::OnDisable();
}

void ViewHeliocentric::SubscribeZoombar(bool on)
{
    ControlUI_Zoombar* bar = zoombar.get();
    if (!bar) return;
    // Handlers are removed in both cases, so switching on twice cannot make one click or drag
    // count double. The slider is optional and tested separately.
    bar->value.change -= {this, &ViewHeliocentric::OnZoombarValueChange};
    bar->onClickButton0 -= {this, &ViewHeliocentric::OnZoombarButton0};
    bar->onClickButton1 -= {this, &ViewHeliocentric::OnZoombarButton1};
    if (bar->sliderControl) bar->sliderControl->drag.change -= {this, &ViewHeliocentric::OnZoombarDragChange};
    if (!on) return;
    bar->value.change += {this, &ViewHeliocentric::OnZoombarValueChange};
    bar->onClickButton0 += {this, &ViewHeliocentric::OnZoombarButton0};
    bar->onClickButton1 += {this, &ViewHeliocentric::OnZoombarButton1};
    if (bar->sliderControl) bar->sliderControl->drag.change += {this, &ViewHeliocentric::OnZoombarDragChange};
}

// ---- handlers ----

void ViewHeliocentric::OnBodySizesLarge()
{
    // UpdateScale makes each body ask its scale override again, which brings in the new blend.
    for (const Plat::Ref<CalcOrbital>& ref : ViewBodies::All())
        if (CalcOrbital* c = ref.get()) c->UpdateScale();
    ViewSceneParts::Call(ViewSceneParts::Get().beltsScale, bodySizesLarge.v);
}

void ViewHeliocentric::OnOrbitMotionTriggerZoom()
{
    // A zoom by the user's own input returns to normal speed, ending the faster rate a button or a
    // slider drag has set.
    if (CameraOrbitMotion* orbit = orbitMotion.get()) orbit->ZoomSpeedMult = 1.0f;
}

void ViewHeliocentric::OnZoombarDragChange()
{
    ControlUI_Zoombar* bar = zoombar.get();
    CameraOrbitMotion* orbit = orbitMotion.get();
    if (!bar || !orbit || !bar->sliderControl) return;
    // Triple speed during a drag keeps the camera closer behind the slider.
    orbit->ZoomSpeedMult = bar->sliderControl->drag.v() ? 3.0f : 1.0f;
}

void ViewHeliocentric::OnZoombarValueChange()
{
    ControlUI_Zoombar* bar = zoombar.get();
    CameraOrbitMotion* orbit = orbitMotion.get();
    if (!bar || !orbit) return;
    // Sets only the target; the orbit moves there at its own pace. UpdateView detaches this
    // handler while it writes to the bar, or the bar's position would come back as a new target.
    orbit->ZoomFinal = bar->value.v();
    updatePending = true;
}

void ViewHeliocentric::OnZoombarButton0()
{
    if (CameraOrbitMotion* orbit = orbitMotion.get()) {
        orbit->ZoomFinal = 0.0f;
        orbit->ZoomSpeedMult = 2.0f;
    }
    updatePending = true;
}

void ViewHeliocentric::OnZoombarButton1()
{
    if (CameraOrbitMotion* orbit = orbitMotion.get()) {
        // Aims past the far end on purpose, so the overshoot leads into the near-stars view. The
        // step ratio is the inverse of the one in GotoStarsNear: the surplus converts back to 0.6,
        // which becomes the target zoom there.
        orbit->ZoomFinal = 1.0f + 0.6f * (ZoomStep() / ViewStarsNear::ZoomStep());
        orbit->ZoomSpeedMult = 2.0f;
    }
    updatePending = true;
}

void ViewHeliocentric::OnOrbitMotionZoomOvershoot()
{
    CameraOrbitMotion* orbit = orbitMotion.get();
    // Only a target beyond 1 means the user is leaving outwards.
    if (orbit && orbit->ZoomFinal > 1.0f) GotoStarsNear();
}

void ViewHeliocentric::GotoStarsNear()
{
    CameraOrbitMotion* orbit = orbitMotion.get();
    if (!orbit) return;
    // Speed and surplus have to be read before SetZoom below resets the orbit's zoom to 1. The
    // surplus is rescaled by the two wheel steps, so one notch too far here counts as one notch
    // there, and is limited to 0 to 1.
    const float speed = orbit->ZoomSpeedMult;
    const float surplus = orbit->ZoomFinal > 1.0f
                              ? Plat::Mathf::Clamp01((orbit->ZoomFinal - 1.0f) * (ViewStarsNear::ZoomStep() / ZoomStep()))
                              : 0.0f;
    // Parks this camera at its far end, so the view is found there on return and not in the
    // overshoot.
    orbit->SetZoom(1.0f, true);
    orbit->Stop(false);
    const Plat::Vector2 rotation = orbit->Rotation;
    ViewStarsNear* near = nullptr;
    if (Control::A) near = dynamic_cast<ViewStarsNear*>(Control::GetViewFromID(ViewStarsNear::ID));
    // Without a near-stars view the camera simply stays at the far end.
    if (!near) return;
    // The switch comes before the camera values, since enabling a view can reset them, as OnEnable
    // here resets ZoomSpeedMult.
    ViewFrontEnd::SwitchTo(*near);
    if (CameraOrbitMotion* next = near->orbitMotion.get()) {
        near->UpdateOrbitMotionZoomStepDistance();
        next->SetRotation(rotation.x, rotation.y, 0.0f, true);
        // Jumps to the near end first and then glides to the surplus, so the movement seems to
        // continue across the switch.
        next->SetZoom(0.0f, true);
        next->SetZoom(surplus, false);
        next->ZoomSpeedMult = speed;
    }
}

void ViewHeliocentric::CheckCometCollisions()
{
    ViewFrontEnd& f = ViewFrontEnd::Get();
    // Needs both front-end hooks, and does nothing when the sizes are already true.
    if (!f.heliocentricSizesLarge || !f.setHeliocentricSizesLarge || !f.heliocentricSizesLarge()) return;
    const ViewSceneParts& parts = ViewSceneParts::Get();
    CalcOrbital* comet = parts.selectedBody ? parts.selectedBody() : nullptr;
    if (!comet || ViewBodies::Kind(*comet) != BodyKind::Comet) return;
    const Plat::Vector3 position = comet->transform().position();
    for (const Plat::Ref<CalcOrbital>& ref : ViewBodies::All()) {
        CalcOrbital* c = ref.get();
        if (!c || c == comet || !c->gameObject().activeInHierarchy()) continue;
        const SolarBody* solar = ViewBodies::Solar(*c);
        const SolarBodySphere* sphere = solar ? solar->ModelSphere.get() : nullptr;
        // The comet's position is taken into the sphere's local space, where the surface lies at 1
        // whatever the scale. For a sphere scaled to 1.5 and a comet 1.2 from its centre that
        // gives 0.8, which counts as inside.
        if (!sphere || !sphere->gameObject().activeInHierarchy()) continue;
        // Inside the enlarged sphere: true sizes tween in.
        if (sphere->transform().InverseTransformPoint(position).magnitude() < 1.0f) {
            // One hit is enough, as the setting applies to all bodies.
            f.setHeliocentricSizesLarge(false);
            return;
        }
    }
}

void ViewHeliocentric::SetOrbitMotionPreset(OrbitMotionPreset preset, bool updateRotation, bool tween)
{
    CameraOrbitMotion* orbit = orbitMotion.get();
    if (!orbit) return;
    float zoom = SOLARCAMERA_ZOOM_INNER;
    switch (preset) {
        case OrbitMotionPreset::InnerPlanets: zoom = SOLARCAMERA_ZOOM_INNER; break;
        // The FromOuter presets start 0.1 farther out and the FromInner ones nearer in, so the
        // tween that follows has a way to go: from about 0.187 to 0.087 here.
        case OrbitMotionPreset::InnerPlanetsFromOuter: zoom = SOLARCAMERA_ZOOM_INNER + 0.1f; break;
        case OrbitMotionPreset::InnerPlanetsFromInner: zoom = SOLARCAMERA_ZOOM_INNER_FROMINNER; break;
        case OrbitMotionPreset::OuterPlanets: zoom = SOLARCAMERA_ZOOM_OUTER; break;
        case OrbitMotionPreset::OuterPlanetsFromOuter: zoom = SOLARCAMERA_ZOOM_OUTER + 0.1f; break;
        case OrbitMotionPreset::OuterPlanetsFromInner: zoom = SOLARCAMERA_ZOOM_OUTER - 0.1f; break;
    }
    // Without a tween, zoom and rotation jump to their values and Stop ends any motion still
    // running.
    orbit->SetZoom(zoom, !tween);
    if (updateRotation) orbit->SetRotation(38.0f, 36.0f, 0.0f, !tween);
    if (!tween) orbit->Stop(false);
}

void ViewHeliocentric::SetCameraAction(int action, int motion)
{
    // Only stored here and carried out once by the next UpdateView; a second call before that
    // replaces the first. The integers must match the enum values, since the casts do not check
    // them.
    cameraAction = static_cast<CameraAction>(action);
    cameraActionMotion = static_cast<CameraActionMotion>(motion);
    updatePending = true;
}

void ViewHeliocentric::FindObject(CalcOrbital& body)
{
    CameraOrbitMotionFinder* finder = orbitMotionFinder.get();
    CameraControl* cameras = Cameras();
    if (!finder || !cameras) return;
    Plat::Transform& target = ViewBodies::ModelTransform(body);
    // Repeated calls for the target already being sought must not restart the search.
    if (finder->enabled() && finder->FindObject.get() == &target) return;
    Plat::Camera* solar = cameras->Camera_SolarSystem.get();
    if (solar) finder->fov = solar->fieldOfView();
    // The finder gets the solar camera's distance from the origin, since that camera stands away
    // from the centre it orbits.
    finder->observerOffset = solar ? solar->transform().position().magnitude() : 0.0f;
    // Clears the fixed ground point an earlier FindPoint may have left behind.
    finder->groundPosition.reset();
    finder->SetTarget(target);
    FindObjectBase();
}

void ViewHeliocentric::FindPoint(const Plat::Vector3& direction)
{
    CameraOrbitMotionFinder* finder = orbitMotionFinder.get();
    CameraControl* cameras = Cameras();
    if (!finder || !cameras) return;
    // The direction counts only when no object is being sought; otherwise an old direction could
    // pass for the current target.
    if (finder->enabled() && !finder->FindObject && finder->FindTarget == direction) return;
    if (Plat::Camera* stars = cameras->Camera_Stars.get()) finder->fov = stars->fieldOfView();
    // A bare direction is seen through the star camera as if from the origin, hence no offset and
    // a ground position of zero.
    finder->observerOffset = 0.0f;
    finder->groundPosition = Plat::Vector3::zero;
    finder->SetTarget(direction);
    FindObjectBase();
}

void ViewHeliocentric::FindObjectBase()
{
    CameraOrbitMotionFinder* finder = orbitMotionFinder.get();
    // Ends the orbit's own motion first, so that it does not pull against the finder. Enabling
    // comes last, once all parameters are set.
    if (CameraOrbitMotion* orbit = orbitMotion.get()) orbit->Stop(false);
    if (CalcOrbital* sun = ViewBodies::Sun()) finder->groundSphereColliderRadius = sun->GetScale().x;
    if (CameraControl* cameras = Cameras(); cameras && cameras->Camera_SolarSystem)
        finder->groundSphereColliderOffset = cameras->Camera_SolarSystem->transform().position().magnitude();
    finder->enabled(true);
}

// ---- the distance label ----

std::string ViewHeliocentric::GetDistTopic(double au)
{
    // The region is chosen from the rounded distance, so name and displayed number agree. The
    // limits are about 7.8 and 45.2 AU: 5 gives the inner planets, 30 the outer ones, 60 the
    // region beyond.
    const double r = ViewDistance::RoundForTopic(au);
    const char* region = "ui/view/leavingSystem";
    if (r <= 1.5 * ViewConfig::kJupiterSemiMajorAxisAu) region = "ui/view/innerPlanets";
    else if (r <= 1.5 * ViewConfig::kNeptuneSemiMajorAxisAu) region = "ui/view/outerPlanets";
    auto& loc = Plat::Localization::Instance();
    std::string text = loc.GetTranslation(region);
    // A region without a translation leaves out the colon too.
    if (!text.empty()) text += ": ";
    text += ViewDistance::Grouped(r);
    text += " ";
    text += loc.GetTranslation("basics/dist/au_abbr");
    text += " ";
    return text;
}

// ---- after the updates ----

void ViewHeliocentric::LateUpdate()
{
    if (!updatePending) return;
    // Cleared before the work, so a request raised during UpdateView survives to the next frame.
    // Several requests within one frame cost a single update.
    updatePending = false;
    UpdateView();
}

void ViewHeliocentric::UpdateView()
{
    CameraOrbitMotion* orbit = orbitMotion.get();
    if (!orbit) return;
    // 1. The camera action.
    if (cameraAction != CameraAction::None) {
        orbit->Stop(false);
        using P = OrbitMotionPreset;
        // None jumps to the preset with its rotation, and FromAct tweens from the current zoom,
        // keeping the user's rotation. The other two jump to an offset start and tween in from
        // there.
        auto run = [&](P plain, P fromInner, P fromOuter) {
            switch (cameraActionMotion) {
                case CameraActionMotion::None: SetOrbitMotionPreset(plain, true, false); break;
                case CameraActionMotion::FromAct: SetOrbitMotionPreset(plain, false, true); break;
                case CameraActionMotion::FromInner:
                    SetOrbitMotionPreset(fromInner, true, false);
                    SetOrbitMotionPreset(plain, false, true);
                    break;
                case CameraActionMotion::FromOuter:
                    SetOrbitMotionPreset(fromOuter, true, false);
                    SetOrbitMotionPreset(plain, false, true);
                    break;
            }
        };
        switch (cameraAction) {
            case CameraAction::Current:
                if (cameraActionMotion == CameraActionMotion::FromOuter ||
                    cameraActionMotion == CameraActionMotion::FromInner) {
                    const float zoom = orbit->Zoom;
                    const float d = cameraActionMotion == CameraActionMotion::FromOuter ? 0.06f : -0.06f;
                    // Steps 0.06 aside and glides back to the same zoom. The clamp can swallow the
                    // step: at zoom 1, FromOuter has no room and nothing moves.
                    orbit->SetZoom(Plat::Mathf::Clamp01(zoom + d), true);
                    orbit->SetZoom(zoom, false);
                }
                break;
            case CameraAction::OuterPlanets:
                run(P::OuterPlanets, P::OuterPlanetsFromInner, P::OuterPlanetsFromOuter);
                break;
            case CameraAction::InnerPlanets:
                run(P::InnerPlanets, P::InnerPlanetsFromInner, P::InnerPlanetsFromOuter);
                break;
            case CameraAction::None: break;
        }
        // An action runs once; left in place it would restart the motion at every update.
        cameraAction = CameraAction::None;
    }
    // 2. The zoom bar follows the camera.
    const float z = Plat::Mathf::Clamp01(orbit->Zoom);
    if (ControlUI_Zoombar* bar = zoombar.get()) {
        bar->value.change -= {this, &ViewHeliocentric::OnZoombarValueChange};
        bar->SetValueFromZoomTween(orbit->Zoom, orbit->ZoomFinal);
        bar->value.change += {this, &ViewHeliocentric::OnZoombarValueChange};
    }
    // 3. The caption.
    const float D = DistanceFromZoom(z);
    screenTopics.Set("", "objects/list/solarSystem", GetDistTopic(D / AU_SIZE), "");
    CameraControl* cameras = Cameras();
    // Without a solar camera the screen sizes below assume a 60 degree field of view.
    Plat::Camera* solarCamera = cameras ? cameras->Camera_SolarSystem.get() : nullptr;
    // 4., 5. Fades by the orbits' sizes on screen.
    const float a = solarCamera ? CameraControl::CameraQuadSizePer(*solarCamera, D)
                                : CameraControl::CameraQuadSizePer(60.0f, D);
    ViewSceneParts& parts = ViewSceneParts::Get();
    const std::vector<Plat::Ref<CalcOrbital>>& bodies = ViewBodies::All();
    // The body list may have changed since OnEnable; the arrays must match it before they are
    // indexed.
    if (bodyOpacity.size() != bodies.size()) {
        bodyOpacity.assign(bodies.size(), 1.0f);
        bodyQuadHidePercent.assign(bodies.size(), 0.0f);
    }
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        CalcOrbital* c = bodies[i].get();
        if (!c || !c->isActiveAndEnabled()) continue;
        const BodyKind kind = ViewBodies::Kind(*c);
        if (kind == BodyKind::Star) continue;
        if (SolarBody* solar = ViewBodies::Solar(*c); solar && !solar->active) continue;
        // An orbit without a positive semi-major axis is measured by the body's present distance
        // from the origin instead.
        const float r = c->smAxis > 0.0f ? c->smAxis * AU_SIZE : c->transform().position().magnitude();
        const float q = a * r;
        float opacity = FadeOpacity(q);
        // A comet with period 0 does not fade out when its orbit outgrows the screen; it still
        // fades in at the small end like the others.
        if (kind == BodyKind::Comet && c->orbitalPeriod == 0.0f && q > 0.06f) opacity = 1.0f;
        bodyOpacity[i] = opacity;
        ViewSceneParts::Call(parts.bodyLabelOpacity, *c, opacity);
        ViewSceneParts::Call(parts.orbitLineOpacity, *c, opacity);
        // Hides the quad as the orbit shrinks on screen: fully at q = 0.01 or less, half at 0.035,
        // not at all from 0.06 up.
        const float hide = q < 0.06f ? 1.0f - Plat::Mathf::Clamp01((q - 0.01f) / 0.05f) : 0.0f;
        bodyQuadHidePercent[i] = hide;
        if (SolarBody* solar = ViewBodies::Solar(*c)) solar->SetQuadHideDistancePercent(hide);
    }
    // 6. The Kuiper belt.
    if (parts.kuiperInnerRadius) {
        const float k = a * parts.kuiperInnerRadius();
        // The belt is full up to k = 0.5, then fades linearly to nothing at 3.5; k = 2 gives 0.5.
        kuiperOpacity = k <= 0.5f ? 1.0f : (k <= 3.5f ? 1.0f - (k - 0.5f) / 3.0f : 0.0f);
        ViewSceneParts::Call(parts.kuiperOpacity, kuiperOpacity);
    }
    // 7. Clip planes.
    if (solarCamera && saveSolarCameraClipFar > 0.0f) {
        // The far plane reaches at least ten camera distances, and the near plane grows with it so
        // that their ratio, and with it the depth precision, stays the same. Saved planes of 0.1
        // and 1000 become 0.5 and 5000 at D = 500.
        const float far = std::max(saveSolarCameraClipFar, 10.0f * D);
        solarCamera->farClipPlane(far);
        solarCamera->nearClipPlane(far * saveSolarCameraClipNear / saveSolarCameraClipFar);
    }
    // 8. - 10. The cameras.
    const Plat::Quaternion rotation = orbit->transform().rotation();
    const Plat::Vector3 forward = orbit->transform().forward();
    if (cameras) {
        for (const Plat::Ref<Plat::Camera>& ref : cameras->CamerasBase)
            if (Plat::Camera* c = ref.get()) c->transform().rotation(rotation);
        // Multiplies the rotation the camera already has, so that must have been set afresh just
        // before, or the galactic turn would add up from update to update.
        if (Plat::Camera* sky = cameras->Camera_Skybox.get())
            sky->transform().rotation(ViewConfig::Galactic2SolarSkyboxRotation() * sky->transform().rotation());
        if (solarCamera) solarCamera->transform().position(orbit->Center - forward * D);
        if (Plat::Camera* stars = cameras->Camera_Stars.get()) {
            // The stars are laid out in parsecs, so the same distance is converted. Below 0.001
            // pc, about 206 AU, the star camera stays at the centre.
            const float pc = D / (Kepler::PC2AU * AU_SIZE);
            stars->transform().position(pc < 0.001f ? orbit->Center : orbit->Center - forward * pc);
        }
    }
}

float ViewHeliocentric::FadeOpacity(float q)
{
    // Fades in from 0.04 to 0.06, stays full up to 2.4 and fades out by 2.8: 0.05 and 2.6 both
    // give 0.5. Outside that band the result is 0.
    if (q > 0.04f && q <= 0.06f) return (q - 0.04f) / 0.02f;
    if (q > 0.06f && q <= 2.4f) return 1.0f;
    if (q > 2.4f && q <= 2.8f) return 1.0f - (q - 2.4f) / 0.4f;
    return 0.0f;
}

}  // namespace CaelixControl
