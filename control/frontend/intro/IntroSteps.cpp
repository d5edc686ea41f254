/*
 * Plays the six camera scenes of the intro. A step's Run puts date, camera, switches and body in
 * place (the first step does this in Update, on entering each view), locks the cameras and hands
 * over to IntroStep::Run. Update then moves zoom, rotation and date by the frame time and calls
 * intro->Next() when the scene is over. Stop gives back what the step changed for itself and
 * unlocks the cameras. The steps share the hub's clock, the scene hooks and the zoom helpers
 * EaseZoom, MinSpeedIn and MinSpeedOut.
 */
#include "control/frontend/intro/IntroSteps.h"

#include <algorithm>
#include <cmath>

#include "control/scene/CameraOrbitMotion.h"
#include "control/scene/Control.h"
#include "control/scene/DateControl.h"
#include "control/scene/GeoControl.h"
#include "control/scene/ViewConstruct.h"
#include "control/views/ViewHeliocentric.h"
#include "control/views/ViewNightsky.h"
#include "control/views/ViewPlanetSystem.h"
#include "control/views/ViewStarsNear.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace CaelixControl::IntroSteps {

namespace {
constexpr double SecondsPerDay = 86400.0;
float Clamp01(float v) { return std::min(std::max(v, 0.0f), 1.0f); }
float Now() { return ControlSKV3Intro::Now()(); }
ControlSKV3Intro::SceneHooks& H() { return ControlSKV3Intro::Hooks(); }
// Null while there is no hub or the hub has no date control; the date helpers below then do
// nothing.
DateControl* Clock()
{
    Control* hub = Control::A;
    return hub ? hub->date.get() : nullptr;
}
}  // namespace

float EaseZoom(float z, float g, float s, float dt)
{
    const float d = std::fabs(g - z);
    if (d <= s * 0.00001f) return g;
    const float move = std::min(d, s * 10.0f * dt * std::pow(std::min(1.0f, d / s), 0.8f));
    return g > z ? z + move : z - move;
}

// Keeps a zoom towards 0 moving by at least m per second where the easing has become slower. With
// before = 0.5, eased = 0.4999, m = 0.01 and dt = 0.02 the least move is 0.0002, so the result is
// 0.4998. The rule knows nothing of the easing's goal: the zoom drifts on past it, down to 0 at
// the lowest. `applied` may be null; otherwise it tells whether the rule took over.
float MinSpeedIn(float before, float eased, float m, float dt, bool* applied)
{
    const bool rule = before - eased < m * dt;
    if (applied) *applied = rule;
    return rule ? std::max(0.0f, before - m * dt) : eased;
}

// The mirror of MinSpeedIn for a growing zoom: it moves up by at least m per second, also past the
// easing's goal, and ends at 1.
float MinSpeedOut(float before, float eased, float m, float dt, bool* applied)
{
    const bool rule = eased - before < m * dt;
    if (applied) *applied = rule;
    return rule ? std::min(1.0f, before + m * dt) : eased;
}

// The frame time as a replaceable function: callers get a reference to the stored one and may
// assign another. The steps read it once per Update, so that all movements of a frame use the same
// time.
std::function<float()>& DeltaTime()
{
    static std::function<float()> dt = [] { return Plat::Time::deltaTime(); };
    return dt;
}

// ---- shared step helpers ----

CameraOrbitMotion* Step::Orbit(ViewConstruct* view) { return view ? view->OrbitCamera() : nullptr; }

// Each view class has its own updatePending flag, so the class is found by casting. A null view or
// a view of another class is passed over.
void Step::MarkPending(ViewConstruct* view)
{
    if (auto* v = dynamic_cast<ViewHeliocentric*>(view)) v->updatePending = true;
    else if (auto* s = dynamic_cast<ViewStarsNear*>(view)) s->updatePending = true;
    else if (auto* p = dynamic_cast<ViewPlanetSystem*>(view)) p->updatePending = true;
    else if (auto* n = dynamic_cast<ViewNightsky*>(view)) n->updatePending = true;
}

// Applies the pairs in the order of the list. Switches that are not listed keep their state from
// the step before, which is why the steps list so many.
void Step::SetSwitches(ViewConstruct* view, Switches switches)
{
    if (!view || !H().setSwitch) return;
    for (const auto& [name, on] : switches) H().setSwitch(*view, name, on);
}

void Step::SetRotation(ViewConstruct* view, Plat::Vector2 rotation)
{
    if (CameraOrbitMotion* o = Orbit(view)) o->SetRotation(rotation.x, rotation.y, 0.0f, true);
}

// Without an orbit camera this gives zero; SetRotation then does nothing either, so callers need
// no test of their own.
Plat::Vector2 Step::Rotation(ViewConstruct* view)
{
    CameraOrbitMotion* o = Orbit(view);
    return o ? o->Rotation : Plat::Vector2{0.0f, 0.0f};
}

void Step::SetZoom(ViewConstruct* view, float zoom)
{
    if (CameraOrbitMotion* o = Orbit(view)) o->SetZoom(zoom, true);
}

float Step::Zoom(ViewConstruct* view)
{
    CameraOrbitMotion* o = Orbit(view);
    return o ? o->Zoom : 0.0f;
}

void Step::SetDate(const Plat::DateTime& date)
{
    if (DateControl* c = Clock()) c->SetDate(date);
}

// JDate counts days, so the seconds are divided by 86400: 43200 seconds move the date by 0.5.
void Step::AdvanceDate(double seconds)
{
    if (DateControl* c = Clock()) c->SetJDate(c->JDate + seconds / SecondsPerDay);
}

void Step::Pause()
{
    if (DateControl* c = Clock()) c->Pause();
}

void Step::Play(float secondsPerSecond)
{
    if (DateControl* c = Clock()) c->Play(secondsPerSecond);
}

void Step::Enable(ViewConstruct* view)
{
    if (view) view->Enable();
}

// Switches off the orbit cameras of the views listed in `views`, while the script goes on setting
// their rotation and zoom. A view that a step drives must therefore be in that list, which Stop
// also uses to switch them on again.
void Step::LockCameras()
{
    for (ViewConstruct* v : views)
        if (CameraOrbitMotion* o = Orbit(v)) o->enabled(false);
}

// A step with a Stop of its own does its clean-up first and calls this last.
void Step::Stop()
{
    for (ViewConstruct* v : views)
        if (CameraOrbitMotion* o = Orbit(v)) o->enabled(true);
    IntroStep::Stop();
}

// ---- 1: from the stars to the inner planets ----

StepFromStarsToHelio::StepFromStarsToHelio(ControlSKV3Intro& owner, ViewConstruct* stars, ViewConstruct* helio)
    : Step(owner), viewStars(stars), viewHelio(helio)
{
    // The step runs on one joint zoom axis: 0 to zoomRangeHelio belongs to the heliocentric view,
    // and the stretch of length zoomRangeStars above it to the star view. That length is the ratio
    // of the two views' zoom steps at the same base speed.
    views = {stars, helio};
    zoomStepBaseHelio = CameraOrbitMotion::CalculateZoomStepFromDistanceRange(
        ViewHeliocentric::SOLARCAMERA_DIST_MIN, ViewHeliocentric::SOLARCAMERA_DIST_MAX, zoomStepBaseSpeed);
    zoomStepBaseStars = CameraOrbitMotion::CalculateZoomStepFromDistanceRange(
        ViewStarsNear::STARSCAMERA_DIST_MIN, ViewStarsNear::STARSCAMERA_DIST_MAX, zoomStepBaseSpeed);
    zoomRangeStars = zoomStepBaseStars / zoomStepBaseHelio;
}

// Calls the hook only when the value changes, so Update can set it every frame and Stop can set it
// even if it is already 1.
void StepFromStarsToHelio::viewStarsOpacity(float v)
{
    if (v == viewStarsOpacity_) return;
    viewStarsOpacity_ = v;
    if (H().starsOpacity) H().starsOpacity(v);
}

void StepFromStarsToHelio::viewStarsGroundOpacity(float v)
{
    if (v == viewStarsGroundOpacity_) return;
    viewStarsGroundOpacity_ = v;
    if (H().groundFade) H().groundFade(v);
}

// Local step 0 starts at the far end of the star part, local step 1 at the border, which skips the
// stars. No view is enabled here: Update does that when it sees that viewAct is not the view the
// zoom calls for.
void StepFromStarsToHelio::Run(int localStep)
{
    if (localStep == 0) {
        zoomStepSpeed = 0.05f;
        zoom = zoomRangeHelio + zoomRangeStars;
    } else if (localStep == 1) {
        zoomStepSpeed = 0.25f;
        zoom = zoomRangeHelio;
    } else {
        Plat::Log::Error("Intro Step Not Found");
    }
    LockCameras();
    IntroStep::Run(localStep);
}

void StepFromStarsToHelio::Update()
{
    const float dt = DeltaTime()();
    if (zoom > zoomRangeHelio) {
        // The set-up runs once on entry, not each frame. The opacity climbs from 0 to 1 in one
        // second; the ground starts at -1.2 and gains 0.5 per second, so it passes 0 after 2.4
        // seconds and reaches 1 after 4.4.
        if (viewAct != viewStars) {
            viewAct = viewStars;
            Enable(viewStars);
            SetSwitches(viewStars, {{"show_majorstars", false},
                                    {"show_constellation_lines", true},
                                    {"show_constellation_lines_local", false},
                                    {"show_groundGrid", true},
                                    {"show_screenTopics", false}});
            SetRotation(viewStars, {38.0f, 36.0f});
            viewStarsOpacity(0.0f);
            viewStarsGroundOpacity(-1.2f);
        }
        // The speed grows by 0.05 per second, so from 0.05 it takes 4 seconds to reach the limit
        // of 0.25.
        zoomStepSpeed = std::min(zoomStepSpeed + 0.25f * dt * 0.2f, 0.25f);
        const float step = CameraOrbitMotion::CalculateZoomStepFromDistanceRange(
            ViewStarsNear::STARSCAMERA_DIST_MIN, ViewStarsNear::STARSCAMERA_DIST_MAX, zoomStepSpeed);
        // Works in the star view's own zoom. The goal is the joint axis's 0, not the border, so
        // the easing does not brake where the views change. With ranges 1 and 2, a joint zoom of
        // 1.5 becomes 0.25 and the goal -0.5.
        const float r = EaseZoom((zoom - zoomRangeHelio) / zoomRangeStars, -zoomRangeHelio / zoomRangeStars, step, dt);
        // A result of 0 or less lies beyond the star camera's range and is not given to it; the
        // joint zoom below still takes it over, which carries the movement into the heliocentric
        // part.
        if (r > 0.0f) SetZoom(viewStars, r);
        zoom = zoomRangeHelio + r * zoomRangeStars;
        viewStarsOpacity(std::min(viewStarsOpacity_ + dt, 1.0f));
        viewStarsGroundOpacity(std::min(viewStarsGroundOpacity_ + 0.5f * dt, 1.0f));
        MarkPending(viewStars);
    }
    // Tested anew and not as an else: the frame that crosses the border already sets up and moves
    // the heliocentric view.
    if (zoom <= zoomRangeHelio) {
        if (viewAct != viewHelio) {
            viewAct = viewHelio;
            Enable(viewHelio);
            SetSwitches(viewHelio, {{"sizes_large", true},
                                    {"show_planets", true},
                                    {"show_planet_names", false},
                                    {"show_planet_orbits", true},
                                    {"show_dwarfPlanets", false},
                                    {"show_dwarfPlanet_names", false},
                                    {"show_dwarfPlanet_orbits", false},
                                    {"show_comets", false},
                                    {"show_comet_names", false},
                                    {"show_comet_trajs", false},
                                    {"show_constellations", true},
                                    {"show_constellation_names", false},
                                    {"show_constellation_lines", true},
                                    {"show_star_names", false},
                                    {"show_asteroidBelt", true},
                                    {"show_groundGrid", true},
                                    {"show_screenTopics", false}});
            SetRotation(viewHelio, {38.0f, 36.0f});
            SetDate(dateStart);
            Play(691200.0f);
            // -1 means that the slow final drift has not begun.
            timeStartHelioNear = -1.0f;
        }
        zoomStepSpeed = std::min(zoomStepSpeed + 0.25f * dt * 0.25f, 0.25f);
        const float step = CameraOrbitMotion::CalculateZoomStepFromDistanceRange(
            ViewHeliocentric::SOLARCAMERA_DIST_MIN, ViewHeliocentric::SOLARCAMERA_DIST_MAX, zoomStepSpeed);
        const float before = zoom / zoomRangeHelio;
        bool slow = false;
        const float z = MinSpeedIn(before, EaseZoom(before, ViewHeliocentric::SOLARCAMERA_ZOOM_INNER + 0.02f, step, dt),
                                   0.01f, dt, &slow);
        // The first frame in which the least speed takes over marks the arrival near the inner
        // planets. The stay of durationHelioNear seconds counts from there, so it does not depend
        // on how long the approach took.
        if (slow && timeStartHelioNear < 0.0f) timeStartHelioNear = Now();
        SetZoom(viewHelio, z);
        zoom = z * zoomRangeHelio;
        MarkPending(viewHelio);
        if (timeStartHelioNear >= 0.0f && Now() - timeStartHelioNear > durationHelioNear) intro->Next();
    }
}

void StepFromStarsToHelio::Stop()
{
    // Forgetting the active view makes the next run set up its views again. Both fades go to 1, so
    // that a stop in the middle of the fade leaves no dimmed star view behind.
    viewAct = nullptr;
    viewStarsOpacity(1.0f);
    viewStarsGroundOpacity(1.0f);
    Step::Stop();
}

// ---- 2: sunrise over the Earth ----

StepEarthDawn::StepEarthDawn(ControlSKV3Intro& owner, ViewConstruct* planet) : Step(owner), viewPlanet(planet)
{
    views = {planet};
}

void StepEarthDawn::Run(int localStep)
{
    speed = 0.25f;
    occludedPercent = 1.0f;
    if (H().flareOcclusionImmediate) H().flareOcclusionImmediate();
    // Saved only if the step is not playing yet; a second Run would otherwise store the darkened
    // value as the original.
    if (!isPlaying) ambientColorOriginal = ViewConstruct::AmbientIntensity();
    ViewConstruct::SetAmbientIntensity(ambientColorOccluded);
    // The clock is paused so that only AdvanceDate in Update moves the date.
    Pause();
    SetDate(dateStart);
    SetRotation(viewPlanet, rotationStart);
    SetZoom(viewPlanet, zoomStart);
    if (viewPlanet) viewPlanet->SetBodyByName("Earth");
    Enable(viewPlanet);
    SetSwitches(viewPlanet, {{"sizes_large", false},
                             {"show_moons", true},
                             {"show_moon_names", false},
                             {"show_moon_orbits", false},
                             {"show_planets", false},
                             {"show_planet_names", false},
                             {"show_constellations", false},
                             {"show_star_names", false},
                             {"show_groundGrid", false}});
    LockCameras();
    IntroStep::Run(localStep);
}

void StepEarthDawn::Update()
{
    const float dt = DeltaTime()();
    const float t = Elapsed();
    // One speed drives date, rotation and zoom together. It starts at 0.25 and gains 0.125 per
    // second, which makes about 1.6 at the end of the 11 seconds, below the limit of 2.
    speed = std::min(std::max(speed + 0.125f * dt, 0.0f), 2.0f);
    AdvanceDate(speed * dateDelta * dt);
    SetRotation(viewPlanet, Rotation(viewPlanet) + rotationDelta * (speed * dt));
    SetZoom(viewPlanet, Zoom(viewPlanet) + zoomDelta * speed * dt);
    // The share stays at its starting value of 1 until 0.4 seconds before timeStartOccluded, then
    // falls to 0 within 1.5 seconds.
    if (t < timeStartOccluded - 0.4f)
        occludedPercent = Clamp01(occludedPercent + dt / 1.5f);
    else
        occludedPercent = Clamp01(occludedPercent - dt / 1.5f);
    // Bends the linear share so that the ambient light changes slowly at first and faster towards
    // the end: a share of 0.5 gives 0.75, still three quarters of the way to the occluded value.
    const float k = 1.0f - (1.0f - occludedPercent) * (1.0f - occludedPercent);
    ViewConstruct::SetAmbientIntensity(ambientColorOriginal + (ambientColorOccluded - ambientColorOriginal) * k);
    MarkPending(viewPlanet);
    if (t > 11.0f) intro->Next();
}

void StepEarthDawn::Stop()
{
    // Only a playing step has saved an original value worth putting back. The test comes before
    // the base class's Stop.
    if (isPlaying) ViewConstruct::SetAmbientIntensity(ambientColorOriginal);
    Step::Stop();
}

// ---- 3: dawn in the night sky ----

StepNightskyDawn::StepNightskyDawn(ControlSKV3Intro& owner, ViewConstruct* nightsky)
    : Step(owner), viewNightsky(nightsky)
{
    views = {nightsky};
}

// Makes the Moon's selection blink: it is off for about a tenth of a second from 9.15, 9.4 and
// 9.65 seconds, and stays on from 9.75.
bool StepNightskyDawn::MoonSelectedAt(float t)
{
    return t < 9.15f || (t >= 9.25f && t < 9.400001f) || (t >= 9.5f && t < 9.65f) || t >= 9.75f;
}

void StepNightskyDawn::Run(int localStep)
{
    SetSwitches(viewNightsky, {{"orientation_device", false},   {"show_planets", true},
                               {"show_planet_names", true},     {"show_dwarfPlanets", false},
                               {"show_dwarfPlanet_names", false}, {"show_comets", false},
                               {"show_comet_names", false},     {"show_constellations", true},
                               {"show_constellation_names", false}, {"show_constellation_lines", true},
                               {"show_star_names", false},      {"show_screenTopics", false},
                               {"show_line_azimutal", false},   {"show_line_equatorial", false},
                               {"show_line_ecliptic", false},   {"show_grid_azimutal", false},
                               {"show_grid_equatorial", false}, {"show_grid_ecliptic", false},
                               {"show_groundAndAtmosphere", true}});
    Pause();
    SetDate(dateStart);
    SetRotation(viewNightsky, rotationStart);
    SetZoom(viewNightsky, zoomStart);
    Enable(viewNightsky);
    // The scene plays from a fixed observer place. This step's Stop does not undo it; the end of
    // the intro brings back the user's place.
    if (Control* hub = Control::A; hub && hub->geo) hub->geo->Set(48.14816f, 17.10674f, false);
    // Neither on nor off, so the first look at the selection in Update calls the hook in either
    // case.
    selected_ = -1;
    LockCameras();
    IntroStep::Run(localStep);
}

void StepNightskyDawn::Update()
{
    const float dt = DeltaTime()();
    const float t = Elapsed();
    if (t < 11.0f) {
        AdvanceDate(dateDelta * dt);
        SetRotation(viewNightsky, Rotation(viewNightsky) + rotationDelta * dt);
        SetZoom(viewNightsky, Clamp01(Zoom(viewNightsky) + zoomDelta * dt));
        if (t > 9.0f) {
            const int want = MoonSelectedAt(t) ? 1 : 0;
            // The hook is called only when the blink changes state, not in each frame.
            if (want != selected_ && H().selectBody) H().selectBody(want ? "Moon" : "");
            selected_ = want;
        }
        // Asks first whether the finder already follows the selection, so that following is not
        // started again every frame.
        if (t > 10.5f && viewNightsky && H().nightskyFollowsSelection && H().nightskyFollowSelection &&
            !H().nightskyFollowsSelection(*viewNightsky))
            H().nightskyFollowSelection(*viewNightsky);
    } else {
        const float z = Clamp01(Zoom(viewNightsky) + zoomDelta2 * dt);
        SetZoom(viewNightsky, z);
        // The second part ends by zoom and not by time: the next step comes once the zoom is at
        // 0.2 or below. Date and rotation stand still meanwhile.
        if (z <= 0.2f) {
            MarkPending(viewNightsky);
            intro->Next();
            return;
        }
    }
    MarkPending(viewNightsky);
}

void StepNightskyDawn::Stop()
{
    // Clears the selection if the step is playing or has left the Moon selected; stopping an idle
    // step leaves a selection made elsewhere alone.
    if (H().selectBody && (isPlaying || selected_ > 0)) H().selectBody("");
    selected_ = -1;
    if (viewNightsky && H().nightskyFinderOff) H().nightskyFinderOff(*viewNightsky);
    Step::Stop();
}

// ---- 4: in to the Moon and out ----

StepMoonZoomInOut::StepMoonZoomInOut(ControlSKV3Intro& owner, ViewConstruct* planet) : Step(owner), viewPlanet(planet)
{
    views = {planet};
}

void StepMoonZoomInOut::Run(int localStep)
{
    SetSwitches(viewPlanet, {{"sizes_large", false},
                             {"show_moons", true},
                             {"show_moon_names", true},
                             {"show_moon_orbits", true},
                             {"show_planets", true},
                             {"show_planet_names", false},
                             {"show_constellations", false},
                             {"show_star_names", false},
                             {"show_groundGrid", true}});
    Pause();
    SetDate(dateStart);
    SetRotation(viewPlanet, rotationStart);
    SetZoom(viewPlanet, zoomStart);
    rotationFinal = rotationStart;
    if (viewPlanet) viewPlanet->SetBodyByName("Moon");
    Enable(viewPlanet);
    LockCameras();
    IntroStep::Run(localStep);
}

void StepMoonZoomInOut::Update()
{
    const float dt = DeltaTime()();
    const float t = Elapsed();
    // Tested before anything moves, so the frame that ends the step changes neither camera nor
    // date.
    if (t >= 11.0f) {
        intro->Next();
        return;
    }
    const float before = Zoom(viewPlanet);
    if (t < 5.0f) {
        SetZoom(viewPlanet, MinSpeedIn(before, EaseZoom(before, zoomFinal, zoomStep, dt), 0.008f, dt));
        rotationFinal = Rotation(viewPlanet) + rotationDelta * dt;
        SetRotation(viewPlanet, rotationFinal);
        // Read back from the camera, so the way out starts from the rotation it really holds. The
        // last value written before 5 seconds stays as the starting point.
        rotationFinal = Rotation(viewPlanet);
    } else {
        const float z = MinSpeedOut(before, EaseZoom(before, zoomFinal2, zoomStep2, dt), 0.008f, dt);
        SetZoom(viewPlanet, z);
        // The rotation follows the zoom and not the time: its share is the part of the way from
        // zoomFinal to zoomFinal2 already covered. With 0.2 and 0.6, a zoom of 0.3 gives a quarter
        // of the turn. The two zooms must differ, or this divides by zero.
        SetRotation(viewPlanet,
                    rotationFinal + (rotationFinal2 - rotationFinal) * ((z - zoomFinal) / (zoomFinal2 - zoomFinal)));
    }
    AdvanceDate(dateDelta * dt);
    MarkPending(viewPlanet);
}

// ---- 5: from the inner to the outer planets ----

StepHelioNearToFar::StepHelioNearToFar(ControlSKV3Intro& owner, ViewConstruct* helio) : Step(owner), viewHelio(helio)
{
    views = {helio};
}

// Lets time run faster the farther out the camera is. Up to the inner zoom it is 691200 seconds
// per second (8 days); from halfway to the outer zoom it is 31536000 (365 days). A quarter of the
// way between gives 0.25^1.5 = 0.125, so 4546800. The clamp keeps the power's base from being
// negative.
float StepHelioNearToFar::PlaySpeedAt(float zoom)
{
    const float inner = ViewHeliocentric::SOLARCAMERA_ZOOM_INNER;
    const float mid = 0.5f * (inner + ViewHeliocentric::SOLARCAMERA_ZOOM_OUTER);
    const float f = Clamp01((zoom - inner) / (mid - inner));
    return 691200.0f + 30844800.0f * std::pow(f, 1.5f);
}

void StepHelioNearToFar::Run(int localStep)
{
    Enable(viewHelio);
    SetSwitches(viewHelio, {{"sizes_large", true},
                            {"show_planets", true},
                            {"show_planet_names", true},
                            {"show_planet_orbits", true},
                            {"show_dwarfPlanets", true},
                            {"show_dwarfPlanet_names", false},
                            {"show_dwarfPlanet_orbits", true},
                            {"show_comets", true},
                            {"show_comet_names", false},
                            {"show_comet_trajs", false},
                            {"show_constellations", true},
                            {"show_constellation_names", false},
                            {"show_constellation_lines", true},
                            {"show_star_names", false},
                            {"show_asteroidBelt", true},
                            {"show_groundGrid", true},
                            {"show_screenTopics", false}});
    SetRotation(viewHelio, {38.0f, 36.0f});
    SetZoom(viewHelio, 0.0f);
    SetDate(dateStart);
    LockCameras();
    IntroStep::Run(localStep);
}

void StepHelioNearToFar::Update()
{
    const float dt = DeltaTime()();
    const float t = Elapsed();
    const float inner = ViewHeliocentric::SOLARCAMERA_ZOOM_INNER;
    // Holds the inner planets as the goal for 4 seconds, then goes for the middle between the
    // inner and outer zoom. The least speed of 0.008 keeps the camera creeping outwards while it
    // waits.
    const float target = t <= 4.0f ? inner : 0.5f * (inner + ViewHeliocentric::SOLARCAMERA_ZOOM_OUTER);
    const float before = Zoom(viewHelio);
    const float z = MinSpeedOut(before, EaseZoom(before, target, 0.03f, dt), 0.008f, dt);
    if (t > 7.0f && H().selectBody) H().selectBody("Saturn");
    if (t > 8.0f) {
        intro->Next();
        return;
    }
    SetZoom(viewHelio, z);
    // The clock's rate is set anew each frame from the new zoom, which is why Run need not start
    // the clock.
    Play(PlaySpeedAt(z));
    MarkPending(viewHelio);
}

// ---- 6: down through Saturn's moons ----

StepSaturnSystemToBody::StepSaturnSystemToBody(ControlSKV3Intro& owner, ViewConstruct* planet,
                                               ViewConstruct* structure)
    : Step(owner), viewPlanet(planet), viewStructure(structure)
{
    views = {planet, structure};
}

void StepSaturnSystemToBody::Run(int localStep)
{
    Pause();
    SetDate(dateStart);
    SetRotation(viewPlanet, rotationStart);
    SetZoom(viewPlanet, zoomStart);
    if (viewPlanet) viewPlanet->SetBodyByName("Saturn");
    Enable(viewPlanet);
    SetSwitches(viewPlanet, {{"sizes_large", false},
                             {"show_moons", true},
                             {"show_moon_names", true},
                             {"show_moon_orbits", true},
                             {"show_planets", true},
                             {"show_planet_names", false},
                             {"show_constellations", false},
                             {"show_star_names", false},
                             {"show_groundGrid", true}});
    // The second view only gets its body here; it is not enabled, though its camera is locked with
    // the other.
    if (viewStructure) viewStructure->SetBodyByName("Saturn");
    LockCameras();
    IntroStep::Run(localStep);
}

void StepSaturnSystemToBody::Update()
{
    const float dt = DeltaTime()();
    const float t = Elapsed();
    if (t >= 14.0f) {
        intro->Next();
        return;
    }
    const float before = Zoom(viewPlanet);
    if (t < 13.0f) {
        SetZoom(viewPlanet, MinSpeedIn(before, EaseZoom(before, zoomFinal, zoomStep, dt), 0.005f, dt));
        SetRotation(viewPlanet, Rotation(viewPlanet) + rotationDelta * dt);
        AdvanceDate(dateDelta * dt);
    } else {
        // For the last second, from 13 to 14, the moons' orbits and names go off and the zoom
        // turns outwards, while date and rotation stand still.
        SetSwitches(viewPlanet, {{"show_moon_orbits", false}, {"show_moon_names", false}});
        SetZoom(viewPlanet, MinSpeedOut(before, EaseZoom(before, zoomFinal2, zoomStep2, dt), 0.008f, dt));
    }
    MarkPending(viewPlanet);
}

}  // namespace CaelixControl::IntroSteps
