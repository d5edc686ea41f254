#pragma once

#include "platform/sgp4/DeepSpace.h"
#include "platform/sgp4/Error.h"
#include "platform/sgp4/TemeState.h"

namespace Plat::Sgp4 {

struct Tle;

// An Earth satellite's orbit from a two-line element set, propagated with
// the revised SGP4 model and its deep-space (SDP4) terms for periods of 225
// minutes or more, with the WGS-72 constants the sets are fitted with, in the
// "improved" operation mode.
//
// Init computes every constant once; Propagate is then free of allocation
// and of repeated set-up work. Propagate is not safe to call on one orbit
// from two threads at once (deep-space resonant orbits keep the state of
// their integrator between calls).
class Orbit {
public:
    // Times further than this from the epoch are refused (about 190 years);
    // this bounds the steps of the resonance integrator.
    static constexpr double MaxMinutesFromEpoch = 1.0e8;

    // Builds the orbit. Returns Error::None, or the code of the element set's
    // fault (eccentricity outside [0, 1), mean motion not positive, NaN
    // fields), or the error of the propagation to the epoch itself. The
    // orbit can be propagated whenever IsInitialised() is true.
    Error Init(const Tle& tle);

    bool IsInitialised() const { return initialised; }
    bool IsDeepSpace() const { return deepSpace; }
    // 0 no resonance, 1 one-day (geosynchronous) resonance, 2 half-day resonance.
    int Resonance() const { return deepSpace ? deep.Resonance() : 0; }

    // Mean semi-major axis at epoch in Earth radii (6378.135 km), from the
    // un-Kozai'd mean motion.
    double SemiMajorAxis() const { return ao; }
    // Un-Kozai'd mean motion at epoch in revolutions per day.
    double MeanMotion() const;
    // Mean motion in radians per minute as used by the model.
    double MeanMotionRadPerMinute() const { return no; }

    // Epoch: Julian date of its day's 00:00 UTC plus the fraction of the day.
    double EpochJdDay() const { return epochJdDay; }
    double EpochJdFraction() const { return epochJdFraction; }
    double EpochJd() const { return epochJdDay + epochJdFraction; }
    // Minutes from the epoch to a Julian date (UTC), without losing the
    // fraction of the epoch to the size of the Julian date.
    double MinutesSinceEpoch(double jdUtc) const { return ((jdUtc - epochJdDay) - epochJdFraction) * 1440.0; }

    // Position and velocity (TEME, km and km/s) at minutes from the epoch.
    // On an error the state's vectors are NaN and the code is returned.
    Error Propagate(double minutes, TemeState& out);
    // The same at a Julian date (UTC).
    Error PropagateJd(double jdUtc, TemeState& out);

private:
    bool initialised = false;
    bool deepSpace = false;
    bool simplified = false;  // perigee below 220 km: fewer drag terms

    double epochJdDay = 0.0, epochJdFraction = 0.0;

    // Mean elements at epoch (radians, radians per minute, 1/Earth radii).
    double ecco = 0.0, inclo = 0.0, nodeo = 0.0, argpo = 0.0, mo = 0.0, no = 0.0, bstar = 0.0;
    double ao = 0.0;
    double amNoDrag = 0.0;  // (xke / no)^(2/3)

    // Constants of the model.
    double sinio = 0.0, cosio = 0.0;
    double aycof = 0.0, con41 = 0.0, cc1 = 0.0, cc4 = 0.0, cc5 = 0.0, d2 = 0.0, d3 = 0.0, d4 = 0.0;
    double delmo = 0.0, eta = 0.0, argpdot = 0.0, omgcof = 0.0, sinmao = 0.0;
    double t2cof = 0.0, t3cof = 0.0, t4cof = 0.0, t5cof = 0.0;
    double x1mth2 = 0.0, x7thm1 = 0.0, mdot = 0.0, nodedot = 0.0, xlcof = 0.0, xmcof = 0.0, nodecf = 0.0;

    DeepSpace deep;
};

}  // namespace Plat::Sgp4
