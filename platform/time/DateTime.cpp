/*
 * Stores a date and time as one count of ticks since 0001-01-01 and does the calendar arithmetic
 * on it. DateToTicks and DatePart convert between the count and the calendar fields. The Try
 * methods return false and leave the result untouched when the sum leaves the supported range; the
 * Add methods build on them and clamp to the first or last instant instead. Arithmetic keeps the
 * kind, while ToUniversalTime and ToLocalTime go through the device time zone.
 */
#include "platform/time/DateTime.h"

#include "platform/time/TimeZone.h"

#include <algorithm>
#include <cmath>

namespace Plat {

namespace {

// Days before each month. The 13th entry holds the whole year, so days[m] - days[m - 1] is the
// length of month m, December included.
constexpr int DaysToMonth365[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr int DaysToMonth366[13] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};
constexpr int DaysPer400Years = 146'097;
constexpr int DaysPer100Years = 36'524;
constexpr int DaysPer4Years = 1461;
constexpr double MaxMillis = 315'537'897'600'000.0;  // milliseconds from year 1 to year 10000

// 2000 is a leap year, 1900 is not.
bool Leap(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

// Does not check its arguments: month indexes the table directly, so callers validate first.
long long DateToTicks(int year, int month, int day)
{
    const int* days = Leap(year) ? DaysToMonth366 : DaysToMonth365;
    const long long y = year - 1;
    // For 2000-03-01, y is 1999: 729,635 + 499 - 19 + 4 + 60 + 1 - 1 = 730,179 days.
    const long long n = y * 365 + y / 4 - y / 100 + y / 400 + days[month - 1] + day - 1;
    return n * TimeSpan::TicksPerDay;
}

struct Civil {
    int year, month, day, dayOfYear;
};

// Takes whole 400-, 100-, 4- and 1-year blocks off the day number; what remains is the zero-based
// day of the year.
Civil DatePart(long long ticks)
{
    int n = static_cast<int>(ticks / TimeSpan::TicksPerDay);
    const int y400 = n / DaysPer400Years;
    n -= y400 * DaysPer400Years;
    int y100 = n / DaysPer100Years;
    // The fourth century of a cycle is one day longer, so its last day divides to 4. For
    // 0400-12-31, n is 146,096 and 146,096 / 36,524 = 4; capping at 3 keeps the day in year 400.
    if (y100 == 4) y100 = 3;
    n -= y100 * DaysPer100Years;
    const int y4 = n / DaysPer4Years;
    n -= y4 * DaysPer4Years;
    int y1 = n / 365;
    // The same for the last day of a leap year: day 1460 of a four-year block divides to 4.
    if (y1 == 4) y1 = 3;
    n -= y1 * 365;
    Civil c{};
    c.year = y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1;
    c.dayOfYear = n + 1;
    // The fourth year of a block is a leap year, except at the end of a century that is not the
    // last of its cycle: 1900 has y4 = 24 and y100 = 2.
    const bool leap = y1 == 3 && (y4 != 24 || y100 == 3);
    const int* days = leap ? DaysToMonth366 : DaysToMonth365;
    // No month is longer than 31 days, so n / 32 + 1 never overshoots and the loop only steps
    // forward. For 1 March of a common year, n = 59 starts at month 2 and moves to 3.
    int m = (n >> 5) + 1;
    while (n >= days[m]) ++m;
    c.month = m;
    c.day = n - days[m - 1] + 1;
    return c;
}

bool ValidDate(int year, int month, int day)
{
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DateTime::DaysInMonth(year, month);
}

// Rounds amount x scale to whole milliseconds (halves away from zero) and
// adds it; false for NaN and sums outside the range.
bool AddScaled(long long ticks, double amount, double scale, long long& result)
{
    // The cast below cuts towards zero, so the added half does the rounding: -1.5 becomes -2.0 and
    // then -2.
    const double millis = amount * scale + (amount >= 0 ? 0.5 : -0.5);
    // Has to come before the cast, which is undefined for a double that does not fit. The bound
    // also keeps the product and the sum within 64 bits.
    if (!(std::fabs(millis) < MaxMillis))  // also rejects NaN
        return false;
    const long long sum = ticks + static_cast<long long>(millis) * TimeSpan::TicksPerMillisecond;
    if (sum < 0 || sum > DateTime::MaxTicks) return false;
    result = sum;
    return true;
}

}  // namespace

DateTime::DateTime(int year, int month, int day, DateTimeKind kind) : DateTime(year, month, day, 0, 0, 0, 0, kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : DateTime(year, month, day, hour, minute, second, 0, kind)
{
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond, DateTimeKind kind)
    : dateKind(kind)
{
    // A constructor cannot report failure: invalid parts skip this assignment and only the kind is
    // set. Callers that need to know use TryCreate.
    if (auto v = TryCreate(year, month, day, hour, minute, second, millisecond, kind)) tickCount = v->tickCount;
}

std::optional<DateTime> DateTime::TryCreate(int year, int month, int day, int hour, int minute, int second,
                                            int millisecond, DateTimeKind kind)
{
    // Checked before DateToTicks, which relies on a valid month. A leap second, 60, is refused.
    if (!ValidDate(year, month, day) || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 ||
        second > 59 || millisecond < 0 || millisecond > 999)
        return std::nullopt;
    const long long ticks = DateToTicks(year, month, day) + hour * TimeSpan::TicksPerHour +
                            minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond +
                            millisecond * TimeSpan::TicksPerMillisecond;
    return DateTime(ticks, kind);
}

bool DateTime::IsLeapYear(int year) { return year >= 1 && year <= 9999 && Leap(year); }

int DateTime::DaysInMonth(int year, int month)
{
    // Zero for an invalid year or month means that no day can pass the check in ValidDate.
    if (year < 1 || year > 9999 || month < 1 || month > 12) return 0;
    const int* days = Leap(year) ? DaysToMonth366 : DaysToMonth365;
    return days[month] - days[month - 1];
}

// Each of these getters splits the tick count again, so reading several fields repeats the work.
int DateTime::Year() const { return DatePart(tickCount).year; }
int DateTime::Month() const { return DatePart(tickCount).month; }
int DateTime::Day() const { return DatePart(tickCount).day; }
int DateTime::DayOfYear() const { return DatePart(tickCount).dayOfYear; }

// The enum has to count from Sunday = 0. For 2000-01-01, (730,119 + 1) % 7 = 6, a Saturday.
Plat::DayOfWeek DateTime::DayOfWeek() const
{
    // 0001-01-01 was a Monday.
    return static_cast<Plat::DayOfWeek>((tickCount / TimeSpan::TicksPerDay + 1) % 7);
}

DateTime DateTime::Date() const { return DateTime(tickCount - tickCount % TimeSpan::TicksPerDay, dateKind); }

bool DateTime::TryAddDays(double days, DateTime& result) const
{
    long long t;
    if (!AddScaled(tickCount, days, 86'400'000.0, t)) return false;
    result = DateTime(t, dateKind);
    return true;
}

bool DateTime::TryAddHours(double hours, DateTime& result) const
{
    long long t;
    if (!AddScaled(tickCount, hours, 3'600'000.0, t)) return false;
    result = DateTime(t, dateKind);
    return true;
}

bool DateTime::TryAddMinutes(double minutes, DateTime& result) const
{
    long long t;
    if (!AddScaled(tickCount, minutes, 60'000.0, t)) return false;
    result = DateTime(t, dateKind);
    return true;
}

// Fractions are rounded to whole milliseconds: 1.2346 seconds adds 1235 ms. TryAddTicks adds finer
// amounts.
bool DateTime::TryAddSeconds(double seconds, DateTime& result) const
{
    long long t;
    if (!AddScaled(tickCount, seconds, 1000.0, t)) return false;
    result = DateTime(t, dateKind);
    return true;
}

bool DateTime::TryAddMilliseconds(double milliseconds, DateTime& result) const
{
    long long t;
    if (!AddScaled(tickCount, milliseconds, 1.0, t)) return false;
    result = DateTime(t, dateKind);
    return true;
}

bool DateTime::TryAddTicks(long long ticks, DateTime& result) const
{
    // Both operands are bounded so that the sum cannot overflow.
    if (ticks > MaxTicks || ticks < -MaxTicks) return false;
    const long long sum = tickCount + ticks;
    if (sum < 0 || sum > MaxTicks) return false;
    result = DateTime(sum, dateKind);
    return true;
}

bool DateTime::TryAddMonths(int months, DateTime& result) const
{
    // 120,000 months are 10,000 years, more than the whole range, so nothing valid is refused and
    // the int sums below cannot overflow.
    if (months < -120'000 || months > 120'000) return false;
    const Civil c = DatePart(tickCount);
    const int i = c.month - 1 + months;
    int year, month;
    // Division cuts towards zero, so negative values need their own formula. January minus one
    // month gives i = -1: month 12 + 0 = 12 and year - 12 / 12, the December before.
    if (i >= 0) {
        month = i % 12 + 1;
        year = c.year + i / 12;
    } else {
        month = 12 + (i + 1) % 12;
        year = c.year + (i - 11) / 12;
    }
    if (year < 1 || year > 9999) return false;
    // 31 January plus one month is 28 or 29 February, so going back a month need not return to the
    // start.
    const int day = std::min(c.day, DaysInMonth(year, month));
    result = DateTime(DateToTicks(year, month, day) + tickCount % TimeSpan::TicksPerDay, dateKind);
    return true;
}

bool DateTime::TryAddYears(int years, DateTime& result) const
{
    // Keeps years * 12 from overflowing. Through TryAddMonths, 29 February becomes 28 February in
    // a common year.
    if (years < -10'000 || years > 10'000) return false;
    return TryAddMonths(years * 12, result);
}

namespace {

DateTime Clamped(DateTimeKind kind, bool forward) { return DateTime(forward ? DateTime::MaxTicks : 0, kind); }

}  // namespace

DateTime DateTime::AddDays(double days) const
{
    DateTime r = *this;
    // A failed try leaves r as the original value, which is what NaN returns. Other failures,
    // infinities included, clamp by sign.
    return TryAddDays(days, r) || std::isnan(days) ? r : Clamped(dateKind, days > 0);
}

DateTime DateTime::AddHours(double hours) const
{
    DateTime r = *this;
    return TryAddHours(hours, r) || std::isnan(hours) ? r : Clamped(dateKind, hours > 0);
}

DateTime DateTime::AddMinutes(double minutes) const
{
    DateTime r = *this;
    return TryAddMinutes(minutes, r) || std::isnan(minutes) ? r : Clamped(dateKind, minutes > 0);
}

DateTime DateTime::AddSeconds(double seconds) const
{
    DateTime r = *this;
    return TryAddSeconds(seconds, r) || std::isnan(seconds) ? r : Clamped(dateKind, seconds > 0);
}

DateTime DateTime::AddMilliseconds(double milliseconds) const
{
    DateTime r = *this;
    return TryAddMilliseconds(milliseconds, r) || std::isnan(milliseconds) ? r : Clamped(dateKind, milliseconds > 0);
}

DateTime DateTime::AddTicks(long long ticks) const
{
    DateTime r = *this;
    // Zero ticks cannot fail, so the sign always gives the direction of the clamp.
    return TryAddTicks(ticks, r) ? r : Clamped(dateKind, ticks > 0);
}

DateTime DateTime::Subtract(TimeSpan span) const
{
    // Negating the most negative span saturates; that is still far out of range.
    return AddTicks(span.Negate().Ticks());
}

DateTime DateTime::AddMonths(int months) const
{
    DateTime r = *this;
    // Clamping gives the very first or last instant; the day and time of the original are not
    // kept.
    return TryAddMonths(months, r) ? r : Clamped(dateKind, months > 0);
}

DateTime DateTime::AddYears(int years) const
{
    DateTime r = *this;
    return TryAddYears(years, r) ? r : Clamped(dateKind, years > 0);
}

DateTime DateTime::ToUniversalTime() const
{
    if (dateKind == DateTimeKind::Utc) return *this;
    // Local and unspecified values are both read as device time; resetting the kind hands the zone
    // the same form for either.
    return TimeZone::Device().ToUtc(SpecifyKind(*this, DateTimeKind::Unspecified));
}

DateTime DateTime::ToLocalTime() const
{
    if (dateKind == DateTimeKind::Local) return *this;
    // Marking the result Local makes a second call return it unchanged instead of shifting it
    // again.
    return SpecifyKind(TimeZone::Device().ToLocal(*this), DateTimeKind::Local);
}

}  // namespace Plat
