/*
 * Turns the two anchors into four camera-space points, reading the screen size on each call.
 */
#include "platform/canvas/ScreenRect.h"

#include "platform/core/FieldList.h"
#include "platform/gfx/Screen.h"

namespace Plat {

void ScreenRect::GetWorldCorners(std::array<Vector3, 4>& corners) const
{
    constexpr float kTan30 = 0.57735026f;
    const float h = static_cast<float>(Screen::height());
    const float aspect = h > 0.0f ? static_cast<float>(Screen::width()) / h : 1.0f;
    const auto at = [&](float u, float v) {
        // Maps 0..1 to -1..1, then scales by the half extent at distance 1: on a 1600 by 900
        // screen, (1, 1) gives about (1.026, 0.577, 1).
        return Vector3((2.0f * u - 1.0f) * aspect * kTan30, (2.0f * v - 1.0f) * kTan30, 1.0f);
    };
    corners[0] = at(anchorMin.x, anchorMin.y);
    corners[1] = at(anchorMin.x, anchorMax.y);
    corners[2] = at(anchorMax.x, anchorMax.y);
    corners[3] = at(anchorMax.x, anchorMin.y);
}

void ScreenRect::Describe(FieldList& f)
{
    f.Add("anchorMin", &ScreenRect::anchorMin);
    f.Add("anchorMax", &ScreenRect::anchorMax);
}

}  // namespace Plat
