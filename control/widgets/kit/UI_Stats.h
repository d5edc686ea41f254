#pragma once
// The widget kit's observable states: UI_Stats_Value (an observable boolean
// whose notifications can be held back), UI_Stats (a widget's over, down and
// sel), and UI_StatsTween (eased 0..1 followers of those three booleans).
// Handlers take no arguments and read the holder; they run inside the write
// that caused them. Main thread only.

#include "engine/base/ActionValue_ChangeEnabled.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/tween/Tween.h"

namespace CaelixControl {

// An observable boolean. A write of a different value stores it and fires
// `change` when handlers are present (or, with notifications off, marks one
// pending notice, delivered once when they are switched on again).
class UI_Stats_Value : public ActionValue_ChangeEnabled<bool> {
public:
    UI_Stats_Value() : ActionValue_ChangeEnabled<bool>(false, true) {}
    explicit UI_Stats_Value(bool initial) : ActionValue_ChangeEnabled<bool>(initial, true) {}

    using ActionValue_ChangeEnabled<bool>::v;
    // Fires `change` when handlers are present, changed or not, on or off.
    virtual void sendUpdates() { trigger(); }
};

// The interaction state of one widget.
struct UI_Stats {
    // When true a click toggles `sel`.
    bool selectable = false;
    UI_Stats_Value over;
    UI_Stats_Value down;
    UI_Stats_Value sel;
};

// An eased float in 0..1 that follows one boolean: every change of the
// boolean starts an out-sine tween toward 1 (true) or 0 (false) lasting the
// remaining share of the full-run duration. The tween is owned by the
// widget given at construction, so it ends with it; without an owner the
// float jumps.
class UI_StatsTween_Value {
public:
    explicit UI_StatsTween_Value(Plat::Component* owner = nullptr) : owner_(owner) {}
    UI_StatsTween_Value(const UI_StatsTween_Value&) = delete;
    UI_StatsTween_Value& operator=(const UI_StatsTween_Value&) = delete;
    ~UI_StatsTween_Value();

    float Duration0 = 0.2f;
    float Duration1 = 0.2f;
    UI_Stats_Value* value = nullptr;
    Plat::Event<> change;
    Plat::TweenHandle t;

    float v() const { return _v; }
    void v(float x);

    // Follows `followed`, which must outlive this value.
    void Register(UI_Stats_Value& followed);
    void UpdateTween();
    // Ends a running tween where it is; with complete, snaps to the boolean.
    void Stop(bool complete);

private:
    float _v = 0.0f;
    Plat::Ref<Plat::Component> owner_;
};

class UI_StatsTween {
public:
    UI_StatsTween(UI_Stats& stats, Plat::Component* owner);
    UI_StatsTween_Value over;
    UI_StatsTween_Value down;
    UI_StatsTween_Value sel;
    void Stop(bool complete);
};

}  // namespace CaelixControl
