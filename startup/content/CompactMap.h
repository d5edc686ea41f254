#pragma once
// Caelix::CompactMap: whether a content image may be kept block-compressed
// on the device (see Plat::CompactTextureScope): an opaque colour map (every
// alpha 255) with sides powers of two of at least 64, and not a normal map
// ("nrm" or "nrms" a token of its name, tokens parted by '_'): blocks would
// bend its directions. An image already given as blocks is compact.

#include "platform/storage/ContentPackage.h"

#include <string_view>

namespace Caelix {

bool CompactMap(std::string_view name, const Plat::PackageImage& image);

// Whether a content image is a normal map ("nrm" or "nrms" a token of its
// name) that may be kept in two-channel blocks of x and y: opaque, sides
// powers of two of at least 64 (see TextureBlocks::EncodeNormals). An image
// of such a name already given as blocks is one.
bool CompactNormalMap(std::string_view name, const Plat::PackageImage& image);

// For a compact map (and with normals, a compact normal map too): encodes
// its levels (made first when missing) into image.blocks and drops its
// pixels and mip levels, on the calling thread (milliseconds for a large
// map: a loading thread's work). False, and the image untouched, for any
// other image.
bool EncodeCompactMap(std::string_view name, Plat::PackageImage& image, bool normals = false);

}  // namespace Caelix
