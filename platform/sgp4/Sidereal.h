#pragma once

namespace Plat::Sgp4 {

// Greenwich mean sidereal time (IAU 1982 expression) in radians, [0, 2 pi),
// at a Julian date of UT1 (UTC is used for UT1 throughout, an error of at
// most 0.9 s of time). NaN in gives NaN out.
double GreenwichMeanSiderealTime(double jdUt1);

}  // namespace Plat::Sgp4
