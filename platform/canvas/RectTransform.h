#pragma once
// Plat::RectTransform: the rectangle of an interface object, placed in its
// parent's rectangle (the canvas's for the canvas's direct children).
//
// Placement, parent rectangle P (its local space, origin at its pivot, y up):
//   anchor box     from P.min + anchorMin x P.size to P.min + anchorMax x P.size
//   size           anchor box size + sizeDelta
//   pivot point    the anchor box's point at `pivot` (fractions) + anchoredPosition
//   rect()         the local rectangle: -pivot x size, of that size
// then turned by localRotation (degrees, counter-clockwise) and scaled by
// localScale about the pivot.
//
// Out of the canvas's plane: localRotation3D turns the rectangle about any
// axis (canvas axes: x right, y up, z away from the viewer; left-handed, so
// a positive turn about x tips the top away, about y the right side toward
// the viewer), localScale3D adds a scale along z, and anchoredPosition3D's
// z moves it along z (negative toward the viewer). A screen canvas shows
// what leaves its plane in perspective, as an eye in front of its centre
// with a 60 degree vertical field of view sees it (the plane itself keeps
// its pixels); a world-space canvas places it in 3D and its cameras see it.
// Ray casts and ScreenPointToLocal follow the turned rectangle. Setting
// localRotation (degrees) turns it back into the plane. offsetMin / offsetMax are the distances of
// the rectangle's corners from the anchor box's corners (bottom-left,
// top-right), so anchors (0,0)-(1,0) with offsetMin (0,0) and offsetMax
// (0,80) make a band 80 units high along the bottom of the parent.
//
// A child of a layout group (not ignoring layout) is placed by the group
// instead; an aspect-ratio fitter changes the size it is given. The values
// set here stay as they are in both cases: rect() and the corners say where
// the rectangle really is.
//
// Units are canvas units (reference pixels on a screen-space canvas, whose
// scaler's factor turns them into screen pixels). The results (rect(),
// LocalToCanvas(), LocalToScreen(), the corners) are those of the canvas's last layout;
// Canvas::ForceUpdateCanvases() brings every canvas up to date first.
// The object's own Transform is not used. Main thread only.

#include "platform/canvas/CanvasElement.h"
#include "platform/canvas/CanvasGeometry.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

#include <array>

namespace Plat {

class Canvas;
class FieldList;

class RectTransform : public CanvasElement {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    CanvasElementKind canvasKind() const override { return CanvasElementKind::Rect; }

    Vector2 anchorMin() const { return anchorMin_; }
    void anchorMin(Vector2 v) { SetField(anchorMin_, v); }
    Vector2 anchorMax() const { return anchorMax_; }
    void anchorMax(Vector2 v) { SetField(anchorMax_, v); }
    Vector2 anchoredPosition() const { return anchoredPosition_; }
    void anchoredPosition(Vector2 v) { SetField(anchoredPosition_, v); }
    Vector2 sizeDelta() const { return sizeDelta_; }
    void sizeDelta(Vector2 v) { SetField(sizeDelta_, v); }
    Vector2 pivot() const { return pivot_; }
    void pivot(Vector2 v) { SetField(pivot_, v); }
    // The turn about z, degrees (of a 3D turn: its Euler z angle).
    float localRotation() const { return localRotation_; }
    void localRotation(float degrees);
    Vector2 localScale() const { return localScale_; }
    void localScale(Vector2 v) { SetField(localScale_, v); }

    // The whole local turn: localRotation's turn about z, or the one set here.
    Quaternion localRotation3D() const;
    void localRotation3D(const Quaternion& rotation);
    // The same as Euler angles, degrees (z, then x, then y).
    Vector3 localEulerAngles() const { return localRotation3D().eulerAngles(); }
    void localEulerAngles(const Vector3& degrees) { localRotation3D(Quaternion::Euler(degrees)); }
    Vector3 localScale3D() const { return {localScale_.x, localScale_.y, scaleZ_}; }
    void localScale3D(const Vector3& v);
    // anchoredPosition with the depth along z.
    Vector3 anchoredPosition3D() const { return {anchoredPosition_.x, anchoredPosition_.y, depth_}; }
    void anchoredPosition3D(const Vector3& v);
    // Whether it stays in its parent's plane (no turn out of it, no depth).
    bool inPlane() const { return !turned3D_ && depth_ == 0.0f; }

    // Corner offsets from the anchor box (see above); setting one keeps the
    // other corner where it is.
    Vector2 offsetMin() const;
    void offsetMin(Vector2 v);
    Vector2 offsetMax() const;
    void offsetMax(Vector2 v);

    // Anchors, offsets and pivot in one call.
    void Set(Vector2 anchorMin, Vector2 anchorMax, Vector2 offsetMin, Vector2 offsetMax, Vector2 pivot = {0.5f, 0.5f});
    // Makes the size along the axis `size` with the current anchors, using
    // the parent's size from the last layout.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // Results of the last layout.
    const CanvasRect& rect() const { return rect_; }
    // Local space (origin at the pivot) to canvas pixels: screen pixels,
    // origin bottom-left, on a screen-space canvas; canvas units on a
    // world-space one. For a rectangle turned out of the canvas's plane
    // (itself or a parent) this is its placement seen straight along z,
    // without perspective: LocalToScreen says where it is drawn.
    const CanvasAffine& LocalToCanvas() const { return toCanvas_; }
    // Local space to where it is drawn: screen pixels on a screen-space
    // canvas (with perspective), the canvas's plane on a world-space one.
    const CanvasProjective& LocalToScreen() const { return toScreen_; }
    // Local space to canvas space in 3D (z away from the viewer).
    const CanvasTransform3D& LocalToCanvas3D() const { return toCanvas3D_; }
    // The canvas that laid it out last, or null.
    Canvas* canvas() const { return canvas_; }
    // Bottom-left, top-left, top-right, bottom-right: screen pixels (z 0) on
    // a screen-space canvas, world positions on a world-space one.
    void GetWorldCorners(std::array<Vector3, 4>& corners) const;
    // A screen point (pixels, bottom-left origin) in local space; false when
    // the rectangle is on no screen-space canvas or has no area.
    bool ScreenPointToLocal(Vector2 screenPoint, Vector2& local) const;

    static void Describe(FieldList& fields);

private:
    friend class Canvas;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 anchoredPosition_{0.0f, 0.0f};
    Vector2 sizeDelta_{100.0f, 100.0f};
    Vector2 pivot_{0.5f, 0.5f};
    float localRotation_ = 0.0f;
    Vector2 localScale_{1.0f, 1.0f};
    float scaleZ_ = 1.0f;
    float depth_ = 0.0f;
    // A turn set by localRotation3D (else localRotation's about z).
    Quaternion rotation3D_{0.0f, 0.0f, 0.0f, 1.0f};
    bool turned3D_ = false;

    CanvasRect rect_;
    CanvasAffine toCanvas_;
    CanvasProjective toScreen_;
    CanvasTransform3D toCanvas3D_;
    Vector2 parentSize_{0.0f, 0.0f};
    Canvas* canvas_ = nullptr;
};

// Scales an object the way what draws it reads the scale: through its rect
// when it has one (the canvas draws by the rect's scale, never the plain
// transform's), through its transform otherwise.
void SetDrawnScale(SceneObject& object, const Vector3& scale);

}  // namespace Plat
