/*
 * Checks where a comet body stands near its perihelion, and how dates attached to comets are
 * looked up. The fixture's builder fills a CalcParabolic with elements and derives its mean motion
 * and date window; SetJD then turns a day into distance, true anomaly and position, which the
 * tests compare with closed formulas. The later tests cover the date clamp, the window, refused
 * input and Clear. The last one exercises CometDatesTable, whose static lookup goes through one
 * shared table.
 */
#include "orbits/CalcParabolic.h"

#include <cmath>

#include "orbits/CometDatesTable.h"
#include "orbits/tests/OrbitsTestSupport.h"

namespace {

using Caelix::CalcParabolic;
using Caelix::CometDatesTable;
using Plat::Vector3;

class CalcParabolicTest : public OrbitsTest::SceneFixture {
protected:
    // The elements are plain fields, so the two update calls must come after them: keq and the
    // allowed window do not follow a changed q, e or tp by themselves.
    CalcParabolic* Comet(float e, float q, float tp)
    {
        CalcParabolic* c = Make<CalcParabolic>("Comet");
        c->e = e;
        c->q = q;
        c->i = 30.0f;
        c->N = 60.0f;
        c->w = 100.0f;
        c->tp = tp;
        c->updateKEQ();
        c->UpdateJDAvailables();
        return c;
    }
    // GetVector(11) gives units of 1e11 m, in which one AU is 1.4959787, so the quotient is in AU
    // like q.
    static Vector3 Au(const CalcParabolic& c) { return c.position.GetVector(11) / 1.4959787f; }
};

TEST_F(CalcParabolicTest, AtPerihelionTheCometIsAtQAlongItsPerihelionDirection)
{
    CalcParabolic* c = Comet(0.9995f, 0.6f, 5000.0f);
    c->SetJD(5000.0);
    // The day equals tp, so the elapsed time is exactly zero and these values can be compared
    // without a tolerance.
    EXPECT_EQ(c->a, 0.0f);
    EXPECT_EQ(c->W, 0.0f);
    EXPECT_EQ(c->v, 0.0f);
    EXPECT_FLOAT_EQ(c->r, 0.6f);
    // Direction of the perihelion from w, N and i (ecliptic x, y, z).
    const float u = 100.0f * 0.017453292f, N = 60.0f * 0.017453292f, i = 30.0f * 0.017453292f;
    // At perihelion v is 0, so the angle from the node is w alone. Here y is the axis out of the
    // ecliptic. With 100, 60 and 30 degrees the unit vector is about (-0.825, 0.492, 0.276).
    const Vector3 expected(std::cos(u) * std::cos(N) - std::sin(u) * std::sin(N) * std::cos(i),
                           std::sin(u) * std::sin(i),
                           std::cos(u) * std::sin(N) + std::sin(u) * std::cos(N) * std::cos(i));
    EXPECT_TRUE(Au(*c) == expected * 0.6f);
}

TEST_F(CalcParabolicTest, ParabolaAndHyperbolaFollowTheirDistanceLaws)
{
    CalcParabolic* parabola = Comet(1.0f, 1.0f, 0.0f);
    parabola->SetJD(40.0);
    EXPECT_EQ(parabola->f, 0.0f);
    // With f at zero the near-parabolic correction vanishes, and r reduces to q (1 + W^2), where W
    // is tan(v / 2).
    EXPECT_EQ(parabola->ww, parabola->W);
    EXPECT_FLOAT_EQ(parabola->r, 1.0f + parabola->W * parabola->W);
    // Barker: r = q / cos^2(v / 2).
    const float half = parabola->v * 0.5f * 0.017453292f;
    EXPECT_NEAR(parabola->r, 1.0f / (std::cos(half) * std::cos(half)), 1e-4f);

    CalcParabolic* hyperbola = Comet(1.05f, 1.0f, 0.0f);
    for (double day : {-300.0, -20.0, 15.0, 300.0}) {
        hyperbola->SetJD(day);
        EXPECT_LT(hyperbola->f, 0.0f);
        EXPECT_TRUE(std::isfinite(hyperbola->r));
        EXPECT_GT(hyperbola->r, 1.0f);
        // The conic equation r = q (1 + e) / (1 + e cos v).
        const float v = hyperbola->v * 0.017453292f;
        // The first factors multiply out to q (1 + e) = 2.05. The tolerance grows with r, as the
        // distant days carry larger rounding errors.
        EXPECT_NEAR(hyperbola->r, 1.05f * 1.0f * (2.05f / 1.05f) / (1.0f + 1.05f * std::cos(v)), 2e-3f * hyperbola->r);
    }
}

TEST_F(CalcParabolicTest, DaysBeyondTheClampArePlacedAtItsEnd)
{
    CalcParabolic* c = Comet(1.0f, 0.01f, 100.0f);
    c->jd_max = 100.0f;
    double seen = 0.0;
    // The hook reports the day after clamping, 100 instead of 250. That day is also tp, so r must
    // equal q.
    c->AddOverrideHook({this, [&seen](Caelix::Calc&, double d, Caelix::MSpace&) { seen = d; }});
    c->SetJD(250.0);
    EXPECT_EQ(seen, 100.0);
    EXPECT_FLOAT_EQ(c->r, 0.01f);
}

TEST_F(CalcParabolicTest, WindowReachesFourYearsEitherSideOfThePerihelion)
{
    CalcParabolic* c = Make<CalcParabolic>("Fresh");
    EXPECT_TRUE(c->IsJDAllowed(-1e30));  // never derived: every date
    c->tp = 5000.0f;
    c->UpdateJDAvailables();
    struct Case {
        double day;
        bool allowed;
    };
    // Four years are 4 * 365.25 = 1461 days. Both ends belong to the window, here 3539 to 6461,
    // and NaN is refused.
    const Case cases[] = {{5000.0 - 1461.0, true},
                          {5000.0 + 1461.0, true},
                          {5000.0 - 1462.0, false},
                          {5000.0 + 1462.0, false},
                          {std::numeric_limits<double>::quiet_NaN(), false}};
    for (const Case& k : cases) {
        EXPECT_EQ(c->IsJDAllowed(k.day), k.allowed) << k.day;
    }
}

TEST_F(CalcParabolicTest, MeanMotionRefusesAPerihelionDistanceThatIsNotPositive)
{
    CalcParabolic* c = Comet(1.0f, 1.0f, 0.0f);
    EXPECT_NEAR(c->keq, 0.0172021f * std::sqrt(2.0f), 1e-7f);
    OrbitsTest::Lines log;
    c->q = 0.0f;
    // A refused q leaves the previous keq in place and logs one line with the object's name.
    c->updateKEQ();
    EXPECT_NEAR(c->keq, 0.0172021f * std::sqrt(2.0f), 1e-7f);
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{
                  "CalcParabolic needs a positive perihelion distance and an eccentricity above -1 [Comet]"}));
}

TEST(CalcParabolicMath, CubeRootThroughLogarithms)
{
    // Logarithms exist only for positive numbers, so the sign is handled apart: exp(ln(8) / 3) =
    // 2, then negated. Zero must come back exactly.
    EXPECT_NEAR(CalcParabolic::cbrt(-8.0f), -2.0f, 1e-6f);
    EXPECT_EQ(CalcParabolic::cbrt(0.0f), 0.0f);
    EXPECT_NEAR(CalcParabolic::cbrt(27.0f), 3.0f, 1e-5f);
}

TEST_F(CalcParabolicTest, ClearOpensTheWindowAndKeepsTheMeanMotion)
{
    CalcParabolic* c = Comet(1.0f, 2.0f, 10.0f);
    const float keq = c->keq;
    c->Clear();
    EXPECT_EQ(c->q, 0.0f);
    // After Clear, keq still belongs to the old elements until updateKEQ runs on new ones.
    EXPECT_EQ(c->keq, keq);
    EXPECT_EQ(c->jd_available_max, CalcParabolic::kMaxSingle);
    EXPECT_EQ(c->jd_min, -CalcParabolic::kMaxSingle);
}

using CometDatesTableTest = OrbitsTest::SceneFixture;

TEST_F(CometDatesTableTest, LooksUpTheFirstTableByCometId)
{
    CometDatesTable* table = Make<CometDatesTable>("Dates");
    ASSERT_EQ(CometDatesTable::A.get(), table);
    CometDatesTable* second = Make<CometDatesTable>("Second");
    EXPECT_EQ(CometDatesTable::A.get(), table);
    (void)second;
    table->cometDates.push_back({"halley", {{CometDatesTable::Date::Type::Perihelion, -5072.5}}});
    table->cometDates.push_back({"encke", {}});
    const auto* dates = CometDatesTable::GetCometDates("halley");
    ASSERT_NE(dates, nullptr);
    ASSERT_EQ(dates->size(), 1u);
    EXPECT_EQ((*dates)[0].GetLocalizedTypePath(), "ui/bodyMenu/perihelion");
    EXPECT_EQ(CometDatesTable::GetCometDates("nobody"), nullptr);
    EXPECT_TRUE(CometDatesTable::Date().GetLocalizedTypePath().empty());

    // A date made from a UTC date-time stores its day number.
    const CometDatesTable::Date d(CometDatesTable::Date::Type::Discovery,
                                  Plat::DateTime(2000, 1, 1, 12, 0, 0, Plat::DateTimeKind::Utc));
    // Day 0 is 1999-12-31 00:00 UTC, so noon on 1 January 2000 is 1.5.
    EXPECT_DOUBLE_EQ(d.jd, 1.5);
    EXPECT_EQ(d.GetDate(), Plat::DateTime(2000, 1, 1, 12, 0, 0, Plat::DateTimeKind::Utc));

    // The second table does not take over when the first is destroyed; the lookup answers null.
    Plat::Object::DestroyImmediate(&table->sceneObject());
    EXPECT_EQ(CometDatesTable::GetCometDates("halley"), nullptr);
}

}  // namespace
