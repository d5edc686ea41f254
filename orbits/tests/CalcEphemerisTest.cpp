/*
 * Checks a body whose position comes from a table of day numbers and vectors: the row search, the
 * interpolation, the allowed dates, and damaged or copied tables. The search is tested alone on
 * plain vectors. The other tests share a three-row probe and change its public fields directly, so
 * the next SetJD, IsJDAllowed or ValidateCalc call works on the changed data.
 */
#include "orbits/CalcEphemeris.h"

#include "orbits/tests/OrbitsTestSupport.h"

namespace {

using Caelix::CalcEphemeris;
using Plat::Vector3;

TEST(CalcEphemerisKeys, BracketingRowsOfATable)
{
    const std::vector<double> D = {0.0, 10.0, 20.0, 30.0, 40.0};
    struct Case {
        double t;
        int key0, key1;
    };
    // A second key of -1 means one row is enough: an exact hit, or a date outside the table, which
    // gets the nearest end row. So 19.9 gives rows 1 and 2, but 20 gives row 2 alone.
    const Case cases[] = {
        {-5.0, 0, -1}, {0.0, 0, -1}, {5.0, 0, 1},   {10.0, 1, -1}, {19.9, 1, 2},
        {20.0, 2, -1}, {35.0, 3, 4}, {40.0, 4, -1}, {99.0, 4, -1}, {30.0, 3, -1},
    };
    for (const Case& c : cases) {
        // No case expects 7, so a key left unwritten would show.
        int k0 = 7, k1 = 7;
        CalcEphemeris::FindJDKeys(D, c.t, k0, k1);
        EXPECT_EQ(k0, c.key0) << c.t;
        EXPECT_EQ(k1, c.key1) << c.t;
    }
    int k0 = 7, k1 = 7;
    CalcEphemeris::FindJDKeys(std::vector<double>{}, 3.0, k0, k1);
    EXPECT_EQ(k0, -1);
    CalcEphemeris::FindJDKeys(D, std::numeric_limits<double>::quiet_NaN(), k0, k1);
    EXPECT_EQ(k0, -1);
    EXPECT_EQ(k1, -1);
    // Two rows: an inner date lies between them with no search step.
    CalcEphemeris::FindJDKeys(std::vector<double>{1.0, 2.0}, 1.5, k0, k1);
    EXPECT_EQ(k0, 0);
    EXPECT_EQ(k1, 1);
}

class CalcEphemerisTest : public OrbitsTest::SceneFixture {
protected:
    void SetUp() override
    {
        OrbitsTest::SceneFixture::SetUp();
        craft = Make<CalcEphemeris>("Probe");
        craft->jds = {100.0, 200.0, 300.0};
        craft->vectors = {Vector3(1, 0, 0), Vector3(2, 0, 0), Vector3(2, 4, 0)};
        craft->launchDateJD = 100.0;
    }
    Vector3 At(double day)
    {
        craft->SetJD(day);
        return craft->position.GetVector(11) / 1.4959787f;
    }
    CalcEphemeris* craft = nullptr;
};

TEST_F(CalcEphemerisTest, InterpolatesBetweenRowsAndHoldsBeforeTheFirst)
{
    // Day 50 precedes the launch, yet SetJD still places the probe, at the first row.
    EXPECT_TRUE(At(50.0) == Vector3(1, 0, 0));
    EXPECT_TRUE(At(200.0) == Vector3(2, 0, 0));
    EXPECT_TRUE(At(150.0) == Vector3(1.5f, 0, 0));
    EXPECT_TRUE(At(275.0) == Vector3(2, 3, 0));
    craft->calcMetricsMultiply = 10.0f;  // not applied to tables
    EXPECT_TRUE(At(150.0) == Vector3(1.5f, 0, 0));
}

TEST_F(CalcEphemerisTest, FutureDatesExtrapolateOnlyWhenAllowed)
{
    EXPECT_TRUE(At(300.0) == Vector3(2, 4, 0));
    // The last two rows set the slope: y grows by 4 in 100 days, so 50 days past the end adds 2 to
    // 4.
    EXPECT_TRUE(At(350.0) == Vector3(2, 6, 0));
    EXPECT_TRUE(craft->IsJDAllowed(350.0));
    craft->enableFutureJD = false;
    EXPECT_TRUE(At(350.0) == Vector3(2, 4, 0));
    EXPECT_FALSE(craft->IsJDAllowed(350.0));
    // The last row's own date stays allowed with extrapolation off.
    EXPECT_TRUE(craft->IsJDAllowed(300.0));
}

TEST_F(CalcEphemerisTest, NothingBeforeTheLaunchOrWithoutALaunchDate)
{
    EXPECT_FALSE(craft->IsJDAllowed(99.0));
    EXPECT_TRUE(craft->IsJDAllowed(100.0));
    // NaN stands for no launch date, which rules out the whole range of days tried here.
    craft->launchDateJD = std::numeric_limits<double>::quiet_NaN();
    for (double day : {-1e9, 0.0, 150.0, 1e9}) {
        EXPECT_FALSE(craft->IsJDAllowed(day));
    }
}

TEST_F(CalcEphemerisTest, BrokenTablesAreLoggedAndNeverReadPastTheirEnd)
{
    OrbitsTest::Lines log;
    craft->vectors.pop_back();
    craft->ValidateCalc();
    EXPECT_EQ(log.lines, (std::vector<std::string>{"CalcEphemeris has different length of jds and vectors"}));
    // Three dates but two vectors leave rows 100 and 200: x = 1 + (1000 - 100) / 100 = 10.
    EXPECT_TRUE(At(1000.0) == Vector3(10, 0, 0));  // the two complete rows, extrapolated

    log.lines.clear();
    craft->jds.clear();
    craft->vectors.clear();
    const Vector3 before = craft->position.vector();
    craft->SetJD(150.0);
    // With no rows, SetJD leaves the position as it was.
    EXPECT_TRUE(craft->position.vector() == before);
    craft->ValidateCalc();
    // Two empty arrays have equal lengths, so the length message does not appear.
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"CalcEphemeris is missing jds", "CalcEphemeris is missing vectors"}));
}

TEST_F(CalcEphemerisTest, CopyAndClearOwnTheirArrays)
{
    CalcEphemeris* copy = Make<CalcEphemeris>("Copy");
    copy->CopyFrom(*craft);
    EXPECT_EQ(copy->jds, craft->jds);
    // Changing the source after the copy shows that the arrays are not shared.
    craft->jds[0] = -1.0;
    EXPECT_EQ(copy->jds[0], 100.0);
    copy->Clear();
    EXPECT_TRUE(copy->jds.empty());
    EXPECT_TRUE(std::isnan(copy->launchDateJD));
    EXPECT_TRUE(copy->enableFutureJD);
}

}  // namespace
