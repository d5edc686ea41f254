#pragma once
// The faces of a cube map and the directions their texels look along, as
// every graphics device stores and samples them: face 0 +x, 1 -x, 2 +y,
// 3 -y, 4 +z, 5 -z. Texel (x, y) of a face of n pixels sits at
// s = (x + 0.5) / n, t = (y + 0.5) / n (row 0 at the bottom, as in 2D
// textures), and looks along FaceDirection(face, s, t).
//
// A longitude-latitude (equirectangular) map seen from the centre: the
// direction d has longitude atan2(d.z, d.x) and latitude asin(d.y / |d|),
// and shows the map at u = 0.5 - longitude / 2 pi, v = 0.5 + latitude / pi
// (north at the top row).

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace Plat::CubemapFaces {

inline constexpr int kCount = 6;

// Not normalised; s and t in 0 .. 1.
Vector3 FaceDirection(int face, float s, float t);
// The face a direction falls on and its s, t there; false for the zero
// vector or one that is not finite.
bool FaceOf(const Vector3& direction, int& face, float& s, float& t);
// The map coordinates of a direction (any length above 0).
Vector2 EquirectUv(const Vector3& direction);

}  // namespace Plat::CubemapFaces
