#pragma once
// Plat::Slider: a value between minValue and maxValue (whole numbers
// optional) shown by a fill rectangle and a handle, set by pressing and
// dragging in the slider's area (the handle's parent rectangle, else the
// fill's parent, else the slider's own).
//
// Code sets the value with value(v) (notifies onValueChanged when the value
// changes) or SetValueWithoutNotify(v). A caller that refreshes a slider
// from its model detaches its own handler around the set:
//     slider->onValueChanged -= {this, &Panel::OnSlider};
//     slider->value(model);
//     slider->onValueChanged += {this, &Panel::OnSlider};
// The pointer handlers are public so that companions on the slider's
// children (buttons on its handle) can hand their events on; the same
// events are raised on the slider's events for screens that follow them.
// Main thread only.

#include "platform/canvas/EventHandlers.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Plat {

class FieldList;

class Slider : public Behaviour,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerEnterHandler,
               public IPointerExitHandler,
               public IInitializePotentialDragHandler,
               public IDragHandler {
public:
    enum class Direction : std::int32_t { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    // Off: the slider shows its value but ignores the pointer.
    bool interactable = true;

    Direction direction() const { return direction_; }
    void direction(Direction d);
    float minValue() const { return minValue_; }
    void minValue(float v);
    float maxValue() const { return maxValue_; }
    void maxValue(float v);
    bool wholeNumbers() const { return wholeNumbers_; }
    void wholeNumbers(bool v);

    float value() const { return value_; }
    // Clamped to the range (rounded with whole numbers); not a number is
    // ignored with a logged error.
    void value(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    // The value as 0..1 of the range (0 for an empty range).
    float normalizedValue() const;
    void normalizedValue(float v);

    // Fired with the new value whenever it changes, except by SetValueWithoutNotify.
    Event<float> onValueChanged;
    Event<PointerEventData&> onPointerDown, onPointerUp, onPointerEnter, onPointerExit, onDrag;

    // Whether a press on it is held.
    bool pressed() const { return pressed_; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;

    // Places the fill and the handle for the current value.
    void UpdateVisuals();

    static void Describe(FieldList& fields);

protected:
    void OnEnable() override;

private:
    void Set(float v, bool notify);
    float Clamp(float v) const;
    // The value at a screen point; false when the area is not on screen.
    bool ValueAt(Vector2 screenPoint, float& out) const;
    bool Vertical() const { return direction_ == Direction::BottomToTop || direction_ == Direction::TopToBottom; }
    bool Reversed() const { return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom; }

    Direction direction_ = Direction::LeftToRight;
    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    bool wholeNumbers_ = false;
    float value_ = 0.0f;
    bool pressed_ = false;
};

}  // namespace Plat
