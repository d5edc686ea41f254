#pragma once
// SpeedTweener: moves `valueAct` toward `valueFinish` at up to `valuePSMax`
// per second, with an eased start over the first `durationStart` seconds
// after Set and an eased finish over the last `durationFinish` seconds at top
// speed. Its owner calls OnFrame once per frame (frame time from Plat::Time)
// while `status` is not Stop. Runs in either direction: a falling run is
// capped like a mirrored rising one. An ease that would hold the finish in
// place is passed over, so a run always arrives. Main thread only.

#include "ui/base/EaseOne.h"

class SpeedTweener {
public:
    enum class Status { Stop = 0, PlayStart = 1, PlayFinish = 2, PlayProgress = 3 };

    float valueStart = 0.0f;
    float valueFinish = 0.0f;
    float valueAct = 0.0f;
    float valuePSMax = 1.0f;
    float durationStart = 1.0f;
    float durationFinish = 1.0f;
    float easeStartCloseRatio = 1.0f;
    float easeFinishOpenRatio = 1.0f;
    EaseOne::Func easeStart = &EaseOne::EaseLinear;
    EaseOne::Func easeFinish = &EaseOne::EaseLinear;
    // Engine time (Plat::Time::time()) of the last Set.
    float timeStart = 0.0f;
    Status status = Status::Stop;

    void Set(float act, float finish, EaseOne::Func startEase, EaseOne::Func finishEase, float psMax);
    // Where the start ease becomes steeper than a straight line, and where
    // the finish ease stops being steeper, sampled at 1/60 s.
    void FindStartAndFinishRealValues();
    void Start() { status = Status::PlayStart; }
    // Logs "Stop".
    void Stop();
    void OnFrame();

    static const char* StatusName(Status s);
};
