/*
 * Checks the perihelion search and the mean distance on orbits whose answers are known beforehand,
 * then the angle conventions of OrbitalPos. The elliptic cases share one orbit of a year with its
 * perihelion at day 100 and vary its eccentricity, period and hook. A hook stands in for the
 * computed position, either to make the distances equal or to show that the mean distance ignores
 * it.
 */
#include "orbits/Calculations.h"

#include <cmath>

#include "orbits/CalcElliptic.h"
#include "orbits/CalcParabolic.h"
#include "orbits/OrbitalPos.h"
#include "orbits/tests/OrbitsTestSupport.h"

namespace {

using Caelix::Calc;
using Caelix::CalcElliptic;
using Caelix::Calculations;
using Caelix::MDist;
using Plat::Vector3;

class CalculationsTest : public OrbitsTest::SceneFixture {
protected:
    // An orbit of one year with its perihelion at day 100.
    CalcElliptic* Orbit(float e)
    {
        CalcElliptic* c = Make<CalcElliptic>("Orbit");
        c->a0 = 1.0f;
        c->e0 = e;
        c->orbitalPeriod = 1.0f;
        c->M1 = static_cast<float>(360.0 / 365.25);
        // The mean anomaly at day t is M0 + M1 * t degrees. M1 is 0.98563 and M0 is 261.437, so
        // day 100 gives 360, which is the perihelion.
        c->M0 = static_cast<float>(-100.0 * 360.0 / 365.25 + 360.0);
        return c;
    }
};

TEST_F(CalculationsTest, FindsThePerihelionFromEitherSide)
{
    CalcElliptic* c = Orbit(0.2f);
    for (double start : {20.0, 100.0, 150.0, 250.0}) {
        const double found = Calculations::CalculateNearestPerihelion(*c, start);
        // The search may end at another year's perihelion. Ten periods keep the fmod argument
        // positive, and the shorter side is what counts: day 465.2 has phase 365.2 and is 0.05
        // away.
        const double phase = std::fmod(found - 100.0 + 10 * 365.25, 365.25);
        EXPECT_LT(std::min(phase, 365.25 - phase), 0.1) << start;
    }
    c->jd = 120.0;  // NaN start: the component's last day number
    EXPECT_NEAR(Calculations::CalculateNearestPerihelion(*c), 100.0, 0.1);
}

TEST_F(CalculationsTest, ACircularOrbitWalksEveryStep)
{
    CalcElliptic* c = Orbit(0.0f);
    // Every distance exactly equal (no rounding differences).
    c->AddOverrideHook({this, [](Calc&, double, Caelix::MSpace& p) { p.SetVectorAU(1, 0, 0); }});
    const double found = Calculations::CalculateNearestPerihelion(*c, 0.0);
    EXPECT_NEAR(found, 2.0 * 365.25, 0.01);  // 20 steps of a tenth of the period
    EXPECT_EQ(Calculations::CalculateNearestPerihelion(*c, 42.0, 0), 42.0);
    // Without the early stop the step keeps halving: it ends near the minimum.
    CalcElliptic* e = Orbit(0.3f);
    // Day 70 plus whole steps of 36.525 days comes no nearer than 106.525, so the step has to
    // shrink to get within 0.05 of day 100.
    const double exact = Calculations::CalculateNearestPerihelion(*e, 70.0, 40, false);
    EXPECT_NEAR(exact, 100.0, 0.05);  // the minimum is flat to single precision
}

TEST_F(CalculationsTest, NearParabolicCometsReturnTheirPerihelionDay)
{
    auto* comet = Make<Caelix::CalcParabolic>("Comet");
    comet->tp = 4321.5f;
    EXPECT_EQ(Calculations::CalculateNearestPerihelion(*comet), 4321.5);
}

TEST_F(CalculationsTest, RefusesOtherKindsAndPeriodsThatAreNotPositive)
{
    OrbitsTest::Lines log;
    Calc* plain = Make<Calc>("Plain");
    EXPECT_TRUE(std::isnan(Calculations::CalculateNearestPerihelion(*plain, 0.0)));
    CalcElliptic* c = Orbit(0.1f);
    c->orbitalPeriod = 0.0f;
    EXPECT_TRUE(std::isnan(Calculations::CalculateNearestPerihelion(*c, 0.0)));
    MDist mean;
    mean.SetKm(5.0f);
    Calculations::CalculateMeanOrbitalDistance(*c, mean, 0.0);
    c->orbitalPeriod = -1.0f;
    Calculations::CalculateMeanOrbitalDistance(*c, mean, 0.0);
    // One line for each call above, in order. The mean distance reports a negative period
    // differently from a zero one, and leaves its output as it was in both cases.
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"error: wrong calc type", "error: orbital period is zero",
                                        "error: orbital period is zero", "error: orbital period is not positive"}));
    EXPECT_FLOAT_EQ(mean.size(), 5.0f);
    EXPECT_EQ(mean.space(), 3);
}

TEST_F(CalculationsTest, MeanDistanceFromThePerihelionIsTheSemiMajorAxisWithoutHooks)
{
    CalcElliptic* c = Orbit(0.5f);
    c->AddOverrideHook({this, [](Calc&, double, Caelix::MSpace& p) { p.SetVectorAU(100, 0, 0); }});
    MDist mean;
    // At eccentricity 0.5 the distance runs from 0.5 to 1.5 AU, and the expected 1 AU is the
    // midpoint; an average over time would be 1.125.
    Calculations::CalculateMeanOrbitalDistance(*c, mean, 100.0);
    EXPECT_NEAR(mean.GetSizeAU(), 1.0f, 1e-4f);
    ASSERT_NE(c->overrideCalcJDPosition, nullptr);  // put back afterwards
    c->SetJD(0.0);
    EXPECT_NEAR(c->position.GetVector(11).x, 100.0f * 1.4959787f, 1e-3f);
}

TEST(OrbitalPos, LatitudeAndLongitudeOfVectors)
{
    struct Case {
        Vector3 v;
        float lon, lat;
    };
    // Longitude turns from x towards z, and latitude rises towards y.
    const Case cases[] = {
        {{1, 0, 0}, 0, 0}, {{0, 0, 1}, 90, 0}, {{0, 1, 0}, 0, 90}, {{-1, 0, 0}, 180, 0}, {{0, -1, -1}, -90, -45}};
    for (const Case& c : cases) {
        const Plat::Vector2 ll = OrbitalPos::GetLLFromRec(c.v.x, c.v.y, c.v.z);
        EXPECT_NEAR(ll.x, c.lon, 1e-4f);
        EXPECT_NEAR(ll.y, c.lat, 1e-4f);
    }
    OrbitalPos p;
    p.UpdateFromSph(0.0f, 90.0f, 2.0f);
    EXPECT_TRUE(p.V == Vector3(0, 0, 2));
    p.UpdateFromRec(0.0f, 0.0f, -3.0f);
    EXPECT_FLOAT_EQ(p.R, 3.0f);
    // GetLLFromRec would call this direction -90, so longitudes from the two functions cannot be
    // compared directly.
    EXPECT_NEAR(p.Lon, 270.0f, 1e-4f);
    OrbitalPos q;
    q.copyFrom(p);
    EXPECT_TRUE(q.V == p.V);
    EXPECT_EQ(q.Lon, p.Lon);
}

}  // namespace
