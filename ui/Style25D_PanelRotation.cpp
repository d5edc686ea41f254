/*
 * Decides each frame whether the panel's turn and scale are due, and works them out in Update25D.
 * A vertical panel depends on its own fields alone, while a horizontal one also needs its canvas,
 * the screen size and its place on the screen. Place writes the result to the rectangle or,
 * without one, to the plain transform.
 */
#include "ui/Style25D_PanelRotation.h"

#include "platform/canvas/Canvas.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Screen.h"

#include <array>
#include <cmath>

namespace Caelix::UI::Style25D {

void Style25D_PanelRotation::LateUpdate()
{
    // The first frame always updates; without updatePerFrame it is the one automatic update a
    // vertical panel gets.
    bool update = firstUpdate;
    firstUpdate = false;
    if (align == Align25D::Horizontal) {
        const float h = static_cast<float>(Plat::Screen::height());
        const float asp = h > 0.0f ? static_cast<float>(Plat::Screen::width()) / h : 1.0f;
        if (asp != screenAsp) {
            screenAsp = asp;
            update = true;
        }
    }
    if (updatePerFrame) update = true;
    if (update) Update25D();
}

namespace {

// The object's local turn and scale: on its rectangle when it has one.
void Place(Plat::Transform& t, Plat::RectTransform* rt, const Plat::Quaternion& rotation, const Plat::Vector3& scale)
{
    if (rt) {
        rt->localRotation3D(rotation);
        rt->localScale3D(scale);
        return;
    }
    t.localRotation(rotation);
    t.localScale(scale);
}

}  // namespace

void Style25D_PanelRotation::Update25D()
{
    Plat::Transform& t = transform();
    auto* rt = GetComponent<Plat::RectTransform>();
    if (align == Align25D::Vertical) {
        Place(t, rt, Plat::Quaternion::AngleAxis(angle, {1.0f, 0.0f, 0.0f}), {1.0f, scale, 1.0f});
        return;
    }
    Plat::Canvas* canvas = GetComponentInParent<Plat::Canvas>(true);
    const bool world = canvas && canvas->renderMode == Plat::Canvas::RenderMode::WorldSpace;
    // A camera that is already set wins over the canvas's own.
    if (world && !cameraUI) cameraUI = canvas->worldCamera;
    if (!canvas || (world && !cameraUI)) {
        Plat::Log::Error("Style25D_PanelRotation needs to be inside canvas with known worldCamera");
        if (!canvas) return;
    }
    // An object without a rectangle keeps this neutral placement, having no corners to measure.
    Place(t, rt, Plat::Quaternion::identity, {1.0f, 1.0f, 1.0f});
    if (!rt) return;
    // The corners of the last layout: the turn about the up axis and the
    // width scale leave the rectangle's centre where it is.
    std::array<Plat::Vector3, 4> c;
    rt->GetWorldCorners(c);
    Plat::Vector3 mid = (c[0] + c[2]) * 0.5f;
    // Corners in a world-space canvas are world positions and must become pixels before they are
    // compared with the screen size.
    if (world && cameraUI) mid = cameraUI->WorldToScreenPoint(mid);
    const float w = static_cast<float>(Plat::Screen::width()), h = static_cast<float>(Plat::Screen::height());
    if (!(h > 0.0f)) return;
    // On a 1920x1080 screen a centre at 1500 px gives (1500 - 960) / 540 = 1. With scale 1, angle
    // 10 then turns 22 degrees at width 0.75, and angle -10 turns 2 degrees at width 1.33.
    const float x = (mid.x - w * 0.5f) / (h * 0.5f);
    const float sign = angle < 0.0f ? -1.0f : 1.0f;
    Place(t, rt, Plat::Quaternion::AngleAxis(angle + 12.0f * x, {0.0f, 1.0f, 0.0f}),
          {scale * std::pow(0.75f, x * sign), 1.0f, 1.0f});
}

}  // namespace Caelix::UI::Style25D
