/*
 * Places the Earth by solving the Sun's apparent ellipse and reversing its direction, and takes
 * the spin from the Sun's mean longitude. The solver reads e and M, so both are set before it
 * runs. Position and spin queries overwrite the same element fields.
 */
#include "orbits/CalcEarth.h"

#include <cmath>

#include "engine/base/Deg.h"

namespace Caelix {

void CalcEarth::CalcJDPosition(double dayNumber, MSpace& result)
{
    const float d = static_cast<float>(dayNumber);
    axialTilt = Obliquity(d);
    w = Deg::normalize(w0 + w1 * d);
    e = Deg::normalize(e0 + e1 * d);
    M = Deg::normalize(M0 + M1 * d);
    L = Deg::normalize(M + w);

    eq(kNewtonTolerance);

    xx = Deg::cos(E) - e;
    yy = std::sqrt(1.0f - e * e) * Deg::sin(E);
    v = Deg::normalize(Deg::atan2(yy, xx));
    const float lambda = Deg::normalize(v + w + 180.0f);
    r = std::sqrt(xx * xx + yy * yy);

    result.SetLatLonMetrics(calcMetrics, 0.0f, lambda - 90.0f, r * calcMetricsMultiply);
    (void)result.vector();
    RunOverrideHook(dayNumber, result);
}

float CalcEarth::CalcJDRotationBase(double dayNumber)
{
    const float d = static_cast<float>(dayNumber);
    w = Deg::normalize(w0 + w1 * d);
    M = Deg::normalize(M0 + M1 * d);
    L = Deg::normalize(M + w);
    // Taken from the double: near day 9000 a float steps by 1/1024 day, about 84 seconds of spin.
    const double fraction = dayNumber - std::floor(dayNumber);
    return -Deg::normalize(static_cast<float>(fraction * 360.0 + static_cast<double>(L)));
}

Plat::Quaternion CalcEarth::CalcJDRotation(double dayNumber)
{
    axialTilt = Obliquity(static_cast<float>(dayNumber));
    return RotationFromSpin(CalcJDRotationBase(dayNumber));
}

}  // namespace Caelix
