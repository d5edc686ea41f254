// Plat::Physics: collider list, ray casts and the layer collision matrix.

#include "platform/physics/Physics.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Plat {

namespace {

// Keeps two pieces of shared state, the list of enabled colliders and the layer matrix, and runs
// ray casts over the list. Colliders enter and leave through OnEnable and OnDisable; the list
// holds plain pointers it does not own, so a collider must be removed before it is destroyed.
// Raycast filters by trigger and layer mask and leaves the geometry to each shape. The matrix does
// not affect ray casts; CharacterController reads it while moving.
std::vector<Collider*>& List()
{
    static std::vector<Collider*> list;
    return list;
}

// ignored[a] has bit b set when layers a and b do not collide.
std::array<std::uint32_t, Physics::kLayerCount>& Ignored()
{
    // Zero bits mean that every pair of layers collides at the start.
    static std::array<std::uint32_t, Physics::kLayerCount> bits{};
    return bits;
}

// Checked before each shift by a layer, as shifting a 32-bit value by a negative amount or by 32
// or more is undefined.
bool ValidLayer(int layer) { return layer >= 0 && layer < Physics::kLayerCount; }

}  // namespace

bool& Physics::queriesHitTriggers()
{
    static bool value = true;
    return value;
}

const std::vector<Collider*>& Physics::colliders() { return List(); }

void Physics::Add(Collider* collider)
{
    auto& list = List();
    // A second entry would make a moving character resolve the same collider twice per round.
    if (std::find(list.begin(), list.end(), collider) == list.end()) list.push_back(collider);
}

void Physics::Remove(Collider* collider) { std::erase(List(), collider); }

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, std::uint32_t layerMask,
                      QueryTriggerInteraction triggers)
{
    if (!(maxDistance >= 0.0f)) return false;  // NaN or negative
    if (ray.direction().sqrMagnitude() == 0.0f) return false;
    const Vector3& o = ray.origin();
    if (!std::isfinite(o.x) || !std::isfinite(o.y) || !std::isfinite(o.z)) return false;
    const bool hitTriggers = triggers == QueryTriggerInteraction::Collide ||
                             (triggers == QueryTriggerInteraction::UseGlobal && queriesHitTriggers());
    bool found = false;
    float best = maxDistance;
    RaycastHit candidate;
    for (Collider* c : List()) {
        if (c->isTrigger && !hitTriggers) continue;
        const int layer = c->layer();
        if (!ValidLayer(layer) || (layerMask & (1u << layer)) == 0) continue;
        // Each hit shortens the range for the shapes after it: with hits possible at 5, 3 and 4,
        // best goes to 5, then 3, and the third is refused. At equal distances the later collider
        // wins.
        if (c->Raycast(ray, best, candidate) && candidate.distance <= best) {
            best = candidate.distance;
            candidate.collider = c;
            hit = candidate;
            found = true;
        }
    }
    return found;
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore)
{
    if (!ValidLayer(layer1) || !ValidLayer(layer2)) return;
    auto& bits = Ignored();
    const std::uint32_t b1 = 1u << layer1;
    const std::uint32_t b2 = 1u << layer2;
    if (ignore) {
        // Both rows are written to keep the matrix symmetric, so a lookup needs one row only. For
        // layers 3 and 5, row 3 gets bit 5 and row 5 gets bit 3.
        bits[static_cast<std::size_t>(layer1)] |= b2;
        bits[static_cast<std::size_t>(layer2)] |= b1;
    } else {
        bits[static_cast<std::size_t>(layer1)] &= ~b2;
        bits[static_cast<std::size_t>(layer2)] &= ~b1;
    }
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2)
{
    if (!ValidLayer(layer1) || !ValidLayer(layer2)) return true;
    return (Ignored()[static_cast<std::size_t>(layer1)] & (1u << layer2)) != 0;
}

void Physics::ResetCollisionMatrix() { Ignored().fill(0u); }

std::uint32_t Physics::GetLayerCollisionMask(int layer)
{
    if (!ValidLayer(layer)) return 0u;
    return ~Ignored()[static_cast<std::size_t>(layer)];
}

// ---- Collider ----------------------------------------------------------------

int Collider::layer() const { return sceneObject().layer(); }

// A subclass that overrides OnEnable or OnDisable has to call these, or the list no longer matches
// its state.
void Collider::OnEnable() { Physics::Add(this); }

void Collider::OnDisable() { Physics::Remove(this); }

}  // namespace Plat
