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
    void v(T value) override {
        if (ActionValueEquals(this->_v, value)) {
            return;
        }
        this->_v = std::move(value);
        if (this->hasListeners()) {
            if (_changeEnabled) {
                this->change();
            } else {
                _changePending = true;
            }
        }
    }

    bool changeEnabled() const { return _changeEnabled; }
    // Switching on with a pending change clears the mark and triggers.
    void changeEnabled(bool enabled) {
        if (_changeEnabled == enabled) {
            return;
        }
        _changeEnabled = enabled;
        if (enabled && _changePending) {
            _changePending = false;
            this->trigger();
        }
    }
    bool changePending() const { return _changePending; }

private:
    bool _changeEnabled = true;
    bool _changePending = false;
};
