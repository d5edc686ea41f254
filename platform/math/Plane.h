#pragma once

#include "platform/math/Mathf.h"
#include "platform/math/Ray.h"
#include "platform/math/Vector3.h"

namespace Plat {

// An infinite plane: the points p with Dot(normal, p) + distance == 0.
// normal is unit length (normalised by the constructors; a zero normal
// stays zero and the plane is degenerate). The side the normal points to is
// the positive side.
struct Plane {
    Vector3 normal;
    float distance = 0.0f;

    constexpr Plane() = default;
    // Through inPoint with the given normal.
    Plane(const Vector3& inNormal, const Vector3& inPoint) { SetNormalAndPosition(inNormal, inPoint); }
    // With the given normal and distance from the origin.
    Plane(const Vector3& inNormal, float d) : normal(inNormal.normalized()), distance(d) {}
    // Through a, b and c; the normal is normalised Cross(b - a, c - a), so
    // a, b, c clockwise seen from the positive side (left-handed space).
    Plane(const Vector3& a, const Vector3& b, const Vector3& c) { Set3Points(a, b, c); }

    void SetNormalAndPosition(const Vector3& inNormal, const Vector3& inPoint)
    {
        normal = inNormal.normalized();
        distance = -Vector3::Dot(normal, inPoint);
    }
    void Set3Points(const Vector3& a, const Vector3& b, const Vector3& c)
    {
        normal = Vector3::Cross(b - a, c - a).normalized();
        distance = -Vector3::Dot(normal, a);
    }

    // The same plane facing the other way.
    Plane flipped() const
    {
        Plane p;
        p.normal = -normal;
        p.distance = -distance;
        return p;
    }
    void Flip()
    {
        normal = -normal;
        distance = -distance;
    }

    // Signed distance: positive on the side the normal points to.
    float GetDistanceToPoint(const Vector3& point) const { return Vector3::Dot(normal, point) + distance; }
    // True when point is strictly on the positive side.
    bool GetSide(const Vector3& point) const { return GetDistanceToPoint(point) > 0.0f; }
    // True when both points are on the positive side, or both are not.
    bool SameSide(const Vector3& inPt0, const Vector3& inPt1) const
    {
        float d0 = GetDistanceToPoint(inPt0);
        float d1 = GetDistanceToPoint(inPt1);
        return (d0 > 0.0f && d1 > 0.0f) || (d0 <= 0.0f && d1 <= 0.0f);
    }
    Vector3 ClosestPointOnPlane(const Vector3& point) const { return point - normal * GetDistanceToPoint(point); }

    // Distance along the ray to the plane in enter. A ray parallel to the
    // plane gives false and enter 0; a plane behind the origin gives false
    // and a negative enter.
    bool Raycast(const Ray& ray, float& enter) const
    {
        float vdot = Vector3::Dot(ray.direction(), normal);
        float ndot = -Vector3::Dot(ray.origin(), normal) - distance;
        if (Mathf::Approximately(vdot, 0.0f)) {
            enter = 0.0f;
            return false;
        }
        enter = ndot / vdot;
        return enter > 0.0f;
    }
};

}  // namespace Plat
