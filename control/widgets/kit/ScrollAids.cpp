/*
 * Lets widgets inside a scroll list or a slider pass pointer events on to it, so that a drag begun
 * on a button still moves the list. List items share a control that holds them all; when one
 * starts dragging, the widgets of all are frozen, and they are released when none drags any more.
 * Items find their control on demand or are handed it by CreateItemsOnAwake. A separate component
 * returns a list to its start after enabling, and the slider item only forwards.
 */
#include "control/widgets/kit/ScrollAids.h"

#include "control/widgets/kit/UI_Stats_Element.h"
#include "platform/canvas/EventSystem.h"
#include "platform/canvas/ScrollRect.h"
#include "platform/canvas/Slider.h"
#include "platform/core/SceneObject.h"

#include <algorithm>

namespace CaelixControl {

namespace {

// H is deduced from the method pointer, so a call names just the handler method. A null target
// drops the event.
template <class H>
void SendTo(Plat::Component* target, Plat::PointerEventData& e, void (H::*fn)(Plat::PointerEventData&))
{
    if (target) Plat::EventSystem::Execute<H>(&target->sceneObject(), e, fn);
}

}  // namespace

// ---- item ----

UI_Stats_Element* UI_ScrollRect_InteractableItem::statsElement()
{
    if (!_statsElement) {
        UI_Stats_Element* e = GetComponent<UI_Stats_Element>();
        if (!e) e = sceneObject().AddComponent<UI_Stats_Element>();
        _statsElement = e;
    }
    return _statsElement.get();
}

UI_Stats& UI_ScrollRect_InteractableItem::stats() { return statsElement()->stats(); }

// Finds the control above this item, or adds one to the nearest ScrollRect, and enters the item in
// its list.
UI_ScrollRect_InteractableItemControl* UI_ScrollRect_InteractableItem::itemCreator()
{
    if (!_itemCreator && !creatorLooked_) {
        // Set before the search so that a failure is remembered too: an item outside any list does
        // not search again on each event. An item moved to another list keeps its old control
        // until it is given a new one.
        creatorLooked_ = true;
        UI_ScrollRect_InteractableItemControl* c = GetComponentInParent<UI_ScrollRect_InteractableItemControl>(true);
        if (!c) {
            if (Plat::ScrollRect* s = GetComponentInParent<Plat::ScrollRect>(true))
                c = s->sceneObject().AddComponent<UI_ScrollRect_InteractableItemControl>();
        }
        if (c) {
            _itemCreator = c;
            c->AddItem(this);
        }
    }
    return _itemCreator.get();
}

// Sets the link only; the caller enters the item with AddItem. Null is kept as well, since the
// search counts as done.
void UI_ScrollRect_InteractableItem::itemCreator(UI_ScrollRect_InteractableItemControl* control)
{
    _itemCreator = control;
    creatorLooked_ = true;
}

Plat::ScrollRect* UI_ScrollRect_InteractableItem::scrollRect()
{
    UI_ScrollRect_InteractableItemControl* c = itemCreator();
    return c ? c->scrollRect() : nullptr;
}

const std::vector<Plat::Ref<UI_ScrollRect_InteractableItem>>& UI_ScrollRect_InteractableItem::items()
{
    static const std::vector<Plat::Ref<UI_ScrollRect_InteractableItem>> none;
    UI_ScrollRect_InteractableItemControl* c = itemCreator();
    return c ? c->items : none;
}

void UI_ScrollRect_InteractableItem::SetDragging(bool d)
{
    if (d == dragging) return;
    dragging = d;
    const auto& list = items();
    // Its own flag is tested separately because the item may have no list. If A and B are both
    // dragged and A ends, B keeps this true and the widgets stay frozen.
    const bool any = dragging || std::any_of(list.begin(), list.end(), [](const auto& r) { return r && r->dragging; });
    if (any == draggingAny) return;
    // Without a control there is no one else to tell, so the item freezes only itself.
    if (list.empty()) {
        SetDraggingAny(any);
        return;
    }
    // A copy: a handler may add items while the list is walked.
    const auto snapshot = list;
    for (const auto& r : snapshot)
        if (UI_ScrollRect_InteractableItem* item = r.get()) item->SetDraggingAny(any);
}

void UI_ScrollRect_InteractableItem::SetDraggingAny(bool a)
{
    if (a == draggingAny) return;
    draggingAny = a;
    UI_Stats_Element* e = statsElement();
    if (a) {
        // The flag is lowered around the disabling so the widget keeps its present look during the
        // drag, then raised again for ordinary disablings.
        e->clearStatsOnDisable = false;
        e->enabled(false);
        e->clearStatsOnDisable = true;
        // While frozen, the enter and exit handlers below keep this up to date, and the release
        // writes it back. A pointer that left during the drag thus does not leave the widget
        // highlighted.
        _pendingOver = e->stats().over.v();
    } else {
        e->enabled(true);
        // The press that began the drag ended while the widget was frozen
        // and could not hear its release.
        e->stats().down.v(false);
        e->stats().over.v(_pendingOver);
    }
}

void UI_ScrollRect_InteractableItem::OnPointerEnter(Plat::PointerEventData&)
{
    if (draggingAny) _pendingOver = true;
}

void UI_ScrollRect_InteractableItem::OnPointerExit(Plat::PointerEventData&)
{
    if (draggingAny) _pendingOver = false;
}

void UI_ScrollRect_InteractableItem::OnInitializePotentialDrag(Plat::PointerEventData& e)
{
    SendTo(scrollRect(), e, &Plat::IInitializePotentialDragHandler::OnInitializePotentialDrag);
}

void UI_ScrollRect_InteractableItem::OnBeginDrag(Plat::PointerEventData& e)
{
    SendTo(scrollRect(), e, &Plat::IBeginDragHandler::OnBeginDrag);
    SetDragging(true);
}

void UI_ScrollRect_InteractableItem::OnDrag(Plat::PointerEventData& e)
{
    SendTo(scrollRect(), e, &Plat::IDragHandler::OnDrag);
}

void UI_ScrollRect_InteractableItem::OnEndDrag(Plat::PointerEventData& e)
{
    SendTo(scrollRect(), e, &Plat::IEndDragHandler::OnEndDrag);
    SetDragging(false);
}

void UI_ScrollRect_InteractableItem::OnScroll(Plat::PointerEventData& e)
{
    SendTo(scrollRect(), e, &Plat::IScrollHandler::OnScroll);
}

// An item disabled in mid-drag must end the drag here, or the whole list could stay frozen.
void UI_ScrollRect_InteractableItem::OnDisable() { SetDragging(false); }

void UI_ScrollRect_InteractableItem::OnDestroy()
{
    // Reads the field and not itemCreator(), which might search and add a component during
    // destruction.
    if (UI_ScrollRect_InteractableItemControl* c = _itemCreator.get()) c->RemoveItem(this);
}

// ---- control ----

Plat::ScrollRect* UI_ScrollRect_InteractableItemControl::scrollRect()
{
    if (!_scrollRect) _scrollRect = GetComponent<Plat::ScrollRect>();
    return _scrollRect.get();
}

void UI_ScrollRect_InteractableItemControl::Awake() { CreateItemsOnAwake(); }

void UI_ScrollRect_InteractableItemControl::AddItem(UI_ScrollRect_InteractableItem* item)
{
    if (!item) return;
    // An item can arrive both from its own search and from CreateItemsOnAwake; a double entry is
    // refused.
    for (const auto& r : items)
        if (r.get() == item) return;
    items.emplace_back(item);
}

void UI_ScrollRect_InteractableItemControl::RemoveItem(UI_ScrollRect_InteractableItem* item)
{
    // References that have become null are swept out along with the item.
    items.erase(std::remove_if(items.begin(), items.end(), [item](const auto& r) { return !r || r.get() == item; }),
                items.end());
}

namespace {
// Whether the widget's drag belongs to something else than the list: a
// slider, a map or any other drag handler on its object or between it and
// the list.
bool DragsItself(const UI_Stats_Element& widget, const Plat::SceneObject& list)
{
    // The walk stops before the list's own object, whose ScrollRect handles drags and would make
    // every widget count. The forwarding items are passed over, so a second run gives the same
    // answer.
    for (const Plat::SceneObject* o = &widget.sceneObject(); o && o != &list; o = o->parent()) {
        std::vector<Plat::IDragHandler*> handlers;
        o->GetComponents(handlers);
        for (Plat::IDragHandler* h : handlers)
            if (!dynamic_cast<UI_ScrollRect_InteractableItem*>(h)) return true;
    }
    return false;
}
}  // namespace

void UI_ScrollRect_InteractableItemControl::CreateItemsOnAwake()
{
    std::vector<UI_Stats_Element*> widgets;
    GetComponentsInChildren<UI_Stats_Element>(true, widgets);
    for (UI_Stats_Element* w : widgets) {
        // Its own drag (a slider's handle) stays its own.
        if (DragsItself(*w, sceneObject())) continue;
        auto* item = w->GetComponent<UI_ScrollRect_InteractableItem>();
        if (!item) item = w->sceneObject().AddComponent<UI_ScrollRect_InteractableItem>();
        // The control is set before anything asks for it, which spares the item its own search.
        item->itemCreator(this);
        AddItem(item);
    }
}

// ---- scroll to the start ----

void UI_ScrollRect_ScrollToTop::OnEnable() { scrollPending = true; }

void UI_ScrollRect_ScrollToTop::LateUpdate()
{
    // Waiting for LateUpdate lets this frame's Update calls fill the list first. The flag is
    // cleared even without a ScrollRect, so there is no retry until the next enabling.
    if (!scrollPending) return;
    scrollPending = false;
    Plat::ScrollRect* s = GetComponent<Plat::ScrollRect>();
    if (!s) return;
    // The start of a list: its top (1) vertically, its left end (0)
    // horizontally.
    const Plat::Vector2 p = s->normalizedPosition();
    // Only axes that scroll are reset; the other gets its present value back. A vertical list at
    // (0.3, 0.4) goes to (0.3, 1).
    if (s->horizontal && s->vertical) {
        s->normalizedPosition({0.0f, 1.0f});
    } else if (s->horizontal) {
        s->normalizedPosition({0.0f, p.y});
    } else if (s->vertical) {
        s->normalizedPosition({p.x, 1.0f});
    }
}

// ---- slider item ----

UI_Stats_Element* UI_Slider_InteractableItem::statsElement()
{
    // Unlike the list item, this one adds no element when there is none. The miss is remembered,
    // and stats() then returns null, which callers must expect.
    if (!_statsElement && !elementLooked_) {
        elementLooked_ = true;
        _statsElement = GetComponent<UI_Stats_Element>();
    }
    return _statsElement.get();
}

void UI_Slider_InteractableItem::statsElement(UI_Stats_Element* e)
{
    _statsElement = e;
    elementLooked_ = true;
}

UI_Stats* UI_Slider_InteractableItem::stats()
{
    UI_Stats_Element* e = statsElement();
    return e ? &e->stats() : nullptr;
}

Plat::Slider* UI_Slider_InteractableItem::slider()
{
    // A failed search is not remembered here, so a slider that appears above later is still found.
    // Setting null likewise leads to a new search.
    if (!_slider) _slider = GetComponentInParent<Plat::Slider>(true);
    return _slider.get();
}

void UI_Slider_InteractableItem::slider(Plat::Slider* s) { _slider = s; }

// This and the handlers below hand their event on unchanged, so pressing or dragging a child acts
// on the slider itself.
void UI_Slider_InteractableItem::OnInitializePotentialDrag(Plat::PointerEventData& e)
{
    SendTo(slider(), e, &Plat::IInitializePotentialDragHandler::OnInitializePotentialDrag);
}

void UI_Slider_InteractableItem::OnBeginDrag(Plat::PointerEventData& e)
{
    SendTo(slider(), e, &Plat::IBeginDragHandler::OnBeginDrag);
}

void UI_Slider_InteractableItem::OnEndDrag(Plat::PointerEventData& e)
{
    SendTo(slider(), e, &Plat::IEndDragHandler::OnEndDrag);
}

void UI_Slider_InteractableItem::OnDrag(Plat::PointerEventData& e) { SendTo(slider(), e, &Plat::IDragHandler::OnDrag); }

void UI_Slider_InteractableItem::OnPointerDown(Plat::PointerEventData& e)
{
    SendTo(slider(), e, &Plat::IPointerDownHandler::OnPointerDown);
}

void UI_Slider_InteractableItem::OnPointerUp(Plat::PointerEventData& e)
{
    SendTo(slider(), e, &Plat::IPointerUpHandler::OnPointerUp);
}

void UI_Slider_InteractableItem::OnPointerEnter(Plat::PointerEventData& e)
{
    SendTo(slider(), e, &Plat::IPointerEnterHandler::OnPointerEnter);
}

void UI_Slider_InteractableItem::OnPointerExit(Plat::PointerEventData& e)
{
    SendTo(slider(), e, &Plat::IPointerExitHandler::OnPointerExit);
}

}  // namespace CaelixControl
