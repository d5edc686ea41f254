#include "sky/base/SkyboxFaces.h"

#include <cmath>

namespace Caelix::Stars {

namespace {
// The obliquity of the ecliptic at J2000 (as the star catalogue uses it).
constexpr double kCosObliquity = 0.9174820003578724;
constexpr double kSinObliquity = 0.3977772982704228;
constexpr double kRadToDeg = 57.29577951308232;
}  // namespace

Plat::Vector3 SkyboxFaceDirection(int face, float u, float v)
{
    const float a = 2.0f * u - 1.0f;
    const float b = 2.0f * v - 1.0f;
    switch (face) {
    case 0: return {a, 1.0f, -b};    // top: v runs from front (z+) to back
    case 1: return {1.0f, b, -a};    // left (x+): u runs from front to back
    case 2: return {a, b, 1.0f};     // front (z+)
    case 3: return {-1.0f, b, a};    // right (x-)
    case 4: return {a, -1.0f, b};    // bottom
    default: return {-a, b, -1.0f};  // back (z-)
    }
}

Plat::Vector2 SkyboxDirectionToRaDe(const Plat::Vector3& d)
{
    // The inverse of the catalogue's equatorial-to-ecliptic turn.
    const double x = d.x;
    const double up = d.y * kCosObliquity + d.z * kSinObliquity;
    const double fwd = -d.y * kSinObliquity + d.z * kCosObliquity;
    const double a = std::atan2(x, fwd) * kRadToDeg;
    double ra = 90.0 - a;
    ra = std::fmod(ra, 360.0);
    if (ra < 0.0) ra += 360.0;
    const double de = std::atan2(up, std::sqrt(x * x + fwd * fwd)) * kRadToDeg;
    return {static_cast<float>(ra), static_cast<float>(de)};
}

Plat::Vector2 SkyboxPanoramaUV(float ra, float de)
{
    float u = std::fmod((90.0f - ra) / 360.0f, 1.0f);
    if (u < 0.0f) u += 1.0f;
    return {u, (de + 90.0f) / 180.0f};
}

}  // namespace Caelix::Stars
