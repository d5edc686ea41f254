/*
 * Checks how bodies are placed and turned for a given day. SetJD on a Calc adds jdPlus to the day,
 * works out the position for its kind, lets hooks replace it, and derives the rotation from
 * period, start and tilt. The base kind is tested first, then copying and hooks, then the elliptic
 * kind against Kepler's equation, its limits, the axial matrix and the orbital plane. The final
 * tests cover Kepler's third law, the Mars and Moon kinds, and constants that must agree with the
 * engine's clock.
 */
#include "orbits/Calc.h"

#include <cmath>

#include "orbits/CalcEarth.h"
#include "orbits/CalcElliptic.h"
#include "orbits/CalcMars.h"
#include "orbits/CalcMoon.h"
#include "orbits/CalcParabolic.h"
#include "orbits/tests/OrbitsTestSupport.h"

namespace {

using Caelix::Calc;
using Caelix::CalcElliptic;
using Caelix::MSpace;
using Plat::Quaternion;
using Plat::Vector3;

using CalcTest = OrbitsTest::SceneFixture;

TEST_F(CalcTest, SpinAngleKeepsTheSignOfTheDividend)
{
    Calc* calc = Make<Calc>();
    struct Case {
        double period, start, day;
        float angle;
    };
    // The angle is minus the sum of the turned part and the start: for period 2, start 30 and day
    // 0.5 it is -(0.25 * 360 + 30) = -120. Days before zero give a positive angle instead of
    // wrapping round, and whole turns drop out. With period 0 the start angle is ignored too.
    const Case cases[] = {
        {1.0, 0.0, -0.25, 90.0f},  {1.0, 0.0, 0.25, -90.0f}, {1.0, 0.0, 1.0, 0.0f},
        {2.0, 30.0, 0.5, -120.0f}, {-1.0, 0.0, 0.25, 90.0f},  // a negative period spins the other way
        {0.0, 45.0, 3.0, 0.0f},                               // no period: no spin
    };
    for (const Case& c : cases) {
        calc->rotationPeriod = c.period;
        calc->rotationStart = c.start;
        EXPECT_NEAR(calc->CalcJDRotationBase(c.day), c.angle, 1e-4f) << c.period << " " << c.day;
    }
}

TEST_F(CalcTest, RotationAtDayZeroIsAQuarterTurnBackAboutUp)
{
    Calc* calc = Make<Calc>();
    calc->rotationPeriod = 0.9972;
    EXPECT_TRUE(calc->CalcJDRotation(0.0) == Quaternion::AngleAxis(270.0f, Vector3::up));
    calc->axialTilt = 23.44f;
    // The right factor acts first: the body spins about its own up axis and the tilt then leans
    // that axis over. Swapped, the tilt direction would turn with the spin.
    const Quaternion expected =
        Quaternion::AngleAxis(23.44f, Vector3::right) * Quaternion::AngleAxis(270.0f, Vector3::up);
    EXPECT_TRUE(calc->CalcJDRotation(0.0) == expected);
    calc->rotationPeriod = 0.0;
    // Without a period the tilt is dropped as well.
    EXPECT_TRUE(calc->CalcJDRotation(12.0) == Quaternion::identity);
}

TEST_F(CalcTest, SetJDOnTheBaseKindChangesOnlyTheDayAndTheSpin)
{
    Calc* calc = Make<Calc>();
    calc->position.SetVectorAU(1.0f, 2.0f, 3.0f);
    const Vector3 before = calc->position.vector();
    calc->rotationPeriod = 1.0;
    calc->SetJD(0.25);
    EXPECT_EQ(calc->jd, 0.25);
    EXPECT_TRUE(calc->position.vector() == before);
    // A quarter day gives -90 degrees, and the fixed 270 brings it to 180.
    EXPECT_TRUE(calc->rotation == Quaternion::AngleAxis(180.0f, Vector3::up));

    calc->rotationPeriod = 0.0;
    calc->SetJD(0.5);  // no period: the last rotation stays
    EXPECT_TRUE(calc->rotation == Quaternion::AngleAxis(180.0f, Vector3::up));

    calc->SetJD(std::numeric_limits<double>::quiet_NaN());  // asks for the current placement
    // NaN is not stored as the day; the last valid day stays.
    EXPECT_EQ(calc->jd, 0.5);
}

TEST_F(CalcTest, BasePositionRequestIsLoggedWithTheObjectName)
{
    Calc* calc = Make<Calc>("Nameless");
    OrbitsTest::Lines log;
    MSpace p;
    p.SetVectorAU(1, 0, 0);
    calc->CalcJDPosition(1.0, p);
    EXPECT_TRUE(log.Has("Requesting Empty JD Position for Nameless"));
    // The base kind has no orbit, so the caller's position comes back unchanged.
    EXPECT_NEAR(p.GetVector(11).x, 1.4959787f, 1e-6f);
}

TEST_F(CalcTest, VectorQueriesShareOneScratchPosition)
{
    CalcElliptic* calc = Make<CalcElliptic>();
    calc->a0 = 1.0f;
    calc->M1 = 1.0f;
    const Vector3& scratch = calc->tempPosition.vector();
    // Taken by value on purpose: the next query overwrites tempPosition, and a reference would
    // show the second point twice.
    const Vector3 first = calc->CalcJDPosition(0.0);
    const Vector3 second = calc->CalcJDPosition(90.0);
    EXPECT_FALSE(first == second);
    EXPECT_TRUE(calc->tempPosition.vector() == second);
    (void)scratch;
    // The exponent form re-expresses the same point: 1 AU is 1.4959787e8 km.
    const Vector3 km = calc->CalcJDPosition(0.0, 3);
    EXPECT_NEAR(km.x, 1.4959787e8f, 100.0f);
}

TEST_F(CalcTest, CopyFromAnotherKindCopiesOnlyTheCommonFields)
{
    CalcElliptic* source = Make<CalcElliptic>();
    source->axialTilt = 12.0f;
    source->rotationPeriod = 2.0;
    source->jdPlus = 5.0;
    source->a0 = 7.0f;
    source->radius.SetKm(100.0f);
    Caelix::CalcParabolic* comet = Make<Caelix::CalcParabolic>("Comet");
    comet->q = 0.5f;
    // The two kinds share only the base fields, so the comet receives tilt, period, day shift and
    // radius while its own q stays.
    comet->CopyFrom(*source);
    EXPECT_EQ(comet->axialTilt, 12.0f);
    EXPECT_EQ(comet->rotationPeriod, 2.0);
    EXPECT_EQ(comet->jdPlus, 5.0);
    EXPECT_EQ(comet->q, 0.5f);
    EXPECT_TRUE(comet->radius == source->radius);

    CalcElliptic* twin = Make<CalcElliptic>("Twin");
    twin->CopyFrom(*source);
    EXPECT_EQ(twin->a0, 7.0f);
    twin->a0 = 1.0f;
    EXPECT_EQ(source->a0, 7.0f);  // values are copied, not shared
}

TEST_F(CalcTest, HooksAreSharedByCopiesAndSeeTheShiftedDay)
{
    CalcElliptic* calc = Make<CalcElliptic>();
    calc->a0 = 1.0f;
    calc->jdPlus = 10.0;
    double seen = 0.0;
    calc->AddOverrideHook({this, [&seen](Calc&, double day, MSpace& p) {
                               seen = day;
                               p.SetVectorAU(0.0f, 5.0f, 0.0f);
                           }});
    calc->SetJD(2.0);
    // The hook gets the day with jdPlus already added, 2 + 10, and the position it writes is the
    // one that is kept.
    EXPECT_EQ(seen, 12.0);
    EXPECT_NEAR(calc->position.GetVector(11).y, 5.0f * 1.4959787f, 1e-5f);

    CalcElliptic* copy = Make<CalcElliptic>("Copy");
    copy->CopyFrom(*calc);
    // The copy points to the same hooks, not to a duplicate of them.
    EXPECT_EQ(copy->overrideCalcJDPosition, calc->overrideCalcJDPosition);
    calc->Clear();
    EXPECT_EQ(calc->overrideCalcJDPosition, nullptr);
    // NaN marks a body that has not been placed on a day.
    EXPECT_TRUE(std::isnan(calc->jd));
}

// Elliptic kind.

TEST_F(CalcTest, CircularOrbitHasTheMeanAnomalyAsTrueAnomaly)
{
    CalcElliptic* calc = Make<CalcElliptic>();
    calc->a0 = 2.0f;
    calc->M0 = 40.0f;
    calc->M1 = 1.0f;
    for (double day : {0.0, 10.0, 200.0, -75.0}) {
        calc->SetJD(day);
        // fmod keeps the sign of its first argument, so 360 is added and the remainder taken
        // again: day -75 gives 40 - 75 = -35, which becomes 325.
        const float M = static_cast<float>(std::fmod(std::fmod(40.0 + day, 360.0) + 360.0, 360.0));
        EXPECT_NEAR(calc->E, M, 1e-3f);
        EXPECT_NEAR(calc->v, M, 1e-3f);
        EXPECT_NEAR(calc->r, 2.0f, 1e-6f);
        EXPECT_NEAR(calc->position.GetVector(11).y, 0.0f, 1e-6f);  // i = 0: in the plane y = 0
        EXPECT_GE(calc->M, 0.0f);
        EXPECT_LT(calc->M, 360.0f);
    }
}

TEST_F(CalcTest, EllipticPositionMatchesTheClosedForm)
{
    CalcElliptic* calc = Make<CalcElliptic>();
    calc->N0 = 48.33f;
    calc->i0 = 7.0f;
    calc->w0 = 29.12f;
    calc->a0 = 0.387f;
    calc->e0 = 0.2056f;
    calc->M0 = 168.6f;
    calc->M1 = 4.0923f;
    for (double day : {0.0, 33.3, -5000.0, 36525.0}) {
        calc->SetJD(day);
        // Kepler's equation holds, in degrees.
        const double E = calc->E * M_PI / 180.0;
        const double M = calc->M * M_PI / 180.0;
        EXPECT_NEAR(E - 0.2056 * std::sin(E), M, 2e-5);
        // The distance from the focus is a (1 - e cos E).
        const Vector3 au = calc->position.GetVector(11) / 1.4959787f;
        EXPECT_NEAR(au.magnitude(), 0.387f * (1.0f - 0.2056f * std::cos(static_cast<float>(E))), 1e-5f);
        // Ecliptic latitude never exceeds the inclination.
        EXPECT_LE(std::fabs(std::asin(au.y / au.magnitude())) * 57.29578f, 7.0001f);
    }
}

TEST_F(CalcTest, ARateThatCarriesTheOrbitOutOfAnEllipseIsLoggedOnceAndTheBodyStaysDrawn)
{
    struct Case {
        const char* field;
        float e1, a1;
    };
    // At day 9000 the first rate would bring e to about 9000 and the second would bring a to about
    // -8998, neither of which is an ellipse.
    for (const Case c : {Case{"e1", 1.0f, 0.0f}, Case{"a1", 0.0f, -1.0f}}) {
        // Mars' elements with one rate far out of range.
        CalcElliptic* calc = Make<CalcElliptic>("Mars");
        calc->a0 = 1.5237f;
        calc->e0 = 0.0934f;
        calc->i0 = 1.85f;
        calc->M0 = 18.6f;
        calc->M1 = 0.524f;
        calc->e1 = c.e1;
        calc->a1 = c.a1;
        OrbitsTest::Lines log;
        calc->SetJD(9000.0);
        // The second day is out of range as well but adds no line; the one entry names the first
        // day, 9000.0.
        calc->SetJD(9001.0);
        const Vector3 p = calc->position.GetVector(11);
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << c.field;
        EXPECT_GT(p.magnitude(), 0.0f) << c.field;
        ASSERT_EQ(log.lines.size(), 1u) << c.field;
        EXPECT_EQ(log.lines[0], std::string("Body [Mars] field [") + c.field +
                                    "] of [Caelix.CalcElliptic] is out of range at day 9000.0: the orbit is held at "
                                    "the edge of its range");
    }
}

TEST_F(CalcTest, NewtonStopsAfterAtMost1001Steps)
{
    CalcElliptic* calc = Make<CalcElliptic>();
    struct Case {
        float e, M;
    };
    // Hyperbolic and NaN input would never settle.
    const Case cases[] = {
        {0.0167f, 10.0f}, {0.99f, 0.5f}, {3.0f, 100.0f}, {std::numeric_limits<float>::quiet_NaN(), 10.0f}};
    for (const Case& c : cases) {
        calc->e = c.e;
        calc->M = c.M;
        // The return value is the number of steps taken. The cap keeps input that does not
        // converge from blocking the frame.
        const int steps = calc->eq(CalcElliptic::kNewtonTolerance);
        EXPECT_GE(steps, 1);
        EXPECT_LE(steps, 1001);
    }
    calc->e = 3.0f;
    calc->M = 100.0f;
    // A distance is not below zero, so a negative tolerance cannot be met and only the cap ends
    // the loop.
    EXPECT_EQ(calc->eq(-1.0f), 1001);  // a tolerance never met: the cap
}

TEST_F(CalcTest, JdPlusShiftsEveryElementByTheSameDays)
{
    CalcElliptic* shifted = Make<CalcElliptic>("Shifted");
    CalcElliptic* plain = Make<CalcElliptic>("Plain");
    for (CalcElliptic* c : {shifted, plain}) {
        c->a0 = 5.0f;
        c->e0 = 0.05f;
        c->N1 = 0.01f;
        c->w1 = 0.02f;
        c->M1 = 0.08f;
        c->i0 = 2.0f;
    }
    // Day 50 plus 100 must equal day 150 for each moving element: N is 1.5, w is 3 and M is 12
    // degrees in both bodies.
    shifted->jdPlus = 100.0;
    shifted->SetJD(50.0);
    plain->SetJD(150.0);
    EXPECT_TRUE(shifted->position == plain->position);
}

TEST_F(CalcTest, AxialMatrixAppliesOnlyWhenEnabled)
{
    CalcElliptic* calc = Make<CalcElliptic>();
    calc->calcMetrics = Caelix::MDist::MType::Km;
    calc->a0 = 1000.0f;
    // This only prepares the matrix. It takes effect once axialMatrixEnabled is set, as the
    // unchanged points below show.
    calc->EnableAxialMatrix(90.0f, Vector3::right);
    calc->SetJD(0.0);
    const auto near = [calc](const Vector3& expected) {
        return (calc->position.GetVector(3) - expected).magnitude() < 1e-3f;
    };
    EXPECT_TRUE(near(Vector3(1000.0f, 0.0f, 0.0f)));
    // The turn is about the x axis and cannot move a point lying on it, so the body is first
    // brought a quarter orbit on, to z = 1000. The matrix then takes +z to -y.
    calc->M0 = 90.0f;
    calc->SetJD(0.0);
    EXPECT_TRUE(near(Vector3(0.0f, 0.0f, 1000.0f)));
    calc->axialMatrixEnabled = true;
    calc->SetJD(1.0);
    EXPECT_TRUE(near(Vector3(0.0f, -1000.0f, 0.0f)));
    EXPECT_EQ(calc->position.space(), 3);
}

TEST_F(CalcTest, OrbitalPlaneTurnsDownOntoTheOrbitNormal)
{
    CalcElliptic* calc = Make<CalcElliptic>();
    calc->a0 = 1.0f;
    calc->M1 = 0.9856f;
    calc->orbitalPeriod = 1.0f;
    calc->rotationPeriod = 1.0;
    const Quaternion before = calc->CalcJDRotation(0.3);
    // Until the plane is updated, the rotation is the plain spin plus 270 degrees.
    EXPECT_TRUE(before == Quaternion::AngleAxis(calc->CalcJDRotationBase(0.3) + 270.0f, Vector3::up));
    calc->UpdateOrbitalPlane();
    // Counter-clockwise seen from the north in ecliptic axes is clockwise in
    // engine axes (y and z swapped): the normal points down.
    EXPECT_TRUE(calc->orbitalPlaneNormal == Vector3::down);
    calc->i0 = 90.0f;
    calc->UpdateOrbitalPlane();
    // An orbit tipped by 90 degrees has its normal lying in the ecliptic, so the y part
    // disappears.
    EXPECT_NEAR(calc->orbitalPlaneNormal.y, 0.0f, 1e-5f);
    EXPECT_TRUE(calc->orbitalPlaneRotation * Vector3::down == calc->orbitalPlaneNormal);

    OrbitsTest::Lines log;
    const Vector3 normal = calc->orbitalPlaneNormal;
    // A negative period is refused with one log line, and the normal from the previous update
    // stays.
    calc->orbitalPeriod = -2.0f;
    calc->UpdateOrbitalPlane();
    EXPECT_TRUE(calc->orbitalPlaneNormal == normal);
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST_F(CalcTest, ValidationNamesTheMissingPeriodAndAxis)
{
    CalcElliptic* calc = Make<CalcElliptic>();
    OrbitsTest::Lines log;
    calc->ValidateCalc();
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"CalcElliptic orbitalPeriod missing! (needs to be set for PathLine updates)",
                                        "CalcElliptic smAxis missing! (needs to be set for Body ViewDistanceMax)"}));
    log.lines.clear();
    calc->orbitalPeriod = 1.0f;
    calc->smAxis.SetAU(1.0f);
    calc->ValidateCalc();
    EXPECT_TRUE(log.lines.empty());
    // Zero counts as not set, while a negative value gets its own message with the object's name.
    calc->orbitalPeriod = -3.0f;
    calc->ValidateCalc();
    EXPECT_EQ(log.lines, (std::vector<std::string>{"CalcElliptic orbitalPeriod is not positive [Body]"}));
}

TEST(KeplerThirdLaw, PeriodAndDistanceInvertEachOther)
{
    EXPECT_FLOAT_EQ(CalcElliptic::CalculateOrbitalPeriodFromDistanceAUAndMass(1.0f, 1.0f, 0.0f), 1.0f);
    EXPECT_NEAR(CalcElliptic::CalculateDistanceAUFromOrbitalPeriodAndMass(1.0f, 1.0f, 0.0f), 1.0f, 1e-6f);
    // The square of the period is the cube of the distance over the sum of the masses: 5.2^3 /
    // 1.001 is about 140.47, a period near 11.85. The second call has to lead back to 5.2.
    const float period = CalcElliptic::CalculateOrbitalPeriodFromDistanceAUAndMass(5.2f, 1.0f, 0.001f);
    EXPECT_NEAR(CalcElliptic::CalculateDistanceAUFromOrbitalPeriodAndMass(period, 1.0f, 0.001f), 5.2f, 1e-4f);
}

TEST_F(CalcTest, MarsAndMoonKindsBehaveAsTheEllipticKind)
{
    CalcElliptic* plain = Make<CalcElliptic>("Plain");
    plain->N0 = 49.5f;
    plain->i0 = 1.85f;
    plain->w0 = 286.5f;
    plain->a0 = 1.52f;
    plain->e0 = 0.0934f;
    plain->M0 = 18.6f;
    plain->M1 = 0.524f;
    plain->rotationPeriod = 1.026;
    Caelix::CalcMars* mars = Make<Caelix::CalcMars>("Mars");
    Caelix::CalcMoon* moon = Make<Caelix::CalcMoon>("Moon");
    // CopyFrom carries the elliptic elements over as well, since both kinds build on the elliptic
    // one; equal elements must then give equal places.
    mars->CopyFrom(*plain);
    moon->CopyFrom(*plain);
    for (double day : {0.0, 1234.5}) {
        plain->SetJD(day);
        mars->SetJD(day);
        moon->SetJD(day);
        EXPECT_TRUE(mars->position == plain->position);
        EXPECT_TRUE(moon->position == plain->position);
        EXPECT_TRUE(mars->rotation == plain->rotation);
    }
    EXPECT_EQ(mars->elliptic(), mars);
}

}  // namespace

#include "engine/base/Date.h"
#include "orbits/Kepler.h"

namespace {

TEST(Kepler, ConstantsAgreeWithTheClock)
{
    // Singles of this size are 16 apart, and 9349867 * 16 = 149597872 is the closest step.
    EXPECT_EQ(Kepler::AU, 149597872.0f);  // the nearest single to 149597870
    EXPECT_EQ(static_cast<double>(Kepler::J2K_DAYS), Caelix::Date::EpochOffsetDays);
    EXPECT_EQ(Kepler::J2K_S, Kepler::J2K_DAYS * Kepler::DAY_S);
    EXPECT_EQ(Kepler::YEAR_S, 365.25f * Kepler::DAY_S);
    // The clock's epoch lies J2K_DAYS before day zero, so its own day number is negative.
    EXPECT_DOUBLE_EQ(Caelix::Date::CalcJDDateFromDate(Caelix::Date::epochStart), -Kepler::J2K_DAYS);
}

}  // namespace
