/*
 * Couples a slider running from -1 to 1 with the date's play speed, in both directions. A drag
 * goes through UpdateFromSlider to Date::Play; each LateUpdate then reads the date's speed back
 * and places the handle, so changes made elsewhere show too. The two conversions are inverses
 * built on the preset's maximum and power, and the handle is set without notification so that the
 * read-back does not start another Play.
 */
#include "ui/TimePlaySlider.h"

#include "engine/base/Date.h"
#include "platform/canvas/Slider.h"

#include <algorithm>
#include <cmath>

namespace Caelix::UI {

namespace {

struct PresetValues {
    float min, max, pow;
};

constexpr PresetValues ValuesOf(TimePlaySlider::Preset p)
{
    switch (p) {
    case TimePlaySlider::Preset::Default: return {0.0f, 31556924.0f, 4.0f};
    case TimePlaySlider::Preset::Nightsky: return {0.0f, 86400.0f, 2.0f};
    case TimePlaySlider::Preset::NightskySameDayTime: return {86400.0f, 15778462.0f, 2.0f};
    case TimePlaySlider::Preset::None: break;
    }
    // SetPreset does not apply these values for None; the earlier limits stay.
    return {0.0f, 0.0f, 1.0f};
}

}  // namespace

void TimePlaySlider::Init()
{
    // LateUpdate calls this every frame, so the flag limits the setup to one run.
    if (initDone_) return;
    initDone_ = true;
    if (!slider) slider = GetComponent<Plat::Slider>();
    if (Plat::Slider* s = slider.get()) {
        s->minValue(-1.0f);
        s->maxValue(1.0f);
        // Removing the handler first keeps it from being bound twice.
        s->onValueChanged -= {this, &TimePlaySlider::UpdateFromSlider};
        s->onValueChanged += {this, &TimePlaySlider::UpdateFromSlider};
        bound_ = s;
    }
    if (preset == Preset::None) SetPreset(Preset::Default);
}

void TimePlaySlider::OnDestroy()
{
    // Only the slider that was bound in Init is released, in case the field was changed since.
    if (Plat::Slider* s = slider.get(); s && s == bound_) s->onValueChanged -= {this, &TimePlaySlider::UpdateFromSlider};
    bound_ = nullptr;
}

void TimePlaySlider::SetPreset(Preset p)
{
    if (p == preset) return;
    preset = p;
    if (p != Preset::None) {
        const PresetValues v = ValuesOf(p);
        playSpeedMin = v.min;
        playSpeedMax = v.max;
        playSpeedPow = v.pow;
    }
    Date* d = date.get();
    // A date running faster than the new maximum is slowed to it, keeping its direction.
    if (d && d->playType == Date::PlayType::Play && std::fabs(d->playSpeed) > playSpeedMax)
        d->Play(std::copysign(playSpeedMax, d->playSpeed));
}

float TimePlaySlider::GetPlaySpeedFromPercent(float p) const
{
    if (!std::isfinite(p) || std::fabs(p) < DeadZone) return 0.0f;
    // The power gives fine control near the centre: with Default, 0.5 plays at 0.5^4 = 0.0625 of
    // the maximum, and -0.5 at the same speed backwards.
    const double s = std::copysign(static_cast<double>(playSpeedMax) *
                                       std::pow(static_cast<double>(std::fabs(p)), static_cast<double>(playSpeedPow)),
                                   static_cast<double>(p));
    // With NightskySameDayTime, positions within about 0.074 of the centre fall below the minimum
    // of 86400 and give 0.
    if (std::fabs(s) < playSpeedMin) return 0.0f;
    return static_cast<float>(s);
}

void TimePlaySlider::UpdateFromSlider(float p)
{
    const float s = GetPlaySpeedFromPercent(p);
    // The handle snaps to the centre when the position means no play.
    if (s == 0.0f) SetSliderValue(0.0f);
    if (Date* d = date.get()) d->Play(s);
}

float TimePlaySlider::PercentFromPlaySpeed(float s) const
{
    if (!(s != 0.0f) || !(playSpeedMax > 0.0f) || !std::isfinite(s)) return 0.0f;
    const float x = std::clamp(std::fabs(s) / playSpeedMax, 0.0f, 1.0f);
    const float pw = playSpeedPow != 0.0f ? playSpeedPow : 1.0f;
    return std::copysign(static_cast<float>(std::pow(static_cast<double>(x), 1.0 / static_cast<double>(pw))), s);
}

void TimePlaySlider::UpdateFromDate()
{
    const Date* d = date.get();
    const float s = d && d->playType == Date::PlayType::Play ? d->playSpeed : 0.0f;
    SetSliderValue(PercentFromPlaySpeed(s));
}

void TimePlaySlider::SetSliderValue(float v)
{
    Plat::Slider* s = slider.get();
    if (!s || s->value() == v) return;
    s->SetValueWithoutNotify(v);
}

void TimePlaySlider::LateUpdate()
{
    Init();
    // The preset must follow the date's flag before the read-back, which uses the preset's limits.
    if (const Date* d = date.get()) {
        if (d->keepSameDayTime && preset == Preset::Nightsky)
            SetPreset(Preset::NightskySameDayTime);
        else if (!d->keepSameDayTime && preset == Preset::NightskySameDayTime)
            SetPreset(Preset::Nightsky);
    }
    UpdateFromDate();
}

}  // namespace Caelix::UI
