#pragma once
// Helpers shared by the sky tests: the reference precession of ERFA (and
// the test library's whole-file read, for the fixture files).

#include "testing/TestFiles.h"

#include <erfa.h>
#include <erfam.h>

namespace Caelix::Stars::Tests {

using Plat::Testing::ReadText;

// Mean J2000 coordinates (hours, degrees) precessed to the mean equator and
// equinox of the Julian year `epoch` with ERFA's IAU 1976 precession.
inline void ErfaPrecessFromJ2000(double raH, double deDeg, double epoch, double& outRaH, double& outDeDeg)
{
    double r[3][3];
    eraPmat76(ERFA_DJ00 + (epoch - 2000.0) * ERFA_DJY, 0.0, r);
    double p[3];
    eraS2c(raH * 15.0 * ERFA_DD2R, deDeg * ERFA_DD2R, p);
    double q[3];
    eraRxp(r, p, q);
    double ra = 0.0;
    double de = 0.0;
    eraC2s(q, &ra, &de);
    outRaH = eraAnp(ra) * ERFA_DR2D / 15.0;
    outDeDeg = de * ERFA_DR2D;
}

}  // namespace Caelix::Stars::Tests
