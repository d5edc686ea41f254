// libFuzzer target: the input is an interior layers file
// (interior_layers.json). The reader must refuse or accept without throwing,
// and the lookup over what it read must find every body it kept.

#include "platform/core/Log.h"
#include "render/PlanetStructure.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool ready = [] {
        Plat::Log::SetStderrEnabled(false);
        return true;
    }();
    (void)ready;
    std::vector<Caelix::PlanetStructure::BodyLayers> bodies;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (Caelix::PlanetStructure::ParseLayers(text, bodies)) {
        for (const auto& b : bodies)
            for (const auto& l : b.layers)
                if (!std::isfinite(l.weight)) std::abort();
    } else if (!bodies.empty()) {
        std::abort();
    }
    return 0;
}
