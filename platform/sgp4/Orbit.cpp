/*
 * Turns an element set into coefficients once, then evaluates position and velocity from them at a
 * requested time. Init checks the set, recovers the mean motion, fills the drag and oblateness
 * coefficients and sets up the deep-space terms for long periods. Propagate applies the secular
 * changes, then the periodics, solves Kepler's equation and builds the vectors. Init has to come
 * first, otherwise Propagate returns NotInitialised. The orbit is computed in Earth radii, radians
 * and minutes, and turned into km and km/s at the end. When Propagate fails, both vectors are NaN.
 */
#include "platform/sgp4/Orbit.h"

#include "platform/sgp4/Sidereal.h"
#include "platform/sgp4/Tle.h"
#include "platform/sgp4/Wgs72.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace Plat::Sgp4 {

namespace {

constexpr double pi = std::numbers::pi;
constexpr double twoPi = 2.0 * pi;
constexpr double deg2rad = pi / 180.0;
constexpr double x2o3 = 2.0 / 3.0;
constexpr double minutesPerDay = 1440.0;
// Revolutions per day to radians per minute.
constexpr double xpdotp = minutesPerDay / twoPi;
// Divisor used in place of 1 + cos(i) for retrograde equatorial orbits.
constexpr double temp4 = 1.5e-12;
// Julian date of 1949 December 31 00:00 UT, the origin of the model's epoch.
constexpr double jd1950 = 2433281.5;

// Shared by Init and by the deep-space branch of Propagate, where the inclination varies with
// time. At an inclination of 180 degrees cosip is -1 and the plain divisor would be zero, so temp4
// stands in for it.
double LongPeriodXlcof(double sinip, double cosip)
{
    const double divisor = std::fabs(cosip + 1.0) > temp4 ? 1.0 + cosip : temp4;
    return -0.25 * Wgs72::j3oj2 * sinip * (3.0 + 5.0 * cosip) / divisor;
}

// Overwrites only the vectors. The time fields that Propagate filled beforehand stay, so a failed
// state still tells which time was asked for.
void SetNaN(TemeState& out)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    out.position = {nan, nan, nan};
    out.velocity = {nan, nan, nan};
}

}  // namespace

const char* ErrorText(Error error)
{
    switch (error) {
    case Error::None: return "no error";
    case Error::Eccentricity: return "mean eccentricity out of range";
    case Error::MeanMotion: return "mean motion not positive";
    case Error::PerturbedEccentricity: return "perturbed eccentricity out of range";
    case Error::SemiLatusRectum: return "semi-latus rectum negative";
    case Error::Decayed: return "satellite has decayed";
    case Error::NotInitialised: return "orbit has no element set";
    case Error::InvalidTime: return "time not finite or too far from the epoch";
    case Error::NotFinite: return "state not finite";
    }
    return "unknown error";
}

// Gives the recovered mean motion in revolutions per day, which differs slightly from the Kozai
// value in the element set.
double Orbit::MeanMotion() const { return no * xpdotp; }

// The flag is cleared first, so a rejected set leaves the orbit refusing to propagate instead of
// running on older elements. The final call propagates to the epoch itself: an error found there,
// such as Decayed, is returned from Init even though the orbit then counts as initialised.
Error Orbit::Init(const Tle& tle)
{
    initialised = false;
    deepSpace = false;

    const double fields[] = {tle.inclination, tle.rightAscension, tle.argumentOfPerigee, tle.meanAnomaly,
                             tle.bstar,       tle.epochJdDay,     tle.epochJdFraction};
    for (double f : fields) {
        if (!std::isfinite(f)) {
            return Error::Eccentricity;
        }
    }
    // Written as a negated range so that NaN, for which each comparison is false, is rejected too.
    if (!(tle.eccentricity >= 0.0 && tle.eccentricity < 1.0)) {
        return Error::Eccentricity;
    }
    if (!(tle.meanMotion > 0.0) || !std::isfinite(tle.meanMotion)) {
        return Error::MeanMotion;
    }

    epochJdDay = tle.epochJdDay;
    epochJdFraction = tle.epochJdFraction;
    // The lunar-solar terms take the epoch from the Julian date rounded to
    // one double (about 4e-10 day), as the sets' reference results do; the
    // exact split epoch above is kept for the times.
    const double epochJd = epochJdDay + epochJdFraction;
    const double epoch = epochJd - jd1950;

    // For example, 15 revolutions per day become 15 / 229.18 = 0.06545 radians per minute.
    const double noKozai = tle.meanMotion / xpdotp;
    ecco = tle.eccentricity;
    inclo = tle.inclination * deg2rad;
    nodeo = tle.rightAscension * deg2rad;
    argpo = tle.argumentOfPerigee * deg2rad;
    mo = tle.meanAnomaly * deg2rad;
    bstar = tle.bstar;

    const double xke = Wgs72::xke;
    const double j2 = Wgs72::j2;
    const double j4 = Wgs72::j4;
    const double j3oj2 = Wgs72::j3oj2;
    const double radius = Wgs72::radiusKm;

    // Recover the mean motion and semi-major axis from the Kozai mean motion.
    const double eccsq = ecco * ecco;
    const double omeosq = 1.0 - eccsq;
    const double rteosq = std::sqrt(omeosq);
    cosio = std::cos(inclo);
    const double cosio2 = cosio * cosio;
    // Kepler's third law gives a first semi-major axis in Earth radii. The oblateness correction
    // del is then evaluated twice, first with ak and then with the improved adel, before it is
    // taken out of the mean motion.
    const double ak = std::pow(xke / noKozai, x2o3);
    const double d1 = 0.75 * j2 * (3.0 * cosio2 - 1.0) / (rteosq * omeosq);
    double del = d1 / (ak * ak);
    const double adel = ak * (1.0 - del * del - del * (1.0 / 3.0 + 134.0 * del * del / 81.0));
    del = d1 / (adel * adel);
    no = noKozai / (1.0 + del);
    ao = std::pow(xke / no, x2o3);
    amNoDrag = ao;
    sinio = std::sin(inclo);
    const double po = ao * omeosq;
    const double con42 = 1.0 - 5.0 * cosio2;
    // Works out to 3 cos^2(i) - 1, the form Propagate uses when it recomputes this for a changed
    // inclination.
    con41 = -con42 - cosio2 - cosio2;
    const double posq = po * po;
    const double rp = ao * (1.0 - ecco);
    const double gsto = GreenwichMeanSiderealTime(epochJd);

    // Drag and oblateness coefficients.
    simplified = rp < (220.0 / radius + 1.0);
    double sfour = 78.0 / radius + 1.0;
    double qzms24 = std::pow((120.0 - 78.0) / radius, 4.0);
    const double perigee = (rp - 1.0) * radius;
    // Low perigees get their own drag fit parameter s, in km. A perigee of 120 km gives s = 42,
    // and below 98 km s stays at 20. The pieces join without a jump: 156 - 78 = 78 is the default
    // and 98 - 78 = 20 is the floor.
    if (perigee < 156.0) {
        double s = perigee - 78.0;
        if (perigee < 98.0) {
            s = 20.0;
        }
        qzms24 = std::pow((120.0 - s) / radius, 4.0);
        sfour = s / radius + 1.0;
    }
    const double pinvsq = 1.0 / posq;
    const double tsi = 1.0 / (ao - sfour);
    eta = ao * ecco * tsi;
    const double etasq = eta * eta;
    const double eeta = ecco * eta;
    const double psisq = std::fabs(1.0 - etasq);
    const double coef = qzms24 * std::pow(tsi, 4.0);
    const double coef1 = coef / std::pow(psisq, 3.5);
    const double cc2 = coef1 * no *
                       (ao * (1.0 + 1.5 * etasq + eeta * (4.0 + etasq)) +
                        0.375 * j2 * tsi / psisq * con41 * (8.0 + 3.0 * etasq * (8.0 + etasq)));
    cc1 = bstar * cc2;
    double cc3 = 0.0;
    // cc3 divides by the eccentricity, so it is left at zero for nearly circular orbits.
    if (ecco > 1.0e-4) {
        cc3 = -2.0 * coef * tsi * j3oj2 * no * sinio / ecco;
    }
    x1mth2 = 1.0 - cosio2;
    cc4 = 2.0 * no * coef1 * ao * omeosq *
          (eta * (2.0 + 0.5 * etasq) + ecco * (0.5 + 2.0 * etasq) -
           j2 * tsi / (ao * psisq) *
               (-3.0 * con41 * (1.0 - 2.0 * eeta + etasq * (1.5 - 0.5 * eeta)) +
                0.75 * x1mth2 * (2.0 * etasq - eeta * (1.0 + etasq)) * std::cos(2.0 * argpo)));
    cc5 = 2.0 * coef1 * ao * omeosq * (1.0 + 2.75 * (etasq + eeta) + eeta * etasq);
    const double cosio4 = cosio2 * cosio2;
    const double temp1 = 1.5 * j2 * pinvsq * no;
    const double temp2 = 0.5 * temp1 * j2 * pinvsq;
    const double temp3 = -0.46875 * j4 * pinvsq * pinvsq * no;
    mdot = no + 0.5 * temp1 * rteosq * con41 + 0.0625 * temp2 * rteosq * (13.0 - 78.0 * cosio2 + 137.0 * cosio4);
    argpdot = -0.5 * temp1 * con42 + 0.0625 * temp2 * (7.0 - 114.0 * cosio2 + 395.0 * cosio4) +
              temp3 * (3.0 - 36.0 * cosio2 + 49.0 * cosio4);
    const double xhdot1 = -temp1 * cosio;
    nodedot = xhdot1 + (0.5 * temp2 * (4.0 - 19.0 * cosio2) + 2.0 * temp3 * (3.0 - 7.0 * cosio2)) * cosio;
    const double xpidot = argpdot + nodedot;
    omgcof = bstar * cc3 * std::cos(argpo);
    xmcof = 0.0;
    // eta is itself proportional to the eccentricity, so eeta shrinks with its square. The same
    // limit as for cc3 keeps this quotient bounded.
    if (ecco > 1.0e-4) {
        xmcof = -x2o3 * coef * bstar / eeta;
    }
    nodecf = 3.5 * omeosq * xhdot1 * cc1;
    t2cof = 1.5 * cc1;
    xlcof = LongPeriodXlcof(sinio, cosio);
    aycof = -0.5 * j3oj2 * sinio;
    // delmo and sinmao hold the epoch values of terms that Propagate evaluates again at time t.
    // Subtracting them there makes those drag corrections vanish at t = 0.
    const double delmotemp = 1.0 + eta * std::cos(mo);
    delmo = delmotemp * delmotemp * delmotemp;
    sinmao = std::sin(mo);
    x7thm1 = 7.0 * cosio2 - 1.0;

    // The period in minutes decides the model. Deep-space orbits also take the short drag series,
    // whatever their perigee. This block has to follow the secular rates above, because they are
    // passed on to the deep-space setup.
    if (twoPi / no >= 225.0) {
        deepSpace = true;
        simplified = true;
        DeepSpace::Elements el{};
        el.epoch = epoch;
        el.ecco = ecco;
        el.inclo = inclo;
        el.nodeo = nodeo;
        el.argpo = argpo;
        el.mo = mo;
        el.no = no;
        el.mdot = mdot;
        el.nodedot = nodedot;
        el.argpdot = argpdot;
        el.xpidot = xpidot;
        el.gsto = gsto;
        deep.Init(el);
    }

    // Cleared so that nothing from an earlier element set remains when the block below is skipped.
    d2 = d3 = d4 = t3cof = t4cof = t5cof = 0.0;
    // Coefficients for the higher powers of time in the drag series: d2 to d4 act on the
    // semi-major axis, t3cof to t5cof on the mean longitude. They are needed only for perigees of
    // at least 220 km with periods under 225 minutes.
    if (!simplified) {
        const double cc1sq = cc1 * cc1;
        d2 = 4.0 * ao * tsi * cc1sq;
        const double temp = d2 * tsi * cc1 / 3.0;
        d3 = (17.0 * ao + sfour) * temp;
        d4 = 0.5 * temp * ao * tsi * (221.0 * ao + 31.0 * sfour) * cc1;
        t3cof = d2 + 2.0 * cc1sq;
        t4cof = 0.25 * (3.0 * d3 + cc1 * (12.0 * d2 + 10.0 * cc1sq));
        t5cof = 0.2 * (3.0 * d4 + 12.0 * cc1 * d3 + 6.0 * d2 * d2 + 15.0 * cc1sq * (2.0 * d2 + cc1sq));
    }

    // Has to be set before the call below, since Propagate tests it.
    initialised = true;
    TemeState atEpoch;
    return Propagate(0.0, atEpoch);
}

Error Orbit::PropagateJd(double jdUtc, TemeState& out)
{
    const Error e = Propagate(MinutesSinceEpoch(jdUtc), out);
    // Puts back the caller's own date, replacing the one Propagate rebuilt from minutes, which may
    // differ by rounding.
    out.jdUtc = jdUtc;
    return e;
}

Error Orbit::Propagate(double minutes, TemeState& out)
{
    const double t = minutes;
    out.minutesSinceEpoch = t;
    // The two small parts are added first, so that rounding against the large day number happens
    // only once.
    out.jdUtc = epochJdDay + (epochJdFraction + t / minutesPerDay);
    if (!initialised) {
        SetNaN(out);
        return Error::NotInitialised;
    }
    // The negated comparison also catches a NaN time.
    if (!(std::fabs(t) <= MaxMinutesFromEpoch)) {
        SetNaN(out);
        return Error::InvalidTime;
    }

    const double xke = Wgs72::xke;
    const double j2 = Wgs72::j2;

    // Secular gravity and drag.
    const double xmdf = mo + mdot * t;
    const double argpdf = argpo + argpdot * t;
    const double nodedf = nodeo + nodedot * t;
    double argpm = argpdf;
    double mm = xmdf;
    const double t2 = t * t;
    double nodem = nodedf + nodecf * t2;
    // The three drag results are applied further down: the semi-major axis is multiplied by tempa
    // squared, tempe is subtracted from the eccentricity, and templ times the mean motion is added
    // to the mean anomaly.
    double tempa = 1.0 - cc1 * t;
    double tempe = bstar * cc4 * t;
    double templ = t2cof * t2;

    if (!simplified) {
        const double delomg = omgcof * t;
        const double delmtemp = 1.0 + eta * std::cos(xmdf);
        const double delm = xmcof * (delmtemp * delmtemp * delmtemp - delmo);
        const double temp = delomg + delm;
        // The same amount is added to the mean anomaly and taken from the argument of perigee, so
        // their sum is unchanged by this step.
        mm = xmdf + temp;
        argpm = argpdf - temp;
        const double t3 = t2 * t;
        const double t4 = t3 * t;
        tempa = tempa - d2 * t2 - d3 * t3 - d4 * t4;
        tempe = tempe + bstar * cc5 * (std::sin(mm) - sinmao);
        templ = templ + t3cof * t3 + t4 * (t4cof + t * t5cof);
    }

    double nm = no;
    double em = ecco;
    double inclm = inclo;
    double am;
    if (deepSpace) {
        // Has to run before the semi-major axis is computed, because resonance can change nm. A
        // result that is not positive, or is NaN, has no usable semi-major axis and ends the call.
        deep.Secular(t, em, argpm, inclm, mm, nodem, nm);
        if (!(nm > 0.0)) {
            SetNaN(out);
            return Error::MeanMotion;
        }
        am = std::pow(xke / nm, x2o3) * tempa * tempa;
    } else {
        // Without deep-space terms the mean motion is still the epoch value, so the semi-major
        // axis stored by Init serves and no power is needed.
        am = amNoDrag * tempa * tempa;
    }
    // The mean motion is derived again from the semi-major axis after drag, so that the two agree
    // in the velocity terms below.
    nm = xke / (am * std::sqrt(am));
    em = em - tempe;

    // Drag can push a nearly circular orbit slightly below zero. Values down to -0.001 are
    // accepted and then raised to 1e-6; NaN fails the test.
    if (!(em < 1.0 && em >= -0.001)) {
        SetNaN(out);
        return Error::Eccentricity;
    }
    // Keep the eccentricity from dividing by zero below.
    if (em < 1.0e-6) {
        em = 1.0e-6;
    }
    mm = mm + no * templ;
    // The sum of the angles is taken before wrapping and the mean anomaly is recovered from it
    // afterwards, so the three stay consistent to whole turns. fmod keeps the sign, so wrapped
    // angles may be negative.
    double xlm = mm + argpm + nodem;
    nodem = std::fmod(nodem, twoPi);
    argpm = std::fmod(argpm, twoPi);
    xlm = std::fmod(xlm, twoPi);
    mm = std::fmod(xlm - argpm - nodem, twoPi);

    // Lunar-solar periodics.
    double ep = em;
    double xincp = inclm;
    double argpp = argpm;
    double nodep = nodem;
    double mp = mm;
    double sinip = sinio;
    double cosip = cosio;
    double aycofNow = aycof;
    double xlcofNow = xlcof;
    double con41Now = con41;
    double x1mth2Now = x1mth2;
    double x7thm1Now = x7thm1;
    if (deepSpace) {
        deep.Periodics(t, ep, xincp, nodep, argpp, mp);
        // A negative inclination describes the same plane as the positive one with the node half a
        // turn away. Taking pi from the perigee keeps the sum: inclination -0.01, node 1 and
        // perigee 2 become 0.01, 4.1416 and -1.1416.
        if (xincp < 0.0) {
            xincp = -xincp;
            nodep = nodep + pi;
            argpp = argpp - pi;
        }
        if (!(ep >= 0.0 && ep <= 1.0)) {
            SetNaN(out);
            return Error::PerturbedEccentricity;
        }
        // The periodics have changed the inclination, so each factor that depends on it is
        // rebuilt. Near-Earth orbits keep the values from Init.
        sinip = std::sin(xincp);
        cosip = std::cos(xincp);
        aycofNow = -0.5 * Wgs72::j3oj2 * sinip;
        xlcofNow = LongPeriodXlcof(sinip, cosip);
        const double cosisq = cosip * cosip;
        con41Now = 3.0 * cosisq - 1.0;
        x1mth2Now = 1.0 - cosisq;
        x7thm1Now = 7.0 * cosisq - 1.0;
    }

    // Long-period periodics.
    const double axnl = ep * std::cos(argpp);
    double temp = 1.0 / (am * (1.0 - ep * ep));
    // axnl and aynl are the components of the eccentricity along and across the node direction.
    // Working with them avoids relying on the perigee angle, which is poorly defined for nearly
    // circular orbits.
    const double aynl = ep * std::sin(argpp) + temp * aycofNow;
    const double xl = mp + argpp + nodep + temp * xlcofNow * axnl;

    // Kepler's equation in the equinoctial form, at most ten steps.
    const double u = std::fmod(xl - nodep, twoPi);
    // The unknown is the eccentric anomaly plus the argument of perigee, and u is its value for a
    // circular orbit. The large starting tem5 only makes sure that the loop is entered.
    double eo1 = u;
    double tem5 = 9999.9;
    double sineo1 = 0.0;
    double coseo1 = 0.0;
    for (int ktr = 1; std::fabs(tem5) >= 1.0e-12 && ktr <= 10; ++ktr) {
        sineo1 = std::sin(eo1);
        coseo1 = std::cos(eo1);
        // tem5 is first the derivative for the Newton step, then the step itself.
        tem5 = 1.0 - coseo1 * axnl - sineo1 * aynl;
        tem5 = (u - aynl * coseo1 + axnl * sineo1 - eo1) / tem5;
        // At high eccentricity the derivative can come close to zero near perigee, and an
        // unlimited step would overshoot.
        if (std::fabs(tem5) >= 0.95) {
            tem5 = tem5 > 0.0 ? 0.95 : -0.95;
        }
        eo1 = eo1 + tem5;
    }

    // Short-period periodics.
    const double ecose = axnl * coseo1 + aynl * sineo1;
    const double esine = axnl * sineo1 - aynl * coseo1;
    const double el2 = axnl * axnl + aynl * aynl;
    const double pl = am * (1.0 - el2);
    // The long-period term added to aynl can bring el2 above 1 even when ep is below it. Stopping
    // here also protects the square roots of pl and 1 - el2 below.
    if (!(pl >= 0.0)) {
        SetNaN(out);
        return Error::SemiLatusRectum;
    }
    const double rl = am * (1.0 - ecose);
    const double rdotl = std::sqrt(am) * esine / rl;
    const double rvdotl = std::sqrt(pl) / rl;
    const double betal = std::sqrt(1.0 - el2);
    temp = esine / (1.0 + betal);
    // Sine and cosine of the argument of latitude, the angle from the node to the satellite.
    // Having both lets atan2 pick the right quadrant.
    const double sinu = am / rl * (sineo1 - aynl - axnl * temp);
    const double cosu = am / rl * (coseo1 - axnl + aynl * temp);
    double su = std::atan2(sinu, cosu);
    const double sin2u = (cosu + cosu) * sinu;
    const double cos2u = 1.0 - 2.0 * sinu * sinu;
    temp = 1.0 / pl;
    const double temp1 = 0.5 * j2 * temp;
    const double temp2 = temp1 * temp;

    // From here the oblateness corrections at twice the argument of latitude are applied to
    // radius, angle, node, inclination and the two velocity components. mrt is in Earth radii.
    const double mrt = rl * (1.0 - 1.5 * temp2 * betal * con41Now) + 0.5 * temp1 * x1mth2Now * cos2u;
    su = su - 0.25 * temp2 * x7thm1Now * sin2u;
    const double xnode = nodep + 1.5 * temp2 * cosip * sin2u;
    const double xinc = xincp + 1.5 * temp2 * cosip * sinip * cos2u;
    const double mvt = rdotl - nm * temp1 * x1mth2Now * sin2u / xke;
    const double rvdot = rvdotl + nm * temp1 * (x1mth2Now * cos2u + 1.5 * con41Now) / xke;

    // Compares with one Earth radius. A NaN radius passes this test and is caught by the finite
    // check at the end.
    if (mrt < 1.0) {
        SetNaN(out);
        return Error::Decayed;
    }

    // Orientation and the state vectors.
    const double sinsu = std::sin(su);
    const double cossu = std::cos(su);
    const double snod = std::sin(xnode);
    const double cnod = std::cos(xnode);
    const double sini = std::sin(xinc);
    const double cosi = std::cos(xinc);
    const double xmx = -snod * cosi;
    const double xmy = cnod * cosi;
    // (ux, uy, uz) is the unit vector towards the satellite and (vx, vy, vz) the one at right
    // angles to it in the orbital plane, along the motion. With su and xnode both zero they are
    // (1, 0, 0) and (0, cosi, sini).
    const double ux = xmx * sinsu + cnod * cossu;
    const double uy = xmy * sinsu + snod * cossu;
    const double uz = sini * sinsu;
    const double vx = xmx * cossu - cnod * sinsu;
    const double vy = xmy * cossu - snod * sinsu;
    const double vz = sini * cossu;

    const double radius = Wgs72::radiusKm;
    // Earth radii times xke gives km per minute, and the division by 60 makes it km per second,
    // about 7.9.
    const double vkmpersec = radius * xke / 60.0;
    const double r = mrt * radius;
    out.position = {r * ux, r * uy, r * uz};
    out.velocity = {(mvt * ux + rvdot * vx) * vkmpersec, (mvt * uy + rvdot * vy) * vkmpersec,
                    (mvt * uz + rvdot * vz) * vkmpersec};
    // One NaN or infinite component makes the whole sum non-finite, so a single test covers all
    // six.
    if (!std::isfinite(out.position.x + out.position.y + out.position.z + out.velocity.x + out.velocity.y +
                       out.velocity.z)) {
        SetNaN(out);
        return Error::NotFinite;
    }
    return Error::None;
}

}  // namespace Plat::Sgp4
