/*
 * Each LateUpdate pulls the selection from source, compares the target, the camera's matrix and
 * the rectangle's size with the values kept from the frame before, and raises updatePending when
 * the arrow has to be placed again. UpdatePointer does that work: it projects the target to a
 * point on the border of a -1..1 square, scales that point to the rectangle and lets ClearOfPanels
 * pull the arrow inward. The setters only store a target and raise the flag, so the arrow moves at
 * the next LateUpdate.
 */
#include "control/render/overlays/SearchPointer.h"

#include <array>
#include <cmath>
#include <numbers>

#include "control/scene/ObjectViewUpdater.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Screen.h"

namespace CaelixControl {

// The same object again returns early, so the call made every frame by UpdateSelObject costs no
// recompute; LateUpdate notices its movement or a changed camera. SearchTarget stays zero after
// this call until LateUpdate reads the object's position.
void SearchPointer::SetSearchTarget(ObjectViewUpdater* object)
{
    if (object == SearchObject.get() && object != nullptr) return;
    ClearSearchTarget();
    if (object == nullptr) return;
    SearchObject = object;
    SearchCamera = object->camera();
    updatePending = true;
}

// Only a repeat with a non-null camera counts as unchanged; with a null camera the target is
// stored again and the update merely hides the arrow. The point is read after ClearSearchTarget
// has zeroed SearchTarget, so it must not refer to that member.
void SearchPointer::SetSearchTarget(const Plat::Vector3& point, Plat::Camera* camera)
{
    if (SearchObject.get() == nullptr && point == SearchTarget && camera == SearchCamera.get() && camera != nullptr)
        return;
    ClearSearchTarget();
    SearchTarget = point;
    SearchCamera = camera;
    updatePending = true;
}

void SearchPointer::ClearSearchTarget()
{
    SearchObject = nullptr;
    SearchTarget = Plat::Vector3::zero;
    SearchCamera = nullptr;
    updatePending = true;
}

// An object takes precedence over a point. Without a source, a target set directly stays in place.
// The last branch clears only when something is held, because clearing raises updatePending and
// would otherwise run an update every frame while nothing is selected.
void SearchPointer::UpdateSelObject()
{
    if (!source) return;
    const Target t = source();
    if (ObjectViewUpdater* o = t.object.get())
        SetSearchTarget(o);
    else if (t.point)
        SetSearchTarget(*t.point, t.camera.get());
    else if (SearchObject.get() != nullptr || SearchCamera.get() != nullptr)
        ClearSearchTarget();
}

void SearchPointer::OnEnable()
{
    UpdateSelObject();
    // Needed even for an unchanged target, for which the setters return before raising the flag.
    updatePending = true;
}

// Falls back to the screen's size when there is no rectangle or one of its sides is not positive.
Plat::Vector2 SearchPointer::RectSize() const
{
    if (const auto* rect = sceneObject().GetComponent<Plat::RectTransform>())
        if (rect->rect().width > 0.0f && rect->rect().height > 0.0f) return {rect->rect().width, rect->rect().height};
    return {static_cast<float>(Plat::Screen::width()), static_cast<float>(Plat::Screen::height())};
}

void SearchPointer::LateUpdate()
{
    // Until the selection hub calls on its change, the selection is read
    // here (an unchanged target costs a comparison).
    UpdateSelObject();
    const Plat::Vector2 size = RectSize();
    if (transform().hasChanged || !(size == lastRectSize_)) updatePending = true;
    // A panel opened or closed under a shown arrow.
    const Plat::RectTransform* shown = PointerGraphics.get();
    // The frame number is stored even while no arrow shows; an arrow shown later is tested against
    // the panels when it is placed.
    if (Plat::Canvas::lastRebuildFrame() != lastPanelsBuild_) {
        lastPanelsBuild_ = Plat::Canvas::lastRebuildFrame();
        if (shown != nullptr && shown->sceneObject().activeSelf()) updatePending = true;
    }
    // Reset only after the test above, so the next frame sees just the changes made from here on.
    transform().hasChanged = false;
    lastRectSize_ = size;
    if (ObjectViewUpdater* o = SearchObject.get()) {
        const Plat::Vector3 p = o->transform().position();
        Plat::Camera* cam = o->camera();
        const bool moved = !(p == SearchTarget) || cam != SearchCamera.get() ||
                           (cam != nullptr && !(cam->worldToCameraMatrix() == SearchCameraMatrix));
        if (moved) {
            SearchTarget = p;
            SearchCamera = cam;
            if (cam != nullptr) {
                SearchCameraMatrix = cam->worldToCameraMatrix();
                updatePending = true;
            }
        }
    } else if (Plat::Camera* cam = SearchCamera.get()) {
        const Plat::Matrix4x4 m = cam->worldToCameraMatrix();
        if (!(m == SearchCameraMatrix)) {
            SearchCameraMatrix = m;
            updatePending = true;
        }
    }
    // However many causes raised the flag during the frame, the arrow is placed once.
    if (updatePending) {
        updatePending = false;
        UpdatePointer();
    }
}

// Hides the arrow first and shows it again only once a camera exists and the target proves to be
// off screen, so the early returns leave it hidden. Without a camera SearchTargetOnScreen keeps
// its last value.
void SearchPointer::UpdatePointer()
{
    ++pointerUpdates_;
    Plat::RectTransform* arrow = PointerGraphics.get();
    if (arrow != nullptr) arrow->sceneObject().SetActive(false);
    const Plat::Camera* cam = SearchCamera.get();
    if (cam == nullptr) return;
    Plat::Vector2 e;
    const bool needed = GetScreenCorners(SearchTarget, *cam, e, false);
    SearchTargetOnScreen = !needed;
    if (!needed || arrow == nullptr) return;
    arrow->sceneObject().SetActive(true);
    // The negated x makes the angle grow counter-clockwise from up: e = (1, 0) gives -90 and e =
    // (-1, 0) gives 90.
    arrow->localRotation(std::atan2(-e.x, e.y) * 180.0f / std::numbers::pi_v<float>);
    const Plat::Vector2 size = RectSize();
    // An offset from the rectangle's centre: e = (1, 0.33) in an 800 x 600 rectangle gives about
    // (400, 100).
    arrow->anchoredPosition({e.x * size.x / 2.0f, e.y * size.y / 2.0f});
    ClearOfPanels(*arrow, e, size);
}

// Tests a square as wide as the arrow is long, centred on the arrow's middle, at steps along the
// line to the centre. The first free place wins; if none is found, the arrow keeps the edge place
// UpdatePointer gave it.
void SearchPointer::ClearOfPanels(Plat::RectTransform& arrow, Plat::Vector2 e, Plat::Vector2 size)
{
    const auto* rect = sceneObject().GetComponent<Plat::RectTransform>();
    const Plat::Canvas* canvas = rect != nullptr ? rect->canvas() : nullptr;
    if (canvas == nullptr || !(size.x > 0.0f) || !(size.y > 0.0f)) return;
    // The rectangle's centre in pixels, and pixels per canvas unit.
    std::array<Plat::Vector3, 4> c;
    rect->GetWorldCorners(c);
    const Plat::Vector2 centre{(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
    const float px = (c[2].x - c[0].x) / size.x;
    // A rectangle of zero width, for which RectSize gave the screen's size, has a scale of 0 and
    // ends here.
    if (!(px > 0.0f) || !std::isfinite(px)) return;
    // Inward: from the edge point toward the centre.
    const Plat::Vector2 tip0{e.x * size.x / 2.0f, e.y * size.y / 2.0f};
    const float m = std::sqrt(tip0.x * tip0.x + tip0.y * tip0.y);
    if (!(m > 0.0f)) return;
    const Plat::Vector2 in{-tip0.x / m, -tip0.y / m};
    const float half = arrowLength * 0.5f;
    for (int i = 0; i <= kClearSteps; ++i) {
        const float t = static_cast<float>(i) * kClearStep;
        // The arrow's inner end must not pass the centre. For a tip at (400, 100), m is about 412,
        // so with a length of 30 the last place tried is 376 units in.
        if (t > m - arrowLength) return;  // nowhere clear: left at its edge place
        const Plat::Vector2 tip{tip0.x + in.x * t, tip0.y + in.y * t};
        const Plat::Vector2 mid{centre.x + (tip.x + in.x * half) * px, centre.y + (tip.y + in.y * half) * px};
        const float r = half * px;
        if (!Plat::Canvas::CoversBox(Plat::CanvasRect::MinMax(mid.x - r, mid.y - r, mid.x + r, mid.y + r), INT_MIN,
                                     canvas->sortingOrder())) {
            // At step 0 the arrow already stands at this tip.
            if (i > 0) arrow.anchoredPosition(tip);
            return;
        }
    }
}

// Returns false, with e zero, only for a target in front of the camera and within the screen,
// borders included, unless alsoOnScreen asks for an edge point anyway.
bool SearchPointer::EdgeOfProjected(Plat::Vector3 p, float width, float height, Plat::Vector2& e, bool alsoOnScreen)
{
    e = {0.0f, 0.0f};
    if (p.z > 0.0f && p.x >= 0.0f && p.x <= width && p.y >= 0.0f && p.y <= height && !alsoOnScreen) return false;
    if (p.z < 0.0f) {
        p.x = -p.x;
        p.y = -p.y;
    }
    const float nx = width > 0.0f ? p.x / width * 2.0f - 1.0f : 0.0f;
    const float ny = height > 0.0f ? p.y / height * 2.0f - 1.0f : 0.0f;
    // Dividing by the larger component puts the point on the square's border. On an 800 x 600
    // screen, p = (1000, 450) gives nx = 1.5 and ny = 0.5, hence e = (1, 0.33).
    if (std::fabs(nx) >= std::fabs(ny)) {
        // A target exactly at the centre (both 0) points up-right, not NaN.
        e = {nx < 0.0f ? -1.0f : 1.0f, nx != 0.0f ? ny / std::fabs(nx) : 0.0f};
    } else {
        e = {nx / std::fabs(ny), ny < 0.0f ? -1.0f : 1.0f};
    }
    return true;
}

// Projects in the camera's own pixels; as e is a share of the half size, the caller can apply it
// to a rectangle measured in other units.
bool SearchPointer::GetScreenCorners(const Plat::Vector3& target, const Plat::Camera& camera, Plat::Vector2& e,
                                     bool alsoOnScreen)
{
    const Plat::Vector3 p = camera.WorldToScreenPoint(target);
    return EdgeOfProjected(p, static_cast<float>(camera.pixelWidth()), static_cast<float>(camera.pixelHeight()), e,
                           alsoOnScreen);
}

}  // namespace CaelixControl
