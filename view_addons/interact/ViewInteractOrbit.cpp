/*
 * Circles the camera around its focus and zooms it, with distances handled as decimal logarithms.
 * Input and calls from other modes leave pending amounts in distLogRemain and rotationRemain, and
 * UpdateViewPosition works them off frame by frame: limits first, then the zoom, then either a
 * running look-at or the drag turn. LookAtControl supplies the sphere angles that bring another
 * object into the picture while the focus stays centred. Stop and Reset clear the pending amounts,
 * so a caller that wants to hand over a zoom must set it after them. A distLogMaxPSOverride of -1
 * means that the normal speed limit applies.
 */
#include "view_addons/interact/ViewInteractOrbit.h"

#include "engine/Body.h"
#include "engine/ElementTarget.h"
#include "engine/FieldCodecs.h"
#include "engine/PointerEvents.h"
#include "engine/ViewCamera.h"
#include "engine/base/Deg.h"
#include "platform/core/FieldList.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "view_addons/base/AddonMath.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Caelix::ViewAddons {

using AddonMath::AboutZero;

// Scratch for the zoom limits, shared by all instances. UpdateViewPosition computes both anew
// before comparing them.
MDist ViewInteractOrbit::distMin;
MDist ViewInteractOrbit::distFinal;

namespace {

// The orbit's drag turn: slower to follow and to settle than the look mode's.
constexpr AddonMath::DragTurnRates kTurnRates{720.0f, 720.0f};

// The zoom limits depend on this: for a focus that is not a single body they are skipped, distMax
// included.
bool FocusIsBody(const Element::Target& focus)
{
    if (focus.dataType != Element::Target::Type::Element) return false;
    Element* e = focus.GetElement();
    return e && e->body();
}

// Refuses zero, NaN and infinity, so that what passes can be normalised and divided by.
bool Positive(const Metrics& m) { return m.size() > 0.0f && std::isfinite(m.size()); }

}  // namespace

// ---- The orbit's sphere functions ---------------------------------------------------------

Plat::Vector2 ViewInteractOrbit::LookAtControl::FindSphere(View& v)
{
    const Plat::Vector3& s = v.target().position().sphere();
    return {s.x, s.y};
}

void ViewInteractOrbit::LookAtControl::ApplySphere(View& v, const Plat::Vector2& sphere)
{
    // The position must be set first, because the rotation is taken from it: the focus is the
    // origin, so looking along the negated position keeps it centred. At zero distance the old
    // rotation stays.
    View::Target& t = v.target();
    t.position().SetSphere(sphere.x, sphere.y);
    const Plat::Vector3 forward = -t.position().vector().normalized();
    if (forward.sqrMagnitude() > 0.0f) t.rotation = Plat::Quaternion::LookRotation(forward, Plat::Vector3::up);
}

// Finds the smallest turn around the focus that brings the target into an allowed range of angles,
// and returns the present angles when no turn is needed or possible.
Plat::Vector2 ViewInteractOrbit::LookAtControl::FindSphere(View& v, const Element::TargetIncludingConstellation& target)
{
    // Resolved on demand in case Init has not linked it. It stays null for another kind of mode,
    // which the test of the ratio below allows for.
    if (!interactOrbit) interactOrbit = dynamic_cast<ViewInteractOrbit*>(interact);
    const Plat::Vector2 current = FindSphere(v);
    View::Target& vt = v.target();
    // The focus itself is already in the centre of the picture.
    if (vt.focus().EqualsCountingWithCreatedGroupChild(&target.GetTargetOrCreatedGroupKeyTarget()) ||
        vt.focus().EqualsCountingWithCreatedGroupChild(&target)) {
        return current;
    }
    targetPosition.Clear();
    vt.focus().FindRelativePositionAndRotation(target, targetPosition, AddonMath::CurrentJD(&v));
    if (!Positive(targetPosition)) return current;
    vt.focus().GetRadius(focusRadius);
    viewPosition = vt.position();
    // From here on viewPosition points from the camera to the focus.
    viewPosition.Invert();
    if (!Positive(viewPosition)) return current;
    // A target far nearer to the focus than the camera is seen at the focus.
    if (targetPosition < viewPosition && Metrics::LogDist(viewPosition, targetPosition) >= 3) return current;

    const Plat::Vector3 nV = viewPosition.vector().normalized();
    const Plat::Vector3 nT = targetPosition.vector().normalized();
    // B is 0 when the target stands straight behind the focus and 180 when the camera is straight
    // above it on the near side. The turn below brings B to the nearer end of the range lo to hi.
    const float B = 180.0f - Plat::Vector3::Angle(nV, nT);
    const Plat::Vector3 axis = Plat::Vector3::Cross(nT, nV).normalized();

    float lo = 0.0f, hi = 0.0f;
    // The angle from the screen's centre (the focus) to its top and bottom
    // edges: a target turned to stands within 90 % of it, on the screen (the
    // whole field of view would leave it as far off the centre as the
    // field is wide, out of the picture).
    const float fov = v.camera().fov * 0.5f;
    const bool radiusKnown = Positive(focusRadius);
    // From inside the focus's radius, or with a negative ratio, both limits stay 0, so the camera
    // turns until the target is straight behind the focus.
    if (viewPosition > focusRadius && (!interactOrbit || interactOrbit->lookAtAngleMinMaxRatio >= 0.0f)) {
        // Beyond two decades, or 100 radii, the focus's disc has an angular radius under about 0.6
        // degrees and is not worth avoiding.
        const bool nearRadius = radiusKnown && Metrics::LogDist(viewPosition, focusRadius) <= 2;
        if (radiusKnown && targetPosition.GetSize(focusRadius.space()) < 2.0f * focusRadius.size() &&
            viewPosition > targetPosition) {
            lo = hi = 180.0f;  // straight above a near target
        } else if (viewPosition < targetPosition && Metrics::LogDist(viewPosition, targetPosition) >= 3) {
            lo = 0.0f;
            if (nearRadius) {
                const float R = focusRadius.GetSize(viewPosition.space());
                // The target has to clear the disc of the focus, plus 10 %. With a radius of a
                // tenth of the distance lo is about 6.3 degrees. If hi is 27, a target at B = 50
                // leads to a turn of 23 degrees, and one at B = 2 to a turn of -4.3.
                lo = std::asin(R / viewPosition.size()) * Deg::RAD2DEG * 1.1f;
            }
            hi = fov * 0.9f;
        } else {
            // All lengths are brought to one exponent, since the formulas below divide them by
            // each other.
            const int s = viewPosition.space();
            const float R = radiusKnown ? focusRadius.GetSize(s) : 0.0f;
            const float D = viewPosition.size();
            const float T = targetPosition.GetSize(s);
            float m = 0.0f;
            if (nearRadius) m = v.camera().SphereScreenSizeAngle(D, R) * 0.5f * 1.1f;
            float f = fov * 0.9f;
            // A target closer to the focus than the camera never appears farther from the centre
            // than its orbit's apparent radius. The cap also keeps D * sin(f) / T within the range
            // of acos.
            if (T < D) f = std::min(f, v.camera().SphereScreenSizeAngle(D, T) * 0.5f);
            // Keeps the lower limit from passing the upper one when the disc of the focus fills
            // most of the picture.
            const float m2 = std::min(m, f);
            // Converts an angle seen from the camera into the angle at the focus by the sine rule;
            // it equals m2 + asin(D * sin(m2) / T). For D = 2, T = 4 and an angle of 27 degrees
            // the result is about 40.1, and for a very distant target it approaches 27, as in the
            // branch above.
            lo = 180.0f - std::acos(D * Deg::sin(m2) / T) * Deg::RAD2DEG - std::acos(Deg::sin(m2)) * Deg::RAD2DEG;
            // The target's whole orbit fits on the screen: anywhere will
            // do. A camera inside that orbit (its screen share reads 0
            // there) never sees all of it.
            if (D > T && v.camera().SphereScreenSizePer(D, T) < 1.0f) {
                hi = std::numeric_limits<float>::infinity();
            } else {
                hi = 180.0f - std::acos(D * Deg::sin(f) / T) * Deg::RAD2DEG - std::acos(Deg::sin(f)) * Deg::RAD2DEG;
            }
        }
    }
    float A = 0.0f;
    if (B < lo) {
        A = B - lo;
    } else if (B > hi) {
        A = B - hi;
    }
    A = Deg::normalize180(A);

    // The negated comparison also catches NaN from the arc functions. Turns under 0.1 degrees are
    // dropped, and when camera, focus and target lie in one line there is no axis to turn about.
    if (!(std::fabs(A) >= 0.1f) || axis.sqrMagnitude() == 0.0f) return current;
    const Plat::Vector3 turned = Plat::Quaternion::AngleAxis(A, axis) * vt.position().vector().normalized();
    const Plat::Vector3 s = MSpace::GetSphereFromVector(turned);
    return {s.x, s.y};
}

// ---- Mode ----------------------------------------------------------------------------------

ViewInteractOrbit::ViewInteractOrbit() = default;

ViewInteractOrbit::~ViewInteractOrbit() = default;

void ViewInteractOrbit::OnDestroy()
{
    // The view holds a plain pointer to this mode. It is cleared only if it still points here, so
    // that another orbit mode registered since then is left in place.
    if (View* v = view.get(); v && v->orbitInteract == this) v->orbitInteract = nullptr;
}

void ViewInteractOrbit::Init(View& v)
{
    if (initDone) return;
    // The look-at control works through these back-pointers, so they are set before the mode is
    // used.
    lookAt.interact = this;
    lookAt.interactOrbit = this;
    v.orbitInteract = this;
    ViewInteract::Init(v);
}

bool ViewInteractOrbit::IsLookAtActive() const { return isActiveAndEnabled(); }

// distFromSurface is a cached value; call this after changing the camera's distance.
void ViewInteractOrbit::RefreshDistFromSurface()
{
    if (View* v = view.get()) v->target().GetDistFromFocusSufrace(distFromSurface);
}

// Unlike Stop, this leaves a running look-at alone and refreshes the cached surface distance.
void ViewInteractOrbit::Reset()
{
    ViewInteract::Reset();
    distLogRemain = 0.0f;
    rotationRemain = rotationPS = Plat::Vector2::zero;
    downAndRotating = false;
    distLogMaxPSOverride = -1.0f;
    RefreshDistFromSurface();
}

// Ends all motion at once, a look-at included, without going through the base class's reset.
void ViewInteractOrbit::Stop()
{
    distLogRemain = 0.0f;
    rotationRemain = rotationPS = Plat::Vector2::zero;
    downAndRotating = false;
    distLogMaxPSOverride = -1.0f;
    lookAt.keepLook = lookAt.playing = false;
}

void ViewInteractOrbit::AddManualZoomLogStep(float distLog, float maxPS)
{
    distLogMaxPSOverride = maxPS;
    // Requests add up, so several steps within a short time give one longer zoom. A non-finite
    // step is ignored because it would spoil the sum for good, but the speed limit above is taken
    // over all the same.
    if (std::isfinite(distLog)) distLogRemain += distLog;
}

// Replaces the pending zoom instead of adding to it; a non-finite value cancels it.
void ViewInteractOrbit::SetManualDistLogRemain(float remain, float maxPSOverride)
{
    distLogRemain = std::isfinite(remain) ? remain : 0.0f;
    distLogMaxPSOverride = maxPSOverride;
}

// For a caller that switches this mode on in the middle of a press. The change is reported for a
// moment only, so without this call the drag would not be picked up. When nothing has changed, the
// present state is kept.
void ViewInteractOrbit::ManualCheckDownAndRotating()
{
    if (!isActiveAndEnabled()) return;
    if (const PointerEvents* p = pointerEvents(); p && p->downChange) downAndRotating = p->down && !p->downWasOverUI;
}

// While a look-at plays, UpdateViewPosition returns before the drag step. A turn left pending
// would therefore wait and resume afterwards, so it is dropped here.
void ViewInteractOrbit::LookAtReset(bool resetDistLogRemain)
{
    if (resetDistLogRemain) distLogRemain = 0.0f;
    rotationRemain = rotationPS = Plat::Vector2::zero;
    downAndRotating = false;
}

void ViewInteractOrbit::LookAt(const Element::TargetIncludingConstellation& target, bool keepLook, bool tween)
{
    // This short form cancels a pending zoom; pass false to the longer one to let the zoom
    // continue during the turn.
    LookAt(target, keepLook, tween, true);
}

void ViewInteractOrbit::LookAt(const Element::TargetIncludingConstellation& target, bool keepLook, bool tween,
                               bool resetDistLogRemain)
{
    LookAtReset(resetDistLogRemain);
    lookAt.Start(this, target, keepLook, tween);
}

void ViewInteractOrbit::LookAtAddRotation(const Plat::Vector2& angles, bool tween)
{
    LookAtReset(true);
    View* v = view.get();
    if (!v) return;
    lookAt.interact = this;
    // The angles are added to where the camera is now, so a call during a running tween counts
    // from the point reached and not from the earlier goal.
    lookAt.Start(this, lookAt.FindSphere(*v) + angles, tween);
}

void ViewInteractOrbit::LookAtAddRotation(const Plat::Quaternion& rotation, bool tween)
{
    const Plat::Vector3 s = MSpace::GetSphereFromVector(rotation);
    LookAtAddRotation(Plat::Vector2(s.x, s.y), tween);
}

void ViewInteractOrbit::SetRotationSphere(const Plat::Vector2& sphere, bool tween, bool resetDistLogRemain)
{
    LookAtReset(resetDistLogRemain);
    lookAt.Start(this, sphere, tween);
}

void ViewInteractOrbit::RotateAccordingToTargetViewRotation(const Element::Target& target, bool tween,
                                                            const Plat::Quaternion& addRotation,
                                                            bool resetDistLogRemain)
{
    LookAtReset(resetDistLogRemain);
    View* v = view.get();
    // The pending turn has already been dropped at this point, even when the target has no element
    // to follow.
    if (!v || !target.GetElementOrCreatedGroupKeyElement()) return;
    lookAt.Start(
        this, FindPositionSphereToTargetViewRotation(v->target(), target, addRotation, AddonMath::CurrentJD(v)), tween);
}

Plat::Vector2 ViewInteractOrbit::FindPositionSphereToTargetViewRotation(const View::Target& viewTarget,
                                                                        const Element::Target& elementTarget,
                                                                        const Plat::Quaternion& addRotation, double jd)
{
    Plat::Quaternion viewRotation = Plat::Quaternion::identity;
    viewTarget.FindElementViewPositonAndRotation(elementTarget, viewRotation, jd);
    const Plat::Quaternion q = viewTarget.rotation * viewRotation * addRotation;
    // The camera looks along +Z of its rotation with the focus ahead of it, so its own place on
    // the sphere lies along -Z. With an identity rotation it stands at -Z and looks towards +Z.
    const Plat::Vector3 s = MSpace::GetSphereFromVector(q * Plat::Vector3(0.0f, 0.0f, -1.0f));
    return {Deg::normalize180(s.x), Deg::normalize180(s.y)};
}

// Moves the camera on its sphere; updateRotation decides whether it then faces the centre, keeps
// its present offset from it, or keeps its rotation.
void ViewInteractOrbit::AppendSpherePositionToView(View::Target& viewTarget, const Plat::Vector2& step,
                                                   RotateTowardsCenter updateRotation)
{
    if (AboutZero(step.x) && AboutZero(step.y)) {
        // Even without a step, Always realigns the camera, which removes any deviation that came
        // from elsewhere.
        if (updateRotation == RotateTowardsCenter::Always) viewTarget.SetRotationTowardsCenter();
        return;
    }
    const Plat::Vector3 s = viewTarget.position().sphere();
    const float a2 = s.x + step.x;
    // Stops short of the poles, where the viewing direction would be parallel to the up vector and
    // the heading undefined. From 85 degrees, a step of 10 ends at 89.9.
    const float e2 = Plat::Mathf::Clamp(s.y + step.y, -89.9f, 89.9f);
    viewTarget.position().SetSphere(a2, e2);
    switch (updateRotation) {
    case RotateTowardsCenter::Always: viewTarget.SetRotationTowardsCenter(); break;
    case RotateTowardsCenter::DeltaOnly: {
        // Uses the angles actually travelled, not the requested step: in the clamped case above
        // the look turns by 4.9 degrees and not by 10. The second angle has the opposite sign
        // because rising over the focus means looking further down.
        const Plat::Vector3 look = ViewInteractLook::QuaternionToXYZRotation(viewTarget.rotation);
        viewTarget.rotation =
            ViewInteractLook::XYZRotationToQuaternion(Plat::Vector3(look.x + (a2 - s.x), look.y - (e2 - s.y), look.z));
        break;
    }
    case RotateTowardsCenter::Never: break;
    }
}

// The order matters: requests come in first, the limits then shorten them, and the zoom is applied
// before the turn so that it also runs during a look-at.
void ViewInteractOrbit::UpdateViewPosition()
{
    View* v = view.get();
    if (!v) return;
    // 1. Pending reset.
    if (reset) Reset();
    const float dt = Plat::Time::deltaTime();
    View::Target& target = v->target();

    // 2. Pointer.
    bool down = false, downWasOverUI = false, downChange = false, overUI = false;
    float zoomDelta = 0.0f;
    Plat::Vector2 moveFOV;
    // With pointer events off, the values above remain neutral, and zooms or turns that are
    // already pending still run to their end.
    if (enablePointerEvents) {
        if (const PointerEvents* p = pointerEvents()) {
            down = p->down;
            downWasOverUI = p->downWasOverUI;
            downChange = p->downChange;
            overUI = p->overUI;
            zoomDelta = p->zoomDelta;
            moveFOV = p->moveFOV;
        }
    }
    // 3. A new press stops a running look-at.
    if (lookAt.playing && down && downChange && !downWasOverUI) lookAt.keepLook = lookAt.playing = false;

    // 4-5. Zoom request, in decades.
    const float L = target.position().GetLogSize();
    if (!overUI && !AboutZero(zoomDelta)) {
        // With a zoomLogStep of 0.08, one unit of zoom input asks for 0.08 decades, or 0.32 with
        // Shift held.
        distLogRemain += zoomDelta * zoomLogStep * (Plat::Input::GetKey(Plat::KeyCode::LeftShift) ? 4.0f : 1.0f);
    }
    // 6. Limits by the focus body.
    if (!AboutZero(distLogRemain) && std::isfinite(L) && FocusIsBody(target.focus())) {
        MDist surface;
        if (target.GetDistFromFocusSufrace(surface)) {
            distFromSurface = surface;
            distMin = MDist(target.position().size(), target.position().space());
            // Distance to the centre minus distance to the surface gives the body's radius below
            // the camera. The limit is 2.5 times that, measured from the centre: at distance 20
            // with 14 to the surface, the radius is 6 and the limit 15.
            distMin.SubDist(surface);
        } else {
            target.focus().GetRadius(distMin);
        }
        distMin.size(distMin.size() * 2.5f);
        distFinal.SetLogSize(L + distLogRemain);
        if (Positive(distMin) && distFinal < distMin) {
            distFinal = distMin;
            // The request is shortened to end on the limit. With L = 7, a limit at 10^6.5 and a
            // request of -1, it becomes -0.5. For a camera already inside the limit the result is
            // positive and leads it outwards.
            distLogRemain = distFinal.GetLogSize() - L;
        }
        // A distMax of size zero means no upper limit.
        if (!AboutZero(distMax.size()) && distFinal > distMax) {
            distFinal = distMax;
            distLogRemain = distFinal.GetLogSize() - L;
        }
        if (!std::isfinite(distLogRemain)) distLogRemain = 0.0f;
    }
    // 7. Zoom step.
    float s = 0.0f;
    if (std::fabs(distLogRemain) > 0.001f) {
        // The step is a share of what remains, so the zoom slows down towards its end. With 1
        // decade left, a zoomSpeed of 5 and a frame of 0.02 s it covers 0.1 and leaves 0.9.
        s = std::fabs(distLogRemain) * zoomSpeed * dt;
        const float cap = (distLogMaxPSOverride != -1.0f ? distLogMaxPSOverride : distLogMaxPS) * dt;
        if (s > cap) {
            s = std::copysign(cap, distLogRemain);
        } else {
            s = std::copysign(s, distLogRemain);
            // Once the natural speed is below the cap, the override has done its work and the
            // normal limit returns for later requests.
            distLogMaxPSOverride = -1.0f;
        }
        // In a long frame zoomSpeed * dt can exceed 1, and the step would pass the goal and swing
        // back; it is cut to the remainder instead.
        if ((s > 0.0f && s > distLogRemain) || (s < 0.0f && s < distLogRemain)) {
            s = distLogRemain;
            distLogRemain = 0.0f;
            distLogMaxPSOverride = -1.0f;
        } else {
            distLogRemain -= s;
        }
    } else {
        // A remainder of 0.001 decades or less is applied in one go, as the shrinking steps would
        // otherwise never quite finish.
        s = distLogRemain;
        distLogRemain = 0.0f;
        distLogMaxPSOverride = -1.0f;
    }
    // 8. Apply it.
    if (!AboutZero(s) && std::isfinite(L + s)) {
        target.position().SetLogSize(L + s);
        target.position().NormalizeSpace();
        RefreshDistFromSurface();
    }
    // 9. A look-at owns the turn.
    if (lookAt.playing) {
        // The drag step below is skipped, since both would write the camera's place on the sphere.
        lookAt.Frame();
        return;
    }
    // 10. Turn step.
    const Plat::Vector2 t =
        AddonMath::DragTurnStep(rotationRemain, rotationPS, downAndRotating, {down, downWasOverUI, downChange, moveFOV},
                                rotationSpeed, dt, kTurnRates);
    // 11. Move on the sphere.
    AppendSpherePositionToView(target, t, rotateTowardsCenter);
}

// Registers the settings of the mode; pending zoom and turn are not listed here.
void ViewInteractOrbit::Describe(Plat::FieldList& f)
{
    ViewInteract::Describe(f);
    f.Add("zoomLogStep", &ViewInteractOrbit::zoomLogStep);
    f.Add("zoomSpeed", &ViewInteractOrbit::zoomSpeed);
    f.Add("distLogMaxPS", &ViewInteractOrbit::distLogMaxPS);
    f.Add("distMax", &ViewInteractOrbit::distMax);
    f.Add("lookAtAngleMinMaxRatio", &ViewInteractOrbit::lookAtAngleMinMaxRatio);
    f.Add("enablePointerEvents", &ViewInteractOrbit::enablePointerEvents);
    f.Enum("rotateTowardsCenter", &ViewInteractOrbit::rotateTowardsCenter,
           {{"Never", RotateTowardsCenter::Never},
            {"Always", RotateTowardsCenter::Always},
            {"DeltaOnly", RotateTowardsCenter::DeltaOnly}});
}

}  // namespace Caelix::ViewAddons
