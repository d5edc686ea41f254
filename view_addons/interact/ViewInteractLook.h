#pragma once
// Caelix::ViewAddons::ViewInteractLook: the look mode. The camera stays where
// it is and turns: a drag turns it with inertia (1 degree per degree of
// pointer movement, up to 1440 degrees per second), the wheel or a pinch
// changes the field of view between fovMin and fovMax degrees, the roll
// settles back to level, and a look-at turns it towards an object with the
// shared eased tween. While the device orientation steers, the device's
// rotation replaces pointer turning and look-ats.
//
// A look rotation is (yaw, pitch, roll) in degrees, see QuaternionToXYZRotation.
// Main thread only; runs in the view's start event.

#include "engine/ElementTargetIncludingConstellation.h"
#include "engine/View.h"
#include "engine/base/MSpace.h"
#include "platform/core/Event.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "ui/base/EaseOne.h"
#include "view_addons/interact/ViewInteract.h"

#include <cmath>
#include <functional>

namespace Caelix::ViewAddons {

class DeviceOrientationSteering;

class ViewInteractLook : public ViewInteract, public View::LookAtInteract {
public:
    // The look-at control shared by the look and orbit modes. A sphere is a
    // pair of degrees (sphere angle, elevation); for this base it is the
    // direction the camera looks along.
    class LookAtControl {
    public:
        enum class TargetType : int { Element = 0, Rotation = 1 };

        virtual ~LookAtControl() = default;

        bool keepLook = false;
        bool playing = false;
        Element::TargetIncludingConstellation target;
        MSpace targetViewPosition;
        TargetType targetType = TargetType::Element;
        Plat::Vector2 targetSphere;
        EaseOne::EaseLerp ease;
        Plat::Vector2 sphereFrom;
        Plat::Vector2 sphereNew;
        ViewInteract* interact = nullptr;

        View* view() const;

        // ---- Virtual operations, in slot order ---------------------------
        virtual void Frame();
        virtual Plat::Vector2 FindSphere(View& view);
        virtual Plat::Vector2 FindSphere(View& view, const Element::TargetIncludingConstellation& target);
        virtual void ApplySphere(View& view, const Plat::Vector2& sphere);

        // Element start and rotation start.
        void Start(ViewInteract* owner, const Element::TargetIncludingConstellation& lookTarget, bool keep, bool tween);
        void Start(ViewInteract* owner, const Plat::Vector2& sphere, bool tween);
        // The tween towards a sphere.
        void Start(const Plat::Vector2& sphere);
        float GetTweenPercent() const { return ease.percent; }
        void Stop() { keepLook = playing = false; }
    };

    enum class CameraDeviceOrientationRotationType : int {
        None = 0,
        OverrideLookRotations = 1,
        AppendLookRotations = 2,
        AppendLookRotationXOverrideYZ = 3,
    };

    ViewInteractLook();
    ~ViewInteractLook() override;

    // ---- Fields, in declaration order ------------------------------------
    float fovMin = 10.0f;
    float fovMax = 70.0f;
    float zoomStep = 1.2f;
    float zoomSpeed = 10.0f;
    float fovAddMaxPS = 1000.0f;
    float fovAddMaxPSOverride = -1.0f;
    float fovRemain = 0.0f;
    float rotationSpeed = 1.0f;
    Plat::Vector2 rotationPS;
    Plat::Vector2 rotationRemain;
    bool downAndRotating = false;
    LookAtControl lookAt;
    bool enablePointerEvents = true;
    bool enablePointerEventsZoom = true;
    // The device-orientation input component (implements
    // DeviceOrientationSteering), set in the scene; may be missing.
    Plat::Ref<Plat::Behaviour> cameraDeviceOrientation;
    Plat::Event<> cameraDeviceOrientationDisablePopup;
    bool cameraDeviceOrientationPointerDownChecking = false;
    Plat::Vector2 cameraDeviceOrientationPointerDown;
    CameraDeviceOrientationRotationType cameraDeviceOrientationRotationType = CameraDeviceOrientationRotationType::None;

    // ---- Mode operations -----------------------------------------------------
    void Init(View& view) override;
    void Unregister() override;
    void Reset() override;
    void UpdateViewPosition() override;
    std::string_view FullTypeName() const override { return "Caelix.ViewAddons.ViewInteractLook"; }

    void Stop();
    void SetManualZoomFOVFinal(float fov, float fovAddMaxPS = -1.0f);
    void SetManualFOVRemain(float remain, float maxPSOverride = std::nanf(""));
    float GetFOVRemain() const { return fovRemain; }
    void LookAtReset();
    void LookAt(const Element::TargetIncludingConstellation& target, bool keepLook, bool tween) override;
    void LookAtAddRotation(const Plat::Vector2& angles, bool tween);
    void LookAtAddRotation(const Plat::Quaternion& rotation, bool tween);
    bool IsLookAtPlaying() const { return lookAt.playing; }
    bool IsLookAtKeepLook() const { return lookAt.keepLook; }
    bool IsLookAtActive() const override;

    // The steering interface of cameraDeviceOrientation, or null.
    DeviceOrientationSteering* steering() const;

    // (ey, -ex, ez) of the rotation's Euler angles, each wrapped into [-180, 180).
    static Plat::Vector3 QuaternionToXYZRotation(const Plat::Quaternion& rotation);
    // The rotation with Euler angles (-look.y, look.x, look.z).
    static Plat::Quaternion XYZRotationToQuaternion(const Plat::Vector3& look);
    // Turns the target's rotation by `turn` (degrees: x turns the yaw the other
    // way, y adds to the pitch, held within +-89.9) and eases its roll back to
    // level (by 8 x the roll per second, at most 90 degrees per second; a roll
    // under 0.01 degree reads as level). Nothing when there is nothing to do.
    static void ApplyTurnLevellingRoll(View::Target& target, const Plat::Vector2& turn, float dt);

    static void Describe(Plat::FieldList& fields);

protected:
    void OnDestroy() override;
};

}  // namespace Caelix::ViewAddons
