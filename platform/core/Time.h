#pragma once
// Plat::Time: the frame clock. Seconds; advanced once per frame by the scene
// (Scene::BeginFrame). Scaled values (time, deltaTime) follow timeScale;
// unscaled ones do not. A frame step of NaN, infinity or below zero counts as
// zero. realtimeSinceStartup reads the process's steady clock, or the stepped
// unscaled time when the test host switches to stepped real time.

#include <cstdint>

namespace Plat {

class Time {
public:
    static float time() { return static_cast<float>(time_); }
    static double timeAsDouble() { return time_; }
    static float unscaledTime() { return static_cast<float>(unscaledTime_); }
    static double unscaledTimeAsDouble() { return unscaledTime_; }
    static float deltaTime() { return static_cast<float>(deltaTime_); }
    static float unscaledDeltaTime() { return static_cast<float>(unscaledDeltaTime_); }
    // Multiplier from real to scaled time; >= 0. NaN and negative values are ignored.
    static float timeScale() { return timeScale_; }
    static void timeScale(float value);
    // Number of frames begun so far (0 before the first frame).
    static std::int64_t frameCount() { return frameCount_; }
    static float realtimeSinceStartup() { return static_cast<float>(realtimeSinceStartupAsDouble()); }
    static double realtimeSinceStartupAsDouble();

    // Frame loop: starts a new frame of `unscaledSeconds`.
    static void Advance(double unscaledSeconds);
    // Back to zero (frame 0, scale 1); the test host calls it for each test.
    static void Reset();
    // With stepped real time, realtimeSinceStartup equals the unscaled time.
    static void UseSteppedRealtime(bool stepped);

private:
    static inline double time_ = 0.0;
    static inline double unscaledTime_ = 0.0;
    static inline double deltaTime_ = 0.0;
    static inline double unscaledDeltaTime_ = 0.0;
    static inline float timeScale_ = 1.0f;
    static inline std::int64_t frameCount_ = 0;
    static inline bool steppedRealtime_ = false;
};

}  // namespace Plat
