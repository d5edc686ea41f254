/*
 * Samples the pointer once per frame and turns changes between down and up into click and
 * double-click callbacks, using two pending flags that a press or a release arms and that movement
 * or time disarms.
 */
#include "vr/MouseScreenClick.h"

#include "platform/core/Time.h"
#include "platform/gfx/Screen.h"
#include "platform/input/Input.h"

#include <algorithm>

namespace Caelix::VR {

void MouseScreenClick::Awake()
{
    if (!a_) a_ = this;
}

void MouseScreenClick::Update()
{
    const bool pressed = Plat::Input::touchCount() > 0 || Plat::Input::GetMouseButton(0);
    const Plat::Vector2 position =
        Plat::Input::touchCount() > 0 ? Plat::Input::GetTouch(0).position : Plat::Input::mousePosition();
    const float threshold = 2.0f * Plat::Screen::EffectiveDpi();
    const float now = Plat::Time::time();
    const bool far = Plat::Vector2::Distance(position, mouseDownChangePos) > threshold;
    if (far) mouseClickPending = false;
    if (far || now > mouseDownChangeTime + DoubleClickSeconds) mouseDoubleClickPending = false;
    // The flags are copied before the change block overwrites them: a release clears
    // mouseClickPending, yet clickWas still tells that a click was due. The time limit has touched
    // only the double click, so a long press without movement clicks too.
    const bool clickWas = mouseClickPending;
    const bool doubleWas = mouseDoubleClickPending;
    const bool changed = pressed != mouseDown;
    if (changed) {
        mouseDown = pressed;
        mouseDownChangePos = position;
        mouseDownChangeTime = now;
        mouseClickPending = pressed;
        if (pressed) mouseDoubleClickPending = false;
    }
    if (changed && clickWas) {
        mouseClickPending = false;
        mouseDoubleClickPending = true;
        if (onClick) onClick();
    }
    if (changed && doubleWas) {
        mouseClickPending = false;
        mouseDoubleClickPending = false;
        if (onDoubleClick) onDoubleClick();
    }
}

}  // namespace Caelix::VR
