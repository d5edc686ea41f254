#pragma once
// Plat::InputSource: where raw input comes from (the desktop window's event
// queue, a scripted sequence in tests). Input::BeginFrame calls Poll once per
// frame; the source reports everything that happened since the last poll, in
// order, through the InputEvents it is given. Main thread only.

#include "platform/input/KeyCode.h"
#include "platform/math/Vector2.h"

#include <string_view>

namespace Plat {

// What a source reports. Positions are pixels, origin bottom-left, y up.
// Mouse buttons: 0 primary, 1 secondary, 2 middle. Wheel: y > 0 is a turn
// forward (away from the user), x is a sideways tilt. Reports that do not
// make sense (a button out of range, a move of an unknown finger) are
// logged and ignored.
class InputEvents {
public:
    void Key(KeyCode key, bool pressed);
    void MouseButton(int button, bool pressed);
    void MouseMove(const Vector2& position);
    void Wheel(const Vector2& delta);
    void TouchBegin(int fingerId, const Vector2& position);
    void TouchMove(int fingerId, const Vector2& position);
    void TouchEnd(int fingerId, const Vector2& position);
    void TouchCancel(int fingerId);
    void Focus(bool focused);
    void Pause(bool paused);
    // A held key's auto-repeat (the press itself comes through Key).
    void KeyRepeat(KeyCode key);
    // Text committed by the keyboard or the input method (UTF-8); invalid
    // UTF-8 is logged and dropped.
    void Text(std::string_view utf8);
    // The input method's composition in progress (UTF-8; empty when it
    // ends) with its cursor in bytes from its start; replaces the last one.
    void Composition(std::string_view utf8, int cursor);

private:
    friend class Input;
    InputEvents() = default;
};

class InputSource {
public:
    virtual ~InputSource() = default;
    virtual void Poll(InputEvents& events) = 0;
    virtual bool touchSupported() const { return false; }
    virtual bool mousePresent() const { return true; }
    // Text entry on or off (Input::SetTextInput), with the screen
    // rectangle (pixels, origin bottom-left) the input method's candidate
    // window should avoid; nothing by default.
    virtual void SetTextInput(bool active, const Vector2& position, const Vector2& size)
    {
        (void)active;
        (void)position;
        (void)size;
    }
};

}  // namespace Plat
