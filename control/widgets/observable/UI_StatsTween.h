#pragma once

#include "control/widgets/observable/UI_Stats_Value.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/tween/Tween.h"

namespace Plat {
class Component;
}

namespace CaelixControl {

// An eased float in 0..1 that follows one boolean, so that a widget can fade
// a hover, press or selection look in and out. A full run up takes
// Duration1 seconds, down Duration0; a reversal part-way takes the share of
// the run that is left (|target - v| x duration), with the out-sine ease.
// `change` fires at every step that moves the float. The tween is owned by
// the widget component given at construction (it ends with the widget).
class UI_StatsTween_Value {
public:
    explicit UI_StatsTween_Value(Plat::Component* owner = nullptr) : owner_(owner) {}
    ~UI_StatsTween_Value();
    UI_StatsTween_Value(const UI_StatsTween_Value&) = delete;
    UI_StatsTween_Value& operator=(const UI_StatsTween_Value&) = delete;

    float Duration0 = 0.2f;
    float Duration1 = 0.2f;
    UI_Stats_Value* value = nullptr;
    Plat::Event<> change;
    Plat::TweenHandle t;

    float v() const { return _v; }
    // Stores a different float and fires `change`; an equal one is silent.
    void v(float x);

    // Follows `followed` (which must outlive this value): UpdateTween runs on
    // every change of it.
    void Register(UI_Stats_Value& followed);
    // Starts a tween toward the followed boolean (1 for true, 0 for false),
    // ending any running one first. Without an owner the float jumps.
    void UpdateTween();
    // Kills the running tween without completing it; with complete the float
    // then snaps to the boolean.
    void Stop(bool complete);

private:
    float _v = 0.0f;
    Plat::Ref<Plat::Component> owner_;
};

// The three eased looks of one widget, following its UI_Stats. Made by a
// tweening widget on first use; the widget passes itself as the tweens'
// owner.
class UI_StatsTween {
public:
    UI_StatsTween(UI_Stats& stats, Plat::Component* owner);

    UI_StatsTween_Value over;
    UI_StatsTween_Value down;
    UI_StatsTween_Value sel;

    void Stop(bool complete);
};

}  // namespace CaelixControl
