// Caelix::SKV3::ViewPresets: the recognition of the preset the live view is
// nearest to, and the limits it compares against.

#include "app/shell/SKV3Engine.h"
#include "app/shell/ViewPresets.h"
#include "engine/Body.h"
#include "engine/PointerEvents.h"
#include "engine/ViewCamera.h"
#include "orbits/Calc.h"
#include "orbits/CalcElliptic.h"
#include "sky/DSO.h"
#include "sky/StarsGroup.h"
#include "view_addons/enablers/Schematizer.h"
#include "view_addons/interact/ViewAddonsList.h"
#include "view_addons/interact/ViewInteractMove.h"
#include "view_addons/interact/ViewInteractOrbit.h"
#include "platform/core/Time.h"

#include <cmath>

namespace Caelix::SKV3 {

using ViewAddons::ViewInteractMove;
using ViewAddons::ViewInteractOrbit;

// ---- Recognition ---------------------------------------------------------------------------------

void ViewPresets::UpdateCurrentPreset()
{
    View* v = view();
    if (!v) return;
    // A null view target means the live view, and no distance is added, so this is the preset at
    // the camera's present place and not where a glide will end.
    _current = GetNearestPresetFromView(*v, nullptr, 0.0f);
    currentTarget.CopyFrom(v->target().focus());
    // Stored in the group form, so that a star picked as a created element and the same star given
    // as group and key compare as one target in current().
    currentTarget.ConvertElementToElementGroupIfPossible();
}

// Once the focus has changed, the preset found for the old focus is returned until
// UpdateCurrentPreset runs again.
ViewPresets::Type ViewPresets::current()
{
    View* v = view();
    if (v && SameTarget(currentTarget, v->target().focus())) UpdateCurrentPreset();
    return _current;
}

ViewPresets::Type ViewPresets::GetNearestPresetFromView()
{
    View* v = view();
    return v ? GetNearestPresetFromView(*v, nullptr, 0.0f) : _current;
}

// The tests run from the nearest preset to the farthest and the first match wins, so their order
// matters: each later limit may rely on the nearer ones having failed. Intermediate results go
// into the static scratch fields, which the next call overwrites, whichever instance makes it.
ViewPresets::Type ViewPresets::GetNearestPresetFromView(View& v, const View::Target* viewTarget, float addLogDistance)
{
    const View::Target& t = viewTarget ? *viewTarget : v.target();
    const Element::Target& focus = t.focus();
    Body* body = focus.GetNearestSphereBodyUpwards();
    const double jd = Jd();
    // 2. The camera seen from the focus.
    focusViewPosition.CopyFrom(t.position());
    focusViewRotation = Plat::Quaternion::identity;
    if (body && !focus.Equals(static_cast<Element*>(body))) {
        // The focus lies under the body: the camera relative to the body.
        MSpace rel;
        Plat::Quaternion rot;
        v.target().FindElementViewPositonAndRotation(body->selfTarget(), rel, rot, jd);
        // The position found above belongs to the live view, so it is taken only when that view is
        // being judged. Any other view target keeps its own position relative to its focus and the
        // identity rotation.
        if (&t == &v.target()) {
            rel.Invert();
            focusViewPosition.CopyFrom(rel);
            focusViewRotation = rot;
        }
    } else if (body) {
        focusViewRotation = t.includeFocusRotation ? Plat::Quaternion::identity : focus.GetRotation(jd);
    }
    // The added distance is in decades: 0.3 puts the camera about twice as far away, -1 at a tenth
    // of the distance. A value that is not finite is ignored, so it cannot spoil the comparisons
    // below.
    if (addLogDistance != 0.0f && std::isfinite(addLogDistance)) focusViewPosition.AddLogSize(addLogDistance);
    // 3.
    if (body) {
        // With a body the distance counts from its ground; without one, from the focus point
        // itself.
        body->CalculateDistanceFromGround(focusViewPosition, focusViewRotation, focusDistance);
        focusRadius = body->radius();
    } else {
        focusDistance = MDist(focusViewPosition.size(), focusViewPosition.space());
        focus.GetRadius(focusRadius);
    }
    // 4.
    const bool sun = IsTargetSunOrAroundSun(focus);
    ViewAddons::Schematizer* schem = schematizer();
    const bool schematic = schem && schem->schematizeSizes() != 0.0f;
    // Around the Sun, schematic sizes switch off the tests that depend on body radii. The
    // night-sky test still runs, and anything beyond it falls through to the solar system, the
    // near stars or the galaxy.
    const bool bodyTests = body && (!sun || !schematic);
    // 5-6.
    if (sun && body && body->id == "earth") {
        // Lowering the exponent by 6 gives a millionth of the radius: for 6.37e6 m the observer
        // counts as standing on the ground below 6.37 m.
        focusDistance_maxNightsky = MDist(focusRadius.size(), focusRadius.space() - 6);
        if (focusDistance < focusDistance_maxNightsky) return Type::Nightsky;
    }
    bool planetOrbit = false;
    bool planetSystem = false;
    if (bodyTests) {
        CalculateMaxDistancePlanetOrbit(*body, focusDistance_maxPlanetOrbit);
        planetOrbit = focusDistance < focusDistance_maxPlanetOrbit;
        if (!planetOrbit) {
            CalculateMaxDistancePlanetSystem(*body, focusDistance_maxPlanetSystem);
            planetSystem = focusDistance < focusDistance_maxPlanetSystem;
        }
    }
    // Either flag being true implies a body, because both are set only under bodyTests; that is
    // why body is used here without a check. This must come before the two plain returns, or a
    // focused craft under the same body would be reported as a planet preset.
    if (sun && (planetOrbit || planetSystem) && v.pointerEvents) {
        const Element::Target& craft = v.pointerEvents->elementFocus;
        if (IsSpacecraftTLE(craft) && craft.IsChildOf(body->selfTarget())) return Type::ObjectOnOrbit;
    }
    if (planetOrbit) return Type::PlanetOrbit;
    if (planetSystem) return Type::PlanetSystem;
    if (sun && focusDistance < focusDistance_maxSolarSystem) return Type::SolarSystem;
    if (bodyTests && !sun) {
        // The limit comes from the topmost star, while the distance compared with it is still
        // measured from the body nearest to the focus.
        if (Body* star = GetUpmostStarBody(focus)) {
            CalculateMaxDistanceStarSystem(*star, focusDistance_maxStarSystem);
            if (focusDistance < focusDistance_maxStarSystem) return Type::StarSystem;
        }
    }
    // A size of zero marks the limit as not yet known. It is taken once from the Milky Way's
    // radius and then kept; until that element exists the near-stars test is skipped and the
    // answer is the galaxy.
    if (focusDistance_maxNearStars.size() == 0.0f && v.elementsAll.milkyWay)
        focusDistance_maxNearStars = static_cast<Element*>(v.elementsAll.milkyWay)->radius();
    if (focusDistance_maxNearStars.size() != 0.0f && focusDistance < focusDistance_maxNearStars) return Type::NearStars;
    return Type::Galaxy;
}

// Judges where the camera is heading: the end view of a running move comes first, then the live
// view plus the decades the orbit mode has still to travel, then the live view as it is.
ViewPresets::Type ViewPresets::GetNearestPresetFromViewAfterMove()
{
    View* v = view();
    if (!v) return _current;
    if (ViewInteractMove* m = move(); m && m->moving()) return GetNearestPresetFromView(*v, &m->nextView, 0.0f);
    if (ViewInteractOrbit* o = orbit(); o && o->sceneObject().activeInHierarchy())
        return GetNearestPresetFromView(*v, nullptr, o->GetDistLogRemain());
    return GetNearestPresetFromView(*v, nullptr, 0.0f);
}

bool ViewPresets::IsMajorChange() const
{
    // The frame number makes the flag expire by itself: it holds only during the frame it was set
    // for, and nobody has to clear it.
    return majorChange && majorChangeFrame == static_cast<int>(Plat::Time::frameCount());
}

void ViewPresets::CalculateMaxDistancePlanetOrbit(Body& body, MDist& result)
{
    SphereDistance(body.radius(), kRecognitionScreenShare, kRecognitionFOV, result);
}

void ViewPresets::CalculateMaxDistancePlanetSystem(Body& bodyIn, MDist& result)
{
    Body* body = &bodyIn;
    // A moon is judged by its parent's system, so a planet and its moons share one limit. A moon
    // without a parent body stands for itself.
    if (body->type == Body::BodyType::Moon) {
        if (Body* parent = body->parentTarget().GetBody()) body = parent;
    }
    // Starting from the radius keeps the limit above zero for a body without moons. It then equals
    // the planet-orbit limit, so a camera that failed that test fails this one too.
    focusDistance_maxPlanetSystem_maxChildSMAxisDist = body->radius();
    for (const Plat::Ref<Element>& childRef : body->childs) {
        Body* child = childRef ? childRef->body() : nullptr;
        if (!child || (child->type != Body::BodyType::Moon && child->type != Body::BodyType::Spacecraft)) continue;
        Calc* c = child->calc();
        CalcElliptic* e = c ? c->elliptic() : nullptr;
        // Children without an elliptic orbit are passed over, as they have no semi-major axis to
        // compare.
        if (e && e->smAxis > focusDistance_maxPlanetSystem_maxChildSMAxisDist)
            focusDistance_maxPlanetSystem_maxChildSMAxisDist = e->smAxis;
    }
    SphereDistance(focusDistance_maxPlanetSystem_maxChildSMAxisDist, kRecognitionScreenShare, kRecognitionFOV, result);
}

void ViewPresets::CalculateMaxDistancePlanetSystem(const Element::Target& target, MDist& result)
{
    Body* body = target.GetNearestSphereBodyUpwards();
    if (body) {
        CalculateMaxDistancePlanetSystem(*body, result);
    } else {
        // Without a body the result is set to zero length, so the caller never reads a value left
        // from an earlier call.
        result = MDist(0.0f, 0);
    }
}

void ViewPresets::CalculateMaxDistanceStarSystem(Body& star, MDist& result)
{
    focusDistance_maxStarSystem_maxChildSMAxisDist = star.radius();
    for (const Plat::Ref<Element>& childRef : star.childs) {
        Body* child = childRef ? childRef->body() : nullptr;
        if (!child || child->type != Body::BodyType::Star) continue;
        Calc* c = child->calc();
        CalcElliptic* e = c ? c->elliptic() : nullptr;
        // A companion star without an elliptic orbit still counts, by the length of its current
        // position; in the planet-system limit such children are left out.
        const MDist reach = e ? MDist(e->smAxis) : MDist(child->position().size(), child->position().space());
        if (reach > focusDistance_maxStarSystem_maxChildSMAxisDist)
            focusDistance_maxStarSystem_maxChildSMAxisDist = reach;
    }
    SphereDistance(focusDistance_maxStarSystem_maxChildSMAxisDist, kRecognitionScreenShare, kRecognitionFOV, result);
}

// The walk goes from the target upwards and each star found replaces the one before: for a planet
// under star B under star A, B is found first and A is returned.
Body* ViewPresets::GetUpmostStarBody(const Element::Target& target)
{
    Body* found = nullptr;
    const Element::Target* t = &target;
    // Bounded by the tree's depth limit: outside scenes are not trusted to
    // keep their parent chains short.
    for (int depth = 0; t && t->IsNonEmpty() && depth < Element::kMaxTreeDepth; ++depth) {
        Element* e = t->GetElementOrCreatedGroupKeyElement();
        Body* b = e ? e->body() : nullptr;
        if (b && b->type == Body::BodyType::Star) found = b;
        t = t->GetParent();
    }
    return found;
}

bool ViewPresets::IsSpacecraftTLE(const Element::Target& target)
{
    Element* e = target.GetElementOrCreatedGroupKeyElement();
    Body* b = e ? e->body() : nullptr;
    if (!b || b->type != Body::BodyType::Spacecraft) return false;
    Calc* c = b->calc();
    // The type alone is not enough: a spacecraft that runs on another kind of calculation, or on
    // none, gives false.
    return c && c->tle();
}

bool ViewPresets::IsTargetSunOrAroundSun(const Element::Target& target) const
{
    if (Stars::StarsGroup::FindStarIDFromTargetHierarchy(&target, true) == 0) return true;
    // The star field adopts the Sun's own body as its member 0 without making
    // it a member element: found by that body up the chain.
    View* v = view();
    Stars::StarsGroup* stars = v ? v->elementsAll.starsGroup : nullptr;
    Element* sun = stars ? stars->sun.get() : nullptr;
    if (!sun) return false;
    const Element::Target* t = &target;
    for (int depth = 0; t && t->IsNonEmpty() && depth < Element::kMaxTreeDepth; ++depth) {
        // Compared by pointer, so only the very element the star field holds as its Sun matches,
        // wherever it sits in the chain.
        if (t->GetElementOrCreatedGroupKeyElement() == sun) return true;
        t = t->GetParent();
    }
    return false;
}

bool ViewPresets::CheckSimilarTarget(const View::Target& a, const View::Target& b)
{
    if (!SameTarget(a.focus(), b.focus())) return false;
    if (a.includeFocusRotation != b.includeFocusRotation) return false;
    const float d = a.position().GetLogSize() - b.position().GetLogSize();
    // A tenth of a decade is a factor of about 1.26: 1.0e7 m and 1.2e7 m differ by 0.08 and are
    // similar, 1.0e7 m and 1.3e7 m differ by 0.11 and are not. Only the distance is compared, not
    // the direction, and a difference that is not finite counts as dissimilar.
    return std::isfinite(d) && std::fabs(d) < 0.1f;
}

}  // namespace Caelix::SKV3
