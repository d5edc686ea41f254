#pragma once

#include "platform/time/DateTime.h"

#include <optional>

namespace Plat {

// The wall clock of the device. Tests can freeze it with SetFakeUtcNow; the
// override is process-wide and safe to read from any thread.
class Clock {
public:
    // The current universal time from the system clock (kind Utc), or the
    // fake instant when one is set.
    static DateTime UtcNow();
    // UtcNow() converted to the device time zone (kind Local).
    static DateTime Now();
    // Sets (a value) or clears (nullopt) the instant that UtcNow returns.
    // The value is taken as universal time whatever its kind.
    static void SetFakeUtcNow(std::optional<DateTime> utc);
};

}  // namespace Plat
