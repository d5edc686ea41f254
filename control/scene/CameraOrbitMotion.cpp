/*
 * Keeps a current and a target value for rotation and zoom, and each frame moves the current ones
 * towards the targets. The setters write the targets, and with `immediate` the current values too,
 * then place the pivot without raising events. Update gathers pointer input into the same targets,
 * eases, applies fling, and places the pivot once at the end, this time with events. Its steps
 * depend on their order: the button state decides whether there is a drag, the drag decides
 * whether inertia runs, and the follow step measures the velocity that a later fling uses.
 */
#include "control/scene/CameraOrbitMotion.h"

#include <cmath>

#include "control/scene/CameraControl.h"
#include "control/scene/CameraDeviceOrientation.h"
#include "engine/base/Deg.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Screen.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"

namespace CaelixControl {

namespace {

constexpr float kRad2Deg = 57.29578f;

float N180(float angle) { return ::Deg::normalize180(angle); }

}  // namespace

// Targets start equal to the current values, so the first Update has nothing to ease.
CameraOrbitMotion::CameraOrbitMotion()
{
    RotationFinal = Rotation;
    ZoomFinal = Zoom;
}

// ---- Static mathematics ---------------------------------------------------------

float CameraOrbitMotion::CalculateZoomStepFromDistanceRange(float d0, float d1, float speed)
{
    return speed / (std::log(d1) - std::log(d0));
}

// Interpolates between the logarithms: over 1..100, zoom 0.5 gives 10, not 50. Zoom is not
// clamped, so overshoot gives distances outside the range.
float CameraOrbitMotion::CalculateDistanceFromZoom(float d0, float d1, float zoom)
{
    const float l0 = std::log(d0);
    return std::exp(l0 + (std::log(d1) - l0) * zoom);
}

// Inverse of CalculateDistanceFromZoom: over 1..100 a distance of 10 gives 0.5. The result is not
// clamped either.
float CameraOrbitMotion::CalculateZoomFromDistance(float d0, float d1, float d)
{
    const float l0 = std::log(d0);
    return (std::log(d) - l0) / (std::log(d1) - l0);
}

// A pitch past the pole describes the same view as a mirrored pitch with yaw and roll turned by
// half a turn. Pitch 100 with yaw 10 becomes pitch 80 with yaw 190, which wraps to -170, and the
// roll gains 180.
void CameraOrbitMotion::NormalizeOrbitRotation(float& yaw, float& pitch, float& roll)
{
    pitch = N180(pitch);
    if (pitch < -90.0f) {
        pitch = -180.0f - pitch;
        yaw += 180.0f;
        roll += 180.0f;
    } else if (pitch > 90.0f) {
        pitch = 180.0f - pitch;
        yaw += 180.0f;
        roll += 180.0f;
    }
    if (roll != 0.0f) roll = N180(roll);
    yaw = N180(yaw);
}

// Yaw and pitch come from where the forward axis ends up; a forward axis pointing down gives a
// positive pitch. Roll is the angle about that axis between the rotated right axis and `t`, the
// level right direction.
void CameraOrbitMotion::QuaternionToRotation(const Plat::Quaternion& q, float& yaw, float& pitch, float& roll)
{
    const Plat::Vector3 f = q * Plat::Vector3::forward;
    const Plat::Vector3 r = q * Plat::Vector3::right;
    const Plat::Vector3 t = Plat::Vector3::Cross(Plat::Vector3::up, f);
    yaw = std::atan2(f.x, f.z) * kRad2Deg;
    pitch = -std::atan2(f.y, std::sqrt(f.x * f.x + f.z * f.z)) * kRad2Deg;
    // Looking straight up or down there is no horizon to roll against.
    roll = t.sqrMagnitude() > 1e-12f ? -Plat::Vector3::SignedAngle(r, t, f) : 0.0f;
    if (!std::isfinite(roll)) roll = 0.0f;
    NormalizeOrbitRotation(yaw, pitch, roll);
}

Plat::Quaternion CameraOrbitMotion::RotationToQuaternion(float yaw, float pitch, float roll)
{
    return Plat::Quaternion::YawPitchRoll(yaw, pitch, roll);
}

// ---- Setters ----------------------------------------------------------------------

Plat::Vector2 CameraOrbitMotion::PointerPosition()
{
    if (Plat::Input::touchCount() > 0) return Plat::Input::GetTouch(0).position;
    return Plat::Input::mousePosition();
}

// Yaw and pitch may ease in, but roll takes effect at once even when `immediate` is false. Moving
// the pointer anchor here and clearing the velocity keeps earlier drag movement or an old fling
// from turning the camera away from the new rotation.
void CameraOrbitMotion::SetRotation(float yaw, float pitch, float roll, bool immediate)
{
    NormalizeOrbitRotation(yaw, pitch, roll);
    RotationFinal = {yaw, pitch};
    if (immediate) Rotation = RotationFinal;
    RotationZ = roll;
    pointerPosition = PointerPosition();
    RotationPS = {0.0f, 0.0f};
    UpdateTransforms(false, true, false);
}

void CameraOrbitMotion::SetRotation(const Plat::Quaternion& rotation, bool immediate)
{
    float yaw = 0.0f, pitch = 0.0f, roll = 0.0f;
    QuaternionToRotation(rotation, yaw, pitch, roll);
    SetRotation(yaw, pitch, roll, immediate);
}

// Takes only the direction of view. The roll that normalising may produce is dropped and RotationZ
// is set to 0, so the horizon stays level.
void CameraOrbitMotion::SetLookRotation(const Plat::Quaternion& rotation, bool immediate)
{
    const Plat::Vector3 e = rotation.eulerAngles();
    float yaw = e.y, pitch = e.x, roll = 0.0f;
    NormalizeOrbitRotation(yaw, pitch, roll);
    RotationZ = 0.0f;
    RotationFinal = {yaw, pitch};
    RotationPS = {0.0f, 0.0f};
    if (immediate) Rotation = RotationFinal;
    UpdateTransforms(false, true, false);
}

// The value is not clamped, so a caller can set an overshoot whatever the EnableZoomOvershoot
// flags say.
void CameraOrbitMotion::SetZoom(float zoom, bool immediate)
{
    ZoomFinal = zoom;
    if (immediate) Zoom = zoom;
    UpdateTransforms(true, false, false);
}

void CameraOrbitMotion::SetCenter(const Plat::Vector3& center)
{
    Center = center;
    UpdateTransforms(true, true, false);
}

void CameraOrbitMotion::Stop(bool complete)
{
    // Completing changes the current values, so the pivot has to be placed again; freezing only
    // pulls the targets back and leaves the pivot as it is.
    if (complete) {
        Rotation = RotationFinal;
        Zoom = ZoomFinal;
        UpdateTransforms(true, true, false);
    } else {
        RotationFinal = Rotation;
        ZoomFinal = Zoom;
    }
    pointerPosition = PointerPosition();
    RotationPS = {0.0f, 0.0f};
}

// Rotation must be written first, because the distance is laid out along the pivot's new forward
// axis. Center is added in world space.
void CameraOrbitMotion::UpdateTransforms(bool zoom, bool rotation, bool sendUpdates)
{
    Plat::Transform& pivot = transform();
    if (rotation) pivot.SetLocalPositionAndRotation(Plat::Vector3::zero, RotationToQuaternion(Rotation.x, Rotation.y, RotationZ));
    // The distance hangs on the pivot's forward axis, so a turn places it
    // again too (the local origin alone would drop the zoom distance).
    if (zoom || rotation) {
        const Plat::Transform* parent = pivot.parent();
        const Plat::Vector3 origin = parent != nullptr ? parent->TransformPoint(Plat::Vector3::zero) : Plat::Vector3::zero;
        // Clamping keeps overshoot out of the placement: with a range of 2..10, zoom 0.25 gives 4
        // and zoom 1.3 still gives 10.
        const float distance = ZoomRangeMin + (ZoomRangeMax - ZoomRangeMin) * Plat::Mathf::Clamp01(Zoom);
        if (std::isfinite(distance)) pivot.position(origin - pivot.forward() * distance + Center);
    }
    if (sendUpdates) SendUpdates(zoom, rotation);
}

void CameraOrbitMotion::SendUpdates(bool zoom, bool rotation)
{
    // The combined event goes out before the specific ones, and once even when both zoom and
    // rotation changed.
    if (zoom || rotation) OnOrbitAndZoom();
    if (zoom) OnZoom();
    if (rotation) OnOrbit();
}

void CameraOrbitMotion::UpdateZoomStepFromDistanceRange(float d0, float d1, float speed)
{
    ZoomStep = CalculateZoomStepFromDistanceRange(d0, d1, speed);
}

// ---- Lifecycle ----------------------------------------------------------------------

void CameraOrbitMotion::OnEnable()
{
    // Drops targets left from before, so enabling does not start an ease.
    Stop(false);
    UpdateTransforms(true, true, false);
}

void CameraOrbitMotion::OnDisable()
{
    // Unfinished easing jumps to its targets without events, since no Update will carry it on
    // while disabled.
    Stop(true);
    mouseIsDownAndRotating = false;
    mouseIsZooming = false;
}

bool CameraOrbitMotion::DeviceOrientationActive() const
{
    const CameraDeviceOrientation* driver = GetComponent<CameraDeviceOrientation>();
    return driver != nullptr && driver->isActiveAndEnabled();
}

void CameraOrbitMotion::Update()
{
    const float dt = Plat::Time::deltaTime();
    const float H = static_cast<float>(Plat::Screen::height());
    // Carries last frame's drag on; switching EventsEnabled off therefore ends it.
    bool drag = mouseIsDownAndRotating && EventsEnabled;
    bool zooming = mouseIsZooming && EventsEnabled;
    const Plat::Vector2 P = PointerPosition();
    const bool overUI = CameraControl::ScreenOverUI(P);
    const int touches = Plat::Input::touchCount();
    bool zoomChanged = false;
    bool rotationChanged = false;

    // 1. User zoom.
    if (!overUI && EventsEnabled && ZoomStep != 0.0f) {
        float delta = 0.0f;
        bool input = false;
        if (touches >= 2) {
            const Plat::Touch t0 = Plat::Input::GetTouch(0);
            const Plat::Touch t1 = Plat::Input::GetTouch(1);
            const float before = ((t0.position - t0.deltaPosition) - (t1.position - t1.deltaPosition)).magnitude();
            const float now = (t0.position - t1.position).magnitude();
            // Spreading the fingers zooms in. On a screen 1000 pixels high, going from 300 to 350
            // pixels apart gives -50 / 1000 * 200, or -10 zoom steps.
            if (H > 0.0f) delta = ZoomStep * ((before - now) / H) * 200.0f;
            input = true;
        } else {
            const float wheel = Plat::Input::mouseScrollDelta().y;
            if (wheel != 0.0f) {
                delta = wheel > 0.0f ? -ZoomStep : ZoomStep;
                input = true;
            }
        }
        if (input) {
            if (delta != 0.0f && std::isfinite(delta)) {
                // Without the overshoot flag the target stops exactly at the end of the range,
                // rather than refusing the whole step.
                if (!EnableZoomOvershoot0 && ZoomFinal + delta < 0.0f) {
                    ZoomFinal = 0.0f;
                } else if (!EnableZoomOvershoot1 && ZoomFinal + delta > 1.0f) {
                    ZoomFinal = 1.0f;
                } else {
                    ZoomFinal += delta;
                }
            }
            zooming = true;
        }
    }

    // 2. Zoom easing.
    const float gap = std::fabs(ZoomFinal - Zoom);
    if (gap > ZoomStep * 1e-5f) {
        const float s = ZoomStep * ZoomSpeedMult;
        // Eases at up to ten scaled steps a second and slows once the gap is under one step. With
        // a gap of 0.02, a step of 0.02 and dt 0.02 the move is 0.004. Taking the smaller of gap
        // and move keeps a long frame from passing the target.
        const float move = std::pow(Plat::Mathf::Clamp01(gap / s), 0.8f) * s * dt * 10.0f;
        const float step = Plat::Mathf::Min(gap, move);
        Zoom += (ZoomFinal - Zoom > 0.0f ? 1.0f : -1.0f) * step;
        zoomChanged = true;
    } else if (ZoomFinal != Zoom) {
        Zoom = ZoomFinal;
        zoomChanged = true;
    }

    // 3. Overshoot.
    if (!OnZoomOvershoot.Empty() && (Zoom < 0.0f || Zoom > 1.0f)) OnZoomOvershoot();

    // 4. The button. A second finger cancels the drag: it is not a release,
    // so no fling follows and the rotation stays where the drag had it.
    const bool pressed = Plat::Input::GetMouseButton(0) || touches == 1;
    // On an ordinary release RotationPS is left alone, and that remaining velocity becomes the
    // fling.
    if (mouseIsDown && (!pressed || touches >= 2)) {
        mouseIsDown = false;
        if (touches >= 2 && drag) {
            RotationPS = {0.0f, 0.0f};
            RotationFinal = Rotation;
        }
        drag = false;
    } else if (!mouseIsDown && pressed && touches < 2) {
        // Set even for a press over the interface, so sliding from there onto the scene does not
        // count as a new press.
        mouseIsDown = true;
        if (!overUI && EventsEnabled) {
            pointerPosition = P;
            // Grabbing the view cancels what was left of an ease towards an older target.
            RotationFinal = Rotation;
            drag = true;
        }
    }

    bool dragging = false;
    // Roll is not relaxed on this path, because it belongs to the device's attitude. `dragging`
    // stays false, so no drag velocity is recorded.
    if (DeviceOrientationActive()) {
        // 5. The device turns the camera; a drag attempt is only reported.
        if (mouseIsDown && !overUI && EventsEnabled && (P - pointerPosition).magnitude() >= 1.0f)
            OnUserTriggerRotation();
    } else {
        // 6. Roll relaxes; a drag turns the target rotation.
        const float roll = std::fabs(RotationZ);
        if (roll > 0.1f) {
            // Above 5 degrees the roll falls at 50 degrees a second, 1 degree per frame at dt
            // 0.02, and slower below that. Limiting the step to `roll` keeps it from crossing
            // zero.
            const float step = std::pow(Plat::Mathf::Clamp01(roll / 5.0f), 0.8f) * dt * 10.0f * 5.0f;
            RotationZ -= (RotationZ > 0.0f ? 1.0f : -1.0f) * Plat::Mathf::Min(roll, step);
            rotationChanged = true;
        }
        if (drag) {
            const Plat::Vector2 d = P - pointerPosition;
            // Smaller movements leave pointerPosition where it is, so a slow drag adds up over
            // frames instead of being lost.
            if (d.magnitude() > 1.0f) {
                if (Plat::Camera* k = CameraFOVBasedRotation.get()) {
                    const Plat::Transform& kt = k->transform();
                    // Both pointer positions are taken into the camera's own space, so only the
                    // angle between the two rays counts, not where the camera faces.
                    const Plat::Vector3 a = kt.InverseTransformPoint(
                        k->ScreenToWorldPoint({pointerPosition.x, pointerPosition.y, 1.0f}));
                    const Plat::Vector3 b = kt.InverseTransformPoint(k->ScreenToWorldPoint({P.x, P.y, 1.0f}));
                    const Plat::Vector3 ea = Plat::Quaternion::LookRotation(a.normalized(), Plat::Vector3::up).eulerAngles();
                    const Plat::Vector3 eb = Plat::Quaternion::LookRotation(b.normalized(), Plat::Vector3::up).eulerAngles();
                    const Plat::Vector3 e = ea - eb;
                    // Euler angles wrap, so the difference must be normalised: 359 - 1 = 358 means
                    // -2 degrees.
                    RotationFinal.x += N180(e.y) * RotationDir.x * -2.0f;
                    RotationFinal.y -= N180(e.x) * RotationDir.y * 2.0f;
                } else {
                    // At the default speed of 0.2, 50 pixels to the right add 10 degrees of yaw.
                    RotationFinal.x += d.x * RotationDir.x * RotationSpeed.x;
                    RotationFinal.y -= d.y * RotationDir.y * RotationSpeed.y;
                }
                // Limits the target so that a drag cannot tip the view over a pole.
                RotationFinal.y = Plat::Mathf::Clamp(RotationFinal.y, -90.0f, 90.0f);
                RotationFinal.x = N180(RotationFinal.x);
                pointerPosition = P;
            }
            // Set even when the pointer rests, which keeps inertia from running while the button
            // is held.
            dragging = true;
        }
    }

    bool follow = true;
    if (!dragging) {
        // 7. Inertia, or rest.
        const float speed = RotationPS.magnitude();
        // Fully at rest, so the follow step is skipped. A target set without `immediate` differs
        // from Rotation and goes on to that step.
        if (Rotation.x == RotationFinal.x && Rotation.y == RotationFinal.y && speed == 0.0f) {
            mouseIsDownAndRotating = false;
            follow = false;
        } else if (speed > 0.0f) {
            if (speed > 0.01f) {
                // Braking is 1080 degrees per second squared above 150 degrees a second and
                // proportional to speed below it. At 300 with dt 0.02 the speed drops by 21.6 to
                // 278.4.
                const float v = Plat::Mathf::Max(0.0f, speed - dt * 1080.0f * Plat::Mathf::Clamp01(speed / 150.0f));
                RotationPS = RotationPS * (v / speed);
                Rotation += RotationPS * dt;
                Rotation.x = N180(Rotation.x);
            } else {
                RotationPS = {0.0f, 0.0f};
            }
            // The target moves along with the fling, so the follow step does not pull the view
            // back.
            RotationFinal = Rotation;
            rotationChanged = true;
        }
    }

    if (follow) {
        // 8. Follow the target rotation.
        Plat::Vector2 d = RotationFinal - Rotation;
        // Takes the shorter way round: from 170 to -170 is +20, not -340.
        d.x = N180(d.x);
        const float length = d.magnitude();
        if (length > 0.01f) {
            // Speed is 720 degrees a second from 45 degrees away and shrinks with the distance. At
            // 22.5 degrees and dt 0.0125 the step is 4.5.
            const float step = Plat::Mathf::Min(Plat::Mathf::Clamp01(length / 45.0f) * dt * 720.0f, length);
            const Plat::Vector2 applied = d * (step / length);
            Rotation += applied;
            Rotation.x = N180(Rotation.x);
            rotationChanged = true;
            if (dragging) {
                // Velocity comes from the eased movement, not the raw pointer. If the pointer is
                // held still before release, it shrinks with the remaining distance and little
                // fling is left. A zero dt keeps the old value.
                if (dt > 0.0f) RotationPS = applied / dt;
                if (!mouseIsDownAndRotating) {
                    mouseIsDownAndRotating = true;
                    OnUserTriggerRotation();
                }
            } else {
                mouseIsDownAndRotating = false;
            }
        } else {
            Rotation = RotationFinal;
            const bool wasRotating = mouseIsDownAndRotating;
            // A press that has not moved yet already counts as rotating, which is what carries the
            // drag into the next frame.
            mouseIsDownAndRotating = dragging;
            if (dragging && !wasRotating) OnUserTriggerRotation();
        }
    }

    // 9. Zoom gesture state.
    if (zooming != mouseIsZooming) {
        // The event is raised only on the change to zooming, so a pinch lasting many frames
        // reports once.
        mouseIsZooming = zooming;
        if (zooming) OnUserTriggerZoom();
    }

    // 10. Place the pivot.
    if (zoomChanged || rotationChanged) UpdateTransforms(zoomChanged, rotationChanged, true);
}

}  // namespace CaelixControl
