/*
 * Runs the time-play screen, its speed slider and the date screen's buttons against one clock.
 * Presses call the clock, and the clock's events come back to set the lit buttons and the slider
 * handle, so the widgets hold no play state of their own. Start connects buttons once and
 * OnDestroy disconnects them, while OnEnable and OnDisable do the same for the clock's events. The
 * slider takes its own handler off an event before it writes to the other side; otherwise each
 * write would come back as new input.
 */
#include "control/frontend/time/TimePlayScreens.h"

#include "control/scene/Control.h"
#include "control/scene/DateControl.h"
#include "control/scene/SelControl.h"
#include "control/widgets/kit/Panels.h"
#include "control/widgets/kit/UI_Stats_Element.h"
#include "platform/canvas/Scrollbar.h"

#include <algorithm>
#include <cmath>

namespace CaelixControl {

// Looked up at each call instead of being cached, so a screen made before the hub has a clock
// finds it later. Callers must handle null.
DateControl* ClockOf(const Plat::Ref<DateControl>& own)
{
    if (own) return own.get();
    return Control::A ? Control::A->date.get() : nullptr;
}

// ---- ControlUI_ScreenTimePlay ----

SelControl* ControlUI_ScreenTimePlay::Sel() const
{
    if (sel) return sel.get();
    return Control::A ? Control::A->sel.get() : nullptr;
}

void ControlUI_ScreenTimePlay::Start()
{
    // Keeps a repeated Start from connecting the buttons twice, which would run each action twice
    // per press.
    if (wired_) return;
    wired_ = true;
    if (ButtonClose) ButtonClose->onClick += {this, &ControlUI_ScreenTimePlay::Close};
    if (ButtonPlay) ButtonPlay->onClick += {this, &ControlUI_ScreenTimePlay::ActionButtonPlay};
    if (ButtonPause) ButtonPause->onClick += {this, &ControlUI_ScreenTimePlay::ActionButtonPause};
    if (ButtonActual) ButtonActual->onClick += {this, &ControlUI_ScreenTimePlay::ActionButtonActual};
    if (ButtonSameDateTime) ButtonSameDateTime->onClick += {this, &ControlUI_ScreenTimePlay::ActionSameDayTime};
}

void ControlUI_ScreenTimePlay::OnDestroy()
{
    // Goes through the addresses of the members, so unset buttons are skipped by the null test and
    // no Ref is copied.
    for (const auto* b : {&ButtonClose, &ButtonPlay, &ButtonPause, &ButtonActual, &ButtonSameDateTime})
        if (UI_Stats_Element* e = b->get()) e->onClick.RemoveOwner(this);
}

void ControlUI_ScreenTimePlay::OnEnable()
{
    const Plat::Event<>::Handler type{this, &ControlUI_ScreenTimePlay::UpdatePlayType};
    const Plat::Event<>::Handler same{this, &ControlUI_ScreenTimePlay::UpdateKeepSameDayTime};
    const Plat::Event<>::Handler close{this, &ControlUI_ScreenTimePlay::Close};
    // The clock may differ from the one of the last enable, so the old one is released before
    // ClockOf is asked again.
    if (subscribed_) {
        subscribed_->OnUpdatePlayType -= type;
        subscribed_->OnUpdateKeepSameDayTime -= same;
    }
    subscribed_ = Plat::Ref<DateControl>(ClockOf(date));
    if (DateControl* d = subscribed_.get()) {
        // Removing before adding leaves exactly one subscription even if OnEnable runs twice
        // without OnDisable.
        d->OnUpdatePlayType -= type;
        d->OnUpdatePlayType += type;
        d->OnUpdateKeepSameDayTime -= same;
        d->OnUpdateKeepSameDayTime += same;
    }
    if (subscribedSel_) subscribedSel_->onEmptyDoubleClick -= close;
    subscribedSel_ = Plat::Ref<SelControl>(Sel());
    if (SelControl* s = subscribedSel_.get()) {
        s->onEmptyDoubleClick -= close;
        // A double click on empty space in the scene closes the screen, but only while it is
        // enabled.
        s->onEmptyDoubleClick += close;
    }
    // Events missed while the screen was disabled are made up for by reading the clock once.
    UpdatePlayType();
    UpdateKeepSameDayTime();
}

void ControlUI_ScreenTimePlay::OnDisable()
{
    // Works on the remembered clock, not on ClockOf, because the handlers must come off the object
    // they were put on.
    if (DateControl* d = subscribed_.get()) {
        d->OnUpdatePlayType -= {this, &ControlUI_ScreenTimePlay::UpdatePlayType};
        d->OnUpdateKeepSameDayTime -= {this, &ControlUI_ScreenTimePlay::UpdateKeepSameDayTime};
    }
    if (SelControl* s = subscribedSel_.get()) s->onEmptyDoubleClick -= {this, &ControlUI_ScreenTimePlay::Close};
    subscribed_ = Plat::Ref<DateControl>();
    subscribedSel_ = Plat::Ref<SelControl>();
    // These two ask ClockOf themselves, so clearing the subscriptions above does not stop this
    // last refresh.
    UpdatePlayType();
    UpdateKeepSameDayTime();
}

void ControlUI_ScreenTimePlay::UpdatePlayType()
{
    const DateControl* d = ClockOf(date);
    if (!d) return;
    if (TechUI_HideOnTime* topics = PlaySpeedTopics.get()) {
        topics->Show(false);
        // While time plays the caption stays; in the other play types it may hide itself again.
        topics->autoHide = d->playType != DateControl::PlayType::Play;
    }
    if (ButtonPlay) ButtonPlay->stats().sel.v(d->playType == DateControl::PlayType::Play);
    if (ButtonPause) ButtonPause->stats().sel.v(d->playType == DateControl::PlayType::Pause);
    if (ButtonActual) ButtonActual->stats().sel.v(d->playType == DateControl::PlayType::Actual);
}

void ControlUI_ScreenTimePlay::UpdateKeepSameDayTime()
{
    const DateControl* d = ClockOf(date);
    if (d && ButtonSameDateTime) ButtonSameDateTime->stats().sel.v(d->keepSameDayTime);
}

void ControlUI_ScreenTimePlay::Close()
{
    if (onButtonClose) onButtonClose();
}

void ControlUI_ScreenTimePlay::ActionButtonPlay()
{
    // Resumes at the stored speed with its sign, so -7200 goes on backwards; a stored 0 would not
    // move time, so DefaultSpeed (3600) is used.
    if (DateControl* d = ClockOf(date)) d->Play(d->playSpeed != 0.0f ? d->playSpeed : DefaultSpeed);
}

void ControlUI_ScreenTimePlay::ActionButtonPause()
{
    if (DateControl* d = ClockOf(date)) d->Pause();
}

void ControlUI_ScreenTimePlay::ActionButtonActual()
{
    if (DateControl* d = ClockOf(date)) d->KeepActual();
}

void ControlUI_ScreenTimePlay::ActionSameDayTime()
{
    DateControl* d = ClockOf(date);
    if (!d) return;
    // The button's own toggle may already have flipped its look; the flag
    // is the truth and is flipped once.
    d->SetKeepSameDayTime(!d->keepSameDayTime);
    // Redraws from the flag in any case, so the look is right even when no clock event reaches
    // this screen.
    UpdateKeepSameDayTime();
}

// ---- ControlUI_ScreenTimePlaySlider ----

float ControlUI_ScreenTimePlaySlider::SpeedAt(float s) const
{
    // With the default range, s = 0.75 gives x = 0.5 and 0.5^5 = 0.03125, about 986,000 simulated
    // seconds per second. The dead zone covers s from just above 0.475 to just below 0.525.
    const float x = SliderPercentToSpeedPercent(s);
    if (std::fabs(x) < DeadZone) return 0.0f;
    // The power is taken of |x| and the sign put back afterwards, since a negative base with a
    // fractional exponent gives NaN.
    const float v = std::copysign(playSpeedMax * std::pow(std::fabs(x), playSpeedPow), x);
    return std::fabs(v) >= playSpeedMin ? v : 0.0f;
}

float ControlUI_ScreenTimePlaySlider::SliderAt(float speed) const
{
    // Written as negated comparisons so that NaN also lands at the centre, and the divisions below
    // never see a zero.
    if (!(playSpeedMax > 0.0f) || !(playSpeedPow > 0.0f)) return 0.5f;
    // Inverse of the curve in SpeedAt: 3600 over the default maximum is about 0.000114, its fifth
    // root about 0.163, so the handle stands near 0.581. Speeds beyond the maximum are held at the
    // end of the track.
    const float m = std::pow(std::clamp(std::fabs(speed) / playSpeedMax, 0.0f, 1.0f), 1.0f / playSpeedPow);
    return SpeedPercentToSliderPercent(speed < 0.0f ? -m : m);
}

void ControlUI_ScreenTimePlaySlider::Start()
{
    // Without a slider nothing is marked as wired, so a later call can still connect one. The bar
    // is remembered so that OnDestroy releases this one even if the slider member has changed.
    if (wiredSlider_ || !slider) return;
    wiredSlider_ = slider;
    slider->onValueChanged += {this, &ControlUI_ScreenTimePlaySlider::ValueFromSlider};
}

void ControlUI_ScreenTimePlaySlider::OnDestroy()
{
    if (wiredSlider_) wiredSlider_->onValueChanged -= {this, &ControlUI_ScreenTimePlaySlider::ValueFromSlider};
}

void ControlUI_ScreenTimePlaySlider::OnEnable()
{
    const Plat::Event<>::Handler h{this, &ControlUI_ScreenTimePlaySlider::ValueFromDate};
    if (subscribed_) {
        subscribed_->OnUpdatePlaySpeed -= h;
        subscribed_->OnUpdatePlayType -= h;
    }
    subscribed_ = Plat::Ref<DateControl>(ClockOf(date));
    if (DateControl* d = subscribed_.get()) {
        d->OnUpdatePlaySpeed -= h;
        d->OnUpdatePlaySpeed += h;
        d->OnUpdatePlayType -= h;
        d->OnUpdatePlayType += h;
    }
    ValueFromDate();
}

void ControlUI_ScreenTimePlaySlider::OnDisable()
{
    const Plat::Event<>::Handler h{this, &ControlUI_ScreenTimePlaySlider::ValueFromDate};
    if (DateControl* d = subscribed_.get()) {
        d->OnUpdatePlaySpeed -= h;
        d->OnUpdatePlayType -= h;
    }
    subscribed_ = Plat::Ref<DateControl>();
}

void ControlUI_ScreenTimePlaySlider::ValueFromSlider(float s)
{
    const float v = SpeedAt(s);
    if (v != 0.0f) {
        SetValueDate(v);
        return;
    }
    // A speed of 0 means the dead zone or a value under the minimum: the handle snaps to the
    // centre first, then the clock is told to stop.
    SetValueSlider(0.5f);
    SetValueDate(0.0f);
}

void ControlUI_ScreenTimePlaySlider::ValueFromDate()
{
    const DateControl* d = ClockOf(date);
    if (!d) return;
    // The clock may keep a stored speed while it is not playing, so any other play type is shown
    // as 0, the centre.
    SetValueSlider(SliderAt(d->playType == DateControl::PlayType::Play ? d->playSpeed : 0.0f));
}

void ControlUI_ScreenTimePlaySlider::SetValueSlider(float s)
{
    Plat::Scrollbar* bar = slider.get();
    if (!bar) return;
    const Plat::Event<float>::Handler h{this, &ControlUI_ScreenTimePlaySlider::ValueFromSlider};
    // Without this, moving the handle from code would call ValueFromSlider and set the clock
    // again. The handler is put back only if it was there, so a call before Start does not
    // subscribe early.
    const bool had = bar->onValueChanged.Remove(h);
    bar->value(s);
    if (had) bar->onValueChanged += h;
}

void ControlUI_ScreenTimePlaySlider::SetValueDate(float v)
{
    DateControl* d = ClockOf(date);
    if (!d) return;
    // Both of the clock's events are held off: a change of play type fires
    // before the new speed is stored, and reading the slider back then would
    // move it to the old speed's place.
    const Plat::Event<>::Handler h{this, &ControlUI_ScreenTimePlaySlider::ValueFromDate};
    const bool hadSpeed = d->OnUpdatePlaySpeed.Remove(h);
    const bool hadType = d->OnUpdatePlayType.Remove(h);
    // Only this slider's handler is off; the clock's other listeners still hear the change.
    d->Play(v);
    if (hadType) d->OnUpdatePlayType += h;
    if (hadSpeed) d->OnUpdatePlaySpeed += h;
}

void ControlUI_ScreenTimePlaySlider::SetPlaySpeedRange(float min, float max, float pow)
{
    if (min == playSpeedMin && max == playSpeedMax && pow == playSpeedPow) return;
    playSpeedMin = min;
    playSpeedMax = max;
    playSpeedPow = pow;
    DateControl* d = ClockOf(date);
    if (d && d->playType == DateControl::PlayType::Play) {
        const float s = d->playSpeed < 0.0f ? -1.0f : 1.0f;
        const float a = std::fabs(d->playSpeed);
        // A playing clock is pulled into the new range with its direction kept: at -7200 with a
        // new maximum of 3600 it goes on at -3600. Moving the handle is then left to the clock's
        // events, hence the early returns.
        if (a < min) {
            d->Play(s * min);
            return;
        }
        if (a > max) {
            d->Play(s * max);
            return;
        }
    }
    ValueFromDate();
}

void ControlUI_ScreenTimePlaySlider::ResetPlaySpeedMax()
{
    // The clock's speed and the handle are left as they are; the handle follows the restored curve
    // at the next ValueFromDate.
    playSpeedMax = DefaultPlaySpeedMax;
    playSpeedPow = DefaultPlaySpeedPow;
}

// ---- ControlUI_ScreenDateTime ----

void ControlUI_ScreenDateTime::Start()
{
    if (wired_) return;
    wired_ = true;
    // The handlers read onButtonClose and OnButtonGMT at the press, so those callbacks may be
    // assigned after Start.
    if (ButtonClose) ButtonClose->onClick += {this, &ControlUI_ScreenDateTime::OnCloseAction};
    if (BackgroundClose) BackgroundClose->onClick += {this, &ControlUI_ScreenDateTime::OnCloseAction};
    if (ButtonGMT) ButtonGMT->onClick += {this, &ControlUI_ScreenDateTime::OnGMTAction};
}

void ControlUI_ScreenDateTime::OnDestroy()
{
    for (const auto* b : {&ButtonClose, &BackgroundClose, &ButtonGMT})
        if (UI_Stats_Element* e = b->get()) e->onClick.RemoveOwner(this);
}

}  // namespace CaelixControl
