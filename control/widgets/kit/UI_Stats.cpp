/*
 * Makes floats follow booleans smoothly. A change of the boolean runs UpdateTween, whose tween
 * writes each step through v, and that in turn notifies the float's own listeners.
 */
#include "control/widgets/kit/UI_Stats.h"

#include "platform/core/Component.h"

#include <cmath>

namespace CaelixControl {

UI_StatsTween_Value::~UI_StatsTween_Value()
{
    // The tween's callback holds `this`, so it must end before the object does.
    t.Kill(false);
    if (value) value->change -= {this, &UI_StatsTween_Value::UpdateTween};
}

void UI_StatsTween_Value::Register(UI_Stats_Value& followed)
{
    if (value) value->change -= {this, &UI_StatsTween_Value::UpdateTween};
    value = &followed;
    value->change += {this, &UI_StatsTween_Value::UpdateTween};
}

void UI_StatsTween_Value::v(float x)
{
    if (x == _v) return;
    _v = x;
    change();
}

void UI_StatsTween_Value::UpdateTween()
{
    if (!value) return;
    const bool b = value->v();
    const float x = _v;
    const float full = b ? Duration1 : Duration0;
    t.Kill(false);
    t = {};
    const float target = b ? 1.0f : 0.0f;
    Plat::Component* owner = owner_.get();
    if (!owner) {
        v(target);
        return;
    }
    // Starts from the current value, so a reversal does not jump, and lasts in proportion to the
    // distance left: switching off at 0.25 with Duration0 0.2 takes 0.05 seconds.
    t = Plat::Tween::Value(*owner, x, target, std::fabs(target - x) * full, [this](float s) { v(s); });
    t.SetEase(Plat::Ease::OutSine);
}

void UI_StatsTween_Value::Stop(bool complete)
{
    t.Kill(false);
    t = {};
    if (complete && value) v(value->v() ? 1.0f : 0.0f);
}

UI_StatsTween::UI_StatsTween(UI_Stats& stats, Plat::Component* owner) : over(owner), down(owner), sel(owner)
{
    over.Register(stats.over);
    down.Register(stats.down);
    sel.Register(stats.sel);
}

void UI_StatsTween::Stop(bool complete)
{
    over.Stop(complete);
    down.Stop(complete);
    sel.Stop(complete);
}

}  // namespace CaelixControl
