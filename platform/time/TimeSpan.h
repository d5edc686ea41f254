#pragma once

#include <compare>

namespace Plat {

// A signed duration in 100-ns ticks (64-bit). Arithmetic saturates at
// MinValue / MaxValue instead of overflowing.
class TimeSpan {
public:
    static constexpr long long TicksPerMillisecond = 10'000;
    static constexpr long long TicksPerSecond = 10'000'000;
    static constexpr long long TicksPerMinute = 600'000'000;
    static constexpr long long TicksPerHour = 36'000'000'000;
    static constexpr long long TicksPerDay = 864'000'000'000;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(long long ticks) : tickCount(ticks) {}
    // Components; out-of-range totals saturate.
    TimeSpan(int hours, int minutes, int seconds);
    TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0);

    static constexpr TimeSpan Zero() { return TimeSpan(0); }
    static constexpr TimeSpan MinValue() { return TimeSpan(-9'223'372'036'854'775'807LL - 1); }
    static constexpr TimeSpan MaxValue() { return TimeSpan(9'223'372'036'854'775'807LL); }
    static constexpr TimeSpan FromTicks(long long ticks) { return TimeSpan(ticks); }

    // From a double amount: the amount is rounded to whole milliseconds,
    // halves away from zero (FromSeconds(0.0005) is 1 ms). NaN gives Zero;
    // amounts beyond the range saturate at MinValue / MaxValue.
    static TimeSpan FromDays(double days);
    static TimeSpan FromHours(double hours);
    static TimeSpan FromMinutes(double minutes);
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMilliseconds(double milliseconds);

    constexpr long long Ticks() const { return tickCount; }
    // Whole components, truncated toward zero (negative spans have negative parts).
    constexpr int Days() const { return static_cast<int>(tickCount / TicksPerDay); }
    constexpr int Hours() const { return static_cast<int>(tickCount / TicksPerHour % 24); }
    constexpr int Minutes() const { return static_cast<int>(tickCount / TicksPerMinute % 60); }
    constexpr int Seconds() const { return static_cast<int>(tickCount / TicksPerSecond % 60); }
    constexpr int Milliseconds() const { return static_cast<int>(tickCount / TicksPerMillisecond % 1000); }
    // Totals as doubles (ticks divided by the unit).
    constexpr double TotalDays() const { return static_cast<double>(tickCount) / TicksPerDay; }
    constexpr double TotalHours() const { return static_cast<double>(tickCount) / TicksPerHour; }
    constexpr double TotalMinutes() const { return static_cast<double>(tickCount) / TicksPerMinute; }
    constexpr double TotalSeconds() const { return static_cast<double>(tickCount) / TicksPerSecond; }
    constexpr double TotalMilliseconds() const { return static_cast<double>(tickCount) / TicksPerMillisecond; }

    TimeSpan Duration() const;  // absolute value (MinValue gives MaxValue)
    TimeSpan Negate() const;    // MinValue gives MaxValue

    friend constexpr bool operator==(TimeSpan a, TimeSpan b) { return a.tickCount == b.tickCount; }
    friend constexpr std::strong_ordering operator<=>(TimeSpan a, TimeSpan b) { return a.tickCount <=> b.tickCount; }
    friend TimeSpan operator+(TimeSpan a, TimeSpan b);
    friend TimeSpan operator-(TimeSpan a, TimeSpan b);
    friend TimeSpan operator-(TimeSpan a) { return a.Negate(); }
    TimeSpan& operator+=(TimeSpan o) { return *this = *this + o; }
    TimeSpan& operator-=(TimeSpan o) { return *this = *this - o; }

private:
    long long tickCount = 0;
};

}  // namespace Plat
