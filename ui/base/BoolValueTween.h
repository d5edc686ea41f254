#pragma once
// Caelix::BoolValueTween: an eased value in 0..1 that chases a boolean
// target (exactly 0 or 1). Screens and widgets keep one per animated element
// (hover fades, openers) and call Frame once per frame; without calls it
// stands still. Rising toward 1 uses `easeOut` over `durationOut` seconds
// for a full rise; falling uses `easeIn` over `durationIn`. A reversal
// mid-way re-reads the current value through the other ease's inverse, so it
// continues without a jump.
//
// The target and the value are observable (`_final`, `_v`). A tween bound to
// a boolean follows its changes; the boolean must outlive the tween. An ease
// kind without a function (InOutExpo) is logged once and run as Linear.
// Main thread only; not copyable (it is subscribed by address).

#include "engine/base/CaelixActionValue.h"
#include "ui/base/EaseOne.h"

namespace Caelix {

class BoolValueTween {
public:
    // Target and value 0, nothing bound.
    BoolValueTween();
    // Follows `bound`: durations 0.2 s, linear eases, target and value set
    // from it at once.
    explicit BoolValueTween(ActionValue<bool>& bound);
    BoolValueTween(ActionValue<bool>& bound, EaseOne::Ease easeIn, EaseOne::Ease easeOut, float durationIn,
                   float durationOut);
    // Target and value from `initial`; nothing bound.
    explicit BoolValueTween(bool initial);
    ~BoolValueTween();
    BoolValueTween(const BoolValueTween&) = delete;
    BoolValueTween& operator=(const BoolValueTween&) = delete;

    // The bound boolean, or null.
    ActionValue<bool>* actionValue = nullptr;
    ActionValue<float> _final;
    ActionValue<float> _v;
    EaseOne::Ease easeOut = EaseOne::Ease::Linear;
    EaseOne::Ease easeIn = EaseOne::Ease::Linear;
    float durationOut = 0.2f;
    float durationIn = 0.2f;

    float v() const { return _v.v(); }
    float vFinal() const { return _final.v(); }
    bool vBool() const { return _final.v() == 1.0f; }
    // The un-eased progress: the value itself at exactly 0 or 1, else
    // clamp01 of the current direction's inverse ease of the value.
    float vLinear() const;

    // Moves the value one frame (Plat::Time::deltaTime()) toward the target.
    void Frame();
    void Frame(float deltaSeconds);
    // Target 1 or 0; the value moves on later frames.
    void Play(bool on);
    // Target and value 1 or 0 at once.
    void GotoAndStop(bool on);
    // With finish the value jumps to the target; without, the target becomes
    // the current value.
    void Stop(bool finish);
    bool Finished() const { return _final.v() == _v.v(); }
    // Target from the bound boolean.
    void UpdateFromActionValue();

private:
    void Bind(ActionValue<bool>& bound);
    EaseOne::Func FuncOf(EaseOne::Ease ease, bool inverse) const;
    mutable bool reportedMissingFunc_ = false;
};

}  // namespace Caelix
