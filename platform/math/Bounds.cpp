/*
 * Answers point, box and ray queries by working on each axis separately between the box's min and
 * max corners, which are derived from centre and extents on each call.
 */
#include "platform/math/Bounds.h"

#include <cmath>

namespace Plat {

bool Bounds::Contains(const Vector3& point) const
{
    Vector3 lo = min(), hi = max();
    return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y && point.z >= lo.z &&
           point.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& bounds) const
{
    Vector3 lo = min(), hi = max();
    Vector3 blo = bounds.min(), bhi = bounds.max();
    return lo.x <= bhi.x && hi.x >= blo.x && lo.y <= bhi.y && hi.y >= blo.y && lo.z <= bhi.z && hi.z >= blo.z;
}

// Sums the squared overshoot per axis: for a box from -1 to 1, point (3, 0, 5) gives 4 + 0 + 16 =
// 20.
float Bounds::SqrDistance(const Vector3& point) const
{
    Vector3 lo = min(), hi = max();
    float sum = 0.0f;
    for (int i = 0; i < 3; ++i) {
        float p = point[i];
        float d = 0.0f;
        if (p < lo[i])
            d = lo[i] - p;
        else if (p > hi[i])
            d = p - hi[i];
        sum += d * d;
    }
    return sum;
}

Vector3 Bounds::ClosestPoint(const Vector3& point) const
{
    Vector3 lo = min(), hi = max();
    Vector3 r = point;
    for (int i = 0; i < 3; ++i) {
        if (r[i] < lo[i])
            r[i] = lo[i];
        else if (r[i] > hi[i])
            r[i] = hi[i];
    }
    return r;
}

// Intersects the ranges of t in which the ray is between each pair of faces. For a box from -1 to
// 1, a ray from (-5, 0, 0) along +x gives 4 to 6, so distance is 4.
bool Bounds::IntersectRay(const Ray& ray, float& distance) const
{
    distance = 0.0f;
    Vector3 lo = min(), hi = max();
    const Vector3& o = ray.origin();
    const Vector3& d = ray.direction();
    if (d.sqrMagnitude() == 0.0f) return false;
    float tNear = -Mathf::Infinity;
    float tFar = Mathf::Infinity;
    for (int i = 0; i < 3; ++i) {
        // Handled apart because dividing by zero would give NaN for an origin lying on a face.
        if (d[i] == 0.0f) {
            // Parallel to this pair of faces: inside the slab or a miss.
            if (o[i] < lo[i] || o[i] > hi[i]) return false;
            continue;
        }
        float t0 = (lo[i] - o[i]) / d[i];
        float t1 = (hi[i] - o[i]) / d[i];
        // Going in the negative direction, the ray meets the max face first.
        if (t0 > t1) {
            float s = t0;
            t0 = t1;
            t1 = s;
        }
        if (t0 > tNear) tNear = t0;
        if (t1 < tFar) tFar = t1;
        if (!(tNear <= tFar)) return false;
    }
    if (tFar < 0.0f) return false;
    distance = tNear;
    return std::isfinite(distance);
}

}  // namespace Plat
