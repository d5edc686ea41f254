/*
 * Moves `_v` toward `_final` by turning the value into linear progress, stepping that, and easing
 * it back. Play and the bound boolean set only the target, and Frame does the moving. No elapsed
 * time is stored, so a new direction, ease or duration takes effect on the next Frame.
 */
#include "ui/base/BoolValueTween.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"

#include <cmath>

namespace Caelix {

BoolValueTween::BoolValueTween() = default;

BoolValueTween::BoolValueTween(ActionValue<bool>& bound) { Bind(bound); }

BoolValueTween::BoolValueTween(ActionValue<bool>& bound, EaseOne::Ease in, EaseOne::Ease out, float durIn, float durOut)
    : easeOut(out), easeIn(in), durationOut(durOut), durationIn(durIn)
{
    Bind(bound);
}

BoolValueTween::BoolValueTween(bool initial) { GotoAndStop(initial); }

BoolValueTween::~BoolValueTween()
{
    if (actionValue) actionValue->onChange -= {this, &BoolValueTween::UpdateFromActionValue};
}

void BoolValueTween::Bind(ActionValue<bool>& bound)
{
    actionValue = &bound;
    bound.onChange -= {this, &BoolValueTween::UpdateFromActionValue};
    bound.onChange += {this, &BoolValueTween::UpdateFromActionValue};
    // Starts at the boolean's present value without animating; later changes arrive through Play
    // and do animate.
    GotoAndStop(bound.v());
}

EaseOne::Func BoolValueTween::FuncOf(EaseOne::Ease ease, bool inverse) const
{
    EaseOne::Func f = inverse ? EaseOne::GetFuncInv(ease) : EaseOne::GetFunc(ease);
    if (f) return f;
    // Logged once per tween, as this runs on every moving frame.
    if (!reportedMissingFunc_) {
        Plat::Log::Error("BoolValueTween: ease kind [{}] has no function; using Linear", static_cast<int>(ease));
        reportedMissingFunc_ = true;
    }
    return &EaseOne::EaseLinear;
}

float BoolValueTween::vLinear() const
{
    const float value = _v.v();
    if (value == 0.0f || value == 1.0f) return value;
    const bool rising = _final.v() > value;
    return Plat::Mathf::Clamp01(FuncOf(rising ? easeOut : easeIn, true)(value));
}

void BoolValueTween::Frame() { Frame(Plat::Time::deltaTime()); }

void BoolValueTween::Frame(float dt)
{
    const float target = _final.v();
    const float value = _v.v();
    if (target == value) return;
    // The negated test also catches NaN; a bad or negative delta becomes a step of zero.
    if (!(dt >= 0.0f) || !std::isfinite(dt)) dt = 0.0f;
    const bool rising = target > value;
    const EaseOne::Ease kind = rising ? easeOut : easeIn;
    const float duration = rising ? durationOut : durationIn;
    // A zero, negative or NaN duration finishes in one frame and never reaches the division below.
    if (!(duration > 0.0f)) {
        _v.v(target);
        return;
    }
    const float x = FuncOf(kind, true)(value);
    const float step = dt / duration;
    // With Linear, a value of 0.5, a duration of 0.2 and a delta of 0.05, the step is 0.25: rising
    // gives 0.75, falling 0.25.
    float next = Plat::Mathf::Clamp01(rising ? x + step : x - step);
    // Should the inverse ease yield NaN, the move ends at the target instead of storing NaN in
    // `_v`.
    if (std::isnan(next)) next = target;
    // The ends are exact, whatever the ease gives there (a progress within
    // float rounding of an end counts as there), and the value never passes
    // the target.
    constexpr float endTolerance = 1e-6f;
    float eased = FuncOf(kind, false)(next);
    if ((rising ? next >= 1.0f - endTolerance : next <= endTolerance) || (rising ? eased >= target : eased <= target))
        eased = target;
    _v.v(eased);
}

void BoolValueTween::Play(bool on) { _final.v(on ? 1.0f : 0.0f); }

void BoolValueTween::GotoAndStop(bool on)
{
    _final.v(on ? 1.0f : 0.0f);
    _v.v(on ? 1.0f : 0.0f);
}

void BoolValueTween::Stop(bool finish)
{
    if (finish) {
        _v.v(_final.v());
    } else {
        // The target may now be a fraction: stopped at 0.4, Finished() is true and vBool() is
        // false until the next Play.
        _final.v(_v.v());
    }
}

void BoolValueTween::UpdateFromActionValue()
{
    if (actionValue) Play(actionValue->v());
}

}  // namespace Caelix
