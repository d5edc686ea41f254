/*
 * Reads the system clock as ticks of 100 nanoseconds since year 1, unless a fake instant is set.
 */
#include "platform/time/Clock.h"

#include "platform/time/TimeZone.h"

#include <atomic>
#include <chrono>

namespace Plat {

namespace {

constexpr long long UnixEpochTicks = 621'355'968'000'000'000LL;  // 1970-01-01 00:00:00
std::atomic<long long> fakeUtcTicks{-1};                         // -1: no fake instant

}  // namespace

DateTime Clock::UtcNow()
{
    // Relaxed order is enough because no other data is published along with this value.
    const long long fake = fakeUtcTicks.load(std::memory_order_relaxed);
    if (fake >= 0) return DateTime(fake, DateTimeKind::Utc);
    using Ticks = std::chrono::duration<long long, std::ratio<1, 10'000'000>>;
    // Counted from 1970, so one second after that adds 10,000,000 to the offset.
    const auto since = std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch());
    return DateTime(UnixEpochTicks + since.count(), DateTimeKind::Utc);
}

DateTime Clock::Now() { return UtcNow().ToLocalTime(); }

void Clock::SetFakeUtcNow(std::optional<DateTime> utc)
{
    // Only the ticks are stored, so the kind is lost.
    fakeUtcTicks.store(utc ? utc->Ticks() : -1, std::memory_order_relaxed);
}

}  // namespace Plat
