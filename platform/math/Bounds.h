#pragma once

#include "platform/math/Ray.h"
#include "platform/math/Vector3.h"

namespace Plat {

// An axis-aligned box given by its centre and extents (half its size), in
// world units. Extents are expected non-negative; the box includes its faces.
struct Bounds {
    Vector3 center;
    Vector3 extents;

    constexpr Bounds() = default;
    // From centre and full size.
    constexpr Bounds(const Vector3& center_, const Vector3& size)
        : center(center_), extents(size.x * 0.5f, size.y * 0.5f, size.z * 0.5f)
    {
    }

    Vector3 size() const { return extents * 2.0f; }
    void size(const Vector3& value) { extents = value * 0.5f; }
    Vector3 min() const { return center - extents; }
    void min(const Vector3& value) { SetMinMax(value, max()); }
    Vector3 max() const { return center + extents; }
    void max(const Vector3& value) { SetMinMax(min(), value); }

    void SetMinMax(const Vector3& minPoint, const Vector3& maxPoint)
    {
        extents = (maxPoint - minPoint) * 0.5f;
        center = minPoint + extents;
    }
    // Grows the box to include point / another box.
    void Encapsulate(const Vector3& point) { SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point)); }
    void Encapsulate(const Bounds& bounds)
    {
        Encapsulate(bounds.center - bounds.extents);
        Encapsulate(bounds.center + bounds.extents);
    }
    // Grows the size by amount on every axis (extents by half of it).
    void Expand(float amount) { extents += Vector3{amount, amount, amount} * 0.5f; }
    void Expand(const Vector3& amount) { extents += amount * 0.5f; }

    // True when point lies inside or on the box.
    bool Contains(const Vector3& point) const;
    // True when the boxes overlap or touch.
    bool Intersects(const Bounds& bounds) const;
    // Squared distance from point to the box; 0 inside.
    float SqrDistance(const Vector3& point) const;
    // Nearest point of the box to point (point itself when inside).
    Vector3 ClosestPoint(const Vector3& point) const;
    // True when the ray meets the box.
    bool IntersectRay(const Ray& ray) const
    {
        float distance = 0.0f;
        return IntersectRay(ray, distance);
    }
    // As above; distance is where the ray enters the box along its direction
    // (negative when the origin is inside: the entry lies behind it), 0 on a
    // miss.
    bool IntersectRay(const Ray& ray, float& distance) const;
};

constexpr bool operator==(const Bounds& a, const Bounds& b) { return a.center == b.center && a.extents == b.extents; }
constexpr bool operator!=(const Bounds& a, const Bounds& b) { return !(a == b); }

}  // namespace Plat
