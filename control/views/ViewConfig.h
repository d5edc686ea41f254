#pragma once
// The values that come with the Control views, in one place with their
// reasons.

#include "platform/math/Quaternion.h"

namespace CaelixControl::ViewConfig {

// One wheel notch multiplies the camera distance by e^0.35 in every view.
inline constexpr float kWheelSpeed = 0.35f;
// The size blends (bodies of the heliocentric view, moons of the planet
// system): shrinking runs 0.3 s per unit linearly, growing 0.4 s per unit
// easing out (the widget kit's sine ease: the quadratic one is not in
// the kit), so an enlargement settles gently.
inline constexpr float kSizesFallSeconds = 0.3f;
inline constexpr float kSizesRiseSeconds = 0.4f;
// The region names of the heliocentric caption end at 1.5 times the
// semi-major axes of Jupiter and Neptune (the scene's own values).
inline constexpr double kJupiterSemiMajorAxisAu = 5.204267;
inline constexpr double kNeptuneSemiMajorAxisAu = 30.10366;
// The night sky's field of view at zoom 0 and 1 (degrees).
inline constexpr float kNightskyFOV0 = 10.0f;
inline constexpr float kNightskyFOV1 = 70.0f;
// The screen shares of the planet-system view: the planet fills 1.4 screen
// heights at the near end (a comet 0.4: its model is mostly tail), the
// whole system 0.1 at the far end.
inline constexpr float kScreenRatioNear = 1.4f;
inline constexpr float kScreenRatioNearComet = 0.4f;
inline constexpr float kScreenRatioFar = 0.1f;

// The sky's turn from galactic to solar-system axes.
inline Plat::Quaternion Galactic2SolarSkyboxRotation()
{
    static const Plat::Quaternion q = Plat::Quaternion::Euler(5.536305f, 183.1605f, 119.9654f);
    return q;
}

}  // namespace CaelixControl::ViewConfig
