// The solar-system content loads through the scene files with every field
// known, validates, and gives finite positions at every allowed date.

#include <cmath>
#include <string>
#include <vector>

#include "engine/base/Date.h"
#include "orbits/CalcElliptic.h"
#include "orbits/CalcEphemeris.h"
#include "orbits/CalcParabolic.h"
#include "orbits/OrbitsComponents.h"
#include "orbits/tests/OrbitsTestSupport.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneFile.h"

namespace {

using Caelix::Calc;

class ContentTest : public OrbitsTest::SceneFixture {
protected:
    // The scene files name component types as text, so the types have to be in the global registry
    // before Load runs.
    void SetUp() override
    {
        OrbitsTest::SceneFixture::SetUp();
        Caelix::RegisterOrbitsComponents(Plat::ComponentRegistry::Global());
    }
    // A load must log nothing, so an unknown field fails the test. ASSERT_TRUE returns from Load
    // alone, and the calling test goes on after a failed load. The streamed lines.front() is
    // evaluated only when the check fails, and then there is a line to show.
    void Load(const char* file)
    {
        OrbitsTest::Lines log;
        ASSERT_TRUE(Plat::SceneFile::LoadFile(std::string(CAELIX_SOURCE_DIR) + "/content/bodies/" + file, scene));
        EXPECT_TRUE(log.lines.empty()) << file << ": " << log.lines.front();
    }
};

TEST_F(ContentTest, EveryBodyValidatesAndMovesAtAllowedDates)
{
    Load("solar_system.json");
    Load("spacecraft.json");
    std::vector<Calc*> calcs;
    scene.FindObjectsOfType<Calc>(calcs, true);
    // Without a lower bound the loops below would pass on an empty scene.
    EXPECT_GE(calcs.size(), 45u);
    OrbitsTest::Lines log;
    for (Calc* calc : calcs) {
        calc->ValidateCalc();
    }
    // Only the Sun (no orbit) has nothing to validate; no kind reports missing data.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
    for (Calc* calc : calcs) {
        // 36524 days are about 100 years, so the days reach a century to either side of day 0.
        // Days outside a body's own window are skipped.
        for (double day : {-36524.0, 0.0, 5081.0, 9000.0, 36524.0}) {
            if (!calc->IsJDAllowed(day) ||
                (calc->elliptic() == nullptr && calc->parabolic() == nullptr && calc->ephemeris() == nullptr)) {
                continue;
            }
            calc->SetJD(day);
            const Plat::Vector3 v = calc->position.vector();
            EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)) << calc->name() << " " << day;
            // A zero vector is finite too, so it needs its own check: it would put the body at the
            // very centre of its orbit's frame.
            EXPECT_GT(v.magnitude(), 0.0f) << calc->name();
        }
    }
}

TEST_F(ContentTest, SpacecraftTablesAreOrderedAndBoundedByTheirFurthestDistance)
{
    Load("spacecraft.json");
    std::vector<Caelix::CalcEphemeris*> craft;
    scene.FindObjectsOfType<Caelix::CalcEphemeris>(craft, true);
    ASSERT_EQ(craft.size(), 3u);
    for (Caelix::CalcEphemeris* c : craft) {
        // Row i pairs jds[i] with vectors[i], so the two must have the same length.
        ASSERT_EQ(c->jds.size(), c->vectors.size()) << c->name();
        EXPECT_TRUE(std::is_sorted(c->jds.begin(), c->jds.end())) << c->name();
        // The launch day repeats the first row's day, so moving one means changing the other.
        EXPECT_EQ(c->launchDateJD, c->jds.front()) << c->name();
        EXPECT_FALSE(c->IsJDAllowed(c->launchDateJD - 1.0));
        float furthest = 0.0f;
        for (const Plat::Vector3& v : c->vectors) {
            furthest = std::fmax(furthest, v.magnitude());
        }
        // furthestDist is stored apart from the table, whose vectors are in AU. This check keeps
        // the two in step when rows change.
        EXPECT_NEAR(c->furthestDist.GetSizeAU(), furthest, 0.01f) << c->name();
        // The first row is the Earth at the launch: about one AU from the Sun.
        EXPECT_NEAR(c->vectors.front().magnitude(), 1.0f, 0.02f) << c->name();
    }
}

TEST_F(ContentTest, ComponentsRoundTripThroughTheSceneFileForm)
{
    Plat::SceneObject* object = scene.CreateObject("Io");
    auto* io = object->AddComponent<Caelix::CalcElliptic>();
    io->calcMetrics = Caelix::MDist::MType::Km;
    io->a0 = 421800.0f;
    io->M1 = 203.49f;
    io->smAxis.SetKm(421800.0f);
    io->radius.SetKm(1821.6f);
    io->EnableAxialMatrix(3.13f, Plat::Vector3::right);
    io->axialMatrixEnabled = true;
    io->orbitalPeriod = 0.00484f;
    auto* date = object->AddComponent<Caelix::Date>();
    date->SetJDate(1234.25);
    date->Pause();
    date->SetGMTManual(2.0f);

    // The object goes to JSON and a second one is built from it in the same scene. A logged line
    // would mean that the reader does not accept what the writer puts out.
    const nlohmann::json saved = Plat::SceneFile::SaveObject(*object);
    OrbitsTest::Lines log;
    Plat::SceneObject* copy = Plat::SceneFile::BuildObject(saved, scene, nullptr, "copy");
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
    auto* io2 = copy->GetComponent<Caelix::CalcElliptic>();
    ASSERT_NE(io2, nullptr);
    EXPECT_EQ(io2->calcMetrics, Caelix::MDist::MType::Km);
    EXPECT_TRUE(io2->smAxis == io->smAxis);
    EXPECT_TRUE(io2->radius == io->radius);
    EXPECT_TRUE(io2->axialMatrixEnabled);
    io->SetJD(77.0);
    io2->SetJD(77.0);
    // The position is worked out from the orbit fields, so one comparison covers a0, M1 and the
    // axial matrix together.
    EXPECT_TRUE(io2->position == io->position);

    auto* date2 = copy->GetComponent<Caelix::Date>();
    ASSERT_NE(date2, nullptr);
    EXPECT_EQ(date2->date, date->date);
    EXPECT_DOUBLE_EQ(date2->jd, 1234.25);
    EXPECT_EQ(date2->playType, Caelix::Date::PlayType::Pause);
    EXPECT_EQ(date2->gmtType, Caelix::Date::GMTType::Manual);
}

TEST_F(ContentTest, BadFieldValuesAreRefusedByTheLoader)
{
    // Three values are bad: an unknown unit, an angle given as text and a comet ID given as a
    // number. a0 is good, to show that errors in its neighbours do not stop it.
    const char* text = R"({"objects": [{"name": "X", "components": [
        {"type": "Caelix.CalcElliptic", "fields": {"smAxis": {"furlong": 3}, "axialMatrix": {"angle": "a"},
                                                   "a0": 2}},
        {"type": "Caelix.CometDatesTable", "fields": {"cometDates": [{"cometID": 5}]}}]}]})";
    OrbitsTest::Lines log;
    // A bad field value is reported but does not fail the load, so a caller must look at the log
    // and not just at the result.
    ASSERT_TRUE(Plat::SceneFile::LoadText(text, scene, "bad"));
    EXPECT_TRUE(log.Has("Bad value for field [smAxis] on component [Caelix.CalcElliptic]"));
    EXPECT_TRUE(log.Has("Bad value for field [axialMatrix] on component [Caelix.CalcElliptic]"));
    EXPECT_TRUE(log.Has("Bad value for field [cometDates] on component [Caelix.CometDatesTable]"));
    auto* calc = scene.Find("X")->GetComponent<Caelix::CalcElliptic>();
    EXPECT_EQ(calc->a0, 2.0f);
    EXPECT_EQ(calc->smAxis.size(), 0.0f);
}

}  // namespace
