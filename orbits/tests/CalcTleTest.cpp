// Satellites from element sets: the epoch rules, the date window, positions
// against the propagator, and lines taken from the element-set service.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/base/Date.h"
#include "orbits/CalcTLEUpdater.h"
#include "orbits/CalcTLEUpdaterISS.h"
#include "orbits/CalcTle.h"
#include "orbits/OrbitsComponents.h"
#include "orbits/tests/CalcTleTestLines.h"
#include "platform/core/Object.h"
#include "platform/sgp4/Geodetic.h"
#include "platform/sgp4/Orbit.h"
#include "platform/sgp4/Tle.h"
#include "platform/storage/PlayerPrefs.h"
#include "testing/LogCapture.h"
#include "testing/TestHost.h"

namespace {

using Caelix::CalcTle;
using Caelix::CalcTLEUpdater;
using Caelix::CalcTLEUpdaterISS;
using Caelix::MSpace;
using Plat::DateTime;
using Plat::DateTimeKind;
using Plat::LogLevel;
using namespace TleTest;

TEST(CalcTleEpoch, ReadsYearAndDayOfYear)
{
    // The two-digit year splits at 57: 57 to 99 give 1957 to 1999, and 00 to 56 give 2000 to 2056.
    // The refused rows hold a letter in the year, letters in the day, day zero, a blank field and
    // a minus sign inside the fraction.
    const struct {
        const char* epoch;
        bool ok;
        int year;
        double day;
    } cases[] = {
        {"57001.00000000", true, 1957, 1.0},         {"56001.00000000", true, 2056, 1.0},
        {"00032.50000000", true, 2000, 32.5},        {"99365.25000000", true, 1999, 365.25},
        {"18020.89808844", true, 2018, 20.89808844}, {"1a020.00000000", false, 0, 0.0},
        {"18abc.00000000", false, 0, 0.0},           {"18000.50000000", false, 0, 0.0},
        {"18   .        ", false, 0, 0.0},           {"18020.8-808844", false, 0, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.epoch);
        int year = 0;
        double day = 0.0;
        EXPECT_EQ(CalcTle::GetTLEEpoch(WithEpoch(kIss1, c.epoch), year, day), c.ok);
        if (c.ok) {
            EXPECT_EQ(year, c.year);
            EXPECT_DOUBLE_EQ(day, c.day);
        }
    }
    int year = 0;
    double day = 0.0;
    // The epoch field ends at character 32, so that is the shortest line that can be read. The
    // second call also shows that the reader needs neither the rest of the line nor its checksum.
    EXPECT_FALSE(CalcTle::GetTLEEpoch(kIss1.substr(0, 31), year, day));
    EXPECT_TRUE(CalcTle::GetTLEEpoch(kIss1.substr(0, 32), year, day));
}

TEST(CalcTleEpoch, DateAndDayNumber)
{
    DateTime date;
    ASSERT_TRUE(CalcTle::GetTLEEpoch(WithEpoch(kIss1, "00032.50000000"), date));
    EXPECT_EQ(date.Ticks(), DateTime(2000, 2, 1, 12, 0, 0, DateTimeKind::Utc).Ticks());
    EXPECT_FALSE(CalcTle::GetTLEEpoch(WithEpoch(kIss1, "00abc.00000000"), date));
    // date still held 1 February from the call above, so zero ticks prove that a refusal
    // overwrites the output.
    EXPECT_EQ(date.Ticks(), 0);

    // Day 0 is 1999-12-31 00:00 UTC.
    EXPECT_DOUBLE_EQ(CalcTle::GetTLEEpochJD(WithEpoch(kIss1, "99365.00000000")), 0.0);
    EXPECT_DOUBLE_EQ(CalcTle::GetTLEEpochJD(WithEpoch(kIss1, Epoch2000(100.0))), 100.0);
    // NaN marks an unreadable line because 0 is a real day number, as the 1999 epoch above shows.
    EXPECT_TRUE(std::isnan(CalcTle::GetTLEEpochJD("1 short")));
    // Agrees with the propagator's own reading of the epoch.
    Plat::Sgp4::Tle tle;
    ASSERT_EQ(Plat::Sgp4::Tle::Parse("", kIss1, kIss2, tle), Plat::Sgp4::TleError::None);
    // Adding 2451543.5, the Julian date of day 0, turns a day number into a Julian date. The
    // tolerance of 1e-6 day is about 0.09 seconds.
    EXPECT_NEAR(CalcTle::GetTLEEpochJD(kIss1) + 2451543.5, tle.EpochJd(), 1e-6);
}

// Sets up one CalcTle working in kilometres, with no element-set service. A test can hand it lines
// through SetTLE, or call MakeService and let it find them by element ID.
class CalcTleFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        Caelix::RegisterOrbitsComponents(host.registry());
        object = host.CreatePath("Satellite");
        calc = object->AddComponent<CalcTle>();
        calc->calcMetrics = Caelix::MDist::MType::Km;
    }
    // The lookup is static and so shared by all CalcTle components; a lambda left in place would
    // answer in later tests too.
    void TearDown() override { CalcTle::SetElementIdLookup(nullptr); }

    // Puts both updaters on one object. A download gets the reply that a test adds to host.web()
    // under the same address. updater and station are null until this has run.
    Plat::SceneObject* MakeService()
    {
        Plat::SceneObject* s = host.CreatePath("Services/TLE");
        updater = s->AddComponent<CalcTLEUpdater>();
        station = s->AddComponent<CalcTLEUpdaterISS>();
        updater->downloadFromUrl = "http://127.0.0.1:1/tle";
        station->downloadFromUrl = "http://127.0.0.1:1/iss";
        updater->defaultDataPath.clear();
        return s;
    }

    Plat::Testing::TestHost host;
    Plat::SceneObject* object = nullptr;
    CalcTle* calc = nullptr;
    CalcTLEUpdater* updater = nullptr;
    CalcTLEUpdaterISS* station = nullptr;
};

TEST_F(CalcTleFixture, WindowRunsFromTheEpochForAYear)
{
    calc->SetTLE(kIss1, kIss2);
    const double epoch = CalcTle::GetTLEEpochJD(kIss1);
    // For these lines the epoch is day 6595.898, since 2018 adds 6575 to the day of the year, so
    // the window ends at 6961.148. Both ends belong to it, and 0.05 day past the end is refused.
    EXPECT_FALSE(calc->IsJDAllowed(epoch - 1.0));
    EXPECT_DOUBLE_EQ(calc->jdMin, epoch);
    EXPECT_DOUBLE_EQ(calc->jdMax, epoch + 365.25);
    EXPECT_TRUE(calc->IsJDAllowed(epoch));
    EXPECT_TRUE(calc->IsJDAllowed(epoch + 365.25));
    EXPECT_FALSE(calc->IsJDAllowed(epoch + 365.3));
    // Comparisons with NaN are false, so a check that looked just for days below jdMin or above
    // jdMax would let NaN through.
    EXPECT_FALSE(calc->IsJDAllowed(NAN));
}

TEST_F(CalcTleFixture, PositionMatchesThePropagator)
{
    calc->SetTLE(kIss1, kIss2);
    const double day = CalcTle::GetTLEEpochJD(kIss1) + 0.3;
    calc->SetJD(day);

    Plat::Sgp4::Tle tle;
    Plat::Sgp4::Orbit orbit;
    ASSERT_EQ(Plat::Sgp4::Tle::Parse("", kIss1, kIss2, tle), Plat::Sgp4::TleError::None);
    ASSERT_EQ(orbit.Init(tle), Plat::Sgp4::Error::None);
    Plat::Sgp4::TemeState state;
    const double jdUtc = day + 2451543.5;
    ASSERT_EQ(orbit.PropagateJd(jdUtc, state), Plat::Sgp4::Error::None);
    const Plat::Sgp4::Geodetic g = Plat::Sgp4::Geodetic::FromTeme(state.position, jdUtc);
    // SetLatLonMetrics below takes the distance from the Earth's centre, not the altitude, so the
    // radius comes from the length of the propagator's vector.
    const double r = std::sqrt(state.position.x * state.position.x + state.position.y * state.position.y +
                               state.position.z * state.position.z);

    EXPECT_NEAR(calc->latitude, g.latitude, 1e-3);
    EXPECT_NEAR(calc->longitude, g.longitude, 1e-3);
    EXPECT_NEAR(calc->altitude, g.altitude, 1e-2);
    EXPECT_GT(calc->altitude, 300.0f);
    EXPECT_LT(calc->altitude, 500.0f);
    MSpace expected;
    expected.SetLatLonMetrics(Caelix::MDist::MType::Km, static_cast<float>(g.latitude), static_cast<float>(g.longitude),
                              static_cast<float>(r));
    const Plat::Vector3 diff = calc->position.vector() - expected.vector();
    EXPECT_EQ(calc->position.space(), expected.space());
    EXPECT_LT(diff.magnitude(), 1e-3f * expected.vector().magnitude());
    // The surface-frame rotation is set whatever the spin period.
    EXPECT_EQ(calc->rotationPeriod, 0.0);
    EXPECT_TRUE(calc->rotation == calc->position.GetSphereGroundRotation());
    EXPECT_DOUBLE_EQ(calc->jd, day);
}

TEST_F(CalcTleFixture, PerFramePositionIsClampedToTheWindow)
{
    calc->SetTLE(kHst1, kHst2);
    const double epoch = CalcTle::GetTLEEpochJD(kHst1);
    calc->SetJD(epoch + 365.25);
    const Plat::Vector3 atEnd = calc->position.vector();
    calc->SetJD(epoch + 900.0);
    EXPECT_TRUE(calc->position.vector() == atEnd);
    calc->SetJD(epoch);
    const Plat::Vector3 atStart = calc->position.vector();
    calc->SetJD(epoch - 50.0);
    EXPECT_TRUE(calc->position.vector() == atStart);
    // The plain form is not clamped.
    MSpace unclamped;
    // CalcJDPosition writes to the MSpace passed in and takes the day as given, so a caller that
    // needs the window must check IsJDAllowed itself.
    calc->CalcJDPosition(epoch - 50.0, unclamped);
    EXPECT_FALSE(unclamped.vector() == atStart);
}

TEST_F(CalcTleFixture, HookRunsOnThePlainFormOnly)
{
    calc->SetTLE(kHst1, kHst2);
    int runs = 0;
    calc->AddOverrideHook({this, [&runs](Caelix::Calc&, double, MSpace&) { ++runs; }});
    const double epoch = CalcTle::GetTLEEpochJD(kHst1);
    MSpace p;
    calc->CalcJDPosition(epoch, p);
    EXPECT_EQ(runs, 1);
    // SetJD places the satellite without the hook, so the count stays at 1. CalcElliptic differs:
    // its SetJD does use the hook's position.
    calc->SetJD(epoch);
    EXPECT_EQ(runs, 1);
}

TEST_F(CalcTleFixture, BadLinesShowNothingAndAreLoggedOnce)
{
    Plat::Testing::LogCapture log;
    const std::string badEpoch = WithEpoch(kIss1, "18abc.00000000");
    calc->SetTLE(badEpoch, kIss2);
    calc->position.SetVectorMetrics(Caelix::MDist::MType::Km, 1, 2, 3);
    const Plat::Vector3 before = calc->position.vector();
    for (int k = 0; k < 3; ++k) {
        // Day 6600 lies inside the window of the unchanged lines, 6595.898 to 6961.148, so the
        // refusal comes from the epoch text and not from the date.
        EXPECT_FALSE(calc->IsJDAllowed(6600.0));
        calc->SetJD(6600.0 + k);
    }
    EXPECT_TRUE(calc->position.vector() == before);
    // Six calls over three different days meet the same bad epoch, yet the error appears once, so
    // a per-frame caller does not fill the log.
    EXPECT_EQ(log.Count(LogLevel::Error, "error while parsing epoch from TLE"), 1u) << log.Dump();
    EXPECT_TRUE(std::isnan(calc->jdMin));

    // A readable epoch with elements that cannot make an orbit: no dates.
    std::string badEcc = kIss2;
    badEcc.replace(26, 7, "abcdefg");
    calc->SetTLE(kIss1, badEcc);
    EXPECT_FALSE(calc->IsJDAllowed(CalcTle::GetTLEEpochJD(kIss1)));
    EXPECT_DOUBLE_EQ(calc->jdMin, CalcTle::GetTLEEpochJD(kIss1));
}

TEST_F(CalcTleFixture, ValidationNamesTheElementWithoutLines)
{
    CalcTle::SetElementIdLookup([](const Plat::SceneObject&) { return std::string("sat-7"); });
    Plat::Testing::LogCapture log;
    calc->ValidateCalc();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "CalcTle lines missing for ID[sat-7]!")) << log.Dump();
}

TEST_F(CalcTleFixture, CopyAndClear)
{
    calc->SetTLE(kIss1, kIss2);
    calc->elementID = "iss";
    calc->SetJD(CalcTle::GetTLEEpochJD(kIss1) + 1.0);
    auto* copy = host.CreatePath("Copy")->AddComponent<CalcTle>();
    copy->CopyFrom(*calc);
    EXPECT_EQ(copy->l0, kIss1);
    EXPECT_EQ(copy->l1, kIss2);
    EXPECT_EQ(copy->elementID, "iss");
    EXPECT_EQ(copy->latitude, calc->latitude);
    EXPECT_DOUBLE_EQ(copy->jdMax, calc->jdMax);
    // The propagator objects are not copied. The copy makes its own from l0 and l1 when SetJD
    // needs them, which is why the positions below can still agree.
    EXPECT_EQ(copy->tle_t, nullptr);
    copy->calcMetrics = Caelix::MDist::MType::Km;
    copy->SetJD(calc->jd);
    EXPECT_TRUE(copy->position.vector() == calc->position.vector());

    calc->Clear();
    EXPECT_TRUE(calc->l0.empty() && calc->l1.empty());
    EXPECT_EQ(calc->tle_o, nullptr);
    EXPECT_TRUE(std::isnan(calc->jdMin) && std::isnan(calc->jdMax));
    EXPECT_EQ(calc->latitude, 0.0f);
    // Clear drops the lines, the orbit and the window but keeps the ID, which says whose lines to
    // ask the service for.
    EXPECT_EQ(calc->elementID, "iss");
}

TEST_F(CalcTleFixture, LinesComeFromTheServiceAndFollowADownload)
{
    MakeService();
    Plat::PlayerPrefs::SetString("TLEData", Record("HST", kHst1, kHst2));
    const std::string newer1 = WithEpoch(kHst1, "18100.00000000");
    host.web().Add("http://127.0.0.1:1/tle", Plat::FakeReply::Body(200, Record("HST", newer1, kHst2), 3));
    CalcTle::SetElementIdLookup([](const Plat::SceneObject&) { return std::string("hst"); });

    const double day = CalcTle::GetTLEEpochJD(kHst1) + 10.0;
    // The stored lines would cover this day, ten days after their epoch, but the pending download
    // comes first. The query also fills elementID from the lookup and adds a handler to onLoad.
    EXPECT_FALSE(calc->IsJDAllowed(day));  // waits while the download runs
    EXPECT_EQ(calc->elementID, "hst");
    EXPECT_EQ(updater->onLoad.Count(), 1u);
    calc->SetJD(day);
    host.Step(5);
    EXPECT_EQ(updater->status, CalcTLEUpdater::Status::Successful);
    EXPECT_TRUE(std::isnan(calc->jd));  // told to recompute
    // Day 6705.44 lies after the new epoch at 6675. The earlier day, 6605.44, lies before it and
    // would be outside the new window.
    calc->SetJD(day + 100.0);
    EXPECT_EQ(calc->l0, newer1);
    EXPECT_DOUBLE_EQ(calc->jdMin, CalcTle::GetTLEEpochJD(newer1));
}

TEST_F(CalcTleFixture, StationChangesRecordWithTheDate)
{
    MakeService();
    updater->updateOncePerDays = -1;
    station->updateOncePerDays = -1;
    const std::string first = WithEpoch(kIss1, Epoch2000(100));
    const std::string second = WithEpoch(kIss1, Epoch2000(200));
    Plat::PlayerPrefs::SetString("TLEDataISS", Record("ISS", first, kIss2) + Record("ISS", second, kIss2));
    calc->elementID = "iss";
    calc->SetJD(150.0);
    EXPECT_EQ(calc->l0, first);
    const Plat::Sgp4::Orbit* orbit = calc->tle_o.get();
    calc->SetJD(160.0);
    EXPECT_EQ(calc->tle_o.get(), orbit);  // same lines: the set is kept
    // Day 250 is also inside the first record's window, which runs to 465.25, so the lines change
    // without that window having run out.
    calc->SetJD(250.0);
    EXPECT_EQ(calc->l0, second);
    EXPECT_DOUBLE_EQ(calc->jdMin, 200.0);
}

TEST_F(CalcTleFixture, PerFrameDayIsClampedBeforeTheLinesAreChosen)
{
    MakeService();
    updater->updateOncePerDays = -1;
    station->updateOncePerDays = -1;
    const std::string first = WithEpoch(kIss1, Epoch2000(100));
    const std::string second = WithEpoch(kIss1, Epoch2000(300));
    Plat::PlayerPrefs::SetString("TLEDataISS", Record("ISS", first, kIss2) + Record("ISS", second, kIss2));
    calc->elementID = "iss";
    calc->SetJD(150.0);
    ASSERT_EQ(calc->l0, first);
    // Read now, because jdMax changes with the lines: it is 465.25 here and 665.25 once the second
    // record is in use.
    const double end = calc->jdMax;
    ASSERT_LT(end, 470.0);
    // Day 470 lies after the first lines' year: it is clamped to the end of
    // that year, and the lines for that day (the second record) place the
    // station there.
    calc->SetJD(470.0);
    EXPECT_EQ(calc->l0, second);
    EXPECT_DOUBLE_EQ(calc->jd, 470.0);
    Plat::SceneObject* other = host.CreatePath("Reference");
    auto* reference = other->AddComponent<CalcTle>();
    reference->calcMetrics = calc->calcMetrics;
    reference->SetTLE(second, kIss2);
    MSpace want;
    // The plain form gives the second record's position at exactly day 465.25. Choosing the lines
    // first would leave day 470 inside that record's window, unclamped, and the station 4.75 days
    // further along.
    reference->CalcJDPosition(end, want);
    EXPECT_EQ(calc->position.space(), want.space());
    EXPECT_LT((calc->position.vector() - want.vector()).magnitude(), 1e-4f * want.vector().magnitude());
}

TEST_F(CalcTleFixture, DestroyedComponentIsNotCalledBack)
{
    MakeService();
    host.web().Add("http://127.0.0.1:1/tle", Plat::FakeReply::Body(200, Record("HST", kHst1, kHst2), 3));
    calc->elementID = "hst";
    calc->UpdateTLELines(0.0);
    EXPECT_EQ(updater->onLoad.Count(), 1u);
    Plat::Object::DestroyImmediate(object);
    // Destruction must remove the handler, or the load that ends during Step would call into a
    // destroyed component. The download itself still finishes.
    EXPECT_EQ(updater->onLoad.Count(), 0u);
    host.Step(5);
    EXPECT_EQ(updater->status, CalcTLEUpdater::Status::Successful);
}

}  // namespace
