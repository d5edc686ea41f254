/*
 * Converts between Cartesian positions in km and latitude, longitude and height on the ellipsoid.
 * FromTeme only turns the position about the z axis by the sidereal angle and hands it to
 * FromEarthFixed, which does the iteration. ToEarthFixed goes the other way in closed form. The
 * functions share constants but no state.
 */
#include "platform/sgp4/Geodetic.h"

#include "platform/sgp4/Sidereal.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace Plat::Sgp4 {

namespace {
constexpr double rad2deg = 180.0 / std::numbers::pi;
constexpr double deg2rad = std::numbers::pi / 180.0;
constexpr double e2 = Geodetic::Flattening * (2.0 - Geodetic::Flattening);

Geodetic NaNGeodetic()
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    return {nan, nan, nan};
}
}  // namespace

Geodetic Geodetic::FromTeme(const Vector3d& p, double jdUtc)
{
    if (!std::isfinite(jdUtc)) {
        return NaNGeodetic();
    }
    const double gmst = GreenwichMeanSiderealTime(jdUtc);
    const double c = std::cos(gmst);
    const double s = std::sin(gmst);
    // For gmst = 90 degrees a TEME point on +y lands on Earth-fixed +x, so its longitude is 0.
    return FromEarthFixed({c * p.x + s * p.y, -s * p.x + c * p.y, p.z});
}

Geodetic Geodetic::FromEarthFixed(const Vector3d& p)
{
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
        return NaNGeodetic();
    }
    constexpr double a = EquatorialRadiusKm;
    const double rxy = std::hypot(p.x, p.y);

    Geodetic g;
    double lon = std::atan2(p.y, p.x) * rad2deg;
    // atan2 can give exactly +180, which is folded to -180 to keep the range half-open.
    if (lon >= 180.0) {
        lon -= 360.0;
    }
    g.longitude = lon;

    if (rxy < 1.0e-9) {
        // On the axis: a pole.
        const double b = a * (1.0 - Flattening);
        // The Earth's centre (z = 0) counts as the north pole, with height -b.
        g.latitude = p.z >= 0.0 ? 90.0 : -90.0;
        g.altitude = std::fabs(p.z) - b;
        return g;
    }

    // Fixed-point iteration on the latitude, starting from the geocentric one.
    double lat = std::atan2(p.z, rxy);
    double n = a;
    for (int i = 0; i < 20; ++i) {
        const double sinLat = std::sin(lat);
        n = a / std::sqrt(1.0 - e2 * sinLat * sinLat);
        // The ellipsoid normal meets the axis n * e2 * sinLat from the centre, so the latitude is
        // measured from that point.
        const double next = std::atan2(p.z + n * e2 * sinLat, rxy);
        const double change = std::fabs(next - lat);
        lat = next;
        if (change < 1.0e-12) {
            break;
        }
    }
    // The last pass moved lat after computing n, so both are brought into step before the height.
    const double sinLat = std::sin(lat);
    const double cosLat = std::cos(lat);
    n = a / std::sqrt(1.0 - e2 * sinLat * sinLat);
    // Of the two forms of the height, use the one that is well conditioned.
    g.altitude = std::fabs(cosLat) > 0.5 ? rxy / cosLat - n : p.z / sinLat - n * (1.0 - e2);
    g.latitude = lat * rad2deg;
    return g;
}

Vector3d Geodetic::ToEarthFixed() const
{
    const double lat = latitude * deg2rad;
    const double lon = longitude * deg2rad;
    const double sinLat = std::sin(lat);
    const double cosLat = std::cos(lat);
    const double n = EquatorialRadiusKm / std::sqrt(1.0 - e2 * sinLat * sinLat);
    return {(n + altitude) * cosLat * std::cos(lon), (n + altitude) * cosLat * std::sin(lon),
            (n * (1.0 - e2) + altitude) * sinLat};
}

}  // namespace Plat::Sgp4
