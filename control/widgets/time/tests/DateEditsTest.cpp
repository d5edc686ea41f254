// The date widgets' grid, hands and edits against a Control clock on a manual
// offset (so the device zone plays no part).

#include <gtest/gtest.h>

#include "control/scene/DateControl.h"
#include "control/widgets/time/DateEdits.h"
#include "testing/TestHost.h"

namespace {

using CaelixControl::CalendarGrid;
using CaelixControl::DateControl;
using Plat::DateTime;
using Plat::DateTimeKind;

// Gives each test a fresh paused clock three hours ahead of UTC, so local 23:59 is 20:59 UTC. A
// test can set either side and check the other without depending on the machine's zone.
class DateEditsTest : public ::testing::Test {
protected:
    DateEditsTest()
    {
        clock = host.scene().CreateObject("Clock")->AddComponent<DateControl>();
        clock->SetGMTManual(3.0f);
        clock->SetPlayType(DateControl::PlayType::Pause);
    }
    void SetLocal(int y, int mo, int d, int h, int mi, int s) { clock->SetDateLocal(DateTime(y, mo, d, h, mi, s)); }
    void ExpectLocal(int y, int mo, int d, int h, int mi, int s)
    {
        EXPECT_EQ(clock->DateLocal, DateTime(y, mo, d, h, mi, s))
            << clock->DateLocal.Year() << "-" << clock->DateLocal.Month() << "-" << clock->DateLocal.Day() << " "
            << clock->DateLocal.Hour() << ":" << clock->DateLocal.Minute() << ":" << clock->DateLocal.Second();
    }
    // Sets keepSameDayTime along with play, so that ExpectPaused can show that an edit clears
    // both. The ASSERT leaves only this helper when it fails, not the calling test.
    void StartPlay()
    {
        clock->Play(60.0f);
        clock->keepSameDayTime = true;
        ASSERT_EQ(clock->playType, DateControl::PlayType::Play);
    }
    void ExpectPaused()
    {
        EXPECT_EQ(clock->playType, DateControl::PlayType::Pause);
        EXPECT_FALSE(clock->keepSameDayTime);
    }

    // The host holds the scene in which the clock was created; `clock` is just a raw pointer into
    // it and is valid only as long as the host.
    Plat::Testing::TestHost host;
    DateControl* clock = nullptr;
};

TEST(CalendarGrid, February2021StartsOnMondayWithFourteenFadedMarchDays)
{
    CalendarGrid grid;
    // The return value is the number of leading days from the month before, here none.
    EXPECT_EQ(CaelixControl::FillCalendarGrid(2021, 2, grid), 0);
    for (int i = 0; i < 28; ++i) {
        EXPECT_FALSE(grid[i].fade) << i;
        EXPECT_EQ(grid[i].year, 2021);
        EXPECT_EQ(grid[i].month, 2);
        EXPECT_EQ(grid[i].day, i + 1);
    }
    // 28 days from a Monday fill exactly four rows, so the last two rows are March: index 28 is
    // the 1st and index 41 the 14th.
    for (int i = 28; i < 42; ++i) {
        EXPECT_TRUE(grid[i].fade) << i;
        EXPECT_EQ(grid[i].month, 3);
        EXPECT_EQ(grid[i].day, i - 27);
    }
}

TEST(CalendarGrid, LeadingAndFollowingDaysAcrossYearEnds)
{
    // `lead` is the expected return value, and the first and last fields describe cells 0 and 41.
    // For March 2020, 6 leading days of a 29-day February start at the 24th, and 42 - 6 - 31
    // leaves 5 days of April.
    struct Case {
        int year, month, lead, firstDay, firstMonth, lastDay, lastMonth, lastYear;
    };
    const Case cases[] = {
        {2021, 11, 0, 1, 11, 12, 12, 2021},  // 30 days from Monday: 12 following days
        {2020, 3, 6, 24, 2, 5, 4, 2020},     // 31 days from Sunday: 6 leading (leap February), 5 following
        {2023, 1, 6, 26, 12, 5, 2, 2023},    // leading days of the year before
        {2024, 12, 6, 25, 11, 5, 1, 2025},   // following days of the year after
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month));
        CalendarGrid grid;
        EXPECT_EQ(CaelixControl::FillCalendarGrid(c.year, c.month, grid), c.lead);
        EXPECT_EQ(grid[0].day, c.firstDay);
        EXPECT_EQ(grid[0].month, c.firstMonth);
        EXPECT_EQ(grid[0].fade, c.lead > 0);
        EXPECT_EQ(grid[41].day, c.lastDay);
        EXPECT_EQ(grid[41].month, c.lastMonth);
        EXPECT_EQ(grid[41].year, c.lastYear);
        // Holds for every month: at most 6 leading and 31 own days take 37 of the 42 cells, so the
        // last one belongs to the next month.
        EXPECT_TRUE(grid[41].fade);
    }
}

TEST(CalendarGrid, EndsOfTheDateRangeLeaveEmptyCells)
{
    CalendarGrid grid;
    CaelixControl::FillCalendarGrid(1, 1, grid);  // 1 January 1 is a Monday
    EXPECT_EQ(grid[0].day, 1);
    // The days after 31 December would fall in year 10000, which a DateTime can't hold, so their
    // cells get day -1.
    CaelixControl::FillCalendarGrid(9999, 12, grid);
    EXPECT_EQ(grid[41].day, -1);
    // The grid still holds December's cells from the call before, so -1 in cell 0 shows that an
    // invalid month overwrites them rather than leaving them as they were.
    CaelixControl::FillCalendarGrid(2021, 13, grid);
    EXPECT_EQ(grid[0].day, -1);
}

TEST_F(DateEditsTest, DayClicksKeepTheLocalTimeAndPausePlay)
{
    SetLocal(2021, 2, 10, 23, 30, 15);
    StartPlay();
    CaelixControl::SetLocalDay(*clock, 2021, 1, 31);  // a faded leading day of February's grid
    ExpectPaused();
    ExpectLocal(2021, 1, 31, 23, 30, 15);
    CaelixControl::SetLocalDay(*clock, 2021, 1, 31);  // the marked day again: the same date
    ExpectLocal(2021, 1, 31, 23, 30, 15);
}

TEST_F(DateEditsTest, MonthStepsStepTheDateClampingTheDay)
{
    clock->SetDate(DateTime(2024, 1, 31, 12, 0, 0, DateTimeKind::Utc));
    StartPlay();
    CaelixControl::StepMonths(*clock, 1);
    ExpectPaused();
    // 31 January has no counterpart in February, so the day drops to the last one there, the 29th
    // in a leap year. The step back from 31 March 2023 below lands on the 28th in the same way.
    EXPECT_EQ(clock->Date, DateTime(2024, 2, 29, 12, 0, 0));
    clock->SetDate(DateTime(2024, 12, 15, 12, 0, 0, DateTimeKind::Utc));
    CaelixControl::StepMonths(*clock, 1);
    EXPECT_EQ(clock->Date, DateTime(2025, 1, 15, 12, 0, 0));
    clock->SetDate(DateTime(2023, 3, 31, 12, 0, 0, DateTimeKind::Utc));
    CaelixControl::StepMonths(*clock, -1);
    EXPECT_EQ(clock->Date, DateTime(2023, 2, 28, 12, 0, 0));
}

TEST_F(DateEditsTest, YearPicks)
{
    SetLocal(2024, 3, 10, 14, 5, 9);
    StartPlay();
    // Play is running here, so this shows that picking the year already shown still counts as an
    // edit and pauses.
    CaelixControl::SetLocalYear(*clock, 2024);  // the current year: only the pause
    ExpectPaused();
    ExpectLocal(2024, 3, 10, 14, 5, 9);
    CaelixControl::SetLocalYear(*clock, 2026);
    ExpectLocal(2026, 3, 10, 14, 5, 9);
    SetLocal(2024, 2, 29, 8, 0, 0);
    CaelixControl::SetLocalYear(*clock, 2025);  // 29 February into a common year
    ExpectLocal(2025, 2, 28, 8, 0, 0);
    CaelixControl::SetLocalYear(*clock, 10000);  // outside the range: nothing
    ExpectLocal(2025, 2, 28, 8, 0, 0);
}

TEST_F(DateEditsTest, HourAndMinuteStepsGoToTheUtcDate)
{
    // This is 20:59 UTC, so the minute step reaches 21:00 UTC on the same UTC day while the local
    // date rolls into the new year. The hour step back then crosses the local year end again.
    SetLocal(2021, 12, 31, 23, 59, 0);
    CaelixControl::StepMinutes(*clock, 1.0);
    ExpectLocal(2022, 1, 1, 0, 0, 0);
    CaelixControl::StepHours(*clock, -1.0);
    ExpectLocal(2021, 12, 31, 23, 0, 0);
}

TEST(ClockHands, AnglesAtALocalTime)
{
    struct Case {
        int h, m, s;
        float second, minute, hour;
        bool afternoon;
    };
    // The hands move continuously with the smaller units: at 15:30:45 the minute hand stands at 30
    // + 45/60 = 30.75 minutes and the hour hand at 3 + 30.75/60 = 3.5125 hours. Midnight and noon
    // share all three angles and differ only in the afternoon flag.
    const Case cases[] = {
        {15, 30, 45, 270.0f, 30.75f / 60 * 360, 3.5125f / 12 * 360, true},
        {0, 0, 0, 0.0f, 0.0f, 0.0f, false},
        {12, 0, 0, 0.0f, 0.0f, 0.0f, true},
        {11, 59, 59, 354.0f, 59.983333f / 60 * 360, 11.999722f / 12 * 360, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.h) + ":" + std::to_string(c.m) + ":" + std::to_string(c.s));
        const auto a = CaelixControl::ClockHands(DateTime(2020, 5, 5, c.h, c.m, c.s));
        // The angles are floats computed from fractions, so they are compared within a thousandth
        // of a degree; only the flag is exact.
        EXPECT_NEAR(a.second, c.second, 1e-3f);
        EXPECT_NEAR(a.minute, c.minute, 1e-3f);
        EXPECT_NEAR(a.hour, c.hour, 1e-3f);
        EXPECT_EQ(a.afternoon, c.afternoon);
    }
}

TEST(ClockHands, DragTurnsAreClockwisePositiveAndNeverJumpAFullTurn)
{
    // Points are in screen pixels with y upwards, so (100, 150) is 12 o'clock and (150, 100) is 3
    // o'clock around this centre.
    const Plat::Vector2 c{100.0f, 100.0f};
    // 12 o'clock to 3 o'clock: a quarter turn clockwise; back: anticlockwise.
    EXPECT_NEAR(CaelixControl::ClockDragTurn(c, {100, 150}, {150, 100}), 0.25f, 1e-5f);
    EXPECT_NEAR(CaelixControl::ClockDragTurn(c, {150, 100}, {100, 150}), -0.25f, 1e-5f);
    // Across 9 o'clock (atan2 jumps from +180 to -180): a small turn,
    // clockwise going up on the left side.
    EXPECT_NEAR(CaelixControl::ClockDragTurn(c, {50, 99}, {50, 101}), 2.0f * std::atan(1.0f / 50.0f) / 6.2831853f,
                1e-4f);
    // The two points lie about 0.0064 of a turn apart. Subtracting the raw atan2 angles would give
    // nearly a whole turn, which on the hour hand would be a jump of almost 12 hours.
    EXPECT_NEAR(CaelixControl::ClockDragTurn(c, {50, 101}, {50, 99}), -2.0f * std::atan(1.0f / 50.0f) / 6.2831853f,
                1e-4f);
}

}  // namespace
