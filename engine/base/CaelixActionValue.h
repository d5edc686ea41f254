#pragma once

#include "engine/base/ActionValue_ChangeEnabled.h"
#include "platform/core/Event.h"

#include <utility>

namespace Caelix {

// The engine's observable value: holds one T and runs `onChange` when a write
// changes it (ActionValueEquals: NaN over NaN fires nothing). Notifications
// can be switched off; a change made while they are off with a handler present
// is remembered, and switching them on runs `onChange` once, but only when a
// handler is present at that moment (otherwise the mark waits). The value with
// switchable notifications underneath, under the engine's event name. Main
// thread only.
template <class T>
class ActionValue : public ::ActionValue_ChangeEnabled<T> {
public:
    ActionValue() : ::ActionValue_ChangeEnabled<T>(T{}, true) {}
    explicit ActionValue(T initial) : ::ActionValue_ChangeEnabled<T>(std::move(initial), true) {}

    // The change event.
    Plat::Event<>& onChange = this->change;
};

}  // namespace Caelix
