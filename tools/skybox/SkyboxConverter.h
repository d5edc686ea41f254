#pragma once
// Turns the equatorial Milky Way panorama (an equirectangular picture:
// right ascension across, north up) into the sky box's content package: six
// cube faces in the ecliptic frame of the elements (sky/base/SkyboxFaces.h),
// and the node tree of the sky box model that draws them.

#include "platform/storage/ContentPackage.h"

#include <filesystem>

namespace Caelix::Tools {

// Face `face` (0..5) of side n sampled from the panorama (bilinear, rows
// bottom to top).
Plat::PackageImage MakeSkyboxFace(const Plat::PackageImage& panorama, int face, int n);
// Writes the package at `out` from the panorama file unless `out` is newer
// than the panorama and this converter; false (logged) on failure.
bool ConvertSkybox(const std::filesystem::path& panorama, const std::filesystem::path& out, int faceSize);

}  // namespace Caelix::Tools
