/*
 * Turns the placement values set by callers into one another and answers questions from the last
 * layout. Offsets are not stored: they are worked out from sizeDelta, anchoredPosition and pivot,
 * and setting them writes those back. Corners and point tests read the matrices and canvas pointer
 * kept from that layout, so a value set since then does not show in them yet.
 */
#include "platform/canvas/RectTransform.h"

#include "platform/canvas/Canvas.h"
#include "platform/core/FieldList.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

#include <cmath>

namespace Plat {

void RectTransform::localRotation(float degrees)
{
    // After a 3D turn localRotation_ holds just its Euler z, so an equal angle must still go
    // through to bring the rectangle back into the plane.
    if (!turned3D_ && localRotation_ == degrees) return;
    localRotation_ = degrees;
    turned3D_ = false;
    MarkChanged();
}

Quaternion RectTransform::localRotation3D() const
{
    return turned3D_ ? rotation3D_ : Quaternion::AngleAxis(localRotation_, {0.0f, 0.0f, 1.0f});
}

void RectTransform::localRotation3D(const Quaternion& q)
{
    if (turned3D_ && q.x == rotation3D_.x && q.y == rotation3D_.y && q.z == rotation3D_.z && q.w == rotation3D_.w)
        return;
    // A turn about z alone stays a plane turn (drawn and cast exactly as one).
    if (q.x == 0.0f && q.y == 0.0f) {
        const Vector3 e = q.eulerAngles();
        // Brings the angle from 0..360 to -180..180, so 270 is stored as -90.
        const float z = e.z > 180.0f ? e.z - 360.0f : e.z;
        if (!turned3D_ && localRotation_ == z) return;
        localRotation_ = z;
        turned3D_ = false;
        MarkChanged();
        return;
    }
    // The full turn is kept in rotation3D_; localRotation_ gets its z angle for the plain getter.
    rotation3D_ = q;
    const float z = q.eulerAngles().z;
    localRotation_ = z > 180.0f ? z - 360.0f : z;
    turned3D_ = true;
    MarkChanged();
}

void RectTransform::localScale3D(const Vector3& v)
{
    localScale({v.x, v.y});
    SetField(scaleZ_, v.z);
}

void RectTransform::anchoredPosition3D(const Vector3& v)
{
    anchoredPosition({v.x, v.y});
    SetField(depth_, v.z);
}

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
    // Read before sizeDelta changes, since offsetMin() is computed from it. With size 100, pivot
    // 0.5 and position 0, moving the left offset from -50 to -30 gives size 80 and position 10,
    // and the right offset stays 50.
    const Vector2 oldMin = offsetMin();
    const Vector2 move{v.x - oldMin.x, v.y - oldMin.y};
    sizeDelta({sizeDelta_.x - move.x, sizeDelta_.y - move.y});
    anchoredPosition(
        {anchoredPosition_.x + move.x * (1.0f - pivot_.x), anchoredPosition_.y + move.y * (1.0f - pivot_.y)});
}

void RectTransform::offsetMax(Vector2 v)
{
    // The mirror case: the size grows by the move and the pivot follows by its own fraction, which
    // leaves offsetMin unchanged.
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
    // Offsets (0,0) and (0,80) with pivot 0.5 give sizeDelta (0,80) and position (0,40).
    anchoredPosition({oMin.x + (oMax.x - oMin.x) * p.x, oMin.y + (oMax.y - oMin.y) * p.y});
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size)
{
    const int i = axis == Axis::Horizontal ? 0 : 1;
    Vector2 d = sizeDelta_;
    const float parent = i == 0 ? parentSize_.x : parentSize_.y;
    // The share of the parent the anchors already cover: with a parent of 400 and anchors 0 to 1,
    // a size of 300 needs a sizeDelta of -100. Before any layout the parent size is 0, so
    // sizeDelta becomes the size itself.
    const float span = i == 0 ? anchorMax_.x - anchorMin_.x : anchorMax_.y - anchorMin_.y;
    (i == 0 ? d.x : d.y) = size - parent * span;
    sizeDelta(d);
}

void RectTransform::GetWorldCorners(std::array<Vector3, 4>& corners) const
{
    const Vector2 local[4] = {
        {rect_.x, rect_.y}, {rect_.x, rect_.yMax()}, {rect_.xMax(), rect_.yMax()}, {rect_.xMax(), rect_.y}};
    // A rectangle with no canvas yet takes the screen branch.
    const bool world = canvas_ && canvas_->renderMode == Canvas::RenderMode::WorldSpace;
    if (!world) {
        for (int i = 0; i < 4; ++i) {
            const Vector2 p = toScreen_.Apply(local[i]);
            corners[static_cast<std::size_t>(i)] = {p.x, p.y, 0.0f};
        }
        return;
    }
    const Matrix4x4& m = canvas_->transform().localToWorldMatrix();
    for (int i = 0; i < 4; ++i) {
        const Vector2 p = local[i];
        corners[static_cast<std::size_t>(i)] =
            m.MultiplyPoint3x4({toCanvas3D_.X(p), toCanvas3D_.Y(p), toCanvas3D_.Z(p)});
    }
}

bool RectTransform::ScreenPointToLocal(Vector2 screenPoint, Vector2& local) const
{
    // On every false return `local` keeps the caller's value.
    if (!canvas_ || canvas_->renderMode == Canvas::RenderMode::WorldSpace) return false;
    CanvasProjective inverse;
    if (!toScreen_.Inverse(inverse)) return false;
    const Vector2 p = inverse.Apply(screenPoint);
    // The point must lie on the side of the plane the eye sees.
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !(toScreen_.W(p) > 0.0f)) return false;
    local = p;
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

void SetDrawnScale(SceneObject& object, const Vector3& scale)
{
    if (auto* rect = object.GetComponent<RectTransform>())
        rect->localScale3D(scale);
    else
        object.transform().localScale(scale);
}

}  // namespace Plat
