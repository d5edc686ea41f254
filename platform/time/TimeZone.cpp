/*
 * Resolves time zones and converts between UTC and wall time, using the date library's zone data,
 * a POSIX rule or a fixed offset. A TimeZone is a handle on shared, constant Data, and a null
 * handle means UTC. Offsets and names come from InfoAt, which answers for a UTC second;
 * LocalToUtcSeconds inverts it for wall times. The zone cache and the device zone are global state
 * under one mutex, which a thread must not hold when it calls FindById, because that locks it too.
 */
#include "platform/time/TimeZone.h"

#include "platform/time/Clock.h"
#include "platform/time/PosixTimeZoneRule.h"

#include <date/tz.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>

namespace Plat {

namespace {

constexpr long long UnixEpochTicks = 621'355'968'000'000'000LL;
constexpr const char* ZoneInfoDir = "/usr/share/zoneinfo";

// Rounds toward negative infinity, where / truncates toward zero. One tick before 1970 must fall
// in second -1: -1 / 10'000'000 is 0 by plain division and -1 here.
long long FloorDiv(long long a, long long b)
{
    long long q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

long long UnixSeconds(DateTime t) { return FloorDiv(t.Ticks() - UnixEpochTicks, TimeSpan::TicksPerSecond); }

// Zone ids are names inside the zone data: letters, digits and "/_+-.",
// no empty, "." or ".." parts.
bool ValidId(std::string_view id)
{
    if (id.empty() || id.size() > 64 || id.front() == '/' || id.back() == '/') return false;
    for (char c : id) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '/' ||
                        c == '_' || c == '+' || c == '-' || c == '.';
        if (!ok) return false;
    }
    size_t start = 0;
    while (start <= id.size()) {
        size_t end = id.find('/', start);
        if (end == std::string_view::npos) end = id.size();
        const std::string_view part = id.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

// The rule text on the last line of a zone file (format version 2 and
// later); empty when there is none or the file cannot be read.
std::string ReadFooter(const std::string& zoneName)
{
    const std::string path = std::string(ZoneInfoDir) + "/" + zoneName;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return {};
    std::string text;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0 && text.size() < (1u << 20)) text.append(buf, n);
    std::fclose(f);
    if (text.size() < 5 || text.compare(0, 4, "TZif") != 0 || text[4] == '\0' || text.back() != '\n') return {};
    // The search starts before the final newline, so it finds the one that opens the footer line.
    // An empty footer gives an empty string, which TryParse rejects.
    const size_t start = text.rfind('\n', text.size() - 2);
    if (start == std::string::npos) return {};
    return text.substr(start + 1, text.size() - start - 2);
}

std::string OffsetText(long long seconds)
{
    if (seconds == 0) return "UTC";
    const long long a = seconds < 0 ? -seconds : seconds;
    char buf[32];
    std::snprintf(buf, sizeof buf, "UTC%c%02lld:%02lld", seconds < 0 ? '-' : '+', a / 3600, a / 60 % 60);
    return buf;
}

}  // namespace

// What a zone is made of: a library zone with or without a rule, a rule alone, or fixedSeconds
// alone. It is filled before it is put into a TimeZone and constant from then on, so copies can
// share it across threads without a lock.
struct TimeZone::Data {
    std::string id;
    const date::time_zone* zone = nullptr;  // null: a fixed offset or a rule alone
    long long fixedSeconds = 0;
    PosixTimeZoneRule rule;  // carries the zone on past its listed changes
    bool hasRule = false;
};

struct TimeZone::Info {
    long long offsetSeconds = 0;
    bool dst = false;
    std::string abbrev;
};

namespace {

std::mutex zoneMutex;
std::map<std::string, std::shared_ptr<const TimeZone::Data>, std::less<>> zoneCache;
std::optional<TimeZone> deviceZone;
std::optional<TimeZone> deviceOverride;
TimeZoneStatus deviceStatus = TimeZoneStatus::FallbackToUtc;

}  // namespace

TimeZone::TimeZone() : data(nullptr) {}

TimeZone TimeZone::Utc() { return TimeZone(); }

TimeZone TimeZone::FixedOffset(TimeSpan offset, std::string_view id)
{
    constexpr long long limit = 14 * 3600;
    // Division truncates toward zero, so rest has the sign of the offset and halves round away
    // from zero: -90 s gives -1 and a rest of -30 s, hence -2.
    long long minutes = offset.Ticks() / TimeSpan::TicksPerMinute;
    const long long rest = offset.Ticks() % TimeSpan::TicksPerMinute;
    if (rest >= TimeSpan::TicksPerMinute / 2)
        ++minutes;
    else if (rest <= -TimeSpan::TicksPerMinute / 2)
        --minutes;
    const long long seconds = std::clamp(minutes * 60, -limit, limit);
    TimeZone z;
    auto d = std::make_shared<Data>();
    d->fixedSeconds = seconds;
    d->id = id.empty() ? OffsetText(seconds) : std::string(id);
    z.data = std::move(d);
    return z;
}

std::optional<TimeZone> TimeZone::FindById(std::string_view id)
{
    if (!ValidId(id)) return std::nullopt;
    {
        std::lock_guard lock(zoneMutex);
        if (auto it = zoneCache.find(id); it != zoneCache.end()) {
            TimeZone z;
            z.data = it->second;
            return z;
        }
    }
    auto d = std::make_shared<Data>();
    try {
        d->zone = date::locate_zone(std::string(id));
        // Reads the zone file now, so that a broken file shows here.
        (void)d->zone->get_info(date::sys_seconds{});
    } catch (...) {
        return std::nullopt;
    }
    d->id = std::string(id);
    d->hasRule = PosixTimeZoneRule::TryParse(ReadFooter(std::string(d->zone->name())), d->rule);
    std::lock_guard lock(zoneMutex);
    // Another thread may have added the id since the check above; emplace then keeps the first
    // entry and this call returns that one, so an id has a single cached Data.
    auto [it, inserted] = zoneCache.emplace(d->id, d);
    TimeZone z;
    z.data = it->second;
    return z;
}

namespace {

std::optional<TimeZone> LookUpDevice(TimeZoneStatus& status)
{
    status = TimeZoneStatus::Ok;
    if (const char* tz = std::getenv("TZ"); tz && *tz) {
        std::string_view name = tz;
        // A leading colon is dropped and a full path is cut down to the id:
        // ":/usr/share/zoneinfo/Europe/Paris" becomes "Europe/Paris".
        if (name.front() == ':') name.remove_prefix(1);
        const std::string_view prefix = "/usr/share/zoneinfo/";
        if (name.substr(0, prefix.size()) == prefix) name.remove_prefix(prefix.size());
        // A text such as EST5EDT can be both a zone name and a rule; the zone data is asked first
        // and wins when it knows the name.
        if (auto z = TimeZone::FindById(name)) return z;
        if (auto z = TimeZone::FromPosixRule(name)) return z;
    }
    try {
        const date::time_zone* current = date::current_zone();
        if (current)
            if (auto z = TimeZone::FindById(current->name())) return z;
    } catch (...) {
    }
    status = TimeZoneStatus::FallbackToUtc;
    return std::nullopt;
}

}  // namespace

std::optional<TimeZone> TimeZone::FromPosixRule(std::string_view text)
{
    PosixTimeZoneRule rule;
    if (!PosixTimeZoneRule::TryParse(text, rule)) return std::nullopt;
    auto d = std::make_shared<Data>();
    d->id = std::string(text);
    d->rule = rule;
    d->hasRule = true;
    TimeZone z;
    z.data = std::move(d);
    return z;
}

TimeZone TimeZone::Device()
{
    {
        std::lock_guard lock(zoneMutex);
        if (deviceOverride) return *deviceOverride;
        if (deviceZone) return *deviceZone;
    }
    TimeZoneStatus status;
    // Runs unlocked, since FindById takes zoneMutex and a std::mutex must not be locked twice by
    // one thread. Two threads may both get here; the first to store its result wins.
    std::optional<TimeZone> found = LookUpDevice(status);
    std::lock_guard lock(zoneMutex);
    if (!deviceZone) {
        deviceZone = found ? *found : TimeZone::Utc();
        deviceStatus = status;
    }
    return deviceOverride ? *deviceOverride : *deviceZone;
}

TimeZoneStatus TimeZone::DeviceStatus()
{
    (void)Device();
    std::lock_guard lock(zoneMutex);
    return deviceOverride ? TimeZoneStatus::Override : deviceStatus;
}

// Drops only the remembered device zone: the next Device() without an override looks it up again,
// while an override and the zones in zoneCache stay.
void TimeZone::RefreshDevice()
{
    std::lock_guard lock(zoneMutex);
    deviceZone.reset();
}

void TimeZone::SetDeviceOverride(std::optional<TimeZone> zone)
{
    std::lock_guard lock(zoneMutex);
    deviceOverride = std::move(zone);
}

const std::string& TimeZone::Id() const
{
    static const std::string utc = "UTC";
    return data ? data->id : utc;
}

TimeZone::Info TimeZone::InfoAt(long long utcSeconds) const
{
    Info info;
    if (!data) {
        info.abbrev = "UTC";
        return info;
    }
    if (data->zone) {
        try {
            const date::sys_info si = data->zone->get_info(date::sys_seconds{std::chrono::seconds{utcSeconds}});
            // The last listed period runs on for ever; past its start the
            // zone's rule, when it has one, knows better.
            const bool lastPeriod = si.end >= date::sys_days{date::year{10000} / 1 / 1};
            // An end before the year 10000 means that a listed change closes this period, so the
            // library's answer stands.
            if (!lastPeriod || !data->hasRule) {
                info.offsetSeconds = si.offset.count();
                info.dst = si.save != std::chrono::minutes{0};
                info.abbrev = si.abbrev;
                return info;
            }
        } catch (...) {
            // A failed lookup goes on to the rule below; with no rule the caller gets the default
            // Info, offset 0 with an empty abbreviation.
            if (!data->hasRule) return info;
        }
    } else if (!data->hasRule) {
        info.offsetSeconds = data->fixedSeconds;
        info.abbrev = data->id;
        return info;
    }
    info.dst = data->rule.IsDaylightAt(utcSeconds);
    info.offsetSeconds = info.dst ? data->rule.dstOffset : data->rule.stdOffset;
    info.abbrev = info.dst ? data->rule.dstName : data->rule.stdName;
    return info;
}

// Reads the wall time with two offsets and accepts a reading when the offset in force at that
// instant is the one it was made with. Two different matches mean a repeated hour, none a skipped
// one. Where +1 becomes +2 at 01:00 UTC, a wall time of 02:30 gives 01:30 and 00:30 UTC and
// neither matches; the standard offset then yields 01:30 UTC, which clocks show as 03:30.
long long TimeZone::LocalToUtcSeconds(long long local) const
{
    // The offsets in force a day before and a day after; a change of offset
    // near this wall time lies between them.
    const Info before = InfoAt(local - 86'400);
    const Info after = InfoAt(local + 86'400);
    const long long u1 = local - before.offsetSeconds;
    const long long u2 = local - after.offsetSeconds;
    const Info at1 = InfoAt(u1);
    const Info at2 = InfoAt(u2);
    const bool ok1 = at1.offsetSeconds == before.offsetSeconds;
    const bool ok2 = at2.offsetSeconds == after.offsetSeconds;
    // Where +2 goes back to +1 at 01:00 UTC, 02:30 fits both 00:30 UTC with daylight time and
    // 01:30 UTC without; u2, the standard reading, is returned.
    if (ok1 && ok2 && u1 != u2)  // repeated wall time: standard time, else the later reading
        return at1.dst == at2.dst ? u2 : (at1.dst ? u2 : u1);
    if (ok1) return u1;
    if (ok2) return u2;
    // Skipped wall time: read it with the standard offset.
    if (before.dst != after.dst) return before.dst ? u2 : u1;
    return u1;
}

TimeSpan TimeZone::GetUtcOffset(DateTime when) const
{
    if (when.Kind() == DateTimeKind::Utc)
        return TimeSpan(InfoAt(UnixSeconds(when)).offsetSeconds * TimeSpan::TicksPerSecond);
    const long long local = UnixSeconds(when);
    return TimeSpan((local - LocalToUtcSeconds(local)) * TimeSpan::TicksPerSecond);
}

bool TimeZone::IsDaylightSavingTime(DateTime when) const
{
    if (when.Kind() == DateTimeKind::Utc) return InfoAt(UnixSeconds(when)).dst;
    return InfoAt(LocalToUtcSeconds(UnixSeconds(when))).dst;
}

DateTime TimeZone::ToLocal(DateTime utc) const
{
    const long long offset = InfoAt(UnixSeconds(utc)).offsetSeconds;
    // Local refers to the device zone, so a result in a zone that differs from it is marked
    // Unspecified.
    const DateTimeKind kind = *this == Device() ? DateTimeKind::Local : DateTimeKind::Unspecified;
    return DateTime(utc.Ticks() + offset * TimeSpan::TicksPerSecond, kind);
}

DateTime TimeZone::ToUtc(DateTime local) const
{
    if (local.Kind() == DateTimeKind::Utc) return local;
    const long long seconds = UnixSeconds(local);
    // Only whole seconds go through the lookup; taking the offset from the ticks keeps the
    // fraction of a second.
    const long long offset = seconds - LocalToUtcSeconds(seconds);
    return DateTime(local.Ticks() - offset * TimeSpan::TicksPerSecond, DateTimeKind::Utc);
}

// Samples the coming 360 days in steps of 30 and takes the first moment without daylight time, so
// a zone now at +2 with daylight time reports its +1. When every sample has daylight time, the
// present offset is returned.
TimeSpan TimeZone::BaseUtcOffset() const
{
    const long long now = UnixSeconds(Clock::UtcNow());
    const Info first = InfoAt(now);
    for (int k = 0; k <= 12; ++k) {
        const Info i = InfoAt(now + k * 30LL * 86'400);
        if (!i.dst) return TimeSpan(i.offsetSeconds * TimeSpan::TicksPerSecond);
    }
    return TimeSpan(first.offsetSeconds * TimeSpan::TicksPerSecond);
}

bool TimeZone::SupportsDaylightSavingTime() const
{
    const long long now = UnixSeconds(Clock::UtcNow());
    for (int k = 0; k <= 12; ++k)
        if (InfoAt(now + k * 30LL * 86'400).dst) return true;
    return false;
}

std::string TimeZone::StandardName() const
{
    const long long now = UnixSeconds(Clock::UtcNow());
    for (int k = 0; k <= 12; ++k) {
        Info i = InfoAt(now + k * 30LL * 86'400);
        if (!i.dst) return i.abbrev;
    }
    return InfoAt(now).abbrev;
}

// Samples like StandardName, and falls back to it when no sample has daylight time.
std::string TimeZone::DaylightName() const
{
    const long long now = UnixSeconds(Clock::UtcNow());
    for (int k = 0; k <= 12; ++k) {
        Info i = InfoAt(now + k * 30LL * 86'400);
        if (i.dst) return i.abbrev;
    }
    return StandardName();
}

// Built on the base offset, so the text does not follow the season: "(UTC+01:00) Europe/Paris" in
// summer too.
std::string TimeZone::DisplayName() const
{
    const long long seconds = BaseUtcOffset().Ticks() / TimeSpan::TicksPerSecond;
    std::string text = seconds == 0 ? std::string("UTC") : OffsetText(seconds);
    return "(" + text + ") " + Id();
}

bool operator==(const TimeZone& a, const TimeZone& b)
{
    if (a.data == b.data) return true;
    // A fixed offset of zero equals the null UTC zone whatever its id, while a zone loaded by name
    // does not, even at offset zero.
    const bool aUtc = !a.data || (!a.data->zone && !a.data->hasRule && a.data->fixedSeconds == 0);
    const bool bUtc = !b.data || (!b.data->zone && !b.data->hasRule && b.data->fixedSeconds == 0);
    if (!a.data || !b.data) return aUtc && bUtc;
    if (a.data->zone || b.data->zone) return a.data->zone == b.data->zone && a.data->id == b.data->id;
    if (a.data->hasRule || b.data->hasRule) return a.data->hasRule == b.data->hasRule && a.data->id == b.data->id;
    return a.data->fixedSeconds == b.data->fixedSeconds;
}

}  // namespace Plat
