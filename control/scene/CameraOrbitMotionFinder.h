#pragma once
// CaelixControl::CameraOrbitMotionFinder: turns an orbit camera toward a
// target (a point or an object) as seen from an observer on a ground frame,
// either straight at it (Direct) or by the smallest turn that brings it into
// a comfortable band of the view above the ground's horizon
// (NearestAvailable). The turn is a tween of max(0.2, 1 - (1 - A/180)^3)
// seconds for a turn of A degrees, eased out; afterwards the finder keeps
// facing the target while it or the ground moves. Any rotation of the orbit
// camera that the finder did not cause (a drag, a fling) ends the find.
//
// A view finds an object by filling the inputs, stopping the orbit camera
// (Stop(false)) and enabling the finder. Main thread only.

#include <optional>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/tween/Tween.h"

namespace CaelixControl {

class CameraOrbitMotion;

class CameraOrbitMotionFinder : public Plat::Behaviour {
public:
    enum class RotationType : int { Direct = 0, NearestAvailable = 1 };

    CameraOrbitMotionFinder() = default;
    ~CameraOrbitMotionFinder() override = default;

    RotationType rotationType = RotationType::Direct;
    // Held for the scene; nothing reads it.
    bool enableTween = true;
    Plat::Ref<CameraOrbitMotion> OrbitMotion;
    Plat::Vector3 FindTarget{0.0f, 0.0f, 0.0f};
    Plat::Ref<Plat::Transform> FindObject;
    // The observer's distance from the ground centre (0: at the centre).
    float observerOffset = 0.0f;
    // The sphere that blocks the view below (0: none) and the camera's
    // distance from its centre.
    float groundSphereColliderRadius = 0.0f;
    float groundSphereColliderOffset = 0.0f;
    // The observer's frame: its position is the ground centre (unless
    // groundPosition is set) and its rotation the frame of the orbit angles.
    Plat::Ref<Plat::Transform> ground;
    std::optional<Plat::Vector3> groundPosition;
    // The field of view of the nearest-available band.
    float fov = 60.0f;
    bool updatePending = false;
    Plat::Matrix4x4 last_groundMatrix = Plat::Matrix4x4::zero;
    std::optional<Plat::Vector3> last_groundPosition;
    Plat::Vector3 last_targetPosition{0.0f, 0.0f, 0.0f};
    Plat::Quaternion QRotationActual = Plat::Quaternion::identity;
    Plat::Quaternion QRotationDirect = Plat::Quaternion::identity;
    Plat::Quaternion QRotationFinal = Plat::Quaternion::identity;
    Plat::Vector2 RotationActual{0.0f, 0.0f};
    Plat::Vector2 RotationFinal{0.0f, 0.0f};
    Plat::TweenHandle T_Find;
    float T_Find_Percent = 0.0f;
    Plat::Vector2 T_Find_RotationOnStart{0.0f, 0.0f};

    void SetTarget(const Plat::Vector3& point);
    void SetTarget(Plat::Transform& object);
    void Clear();
    void CheckUpdate();
    void UpdateOrbitMotionRotations();
    void FindTweenStart();
    void DisableOnOrbitMotion();
    // Orbit yaw (x) and pitch (y) of a rotation, pitch within -90..90.
    static Plat::Vector2 Quaternion2OrbitMotionRotation(const Plat::Quaternion& q);
    static Plat::Vector3 normalize180(const Plat::Vector3& angles);
    // The tween time of a turn of `degrees`.
    static float TurnSeconds(float degrees);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override { CheckUpdate(); }

private:
    void FillMissing();
    Plat::Vector3 GroundCentre() const;
    void Subscribe();
    void Unsubscribe();
};

}  // namespace CaelixControl
