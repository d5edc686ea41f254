/*
 * Sets a panel's world rotation from its alignment: once in Start for top and bottom, and from
 * LateUpdate for left and right. LateUpdate works out the camera's field-of-view ratio before it
 * calls Update25D, which scales the width by that ratio and so relies on it being current.
 */
#include "control/widgets/kit/TechUI_25D_PanelRotate.h"

#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Screen.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"

#include <algorithm>
#include <cmath>

namespace CaelixControl {

void TechUI_25D_PanelRotate::Start()
{
    if (Align == Align25D::Top) {
        transform().rotation(Plat::Quaternion::AngleAxis(Rotation25D, Plat::Vector3{-1.0f, 0.0f, 0.0f}));
    } else if (Align == Align25D::Bottom) {
        transform().rotation(Plat::Quaternion::AngleAxis(Rotation25D, Plat::Vector3{1.0f, 0.0f, 0.0f}));
    }
}

void TechUI_25D_PanelRotate::LateUpdate()
{
    if (Align != Align25D::Left && Align != Align25D::Right) return;
    const Plat::Camera* camera = cameraUI.get();
    if (!camera) return;
    const float w = static_cast<float>(Plat::Screen::width());
    const float h = static_cast<float>(Plat::Screen::height());
    // The size is stored only once a camera is present, so a camera that arrives late still
    // triggers the first turn. Moving the panel or changing Rotation25D has no effect here until
    // the size changes.
    if (w == screenWidth && h == screenHeight) return;
    screenWidth = w;
    screenHeight = h;
    const float vertical = camera->fieldOfView();
    // With a vertical field of 60 degrees and an aspect of 16:9 this gives about 91.5 degrees, a
    // ratio of 1.525 and a width scale of about 0.82.
    cameraHorizontalFOV =
        2.0f * std::atan(std::tan(vertical * Plat::Mathf::Deg2Rad * 0.5f) * camera->aspect()) * Plat::Mathf::Rad2Deg;
    cameraFOVAspect = vertical > 0.0f ? cameraHorizontalFOV / vertical : 1.0f;
    Update25D();
}

float TechUI_25D_PanelRotate::SideYaw(float yawToOrigin, Align25D align, float rotation25D)
{
    const float r = align == Align25D::Left ? -rotation25D : rotation25D;
    // Left, yaw 135 and rotation 25 give 290, which wraps to -70.
    float a = yawToOrigin + 180.0f + r;
    // Any finite yaw: bring it into -180..180 first.
    if (std::isfinite(a)) a = std::remainder(a, 360.0f);
    if (a > 180.0f) a -= 360.0f;
    if (a < -180.0f) a += 360.0f;
    return std::clamp(a, -89.9f, 89.9f);
}

void TechUI_25D_PanelRotate::Update25D()
{
    Plat::Transform& t = transform();
    const Plat::Vector3 toOrigin = Plat::Vector3{0.0f, 0.0f, 0.0f} - t.position();
    // A panel exactly at the origin has no direction to look along, so its yaw is taken as 0.
    const float yaw = toOrigin.sqrMagnitude() > 0.0f ? Plat::Quaternion::LookRotation(toOrigin).eulerAngles().y : 0.0f;
    t.rotation(Plat::Quaternion::AngleAxis(SideYaw(yaw, Align, Rotation25D), Plat::Vector3{0.0f, 1.0f, 0.0f}));
    const float sx = cameraFOVAspect > 0.0f ? 1.25f / cameraFOVAspect : 1.0f;
    t.localScale({sx, 1.0f, 1.0f});
}

}  // namespace CaelixControl
