/*
 * Turns the orbit camera until a target point or object comes into a wanted angle as seen past the
 * ground centre. Setting a target or enabling works out the goal rotation and starts a tween,
 * which only advances T_Find_Percent and marks an update as pending. CheckUpdate does the actual
 * turning: it recomputes the goal when ground or target moved, blends from the start rotation and
 * writes to the orbit camera. An OnOrbit event from elsewhere clears the target and disables the
 * component.
 */
#include "control/scene/CameraOrbitMotionFinder.h"

#include <cmath>

#include "control/scene/CameraControl.h"
#include "control/scene/CameraOrbitMotion.h"
#include "engine/base/Deg.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Mathf.h"

namespace CaelixControl {

namespace {



bool SameVector(const Plat::Vector3& a, const Plat::Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

}  // namespace

// Time grows steeply for small turns and flattens for large ones: 90 degrees takes 0.875 s and 180
// takes 1 s, while 10 degrees would give 0.16 and is raised to 0.2.
float CameraOrbitMotionFinder::TurnSeconds(float degrees)
{
    const float k = 1.0f - degrees / 180.0f;
    return Plat::Mathf::Max(0.2f, 1.0f - k * k * k);
}

Plat::Vector3 CameraOrbitMotionFinder::normalize180(const Plat::Vector3& angles)
{
    return {Deg::normalize180(angles.x), Deg::normalize180(angles.y), Deg::normalize180(angles.z)};
}

// Result is {yaw, pitch}, the order of CameraOrbitMotion::Rotation; roll is dropped. Yaw 30 with
// pitch 100 becomes pitch 80 with yaw 210, wrapped to -150.
Plat::Vector2 CameraOrbitMotionFinder::Quaternion2OrbitMotionRotation(const Plat::Quaternion& q)
{
    const Plat::Vector3 e = q.eulerAngles();
    float yaw = Deg::normalize180(e.y);
    float pitch = Deg::normalize180(e.x);
    if (pitch > 90.0f || pitch < -90.0f) {
        pitch = pitch > 90.0f ? 180.0f - pitch : -180.0f - pitch;
        yaw += 180.0f;
        if (yaw > 180.0f) yaw -= 360.0f;
    }
    return {yaw, pitch};
}

// Fills only what is unset, so references assigned from outside stay. CheckUpdate calls it again,
// which picks up an orbit camera or parent that arrives later.
void CameraOrbitMotionFinder::FillMissing()
{
    if (!OrbitMotion) OrbitMotion = GetComponent<CameraOrbitMotion>();
    if (!ground) {
        if (Plat::Transform* parent = transform().parent()) ground = parent;
    }
}

void CameraOrbitMotionFinder::Awake() { FillMissing(); }

Plat::Vector3 CameraOrbitMotionFinder::GroundCentre() const
{
    if (groundPosition) return *groundPosition;
    if (const Plat::Transform* g = ground.get()) return g->position();
    return Plat::Vector3::zero;
}

void CameraOrbitMotionFinder::Subscribe()
{
    if (CameraOrbitMotion* orbit = OrbitMotion.get()) {
        // Removing first keeps a single registration, since SetTarget runs OnEnable again on an
        // enabled component.
        orbit->OnOrbit -= {this, &CameraOrbitMotionFinder::DisableOnOrbitMotion};
        orbit->OnOrbit += {this, &CameraOrbitMotionFinder::DisableOnOrbitMotion};
    }
}

void CameraOrbitMotionFinder::Unsubscribe()
{
    if (CameraOrbitMotion* orbit = OrbitMotion.get()) orbit->OnOrbit -= {this, &CameraOrbitMotionFinder::DisableOnOrbitMotion};
}

void CameraOrbitMotionFinder::OnEnable()
{
    FillMissing();
    Subscribe();
    if (T_Find_Percent == 0.0f) FindTweenStart();
}

void CameraOrbitMotionFinder::OnDisable()
{
    Clear();
    Unsubscribe();
}

void CameraOrbitMotionFinder::SetTarget(const Plat::Vector3& point)
{
    // Setting the same point again lets a running turn go on instead of restarting it.
    if (SameVector(point, FindTarget) && !FindObject) return;
    // Must come before the assignment, because Clear wipes the target. It also sets the percentage
    // to 0, which is what makes OnEnable start a new tween. While disabled, the target is just
    // stored until enabling.
    Clear();
    FindTarget = point;
    if (isActiveAndEnabled()) OnEnable();
}

void CameraOrbitMotionFinder::SetTarget(Plat::Transform& object)
{
    if (FindObject.get() == &object) return;
    Clear();
    FindObject = &object;
    FindTarget = object.position();
    if (isActiveAndEnabled()) OnEnable();
}

void CameraOrbitMotionFinder::Clear()
{
    T_Find.Kill(false);
    T_Find = {};
    T_Find_Percent = 0.0f;
    FindTarget = Plat::Vector3::zero;
    FindObject = nullptr;
}

void CameraOrbitMotionFinder::DisableOnOrbitMotion()
{
    Clear();
    enabled(false);
}

void CameraOrbitMotionFinder::UpdateOrbitMotionRotations()
{
    CameraOrbitMotion* orbit = OrbitMotion.get();
    if (orbit == nullptr) return;
    RotationActual = orbit->Rotation;
    // Rotation holds yaw in x and pitch in y, so the two swap places for Euler.
    QRotationActual = Plat::Quaternion::Euler(RotationActual.y, RotationActual.x, 0.0f);
    QRotationFinal = QRotationActual;
    // Staying put is the fallback: the early returns below leave the goal equal to the current
    // rotation.
    RotationFinal = RotationActual;

    const Plat::Vector3 g = GroundCentre();
    // A target at the centre has no direction to look along.
    if (SameVector(FindTarget, g)) return;
    const Plat::Quaternion groundRotation = ground ? ground->rotation() : Plat::Quaternion::identity;
    const Plat::Quaternion look = Plat::Quaternion::LookRotation((FindTarget - g).normalized(), Plat::Vector3::up);
    // Brings the world direction into the ground's frame; roll is dropped on the next line.
    const Plat::Vector3 e = (Plat::Quaternion::Inverse(groundRotation) * look).eulerAngles();
    QRotationDirect = Plat::Quaternion::Euler(e.x, e.y, 0.0f);

    if (rotationType == RotationType::Direct) {
        QRotationFinal = QRotationDirect;
    } else {
        const float h = fov / 2.0f;
        const float R = groundSphereColliderRadius;
        // Stays 0 unless there is a sphere and the offset lies outside it.
        float lower = 0.0f;
        if (R > 0.0f && groundSphereColliderOffset > R)
            lower = h * CameraControl::CameraSphereSizePer(fov, groundSphereColliderOffset, R);
        const float d = Plat::Vector3::Distance(g, FindTarget);
        const float offset = observerOffset;
        float L = lower;
        float U = h;
        if (offset > 0.0f) {
            // Converts an angle seen by an observer `offset` behind the centre into the turn at
            // the centre, by the sine rule. With offset 10, d 10 and angle 30 it gives 180 - 60 -
            // 60 = 60. If the target is too near to appear at that angle, the widest possible one
            // is used: offset 10 and d 5 give 120.
            auto bound = [&](float angle) {
                if (offset * Deg::sin(angle) > d) return 180.0f - (90.0f - Deg::asin(d / offset));
                return 180.0f - (90.0f - angle) - Deg::acos(offset * Deg::sin(angle) / d);
            };
            L = bound(lower);
            U = bound(h);
        }
        // Aims for the middle of the range: with L 10 and U 30 the band is 14..26.
        const float t1 = L + 0.2f * (U - L);
        const float t2 = L + 0.8f * (U - L);
        const float a = Plat::Quaternion::Angle(QRotationActual, QRotationDirect);
        float wanted = 0.0f;
        if (a < t1) {
            wanted = t1;
        } else if (a > t2) {
            wanted = t2;
        } else {
            return;  // already within the band: the camera stays
        }
        // This is the turn from the direct view to the current one, so its axis shows on which
        // side the camera now stands. Turning the direct view by `wanted` about it keeps that
        // side: from 40 degrees off, with a band ending at 26, the camera moves 14.
        const Plat::Quaternion r =
            Plat::Quaternion::Inverse(QRotationDirect * Plat::Quaternion::Inverse(QRotationActual));
        float angle = 0.0f;
        Plat::Vector3 axis;
        r.ToAngleAxis(angle, axis);
        // An angle above 180 is a turn the other way about the axis, so the sign flips.
        const float sign = Deg::normalize180(angle) < 0.0f ? -1.0f : 1.0f;
        if (std::isfinite(wanted)) QRotationFinal = Plat::Quaternion::AngleAxis(sign * wanted, axis) * QRotationDirect;
    }
    RotationFinal = Quaternion2OrbitMotionRotation(QRotationFinal);
}

void CameraOrbitMotionFinder::FindTweenStart()
{
    UpdateOrbitMotionRotations();
    T_Find_Percent = 0.0f;
    T_Find_RotationOnStart = RotationActual;
    // Nothing to turn, so the search counts as finished and no tween is made.
    if (RotationActual.x == RotationFinal.x && RotationActual.y == RotationFinal.y) {
        T_Find_Percent = 1.0f;
        return;
    }
    const float seconds = TurnSeconds(Plat::Quaternion::Angle(QRotationActual, QRotationFinal));
    T_Find.Kill(false);
    // The callback does not touch the camera; CheckUpdate applies the newest value.
    T_Find = Plat::Tween::Value(*this, T_Find_Percent, 1.0f, seconds, [this](float v) {
        T_Find_Percent = v;
        updatePending = true;
    });
    T_Find.SetEase(Plat::Ease::OutSine);
}

void CameraOrbitMotionFinder::CheckUpdate()
{
    FillMissing();
    CameraOrbitMotion* orbit = OrbitMotion.get();
    if (orbit == nullptr) return;
    if (Plat::Transform* object = FindObject.get()) FindTarget = object->position();

    const Plat::Matrix4x4 groundMatrix = ground ? ground->localToWorldMatrix() : Plat::Matrix4x4::identity;
    // The optionals are dereferenced only after the has_value comparison found them alike, so
    // last_groundPosition holds a value whenever groundPosition does.
    const bool groundMoved = Plat::Matrix4x4::ColumnsDiffer(groundMatrix, last_groundMatrix, CameraControl::kMatrixChangeSquared) ||
                             groundPosition.has_value() != last_groundPosition.has_value() ||
                             (groundPosition && !SameVector(*groundPosition, *last_groundPosition));
    if (groundMoved || !SameVector(FindTarget, last_targetPosition)) {
        last_groundMatrix = groundMatrix;
        last_groundPosition = groundPosition;
        last_targetPosition = FindTarget;
        // Start rotation and percentage are kept, so a running turn bends towards the moved goal,
        // and a finished one follows it directly.
        UpdateOrbitMotionRotations();
        updatePending = true;
    } else if (!updatePending) {
        return;
    }

    Plat::Vector2 rotation;
    if (T_Find_Percent == 0.0f) {
        rotation = T_Find_RotationOnStart;
    } else if (T_Find_Percent == 1.0f) {
        rotation = RotationFinal;
    } else {
        const float t = T_Find_Percent;
        // DeltaAngle takes the short way: from 170 to -170 the halfway yaw is 180, not 0.
        rotation.x = T_Find_RotationOnStart.x + Plat::Mathf::DeltaAngle(T_Find_RotationOnStart.x, RotationFinal.x) * t;
        rotation.y = T_Find_RotationOnStart.y + Plat::Mathf::DeltaAngle(T_Find_RotationOnStart.y, RotationFinal.y) * t;
    }

    // SendUpdates raises OnOrbit, and while subscribed this component would take its own turn for
    // a user's and disable itself. SetRotation raises no events, so the other listeners need that
    // call.
    Unsubscribe();
    orbit->SetRotation(rotation.x, rotation.y, 0.0f, true);
    orbit->SendUpdates(false, true);
    // A listener may have disabled the component during the event, in which case it must stay
    // unsubscribed.
    if (isActiveAndEnabled()) Subscribe();
    updatePending = false;
}

}  // namespace CaelixControl
