#pragma once
// Plat::Physics: the scene's collision queries. Colliders (sphere, height
// field, character capsule) register themselves while active and enabled and
// are read where their transforms stand at the moment of the query, so there
// is nothing to step or sync (SyncTransforms is kept for callers that expect
// it and does nothing).
//
// Layers are the scene objects' layers 0-31. A ray cast takes a mask of
// layers; the layer collision matrix says which layers a moving character
// collides with (all pairs collide until told otherwise). Distances are in
// world units; a NaN or negative maximum distance finds nothing; an infinite
// one is unlimited. Main thread only; nothing allocates per query.

#include "platform/math/Ray.h"
#include "platform/math/Vector3.h"

#include <cstdint>
#include <limits>
#include <vector>

namespace Plat {

class Collider;

enum class QueryTriggerInteraction : int { UseGlobal = 0, Ignore = 1, Collide = 2 };

struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;
    Collider* collider = nullptr;
};

class Physics {
public:
    static constexpr int kLayerCount = 32;
    static constexpr std::uint32_t AllLayers = 0xffffffffu;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // Whether ray casts with UseGlobal hit trigger colliders (true at start).
    static bool& queriesHitTriggers();

    // The nearest hit of the ray among colliders on the mask's layers; false
    // when nothing is hit (hit unchanged) or the ray has no direction.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity,
                        std::uint32_t layerMask = AllLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance = Infinity,
                        std::uint32_t layerMask = AllLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal)
    {
        return Raycast(Ray(origin, direction), hit, maxDistance, layerMask, triggers);
    }

    // The layer collision matrix (symmetric). Layers outside 0-31 are ignored
    // by the setter and never collide by the getter.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    // Every pair collides again.
    static void ResetCollisionMatrix();
    // The layers that collide with `layer`, as a mask (0 for a bad layer).
    static std::uint32_t GetLayerCollisionMask(int layer);

    static void SyncTransforms() {}

    // The active and enabled colliders, in the order they became so.
    static const std::vector<Collider*>& colliders();

private:
    friend class Collider;
    static void Add(Collider* collider);
    static void Remove(Collider* collider);
};

}  // namespace Plat
