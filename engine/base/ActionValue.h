#pragma once

#include "engine/base/ActionValueEquality.h"
#include "platform/core/Event.h"

#include <utility>

// An observable value: holds one T and runs the parameterless `change` action
// when a write changes it (compared with ActionValueEquals, so writing NaN over
// NaN fires nothing). Handlers run in the order they were added; a handler
// added twice runs twice. Owned by the component that creates it; main thread
// only. Refinements: ActionValue_ChangeEnabled (notifications can be
// suspended) and ActionValue_CheckAvailable (an owner can veto values).
template <class T>
class ActionValue {
public:
    ActionValue() = default;
    explicit ActionValue(T initial) : _v(std::move(initial)) {}
    ActionValue(const ActionValue&) = delete;
    ActionValue& operator=(const ActionValue&) = delete;
    virtual ~ActionValue() = default;

    virtual T v() const { return _v; }
    // Stores a differing value, then runs `change` when it has handlers.
    virtual void v(T value)
    {
        if (Store(value)) {
            trigger();
        }
    }

    bool hasListeners() const { return !change.Empty(); }
    // Runs `change` when it has handlers, whether or not the value changed.
    void trigger()
    {
        if (hasListeners()) {
            change();
        }
    }

    Plat::Event<> change;

protected:
    // Stores a differing value; false, storing nothing, when it is equal.
    bool Store(T& value)
    {
        if (ActionValueEquals(_v, value)) {
            return false;
        }
        _v = std::move(value);
        return true;
    }

    T _v{};
};
