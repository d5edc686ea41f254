/*
 * Moves a float to its target either at once or over time. Set records the run's ends, curve and
 * length, and Frame turns elapsed time into the value. A new target replaces a running tween,
 * starting from the current value.
 */
#include "ui/base/SimpleTweenValue.h"

#include "platform/core/Time.h"

#include <cmath>

void SimpleTweenValue::Set(float x, bool tween)
{
    if (tween && v != -1.0f) {
        // Repeating the current target must not restart the run.
        if (final == x) return;
        final = x;
        running_ = false;
        const bool rising = final > v;
        const float duration = rising ? duration1 : duration0;
        const float length = std::fabs(final - v) * duration;
        if (!(length > 0.0f) || !std::isfinite(length)) {
            // Nothing to run: the tween completes at once.
            const float old = v;
            v = final;
            if (old != v) change();
            return;
        }
        EaseOne::Func f = EaseOne::GetFunc(rising ? ease1 : ease0);
        ease_ = f ? f : &EaseOne::EaseLinear;
        from_ = v;
        to_ = final;
        elapsed_ = 0.0f;
        length_ = length;
        running_ = true;
        return;
    }
    running_ = false;
    const float old = v;
    v = final = x;
    if (old != x) change();
}

void SimpleTweenValue::Stop(bool complete)
{
    running_ = false;
    if (complete) v = final;
}

void SimpleTweenValue::Unset()
{
    running_ = false;
    v = final = -1.0f;
}

void SimpleTweenValue::Frame() { Frame(Plat::Time::deltaTime()); }

void SimpleTweenValue::Frame(float dt)
{
    if (!running_) return;
    // A negative or non-finite step counts as zero time, so elapsed_ cannot be spoiled.
    if (!(dt >= 0.0f) || !std::isfinite(dt)) dt = 0.0f;
    elapsed_ += dt;
    const float p = elapsed_ / length_;
    if (p >= 1.0f - 1e-6f) {
        // The state is settled before change fires, so a handler may call Set and start a new run.
        running_ = false;
        v = to_;
    } else {
        v = from_ + (to_ - from_) * ease_(p);
    }
    change();
}
