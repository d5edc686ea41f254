/*
 * Moves the view between standard framings such as the night sky, a planet's orbit, a planetary
 * system and the near stars. SetPreset is the main path: it saves the old view, picks the look or
 * orbit interact, lets one of the Place methods write the new focus and camera offset, and then
 * chooses between gliding from the old distance and jumping with a short tween. The nested
 * Switcher does the refocusing and remembers where the camera was, so that the tween gets the
 * right direction. ScreenTweenToPlanetOrbit can fly to a target instead, and a view callback fades
 * the Earth's atmosphere with altitude. View, interacts and options are looked up through the
 * engine on each use, and a missing one usually turns a call into a no-op.
 */
#include "app/shell/ViewPresets.h"

#include "app/shell/SKV3Engine.h"
#include "app/shell/SKV3Options.h"
#include "engine/Body.h"
#include "engine/ElementGroup.h"
#include "engine/LatLonElement.h"
#include "engine/PointerEvents.h"
#include "engine/ViewCamera.h"
#include "engine/base/Date.h"
#include "orbits/Calc.h"
#include "orbits/CalcElliptic.h"
#include "platform/core/FieldList.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "render/SpaceEffects.h"
#include "sky/DSO.h"
#include "sky/StarsGroup.h"
#include "ui/TimePlaySlider.h"
#include "view_addons/enablers/Schematizer.h"
#include "view_addons/interact/ViewAddonsList.h"
#include "view_addons/interact/ViewInteractLook.h"
#include "view_addons/interact/ViewInteractMove.h"
#include "view_addons/interact/ViewInteractOrbit.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Caelix::SKV3 {

using ViewAddons::ViewAddonsList;
using ViewAddons::ViewInteractLook;
using ViewAddons::ViewInteractMove;
using ViewAddons::ViewInteractOrbit;

// Working value of ScreenTweenToPlanetOrbit. Being static, it is shared by all instances and
// overwritten whenever that method measures a target.
MSpace ViewPresets::targetViewPosition;
MSpace ViewPresets::focusViewPosition;
Plat::Quaternion ViewPresets::focusViewRotation = Plat::Quaternion::identity;
MDist ViewPresets::focusDistance;
MDist ViewPresets::focusRadius;
MDist ViewPresets::focusDistance_maxNightsky;
MDist ViewPresets::focusDistance_maxPlanetOrbit;
MDist ViewPresets::focusDistance_maxPlanetSystem;
MDist ViewPresets::focusDistance_maxPlanetSystem_maxChildSMAxisDist;
MDist ViewPresets::focusDistance_maxStarSystem;
MDist ViewPresets::focusDistance_maxStarSystem_maxChildSMAxisDist;
MDist ViewPresets::focusDistance_maxSolarSystem = MDist::CreateAU(20000.0f);
MDist ViewPresets::focusDistance_maxNearStars;

// The switcher reaches the view and the date through this back pointer; its methods return without
// effect while it is null.
ViewPresets::ViewPresets() { switcher.Init(this); }

void ViewPresets::SphereDistance(const MDist& radius, float share, float fov, MDist& result)
{
    // The argument order differs from this wrapper's: the camera's version takes the result before
    // the field of view.
    View::Camera::SphereDistance(radius, share, result, fov);
}

bool ViewPresets::SameTarget(const Element::Target& a, const Element::Target& b)
{
    return a.EqualsCountingWithCreatedGroupChild(&b);
}

Element::Target ViewPresets::GroupForm(const Element::Target& t)
{
    // Works on a copy, so callers can pass the live focus or a const target without having it
    // converted under them.
    Element::Target copy(t);
    copy.ConvertElementToElementGroupIfPossible();
    return copy;
}

namespace {

// Option names with the value each is pinned to. They live at namespace scope, so the tables stay
// valid for the whole run however long a returned rule set is kept.
constexpr std::array<ViewPresets::Pin, 1> kNightskyPins{{{"showScaleGrid", false}}};
constexpr std::array<ViewPresets::Pin, 1> kNearBodiesPins{{{"showGroundAndAtmosphere", true}}};
constexpr std::array<ViewPresets::Pin, 8> kFarOutPins{{
    {"selectableConstellations", false},
    {"showGroundAndAtmosphere", false},
    {"showPlanets", false},
    {"showDwarfs", false},
    {"showMoons", false},
    {"showComets", false},
    {"showSpacecrafts", false},
    {"showPathLines", false},
}};

}  // namespace

ViewPresets::OptionRules ViewPresets::StandardRules(Type preset)
{
    // Starts from default rules and overrides just what a preset cares about. Galaxy, for example,
    // pins eight options to false and sets setsTerrains, but leaves enableTerrains at its default;
    // Nightsky sets both. Other and StarSystem return the defaults untouched. There is no default
    // label, so a compiler can warn when a new type is not handled.
    OptionRules r;
    switch (preset) {
    case Type::Nightsky:
        r.fixedHidden = kNightskyPins;
        r.setsTerrains = true;
        r.enableTerrains = true;
        r.nightskyModeID = "earth";
        r.freeDeviceOrientation = true;
        break;
    case Type::PlanetOrbit:
    case Type::ObjectOnOrbit:
    case Type::PlanetSystem:
    case Type::SolarSystem:
        r.fixedHidden = kNearBodiesPins;
        r.setsTerrains = true;
        break;
    case Type::NearStars:
    case Type::Galaxy:
        r.fixedHidden = kFarOutPins;
        r.setsTerrains = true;
        break;
    case Type::Other:
    case Type::StarSystem: break;
    }
    return r;
}

std::string_view ViewPresets::TypeName(Type type)
{
    switch (type) {
    case Type::Other: return "Other";
    case Type::Nightsky: return "Nightsky";
    case Type::PlanetOrbit: return "PlanetOrbit";
    case Type::ObjectOnOrbit: return "ObjectOnOrbit";
    case Type::PlanetSystem: return "PlanetSystem";
    case Type::SolarSystem: return "SolarSystem";
    case Type::StarSystem: return "StarSystem";
    case Type::NearStars: return "NearStars";
    case Type::Galaxy: return "Galaxy";
    }
    return "Other";
}

// ---- Access ------------------------------------------------------------------------------------------

View* ViewPresets::view() const
{
    // Every link may be missing, so the result can be null and callers have to test it. The other
    // accessors below follow the same pattern.
    SKV3Engine* e = engine.get();
    return e ? e->view.get() : nullptr;
}

ViewAddonsList* ViewPresets::addons() const { return ViewAddonsList::ForView(view()); }

ViewInteractOrbit* ViewPresets::orbit() const
{
    ViewAddonsList* list = addons();
    return list ? list->interactOrbit.get() : nullptr;
}

ViewInteractLook* ViewPresets::look() const
{
    ViewAddonsList* list = addons();
    return list ? list->interactLook.get() : nullptr;
}

ViewInteractMove* ViewPresets::move() const
{
    ViewAddonsList* list = addons();
    // The list holds a more general type, so an interact of another class gives null here.
    // ScreenTweenToPlanetOrbit then falls back to SetPreset.
    return list ? dynamic_cast<ViewInteractMove*>(list->interactMove.get()) : nullptr;
}

SKV3Options* ViewPresets::options() const
{
    SKV3Engine* e = engine.get();
    return e ? e->options.get() : nullptr;
}

ViewAddons::Schematizer* ViewPresets::schematizer() const
{
    ViewAddonsList* list = addons();
    return list ? dynamic_cast<ViewAddons::Schematizer*>(list->schematizer.get()) : nullptr;
}

bool ViewPresets::OrbitActiveAndEnabled() const
{
    ViewInteractOrbit* o = orbit();
    return o && o->isActiveAndEnabled();
}

double ViewPresets::Jd() const
{
    SKV3Engine* e = engine.get();
    Date* d = e ? e->date.get() : nullptr;
    // NaN stands for no date. Positions worked out from it may be NaN too, which the finite checks
    // in the placement and tween code keep out of directions and distances.
    return d ? d->jd : std::nan("");
}

void ViewPresets::SetActiveInteract(bool lookMode)
{
    ViewAddonsList* list = addons();
    // If the wanted interact is missing, the current one stays active; there is no fallback to the
    // other mode.
    if (!list) return;
    if (lookMode) {
        if (ViewInteractLook* l = list->interactLook.get()) list->SetInteract(l);
    } else if (ViewInteractOrbit* o = list->interactOrbit.get()) {
        list->SetInteract(o);
    }
}

void ViewPresets::SchematicSizesOff()
{
    // Has to come before radii or orbits are read for a camera distance, because enlarged
    // schematic sizes would put the camera too far out.
    if (SKV3Options* o = options()) o->DisableSchematizeSizesSolarSystem();
}

void ViewPresets::SchematicSizesRestore(bool nightsky)
{
    SKV3Options* o = options();
    if (!o) return;
    // The night sky and the solar system have separate archived settings; the flag picks which one
    // is loaded back.
    if (nightsky) {
        o->LoadSchematizeSizesNightskyArchived();
    } else {
        o->LoadSchematizeSizesSolarSystemArchived();
    }
}

// ---- Switching -----------------------------------------------------------------------------------

void ViewPresets::SetPreset(Type type, const Element::Target* targetIn)
{
    // The order of the steps matters: the old view is saved before the interact and the focus
    // change, the placement writes the new view, and only then can the two be compared. Without a
    // view nothing happens at all.
    View* v = view();
    if (!v) return;
    PointerEvents* pointer = v->pointerEvents.get();
    // 1. The caller's target is never changed.
    Element::Target target;
    if (targetIn) target.CopyFrom(*targetIn);
    if (pointer) pointer->elementFocus.ClearElement();
    // 2. Only a spacecraft on two-line elements has an orbit to be shown on.
    if (type == Type::ObjectOnOrbit) {
        // A rejected target leaves the camera, the clock and the interact as they were; by now
        // only elementFocus has been cleared.
        if (!IsSpacecraftTLE(target)) {
            Plat::Log::Warning("trying to set preset ObjectOnOrbit of invalid target [" + target.ToString() + "]");
            return;
        }
        if (pointer) pointer->elementFocus.CopyFrom(target);
    }
    // 3.
    target.ConvertElementToElementGroupIfPossible();
    // Must be copied before a Place method rewrites the live target. The focus is brought to group
    // form because the Switcher stores the new focus in that form too.
    prevView.CopyFrom(v->target(), false);
    prevView.focus().ConvertElementToElementGroupIfPossible();
    // Read before SetActiveInteract below, which would otherwise hide that the user came from the
    // look mode.
    const bool orbitWasActive = OrbitActiveAndEnabled();
    // 4.
    if (pointer) pointer->Clear();
    if (SKV3Engine* e = engine.get()) {
        // Only a clock in Play is paused; other play types are left alone.
        if (Date* d = e->date.get(); d && d->playType == Date::PlayType::Play) d->playType = Date::PlayType::Pause;
    }
    // 5.
    const bool lookMode = type == Type::Nightsky;
    if (Caelix::UI::TimePlaySlider* slider = timeplaySlider.get())
        slider->SetPreset(lookMode ? Caelix::UI::TimePlaySlider::Preset::Nightsky
                                   : Caelix::UI::TimePlaySlider::Preset::Default);
    SetActiveInteract(lookMode);
    // 6.
    const View::ElementsCategorized& all = v->elementsAll;
    // Set before the placements, which measure from it and focus on it. Key 0 of the stars group
    // is the Sun; without a stars group the view's own Sun target is used.
    // TweenToNearStarsSunOnScreenDistance reads this value later on.
    if (all.starsGroup) {
        sunTarget.SetElement(static_cast<ElementGroup*>(all.starsGroup), 0);
    } else {
        sunTarget.CopyFrom(all.targetSun);
    }
    // NearStars and Galaxy share one placement. StarSystem and Other place nothing, so the camera
    // target keeps its old focus and position.
    switch (type) {
    case Type::Nightsky: PlaceNightsky(*v, target); break;
    case Type::PlanetOrbit: PlacePlanetOrbit(*v, target, nullptr, true); break;
    case Type::ObjectOnOrbit: PlaceObjectOnOrbit(*v, target); break;
    case Type::PlanetSystem: PlacePlanetSystem(*v, target); break;
    case Type::SolarSystem: PlaceSolarSystem(*v, target); break;
    case Type::NearStars:
    case Type::Galaxy: PlaceNearStars(*v); break;
    case Type::StarSystem:
    case Type::Other: break;
    }
    // 7. Can the camera stay where it is and only glide its distance?
    const View::Target& live = v->target();
    // Staying needs an earlier preset, the orbit interact active both before and after the switch,
    // and an unchanged focus.
    bool stay = !firstRun && orbitWasActive && OrbitActiveAndEnabled() && SameTarget(live.focus(), prevView.focus());
    if (stay) {
        MDist radius;
        prevView.focus().GetRadius(radius);
        // The old camera must also lie outside the focus's radius, with both values compared as
        // distances that carry their own unit space. From inside the body a glide would start
        // below the surface, so that case becomes a major change.
        stay = MDist(prevView.position().size(), prevView.position().space()) > radius;
    }
    ViewInteractOrbit* o = orbit();
    if (stay && o) {
        // 8.
        const float d = live.position().GetLogSize() - prevView.position().GetLogSize();
        // The distance difference is taken first, because live refers to the very target that is
        // overwritten here. If the old log size is 3 and the placement asked for 5, d is 2: the
        // camera returns to 3 and the orbit interact glides the remaining 2 outwards.
        v->target().CopyFrom(prevView, false);
        o->SetManualDistLogRemain(std::isfinite(d) ? d : 0.0f, interactOrbitLogTweenMaxPSLong);
        o->ClearResetFlag();
        majorChange = false;
        if (type == Type::ObjectOnOrbit && pointer) {
            MSpace toFocus;
            Plat::Quaternion unused;
            // Gives the vector from the spacecraft to the focused body. Turned into the focus's
            // own frame, it becomes the viewing direction, so the camera swings to the craft's
            // side of the body, as PlacePlanetOrbit would place it.
            v->target().focus().FindRelativePositionAndRotation(pointer->elementFocus, toFocus, unused, Jd());
            const Plat::Quaternion focusRotation = v->target().focus().GetRotation(Jd());
            const Plat::Vector3 dir = Plat::Quaternion::Inverse(focusRotation) * toFocus.vector();
            // A zero vector has no direction to build a rotation from, so the turn is left out
            // then.
            if (dir.sqrMagnitude() > 0.0f)
                o->RotateAccordingToTargetViewRotation(v->target().focus(), true, Plat::Quaternion::LookRotation(dir),
                                                       false);
        }
    } else {
        // 9. A major change: the camera jumps and glides in.
        majorChange = true;
        // Records the frame of the jump next to the flag, so the moment of the last major change
        // can be told apart from later frames.
        majorChangeFrame = static_cast<int>(Plat::Time::frameCount());
        Body* targetBody = target.GetBody();
        // The same test as in PlaceNightsky: the Earth is not a target to turn to there, since the
        // observer stands on it.
        const bool turnToTarget = target.IsNonEmpty() && !(targetBody && targetBody->id == "earth");
        ViewInteractLook* l = look();
        // When the night sky opens turned to a target, the field of view starts narrower than 60
        // degrees and widens. In the other cases the switcher picks the tween from the active
        // interact.
        if (type == Type::Nightsky && turnToTarget && l && l->isActiveAndEnabled()) {
            LookTweenIn(-1.0f);
        } else {
            switcher.SwitchFinishWithTween();
        }
    }
    // 10.
    UpdateCurrentPreset();
    if (type == Type::ObjectOnOrbit && pointer) v->Select(pointer->elementFocus);
    // The saved view is valid only within one call, and firstRun now allows the next call to keep
    // the camera in place.
    prevView.Clear();
    firstRun = false;
}

void ViewPresets::PlaceNightsky(View& v, const Element::Target& target)
{
    LatLonElement* observer = latLon.get();
    if (!observer) {
        Plat::Log::Warning("ViewPresets: no observer element for the night sky");
        return;
    }
    // The cast selects the overload for a single element. This refocuses the view first; the
    // position and rotation below are then written relative to the observer.
    switcher.SwitchToElement(static_cast<Element*>(observer));
    View::Target& t = v.target();
    // The view turns along with the observer's frame, so the camera stays upright on the rotating
    // ground. It is placed 1.6 up the observer's own y axis.
    t.includeFocusRotation = true;
    t.position().SetVector(0.0f, 1.6f, 0.0f);
    t.position().space(0);
    t.rotation = Plat::Quaternion::identity;
    SchematicSizesRestore(true);
    Body* body = target.GetBody();
    if (target.IsNonEmpty() && !(body && body->id == "earth")) v.SelectAndLookAt(target, true, false);
}

void ViewPresets::PlacePlanetOrbit(View& v, const Element::Target& target, const Element::Target* lookFrom, bool turn)
{
    // With an empty target the view and the schematic sizes are left alone.
    if (target.IsEmpty()) return;
    // Real sizes first: the distance is made from the body's real radius.
    SchematicSizesOff();
    // Without an explicit look-from element the camera is placed on the Sun's side, so the lit
    // half of the body faces it.
    const Element::Target& from = lookFrom ? *lookFrom : sunTarget;
    MDist radius;
    target.GetRadius(radius);
    MDist distance;
    // A fixed field of view is used here instead of the camera's current one, so the distance does
    // not depend on how far the user has zoomed.
    SphereDistance(radius, defaultPlanetOrbitScreenSize, kRecognitionFOV, distance);
    Plat::Vector3 dir(0.0f, 0.0f, -1.0f);
    // The Sun seen from itself has no direction, so the default along negative z stays in force.
    // The same default covers a zero or non-finite vector.
    const bool fromItself = SameTarget(target, from) || from.IsEmpty();
    if (!fromItself) {
        MSpace rel;
        Plat::Quaternion unused;
        // Where the look-from element lies seen from the target.
        from.FindRelativePositionAndRotation(target, rel, unused, Jd());
        const Plat::Vector3 fromVector = rel.vector();
        if (fromVector.sqrMagnitude() > 0.0f && std::isfinite(fromVector.x)) dir = fromVector.normalized();
    }
    // Refocus before writing the offset: the switch rewrites the same target and would disturb a
    // position set earlier.
    switcher.SwitchToElement(target);
    View::Target& t = v.target();
    t.includeFocusRotation = false;
    Plat::Vector3 offset = dir * distance.size();
    // Lifts the camera out of the line to the Sun. With the Sun along positive z and a distance of
    // 3, the offset (0, 0, 3) becomes about (0, 1.03, 2.82). A given look-from element skips this,
    // so that it stays in line with the target.
    if (turn && !fromItself && lookFrom == nullptr)
        offset = Plat::Quaternion::AngleAxis(-20.0f, Plat::Vector3::right) * offset;
    t.position().SetVector(offset.x, offset.y, offset.z);
    t.position().space(distance.space());
    t.SetRotationTowardsCenter();
}

void ViewPresets::PlaceObjectOnOrbit(View& v, const Element::Target& target)
{
    Body* craft = target.GetBody();
    if (!craft || craft->type != Body::BodyType::Spacecraft) return;
    const Element::Target* parent = target.GetParent();
    Body* sphere = parent ? parent->GetNearestSphereBodyUpwards() : nullptr;
    if (!sphere) return;
    // Focuses on the body the craft circles, with the craft as look-from element. The camera looks
    // at the body from the craft's side, without the 20 degree lift.
    PlacePlanetOrbit(v, sphere->selfTarget(), &target, false);
}

void ViewPresets::PlacePlanetSystem(View& v, const Element::Target& target)
{
    Body* body = target.GetNearestSphereBodyUpwards();
    if (!body) return;
    // A moon stands for the system it belongs to, so its parent supplies the moons, radii and
    // orbits used for the framing.
    if (body->type == Body::BodyType::Moon && body->parentTarget().IsNonEmpty()) {
        if (Body* parent = body->parentTarget().GetBody()) body = parent;
    }
    // A body without moons is reported, but the placement still goes ahead.
    const auto moons = v.elementsAll.moonsDict.find(body);
    if (moons == v.elementsAll.moonsDict.end() || moons->second.empty())
        Plat::Log::Warning("setting view preset PlanetSystem with target which has no moons");
    // Real sizes first: the distance is made from the real radii and orbits.
    SchematicSizesOff();
    lowestOrbitPointOfChildMoons.Clear();
    if (!body->FindLowestOrbitPointOfChildMoons(lowestOrbitPointOfChildMoons, Jd()))
        Plat::Log::Warning("could not find lowest moon orbit point");
    // Seeded with the body's own radius before the search over its moons.
    largestSMAxisOfChildMoons = body->radius();
    if (!body->FindLargestSMAxisOfChildMoons(largestSMAxisOfChildMoons))
        Plat::Log::Warning("could not find largest moon sm axis");
    const Plat::Vector3 low = lowestOrbitPointOfChildMoons.vector();
    Plat::Vector3 flat(-low.x, 0.0f, -low.z);
    // The flattened vector points from the lowest moon orbit point towards the planet, within the
    // xz plane. A point at (3, 1, 4) gives (-3, 0, -4), normalised to (-0.6, 0, -0.8). A point
    // straight above or below the planet, or a NaN, has no usable heading, and positive z takes
    // over.
    if (flat.sqrMagnitude() <= 0.0f || !std::isfinite(flat.x)) flat = Plat::Vector3(0.0f, 0.0f, 1.0f);
    const Plat::Quaternion r = Plat::Quaternion::LookRotation(flat.normalized()) *
                               Plat::Quaternion::AngleAxis(-40.0f, Plat::Vector3::up) *
                               Plat::Quaternion::AngleAxis(20.0f, Plat::Vector3::right);
    MDist distance;
    // The largest moon orbit is treated as a sphere that has to fill the wanted share of the
    // screen, this time with the camera's actual field of view.
    SphereDistance(largestSMAxisOfChildMoons, defaultPlanetSystemScreenSize, v.camera().fov, distance);
    switcher.SwitchToElement(target);
    View::Target& t = v.target();
    t.includeFocusRotation = false;
    // The rotation is applied to a point straight behind the origin: the camera starts on the
    // lowest point's side, is swung 40 degrees around the up axis, and the 20 degree tilt raises
    // it above the plane.
    const Plat::Vector3 offset = r * Plat::Vector3(0.0f, 0.0f, -distance.size());
    t.position().SetVector(offset.x, offset.y, offset.z);
    t.position().space(distance.space());
    t.SetRotationTowardsCenter();
}

void ViewPresets::PlaceSolarSystem(View& v, const Element::Target& target)
{
    switcher.SwitchToElement(sunTarget);
    View::Target& t = v.target();
    t.includeFocusRotation = false;
    // The standard view: 4 AU from the Sun, raised by 30 degrees. A distant target may widen it
    // below.
    t.position().SetSphereAU(0.0f, 30.0f, 4.0f);
    t.SetRotationTowardsCenter();
    SchematicSizesRestore(false);
    if (target.IsEmpty()) return;
    if (IsTargetSunOrAroundSun(target)) {
        MSpace fromSun;
        Plat::Quaternion unused;
        target.FindRelativePositionAndRotation(sunTarget, fromSun, unused, Jd());
        const MDist far(fromSun.size(), fromSun.space());
        // A target at 1 AU keeps the standard 4 AU view. One at 30 AU gets a distance at which a
        // sphere of 30 AU radius around the Sun has the wanted size on screen, so the target's
        // whole path fits.
        if (far > MDist::CreateAU(4.0f)) {
            MDist distance;
            SphereDistance(far, defaultPlanetOrbitScreenSize, kRecognitionFOV, distance);
            t.position().SetSphere(0.0f, 30.0f);
            t.position().space(distance.space());
            t.position().size(distance.size());
            t.SetRotationTowardsCenter();
        }
        v.Select(target);
        return;
    }
    // Targets that do not belong to the Sun cannot be framed from here, so the camera turns
    // towards them instead of moving out.
    v.SelectAndLookAt(target, false, false);
}

void ViewPresets::PlaceNearStars(View& v)
{
    // Takes no target: the Sun is the focus and the camera stands 18 light years away, for both
    // near stars and galaxy.
    switcher.SwitchToElement(sunTarget);
    View::Target& t = v.target();
    t.includeFocusRotation = false;
    t.position().SetSphereLY(260.0f, 20.0f, 18.0f);
    t.SetRotationTowardsCenter();
}

// ---- Tween-in ------------------------------------------------------------------------------------

void ViewPresets::OrbitTweenIn(float direction)
{
    View* v = view();
    ViewInteractOrbit* o = orbit();
    if (!v || !o) return;
    // The camera is shifted by one step and the opposite amount is queued, so it ends exactly
    // where the placement put it. With a step of 0.5, direction 1 and log size 3, it starts at 3.5
    // and glides back by 0.5. Direction -1 starts too close and moves outwards.
    v->target().position().AddLogSize(interactOrbitLogTweenStep * direction);
    o->SetManualDistLogRemain(-interactOrbitLogTweenStep * direction, interactOrbitLogTweenMaxPSShort);
    o->ClearResetFlag();
}

void ViewPresets::LookTweenIn(float direction)
{
    View* v = view();
    ViewInteractLook* l = look();
    if (!v || !l) return;
    // The same idea for the field of view: 1 starts wide and zooms in, -1 starts narrow and
    // widens, and both finish at 60 degrees.
    v->SetCameraFOV(60.0f + interactLookFOVTweenStep * direction);
    l->SetManualZoomFOVFinal(60.0f, interactLookFOVTweenMaxPS);
    l->ClearResetFlag();
}

void ViewPresets::Switcher::SwitchToElement(ElementGroup* group, int key)
{
    SwitchToElement(Element::Target(group, key));
}

void ViewPresets::Switcher::SwitchToElement(Element* element) { SwitchToElement(Element::Target(element)); }

void ViewPresets::Switcher::SwitchToElement(const Element::Target& element)
{
    View* v = presets ? presets->view() : nullptr;
    if (!v) return;
    // Everything about the old view has to be recorded before ReFocus at the end replaces the
    // focus.
    targetFrom = GroupForm(v->target().focus());
    target = GroupForm(element);
    Element* attached = element.GetElementOrCreatedGroupKeyElement();
    // An element attached to this view already carries its position relative to the camera; for
    // others it is computed from the view target and the current date.
    if (attached && attached->view == v) {
        positionFrom.CopyFrom(attached->viewPosition());
    } else {
        Plat::Quaternion unused;
        v->target().FindElementViewPositonAndRotation(element, positionFrom, unused, presets->Jd());
    }
    // The camera's offset from the new focus is minus the focus's offset
    // from the camera.
    positionFrom.Invert();
    // From here on the live target is relative to the new focus, while positionFrom still tells
    // how far from it the camera was before.
    View::Target::ReFocus(v->target(), target, presets->Jd());
}

void ViewPresets::Switcher::SwitchFinishWithTween()
{
    if (!presets) return;
    View* v = presets->view();
    if (!v) return;
    if (presets->OrbitActiveAndEnabled()) {
        // Compares the new distance to the focus with the distance before the switch. Coming from
        // 10 to 2 gives direction 1, and the camera arrives from further out; moving away, or an
        // equal distance, gives -1. SwitchToElement must have run first to fill positionFrom.
        const MDist now(v->target().position().size(), v->target().position().space());
        const MDist before(positionFrom.size(), positionFrom.space());
        presets->OrbitTweenIn(now < before ? 1.0f : -1.0f);
    } else if (ViewInteractLook* l = presets->look(); l && l->isActiveAndEnabled()) {
        presets->LookTweenIn(1.0f);
    }
}

// ---- Visit and the near-stars step -----------------------------------------------------------------

void ViewPresets::ScreenTweenToPlanetOrbit(const Element::Target& targetIn)
{
    View* v = view();
    ViewAddonsList* list = addons();
    if (!v || !list) return;
    Element::Target target(targetIn);
    bool fly = false;
    // A flight needs a new target and an active orbit interact; otherwise the normal preset switch
    // below handles the request.
    if (!SameTarget(target, v->target().focus()) && OrbitActiveAndEnabled()) {
        Plat::Quaternion unused;
        v->target().FindElementViewPositonAndRotation(target, targetViewPosition, unused, Jd());
        // The camera's place seen from the target, in the camera's frame: its
        // negation is the direction from the camera to the target.
        const Plat::Vector3 toTarget = -targetViewPosition.vector();
        const float angle = Plat::Vector3::Angle(Plat::Vector3::forward, toTarget);
        // Targets up to 60 degrees off the viewing direction, or visible on screen, are flown to.
        // One at 120 degrees is behind the camera, so the view jumps there instead of swinging
        // round.
        fly = angle <= 60.0f || v->camera().CheckOnScreen(toTarget);
    }
    ViewInteractMove* m = move();
    if (!fly || !m) {
        SetPreset(Type::PlanetOrbit, &target);
        return;
    }
    // The flight ends at a distance made from the screen size, so the real sizes have to be back
    // before it starts. This path does not go through SetPreset, so it repeats the clearing of the
    // pointer state and the pausing of the clock itself.
    SchematicSizesOff();
    if (PointerEvents* pointer = v->pointerEvents.get()) {
        pointer->Clear();
        pointer->elementFocus.ClearElement();
    }
    if (SKV3Engine* e = engine.get()) {
        if (Date* d = e->date.get(); d && d->playType == Date::PlayType::Play) d->playType = Date::PlayType::Pause;
    }
    // The move interact has to be the active one before it is told where to go.
    list->SetInteract(m);
    m->MoveFromCurrentToElementScreenSize(target, defaultPlanetOrbitScreenSize);
}

void ViewPresets::RotateAccordingToTargetViewRotation(const Element::Target& target, bool tween,
                                                      const Plat::Quaternion& addRotation, bool resetDistLogRemain)
{
    ViewInteractOrbit* o = orbit();
    // Ignored while another interact is in charge of the camera.
    if (o && o->isActiveAndEnabled())
        o->RotateAccordingToTargetViewRotation(target, tween, addRotation, resetDistLogRemain);
}

void ViewPresets::TweenToNearStarsSunOnScreenDistance()
{
    View* v = view();
    ViewInteractOrbit* o = orbit();
    if (!v || !o || !o->sceneObject().activeInHierarchy()) return;
    const int star = Stars::StarsGroup::FindStarIDFromTargetHierarchy(&v->target().focus(), true);
    // Key 0 is the Sun itself, which needs no distance to the Sun, so only other stars go on.
    if (star <= 0) return;
    MSpace fromSun;
    Plat::Quaternion unused;
    v->target().focus().FindRelativePositionAndRotation(sunTarget, fromSun, unused, Jd());
    MDist goal;
    // The star's distance to the Sun serves as the radius of a sphere around the star. A camera
    // that frames this sphere has the Sun within the picture.
    SphereDistance(MDist(fromSun.size(), fromSun.space()), defaultPlanetOrbitScreenSize, kRecognitionFOV, goal);
    // Only the difference in log size is queued, so the camera glides from where it is, without a
    // jump. A non-finite difference is dropped.
    const float d = goal.GetLogSize() - v->target().position().GetLogSize();
    if (std::isfinite(d)) o->SetManualDistLogRemain(d, interactOrbitLogTweenMaxPSLong);
}

// ---- The Earth's atmosphere --------------------------------------------------------------------

float ViewPresets::AtmosphereOpacity(float h, float d, float height, float onGround)
{
    // Share of the ground opacity that applies: 1 near the ground, 0 high up. Unusable input keeps
    // 0 and so gives full opacity.
    float percent = 0.0f;
    if (std::isfinite(h) && std::isfinite(d) && d > h && height > 0.0f) {
        // h is the altitude and d the distance from the centre, so d - h is the radius and r the
        // altitude in radii. With height 0.1 the fade runs from 0.05 to 0.06: at 0.055, t and
        // percent are 0.5, and an onGround of 0.4 gives 1 - 0.6 * 0.5 = 0.7. Below 0.05 the result
        // is 0.4, above 0.06 it is 1.
        const float r = h / (d - h);
        const float lo = 0.5f * height;
        const float hi = 0.6f * height;
        const float t = std::clamp((r - lo) / (hi - lo), 0.0f, 1.0f);
        percent = 1.0f - t;
    }
    return 1.0f + (onGround - 1.0f) * percent;
}

void ViewPresets::AfterElementsAttach()
{
    // Runs as a view callback once the elements are attached, because it relies on the Earth's
    // position relative to the camera for this update.
    View* v = view();
    if (!v) return;
    const auto found = v->elementsAll.bodyIDDict.find("earth");
    if (found == v->elementsAll.bodyIDDict.end() || !found->second) return;
    Body& earth = *found->second;
    ModelPlanet* model = earth.modelPlanet.get();
    auto* atmosphere = model ? dynamic_cast<SpaceAtmosphere*>(model->GetAtmosphere()) : nullptr;
    if (!atmosphere || !earth.view) return;
    const MSpace& camera = earth.viewPosition();
    // The radius is converted to the unit space of the camera distance, so the two can be compared
    // and divided as plain floats.
    const float radius = earth.radius().GetSize(camera.space());
    const float centre = camera.size();
    float opacity = 1.0f;
    // Further out than two radii the opacity is simply 1, and the fade need not be worked out.
    if (centre <= 2.0f * radius) {
        const float ground = centre - radius;
        opacity = AtmosphereOpacity(ground / radius, centre / radius, atmosphere->outerRadius - 1.0f,
                                    alphaAtmosphereOnGround);
    }
    // Only the opacity follows the altitude; the tint stays the
    // atmosphere's own.
    if (atmosphere->color.a != opacity) {
        // Reached only when the value has changed, which spares the material an update on frames
        // without any change in altitude.
        atmosphere->color.a = opacity;
        atmosphere->material()->SetColor("_Color", atmosphere->color);
    }
}

// ---- Lifecycle -------------------------------------------------------------------------------------

void ViewPresets::OnEnable()
{
    View* v = view();
    if (!v) return;
    // Removing the handler before adding it keeps it registered once, even if the component is
    // enabled repeatedly.
    v->onUpdateView_AfterElementsAttach -= {this, &ViewPresets::AfterElementsAttach};
    v->onUpdateView_AfterElementsAttach += {this, &ViewPresets::AfterElementsAttach};
    subscribed_ = true;
}

void ViewPresets::OnDisable()
{
    View* v = view();
    // Skipped when the view is already gone or the handler was not added; the flag is reset in
    // either case.
    if (v && subscribed_) v->onUpdateView_AfterElementsAttach -= {this, &ViewPresets::AfterElementsAttach};
    subscribed_ = false;
}

void ViewPresets::Describe(Plat::FieldList& f)
{
    // Lists the wired references and the tuning values. Run-time state such as the previous view
    // or the major-change flag is left out.
    f.Add("engine", &ViewPresets::engine);
    f.Add("latLon", &ViewPresets::latLon);
    f.Add("timeplaySlider", &ViewPresets::timeplaySlider);
    f.Add("defaultPlanetOrbitScreenSize", &ViewPresets::defaultPlanetOrbitScreenSize);
    f.Add("defaultPlanetSystemScreenSize", &ViewPresets::defaultPlanetSystemScreenSize);
    f.Add("interactOrbitLogTweenStep", &ViewPresets::interactOrbitLogTweenStep);
    f.Add("interactOrbitLogTweenMaxPSShort", &ViewPresets::interactOrbitLogTweenMaxPSShort);
    f.Add("interactOrbitLogTweenMaxPSLong", &ViewPresets::interactOrbitLogTweenMaxPSLong);
    f.Add("interactLookFOVTweenStep", &ViewPresets::interactLookFOVTweenStep);
    f.Add("interactLookFOVTweenMaxPS", &ViewPresets::interactLookFOVTweenMaxPS);
    f.Add("alphaAtmosphereOnGround", &ViewPresets::alphaAtmosphereOnGround);
}

}  // namespace Caelix::SKV3
