/*
 * Turns the zoom and rotation of one orbit camera into what the near-star view shows: line
 * opacity, zoom bar, caption, grid scale and camera placement. Input handlers mostly just write
 * targets and speeds into the orbit motion and set updatePending; LateUpdate then runs UpdateView
 * at most once a frame. Orbit handlers are added in Awake and removed in the destructor, while the
 * zoom bar and the options are connected only between OnEnable and OnDisable. A zoom target below
 * 0 leaves the view through GotoHeliocentric, which carries rotation, speed and remaining zoom
 * across.
 */
#include "control/views/ViewStarsNear.h"

#include "control/render/overlays/GroundGrid.h"

#include <cmath>

#include "control/scene/CameraControl.h"
#include "control/scene/CameraOrbitMotion.h"
#include "control/scene/CameraOrbitMotionFinder.h"
#include "control/scene/Control.h"
#include "control/views/ViewConfig.h"
#include "control/views/ViewHeliocentric.h"
#include "control/widgets/kit/ControlUI_Zoombar.h"
#include "orbits/Kepler.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/math/Mathf.h"
#include "platform/services/Localization.h"

namespace CaelixControl {

// The far limit of the heliocentric view, converted from scene units to parsecs so that both views
// meet at one distance: 3000 AU / 206265 is about 0.0145 pc.
const float ViewStarsNear::STARSCAMERA_DIST_MIN =
    ViewHeliocentric::SOLARCAMERA_DIST_MAX / (Kepler::PC2AU * ViewHeliocentric::AU_SIZE);

namespace {
CameraControl* Cameras() { return Control::A ? Control::A->camera.get() : nullptr; }
void Activate(const Plat::Ref<Plat::Camera>& camera, bool on = true)
{
    if (Plat::Camera* c = camera.get()) c->gameObject().SetActive(on);
}
}  // namespace

ViewStarsNear::ViewStarsNear(const std::string& viewId) : ViewConstruct(viewId) {}

// The orbit motion can outlive the view, so its handlers have to go here. The zoom bar is released
// as well, in case OnDisable has not run.
ViewStarsNear::~ViewStarsNear()
{
    if (CameraOrbitMotion* orbit = orbitMotion.get()) {
        orbit->OnOrbitAndZoom.RemoveOwner(this);
        orbit->OnUserTriggerZoom.RemoveOwner(this);
        orbit->OnZoomOvershoot.RemoveOwner(this);
    }
    SubscribeZoombar(false);
}

// Zoom 0 is the near limit and 1 the far one. On the logarithmic scale zoom 0.5 is the geometric
// mean, the root of 0.0145 * 200, or about 1.7 pc.
float ViewStarsNear::DistanceFromZoom(float zoom)
{
    return CameraOrbitMotion::CalculateDistanceFromZoom(STARSCAMERA_DIST_MIN, STARSCAMERA_DIST_MAX, zoom);
}

// One wheel step is a share of this view's own zoom range. The ratio of this step to the
// heliocentric one converts a zoom amount between the two views.
float ViewStarsNear::ZoomStep()
{
    return CameraOrbitMotion::CalculateZoomStepFromDistanceRange(STARSCAMERA_DIST_MIN, STARSCAMERA_DIST_MAX,
                                                                 ViewConfig::kWheelSpeed);
}

std::string ViewStarsNear::GetDistTopic(double parsecs)
{
    auto& loc = Plat::Localization::Instance();
    const double ly = Kepler::PC2LY * parsecs;
    // The unit changes at one light year, about 0.31 pc, not at the 1 pc where the camera space
    // changes. The near limit of 0.0145 pc is 0.047 ly and so reads as about 3,000 AU; 10 pc reads
    // in light years, at about 32.6 before rounding.
    if (ly < 1.0) {
        const double au = static_cast<double>(Kepler::PC2AU) * parsecs;
        return ViewDistance::Grouped(ViewDistance::RoundForTopic(au)) + " " + loc.GetTranslation("basics/dist/au_abbr");
    }
    return ViewDistance::Grouped(ViewDistance::RoundForTopic(ly)) + " " + loc.GetTranslation("basics/dist/ly_plural");
}

float ViewStarsNear::LinesOpacity(bool global, bool local, float zoom)
{
    const float z = Plat::Mathf::Clamp01(zoom);
    if (global && local) return 1.0f;
    // The global and local fades cross between zoom 0 and 0.2 and add up to 1, which is why both
    // switches together give a plain 1. At zoom 0.05 global alone gives 0.75 and local alone 0.25.
    if (global) return 1.0f - Plat::Mathf::Clamp01(z / 0.2f);
    if (local) return Plat::Mathf::Clamp01(z / 0.2f);
    return 0.0f;
}

void ViewStarsNear::ReadSkyboxColor() const
{
    // The tint is read once, before this class first writes it, because later tints are worked out
    // from it. Without a material the flag stays false and the next call tries again.
    if (skyboxColorOriginalFound_ || !materialSkybox) return;
    skyboxColorOriginal_ = materialSkybox->GetColor("_Tint");
    skyboxColorOriginalFound_ = true;
}

float ViewStarsNear::skyboxOpacity() const
{
    ReadSkyboxColor();
    return skyboxOpacity_;
}

void ViewStarsNear::skyboxOpacity(float opacity)
{
    if (opacity == skyboxOpacity_) return;
    ReadSkyboxColor();
    skyboxOpacity_ = opacity;
    if (materialSkybox) {
        const Plat::Color& c = skyboxColorOriginal_;
        // Computed from the original tint, not the present one, so repeated fades do not multiply.
        // The colour goes to black while alpha goes to 1: red 0.8 with alpha 0.5 at opacity 0.5
        // becomes red 0.4 with alpha 0.75.
        materialSkybox->SetColor("_Tint", Plat::Color{c.r * opacity, c.g * opacity, c.b * opacity,
                                                      1.0f + (c.a - 1.0f) * opacity});
    }
}

void ViewStarsNear::Awake()
{
    if (CameraOrbitMotion* orbit = orbitMotion.get()) {
        orbit->OnOrbitAndZoom += {this, &ViewStarsNear::OnOrbitMotion};
        orbit->OnUserTriggerZoom += {this, &ViewStarsNear::OnOrbitMotionTriggerZoom};
        // Only the near end may overshoot, since that is what triggers the change to the
        // heliocentric view.
        orbit->EnableZoomOvershoot0 = true;
        orbit->EnableZoomOvershoot1 = false;
        orbit->OnZoomOvershoot += {this, &ViewStarsNear::OnOrbitMotionZoomOvershoot};
    }
    UpdateOrbitMotionZoomStepDistance();
    // The finder stays off until FindPoint has given it a target.
    if (CameraOrbitMotionFinder* finder = orbitMotionFinder.get()) finder->enabled(false);
}

void ViewStarsNear::UpdateOrbitMotionZoomStepDistance()
{
    if (CameraOrbitMotion* orbit = orbitMotion.get())
        orbit->UpdateZoomStepFromDistanceRange(STARSCAMERA_DIST_MIN, STARSCAMERA_DIST_MAX, ViewConfig::kWheelSpeed);
}

void ViewStarsNear::OnEnable()
{
    ViewConstruct::OnEnable();
    ViewSceneParts& parts = ViewSceneParts::Get();
    if (CameraControl* cameras = Cameras()) {
        Activate(cameras->Camera_Skybox);
        Activate(cameras->Camera_Stars);
        if (materialSkybox) cameras->SetSkybox(materialSkybox);
    }
    if (CalcOrbital* sun = ViewBodies::Sun()) {
        ViewBodies::SetActive(*sun, true);
        // The override only takes effect through the UpdateScale call after it.
        sun->OverrideScale = &ViewHeliocentric::OverrideBodyScaleRealistic;
        sun->UpdateScale();
    }
    ViewSceneParts::Call(parts.constellationLabelsActive, false);
    ViewSceneParts::Call(parts.starLabelKeys, starKeysTopic);
    SubscribeZoombar(true);
    if (ControlUI_Zoombar* bar = zoombar.get(); bar && bar->topics) {
        bar->topics->spacing(8.0f);
        bar->topics->ClearTopics();
        bar->topics->AddTopicLocalized("ui/view/nearStars");
        bar->topics->AddTopicLocalized("ui/view/farStars");
    }
    options.Attach();
    ViewSceneParts::Call(parts.starSelectable, true);
    // Clears a speed of 2 or 3 left behind by the zoom bar.
    if (CameraOrbitMotion* orbit = orbitMotion.get()) orbit->ZoomSpeedMult = 1.0f;
    // Without this a camera at rest would raise no event, and the scene would stay as the view
    // before left it.
    updatePending = true;
}

void ViewStarsNear::OnDisable()
{
    screenTopics.Clear();
    options.Detach();
    SubscribeZoombar(false);
    // Pending equals neither real space, so the first UpdateView after the next enable applies
    // cameras, sun particle and grid layer again even at an unchanged distance.
    cameraSpace = CameraSpace::Pending;
    ViewConstruct::OnDisable();
}

void ViewStarsNear::SubscribeZoombar(bool on)
{
    ControlUI_Zoombar* bar = zoombar.get();
    if (!bar) return;
    // Handlers are taken off before they are added, so repeated calls with true never leave two of
    // them.
    bar->value.change -= {this, &ViewStarsNear::OnZoombarValueChange};
    bar->onClickButton0 -= {this, &ViewStarsNear::OnZoombarButton0};
    bar->onClickButton1 -= {this, &ViewStarsNear::OnZoombarButton1};
    if (bar->sliderControl) bar->sliderControl->drag.change -= {this, &ViewStarsNear::OnZoombarDragChange};
    if (!on) return;
    bar->value.change += {this, &ViewStarsNear::OnZoombarValueChange};
    bar->onClickButton0 += {this, &ViewStarsNear::OnZoombarButton0};
    bar->onClickButton1 += {this, &ViewStarsNear::OnZoombarButton1};
    if (bar->sliderControl) bar->sliderControl->drag.change += {this, &ViewStarsNear::OnZoombarDragChange};
}

void ViewStarsNear::OnOrbitMotionTriggerZoom()
{
    // A zoom made by the user directly ends the faster speeds set by the bar's buttons (2) and its
    // dragging (3).
    if (CameraOrbitMotion* orbit = orbitMotion.get()) orbit->ZoomSpeedMult = 1.0f;
}

void ViewStarsNear::OnZoombarDragChange()
{
    ControlUI_Zoombar* bar = zoombar.get();
    CameraOrbitMotion* orbit = orbitMotion.get();
    if (!bar || !orbit || !bar->sliderControl) return;
    orbit->ZoomSpeedMult = bar->sliderControl->drag.v() ? 3.0f : 1.0f;
}

void ViewStarsNear::OnZoombarValueChange()
{
    ControlUI_Zoombar* bar = zoombar.get();
    CameraOrbitMotion* orbit = orbitMotion.get();
    if (!bar || !orbit) return;
    // Only the target is set; the orbit motion brings Zoom towards it.
    orbit->ZoomFinal = bar->value.v();
    updatePending = true;
}

void ViewStarsNear::OnZoombarButton0()
{
    if (CameraOrbitMotion* orbit = orbitMotion.get()) {
        // A negative target makes the orbit motion overshoot. GotoHeliocentric multiplies it by
        // the inverse ratio and adds 1, so the steps cancel and the heliocentric view ends at -0.5
        // + 1 = 0.5, whatever the two step sizes are.
        orbit->ZoomFinal = (ZoomStep() / ViewHeliocentric::ZoomStep()) * -0.5f;
        orbit->ZoomSpeedMult = 2.0f;
    }
    updatePending = true;
}

void ViewStarsNear::OnZoombarButton1()
{
    if (CameraOrbitMotion* orbit = orbitMotion.get()) {
        orbit->ZoomFinal = 1.0f;
        orbit->ZoomSpeedMult = 2.0f;
    }
    updatePending = true;
}

void ViewStarsNear::OnOrbitMotionZoomOvershoot()
{
    CameraOrbitMotion* orbit = orbitMotion.get();
    // The sign check lets only the near end hand over.
    if (orbit && orbit->ZoomFinal < 0.0f) GotoHeliocentric();
}

void ViewStarsNear::GotoHeliocentric()
{
    CameraOrbitMotion* orbit = orbitMotion.get();
    if (!orbit) return;
    // Speed and target are read before SetZoom below overwrites the zoom state. A call without an
    // overshoot aims at zoom 1, the far end of the heliocentric view.
    const float speed = orbit->ZoomSpeedMult;
    const float target = orbit->ZoomFinal < 0.0f
                             ? Plat::Mathf::Clamp01(orbit->ZoomFinal * (ViewHeliocentric::ZoomStep() / ZoomStep()) + 1.0f)
                             : 1.0f;
    // Parks this camera at its near end, at rest, so that a later return does not start from a
    // negative target.
    orbit->SetZoom(0.0f, true);
    orbit->Stop(false);
    const Plat::Vector2 rotation = orbit->Rotation;
    ViewHeliocentric* helio = dynamic_cast<ViewHeliocentric*>(Control::GetViewFromID(ViewHeliocentric::ID));
    if (!helio) return;
    ViewFrontEnd::SwitchTo(*helio);
    if (CameraOrbitMotion* next = helio->orbitMotion.get()) {
        helio->UpdateOrbitMotionZoomStepDistance();
        next->SetRotation(rotation.x, rotation.y, 0.0f, true);
        // Heliocentric zoom 1 is the same distance as zoom 0 here, so setting it at once shows no
        // jump. The second call then moves on to the target.
        next->SetZoom(1.0f, true);
        next->SetZoom(target, false);
        next->ZoomSpeedMult = speed;
    }
}

void ViewStarsNear::ShowConstellationLinesOverride(bool global, bool local)
{
    showConstellationLinesGlobal = global;
    showConstellationLinesLocal = local;
    // The lines are active if either switch is on, yet may be invisible: with global alone their
    // opacity is 0 from zoom 0.2 outward.
    ViewSceneParts::Call(ViewSceneParts::Get().constellationLinesActive, global || local);
    updatePending = true;
}

void ViewStarsNear::FindPoint(const Plat::Vector3& direction)
{
    CameraOrbitMotionFinder* finder = orbitMotionFinder.get();
    CameraControl* cameras = Cameras();
    if (!finder || !cameras) return;
    // Asking again for the direction already being sought does not restart the search.
    if (finder->enabled() && !finder->FindObject && finder->FindTarget == direction) return;
    finder->SetTarget(direction);
    finder->groundPosition = Plat::Vector3::zero;
    Plat::Camera* stars = cameras->Camera_Stars.get();
    // The camera's distance from the scene origin at the start of the search, or 0 without a stars
    // camera.
    finder->observerOffset = stars ? stars->transform().position().magnitude() : 0.0f;
    if (stars) finder->fov = stars->fieldOfView();
    if (CameraOrbitMotion* orbit = orbitMotion.get()) orbit->Stop(false);
    // Enabled last, when target, offset and field of view are set and the orbit's own motion has
    // been stopped.
    finder->enabled(true);
}

void ViewStarsNear::LateUpdate()
{
    if (!updatePending) return;
    // Cleared before the update, so a request raised during UpdateView is kept for the next frame.
    updatePending = false;
    UpdateView();
}

void ViewStarsNear::UpdateView()
{
    CameraOrbitMotion* orbit = orbitMotion.get();
    if (!orbit) return;
    ViewSceneParts& parts = ViewSceneParts::Get();
    // 1. Constellation lines.
    constellationLinesOpacity = LinesOpacity(showConstellationLinesGlobal, showConstellationLinesLocal, orbit->Zoom);
    ViewSceneParts::Call(parts.constellationLinesOpacity, constellationLinesOpacity);
    // 2. Zoom bar.
    if (ControlUI_Zoombar* bar = zoombar.get()) {
        // Detached while the bar is written; otherwise the bar's value would come back through
        // OnZoombarValueChange and replace ZoomFinal in the middle of a movement.
        bar->value.change -= {this, &ViewStarsNear::OnZoombarValueChange};
        bar->SetValueFromZoomTween(orbit->Zoom, orbit->ZoomFinal);
        bar->value.change += {this, &ViewStarsNear::OnZoombarValueChange};
    }
    // 3. Caption.
    const float P = DistanceFromZoom(orbit->Zoom);
    screenTopics.Set("", "ui/view/stellarNeighborhood", GetDistTopic(P), "");
    // 4. Camera space.
    CameraControl* cameras = Cameras();
    // The border of 1 pc lies at a zoom of about 0.44.
    const CameraSpace space = P < 1.0f ? CameraSpace::Solar : CameraSpace::Stars;
    // The switches run only when the border is crossed or after Pending. The solar camera and the
    // sun particle are set opposite to each other, so the Sun is drawn one way at a time.
    if (space != cameraSpace) {
        cameraSpace = space;
        ViewSceneParts::Call(parts.sunSelectionToStar, space == CameraSpace::Stars);
        if (cameras) Activate(cameras->Camera_SolarSystem, space == CameraSpace::Solar);
        ViewSceneParts::Call(parts.showSunParticle, space != CameraSpace::Solar);
        if (Plat::SceneObject* grid = groundGrid.get())
            grid->layer(space == CameraSpace::Solar ? ControlLayers::SolarSystem() : ControlLayers::Stars());
    }
    // 5. Ground grid.
    groundGridScale = space == CameraSpace::Solar
                          ? SOLARCAMERA_DIST / ViewHeliocentric::SOLARCAMERA_DIST_MAX * (STARSCAMERA_DIST_MIN / P)
                          : STARSCAMERA_DIST_MIN / ViewHeliocentric::SOLARCAMERA_DIST_MAX;
    // In Solar space the camera keeps a fixed distance, so the grid shrinks instead: at ten times
    // the near limit its scale is a tenth of the scale there. In Stars space the camera itself
    // moves away and the scale stays constant.
    if (Plat::SceneObject* grid = groundGrid.get())
        if (GroundGrid* g = grid->GetComponent<GroundGrid>()) {
            g->center = Plat::Vector3::zero;
            g->SetBaseScaleMultiply(groundGridScale);
        }
    // 6. - 8. Cameras.
    if (!cameras) return;
    const Plat::Quaternion rotation = orbit->transform().rotation();
    const Plat::Vector3 forward = orbit->transform().forward();
    for (const Plat::Ref<Plat::Camera>& ref : cameras->CamerasBase)
        if (Plat::Camera* c = ref.get()) c->transform().rotation(rotation);
    // Multiplies onto the sky camera's present rotation, so it relies on the loop above having
    // just written a fresh one; otherwise the turn would add up with every update.
    if (Plat::Camera* sky = cameras->Camera_Skybox.get())
        sky->transform().rotation(ViewConfig::Galactic2SolarSkyboxRotation() * sky->transform().rotation());
    // One scene unit of the stars camera is one parsec, so P is used directly as the distance
    // behind the centre.
    if (Plat::Camera* stars = cameras->Camera_Stars.get()) stars->transform().position(orbit->Center - forward * P);
    if (space == CameraSpace::Solar) {
        if (Plat::Camera* solar = cameras->Camera_SolarSystem.get())
            solar->transform().position(orbit->Center - forward * SOLARCAMERA_DIST);
    }
}

}  // namespace CaelixControl
