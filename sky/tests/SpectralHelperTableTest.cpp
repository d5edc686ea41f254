// Look-ups in the typical values by spectral class.

#include "sky/StarSpectralClassHelperTable.h"
#include "sky/tests/SkyTestKit.h"
#include "testing/LogCapture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <sstream>

namespace Caelix::Stars::Tests {

using MK = SpectralClass::MKClass;
using YK = SpectralClass::YerkesClass;
using Helper = StarSpectralClassHelperTable;
using Row = Helper::Row;
// Marks a value that a row or a query lacks. NaN is unequal even to itself, so the tests check for
// it with std::isnan and not with EXPECT_EQ.
constexpr float NaN = SpectralClass::NaN;

namespace {

// The colour index comes before the temperature. Radius, mass and magnitude may be left out and
// are then NaN, so a row states only what its test needs.
Row MakeRow(MK mk, float sub, YK yk, float bv, float t, float r = NaN, float m = NaN, float mv = NaN)
{
    Row row;
    row.mkClass = mk;
    row.mkClassExt = sub;
    row.yerkesClass = yk;
    row.colorIndex = bv;
    row.temperatureK = t;
    row.radiusRatio = r;
    row.massRatio = m;
    row.absMag = mv;
    return row;
}

// The pointer returned by `.get()` on this temporary is valid only until the end of the full
// expression, so it is passed straight into a call and not stored.
SpectralClassPtr P(const char* text) { return SpectralClass::Parse(text); }

}  // namespace

TEST(SpectralHelperTable, TemperatureInterpolatesBetweenSubclassesOfTheSameLuminosity)
{
    Helper::Table t;
    t.rows = {MakeRow(MK::G, 2, YK::V, 0.65f, 5800), MakeRow(MK::G, 5, YK::V, 0.68f, 5600)};
    // Subclass 3 is one third of the way from 2 to 5, so the result is 5800 - 200 / 3 = 5733.33.
    EXPECT_NEAR(t.FindTemperatureK(MK::G, 3, YK::V), 5800.0f + (5600.0f - 5800.0f) / 3.0f, 0.01f);
    EXPECT_EQ(t.FindTemperatureK(MK::G, 2, YK::V), 5800.0f);
    // Outside the range 2 to 5 there is no extrapolation: subclass 8 takes the G5 value and
    // subclass 0 the G2 value.
    EXPECT_EQ(t.FindTemperatureK(MK::G, 8, YK::V), 5600.0f);
    EXPECT_EQ(t.FindTemperatureK(MK::G, 0, YK::V), 5800.0f);
    EXPECT_EQ(t.FindTemperatureK(MK::G, NaN, YK::V), 5700.0f) << "no subclass: the class average";
    // The table has no K row, so the result is NaN and not the value of a neighbouring class.
    EXPECT_TRUE(std::isnan(t.FindTemperatureK(MK::K, 3, YK::V)));
    // No G IV rows: the subclass interpolation over every G row.
    EXPECT_NEAR(t.FindTemperatureK(MK::G, 3, YK::IV), 5733.33f, 0.01f);
}

TEST(SpectralHelperTable, TemperatureWithoutLuminosityAveragesEachSubclass)
{
    Helper::Table t;
    // The two G2 rows differ in luminosity, so without a luminosity class they first merge to
    // (5800 + 5000) / 2 = 5400.
    t.rows = {MakeRow(MK::G, 2, YK::V, 0.65f, 5800), MakeRow(MK::G, 2, YK::III, 0.9f, 5000),
              MakeRow(MK::G, 5, YK::V, 0.68f, 5600)};
    // Lower subclass averages 5400, upper 5600, one third of the way.
    EXPECT_NEAR(t.FindTemperatureK(MK::G, 3), 5400.0f + 200.0f / 3.0f, 0.01f);
    // An exact subclass is averaged over its rows as well; taking the first match would give 5800.
    EXPECT_EQ(t.FindTemperatureK(MK::G, 2), 5400.0f);
    Plat::Testing::LogCapture logs;
    // An empty class gives NaN and an error in the log, even though subclass and luminosity are
    // both given.
    EXPECT_TRUE(std::isnan(t.FindTemperatureK(MK::None, 2, YK::V)));
    EXPECT_TRUE(logs.Contains(Plat::LogLevel::Error, "cannot find temperature from empty mkClass"));
}

TEST(SpectralHelperTable, TemperatureFromColourIndexTakesNearestRowAndAveragesEqualIndexes)
{
    Helper::Table t;
    t.rows = {MakeRow(MK::K, 0, YK::V, 0.82f, 5300), MakeRow(MK::G, 8, YK::III, 0.94f, 4900),
              MakeRow(MK::K, 2, YK::V, 0.94f, 5100), MakeRow(MK::M, 0, YK::V, 1.42f, 3850)};
    // 0.92 is 0.02 from 0.94 and 0.10 from 0.82. Two rows share 0.94, so the result is (4900 +
    // 5100) / 2.
    EXPECT_EQ(t.FindTemperatureKFromColorIndex(0.92f), 5000.0f);
    // The class picks the index: of the K rows 0.94 is closer to 1.3 than 0.82 is. The G8III row
    // with the same index then joins the average. By index alone the M0 row at 1.42 would win with
    // 3850.
    EXPECT_EQ(t.FindTemperatureKFromColorIndex(MK::K, 1.3f), 5000.0f) << "nearest K row, average over the table";
    // The class outweighs the distance: the only M row is used although K0 at 0.82 is much closer.
    EXPECT_EQ(t.FindTemperatureKFromColorIndex(MK::M, 0.8f), 3850.0f);
    EXPECT_EQ(t.FindTemperatureKFromColorIndex(MK::F, 0.8f), 5300.0f) << "no F row: by index alone";
    Helper::Table empty;
    EXPECT_TRUE(std::isnan(empty.FindTemperatureKFromColorIndex(0.5f)));
}

TEST(SpectralHelperTable, MagnitudeAndColourFallBackDifferently)
{
    Helper::Table t;
    t.rows = {MakeRow(MK::K, 0, YK::III, 1.00f, 4800, 15, 1.1f, 0.7f),
              MakeRow(MK::K, 5, YK::III, 1.50f, 4000, 25, 1.2f, -0.2f),
              MakeRow(MK::K, 2, YK::V, 0.88f, 5100, 0.78f, 0.82f, 6.1f)};
    // Exact rows.
    EXPECT_EQ(t.FindAbsMag(MK::K, 5, YK::III), -0.2f);
    EXPECT_EQ(t.FindColorIndex(MK::K, 5, YK::III), 1.50f);
    // K2III is not a row: magnitude by (K, III), colour by (K, 2).
    EXPECT_NEAR(t.FindAbsMag(MK::K, 2, YK::III), 0.25f, 1e-6f);
    // K2V is the only K2 row, so its colour is returned. The average of the K III rows would be
    // 1.25.
    EXPECT_EQ(t.FindColorIndex(MK::K, 2, YK::III), 0.88f);
    // With neither subclass nor luminosity, all three K rows count: 6.6 / 3 = 2.2.
    EXPECT_NEAR(t.FindAbsMag(MK::K, NaN, YK::None), (0.7f - 0.2f + 6.1f) / 3.0f, 1e-5f);
    // A known luminosity still narrows the rows: (1.00 + 1.50) / 2, without the dwarf's 0.88.
    EXPECT_NEAR(t.FindColorIndex(MK::K, NaN, YK::III), 1.25f, 1e-6f);
    EXPECT_TRUE(std::isnan(t.FindAbsMag(MK::None, 2, YK::V)));
    Plat::Testing::LogCapture logs;
    EXPECT_TRUE(std::isnan(t.FindColorIndex(MK::None, 2, YK::V)));
    EXPECT_TRUE(logs.Contains("cannot find colorIndex from empty mkClass"));
    EXPECT_EQ(t.FindRadiusRatio(MK::K, 0, YK::III), 15.0f);
    // Radius and mass need an exact row. K3III lies between K0III and K5III, but nothing is
    // interpolated.
    EXPECT_TRUE(std::isnan(t.FindMassRatio(MK::K, 3, YK::III)));
    EXPECT_TRUE(std::isnan(t.FindRadiusRatio(MK::K, NaN, YK::III)));
    EXPECT_TRUE(logs.Contains("cannot find radiusRatio from empty mkClass, empty mkClassExt, or empty yerkesClass"));
    EXPECT_TRUE(std::isnan(t.FindMassRatio(MK::K, 0, YK::None)));
    EXPECT_TRUE(logs.Contains("cannot find massRatio from empty mkClass, empty mkClassExt, or empty yerkesClass"));
}

// Each row has its own values, so a result shows which row it came from. GoogleTest builds a new
// fixture for each test, so rows added in one test do not reach another.
class HelperFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        helper.tableBasic.rows = {MakeRow(MK::G, 2, YK::V, 0.65f, 5770, 1.0f, 1.0f, 4.8f),
                                  MakeRow(MK::K, 0, YK::III, 1.0f, 4800, 15, 1.1f, 0.7f),
                                  MakeRow(MK::M, 2, YK::Iab, 1.6f, 3450, 800, 19, -5.7f)};
        helper.tableWolfRayet.rows = {MakeRow(MK::WN, 7, YK::None, -0.22f, 50000, 7.5f, 20, -5.5f)};
        helper.tableCarbon.rows = {MakeRow(MK::C, 5, YK::None, 2.6f, 3000, 250, 2.5f, -2.0f)};
    }
    Helper helper;
};

TEST_F(HelperFixture, ClassesFindTheirTable)
{
    // The result points at the helper's own member table, so it must not outlive the helper.
    // Callers have to expect null for a class without a table.
    EXPECT_EQ(helper.FindTableWithMKClass(MK::WN), &helper.tableWolfRayet);
    EXPECT_EQ(helper.FindTableWithMKClass(MK::C), &helper.tableCarbon);
    EXPECT_EQ(helper.FindTableWithMKClass(MK::O), nullptr);
    EXPECT_EQ(helper.FindTemperatureK(P("WN7").get(), NaN), 50000.0f);
    EXPECT_EQ(helper.FindTemperatureK(P("K0III").get(), NaN), 4800.0f);
    // Unknown class: the colour index decides; with none, NaN.
    EXPECT_EQ(helper.FindTemperatureK(P("O9V").get(), 0.95f), 4800.0f);
    EXPECT_TRUE(std::isnan(helper.FindTemperatureK(P("O9V").get(), NaN)));
    // A null class is allowed here: 0.6 is nearest to the G2V row's 0.65.
    EXPECT_EQ(helper.FindTemperatureK(nullptr, 0.6f), 5770.0f);
    EXPECT_EQ(helper.FindColorIndex(*P("C5")), 2.6f);
    EXPECT_EQ(helper.FindAbsMag(*P("M2Iab")), -5.7f);
    EXPECT_TRUE(std::isnan(helper.FindAbsMag(*P("B3V"))));
}

TEST_F(HelperFixture, RadiusAndMassFromExactRowElseNearestOnTheDiagram)
{
    EXPECT_EQ(helper.FindRadiusRatio(NaN, NaN, P("K0III").get()), 15.0f);
    // A Wolf-Rayet class has no luminosity class: the diagram decides.
    EXPECT_TRUE(std::isnan(helper.FindMassRatio(NaN, NaN, P("WN7").get())));
    // The point lies next to the WN7 row at (-0.22, -5.5), hence its mass of 20.
    EXPECT_EQ(helper.FindMassRatio(-0.2f, -5.4f, P("WN7").get()), 20.0f);
    // No subclass and no magnitude: both come from the class, then the nearest row.
    EXPECT_EQ(helper.FindRadiusRatio(NaN, NaN, P("MIab").get()), 800.0f);
    // The mass does not fill missing values from the class.
    EXPECT_TRUE(std::isnan(helper.FindMassRatio(NaN, NaN, P("MIab").get())));
    // Without a class only the position counts: (0.7, 4.5) is nearest to G2V, and (2.5, -2.5)
    // below to C5.
    EXPECT_EQ(helper.FindMassRatio(0.7f, 4.5f, nullptr), 1.0f);
    EXPECT_EQ(helper.FindRadiusRatio(2.5f, -2.5f, nullptr), 250.0f);
    const Row* row = helper.FindNearesRowAccordingToHRDiagramDistance(-0.2f, -5.0f, nullptr);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->mkClass, MK::WN);
    // One missing coordinate is enough to make the search return null, even when the tables have
    // rows.
    EXPECT_EQ(helper.FindNearesRowAccordingToHRDiagramDistance(NaN, 1.0f, nullptr), nullptr);
    Helper empty;
    EXPECT_EQ(empty.FindNearesRowAccordingToHRDiagramDistance(0.6f, 5.0f, nullptr), nullptr);
    // The null row of an empty helper becomes NaN in the mass look-up.
    EXPECT_TRUE(std::isnan(empty.FindMassRatio(0.6f, 5.0f, nullptr)));
}

TEST_F(HelperFixture, DiagramTiesKeepTheEarlierRowUnlessTheClassMatchesBetter)
{
    // This row has exactly the colour index and magnitude of the G2V row, so both distances are
    // equal and only the tie rule decides. It is added before any row pointer is taken, because
    // push_back may move the rows.
    helper.tableCarbon.rows.push_back(MakeRow(MK::S, 5, YK::V, 0.65f, 3000, 99, 9, 4.8f));
    const Row* row = helper.FindNearesRowAccordingToHRDiagramDistance(0.65f, 4.8f, nullptr);
    EXPECT_EQ(row->mkClass, MK::G) << "basic comes before carbon";
    row = helper.FindNearesRowAccordingToHRDiagramDistance(0.65f, 4.8f, P("S5V").get());
    EXPECT_EQ(row->mkClass, MK::S) << "same place, the row of the queried class wins";
    // The horizontal scale puts index 2.2 at 1, while the vertical value here is about 1.338, so
    // positions are not limited to the range 0 to 1.
    const Plat::Vector2 corner = Helper::ApproximatePercentualPositionOnHRDiagram(2.2f, -10.0f);
    EXPECT_NEAR(corner.x, 1.0f, 1e-6f);
    EXPECT_NEAR(corner.y, 1.0f / 0.7472826f, 1e-5f);
}

TEST(SpectralHelperTableContent, ReviewedTablesLoadAndGiveKnownStars)
{
    Helper helper;
    // The capture has to exist before the load, or messages about skipped rows would be missed.
    Plat::Testing::LogCapture logs;
    ASSERT_TRUE(helper.LoadTables(ReadText(CAELIX_SOURCE_DIR "/content/stars/spectral_tables.json")));
    EXPECT_TRUE(logs.Lines().empty()) << "every row's class parses";
    EXPECT_GT(helper.tableBasic.rows.size(), 100u);
    EXPECT_FALSE(helper.tableWolfRayet.rows.empty());
    EXPECT_FALSE(helper.tableCarbon.rows.empty());
    // The Sun's class: the mean dwarf sequence's G2V row.
    EXPECT_EQ(helper.FindTemperatureK(P("G2V").get(), NaN), 5770.0f);
    EXPECT_NEAR(helper.FindColorIndex(*P("G2V")), 0.65f, 1e-6f);
    EXPECT_NEAR(helper.FindRadiusRatio(NaN, NaN, P("G2V").get()), 1.012f, 1e-6f);
    // Sirius A (A1V), Vega (A0V), Arcturus (K1.5III), Betelgeuse (M1-2Ia-ab), WR 11 (WC8).
    EXPECT_NEAR(helper.FindTemperatureK(P("A1V").get(), NaN), 9300.0f, 1.0f);
    // The mass is not filled in from the class, so with both coordinates NaN this value must come
    // from an exact A0V row.
    EXPECT_NEAR(helper.FindMassRatio(NaN, NaN, P("A0V").get()), 2.33f, 1e-5f);
    // A fractional subclass can fall between rows, so the result is bracketed and not compared
    // with one value.
    const float arcturus = helper.FindTemperatureK(P("K1.5III").get(), NaN);
    EXPECT_GT(arcturus, 4400.0f);
    EXPECT_LT(arcturus, 4700.0f);
    const float betelgeuseRadius = helper.FindRadiusRatio(1.85f, -5.85f, P("M1-2Ia-Iab").get());
    EXPECT_GT(betelgeuseRadius, 300.0f);
    EXPECT_NEAR(helper.FindTemperatureK(P("WC8").get(), NaN), 60000.0f, 1.0f);
    EXPECT_TRUE(std::isnan(helper.FindColorIndex(*P("T6V")))) << "the source has no B-V for T dwarfs";
}

TEST(SpectralHelperTableContent, BadFilesLeaveTheTablesAlone)
{
    Helper helper;
    // This row is the marker: a refused load must leave it in place.
    helper.tableBasic.rows = {MakeRow(MK::G, 2, YK::V, 0.65f, 5770)};
    Plat::Testing::LogCapture logs;
    EXPECT_FALSE(helper.LoadTables("not json"));
    // The other two tables are absent, so the whole load is refused. Accepting the empty "basic"
    // would have brought the row count to 0.
    EXPECT_FALSE(helper.LoadTables(R"({"basic": []})"));
    EXPECT_EQ(helper.tableBasic.rows.size(), 1u);
    EXPECT_TRUE(helper.LoadTables(
        R"({"basic": [["G2V", 0.65, 5770, 1, 1, 1, 4.8], ["??", 1, 1, 1, 1, 1, 1], [1, 2]], "wolfRayet": [], "carbon": []})"));
    ASSERT_EQ(helper.tableBasic.rows.size(), 1u);
    EXPECT_TRUE(logs.Contains("Spectral table row skipped: class [??] does not parse"));
}

TEST(SpectralHelperTableContent, RowWithTextThatIsNotUtf8IsSkippedAndLogged)
{
    // A scene can hand the table any bytes: the skipped row is logged with
    // replacement characters instead of aborting the program.
    Helper helper;
    Plat::Testing::LogCapture logs;
    nlohmann::json rows = nlohmann::json::array();
    // The byte 0xfb never occurs in valid UTF-8. The letter after it is written as an escape too,
    // because a plain "a" would be read as another hex digit of the first escape.
    rows.push_back(nlohmann::json::array({std::string("\xfb\x61"), 1}));
    Helper::Table table;
    // By default nlohmann::json throws when it dumps text that is not UTF-8, so logging the row is
    // the step that could throw.
    EXPECT_NO_THROW(Helper::ReadRows(rows, table));
    EXPECT_TRUE(table.rows.empty());
    EXPECT_EQ(logs.CountContaining("Spectral table row skipped: "), 1u);
}

}  // namespace Caelix::Stars::Tests
