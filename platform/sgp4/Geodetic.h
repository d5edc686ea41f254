#pragma once

#include "platform/sgp4/Vector3d.h"

namespace Plat::Sgp4 {

// A geodetic position on the WGS-84 ellipsoid (a = 6378.137 km,
// f = 1 / 298.257223563): latitude in degrees [-90, 90] (north positive),
// longitude in degrees [-180, 180) (east positive), altitude in km above the
// ellipsoid.
struct Geodetic {
    double latitude = 0.0;
    double longitude = 0.0;
    double altitude = 0.0;

    static constexpr double EquatorialRadiusKm = 6378.137;
    static constexpr double Flattening = 1.0 / 298.257223563;

    // From a TEME position (km) at a Julian date (UTC, taken for UT1): the
    // frame is turned by the Greenwich mean sidereal time into the Earth-fixed
    // one (polar motion and the equation of the equinoxes are left out, some
    // metres at most), then the latitude is found by iteration (at most 20
    // steps, to 1e-12 rad). Any NaN or infinite input gives NaN fields.
    static Geodetic FromTeme(const Vector3d& positionKm, double jdUtc);

    // From an Earth-fixed position (km).
    static Geodetic FromEarthFixed(const Vector3d& positionKm);

    // The Earth-fixed position (km) of a geodetic position.
    Vector3d ToEarthFixed() const;
};

}  // namespace Plat::Sgp4
