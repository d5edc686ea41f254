#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/time/DateTime.h"

namespace Plat {
class FieldList;
}

namespace Caelix {

// The simulation clock. Holds the displayed instant as a UTC date-time and as
// the engine day number `jd`: days since 1999-12-31 00:00:00 UTC (the Julian
// date minus 2451543.5), in double precision.
//
// Play modes: paused, playing at `playSpeed` simulated seconds per real
// second (may be negative), or following real time. Whole-day stepping keeps
// the time of day. The local date follows a manual offset in hours or the
// device time zone. The engine installs a veto (`validateDate`): a refused
// date pauses the clock and keeps the previous date. Owners poll
// GetAndResetChanged once per frame. Every addition rounds to whole
// milliseconds.
//
// Dates exist from year 1 to 9999: a step or conversion that would leave that
// range lands on the nearest end, logs a warning and pauses the clock. A NaN
// or infinite day number, speed or offset is logged and ignored.
// Main thread only.
class Date : public Plat::Component {
public:
    enum class PlayType : int { Pause = 0, Play = 1, Actual = 2 };
    enum class GMTType : int { Manual = 0, Auto = 1 };
    // Returns true to accept a UTC date-time.
    using ValidateDateDelegate = std::function<bool(Plat::DateTime)>;

    // Days from 1970-01-01 to day 0.
    static constexpr double EpochOffsetDays = 10956.0;
    // One second in days.
    static constexpr double JDSec = 1.0 / 86400.0;

    Date();
    ~Date() override = default;

    Plat::DateTime date;
    Plat::DateTime dateLocal;
    Plat::DateTime date_keepSameDayTime_start;
    Plat::DateTime date_keepSameDayTime_Real;
    // 1970-01-01 00:00:00 UTC.
    static const Plat::DateTime epochStart;
    double jd = 0.0;
    ValidateDateDelegate validateDate;
    double jdOnFlag = 0.0;
    GMTType gmtType = GMTType::Auto;
    float gmtManualOffset = 0.0f;
    Plat::Event<> onDate;
    Plat::Event<> onPlayType;
    Plat::Event<> onPlaySpeed;
    Plat::Event<> onKeepSameDayTime;
    Plat::Event<> onGMTType;
    PlayType playType = PlayType::Actual;
    float playSpeed = 0.0f;
    bool keepSameDayTime = false;
    float frameLast = -1.0f;
    std::int64_t serializeTicks = 0;

    // Day number of a date-time (its kind ignored).
    static double CalcJDDateFromDate(Plat::DateTime value);
    // UTC date-time of a day number, rounded to whole milliseconds. A day
    // number beyond the years 1..9999 gives the nearest end; NaN gives day 0.
    static Plat::DateTime CalcDateFromJDDate(double dayNumber);
    // The same, false (and `result` untouched) for NaN or out of range.
    static bool TryCalcDateFromJDDate(double dayNumber, Plat::DateTime& result);
    static double JDNow();

    void SetDate(Plat::DateTime value);
    void SetJDate(double dayNumber);
    void SetDateNow();
    void SetDateLocal(Plat::DateTime value);
    void SetPlayType(PlayType type);
    void Pause() { SetPlayType(PlayType::Pause); }
    void KeepActual() { SetPlayType(PlayType::Actual); }
    void Play(float seconds);
    void SetKeepSameDayTime(bool value);
    float GetGMTOffset() const;
    void SetGMTManual(float hours);
    void SetGMTManual();
    void SetGMTAuto();

    // One clock step; at most one per frame.
    void Frame();
    // The step itself, with the frame's delta time in seconds (Frame passes
    // the platform's values).
    void Step(std::int64_t frameCount, float deltaTime);

    bool GetAndResetChanged();

    // "jd|gmtType|gmtManualOffset|playType|keepSameDayTime".
    std::string SerializeString() const;
    void DeserializeString(std::string_view text);

    // Scene data hooks: before the scene data is stored, and after it is
    // loaded (rebuilds date, dateLocal and jd from serializeTicks; no veto,
    // no action).
    void OnBeforeSerialize();
    void OnAfterDeserialize();

    // Scene-file fields: jd, gmtType, gmtManualOffset, playType, playSpeed,
    // keepSameDayTime and serializeTicks (written from `date`; a loaded value
    // rebuilds the date when the component wakes).
    static void Describe(Plat::FieldList& fields);

protected:
    void Awake() override;

private:
    bool ticksLoaded_ = false;

    void UpdateDateLocal();
    void OutOfRange(std::string_view what);
};

}  // namespace Caelix
