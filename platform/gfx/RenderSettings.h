#pragma once
// Plat::RenderSettings: the global render settings a scene's look depends
// on: distance fog (switch, colour, mode, density, start and end distance),
// the ambient light (the same value as Graphics::ambientLight) and the
// distance up to which shadows are drawn. Written by whoever owns the look
// of the frame (a landscape saves them before its cameras render and puts
// them back after); Reset restores the start values. The current backends
// read the ambient light; fog and shadow distance are kept for them.
// Main thread only.

#include "platform/math/Color.h"

namespace Plat {

enum class FogMode : int { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

class RenderSettings {
public:
    static bool& fog();
    static Color& fogColor();
    static FogMode& fogMode();
    static float& fogDensity();
    static float& fogStartDistance();
    static float& fogEndDistance();
    static Color& ambientLight();
    static float& shadowDistance();

    // fog off, grey fog, linear 0..300, density 0.01, shadows to 150.
    static void Reset();
};

}  // namespace Plat
