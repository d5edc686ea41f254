// Plat::CharacterController: capsule moves with sub-steps and push-out.

#include "platform/physics/CharacterController.h"

#include "platform/core/FieldList.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

namespace Plat {

namespace {

// Moves an upright capsule through the colliders listed by Physics and answers queries on its own
// shape. Move cuts a motion into short steps on a local copy of the position; after each step
// Resolve pushes that copy out of overlapping colliders through their ResolveSphere and gathers
// contact flags. The transform is written once, after the last step, and the flags stay in
// collisionFlags, which isGrounded reads. Raycast and ResolveSphere work the other way round: they
// take the capsule's ends from Segment, which reads the transform, and answer ray casts and the
// pushes of other controllers.
constexpr int kMaxSubSteps = 64;
constexpr int kResolveRounds = 4;
constexpr int kMaxProbes = 16;

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

Vector3 ClosestOnSegment(const Vector3& a, const Vector3& b, const Vector3& p)
{
    const Vector3 ab = b - a;
    const float len2 = ab.sqrMagnitude();
    // A capsule no taller than two radii has both ends at one point; returning here avoids a
    // division by zero.
    if (len2 <= 0.0f) return a;
    const float t = Mathf::Clamp01(Vector3::Dot(p - a, ab) / len2);
    return a + ab * t;
}

}  // namespace

void CharacterController::Segment(Vector3& bottom, Vector3& top) const
{
    const Vector3 c = transform().position() + center;
    const float r = std::max(radius, 0.0f);
    // Height 2 and radius 0.5 give half 0.5; a height under twice the radius gives 0, which leaves
    // a sphere.
    const float half = std::max(height * 0.5f - r, 0.0f);
    bottom = c - Vector3::up * half;
    top = c + Vector3::up * half;
}

// Computes the segment from the caller's position instead of calling Segment, because during a
// Move the transform still holds the starting place.
int CharacterController::Resolve(Vector3& position)
{
    int flags = CollisionNone;
    const int ownLayer = layer();
    const float r = std::max(radius, 0.0f);
    if (!(r > 0.0f)) return flags;
    const float cosLimit = std::cos(Mathf::Clamp(slopeLimit, 0.0f, 90.0f) * Mathf::Deg2Rad);
    const float half = std::max(height * 0.5f - r, 0.0f);
    // Leaving one collider can enter another, so the list is walked again until a round moves
    // nothing or the rounds run out.
    for (int round = 0; round < kResolveRounds; ++round) {
        bool moved = false;
        for (Collider* c : Physics::colliders()) {
            if (c == this || c->isTrigger || Physics::GetIgnoreLayerCollision(ownLayer, c->layer())) continue;
            const Vector3 mid = position + center;
            const Vector3 bottom = mid - Vector3::up * half;
            const Vector3 top = mid + Vector3::up * half;
            // A sphere collider meets the capsule at the segment point nearest
            // to it; other shapes are probed by spheres along the segment.
            int probes = 1;
            if (const auto* s = dynamic_cast<const SphereCollider*>(c)) {
                Vector3 p = ClosestOnSegment(bottom, top, s->worldCenter());
                Vector3 push, n;
                if (c->ResolveSphere(p, r, push, n)) {
                    position += push;
                    moved = true;
                    flags |= n.y >= cosLimit ? CollisionBelow : (n.y < -0.7f ? CollisionAbove : CollisionSides);
                }
                continue;
            }
            // Probes sit at most one radius apart until the cap is reached: half 0.5 and r 0.5
            // give ceil(2) + 1 = 3 probes, at t = 0, 0.5 and 1.
            probes = std::clamp(static_cast<int>(std::ceil(2.0f * half / r)) + 1, 1, kMaxProbes);
            for (int k = 0; k < probes; ++k) {
                const float t = probes == 1 ? 0.0f : static_cast<float>(k) / static_cast<float>(probes - 1);
                // The last term adds the shift made by earlier probes of this collider, as bottom
                // and top were taken before it.
                const Vector3 p = bottom + (top - bottom) * t + (position + center - mid);
                Vector3 push, n;
                if (!c->ResolveSphere(p, r, push, n)) continue;
                // Rising by h clears h * n.y along the normal, so a push of 0.1 at n.y = 0.8 needs
                // a lift of 0.125. The n.y > 0 test protects that division when slopeLimit is 90
                // and cosLimit is about zero.
                if (n.y >= cosLimit && n.y > 0.0f) {
                    // Walkable ground: lift straight up so the capsule does not slide.
                    position += Vector3::up * (push.magnitude() / n.y);
                    flags |= CollisionBelow;
                } else {
                    position += push;
                    flags |= n.y < -0.7f ? CollisionAbove : CollisionSides;
                }
                moved = true;
            }
        }
        if (!moved) break;
    }
    return flags;
}

int CharacterController::Move(const Vector3& motion)
{
    // The position and the flags of the previous Move both stay as they were.
    if (!Finite(motion)) return collisionFlags;
    Vector3 position = transform().position();
    const float r = std::max(radius, 0.0f);
    const float length = motion.magnitude();
    int steps = 1;
    // Steps are kept to half a radius: r 0.5 and a motion of 1 give 4 steps of 0.25. Once the cap
    // applies, the steps grow longer instead.
    if (r > 0.0f && length > 0.5f * r) {
        const float n = std::ceil(length / (0.5f * r));
        // The comparison is made in float because converting a value too large for int is
        // undefined.
        steps = n >= static_cast<float>(kMaxSubSteps) ? kMaxSubSteps : static_cast<int>(n);
    }
    int flags = CollisionNone;
    const Vector3 step = motion / static_cast<float>(steps);
    // A zero motion still runs one step, so it pushes the capsule out of overlaps and renews the
    // flags.
    for (int i = 0; i < steps; ++i) {
        position += step;
        flags |= Resolve(position);
    }
    if (Finite(position)) transform().position(position);
    collisionFlags = flags;
    return flags;
}

bool CharacterController::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const
{
    Vector3 bottom, top;
    Segment(bottom, top);
    const float r = std::max(radius, 0.0f);
    bool found = false;
    RaycastHit h;
    float best = maxDistance;
    if (SphereCollider::RaySphere(ray, bottom, r, best, h)) {
        hit = h;
        best = h.distance;
        found = true;
    }
    if (SphereCollider::RaySphere(ray, top, r, best, h)) {
        hit = h;
        best = h.distance;
        found = true;
    }
    // The side: an upright cylinder between the two centres.
    const Vector3& o = ray.origin();
    const Vector3& d = ray.direction();
    const float ox = o.x - bottom.x, oz = o.z - bottom.z;
    const float a = d.x * d.x + d.z * d.z;
    if (a > 1e-12f) {
        const float b = ox * d.x + oz * d.z;
        const float c = ox * ox + oz * oz - r * r;
        const float disc = b * b - a * c;
        if (disc >= 0.0f) {
            // Nearer root of the circle equation in the xz plane: ox = -3, d = (1, 0, 0) and r =
            // 0.5 give b = -3, c = 8.75, disc = 0.25 and t = 2.5.
            float t = (-b - std::sqrt(disc)) / a;
            // The origin is within the endless cylinder; the y test below still rejects it when it
            // lies above or beneath the side.
            if (c <= 0.0f) t = 0.0f;
            const float y = o.y + d.y * t;
            if (t >= 0.0f && t <= best && y >= bottom.y && y <= top.y) {
                hit.distance = t;
                hit.point = ray.GetPoint(t);
                const Vector3 n(hit.point.x - bottom.x, 0.0f, hit.point.z - bottom.z);
                hit.normal = n.sqrMagnitude() > 0.0f ? n.normalized() : -d;
                found = true;
            }
        }
    }
    return found;
}

bool CharacterController::ResolveSphere(const Vector3& c, float r, Vector3& push, Vector3& normal) const
{
    Vector3 bottom, top;
    Segment(bottom, top);
    const Vector3 p = ClosestOnSegment(bottom, top, c);
    const Vector3 d = c - p;
    const float dist = d.magnitude();
    const float reach = r + std::max(radius, 0.0f);
    if (!(dist < reach)) return false;
    normal = dist > 0.0f ? d / dist : Vector3::up;
    push = normal * (reach - dist);
    return true;
}

void CharacterController::Describe(FieldList& f)
{
    f.Add("center", &CharacterController::center);
    f.Add("height", &CharacterController::height);
    f.Add("radius", &CharacterController::radius);
    f.Add("slopeLimit", &CharacterController::slopeLimit);
}

}  // namespace Plat
