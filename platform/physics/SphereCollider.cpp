// Plat::SphereCollider: ray and overlap tests of a sphere.

#include "platform/physics/SphereCollider.h"

#include "platform/core/FieldList.h"
#include "platform/core/Transform.h"
#include "platform/physics/Physics.h"

#include <algorithm>
#include <cmath>

namespace Plat {

// Places a local sphere in the world and tests it against rays and other spheres. Raycast and
// ResolveSphere recompute the world centre and radius on each call, so they follow the transform
// without any cached state. RaySphere is static and works on plain world values, which lets
// CharacterController use it for the ends of its capsule.
Vector3 SphereCollider::worldCenter() const { return transform().TransformPoint(center); }

float SphereCollider::worldRadius() const
{
    const Vector3 s = transform().lossyScale();
    // A scale of (1, -3, 2) and radius 0.5 give 1.5; the shape stays a sphere under uneven scale.
    return radius * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
}

bool SphereCollider::RaySphere(const Ray& ray, const Vector3& c, float r, float maxDistance, RaycastHit& hit)
{
    if (!(r > 0.0f)) return false;
    const Vector3 oc = ray.origin() - c;
    const float b = Vector3::Dot(oc, ray.direction());
    const float cc = oc.sqrMagnitude() - r * r;
    if (cc > 0.0f && b > 0.0f) return false;  // outside and pointing away
    // With a unit direction the quadratic's leading factor is 1. An origin 5 from the centre,
    // aimed at it with r = 1, gives b = -5, cc = 24, disc = 1 and t = 4.
    const float disc = b * b - cc;
    if (disc < 0.0f) return false;
    float t = -b - std::sqrt(disc);
    if (t < 0.0f) t = 0.0f;  // the origin lies inside: hit at once
    if (!(t <= maxDistance)) return false;
    hit.distance = t;
    hit.point = ray.GetPoint(t);
    const Vector3 n = hit.point - c;
    hit.normal = n.sqrMagnitude() > 0.0f ? n.normalized() : -ray.direction();
    return true;
}

bool SphereCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const
{
    return RaySphere(ray, worldCenter(), worldRadius(), maxDistance, hit);
}

bool SphereCollider::ResolveSphere(const Vector3& c, float r, Vector3& push, Vector3& normal) const
{
    const Vector3 own = worldCenter();
    const float R = worldRadius();
    const Vector3 d = c - own;
    const float dist = d.magnitude();
    const float reach = R + r;
    if (!(dist < reach)) return false;
    // Coinciding centres give no direction, so up is chosen and the push is the full reach.
    normal = dist > 0.0f ? d / dist : Vector3::up;
    push = normal * (reach - dist);
    return true;
}

void SphereCollider::Describe(FieldList& f)
{
    f.Add("isTrigger", &SphereCollider::isTrigger);
    f.Add("center", &SphereCollider::center);
    f.Add("radius", &SphereCollider::radius);
}

}  // namespace Plat
