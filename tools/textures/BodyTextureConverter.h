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

struct Map {
    std::string token;  // "dif", "difn", "nrm", ... for faces; "cld", "ring" for single textures
    std::filesystem::path file;
    bool single = false;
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
