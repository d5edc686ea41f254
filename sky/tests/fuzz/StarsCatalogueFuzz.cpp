// libFuzzer target: the input is a star catalogue file, then a
// constellation zone table. Both readers must refuse or accept without
// reading out of bounds, and an accepted catalogue must answer its names.

#include "platform/core/Log.h"
#include "sky/ConstellationsControl.h"
#include "sky/StarsCatalogueFile.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool ready = [] {
        Plat::Log::SetStderrEnabled(false);
        return true;
    }();
    (void)ready;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // The magic is rarely guessed: try the input as is and behind it.
    for (const std::string_view candidate : {bytes, std::string_view()}) {
        std::string withMagic = "CXSTAR01";
        withMagic.append(bytes.data(), bytes.size());
        Caelix::Stars::StarsData stars;
        const std::string_view input = candidate.empty() ? std::string_view(withMagic) : candidate;
        if (Caelix::Stars::LoadStarsCatalogue(input, stars)) {
            for (int id = 0; id < stars.starCount() && id < 64; ++id) {
                (void)stars.GetStarNameCombined(id, true);
                (void)stars.GetStarTypeName(id);
            }
        }
    }
    Caelix::Stars::ConstellationsData zones;
    if (zones.LoadBoundaryZones(bytes)) (void)zones.FindConstellationIDFromRaDe({1.0f, 2.0f});
    return 0;
}
