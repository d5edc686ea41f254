/*
 * Checks the propagator from parsed element set to position and velocity. The sets are turned into
 * Tle values by Parse, given to Orbit::Init, and then propagated by minutes from epoch or by
 * Julian date. Init has to succeed before Propagate gives a state; after a refusal the state must
 * be all NaN. Most checks compare the model with itself or with Kepler's law: two ways of giving
 * the time, a reused orbit against a fresh one, velocity against differenced positions.
 */
#include "platform/sgp4/Orbit.h"
#include "platform/sgp4/Tle.h"
#include "platform/sgp4/Wgs72.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>

namespace Plat::Sgp4 {
namespace {

Tle Parse(const std::string& l1, const std::string& l2)
{
    Tle t;
    // EXPECT and not ASSERT, because ASSERT returns without a value and so cannot stand in a
    // function that returns one. A failed parse is recorded and the test goes on with the Tle as
    // it is.
    EXPECT_EQ(Tle::Parse("", l1, l2, t), TleError::None);
    return t;
}

// Near-Earth: the original test set of the model.
Tle NearEarth()
{
    return Parse("1 88888U          80275.98708465  .00073094  13844-3  66816-4 0    87",
                 "2 88888  72.8435 115.9689 0086731  52.6988 110.5714 16.05824518  1058");
}

// Geostationary, one-day resonance.
Tle Geostationary()
{
    // 1440 / 1.00778054 is about 1429 minutes per revolution, far above the 225-minute limit for
    // deep space.
    return Parse("1 24208U 96044A   06177.04061740 -.00000094  00000-0  10000-3 0  1600",
                 "2 24208   3.8536  80.0121 0026640 311.0977  48.3000  1.00778054 36119");
}

// Half-day, highly eccentric, resonant.
Tle Molniya()
{
    // 1440 / 2.00491383 is about 718 minutes. The eccentricity field has an implied leading point:
    // 0.6877146.
    return Parse("1 08195U 75081A   06176.33215444  .00000099  00000-0  11873-3 0   813",
                 "2 08195  64.1586 279.0717 6877146 264.7651  20.2257  2.00491383225656");
}

bool AllNaN(const TemeState& s)
{
    // One finite component makes this false, so a state only partly overwritten after an error is
    // caught.
    return std::isnan(s.position.x) && std::isnan(s.position.y) && std::isnan(s.position.z) &&
           std::isnan(s.velocity.x) && std::isnan(s.velocity.y) && std::isnan(s.velocity.z);
}

TEST(Orbit, Wgs72RateConstantFollowsFromMuAndRadius)
{
    // sqrt(mu / radius^3) is in radians per second; the 60 makes it per minute. The constant is
    // typed in as a number, so changing mu or the radius without it fails here.
    EXPECT_DOUBLE_EQ(Wgs72::xke, 60.0 / std::sqrt(Wgs72::radiusKm * Wgs72::radiusKm * Wgs72::radiusKm / Wgs72::mu));
}

TEST(Orbit, SemiMajorAxisInEarthRadiiAndMeanMotionInRevolutionsPerDay)
{
    Orbit orbit;
    ASSERT_EQ(orbit.Init(NearEarth()), Error::None);
    EXPECT_FALSE(orbit.IsDeepSpace());
    // Kepler's third law from the set's mean motion; the model's own mean
    // motion differs from it by the oblateness correction, well under 0.1 %.
    const double n = 16.05824518 * 2.0 * std::numbers::pi / 1440.0;
    // With n in radians per minute and a in Earth radii, n^2 a^3 = xke^2. Here n = 0.070067, so a
    // = (0.074367 / 0.070067)^(2/3) = 1.0405, or about 6636 km.
    const double kepler = std::pow(Wgs72::xke / n, 2.0 / 3.0);
    EXPECT_NEAR(orbit.SemiMajorAxis(), kepler, kepler * 1e-3);
    EXPECT_NEAR(orbit.SemiMajorAxis() * Wgs72::radiusKm, 6634.0, 3.0);
    EXPECT_NEAR(orbit.MeanMotion(), 16.05824518, 16.05824518 * 1e-3);
    // The orbit must report the model's corrected mean motion, not hand back the number from the
    // set.
    EXPECT_NE(orbit.MeanMotion(), 16.05824518);
    // Ties the two accessors together: the axis must follow from the same corrected mean motion
    // that is reported.
    EXPECT_DOUBLE_EQ(std::pow(Wgs72::xke / orbit.MeanMotionRadPerMinute(), 2.0 / 3.0), orbit.SemiMajorAxis());
}

TEST(Orbit, DeepSpaceFromA225MinutePeriodAndResonanceKinds)
{
    struct Case {
        const char* meanMotion;  // columns 53..63
        bool deep;
    };
    // 225 minutes is 6.4 revolutions per day. 6.3 gives 228.6 minutes and is deep space; 6.5 gives
    // 221.5 and is not. The leading blanks keep the field at eleven columns.
    const Case cases[] = {{" 6.30000000", true}, {" 6.50000000", false}, {"15.50000000", false}, {" 1.00270000", true}};
    const Tle base = NearEarth();
    for (const Case& c : cases) {
        std::string l2 = base.line2;
        // Offset 52 is column 53. The check digit is not redone; the parse still succeeds because
        // by default a wrong one is only flagged.
        l2.replace(52, 11, c.meanMotion);
        Tle t = Parse(base.line1, l2);
        Orbit orbit;
        ASSERT_EQ(orbit.Init(t), Error::None) << c.meanMotion;
        EXPECT_EQ(orbit.IsDeepSpace(), c.deep) << c.meanMotion;
    }
    Orbit geo;
    ASSERT_EQ(geo.Init(Geostationary()), Error::None);
    EXPECT_EQ(geo.Resonance(), 1);
    Orbit molniya;
    ASSERT_EQ(molniya.Init(Molniya()), Error::None);
    EXPECT_EQ(molniya.Resonance(), 2);
}

TEST(Orbit, InitRefusesImpossibleElements)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        double eccentricity;
        double meanMotion;
        double inclination;
        Error error;
    };
    // NaN fails every ordered comparison, so a range check has to be written to reject it. A NaN
    // inclination is expected to give the Eccentricity code, so that code does not by itself name
    // the field at fault.
    const Case cases[] = {
        {"eccentricity 1", 1.0, 15.0, 50.0, Error::Eccentricity},
        {"negative eccentricity", -0.01, 15.0, 50.0, Error::Eccentricity},
        {"NaN eccentricity", nan, 15.0, 50.0, Error::Eccentricity},
        {"zero mean motion", 0.001, 0.0, 50.0, Error::MeanMotion},
        {"negative mean motion", 0.001, -15.0, 50.0, Error::MeanMotion},
        {"infinite mean motion", 0.001, std::numeric_limits<double>::infinity(), 50.0, Error::MeanMotion},
        {"NaN inclination", 0.001, 15.0, nan, Error::Eccentricity},
    };
    for (const Case& c : cases) {
        // The values are set after parsing because the text route cannot deliver them: the parser
        // refuses negative or infinite mean motions, and an eccentricity with an implied point
        // stays below 1.
        Tle t = NearEarth();
        t.eccentricity = c.eccentricity;
        t.meanMotion = c.meanMotion;
        t.inclination = c.inclination;
        Orbit orbit;
        EXPECT_EQ(orbit.Init(t), c.error) << c.what;
        // A refused set leaves the orbit unusable. This differs from a set whose model fails at
        // epoch with PerturbedEccentricity: there the orbit counts as initialised and Propagate
        // returns the model's own error.
        EXPECT_FALSE(orbit.IsInitialised()) << c.what;
        TemeState s;
        EXPECT_EQ(orbit.Propagate(0.0, s), Error::NotInitialised) << c.what;
        EXPECT_TRUE(AllNaN(s)) << c.what;
    }
}

TEST(Orbit, PropagateRefusesTimesItCannotReach)
{
    Orbit orbit;
    ASSERT_EQ(orbit.Init(Geostationary()), Error::None);
    // 1.0e9 minutes is about 1900 years. The last value checks that the limit also holds before
    // the epoch.
    const double times[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity(), 1.0e9, -2.0 * Orbit::MaxMinutesFromEpoch};
    for (double t : times) {
        TemeState s;
        EXPECT_EQ(orbit.Propagate(t, s), Error::InvalidTime) << t;
        EXPECT_TRUE(AllNaN(s)) << t;
    }
    TemeState s;
    EXPECT_EQ(orbit.PropagateJd(std::numeric_limits<double>::quiet_NaN(), s), Error::InvalidTime);
}

TEST(Orbit, PropagateAtJulianDateMatchesMinutesSinceEpoch)
{
    Orbit orbit;
    const Tle tle = NearEarth();
    ASSERT_EQ(orbit.Init(tle), Error::None);
    EXPECT_DOUBLE_EQ(orbit.EpochJd(), tle.EpochJd());
    TemeState byMinutes;
    TemeState byDate;
    ASSERT_EQ(orbit.Propagate(1000.0, byMinutes), Error::None);
    const double jd = orbit.EpochJd() + 1000.0 / 1440.0;
    ASSERT_EQ(orbit.PropagateJd(jd, byDate), Error::None);
    EXPECT_DOUBLE_EQ(byDate.jdUtc, jd);
    // A Julian date held in one double is rounded to steps of about 6.7e-7 minute, so the minutes
    // cannot match exactly.
    EXPECT_NEAR(byDate.minutesSinceEpoch, 1000.0, 1e-6);
    // One such step is 4e-5 s, in which a satellite at 7.75 km/s moves about 3e-4 km; the bound
    // leaves room for that.
    EXPECT_NEAR(byDate.position.x, byMinutes.position.x, 1e-3);
    EXPECT_NEAR(byDate.position.y, byMinutes.position.y, 1e-3);
    EXPECT_NEAR(byDate.position.z, byMinutes.position.z, 1e-3);
    EXPECT_NEAR(byMinutes.jdUtc, jd, 1e-9);
}

TEST(Orbit, ResonantResultsDoNotDependOnTheOrderOfCalls)
{
    // The integrator resumes from its last step; any order of times must give
    // exactly what a fresh orbit gives.
    const double times[] = {1440.0, 30000.0, -720.0, 10000.5, 10000.0, 0.0, 719.0, 721.0, -50000.0, 525960.0};
    for (const Tle& tle : {Geostationary(), Molniya()}) {
        // Lives through the whole list of times, so it carries integrator state from call to call.
        // The times change sign and step back towards the epoch, where resuming from the last step
        // could go wrong.
        Orbit reused;
        ASSERT_EQ(reused.Init(tle), Error::None);
        for (double t : times) {
            Orbit fresh;
            ASSERT_EQ(fresh.Init(tle), Error::None);
            TemeState a;
            TemeState b;
            ASSERT_EQ(reused.Propagate(t, a), Error::None) << t;
            ASSERT_EQ(fresh.Propagate(t, b), Error::None) << t;
            // Exact equality on purpose: a tolerance would hide a small dependence on earlier
            // calls.
            EXPECT_EQ(a.position.x, b.position.x) << t;
            EXPECT_EQ(a.position.y, b.position.y) << t;
            EXPECT_EQ(a.position.z, b.position.z) << t;
            EXPECT_EQ(a.velocity.z, b.velocity.z) << t;
        }
    }
}

TEST(Orbit, VelocityIsTheRateOfChangeOfPosition)
{
    // A central difference over +-1 s; the model's velocity is its analytic
    // derivative up to the drag and resonance terms' slow variation.
    for (const Tle& tle : {NearEarth(), Geostationary(), Molniya()}) {
        Orbit orbit;
        ASSERT_EQ(orbit.Init(tle), Error::None);
        for (double t : {0.0, 333.3, 2000.0}) {
            TemeState before;
            TemeState at;
            TemeState after;
            // One second, written in the minutes that Propagate takes. The outer points are 2 s
            // apart, so dividing their difference by 2.0 gives km/s. For the near-Earth set the
            // method's own error is about 2e-6 km/s, far below the bound.
            const double h = 1.0 / 60.0;
            ASSERT_EQ(orbit.Propagate(t - h, before), Error::None);
            ASSERT_EQ(orbit.Propagate(t, at), Error::None);
            ASSERT_EQ(orbit.Propagate(t + h, after), Error::None);
            EXPECT_NEAR((after.position.x - before.position.x) / 2.0, at.velocity.x, 1e-3) << tle.satelliteNumber;
            EXPECT_NEAR((after.position.y - before.position.y) / 2.0, at.velocity.y, 1e-3) << tle.satelliteNumber;
            EXPECT_NEAR((after.position.z - before.position.z) / 2.0, at.velocity.z, 1e-3) << tle.satelliteNumber;
        }
    }
}

TEST(Orbit, ErrorTextNamesEveryCode)
{
    // The list is kept by hand: a code added to Error is checked only once it is added here too.
    for (Error e :
         {Error::None, Error::Eccentricity, Error::MeanMotion, Error::PerturbedEccentricity, Error::SemiLatusRectum,
          Error::Decayed, Error::NotInitialised, Error::InvalidTime, Error::NotFinite}) {
        EXPECT_STRNE(ErrorText(e), "unknown error");
    }
}

}  // namespace
}  // namespace Plat::Sgp4
