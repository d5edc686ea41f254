#pragma once

#include "platform/math/Vector3.h"

namespace Plat {

// A half-line from origin along a unit direction (world units). The
// direction is normalised when set; a (nearly) zero direction becomes zero.
struct Ray {
    constexpr Ray() = default;
    Ray(const Vector3& origin, const Vector3& direction) : origin_(origin), direction_(direction.normalized()) {}

    const Vector3& origin() const { return origin_; }
    void origin(const Vector3& value) { origin_ = value; }
    const Vector3& direction() const { return direction_; }
    void direction(const Vector3& value) { direction_ = value.normalized(); }

    // The point distance units along the ray.
    Vector3 GetPoint(float distance) const { return origin_ + direction_ * distance; }

private:
    Vector3 origin_;
    Vector3 direction_;
};

}  // namespace Plat
