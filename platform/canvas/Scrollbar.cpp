/*
 * Turns a value and a size, both 0..1, into the handle's anchors, and pointer positions back into
 * values. Presses and drags pass through TrackPoint to get a fraction of the track, then through
 * Set, which clamps, moves the handle and notifies. A drag is measured from the value and pointer
 * place stored when it began.
 */
#include "platform/canvas/Scrollbar.h"

#include "platform/core/FieldList.h"
#include "platform/core/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace Plat {

void Scrollbar::Set(float v, bool notify)
{
    if (std::isnan(v)) return;
    v = std::clamp(v, 0.0f, 1.0f);
    // An unchanged value ends here, so a listener that sets the same value again starts no further
    // round of events.
    if (v == value_) return;
    value_ = v;
    UpdateVisuals();
    if (notify) onValueChanged(value_);
}

void Scrollbar::size(float v)
{
    if (std::isnan(v)) return;
    v = std::clamp(v, 0.0f, 1.0f);
    if (v == size_) return;
    size_ = v;
    UpdateVisuals();
}

void Scrollbar::UpdateVisuals()
{
    RectTransform* handle = handleRect.get();
    if (!handle) return;
    const int axis = Axis();
    // The handle slides over what its size leaves free: value 0.5 with size 0.2 gives anchors 0.4
    // and 0.6.
    const float start = value_ * (1.0f - size_);
    Vector2 lo{0.0f, 0.0f}, hi{1.0f, 1.0f};
    (axis ? lo.y : lo.x) = start;
    (axis ? hi.y : hi.x) = start + size_;
    handle->anchorMin(lo);
    handle->anchorMax(hi);
}

bool Scrollbar::TrackPoint(Vector2 screenPoint, float& along, float& freeLength) const
{
    const RectTransform* track = nullptr;
    if (const RectTransform* handle = handleRect.get())
        if (SceneObject* p = handle->sceneObject().parent()) track = p->GetComponent<RectTransform>();
    if (!track) track = GetComponent<RectTransform>();
    Vector2 local;
    if (!track || !track->ScreenPointToLocal(screenPoint, local)) return false;
    const CanvasRect& r = track->rect();
    const float length = Axis() ? r.height : r.width;
    if (!(length > 0.0f)) return false;
    // A fraction of the whole track, not clamped: a pointer beyond the ends gives less than 0 or
    // more than 1.
    along = ((Axis() ? local.y - r.y : local.x - r.x)) / length;
    freeLength = 1.0f - size_;
    return true;
}

void Scrollbar::OnPointerDown(PointerEventData& e)
{
    float along, free;
    if (!TrackPoint(e.position, along, free)) return;
    const float start = value_ * free;
    if (along >= start && along <= start + size_) return;  // on the handle: a drag may follow
    if (!(free > 0.0f)) return;
    // Size 0.2 leaves 0.8 free, so a step of 0.25 in value shifts the handle by 0.2 of the track.
    const float page = size_ / free;
    value(value_ + (along < start ? -page : page));
}

void Scrollbar::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

void Scrollbar::OnBeginDrag(PointerEventData& e)
{
    dragging_ = true;
    dragStartValue_ = value_;
    float free;
    if (!TrackPoint(e.pressPosition, dragStartAlong_, free)) dragStartAlong_ = 0.0f;
}

void Scrollbar::OnDrag(PointerEventData& e)
{
    if (!dragging_) return;
    float along, free;
    if (!TrackPoint(e.position, along, free) || !(free > 0.0f)) return;
    // Counted from the drag's start, not the last event, so a pointer that overshoots an end and
    // returns finds the handle at the same place under it.
    value(dragStartValue_ + (along - dragStartAlong_) / free);
}

void Scrollbar::OnEndDrag(PointerEventData&) { dragging_ = false; }

void Scrollbar::Describe(FieldList& f)
{
    f.Add("handleRect", &Scrollbar::handleRect);
    f.Enum("direction", &Scrollbar::direction,
           {{"LeftToRight", Scrollbar::Direction::LeftToRight}, {"BottomToTop", Scrollbar::Direction::BottomToTop}});
    f.Add("value", &Scrollbar::value_);
    f.Add("size", &Scrollbar::size_);
}

}  // namespace Plat
