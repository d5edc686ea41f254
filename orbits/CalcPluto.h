#pragma once

#include "orbits/CalcElliptic.h"

namespace Caelix {

// Pluto from a periodic series in its mean anomaly (heliocentric ecliptic
// longitude from the equinox of date, latitude and distance in AU, valid for
// about two centuries around 2000; about 1 arcmin in direction and 0.1 AU in
// distance), written in calcMetrics times calcMetricsMultiply. Single
// precision; the rotation is the elliptic one.
class CalcPluto : public CalcElliptic {
public:
    void CalcJDPosition(double dayNumber, MSpace& result) override;
    // Placed by its own series.
    bool UsesMeanElements() const override { return false; }
    using Calc::CalcJDPosition;

    // The series: ecliptic longitude, latitude (degrees) and distance (AU).
    static void Series(float dayNumber, float& longitude, float& latitude, float& distance);
};

}  // namespace Caelix
