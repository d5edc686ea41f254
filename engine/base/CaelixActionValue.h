#pragma once

#include "engine/base/ActionValueEquality.h"
#include "platform/core/Event.h"

#include <utility>

namespace Caelix {

// The engine's observable value: holds one T and runs `onChange` when a write
// changes it (ActionValueEquals: NaN over NaN fires nothing). Notifications
// can be switched off; a change made while they are off with a handler present
// is remembered, and switching them on runs `onChange` once, but only when a
// handler is present at that moment (otherwise the mark waits). Main thread
// only.
template <class T>
class ActionValue {
public:
    ActionValue() = default;
    explicit ActionValue(T initial) : _v(std::move(initial)) {}
    ActionValue(const ActionValue&) = delete;
    ActionValue& operator=(const ActionValue&) = delete;
    virtual ~ActionValue() = default;

    virtual T v() const { return _v; }
    virtual void v(T value) {
        if (ActionValueEquals(_v, value)) {
            return;
        }
        _v = std::move(value);
        if (!onChange.Empty()) {
            if (_changeEnabled) {
                onChange();
            } else {
                _changePending = true;
            }
        }
    }

    bool changeEnabled() const { return _changeEnabled; }
    void changeEnabled(bool enabled) {
        if (_changeEnabled == enabled) {
            return;
        }
        _changeEnabled = enabled;
        if (enabled && _changePending && !onChange.Empty()) {
            _changePending = false;
            onChange();
        }
    }
    bool changePending() const { return _changePending; }

    Plat::Event<> onChange;

protected:
    T _v{};
    bool _changeEnabled = true;
    bool _changePending = false;
};

}  // namespace Caelix
