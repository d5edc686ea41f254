#pragma once
// Plat::ScrollRect: a scroll view. Its `content` rectangle moves inside the
// viewport (the content's parent rectangle, which the content must be a
// direct child of; a RectMask on it cuts what lies outside) by dragging,
// by the wheel and from code, horizontally and / or vertically.
//
// Bounds: along each axis the content may move while it still covers the
// viewport; content smaller than the viewport rests at its pivot's share of
// the free space. Movement types: Unrestricted (no bounds), Elastic (a drag
// beyond a bound moves ever less, and the content springs back over
// `elasticity` seconds when let go), Clamped (never beyond).
//
// normalizedPosition: per axis 0..1, 0 showing the content's left / bottom
// edge, 1 its right / top edge (0 for content no larger than the view).
// A drag moves the content by exactly the pointer's movement since the
// press (canvas units); with inertia a released drag glides on, slowed by
// decelerationRate (the share of the speed left after a second). The
// scrollbars (optional) show the position and size and move the content
// when dragged. onValueChanged fires with the normalised position when the
// content moved. Buttons inside hand their drags and wheel events here
// (EventSystem::PassDragToParent, or calling the handlers directly).
// A still view costs a bounds check per frame. Main thread only.

#include "platform/canvas/EventHandlers.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Scrollbar.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Plat {

class FieldList;

class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType : std::int32_t { Unrestricted = 0, Elastic = 1, Clamped = 2 };

    Ref<RectTransform> content;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    // Seconds the elastic return takes (about).
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    // Canvas units per wheel step.
    float scrollSensitivity = 30.0f;
    Ref<Scrollbar> horizontalScrollbar;
    Ref<Scrollbar> verticalScrollbar;

    Event<Vector2> onValueChanged;

    // The viewport: the content's parent rectangle (null without content).
    RectTransform* viewport() const;
    Vector2 normalizedPosition() const;
    void normalizedPosition(Vector2 v);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void horizontalNormalizedPosition(float v);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void verticalNormalizedPosition(float v);
    Vector2 velocity() const { return velocity_; }
    void velocity(Vector2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {0.0f, 0.0f}; }
    bool dragging() const { return dragging_; }

    // Content and view rectangles in the viewport's local space, computed
    // from the content's current values (not only the last layout).
    CanvasRect ContentBounds() const;
    CanvasRect ViewBounds() const;
    // Sets the content's anchored position (within the bounds for Clamped)
    // and brings scrollbars and listeners up to date.
    void SetContentAnchoredPosition(Vector2 position);
    // Moves the content by `delta` without it counting as movement: a drag
    // under way carries on from the moved place (recycled lists that loop
    // shift their content by a whole cycle this way).
    void ShiftContent(Vector2 delta);

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;

    static void Describe(FieldList& fields);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    // What must be added to the content's position to bring it within the
    // bounds, were it at `position`.
    Vector2 OffsetFor(Vector2 position) const;
    void Apply(Vector2 position);
    void UpdateScrollbars();
    void BindScrollbars();
    void UnbindScrollbars();
    void OnHorizontalBar(float v);
    void OnVerticalBar(float v);

    bool dragging_ = false;
    Vector2 pointerStartLocal_;
    Vector2 contentStart_;
    Vector2 velocity_;
    Vector2 previousPosition_;
    Vector2 springVelocity_;
    Scrollbar* boundH_ = nullptr;
    Scrollbar* boundV_ = nullptr;
    Vector2 lastNotified_{-1.0f, -1.0f};
    // Content and view sizes the scrollbars were last sized for.
    Vector2 barContentSize_{-1.0f, -1.0f};
    Vector2 barViewSize_{-1.0f, -1.0f};
    bool settingBars_ = false;
};

}  // namespace Plat
