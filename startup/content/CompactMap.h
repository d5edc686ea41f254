#pragma once
// Caelix::CompactMap: whether a content image may be kept block-compressed
// on the device (see Plat::CompactTextureScope): an opaque colour map (every
// alpha 255) with sides powers of two of at least 64, and not a normal map
// ("nrm" or "nrms" a token of its name, tokens parted by '_'): blocks would
// bend its directions.

#include "platform/storage/ContentPackage.h"

#include <string_view>

namespace Caelix {

bool CompactMap(std::string_view name, const Plat::PackageImage& image);

}  // namespace Caelix
