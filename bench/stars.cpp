// The star catalogue: loading the whole catalogue file at start (target:
// under 150 ms), the display name of a star, and the constellation of a
// position. The catalogue is the one the build makes (tools/stars), found
// beside this program's build folder.

#include "platform/core/Log.h"
#include "platform/services/Localization.h"
#include "sky/ConstellationsControl.h"
#include "sky/StarsCatalogueFile.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>

namespace {

std::string CataloguePath()
{
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return (exe.parent_path().parent_path() / "generated" / "stars" / "stars.cat").string();
}

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void LoadWholeCatalogue(benchmark::State& state)
{
    Plat::Log::SetStderrEnabled(false);
    const std::string path = CataloguePath();
    for (auto _ : state) {
        Caelix::Stars::StarsData data;
        if (!Caelix::Stars::LoadStarsCatalogueFile(path, data)) {
            state.SkipWithError("star catalogue not built");
            return;
        }
        benchmark::DoNotOptimize(data.starPositions.data());
    }
}
BENCHMARK(LoadWholeCatalogue)->Unit(benchmark::kMillisecond);

void StarName(benchmark::State& state)
{
    Plat::Log::SetStderrEnabled(false);
    Plat::Localization::Instance().LoadFolder(CAELIX_SOURCE_DIR "/content/terms");
    Caelix::Stars::StarsData data;
    if (!Caelix::Stars::LoadStarsCatalogueFile(CataloguePath(), data)) {
        state.SkipWithError("star catalogue not built");
        return;
    }
    // Names, designations and catalogue numbers alike, spread over the ids.
    int id = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(data.GetStarNameCombined(id, true));
        id = (id + 7919) % data.starCount();
    }
}
BENCHMARK(StarName);

void ConstellationOfPosition(benchmark::State& state)
{
    Caelix::Stars::ConstellationsData data;
    if (!data.LoadBoundaryZones(ReadAll("/usr/share/stellarium/data/constellations_spans.dat"))) {
        state.SkipWithError("zone table not installed (stellarium-data)");
        return;
    }
    std::mt19937 random(3);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    std::vector<Plat::Vector3> directions(1024);
    for (auto& d : directions) d = Plat::Vector3(unit(random), unit(random), unit(random)).normalized();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(data.FindConstellationIDFromPosition(directions[i]));
        i = (i + 1) & 1023;
    }
}
BENCHMARK(ConstellationOfPosition);

}  // namespace
