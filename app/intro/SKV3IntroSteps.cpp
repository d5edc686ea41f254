// The five steps of the intro: what each sets up and how it moves on.

#include "app/shell/SKV3Engine.h"
#include "app/intro/SKV3Intro.h"
#include "app/shell/SKV3Options.h"
#include "app/intro/SKV3UIScreen_Intro.h"
#include "app/shell/ViewPresets.h"
#include "engine/Body.h"
#include "engine/LatLonElement.h"
#include "engine/base/Date.h"
#include "engine/location/Geo.h"
#include "platform/core/Time.h"
#include "sky/DSO.h"
#include "sky/StarsGroup.h"
#include "platform/time/DateTime.h"
#include "view_addons/interact/AutoAmbient.h"
#include "view_addons/enablers/Schematizer.h"
#include "view_addons/interact/ViewAddonsList.h"
#include "view_addons/interact/ViewInteractOrbit.h"

#include <algorithm>
#include <cmath>

namespace Caelix::SKV3 {

using Step = SKV3Intro::IntroStep;
using MT = Step::Motion::MotionType;
using Base = ::EaseOne::Base;

namespace {

// (a - b) wrapped to [-180, 180).
float Wrap180(float d)
{
    // fmod keeps the sign of its input, hence the correction below. 270 becomes 450, then 90, and
    // returns -90: the camera takes the shorter way round.
    d = std::fmod(d + 180.0f, 360.0f);
    if (d < 0.0f) d += 360.0f;
    return d - 180.0f;
}

// Returns null for a missing view or an unknown id, which callers have to check.
Body* BodyOf(View* v, const char* id)
{
    if (!v) return nullptr;
    const auto it = v->elementsAll.bodyIDDict.find(id);
    return it == v->elementsAll.bodyIDDict.end() ? nullptr : it->second;
}

// The two Earth steps both pause at this moment, so the globe looks the same on either side of the
// change between them.
const Plat::DateTime kIntroDate(2018, 6, 22, 9, 0, 0, Plat::DateTimeKind::Utc);

}  // namespace

// ---- Shared set-ups ---------------------------------------------------------------------------------

namespace {

// Sets the option and brings the drawn sizes to it at once, for use while a step is being set up.
void SchematicTo(ViewAddons::Schematizer* s, SKV3Options::OptionsFloat& setting, float value)
{
    setting.ClearFixedAndHidden();
    setting.v(value);
    // An exact comparison is enough: callers pass 0 or 1, and any value in between counts as
    // different.
    if (s && s->schematizeSizes() != value) {
        s->SchematizeSizes(value, false);
        s->UpdateSizesImmediately();
    }
}

}  // namespace

namespace {

// The focus becomes `target`; the camera keeps its offset from the focus
// and its rotation (the steps place the camera relative to the new focus).
void Focus(View* v, ViewPresets* p, const Element::Target& target)
{
    if (!v || !p) return;
    // Both are copied before the switch, because selecting an element can move the camera.
    const MSpace offset(v->target().position());
    const Plat::Quaternion rotation = v->target().rotation;
    p->switcher.SwitchToElement(target);
    v->target().position().CopyFrom(offset);
    v->target().rotation = rotation;
}

}  // namespace

void Step::SchematicSolarSystem(float value)
{
    // Solar-system and night-sky sizes are separate options but act on the same schematizer.
    if (SKV3Options* o = options()) SchematicTo(schematizer(), o->schematizeSizesSolarSystem, value);
}

void Step::SchematicNightsky(float value)
{
    if (SKV3Options* o = options()) SchematicTo(schematizer(), o->schematizeSizesNightsky, value);
}

// Distance is counted from the Earth's centre: 2.5 radii is roughly 16,000 km, or 9,500 km above
// the ground. The rotation is left alone, so a caller that wants to face the Earth must turn the
// camera afterwards.
void Step::EarthAtRadii(float radii, float angle, float elevation)
{
    View* v = view();
    Body* earth = BodyOf(v, "earth");
    ViewPresets* p = presets();
    if (!v || !earth) return;
    Focus(v, p, Element::Target(static_cast<Element*>(earth)));
    View::Target& t = v->target();
    t.includeFocusRotation = false;
    const MDist r = static_cast<Element*>(earth)->radius();
    // The space is taken over from the radius first, so that the size set below is read in the
    // same unit.
    t.position().space(r.space());
    t.position().SetSphere(angle, elevation, r.size() * radii);
}

void Step::IntroDate()
{
    if (Date* d = date()) {
        // Paused so that the date set next stays put while the step runs.
        d->playType = Date::PlayType::Pause;
        d->SetDate(kIntroDate);
    }
}

// ---- 1: the solar system ----------------------------------------------------------------------------

void SKV3Intro::StepShowSolar::InitParams()
{
    IntroStep::InitParams();
    subStep = 0;
    View* v = view();
    if (!v) return;
    // The Sun as the star group's first member; the Sun's own target while
    // the star catalogue is missing (the group then has no members).
    Stars::StarsGroup* stars = v->elementsAll.starsGroup;
    if (stars && stars->stars.data.IsValidStarID(0)) {
        Focus(v, presets(), Element::Target(static_cast<ElementGroup*>(stars), 0));
    } else if (v->elementsAll.targetSun.IsNonEmpty()) {
        Focus(v, presets(), v->elementsAll.targetSun);
    }
    View::Target& t = v->target();
    t.includeFocusRotation = false;
    t.position().SetSphereAU(85.0f, 30.0f, 5.0f);
    // Has to follow the placement, since the direction to the centre depends on where the camera
    // is.
    t.SetRotationTowardsCenter();
    SchematicSolarSystem(1.0f);
    if (Date* d = date()) d->SetDateNow();
}

void SKV3Intro::StepShowSolar::Frame()
{
    IntroStep::Frame();
    // Later rounds skip the welcome text and start with the one-second wait.
    if (subStep == 0 && !firstRun) subStep = 1;
    if (subStep <= 1) {
        // Held black until the flight starts. The fade below then begins at about 1 s and, lasting
        // 2 s, is clear at about 3 s.
        if (intro) intro->blackOverlayPercent(1.0f);
    } else {
        SetBlackOverlayPercentFromTime(true, 9.0f, 2.0f, 0.5f);
    }
    UI::Screens::SKV3UIScreen_Intro* s = screen();
    switch (subStep) {
    case 0:
        if (time > 0.5f) {
            if (s) s->ShowWelcomeText();
            // The clock restarts with the text, so the times of the following sub-steps count from
            // its appearance.
            time = 0.0f;
            frameStart = Plat::Time::frameCount();
            subStep = 1;
        }
        break;
    case 1:
        if (time >= 1.0f) {
            if (Date* d = date()) {
                d->playSpeed = 1728000.0f;
                d->playType = Date::PlayType::Play;
            }
            // Runs until 9 s; with the one-second ramp that equals about 7.5 s at full speed. The
            // camera climbs some 11 degrees, and the log distance falls by 0.11, from 5 AU to
            // about 3.9 AU.
            AddLinearSpeedMotion(MT::Orbit, Plat::Vector3(0.0f, 1.5f, -0.015f), 1.0f);
            subStep = 2;
        }
        break;
    case 2:
        if (time >= 2.0f) {
            subStep = 3;
            if (firstRun && s) s->HideWelcomeText();
        }
        break;
    case 3:
        if (time >= 3.0f) {
            subStep = 4;
            if (firstRun && s) s->ShowRunText();
        }
        break;
    case 4:
        if (time >= 9.0f) {
            // Advanced before the callback, so the step reports its end once.
            subStep = 5;
            if (onFinish) onFinish();
        }
        break;
    default: break;
    }
}

// ---- 2: the night sky -------------------------------------------------------------------------------

void SKV3Intro::StepNightsky::InitParams()
{
    IntroStep::InitParams();
    subStep = 0;
    subStepTime = 0.0f;
    motionFast = nullptr;
    View* v = view();
    SKV3Options* o = options();
    // The step's own Look motions turn the camera from here on. ClearParams switches the option on
    // again.
    if (o) o->cameraDeviceOrientation.v(false);
    if (!v) return;
    // The focus first: the camera is then placed in the observer's frame.
    if (ViewPresets* p = presets(); p && p->latLon) Focus(v, p, Element::Target(static_cast<Element*>(p->latLon.get())));
    View::Target& t = v->target();
    // The camera takes part in the rotation of its focus, so the sky moves past a fixed observer
    // as time runs.
    t.includeFocusRotation = true;
    t.position().space(0);
    t.position().SetVector(0.0f, 1.6f, 0.0f);
    t.rotation = Plat::Quaternion::identity * Plat::Quaternion::AngleAxis(-10.0f, Plat::Vector3::right) *
                 Plat::Quaternion::AngleAxis(60.0f, Plat::Vector3::up);
    if (Date* d = date()) {
        d->SetDate(Plat::DateTime(2019, 4, 1, 3, 0, 0, Plat::DateTimeKind::Utc));
        d->playSpeed = 1800.0f;
        d->playType = Date::PlayType::Play;
    }
    // Replaces the observer's location for the rest of the intro; SetActiveAndBegin has kept the
    // earlier one, and UnsetActiveAndStop puts it back.
    if (Geo* g = geo()) g->SetLocation(48.1486f, 17.1077f, false);
    // The sky starts with sizes at 0, applied at once behind the black overlay; Frame raises them
    // later.
    SchematicNightsky(0.0f);
    if (ViewAddons::Schematizer* s = schematizer()) {
        // Matches the gap in Frame between the size change at 7 s and the names and lines at 9 s.
        s->duration = 2.0f;
        // Seen from the ground the schematic belts would lie as a band of
        // specks along the ecliptic, over the enlarged Venus and Mercury.
        s->enableAsteroidBelt = false;
        s->enableKuiperBelt = false;
    }
    // This, the ambient colour, the duration and the belts are changed outside the step, so each
    // has its counterpart in ClearParams. Add a matching line there for any new one.
    if (Body* earth = BodyOf(v, "earth")) earth->enableLightOcclusion = false;
    if (ViewAddons::AutoAmbient* a = autoAmbient())
        a->OverrideAmbientColor(Plat::Color(54.0f / 255.0f, 54.0f / 255.0f, 54.0f / 255.0f), 1.0f);
    // No ramp is needed, as the picture is still black. Over 13 s this pans 39 degrees sideways
    // and 19.5 upwards.
    motionSlow = AddLinearSpeedMotion(MT::Look, Plat::Vector3(3.0f, 1.5f, 0.0f), 0.0f);
}

void SKV3Intro::StepNightsky::Frame()
{
    IntroStep::Frame();
    SetBlackOverlayPercentFromTime(true, 13.0f, 0.5f, 0.5f);
    SKV3Options* o = options();
    switch (subStep) {
    case 0:
        if (time >= 7.0f) {
            // Only the option is set here, without the immediate update that SchematicNightsky
            // would force.
            if (o) o->schematizeSizesNightsky.v(1.0f);
            // Adds to the slow pan, for 21 degrees per second in total once the ramp is over.
            motionFast = AddLinearSpeedMotion(MT::Look, Plat::Vector3(18.0f, 0.0f, 0.0f), 1.0f);
            subStep = 1;
        }
        break;
    case 1:
        if (time >= 9.0f) {
            if (o) o->showDistantNamesAndLines.v(true);
            subStep = 2;
        }
        break;
    case 2:
        if (time >= 13.0f) {
            subStep = 3;
            if (onFinish) onFinish();
        }
        break;
    default: break;
    }
}

// Also reached when the user leaves in the middle of the night sky, so nothing of this step's
// set-up is carried into the normal view.
void SKV3Intro::StepNightsky::ClearParams()
{
    IntroStep::ClearParams();
    if (ViewAddons::Schematizer* s = schematizer()) {
        s->duration = ViewAddons::Schematizer::DurationDefault;
        const SKV3Options* o = options();
        // Both belts follow the one asteroid-belt option, and are shown if there are no options.
        s->enableAsteroidBelt = !o || o->showAsteroidBelt.v();
        s->enableKuiperBelt = s->enableAsteroidBelt;
    }
    if (Body* earth = BodyOf(view(), "earth")) earth->enableLightOcclusion = true;
    if (ViewAddons::AutoAmbient* a = autoAmbient()) a->ClearOverrideAmbientColor();
    if (SKV3Options* o = options()) {
        o->showDistantNamesAndLines.v(false);
        o->cameraDeviceOrientation.v(true);
    }
}

// ---- 3: the Earth from orbit ------------------------------------------------------------------------

void SKV3Intro::StepEarthOrbit::InitParams()
{
    IntroStep::InitParams();
    subStep = 0;
    subStepTime = 0.0f;
    motionFast = nullptr;
    motionEarthNorthPole = nullptr;
    SchematicSolarSystem(0.0f);
    if (SKV3Options* o = options()) o->showConstellationLines.v(false);
    EarthAtRadii(2.5f, 150.0f, 10.0f);
    // After EarthAtRadii, which places the camera without turning it.
    if (View* v = view()) v->target().SetRotationTowardsCenter();
    IntroDate();
    // Comes to -7.2 and 0.72 degrees per second, with no ramp because the step opens in black.
    motionSlow = AddLinearSpeedMotion(MT::Orbit, Plat::Vector3(-45.0f, 4.5f, 0.0f) * 0.16f, 0.0f);
}

void SKV3Intro::StepEarthOrbit::Frame()
{
    IntroStep::Frame();
    // No fade to black at the end: the next step starts from the place and date this one ends
    // with.
    SetBlackOverlayPercentFromTime(false, 0.0f, 0.5f, 0.0f);
    // The black ambient has full weight until 5 s and none from 9 s; at 7 s it is 1 - 2 * 0.25 =
    // 0.5.
    if (ViewAddons::AutoAmbient* a = autoAmbient())
        a->OverrideAmbientColor(Plat::Color::black, 1.0f - std::clamp((time - 5.0f) * 0.25f, 0.0f, 1.0f));
    switch (subStep) {
    case 0:
        if (time >= 5.0f) {
            motionFast = AddLinearSpeedMotion(MT::Orbit, Plat::Vector3(-81.0f, 24.0f, 0.0f), 6.0f);
            subStep = 1;
        }
        break;
    case 1:
        if (time >= 9.0f) {
            // Read before the motions are stopped, because Stop(0) sets their speed to zero. At 9
            // s the fast motion has done 4 of its 6 ramp seconds, so the sum is about (-61, 17).
            Plat::Vector3 speed = motionSlow ? motionSlow->GetSpeedAct() : Plat::Vector3::zero;
            if (motionFast) speed = speed + motionFast->GetSpeedAct();
            Plat::Vector3 delta = Plat::Vector3::zero;
            if (View* v = view()) {
                const Plat::Vector3 s = v->target().position().sphere();
                // By the speeds above, the camera is near (-23, 48) at this point. The way to
                // (180, 89.9) is then about (-157, 41), which continues in the direction it is
                // already moving.
                delta = Plat::Vector3(Wrap180(180.0f - s.x), Wrap180(89.9f - s.y), 0.0f);
            }
            if (motionSlow) motionSlow->Stop(0.0f);
            if (motionFast) motionFast->Stop(0.0f);
            // Without an ease-in the new motion takes over at the speed just measured, so there is
            // no jerk. Both axes cover about 0.4 of their way per second and so arrive nearly
            // together.
            motionEarthNorthPole =
                AddDeltaValueMotion(MT::Orbit, delta, Base::Linear, Base::Sine, 0.0f, 2.0f, speed);
            subStep = 2;
        }
        break;
    case 2:
        // The distance axis has a delta of 0 and counts as finished from the start, so only the
        // two angles are waited for.
        if (!motionEarthNorthPole || motionEarthNorthPole->finished()) {
            subStep = 3;
            if (onFinish) onFinish();
        }
        break;
    default: break;
    }
}

void SKV3Intro::StepEarthOrbit::ClearParams()
{
    IntroStep::ClearParams();
    // Needed for an early stop too, when the override may still have weight.
    if (ViewAddons::AutoAmbient* a = autoAmbient()) a->ClearOverrideAmbientColor();
}

// ---- 4: out to the galaxy ---------------------------------------------------------------------------

void SKV3Intro::StepEarthToGalaxy::InitParams()
{
    IntroStep::InitParams();
    subStep = 0;
    subStepTime = 0.0f;
    motionZoomOutFast = motionZoomOutSlow = nullptr;
    motionToGalaxyRotation = nullptr;
    SchematicSolarSystem(0.0f);
    if (SKV3Options* o = options()) o->showConstellationLines.v(false);
    // The same distance and angles at which the orbit step ends. Change one of the two and the
    // join becomes a visible jump. The rotation is carried over for the same reason.
    EarthAtRadii(2.5f, 180.0f, 89.9f);
    IntroDate();
}

void SKV3Intro::StepEarthToGalaxy::Next()
{
    ++subStep;
    // Sub-steps that wait for time measure from here; those that wait for distance ignore it.
    subStepTime = time;
}

void SKV3Intro::StepEarthToGalaxy::Frame()
{
    IntroStep::Frame();
    SetBlackOverlayPercentFromTime(false, 0.0f, 0.5f, 0.0f);
    LinearSpeedMotion* fast = motionZoomOutFast;
    // Read after the base Frame has moved the camera, so the limits below are tested against this
    // frame's position.
    const float log = CameraLogDistance();
    const float since = time - subStepTime;
    View* v = view();
    switch (subStep) {
    case 0:
        if (time >= 1.0f) {
            // 0.6 in the logarithm is about four times the distance per second. From 2.5 Earth
            // radii (log 7.2) to the first limit at 0.75 AU (log 11.05) takes a little over six
            // seconds, with the slow motion included.
            motionZoomOutFast = AddLinearSpeedMotion(MT::Orbit, Plat::Vector3(0.0f, 0.0f, 0.6f), 1.0f);
            // Kept running through the pauses, so the picture drifts outwards by some 15 percent a
            // second instead of freezing.
            motionZoomOutSlow = AddLinearSpeedMotion(MT::Orbit, Plat::Vector3(0.0f, 0.0f, 0.06f), 1.0f);
            Next();
        }
        break;
    case 1:
    // Three legs of the same kind: fly out fast until a limit is passed, then brake. Braking takes
    // one second and carries the camera on to a bit more than twice the limit.
    case 3:
    case 5: {
        tempDist = subStep == 1   ? MDist::CreateAU(0.75f)
                   : subStep == 3 ? MDist::CreateAU(30.0f)
                                  : MDist::CreateLY(6.0f);
        if (log > LogOf(tempDist)) {
            if (fast) fast->Stop();
            Next();
        }
        break;
    }
    case 2:
    // The pause includes the second of braking, so about two seconds of slow drift remain.
    case 4:
        if (since >= 3.0f) {
            if (fast) fast->Start();
            Next();
        }
        break;
    case 6:
        if (since >= 1.5f) {
            Plat::Vector3 delta = Plat::Vector3::zero;
            if (v && v->elementsAll.milkyWay) {
                Element::Target galaxy;
                galaxy.SetElement(static_cast<Element*>(v->elementsAll.milkyWay));
                // Asks for the orbit angles that give the wanted view of the galaxy at the model's
                // date. Only the difference to the present angles is then turned.
                const Plat::Vector2 goal = ViewAddons::ViewInteractOrbit::FindPositionSphereToTargetViewRotation(
                    v->target(), galaxy, Plat::Quaternion::AngleAxis(89.9f, Plat::Vector3::right),
                    date() ? date()->jd : 0.0);
                const Plat::Vector3 s = v->target().position().sphere();
                delta = Plat::Vector3(Wrap180(goal.x - s.x), Wrap180(goal.y - s.y), 0.0f);
            }
            // Sine easing for two seconds at both ends. The 30 for the distance axis has no
            // effect, as its delta is 0.
            motionToGalaxyRotation = AddDeltaValueMotion(MT::Orbit, delta, Base::Sine, Base::Sine, 2.0f, 2.0f,
                                                         Plat::Vector3(30.0f, 30.0f, 30.0f));
            Next();
        }
        break;
    case 7:
        if (since >= 1.5f) {
            // Flies on without waiting for the turn to finish; the two motions change different
            // axes and combine.
            if (fast) fast->Start();
            Next();
        }
        break;
    case 8:
        // The next step turns the scale grid on again at this same distance on its way in.
        if (log > LogOf(MDist::CreateLY(1000.0f))) {
            if (SKV3Options* o = options()) {
                o->showStarPositionLines.v(false);
                o->showScaleGrid.v(false);
            }
            Next();
        }
        break;
    case 9: {
        // Adding log10(0.15), about -0.82, to the logarithm is the same as taking 15 percent of
        // the galaxy's radius. Without a galaxy the limit is out of reach.
        const float galaxyLog = v && v->elementsAll.milkyWay
                                    ? static_cast<Element*>(v->elementsAll.milkyWay)->radius().GetLogSize() +
                                          std::log10(0.15f)
                                    : 1e9f;
        if (log > galaxyLog) {
            // Both motions brake over three seconds, and the next sub-step waits just as long, so
            // the camera is at rest when the step ends.
            for (LinearSpeedMotion* m : {motionZoomOutFast, motionZoomOutSlow})
                if (m) m->Stop(3.0f);
            Next();
        }
        break;
    }
    case 10:
        if (since >= 3.0f) {
            Next();
            if (onFinish) onFinish();
        }
        break;
    default: break;
    }
}

// ---- 5: back in to Saturn ---------------------------------------------------------------------------

void SKV3Intro::StepGalaxyToSaturn::InitParams()
{
    IntroStep::InitParams();
    subStep = 0;
    subStepTime = 0.0f;
    motionZoomInFast = motionZoomInSlow = nullptr;
    motionSaturnSystem = nullptr;
    SchematicSolarSystem(0.0f);
    if (SKV3Options* o = options()) o->showConstellationLines.v(false);
    View* v = view();
    // Focus keeps the camera's offset, so this changes only the centre, from the Earth to Saturn.
    // From far out in the galaxy the gap between the two planets is too small to see, and no fade
    // is needed.
    if (Body* saturn = BodyOf(v, "saturn")) Focus(v, presets(), Element::Target(static_cast<Element*>(saturn)));
    if (v) v->target().includeFocusRotation = false;
    if (Date* d = date()) {
        d->playType = Date::PlayType::Pause;
        // The jump from the intro's fixed date to the present goes unseen at this distance as
        // well.
        d->SetDateNow();
    }
}

void SKV3Intro::StepGalaxyToSaturn::Frame()
{
    IntroStep::Frame();
    const float log = CameraLogDistance();
    switch (subStep) {
    case 0:
        if (time >= 1.0f) {
            // At full speed the distance shrinks about 32 times per second. The long ramp keeps
            // the start gentle.
            motionZoomInFast = AddLinearSpeedMotion(MT::Orbit, Plat::Vector3(0.0f, 0.0f, -1.5f), 6.0f);
            motionZoomInSlow = AddLinearSpeedMotion(MT::Orbit, Plat::Vector3(0.0f, 0.0f, -0.024f), 6.0f);
            subStep = 1;
            subStepTime = time;
        }
        break;
    case 1:
        if (log < LogOf(MDist::CreateLY(1000.0f))) {
            if (SKV3Options* o = options()) o->showScaleGrid.v(true);
            Plat::Vector3 delta = Plat::Vector3::zero;
            if (View* v = view()) {
                const Plat::Vector3 s = v->target().position().sphere();
                // Turns to the angles (-95, 30) while the zoom goes on, so Saturn is approached
                // from a set side.
                delta = Plat::Vector3(Wrap180(-95.0f - s.x), Wrap180(30.0f - s.y), 0.0f);
            }
            motionSaturnSystem = AddDeltaValueMotion(MT::Orbit, delta, Base::Sine, Base::Sine, 2.0f, 2.0f,
                                                     Plat::Vector3(30.0f, 30.0f, 30.0f));
            subStep = 2;
            subStepTime = time;
        }
        break;
    case 2:
        if (log < LogOf(MDist::CreateAU(120.0f))) {
            // Braking from full speed still covers 0.75 in the logarithm, a factor of 5.6. The
            // camera therefore slows down at around 20 AU, not at 120.
            if (motionZoomInFast) motionZoomInFast->Stop(1.0f);
            subStep = 3;
            subStepTime = time;
        }
        break;
    case 3:
        if (time >= subStepTime + 3.0f) {
            if (motionZoomInFast) {
                // Start uses the ramp the motion holds, so it is set here for the last leg rather
                // than left to the previous Stop.
                motionZoomInFast->durationToFullSpeed = 1.0f;
                motionZoomInFast->Start();
            }
            if (Date* d = date()) {
                d->playSpeed = 7200.0f;
                d->playType = Date::PlayType::Play;
            }
            subStep = 4;
        }
        break;
    case 4:
        // The same braking way applies: from 8 million km the fast motion ends near 1.4 million
        // km. A higher speed or a longer ramp brings the camera closer to the planet.
        if (log < LogOf(MDist::CreateKm(8000000.0f))) {
            if (motionZoomInFast) motionZoomInFast->Stop(1.0f);
            subStep = 5;
            subStepTime = time;
        }
        break;
    case 5:
        // The method compares with the step's whole time, so the eight seconds are added to the
        // start of this sub-step. The fade begins 7.5 s in and ends in black, as the first step
        // opens in black.
        SetBlackOverlayPercentFromTime(true, subStepTime + 8.0f, 0.5f, 0.5f);
        if (time - subStepTime >= 8.0f) {
            subStep = 6;
            subStepTime = time;
            // Leads back to the first step through NextStep, which starts the next round without
            // the texts.
            if (onFinish) onFinish();
        }
        break;
    default: break;
    }
}

}  // namespace Caelix::SKV3
