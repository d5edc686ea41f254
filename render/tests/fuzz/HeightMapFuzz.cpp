// libFuzzer target: the input is a ground height map (a binary PGM, as the
// Moon landscape's heights file). Checks memory safety, that nothing
// throws, and that an accepted map has the size it claims with every
// height in 0..1.

#include "platform/core/Log.h"
#include "render/HeightMapTerrain.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool quiet = Plat::Log::SetStderrEnabled(false);
    (void)quiet;
    int width = 0;
    int height = 0;
    std::vector<float> heights;
    std::string error;
    const bool ok = Caelix::HeightMapTerrain::ParsePgm(std::span<const std::uint8_t>(data, size), width, height,
                                                       heights, error);
    if (ok) {
        if (width < 2 || height < 2 || heights.size() != static_cast<std::size_t>(width) * height) std::abort();
        for (float h : heights)
            if (!(h >= 0.0f && h <= 1.0f)) std::abort();
    } else if (error.empty()) {
        std::abort();
    }
    return 0;
}
