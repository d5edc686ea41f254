/*
 * Keeps the static frame clock: Advance cleans the step, then adds it unscaled to one total and
 * multiplied by timeScale to the other.
 */
#include "platform/core/Time.h"

#include <chrono>
#include <cmath>

namespace Plat {

namespace {
const std::chrono::steady_clock::time_point kStart = std::chrono::steady_clock::now();
}

void Time::timeScale(float value)
{
    if (std::isnan(value) || value < 0.0f) return;
    timeScale_ = value;
}

double Time::realtimeSinceStartupAsDouble()
{
    if (steppedRealtime_) return unscaledTime_;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - kStart).count();
}

void Time::Advance(double unscaledSeconds)
{
    if (!std::isfinite(unscaledSeconds) || unscaledSeconds < 0.0) unscaledSeconds = 0.0;
    // The setter accepts infinity; such a scale counts as zero here, so scaled time stands still.
    double scale = std::isfinite(timeScale_) ? timeScale_ : 0.0;
    unscaledDeltaTime_ = unscaledSeconds;
    deltaTime_ = unscaledSeconds * scale;
    unscaledTime_ += unscaledSeconds;
    time_ += deltaTime_;
    ++frameCount_;
}

void Time::Reset()
{
    // The stepped real time switch is not touched here and keeps its setting.
    time_ = unscaledTime_ = deltaTime_ = unscaledDeltaTime_ = 0.0;
    timeScale_ = 1.0f;
    frameCount_ = 0;
}

void Time::UseSteppedRealtime(bool stepped) { steppedRealtime_ = stepped; }

}  // namespace Plat
