/*
 * Runs timed float animations: Tween::Value puts a shared state into one global list, and a driver
 * component advances the list each frame, handing eased values to the setter. A handle shares that
 * state, so ease, delay and completion action can still be changed after the start. Clearing the
 * running flag is what ends a tween; the driver removes such entries after its pass. Nothing is
 * locked, so calls belong on the thread that runs Update.
 */
#include "platform/tween/Tween.h"

#include "platform/core/Behaviour.h"
#include "platform/core/Log.h"
#include "platform/core/Redraw.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace Plat {

float Evaluate(Ease ease, float t)
{
    // Written as a negation so that NaN also gives 0.
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    constexpr float halfPi = std::numbers::pi_v<float> * 0.5f;
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2.0f - t);
    // Two parabolas that meet at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
    case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : -1.0f + (4.0f - 2.0f * t) * t;
    case Ease::InSine: return 1.0f - std::cos(t * halfPi);
    case Ease::OutSine: return std::sin(t * halfPi);
    case Ease::InOutSine: return -0.5f * (std::cos(std::numbers::pi_v<float> * t) - 1.0f);
    }
    return t;
}

namespace {

std::vector<std::shared_ptr<Detail::TweenState>>& Running()
{
    static std::vector<std::shared_ptr<Detail::TweenState>> list;
    return list;
}

// One step of a tween; false when it has ended.
bool Advance(Detail::TweenState& state, float dt)
{
    if (!state.running) return false;
    // Once the owner is gone, the tween ends without calling the setter or the action, which may
    // refer to it.
    if (!state.owner) {
        state.running = false;
        return false;
    }
    if (state.delay > 0.0f) {
        state.delay -= dt;
        if (state.delay > 0.0f) return true;
        // Time beyond the delay counts as play time: a delay of 0.1 with a step of 0.15 leaves
        // 0.05 for the tween.
        dt = -state.delay;
        state.delay = 0.0f;
    }
    state.elapsed += dt;
    // The first test also keeps a zero duration away from the division below.
    if (!(state.duration > 0.0f) || state.elapsed >= state.duration) {
        // Cleared before the callbacks, so a Kill from inside them returns at once and the action
        // cannot run twice.
        state.running = false;
        state.setter(state.to);
        if (state.onComplete) state.onComplete();
        return false;
    }
    const float k = Evaluate(state.ease, state.elapsed / state.duration);
    state.setter(state.from + (state.to - state.from) * k);
    // The setter may have killed the tween.
    return state.running;
}

// Advances every tween once per frame.
class TweenDriver : public Behaviour {
public:
    static inline Ref<TweenDriver> current;
    void Update() override
    {
        auto& list = Running();
        const std::int64_t frame = Time::frameCount();
        const float dt = Time::deltaTime();
        // Tweens started by a setter or an action during this pass are
        // appended and wait for the next frame.
        const std::size_t n = list.size();
        // A running tween moves something on screen.
        if (n > 0) Redraw::Request();
        // The size is tested again because a callback may call KillAll, which empties the list.
        for (std::size_t i = 0; i < n && i < list.size(); ++i) {
            // A callback can make the list grow or clear it; this copy keeps the state alive
            // meanwhile.
            std::shared_ptr<Detail::TweenState> keep = list[i];
            // A tween does not advance in the frame it was started in, as that frame's delta
            // covers time before it existed.
            if (keep->startFrame != frame) Advance(*keep, dt);
        }
        // Removal waits until here so that the indices stay valid during the pass.
        std::erase_if(list, [](const auto& s) { return !s->running; });
    }
};

void EnsureDriver()
{
    // The driver is created on first use, and again if the reference has become empty.
    if (TweenDriver::current) return;
    SceneObject* object = SceneObject::Create("TweenDriver");
    object->DontDestroyOnLoad();
    TweenDriver::current = object->AddComponent<TweenDriver>();
}

}  // namespace

bool TweenHandle::isActive() const { return state_ && state_->running && state_->owner; }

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

// The entry stays in the list until the driver's next pass. Without `complete`, neither the setter
// nor the action is called.
void TweenHandle::Kill(bool complete)
{
    if (!state_ || !state_->running) return;
    // Keep the state alive through the routine's end and the action.
    std::shared_ptr<Detail::TweenState> keep = state_;
    keep->running = false;
    if (complete) {
        keep->setter(keep->to);
        if (keep->onComplete) keep->onComplete();
    }
}

TweenHandle Tween::Value(Component& owner, float from, float to, float duration, std::function<void(float)> setter)
{
    if (!setter) {
        Log::Error("Tween started without a setter; ignored");
        return {};
    }
    auto state = std::make_shared<Detail::TweenState>();
    state->from = from;
    state->to = to;
    // A negative, NaN or infinite duration becomes 0, so the tween jumps to its end value on its
    // first step after any delay.
    state->duration = std::isfinite(duration) && duration > 0.0f ? duration : 0.0f;
    state->setter = std::move(setter);
    state->owner = &owner;
    state->startFrame = Time::frameCount();
    state->running = true;
    EnsureDriver();
    Running().push_back(state);
    return TweenHandle(std::move(state));
}

// Killed tweens and those whose owner is gone can still be in the list, so its size alone would
// count too many.
std::size_t Tween::RunningCount()
{
    std::size_t n = 0;
    for (const auto& s : Running())
        if (s->running && s->owner) ++n;
    return n;
}

void Tween::KillAll()
{
    // The flags must be cleared too, since handles and a pass in progress still hold the states.
    // No completion action runs.
    for (const auto& s : Running()) s->running = false;
    Running().clear();
}

}  // namespace Plat
