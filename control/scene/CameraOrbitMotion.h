#pragma once
// CaelixControl::CameraOrbitMotion: the orbit camera of the Control views.
// Pointer drags, touches and the wheel become an orbit rotation (yaw `x`
// about the world up axis, pitch `y` within -90..90, and a roll that relaxes
// to 0) and a zoom number (0 at the view's near end, 1 at its far end; values
// outside are the overshoot), followed with easing, fling inertia and change
// events. It sits on a pivot object whose local rotation it sets; the views
// read Rotation and Zoom and map the zoom onto a logarithmic distance range
// (CalculateDistanceFromZoom), one wheel step multiplying the distance by
// e^0.35 in every view.
//
// A press that lands on the interface starts no drag; a drag started on the
// scene goes on over the interface. Two or more touches pinch-zoom and end a
// drag (they do not count as a release: no fling follows from the second
// finger's arrival, the rotation stops where the drag had it). While a
// CameraDeviceOrientation on the same object is active the user does not
// rotate. Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/gfx/Camera.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace CaelixControl {

class CameraOrbitMotion : public Plat::Behaviour {
public:
    using OnZoomOvershootDelegate = Plat::Event<>;
    using EventHandler = Plat::Event<>;

    CameraOrbitMotion();
    ~CameraOrbitMotion() override = default;

    Plat::Vector2 Rotation{0.0f, 0.0f};
    float RotationZ = 0.0f;
    Plat::Vector2 RotationFinal{0.0f, 0.0f};
    // Fling velocity, degrees per second.
    Plat::Vector2 RotationPS{0.0f, 0.0f};
    // Degrees per pixel of drag.
    Plat::Vector2 RotationSpeed{0.2f, 0.2f};
    Plat::Vector2 RotationDir{1.0f, 1.0f};
    float Zoom = 0.0f;
    float ZoomRangeMin = 0.0f;
    float ZoomRangeMax = 1.0f;
    float ZoomStep = 0.02f;
    float ZoomSpeedMult = 1.0f;
    OnZoomOvershootDelegate OnZoomOvershoot;
    bool EnableZoomOvershoot0 = false;
    bool EnableZoomOvershoot1 = false;
    float ZoomFinal = 0.0f;
    bool EventsEnabled = true;
    // Held for the scene; nothing reads it.
    bool ZoomOnWheel = true;
    Plat::Vector3 Center{0.0f, 0.0f, 0.0f};
    bool mouseIsDown = false;
    bool mouseIsDownAndRotating = false;
    bool mouseIsZooming = false;
    Plat::Vector2 pointerPosition{0.0f, 0.0f};
    // When set, a drag turns by the angle the pointer sweeps in its view.
    Plat::Ref<Plat::Camera> CameraFOVBasedRotation;
    EventHandler OnOrbitAndZoom;
    EventHandler OnOrbit;
    EventHandler OnZoom;
    EventHandler OnUserTriggerZoom;
    EventHandler OnUserTriggerRotation;

    void SetRotation(float yaw, float pitch, float roll, bool immediate);
    void SetRotation(const Plat::Quaternion& rotation, bool immediate);
    void SetRotation(const Plat::Vector2& rotation) { SetRotation(rotation.x, rotation.y, 0.0f, true); }
    void SetLookRotation(const Plat::Quaternion& rotation, bool immediate);
    void SetZoom(float zoom, bool immediate);
    void SetCenter(const Plat::Vector3& center);
    // complete: jump to the targets; else freeze where it is.
    void Stop(bool complete);
    void UpdateTransforms(bool zoom, bool rotation, bool sendUpdates);
    void SendUpdates(bool zoom, bool rotation);
    void UpdateZoomStepFromDistanceRange(float d0, float d1, float speed);

    // The zoom step that makes one wheel step multiply the distance by
    // e^speed over the range d0 (zoom 0) .. d1 (zoom 1).
    static float CalculateZoomStepFromDistanceRange(float d0, float d1, float speed);
    static float CalculateDistanceFromZoom(float d0, float d1, float zoom);
    static float CalculateZoomFromDistance(float d0, float d1, float d);
    // Pitch into -90..90 (turning yaw and roll by 180 when mirrored), then
    // roll (unless exactly 0) and yaw into -180..180.
    static void NormalizeOrbitRotation(float& yaw, float& pitch, float& roll);
    static void QuaternionToRotation(const Plat::Quaternion& q, float& yaw, float& pitch, float& roll);
    static Plat::Quaternion RotationToQuaternion(float yaw, float pitch, float roll);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    static Plat::Vector2 PointerPosition();
    bool DeviceOrientationActive() const;
};

}  // namespace CaelixControl
