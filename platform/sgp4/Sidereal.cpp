/*
 * Evaluates a cubic polynomial in centuries from J2000 for sidereal seconds, then reduces it to an
 * angle within one turn.
 */
#include "platform/sgp4/Sidereal.h"

#include <cmath>
#include <numbers>

namespace Plat::Sgp4 {

double GreenwichMeanSiderealTime(double jdUt1)
{
    constexpr double twoPi = 2.0 * std::numbers::pi;
    const double tut1 = (jdUt1 - 2451545.0) / 36525.0;
    // Seconds of sidereal time.
    double seconds = -6.2e-6 * tut1 * tut1 * tut1 + 0.093104 * tut1 * tut1 +
                     (876600.0 * 3600.0 + 8640184.812866) * tut1 + 67310.54841;
    // 240 seconds of time per degree.
    double angle = std::fmod(seconds * (std::numbers::pi / 180.0) / 240.0, twoPi);
    // fmod keeps the sign of its dividend, so a negative sum lands in (-2 pi, 0).
    if (angle < 0.0) {
        angle += twoPi;
    }
    return angle;
}

}  // namespace Plat::Sgp4
