/*
 * Keeps a displayed moment and moves it by the system clock, at a playing speed or not at all. The
 * date setters pass their moment to SetDate, which refreshes the local time at once, but the day
 * number and the events only after a full second of movement since the last announcement. Time
 * zone changes raise the same date events, because the local time moves while the UTC moment
 * stays. A moment read from a scene file waits behind a flag until Awake applies it.
 */
#include "control/scene/DateControl.h"

#include <cmath>

#include "orbits/Kepler.h"
#include "platform/core/FieldList.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/time/Clock.h"
#include "platform/time/TimeZone.h"

namespace CaelixControl {

namespace {

constexpr double kHalfDaySeconds = 43200.0;

}  // namespace

const Plat::DateTime DateControl::EpochStart(1970, 1, 1, 0, 0, 0, Plat::DateTimeKind::Utc);

// DateLocal and JDate are not computed here; the first SetDate fills them.
DateControl::DateControl() : Date(Plat::Clock::UtcNow()) {}

void DateControl::Play(float seconds)
{
    // The mode changes before the speed, so handlers of OnUpdatePlayType still read the old
    // playSpeed. A negative speed plays backwards.
    SetPlayType(seconds != 0.0f ? PlayType::Play : PlayType::Pause);
    if (seconds != playSpeed) {
        playSpeed = seconds;
        OnUpdatePlaySpeed();
    }
}

void DateControl::SetPlayType(PlayType type)
{
    if (type == playType) return;
    playType = type;
    OnUpdatePlayType();
    // Runs after the event, so handlers of OnUpdatePlayType still see the old Date.
    if (type == PlayType::Actual) SetDateNow();
}

void DateControl::SetKeepSameDayTime(bool flag)
{
    if (flag == keepSameDayTime) return;
    keepSameDayTime = flag;
    if (flag) DateOnKeepSameDayTime = Date;
    OnUpdateKeepSameDayTime();
}

void DateControl::SetDateNow() { SetDate(Plat::Clock::UtcNow()); }

float DateControl::GetGMTOffset() const
{
    switch (gmtType) {
    case GMTType::Manual: return gmtManualOffset;
    // The offset is the one in force at Date, not today, so it follows daylight saving time on the
    // displayed date.
    case GMTType::Auto: return static_cast<float>(Plat::TimeZone::Device().GetUtcOffset(Date).TotalHours());
    }
    return 0.0f;
}

void DateControl::SetGMTManual(float offset)
{
    if (!std::isfinite(offset)) {
        Plat::Log::Warning("DateControl: a time zone offset that is not a number is ignored");
        return;
    }
    gmtType = GMTType::Manual;
    gmtManualOffset = offset;
    UpdateDateLocal();
    OnUpdateGMTType();
    // Sent directly, because SetDate would stay silent: the UTC moment has not moved.
    SendDateUpdates();
}

// Freezes the offset in force: Auto at +2 hours becomes Manual with 2.0. The offset is read before
// the mode switches.
void DateControl::SetGMTManual() { SetGMTManual(GetGMTOffset()); }

void DateControl::SetGMTAuto()
{
    gmtType = GMTType::Auto;
    UpdateDateLocal();
    OnUpdateGMTType();
    SendDateUpdates();
}

void DateControl::UpdateDateLocal()
{
    switch (gmtType) {
    case GMTType::Auto: DateLocal = Date.ToLocalTime(); return;
    case GMTType::Manual: DateLocal = Date.AddHours(static_cast<double>(gmtManualOffset)); return;
    }
}

void DateControl::SendDateUpdates()
{
    OnUpdateDateFirst();
    OnUpdateDate();
}

void DateControl::SetDate(Plat::DateTime date)
{
    Date = date.ToUniversalTime();
    UpdateDateLocal();
    // Measured from the last announced date, not the previous call, so small steps add up: with
    // steps of 0.25 s the fourth one announces. Until then JDate stays at the last announced
    // moment.
    if (std::fabs((Date - DateLastUpdate).TotalSeconds()) < 1.0) return;
    JDate = CalcJDDateFromDate(Date);
    DateLastUpdate = Date;
    SendDateUpdates();
}

void DateControl::SetDateLocal(Plat::DateTime date)
{
    switch (gmtType) {
    case GMTType::Auto: SetDate(Plat::DateTime::SpecifyKind(date, Plat::DateTimeKind::Local)); return;
    case GMTType::Manual:
        // The wall time is relabelled as UTC and the offset taken off: 14:00 at offset 2 becomes
        // 12:00 UTC.
        SetDate(
            Plat::DateTime::SpecifyKind(date, Plat::DateTimeKind::Utc).AddHours(-static_cast<double>(gmtManualOffset)));
        return;
    }
}

void DateControl::SetJDate(double dayNumber)
{
    if (!std::isfinite(dayNumber)) {
        Plat::Log::Warning("DateControl: a day number that is not a number is ignored");
        return;
    }
    SetDate(CalcDateFromJDDate(dayNumber));
}

double DateControl::CalcJDDateFromDate(Plat::DateTime date)
{
    // Days carry a fraction: 2000-01-01 12:00 UTC gives 1.5.
    return (date - EpochStart).TotalDays() - static_cast<double>(Kepler::J2K_DAYS);
}

Plat::DateTime DateControl::CalcDateFromJDDate(double dayNumber)
{
    return EpochStart.AddDays(static_cast<double>(Kepler::J2K_DAYS) + dayNumber);
}

double DateControl::JDNow() { return CalcJDDateFromDate(Plat::Clock::UtcNow()); }

void DateControl::Update() { Step(Plat::Time::deltaTime()); }

void DateControl::Step(float deltaTime)
{
    switch (playType) {
    case PlayType::Actual: SetDateNow(); return;
    case PlayType::Pause: return;
    case PlayType::Play: break;
    }
    const Plat::DateTime advanced = Date.AddSeconds(static_cast<double>(playSpeed * deltaTime));
    if (!keepSameDayTime) {
        SetDate(advanced);
        return;
    }
    // The reference time of day on the advanced date, each part replaced by
    // adding its difference.
    const Plat::DateTime& ref = DateOnKeepSameDayTime;
    // Each difference stays within its own part, so no step carries into a larger one and the
    // calendar day remains that of the advanced date.
    Plat::DateTime candidate = advanced.AddMilliseconds(ref.Millisecond() - advanced.Millisecond());
    candidate = candidate.AddSeconds(ref.Second() - candidate.Second());
    candidate = candidate.AddMinutes(ref.Minute() - candidate.Minute());
    candidate = candidate.AddHours(ref.Hour() - candidate.Hour());
    // Picks the day that puts the candidate within half a day of the advanced date. With a
    // reference of 20:00 and an advanced time of 03:00, the candidate is 17 hours ahead and moves
    // back one day. Exactly 12 hours ahead is kept.
    const double off = (candidate - advanced).TotalSeconds();
    if (off <= -kHalfDaySeconds) {
        candidate = candidate.AddDays(1.0);
    } else if (off > kHalfDaySeconds) {
        candidate = candidate.AddDays(-1.0);
    }
    // A tolerance is used instead of equality, because fractions below a millisecond still come
    // from the advanced date.
    if (std::fabs((candidate - DateOnKeepSameDayTime).TotalSeconds()) > 1.0) {
        DateOnKeepSameDayTime = candidate;
        SetDate(candidate);
        return;
    }
    // Still nearest to the old reference: the progress is kept without events, so that later
    // frames can add up to the next day.
    Date = advanced;
    UpdateDateLocal();
}

void DateControl::Awake()
{
    // The stored moment must be applied before the reference below is taken from Date. In Actual
    // mode the next Step replaces it with the current time.
    if (ticksLoaded_) {
        ticksLoaded_ = false;
        OnAfterDeserialize();
    }
    // Whole days stored as on: the loaded moment is the reference.
    if (keepSameDayTime && DateOnKeepSameDayTime.Ticks() == 0) DateOnKeepSameDayTime = Date;
}

void DateControl::Describe(Plat::FieldList& f)
{
    f.Enum("gmtType", &DateControl::gmtType, {{"Manual", GMTType::Manual}, {"Auto", GMTType::Auto}});
    f.Add("gmtManualOffset", &DateControl::gmtManualOffset);
    f.Enum("playType", &DateControl::playType,
           {{"Pause", PlayType::Pause}, {"Play", PlayType::Play}, {"Actual", PlayType::Actual}});
    f.Add("playSpeed", &DateControl::playSpeed);
    f.Add("keepSameDayTime", &DateControl::keepSameDayTime);

    Plat::FieldInfo ticks;
    ticks.name = "serializeTicks";
    // Only records the value; a rejected one leaves the component unchanged.
    ticks.read = [](Plat::Component& c, const nlohmann::json& j, Plat::FieldContext&) {
        auto* d = dynamic_cast<DateControl*>(&c);
        if (d == nullptr || !j.is_number_integer()) return false;
        const std::int64_t value = j.get<std::int64_t>();
        if (value < 0 || value > Plat::DateTime::MaxTicks) return false;
        d->serializeTicks = value;
        d->ticksLoaded_ = true;
        return true;
    };
    ticks.write = [](const Plat::Component& c) -> nlohmann::json {
        const auto* d = dynamic_cast<const DateControl*>(&c);
        return d != nullptr ? nlohmann::json(d->Date.Ticks()) : nlohmann::json();
    };
    // Copies the source's current Date, not its possibly older serializeTicks, and takes the same
    // path through Awake as a loaded value.
    ticks.copy = [](Plat::Component& dst, const Plat::Component& src, const Plat::RemapTable&) {
        auto* d = dynamic_cast<DateControl*>(&dst);
        const auto* s = dynamic_cast<const DateControl*>(&src);
        if (d != nullptr && s != nullptr) {
            d->serializeTicks = s->Date.Ticks();
            d->ticksLoaded_ = true;
        }
    };
    f.Custom(std::move(ticks));
}

void DateControl::OnBeforeSerialize() { serializeTicks = Date.Ticks(); }

void DateControl::OnAfterDeserialize()
{
    if (serializeTicks < 0 || serializeTicks > Plat::DateTime::MaxTicks) {
        Plat::Log::Warning("DateControl: stored ticks outside the date range are ignored");
        return;
    }
    SetDate(Plat::DateTime(serializeTicks, Plat::DateTimeKind::Utc));
}

}  // namespace CaelixControl
