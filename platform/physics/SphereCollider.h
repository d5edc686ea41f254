#pragma once
// Plat::SphereCollider: a sphere at `center` (local to the transform) of
// `radius` in local units; the world radius uses the largest absolute axis of
// the transform's world scale.

#include "platform/physics/Collider.h"

namespace Plat {

class FieldList;

class SphereCollider : public Collider {
public:
    Vector3 center;
    float radius = 0.5f;

    Vector3 worldCenter() const;
    float worldRadius() const;

    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
    bool ResolveSphere(const Vector3& center, float radius, Vector3& push, Vector3& normal) const override;

    // The nearest hit of a ray on a sphere (world units); false when none.
    static bool RaySphere(const Ray& ray, const Vector3& sphereCenter, float sphereRadius, float maxDistance,
                          RaycastHit& hit);

    static void Describe(FieldList& fields);
};

}  // namespace Plat
