/*
 * Keeps a value within a range and maps it both ways: normalizedValue turns it into a fraction
 * that UpdateVisuals writes to the anchors of the fill and handle, and ValueAt turns a pointer
 * position back into a value. Changes from code, the pointer or a new range all meet in Set, which
 * clamps, redraws and then notifies. Reversed directions are mirrored only at the screen side, so
 * the stored value does not depend on direction.
 */
#include "platform/canvas/Slider.h"

#include "platform/canvas/CanvasGroup.h"
#include "platform/core/FieldList.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace Plat {

void Slider::direction(Direction d)
{
    direction_ = d;
    UpdateVisuals();
}

void Slider::minValue(float v)
{
    if (!std::isfinite(v)) return;
    minValue_ = v;
    // The old value may lie outside the new range; Set clamps it and notifies if that changes it.
    // UpdateVisuals must still follow, since Set returns early on an unchanged value whose share
    // has moved: with maximum 10, value 5 drops from 0.5 to 0 when the minimum rises from 0 to 5.
    Set(value_, true);
    UpdateVisuals();
}

void Slider::maxValue(float v)
{
    if (!std::isfinite(v)) return;
    maxValue_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::wholeNumbers(bool v)
{
    wholeNumbers_ = v;
    Set(value_, true);
    UpdateVisuals();
}

float Slider::Clamp(float v) const
{
    // The bounds may be given in either order, while std::clamp needs the lower one first.
    const float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers_) v = std::round(v);
    return v;
}

void Slider::Set(float v, bool notify)
{
    if (std::isnan(v)) {
        Log::Error("[Slider] Value is not a number; kept {}", value_);
        return;
    }
    v = Clamp(v);
    if (v == value_) return;
    value_ = v;
    UpdateVisuals();
    if (notify) onValueChanged(value_);
}

float Slider::normalizedValue() const
{
    // The sign is kept so that a descending range works: from 10 to 0, value 2.5 gives -7.5 / -10
    // = 0.75.
    const float range = maxValue_ - minValue_;
    if (!(std::fabs(range) > 0.0f)) return 0.0f;
    return std::clamp((value_ - minValue_) / range, 0.0f, 1.0f);
}

void Slider::normalizedValue(float v)
{
    if (std::isnan(v)) return;
    value(minValue_ + std::clamp(v, 0.0f, 1.0f) * (maxValue_ - minValue_));
}

void Slider::UpdateVisuals()
{
    const float n = normalizedValue();
    const int axis = Vertical() ? 1 : 0;
    if (RectTransform* fill = fillRect.get()) {
        Vector2 lo{0.0f, 0.0f}, hi{1.0f, 1.0f};
        // A reversed fill keeps its far edge and moves its near one: fraction 0.3 covers 0.7 to 1.
        if (Reversed())
            (axis ? lo.y : lo.x) = 1.0f - n;
        else
            (axis ? hi.y : hi.x) = n;
        fill->anchorMin(lo);
        fill->anchorMax(hi);
    }
    if (RectTransform* handle = handleRect.get()) {
        const float at = Reversed() ? 1.0f - n : n;
        // Along the axis both anchors meet at one point, so the handle's length there does not
        // come from the anchors; across it they span the whole parent.
        Vector2 lo{0.0f, 0.0f}, hi{1.0f, 1.0f};
        (axis ? lo.y : lo.x) = at;
        (axis ? hi.y : hi.x) = at;
        handle->anchorMin(lo);
        handle->anchorMax(hi);
    }
}

bool Slider::ValueAt(Vector2 screenPoint, float& out) const
{
    const RectTransform* area = nullptr;
    // The handle's parent is tried before the fill's; a part without a parent rectangle is passed
    // over.
    for (const RectTransform* part : {handleRect.get(), fillRect.get()}) {
        if (!part) continue;
        if (SceneObject* p = part->sceneObject().parent())
            if ((area = p->GetComponent<RectTransform>())) break;
    }
    if (!area) area = GetComponent<RectTransform>();
    Vector2 local;
    if (!area || !area->ScreenPointToLocal(screenPoint, local)) return false;
    const CanvasRect& r = area->rect();
    float t = Vertical() ? (r.height > 0.0f ? (local.y - r.y) / r.height : 0.0f)
                         : (r.width > 0.0f ? (local.x - r.x) / r.width : 0.0f);
    t = std::clamp(t, 0.0f, 1.0f);
    // Undoes the mirroring of UpdateVisuals: a press a quarter along a RightToLeft slider gives
    // 0.75 of the range.
    if (Reversed()) t = 1.0f - t;
    out = minValue_ + t * (maxValue_ - minValue_);
    return true;
}

void Slider::OnPointerDown(PointerEventData& e)
{
    // Raised before the check, so listeners hear of the press even when the slider ignores it.
    onPointerDown(e);
    if (!interactable || !CanvasGroup::Interactable(sceneObject())) return;
    pressed_ = true;
    float v;
    if (ValueAt(e.position, v)) value(v);
}

void Slider::OnPointerUp(PointerEventData& e)
{
    // Cleared without asking whether the slider is interactable, so one disabled during a press
    // does not stay pressed.
    pressed_ = false;
    onPointerUp(e);
}

void Slider::OnPointerEnter(PointerEventData& e) { onPointerEnter(e); }
void Slider::OnPointerExit(PointerEventData& e) { onPointerExit(e); }

// A slider follows the pointer from the first pixel.
void Slider::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

void Slider::OnDrag(PointerEventData& e)
{
    onDrag(e);
    if (!interactable || !CanvasGroup::Interactable(sceneObject())) return;
    float v;
    if (ValueAt(e.position, v)) value(v);
}

// Describe binds the fields directly, past the setters, so the parts are placed here from whatever
// the fields hold.
void Slider::OnEnable() { UpdateVisuals(); }

void Slider::Describe(FieldList& f)
{
    f.Add("fillRect", &Slider::fillRect);
    f.Add("handleRect", &Slider::handleRect);
    f.Add("interactable", &Slider::interactable);
    f.Enum("direction", &Slider::direction_,
           {{"LeftToRight", Slider::Direction::LeftToRight},
            {"RightToLeft", Slider::Direction::RightToLeft},
            {"BottomToTop", Slider::Direction::BottomToTop},
            {"TopToBottom", Slider::Direction::TopToBottom}});
    f.Add("minValue", &Slider::minValue_);
    f.Add("maxValue", &Slider::maxValue_);
    f.Add("wholeNumbers", &Slider::wholeNumbers_);
    f.Add("value", &Slider::value_);
}

}  // namespace Plat
