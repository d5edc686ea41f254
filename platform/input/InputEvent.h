#pragma once
// Plat::InputEvent: one key, text, mouse button, mouse move or wheel report
// of the current frame, as the source gave it (Input::events() lists them
// in order). Each carries the pointer's state once it is applied: where the
// mouse was and which buttons were held, so that a reader that walks the
// list (the canvas's event system, a text field) handles each press,
// release and key where and when it happened, however many came in one
// frame. Reports the input layer ignored (an unknown key, a button out of
// range, a non-finite position) are not listed; a focus loss lists the
// releases of what it let go.

#include "platform/input/KeyCode.h"
#include "platform/math/Vector2.h"

#include <cstdint>

namespace Plat {

struct InputEvent {
    enum class Kind : std::uint8_t { MouseMove, MouseButton, Wheel, Key, KeyRepeat, Text };

    Kind kind = Kind::MouseMove;
    // MouseButton, Key: a press (else a release).
    bool pressed = false;
    // MouseButton: 0 primary, 1 secondary, 2 middle.
    int button = -1;
    // Key, KeyRepeat.
    KeyCode key = KeyCode::None;
    // The mouse position once the event is applied (pixels, origin
    // bottom-left).
    Vector2 position;
    // Wheel: the turn (see InputEvents::Wheel).
    Vector2 wheel;
    // Mouse buttons held once the event is applied: bit b is button b.
    std::uint8_t buttons = 0;
    // Text: its bytes in Input::inputString().
    std::uint32_t textBegin = 0;
    std::uint32_t textLength = 0;

    bool ButtonHeld(int b) const { return b >= 0 && b < 8 && (buttons >> b & 1u) != 0; }
};

}  // namespace Plat
