/*
 * Keeps one moment in three forms, UTC date, local date and day number, and moves it on according
 * to the play type. Day numbers, local dates, the current time and the steps of Step all go
 * through SetDate, which can refuse a value, updates the three forms together and then runs
 * onDate. Restoring from ticks goes round SetDate and runs no event. When a move would leave the
 * date range, OutOfRange pauses play.
 */
#include "engine/base/Date.h"

#include <cmath>
#include <vector>

#include "platform/core/FieldList.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/format/Format.h"
#include "platform/time/Clock.h"
#include "platform/time/TimeZone.h"

namespace Caelix {

namespace {

Plat::DateTime AsUtc(Plat::DateTime value) { return Plat::DateTime::SpecifyKind(value, Plat::DateTimeKind::Utc); }

// Splits on '|' without allocating more than the pieces.
void Split(std::string_view text, std::vector<std::string_view>& out)
{
    out.clear();
    std::size_t start = 0;
    for (;;) {
        const std::size_t bar = text.find('|', start);
        if (bar == std::string_view::npos) {
            out.push_back(text.substr(start));
            return;
        }
        out.push_back(text.substr(start, bar - start));
        start = bar + 1;
    }
}

}  // namespace

const Plat::DateTime Date::epochStart{1970, 1, 1, 0, 0, 0, Plat::DateTimeKind::Utc};

Date::Date() : date(Plat::Clock::UtcNow()) {}

// The day number counts days from epochStart less EpochOffsetDays, so epochStart itself is
// -EpochOffsetDays; TryCalcDateFromJDDate adds the offset back.
double Date::CalcJDDateFromDate(Plat::DateTime value) { return (value - epochStart).TotalDays() - EpochOffsetDays; }

bool Date::TryCalcDateFromJDDate(double dayNumber, Plat::DateTime& result)
{
    if (!std::isfinite(dayNumber)) {
        return false;
    }
    return epochStart.TryAddDays(EpochOffsetDays + dayNumber, result);
}

Plat::DateTime Date::CalcDateFromJDDate(double dayNumber)
{
    // NaN has no sign to choose an end by, so it counts as day 0; infinities end at MaxValue or
    // MinValue below.
    if (std::isnan(dayNumber)) {
        dayNumber = 0.0;
    }
    Plat::DateTime result = epochStart;
    if (!TryCalcDateFromJDDate(dayNumber, result)) {
        result = AsUtc(dayNumber > 0.0 ? Plat::DateTime::MaxValue : Plat::DateTime::MinValue);
    }
    return result;
}

double Date::JDNow() { return CalcJDDateFromDate(Plat::Clock::UtcNow()); }

void Date::SetDate(Plat::DateTime value)
{
    const Plat::DateTime utc = value.Kind() == Plat::DateTimeKind::Utc ? value : AsUtc(value.ToUniversalTime());
    // A refused date leaves date, dateLocal and jd as they were and does not run onDate; play
    // stops, so Step offers no further dates.
    if (validateDate && !validateDate(utc)) {
        SetPlayType(PlayType::Pause);
        return;
    }
    date = utc;
    UpdateDateLocal();
    jd = CalcJDDateFromDate(utc);
    // Runs last, so handlers find all three forms in agreement.
    onDate();
}

void Date::SetJDate(double dayNumber)
{
    if (std::isnan(dayNumber)) {
        Plat::Log::Error("Date SetJDate ignored a day number that is not a number");
        return;
    }
    Plat::DateTime value = epochStart;
    if (!TryCalcDateFromJDDate(dayNumber, value)) {
        value = CalcDateFromJDDate(dayNumber);
        // The clamped date goes in before OutOfRange, whose warning prints jd.
        SetDate(value);
        OutOfRange("SetJDate");
        return;
    }
    SetDate(value);
}

void Date::SetDateNow() { SetDate(Plat::Clock::UtcNow()); }

void Date::SetDateLocal(Plat::DateTime value)
{
    if (gmtType == GMTType::Manual) {
        Plat::DateTime utc = AsUtc(value);
        // Local time less the offset is UTC: 12:00 at offset 9 becomes 03:00. A positive offset
        // moves the time back, so it can only fail at the early end.
        if (!AsUtc(value).TryAddHours(-static_cast<double>(gmtManualOffset), utc)) {
            SetDate(AsUtc(gmtManualOffset > 0.0f ? Plat::DateTime::MinValue : Plat::DateTime::MaxValue));
            OutOfRange("SetDateLocal");
            return;
        }
        SetDate(utc);
        return;
    }
    SetDate(Plat::DateTime::SpecifyKind(value, Plat::DateTimeKind::Local));
}

void Date::SetPlayType(PlayType type)
{
    if (type == playType) {
        return;
    }
    // Set before the event and SetDateNow: if validateDate refuses the current time, the nested
    // SetPlayType(Pause) must find Actual here and replace it.
    playType = type;
    onPlayType();
    if (type == PlayType::Actual) {
        SetDateNow();
    }
}

void Date::Play(float seconds)
{
    if (!std::isfinite(seconds)) {
        Plat::Log::Error("Date Play ignored a speed that is not finite");
        return;
    }
    SetPlayType(seconds != 0.0f ? PlayType::Play : PlayType::Pause);
    if (seconds != playSpeed) {
        playSpeed = seconds;
        onPlaySpeed();
    }
}

void Date::SetKeepSameDayTime(bool value)
{
    if (value == keepSameDayTime) {
        return;
    }
    keepSameDayTime = value;
    if (value) {
        date_keepSameDayTime_start = date;
        date_keepSameDayTime_Real = date;
    }
    onKeepSameDayTime();
}

float Date::GetGMTOffset() const
{
    switch (gmtType) {
    case GMTType::Manual: return gmtManualOffset;
    case GMTType::Auto: return static_cast<float>(Plat::TimeZone::Device().GetUtcOffset(date).TotalHours());
    }
    return 0.0f;
}

void Date::SetGMTManual(float hours)
{
    if (!std::isfinite(hours)) {
        Plat::Log::Error("Date SetGMTManual ignored an offset that is not finite");
        return;
    }
    gmtType = GMTType::Manual;
    gmtManualOffset = hours;
    // The UTC date and jd do not change here, but dateLocal does, so onDate runs as well.
    UpdateDateLocal();
    onGMTType();
    onDate();
}

// Freezes the offset in force now: an Auto offset of 2 hours becomes a manual 2 that no longer
// follows the date.
void Date::SetGMTManual() { SetGMTManual(GetGMTOffset()); }

void Date::SetGMTAuto()
{
    gmtType = GMTType::Auto;
    UpdateDateLocal();
    onGMTType();
    onDate();
}

void Date::UpdateDateLocal()
{
    switch (gmtType) {
    case GMTType::Manual:
        // AddHours clamps a local date beyond the range to its end.
        dateLocal = date.AddHours(static_cast<double>(gmtManualOffset));
        return;
    case GMTType::Auto: dateLocal = date.ToLocalTime(); return;
    }
}

void Date::OutOfRange(std::string_view what)
{
    Plat::Log::Warning("Date out of range in [" + std::string(what) + "]: clamped to [" + Plat::Format::General(jd) +
                       "] and paused");
    // Without the pause, Step would fail and warn again on later frames.
    SetPlayType(PlayType::Pause);
}

void Date::Frame() { Step(Plat::Time::frameCount(), Plat::Time::deltaTime()); }

void Date::Step(std::int64_t frameCount, float deltaTime)
{
    if (frameLast == static_cast<float>(frameCount)) {
        return;
    }
    frameLast = static_cast<float>(frameCount);

    switch (playType) {
    case PlayType::Actual: SetDateNow(); return;
    case PlayType::Pause: return;
    case PlayType::Play: break;
    }

    // playSpeed is date seconds per second of deltaTime: 3600 at a deltaTime of 0.02 moves the
    // date by 72 seconds.
    const float seconds = playSpeed * deltaTime;
    if (!keepSameDayTime) {
        Plat::DateTime next = date;
        if (!date.TryAddSeconds(static_cast<double>(seconds), next)) {
            SetDate(AsUtc(seconds > 0.0f ? Plat::DateTime::MaxValue : Plat::DateTime::MinValue));
            OutOfRange("Frame");
            return;
        }
        SetDate(next);
        return;
    }

    // With keepSameDayTime the Real mark runs on smoothly while date waits until it can jump by
    // whole days, which keeps its UTC time of day.
    Plat::DateTime real = date_keepSameDayTime_Real;
    if (!date_keepSameDayTime_Real.TryAddSeconds(static_cast<double>(seconds), real)) {
        OutOfRange("Frame");
        return;
    }
    date_keepSameDayTime_Real = real;
    const double days = (date_keepSameDayTime_Real - date_keepSameDayTime_start).TotalDays();
    // Within the date range the day count fits 32 bits.
    const int n = static_cast<int>(std::trunc(days));
    // Truncation goes toward zero, so both directions need a full day: 0.9 and -0.9 give 0, -1.2
    // gives -1.
    if (n == 0) {
        return;
    }
    Plat::DateTime next = date;
    if (!date.TryAddDays(static_cast<double>(n), next)) {
        OutOfRange("Frame");
        return;
    }
    // Real keeps the part of a day left over. If date equals the start and Real is 1.1 days ahead,
    // date moves one day and 0.1 stays for later steps.
    date_keepSameDayTime_start = next;
    SetDate(next);
}

bool Date::GetAndResetChanged()
{
    // Measured from the last reported jd, not from the last call, so slow drift adds up: steps of
    // 0.6 JDSec give false, then true at 1.2.
    if (std::fabs(jd - jdOnFlag) > JDSec) {
        jdOnFlag = jd;
        return true;
    }
    return false;
}

std::string Date::SerializeString() const
{
    // The field order must match DeserializeString. A tail of |0|9|1|0 means manual offset, 9
    // hours, playing, same-day time off. playSpeed is not included.
    std::string text = Plat::Format::General(jd);
    text += '|';
    switch (gmtType) {
    case GMTType::Manual: text += '0'; break;
    case GMTType::Auto: text += '1'; break;
    }
    text += '|';
    text += Plat::Format::General(gmtManualOffset);
    text += '|';
    switch (playType) {
    case PlayType::Pause: text += '0'; break;
    case PlayType::Play: text += '1'; break;
    case PlayType::Actual: text += '2'; break;
    }
    text += '|';
    text += keepSameDayTime ? '1' : '0';
    return text;
}

void Date::DeserializeString(std::string_view text)
{
    const auto error = [text] { Plat::Log::Error("Date DeserializeString Error : Source[" + std::string(text) + "]"); };
    std::vector<std::string_view> fields;
    if (!text.empty()) {
        Split(text, fields);
    }
    // Too few fields change nothing. Past this check a bad field leaves its own setting as it was
    // and the later ones still apply.
    if (fields.size() < 5) {
        error();
        return;
    }

    double day = 0.0;
    if (Plat::Format::TryParse(fields[0], day) && !std::isnan(day)) {
        SetJDate(day);
    } else {
        error();
    }

    if (fields[1] == "0") {
        float offset = 0.0f;
        if (Plat::Format::TryParse(fields[2], offset) && std::isfinite(offset)) {
            SetGMTManual(offset);
        }
    } else if (fields[1] == "1") {
        SetGMTAuto();
    } else {
        error();
    }

    // Applied after the date, so the stored play type replaces a pause set by SetJDate, and Actual
    // moves the date to the current time.
    if (fields[3] == "0") {
        SetPlayType(PlayType::Pause);
    } else if (fields[3] == "1") {
        SetPlayType(PlayType::Play);
    } else if (fields[3] == "2") {
        SetPlayType(PlayType::Actual);
    } else {
        error();
    }

    if (fields[4] == "0") {
        if (keepSameDayTime) {
            keepSameDayTime = false;
            onKeepSameDayTime();
        }
    } else if (fields[4] == "1") {
        // Comes last so that the marks start from the restored date.
        SetKeepSameDayTime(true);
    } else {
        error();
    }
}

void Date::OnBeforeSerialize() { serializeTicks = date.Ticks(); }

void Date::Awake()
{
    if (ticksLoaded_) {
        // Clearing the flag keeps a later call from putting the old ticks back over a newer date.
        ticksLoaded_ = false;
        OnAfterDeserialize();
    }
}

void Date::Describe(Plat::FieldList& f)
{
    f.Add("jd", &Date::jd);
    f.Enum("gmtType", &Date::gmtType, {{"Manual", GMTType::Manual}, {"Auto", GMTType::Auto}});
    f.Add("gmtManualOffset", &Date::gmtManualOffset);
    f.Enum("playType", &Date::playType,
           {{"Pause", PlayType::Pause}, {"Play", PlayType::Play}, {"Actual", PlayType::Actual}});
    f.Add("playSpeed", &Date::playSpeed);
    f.Add("keepSameDayTime", &Date::keepSameDayTime);

    Plat::FieldInfo ticks;
    ticks.name = "serializeTicks";
    ticks.read = [](Plat::Component& c, const nlohmann::json& j, Plat::FieldContext&) {
        auto* d = dynamic_cast<Date*>(&c);
        if (d == nullptr || !j.is_number_integer()) {
            return false;
        }
        const std::int64_t value = j.get<std::int64_t>();
        if (value < 0 || value > Plat::DateTime::MaxTicks) {
            return false;
        }
        // Only stored here; Awake turns the ticks into date and recomputes jd, which then replaces
        // the separately loaded jd field.
        d->serializeTicks = value;
        d->ticksLoaded_ = true;
        return true;
    };
    ticks.write = [](const Plat::Component& c) -> nlohmann::json {
        const auto* d = dynamic_cast<const Date*>(&c);
        // The ticks of `date` at the moment the scene data is stored.
        return d != nullptr ? nlohmann::json(d->date.Ticks()) : nlohmann::json();
    };
    ticks.copy = [](Plat::Component& dst, const Plat::Component& src, const Plat::RemapTable&) {
        auto* d = dynamic_cast<Date*>(&dst);
        const auto* s = dynamic_cast<const Date*>(&src);
        if (d != nullptr && s != nullptr) {
            // Taken from the source's live date, since its serializeTicks may hold an earlier
            // moment.
            d->serializeTicks = s->date.Ticks();
            d->ticksLoaded_ = true;
        }
    };
    f.Custom(std::move(ticks));
}

void Date::OnAfterDeserialize()
{
    // Assigned directly, so validateDate is not asked and onDate does not run; dateLocal and jd
    // must therefore be rebuilt here.
    date = Plat::DateTime(serializeTicks, Plat::DateTimeKind::Utc);
    UpdateDateLocal();
    jd = CalcJDDateFromDate(date);
}

}  // namespace Caelix
