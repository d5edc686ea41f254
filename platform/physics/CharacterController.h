#pragma once
// Plat::CharacterController: an upright capsule moved with collisions.
// The capsule stands along the world up axis; its centre is the transform's
// position + `center` (world units, scale ignored); `height` is the whole
// length (at least twice the radius), `radius` its radius. Move slides the
// capsule by a motion and pushes it out of every active, enabled, non-trigger
// collider on a layer that collides with its own (Physics layer matrix).
// Ground steeper than `slopeLimit` degrees blocks like a wall; flatter ground
// lifts the capsule straight up, so standing on a slope does not slide.
//
// As a collider it answers ray casts on its capsule (so callers that cast
// from inside it disable it first). NaN or infinite motions are ignored.

#include "platform/physics/Collider.h"

namespace Plat {

class FieldList;

enum CollisionFlags : int { CollisionNone = 0, CollisionSides = 1, CollisionAbove = 2, CollisionBelow = 4 };

class CharacterController : public Collider {
public:
    Vector3 center;
    float height = 2.0f;
    float radius = 0.5f;
    float slopeLimit = 45.0f;

    // Flags of the last Move.
    int collisionFlags = CollisionNone;
    bool isGrounded() const { return (collisionFlags & CollisionBelow) != 0; }

    // Moves by `motion` (world units) with collisions; returns the flags.
    int Move(const Vector3& motion);

    // The centres of the capsule's two end spheres (world).
    void Segment(Vector3& bottom, Vector3& top) const;

    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
    bool ResolveSphere(const Vector3& center, float radius, Vector3& push, Vector3& normal) const override;

    static void Describe(FieldList& fields);

private:
    int Resolve(Vector3& position);
};

}  // namespace Plat
