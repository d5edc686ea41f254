#pragma once
// Caelix::UI::TimePlaySlider: maps a slider from -1 to +1 onto the clock's
// play speed (simulated seconds per real second) through a power curve,
// speed = sign(p) * playSpeedMax * |p|^playSpeedPow, with a dead zone
// |p| < 0.05 and speeds under playSpeedMin read as 0 (a pause). It follows
// the clock both ways: a user move of the slider sets the clock's speed,
// and after each frame's updates the slider shows the speed the clock runs
// at (set without notification, so showing never feeds back). Three presets
// of range and curve: Default (solar-system views, up to a year per
// second), Nightsky (up to a day per second) and NightskySameDayTime
// (whole days, a day to half a year per second), the last two swapped by
// the clock's keep-same-time-of-day mode. Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace Plat {
class Slider;
}

namespace Caelix {
class Date;
}

namespace Caelix::UI {

class TimePlaySlider : public Plat::Behaviour {
public:
    enum class Preset : int { None = 0, Default = 1, Nightsky = 2, NightskySameDayTime = 3 };

    static constexpr float DeadZone = 0.05f;

    Plat::Ref<Date> date;
    // Taken from the same object when not set.
    Plat::Ref<Plat::Slider> slider;
    float playSpeedMin = 0.0f;
    float playSpeedMax = 0.0f;
    float playSpeedPow = 1.0f;
    Preset preset = Preset::None;

    // The set-up (once; also run by Start): the slider's range -1..+1, its
    // change handler, and the Default preset when none is set.
    void Init();
    void SetPreset(Preset p);
    float GetPlaySpeedFromPercent(float p) const;
    // The slider's value-changed handler.
    void UpdateFromSlider(float p);
    // Shows the clock's play speed on the slider.
    void UpdateFromDate();
    void SetSliderValue(float v);
    // The slider position that shows speed `s` under the current preset.
    float PercentFromPlaySpeed(float s) const;

    bool initDone() const { return initDone_; }

protected:
    void Start() override { Init(); }
    void LateUpdate() override;
    void OnDestroy() override;

private:
    bool initDone_ = false;
    Plat::Slider* bound_ = nullptr;
};

}  // namespace Caelix::UI
