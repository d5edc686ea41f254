// Spectral-type parsing over every distinct spectral text of the star
// catalogue (the Hipparcos spectral strings of the installed star data),
// reported as texts per second.

#include "platform/core/Log.h"
#include "sky/base/SpectralClass.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

const char* const SpectralTextsFile = "/usr/share/stellarium/stars/default/stars_hip_sp_0v0_4.cat";

const std::vector<std::string>& Texts()
{
    // Filled on the first call and kept for the rest of the run. The library may call a benchmark
    // function several times while it settles the iteration count, and this way the file is read
    // only once.
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> out;
        std::ifstream in(SpectralTextsFile);
        std::string line;
        // A file that can't be opened ends this loop at once, leaving an empty list that the
        // caller takes as missing data.
        while (std::getline(in, line))
            if (!line.empty()) out.push_back(line);
        return out;
    }();
    return texts;
}

void ParseCatalogueSpectralTexts(benchmark::State& state)
{
    const std::vector<std::string>& texts = Texts();
    if (texts.empty()) {
        state.SkipWithError("star data not installed (stellarium-data)");
        return;
    }
    Plat::Log::SetStderrEnabled(false);
    for (auto _ : state) {
        // One iteration parses the whole list, so the reported time is for a full pass, not for
        // one text.
        for (const std::string& text : texts) benchmark::DoNotOptimize(Caelix::Stars::SpectralClass::Parse(text));
    }
    // Items are passes times texts: 10 passes over 400 texts count as 4,000. Both factors are
    // widened first so the product is 64-bit.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(texts.size()));
    state.counters["texts"] = static_cast<double>(texts.size());
}
BENCHMARK(ParseCatalogueSpectralTexts)->Unit(benchmark::kMillisecond);

}  // namespace
