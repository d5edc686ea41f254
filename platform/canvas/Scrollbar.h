#pragma once
// Plat::Scrollbar: a handle that slides along a track; value 0..1 is the
// handle's place (0 left / bottom), size 0..1 its share of the track. A
// scroll view sets both from its content and follows value changes.
// Dragging the handle moves the value with the pointer; a press on the
// track beside the handle pages one handle size toward the pointer. The
// drag handlers also tell companions on the same object (which get the same
// events) when a drag begins and ends. Main thread only.

#include "platform/canvas/EventHandlers.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Plat {

class FieldList;

class Scrollbar : public Behaviour,
                  public IPointerDownHandler,
                  public IInitializePotentialDragHandler,
                  public IBeginDragHandler,
                  public IDragHandler,
                  public IEndDragHandler {
public:
    enum class Direction : std::int32_t { LeftToRight = 0, BottomToTop = 2 };

    Ref<RectTransform> handleRect;
    Direction direction = Direction::BottomToTop;

    float value() const { return value_; }
    // Clamped to 0..1; not a number is ignored.
    void value(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float size() const { return size_; }
    // Clamped to 0..1.
    void size(float v);

    Event<float> onValueChanged;
    bool dragging() const { return dragging_; }

    void OnPointerDown(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

    void UpdateVisuals();

    static void Describe(FieldList& fields);

protected:
    void OnEnable() override { UpdateVisuals(); }

private:
    void Set(float v, bool notify);
    // The pointer along the track as 0..1 of its free length; false off screen.
    bool TrackPoint(Vector2 screenPoint, float& along, float& freeLength) const;
    int Axis() const { return direction == Direction::LeftToRight ? 0 : 1; }

    float value_ = 0.0f;
    float size_ = 0.2f;
    bool dragging_ = false;
    float dragStartValue_ = 0.0f;
    float dragStartAlong_ = 0.0f;
};

}  // namespace Plat
