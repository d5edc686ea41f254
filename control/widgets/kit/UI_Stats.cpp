#include "control/widgets/kit/UI_Stats.h"

#include <cmath>

namespace CaelixControl {

UI_StatsTween_Value::~UI_StatsTween_Value()
{
    t.Kill(false);
    if (value) value->change -= {this, &UI_StatsTween_Value::UpdateTween};
}

void UI_StatsTween_Value::Register(UI_Stats_Value& followed, Plat::Component& owner)
{
    if (value) value->change -= {this, &UI_StatsTween_Value::UpdateTween};
    value = &followed;
    owner_ = &owner;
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
    if (!value || !owner_) return;
    const bool b = value->v();
    const float x = _v;
    const float full = b ? Duration1 : Duration0;
    t.Kill(false);
    const float target = b ? 1.0f : 0.0f;
    t = Plat::Tween::Value(*owner_, x, target, std::fabs(target - x) * full, [this](float s) { v(s); });
    t.SetEase(Plat::Ease::OutSine);
}

void UI_StatsTween_Value::Stop(bool complete)
{
    t.Kill(false);
    t = {};
    if (complete && value) v(value->v() ? 1.0f : 0.0f);
}

UI_StatsTween::UI_StatsTween(UI_Stats& stats, Plat::Component& owner)
{
    over.Register(stats.over, owner);
    down.Register(stats.down, owner);
    sel.Register(stats.sel, owner);
}

void UI_StatsTween::Stop(bool complete)
{
    over.Stop(complete);
    down.Stop(complete);
    sel.Stop(complete);
}

}  // namespace CaelixControl
