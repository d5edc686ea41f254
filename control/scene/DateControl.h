#pragma once

#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/time/DateTime.h"

namespace Plat {
class FieldList;
}

namespace CaelixControl {

// The clock of the Control scene: the displayed moment in UTC and in local
// time, and the day number the orbits take (days since 1999-12-31 00:00
// UTC). It advances each frame by its play mode and announces every change
// of at least one second through OnUpdateDateFirst (the solar system moves
// its bodies there) and then OnUpdateDate; smaller steps accumulate in Date
// without an event. Local time follows the device time zone (Auto) or a
// manual offset in hours (Manual). Main thread only; handlers run inside the
// setter that fires them.
class DateControl : public Plat::Behaviour {
public:
    enum class GMTType : int { Manual = 0, Auto = 1 };
    enum class PlayType : int { Pause = 0, Play = 1, Actual = 2 };

    DateControl();
    ~DateControl() override = default;

    Plat::DateTime Date;
    Plat::DateTime DateLocal;
    Plat::DateTime DateOnKeepSameDayTime;
    Plat::DateTime DateLastUpdate{0, Plat::DateTimeKind::Utc};
    // 1970-01-01 00:00:00 UTC.
    static const Plat::DateTime EpochStart;
    double JDate = 0.0;
    GMTType gmtType = GMTType::Auto;
    float gmtManualOffset = 0.0f;
    Plat::Event<> OnUpdateDateFirst;
    Plat::Event<> OnUpdateDate;
    Plat::Event<> OnUpdatePlayType;
    Plat::Event<> OnUpdatePlaySpeed;
    Plat::Event<> OnUpdateKeepSameDayTime;
    Plat::Event<> OnUpdateGMTType;
    PlayType playType = PlayType::Actual;
    float playSpeed = 0.0f;
    bool keepSameDayTime = false;
    std::int64_t serializeTicks = 0;

    void Pause() { SetPlayType(PlayType::Pause); }
    void KeepActual() { SetPlayType(PlayType::Actual); }
    // Play at `seconds` simulated seconds per real second; 0 pauses.
    void Play(float seconds);
    void SetPlayType(PlayType type);
    void SetKeepSameDayTime(bool flag);
    void SetDateNow();
    // Hours east of UTC: the manual offset, or the device zone's at Date.
    float GetGMTOffset() const;
    void SetGMTManual(float offset);
    void SetGMTManual();
    void SetGMTAuto();
    void SetDate(Plat::DateTime date);
    // A wall time in the clock's local time.
    void SetDateLocal(Plat::DateTime date);
    void SetJDate(double dayNumber);

    static double CalcJDDateFromDate(Plat::DateTime date);
    static Plat::DateTime CalcDateFromJDDate(double dayNumber);
    static double JDNow();

    // One frame of the play mode, with the frame time in seconds (Update
    // passes the platform's).
    void Step(float deltaTime);

    // Stored form: serializeTicks is written from Date before the scene is
    // stored; after it is read, SetDate with a UTC date of serializeTicks
    // ticks (a count outside the date range is logged and ignored).
    void OnBeforeSerialize();
    void OnAfterDeserialize();
    // Scene-file fields: gmtType, gmtManualOffset, playType, playSpeed,
    // keepSameDayTime and serializeTicks (written from Date; a loaded value is
    // applied when the component wakes, before any listener has subscribed).
    static void Describe(Plat::FieldList& fields);

protected:
    void Awake() override;
    void Update() override;

private:
    bool ticksLoaded_ = false;
    void UpdateDateLocal();
    void SendDateUpdates();
};

}  // namespace CaelixControl
