/*
 * Plays a looping sequence of camera steps and puts the application back in order afterwards. Init
 * wires the steps once, SetActiveAndBegin starts the first, and Frame advances the current step,
 * which lets its motions move the view target. A step that is done calls onFinish, which leads to
 * NextStep; that clears the old step and begins the next. SetStopTween only requests an end: Frame
 * then fades to black and calls UnsetActiveAndStop. The steps share the engine, the view target
 * and the black overlay, so motions and fades apply small changes to current values rather than
 * absolute ones.
 */
#include "app/intro/SKV3Intro.h"

#include "app/shell/SKV3Engine.h"
#include "app/shell/SKV3Options.h"
#include "app/shell/SKV3UIControl.h"
#include "app/intro/SKV3UIScreen_Intro.h"
#include "app/shell/ViewPresets.h"
#include "engine/base/Date.h"
#include "engine/location/Geo.h"
#include "engine/location/GeoFind.h"
#include "platform/core/FieldList.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/gfx/Screen.h"
#include "platform/math/Mathf.h"
#include "view_addons/overlays/LensFlares.h"
#include "view_addons/enablers/Schematizer.h"
#include "view_addons/interact/ViewAddonsList.h"
#include "view_addons/interact/ViewInteractOrbit.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <fmt/format.h>

namespace Caelix::SKV3 {

using Step = SKV3Intro::IntroStep;
using Motion = Step::Motion;

// ---- Motions ---------------------------------------------------------------------------------------

void Motion::AppendDeltaValueToViewTarget(const Plat::Vector3& d)
{
    // Orbit moves the camera around the focus, Look only turns it where it stands and ignores d.z.
    // Without a target the motion has no effect.
    View::Target* t = viewTarget;
    if (!t) return;
    if (motionType == MotionType::Orbit) {
        ViewAddons::ViewInteractOrbit::AppendSpherePositionToView(
            *t, Plat::Vector2(d.x, d.y), ViewAddons::ViewInteractOrbit::RotateTowardsCenter::DeltaOnly);
        // The distance is changed as a base-10 logarithm, so a change of 1 makes it ten times as
        // large and equal steps look equally fast at any scale.
        if (d.z != 0.0f) t->position().AddLogSize(d.z);
        return;
    }
    const Plat::Vector3 s = MSpace::GetSphereFromVector(t->rotation);
    // The vertical angle stays short of the poles, where the horizontal angle loses its meaning:
    // 89 + 1.5 gives 89.9, not 90.5.
    const float v = std::clamp(s.y + d.y, -89.9f, 89.9f);
    t->rotation = MSpace::GetSphereViewForwardRotation(Plat::Vector3(s.x + d.x, v, 1.0f));
}

// Sets the goal only; Frame ramps towards it with the durationToFullSpeed the motion holds at that
// time.
void Step::LinearSpeedMotion::Start() { speedPercentFinal = 1.0f; }

void Step::LinearSpeedMotion::Stop() { speedPercentFinal = 0.0f; }

// The ramp time is for a change from full speed to rest, so a motion at half speed needs half of
// it. The value is kept and also governs a later Start.
void Step::LinearSpeedMotion::Stop(float rampSeconds)
{
    speedPercentFinal = 0.0f;
    durationToFullSpeed = rampSeconds;
    if (rampSeconds == 0.0f) TweenFinish();
}

// Jumps to the goal and updates linearSpeedAct with it, so GetSpeedAct is right before the next
// Frame.
void Step::LinearSpeedMotion::TweenFinish()
{
    speedPercent = speedPercentFinal;
    linearSpeedAct = linearSpeedFinal * speedPercent;
}

void Step::LinearSpeedMotion::Frame()
{
    if (linearSpeedFinal == Plat::Vector3::zero) return;
    const float dt = Plat::Time::deltaTime();
    if (speedPercent != speedPercentFinal) {
        if (durationToFullSpeed > 0.0f) {
            const float sign = speedPercentFinal > speedPercent ? 1.0f : -1.0f;
            // With a two-second ramp and a frame of 0.1 s the share of full speed changes by 0.05.
            const float next = speedPercent + dt / durationToFullSpeed * sign;
            // The ramp stops at its goal rather than swinging past it.
            speedPercent = sign > 0.0f ? std::min(next, speedPercentFinal) : std::max(next, speedPercentFinal);
            speedPercent = std::clamp(speedPercent, 0.0f, 1.0f);
        } else {
            speedPercent = speedPercentFinal;
        }
        linearSpeedAct = linearSpeedFinal * speedPercent;
    }
    // Uses the speed already ramped in this frame. At a share of 0 the view target is left
    // untouched.
    if (speedPercent != 0.0f) AppendDeltaValueToViewTarget(linearSpeedAct * dt);
}

// An axis without a lerp counts as finished, so only the axes that really move are waited for.
bool Step::DeltaValueMotion::finished() const
{
    for (const auto* l : {percentLerpX.get(), percentLerpY.get(), percentLerpZ.get()})
        if (l && !l->finished) return false;
    return true;
}

// Applies just the share gained in this frame, so other motions can move the same target
// meanwhile. If an axis with a delta of 90 goes from 0.40 to 0.45, it adds 4.5.
void Step::DeltaValueMotion::Frame()
{
    if (!started) return;
    const float delta[3] = {deltaValue.x, deltaValue.y, deltaValue.z};
    ::EaseOne::EaseLerp* lerps[3] = {percentLerpX.get(), percentLerpY.get(), percentLerpZ.get()};
    float out[3] = {0.0f, 0.0f, 0.0f};
    for (int i = 0; i < 3; ++i) {
        ::EaseOne::EaseLerp* l = lerps[i];
        if (!l || l->finished) continue;
        const float before = l->percent;
        l->Frame();
        out[i] = (l->percent - before) * delta[i];
    }
    AppendDeltaValueToViewTarget(Plat::Vector3(out[0], out[1], out[2]));
}

// ---- Steps' base ------------------------------------------------------------------------------------

void Step::InitParams()
{
    // The old motions are destroyed here and not in ClearParams. Raw pointers from the Add methods
    // are therefore valid until the step begins again, and each step must reset its own after this
    // call.
    time = 0.0f;
    frameStart = Plat::Time::frameCount();
    motions.clear();
}

// Runs when a step ends and also when the intro is stopped halfway, so overrides undo here what
// the step changed outside itself.
void Step::ClearParams()
{
    time = -1.0f;
    frameStart = -1;
}

void Step::Frame()
{
    // The frame in which the step began is not counted, as its delta time belongs to what came
    // before.
    if (Plat::Time::frameCount() > frameStart) time += Plat::Time::deltaTime();
    // Motions must not be added inside this loop, since push_back could invalidate it. The steps
    // add theirs after this base call has returned.
    for (const auto& m : motions) m->Frame();
}

// The motion belongs to the step, and the returned pointer is for steering it. Several motions may
// run at once and their speeds add up.
Step::LinearSpeedMotion* Step::AddLinearSpeedMotion(Motion::MotionType type, const Plat::Vector3& speed,
                                                    float rampSeconds)
{
    auto m = std::make_unique<LinearSpeedMotion>();
    View* v = view();
    m->Init(v ? &v->target() : nullptr, type);
    m->linearSpeedFinal = speed;
    m->durationToFullSpeed = rampSeconds;
    m->speedPercentFinal = 1.0f;
    if (rampSeconds == 0.0f) {
        m->TweenFinish();
    } else {
        m->speedPercent = 0.0f;
    }
    LinearSpeedMotion* raw = m.get();
    motions.push_back(std::move(m));
    return raw;
}

// Each axis gets its own lerp over its share of the total. The sign of the speed is dropped,
// because the direction comes from delta.
Step::DeltaValueMotion* Step::AddDeltaValueMotion(Motion::MotionType type, const Plat::Vector3& delta,
                                                  ::EaseOne::Base easeIn, ::EaseOne::Base easeOut, float easeInSeconds,
                                                  float easeOutSeconds, const Plat::Vector3& speed)
{
    auto m = std::make_unique<DeltaValueMotion>();
    View* v = view();
    m->Init(v ? &v->target() : nullptr, type);
    m->deltaValue = delta;
    const float totals[3] = {delta.x, delta.y, delta.z};
    const float speeds[3] = {speed.x, speed.y, speed.z};
    std::unique_ptr<::EaseOne::EaseLerp>* lerps[3] = {&m->percentLerpX, &m->percentLerpY, &m->percentLerpZ};
    for (int i = 0; i < 3; ++i) {
        auto l = std::make_unique<::EaseOne::EaseLerp>();
        l->easeIn = easeIn;
        l->easeOut = easeOut;
        l->easeInDuration = easeInSeconds;
        l->easeOutDuration = easeOutSeconds;
        // An axis with no way to go or no speed is finished from the start. This also keeps the
        // division below away from zero.
        if (std::fabs(speeds[i]) < 1e-6f || std::fabs(totals[i]) < 1e-6f) {
            l->finished = true;
        } else {
            // Turns units per second into shares per second: a delta of 90 at speed 30 gives 1/3,
            // about three seconds without easing.
            l->percentPS = std::fabs(speeds[i] / totals[i]);
            l->Reset();
        }
        *lerps[i] = std::move(l);
    }
    m->started = true;
    DeltaValueMotion* raw = m.get();
    motions.push_back(std::move(m));
    return raw;
}

// Call once per frame. With a duration of 9 and a fadeOut of 0.5 the overlay rises from 8.5 s and
// is black at about 9 s. Without blackOnFinish, fadeOut is not used and may be 0.
void Step::SetBlackOverlayPercentFromTime(bool blackOnFinish, float duration, float fadeIn, float fadeOut)
{
    if (!intro) return;
    const float dt = Plat::Time::deltaTime();
    if (blackOnFinish && time >= duration - fadeOut) {
        // The setter clamps to 0..1, so overshooting in the last frame of a fade does no harm.
        intro->blackOverlayPercent(intro->blackOverlayPercent() + dt / fadeOut);
    } else if (time > 0.1f && !intro->stopping) {
        // No fade-in while stopping, as it would work against the rise to black that the
        // controller's Frame applies.
        intro->blackOverlayPercent(intro->blackOverlayPercent() - dt / fadeIn);
    }
}

// These accessors return null when a part is absent, so the steps check each result and go on
// without it.
View* Step::view() const { return engine ? engine->view.get() : nullptr; }
SKV3Options* Step::options() const { return engine ? engine->options.get() : nullptr; }
Date* Step::date() const { return engine ? engine->date.get() : nullptr; }
Geo* Step::geo() const { return engine ? engine->geo.get() : nullptr; }
ViewAddons::ViewAddonsList* Step::addons() const { return ViewAddons::ViewAddonsList::ForView(view()); }
ViewAddons::Schematizer* Step::schematizer() const
{
    ViewAddons::ViewAddonsList* l = addons();
    return l ? dynamic_cast<ViewAddons::Schematizer*>(l->schematizer.get()) : nullptr;
}
ViewAddons::AutoAmbient* Step::autoAmbient() const
{
    ViewAddons::ViewAddonsList* l = addons();
    return l ? l->autoAmbient.get() : nullptr;
}
ViewPresets* Step::presets() const { return engine ? engine->viewPresets.get() : nullptr; }
UI::SKV3UIControl* Step::ui() const { return engine ? engine->ui.get() : nullptr; }
UI::Screens::SKV3UIScreen_Intro* Step::screen() const { return intro ? intro->introScreen.get() : nullptr; }

float Step::CameraLogDistance() const
{
    View* v = view();
    // The result is a base-10 logarithm of metres; 0 therefore reads as one metre.
    return v ? v->target().position().GetLogSize() : 0.0f;
}

// ---- The controller ---------------------------------------------------------------------------------

float SKV3Intro::blackOverlayPercent() const
{
    const UI::Screens::SKV3UIScreen_Intro* s = introScreen.get();
    return s ? s->blackOverlayPercent() : overlayWithoutScreen_;
}

void SKV3Intro::blackOverlayPercent(float value)
{
    // A value that is not finite becomes 0, so the overlay turns clear instead of passing NaN on
    // to the screen.
    const float v = std::clamp(std::isfinite(value) ? value : 0.0f, 0.0f, 1.0f);
    overlayWithoutScreen_ = v;
    // Flares fade against the overlay: at 0.25 black they keep an opacity of 0.75.
    if (ViewAddons::LensFlares::LensFlaresAddon* flares = lensFlares()) flares->flareOpacity = 1.0f - v;
    if (UI::Screens::SKV3UIScreen_Intro* s = introScreen.get()) s->blackOverlayPercent(v);
}

// Later calls return at once, even with another engine. The steps keep pointers into this object,
// and their callbacks capture it, so it has to stay at its address.
void SKV3Intro::Init(SKV3Engine* e)
{
    if (initDone) return;
    initDone = true;
    engine = e;
    // A screen set in the scene takes precedence over the one the manager holds.
    if (!introScreen && e && e->ui) introScreen = dynamic_cast<UI::Screens::SKV3UIScreen_Intro*>(e->ui->intro.get());
    if (UI::Screens::SKV3UIScreen_Intro* s = introScreen.get()) s->intro = this;
    // Playing order; stepKey is an index into this list and kNames in BeginStep follows the same
    // order.
    steps = {&stepShowSolar, &stepNightsky, &stepEarthOrbit, &stepEarthToGalaxy, &stepGalaxyToSaturn};
    for (IntroStep* s : steps) {
        s->intro = this;
        s->engine = e;
        s->onFinish = [this] { NextStep(); };
    }
}

ViewAddons::LensFlares::LensFlaresAddon* SKV3Intro::lensFlares() const
{
    ViewAddons::ViewAddonsList* l = ViewAddons::ViewAddonsList::ForView(engine ? engine->view.get() : nullptr);
    return l ? dynamic_cast<ViewAddons::LensFlares::LensFlaresAddon*>(l->lensFlares.get()) : nullptr;
}

void SKV3Intro::SetLensFlares(bool uiOcclusion, float opacity)
{
    if (ViewAddons::LensFlares::LensFlaresAddon* flares = lensFlares()) {
        flares->enableUIOcclusion = uiOcclusion;
        flares->flareOpacity = opacity;
    }
}

void SKV3Intro::ResetSettings()
{
    if (SKV3Options* o = engine ? engine->options.get() : nullptr) o->ResetDefaultValues(true);
}

void SKV3Intro::SetActiveAndBegin()
{
    // Beginning again also cancels a stop that is still fading and drops its action.
    stopping = false;
    onStopFinish = nullptr;
    // On top of the screens of the manager the intro screen belongs to; a
    // call while it runs keeps the step but brings the screen back up, so
    // that the running intro can always be seen and left.
    auto screenOnTop = [this] {
        if (UI::Screens::SKV3UIScreen_Intro* s = introScreen.get())
            if (UI::SKV3UIControl* u = s->ui.get()) u->SetScreen(s);
    };
    if (running) {
        screenOnTop();
        return;
    }
    running = true;
    // Black before the screen comes up, so the jump to the first step's view is hidden.
    blackOverlayPercent(1.0f);
    screenOnTop();
    if (ViewAddons::ViewAddonsList* l = ViewAddons::ViewAddonsList::ForView(engine ? engine->view.get() : nullptr))
        l->ClearInteracts();
    SetLensFlares(false, 0.0f);
    sceneObject().SetActive(true);
    // The observer's place before the night sky moves it: put back at the
    // end when nothing saved or found replaces it.
    if (const Geo* g = engine ? engine->geo.get() : nullptr) {
        geoBefore_ = {g->lat(), g->lon(), g->city(), g->country()};
        geoBeforeHeld_ = true;
    }
    // Taken before it is overridden. The early return above keeps a second call from storing
    // NeverSleep as the value to restore.
    sleepTimeout = Plat::Screen::sleepTimeout();
    Plat::Screen::sleepTimeout(Plat::Screen::NeverSleep);
    stepShowSolar.firstRun = true;
    SetStepKey(0);
}

void SKV3Intro::UnsetActiveAndStop()
{
    stopping = false;
    onStopFinish = nullptr;
    // Nothing was started, so there are no stored values to restore.
    if (!running) {
        sceneObject().SetActive(false);
        return;
    }
    running = false;
    // The step undoes its own changes first; ResetSettings below then has the last word on the
    // options.
    if (ValidStep(stepKey)) steps[static_cast<std::size_t>(stepKey)]->ClearParams();
    stepKey = -1;
    sceneObject().SetActive(false);
    Plat::Screen::sleepTimeout(sleepTimeout);
    if (engine) {
        if (Date* d = engine->date.get()) d->playType = Date::PlayType::Actual;
        if (Geo* g = engine->geo.get()) {
            // Without a saved place the automatic mode keeps the coordinates
            // it holds until the finder gives some: those from before the
            // intro, not the intro's own.
            if (geoBeforeHeld_ && GeoFind::IsValid(geoBefore_.lat, geoBefore_.lon))
                g->SetLocation(geoBefore_.lat, geoBefore_.lon, geoBefore_.city, geoBefore_.country, false);
            g->LoadLastOrSetAuto();
        }
        if (ViewPresets* p = engine->viewPresets.get()) p->SetPreset(ViewPresets::Type::SolarSystem, nullptr);
    }
    ResetSettings();
    SetLensFlares(true, 1.0f);
    Plat::Log::Info(
        "SKV3Intro: ended; real time, the observer's location, the default settings and the solar-system view "
        "restored");
}

// Does not stop anything by itself: Frame has to keep running until the overlay is black, and the
// action runs after the clean-up.
void SKV3Intro::SetStopTween(Action action)
{
    stopping = true;
    onStopFinish = std::move(action);
}

void SKV3Intro::Frame()
{
    // Only the steps steer the camera: a mode switched on after the start
    // (the scene's own start-up mode comes after the engine's start) would
    // turn the camera towards the focus, under the ground in the night sky.
    if (running)
        if (ViewAddons::ViewAddonsList* l = ViewAddons::ViewAddonsList::ForView(engine ? engine->view.get() : nullptr))
            l->ClearInteracts();
    if (ValidStep(stepKey)) steps[static_cast<std::size_t>(stepKey)]->Frame();
    if (!stopping) return;
    // Two per second, so a clear picture is black after half a second. While the solar-system step
    // holds the overlay at 1, the stop completes in the same frame.
    blackOverlayPercent(blackOverlayPercent() + 2.0f * Plat::Time::deltaTime());
    if (blackOverlayPercent() >= 1.0f) {
        // Moved out first because UnsetActiveAndStop clears onStopFinish. Called last, the action
        // finds the intro ended and may begin it anew.
        Action then = std::move(onStopFinish);
        UnsetActiveAndStop();
        if (then) then();
    }
}

// Called from within the current step's Frame through onFinish, so a step must have set its own
// state before it calls that.
void SKV3Intro::NextStep()
{
    if (ValidStep(stepKey)) steps[static_cast<std::size_t>(stepKey)]->ClearParams();
    ++stepKey;
    if (ValidStep(stepKey) && stepKey != 0) {
        BeginStep(stepKey);
        return;
    }
    // After the last step, 4 + 1 = 5 is out of range and wraps to 0. firstRun is turned off, so
    // later rounds do without the welcome and run texts.
    if (!ValidStep(stepKey)) stepKey = 0;
    ResetSettings();
    stepShowSolar.firstRun = false;
    BeginStep(stepKey);
}

// Leaves firstRun as the caller set it and does not clear a previous step, unlike NextStep.
void SKV3Intro::SetStepKey(int index)
{
    stepKey = index;
    if (index == 0) ResetSettings();
    if (ValidStep(index)) BeginStep(index);
}

// The index is not checked here; callers test it with ValidStep. The values are logged after
// InitParams, so they show the step's own starting point.
void SKV3Intro::BeginStep(int index)
{
    steps[static_cast<std::size_t>(index)]->InitParams();
    // Where each step starts: its date and the camera's distance from its
    // focus, once per step (not a per-frame path).
    static constexpr const char* kNames[] = {"ShowSolar", "Nightsky", "EarthOrbit", "EarthToGalaxy", "GalaxyToSaturn"};
    const Date* d = engine ? engine->date.get() : nullptr;
    const View* v = engine ? engine->view.get() : nullptr;
    std::string date = "unknown";
    if (d) {
        const Plat::DateTime& t = d->date;
        date = fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02} UTC", t.Year(), t.Month(), t.Day(), t.Hour(),
                           t.Minute(), t.Second());
    }
    const double metres = v ? std::pow(10.0, static_cast<double>(v->target().position().GetLogSize())) : 0.0;
    Plat::Log::Info("SKV3Intro: step {} {} begins: date {}, camera {:.4g} m from the focus", index + 1,
                    index < 5 ? kNames[index] : "?", date, metres);
}

void SKV3Intro::Describe(Plat::FieldList& f)
{
    f.Add("engine", &SKV3Intro::engine);
    f.Add("introScreen", &SKV3Intro::introScreen);
}

}  // namespace Caelix::SKV3
