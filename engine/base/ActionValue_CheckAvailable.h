#pragma once

#include "engine/base/ActionValue.h"

#include <functional>

// An observable value whose owner can refuse values: a write that
// `checkAvailable` rejects is ignored silently and the old value stays.
template <class T>
class ActionValue_CheckAvailable : public ActionValue<T> {
public:
    // Accepts (true) or refuses (false) a new value.
    using CheckAvailableDelegate = std::function<bool(const T&)>;

    ActionValue_CheckAvailable() = default;
    explicit ActionValue_CheckAvailable(T initial) : ActionValue<T>(std::move(initial)) {}

    T v() const override { return this->_v; }
    void v(T value) override
    {
        if (ActionValueEquals(this->_v, value) || (checkAvailable && !checkAvailable(value))) {
            return;
        }
        this->Store(value);
        this->trigger();
    }

    // Empty: every differing value is accepted.
    CheckAvailableDelegate checkAvailable;
};
