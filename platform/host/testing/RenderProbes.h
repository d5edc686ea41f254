#pragma once
// Small pieces that offscreen rendering tests share: a sphere mesh to light
// and the colour of one pixel of a rendered frame.

#include "platform/gfx/GfxTypes.h"
#include "platform/gfx/draw/ImageFile.h"
#include "platform/math/Vector3.h"

namespace Plat::Testing {

// A UV sphere of radius 1 around the origin whose triangles turn clockwise
// seen from outside: rings x sectors quads (rings >= 2, sectors >= 3), unit
// normals, u around from 0 to 1, v from 1 at the top to 0 at the bottom.
MeshData UvSphere(int rings, int sectors);

// One pixel's channels, 0 to 255; all -1 for a place off the image.
struct Rgba {
    int r = -1, g = -1, b = -1, a = -1;
};

// The pixel nearest to a screen point (pixels, origin bottom-left, as the
// camera's WorldToScreenPoint gives it); off the image or NaN: all -1.
Rgba PixelAt(const ImageData& image, const Vector3& screen);

}  // namespace Plat::Testing
