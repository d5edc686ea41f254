#pragma once
// SimpleTweenValue: a float that tweens between values and reports every
// change. It starts unset (v = final = -1) and its first Set always jumps.
// A tweened Set runs from v to the new target over |final - v| times the
// direction's duration (duration1 with ease1 rising, duration0 with ease0
// falling). The tween is stepped by its owner's Frame once per frame (by
// Plat::Time::deltaTime()); without calls it stands still. `change` fires on
// every change of v by a tween step or an immediate Set. An ease kind
// without a function runs as Linear. Main thread only.

#include "platform/core/Event.h"
#include "ui/base/EaseOne.h"

class SimpleTweenValue {
public:
    float duration0 = 0.2f;
    float duration1 = 0.2f;
    EaseOne::Ease ease0 = EaseOne::Ease::OutSine;
    EaseOne::Ease ease1 = EaseOne::Ease::OutSine;
    // Current value and target; -1 means unset.
    float v = -1.0f;
    float final = -1.0f;
    Plat::Event<> change;

    // Sets 1 or 0.
    void Set(bool on, bool tween) { Set(on ? 1.0f : 0.0f, tween); }
    void Set(float x, bool tween);
    // Kills the tween; with complete, v = final (without raising change).
    void Stop(bool complete);
    // Kills the tween; v = final = -1.
    void Unset();
    // Whether a tween is running.
    bool tweening() const { return running_; }

    void Frame();
    void Frame(float deltaSeconds);

private:
    bool running_ = false;
    float from_ = 0.0f;
    float to_ = 0.0f;
    float elapsed_ = 0.0f;
    float length_ = 0.0f;
    EaseOne::Func ease_ = nullptr;
};
