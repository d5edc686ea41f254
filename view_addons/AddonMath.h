#pragma once
// Small helpers shared by the interaction modes: angle wrapping, the
// platform's "about zero" test, and the clock's current day number.

#include "platform/math/Mathf.h"
#include "platform/math/Vector2.h"

#include <cmath>

namespace Caelix {
class View;
}

namespace Caelix::ViewAddons::AddonMath {

// Degrees into [-180, 180); NaN stays NaN.
inline float Wrap180(float degrees)
{
    if (!std::isfinite(degrees)) return degrees;
    return degrees - 360.0f * std::floor((degrees + 180.0f) / 360.0f);
}
inline Plat::Vector2 Wrap180(const Plat::Vector2& v) { return {Wrap180(v.x), Wrap180(v.y)}; }

// The platform's float equality with zero.
inline bool AboutZero(float value) { return Plat::Mathf::Approximately(value, 0.0f); }

// The day number of the view's engine clock; NaN without one.
double CurrentJD(const View* view);

}  // namespace Caelix::ViewAddons::AddonMath
