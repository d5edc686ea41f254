#pragma once

#include "engine/base/ActionValue_ChangeEnabled.h"

namespace CaelixControl {

// The widget kit's observable boolean: `change` (no arguments) fires only on a
// real change and only while a handler is present. With notifications off a
// change made while a handler listens is remembered, and switching them on
// again fires `change` once, however many changes were held back; a change
// nobody listened to leaves no mark. Read, write and sendUpdates are virtual
// so that a subclass (the option switches) extends them for every caller.
// Main thread only; handlers run inside the write.
class UI_Stats_Value : public ::ActionValue_ChangeEnabled<bool> {
public:
    UI_Stats_Value() : ::ActionValue_ChangeEnabled<bool>(false, true) {}
    explicit UI_Stats_Value(bool initial) : ::ActionValue_ChangeEnabled<bool>(initial, true) {}

    using ::ActionValue_ChangeEnabled<bool>::v;
    using ::ActionValue_ChangeEnabled<bool>::changeEnabled;

    // Fires `change` when a handler is present, whether or not the value
    // changed and whether or not notifications are on: pushes the present
    // state to the listeners again.
    virtual void sendUpdates() { trigger(); }
};

// The interaction state of one widget: the pointer is over it, pressed on
// it, and whether it is selected. `selectable` lets a click toggle `sel`.
struct UI_Stats {
    bool selectable = false;
    UI_Stats_Value over;
    UI_Stats_Value down;
    UI_Stats_Value sel;
};

}  // namespace CaelixControl
