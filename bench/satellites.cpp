// Cost of one satellite position through CalcTle, and of a frame of 1,000
// satellites whose lines come from the element-set service.

#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <vector>

#include "orbits/CalcTLEUpdater.h"
#include "orbits/CalcTle.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/storage/PackedData.h"

namespace {

// A scene of its own with the service holding the packed element sets and
// `count` satellites cycling over them (ids made unique per copy).
struct Satellites {
    Plat::Scene scene;
    Plat::Scene* previous = nullptr;
    Caelix::CalcTLEUpdater* updater = nullptr;
    std::vector<Caelix::CalcTle*> calcs;
    double epoch = 0.0;

    explicit Satellites(int count)
    {
        Plat::Log::SetStderrEnabled(false);
        previous = Plat::Scene::SetCurrent(&scene);
        Plat::PackedData::SetRoot(std::string(CAELIX_SOURCE_DIR) + "/content");
        const std::optional<std::string> text = Plat::PackedData::ReadText("satellites/default.tle");
        updater = scene.CreateObject("TLE")->AddComponent<Caelix::CalcTLEUpdater>();
        std::vector<std::string> ids, lines1, lines2;
        if (!text || !Caelix::CalcTLEUpdater::TLEDataParse(*text, ids, lines1, lines2)) {
            return;
        }
        // Repeat the sets under distinct ids up to the count asked for.
        std::string big;
        for (int k = 0; k < count; ++k) {
            const std::size_t r = static_cast<std::size_t>(k) % ids.size();
            big += "sat" + std::to_string(k) + "\n" + lines1[r] + "\n" + lines2[r] + "\n";
        }
        updater->FinalizeData(big);
        updater->status = Caelix::CalcTLEUpdater::Status::NotNecessary;
        for (int k = 0; k < count; ++k) {
            auto* c = scene.CreateObject("satellite")->AddComponent<Caelix::CalcTle>();
            c->calcMetrics = Caelix::MDist::MType::Km;
            c->elementID = "sat" + std::to_string(k);
            calcs.push_back(c);
        }
        epoch = Caelix::CalcTle::GetTLEEpochJD(lines1[0]);
        // First use builds every element set; the frames measure the steady state.
        for (auto* c : calcs) {
            c->SetJD(epoch);
        }
    }
    ~Satellites()
    {
        Plat::PackedData::SetRoot({});
        Plat::Scene::SetCurrent(previous);
    }
};

void BM_SatellitePosition(benchmark::State& state)
{
    Satellites s(1);
    if (s.calcs.empty()) {
        state.SkipWithError("no element sets");
        return;
    }
    double day = s.epoch;
    for (auto _ : state) {
        day += 0.001;
        s.calcs[0]->SetJD(day);
        benchmark::DoNotOptimize(s.calcs[0]->position);
    }
}
BENCHMARK(BM_SatellitePosition);

void BM_FrameOfThousandSatellites(benchmark::State& state)
{
    Satellites s(1000);
    if (s.calcs.size() != 1000) {
        state.SkipWithError("no element sets");
        return;
    }
    double day = s.epoch;
    for (auto _ : state) {
        day += 1.0 / 86400.0;
        for (auto* c : s.calcs) {
            if (c->IsJDAllowed(day)) {
                c->SetJD(day);
            }
        }
        benchmark::DoNotOptimize(s.calcs.back()->position);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_FrameOfThousandSatellites)->Unit(benchmark::kMillisecond);

}  // namespace
