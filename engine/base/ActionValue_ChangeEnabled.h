#pragma once

#include "engine/base/ActionValue.h"

// An observable value whose notifications can be switched off: changes made
// while they are off (with a handler present) are remembered, and switching
// them on again runs `change` once for all of them.
template <class T>
class ActionValue_ChangeEnabled : public ActionValue<T> {
public:
    ActionValue_ChangeEnabled() = default;
    explicit ActionValue_ChangeEnabled(T initial) : ActionValue<T>(std::move(initial)) {}

    T v() const override { return this->_v; }
    // Stores a differing value; with handlers, runs `change` when
    // notifications are on and marks a pending change when they are off. A
    // change nobody listens to leaves no mark.
    void v(T value) override
    {
        if (!this->Store(value) || !this->hasListeners()) {
            return;
        }
        if (_changeEnabled) {
            this->change();
        } else {
            _changePending = true;
        }
    }

    bool changeEnabled() const { return _changeEnabled; }
    // Switching on with a pending change clears the mark and triggers (with
    // the mark kept for a handler: only when a handler is present, else the
    // mark waits).
    void changeEnabled(bool enabled)
    {
        if (_changeEnabled == enabled) {
            return;
        }
        _changeEnabled = enabled;
        if (enabled && _changePending && (!keepsMarkForHandler_ || this->hasListeners())) {
            _changePending = false;
            this->trigger();
        }
    }
    bool changePending() const { return _changePending; }

protected:
    ActionValue_ChangeEnabled(T initial, bool keepsMarkForHandler)
        : ActionValue<T>(std::move(initial)), keepsMarkForHandler_(keepsMarkForHandler)
    {
    }

private:
    bool keepsMarkForHandler_ = false;
    bool _changeEnabled = true;
    bool _changePending = false;
};
