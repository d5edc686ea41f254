#pragma once

namespace Plat::Sgp4 {

// The WGS-72 gravity constants the element sets are fitted with.
struct Wgs72 {
    static constexpr double mu = 398600.8;              // km^3/s^2
    static constexpr double radiusKm = 6378.135;        // equatorial radius, km
    static constexpr double xke = 0.07436691613317342;  // sqrt(mu / radius^3) in Earth radii^1.5 per minute
    static constexpr double j2 = 0.001082616;
    static constexpr double j3 = -0.00000253881;
    static constexpr double j4 = -0.00000165597;
    static constexpr double j3oj2 = j3 / j2;
};

}  // namespace Plat::Sgp4
