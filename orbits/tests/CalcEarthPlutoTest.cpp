/*
 * Checks the Earth's position, tilt and spin angle, and Pluto's position, against worked figures
 * or the series itself. The Earth tests share a fixture that loads a new Earth with the Sun's
 * apparent orbit, so an expected direction is the Sun's turned by 180 degrees. Results are read
 * back from fields such as position, axialTilt and L, so the call that fills them has to come
 * first.
 */
#include "orbits/CalcEarth.h"

#include <cmath>

#include "orbits/CalcPluto.h"
#include "orbits/tests/OrbitsTestSupport.h"

namespace {

using Caelix::CalcEarth;
using Caelix::CalcPluto;
using Plat::Vector3;

class CalcEarthTest : public OrbitsTest::SceneFixture {
protected:
    void SetUp() override
    {
        OrbitsTest::SceneFixture::SetUp();
        earth = Make<CalcEarth>("Earth");
        // The Sun's apparent orbit.
        earth->w0 = 282.9404f;
        earth->w1 = 4.70935e-5f;
        earth->e0 = 0.016709f;
        earth->e1 = -1.151e-9f;
        earth->M0 = 356.047f;
        earth->M1 = 0.98560023f;
        // In days and relative to the stars: 360 / 0.99726968 = 360.9856 degrees a day, one full
        // turn plus the 0.9856 of M1.
        earth->rotationPeriod = 0.99726968;
    }
    Vector3 Au(double day)
    {
        earth->SetJD(day);
        // Exponent 11 gives units of 10^11 m, and 1 AU is 1.4959787 of them.
        return earth->position.GetVector(11) / 1.4959787f;
    }
    CalcEarth* earth = nullptr;
};

TEST_F(CalcEarthTest, StandsOppositeTheSunAtDayZero)
{
    const Vector3 p = Au(0.0);
    // The Sun's mean longitude is 282.94 + 356.05 - 360 = 278.99; the eccentricity takes off 0.13,
    // and the opposite direction is 98.85.
    EXPECT_NEAR(OrbitsTest::EclipticLongitude(p), 98.85f, 0.02f);
    EXPECT_NEAR(p.magnitude(), 0.9833f, 0.0001f);
    EXPECT_FLOAT_EQ(earth->axialTilt, 23.4393f);
}

TEST_F(CalcEarthTest, StaysInTheEclipticAtEveryDate)
{
    for (double day : {-36525.0, -1000.5, 0.0, 91.25, 182.6, 3652.5, 36525.0}) {
        const Vector3 p = Au(day);
        // Compared exactly: the height must be zero itself, not a small rounding remainder.
        EXPECT_EQ(p.y, 0.0f) << day;
        EXPECT_GT(p.magnitude(), 0.98f);
        EXPECT_LT(p.magnitude(), 1.02f);
    }
    // Half a year later the Earth is on the other side.
    const float lon0 = OrbitsTest::EclipticLongitude(Au(0.0));
    const float lon1 = OrbitsTest::EclipticLongitude(Au(182.6));
    // The plain difference works because the longitudes, near 99 and 279, do not straddle 0.
    EXPECT_NEAR(std::fabs(lon1 - lon0), 180.0f, 2.5f);
}

TEST_F(CalcEarthTest, ObliquityFollowsTheDate)
{
    EXPECT_FLOAT_EQ(CalcEarth::Obliquity(0.0f), 23.4393f);
    EXPECT_NEAR(CalcEarth::Obliquity(36525.0f), 23.4263f, 1e-4f);
    earth->CalcJDRotation(36525.0);
    EXPECT_NEAR(earth->axialTilt, 23.4263f, 1e-4f);
}

TEST_F(CalcEarthTest, SpinTurnsOnceADayPlusTheSunsDailyMotionWithoutAJumpAtMidnight)
{
    const auto unwrap = [](float a, float b) {
        // fmod keeps the sign of b - a; adding 360 makes a small backward turn read as just under
        // 360.
        float d = std::fmod(b - a, 360.0f);
        return d < 0.0f ? d + 360.0f : d;
    };
    const float atMidnight = earth->CalcJDRotationBase(100.0);
    const float justBefore = earth->CalcJDRotationBase(100.0 - 1e-6);
    EXPECT_NEAR(unwrap(justBefore, atMidnight), 360.0f - 3.6e-4f, 0.01f);  // tiny backward turn only
    // The next call overwrites L, so it is copied first.
    const float L0 = earth->L;
    const float nextDay = earth->CalcJDRotationBase(101.0);
    const float L1 = earth->L;
    // The angle is negated: over one day it falls by 360 + the change of L.
    EXPECT_NEAR(L1 - L0, 0.9856f, 1e-3f);
    // The later angle goes first because the angle falls: a drop of 360.9856 reads as 0.9856.
    EXPECT_NEAR(unwrap(nextDay, atMidnight), std::fmod(L1 - L0, 360.0f), 2e-3f);
    const float noon = earth->CalcJDRotationBase(100.5);
    EXPECT_NEAR(unwrap(noon, atMidnight), 180.0f + 0.4928f, 2e-3f);
}

TEST_F(CalcEarthTest, HookReceivesThePlainDayNumber)
{
    earth->jdPlus = 50.0;  // the Earth ignores it
    double seen = 0.0;
    earth->AddOverrideHook({this, [&seen](Caelix::Calc&, double d, Caelix::MSpace&) { seen = d; }});
    earth->SetJD(7.0);
    EXPECT_EQ(seen, 7.0);
}

using CalcPlutoTest = OrbitsTest::SceneFixture;

TEST_F(CalcPlutoTest, PositionIsTheSeriesInSphereForm)
{
    CalcPluto* pluto = Make<CalcPluto>("Pluto");
    pluto->calcMetricsMultiply = 2.0f;
    for (double day : {-30000.0, 0.0, 5678.0, 30000.0}) {
        float lambda = 0, beta = 0, r = 0;
        CalcPluto::Series(static_cast<float>(day), lambda, beta, r);
        pluto->SetJD(day);
        const Vector3 p = pluto->position.GetVector(11) / 1.4959787f;
        // The multiplier of 2 stretches the distance only; latitude and longitude below are
        // compared unscaled.
        EXPECT_NEAR(p.magnitude(), 2.0f * r, 2e-4f * r);
        EXPECT_NEAR(std::asin(p.y / p.magnitude()) * 57.29578f, beta, 1e-3f);
        // The series' longitude may lie outside 0 to 360, so it is wrapped before comparing.
        float lon = std::fmod(lambda, 360.0f);
        if (lon < 0) lon += 360.0f;
        EXPECT_NEAR(OrbitsTest::EclipticLongitude(p), lon, 1e-3f);
    }
    // At day 0 Pluto is near 30 AU, close to 250 degrees of longitude.
    float lambda = 0, beta = 0, r = 0;
    CalcPluto::Series(0.0f, lambda, beta, r);
    EXPECT_NEAR(r, 30.2f, 0.2f);
    EXPECT_NEAR(lambda, 250.5f, 1.0f);
}

}  // namespace
