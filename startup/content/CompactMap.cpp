#include "startup/content/CompactMap.h"

#include <cstddef>

namespace Caelix {

namespace {

bool PowerOfTwoOf64OrMore(int v) { return v >= 64 && (v & (v - 1)) == 0; }

}  // namespace

bool CompactMap(std::string_view name, const Plat::PackageImage& image)
{
    if (!PowerOfTwoOf64OrMore(image.width) || !PowerOfTwoOf64OrMore(image.height) ||
        image.rgba.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4)
        return false;
    for (std::string_view rest = name;;) {
        const std::size_t cut = rest.find('_');
        const std::string_view token = rest.substr(0, cut);
        if (token == "nrm" || token == "nrms") return false;
        if (cut == std::string_view::npos) break;
        rest.remove_prefix(cut + 1);
    }
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) {
        if (image.rgba[i] != 255) return false;
    }
    return true;
}

}  // namespace Caelix
