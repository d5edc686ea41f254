/*
 * Turns mouse and finger input into handler calls on scene objects. Update sends each mouse step
 * and each finger through ProcessPointer, which ray casts, then runs press, drag, release, enter
 * and exit, and scroll against a PointerEventData kept per pointer id. That record carries the
 * press, drag and hover state from one step to the next, so handlers that change it steer the
 * steps that follow. The selection lives apart from it in one static reference, and
 * IsPointerOverObject works from Input with a small cache of its own.
 */
#include "platform/canvas/EventSystem.h"

#include "platform/canvas/Graphic.h"
#include "platform/core/FieldList.h"
#include "platform/core/Time.h"
#include "platform/gfx/Screen.h"
#include "platform/input/Input.h"

#include <algorithm>

namespace Plat {

namespace {

// One remembered answer with everything it depended on. The frame starts at -1 so that an unused
// slot does not match a frame count from 0 up.
struct OverCache {
    std::int64_t frame = -1;
    int pointerId = 0;
    Vector2 position;
    std::uint64_t change = 0;
    bool over = false;
};

// A buffer kept between calls to save an allocation per query. The caller does not clear it, so it
// relies on Canvas::RaycastAll replacing the old contents.
std::vector<CanvasHit>& Scratch()
{
    static std::vector<CanvasHit> hits;
    return hits;
}

bool Contains(const std::vector<Ref<SceneObject>>& list, const SceneObject* o)
{
    for (const Ref<SceneObject>& r : list)
        if (r.get() == o) return true;
    return false;
}

}  // namespace

bool EventSystem::IsPointerOverObject(int pointerId)
{
    Vector2 at;
    if (pointerId == PointerEventData::kMousePointerId) {
        if (!Input::mousePresent()) return false;
        at = Input::mousePosition();
    } else {
        bool found = false;
        for (const Touch& t : Input::touches()) {
            if (t.fingerId != pointerId) continue;
            at = t.position;
            found = true;
            break;
        }
        if (!found) return false;
    }
    // Two slots: the mouse and the last finger asked about.
    static OverCache cache[2];
    // All fingers share slot 1, so asking about another finger replaces the previous finger's
    // answer. The change count is part of the key because a canvas element may change within a
    // frame while the pointer stays still.
    OverCache& c = cache[pointerId == PointerEventData::kMousePointerId ? 0 : 1];
    const std::int64_t frame = Time::frameCount();
    if (c.frame == frame && c.pointerId == pointerId && c.position.x == at.x && c.position.y == at.y &&
        c.change == CanvasElement::changeCount())
        return c.over;
    std::vector<CanvasHit>& hits = Scratch();
    Canvas::RaycastAll(at, hits);
    c = {frame, pointerId, at, CanvasElement::changeCount(), !hits.empty()};
    return c.over;
}

void EventSystem::RaycastAll(Vector2 screenPoint, std::vector<CanvasHit>& hits)
{
    Canvas::RaycastAll(screenPoint, hits);
}

// Meant to be called from a drag handler too: the search starts at the parent, so it does not find
// the caller's own object again.
bool EventSystem::PassDragToParent(PointerEventData& data, const Component& from)
{
    SceneObject* target = GetEventHandler<IDragHandler>(from.sceneObject().parent());
    // Stored even when null, which ends the drag for this pointer: ProcessPointer sends no drag
    // events without a drag object.
    data.pointerDrag = target;
    if (!target) return false;
    Execute<IInitializePotentialDragHandler>(target, data, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
    // ProcessPointer sends OnBeginDrag once, at the moment dragging turns true. A target that
    // takes over after that has to get it here; one that takes over earlier gets it from
    // ProcessPointer.
    if (data.dragging) Execute<IBeginDragHandler>(target, data, &IBeginDragHandler::OnBeginDrag);
    return true;
}

Ref<SceneObject>& EventSystem::Selected()
{
    static Ref<SceneObject> selected;
    return selected;
}

SceneObject* EventSystem::selected()
{
    SceneObject* o = Selected().get();
    // Filters on reading and leaves the stored reference alone, so a deactivated object that comes
    // back reads as selected again unless something else was selected meanwhile.
    return o && o->activeInHierarchy() && !o->destroyRequested() ? o : nullptr;
}

void EventSystem::SetSelected(SceneObject* object)
{
    SceneObject* old = Selected().get();
    // Compares the stored reference, not selected(), so a deactivated object can still be replaced
    // and told about it.
    if (old == object) return;
    // Stored before the deselect handlers run, so that they already see the new selection and a
    // nested SetSelected from one of them is not overwritten.
    Selected() = object;
    if (old && !old->destroyRequested()) {
        // Disabled components are told as well, unlike in the select loop below: a component that
        // was switched off while selected still has to end its state.
        for (std::size_t i = 0; i < old->componentCount(); ++i)
            if (auto* h = dynamic_cast<IDeselectHandler*>(old->GetComponentAt(i))) h->OnDeselect();
    }
    // A deselect handler may have chosen another object.
    if (Selected().get() != object || !object) return;
    for (std::size_t i = 0; i < object->componentCount(); ++i) {
        Component* c = object->GetComponentAt(i);
        if (!c || !c->isActiveAndEnabled()) continue;
        if (auto* h = dynamic_cast<ISelectHandler*>(c)) h->OnSelect();
    }
}

// Finds or creates the record of a pointer. The reference points into the vector, so it holds just
// until a record is added or erased.
PointerEventData& EventSystem::Data(int pointerId)
{
    for (PointerEventData& d : pointers_)
        if (d.pointerId == pointerId) return d;
    pointers_.emplace_back();
    pointers_.back().pointerId = pointerId;
    return pointers_.back();
}

const PointerEventData* EventSystem::PointerData(int pointerId) const
{
    for (const PointerEventData& d : pointers_)
        if (d.pointerId == pointerId) return &d;
    return nullptr;
}

// Sends the exits and enters between the object entered before and the one under the pointer now.
// With A the parent of B, and B the parent of C and D, moving from C to D finds B as common: C
// gets the exit, D the enter, and A and B hear nothing.
void EventSystem::EnterExit(PointerEventData& data, SceneObject* now)
{
    SceneObject* old = data.pointerEnter.get();
    // Nothing under the pointer before and now still goes on while hovered has entries: the
    // entered object may be gone while its parents wait for their exit.
    if (old == now && (now || data.hovered.empty())) return;
    if (!now || !old) {
        // Leave everything still hovered, innermost first.
        for (std::size_t i = data.hovered.size(); i-- > 0;)
            Execute<IPointerExitHandler>(data.hovered[i].get(), data, &IPointerExitHandler::OnPointerExit);
        data.hovered.clear();
        data.pointerEnter = nullptr;
        if (!now) return;
        old = nullptr;
    }
    // The first parent of the old object that is also above the new one.
    SceneObject* common = nullptr;
    for (SceneObject* o = old; o && !common; o = o->parent())
        if (now->IsChildOf(*o)) common = o;
    for (SceneObject* o = old; o && o != common; o = o->parent()) {
        Execute<IPointerExitHandler>(o, data, &IPointerExitHandler::OnPointerExit);
        // Drops references that have become empty along with the object just left.
        data.hovered.erase(std::remove_if(data.hovered.begin(), data.hovered.end(),
                                          [o](const Ref<SceneObject>& r) { return !r || r.get() == o; }),
                           data.hovered.end());
    }
    // Set between the two loops, so exit handlers still read the old object here and enter
    // handlers the new one.
    data.pointerEnter = now;
    for (SceneObject* o = now; o && o != common; o = o->parent()) {
        Execute<IPointerEnterHandler>(o, data, &IPointerEnterHandler::OnPointerEnter);
        if (!Contains(data.hovered, o)) data.hovered.emplace_back(o);
    }
}

void EventSystem::Release(PointerEventData& data)
{
    SceneObject* current = data.currentObject.get();
    SceneObject* press = data.pointerPress.get();
    if (press) Execute<IPointerUpHandler>(press, data, &IPointerUpHandler::OnPointerUp);
    SceneObject* clickHandler = GetEventHandler<IPointerClickHandler>(current);
    // Read again because the up handler may have destroyed the press object or changed the record.
    press = data.pointerPress.get();
    if (press && press == clickHandler && data.eligibleForClick)
        Execute<IPointerClickHandler>(press, data, &IPointerClickHandler::OnPointerClick);
    if (SceneObject* drag = data.pointerDrag.get(); drag && data.dragging)
        Execute<IEndDragHandler>(drag, data, &IEndDragHandler::OnEndDrag);
    // Cleared after the last handler, so that OnEndDrag still sees the drag. lastPress, clickTime
    // and clickCount stay, as the next press needs them to count a multiple click.
    data.eligibleForClick = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
    data.pointerDrag = nullptr;
    data.dragging = false;
}

void EventSystem::ProcessPointer(int pointerId, Vector2 position, bool pressed, bool released, bool held,
                                 Vector2 scroll)
{
    PointerEventData& data = Data(pointerId);
    const bool isTouch = pointerId != PointerEventData::kMousePointerId;
    // A press has no movement: a new finger's record has no earlier position, and the difference
    // would be a jump.
    data.delta = pressed ? Vector2::zero : Vector2{position.x - data.position.x, position.y - data.position.y};
    data.position = position;
    data.scrollDelta = scroll;
    data.used = false;
    Canvas::RaycastAll(position, hits_);
    data.currentObject = hits_.empty() ? nullptr : hits_.front().object;
    data.currentGraphic = hits_.empty() ? nullptr : hits_.front().graphic;
    SceneObject* current = data.currentObject.get();

    if (pressed) {
        // Enter comes before the down handlers, since a finger that just landed has not hovered
        // over anything yet.
        EnterExit(data, current);
        data.eligibleForClick = true;
        data.dragging = false;
        // Reset before the handlers below run, so that one of them can turn the threshold off for
        // this press.
        data.useDragThreshold = true;
        data.pressPosition = position;
        SetSelected(GetEventHandler<ISelectHandler>(current));
        SceneObject* press = ExecuteHierarchy<IPointerDownHandler>(current, data, &IPointerDownHandler::OnPointerDown);
        if (!press) press = GetEventHandler<IPointerClickHandler>(current);
        const float now = Time::unscaledTime();
        // The time is measured from the previous press, not the first. Presses on one object at
        // 10.0, 10.2 and 10.4 seconds count 1, 2, 3; another at 10.8 is past the 0.3 seconds and
        // counts 1 again.
        if (press && press == data.lastPress.get() && now - data.clickTime < kMultiClickSeconds) {
            ++data.clickCount;
        } else {
            data.clickCount = 1;
        }
        data.clickTime = now;
        data.lastPress = press;
        data.pointerPress = press;
        data.rawPointerPress = current;
        data.pointerDrag = GetEventHandler<IDragHandler>(current);
        if (SceneObject* drag = data.pointerDrag.get())
            Execute<IInitializePotentialDragHandler>(drag, data,
                                                     &IInitializePotentialDragHandler::OnInitializePotentialDrag);
    }

    if (held && !pressed && data.pointerDrag) {
        if (!data.dragging) {
            const float dx = position.x - data.pressPosition.x, dy = position.y - data.pressPosition.y;
            const float t = DragThresholdPixels();
            // Compares squares to avoid a root. With a threshold of 10 pixels, a move of 6 across
            // and 8 down gives 36 + 64 = 100 and begins the drag.
            if (!data.useDragThreshold || dx * dx + dy * dy >= t * t) {
                // Set before OnBeginDrag, because PassDragToParent called from that handler reads
                // it to decide whether the next object needs OnBeginDrag too.
                data.dragging = true;
                Execute<IBeginDragHandler>(data.pointerDrag.get(), data, &IBeginDragHandler::OnBeginDrag);
                // The drag object is read again, as OnBeginDrag may have handed the drag on. When
                // press and drag object are the same, the press stays and a release over it can
                // still click.
                if (SceneObject* press = data.pointerPress.get(); press && press != data.pointerDrag.get()) {
                    Execute<IPointerUpHandler>(press, data, &IPointerUpHandler::OnPointerUp);
                    data.eligibleForClick = false;
                    data.pointerPress = nullptr;
                    data.rawPointerPress = nullptr;
                }
            }
        }
        if (data.dragging && (data.delta.x != 0.0f || data.delta.y != 0.0f))
            if (SceneObject* drag = data.pointerDrag.get()) Execute<IDragHandler>(drag, data, &IDragHandler::OnDrag);
    }

    if (released) {
        Release(data);
        if (isTouch) {
            EnterExit(data, nullptr);
        } else {
            // The mouse goes on hovering after a release, while a lifted finger has no position
            // left to hover at.
            EnterExit(data, current);
        }
    } else if (!isTouch || held || pressed) {
        // After a press this normally returns at once, because the press branch has already
        // entered the object.
        EnterExit(data, current);
    }

    if (scroll.x != 0.0f || scroll.y != 0.0f)
        ExecuteHierarchy<IScrollHandler>(current, data, &IScrollHandler::OnScroll);
}

void EventSystem::Update()
{
    if (Input::mousePresent()) ProcessMouseEvents();
    for (const Touch& t : Input::touches()) {
        // A finger that just began counts as pressed and held, one that ended or was cancelled as
        // released and not held.
        const bool began = t.phase == TouchPhase::Began;
        const bool ended = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        ProcessPointer(t.fingerId, t.position, began, ended, !ended);
    }
    // Fingers that are gone keep no state.
    pointers_.erase(std::remove_if(pointers_.begin(), pointers_.end(),
                                   [](const PointerEventData& d) {
                                       // The mouse record outlives its buttons, which keeps its
                                       // hover and click count. A finger's click count goes with
                                       // its record.
                                       if (d.pointerId == PointerEventData::kMousePointerId) return false;
                                       for (const Touch& t : Input::touches())
                                           if (t.fingerId == d.pointerId) return false;
                                       return true;
                                   }),
                    pointers_.end());
}

void EventSystem::ProcessMouseEvents()
{
    constexpr int id = PointerEventData::kMousePointerId;
    // Each press, release and wheel turn of the frame where and when it
    // happened; the moves between them as one step to where they ended.
    bool stepped = false;
    bool movePending = false;
    Vector2 moveTo;
    bool moveHeld = false;
    // Delivers the moves gathered so far as one step. Move, move, press, move, release becomes
    // four steps: the second move's position, the press, the third move, the release. Flushing
    // before a press or wheel turn keeps that order.
    const auto flushMove = [&] {
        if (!movePending) return;
        movePending = false;
        stepped = true;
        ProcessPointer(id, moveTo, false, false, moveHeld);
    };
    for (const InputEvent& e : Input::events()) {
        // A handler may have switched the event system off (a scene change):
        // the rest of the frame's events go nowhere.
        if (!isActiveAndEnabled()) return;
        switch (e.kind) {
        case InputEvent::Kind::MouseMove:
            movePending = true;
            moveTo = e.position;
            moveHeld = e.ButtonHeld(0);
            break;
        case InputEvent::Kind::MouseButton:
            // Other buttons make no step and leave a pending move waiting.
            if (e.button != 0) break;
            flushMove();
            stepped = true;
            ProcessPointer(id, e.position, e.pressed, !e.pressed, e.pressed);
            break;
        case InputEvent::Kind::Wheel:
            flushMove();
            stepped = true;
            ProcessPointer(id, e.position, false, false, e.ButtonHeld(0), e.wheel);
            break;
        default: break;
        }
    }
    // Has to run before stepped is tested, since it sets it; a frame with nothing but moves would
    // otherwise be processed twice.
    flushMove();
    // A still pointer: enter and exit follow what moved under it.
    if (!stepped) ProcessPointer(id, Input::mousePosition(), false, false, Input::GetMouseButton(0));
}

float EventSystem::DragThresholdPixels() const
{
    // With a threshold of 10, a screen of twice the reference density gives 20 pixels.
    return static_cast<float>(pixelDragThreshold) * Screen::EffectiveDpi() / Screen::kReferenceDpi;
}

void EventSystem::OnEnable() { current_ = this; }

void EventSystem::OnDisable()
{
    // Another system may have been enabled since; disabling this one must not clear that one.
    if (current_ == this) current_ = nullptr;
}

void EventSystem::Describe(FieldList& f) { f.Add("pixelDragThreshold", &EventSystem::pixelDragThreshold); }

}  // namespace Plat
