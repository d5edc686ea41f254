/*
 * Reads the engine clock for the add-ons and works out one frame of an inertial drag turn.
 * DragTurnStep keeps no state of its own: the caller owns the remaining turn, the turn speed and
 * the dragging flag, and passes the same three back each frame so that the motion carries on.
 */
#include "view_addons/base/AddonMath.h"

#include "engine/Engine.h"
#include "engine/View.h"
#include "engine/base/Date.h"
#include "engine/base/Deg.h"

#include <algorithm>
#include <limits>

namespace Caelix::ViewAddons::AddonMath {

double CurrentJD(const View* view)
{
    const Engine* e = view ? view->engine.get() : nullptr;
    const Date* d = e ? e->date.get() : nullptr;
    return d ? d->jd : std::numeric_limits<double>::quiet_NaN();
}

Plat::Vector2 DragTurnStep(Plat::Vector2& rotationRemain, Plat::Vector2& rotationPS, bool& downAndRotating,
                           const DragSample& sample, float rotationSpeed, float dt, const DragTurnRates& rates)
{
    Plat::Vector2 t;
    if (sample.downChange) downAndRotating = sample.down && !sample.downWasOverUI;
    if (downAndRotating) {
        if (sample.moveFOV.magnitude() > 0.0f) rotationRemain += sample.moveFOV * rotationSpeed;
        rotationRemain.x = Deg::normalize180(rotationRemain.x);
        const float remain = rotationRemain.magnitude();
        if (remain > 0.01f) {
            // The share taken shrinks as the remaining turn runs out, and is never more than what
            // is left. With remain 22.5, a rate of 90 and dt 0.02 it is 0.02 x 90 x 0.5 = 0.9
            // degrees, kept as a speed of 45.
            const float h = std::min(dt * rates.takeDegreesPerSecond * Plat::Mathf::Clamp01(remain / 45.0f), remain);
            t = rotationRemain / remain * h;
            rotationRemain -= t;
            rotationPS = dt > 0.0f ? t / dt : Plat::Vector2::zero;
        } else {
            // Also clears a NaN turn.
            t = remain >= 0.0f ? rotationRemain : Plat::Vector2::zero;
            rotationRemain = rotationPS = Plat::Vector2::zero;
        }
    } else if (const float speed = rotationPS.magnitude(); speed != 0.0f) {
        // Positive or NaN; a NaN speed stops.
        if (speed > 0.01f) {
            const float next =
                std::max(0.0f, speed - dt * rates.brakeDegreesPerSecond2 * Plat::Mathf::Clamp01(speed / 180.0f));
            rotationPS = rotationPS / speed * next;
            t = rotationPS * dt;
        } else {
            rotationPS = Plat::Vector2::zero;
        }
        // Drops what the drag had not yet taken, so it does not carry into a later press.
        rotationRemain = Plat::Vector2::zero;
    }
    return t;
}

}  // namespace Caelix::ViewAddons::AddonMath
