/*
 * Converts a direction to a cube face position and back, and to longitude-latitude map
 * coordinates. FaceDirection and FaceOf undo each other up to the length of the vector, so the
 * signs in their tables must change together.
 */
#include "platform/gfx/CubemapFaces.h"

#include <cmath>

namespace Plat::CubemapFaces {

Vector3 FaceDirection(int face, float s, float t)
{
    const float sc = 2.0f * s - 1.0f;
    const float tc = 2.0f * t - 1.0f;
    switch (face) {
    case 0: return {1.0f, -tc, -sc};
    case 1: return {-1.0f, -tc, sc};
    case 2: return {sc, 1.0f, tc};
    case 3: return {sc, -1.0f, -tc};
    case 4: return {sc, -tc, 1.0f};
    default: return {-sc, -tc, -1.0f};
    }
}

bool FaceOf(const Vector3& d, int& face, float& s, float& t)
{
    const float ax = std::fabs(d.x);
    const float ay = std::fabs(d.y);
    const float az = std::fabs(d.z);
    if (!std::isfinite(ax) || !std::isfinite(ay) || !std::isfinite(az)) return false;
    float sc = 0.0f;
    float tc = 0.0f;
    float ma = 0.0f;
    // Ties go to x, then y: (1, 1, 1) falls on face 0.
    if (ax >= ay && ax >= az) {
        face = d.x >= 0.0f ? 0 : 1;
        sc = d.x >= 0.0f ? -d.z : d.z;
        tc = -d.y;
        ma = ax;
    } else if (ay >= az) {
        face = d.y >= 0.0f ? 2 : 3;
        sc = d.x;
        tc = d.y >= 0.0f ? d.z : -d.z;
        ma = ay;
    } else {
        face = d.z >= 0.0f ? 4 : 5;
        sc = d.z >= 0.0f ? d.x : -d.x;
        tc = -d.y;
        ma = az;
    }
    // Only the zero vector stops here; face is already written by then, s and t are not.
    if (!(ma > 0.0f)) return false;
    // For (2, 1, 0) on face 0, tc = -1 and ma = 2, so s = 0.5 and t = 0.25.
    s = 0.5f * (sc / ma + 1.0f);
    t = 0.5f * (tc / ma + 1.0f);
    return true;
}

Vector2 EquirectUv(const Vector3& d)
{
    constexpr float kPi = 3.14159265f;
    const float len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    const float y = len > 0.0f ? d.y / len : 0.0f;
    const float lon = std::atan2(d.z, d.x);
    // Rounding can carry y just past 1, where asin would give NaN.
    const float lat = std::asin(y < -1.0f ? -1.0f : (y > 1.0f ? 1.0f : y));
    return {0.5f - lon / (2.0f * kPi), 0.5f + lat / kPi};
}

}  // namespace Plat::CubemapFaces
