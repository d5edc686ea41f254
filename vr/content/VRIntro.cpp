/*
 * Plays a looping film through space in the stereo mode: the solar system, an orbit of the Earth,
 * a flight out to the galaxy and one back in to Saturn. A step sets its scene in InitParams; its
 * Frame moves the view target with motions, advances subStep by time or distance and at the end
 * calls onFinish, which leads to NextStep. VRIntro::Frame takes the head rotation off the target,
 * runs the step and puts the head rotation back on, so the steps work on the undisturbed path. A
 * stop fades to black before the scene is put back.
 */
#include "vr/content/VRIntro.h"

#include "engine/Body.h"
#include "engine/LatLonElement.h"
#include "engine/base/Date.h"
#include "engine/base/Deg.h"
#include "engine/base/MSpace.h"
#include "engine/location/Geo.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/gfx/RenderSettings.h"
#include "platform/xr/XRDisplay.h"
#include "sky/DSO.h"
#include "sky/StarsGroup.h"
#include "startup/CameraDeviceOrientation.h"
#include "view_addons/topics/BodyTopics.h"
#include "view_addons/enablers/Schematizer.h"
#include "view_addons/topics/ScreenTopicsAddon.h"
#include "view_addons/topics/StarTopics.h"
#include "view_addons/interact/ViewAddonsList.h"
#include "view_addons/interact/ViewInteractOrbit.h"
#include "vr/VROptions.h"
#include "vr/VRRotation.h"
#include "vr/content/VRPoints.h"
#include "vr/engine/VREngine.h"
#include "vr/ui/VRUIBlackScreen.h"
#include "vr/ui/VRUIControl.h"

#include <algorithm>
#include <cmath>

namespace Caelix::VR {

using Motion = VRIntro::Motion;
using MotionType = VRIntro::Motion::MotionType;
using Orbit = ViewAddons::ViewInteractOrbit;
using ScreenTopicsAddon = ViewAddons::ScreenTopics::ScreenTopicsAddon;

namespace {

// Distances of the flight, as decimal logs of metres.
constexpr double kAU = 1.495978707e11;
constexpr double kLY = 9.4607304725808e15;
// Takes metres above 0. On this scale 0.75 AU is 11.05 and 1000 light years are 18.98.
double LogM(double metres) { return std::log10(metres); }

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

ViewAddons::ViewAddonsList* Addons(View* v) { return v ? ViewAddons::ViewAddonsList::ForView(v) : nullptr; }

void SetActive(Plat::Behaviour* b, bool on)
{
    if (b && b->sceneObject().activeSelf() != on) b->sceneObject().SetActive(on);
}

UI::VRUIBlackScreen* Black(VREngine* e) { return e && e->ui ? e->ui->uiBlackScreen.get() : nullptr; }

ViewAddons::Schematizer* Schematic(View* v)
{
    ViewAddons::ViewAddonsList* l = Addons(v);
    return l ? dynamic_cast<ViewAddons::Schematizer*>(l->schematizer.get()) : nullptr;
}

void SetSizesAtOnce(View* v, float value)
{
    if (ViewAddons::Schematizer* s = Schematic(v); s && s->_schematizeSizes != value) {
        s->SchematizeSizes(value, false);
        s->UpdateSizesImmediately();
    }
}

Body* BodyOf(View* v, const char* id)
{
    if (!v) return nullptr;
    const auto it = v->elementsAll.bodyIDDict.find(id);
    return it == v->elementsAll.bodyIDDict.end() ? nullptr : it->second;
}

// The sky (star field, sky box, Milky Way) hangs on the Sun, the root of
// the elements: a Sun dropped for its distance (a few astronomical units
// once its reach is computed) takes the whole sky with it, and the far
// flight would show a black sky. Through the far steps the Sun keeps no
// range limit; it is still drawn only when it shows on screen.
void KeepSkyRoot(Body* sun)
{
    if (sun) sun->_viewDistanceMax = MDist();
}

// The sky box element (its model a cube about its centre, the Sun).
Element* SkyboxOf(const View* v)
{
    Stars::StarsGroup* stars = v ? v->elementsAll.starsGroup : nullptr;
    return stars ? stars->skybox.get() : nullptr;
}

MDist FromLog(double log10m)
{
    const double space = std::floor(log10m);
    return MDist{static_cast<float>(std::pow(10.0, log10m - space)), static_cast<int>(space)};
}

// The log distance of the target from its focus.
double TargetLog(const View* v) { return v ? v->target().position().GetLogSize() : 0.0; }

// Goal angles minus the current ones, each wrapped to +-180.
Plat::Vector3 AnglesTo(const View::Target& target, float longitude, float latitude)
{
    const Plat::Vector3 s = target.position().sphere();
    // The wrap picks the shorter way round: from longitude 170 to -170 the change is 20, not -340.
    // The zero in z leaves the distance alone in an Orbit motion.
    return {Deg::normalize180(longitude - s.x), Deg::normalize180(latitude - s.y), 0.0f};
}

}  // namespace

// ---- Motions -------------------------------------------------------------------------

void Motion::AppendDeltaValueToViewTarget(View::Target& target, MotionType type, const Plat::Vector3& d)
{
    // In an orbit x and y are degrees of longitude and latitude, and z is a change of the
    // distance's decimal log, so equal steps multiply the distance equally: 0.3 about doubles it,
    // -1 leaves a tenth.
    if (type == MotionType::Orbit) {
        if (d.x != 0.0f || d.y != 0.0f)
            Orbit::AppendSpherePositionToView(target, {d.x, d.y}, Orbit::RotateTowardsCenter::DeltaOnly);
        if (d.z != 0.0f) {
            MSpace& p = target._position;
            p.SetLogSize(p.GetLogSize() + d.z);
            p.NormalizeSpace();
        }
    } else if (type == MotionType::Look) {
        // Looking round ignores z. The limit of 89.9 degrees stops short of straight up and down,
        // where a heading has no meaning.
        const Plat::Vector3 s = MSpace::GetSphereFromVector(target.rotation);
        const float heading = s.x + d.x;
        const float elevation = std::clamp(s.y + d.y, -89.9f, 89.9f);
        // No roll: the view stays level about its forward axis.
        target.rotation = MSpace::GetSphereViewForwardRotation({heading, elevation, 0.0f});
    }
}

// Starts a motion given as a speed per second that ramps up linearly. A ramp of 0 is finished
// right here, as the speed would otherwise read zero until the next Frame.
void VRIntro::LinearSpeedMotion::Begin(View::Target* target, MotionType type, const Plat::Vector3& finalSpeed,
                                       float rampDuration)
{
    Init(target, type);
    linearSpeedFinal = finalSpeed;
    durationToFullSpeed = rampDuration;
    speedPercentFinal = 1.0f;
    speedPercent = 0.0f;
    linearSpeedAct = Plat::Vector3::zero;
    if (rampDuration == 0.0f) TweenFinish();
}

void VRIntro::LinearSpeedMotion::TweenFinish()
{
    speedPercent = speedPercentFinal;
    linearSpeedAct = linearSpeedFinal * speedPercent;
}

// Ramps the share of the full speed down to 0. The motion stays in the step's list and keeps
// linearSpeedFinal, so it can be resumed later.
void VRIntro::LinearSpeedMotion::Stop(float duration)
{
    speedPercentFinal = 0.0f;
    durationToFullSpeed = duration;
    if (duration == 0.0f) TweenFinish();
}

void VRIntro::LinearSpeedMotion::Frame(float dt)
{
    if (linearSpeedFinal == Plat::Vector3::zero) return;
    if (speedPercent != speedPercentFinal) {
        // The ramp time covers the whole way between 0 and 1, so a motion stopped at half speed
        // needs half of it. The min and max end exactly on the goal, which ends the ramp.
        const float step = durationToFullSpeed > 0.0f ? dt / durationToFullSpeed : 1.0f;
        speedPercent = Clamp01(speedPercent < speedPercentFinal ? std::min(speedPercentFinal, speedPercent + step)
                                                                : std::max(speedPercentFinal, speedPercent - step));
        linearSpeedAct = linearSpeedFinal * speedPercent;
    }
    if (speedPercent != 0.0f && viewTarget) AppendDeltaValueToViewTarget(*viewTarget, motionType, linearSpeedAct * dt);
}

// Moves the target by a fixed change, each axis at its own pace: percentPS is the share of the
// change covered per second, so a change of 60 at 30 per second gives 0.5. Only the size of the
// speed counts; the sign of the change sets the direction.
void VRIntro::DeltaValueMotion::Begin(View::Target* target, MotionType type, const Plat::Vector3& change,
                                      EaseOne::Base easeIn, EaseOne::Base easeOut, float easeInDuration,
                                      float easeOutDuration, const Plat::Vector3& speedPS)
{
    Init(target, type);
    deltaValue = change;
    const float speeds[3] = {speedPS.x, speedPS.y, speedPS.z};
    const float changes[3] = {change.x, change.y, change.z};
    for (int i = 0; i < 3; ++i) {
        AxisLerp& l = lerps[static_cast<std::size_t>(i)];
        l.easeIn = easeIn;
        l.easeOut = easeOut;
        l.easeInDuration = easeInDuration;
        l.easeOutDuration = easeOutDuration;
        // An axis without change would divide by zero and one without speed would never end, so
        // both count as finished from the start. If that holds for all three axes, finished() is
        // true at once.
        if (std::fabs(speeds[i]) < 1e-6f || std::fabs(changes[i]) < 1e-6f) {
            l.finished = true;
            l.percent = 0.0f;
        } else {
            l.percentPS = std::fabs(speeds[i] / changes[i]);
            l.Reset();
        }
    }
    started = true;
}

bool VRIntro::DeltaValueMotion::finished() const
{
    return std::all_of(lerps.begin(), lerps.end(), [](const AxisLerp& l) { return l.finished; });
}

void VRIntro::DeltaValueMotion::Frame(float dt)
{
    if (!started) return;
    float d[3] = {0.0f, 0.0f, 0.0f};
    const float changes[3] = {deltaValue.x, deltaValue.y, deltaValue.z};
    for (int i = 0; i < 3; ++i) {
        AxisLerp& l = lerps[static_cast<std::size_t>(i)];
        if (l.finished) continue;
        const float before = l.percent;
        l.Step(dt);
        // Only the share gained in this frame is applied, so the motion adds to others on the same
        // target. Going from 0.25 to 0.30 of a change of 60 moves it by 3.
        d[i] = (l.percent - before) * changes[i];
    }
    if (viewTarget && (d[0] != 0.0f || d[1] != 0.0f || d[2] != 0.0f))
        AppendDeltaValueToViewTarget(*viewTarget, motionType, {d[0], d[1], d[2]});
}

// ---- The step base ----------------------------------------------------------------------

View* VRIntro::IntroStep::view() const { return engine ? engine->view.get() : nullptr; }
VRPoints* VRIntro::IntroStep::points() const { return engine ? engine->points.get() : nullptr; }

// Clearing destroys the motions of the last run, so raw pointers a step keeps to them must be set
// anew or to null before it uses them. The step's clock starts again here.
void VRIntro::IntroStep::InitParams()
{
    motions.clear();
    timeStart = Plat::Time::time();
}

// The steps call this first: the motions move the target, then the step reads the new distance. A
// motion added after that, in the same call, first moves in the next frame.
void VRIntro::IntroStep::Frame()
{
    const float dt = Plat::Time::deltaTime();
    for (const std::unique_ptr<Motion>& m : motions) m->Frame(dt);
}

float VRIntro::IntroStep::StepTime() const { return Plat::Time::time() - timeStart; }

// The step's list owns the motion; the returned pointer serves to stop or resume it and is valid
// until the next InitParams. Without a view the motion has a null target and moves nothing.
VRIntro::LinearSpeedMotion* VRIntro::IntroStep::AddLinearSpeedMotion(MotionType type, const Plat::Vector3& speed,
                                                                     float ramp)
{
    auto m = std::make_unique<LinearSpeedMotion>();
    View* v = view();
    m->Begin(v ? &v->target() : nullptr, type, speed, ramp);
    LinearSpeedMotion* raw = m.get();
    motions.push_back(std::move(m));
    return raw;
}

VRIntro::DeltaValueMotion* VRIntro::IntroStep::AddDeltaValueMotion(MotionType type, const Plat::Vector3& change,
                                                                   EaseOne::Base easeIn, EaseOne::Base easeOut,
                                                                   float easeInDuration, float easeOutDuration,
                                                                   const Plat::Vector3& speedPS)
{
    auto m = std::make_unique<DeltaValueMotion>();
    View* v = view();
    m->Begin(v ? &v->target() : nullptr, type, change, easeIn, easeOut, easeInDuration, easeOutDuration, speedPS);
    DeltaValueMotion* raw = m.get();
    motions.push_back(std::move(m));
    return raw;
}

// Changes the opacity bit by bit, so a fade goes on from whatever it finds, such as the full black
// left by the step before. With a step of 9 s, fades of 2 and 0.5 s and a hold of 0.5 s, a black
// screen clears from 0.5 to 2.5 s and darkens from 8.5 to 9 s. Fade durations must be above 0.
void VRIntro::IntroStep::SetBlackOverlayPercentFromTime(bool blackOnFinish, float stepDuration, float durationStart,
                                                        float durationFinish, float freezeBlackDurationOnStart)
{
    UI::VRUIBlackScreen* black = Black(engine);
    if (!black) return;
    const float e = StepTime();
    const float dt = Plat::Time::deltaTime();
    if (blackOnFinish && e >= stepDuration - durationFinish) {
        black->SetBlackOpacity(Clamp01(black->GetBlackOpacity() + dt / durationFinish));
    } else if (e > freezeBlackDurationOnStart && !(intro && intro->stopping)) {
        // Held back while the intro is stopping: VRIntro::Frame then adds 2 per second, and a
        // start fade of 0.5 s would take off just as much, so the screen would never get black.
        black->SetBlackOpacity(Clamp01(black->GetBlackOpacity() - dt / durationStart));
    }
}

// ---- The steps ------------------------------------------------------------------------------

class VRIntro::StepShowSolar : public VRIntro::IntroStep {
public:
    int subStep = 0;
    void InitParams() override
    {
        IntroStep::InitParams();
        subStep = 0;
        View* v = view();
        if (!v) return;
        if (VRPoints* p = points()) p->SetPointParams(VRPoints::VRPointType::SolarSystem);
        ViewAddons::ViewAddonsList* l = Addons(v);
        if (l) {
            l->ClearInteracts();
            SetActive(l->groundGrid.get(), true);
        }
        View::Target& t = v->target();
        t.includeFocusRotation = false;
        t._position.SetSphereAU(85.0f, 30.0f, 5.0f);
        t.SetRotationTowardsCenter();
        if (v->elementsAll.starsGroup) t.focus().SetElement(v->elementsAll.starsGroup, 0);
        // Makes the present heading count as straight ahead. It also resets the stored head
        // rotation to identity, which fits the fresh target rotation set above that contains none.
        if (intro) intro->ResetDeviceRotation();
        SetSizesAtOnce(v, 1.0f);
        if (Date* d = engine->date.get()) {
            d->SetDateNow();
            d->Play(1728000.0f);
        }
        // Latitude rises by 1.5 degrees and the distance falls by 0.015 decades per second. The 1
        // s ramp counts half, so 9 s give 8.5 s of full speed: from 30 to about 43 degrees and
        // from 5 to about 3.7 AU.
        AddLinearSpeedMotion(MotionType::Orbit, {0.0f, 1.5f, -0.015f}, 1.0f);
    }
    void Frame() override
    {
        IntroStep::Frame();
        SetBlackOverlayPercentFromTime(true, 9.0f, 2.0f, 0.5f, 0.5f);
        if (StepTime() >= 9.0f && subStep == 0) {
            subStep = 1;
            if (onFinish) onFinish();
        }
    }
};

// Circles the Earth in dark ambient light, speeds up after 5 s and from 9 s glides to latitude
// 89.9, ending when that motion has finished. There is no fade to black at the end, because the
// next step flies on from the same place.
class VRIntro::StepEarthOrbit : public VRIntro::IntroStep {
public:
    int subStep = 0;
    float subStepTime = 0.0f;
    LinearSpeedMotion* motionSlow = nullptr;
    LinearSpeedMotion* motionFast = nullptr;
    DeltaValueMotion* motionEarthNorthPole = nullptr;
    Plat::Color archiveAmbient;
    bool archiveAmbientDone = false;

    void InitParams() override
    {
        IntroStep::InitParams();
        subStep = 0;
        subStepTime = 0.0f;
        motionFast = nullptr;
        motionEarthNorthPole = nullptr;
        View* v = view();
        if (!v) return;
        if (VRPoints* p = points()) p->SetPointParams(VRPoints::VRPointType::SolarSystem);
        ViewAddons::ViewAddonsList* l = Addons(v);
        if (l) l->ClearInteracts();
        SetSizesAtOnce(v, 0.0f);
        if (l) SetActive(l->positionLines.get(), true);
        View::Target& t = v->target();
        Body* earth = BodyOf(v, "earth");
        if (earth) t.focus().SetElement(earth);
        t.includeFocusRotation = false;
        const MDist r = earth ? earth->radius() : MDist(6.371f, 6);
        t._position = MSpace();
        t._position.SetSphere(150.0f, 10.0f, 1.0f);
        t._position.space(r.space());
        // 2.5 radii from the centre: with 6.371e6 m that is 1.593e7 m, about 9560 km above the
        // ground.
        t._position.size(2.5f * r.size());
        t._position.SetSphere(150.0f, 10.0f);
        t.SetRotationTowardsCenter();
        if (Date* d = engine->date.get()) {
            d->Pause();
            d->SetDate(Plat::DateTime(2018, 6, 22, 9, 0, 0, Plat::DateTimeKind::Utc));
        }
        // Stored once only: the light is blackened below, and a repeated call without ClearParams
        // in between would store that black as the original.
        if (!archiveAmbientDone) {
            archiveAmbient = Plat::RenderSettings::ambientLight();
            archiveAmbientDone = true;
        }
        Plat::RenderSettings::ambientLight() = Plat::Color::black;
        motionSlow = AddLinearSpeedMotion(MotionType::Orbit, Plat::Vector3(-45.0f, 4.5f, 0.0f) * 0.16f, 0.0f);
    }
    void ClearParams() override
    {
        if (archiveAmbientDone) Plat::RenderSettings::ambientLight() = archiveAmbient;
    }
    void Frame() override
    {
        IntroStep::Frame();
        SetBlackOverlayPercentFromTime(false, 0.0f, 0.5f, 0.5f, 0.1f);
        const float t = StepTime();
        // The ambient light comes back between 5 and 9 s; at 7 s it is half way to the stored
        // colour.
        const float k = Clamp01((t - 5.0f) * 0.25f);
        Plat::RenderSettings::ambientLight() = Plat::Color::Lerp(Plat::Color::black, archiveAmbient, k);
        View* v = view();
        if (subStep == 0 && t >= 5.0f) {
            subStep = 1;
            subStepTime = t;
            // Adds to motionSlow instead of replacing it. The 6 s ramp is cut off at 9 s, after
            // two thirds, at about -54 and 16 degrees per second.
            motionFast = AddLinearSpeedMotion(MotionType::Orbit, {-81.0f, 24.0f, 0.0f}, 6.0f);
        } else if (subStep == 1 && t >= 9.0f && v) {
            subStep = 2;
            subStepTime = t;
            // Read before the stops below, which set both speeds to zero. The sum, about -61.2 and
            // 16.7 degrees per second, is handed to the next motion, which has no ease-in, so the
            // turn goes on without a jerk.
            const Plat::Vector3 speed =
                motionSlow->GetSpeedAct() + (motionFast ? motionFast->GetSpeedAct() : Plat::Vector3::zero);
            motionSlow->Stop(0.0f);
            if (motionFast) motionFast->Stop(0.0f);
            // The view is now near longitude -23 and latitude 48, so the change is about -157 and
            // 41 degrees, the way it is already turning. Other speeds or times could make the
            // shorter way the opposite one and reverse the turn.
            const Plat::Vector3 change = AnglesTo(v->target(), 180.0f, 89.9f);
            motionEarthNorthPole = AddDeltaValueMotion(MotionType::Orbit, change, EaseOne::Base::Linear,
                                                       EaseOne::Base::Sine, 0.0f, 2.0f, speed);
        } else if (subStep == 2 && motionEarthNorthPole && motionEarthNorthPole->finished()) {
            // Advanced before the call so that the step finishes once. The call comes last because
            // NextStep runs ClearParams, which restores the ambient light this Frame writes.
            subStep = 3;
            if (onFinish) onFinish();
        }
    }
};

// Flies from the Earth out to the Milky Way. InitParams sets no position, so the flight starts
// where StepEarthOrbit left the view. Two zooms add up: the slow one runs until the galaxy's limit
// is reached, while the fast one is stopped beyond 0.75 AU, 30 AU and 4 light years and resumed 3
// s later each time.
class VRIntro::StepEarthToGalaxy : public VRIntro::IntroStep {
public:
    int subStep = 0;
    float subStepTime = 0.0f;
    LinearSpeedMotion* motionZoomOutFast = nullptr;
    LinearSpeedMotion* motionZoomOutSlow = nullptr;
    DeltaValueMotion* motionToGalaxyRotation = nullptr;
    Body* sun = nullptr;

    void InitParams() override
    {
        IntroStep::InitParams();
        subStep = 0;
        subStepTime = 0.0f;
        motionZoomOutFast = motionZoomOutSlow = nullptr;
        motionToGalaxyRotation = nullptr;
        View* v = view();
        sun = BodyOf(v, "sun");
        if (!v) return;
        ViewAddons::ViewAddonsList* l = Addons(v);
        if (l) SetActive(l->positionLines.get(), false);
        if (Stars::StarsGroup* s = v->elementsAll.starsGroup) {
            s->stars.enableParticles = true;
            s->stars.limitCount = 10000;
        }
        if (l) SetActive(l->groundGrid.get(), true);
        // The baseline leaves the deep sky off; the flight ends at the
        // whole Milky Way.
        if (DeepSpace::Galaxy* galaxy = v->elementsAll.milkyWay) static_cast<Element*>(galaxy)->enableElement = true;
    }
    void Next(float t)
    {
        ++subStep;
        subStepTime = t;
    }
    void Frame() override
    {
        IntroStep::Frame();
        SetBlackOverlayPercentFromTime(false, 0.0f, 0.5f, 0.5f, 0.1f);
        View* v = view();
        if (!v) return;
        KeepSkyRoot(sun);
        if (intro) intro->KeepSkyAtInfinity();
        const float t = StepTime();
        const double d = TargetLog(v);
        // Null in state 0 alone, which does not use it; the later states rely on state 0 having
        // made the motion.
        LinearSpeedMotion* fast = motionZoomOutFast;
        switch (subStep) {
        case 0:
            if (t >= 1.0f) {
                // Together 0.66 decades per second, so the distance grows about 4.6 times each
                // second, and 1.15 times while only the slow zoom runs.
                motionZoomOutFast = AddLinearSpeedMotion(MotionType::Orbit, {0.0f, 0.0f, 0.6f}, 1.0f);
                motionZoomOutSlow = AddLinearSpeedMotion(MotionType::Orbit, {0.0f, 0.0f, 0.06f}, 1.0f);
                Next(t);
            }
            break;
        case 1:
            if (d > LogM(0.75 * kAU)) {
                fast->Stop();
                Next(t);
            }
            break;
        case 2:
        case 4:
            if (t >= subStepTime + 3.0f) {
                fast->Resume();
                Next(t);
            }
            break;
        case 3:
            if (d > LogM(30.0 * kAU)) {
                fast->Stop();
                Next(t);
            }
            break;
        case 5:
            if (d > LogM(4.0 * kLY)) {
                fast->Stop();
                Next(t);
            }
            break;
        case 6:
            if (t >= subStepTime + 3.0f) {
                fast->Resume();
                if (DeepSpace::Galaxy* galaxy = v->elementsAll.milkyWay) {
                    const Element::Target self(static_cast<Element*>(galaxy));
                    const Plat::Vector2 goal = Orbit::FindPositionSphereToTargetViewRotation(
                        v->target(), self, Plat::Quaternion::AngleAxis(89.9f, Plat::Vector3::right),
                        engine->date ? engine->date->jd : 0.0);
                    // The goal is a pair of angles, so this motion turns the view round the focus
                    // while the zooms go on changing the distance. Its end is not waited for; the
                    // next two states go by distance.
                    const Plat::Vector3 change = AnglesTo(v->target(), goal.x, goal.y);
                    motionToGalaxyRotation =
                        AddDeltaValueMotion(MotionType::Orbit, change, EaseOne::Base::Sine, EaseOne::Base::Sine, 2.0f,
                                            2.0f, {30.0f, 30.0f, 30.0f});
                }
                Next(t);
            }
            break;
        case 7:
            if (d > LogM(1000.0 * kLY)) {
                if (ViewAddons::ViewAddonsList* l = Addons(v)) {
                    SetActive(l->positionLines.get(), false);
                    SetActive(l->groundGrid.get(), false);
                }
                Next(t);
            }
            break;
        case 8: {
            const DeepSpace::Galaxy* galaxy = v->elementsAll.milkyWay;
            // Adding log10(0.15) takes 15 percent of the galaxy's radius: 50000 light years would
            // give 7500. Without a galaxy, 5000 light years serve as the limit.
            const double galaxyLog = galaxy
                                         ? std::log10(0.15) + static_cast<const Element*>(galaxy)->radius().GetLogSize()
                                         : LogM(5000.0 * kLY);
            if (d > galaxyLog) {
                fast->Stop(3.0f);
                if (motionZoomOutSlow) motionZoomOutSlow->Stop(3.0f);
                Next(t);
            }
            break;
        }
        case 9:
            // As long as the ramps begun in state 8, so the zooms have come to rest when the next
            // step takes over.
            if (t >= subStepTime + 3.0f) {
                subStep = 10;
                if (onFinish) onFinish();
            }
            break;
        default: break;
        }
    }
};

// Flies back in from the galaxy to Saturn and ends in black, in which the loop starts over with
// the first step. As on the way out, the slow zoom keeps the picture moving while the fast one
// rests.
class VRIntro::StepGalaxyToSaturn : public VRIntro::IntroStep {
public:
    int subStep = 0;
    float subStepTime = 0.0f;
    LinearSpeedMotion* motionZoomInFast = nullptr;
    LinearSpeedMotion* motionZoomInSlow = nullptr;
    DeltaValueMotion* motionSaturnSystem = nullptr;
    Body* sun = nullptr;

    void InitParams() override
    {
        IntroStep::InitParams();
        subStep = 0;
        subStepTime = 0.0f;
        motionZoomInFast = motionZoomInSlow = nullptr;
        motionSaturnSystem = nullptr;
        View* v = view();
        sun = BodyOf(v, "sun");
        if (!v) return;
        ViewAddons::ViewAddonsList* l = Addons(v);
        auto* topics = l ? dynamic_cast<ScreenTopicsAddon*>(l->screenTopics.get()) : nullptr;
        if (topics && topics->starTopics) topics->starTopics->enableType = ScreenTopicsAddon::EnableType::None;
        // From here TargetLog measures the distance to Saturn, so the inward zooms close in on it.
        // Without that body the old focus stays.
        if (Body* saturn = BodyOf(v, "saturn"))
            View::Target::ReFocus(v->target(), Element::Target(saturn), engine->date ? engine->date->jd : 0.0);
        v->target().includeFocusRotation = false;
        if (Stars::StarsGroup* s = v->elementsAll.starsGroup) {
            s->stars.enableParticles = true;
            s->stars.limitCount = 10000;
        }
        if (DeepSpace::Galaxy* galaxy = v->elementsAll.milkyWay) static_cast<Element*>(galaxy)->enableElement = true;
        if (Date* d = engine->date.get()) {
            d->Pause();
            d->SetDateNow();
        }
    }
    void Next(float t)
    {
        ++subStep;
        subStepTime = t;
    }
    void Frame() override
    {
        IntroStep::Frame();
        View* v = view();
        if (!v) return;
        KeepSkyRoot(sun);
        if (intro) intro->KeepSkyAtInfinity();
        const float t = StepTime();
        const double d = TargetLog(v);
        switch (subStep) {
        case 0:
            if (t >= 1.0f) {
                // Negative values draw the view in: both zooms at full speed cut the distance to
                // about a thirty-third each second.
                motionZoomInFast = AddLinearSpeedMotion(MotionType::Orbit, {0.0f, 0.0f, -1.5f}, 6.0f);
                motionZoomInSlow = AddLinearSpeedMotion(MotionType::Orbit, {0.0f, 0.0f, -0.024f}, 6.0f);
                Next(t);
            }
            break;
        case 1:
            // The same distance at which the flight out hid the ground grid. The turn begun here
            // is not waited for either.
            if (d < LogM(1000.0 * kLY)) {
                if (ViewAddons::ViewAddonsList* l = Addons(v)) SetActive(l->groundGrid.get(), true);
                const Plat::Vector3 change = AnglesTo(v->target(), -95.0f, 30.0f);
                motionSaturnSystem = AddDeltaValueMotion(MotionType::Orbit, change, EaseOne::Base::Sine,
                                                         EaseOne::Base::Sine, 2.0f, 2.0f, {30.0f, 30.0f, 30.0f});
                Next(t);
            }
            break;
        case 2:
            if (d < LogM(120.0 * kAU)) {
                motionZoomInFast->Stop(1.0f);
                Next(t);
            }
            break;
        case 3:
            if (t >= subStepTime + 3.0f) {
                motionZoomInFast->durationToFullSpeed = 1.0f;
                motionZoomInFast->Resume();
                if (Date* date = engine->date.get()) date->Play(7200.0f);
                Next(t);
            }
            break;
        case 4: {
            ViewAddons::ViewAddonsList* l = Addons(v);
            if (auto* topics = l ? dynamic_cast<ScreenTopicsAddon*>(l->screenTopics.get()) : nullptr;
                topics && topics->bodyTopics) {
                SetActive(topics, true);
                topics->bodyTopics->enableType = ScreenTopicsAddon::EnableType::All;
                topics->bodyTopics->paramsMoon.enableType = ScreenTopicsAddon::EnableType::All;
            }
            // The 1 s brake still covers half of 1.5 decades and the slow zoom 0.19 more in the
            // last 8 s, so the view ends near 8.0e9 * 10^-0.942 = 9.1e8 m from the focus.
            if (d < LogM(8.0e9)) {
                motionZoomInFast->Stop(1.0f);
                Next(t);
            }
            break;
        }
        case 5:
            // The overlay counts from the start of the step, hence subStepTime + 8 as the
            // duration: it darkens over the last half second.
            SetBlackOverlayPercentFromTime(true, subStepTime + 8.0f, 0.5f, 0.5f, 0.1f);
            if (t - subStepTime >= 8.0f) {
                subStep = 6;
                if (onFinish) onFinish();
            }
            break;
        default: break;
        }
    }
};

class VRIntro::StepNightsky : public VRIntro::IntroStep {
public:
    int subStep = 0;
    float subStepTime = 0.0f;
    LinearSpeedMotion* motionSlow = nullptr;
    LinearSpeedMotion* motionFast = nullptr;
    Plat::Color archiveAmbient;
    bool archiveAmbientDone = false;

    void InitParams() override
    {
        IntroStep::InitParams();
        subStep = 0;
        View* v = view();
        if (!v) return;
        if (VRPoints* p = points()) p->SetPointParams(VRPoints::VRPointType::Nightsky);
        if (ViewAddons::ViewAddonsList* l = Addons(v)) l->ClearInteracts();
        View::Target& t = v->target();
        t.includeFocusRotation = true;
        t._position = MSpace();
        t._position.SetVectorMetrics(MSpace::MType::m, 0.0f, 1.6f, 0.0f);
        t.rotation = Plat::Quaternion::identity * Plat::Quaternion::AngleAxis(-10.0f, Plat::Vector3::right) *
                     Plat::Quaternion::AngleAxis(60.0f, Plat::Vector3::up);
        if (VRPoints* p = points(); p && p->latlon) t.focus().SetElement(p->latlon.get());
        if (Date* d = engine->date.get()) {
            d->SetDate(Plat::DateTime(2019, 4, 1, 3, 0, 0, Plat::DateTimeKind::Utc));
            d->Play(1800.0f);
        }
        if (Geo* g = engine->geo.get()) g->SetLocation(48.1486f, 17.1077f, false);
        SetSizesAtOnce(v, 0.0f);
        if (ViewAddons::Schematizer* s = Schematic(v)) s->duration = 2.0f;
        if (Body* earth = BodyOf(v, "earth")) earth->enableLightOcclusion = false;
        if (!archiveAmbientDone) {
            archiveAmbient = Plat::RenderSettings::ambientLight();
            archiveAmbientDone = true;
        }
        Plat::RenderSettings::ambientLight() = Plat::Color(54.0f / 255.0f, 54.0f / 255.0f, 54.0f / 255.0f, 1.0f);
        motionSlow = AddLinearSpeedMotion(MotionType::Look, {3.0f, 1.5f, 0.0f}, 0.0f);
    }
    void ClearParams() override
    {
        View* v = view();
        if (ViewAddons::Schematizer* s = Schematic(v)) s->duration = 0.5f;
        if (Body* earth = BodyOf(v, "earth")) earth->enableLightOcclusion = true;
        if (archiveAmbientDone) Plat::RenderSettings::ambientLight() = archiveAmbient;
    }
    void Frame() override
    {
        IntroStep::Frame();
        SetBlackOverlayPercentFromTime(true, 13.0f, 0.5f, 0.5f, 0.1f);
        const float t = StepTime();
        if (subStep == 0 && t >= 7.0f) {
            subStep = 1;
            if (ViewAddons::Schematizer* s = Schematic(view())) s->SchematizeSizes(1.0f, true);
            motionFast = AddLinearSpeedMotion(MotionType::Look, {24.0f, 0.0f, 0.0f}, 1.0f);
        } else if (subStep == 1 && t >= 9.0f) {
            subStep = 2;
        } else if (subStep == 2 && t >= 13.0f) {
            subStep = 3;
            if (onFinish) onFinish();
        }
    }
};

// ---- The intro -------------------------------------------------------------------------------

VRIntro::VRIntro() = default;
VRIntro::~VRIntro() = default;

View* VRIntro::view() const { return engine ? engine->view.get() : nullptr; }
VRPoints* VRIntro::points() const { return engine ? engine->points.get() : nullptr; }
VROptions* VRIntro::options() const { return engine ? engine->options.get() : nullptr; }

void VRIntro::Init(VREngine& owner)
{
    if (initDone) return;
    initDone = true;
    engine = &owner;
    stepShowSolar = std::make_unique<StepShowSolar>();
    stepNightsky = std::make_unique<StepNightsky>();
    stepEarthOrbit = std::make_unique<StepEarthOrbit>();
    stepEarthToGalaxy = std::make_unique<StepEarthToGalaxy>();
    stepGalaxyToSaturn = std::make_unique<StepGalaxyToSaturn>();
    // SetStepKey and NextStep index this list, so its order is the order of the film and its
    // length decides where the loop wraps.
    steps = {stepShowSolar.get(), stepEarthOrbit.get(), stepEarthToGalaxy.get(), stepGalaxyToSaturn.get()};
    for (IntroStep* s : {stepShowSolar.get(), stepNightsky.get(), stepEarthOrbit.get(), stepEarthToGalaxy.get(),
                         stepGalaxyToSaturn.get()}) {
        s->intro = this;
        s->engine = &owner;
        // A step calls this from inside its own Frame. NextStep changes the index and prepares the
        // next step but destroys none, so the caller can return normally.
        s->onFinish = [this] { NextStep(); };
    }
}

void VRIntro::ResetBaseline()
{
    if (VROptions* o = options()) o->ResetDefaultValues();
}

// During a run this calls off a pending stop, drops its action and lets the film go on from the
// current step. Otherwise it starts at the first step.
void VRIntro::SetActiveAndBegin()
{
    stopping = false;
    onStopFinish = nullptr;
    if (running) return;
    running = true;
    sceneObject().SetActive(true);
    SetStepKey(0);
}

// The sky box is drawn as a cube about the Sun whose faces stand some
// 3900 astronomical units out (a sphere of 1e15 m). Flying out, the camera
// leaves the cube's centre: from a few hundred units on the Milky Way
// slides and spreads over the nearing faces, and the sky goes dim long
// before the star field takes over at 1e15 m (Skybox::ViewDistStarsMove).
// Grown with the camera's distance the cube keeps every direction's look
// (a thousand times further out the shift is below 0.06 degrees); the
// hand-over distance is the sky box's own and does not move. Its planes are
// its own depth layer's (SphereNearFar), a few times apart whatever the
// radius.
void VRIntro::KeepSkyAtInfinity()
{
    Element* sky = SkyboxOf(view());
    if (!sky) return;
    MDist& radius = sky->radius();
    // NaN means that no radius has been recorded. It is taken before the first change, and only
    // when positive, because RestoreSky returns to it; a later reading would take a radius already
    // grown.
    if (std::isnan(skyRadiusLogBase_)) {
        if (!(radius.size() > 0.0f)) return;
        skyRadiusLogBase_ = radius.GetLogSize();
    }
    const MSpace& at = sky->viewPosition();
    const double distanceLog = at.size() > 0.0f ? at.GetLogSize() : -1e9;
    // The radius never goes below the recorded one. Were the factor log 3 and the base 15, a
    // camera at log 11 would keep 15, while one at log 13 would need 16, ten times the size.
    const double want = std::max<double>(skyRadiusLogBase_, distanceLog + kSkyFarFactorLog);
    if (std::fabs(want - radius.GetLogSize()) > 1e-4) radius = FromLog(want);
}

void VRIntro::RestoreSky()
{
    if (std::isnan(skyRadiusLogBase_)) return;
    if (Element* sky = SkyboxOf(view())) sky->radius() = FromLog(skyRadiusLogBase_);
    // Marks the radius as not recorded, so a second call does nothing and the next flight records
    // it afresh.
    skyRadiusLogBase_ = std::numeric_limits<float>::quiet_NaN();
}

// Ends the intro at once, with no fade of its own; VRIntro::Frame calls it when the screen is
// black. A pending stop is dropped even if nothing is running.
void VRIntro::UnsetActiveAndStop()
{
    stopping = false;
    onStopFinish = nullptr;
    if (!running) return;
    running = false;
    RestoreSky();
    // Must come before stepKey becomes -1, or the step's ClearParams would be missed and
    // StepEarthOrbit could leave the ambient light black.
    if (stepKey >= 0 && stepKey < static_cast<int>(steps.size()))
        steps[static_cast<std::size_t>(stepKey)]->ClearParams();
    stepKey = -1;
    sceneObject().SetActive(false);
    ResetBaseline();
    if (engine && engine->date) engine->date->SetPlayType(Date::PlayType::Actual);
    if (engine && engine->geo) engine->geo->LoadLastOrSetAuto();
}

// Only notes the request: VRIntro::Frame darkens the screen, stops the intro once it is black and
// then runs the action. A second call replaces the action.
void VRIntro::SetStopTween(Action action)
{
    stopping = true;
    onStopFinish = std::move(action);
}

// The first step builds on the baseline, the others on what the step before left, so index 0 alone
// resets it. The step being left is not cleared here; NextStep and UnsetActiveAndStop do that
// themselves.
void VRIntro::SetStepKey(int index)
{
    stepKey = index;
    if (index == 0) ResetBaseline();
    if (index >= 0 && index < static_cast<int>(steps.size())) steps[static_cast<std::size_t>(index)]->InitParams();
}

void VRIntro::NextStep()
{
    const int n = static_cast<int>(steps.size());
    if (stepKey >= 0 && stepKey < n) steps[static_cast<std::size_t>(stepKey)]->ClearParams();
    // After the last of the four steps, 3 + 1 = 4 fails the test and the loop starts again at 0
    // with the baseline. A stepKey of -1 fails it too and also leads to step 0.
    if (stepKey + 1 > 0 && stepKey + 1 < n) {
        ++stepKey;
        steps[static_cast<std::size_t>(stepKey)]->InitParams();
    } else if (n > 0) {
        stepKey = 0;
        ResetBaseline();
        steps[0]->InitParams();
    }
}

// Sets up the first step's scene without a run: stepKey and running stay as they are. The play
// type is set last because the step's InitParams starts the date playing.
void VRIntro::SetFirstStepAndPause()
{
    ResetBaseline();
    if (!steps.empty()) steps[0]->InitParams();
    if (engine && engine->date) engine->date->SetPlayType(Date::PlayType::Actual);
}

// With the display on the rotation is the headset's, otherwise that of the phone's orientation
// driver, which is advanced before it is read. Where neither is there the result is identity, so
// callers need no test.
Plat::Quaternion VRIntro::GetDeviceRotation()
{
    if (Plat::XRDisplay::enabled()) return Plat::XRDisplay::centerEyeRotation();
    VRRotation* r = engine ? engine->vrRotation.get() : nullptr;
    CameraDeviceOrientation* o = r ? r->cameraOrientation() : nullptr;
    if (!o) return Plat::Quaternion::identity;
    o->Frame();
    CameraDeviceOrientation::DeviceOrientationInput* in = o->input();
    return in ? in->rotation : Plat::Quaternion::identity;
}

// Keeps just the yaw as the reference, so the device's pitch and roll still count in full. A yaw
// of 350 is stored as -10.
void VRIntro::ResetDeviceRotation()
{
    viewRotationAppendFromDevice = Plat::Quaternion::identity;
    deviceRotationYOnReset = Deg::normalize180(GetDeviceRotation().eulerAngles().y);
}

// Makes the eye scale a fixed share of the distance to the focus, so it follows the zoom from
// planet to galaxy: at 1.593e7 m it is about 2.13e6 m.
void VRIntro::UpdateEyeScaleFromDistance()
{
    View* v = view();
    if (!engine || !v) return;
    const MSpace& p = v->target().position();
    engine->eyesScale = MDist(p.size() * 0.1336918f, p.space());
}

// Relies on the order of its parts. The step must see the target without the head's turn, or that
// turn would pile up frame by frame; multiplying by the inverse on the right undoes exactly the
// product made in part 3.
void VRIntro::Frame()
{
    View* v = view();
    if (!v) return;
    View::Target& target = v->target();
    // 1. Last frame's head rotation off.
    target.rotation = target.rotation * Plat::Quaternion::Inverse(viewRotationAppendFromDevice);
    // 2. The step.
    if (stepKey >= 0 && stepKey < static_cast<int>(steps.size())) steps[static_cast<std::size_t>(stepKey)]->Frame();
    if (!running) return;
    // 3. This frame's head rotation on.
    viewRotationAppendFromDevice =
        Plat::Quaternion::Inverse(Plat::Quaternion::AngleAxis(deviceRotationYOnReset, Plat::Vector3::up)) *
        GetDeviceRotation();
    // On the right, the turn is made in the view's own axes. It is relative to the heading at the
    // reset: reset at 40 and now at 55 degrees, a level head turns the view by 15.
    target.rotation = target.rotation * viewRotationAppendFromDevice;
    // 4. The eye separation.
    UpdateEyeScaleFromDistance();
    // 5. The stop through black.
    if (stopping) {
        UI::VRUIBlackScreen* black = Black(engine);
        // At 2 per second a clear screen is black after half a second; without a black screen the
        // stop follows at once.
        if (black) black->AddBlackOpacity(Plat::Time::deltaTime() * 2.0f);
        if (!black || black->GetBlackOpacity() >= 1.0f) {
            // Taken out first because UnsetActiveAndStop empties onStopFinish, and run last so
            // that it finds the intro stopped and may start it again.
            Action then = std::move(onStopFinish);
            onStopFinish = nullptr;
            UnsetActiveAndStop();
            if (then) then();
        }
    }
}

}  // namespace Caelix::VR
