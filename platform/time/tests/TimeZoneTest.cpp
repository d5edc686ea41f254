/*
 * Checks zone lookup, offsets, conversions in both directions, and the way the device zone feeds
 * DateTime and Clock. The named zones come from the system's zone data, so the tests that use them
 * need it installed. Tests that change process-wide state (the TZ variable, the device override or
 * the fake clock) use the DeviceZone fixture, which puts it back; the others work on zone values
 * they make themselves. Expected times are written with Utc for instants and Wall for clock
 * readings, because the kind decides how a zone reads a value.
 */
#include "platform/time/Clock.h"
#include "platform/time/PosixTimeZoneRule.h"
#include "platform/time/TimeZone.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using Plat::Clock;
using Plat::DateTime;
using Plat::DateTimeKind;
using Plat::TimeSpan;
using Plat::TimeZone;

namespace {

DateTime Utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return DateTime(y, mo, d, h, mi, s, DateTimeKind::Utc);
}

// Unspecified makes a zone read the value as its own wall time. With kind Utc, ToUtc would return
// it unchanged and GetUtcOffset would take it as an instant.
DateTime Wall(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return DateTime(y, mo, d, h, mi, s, DateTimeKind::Unspecified);
}

// A missing zone is recorded as a failure, but UTC is returned so that the rest of the test still
// runs; the offset mismatches that follow then stem from this first failure.
TimeZone Zone(const char* id)
{
    auto z = TimeZone::FindById(id);
    EXPECT_TRUE(z.has_value()) << id;
    return z ? *z : TimeZone::Utc();
}

// Pass values of kind Utc here: a wall time would be resolved in the zone first and could give
// another offset near a switch.
double OffsetHours(const TimeZone& z, DateTime utc) { return z.GetUtcOffset(utc).TotalHours(); }

// Restores the device zone, the fake clock and TZ after each test.
class DeviceZone : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The text is copied because a later setenv may invalidate the pointer that getenv
        // returned.
        if (const char* tz = std::getenv("TZ")) savedTz = tz;
    }
    void TearDown() override
    {
        // TZ has to be back before RefreshDevice, or the next lookup could cache the zone this
        // test had set.
        if (savedTz)
            setenv("TZ", savedTz->c_str(), 1);
        else
            unsetenv("TZ");
        TimeZone::SetDeviceOverride(std::nullopt);
        TimeZone::RefreshDevice();
        Clock::SetFakeUtcNow(std::nullopt);
    }
    // Empty means that TZ was not set at all, which must be restored with unsetenv: a TZ set to an
    // empty text is a different state.
    std::optional<std::string> savedTz;
};

}  // namespace

TEST(TimeZone, OffsetsIncludeDaylightSaving)
{
    // Berlin and Sydney have their daylight time in opposite halves of the year, which catches
    // code that assumes it starts before it ends within a calendar year. Kolkata covers an offset
    // that is not a whole hour and has no switch.
    const struct {
        const char* id;
        DateTime utc;
        double hours;
        bool dst;
    } cases[] = {
        {"Europe/Berlin", Utc(2024, 1, 15, 12), 1.0, false},
        {"Europe/Berlin", Utc(2024, 7, 15, 12), 2.0, true},
        {"America/New_York", Utc(2024, 1, 15, 12), -5.0, false},
        {"America/New_York", Utc(2024, 7, 15, 12), -4.0, true},
        {"Australia/Sydney", Utc(2024, 1, 15, 12), 11.0, true},
        {"Australia/Sydney", Utc(2024, 7, 15, 12), 10.0, false},
        {"Asia/Kolkata", Utc(2024, 1, 15, 12), 5.5, false},
        {"Asia/Kolkata", Utc(2024, 7, 15, 12), 5.5, false},
        {"UTC", Utc(2024, 7, 15, 12), 0.0, false},
        // Past the last change listed in the zone file the yearly rule goes on.
        {"Europe/Berlin", Utc(2090, 7, 15, 12), 2.0, true},
        {"Europe/Berlin", Utc(2090, 12, 15, 12), 1.0, false},
        {"Australia/Sydney", Utc(2090, 7, 15, 12), 10.0, false},
        {"Australia/Sydney", Utc(2090, 1, 15, 12), 11.0, true},
        {"America/New_York", Utc(2500, 7, 4, 12), -4.0, true},
        {"Asia/Kolkata", Utc(9999, 12, 31, 12), 5.5, false},
    };
    for (const auto& c : cases) {
        const TimeZone z = Zone(c.id);
        EXPECT_DOUBLE_EQ(OffsetHours(z, c.utc), c.hours) << c.id << " " << c.utc.Year() << "-" << c.utc.Month();
        EXPECT_EQ(z.IsDaylightSavingTime(c.utc), c.dst) << c.id << " " << c.utc.Year() << "-" << c.utc.Month();
    }
}

TEST(TimeZone, SwitchInstants)
{
    const TimeZone berlin = Zone("Europe/Berlin");
    // Each pair probes the last second before a switch and the switch itself, which must already
    // have the new offset. Berlin switches at 01:00 UTC in both directions.
    EXPECT_EQ(OffsetHours(berlin, Utc(2024, 3, 31, 0, 59, 59)), 1.0);
    EXPECT_EQ(OffsetHours(berlin, Utc(2024, 3, 31, 1, 0, 0)), 2.0);
    EXPECT_EQ(OffsetHours(berlin, Utc(2024, 10, 27, 0, 59, 59)), 2.0);
    EXPECT_EQ(OffsetHours(berlin, Utc(2024, 10, 27, 1, 0, 0)), 1.0);
    EXPECT_EQ(OffsetHours(berlin, Utc(2095, 3, 27, 0, 59, 59)), 1.0);  // last Sunday of March 2095
    EXPECT_EQ(OffsetHours(berlin, Utc(2095, 3, 27, 1, 0, 0)), 2.0);
    const TimeZone newYork = Zone("America/New_York");
    // New York switches at 02:00 wall time, so the instant differs by season: 02:00 at UTC-5 is
    // 07:00 UTC in March, and 02:00 at UTC-4 is 06:00 UTC in November.
    EXPECT_EQ(OffsetHours(newYork, Utc(2024, 3, 10, 6, 59, 59)), -5.0);
    EXPECT_EQ(OffsetHours(newYork, Utc(2024, 3, 10, 7, 0, 0)), -4.0);
    EXPECT_EQ(OffsetHours(newYork, Utc(2024, 11, 3, 5, 59, 59)), -4.0);
    EXPECT_EQ(OffsetHours(newYork, Utc(2024, 11, 3, 6, 0, 0)), -5.0);
}

TEST(TimeZone, WallTimeToUtcPrefersStandardTime)
{
    // Skipped and repeated times both use the standard offset. 02:30 in Berlin minus 1 h is 01:30
    // UTC; in New York the repeated 01:30 is 06:30 UTC, where daylight time would give 05:30. In
    // Sydney, 10 h ahead, the result falls on the day before. 01:59 on 27 October in Berlin occurs
    // once, still in daylight time, so 2 h come off.
    const struct {
        const char* id;
        DateTime wall;
        DateTime utc;
    } cases[] = {
        {"Europe/Berlin", Wall(2024, 7, 15, 14), Utc(2024, 7, 15, 12)},
        {"Europe/Berlin", Wall(2024, 3, 31, 2, 30), Utc(2024, 3, 31, 1, 30)},    // skipped hour
        {"Europe/Berlin", Wall(2024, 10, 27, 2, 30), Utc(2024, 10, 27, 1, 30)},  // repeated hour
        {"Europe/Berlin", Wall(2024, 10, 27, 1, 59), Utc(2024, 10, 26, 23, 59)},
        {"Europe/Berlin", Wall(2024, 10, 27, 3, 0), Utc(2024, 10, 27, 2, 0)},
        {"Australia/Sydney", Wall(2024, 4, 7, 2, 30), Utc(2024, 4, 6, 16, 30)},    // repeated hour
        {"Australia/Sydney", Wall(2024, 10, 6, 2, 30), Utc(2024, 10, 5, 16, 30)},  // skipped hour
        {"America/New_York", Wall(2024, 11, 3, 1, 30), Utc(2024, 11, 3, 6, 30)},   // repeated hour
        {"Asia/Kolkata", Wall(2024, 1, 1, 5, 30), Utc(2024, 1, 1, 0, 0)},
        {"Europe/Berlin", Wall(2090, 7, 15, 14), Utc(2090, 7, 15, 12)},
    };
    for (const auto& c : cases) {
        const TimeZone z = Zone(c.id);
        const DateTime utc = z.ToUtc(c.wall);
        EXPECT_EQ(utc, c.utc) << c.id << " " << c.wall.Month() << "-" << c.wall.Day() << " " << c.wall.Hour() << ":"
                              << c.wall.Minute();
        EXPECT_EQ(utc.Kind(), DateTimeKind::Utc);
    }
    const TimeZone berlin = Zone("Europe/Berlin");
    // Equality ignores the kind, so this line checks the clock reading and the next one the kind.
    EXPECT_EQ(berlin.ToLocal(Utc(2024, 7, 15, 12)), Wall(2024, 7, 15, 14));
    EXPECT_EQ(berlin.ToLocal(Utc(2024, 7, 15, 12)).Kind(), DateTimeKind::Unspecified);  // not the device zone
    // GetUtcOffset must resolve the repeated hour as ToUtc does, or adding the offset to the
    // result of ToUtc would not lead back to the same wall time.
    EXPECT_EQ(berlin.GetUtcOffset(Wall(2024, 10, 27, 2, 30)).TotalHours(), 1.0);
    EXPECT_EQ(berlin.ToUtc(Utc(2024, 1, 1)), Utc(2024, 1, 1));
    EXPECT_EQ(berlin.ToLocal(DateTime::MaxValue), DateTime::MaxValue);  // clamped
}

TEST(TimeZone, UnknownOrMalformedIdsAreEmpty)
{
    // Several of these, such as "Europe//Berlin" or "Europe/../Europe/Berlin", would lead to a
    // real zone file if simply joined to a directory, so the form of the id has to be checked and
    // not just whether a file exists.
    for (const char* id : {"Nope/Zone", "", "../etc/passwd", "/etc/localtime", "Europe/Berlin\n", "Europe//Berlin",
                           "Europe/../Europe/Berlin", "Europe/Berlin/", "Europe Berlin"})
        EXPECT_FALSE(TimeZone::FindById(id).has_value()) << id;
}

TEST(TimeZone, FixedOffsets)
{
    const TimeZone z = TimeZone::FixedOffset(TimeSpan::FromHours(5.5));
    // The id is built from the offset when none is given; a given id, as in "Test" below, is used
    // as it stands.
    EXPECT_EQ(z.Id(), "UTC+05:30");
    EXPECT_EQ(z.GetUtcOffset(Utc(2024, 7, 1)), TimeSpan(5, 30, 0));
    EXPECT_EQ(z.ToLocal(Utc(2024, 7, 1)), Wall(2024, 7, 1, 5, 30));
    EXPECT_EQ(z.ToUtc(Wall(2024, 7, 1, 5, 30)), Utc(2024, 7, 1));
    EXPECT_FALSE(z.SupportsDaylightSavingTime());
    EXPECT_EQ(TimeZone::FixedOffset(TimeSpan::FromHours(-3), "Test").Id(), "Test");
    // 30 h is clamped to the 14 h limit, not refused.
    EXPECT_EQ(TimeZone::FixedOffset(TimeSpan::FromHours(30)).GetUtcOffset(Utc(2024, 1, 1)), TimeSpan(14, 0, 0));
    // A zero offset without an id has to equal UTC, so the default naming must not make them
    // different zones.
    EXPECT_EQ(TimeZone::FixedOffset(TimeSpan::Zero()), TimeZone::Utc());
    EXPECT_EQ(TimeZone::Utc().Id(), "UTC");
}

TEST(TimeZone, PosixRules)
{
    // POSIX offsets count westward, so "CET-1" is UTC+1 and "<-03>3" is UTC-3. M3.5.0 is the last
    // Sunday of March, J60 is 1 March in every year, and a plain 300 counts from 0 with leap days.
    // The refused rows include a name under three letters, a missing offset, a single switch date,
    // month 13, hours out of range and trailing text.
    const struct {
        const char* text;
        bool ok;
        double january, july;  // offsets in hours in 2024
    } cases[] = {
        {"CET-1CEST,M3.5.0,M10.5.0/3", true, 1, 2},
        {"AEST-10AEDT,M10.1.0,M4.1.0/3", true, 11, 10},
        {"<+0530>-5:30", true, 5.5, 5.5},
        {"<-03>3", true, -3, -3},
        {"EST5EDT", true, -5, -4},  // customary dates
        {"XST3XDT,J60/0,300", true, -3, -2},
        {"", false, 0, 0},
        {"E5", false, 0, 0},
        {"CET", false, 0, 0},
        {"CET-1CEST,M3.5.0", false, 0, 0},
        {"CET-1CEST,M13.5.0,M10.5.0", false, 0, 0},
        {"CET-1CEST,M3.5.0,M10.5.0/999", false, 0, 0},
        {"CET-99", false, 0, 0},
        {"CET-1x", false, 0, 0},
    };
    for (const auto& c : cases) {
        Plat::PosixTimeZoneRule rule;
        // The parser is called directly and then through TimeZone, so the two must agree on what
        // counts as a rule.
        EXPECT_EQ(Plat::PosixTimeZoneRule::TryParse(c.text, rule), c.ok) << c.text;
        const auto z = TimeZone::FromPosixRule(c.text);
        // A mismatch ends the whole test here, so the rows after it are not run.
        ASSERT_EQ(z.has_value(), c.ok) << c.text;
        if (!z) continue;
        EXPECT_DOUBLE_EQ(OffsetHours(*z, Utc(2024, 1, 15)), c.january) << c.text;
        EXPECT_DOUBLE_EQ(OffsetHours(*z, Utc(2024, 7, 15)), c.july) << c.text;
    }
    // Without a time, a switch is at 02:00 on the clock in force before it: 02:00 CET is 01:00
    // UTC. The end is given as 03:00, read in daylight time, which is also 01:00 UTC.
    const auto cet = TimeZone::FromPosixRule("CET-1CEST,M3.5.0,M10.5.0/3");
    EXPECT_EQ(OffsetHours(*cet, Utc(2024, 3, 31, 0, 59, 59)), 1.0);
    EXPECT_EQ(OffsetHours(*cet, Utc(2024, 3, 31, 1, 0, 0)), 2.0);
    EXPECT_EQ(OffsetHours(*cet, Utc(2024, 10, 27, 1, 0, 0)), 1.0);
}

TEST_F(DeviceZone, OverrideDrivesLocalConversions)
{
    // ToLocalTime, ToUniversalTime and Clock::Now take no zone argument; they follow the device
    // zone, so the override makes their results independent of the machine.
    TimeZone::SetDeviceOverride(Zone("Europe/Berlin"));
    EXPECT_EQ(TimeZone::DeviceStatus(), Plat::TimeZoneStatus::Override);
    const DateTime local = Utc(2024, 7, 15, 12).ToLocalTime();
    EXPECT_EQ(local, Wall(2024, 7, 15, 14));
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    // The same conversion gave Unspecified for Berlin when it was not the device zone.
    EXPECT_EQ(TimeZone::Device().ToLocal(Utc(2024, 7, 15, 12)).Kind(), DateTimeKind::Local);
    EXPECT_EQ(local.ToUniversalTime(), Utc(2024, 7, 15, 12));
    EXPECT_EQ(local.ToUniversalTime().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(Wall(2024, 1, 15, 13).ToUniversalTime(), Utc(2024, 1, 15, 12));  // unspecified reads as local
    EXPECT_EQ(Wall(2024, 1, 15, 12).ToLocalTime(), Wall(2024, 1, 15, 13));     // ... and as UTC here

    Clock::SetFakeUtcNow(Utc(2024, 7, 15, 12, 0, 0));
    EXPECT_EQ(Clock::UtcNow(), Utc(2024, 7, 15, 12));
    EXPECT_EQ(Clock::UtcNow().Kind(), DateTimeKind::Utc);
    // Now is the faked instant seen in the override zone: 12:00 UTC plus 2 h of summer time.
    EXPECT_EQ(Clock::Now(), Wall(2024, 7, 15, 14));
    EXPECT_EQ(Clock::Now().Kind(), DateTimeKind::Local);
}

TEST_F(DeviceZone, NamesOfTheZone)
{
    // Names and base offset are taken as of now, so the clock is pinned to keep later changes of
    // zone rules from altering the results.
    Clock::SetFakeUtcNow(Utc(2024, 5, 1));
    const TimeZone berlin = Zone("Europe/Berlin");
    EXPECT_EQ(berlin.StandardName(), "CET");
    EXPECT_EQ(berlin.DaylightName(), "CEST");
    EXPECT_EQ(berlin.DisplayName(), "(UTC+01:00) Europe/Berlin");
    // On 1 May Berlin is 2 h ahead, but the base offset leaves out daylight saving and stays at 1
    // h.
    EXPECT_EQ(berlin.BaseUtcOffset(), TimeSpan(1, 0, 0));
    EXPECT_TRUE(berlin.SupportsDaylightSavingTime());
    const TimeZone kolkata = Zone("Asia/Kolkata");
    EXPECT_EQ(kolkata.StandardName(), "IST");
    EXPECT_EQ(kolkata.DaylightName(), "IST");
    EXPECT_EQ(kolkata.DisplayName(), "(UTC+05:30) Asia/Kolkata");
    EXPECT_EQ(Zone("America/New_York").DisplayName(), "(UTC-05:00) America/New_York");
    // A zero offset is shown as plain "UTC", without "+00:00".
    EXPECT_EQ(TimeZone::Utc().DisplayName(), "(UTC) UTC");
}

TEST_F(DeviceZone, FoundFromTheEnvironment)
{
    setenv("TZ", "Asia/Kolkata", 1);
    // The device zone is cached, so each change of TZ takes effect only after a refresh.
    TimeZone::RefreshDevice();
    EXPECT_EQ(TimeZone::Device().Id(), "Asia/Kolkata");
    EXPECT_EQ(TimeZone::DeviceStatus(), Plat::TimeZoneStatus::Ok);

    setenv("TZ", ":Europe/Berlin", 1);
    TimeZone::RefreshDevice();
    EXPECT_EQ(TimeZone::Device().Id(), "Europe/Berlin");

    // This is a rule text and not a zone id, so the lookup must also accept TZ values in that
    // form.
    setenv("TZ", "<-03>3", 1);
    TimeZone::RefreshDevice();
    EXPECT_EQ(TimeZone::Device().GetUtcOffset(Utc(2024, 1, 1)), TimeSpan(-3, 0, 0));

    // An unusable TZ falls through to the system setting (or UTC), never fails.
    setenv("TZ", "../../etc/passwd", 1);
    TimeZone::RefreshDevice();
    // What the machine falls back to is not known here, so the test checks only that the bad text
    // was not taken as the zone.
    EXPECT_NE(TimeZone::Device().Id(), "../../etc/passwd");
    EXPECT_NE(TimeZone::DeviceStatus(), Plat::TimeZoneStatus::Override);
}

TEST_F(DeviceZone, RealClockRuns)
{
    const DateTime a = Clock::UtcNow();
    EXPECT_EQ(a.Kind(), DateTimeKind::Utc);
    // This relies on the machine's clock being set to 2024 or later.
    EXPECT_GE(a.Year(), 2024);
    // Two readings in a row may fall on the same tick, so equality has to pass.
    EXPECT_GE(Clock::UtcNow(), a);
}
