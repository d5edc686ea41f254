#include "platform/core/ScreenMotion.h"

#include <algorithm>
#include <cmath>

namespace Plat {

float ScreenMotion::Focal(float tanHalfFov, float screenHeight)
{
    return tanHalfFov > 0.0f ? screenHeight * 0.5f / tanHalfFov : 0.0f;
}

ScreenMotion::Place ScreenMotion::PlaceOf(const void* thing, const Vector3& p, float radius,
                                          const Quaternion& rotation, float focal)
{
    Place out;
    out.thing = thing;
    out.rotation = rotation;
    const float d = p.magnitude();
    const float r = std::fabs(radius);
    if (!(d > r)) {
        out.size = focal;  // the camera is inside: the whole screen turns with it
        return out;
    }
    if (p.z > 0.0f) {
        out.front = true;
        out.x = p.x / p.z * focal;
        out.y = p.y / p.z * focal;
        out.size = focal * r / std::sqrt(d * d - r * r);
    }
    return out;
}

bool ScreenMotion::Differs(const Place& was, const Place& now)
{
    if (was.thing != now.thing || now.front != was.front) return true;
    if (now.front) {
        if (std::fabs(now.x - was.x) >= VisiblePixels || std::fabs(now.y - was.y) >= VisiblePixels ||
            std::fabs(now.size - was.size) >= VisiblePixels)
            return true;
    }
    // The surface turns by the angle of the rotation from the one to the
    // other (from its axis part, which keeps small angles exact).
    const Quaternion turn = now.rotation * Quaternion::Inverse(was.rotation);
    const float axis = std::sqrt(turn.x * turn.x + turn.y * turn.y + turn.z * turn.z);
    const float angle = 2.0f * std::asin(std::min(1.0f, axis));
    if (angle * std::max(now.size, was.size) >= VisiblePixels) return true;
    // Not a number anywhere reads as a change, never as still.
    return !std::isfinite(now.x) || !std::isfinite(now.y) || !std::isfinite(now.size) || !std::isfinite(angle);
}

}  // namespace Plat
