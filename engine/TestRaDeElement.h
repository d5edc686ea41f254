#pragma once
// Caelix::TestRaDeElement: a marker at a right ascension (hours) and
// declination (degrees) that keeps a fixed height in pixels on screen.
//
// Sky directions are turned from equatorial to ecliptic axes by the mean
// obliquity 23.4393 degrees about the engine x axis (the equinox); right
// ascension 0 lies along +x, 6 h along +z before the tilt, the celestial
// north pole tilts from +y towards +z.
//
// Each frame it is in view its scene object's local scale is set so that
// one unit of the object covers `pxSize` pixels at its current distance from
// the camera; placement is left to whoever moves its scene object. A zero,
// NaN or infinite distance or field of view keeps the last scale.
// Main thread only.

#include "engine/Element.h"
#include "engine/base/MDist.h"
#include "engine/base/MSpace.h"

namespace Plat {
class FieldList;
}

namespace Caelix {

class TestRaDeElement : public Element {
public:
    // Mean obliquity of the ecliptic at J2000, degrees.
    static constexpr float kObliquity = 23.4393f;

    // ---- Fields, in declaration order ------------------------------------
    float ra = 0.0f;
    float de = 0.0f;
    float pxSize = 10.0f;
    // Distance from the parent along the sky direction.
    MDist distance;

    void FinalizeView() override;

    // The element's position at (ra, de), then at `distance` along it.
    void UpdatePositionFromRaDe();
    // `position` = the direction (ra, de) in ecliptic axes as one parsec
    // (exponent 16, mantissa 3.0856776).
    static void SetPositionFromRaDe(MSpace& position, float ra, float de);

    // Scene-file fields: the element's, then ra, de, pxSize, distance.
    static void Describe(Plat::FieldList& fields);
};

}  // namespace Caelix
