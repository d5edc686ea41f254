#include "platform/canvas/RectTransform.h"

#include "platform/canvas/Canvas.h"
#include "platform/core/FieldList.h"
#include "platform/core/Transform.h"

namespace Plat {

Vector2 RectTransform::offsetMin() const
{
    return {anchoredPosition_.x - sizeDelta_.x * pivot_.x, anchoredPosition_.y - sizeDelta_.y * pivot_.y};
}

Vector2 RectTransform::offsetMax() const
{
    return {anchoredPosition_.x + sizeDelta_.x * (1.0f - pivot_.x),
            anchoredPosition_.y + sizeDelta_.y * (1.0f - pivot_.y)};
}

void RectTransform::offsetMin(Vector2 v)
{
    const Vector2 oldMin = offsetMin();
    const Vector2 move{v.x - oldMin.x, v.y - oldMin.y};
    sizeDelta({sizeDelta_.x - move.x, sizeDelta_.y - move.y});
    anchoredPosition(
        {anchoredPosition_.x + move.x * (1.0f - pivot_.x), anchoredPosition_.y + move.y * (1.0f - pivot_.y)});
}

void RectTransform::offsetMax(Vector2 v)
{
    const Vector2 oldMax = offsetMax();
    const Vector2 move{v.x - oldMax.x, v.y - oldMax.y};
    sizeDelta({sizeDelta_.x + move.x, sizeDelta_.y + move.y});
    anchoredPosition({anchoredPosition_.x + move.x * pivot_.x, anchoredPosition_.y + move.y * pivot_.y});
}

void RectTransform::Set(Vector2 aMin, Vector2 aMax, Vector2 oMin, Vector2 oMax, Vector2 p)
{
    anchorMin(aMin);
    anchorMax(aMax);
    pivot(p);
    // From the two corner offsets: size and the pivot's place between them.
    sizeDelta({oMax.x - oMin.x, oMax.y - oMin.y});
    anchoredPosition({oMin.x + (oMax.x - oMin.x) * p.x, oMin.y + (oMax.y - oMin.y) * p.y});
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size)
{
    const int i = axis == Axis::Horizontal ? 0 : 1;
    Vector2 d = sizeDelta_;
    const float parent = i == 0 ? parentSize_.x : parentSize_.y;
    const float span = i == 0 ? anchorMax_.x - anchorMin_.x : anchorMax_.y - anchorMin_.y;
    (i == 0 ? d.x : d.y) = size - parent * span;
    sizeDelta(d);
}

void RectTransform::GetWorldCorners(std::array<Vector3, 4>& corners) const
{
    const Vector2 local[4] = {
        {rect_.x, rect_.y}, {rect_.x, rect_.yMax()}, {rect_.xMax(), rect_.yMax()}, {rect_.xMax(), rect_.y}};
    const bool world = canvas_ && canvas_->renderMode == Canvas::RenderMode::WorldSpace;
    const Matrix4x4 m = world ? canvas_->transform().localToWorldMatrix() : Matrix4x4::identity;
    for (int i = 0; i < 4; ++i) {
        const Vector2 p = toCanvas_.Apply(local[i]);
        corners[static_cast<std::size_t>(i)] = world ? m.MultiplyPoint3x4({p.x, p.y, 0.0f}) : Vector3{p.x, p.y, 0.0f};
    }
}

bool RectTransform::ScreenPointToLocal(Vector2 screenPoint, Vector2& local) const
{
    if (!canvas_ || canvas_->renderMode == Canvas::RenderMode::WorldSpace) return false;
    CanvasAffine inverse;
    if (!toCanvas_.Inverse(inverse)) return false;
    local = inverse.Apply(screenPoint);
    return true;
}

void RectTransform::Describe(FieldList& f)
{
    f.Add("anchorMin", &RectTransform::anchorMin_);
    f.Add("anchorMax", &RectTransform::anchorMax_);
    f.Add("anchoredPosition", &RectTransform::anchoredPosition_);
    f.Add("sizeDelta", &RectTransform::sizeDelta_);
    f.Add("pivot", &RectTransform::pivot_);
    f.Add("localRotation", &RectTransform::localRotation_);
    f.Add("localScale", &RectTransform::localScale_);
}

}  // namespace Plat
