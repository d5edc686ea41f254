/*
 * Checks the path from a TEME position to latitude, longitude and altitude, and the conversion
 * between calendar dates and Julian dates. FromTeme is tested as a turn by the sidereal angle
 * followed by the earth-fixed conversion, so both of those are also checked alone, against known
 * values and through a round trip. Sidereal angles are in radians, while Geodetic holds degrees
 * and kilometres. Input that is not a finite number must come out as NaN or as a refusal.
 */
#include "platform/sgp4/Geodetic.h"
#include "platform/sgp4/Sidereal.h"
#include "platform/sgp4/UtcTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace Plat::Sgp4 {
namespace {

// Radians in one degree: multiply degrees by it, or divide radians by it.
constexpr double deg = std::numbers::pi / 180.0;
// Altitude over a pole is |z| minus this radius, not minus the equatorial one.
constexpr double polarRadius = Geodetic::EquatorialRadiusKm * (1.0 - Geodetic::Flattening);

TEST(Sidereal, GreenwichMeanSiderealTimeAtKnownInstants)
{
    // J2000.0 (2000-01-01 12:00 UT1): 18h 41m 50.54841s = 280.46061837504 degrees.
    EXPECT_NEAR(GreenwichMeanSiderealTime(2451545.0), 280.46061837504 * deg, 1e-10);
    // 2000-01-01 00:00 UT1: 6h 39m 52.2707s.
    EXPECT_NEAR(GreenwichMeanSiderealTime(2451544.5), (6.0 + 39.0 / 60.0 + 52.2707 / 3600.0) * 15.0 * deg, 1e-7);
    // One sidereal day later the angle is back where it was.
    const double a = GreenwichMeanSiderealTime(2460000.25);
    const double b = GreenwichMeanSiderealTime(2460000.25 + 0.99726956633);
    // The remainder brings the difference to the nearest multiple of a full turn, so angles just
    // either side of zero count as equal. Doubles near 2460000 are 4.7e-10 day apart, about 3e-9
    // rad of rotation, which the bound must exceed.
    EXPECT_NEAR(std::remainder(a - b, 2.0 * std::numbers::pi), 0.0, 1e-7);
    EXPECT_TRUE(std::isnan(GreenwichMeanSiderealTime(std::numeric_limits<double>::quiet_NaN())));
}

TEST(Geodetic, PointsOnTheAxesAndTheEquator)
{
    struct Case {
        Vector3d ecef;
        double latitude, longitude, altitude;
    };
    const double a = Geodetic::EquatorialRadiusKm;
    // On the negative x axis y is +0, where a plain atan2 gives +180; the expected -180 fixes
    // which end of the longitude range is used. On the polar axis longitude is 0 by convention.
    // The last row lies 1e-12 km off the axis, where an altitude computed as distance from the
    // axis over cos(latitude) would break down.
    const Case cases[] = {
        {{a, 0.0, 0.0}, 0.0, 0.0, 0.0},
        {{0.0, a + 400.0, 0.0}, 0.0, 90.0, 400.0},
        {{-(a + 35786.0), 0.0, 0.0}, 0.0, -180.0, 35786.0},
        {{0.0, -a, 0.0}, 0.0, -90.0, 0.0},
        {{0.0, 0.0, polarRadius}, 90.0, 0.0, 0.0},
        {{0.0, 0.0, -polarRadius - 100.0}, -90.0, 0.0, 100.0},
        {{1e-12, 0.0, polarRadius + 1.0}, 90.0, 0.0, 1.0},
    };
    for (const Case& c : cases) {
        const Geodetic g = Geodetic::FromEarthFixed(c.ecef);
        EXPECT_NEAR(g.latitude, c.latitude, 1e-9) << c.ecef.x << " " << c.ecef.y << " " << c.ecef.z;
        EXPECT_NEAR(g.longitude, c.longitude, 1e-9) << c.ecef.x << " " << c.ecef.y << " " << c.ecef.z;
        EXPECT_NEAR(g.altitude, c.altitude, 1e-6) << c.ecef.x << " " << c.ecef.y << " " << c.ecef.z;
    }
}

TEST(Geodetic, LatitudeIsGeodeticNotGeocentric)
{
    // On the surface at 45 degrees geodetic latitude the geocentric latitude
    // is atan((1 - e^2) tan 45) = 44.80757678 degrees.
    const double e2 = Geodetic::Flattening * (2.0 - Geodetic::Flattening);
    const double geocentric = std::atan(1.0 - e2);
    EXPECT_NEAR(geocentric / deg, 44.80757678, 1e-6);
    // Radius of curvature in the prime vertical, a / sqrt(1 - e^2 sin^2 45), with sin^2 45 = 0.5.
    // With zero height the surface point is then n cos 45 from the axis and n (1 - e^2) sin 45
    // above the equator.
    const double n = Geodetic::EquatorialRadiusKm / std::sqrt(1.0 - e2 * 0.5);
    const Geodetic g = Geodetic::FromEarthFixed({n * std::cos(45.0 * deg), 0.0, n * (1.0 - e2) * std::sin(45.0 * deg)});
    EXPECT_NEAR(g.latitude, 45.0, 1e-10);
    EXPECT_NEAR(g.altitude, 0.0, 1e-7);
}

TEST(Geodetic, RoundTripThroughEarthFixedPositions)
{
    const Geodetic points[] = {
        {51.4779, -0.0015, 0.046}, {-33.8568, 151.2153, 0.0}, {89.999, 45.0, 10.0}, {-89.9, -120.0, 2.5},
        {19.8207, -155.4681, 4.2}, {0.0, 179.999, -0.4},      {51.6, 12.0, 420.0},  {-63.4, 63.0, 39000.0},
        {28.5, -80.6, -10.0},      {70.0, 100.0, 400000.0},
    };
    // No point lies on a pole or at 180 degrees, where the longitude is not unique and could not
    // be compared. At the surface 1e-9 degree is about 0.1 mm, and 1e-6 km is 1 mm.
    for (const Geodetic& p : points) {
        const Geodetic g = Geodetic::FromEarthFixed(p.ToEarthFixed());
        EXPECT_NEAR(g.latitude, p.latitude, 1e-9) << p.latitude << " " << p.longitude;
        EXPECT_NEAR(g.longitude, p.longitude, 1e-9) << p.latitude << " " << p.longitude;
        EXPECT_NEAR(g.altitude, p.altitude, 1e-6) << p.latitude << " " << p.longitude;
    }
}

TEST(Geodetic, FromTemeTurnsByTheSiderealAngle)
{
    // At J2000.0 Greenwich is 280.4606 degrees east of the equinox, so a point
    // on the TEME x axis is at longitude 79.5394 degrees.
    const Geodetic g = Geodetic::FromTeme({7000.0, 0.0, 0.0}, 2451545.0);
    // Longitude is the TEME right ascension minus the sidereal angle: 0 - 280.4606, brought into
    // range by adding 360.
    EXPECT_NEAR(g.longitude, 360.0 - 280.46061837504, 1e-8);
    EXPECT_NEAR(g.latitude, 0.0, 1e-12);
    EXPECT_NEAR(g.altitude, 7000.0 - Geodetic::EquatorialRadiusKm, 1e-9);
}

TEST(Geodetic, NotANumberInGivesNotANumberOut)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // One bad component or date must spoil all three results. In the last case only z is NaN, so a
    // longitude taken from x and y alone would still look valid.
    for (const Geodetic& g :
         {Geodetic::FromTeme({nan, 0.0, 0.0}, 2451545.0), Geodetic::FromTeme({7000.0, 0.0, 0.0}, nan),
          Geodetic::FromEarthFixed({0.0, inf, 0.0}), Geodetic::FromEarthFixed({0.0, 0.0, nan})}) {
        EXPECT_TRUE(std::isnan(g.latitude));
        EXPECT_TRUE(std::isnan(g.longitude));
        EXPECT_TRUE(std::isnan(g.altitude));
    }
}

TEST(UtcTime, JulianDatesOfKnownInstants)
{
    struct Case {
        UtcTime utc;
        double jd;
    };
    // Julian days begin at noon, so midnight ends in .5. The last row is 30 s before midnight: 30
    // / 86400 = 0.0003472 below .5.
    const Case cases[] = {
        {{2000, 1, 1, 12, 0, 0.0}, 2451545.0},
        {{1858, 11, 17, 0, 0, 0.0}, 2400000.5},
        {{1957, 10, 4, 19, 28, 34.0}, 2436116.3115046296},
        {{2000, 2, 29, 6, 0, 0.0}, 2451603.75},
        {{2056, 12, 31, 23, 59, 30.0}, 2472364.4996527778},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.utc.ToJulianDate(), c.jd, 1e-9) << c.jd;
        UtcTime back;
        ASSERT_TRUE(UtcTime::FromJulianDate(c.jd, back)) << c.jd;
        EXPECT_EQ(back.year, c.utc.year) << c.jd;
        EXPECT_EQ(back.month, c.utc.month) << c.jd;
        EXPECT_EQ(back.day, c.utc.day) << c.jd;
        EXPECT_EQ(back.hour, c.utc.hour) << c.jd;
        EXPECT_EQ(back.minute, c.utc.minute) << c.jd;
        // A double near 2450000 resolves about 4e-5 s, hence this bound. The fields above must
        // still match exactly: noon may not come back as 11:59:59.99998.
        EXPECT_NEAR(back.second, c.utc.second, 1e-4) << c.jd;
    }
}

TEST(UtcTime, RefusesJulianDatesThatAreNotNumbers)
{
    UtcTime t;
    // A marker value: a refused conversion must leave the output as it was.
    t.year = 1234;
    EXPECT_FALSE(UtcTime::FromJulianDate(std::numeric_limits<double>::quiet_NaN(), t));
    EXPECT_FALSE(UtcTime::FromJulianDate(std::numeric_limits<double>::infinity(), t));
    // Finite, so a test for NaN and infinity alone would let it through to the calendar
    // arithmetic.
    EXPECT_FALSE(UtcTime::FromJulianDate(1e300, t));
    EXPECT_EQ(t.year, 1234);
}

}  // namespace
}  // namespace Plat::Sgp4
