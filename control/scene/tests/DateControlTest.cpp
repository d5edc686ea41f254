// The Control clock: the one-second rule, day numbers, local time, play
// stepping with and without whole days, and the order of its events.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/scene/ControlComponents.h"
#include "control/scene/DateControl.h"
#include "platform/time/TimeZone.h"
#include "testing/TestHost.h"

namespace {

using CaelixControl::DateControl;
using Plat::DateTime;
using Plat::DateTimeKind;

// Gives each test a clock whose six events write to one shared log, so that a test can check which
// events came, how often and in what order.
class DateControlTest : public ::testing::Test {
protected:
    DateControlTest()
    {
        clock = host.scene().CreateObject("Clock")->AddComponent<DateControl>();
        // The day number is logged as it stands when the event is raised, which shows that JDate
        // is already up to date by then. std::to_string writes six decimals, hence texts such as
        // "first 0.000000".
        clock->OnUpdateDateFirst.Add([this] { log.push_back("first " + std::to_string(clock->JDate)); });
        clock->OnUpdateDate.Add([this] { log.push_back("date"); });
        clock->OnUpdatePlayType.Add([this] { log.push_back("playType"); });
        clock->OnUpdatePlaySpeed.Add([this] { log.push_back("playSpeed"); });
        clock->OnUpdateKeepSameDayTime.Add([this] { log.push_back("keep"); });
        clock->OnUpdateGMTType.Add([this] { log.push_back("gmt"); });
    }
    // Hands over the log and leaves it empty, so each check sees only what came after the previous
    // Take. A bare call discards events that a test does not care about.
    std::vector<std::string> Take()
    {
        std::vector<std::string> out;
        out.swap(log);
        return out;
    }

    Plat::Testing::TestHost host;
    DateControl* clock = nullptr;
    std::vector<std::string> log;
};

using Events = std::vector<std::string>;

TEST_F(DateControlTest, DayNumbersAndTheOneSecondRule)
{
    EXPECT_EQ(clock->playType, DateControl::PlayType::Actual);
    EXPECT_EQ(clock->gmtType, DateControl::GMTType::Auto);
    // Day 0 begins at 1999-12-31 00:00 UTC, so noon on 1 January 2000 is one and a half days
    // later.
    EXPECT_DOUBLE_EQ(DateControl::CalcJDDateFromDate(DateTime(2000, 1, 1, 12, 0, 0, DateTimeKind::Utc)), 1.5);
    EXPECT_EQ(DateControl::CalcDateFromJDDate(0.0), DateTime(1999, 12, 31, 0, 0, 0, DateTimeKind::Utc));

    clock->SetJDate(0.0);
    EXPECT_EQ(clock->Date, DateTime(1999, 12, 31, 0, 0, 0, DateTimeKind::Utc));
    EXPECT_DOUBLE_EQ(clock->JDate, 0.0);
    EXPECT_EQ(Take(), (Events{"first 0.000000", "date"}));

    // 0.4 s later: stored and shown, not announced; 0.7 s more: announced.
    const DateTime start = clock->Date;
    clock->SetDate(start.AddMilliseconds(400));
    EXPECT_EQ(clock->Date, start.AddMilliseconds(400));
    // JDate stays at the last announced day while Date already shows the new moment, so the two
    // may differ by less than a second.
    EXPECT_DOUBLE_EQ(clock->JDate, 0.0);
    EXPECT_TRUE(Take().empty());
    // The second is measured from the last announced moment, not from the previous call: 0.7 s
    // alone would be too little, but 0.4 + 0.7 = 1.1 s is enough.
    clock->SetDate(clock->Date.AddMilliseconds(700));
    EXPECT_NEAR(clock->JDate, 1.1 / 86400.0, 1e-12);
    EXPECT_EQ(Take().size(), 2u);
}

TEST_F(DateControlTest, LocalTimeFromTheManualOffsetOrTheDeviceZone)
{
    clock->SetGMTManual(3.0f);
    // A new offset changes the local time even if the moment stays the same, so the date events
    // follow the gmt event with the day number still at 0.
    EXPECT_EQ(Take(), (Events{"gmt", "first 0.000000", "date"}));
    // The local time is turned into UTC by taking off the offset: 12:00 - 3 h = 09:00.
    clock->SetDateLocal(DateTime(2020, 6, 1, 12, 0, 0));
    EXPECT_EQ(clock->Date, DateTime(2020, 6, 1, 9, 0, 0, DateTimeKind::Utc));
    EXPECT_EQ(clock->DateLocal, DateTime(2020, 6, 1, 12, 0, 0));
    EXPECT_FLOAT_EQ(clock->GetGMTOffset(), 3.0f);
    const double nine = DateControl::CalcJDDateFromDate(DateTime(2020, 6, 1, 9, 0, 0, DateTimeKind::Utc));
    EXPECT_DOUBLE_EQ(clock->JDate, nine);

    // The device zone has the same three hours as the manual offset, so the switch to Auto leaves
    // the day number unchanged and the events must come all the same.
    host.SetTimeZone(Plat::TimeZone::FixedOffset(Plat::TimeSpan::FromHours(3)));
    Take();
    clock->SetGMTAuto();
    EXPECT_EQ(Take(), (Events{"gmt", "first " + std::to_string(nine), "date"}));
    clock->SetGMTAuto();  // already Auto: still announced
    EXPECT_EQ(Take().size(), 3u);
    // Moves the clock away first; otherwise it would already stand at the expected moment and the
    // next call would prove nothing.
    clock->SetJDate(0.0);
    clock->SetDateLocal(DateTime(2020, 6, 1, 12, 0, 0));
    EXPECT_EQ(clock->Date, DateTime(2020, 6, 1, 9, 0, 0, DateTimeKind::Utc));
    EXPECT_DOUBLE_EQ(clock->JDate, nine);
    EXPECT_FLOAT_EQ(clock->GetGMTOffset(), 3.0f);
    EXPECT_EQ(clock->DateLocal.Hour(), 12);

    // Freezing the offset in force as a manual one.
    clock->SetGMTManual();
    EXPECT_EQ(clock->gmtType, DateControl::GMTType::Manual);
    EXPECT_FLOAT_EQ(clock->gmtManualOffset, 3.0f);
}

TEST_F(DateControlTest, PlayModesAndTheirEvents)
{
    clock->Pause();
    EXPECT_EQ(Take(), (Events{"playType"}));
    clock->Play(3600.0f);
    // 3600 is clock seconds for each real second, an hour a second. The type is announced before
    // the speed.
    EXPECT_EQ(Take(), (Events{"playType", "playSpeed"}));
    clock->Play(3600.0f);
    // The same mode at the same speed changes nothing and is not announced.
    EXPECT_TRUE(Take().empty());
    // A speed of zero becomes Pause instead of a Play that stands still; both type and speed have
    // changed, so both events come.
    clock->Play(0.0f);
    EXPECT_EQ(clock->playType, DateControl::PlayType::Pause);
    EXPECT_EQ(Take(), (Events{"playType", "playSpeed"}));

    // Actual again sets the date to now; a second Actual does nothing.
    clock->SetJDate(100.0);
    clock->KeepActual();
    EXPECT_EQ(clock->Date, host.utcNow());
    Take();
    // Setting a date leaves the play type at Actual. The KeepActual after it therefore sees no
    // change of mode and does not pull the clock back to now.
    clock->SetJDate(200.0);
    clock->KeepActual();
    EXPECT_DOUBLE_EQ(clock->JDate, 200.0);

    // Play: each frame adds speed x frame time; events once a second moved.
    clock->SetJDate(0.0);
    clock->Play(2.0f);
    Take();
    // 2.0 × 0.25 s = 0.5 s of clock time, below the one-second limit. The second step brings it to
    // exactly 1 s, which already counts.
    clock->Step(0.25f);
    EXPECT_EQ(clock->Date, DateTime(1999, 12, 31, 0, 0, 0, 500, DateTimeKind::Utc));
    EXPECT_TRUE(Take().empty());
    clock->Step(0.25f);
    EXPECT_EQ(Take().size(), 2u);
    EXPECT_NEAR(clock->JDate, 1.0 / 86400.0, 1e-12);
}

TEST_F(DateControlTest, WholeDaysAtTheReferenceTimeOfDay)
{
    clock->SetDate(DateTime(2020, 3, 10, 10, 0, 0, DateTimeKind::Utc));
    clock->Play(3600.0f);
    clock->SetKeepSameDayTime(true);
    // Turning it on again must not toggle it or upset the reference, which stays at 10:00 on 10
    // March.
    clock->SetKeepSameDayTime(true);
    Take();
    const DateTime reference = clock->DateOnKeepSameDayTime;
    EXPECT_EQ(reference, DateTime(2020, 3, 10, 10, 0, 0, DateTimeKind::Utc));
    const double day = clock->JDate;

    // 6 minutes a frame at 10 frames a second: no event for 119 frames.
    for (int frame = 1; frame < 120; ++frame) clock->Step(0.1f);
    EXPECT_EQ(clock->Date, reference.AddMinutes(119 * 6));
    EXPECT_DOUBLE_EQ(clock->JDate, day);
    EXPECT_TRUE(Take().empty());
    // 12 hours past the reference: the next day at the reference time.
    clock->Step(0.1f);
    EXPECT_EQ(clock->Date, DateTime(2020, 3, 11, 10, 0, 0, DateTimeKind::Utc));
    EXPECT_DOUBLE_EQ(clock->JDate, day + 1.0);
    EXPECT_EQ(Take().size(), 2u);

    // Backwards: exactly 12 h back is not yet more than 12 h.
    clock->Play(-3600.0f);
    Take();
    // 120 frames of -6 minutes lead from 10:00 on 11 March back to 22:00 on 10 March. Forwards 12
    // h is enough for a jump; backwards it is not.
    for (int frame = 0; frame < 120; ++frame) clock->Step(0.1f);
    EXPECT_DOUBLE_EQ(clock->JDate, day + 1.0);
    EXPECT_TRUE(Take() == Events{});
    // At 21:54 the 12 h are exceeded and the clock goes to 10:00 on 10 March, one whole day back.
    clock->Step(0.1f);
    EXPECT_EQ(clock->Date, DateTime(2020, 3, 10, 10, 0, 0, DateTimeKind::Utc));
    EXPECT_DOUBLE_EQ(clock->JDate, day);
}

TEST_F(DateControlTest, StoredTicksAndBadInput)
{
    clock->SetJDate(1.0);
    clock->OnBeforeSerialize();
    // Day 1 is stored as the ticks of 2000-01-01 00:00, which are the ticks of the UTC moment and
    // not of local time.
    EXPECT_EQ(clock->serializeTicks, DateTime(2000, 1, 1, 0, 0, 0).Ticks());
    clock->serializeTicks = DateTime(2001, 1, 1, 0, 0, 0).Ticks();
    clock->OnAfterDeserialize();
    EXPECT_EQ(clock->Date, DateTime(2001, 1, 1, 0, 0, 0, DateTimeKind::Utc));
    // A negative tick count is no valid moment; loading ignores it and keeps the date from before.
    clock->serializeTicks = -5;
    clock->OnAfterDeserialize();
    EXPECT_EQ(clock->Date, DateTime(2001, 1, 1, 0, 0, 0, DateTimeKind::Utc));
    // NaN is refused by both setters: the date stays, and the offset type does not change to
    // Manual.
    clock->SetJDate(std::nan(""));
    clock->SetGMTManual(std::nanf(""));
    EXPECT_EQ(clock->Date, DateTime(2001, 1, 1, 0, 0, 0, DateTimeKind::Utc));
    EXPECT_EQ(clock->gmtType, DateControl::GMTType::Auto);
}

TEST(DateControlScene, TheStoredFieldsComeFromTheSceneFileAndTheTicksSetTheDate)
{
    Plat::Testing::TestHost host;
    // The scene text names the component by its type string, so the type has to be in the registry
    // before the text is loaded.
    CaelixControl::RegisterControlComponents(host.registry());
    // Enum fields are written by name, and the moment is stored as ticks only: 630822816000000000
    // is 2000-01-01 00:00.
    ASSERT_TRUE(host.LoadSceneText(R"({"objects": [{"name": "Clock", "components": [
        {"type": "CaelixControl.DateControl", "fields": {"playType": "Play", "playSpeed": 60, "gmtType": "Manual",
         "gmtManualOffset": -5.5, "keepSameDayTime": true, "serializeTicks": 630822816000000000}}]}]})"));
    DateControl* clock = host.scene().Find("Clock")->GetComponent<DateControl>();
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(clock->playType, DateControl::PlayType::Play);
    EXPECT_FLOAT_EQ(clock->playSpeed, 60.0f);
    EXPECT_EQ(clock->gmtType, DateControl::GMTType::Manual);
    EXPECT_TRUE(clock->keepSameDayTime);
    // 2000-01-01 00:00 UTC: day 1, and 18:30 the evening before in local time.
    EXPECT_EQ(clock->Date, DateTime(2000, 1, 1, 0, 0, 0, DateTimeKind::Utc));
    EXPECT_DOUBLE_EQ(clock->JDate, 1.0);
    EXPECT_EQ(clock->DateLocal, DateTime(1999, 12, 31, 18, 30, 0));
    // Nothing here calls SetKeepSameDayTime, so loading itself has to set the reference from the
    // stored date.
    EXPECT_EQ(clock->DateOnKeepSameDayTime, clock->Date);
}

}  // namespace
