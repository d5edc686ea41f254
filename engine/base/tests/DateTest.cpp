/*
 * Drives a Date component through conversions, setters, frame steps, vetoes and text or tick
 * serialization, under a fixed clock and time zone. The fixture records the name of each action as
 * it fires, so tests can compare the exact order of notifications as well as the resulting state.
 * Tests clear that record after their preparation, since the setters used there fire too. Instants
 * are expected in UTC, and the zone only shows in dateLocal and in how local input is read.
 */
#include "engine/base/Date.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/time/Clock.h"
#include "platform/time/TimeZone.h"

namespace {

using Caelix::Date;
using Plat::DateTime;
using Plat::DateTimeKind;

// Collects the log lines written while it lives.
class DateLogLines {
public:
    DateLogLines()
    {
        // The previous setting is kept, so the destructor restores what it found instead of simply
        // turning stderr on.
        stderrWas_ = Plat::Log::SetStderrEnabled(false);
        // The sink holds this object's address and must be removed before lines is destroyed. The
        // line arrives as a view, so its text is copied into a string.
        id_ = Plat::Log::AddSink([this](Plat::LogLevel, std::string_view line) { lines.emplace_back(line); });
    }
    ~DateLogLines()
    {
        Plat::Log::RemoveSink(id_);
        Plat::Log::SetStderrEnabled(stderrWas_);
    }
    std::vector<std::string> lines;

private:
    std::uint64_t id_ = 0;
    bool stderrWas_ = true;
};

// A clock on its own scene object, a fixed "now" and a device zone one hour
// east of UTC with summer time.
class DateTest : public ::testing::Test {
protected:
    // The fake clock, the zone override and the current scene are set through static calls and
    // outlive the fixture, so TearDown has to undo each of them. The listeners are added after the
    // component is created, so events hold nothing from its creation.
    void SetUp() override
    {
        Plat::Clock::SetFakeUtcNow(DateTime(2024, 5, 1, 12, 0, 0, DateTimeKind::Utc));
        auto berlin = Plat::TimeZone::FindById("Europe/Berlin");
        ASSERT_TRUE(berlin.has_value());
        Plat::TimeZone::SetDeviceOverride(*berlin);
        previous_ = Plat::Scene::SetCurrent(&scene_);
        date = scene_.CreateObject("Date")->AddComponent<Date>();
        date->onDate += {this, [this] { events.push_back("date"); }};
        date->onPlayType += {this, [this] { events.push_back("playType"); }};
        date->onPlaySpeed += {this, [this] { events.push_back("playSpeed"); }};
        date->onKeepSameDayTime += {this, [this] { events.push_back("keep"); }};
        date->onGMTType += {this, [this] { events.push_back("gmt"); }};
    }
    void TearDown() override
    {
        Plat::Scene::SetCurrent(previous_);
        Plat::TimeZone::SetDeviceOverride(std::nullopt);
        Plat::Clock::SetFakeUtcNow(std::nullopt);
    }

    static DateTime Utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0)
    {
        return DateTime(y, mo, d, h, mi, s, ms, DateTimeKind::Utc);
    }

    Plat::Scene scene_;
    Plat::Scene* previous_ = nullptr;
    Date* date = nullptr;
    std::vector<std::string> events;
};

// Day numbers count days from 1999-12-31 00:00, with the time of day as the fraction. Noon on
// 2000-01-01 is one and a half days later, so 1.5; 1970-01-01 lies 10957 days before 2000-01-01,
// so -10956.
TEST(DateConversions, DayNumbersFromAndToDates)
{
    struct Case {
        DateTime when;
        double jd;
    };
    const Case cases[] = {
        {DateTime(1999, 12, 31, 0, 0, 0, DateTimeKind::Utc), 0.0},
        {DateTime(2000, 1, 1, 12, 0, 0, DateTimeKind::Utc), 1.5},
        {DateTime(1970, 1, 1, 0, 0, 0, DateTimeKind::Utc), -10956.0},
        {DateTime(1999, 12, 31, 6, 0, 0, DateTimeKind::Local), 0.25},  // the kind is ignored
        {DateTime(2024, 2, 29, 18, 0, 0, DateTimeKind::Utc), 8826.75},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(Date::CalcJDDateFromDate(c.when), c.jd);
        const DateTime back = Date::CalcDateFromJDDate(c.jd);
        // Ticks are compared without the kind, because a Local input comes back as Utc.
        EXPECT_EQ(back.Ticks(), c.when.Ticks());
        EXPECT_EQ(back.Kind(), DateTimeKind::Utc);
    }
    EXPECT_EQ(Date::CalcDateFromJDDate(0.5), DateTime(1999, 12, 31, 12, 0, 0, DateTimeKind::Utc));
    // Rounded to whole milliseconds.
    EXPECT_EQ(Date::CalcDateFromJDDate(0.4 / 86400000.0).Ticks(), Date::CalcDateFromJDDate(0.0).Ticks());
}

TEST(DateConversions, DayNumbersBeyondTheCalendarClampToItsEnds)
{
    EXPECT_EQ(Date::CalcDateFromJDDate(1e9), DateTime::MaxValue);
    EXPECT_EQ(Date::CalcDateFromJDDate(-1e9), DateTime::MinValue);
    // This conversion reads NaN as day 0, while the Try form below reports failure for infinity
    // and leaves its output as it was.
    EXPECT_EQ(Date::CalcDateFromJDDate(std::numeric_limits<double>::quiet_NaN()), Date::CalcDateFromJDDate(0.0));
    DateTime untouched = Date::epochStart;
    EXPECT_FALSE(Date::TryCalcDateFromJDDate(std::numeric_limits<double>::infinity(), untouched));
    EXPECT_EQ(untouched, Date::epochStart);
}

TEST_F(DateTest, SetDateStoresTheUtcEquivalentOfLocalAndUnspecifiedKinds)
{
    // Berlin is UTC+2 in May.
    date->SetDate(DateTime(2024, 5, 10, 14, 0, 0, DateTimeKind::Local));
    EXPECT_EQ(date->date, Utc(2024, 5, 10, 12));
    EXPECT_EQ(date->date.Kind(), DateTimeKind::Utc);
    // An unspecified kind is read as device local time. Berlin is UTC+1 in January, so 14:00
    // becomes 13:00 UTC.
    date->SetDate(DateTime(2024, 1, 10, 14, 0, 0, DateTimeKind::Unspecified));
    EXPECT_EQ(date->date, Utc(2024, 1, 10, 13));
    EXPECT_DOUBLE_EQ(date->jd, Date::CalcJDDateFromDate(Utc(2024, 1, 10, 13)));
    EXPECT_EQ(date->dateLocal, DateTime(2024, 1, 10, 14, 0, 0));
    // Setting the same instant fires again.
    events.clear();
    // SetDate does not compare with the held date, so both calls notify, even the second with an
    // identical instant.
    date->SetDate(Utc(2024, 1, 10, 13));
    date->SetDate(Utc(2024, 1, 10, 13));
    EXPECT_EQ(events, (std::vector<std::string>{"date", "date"}));
}

TEST_F(DateTest, SetDateLocalReadsManualOffsetsAsUtcWallTime)
{
    date->SetGMTManual(5.5f);
    // With a manual offset the device zone plays no part: 12:00 minus 5.5 hours is 06:30 UTC. Back
    // in automatic mode the same wall time uses Berlin's winter hour and gives 11:00.
    date->SetDateLocal(DateTime(2024, 3, 1, 12, 0, 0));
    EXPECT_EQ(date->date, Utc(2024, 3, 1, 6, 30));
    EXPECT_EQ(date->dateLocal, DateTime(2024, 3, 1, 12, 0, 0));
    date->SetGMTAuto();
    date->SetDateLocal(DateTime(2024, 3, 1, 12, 0, 0));
    EXPECT_EQ(date->date, Utc(2024, 3, 1, 11));
}

// Listeners hear of the new play type before the new speed, so the order in the expected lists
// matters. A speed of zero is stored as a pause.
TEST_F(DateTest, PlayWithZeroPausesAndANewSpeedFiresTypeThenSpeed)
{
    date->Pause();
    events.clear();
    date->Play(3600.0f);
    EXPECT_EQ(date->playType, Date::PlayType::Play);
    EXPECT_EQ(date->playSpeed, 3600.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"playType", "playSpeed"}));

    events.clear();
    date->Play(0.0f);
    EXPECT_EQ(date->playType, Date::PlayType::Pause);
    EXPECT_EQ(date->playSpeed, 0.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"playType", "playSpeed"}));

    DateLogLines log;
    // NaN is handled like zero, at the cost of one log line.
    date->Play(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(date->playType, Date::PlayType::Pause);
    EXPECT_EQ(date->playSpeed, 0.0f);
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST_F(DateTest, FrameStepsOncePerFrameAndRoundsToMilliseconds)
{
    date->SetDate(Utc(2020, 6, 1));
    date->Play(1.0f);
    // At speed 1 a sixtieth of a second is 16.67 ms, rounded to 17. The next step starts from that
    // rounded date: 17 + 16.67 = 33.67 gives 34, where unrounded accumulation would give 33.
    date->Step(1, 1.0f / 60.0f);
    EXPECT_EQ(date->date, Utc(2020, 6, 1, 0, 0, 0, 17));
    date->Step(1, 1.0f / 60.0f);  // the same frame again: nothing
    EXPECT_EQ(date->date, Utc(2020, 6, 1, 0, 0, 0, 17));
    date->Step(2, 1.0f / 60.0f);
    EXPECT_EQ(date->date, Utc(2020, 6, 1, 0, 0, 0, 34));

    // In this mode the step takes the date from the clock, here the fixed noon of 2024-05-01,
    // whatever the frame time is.
    date->KeepActual();
    date->Step(3, 1.0f / 60.0f);
    EXPECT_EQ(date->date, Utc(2024, 5, 1, 12));
}

TEST_F(DateTest, WholeDaySteppingKeepsTheTimeOfDay)
{
    date->SetDate(Utc(2021, 3, 10, 7, 45));
    date->Play(3600.0f);
    date->SetKeepSameDayTime(true);
    int frame = 10;
    // Each step adds 3600 s, one hour, to an amount held back until it fills a day. After 23 steps
    // the date has not moved; the 24th moves it one whole day. The frame number must differ on
    // each call, or the step is ignored.
    for (int i = 0; i < 23; ++i) {
        date->Step(frame++, 1.0f);
    }
    EXPECT_EQ(date->date, Utc(2021, 3, 10, 7, 45));
    date->Step(frame++, 1.0f);
    EXPECT_EQ(date->date, Utc(2021, 3, 11, 7, 45));

    // A negative speed runs backwards: 86400 s a step is a full day, so three steps go from the
    // 11th to the 8th, still at 07:45.
    date->Play(-86400.0f);
    for (int i = 0; i < 3; ++i) {
        date->Step(frame++, 1.0f);
    }
    EXPECT_EQ(date->date, Utc(2021, 3, 8, 7, 45));
}

TEST_F(DateTest, AVetoThatRefusesEveryDateKeepsTheClockPaused)
{
    date->SetDate(Utc(2010, 1, 1));
    date->Pause();
    date->validateDate = [](DateTime) { return false; };
    events.clear();
    // The switch to the actual time is refused by the veto and playback ends up paused again. That
    // shows as two play type notifications with no date notification.
    date->KeepActual();
    EXPECT_EQ(date->playType, Date::PlayType::Pause);
    EXPECT_EQ(date->date, Utc(2010, 1, 1));
    EXPECT_EQ(events, (std::vector<std::string>{"playType", "playType"}));

    date->validateDate = [](DateTime d) { return d.Year() < 2050; };
    date->SetJDate(40000.0);  // 2109: refused
    EXPECT_EQ(date->date, Utc(2010, 1, 1));
    date->SetJDate(1.5);
    EXPECT_EQ(date->date, Utc(2000, 1, 1, 12));
}

// The current day number is compared with the one stored at the last report, and must differ by
// more than one second. The stored number moves only when a change is reported, so small drifts
// add up until they pass the limit instead of being lost. The tests write jd directly to avoid the
// setters.
TEST_F(DateTest, ChangeIsReportedOnlyBeyondOneSecond)
{
    date->jd = Date::JDSec;  // exactly one second from the flag at 0
    EXPECT_FALSE(date->GetAndResetChanged());
    date->jd = 1.001 * Date::JDSec;
    EXPECT_TRUE(date->GetAndResetChanged());
    EXPECT_DOUBLE_EQ(date->jdOnFlag, 1.001 * Date::JDSec);
    EXPECT_FALSE(date->GetAndResetChanged());
    date->jd = 100.0;
    EXPECT_TRUE(date->GetAndResetChanged());
    date->jd = 100.0 + 0.5 * Date::JDSec;
    EXPECT_FALSE(date->GetAndResetChanged());
    EXPECT_EQ(date->jdOnFlag, 100.0);
}

TEST_F(DateTest, TextRoundTripRestoresModesAndStepping)
{
    date->SetDate(Utc(2026, 1, 2, 3, 4, 5));
    date->SetGMTManual(-3.5f);
    date->Play(60.0f);
    date->SetKeepSameDayTime(true);
    const std::string text = date->SerializeString();
    // The fields are day number, zone mode, manual offset, play type and whole day stepping. Here
    // 0 is Manual and 1 is Play; the play speed of 60 is not part of the text.
    EXPECT_EQ(text.substr(text.find('|')), "|0|-3.5|1|1");

    Date* other = scene_.CreateObject("Other")->AddComponent<Date>();
    // Paused first, so that Play afterwards can only have come from the text.
    other->Pause();
    DateLogLines log;
    other->DeserializeString(text);
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(other->date, date->date);
    EXPECT_EQ(other->gmtType, Date::GMTType::Manual);
    EXPECT_EQ(other->gmtManualOffset, -3.5f);
    EXPECT_EQ(other->playType, Date::PlayType::Play);
    EXPECT_TRUE(other->keepSameDayTime);

    Date* fresh = scene_.CreateObject("Fresh")->AddComponent<Date>();
    fresh->SetJDate(9512.5);
    EXPECT_EQ(fresh->SerializeString(), "9512.5|1|0|2|0");
}

TEST_F(DateTest, MalformedTextsAreLoggedAndTheReadableFieldsApplied)
{
    date->Pause();
    date->SetDate(Utc(2001, 1, 1));
    DateLogLines log;
    // With four fields instead of five the whole text is refused and logged in one line, and the
    // readable 1.5 is not applied.
    date->DeserializeString("1.5|1|0|0");
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0], "Date DeserializeString Error : Source[1.5|1|0|0]");
    EXPECT_EQ(date->date, Utc(2001, 1, 1));

    log.lines.clear();
    date->DeserializeString("");
    EXPECT_EQ(log.lines, (std::vector<std::string>{"Date DeserializeString Error : Source[]"}));

    log.lines.clear();
    // With enough fields each is judged alone: the three unreadable ones are logged and skipped,
    // the play type 1 is applied, and the surplus sixth field causes no message.
    date->DeserializeString("abc|7|0|1|x|extra");
    EXPECT_EQ(log.lines.size(), 3u);  // day number, zone mode, stepping
    EXPECT_EQ(date->date, Utc(2001, 1, 1));
    EXPECT_EQ(date->playType, Date::PlayType::Play);
}

TEST_F(DateTest, AutomaticOffsetFollowsSummerTimeAndCanBeFrozen)
{
    date->SetDate(Utc(2023, 1, 15, 12));
    EXPECT_FLOAT_EQ(date->GetGMTOffset(), 1.0f);
    date->SetDate(Utc(2023, 7, 15, 12));
    EXPECT_FLOAT_EQ(date->GetGMTOffset(), 2.0f);
    const DateTime local = date->dateLocal;
    events.clear();
    // Without an argument the offset in force at the held date is frozen, here two summer hours,
    // so the local time does not jump.
    date->SetGMTManual();
    EXPECT_EQ(date->gmtType, Date::GMTType::Manual);
    EXPECT_FLOAT_EQ(date->gmtManualOffset, 2.0f);
    EXPECT_EQ(date->dateLocal.Ticks(), local.Ticks());
    EXPECT_EQ(events, (std::vector<std::string>{"gmt", "date"}));
}

TEST_F(DateTest, StepsPastTheCalendarEndClampAndPause)
{
    DateLogLines log;
    date->SetDate(Utc(9999, 12, 31, 23, 59, 0));
    // One step would add 1e6 s, over eleven days, with only a minute of calendar left. The date
    // stops at the last tick and playback pauses.
    date->Play(1e6f);
    date->Step(1, 1.0f);
    EXPECT_EQ(date->date.Ticks(), DateTime::MaxValue.Ticks());
    EXPECT_EQ(date->playType, Date::PlayType::Pause);
    EXPECT_FALSE(log.lines.empty());

    date->SetJDate(-1e12);
    EXPECT_EQ(date->date.Ticks(), 0);
    EXPECT_EQ(date->playType, Date::PlayType::Pause);

    const DateTime before = date->date;
    // A NaN day number is ignored here and the date stays, unlike CalcDateFromJDDate, which turns
    // NaN into day 0.
    date->SetJDate(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(date->date, before);
}

TEST_F(DateTest, LoadedTicksRebuildTheDateWithoutVetoOrActions)
{
    date->serializeTicks = Utc(2005, 5, 5, 5).Ticks();
    date->validateDate = [](DateTime) { return false; };
    events.clear();
    // Loading rebuilds date, day number and local time from the ticks alone. The refusing veto is
    // not consulted and no listener runs; 05:00 UTC appears as 07:00 in Berlin's summer.
    date->OnAfterDeserialize();
    EXPECT_EQ(date->date, Utc(2005, 5, 5, 5));
    EXPECT_EQ(date->date.Kind(), DateTimeKind::Utc);
    EXPECT_DOUBLE_EQ(date->jd, Date::CalcJDDateFromDate(Utc(2005, 5, 5, 5)));
    EXPECT_EQ(date->dateLocal, DateTime(2005, 5, 5, 7, 0, 0));
    EXPECT_TRUE(events.empty());
    date->SetDate(Utc(2006, 1, 1));
    date->OnBeforeSerialize();
    EXPECT_EQ(date->serializeTicks, date->date.Ticks());
}

}  // namespace
