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

void Style25D_PanelRotation::Update25D()
{
    Plat::Transform& t = transform();
    if (align == Align25D::Vertical) {
        t.localRotation(Plat::Quaternion::AngleAxis(angle, {1.0f, 0.0f, 0.0f}));
        t.localScale({1.0f, scale, 1.0f});
        return;
    }
    Plat::Canvas* canvas = GetComponentInParent<Plat::Canvas>(true);
    const bool world = canvas && canvas->renderMode == Plat::Canvas::RenderMode::WorldSpace;
    if (world && !cameraUI) cameraUI = canvas->worldCamera;
    if (!canvas || (world && !cameraUI)) {
        Plat::Log::Error("Style25D_PanelRotation needs to be inside canvas with known worldCamera");
        if (!canvas) return;
    }
    t.localRotation(Plat::Quaternion::identity);
    t.localScale({1.0f, 1.0f, 1.0f});
    auto* rt = GetComponent<Plat::RectTransform>();
    if (!rt) return;
    std::array<Plat::Vector3, 4> c;
    rt->GetWorldCorners(c);
    Plat::Vector3 mid = (c[0] + c[2]) * 0.5f;
    if (world && cameraUI) mid = cameraUI->WorldToScreenPoint(mid);
    const float w = static_cast<float>(Plat::Screen::width()), h = static_cast<float>(Plat::Screen::height());
    if (!(h > 0.0f)) return;
    const float x = (mid.x - w * 0.5f) / (h * 0.5f);
    const float sign = angle < 0.0f ? -1.0f : 1.0f;
    t.localRotation(Plat::Quaternion::AngleAxis(angle + 12.0f * x, {0.0f, 1.0f, 0.0f}));
    t.localScale({scale * std::pow(0.75f, x * sign), 1.0f, 1.0f});
}

}  // namespace Caelix::UI::Style25D
