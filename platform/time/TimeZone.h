#pragma once

#include "platform/time/DateTime.h"
#include "platform/time/TimeSpan.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace date {
class time_zone;
}

namespace Plat {

// How the device time zone was found.
enum class TimeZoneStatus {
    Ok,             // from the TZ variable or the system setting (/etc/localtime)
    Override,       // set by SetDeviceOverride
    FallbackToUtc,  // neither could be read, or the zone data is missing: UTC is used
};

// A time zone: an IANA zone from the system's zone data (offsets and
// daylight-saving rules over the whole history, the rule of the zone file
// carried on past its last listed change), or a fixed offset from UTC.
// Values are cheap to copy and safe to share between threads. Nothing here
// throws; unknown zones are reported by an empty optional.
class TimeZone {
public:
    // UTC.
    TimeZone();

    static TimeZone Utc();
    // A zone that is always `offset` ahead of UTC (no daylight saving),
    // rounded to whole minutes and clamped to +/-14 h. Its id is `id`, or
    // "UTC+hh:mm" when `id` is empty.
    static TimeZone FixedOffset(TimeSpan offset, std::string_view id = {});
    // An IANA zone ("Europe/Berlin", "UTC", links like "US/Eastern").
    // Empty for unknown or malformed ids and when the zone data cannot be read.
    static std::optional<TimeZone> FindById(std::string_view id);
    // A zone from a POSIX TZ rule text such as "EST5EDT,M3.2.0,M11.1.0" or
    // "<+0530>-5:30" (the form of the TZ variable and of zone file footers).
    // Empty when the text is not such a rule.
    static std::optional<TimeZone> FromPosixRule(std::string_view text);

    // The device time zone: the override when set, else the zone named by
    // the TZ variable (":Europe/Berlin" and "Europe/Berlin" forms), else the
    // system setting, else UTC. Looked up once and cached; RefreshDevice
    // drops the cache (for example after the user changed the zone).
    static TimeZone Device();
    static TimeZoneStatus DeviceStatus();
    static void RefreshDevice();
    // Sets (a zone) or clears (nullopt) the zone Device() returns, for tests
    // and for a user-chosen zone.
    static void SetDeviceOverride(std::optional<TimeZone> zone);

    const std::string& Id() const;
    // "(UTC+01:00) Europe/Berlin": the standard offset now and the id.
    std::string DisplayName() const;
    // Abbreviations of the zone's standard and daylight time as of now
    // ("CET", "CEST"); a zone without daylight saving gives its standard
    // name for both.
    std::string StandardName() const;
    std::string DaylightName() const;
    // The offset of standard time (without daylight saving) now.
    TimeSpan BaseUtcOffset() const;
    bool SupportsDaylightSavingTime() const;

    // Offset from UTC (daylight saving included) in force at `when`. A Utc
    // value is an instant; Local and Unspecified values are wall times in this
    // zone, read as ToUtc reads them.
    TimeSpan GetUtcOffset(DateTime when) const;
    bool IsDaylightSavingTime(DateTime when) const;

    // Universal time -> wall time in this zone. The argument's kind is
    // ignored (it is taken as UTC). The result is of kind Local when this is
    // the device zone, else Unspecified; clamped to the DateTime range.
    DateTime ToLocal(DateTime utc) const;
    // Wall time in this zone -> universal time (kind Utc). A Utc argument is
    // returned as it is. A wall time that occurs twice (clocks set back) and
    // one that is skipped (clocks set forward) are both read in standard
    // time, so 02:30 on the spring-forward night in Berlin is 01:30 UTC.
    DateTime ToUtc(DateTime local) const;

    // Same zone: same IANA id, same rule text, or same fixed offset.
    friend bool operator==(const TimeZone& a, const TimeZone& b);

    // The zone's data; defined in the implementation only.
    struct Data;

private:
    struct Info;
    Info InfoAt(long long utcSeconds) const;
    long long LocalToUtcSeconds(long long localSeconds) const;

    std::shared_ptr<const Data> data;
};

}  // namespace Plat
