#pragma once
// Plat::PointerEventData: the state of one pointer (the mouse's left button,
// id -1, or a finger by its id) as the event system hands it to handlers.
// Positions are screen pixels, origin bottom-left, y up.

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Vector2.h"

#include <vector>

namespace Plat {

class Graphic;

struct PointerEventData {
    static constexpr int kMousePointerId = -1;

    int pointerId = kMousePointerId;
    Vector2 position;
    // Movement since the previous frame.
    Vector2 delta;
    Vector2 pressPosition;
    // Wheel movement of this frame (scroll events).
    Vector2 scrollDelta;

    // The top-most object under the pointer (the first ray-cast hit) and the
    // hit graphic, this frame.
    Ref<SceneObject> currentObject;
    Ref<Graphic> currentGraphic;
    // The object the pointer entered last (enter and exit events).
    Ref<SceneObject> pointerEnter;
    // Every object the pointer is inside: pointerEnter and its parents up to
    // where the previous one's branch joined.
    std::vector<Ref<SceneObject>> hovered;
    // The object that took the press (its down handler, else its click
    // handler), and the object actually hit at the press.
    Ref<SceneObject> pointerPress;
    Ref<SceneObject> rawPointerPress;
    // The object that takes the drag events of this press.
    Ref<SceneObject> pointerDrag;

    // Presses on the same object less than EventSystem::kMultiClickSeconds
    // apart count up: 2 on the second click of a double click.
    int clickCount = 0;
    float clickTime = 0.0f;
    bool eligibleForClick = false;
    bool dragging = false;
    // False lets a drag begin with no movement threshold.
    bool useDragThreshold = true;
    // A handler may mark the event as used; the event system does not read it.
    bool used = false;
    void Use() { used = true; }

    // The last press object, for counting clicks.
    Ref<SceneObject> lastPress;
};

}  // namespace Plat
