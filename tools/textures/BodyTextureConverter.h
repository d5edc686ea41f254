#pragma once
// Turns equirectangular body maps (longitude across, north at the top) into
// body texture packages: six cube faces per map type in the cube-sphere face
// order (0 top y+, 1 left x+, 2 front z+, 3 right x-, 4 bottom y-, 5 back z-)
// with the faces' texture coordinates, at 1024, 256 and 128 px a face, and
// single textures (clouds, rings) scaled to the same detail. Longitude 0 lies
// at the centre of the front face (z+), east towards x-, so the map reads
// unmirrored from outside.

#include "platform/storage/ContentPackage.h"

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace Caelix::Tools {

// How a map's pixels are taken. Colour: as they are. Normal: tangent-space
// vectors (rgb = (n + 1) / 2), resampled as vectors and renormalised.
// OceanMask: the specular mask derived from a day map (255 on open water,
// 0 on land and ice). Prominence: the star's limb prominences, drawn by the
// converter (the source map only tints them), a single texture.
enum class MapKind { Colour, Normal, OceanMask, Prominence, HairlineRings };

struct Map {
    std::string token;  // "dif", "difn", "nrm", ... for faces; "cld", "ring" for single textures
    std::filesystem::path file;
    bool single = false;
    MapKind kind = MapKind::Colour;
};

struct Body {
    std::string baseName;
    std::vector<Map> maps;
};

inline constexpr std::array<int, 3> kResolutions = {1024, 256, 128};
inline constexpr const char* kPlatform = "linux";

// The direction from the sphere's centre through face f at texture
// coordinate (u, v), not normalised.
void FaceDirection(int face, float u, float v, float out[3]);
// One square face of side n from an equirectangular map, bilinear, rows
// bottom to top (as textures).
Plat::PackageImage ProjectFace(const Plat::PackageImage& map, int face, int n);
// Box average by an integer factor.
Plat::PackageImage Shrink(const Plat::PackageImage& image, int factor);
// Back to unit length, every pixel of a normal map (a vector near zero becomes
// straight up, (0, 0, 1)).
void RenormaliseNormals(Plat::PackageImage& image);
// The specular mask of a day map: open water (blue well over red and green,
// not bright) 255, the rest 0, alpha 255.
Plat::PackageImage OceanMask(const Plat::PackageImage& dayMap);
// A square picture of side n of glowing loops standing on a star's limb for
// a camera-facing plane of `planeRadii` star radii: transparent inside the
// disc and far out, the loops in the source's mean colour brightened toward
// white. The same loops every run.
Plat::PackageImage RenderProminences(const Plat::PackageImage& source, int n, float planeRadii);

// A ring strip of hairline rings (single opaque texels among clear ones, as
// Uranus's and Neptune's come) made to survive filtering: each texel takes
// the strongest alpha within `reach` texels along its row, and every texel
// the colour of the nearest one with any alpha (a clear texel's colour is
// otherwise black, and averaging darkened the rings to nothing).
Plat::PackageImage HairlineRings(const Plat::PackageImage& strip, int reach);

// Scales an image down so that its width is at most maxWidth (area average
// where it shrinks), keeping the aspect.
Plat::PackageImage FitWidth(const Plat::PackageImage& image, int maxWidth);
// JPEG (opaque) or PNG (with transparency) file bytes of an image.
std::vector<std::uint8_t> Encode(const Plat::PackageImage& image, bool& png);

// The bodies and their maps under the Debian data folders.
std::vector<Body> DefaultBodies(const std::filesystem::path& shareRoot);

// Writes <out>/<platform>_<body>_<res>.bundle for each resolution whose
// package is older than one of its maps or than the converter version; true
// when every package is current afterwards. Bodies without any map file are
// skipped (they keep their palette colour).
struct ConvertStats {
    int written = 0;
    int current = 0;
    int skipped = 0;
};
bool ConvertBody(const Body& body, const std::filesystem::path& outDir, ConvertStats& stats);

}  // namespace Caelix::Tools
