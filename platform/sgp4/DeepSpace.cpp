/*
 * Adds the pull of the Sun and the Moon, and the resonance with the Earth's rotation, to the
 * elements of an orbit. Init must run first: it turns the elements at epoch into the rates,
 * coefficients and starting values that the other two methods read. Secular applies the steady
 * drift and, for resonant orbits, runs a numerical integration whose progress (atime, xli, xni)
 * stays in the object between calls. Periodics adds the swings that follow the two bodies around
 * their paths and leaves the object unchanged. Both write their results into the caller's
 * variables.
 */
#include "platform/sgp4/DeepSpace.h"

#include "platform/sgp4/Wgs72.h"

#include <cmath>
#include <numbers>

namespace Plat::Sgp4 {

namespace {

constexpr double twoPi = 2.0 * std::numbers::pi;
constexpr double x2o3 = 2.0 / 3.0;

// Solar and lunar mean motions (rad/min), eccentricities.
constexpr double zns = 1.19459e-5;
// zes and zel go into the coefficients in Init and again into the anomalies in Periodics, so both
// places must use the same values.
constexpr double zes = 0.01675;
constexpr double znl = 1.5835218e-4;
constexpr double zel = 0.05490;

// Earth's rotation rate (rad/min) used by the resonance terms.
constexpr double rptim = 4.37526908801129966e-3;

// Products of one body's (Sun's or Moon's) geometry with the orbit.
struct BodyTerms {
    // The s values carry the body's strength, the z values just the geometry; s5 to s7 are pure
    // geometry too.
    double s1, s2, s3, s4, s5, s6, s7;
    double z1, z2, z3, z11, z12, z13, z21, z22, z23, z31, z32, z33;
};

// Terms of a perturbing body whose orbit plane is given by the cosines and
// sines of its argument (g), inclination (i) and node (h) relative to the
// equator, with strength cc.
BodyTerms Terms(double zcosg, double zsing, double zcosi, double zsini, double zcosh, double zsinh, double cc,
                double xnoi, double em, double emsq, double betasq, double rtemsq, double cosim, double sinim,
                double cosomm, double sinomm)
{
    // a1, a7, a8 and a3, a9, a10 are two perpendicular unit vectors in the body's orbit plane.
    // With all its angles zero they are (1, 0, 0) and (0, 1, 0).
    const double a1 = zcosg * zcosh + zsing * zcosi * zsinh;
    const double a3 = -zsing * zcosh + zcosg * zcosi * zsinh;
    const double a7 = -zcosg * zsinh + zsing * zcosi * zcosh;
    const double a8 = zsing * zsini;
    const double a9 = zsing * zsinh + zcosg * zcosi * zcosh;
    const double a10 = zcosg * zsini;
    // Turns both vectors by the satellite's inclination; x1 to x4 then turn them by its argument
    // of perigee.
    const double a2 = cosim * a7 + sinim * a8;
    const double a4 = cosim * a9 + sinim * a10;
    const double a5 = -sinim * a7 + cosim * a8;
    const double a6 = -sinim * a9 + cosim * a10;

    const double x1 = a1 * cosomm + a2 * sinomm;
    const double x2 = a3 * cosomm + a4 * sinomm;
    const double x3 = -a1 * sinomm + a2 * cosomm;
    const double x4 = -a3 * sinomm + a4 * cosomm;
    const double x5 = a5 * sinomm;
    const double x6 = a6 * sinomm;
    const double x7 = a5 * cosomm;
    const double x8 = a6 * cosomm;

    // Starts uninitialised, and every field is set before the return. z31 to z33 come first
    // because z1 to z3 read them.
    BodyTerms b;
    b.z31 = 12.0 * x1 * x1 - 3.0 * x3 * x3;
    b.z32 = 24.0 * x1 * x2 - 6.0 * x3 * x4;
    b.z33 = 12.0 * x2 * x2 - 3.0 * x4 * x4;
    b.z1 = 3.0 * (a1 * a1 + a2 * a2) + b.z31 * emsq;
    b.z2 = 6.0 * (a1 * a3 + a2 * a4) + b.z32 * emsq;
    b.z3 = 3.0 * (a3 * a3 + a4 * a4) + b.z33 * emsq;
    b.z11 = -6.0 * a1 * a5 + emsq * (-24.0 * x1 * x7 - 6.0 * x3 * x5);
    b.z12 = -6.0 * (a1 * a6 + a3 * a5) + emsq * (-24.0 * (x2 * x7 + x1 * x8) - 6.0 * (x3 * x6 + x4 * x5));
    b.z13 = -6.0 * a3 * a6 + emsq * (-24.0 * x2 * x8 - 6.0 * x4 * x6);
    b.z21 = 6.0 * a2 * a5 + emsq * (24.0 * x1 * x5 - 6.0 * x3 * x7);
    b.z22 = 6.0 * (a4 * a5 + a2 * a6) + emsq * (24.0 * (x2 * x5 + x1 * x6) - 6.0 * (x4 * x7 + x3 * x8));
    b.z23 = 6.0 * a4 * a6 + emsq * (24.0 * x2 * x6 - 6.0 * x4 * x8);
    // Overwrites z1 to z3 with twice their value plus one more term, so these lines must run once
    // and after the first assignments.
    b.z1 = b.z1 + b.z1 + betasq * b.z31;
    b.z2 = b.z2 + b.z2 + betasq * b.z32;
    b.z3 = b.z3 + b.z3 + betasq * b.z33;
    // The order is a chain: s2 and s4 need s3, and s1 needs s4. The eccentricity must be below 1,
    // or rtemsq is zero or not a number. For a circular orbit s1 is 0, and with it the change of
    // eccentricity.
    b.s3 = cc * xnoi;
    b.s2 = -0.5 * b.s3 / rtemsq;
    b.s4 = b.s3 * rtemsq;
    b.s1 = -15.0 * em * b.s4;
    b.s5 = x1 * x3 + x2 * x4;
    b.s6 = x2 * x3 + x1 * x4;
    b.s7 = x2 * x4 - x1 * x3;
    return b;
}

}  // namespace

// May be called again for another orbit. Coefficients of an earlier resonance then stay in the
// object, but irez is set anew and Secular reads just the set that it selects.
void DeepSpace::Init(const Elements& el)
{
    argpo = el.argpo;
    argpdot = el.argpdot;
    no = el.no;
    gsto = el.gsto;

    // Geometry of the Sun and the Moon at epoch.
    constexpr double c1ss = 2.9864797e-6;
    constexpr double c1l = 4.7968065e-7;
    constexpr double zsinis = 0.39785416;
    constexpr double zcosis = 0.91744867;
    constexpr double zcosgs = 0.1945905;
    constexpr double zsings = -0.98088458;

    const double nm = el.no;
    const double em = el.ecco;
    const double snodm = std::sin(el.nodeo);
    const double cnodm = std::cos(el.nodeo);
    const double sinomm = std::sin(el.argpo);
    const double cosomm = std::cos(el.argpo);
    const double sinim = std::sin(el.inclo);
    const double cosim = std::cos(el.inclo);
    const double emsq = em * em;
    const double betasq = 1.0 - emsq;
    const double rtemsq = std::sqrt(betasq);

    const double day = el.epoch + 18261.5;
    // fmod keeps the sign of its argument, so this can be negative. It reaches nothing but sines
    // and cosines, directly or through zx, so whole turns make no difference.
    const double xnodce = std::fmod(4.5236020 - 9.2422029e-4 * day, twoPi);
    const double stem = std::sin(xnodce);
    const double ctem = std::cos(xnodce);
    // Lies between about 0.878 and 0.949, so zsinil stays above 0.31 and the divisions by it never
    // meet zero.
    const double zcosil = 0.91375164 - 0.03568096 * ctem;
    const double zsinil = std::sqrt(1.0 - zcosil * zcosil);
    const double zsinhl = 0.089683511 * stem / zsinil;
    // zsinhl is at most about 0.29 in size, so the root is real and the positive sign is the right
    // one.
    const double zcoshl = std::sqrt(1.0 - zsinhl * zsinhl);
    const double gam = 5.8351514 + 0.0019443680 * day;
    // zx is used three times over: as the sine part here, then as the angle from atan2, then as
    // the full argument whose cosine and sine are taken.
    double zx = 0.39785416 * stem / zsinil;
    const double zy = zcoshl * ctem + 0.91744867 * zsinhl * stem;
    zx = std::atan2(zx, zy);
    zx = gam + zx - xnodce;
    const double zcosgl = std::cos(zx);
    const double zsingl = std::sin(zx);

    const double xnoi = 1.0 / nm;
    const BodyTerms sun = Terms(zcosgs, zsings, zcosis, zsinis, cnodm, snodm, c1ss, xnoi, em, emsq, betasq, rtemsq,
                                cosim, sinim, cosomm, sinomm);
    const BodyTerms moon =
        Terms(zcosgl, zsingl, zcosil, zsinil, zcoshl * cnodm + zsinhl * snodm, snodm * zcoshl - cnodm * zsinhl, c1l,
              xnoi, em, emsq, betasq, rtemsq, cosim, sinim, cosomm, sinomm);

    // Phases of the two bodies at epoch; Periodics moves them on by znl * t and zns * t.
    zmol = std::fmod(4.7199672 + 0.22997150 * day - gam, twoPi);
    zmos = std::fmod(6.2565837 + 0.017201977 * day, twoPi);

    // Solar periodic coefficients.
    se2 = 2.0 * sun.s1 * sun.s6;
    se3 = 2.0 * sun.s1 * sun.s7;
    si2 = 2.0 * sun.s2 * sun.z12;
    si3 = 2.0 * sun.s2 * (sun.z13 - sun.z11);
    sl2 = -2.0 * sun.s3 * sun.z2;
    sl3 = -2.0 * sun.s3 * (sun.z3 - sun.z1);
    sl4 = -2.0 * sun.s3 * (-21.0 - 9.0 * emsq) * zes;
    sgh2 = 2.0 * sun.s4 * sun.z32;
    sgh3 = 2.0 * sun.s4 * (sun.z33 - sun.z31);
    sgh4 = -18.0 * sun.s4 * zes;
    sh2 = -2.0 * sun.s2 * sun.z22;
    sh3 = -2.0 * sun.s2 * (sun.z23 - sun.z21);

    // Lunar periodic coefficients.
    ee2 = 2.0 * moon.s1 * moon.s6;
    e3 = 2.0 * moon.s1 * moon.s7;
    xi2 = 2.0 * moon.s2 * moon.z12;
    xi3 = 2.0 * moon.s2 * (moon.z13 - moon.z11);
    xl2 = -2.0 * moon.s3 * moon.z2;
    xl3 = -2.0 * moon.s3 * (moon.z3 - moon.z1);
    xl4 = -2.0 * moon.s3 * (-21.0 - 9.0 * emsq) * zel;
    xgh2 = 2.0 * moon.s4 * moon.z32;
    xgh3 = 2.0 * moon.s4 * (moon.z33 - moon.z31);
    xgh4 = -18.0 * moon.s4 * zel;
    xh2 = -2.0 * moon.s2 * moon.z22;
    xh3 = -2.0 * moon.s2 * (moon.z23 - moon.z21);

    // Secular rates from the Sun and the Moon.
    constexpr double smallInclination = 5.2359877e-2;
    // The limit is 3 degrees from either equatorial direction. An inclination of 2 degrees, 0.0349
    // rad, is inside it.
    const bool nearEquatorial = el.inclo < smallInclination || el.inclo > std::numbers::pi - smallInclination;

    const double ses = sun.s1 * zns * sun.s5;
    const double sis = sun.s2 * zns * (sun.z11 + sun.z13);
    const double sls = -zns * sun.s3 * (sun.z1 + sun.z3 - 14.0 - 6.0 * emsq);
    const double sghs = sun.s4 * zns * (sun.z31 + sun.z33 - 6.0);
    double shs = -zns * sun.s2 * (sun.z21 + sun.z23);
    // The node rate is divided by sin i, which would make it huge near the equator, so it is
    // dropped there.
    if (nearEquatorial) {
        shs = 0.0;
    }
    // At an inclination of exactly 0 the division would be 0 / 0 and turn every later sum into
    // NaN.
    if (sinim != 0.0) {
        shs = shs / sinim;
    }
    // shs has already been divided by sin i here. shll below has not, which is why its two uses
    // carry the division themselves.
    const double sgs = sghs - cosim * shs;

    dedt = ses + moon.s1 * znl * moon.s5;
    didt = sis + moon.s2 * znl * (moon.z11 + moon.z13);
    dmdt = sls - znl * moon.s3 * (moon.z1 + moon.z3 - 14.0 - 6.0 * emsq);
    const double sghl = moon.s4 * znl * (moon.z31 + moon.z33 - 6.0);
    double shll = -znl * moon.s2 * (moon.z21 + moon.z23);
    if (nearEquatorial) {
        shll = 0.0;
    }
    domdt = sgs + sghl;
    dnodt = shs;
    if (sinim != 0.0) {
        domdt = domdt - cosim / sinim * shll;
        dnodt = dnodt + shll / sinim;
    }

    // Resonance with the Earth's rotation.
    irez = 0;
    // With nm in rad/min this means periods between 1200 and 1800 minutes. The second window,
    // about 680 to 761 minutes, also asks for an eccentricity of at least 0.5. The two do not
    // overlap, so their order is free.
    if (nm < 0.0052359877 && nm > 0.0034906585) {
        irez = 1;
    }
    if (nm >= 8.26e-3 && nm <= 9.24e-3 && em >= 0.5) {
        irez = 2;
    }
    atime = 0.0;
    xli = 0.0;
    xni = nm;
    if (irez == 0) {
        return;
    }

    const double theta = std::fmod(gsto, twoPi);
    // Kepler's third law: the inverse of the semi-major axis, in the units of xke.
    const double aonv = std::pow(nm / Wgs72::xke, x2o3);

    if (irez == 2) {
        // Half-day orbits of high eccentricity.
        constexpr double root22 = 1.7891679e-6;
        constexpr double root32 = 3.7393792e-7;
        constexpr double root44 = 7.3636953e-9;
        constexpr double root52 = 1.1428639e-7;
        constexpr double root54 = 2.1765803e-9;

        const double cosisq = cosim * cosim;
        const double e = el.ecco;
        const double esq = e * e;
        const double eoc = e * esq;
        const double g201 = -0.306 - (e - 0.64) * 0.440;
        double g211, g310, g322, g410, g422, g520, g521, g532, g533;
        // Fits in the eccentricity, each with its own break: 0.65 for this group, 0.715 for the
        // upper g520 and 0.7 for g521, g532 and g533. So e = 0.68 takes the second set here, the
        // quadratic g520 and the first set below. Values under 0.5 do not get this far.
        if (e <= 0.65) {
            g211 = 3.616 - 13.2470 * e + 16.2900 * esq;
            g310 = -19.302 + 117.3900 * e - 228.4190 * esq + 156.5910 * eoc;
            g322 = -18.9068 + 109.7927 * e - 214.6334 * esq + 146.5816 * eoc;
            g410 = -41.122 + 242.6940 * e - 471.0940 * esq + 313.9530 * eoc;
            g422 = -146.407 + 841.8800 * e - 1629.014 * esq + 1083.4350 * eoc;
            g520 = -532.114 + 3017.977 * e - 5740.032 * esq + 3708.2760 * eoc;
        } else {
            g211 = -72.099 + 331.819 * e - 508.738 * esq + 266.724 * eoc;
            g310 = -346.844 + 1582.851 * e - 2415.925 * esq + 1246.113 * eoc;
            g322 = -342.585 + 1554.908 * e - 2366.899 * esq + 1215.972 * eoc;
            g410 = -1052.797 + 4758.686 * e - 7193.992 * esq + 3651.957 * eoc;
            g422 = -3581.690 + 16178.110 * e - 24462.770 * esq + 12422.520 * eoc;
            if (e > 0.715) {
                g520 = -5149.66 + 29936.92 * e - 54087.36 * esq + 31324.56 * eoc;
            } else {
                g520 = 1464.74 - 4664.75 * e + 3763.64 * esq;
            }
        }
        if (e < 0.7) {
            g533 = -919.22770 + 4988.6100 * e - 9064.7700 * esq + 5542.21 * eoc;
            g521 = -822.71072 + 4568.6173 * e - 8491.4146 * esq + 5337.524 * eoc;
            g532 = -853.66600 + 4690.2500 * e - 8624.7700 * esq + 5341.4 * eoc;
        } else {
            g533 = -37995.780 + 161616.52 * e - 229838.20 * esq + 109377.94 * eoc;
            g521 = -51752.104 + 218913.95 * e - 309468.16 * esq + 146349.42 * eoc;
            g532 = -40023.880 + 170470.89 * e - 242699.48 * esq + 115605.82 * eoc;
        }

        const double sini2 = sinim * sinim;
        const double f220 = 0.75 * (1.0 + 2.0 * cosim + cosisq);
        const double f221 = 1.5 * sini2;
        const double f321 = 1.875 * sinim * (1.0 - 2.0 * cosim - 3.0 * cosisq);
        const double f322 = -1.875 * sinim * (1.0 + 2.0 * cosim - 3.0 * cosisq);
        const double f441 = 35.0 * sini2 * f220;
        const double f442 = 39.3750 * sini2 * sini2;
        const double f522 =
            9.84375 * sinim *
            (sini2 * (1.0 - 2.0 * cosim - 5.0 * cosisq) + 0.33333333 * (-2.0 + 4.0 * cosim + 6.0 * cosisq));
        const double f523 = sinim * (4.92187512 * sini2 * (-2.0 - 4.0 * cosim + 10.0 * cosisq) +
                                     6.56250012 * (1.0 + 2.0 * cosim - 3.0 * cosisq));
        const double f542 = 29.53125 * sinim * (2.0 - 8.0 * cosim + cosisq * (-12.0 + 8.0 * cosim + 10.0 * cosisq));
        const double f543 = 29.53125 * sinim * (-2.0 - 8.0 * cosim + cosisq * (12.0 + 8.0 * cosim - 10.0 * cosisq));

        const double xno2 = nm * nm;
        const double ainv2 = aonv * aonv;
        // temp1 gains one factor aonv per group, from the second power for d22 to the fifth for
        // d52 and d54, so the groups must stay in this order. The extra 2 in d44 and d54 belongs
        // to the terms that use twice xli in Secular.
        double temp1 = 3.0 * xno2 * ainv2;
        double temp = temp1 * root22;
        d2201 = temp * f220 * g201;
        d2211 = temp * f221 * g211;
        temp1 = temp1 * aonv;
        temp = temp1 * root32;
        d3210 = temp * f321 * g310;
        d3222 = temp * f322 * g322;
        temp1 = temp1 * aonv;
        temp = 2.0 * temp1 * root44;
        d4410 = temp * f441 * g410;
        d4422 = temp * f442 * g422;
        temp1 = temp1 * aonv;
        temp = temp1 * root52;
        d5220 = temp * f522 * g520;
        d5232 = temp * f523 * g532;
        temp = 2.0 * temp1 * root54;
        d5421 = temp * f542 * g521;
        d5433 = temp * f543 * g533;
        // The angle that Secular integrates. Its last lines solve the same sum for the mean
        // anomaly, so a change here needs the matching change there.
        xlamo = std::fmod(el.mo + el.nodeo + el.nodeo - theta - theta, twoPi);
        // The rate of that angle without the mean motion itself: Secular adds xni back, which
        // starts at el.no and changes with the resonance.
        xfact = el.mdot + dmdt + 2.0 * (el.nodedot + dnodt - rptim) - el.no;
    } else {
        // One-day (synchronous) orbits.
        constexpr double q22 = 1.7891679e-6;
        constexpr double q31 = 2.1460748e-6;
        constexpr double q33 = 2.2123015e-7;
        const double g200 = 1.0 + emsq * (-2.5 + 0.8125 * emsq);
        const double g310 = 1.0 + 2.0 * emsq;
        const double g300 = 1.0 + emsq * (-6.0 + 6.60937 * emsq);
        const double f220 = 0.75 * (1.0 + cosim) * (1.0 + cosim);
        const double f311 = 0.9375 * sinim * sinim * (1.0 + 3.0 * cosim) - 0.75 * (1.0 + cosim);
        double f330 = 1.0 + cosim;
        // Takes 1 + cos i from the line above and replaces it with 1.875 times its cube.
        f330 = 1.875 * f330 * f330 * f330;
        // First holds the factor that del2 and del3 share. Its own final value is set last,
        // because setting it earlier would spoil both.
        del1 = 3.0 * nm * nm * aonv * aonv;
        del2 = 2.0 * del1 * f220 * g200 * q22;
        del3 = 3.0 * del1 * f330 * g300 * q33 * aonv;
        del1 = del1 * f311 * g310 * q31 * aonv;
        xlamo = std::fmod(el.mo + el.nodeo + el.argpo - theta, twoPi);
        xfact = el.mdot + el.xpidot - rptim + dmdt + domdt + dnodt - el.no;
    }
    xli = xlamo;
    xni = el.no;
    atime = 0.0;
}

// Moves the elements t minutes from epoch, and t may be negative. Without resonance, nm is left as
// it came. With it, nm and mm are replaced by the integrated values, so the drift added to mm
// below is then overwritten. Resonant calls write to the object, so two threads must not share
// one.
void DeepSpace::Secular(double t, double& em, double& argpm, double& inclm, double& mm, double& nodem, double& nm)
{
    em += dedt * t;
    inclm += didt * t;
    argpm += domdt * t;
    nodem += dnodt * t;
    mm += dmdt * t;
    if (irez == 0) {
        return;
    }

    constexpr double fasx2 = 0.13130908;
    constexpr double fasx4 = 2.8843198;
    constexpr double fasx6 = 0.37448087;
    constexpr double g22 = 5.7686396;
    constexpr double g32 = 0.95240898;
    constexpr double g44 = 1.8014998;
    constexpr double g52 = 1.0508330;
    constexpr double g54 = 4.4108898;
    constexpr double stepp = 720.0;
    constexpr double stepn = -720.0;
    // Half the square of the step: 720 * 720 / 2 = 259200. It is the same for both directions.
    constexpr double step2 = 259200.0;

    const double theta = std::fmod(gsto + t * rptim, twoPi);

    // Restart from the epoch when t lies on the other side of it or before
    // the last step.
    if (atime == 0.0 || t * atime <= 0.0 || std::fabs(t) < std::fabs(atime)) {
        atime = 0.0;
        xni = no;
        xli = xlamo;
    }
    // t = 0 picks the negative step, but the loop then ends before using it.
    const double delt = t > 0.0 ? stepp : stepn;

    double xndt = 0.0, xnddt = 0.0, xldot = 0.0, ft = 0.0;
    // The caller bounds |t|, so the number of steps is bounded too.
    for (;;) {
        if (irez != 2) {
            // xndt is the rate of xni. xnddt is the rate of xndt: the factors 2 and 3 come from
            // the multiples of xli inside the sines, and xldot from the movement of xli.
            xndt = del1 * std::sin(xli - fasx2) + del2 * std::sin(2.0 * (xli - fasx4)) +
                   del3 * std::sin(3.0 * (xli - fasx6));
            xldot = xni + xfact;
            xnddt = del1 * std::cos(xli - fasx2) + 2.0 * del2 * std::cos(2.0 * (xli - fasx4)) +
                    3.0 * del3 * std::cos(3.0 * (xli - fasx6));
            xnddt = xnddt * xldot;
        } else {
            // Taken at atime and not at t, since the rates are needed at the point the integration
            // has reached.
            const double xomi = argpo + argpdot * atime;
            const double x2omi = xomi + xomi;
            const double x2li = xli + xli;
            xndt = d2201 * std::sin(x2omi + xli - g22) + d2211 * std::sin(xli - g22) +
                   d3210 * std::sin(xomi + xli - g32) + d3222 * std::sin(-xomi + xli - g32) +
                   d4410 * std::sin(x2omi + x2li - g44) + d4422 * std::sin(x2li - g44) +
                   d5220 * std::sin(xomi + xli - g52) + d5232 * std::sin(-xomi + xli - g52) +
                   d5421 * std::sin(xomi + x2li - g54) + d5433 * std::sin(-xomi + x2li - g54);
            xldot = xni + xfact;
            xnddt = d2201 * std::cos(x2omi + xli - g22) + d2211 * std::cos(xli - g22) +
                    d3210 * std::cos(xomi + xli - g32) + d3222 * std::cos(-xomi + xli - g32) +
                    d5220 * std::cos(xomi + xli - g52) + d5232 * std::cos(-xomi + xli - g52) +
                    2.0 * (d4410 * std::cos(x2omi + x2li - g44) + d4422 * std::cos(x2li - g44) +
                           d5421 * std::cos(xomi + x2li - g54) + d5433 * std::cos(-xomi + x2li - g54));
            xnddt = xnddt * xldot;
        }
        // Tested after the rates are computed, because the remainder below needs them at the last
        // atime. With t = 2000, two steps are taken and ft is 560.
        if (std::fabs(t - atime) < stepp) {
            ft = t - atime;
            break;
        }
        // The three updates use the rates from the start of the step, so none may be recomputed
        // between them.
        xli = xli + xldot * delt + xndt * step2;
        xni = xni + xndt * delt + xnddt * step2;
        atime = atime + delt;
    }

    // Covers the remainder in local variables. Storing it would move atime off the multiples of
    // 720.
    nm = xni + xndt * ft + xnddt * ft * ft * 0.5;
    const double xl = xli + xldot * ft + xndt * ft * ft * 0.5;
    // irez is 1 or 2 here. nodem and argpm must already include their drift, because the mean
    // anomaly is what remains of the angle without them.
    if (irez != 1) {
        mm = xl - 2.0 * nodem + 2.0 * theta;
    } else {
        mm = xl - nodem - argpm + theta;
    }
}

// Depends on t and the values from Init alone, so calls may come in any order.
void DeepSpace::Periodics(double t, double& ep, double& inclp, double& nodep, double& argpp, double& mp) const
{
    // Solar terms.
    double zm = zmos + zns * t;
    // First-order step from the mean to the true anomaly of the body, good for small
    // eccentricities.
    double zf = zm + 2.0 * zes * std::sin(zm);
    double sinzf = std::sin(zf);
    // f2 equals -cos(2 zf) / 4 and f3 equals -sin(2 zf) / 4, so these terms swing twice per turn
    // of the body. At zf = 0 they are -0.25 and 0.
    double f2 = 0.5 * sinzf * sinzf - 0.25;
    double f3 = -0.5 * sinzf * std::cos(zf);
    const double ses = se2 * f2 + se3 * f3;
    const double sis = si2 * f2 + si3 * f3;
    const double sls = sl2 * f2 + sl3 * f3 + sl4 * sinzf;
    const double sghs = sgh2 * f2 + sgh3 * f3 + sgh4 * sinzf;
    const double shs = sh2 * f2 + sh3 * f3;

    // Lunar terms.
    zm = zmol + znl * t;
    zf = zm + 2.0 * zel * std::sin(zm);
    sinzf = std::sin(zf);
    f2 = 0.5 * sinzf * sinzf - 0.25;
    f3 = -0.5 * sinzf * std::cos(zf);
    const double sel = ee2 * f2 + e3 * f3;
    const double sil = xi2 * f2 + xi3 * f3;
    const double sll = xl2 * f2 + xl3 * f3 + xl4 * sinzf;
    const double sghl = xgh2 * f2 + xgh3 * f3 + xgh4 * sinzf;
    const double shll = xh2 * f2 + xh3 * f3;

    const double pe = ses + sel;
    const double pinc = sis + sil;
    const double pl = sls + sll;
    double pgh = sghs + sghl;
    double ph = shs + shll;

    // Changed before the sine and cosine are taken: everything below works with the new
    // inclination.
    inclp = inclp + pinc;
    ep = ep + pe;
    const double sinip = std::sin(inclp);
    const double cosip = std::cos(inclp);

    // 0.2 rad is about 11.5 degrees. From there on sin i is large enough to divide by, and pgh
    // must use ph after that division.
    if (inclp >= 0.2) {
        ph = ph / sinip;
        pgh = pgh - cosip * ph;
        argpp = argpp + pgh;
        nodep = nodep + ph;
        mp = mp + pl;
        return;
    }

    // Near the equator: apply the node change in the (sin i sin node,
    // sin i cos node) plane (Lyddane's form).
    const double sinop = std::sin(nodep);
    const double cosop = std::cos(nodep);
    // The node is poorly defined near the equator, so its change is added to a vector of length
    // sin i, where no division is needed.
    double alfdp = sinip * sinop;
    double betdp = sinip * cosop;
    const double dalf = ph * cosop + pinc * cosip * sinop;
    const double dbet = -ph * sinop + pinc * cosip * cosop;
    alfdp = alfdp + dalf;
    betdp = betdp + dbet;
    nodep = std::fmod(nodep, twoPi);
    // This sum barely depends on where the node is placed. It is moved on as a whole, and argpp is
    // found from it at the end.
    double xls = mp + argpp + cosip * nodep;
    const double dls = pl + pgh - pinc * nodep * sinip;
    xls = xls + dls;
    const double xnoh = nodep;
    nodep = std::atan2(alfdp, betdp);
    // atan2 gives values from -pi to pi, so the node may seem to jump a turn. An old value of 6.2
    // and a new one of -0.05 differ by more than pi, and adding a turn gives 6.233.
    if (std::fabs(xnoh - nodep) > std::numbers::pi) {
        if (nodep < xnoh) {
            nodep = nodep + twoPi;
        } else {
            nodep = nodep - twoPi;
        }
    }
    mp = mp + pl;
    // Needs the new mp and the corrected nodep. The node is weighted by cos i, so a missed turn
    // would shift argpp by something other than a full turn.
    argpp = xls - mp - cosip * nodep;
}

}  // namespace Plat::Sgp4
