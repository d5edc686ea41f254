/*
 * Steps a value toward a finish at a limited speed, shaped by one ease at each end. Set stores the
 * run and samples both curves, Start only marks the status, and OnFrame computes a full-speed
 * step, trims it by the start and finish eases and applies it. OnFrame works out the status afresh
 * without reading the old one, so a Stop holds only while the owner makes no further calls.
 */
#include "ui/base/SpeedTweener.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"

#include <cmath>

namespace {
constexpr float kSample = 1.0f / 60.0f;
// Samples taken at most (bounds a huge or broken duration).
constexpr int kMaxSamples = 1000000;

bool UsableDuration(float d) { return std::isfinite(d) && d > 0.0f; }
}  // namespace

const char* SpeedTweener::StatusName(Status s)
{
    switch (s) {
    case Status::Stop: return "Stop";
    case Status::PlayStart: return "PlayStart";
    case Status::PlayFinish: return "PlayFinish";
    case Status::PlayProgress: return "PlayProgress";
    }
    return "Stop";
}

void SpeedTweener::Set(float act, float finish, EaseOne::Func startEase, EaseOne::Func finishEase, float psMax)
{
    valueStart = act;
    valueAct = act;
    valueFinish = finish;
    easeStart = startEase ? startEase : &EaseOne::EaseLinear;
    easeFinish = finishEase ? finishEase : &EaseOne::EaseLinear;
    valuePSMax = psMax;
    timeStart = Plat::Time::time();
    FindStartAndFinishRealValues();
}

void SpeedTweener::FindStartAndFinishRealValues()
{
    if (UsableDuration(durationStart)) {
        // A straight line from 0 to 1 rises by this much per sample, so a larger rise means the
        // ease is steeper than constant speed.
        const float limit = kSample / durationStart;
        float previous = easeStart(0.0f);
        for (int i = 1; i < kMaxSamples; ++i) {
            const float t = static_cast<float>(i) * kSample;
            if (t > durationStart) break;
            const float sample = easeStart(t / durationStart);
            if (sample - previous > limit) {
                easeStartCloseRatio = t / durationStart;
                break;
            }
            previous = sample;
        }
    }
    if (UsableDuration(durationFinish)) {
        const float limit = kSample / durationFinish;
        // This walk goes backwards from the end. With sin(t * pi / 2) over one second the first
        // rise above 1/60 is found at t = 33/60, so the ratio becomes 0.55.
        float later = easeFinish(1.0f);
        for (int i = 1; i < kMaxSamples; ++i) {
            const float t = durationFinish - static_cast<float>(i) * kSample;
            if (t <= 0.0f) break;
            const float sample = easeFinish(t / durationFinish);
            if (later - sample > limit) {
                easeFinishOpenRatio = t / durationFinish;
                break;
            }
            later = sample;
        }
    }
}

void SpeedTweener::Stop()
{
    status = Status::Stop;
    Plat::Log::Info("Stop");
}

void SpeedTweener::OnFrame()
{
    // The speed is a divisor further down, so zero, negative and non-finite values end the run
    // here with valueAct unchanged.
    if (!(valuePSMax > 0.0f) || !std::isfinite(valuePSMax)) {
        Plat::Log::Error("SpeedTweener: valuePSMax [{}] is not a positive number", valuePSMax);
        status = Status::Stop;
        return;
    }
    // When value and finish are equal this gives -1, and the arrival test at the bottom then ends
    // the run on the finish.
    const float d = valueFinish - valueAct > 0.0f ? 1.0f : -1.0f;
    float step = d * valuePSMax * Plat::Time::deltaTime();
    // Picks whichever step advances less in the direction of travel.
    auto limit = [d](float s, float cap) { return d > 0.0f ? Plat::Mathf::Min(s, cap) : Plat::Mathf::Max(s, cap); };
    status = Status::PlayProgress;
    const float elapsed = Plat::Time::time() - timeStart;
    if (UsableDuration(durationStart) && elapsed < durationStart) {
        status = Status::PlayStart;
        const float k = easeStart(elapsed / durationStart);
        // The cap is the eased position minus the current one: at speed 10 over 1 second, an ease
        // value of 0.25 allows no more than 2.5 from valueStart.
        step = limit(step, (valueStart + k * d * valuePSMax * durationStart) - valueAct);
    }
    // Seconds left at top speed, taken from the distance and not from the clock.
    const float r = std::fabs(valueFinish - valueAct) / valuePSMax;
    if (UsableDuration(durationFinish) && r <= durationFinish) {
        // In a short run both phases can overlap; the status then shows the finish, while the
        // start cap still applies.
        status = Status::PlayFinish;
        const float p = Plat::Mathf::Clamp01((durationFinish - r) / durationFinish);
        // Only the part of the curve after the open ratio is used: with 0.55 and p = 0.5 the ease
        // is read at 0.775.
        const float k = easeFinish(easeFinishOpenRatio + p * (1.0f - easeFinishOpenRatio));
        const float b = valueFinish - d * r * valuePSMax;
        const float cap = b + k * (valueFinish - b) - valueAct;
        Plat::Log::Info(
            "status[{}] timeFinishProgress[{}] timeFinishProgressEase[{}] :: valueDelta[{}] valueDeltaEase[{}] ",
            StatusName(status), p, k, step, cap);
        // A cap that does not move toward the finish would hold the run in
        // place for good (its progress depends on the value): pass it over.
        if (d * cap > 0.0f) step = limit(step, cap);
    }
    valueAct += step;
    // Overshoot snaps to the finish, and a NaN value also ends the run there.
    if (std::isnan(valueAct) || (d > 0.0f ? valueAct >= valueFinish : valueAct <= valueFinish)) {
        valueAct = valueFinish;
        status = Status::Stop;
    }
}
