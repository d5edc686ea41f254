#pragma once

#include "platform/time/TimeSpan.h"

#include <compare>
#include <optional>

namespace Plat {

// What a DateTime's wall-clock value refers to: universal time, the device
// time zone, or nothing stated (treated as device-local when converted).
enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

enum class DayOfWeek { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// A date and time of day in the proleptic Gregorian calendar, as a count of
// 100-ns ticks since 0001-01-01 00:00:00, covering the years 1 to 9999
// (ticks 0 .. MaxTicks), together with a kind.
//
// Comparison, equality and subtraction look at the ticks only, never at the
// kind. Nothing here throws: invalid components are reported by TryCreate;
// additions that would leave the range are reported by the TryAdd forms and
// clamped to MinValue / MaxValue by the Add forms.
class DateTime {
public:
    static constexpr long long MaxTicks = 3'155'378'975'999'999'999LL;  // 9999-12-31 23:59:59.9999999

    static const DateTime MinValue;  // 0001-01-01 00:00:00, Unspecified
    static const DateTime MaxValue;  // 9999-12-31 23:59:59.9999999, Unspecified

    constexpr DateTime() = default;
    // Ticks outside 0..MaxTicks are clamped into the range.
    constexpr explicit DateTime(long long ticks, DateTimeKind kind = DateTimeKind::Unspecified)
        : tickCount(ticks < 0 ? 0 : (ticks > MaxTicks ? MaxTicks : ticks)), dateKind(kind)
    {
    }
    // From calendar components. Invalid components (month 13, 30 February,
    // hour 24, year 0 ...) give MinValue with the given kind; use TryCreate
    // to find out.
    DateTime(int year, int month, int day, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second,
             DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
             DateTimeKind kind = DateTimeKind::Unspecified);

    // Empty when a component is out of range: year 1..9999, month 1..12,
    // day 1..DaysInMonth, hour 0..23, minute 0..59, second 0..59,
    // millisecond 0..999.
    static std::optional<DateTime> TryCreate(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                                             int millisecond = 0, DateTimeKind kind = DateTimeKind::Unspecified);

    static DateTime SpecifyKind(DateTime value, DateTimeKind kind) { return DateTime(value.tickCount, kind); }

    static bool IsLeapYear(int year);             // false outside 1..9999
    static int DaysInMonth(int year, int month);  // 0 for an invalid year or month

    constexpr long long Ticks() const { return tickCount; }
    constexpr DateTimeKind Kind() const { return dateKind; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>(tickCount / TimeSpan::TicksPerHour % 24); }
    int Minute() const { return static_cast<int>(tickCount / TimeSpan::TicksPerMinute % 60); }
    int Second() const { return static_cast<int>(tickCount / TimeSpan::TicksPerSecond % 60); }
    int Millisecond() const { return static_cast<int>(tickCount / TimeSpan::TicksPerMillisecond % 1000); }
    Plat::DayOfWeek DayOfWeek() const;
    int DayOfYear() const;  // 1..366
    // Midnight of the same day, same kind.
    DateTime Date() const;
    TimeSpan TimeOfDay() const { return TimeSpan(tickCount % TimeSpan::TicksPerDay); }

    // Additions of a double amount. The amount is first rounded to whole
    // milliseconds, halves away from zero (AddSeconds(0.0005) adds 1 ms,
    // AddSeconds(0.0004999) adds nothing). The kind is kept.
    // TryAddX stores the sum in `result` and returns true when it lies in the
    // range; otherwise (or for NaN) it leaves `result` untouched and returns false.
    bool TryAddDays(double days, DateTime& result) const;
    bool TryAddHours(double hours, DateTime& result) const;
    bool TryAddMinutes(double minutes, DateTime& result) const;
    bool TryAddSeconds(double seconds, DateTime& result) const;
    bool TryAddMilliseconds(double milliseconds, DateTime& result) const;
    bool TryAddTicks(long long ticks, DateTime& result) const;
    bool TryAdd(TimeSpan span, DateTime& result) const { return TryAddTicks(span.Ticks(), result); }
    // AddMonths/AddYears keep the day, clamped to the length of the target
    // month (31 January + 1 month = 28/29 February); time of day and kind kept.
    bool TryAddMonths(int months, DateTime& result) const;
    bool TryAddYears(int years, DateTime& result) const;

    // The same additions clamped: a sum before year 1 gives MinValue, after
    // year 9999 MaxValue (with this value's kind). NaN returns this value.
    DateTime AddDays(double days) const;
    DateTime AddHours(double hours) const;
    DateTime AddMinutes(double minutes) const;
    DateTime AddSeconds(double seconds) const;
    DateTime AddMilliseconds(double milliseconds) const;
    DateTime AddTicks(long long ticks) const;
    DateTime Add(TimeSpan span) const { return AddTicks(span.Ticks()); }
    DateTime Subtract(TimeSpan span) const;
    TimeSpan Subtract(DateTime other) const { return TimeSpan(tickCount - other.tickCount); }
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const;

    // Conversions through the device time zone (TimeZone::Device()).
    // ToUniversalTime: a Utc value is returned as it is; Local and Unspecified
    // values are read as device wall time (see TimeZone::ToUtc for skipped
    // and repeated hours). ToLocalTime: a Local value is returned as it is;
    // Utc and Unspecified values are read as universal time. Results are
    // clamped to the range.
    DateTime ToUniversalTime() const;
    DateTime ToLocalTime() const;

    friend constexpr bool operator==(DateTime a, DateTime b) { return a.tickCount == b.tickCount; }
    friend constexpr std::strong_ordering operator<=>(DateTime a, DateTime b) { return a.tickCount <=> b.tickCount; }
    friend TimeSpan operator-(DateTime a, DateTime b) { return a.Subtract(b); }
    friend DateTime operator+(DateTime a, TimeSpan b) { return a.Add(b); }
    friend DateTime operator-(DateTime a, TimeSpan b) { return a.Subtract(b); }
    DateTime& operator+=(TimeSpan s) { return *this = Add(s); }
    DateTime& operator-=(TimeSpan s) { return *this = Subtract(s); }

private:
    long long tickCount = 0;
    DateTimeKind dateKind = DateTimeKind::Unspecified;
};

inline constexpr DateTime DateTime::MinValue{0, DateTimeKind::Unspecified};
inline constexpr DateTime DateTime::MaxValue{DateTime::MaxTicks, DateTimeKind::Unspecified};

}  // namespace Plat
