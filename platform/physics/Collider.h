#pragma once
// Plat::Collider: base of the shapes the physics queries see. A collider is
// part of the queries exactly while it is active and enabled; its layer is
// its scene object's layer. Triggers are skipped by moving characters and,
// unless asked, by ray casts.

#include "platform/core/Behaviour.h"
#include "platform/math/Ray.h"
#include "platform/math/Vector3.h"

namespace Plat {

struct RaycastHit;

class Collider : public Behaviour {
public:
    bool isTrigger = false;

    int layer() const;

    // The nearest hit of the ray within maxDistance (world units); false when
    // none. The ray's direction is a unit vector or zero (never hits).
    virtual bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const = 0;

    // Pushes a sphere (world centre and radius) out of the shape: true when
    // they overlap, with `push` the shortest move of the sphere that ends the
    // overlap and `normal` the shape's surface normal there.
    virtual bool ResolveSphere(const Vector3& center, float radius, Vector3& push, Vector3& normal) const = 0;

protected:
    Collider() = default;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Plat
