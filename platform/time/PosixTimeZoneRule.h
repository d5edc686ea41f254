#pragma once

#include <string>
#include <string_view>

namespace Plat {

// A POSIX TZ rule ("CET-1CEST,M3.5.0,M10.5.0/3"): the standard and daylight
// names and offsets and the yearly change dates. Zone files end with such a
// rule, which tells the offsets after the last change they list; the TZ
// variable may hold one too. Offsets here are seconds east of UTC (the text
// counts them westwards). Used by TimeZone.
struct PosixTimeZoneRule {
    // When in the year a change happens.
    struct Change {
        enum class Type { JulianNoLeap, JulianZeroBased, MonthWeekDay };
        Type type = Type::MonthWeekDay;
        int day = 0;            // Jn: 1..365 (29 February never counted); n: 0..365
        int month = 0;          // Mm.w.d: 1..12
        int week = 0;           // 1..5, 5 = the last such weekday of the month
        int weekday = 0;        // 0 = Sunday
        long long time = 7200;  // seconds after local midnight, may be negative or past 24 h
    };

    std::string stdName;
    std::string dstName;
    long long stdOffset = 0;
    long long dstOffset = 0;
    bool hasDst = false;
    Change start;  // into daylight time, in local standard time
    Change end;    // back to standard time, in local daylight time

    // Parses the whole text; false (rule unchanged) when it is not a valid
    // rule. Offsets beyond +/-25 h and times beyond +/-167 h are rejected.
    static bool TryParse(std::string_view text, PosixTimeZoneRule& rule);

    // Whether daylight time is in force at `utcSeconds` (seconds since
    // 1970-01-01 00:00 UTC).
    bool IsDaylightAt(long long utcSeconds) const;
};

}  // namespace Plat
