// The main scene's frame step with the user's element sets: 0, 1,000 and
// 10,000 Earth satellites (stored element-set text, as a download leaves
// it; 0 keeps the sets packed with the app), on the recording null device,
// at a date inside the sets' span so that every satellite is propagated.
// The engine steps the scene in every frame (change-only updating off), so
// each iteration is a full recomputation. "resident_MB" is the process's
// memory growth from before the scene loaded to after the timed frames.
// Target: 10,000 sets add under 5 ms to the frame step and under 100 MB.

#include "bench/MainSceneLoad.h"
#include "engine/View.h"
#include "orbits/CalcTLEUpdater.h"
#include "platform/core/Log.h"
#include "platform/storage/PackedData.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/time/DateTime.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// `count` element sets cycling over the packed ones, each under its own id;
// empty when the packed sets are missing.
std::string RepeatedSets(int count)
{
    const std::optional<std::string> text = Plat::PackedData::ReadText("satellites/default.tle");
    std::vector<std::string> ids, lines1, lines2;
    if (!text || !Caelix::CalcTLEUpdater::TLEDataParse(*text, ids, lines1, lines2) || ids.empty()) return {};
    std::string big;
    for (int k = 0; k < count; ++k) {
        const std::size_t r = static_cast<std::size_t>(k) % ids.size();
        big += "SAT " + std::to_string(k) + "\n" + lines1[r] + "\n" + lines2[r] + "\n";
    }
    return big;
}

double ResidentMB()
{
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / 1e6;
}

void BM_MainSceneFrameWithElementSets(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    Plat::Log::SetStderrEnabled(false);
    Plat::PackedData::SetRoots(Plat::PackedData::BuildRoots());
    BenchKit::UseBuiltCatalogues();
    const std::string sets = count > 0 ? RepeatedSets(count) : std::string();
    if (count > 0 && sets.empty()) {
        state.SkipWithError("no element sets");
        Plat::PackedData::SetRoot({});
        return;
    }
    {
        const double before = ResidentMB();
        Plat::Testing::TestHost host;
        // The packed sets are of January 2018.
        host.SetUtcNow(Plat::DateTime(2018, 1, 20, 12, 0, 0, Plat::DateTimeKind::Utc));
        if (count > 0) Plat::PlayerPrefs::SetString(Caelix::CalcTLEUpdater::VaultKey, sets);
        auto* engine = BenchKit::LoadMainScene(host, state);
        if (Caelix::View* view = engine ? engine->view.get() : nullptr) {
            host.Step(10);
            for (auto _ : state) host.Step(1);
            state.counters["elements"] = static_cast<double>(view->elements.size());
            state.counters["bodies"] = static_cast<double>(view->elementsAll.bodies.size());
            state.counters["resident_MB"] = ResidentMB() - before;
        }
    }
    Plat::PackedData::SetRoot({});
}
BENCHMARK(BM_MainSceneFrameWithElementSets)->Arg(0)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
