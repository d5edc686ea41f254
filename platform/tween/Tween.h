#pragma once
// Plat::Tween: float tweens. A tween moves a value from a start to an end
// over a duration (seconds of scaled frame time), after an optional delay,
// shaped by an ease, and calls its setter once per frame with the current
// value; at the end it sets the end value exactly and calls the completion
// action once. Each tween is owned by a component; a destroyed owner ends it
// without completion (an inactive one does not). All tweens are advanced
// once per frame on the main thread, in the Update pass, by a driver
// component on a persistent object of the current scene, made on first use;
// a tween started during a frame step makes its first step in the next frame.
//
//   Plat::TweenHandle h = Plat::Tween::Value(*this, 0.0f, 1.0f, 0.5f,
//       [this](float v) { factor = v; });
//   h.SetEase(Plat::Ease::OutSine).SetDelay(0.1f).OnComplete([this] { ... });
//   h.Kill(false);   // stops where it is; Kill(true) jumps to the end first
//
// Setters on the handle take effect from the next frame step, so they may be
// chained right after the start. A duration of zero, NaN or below finishes in
// the first frame step after the delay. A NaN or negative delay counts as 0.

#include "platform/core/Ref.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace Plat {

class Component;

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InSine, OutSine, InOutSine };

// The eased fraction of t in [0, 1] (t is clamped; NaN gives 0).
float Evaluate(Ease ease, float t);

namespace Detail {
struct TweenState {
    float from = 0.0f;
    float to = 0.0f;
    float duration = 0.0f;
    float delay = 0.0f;
    float elapsed = 0.0f;
    Ease ease = Ease::OutQuad;
    std::function<void(float)> setter;
    std::function<void()> onComplete;
    Ref<Component> owner;
    std::int64_t startFrame = 0;
    bool running = false;
};
}  // namespace Detail

// A started tween, or an empty handle. Copies refer to the same tween.
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::shared_ptr<Detail::TweenState> state) : state_(std::move(state)) {}

    // True until the tween completes, is killed or its owner ends it.
    bool isActive() const;
    bool empty() const { return !state_; }
    float from() const { return state_ ? state_->from : 0.0f; }
    float to() const { return state_ ? state_->to : 0.0f; }
    float duration() const { return state_ ? state_->duration : 0.0f; }
    float delay() const { return state_ ? state_->delay : 0.0f; }
    Ease ease() const { return state_ ? state_->ease : Ease::Linear; }
    // Seconds advanced since the delay ended.
    float elapsed() const { return state_ ? state_->elapsed : 0.0f; }

    TweenHandle& SetEase(Ease ease);
    TweenHandle& SetDelay(float seconds);
    TweenHandle& OnComplete(std::function<void()> action);

    // Ends the tween. With complete, the end value is set and the completion
    // action runs first. Killing an ended or empty tween does nothing.
    void Kill(bool complete = false);

private:
    std::shared_ptr<Detail::TweenState> state_;
};

class Tween {
public:
    // Starts a tween owned by `owner`. The setter is not called before the
    // next frame step. Empty handle (and a logged error) without a setter.
    static TweenHandle Value(Component& owner, float from, float to, float duration, std::function<void(float)> setter);
    // Tweens running now (ended ones are dropped in the next frame step).
    static std::size_t RunningCount();
    // Ends every tween without completion (test host, shutdown).
    static void KillAll();
};

}  // namespace Plat
