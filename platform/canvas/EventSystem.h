#pragma once
// Plat::EventSystem: turns the pointer (the mouse's left button and every
// finger) into events on the canvases' objects. One component in the scene
// (on any object) runs it in its Update, reading Plat::Input.
//
// Each frame, for each pointer, in the order its reports came (the mouse:
// every press, release and wheel turn of the frame where it happened, the
// moves between them as one step, Input::events()): ray cast all active screen canvases at its
// position (Canvas::RaycastAll: top-most first); the first hit's object is
// the current object. Then, in this order:
//   enter / exit  objects the pointer left get OnPointerExit (from the old
//                 object up to, not including, the first parent shared with
//                 the new one), then the new ones OnPointerEnter (from the
//                 new object up to the same parent). A finger leaves
//                 everything when it lifts.
//   press         OnPointerDown to the first object from the hit object up
//                 that handles it; the press object is that one, else the
//                 first click handler up from the hit. The drag object is
//                 the first drag handler up from the hit, which gets
//                 OnInitializePotentialDrag.
//   drag          once a held pointer has moved DragThresholdPixels()
//                 from the press (at once without the threshold):
//                 OnBeginDrag to the drag object; when the press object is
//                 another object it gets OnPointerUp and no click follows.
//                 Then OnDrag in every frame the pointer moves.
//   release       OnPointerUp to the press object; then OnPointerClick to
//                 it when it is also the first click handler up from the
//                 object under the pointer now (the release comes before
//                 the click it completes); then OnEndDrag to the drag
//                 object when a drag began.
//   scroll        OnScroll to the first scroll handler up from the hit.
//   select        a press (before its down handlers) makes the first select
//                 handler up from the hit the selected object, or clears
//                 the selection when there is none; the old one gets
//                 OnDeselect, the new one OnSelect.
// The selected object (the one the keyboard types into) is one for the
// whole process; an object that is destroyed or deactivated reads as no
// selection.
// A handler that cannot use a drag (a button in a scroll view, on a
// slider) hands it to the drag handler above it with PassDragToParent.
//
// IsPointerOverObject answers, for the default pointer (the mouse) or a
// finger id, whether a ray cast at its current position hits the canvas;
// it needs no EventSystem component and casts at most once per frame per
// pointer and position. Main thread only.

#include "platform/canvas/Canvas.h"
#include "platform/canvas/EventHandlers.h"
#include "platform/canvas/PointerEventData.h"

#include <cstdint>
#include <vector>

namespace Plat {

class Component;
class FieldList;

class EventSystem : public Behaviour {
public:
    static constexpr float kMultiClickSeconds = 0.3f;

    // Distance a held pointer moves before a drag begins, in pixels of a
    // 96 dpi screen: DragThresholdPixels() scales it by the screen's
    // density, so a drag needs the same finger or mouse travel everywhere.
    int pixelDragThreshold = 10;
    float DragThresholdPixels() const;

    // The last enabled event system, or null.
    static EventSystem* current() { return current_; }

    // Whether the pointer (kMousePointerId: the mouse) is over a ray-cast
    // target of a canvas; a finger id that is not touching answers false.
    static bool IsPointerOverObject(int pointerId = PointerEventData::kMousePointerId);
    // All hits at a screen point, top-most first.
    static void RaycastAll(Vector2 screenPoint, std::vector<CanvasHit>& hits);

    // The selected object, or null.
    static SceneObject* selected();
    // Selects an object (null: none): OnDeselect to the old one's handlers,
    // then OnSelect to the new one's; nothing when it is already selected.
    static void SetSelected(SceneObject* object);

    // Hands the drag of `data` from `from` to the first drag handler above
    // from's object: it becomes the drag object, gets
    // OnInitializePotentialDrag and, when the drag has begun, OnBeginDrag.
    // False when there is none (the drag then goes nowhere).
    static bool PassDragToParent(PointerEventData& data, const Component& from);

    // Processes one pointer's frame (Update does this from Plat::Input; tests
    // drive it directly): where it is, whether it went down or up in this
    // frame, whether it is held, and the wheel.
    void ProcessPointer(int pointerId, Vector2 position, bool pressed, bool released, bool held,
                        Vector2 scroll = {0.0f, 0.0f});
    // The state of a pointer, or null when it has none.
    const PointerEventData* PointerData(int pointerId) const;

    // The first object from `start` up that has an active, enabled H, or null.
    template <class H>
    static SceneObject* GetEventHandler(SceneObject* start)
    {
        for (SceneObject* o = start; o; o = o->parent())
            if (Has<H>(*o)) return o;
        return nullptr;
    }
    // Calls `fn` on every active, enabled H of the object; false when none.
    template <class H>
    static bool Execute(SceneObject* object, PointerEventData& data, void (H::*fn)(PointerEventData&))
    {
        if (!object) return false;
        bool any = false;
        for (std::size_t i = 0; i < object->componentCount(); ++i) {
            Component* c = object->GetComponentAt(i);
            if (!c || !c->isActiveAndEnabled()) continue;
            if (H* h = dynamic_cast<H*>(c)) {
                (h->*fn)(data);
                any = true;
                // A handler may have destroyed or deactivated the object.
                if (!object->activeInHierarchy()) break;
            }
        }
        return any;
    }
    // Execute on GetEventHandler<H>(start); returns the object that took it.
    template <class H>
    static SceneObject* ExecuteHierarchy(SceneObject* start, PointerEventData& data, void (H::*fn)(PointerEventData&))
    {
        SceneObject* target = GetEventHandler<H>(start);
        if (target) Execute<H>(target, data, fn);
        return target;
    }

    static void Describe(FieldList& fields);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    template <class H>
    static bool Has(const SceneObject& o)
    {
        for (std::size_t i = 0; i < o.componentCount(); ++i) {
            Component* c = o.GetComponentAt(i);
            if (c && c->isActiveAndEnabled() && dynamic_cast<H*>(c)) return true;
        }
        return false;
    }
    PointerEventData& Data(int pointerId);
    void EnterExit(PointerEventData& data, SceneObject* now);
    void Release(PointerEventData& data);
    void ProcessMouseEvents();

    std::vector<PointerEventData> pointers_;
    std::vector<CanvasHit> hits_;
    static inline EventSystem* current_ = nullptr;
    static Ref<SceneObject>& Selected();
};

}  // namespace Plat
