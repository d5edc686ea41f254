/*
 * Flies the camera from its present place to a view of another object, one step per frame, and
 * passes control to the orbit mode at the end. MoveFromCurrentToElementScreenSize builds the start
 * and end cameras, InitMove expresses both relative to both foci, and UpdateViewPosition calls
 * MoveFrame, whose result in `current` is copied to the view's target. With two different foci a
 * frame works out one step from the start side and one from the end side and applies the smaller,
 * so departure and arrival are both gentle. UpdateNearestObjectDistance supplies a minimum step.
 * Arrival and the hand-over in Fasten both go through Reached.
 */
#include "view_addons/interact/ViewInteractMove.h"

#include "engine/PointerEvents.h"
#include "engine/ViewCamera.h"
#include "platform/core/FieldList.h"
#include "platform/core/Log.h"

#include <fmt/format.h>
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "sky/StarsGroup.h"
#include "view_addons/base/AddonMath.h"
#include "view_addons/interact/ViewAddonsList.h"
#include "view_addons/interact/ViewInteractOrbit.h"

#include <algorithm>
#include <cmath>

namespace Caelix::ViewAddons {

// Another instance may have written these in between, so nothing that must survive a frame belongs
// here. The flight's own position is kept in `current`, from which MoveFrame and Fasten refill
// nextView_current before reading it.
View::Target ViewInteractMove::prevView_current;
View::Target ViewInteractMove::nextView_current;
MSpace ViewInteractMove::prevView_moveFrom;
MSpace ViewInteractMove::nextView_moveFrom;
MSpace ViewInteractMove::prevView_moveTo;
MSpace ViewInteractMove::nextView_moveTo;
MDist ViewInteractMove::prevView_move;
MDist ViewInteractMove::nextView_move;
MDist ViewInteractMove::prevView_logSizeStart;
MDist ViewInteractMove::nextView_logSizeStart;

namespace {

// a - b into `out` (the exponent of the larger operand).
void Difference(const MSpace& a, const MSpace& b, MSpace& out)
{
    // The copy comes first, so `out` must not be the same object as `b`: it would be overwritten
    // before being subtracted.
    out.CopyFrom(a);
    out.SubVector(b);
}

// The unit direction of a position; zero for a zero position.
Plat::Vector3 Direction(const MSpace& p)
{
    // The exponent is ignored because scaling by a power of ten does not change a direction.
    const Plat::Vector3& v = p.vector();
    return v.sqrMagnitude() > 0.0f ? v.normalized() : Plat::Vector3(0.0f, 0.0f, 0.0f);
}

// +1 when the remaining move leads away from the focus (or is undecided), -1
// when it leads towards it.
float AwaySign(const MSpace& position, const MSpace& moveTo)
{
    return Plat::Vector3::Dot(Direction(position), Direction(moveTo)) >= 0.0f ? 1.0f : -1.0f;
}

// |growth of `reference` when logAmount decades are added to its logarithm|.
void LogStep(const MDist& reference, float logAmount, MDist& out)
{
    float size = 0.0f;
    int space = 0;
    Metrics::GetDeltaSizeFromAddingLogSize(reference, logAmount, size, space);
    // A step that cannot be expressed becomes zero, which leaves the camera in place instead of
    // spreading NaN into its position.
    if (!std::isfinite(size)) size = 0.0f;
    out.space(space);
    // The sign is dropped because MoveAlong takes the direction from the remaining move. The sign
    // of logAmount still matters for the length: for a reference of 1000 m, +0.01 decades gives
    // about 23.3 m and -0.01 about 22.8 m.
    out.size(std::fabs(size));
}

// Moves the camera by `step` along the direction of `moveTo`.
void MoveAlong(View::Target& camera, const MSpace& moveTo, const MDist& step)
{
    camera.position().AddVector(Direction(moveTo) * step.size(), step.space());
    camera.position().NormalizeSpace();
}

}  // namespace

ViewInteractMove::ViewInteractMove() = default;

ViewInteractMove::~ViewInteractMove() = default;

float ViewInteractMove::moveTimeElapsed() const { return _moving ? Plat::Time::time() - moveTimeStart : 0.0f; }

float ViewInteractMove::rotationReachedPercent() const
{
    return (prevView_angleLerp.percent + nextView_angleLerp.percent) * 0.5f;
}

// Null when the view has no addon list or the list has no orbit mode; Fasten then falls back to
// fixed zoom values.
ViewInteractOrbit* ViewInteractMove::OrbitMode() const
{
    ViewAddonsList* list = ViewAddonsList::ForView(view.get());
    return list ? list->interactOrbit.get() : nullptr;
}

void ViewInteractMove::Register()
{
    ViewInteract::Register();
    if (View* v = view.get()) {
        // Removing the handler before adding it keeps a repeated Register from subscribing twice.
        v->onUpdateView_AfterElementsAttach -= {this, &ViewInteractMove::UpdateNearestObjectDistance};
        v->onUpdateView_AfterElementsAttach += {this, &ViewInteractMove::UpdateNearestObjectDistance};
    }
}

void ViewInteractMove::Unregister()
{
    ViewInteract::Unregister();
    if (View* v = view.get())
        v->onUpdateView_AfterElementsAttach -= {this, &ViewInteractMove::UpdateNearestObjectDistance};
    // A flight does not survive being unregistered; registering again leaves the mode idle until a
    // new flight is prepared.
    _moving = false;
}

// ---- Starting and preparing ------------------------------------------------------------------

void ViewInteractMove::MoveFromCurrentToElementScreenSize(const Element::Target& target, float screenSizePer)
{
    View* v = view.get();
    if (!v || target.IsEmpty()) {
        Plat::Log::Error("ViewInteractMove: no view or empty target to move to");
        return;
    }
    MDist radius;
    target.GetRadius(radius);
    // Written as negated comparisons so that NaN is refused along with zero and negative values.
    if (!(radius.size() > 0.0f) || !std::isfinite(radius.size()) || !(screenSizePer > 0.0f) ||
        !std::isfinite(screenSizePer)) {
        // Without a size there is no distance to end at; the camera stays.
        Plat::Log::Error(
            fmt::format("ViewInteractMove: cannot move to {} (radius or screen size not positive)", target.ToString()));
        return;
    }
    moveFrameStart = static_cast<float>(Plat::Time::frameCount());
    moveTimeStart = Plat::Time::time();
    const double jd = AddonMath::CurrentJD(v);

    prevView.CopyFrom(v->target(), false);
    nextView.CopyFrom(v->target(), false);
    prevView.focus().ConvertElementToElementGroupIfPossible();
    nextView.focus().ConvertElementToElementGroupIfPossible();
    // Re-expresses the present camera relative to the target. This must precede reading
    // nextView.position(), whose direction decides the side from which the target will be seen.
    View::Target::ReFocus(nextView, target, jd);

    Plat::Vector3 direction = Direction(nextView.position());
    // At the exact centre of the target there is no direction to keep, so the camera backs out
    // opposite to where it is looking.
    if (direction.sqrMagnitude() == 0.0f) direction = -(nextView.rotation * Plat::Vector3(0.0f, 0.0f, 1.0f));
    nextView.rotation = Plat::Quaternion::LookRotation(-direction, Plat::Vector3::up);
    // The distance comes out in the radius's own exponent, which is why that exponent is given to
    // the position below. With a radius of 6 x 10^6 m, a result of 20 means 20 x 10^6 m.
    const float distance = v->camera().SphereDistance(radius.size(), screenSizePer);
    nextView.position().Clear();
    nextView.position().space(radius.space());
    nextView.position().vector(direction * distance);
    nextView.position().NormalizeSpace();
    InitMove();
}

// Expects prevView and nextView to be complete, each with its own focus. Everything MoveFrame
// measures against is derived here once, so changing either camera afterwards requires another
// call.
void ViewInteractMove::InitMove()
{
    _moving = true;
    speedMult = 1.0f;
    _rotationReached = _easeReached = _positionReached = false;
    movingDirection = 0;
    nextViewLogPS = 0.0f;
    // The flight advances `current` step by step, so it has to begin exactly at the start camera.
    current.CopyFrom(prevView, false);
    const double jd = AddonMath::CurrentJD(view.get());

    // Each end is converted to the other end's focus. Both foci then have a start and an end in
    // their own coordinates, and the differences below never mix two frames of reference.
    prevView_pointNext.CopyFrom(nextView, false);
    View::Target::ReFocus(prevView_pointNext, prevView.focus(), jd);
    nextView_pointPrev.CopyFrom(prevView, false);
    View::Target::ReFocus(nextView_pointPrev, nextView.focus(), jd);

    Difference(prevView_pointNext.position(), prevView.position(), prevView_moveFull);
    Difference(nextView.position(), nextView_pointPrev.position(), nextView_moveFull);

    // The same turn is prepared once per frame of reference, because the rotation of the camera is
    // expressed relative to the focus it belongs to.
    prevView_angleLerp.Reset(prevView.rotation, prevView_pointNext.rotation);
    nextView_angleLerp.Reset(nextView_pointPrev.rotation, nextView.rotation);

    _moveLogDistanceFull = prevView_moveFull.GetLogSize();
    _moveLogPercent = 0.0f;
    // Called directly so that the first frame already has a minimum step. It relies on _moving
    // having been set above; otherwise it would clear the nearest object and return.
    UpdateNearestObjectDistance();
}

// ---- Frame ---------------------------------------------------------------------------------------

void ViewInteractMove::UpdateViewPosition()
{
    if (reset) Reset();
    if (!_moving) return;
    View* v = view.get();
    if (!v) return;
    // The press that started the flight may still be reported in the same frame; waiting for a
    // later frame keeps it from also speeding the flight up.
    if (static_cast<float>(Plat::Time::frameCount()) > moveFrameStart) {
        if (const PointerEvents* p = pointerEvents(); p && p->downChange && p->down && !p->downWasOverUI) Fasten();
    }
    // Tested again because Fasten may have ended the flight and written the view's target itself.
    // Going on would replace that camera with `current`.
    if (_moving) {
        MoveFrame();
        v->target().CopyFrom(current, false);
    }
}

// Converts `current` to both foci, chooses the step, turns, tests for arrival, then moves. Arrival
// is tested before the move so that the last frame lands on nextView itself and not on a sum of
// rounded steps.
void ViewInteractMove::MoveFrame()
{
    const float dt = Plat::Time::deltaTime();
    const float s = moveSpeed * speedMult * dt;
    const double jd = AddonMath::CurrentJD(view.get());
    // With one shared focus the start side would repeat the end side, so it is skipped and the end
    // side alone decides.
    const bool sameFocus = prevView.focus() == nextView.focus();
    moveFrameLast = static_cast<int>(std::clamp<std::int64_t>(Plat::Time::frameCount(), 0, INT32_MAX));

    // The start side.
    if (!sameFocus) {
        prevView_current.CopyFrom(current, false);
        View::Target::ReFocus(prevView_current, prevView.focus(), jd);
        prevView_current.position().NormalizeSpace();
        Difference(prevView_current.position(), prevView.position(), prevView_moveFrom);
        Difference(prevView_pointNext.position(), prevView_current.position(), prevView_moveTo);
        const float sp = AwaySign(prevView_current.position(), prevView_moveTo);
        // The reference is the height above the start focus's surface plus the way already flown,
        // so it is not zero at take-off and grows with the flight. From a height of 1000 m after
        // 9000 m flown it is 10000 m, and 0.016 decades outwards give about 375 m.
        prevView.GetDistFromFocusSufrace(prevView_logSizeStart);
        prevView_logSizeStart.AddDist(MDist(prevView_moveFrom.size(), prevView_moveFrom.space()));
        LogStep(prevView_logSizeStart, s * sp, prevView_move);
    }

    // The end side.
    nextView_current.CopyFrom(current, false);
    View::Target::ReFocus(nextView_current, nextView.focus(), jd);
    nextView_current.position().NormalizeSpace();
    Difference(nextView_current.position(), nextView_pointPrev.position(), nextView_moveFrom);
    Difference(nextView.position(), nextView_current.position(), nextView_moveTo);
    // Here the reference is the final distance plus what is left to fly. It shrinks during the
    // approach but never below the final distance, so the steps do not fade away before the end.
    nextView_logSizeStart = MDist(nextView.position().size(), nextView.position().space());
    nextView_logSizeStart.AddDist(MDist(nextView_moveTo.size(), nextView_moveTo.space()));
    const float sn = AwaySign(nextView_current.position(), nextView_moveTo);
    _easeReached = _positionReached = _rotationReached = false;
    _moveLogPercent = 1.0f - Metrics::GetLogSizePercent(nextView_moveTo, nextView_moveFull, nextView.position());
    // A share that cannot be computed counts as a completed move.
    if (!std::isfinite(_moveLogPercent)) _moveLogPercent = 1.0f;

    // Ease-out.
    if (easeOut) {
        const float p = Metrics::GetLogSizePercent(moveSpeed * speedMult, nextView_moveFull, nextView.position());
        const float k = EaseOne::Get_FluentLinear_XMult(easeOutFunct);
        // E is the final share of the flight that the ease-out covers, and `entry` the progress at
        // which it takes over. If the entry would fall at or before the start, E is cut so that
        // easing begins at 0: with k = 2 and E = 0.8, E becomes 0.5.
        float E = easeOutDuration * p;
        float entry = 1.0f - E * k;
        if (entry <= 0.0f) {
            E = 1.0f / k;
            entry = 1.0f - k * E;
        }
        if (std::isfinite(E) && E > 0.0f && _moveLogPercent > entry) {
            _easeReached = true;
            // Progress is mapped into the eased part, advanced by this frame's time, and mapped
            // back. With E = 0.2 and progress 0.9, x is 0.5; if the curve returns 0.6, P becomes
            // 0.92.
            const float x = (_moveLogPercent - (1.0f - E)) / E;
            const float x2 = EaseOne::CalcEaseOut_FluentLinear_GetXOneByAddingY(
                easeOutFunct, x, easeOutDuration > 0.0f ? dt / easeOutDuration : 1.0f);
            const float P = 1.0f - E + E * x2;
            _positionReached = P >= 0.9999f;
            float rSize = 0.0f;
            int rSpace = 0;
            Metrics::SetLogSizePercent(1.0f - P, nextView_moveFull, nextView.position(), rSize, rSpace);
            const int e = nextView_moveTo.space();
            // P fixes how much distance may remain, so the step is the present remainder minus
            // that, both in the exponent of nextView_moveTo.
            const float diff = std::fabs(nextView_moveTo.size() - Metrics::ConvertSize(rSize, rSpace, e));
            nextView_move.space(e);
            nextView_move.size(std::isfinite(diff) ? diff : 0.0f);
        }
    }

    // Linear step.
    if (!_easeReached) {
        LogStep(nextView_logSizeStart, s * sn, nextView_move);
        // The smaller step is the one that will be applied, so arrival is judged by that side's
        // own remaining distance.
        if (sameFocus || nextView_move <= prevView_move) {
            _positionReached = nextView_move >= nextView_moveTo;
        } else {
            _positionReached = prevView_move >= prevView_moveTo;
        }
    }

    // Rotation.
    if (!prevView_angleLerp.finished) {
        prevView_angleLerp.Frame();
        prevView_current.rotation = prevView_angleLerp.rotation;
    }
    if (!nextView_angleLerp.finished) {
        nextView_angleLerp.Frame();
        nextView_current.rotation = nextView_angleLerp.rotation;
    }
    // If the position is reached first, the camera waits there until both turns have finished.
    _rotationReached = prevView_angleLerp.finished && nextView_angleLerp.finished;

    // Arrival.
    if (_positionReached && _rotationReached) {
        _moving = false;
        // UpdateViewPosition still copies `current` to the view after this return, so it must hold
        // the final camera.
        current.CopyFrom(nextView, false);
        Reached();
        return;
    }

    // Minimum step: a share of the nearest visible object's distance.
    if (nearestElementTarget.IsNonEmpty() && !_positionReached && !_easeReached) {
        // 0.5 % of the distance: an object 2000 m away allows at least 10 m per frame. Both sides
        // are raised because the smaller one is used below. An eased or finished move is left
        // alone so that its planned end stays exact.
        const MDist floorStep(nearestElementDistance.size() * 0.005f, nearestElementDistance.space());
        if (prevView_move < floorStep) prevView_move = floorStep;
        if (nextView_move < floorStep) nextView_move = floorStep;
    }

    // Move.
    const float L0 = nextView_current.position().GetLogSize();
    movingDirection = 0;
    const View::Target* frameCamera = &nextView_current;
    if (sameFocus) {
        if (!_positionReached) {
            movingDirection = 1;
            MoveAlong(nextView_current, nextView_moveTo, nextView_move);
        }
        prevView_current.CopyFrom(nextView_current, false);
    } else {
        if (!_positionReached) {
            // Both cameras advance by the same length so that they go on describing one and the
            // same place. On a tie the start side counts as the limiting one.
            const MDist step = prevView_move < nextView_move ? prevView_move : nextView_move;
            movingDirection = step == prevView_move ? -1 : 1;
            MoveAlong(prevView_current, prevView_moveTo, step);
            MoveAlong(nextView_current, nextView_moveTo, step);
        }
        // The camera nearer to its own focus has the smaller coordinates and therefore the finer
        // rounding.
        if (prevView_current.position() < nextView_current.position()) frameCamera = &prevView_current;
    }
    current.CopyFrom(*frameCamera, false);
    // Measured from the real change of distance, so it includes the minimum step and the easing.
    // Fasten uses it as the zoom speed to continue with.
    const float rate = dt > 0.0f ? std::fabs(nextView_current.position().GetLogSize() - L0) / dt : 0.0f;
    nextViewLogPS = std::isfinite(rate) ? rate : 0.0f;
}

// ---- Nearest object ---------------------------------------------------------------------------

void ViewInteractMove::UpdateNearestObjectDistance()
{
    // Clearing the target is what marks the distance as unusable; nearestElementDistance keeps its
    // old value when nothing is found, so test the target first.
    nearestElementTarget.ClearElement();
    if (!_moving) return;
    View* v = view.get();
    if (!v) return;
    bool chosen = false;
    for (Element* e : v->elements) {
        if (!e || (!e->body() && !e->dso())) continue;
        const MSpace& p = e->viewPosition();
        if (!v->camera().CheckOnScreen(-p.vector())) continue;
        const MDist d(p.size(), p.space());
        if (!chosen || nearestElementDistance > d) {
            nearestElementTarget.SetElement(e);
            nearestElementDistance = d;
            chosen = true;
        }
    }
    if (Stars::StarsGroup* stars = v->elementsAll.starsGroup) {
        const int id = stars->stars.nearestVisibleStarDistanceZID;
        const float d16 = stars->stars.nearestVisibleStarDistanceZSpace16;
        // An id of -1 means no star. Until an element has been chosen the stored distance is left
        // over from an earlier call, so it is not compared.
        if (id != -1 && std::isfinite(d16) && (!chosen || nearestElementDistance.GetSize(16) > d16)) {
            nearestElementTarget.SetElement(stars, id);
            nearestElementDistance = MDist(d16, 16);
        }
    }
}

// ---- Tap and hand-over ------------------------------------------------------------------------

void ViewInteractMove::Fasten()
{
    View* v = view.get();
    if (!v) return;
    nextView_current.CopyFrom(current, false);
    View::Target::ReFocus(nextView_current, nextView.focus(), AddonMath::CurrentJD(v));
    nextView_current.position().NormalizeSpace();
    const bool first = speedMult <= 1.0f;
    // The first press changes the speed before the tests below, so a hand-over in the final
    // approach already uses the factor 4: at 0.5 decades per second it continues at 2.
    if (first) speedMult = 4.0f;

    ViewInteractOrbit* orbit = OrbitMode();
    const float zoomLogStep = orbit ? orbit->zoomLogStep : 0.08f;
    const float distLogMaxPS = orbit ? orbit->distLogMaxPS : 30.0f;
    const float toGo = Metrics::GetDeltaLogSize(nextView.position(), nextView_current.position());
    float A = 0.0f;
    float V = 0.0f;
    // Final approach: the turn is finished and the end side sets the pace. What remains is a
    // straight zoom, which the orbit mode can complete over the whole remaining distance.
    if (_rotationReached && movingDirection == 1 && nextViewLogPS > 0.0f) {
        A = toGo;
        V = nextViewLogPS * speedMult;
    } else {
        if (first) return;
        // Outside the final approach the camera jumps close to the destination and leaves a short
        // zoom. With a zoomLogStep of 0.08 that is at most 0.8 decades, about 6.3 times the final
        // distance.
        A = std::min(toGo, 10.0f * zoomLogStep);
        const float product = nextViewLogPS * speedMult;
        V = movingDirection == 1 && nextViewLogPS > 0.0f && product < distLogMaxPS ? product : distLogMaxPS;
    }
    if (!std::isfinite(A)) A = 0.0f;

    View::Target& target = v->target();
    target.CopyFrom(nextView, false);
    const float L = target.position().GetLogSize();
    if (std::isfinite(L)) {
        const Plat::Vector3 direction = Direction(target.position());
        MDist length;
        // The camera is placed A decades beyond its end and the orbit mode is asked for -A, so the
        // two cancel. With an end at 10^7 m and A = 2 it starts at 10^9 m and zooms back in to
        // 10^7 m.
        length.SetLogSize(L + A);
        target.position().Clear();
        target.position().space(length.space());
        target.position().vector(direction * length.size());
        target.position().NormalizeSpace();
    }
    // Has to come before the test below, since it is what switches the orbit mode on.
    Reached();
    if (orbit && orbit->isActiveAndEnabled()) {
        // Stop clears the zoom values, so it must run before they are assigned. A reset flag left
        // standing would make the orbit's next update call Reset and lose the zoom.
        orbit->Stop();
        orbit->ClearResetFlag();
        orbit->distLogRemain = -A;
        orbit->distLogMaxPSOverride = V;
        // Lets the press that caused the hand-over carry on as an orbit drag if the pointer stays
        // down.
        orbit->ManualCheckDownAndRotating();
    }
}

// Without an orbit mode the flight still ends, but no other mode is selected.
void ViewInteractMove::Reached()
{
    _moving = false;
    if (ViewAddonsList* list = ViewAddonsList::ForView(view.get()); list && list->interactOrbit) {
        list->SetInteract(list->interactOrbit.get());
    }
}

// Registers the settings of a flight; its running state is not listed here.
void ViewInteractMove::Describe(Plat::FieldList& f)
{
    ViewInteract::Describe(f);
    f.Add("moveSpeed", &ViewInteractMove::moveSpeed);
    f.Add("easeOut", &ViewInteractMove::easeOut);
    f.Add("easeOutDuration", &ViewInteractMove::easeOutDuration);
    f.Enum("easeOutFunct", &ViewInteractMove::easeOutFunct,
           {{"Linear", EaseOne::Base::Linear}, {"Sine", EaseOne::Base::Sine}, {"Expo", EaseOne::Base::Expo}});
}

}  // namespace Caelix::ViewAddons
