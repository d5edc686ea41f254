/*
 * Checks the calendar arithmetic of DateTime and TimeSpan on fixed dates, without reading a clock
 * or a time zone. Several tests walk a local table of inputs and expected results, so a new case
 * is usually one more row. DateTime equality ignores the kind, so where the kind matters it is
 * checked on a line of its own. Two rules run through both types: fractional amounts round to
 * whole milliseconds, and results out of range clamp instead of wrapping. The tests share no
 * mutable state and can run in any order.
 */
#include "platform/time/DateTime.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

using Plat::DateTime;
using Plat::DateTimeKind;
using Plat::DayOfWeek;
using Plat::TimeSpan;

namespace {

// A tick is 100 ns, so this is 10,000; the tables below use it to state expected results in ticks.
constexpr long long Ms = TimeSpan::TicksPerMillisecond;

// An invalid date here does not fail by itself: the constructor gives MinValue, so a typo in a
// test shows up as a comparison with 0001-01-01.
DateTime Utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0)
{
    return DateTime(y, mo, d, h, mi, s, ms, DateTimeKind::Utc);
}

}  // namespace

// Ticks count from 0001-01-01 00:00. 1970-01-01 is 719,162 days later, and 719,162 *
// 864,000,000,000 ticks per day gives the constant below.
TEST(DateTime, TicksOfKnownDates)
{
    EXPECT_EQ(DateTime(1, 1, 1).Ticks(), 0);
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), 621'355'968'000'000'000LL);
    EXPECT_EQ(DateTime(2000, 1, 1).Ticks(), 630'822'816'000'000'000LL);
    // The last millisecond of the range spans 10,000 ticks and .999 names its first one, hence
    // 9999 below the maximum.
    EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59, 999).Ticks(), DateTime::MaxTicks - 9999);
    EXPECT_EQ(DateTime::MaxValue.Ticks(), DateTime::MaxTicks);
    EXPECT_EQ(DateTime(-5).Ticks(), 0);                          // clamped
    EXPECT_EQ(DateTime(LLONG_MAX).Ticks(), DateTime::MaxTicks);  // clamped
}

TEST(DateTime, ComponentsRoundTrip)
{
    // The rows sit on the edges of the leap rule. Day 60 is 1 March in 1900 (31 + 28 + 1, no leap
    // day) but 29 February in 2000 (31 + 29), and 31 December is day 365 or 366.
    const struct {
        int y, mo, d, h, mi, s, ms, dayOfYear;
        DayOfWeek weekday;
    } cases[] = {
        {1, 1, 1, 0, 0, 0, 0, 1, DayOfWeek::Monday},
        {1970, 1, 1, 0, 0, 0, 0, 1, DayOfWeek::Thursday},
        {1900, 3, 1, 6, 7, 8, 9, 60, DayOfWeek::Thursday},
        {2000, 1, 1, 12, 0, 0, 0, 1, DayOfWeek::Saturday},
        {2000, 2, 29, 23, 59, 59, 999, 60, DayOfWeek::Tuesday},
        {2023, 12, 31, 1, 2, 3, 4, 365, DayOfWeek::Sunday},
        {2024, 3, 31, 1, 0, 0, 0, 91, DayOfWeek::Sunday},
        {2024, 12, 31, 0, 0, 0, 0, 366, DayOfWeek::Tuesday},
        {9999, 12, 31, 23, 59, 59, 999, 365, DayOfWeek::Friday},
    };
    for (const auto& c : cases) {
        const DateTime t(c.y, c.mo, c.d, c.h, c.mi, c.s, c.ms, DateTimeKind::Local);
        EXPECT_EQ(t.Year(), c.y);
        EXPECT_EQ(t.Month(), c.mo);
        EXPECT_EQ(t.Day(), c.d);
        EXPECT_EQ(t.Hour(), c.h);
        EXPECT_EQ(t.Minute(), c.mi);
        EXPECT_EQ(t.Second(), c.s);
        EXPECT_EQ(t.Millisecond(), c.ms);
        EXPECT_EQ(t.DayOfYear(), c.dayOfYear) << c.y << "-" << c.mo << "-" << c.d;
        EXPECT_EQ(t.DayOfWeek(), c.weekday) << c.y << "-" << c.mo << "-" << c.d;
        EXPECT_EQ(t.Kind(), DateTimeKind::Local);
        // The expected value is built without a kind; that is fine because equality compares the
        // ticks alone.
        EXPECT_EQ(t.Date(), DateTime(c.y, c.mo, c.d));
        EXPECT_EQ(t.TimeOfDay(), TimeSpan(0, c.h, c.mi, c.s, c.ms));
    }
}

TEST(DateTime, InvalidComponentsAreRejected)
{
    // Each row breaks one limit: a day the month lacks, a year outside 1 to 9999, a month outside
    // 1 to 12, or a time part past its end or below zero. 1900 has no 29 February because it
    // divides by 100 but not by 400.
    const int bad[][7] = {
        {2023, 2, 29, 0, 0, 0, 0},   {1900, 2, 29, 0, 0, 0, 0}, {2000, 2, 30, 0, 0, 0, 0}, {0, 1, 1, 0, 0, 0, 0},
        {10000, 1, 1, 0, 0, 0, 0},   {2024, 13, 1, 0, 0, 0, 0}, {2024, 0, 1, 0, 0, 0, 0},  {2024, 1, 0, 0, 0, 0, 0},
        {2024, 4, 31, 0, 0, 0, 0},   {2024, 1, 1, 24, 0, 0, 0}, {2024, 1, 1, 0, 60, 0, 0}, {2024, 1, 1, 0, 0, 60, 0},
        {2024, 1, 1, 0, 0, 0, 1000}, {2024, 1, 1, -1, 0, 0, 0}, {-1, 1, 1, 0, 0, 0, 0},
    };
    for (const auto& b : bad) {
        EXPECT_FALSE(DateTime::TryCreate(b[0], b[1], b[2], b[3], b[4], b[5], b[6]).has_value())
            << b[0] << "-" << b[1] << "-" << b[2] << " " << b[3] << ":" << b[4] << ":" << b[5] << "." << b[6];
        // The constructor has no way to report failure, so it falls back to MinValue but still
        // keeps the requested kind. Code that must notice bad input has to use TryCreate.
        const DateTime t(b[0], b[1], b[2], b[3], b[4], b[5], b[6], DateTimeKind::Utc);
        EXPECT_EQ(t, DateTime::MinValue);
        EXPECT_EQ(t.Kind(), DateTimeKind::Utc);
    }
    EXPECT_TRUE(DateTime::TryCreate(2024, 2, 29).has_value());
}

TEST(DateTime, LeapYearsAndMonthLengths)
{
    EXPECT_TRUE(DateTime::IsLeapYear(2000));
    EXPECT_FALSE(DateTime::IsLeapYear(1900));
    EXPECT_TRUE(DateTime::IsLeapYear(2024));
    EXPECT_FALSE(DateTime::IsLeapYear(2023));
    // Years outside 1 to 9999 are not leap years, and below they have months of 0 days, as does
    // month 13. A caller can therefore take 0 days as "no such month".
    EXPECT_FALSE(DateTime::IsLeapYear(0));
    EXPECT_FALSE(DateTime::IsLeapYear(10000));
    EXPECT_EQ(DateTime::DaysInMonth(2024, 2), 29);
    EXPECT_EQ(DateTime::DaysInMonth(2023, 2), 28);
    EXPECT_EQ(DateTime::DaysInMonth(2023, 4), 30);
    EXPECT_EQ(DateTime::DaysInMonth(2023, 12), 31);
    EXPECT_EQ(DateTime::DaysInMonth(2024, 13), 0);
    EXPECT_EQ(DateTime::DaysInMonth(0, 1), 0);
}

TEST(DateTime, AdditionsRoundToWholeMilliseconds)
{
    const DateTime t = Utc(2024, 6, 1, 12);
    // Halves round away from zero: 0.0005 s is 0.5 ms and becomes 1 ms, its negative becomes -1
    // ms, while 0.4999 ms becomes 0. 1/60 s is 16.67 ms and becomes 17. AddTicks is exact, so 3
    // ticks stay 3.
    const struct {
        DateTime result;
        long long deltaTicks;
    } cases[] = {
        {t.AddSeconds(0.0005), 1 * Ms},
        {t.AddSeconds(-0.0005), -1 * Ms},
        {t.AddSeconds(0.0004999), 0},
        {t.AddSeconds(1.0 / 60.0), 17 * Ms},
        {t.AddMilliseconds(1.5), 2 * Ms},
        {t.AddMilliseconds(-1.5), -2 * Ms},
        {t.AddMilliseconds(0.4), 0},
        {t.AddMinutes(1.5), 90 * TimeSpan::TicksPerSecond},
        {t.AddHours(-1.5), -90 * TimeSpan::TicksPerMinute},
        {t.AddDays(0.5), 12 * TimeSpan::TicksPerHour},
        {t.AddDays(1e-9), 0},  // 0.0000864 ms
        {t.AddDays(1.0 / 86'400'000 * 0.6), 1 * Ms},
        {t.AddTicks(3), 3},
        {t + TimeSpan::FromSeconds(2.0), 2 * TimeSpan::TicksPerSecond},
        {t - TimeSpan(0, 0, 1), -TimeSpan::TicksPerSecond},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        // Comparing the difference in ticks makes a failure show the rounding error directly
        // instead of two long tick counts.
        EXPECT_EQ(cases[i].result.Ticks() - t.Ticks(), cases[i].deltaTicks) << "case " << i;
        EXPECT_EQ(cases[i].result.Kind(), DateTimeKind::Utc) << "case " << i;
    }
    // Day numbers of the clock: 1970-01-01 + 10956 days is 1999-12-31.
    EXPECT_EQ(Utc(1970, 1, 1).AddDays(10956.0), Utc(1999, 12, 31));
    // Noon on 2000-01-01 is 10957.5 days after 1970-01-01, so 1.5 remains.
    EXPECT_DOUBLE_EQ((Utc(2000, 1, 1, 12) - Utc(1970, 1, 1)).TotalDays() - 10956.0, 1.5);
}

TEST(DateTime, AdditionsOutsideTheRangeClampOrFail)
{
    // The same variable is source and result in several calls below, so a failing call must not
    // write to it before it knows the outcome.
    DateTime r = Utc(2000, 1, 1);
    const DateTime before = r;
    EXPECT_FALSE(DateTime::MaxValue.TryAddSeconds(1.0, r));
    EXPECT_FALSE(DateTime::MinValue.TryAddDays(-1.0, r));
    EXPECT_FALSE(r.TryAddDays(1e300, r));
    EXPECT_FALSE(r.TryAddDays(std::nan(""), r));
    EXPECT_FALSE(r.TryAddHours(-std::numeric_limits<double>::infinity(), r));
    EXPECT_FALSE(r.TryAddTicks(LLONG_MIN, r));
    // Midnight of the last day plus one day would be 10000-01-01, just past the range; a day
    // earlier the same step succeeds.
    EXPECT_FALSE(DateTime(9999, 12, 31).TryAddDays(1.0, r));
    EXPECT_EQ(r, before);  // failures leave the result alone
    EXPECT_TRUE(DateTime(9999, 12, 30).TryAddDays(1.0, r));
    EXPECT_EQ(r, DateTime(9999, 12, 31));

    // The Add forms clamp where the Try forms fail, and the kind survives the clamping.
    const DateTime local = DateTime(9999, 12, 31, DateTimeKind::Local);
    EXPECT_EQ(local.AddSeconds(86'400.0).Ticks(), DateTime::MaxTicks);
    EXPECT_EQ(local.AddSeconds(86'400.0).Kind(), DateTimeKind::Local);
    EXPECT_EQ(DateTime(1, 1, 1).AddMilliseconds(-1.0), DateTime::MinValue);
    EXPECT_EQ(before.AddDays(1e300), DateTime::MaxValue);
    EXPECT_EQ(before.AddDays(-1e300), DateTime::MinValue);
    // NaN has no direction to clamp to, so the value stays as it was.
    EXPECT_EQ(before.AddDays(std::nan("")), before);
    EXPECT_EQ(before.AddTicks(LLONG_MAX), DateTime::MaxValue);
    EXPECT_EQ(before.AddTicks(LLONG_MIN), DateTime::MinValue);
    // Subtracting the most negative span moves forward in time, so the result must clamp at the
    // top; a plain negation of the span could overflow.
    EXPECT_EQ(before - TimeSpan::MinValue(), DateTime::MaxValue);
}

TEST(DateTime, MonthsAndYearsClampTheDay)
{
    // The day is cut to the length of the target month, while the time of day is kept. Going back
    // 17 months from May 2024 crosses two year ends: 2024 * 12 + 4 - 17 = 24275, which is 2022 *
    // 12 + 11, December 2022.
    const struct {
        DateTime from;
        int months;
        DateTime expected;
    } cases[] = {
        {DateTime(2024, 1, 31, 8, 30, 0), 1, DateTime(2024, 2, 29, 8, 30, 0)},
        {DateTime(2023, 1, 31), 1, DateTime(2023, 2, 28)},
        {DateTime(2024, 3, 31), -1, DateTime(2024, 2, 29)},
        {DateTime(2024, 5, 15), -17, DateTime(2022, 12, 15)},
        {DateTime(2024, 12, 15), 1, DateTime(2025, 1, 15)},
        {DateTime(2024, 1, 15), -1, DateTime(2023, 12, 15)},
        {DateTime(2024, 1, 15), 0, DateTime(2024, 1, 15)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.from.AddMonths(c.months), c.expected)
            << c.from.Year() << "-" << c.from.Month() << " + " << c.months;
    EXPECT_EQ(DateTime(2024, 2, 29).AddYears(1), DateTime(2025, 2, 28));
    EXPECT_EQ(DateTime(2024, 2, 29).AddYears(4), DateTime(2028, 2, 29));
    DateTime r;
    EXPECT_FALSE(DateTime(9999, 12, 1).TryAddMonths(1, r));
    EXPECT_EQ(DateTime(9999, 12, 1).AddMonths(1), DateTime::MaxValue);
    // This would land in year 0, one below the first valid year.
    EXPECT_EQ(DateTime(2024, 1, 1).AddYears(-2024), DateTime::MinValue);
    EXPECT_EQ(DateTime(2024, 1, 1).AddMonths(INT_MAX), DateTime::MaxValue);
}

TEST(DateTime, ComparisonAndSubtractionIgnoreKind)
{
    const DateTime a(2024, 1, 2, DateTimeKind::Utc);
    const DateTime b(2024, 1, 1, DateTimeKind::Local);
    EXPECT_EQ((a - b).TotalDays(), 1.0);
    EXPECT_EQ((b - a).TotalHours(), -24.0);
    EXPECT_TRUE(b < a);
    // SpecifyKind relabels without converting: the ticks stay equal, and the next line is needed
    // to see that the kind changed.
    EXPECT_EQ(DateTime::SpecifyKind(a, DateTimeKind::Local), a);
    EXPECT_EQ(DateTime::SpecifyKind(a, DateTimeKind::Local).Kind(), DateTimeKind::Local);
}

TEST(TimeSpan, FromDoublesRoundToMilliseconds)
{
    EXPECT_EQ(TimeSpan::FromSeconds(0.0005).Ticks(), Ms);
    EXPECT_EQ(TimeSpan::FromSeconds(-0.0005).Ticks(), -Ms);
    EXPECT_EQ(TimeSpan::FromSeconds(0.0004999).Ticks(), 0);
    // 2.5 tells rounding away from zero (3) apart from rounding to even, which would give 2.
    EXPECT_EQ(TimeSpan::FromMilliseconds(2.5).Ticks(), 3 * Ms);
    EXPECT_EQ(TimeSpan::FromHours(1.5), TimeSpan(1, 30, 0));
    EXPECT_EQ(TimeSpan::FromDays(-0.5), TimeSpan(-12, 0, 0));
    // NaN becomes a zero span, which fits DateTime, where adding NaN days changes nothing.
    EXPECT_EQ(TimeSpan::FromMinutes(std::nan("")), TimeSpan::Zero());
    EXPECT_EQ(TimeSpan::FromDays(1e300), TimeSpan::MaxValue());
    EXPECT_EQ(TimeSpan::FromHours(-1e300), TimeSpan::MinValue());
}

TEST(TimeSpan, ComponentsTotalsAndSaturation)
{
    // Each component of a negative span carries the sign, so they add up to the whole without any
    // borrowing between them.
    const TimeSpan s(-1, -2, -3, -4, -5);
    EXPECT_EQ(s.Days(), -1);
    EXPECT_EQ(s.Hours(), -2);
    EXPECT_EQ(s.Minutes(), -3);
    EXPECT_EQ(s.Seconds(), -4);
    EXPECT_EQ(s.Milliseconds(), -5);
    EXPECT_EQ(s.Duration(), -s);
    EXPECT_DOUBLE_EQ(TimeSpan(1, 30, 0).TotalHours(), 1.5);
    EXPECT_DOUBLE_EQ(TimeSpan(0, 0, 0, 0, 250).TotalSeconds(), 0.25);
    // TimeSpan(1) is a single tick, the smallest step that could wrap around at either end.
    EXPECT_EQ(TimeSpan::MaxValue() + TimeSpan(1), TimeSpan::MaxValue());
    EXPECT_EQ(TimeSpan::MinValue() - TimeSpan(1), TimeSpan::MinValue());
    EXPECT_EQ(TimeSpan::MinValue().Duration(), TimeSpan::MaxValue());
    // INT_MAX hours alone are about 7.7e19 ticks, above the 64-bit limit of about 9.2e18, so the
    // constructor has to saturate while it combines the components.
    EXPECT_EQ(TimeSpan(INT_MAX, INT_MAX, 0), TimeSpan::MaxValue());  // components overflowing 64 bits
}
