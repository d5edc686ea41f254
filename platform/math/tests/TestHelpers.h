#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace Plat {

// Vectors equal within tol per component.
inline ::testing::AssertionResult Near(const Vector3& a, const Vector3& b, float tol = 1e-5f)
{
    if (std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol && std::fabs(a.z - b.z) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y
                                         << ", " << b.z << ")";
}

// Quaternions that describe the same rotation (q and -q alike) within tolDeg.
inline ::testing::AssertionResult SameRotation(const Quaternion& a, const Quaternion& b, float tolDeg = 1e-3f)
{
    // 2 atan2(|a - b|, |a + b|) stays accurate for small angles, where acos of
    // the dot product does not.
    double dot = double(a.x) * b.x + double(a.y) * b.y + double(a.z) * b.z + double(a.w) * b.w;
    double s = dot < 0.0 ? -1.0 : 1.0;
    double dx = a.x - s * b.x, dy = a.y - s * b.y, dz = a.z - s * b.z, dw = a.w - s * b.w;
    double px = a.x + s * b.x, py = a.y + s * b.y, pz = a.z + s * b.z, pw = a.w + s * b.w;
    double diff = std::sqrt(dx * dx + dy * dy + dz * dz + dw * dw);
    double sum = std::sqrt(px * px + py * py + pz * pz + pw * pw);
    double angle = 4.0 * std::atan2(diff, sum) * 180.0 / 3.14159265358979323846;
    if (angle <= tolDeg) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ", " << a.w << ") vs (" << b.x
                                         << ", " << b.y << ", " << b.z << ", " << b.w << "): " << angle
                                         << " degrees apart";
}

}  // namespace Plat
