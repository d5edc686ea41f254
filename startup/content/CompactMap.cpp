/*
 * Decides by name, size and alpha whether an image may be block-compressed, and does the
 * compression. Both predicates share the same tests and differ in the name test, so an image is
 * never both a colour map and a normal map.
 */
#include "startup/content/CompactMap.h"

#include "platform/gfx/GfxTypes.h"
#include "platform/gfx/TextureBlocks.h"

#include <algorithm>
#include <cstddef>

namespace Caelix {

namespace {

// v & (v - 1) clears the lowest set bit: 64 & 63 is 0, but 96 & 95 is 64. The lower limit also
// keeps out 0 and negative sides.
bool PowerOfTwoOf64OrMore(int v) { return v >= 64 && (v & (v - 1)) == 0; }

bool NormalMapName(std::string_view name)
{
    for (std::string_view rest = name;;) {
        const std::size_t cut = rest.find('_');
        const std::string_view token = rest.substr(0, cut);
        // Whole tokens count: "rock_nrm_2" is a normal map, "rock_nrmx" is not.
        if (token == "nrm" || token == "nrms") return true;
        if (cut == std::string_view::npos) break;
        rest.remove_prefix(cut + 1);
    }
    return false;
}

bool OpaquePowerOfTwo(const Plat::PackageImage& image)
{
    if (!PowerOfTwoOf64OrMore(image.width) || !PowerOfTwoOf64OrMore(image.height) ||
        image.rgba.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4)
        return false;
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) {
        if (image.rgba[i] != 255) return false;
    }
    return true;
}

}  // namespace

bool CompactMap(std::string_view name, const Plat::PackageImage& image)
{
    if (NormalMapName(name)) return false;
    return !image.blocks.empty() || OpaquePowerOfTwo(image);
}

bool CompactNormalMap(std::string_view name, const Plat::PackageImage& image)
{
    if (!NormalMapName(name)) return false;
    return !image.blocks.empty() || OpaquePowerOfTwo(image);
}

bool EncodeCompactMap(std::string_view name, Plat::PackageImage& image, bool normals)
{
    // An image already in blocks is compact, yet there is nothing left to encode.
    if (!image.blocks.empty()) return false;
    const bool normalMap = normals && CompactNormalMap(name, image);
    if (!normalMap && !CompactMap(name, image)) return false;
    if (image.mips.size() + 1 != static_cast<std::size_t>(Plat::MipLevelCount(image.width, image.height)))
        Plat::MakeMipLevels(image);
    using Plat::TextureBlocks::Form;
    if (!Plat::TextureBlocks::EncodeLevels(normalMap ? Form::Normals : Form::Colour, image.rgba, image.mips,
                                           image.width, image.height, image.blocks))
        return false;
    // Dropped only after the encoding has succeeded, since the blocks now stand for them.
    image.rgba = {};
    image.mips = {};
    return true;
}

}  // namespace Caelix
