#pragma once
// Plat::Random: the one shared pseudo-random generator (xoshiro128**),
// seeded from the clock at start; InitState makes the sequence repeatable.
// Main thread only.

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

#include <cstdint>

namespace Plat {

class Random {
public:
    static void InitState(std::uint32_t seed);

    // Integer in [minInclusive, maxExclusive); when max <= min returns min.
    static int Range(int minInclusive, int maxExclusive);
    // Float in [minInclusive, maxInclusive] (the bounds may be given in either
    // order). A NaN bound gives NaN.
    static float Range(float minInclusive, float maxInclusive);
    // Float in [0, 1].
    static float value();
    // Uniform point inside / on the unit sphere, inside the unit circle.
    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();
    static Vector2 insideUnitCircle();

    // Next raw 32 bits.
    static std::uint32_t NextUInt();
};

}  // namespace Plat
