#pragma once
// Small helpers shared by the interaction modes: the
// platform's "about zero" test, the clock's current day number, and the
// drag turn with inertia.

#include "platform/math/Mathf.h"
#include "platform/math/Vector2.h"

#include <cmath>

namespace Caelix {
class View;
}

namespace Caelix::ViewAddons::AddonMath {

// The platform's float equality with zero.
inline bool AboutZero(float value) { return Plat::Mathf::Approximately(value, 0.0f); }

// The day number of the view's engine clock; NaN without one.
double CurrentJD(const View* view);

// What a pointer did this frame, as the drag turn reads it.
struct DragSample {
    bool down = false;
    bool downWasOverUI = false;
    bool downChange = false;
    // Motion in degrees of the field of view since the last frame.
    Plat::Vector2 moveFOV;
};

// How fast a mode turns: the most it takes of the remaining turn, in degrees
// per second (scaled down by clamp01(remain / 45)), and how fast the turn left
// after a release slows, in degrees per second per second (scaled down by
// clamp01(speed / 180)).
struct DragTurnRates {
    float takeDegreesPerSecond = 0.0f;
    float brakeDegreesPerSecond2 = 0.0f;
};

// One frame of the drag turn that the look, orbit and first-person modes
// share. A press that did not start over the interface starts a drag
// (downAndRotating); while dragging, moveFOV x rotationSpeed is added to
// rotationRemain (x folded into [-180, 180]) and part of it is taken, its speed
// kept in rotationPS (degrees per second); after the release that speed
// carries on and slows to a stop. Returns this frame's turn in degrees. A NaN
// motion is ignored; a NaN remaining turn or speed is cleared and turns
// nothing. Allocation-free; called once a frame.
Plat::Vector2 DragTurnStep(Plat::Vector2& rotationRemain, Plat::Vector2& rotationPS, bool& downAndRotating,
                           const DragSample& sample, float rotationSpeed, float dt, const DragTurnRates& rates);

}  // namespace Caelix::ViewAddons::AddonMath
