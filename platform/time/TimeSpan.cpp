/*
 * Implements the TimeSpan operations that could leave the 64-bit range. The component constructors
 * and the binary operators compute in 128 bits and narrow through Saturate, while the From
 * functions share Interval, which checks the range in double before converting.
 */
#include "platform/time/TimeSpan.h"

#include <climits>
#include <cmath>

namespace Plat {

namespace {

long long Saturate(__int128 v)
{
    if (v > LLONG_MAX) return LLONG_MAX;
    if (v < LLONG_MIN) return LLONG_MIN;
    return static_cast<long long>(v);
}

// The amount in `scale` milliseconds per unit, rounded to whole milliseconds
// halves away from zero.
TimeSpan Interval(double value, double scale)
{
    if (std::isnan(value)) return TimeSpan::Zero();
    // The cast below truncates toward zero, so a half is first added away from zero: 2.5 becomes
    // 3.0 and then 3, -2.5 becomes -3.
    const double millis = value * scale + (value >= 0 ? 0.5 : -0.5);
    constexpr double maxMillis = static_cast<double>(LLONG_MAX / TimeSpan::TicksPerMillisecond);
    // Must come before the cast: converting a double that does not fit long long is undefined, and
    // the product with TicksPerMillisecond could overflow. Infinities end here too.
    if (millis >= maxMillis) return TimeSpan::MaxValue();
    if (millis <= -maxMillis) return TimeSpan::MinValue();
    return TimeSpan(static_cast<long long>(millis) * TimeSpan::TicksPerMillisecond);
}

}  // namespace

// Widened before multiplying because an int of hours can exceed 64 bits in ticks: 2'147'483'647
// hours is about 7.7e19 ticks and saturates.
TimeSpan::TimeSpan(int hours, int minutes, int seconds)
    : tickCount(Saturate((static_cast<__int128>(hours) * 3600 + static_cast<__int128>(minutes) * 60 + seconds) *
                         TicksPerSecond))
{
}

TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds)
    : tickCount(
          Saturate((static_cast<__int128>(days) * 86'400'000 + static_cast<__int128>(hours) * 3'600'000 +
                    static_cast<__int128>(minutes) * 60'000 + static_cast<__int128>(seconds) * 1000 + milliseconds) *
                   TicksPerMillisecond))
{
}

TimeSpan TimeSpan::FromDays(double days) { return Interval(days, 86'400'000.0); }
TimeSpan TimeSpan::FromHours(double hours) { return Interval(hours, 3'600'000.0); }
TimeSpan TimeSpan::FromMinutes(double minutes) { return Interval(minutes, 60'000.0); }
TimeSpan TimeSpan::FromSeconds(double seconds) { return Interval(seconds, 1000.0); }
TimeSpan TimeSpan::FromMilliseconds(double milliseconds) { return Interval(milliseconds, 1.0); }

TimeSpan TimeSpan::Duration() const { return tickCount < 0 ? Negate() : *this; }
TimeSpan TimeSpan::Negate() const { return TimeSpan(tickCount == LLONG_MIN ? LLONG_MAX : -tickCount); }

TimeSpan operator+(TimeSpan a, TimeSpan b)
{
    return TimeSpan(Saturate(static_cast<__int128>(a.tickCount) + b.tickCount));
}

TimeSpan operator-(TimeSpan a, TimeSpan b)
{
    return TimeSpan(Saturate(static_cast<__int128>(a.tickCount) - b.tickCount));
}

}  // namespace Plat
