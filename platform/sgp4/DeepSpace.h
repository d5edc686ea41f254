#pragma once

namespace Plat::Sgp4 {

// Deep-space terms of the propagator for orbits of period 225 minutes or
// more: lunar and solar secular rates and long-period periodics, and the
// resonance of 12-hour and 24-hour orbits with the Earth's gravity field,
// integrated in 720-minute steps from the epoch. Angles in radians, times in
// minutes from the epoch, mean motion in radians per minute.
//
// Built once by Orbit::Init; Secular keeps the integrator's last step so
// that a run of nearby times does not restart from the epoch (the results
// are the same either way).
class DeepSpace {
public:
    // Mean elements at epoch the terms are built from.
    struct Elements {
        double epoch;  // days since 1949 December 31 00:00 UT
        double ecco;   // eccentricity
        double inclo;  // inclination
        double nodeo;  // right ascension of the node
        double argpo;  // argument of perigee
        double mo;     // mean anomaly
        double no;     // mean motion (un-Kozai'd)
        double mdot;   // secular rates from the Earth's oblateness
        double nodedot;
        double argpdot;
        double xpidot;
        double gsto;  // Greenwich sidereal angle at epoch
    };

    void Init(const Elements& elements);

    // Secular lunar-solar and resonance changes at t; em, argpm, inclm, mm,
    // nodem and nm come in as the near-Earth secular values and go out updated.
    void Secular(double t, double& em, double& argpm, double& inclm, double& mm, double& nodem, double& nm);

    // Lunar-solar long-period periodics at t applied to the mean elements.
    void Periodics(double t, double& ep, double& inclp, double& nodep, double& argpp, double& mp) const;

    int Resonance() const { return irez; }

private:
    // Elements kept from Init.
    double argpo = 0.0, argpdot = 0.0, no = 0.0, gsto = 0.0;

    // Lunar-solar periodic coefficients.
    double e3 = 0.0, ee2 = 0.0, se2 = 0.0, se3 = 0.0, sgh2 = 0.0, sgh3 = 0.0, sgh4 = 0.0, sh2 = 0.0, sh3 = 0.0,
           si2 = 0.0, si3 = 0.0, sl2 = 0.0, sl3 = 0.0, sl4 = 0.0, xgh2 = 0.0, xgh3 = 0.0, xgh4 = 0.0, xh2 = 0.0,
           xh3 = 0.0, xi2 = 0.0, xi3 = 0.0, xl2 = 0.0, xl3 = 0.0, xl4 = 0.0, zmol = 0.0, zmos = 0.0;

    // Secular rates.
    double dedt = 0.0, didt = 0.0, dmdt = 0.0, dnodt = 0.0, domdt = 0.0;

    // Resonance: 0 none, 1 one-day (synchronous), 2 half-day.
    int irez = 0;
    double d2201 = 0.0, d2211 = 0.0, d3210 = 0.0, d3222 = 0.0, d4410 = 0.0, d4422 = 0.0, d5220 = 0.0, d5232 = 0.0,
           d5421 = 0.0, d5433 = 0.0, del1 = 0.0, del2 = 0.0, del3 = 0.0, xfact = 0.0, xlamo = 0.0;

    // Integrator state: time of the last step and the values there.
    double atime = 0.0, xli = 0.0, xni = 0.0;
};

}  // namespace Plat::Sgp4
