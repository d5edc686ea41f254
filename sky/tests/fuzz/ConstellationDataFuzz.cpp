// libFuzzer target: the input is a constellation data file. The reader must
// refuse or accept without throwing; accepted data holds the 88 records and
// zones of known constellations only, and a refusal changes nothing.

#include "platform/core/Log.h"
#include "sky/ConstellationsControl.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool ready = [] {
        Plat::Log::SetStderrEnabled(false);
        return true;
    }();
    (void)ready;
    Caelix::Stars::ConstellationsData constellations;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (constellations.LoadConstellationData(text, "fuzz")) {
        if (constellations.count() != Caelix::Stars::Constellation::Count) std::abort();
        for (const auto& z : constellations.boundaryPoints)
            if (z.constellationID < 0 || z.constellationID >= Caelix::Stars::Constellation::Count) std::abort();
        for (const auto& c : constellations.constellations)
            for (int id : c.lineStarPositionKeys)
                if (id < -1) std::abort();
    } else if (constellations.count() != 0) {
        std::abort();
    }
    return 0;
}
