/*
 * Moves a content rectangle inside its parent in answer to drags, the wheel, scrollbars and code,
 * and lets it glide or spring back afterwards. Each of these routes proposes an anchored position,
 * corrects it with OffsetFor where the movement type asks for it, and ends in Apply, which writes
 * it, updates the scrollbars and notifies listeners. While a drag lasts, LateUpdate only measures
 * velocity_; after release it spends that velocity. Bounds are worked out anew from the content's
 * anchors and size whenever they are needed, in the view's local space.
 */
#include "platform/canvas/ScrollRect.h"

#include "platform/canvas/ContentSizeFitter.h"
#include "platform/core/FieldList.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Plat {
namespace {

// How far a drag of `over` beyond a bound moves the content: ever less, never
// more than the view's size.
float RubberDelta(float over, float viewSize)
{
    if (!(viewSize > 0.0f)) return 0.0f;
    // With a view of 200, a pull of 100 gives 1 - 1 / 1.275, about 0.216, so the content moves
    // about 43.
    const float k = 1.0f - 1.0f / (std::fabs(over) * 0.55f / viewSize + 1.0f);
    return std::copysign(k * viewSize, over);
}

}  // namespace

// The view is whatever object the content is parented to, so moving the content to another parent
// changes the view.
RectTransform* ScrollRect::viewport() const
{
    RectTransform* c = content.get();
    if (!c) return nullptr;
    SceneObject* p = c->sceneObject().parent();
    return p ? p->GetComponent<RectTransform>() : nullptr;
}

CanvasRect ScrollRect::ViewBounds() const
{
    RectTransform* v = viewport();
    return v ? v->rect() : CanvasRect{};
}

CanvasRect ScrollRect::ContentBounds() const
{
    RectTransform* c = content.get();
    if (!c) return {};
    const CanvasRect view = ViewBounds();
    // Example on the y axis: a view from -100 to 100, both anchors and the pivot at 1, sizeDelta
    // 600 and anchored position 50. The box is a point at 100, the pivot lands at 150 and the
    // content spans -450 to 150.
    const Vector2 boxMin = view.min() + c->anchorMin() * view.size();
    const Vector2 boxSize = (c->anchorMax() - c->anchorMin()) * view.size();
    Vector2 size = boxSize + c->sizeDelta();
    // Content that a fitter sizes to what it holds has the laid-out size
    // on that axis (the fitter leaves sizeDelta as it is).
    if (const auto* fitter = c->GetComponent<ContentSizeFitter>(); fitter && fitter->enabled()) {
        const CanvasRect laid = c->rect();
        if (fitter->horizontalFit() != ContentSizeFitter::FitMode::Unconstrained) size.x = laid.width;
        if (fitter->verticalFit() != ContentSizeFitter::FitMode::Unconstrained) size.y = laid.height;
    }
    const Vector2 pivotPoint = boxMin + c->pivot() * boxSize + c->anchoredPosition();
    const Vector2 min = pivotPoint - c->pivot() * size;
    return {min.x, min.y, size.x, size.y};
}

// Returns what must be added to `position` to bring the content back within its bounds, and zero
// where nothing is needed. It tests the proposed position without moving the content.
Vector2 ScrollRect::OffsetFor(Vector2 position) const
{
    Vector2 offset;
    RectTransform* c = content.get();
    if (!c || movementType == MovementType::Unrestricted) return offset;
    const CanvasRect view = ViewBounds();
    CanvasRect bounds = ContentBounds();
    const Vector2 shift = position - c->anchoredPosition();
    const bool axes[2] = {horizontal, vertical};
    for (int a = 0; a < 2; ++a) {
        if (!axes[a]) continue;
        const float min = bounds.min()[a] + shift[a];
        const float size = bounds.size()[a];
        const float viewMin = view.min()[a], viewSize = view.size()[a];
        float lo, hi;
        if (size > viewSize) {
            // Content larger than the view must cover it. For a view from -100 to 100 and size
            // 600, the low edge may lie from -500 to -100; at -520 the offset is +20.
            lo = viewMin + viewSize - size;
            hi = viewMin;
        } else {
            // Content that fits has a single resting place, chosen by its pivot: size 150 with
            // pivot 1 in that view rests at -50, flush with the top.
            lo = hi = viewMin + (viewSize - size) * c->pivot()[a];
        }
        offset[a] = std::clamp(min, lo, hi) - min;
    }
    return offset;
}

Vector2 ScrollRect::normalizedPosition() const
{
    Vector2 n;
    if (!content) return n;
    const CanvasRect view = ViewBounds();
    const CanvasRect bounds = ContentBounds();
    for (int a = 0; a < 2; ++a) {
        const float free = bounds.size()[a] - view.size()[a];
        // 0 is the left or bottom end and 1 the right or top. A view edge at -100, a content edge
        // at -450 and 400 units of free length give 350 / 400 = 0.875. Content that fits reads 0.
        n[a] = free > 0.0f ? (view.min()[a] - bounds.min()[a]) / free : 0.0f;
    }
    return n;
}

void ScrollRect::normalizedPosition(Vector2 v)
{
    RectTransform* c = content.get();
    if (!c || std::isnan(v.x) || std::isnan(v.y)) return;
    const CanvasRect view = ViewBounds();
    const CanvasRect bounds = ContentBounds();
    Vector2 position = c->anchoredPosition();
    for (int a = 0; a < 2; ++a) {
        const float free = bounds.size()[a] - view.size()[a];
        if (!(free > 0.0f)) continue;
        // The edge moves one for one with the anchored position, so the difference between wanted
        // and current edge can be added directly.
        const float wantMin = view.min()[a] - v[a] * free;
        position[a] += wantMin - bounds.min()[a];
    }
    velocity_ = {0.0f, 0.0f};
    SetContentAnchoredPosition(position);
}

void ScrollRect::horizontalNormalizedPosition(float v) { normalizedPosition({v, normalizedPosition().y}); }
void ScrollRect::verticalNormalizedPosition(float v) { normalizedPosition({normalizedPosition().x, v}); }

// An axis that is switched off keeps its place. In Elastic mode a position out of bounds is
// accepted here, and LateUpdate eases it back. The velocity is left alone, so a caller that wants
// the content to stay must clear it.
void ScrollRect::SetContentAnchoredPosition(Vector2 position)
{
    RectTransform* c = content.get();
    if (!c) return;
    if (!horizontal) position.x = c->anchoredPosition().x;
    if (!vertical) position.y = c->anchoredPosition().y;
    if (movementType == MovementType::Clamped) position = position + OffsetFor(position);
    Apply(position);
}

void ScrollRect::Apply(Vector2 position)
{
    RectTransform* c = content.get();
    if (!c || !std::isfinite(position.x) || !std::isfinite(position.y)) return;
    if (position == c->anchoredPosition()) return;
    c->anchoredPosition(position);
    UpdateScrollbars();
    const Vector2 n = normalizedPosition();
    // Content that fits reads 0 wherever it stands, so moving it notifies no one. The value is
    // stored before the call, so a handler that scrolls again is compared with the newest one.
    if (n != lastNotified_) {
        lastNotified_ = n;
        onValueChanged(n);
    }
}

void ScrollRect::ShiftContent(Vector2 delta)
{
    RectTransform* c = content.get();
    if (!c) return;
    // Keeps a drag going across the jump. Without the first line the next OnDrag would put the
    // content back; without the second, a shift of 1000 in one frame would be measured as a huge
    // speed. Bounds and axis switches are not applied.
    contentStart_ = contentStart_ + delta;
    previousPosition_ = previousPosition_ + delta;
    Apply(c->anchoredPosition() + delta);
}

void ScrollRect::UpdateScrollbars()
{
    if (!content) return;
    const CanvasRect view = ViewBounds();
    const CanvasRect bounds = ContentBounds();
    const Vector2 n = normalizedPosition();
    // While this is set, the bar handlers ignore changes, so updating a handle cannot scroll the
    // content in turn.
    settingBars_ = true;
    Scrollbar* bars[2] = {horizontalScrollbar.get(), verticalScrollbar.get()};
    for (int a = 0; a < 2; ++a) {
        Scrollbar* bar = bars[a];
        if (!bar) continue;
        const float size = bounds.size()[a];
        bar->size(size > 0.0f ? std::clamp(view.size()[a] / size, 0.0f, 1.0f) : 1.0f);
        bar->SetValueWithoutNotify(n[a]);
    }
    settingBars_ = false;
}

void ScrollRect::OnHorizontalBar(float v)
{
    if (!settingBars_) horizontalNormalizedPosition(v);
}

void ScrollRect::OnVerticalBar(float v)
{
    if (!settingBars_) verticalNormalizedPosition(v);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = {0.0f, 0.0f}; }

void ScrollRect::OnBeginDrag(PointerEventData& e)
{
    RectTransform* v = viewport();
    if (!content || !v) return;
    // From the press, so the content follows the whole movement of the
    // pointer, the drag threshold included.
    if (!v->ScreenPointToLocal(e.pressPosition, pointerStartLocal_)) return;
    contentStart_ = content->anchoredPosition();
    previousPosition_ = contentStart_;
    velocity_ = {0.0f, 0.0f};
    // Set last: if the press cannot be converted to a local point, no drag starts and OnDrag does
    // nothing.
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e)
{
    RectTransform* v = viewport();
    if (!dragging_ || !content || !v) return;
    Vector2 local;
    if (!v->ScreenPointToLocal(e.position, local)) return;
    // Measured from the start of the drag rather than step by step, so bringing the pointer back
    // brings the content back too, even after a pull past the bounds. The view's space is used
    // because it does not move with the content.
    Vector2 position = contentStart_ + (local - pointerStartLocal_);
    if (!horizontal) position.x = content->anchoredPosition().x;
    if (!vertical) position.y = content->anchoredPosition().y;
    const Vector2 offset = OffsetFor(position);
    // Adding the offset gives the bound itself, and the rubber part then goes past it: a pull 100
    // beyond the bound of a 200 view shows about 43.
    if (movementType == MovementType::Elastic) {
        const CanvasRect view = ViewBounds();
        for (int a = 0; a < 2; ++a)
            if (offset[a] != 0.0f) position[a] = position[a] + offset[a] - RubberDelta(offset[a], view.size()[a]);
    } else if (movementType == MovementType::Clamped) {
        position = position + offset;
    }
    Apply(position);
}

// velocity_ is kept, so LateUpdate can let the content glide on.
void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(PointerEventData& e)
{
    if (!content) return;
    Vector2 d = e.scrollDelta;
    if (vertical && !horizontal) {
        if (std::fabs(d.x) > std::fabs(d.y)) d.y = d.x;
        d.x = 0.0f;
    } else if (horizontal && !vertical) {
        // An ordinary wheel also drives a horizontal view. The sign flips so that a positive y
        // delta, which moves vertical content down, moves horizontal content right, towards its
        // start in both cases.
        if (std::fabs(d.y) > std::fabs(d.x)) d.x = -d.y;
        d.y = 0.0f;
    }
    Vector2 position = content->anchoredPosition() + Vector2{-d.x, -d.y} * scrollSensitivity;
    // The wheel never pulls the content beyond its bounds.
    if (movementType != MovementType::Unrestricted) position = position + OffsetFor(position);
    velocity_ = {0.0f, 0.0f};
    SetContentAnchoredPosition(position);
}

// Remembers the bars subscribed to, so that UnbindScrollbars removes the handlers from those even
// when the fields already name others.
void ScrollRect::BindScrollbars()
{
    boundH_ = horizontalScrollbar.get();
    boundV_ = verticalScrollbar.get();
    if (boundH_) boundH_->onValueChanged += {this, &ScrollRect::OnHorizontalBar};
    if (boundV_) boundV_->onValueChanged += {this, &ScrollRect::OnVerticalBar};
}

void ScrollRect::UnbindScrollbars()
{
    if (boundH_) boundH_->onValueChanged -= {this, &ScrollRect::OnHorizontalBar};
    if (boundV_) boundV_->onValueChanged -= {this, &ScrollRect::OnVerticalBar};
    boundH_ = boundV_ = nullptr;
}

void ScrollRect::OnEnable()
{
    BindScrollbars();
    UpdateScrollbars();
}

void ScrollRect::OnDisable()
{
    UnbindScrollbars();
    dragging_ = false;
    velocity_ = {0.0f, 0.0f};
}

void ScrollRect::LateUpdate()
{
    RectTransform* c = content.get();
    if (!c) return;
    // Scrollbars set after enabling (or swapped) are followed from here on.
    if (boundH_ != horizontalScrollbar.get() || boundV_ != verticalScrollbar.get()) {
        UnbindScrollbars();
        BindScrollbars();
        UpdateScrollbars();
    }
    // Content that grew or shrank (a page laid out anew) or a resized view:
    // the handles show the new visible share.
    if (horizontalScrollbar || verticalScrollbar) {
        const RectTransform* view = viewport();
        const Vector2 contentSize{c->rect().width, c->rect().height};
        const Vector2 viewSize = view ? Vector2{view->rect().width, view->rect().height} : Vector2{};
        if (contentSize != barContentSize_ || viewSize != barViewSize_) {
            barContentSize_ = contentSize;
            barViewSize_ = viewSize;
            UpdateScrollbars();
        }
    }
    const float dt = Time::unscaledDeltaTime();
    const Vector2 position = c->anchoredPosition();
    if (dragging_) {
        if (inertia && dt > 0.0f) {
            // Blends a tenth-of-a-second average of the pointer's speed: a frame of 0.02 s moves
            // the velocity a fifth of the way to the newest value. Holding still before release
            // lets it fade, so the content does not fly off.
            const Vector2 now = (position - previousPosition_) * (1.0f / dt);
            velocity_ = Vector2::Lerp(velocity_, now, dt * 10.0f);
        }
        previousPosition_ = position;
        return;
    }
    if (!(dt > 0.0f)) return;
    const Vector2 offset = OffsetFor(position);
    const bool moving = velocity_.x != 0.0f || velocity_.y != 0.0f;
    if (!moving && offset.x == 0.0f && offset.y == 0.0f) return;  // still
    Vector2 next = position;
    for (int a = 0; a < 2; ++a) {
        if (movementType == MovementType::Elastic && offset[a] != 0.0f) {
            float speed = velocity_[a];
            next[a] = Mathf::SmoothDamp(position[a], position[a] + offset[a], speed, elasticity,
                                        std::numeric_limits<float>::infinity(), dt);
            // Damping creeps towards the bound, so the last half unit is closed in one step and
            // the axis can come to rest.
            if (std::fabs(next[a] - (position[a] + offset[a])) < 0.5f) {
                next[a] = position[a] + offset[a];
                speed = 0.0f;
            }
            velocity_[a] = speed;
        } else if (inertia) {
            // decelerationRate is the share of speed left after one second, whatever the frame
            // rate: at 0.1, a speed of 1000 falls to 100.
            velocity_[a] *= std::pow(decelerationRate, dt);
            // The decay alone would hardly ever reach zero, and the early return for still content
            // needs exactly zero.
            if (std::fabs(velocity_[a]) < 1.0f) velocity_[a] = 0.0f;
            next[a] += velocity_[a] * dt;
        } else {
            velocity_[a] = 0.0f;
        }
    }
    if (movementType == MovementType::Clamped) next = next + OffsetFor(next);
    previousPosition_ = next;
    Apply(next);
}

// Registers the settings; drag, velocity and scrollbar bookkeeping are run-time state and stay
// out.
void ScrollRect::Describe(FieldList& f)
{
    f.Add("content", &ScrollRect::content);
    f.Add("horizontal", &ScrollRect::horizontal);
    f.Add("vertical", &ScrollRect::vertical);
    f.Enum("movementType", &ScrollRect::movementType,
           {{"Unrestricted", ScrollRect::MovementType::Unrestricted},
            {"Elastic", ScrollRect::MovementType::Elastic},
            {"Clamped", ScrollRect::MovementType::Clamped}});
    f.Add("elasticity", &ScrollRect::elasticity);
    f.Add("inertia", &ScrollRect::inertia);
    f.Add("decelerationRate", &ScrollRect::decelerationRate);
    f.Add("scrollSensitivity", &ScrollRect::scrollSensitivity);
    f.Add("horizontalScrollbar", &ScrollRect::horizontalScrollbar);
    f.Add("verticalScrollbar", &ScrollRect::verticalScrollbar);
}

}  // namespace Plat
