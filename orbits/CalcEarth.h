#pragma once

#include "orbits/CalcElliptic.h"

namespace Caelix {

// The Earth, placed from the Sun's apparent orbit: w0/w1 hold the Sun's
// argument of perigee, e0/e1 the eccentricity, M0/M1 the mean anomaly, each at
// day 0 with a daily rate. The result lies in the plane y = 0 at the
// heliocentric longitude of the Sun's apparent longitude + 180 degrees, with
// the semi-major axis as unit (times calcMetricsMultiply, in calcMetrics).
// The spin follows the mean longitude and the UTC day fraction; the tilt is
// the obliquity of the date. Single precision except the day fraction.
class CalcEarth : public CalcElliptic {
public:
    // Obliquity of the ecliptic in degrees at a day number.
    static float Obliquity(float dayNumber) { return 23.4393f - 3.563e-7f * dayNumber; }

    void CalcJDPosition(double dayNumber, MSpace& result) override;
    using Calc::CalcJDPosition;
    float CalcJDRotationBase(double dayNumber) override;
    // The Sun's apparent orbit uses e0 but no a0 (the unit is the axis).
    bool UsesMeanElements() const override { return false; }
    const char* FindBadField() const override;
    Plat::Quaternion CalcJDRotation(double dayNumber) override;
};

}  // namespace Caelix
