// The clock and the calculation components inside stepped frames.

#include <gtest/gtest.h>

#include "engine/base/Date.h"
#include "orbits/CalcElliptic.h"
#include "orbits/OrbitsComponents.h"
#include "testing/LogCapture.h"
#include "testing/TestHost.h"

namespace {

using Plat::DateTime;
using Plat::DateTimeKind;

// The two bad components are set up so that loading succeeds and the complaints come only from
// running: the first has a0 but no period or axis, the second has lists of a single entry, which
// validation still reports as missing.
TEST(OrbitsLifecycle, ValidationRunsOnceWhenTheComponentStarts)
{
    Plat::Testing::TestHost host;
    Caelix::RegisterOrbitsComponents(host.registry());
    Plat::Testing::LogCapture log;
    ASSERT_TRUE(host.LoadSceneText(R"({"objects": [
        {"name": "Lost", "components": [{"type": "Caelix.CalcElliptic", "fields": {"a0": 1}}]},
        {"name": "Probe", "components": [{"type": "Caelix.CalcEphemeris",
                                          "fields": {"jds": [1], "vectors": [[1, 0, 0]]}}]}]})"));
    // Checked before the first step, so the errors below can only come from the stepped frames,
    // not from the load.
    EXPECT_EQ(log.Lines().size(), 0u) << log.Dump();
    host.Step(3);
    // Three frames were stepped, so a count of 1 shows validation does not repeat per frame.
    EXPECT_EQ(
        log.Count(Plat::LogLevel::Error, "CalcElliptic orbitalPeriod missing! (needs to be set for PathLine updates)"),
        1u);
    EXPECT_EQ(
        log.Count(Plat::LogLevel::Error, "CalcElliptic smAxis missing! (needs to be set for Body ViewDistanceMax)"),
        1u);
    EXPECT_TRUE(log.Contains(Plat::LogLevel::Error, "CalcEphemeris is missing jds"));
    EXPECT_TRUE(log.Contains(Plat::LogLevel::Error, "CalcEphemeris is missing vectors"));
}

TEST(OrbitsLifecycle, ClockStepsOncePerFrameWithTheFrameTime)
{
    Plat::Testing::TestHost host;
    Caelix::RegisterOrbitsComponents(host.registry());
    ASSERT_TRUE(host.LoadSceneText(R"({"objects": [
        {"name": "Engine", "components": [{"type": "Caelix.Date",
            "fields": {"playType": "Play", "playSpeed": 1, "gmtType": "Manual", "gmtManualOffset": 3,
                       "serializeTicks": 630822816000000000}}]}]})"));
    Caelix::Date* date = host.scene().Find("Engine")->GetComponent<Caelix::Date>();
    ASSERT_NE(date, nullptr);
    // The loaded ticks are 2000-01-01 00:00 UTC.
    EXPECT_EQ(date->date, DateTime(2000, 1, 1, 0, 0, 0, DateTimeKind::Utc));
    // The clock's day count reads 1.0 at this midnight, not 0.
    EXPECT_DOUBLE_EQ(date->jd, 1.0);
    EXPECT_EQ(date->dateLocal, DateTime(2000, 1, 1, 3, 0, 0));
    for (int i = 0; i < 3; ++i) {
        host.Step(1);
        date->Frame();
        date->Frame();  // a second call in the same frame is free
    }
    // Three steps move the clock 51 ms, 17 ms per frame; if repeated Frame calls counted, it would
    // be further on.
    EXPECT_EQ(date->date, DateTime(2000, 1, 1, 0, 0, 0, 51, DateTimeKind::Utc));

    date->KeepActual();  // the host's frozen wall clock
    host.Step(1);
    date->Frame();
    EXPECT_EQ(date->playType, Caelix::Date::PlayType::Actual);
    // The tolerance of 1e-9 days is under 0.1 ms, which two separate readings meet because the
    // host's clock stands still.
    EXPECT_NEAR(date->jd, Caelix::Date::JDNow(), 1e-9);
}

}  // namespace
