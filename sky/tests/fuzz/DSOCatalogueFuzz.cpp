// libFuzzer target: the input is a deep-sky catalogue text. The reader must
// refuse or accept without throwing, and accepted records must hold their
// documented ranges.

#include "platform/core/Log.h"
#include "sky/DSOCatalogue.h"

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
    std::vector<Caelix::DeepSpace::DSORecord> out;
    if (Caelix::DeepSpace::LoadDSOCatalogue(std::string_view(reinterpret_cast<const char*>(data), size), out)) {
        for (const auto& r : out) {
            if (r.messier < 0 || r.messier > 110 || !(r.ra >= 0.0f && r.ra < 24.0f)) std::abort();
            if (!std::isnan(r.distancePc) && !(r.distanceMinPc <= r.distancePc && r.distancePc <= r.distanceMaxPc))
                std::abort();
        }
    }
    return 0;
}
