#include "platform/tween/Tween.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"

#include <cmath>
#include <numbers>

namespace Plat {

float Evaluate(Ease ease, float t)
{
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    constexpr float halfPi = std::numbers::pi_v<float> * 0.5f;
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2.0f - t);
    case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : -1.0f + (4.0f - 2.0f * t) * t;
    case Ease::InSine: return 1.0f - std::cos(t * halfPi);
    case Ease::OutSine: return std::sin(t * halfPi);
    case Ease::InOutSine: return -0.5f * (std::cos(std::numbers::pi_v<float> * t) - 1.0f);
    }
    return t;
}

namespace {

// Marks the tween ended when the routine's frame goes, whatever ended it.
struct EndGuard {
    Detail::TweenState* state;
    ~EndGuard() { state->running = false; }
};

Routine Run(std::shared_ptr<Detail::TweenState> state)
{
    EndGuard guard{state.get()};
    while (state->running) {
        co_await NextFrame{};
        if (!state->running) break;
        float dt = Time::deltaTime();
        if (state->delay > 0.0f) {
            state->delay -= dt;
            if (state->delay > 0.0f) continue;
            dt = -state->delay;
            state->delay = 0.0f;
        }
        state->elapsed += dt;
        const bool end = !(state->duration > 0.0f) || state->elapsed >= state->duration;
        if (end) {
            state->running = false;
            state->setter(state->to);
            if (state->onComplete) state->onComplete();
            break;
        }
        const float k = Evaluate(state->ease, state->elapsed / state->duration);
        state->setter(state->from + (state->to - state->from) * k);
    }
}

}  // namespace

bool TweenHandle::isActive() const
{
    return state_ && state_->running;
}

TweenHandle& TweenHandle::SetEase(Ease ease)
{
    if (state_) state_->ease = ease;
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds)
{
    if (state_) state_->delay = (seconds > 0.0f) ? seconds : 0.0f;
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> action)
{
    if (state_) state_->onComplete = std::move(action);
    return *this;
}

void TweenHandle::Kill(bool complete)
{
    if (!state_ || !state_->running) return;
    // Keep the state alive through the routine's end and the action.
    std::shared_ptr<Detail::TweenState> keep = state_;
    keep->running = false;
    StopRoutine(keep->routine);
    if (complete) {
        keep->setter(keep->to);
        if (keep->onComplete) keep->onComplete();
    }
}

TweenHandle Tween::Value(Component& owner, float from, float to, float duration,
                         std::function<void(float)> setter)
{
    if (!setter) {
        Log::Error("Tween started without a setter; ignored");
        return {};
    }
    auto state = std::make_shared<Detail::TweenState>();
    state->from = from;
    state->to = to;
    state->duration = std::isfinite(duration) && duration > 0.0f ? duration : 0.0f;
    state->setter = std::move(setter);
    state->running = true;
    RoutineHandle routine = StartRoutine(owner, Run(state));
    if (routine.empty() || routine.done()) {
        state->running = false;
        return {};
    }
    state->routine = routine;
    return TweenHandle(std::move(state));
}

}  // namespace Plat
