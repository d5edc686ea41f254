#pragma once
// The Control front end's time screens, opened from the bottom panel
// through the screen state machine: the time-play screen (play, pause,
// follow real time, same time of day, the play-speed caption and the speed
// slider) and the date screen (its calendar, clock, year list and texts are
// widgets of their own; the screen wires its close and time-zone buttons).
//
// The speed slider maps a position s in 0..1 to a signed speed on a power
// curve: x = 2s - 1, speed = sign(x) * max * |x|^pow, with a dead zone
// |x| < 0.05 (and any speed below the minimum) that snaps the slider to the
// centre and pauses. All state lives in the clock (DateControl, the hub's
// unless one is given). Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <functional>

namespace Plat {
class Scrollbar;
}

namespace CaelixControl {

class DateControl;
class SelControl;
class TechUI_HideOnTime;
class UI_Stats_Element;

// The clock a screen acts on: its own, else the hub's (or null).
DateControl* ClockOf(const Plat::Ref<DateControl>& own);

class ControlUI_ScreenTimePlay : public Plat::Behaviour {
public:
    Plat::Ref<UI_Stats_Element> ButtonPlay, ButtonPause, ButtonActual, ButtonSameDateTime, ButtonClose;
    Plat::Ref<TechUI_HideOnTime> PlaySpeedTopics;
    std::function<void()> onButtonClose;
    // One simulated hour per second.
    float DefaultSpeed = 3600.0f;
    Plat::Ref<DateControl> date;
    Plat::Ref<SelControl> sel;

    void UpdatePlayType();
    void UpdateKeepSameDayTime();
    void Close();
    void ActionButtonPlay();
    void ActionButtonPause();
    void ActionButtonActual();
    void ActionSameDayTime();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    SelControl* Sel() const;
    Plat::Ref<DateControl> subscribed_;
    Plat::Ref<SelControl> subscribedSel_;
    bool wired_ = false;
};

class ControlUI_ScreenTimePlaySlider : public Plat::Behaviour {
public:
    // One year of 365.2422 days per second.
    static constexpr float DefaultPlaySpeedMax = 31556924.0f;
    static constexpr float DefaultPlaySpeedPow = 5.0f;
    static constexpr float DeadZone = 0.05f;

    Plat::Ref<Plat::Scrollbar> slider;
    float playSpeedMin = 0.0f;
    float playSpeedMax = DefaultPlaySpeedMax;
    float playSpeedPow = DefaultPlaySpeedPow;
    Plat::Ref<DateControl> date;

    void SetPlaySpeedRange(float min, float max, float pow);
    void ResetPlaySpeedMax();
    void ValueFromDate();
    void ValueFromSlider(float s);
    void SetValueSlider(float s);
    void SetValueDate(float v);
    static float SliderPercentToSpeedPercent(float s) { return 2.0f * s - 1.0f; }
    static float SpeedPercentToSliderPercent(float x) { return x * 0.5f + 0.5f; }
    // The speed at a slider position, 0 inside the dead zone or below the
    // minimum.
    float SpeedAt(float s) const;
    // The slider position showing a speed.
    float SliderAt(float speed) const;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Plat::Ref<DateControl> subscribed_;
    Plat::Ref<Plat::Scrollbar> wiredSlider_;
};

class ControlUI_ScreenDateTime : public Plat::Behaviour {
public:
    Plat::Ref<UI_Stats_Element> BackgroundClose, ButtonClose, ButtonGMT;
    std::function<void()> onButtonClose;
    std::function<void()> OnButtonGMT;

    void OnCloseAction()
    {
        if (onButtonClose) onButtonClose();
    }
    void OnGMTAction()
    {
        if (OnButtonGMT) OnButtonGMT();
    }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    bool wired_ = false;
};

}  // namespace CaelixControl
