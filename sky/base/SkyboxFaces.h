#pragma once
// The sky box's geometry, shared by its converter (tools/skybox) and its
// model: six square faces of the cube [-1, 1]^3 in the cube-sphere order
// (0 top y+, 1 left x+, 2 front z+, 3 right x-, 4 bottom y-, 5 back z-), each
// textured over (u, v) in [0, 1]^2, v up; and the equatorial panorama's
// mapping (right ascension 6 h at the left edge, growing to the left; north
// up). Directions are in the ecliptic frame of the elements (y up, the
// equinox along +z as the star catalogue has it).

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace Caelix::Stars {

// The point of face `face` (0..5) at (u, v), on the cube's surface.
Plat::Vector3 SkyboxFaceDirection(int face, float u, float v);
// Right ascension (degrees, [0, 360)) and declination (degrees) of an
// ecliptic-frame direction (any length but zero).
Plat::Vector2 SkyboxDirectionToRaDe(const Plat::Vector3& direction);
// Where a sky position lies in the equatorial panorama: u across from the
// left edge, v up from the bottom, both in [0, 1].
Plat::Vector2 SkyboxPanoramaUV(float raDegrees, float deDegrees);

}  // namespace Caelix::Stars
