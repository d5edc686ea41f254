/*
 * Turns a camera that stays in place and zooms it through its field of view. UpdateViewPosition is
 * the per-frame step: it settles the zoom first, then lets one source set the rotation, with
 * device steering ahead of a playing look-at and the look-at ahead of the pointer drag. Public
 * calls mostly leave work for that step in shared state: fovRemain holds zoom still to apply,
 * rotationRemain and rotationPS hold turn and inertia, and lookAt holds the tween. The look-at
 * control computes in pairs of angles and reaches the camera through the virtual FindSphere and
 * ApplySphere, so a derived control can give the same tween another meaning.
 */
#include "view_addons/interact/ViewInteractLook.h"

#include "engine/PointerEvents.h"
#include "engine/ViewCamera.h"
#include "engine/ViewScreen.h"
#include "engine/base/Deg.h"
#include "platform/core/FieldList.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "view_addons/base/AddonMath.h"
#include "view_addons/interact/DeviceOrientationSteering.h"

#include <algorithm>
#include <cmath>

namespace Caelix::ViewAddons {

using AddonMath::AboutZero;

namespace {

// The look mode's drag turn: quick to follow, quick to settle.
constexpr AddonMath::DragTurnRates kTurnRates{1440.0f, 2880.0f};

}  // namespace

// ---- Look-at control ----------------------------------------------------------------

View* ViewInteractLook::LookAtControl::view() const { return interact ? interact->view.get() : nullptr; }

Plat::Vector2 ViewInteractLook::LookAtControl::FindSphere(View& v)
{
    const Plat::Vector3 s = MSpace::GetSphereFromVector(v.target().rotation);
    return {s.x, s.y};
}

// The element's view position is relative to the camera's current rotation, so the look rotation
// built from it is multiplied onto that rotation before the angles are read. An element at zero
// distance gives no direction; the current angles are returned then, and the look-at holds still.
Plat::Vector2 ViewInteractLook::LookAtControl::FindSphere(View& v, const Element::TargetIncludingConstellation& t)
{
    v.target().FindElementViewPositonAndRotation(t, targetViewPosition, AddonMath::CurrentJD(&v));
    const Plat::Vector3 dir = -targetViewPosition.vector().normalized();
    if (dir.sqrMagnitude() == 0.0f) return FindSphere(v);
    const Plat::Quaternion look = Plat::Quaternion::LookRotation(dir, Plat::Vector3::up);
    const Plat::Vector3 s = MSpace::GetSphereFromVector(v.target().rotation * look);
    return {s.x, s.y};
}

void ViewInteractLook::LookAtControl::ApplySphere(View& v, const Plat::Vector2& sphere)
{
    // The third component is passed as 0, so a look-at keeps just the two angles of the old
    // rotation.
    v.target().rotation = MSpace::GetSphereViewForwardRotation(Plat::Vector3(sphere.x, sphere.y, 0.0f));
}

// Without a tween the camera turns within this call, and playing stays set just for a kept look,
// which Frame then continues. Without a view the target is stored but nothing is turned.
void ViewInteractLook::LookAtControl::Start(ViewInteract* owner, const Element::TargetIncludingConstellation& t,
                                            bool keep, bool tween)
{
    targetType = TargetType::Element;
    interact = owner;
    target.CopyFrom(t);
    keepLook = keep;
    View* v = view();
    if (!v) return;
    if (tween) {
        Start(FindSphere(*v, target));
    } else {
        playing = keepLook;
        ease.finished = true;
        sphereNew = FindSphere(*v, target);
        ApplySphere(*v, sphereNew);
    }
}

// A fixed direction has nothing to follow, so keepLook is cleared and the look-at ends with its
// tween.
void ViewInteractLook::LookAtControl::Start(ViewInteract* owner, const Plat::Vector2& sphere, bool tween)
{
    targetType = TargetType::Rotation;
    interact = owner;
    target.ClearElement();
    keepLook = false;
    targetSphere = sphere;
    View* v = view();
    if (!v) return;
    if (tween) {
        Start(sphere);
    } else {
        playing = false;
        ease.finished = true;
        sphereNew = sphere;
        ApplySphere(*v, sphere);
    }
}

void ViewInteractLook::LookAtControl::Start(const Plat::Vector2& sphere)
{
    View* v = view();
    if (!v) return;
    playing = true;
    sphereFrom = FindSphere(*v);
    // Wrapping the difference makes the turn take the short way round. From 170 to -170 the raw
    // difference is -340, which wraps to 20, so the tween runs from 170 to 190.
    sphereNew = sphereFrom + Deg::normalize180(sphere - sphereFrom);
    const Plat::Vector2 d = Deg::normalize180(sphereNew - sphereFrom);
    const float length = d.magnitude();
    // The goal is as good as reached. playing stays true, so the next Frame applies the exact goal
    // and then clears it or goes on keeping the look.
    if (length < 0.01f) {
        ease.finished = true;
        return;
    }
    // A view stepped only on change steps again for the turn: each step of
    // it moves the camera, which keeps the steps coming until it ends.
    v->RequestChange();
    // The turn is timed at 90 degrees per second but takes at least half a second: 180 degrees
    // give 2 seconds and a percentPS of 0.5, while 20 degrees give 0.5 seconds and a percentPS of
    // 2.
    const float duration = std::max(length / 90.0f, 0.5f);
    ease.percentPS = 1.0f / duration;
    ease.easeIn = EaseOne::Base::Linear;
    ease.easeInDuration = 0.0f;
    ease.easeOut = EaseOne::Base::Sine;
    ease.easeOutDuration = std::min(0.5f, duration);
    ease.Reset();
}

// The goal is found anew each frame while sphereFrom stays fixed, so the tween bends towards a
// moving element and still lands on it. Once the ease has finished, the goal is applied unblended,
// and with keepLook this repeats every frame to track the element.
void ViewInteractLook::LookAtControl::Frame()
{
    if (!playing) return;
    View* v = view();
    if (!v) return;
    const Plat::Vector2 goal = targetType == TargetType::Element ? FindSphere(*v, target) : targetSphere;
    sphereNew = sphereFrom + Deg::normalize180(goal - sphereFrom);
    ease.Frame();
    if (ease.finished) {
        playing = keepLook;
    } else {
        sphereNew = Plat::Vector2::LerpUnclamped(sphereFrom, sphereNew, ease.percent);
    }
    ApplySphere(*v, sphereNew);
}

// ---- Look rotations --------------------------------------------------------------------

Plat::Vector3 ViewInteractLook::QuaternionToXYZRotation(const Plat::Quaternion& rotation)
{
    const Plat::Vector3 e = rotation.eulerAngles();
    // Wrapping keeps small tilts small: an Euler x of 350 becomes -350 and then a pitch of 10, not
    // a value near a full turn, which the pitch clamp would misread.
    return {Deg::normalize180(e.y), Deg::normalize180(-e.x), Deg::normalize180(e.z)};
}

Plat::Quaternion ViewInteractLook::XYZRotationToQuaternion(const Plat::Vector3& look)
{
    return Plat::Quaternion::Euler(-look.y, look.x, look.z);
}

void ViewInteractLook::ApplyTurnLevellingRoll(View::Target& target, const Plat::Vector2& turn, float dt)
{
    const Plat::Vector3 look = QuaternionToXYZRotation(target.rotation);
    float roll = std::fabs(look.z) < 0.01f ? 0.0f : look.z;
    // Leaving early keeps an idle camera's rotation untouched instead of sending it through Euler
    // angles every frame.
    if (AboutZero(turn.x) && AboutZero(turn.y) && AboutZero(roll)) return;
    // At 90 degrees of pitch, yaw and roll turn about the same axis and can't be told apart, so
    // the pitch stops just short of it.
    const float pitch = Plat::Mathf::Clamp(look.y + turn.y, -89.9f, 89.9f);
    const float yaw = look.x - turn.x;
    if (!AboutZero(roll)) {
        // The cap takes over above 11.25 degrees of roll. With dt 0.02, a roll of 20 would lose
        // 3.2 but is held to 1.8, while a roll of 5 loses 0.8.
        const float step = std::min(8.0f * std::fabs(roll) * dt, 90.0f * dt);
        roll = Plat::Mathf::MoveTowards(roll, 0.0f, step);
    }
    target.rotation = XYZRotationToQuaternion(Plat::Vector3(yaw, pitch, roll));
}

// ---- Mode ---------------------------------------------------------------------------------

ViewInteractLook::ViewInteractLook() = default;

ViewInteractLook::~ViewInteractLook() = default;

void ViewInteractLook::OnDestroy()
{
    // Another mode may have taken the view's look-at slot since, so it is cleared only if it still
    // points here.
    if (View* v = view.get(); v && v->lookInteract == this) v->lookInteract = nullptr;
}

void ViewInteractLook::Init(View& v)
{
    if (initDone) return;
    lookAt.interact = this;
    v.lookInteract = this;
    ViewInteract::Init(v);
}

bool ViewInteractLook::IsLookAtActive() const { return isActiveAndEnabled(); }

DeviceOrientationSteering* ViewInteractLook::steering() const
{
    // The cast is made on each call, so a component swapped at run time is picked up. A missing
    // component, or one without the interface, gives null, which callers must check.
    return dynamic_cast<DeviceOrientationSteering*>(cameraDeviceOrientation.get());
}

void ViewInteractLook::Unregister()
{
    // The view goes back to a fixed 60 degrees, not to the value it had before this mode ran.
    if (View* v = view.get()) v->SetCameraFOV(60.0f);
    ViewInteract::Unregister();
}

// Goes further than LookAtReset: it also drops the zoom speed override, ends the look-at and
// resets the device's inputs.
void ViewInteractLook::Stop()
{
    fovRemain = 0.0f;
    rotationRemain = rotationPS = Plat::Vector2::zero;
    downAndRotating = false;
    fovAddMaxPSOverride = -1.0f;
    lookAt.keepLook = lookAt.playing = false;
    if (DeviceOrientationSteering* s = steering()) s->ResetInputs();
}

void ViewInteractLook::Reset()
{
    ViewInteract::Reset();
    Stop();
}

void ViewInteractLook::SetManualZoomFOVFinal(float fov, float maxPS)
{
    fovAddMaxPSOverride = maxPS;
    // Stored as a difference from the current field of view: going from 60 to 20 leaves -40, which
    // later frames work off within fovMin and fovMax.
    if (View* v = view.get()) fovRemain = fov - v->camera().fov;
}

void ViewInteractLook::SetManualFOVRemain(float remain, float maxPSOverride)
{
    fovRemain = remain;
    // NaN leaves the present cap alone, while -1 removes the override.
    if (!std::isnan(maxPSOverride)) fovAddMaxPSOverride = maxPSOverride;
}

void ViewInteractLook::LookAtReset()
{
    fovRemain = 0.0f;
    rotationRemain = rotationPS = Plat::Vector2::zero;
    downAndRotating = false;
}

void ViewInteractLook::LookAt(const Element::TargetIncludingConstellation& target, bool keepLook, bool tween)
{
    // Pending zoom and drag inertia are dropped first, or they would carry on during or after the
    // look-at.
    LookAtReset();
    lookAt.Start(this, target, keepLook, tween);
}

void ViewInteractLook::LookAtAddRotation(const Plat::Vector2& angles, bool tween)
{
    LookAtReset();
    View* v = view.get();
    if (!v) return;
    lookAt.interact = this;
    // With a tween, an added angle beyond half a turn goes the short way: adding 270 turns by -90.
    lookAt.Start(this, lookAt.FindSphere(*v) + angles, tween);
}

void ViewInteractLook::LookAtAddRotation(const Plat::Quaternion& rotation, bool tween)
{
    const Plat::Vector3 s = MSpace::GetSphereFromVector(rotation);
    LookAtAddRotation(Plat::Vector2(s.x, s.y), tween);
}

void ViewInteractLook::UpdateViewPosition()
{
    View* v = view.get();
    if (!v) return;
    // 1. Pending reset.
    if (reset) Reset();
    const float dt = Plat::Time::deltaTime();

    // 2. Pointer.
    bool down = false, downWasOverUI = false, downChange = false, overUI = false, multiTouch = true;
    float zoomDelta = 0.0f;
    Plat::Vector2 moveFOV, position;
    if (enablePointerEvents) {
        if (const PointerEvents* p = pointerEvents()) {
            down = p->down;
            downWasOverUI = p->downWasOverUI;
            downChange = p->downChange;
            overUI = p->overUI;
            moveFOV = p->moveFOV;
            position = p->position;
            multiTouch = p->IsMultiTouch();
            if (enablePointerEventsZoom) zoomDelta = p->zoomDelta;
        }
    }

    // 3. Device input switch.
    DeviceOrientationSteering* device = steering();
    // Set every frame from the rotation type, so a change of that field takes effect at the next
    // step.
    if (device)
        device->SetSteeringEnabled(cameraDeviceOrientationRotationType != CameraDeviceOrientationRotationType::None);
    const bool deviceEnabled = device && device->IsSteeringEnabled();
    if (!down || !deviceEnabled) cameraDeviceOrientationPointerDownChecking = false;
    const bool deviceSteers = deviceEnabled && device->inputType() != DeviceOrientationSteering::InputType::None;

    // 4. A drag while the device steers offers to switch it off, once.
    if (deviceSteers && down && !downWasOverUI) {
        if (downChange) {
            cameraDeviceOrientationPointerDownChecking = true;
            cameraDeviceOrientationPointerDown = position;
        } else if (cameraDeviceOrientationPointerDownChecking) {
            const float h = ViewScreen::Height();
            const float moved = (position - cameraDeviceOrientationPointerDown).magnitude();
            // The drag is measured as a share of the screen height, so the threshold doesn't
            // depend on resolution. Clearing the flag limits the popup to one per press.
            if (h > 0.0f && moved / h > v->hitScreenPercent) {
                cameraDeviceOrientationPointerDownChecking = false;
                cameraDeviceOrientationDisablePopup.Invoke();
            }
        }
    }
    // 5. The device replaces look-ats.
    if (deviceSteers) lookAt.keepLook = lookAt.playing = false;
    // 6. A new press stops a running look-at.
    if (lookAt.playing && down && downChange && !downWasOverUI) lookAt.keepLook = lookAt.playing = false;

    // 7. Field of view.
    const float fov = v->camera().fov;
    if (!overUI && !AboutZero(zoomDelta)) fovRemain += zoomDelta * zoomStep * (multiTouch ? 1.0f : 2.0f);
    // Trims the pending zoom so that it ends on a limit: at 60 with 20 pending and a maximum of
    // 70, 10 remains. A field of view already outside the range gets a remainder that leads back
    // into it.
    if (fov + fovRemain > fovMax) {
        fovRemain = fovMax - fov;
    } else if (fov + fovRemain < fovMin) {
        fovRemain = fovMin - fov;
    }
    float z = 0.0f;
    if (std::fabs(fovRemain) > 0.01f) {
        // Each step takes a share of what is left, so the zoom slows as it nears its goal. With 10
        // degrees left, zoomSpeed 10 and dt 0.02, it moves 2 and leaves 8.
        z = std::fabs(fovRemain) * zoomSpeed * dt;
        const float cap = (fovAddMaxPSOverride != -1.0f ? fovAddMaxPSOverride : fovAddMaxPS) * dt;
        if (z > cap) {
            z = std::copysign(cap, fovRemain);
        } else {
            z = std::copysign(z, fovRemain);
            // The override lasts until the eased step no longer exceeds it; after that fovAddMaxPS
            // applies again.
            fovAddMaxPSOverride = -1.0f;
        }
        // On a long frame zoomSpeed * dt can exceed 1, and the step would overshoot, so it is cut
        // to the remainder.
        if ((z > fovRemain && fovRemain >= 0.0f) || (z < fovRemain && fovRemain < 0.0f)) z = fovRemain;
        fovRemain -= z;
    } else {
        z = fovRemain;
        fovRemain = 0.0f;
    }
    v->SetCameraFOV(fov + z);

    // 8. Device steering.
    if (deviceSteers) {
        // Cleared so that old drag inertia doesn't resume when the device stops steering.
        rotationRemain = rotationPS = Plat::Vector2::zero;
        downAndRotating = false;
        device->Frame();
        // Until the device has input the rotation stays as it is, and neither look-at nor drag
        // fills in.
        if (!device->HasInput()) return;
        View::Target& t = v->target();
        switch (cameraDeviceOrientationRotationType) {
        case CameraDeviceOrientationRotationType::OverrideLookRotations: t.rotation = device->rotation(); return;
        case CameraDeviceOrientationRotationType::AppendLookRotations: {
            const Plat::Vector3 view3 = QuaternionToXYZRotation(t.rotation);
            const Plat::Vector3 delta = QuaternionToXYZRotation(device->rotationDelta());
            t.rotation = XYZRotationToQuaternion(view3 + delta);
            return;
        }
        case CameraDeviceOrientationRotationType::AppendLookRotationXOverrideYZ: {
            const Plat::Vector3 view3 = QuaternionToXYZRotation(t.rotation);
            const Plat::Vector3 delta = QuaternionToXYZRotation(device->rotationDelta());
            const Plat::Vector3 dev = QuaternionToXYZRotation(device->rotation());
            // Yaw builds up from the device's changes, so the heading reached so far is kept,
            // while pitch and roll follow the device directly: a yaw of 30 with a change of 2
            // gives 32.
            t.rotation = XYZRotationToQuaternion(Plat::Vector3(view3.x + delta.x, dev.y, dev.z));
            return;
        }
        default: return;
        }
    }
    // 9. A look-at owns the frame.
    if (lookAt.playing) {
        // Returning here skips the drag step, so pointer movement during a look-at isn't stored up
        // as turn.
        lookAt.Frame();
        return;
    }

    // 10. Turn step.
    const Plat::Vector2 t =
        AddonMath::DragTurnStep(rotationRemain, rotationPS, downAndRotating, {down, downWasOverUI, downChange, moveFOV},
                                rotationSpeed, dt, kTurnRates);

    // 11. Apply, with the roll settling back to level.
    ApplyTurnLevellingRoll(v->target(), t, dt);
}

// Lists settings and leaves out running state such as fovRemain, rotationRemain and the look-at.
// The names are separate strings, so renaming a member doesn't change them.
void ViewInteractLook::Describe(Plat::FieldList& f)
{
    ViewInteract::Describe(f);
    f.Add("fovMin", &ViewInteractLook::fovMin);
    f.Add("fovMax", &ViewInteractLook::fovMax);
    f.Add("zoomStep", &ViewInteractLook::zoomStep);
    f.Add("zoomSpeed", &ViewInteractLook::zoomSpeed);
    f.Add("fovAddMaxPS", &ViewInteractLook::fovAddMaxPS);
    f.Add("rotationSpeed", &ViewInteractLook::rotationSpeed);
    f.Add("enablePointerEvents", &ViewInteractLook::enablePointerEvents);
    f.Add("enablePointerEventsZoom", &ViewInteractLook::enablePointerEventsZoom);
    f.Add("cameraDeviceOrientation", &ViewInteractLook::cameraDeviceOrientation);
    f.Enum("cameraDeviceOrientationRotationType", &ViewInteractLook::cameraDeviceOrientationRotationType,
           {{"None", CameraDeviceOrientationRotationType::None},
            {"OverrideLookRotations", CameraDeviceOrientationRotationType::OverrideLookRotations},
            {"AppendLookRotations", CameraDeviceOrientationRotationType::AppendLookRotations},
            {"AppendLookRotationXOverrideYZ", CameraDeviceOrientationRotationType::AppendLookRotationXOverrideYZ}});
}

}  // namespace Caelix::ViewAddons
