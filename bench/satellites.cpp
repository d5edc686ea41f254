// Cost of one satellite position through CalcTle, of a frame of 1,000
// satellites whose lines come from the element-set service, and of making
// the satellites of 10,000 and 100,000 element sets at start-up (target:
// 10,000 under one second).

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Element.h"
#include "engine/satellites/SatellitesMaker.h"
#include "orbits/CalcTLEUpdater.h"
#include "orbits/CalcTle.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/storage/PackedData.h"

namespace {

// The element-set text of `count` records cycling over the packed sets, each
// under its own id; empty when the packed sets are missing.
std::string RepeatedSets(int count)
{
    const std::optional<std::string> text = Plat::PackedData::ReadText("satellites/default.tle");
    std::vector<std::string> ids, lines1, lines2;
    if (!text || !Caelix::CalcTLEUpdater::TLEDataParse(*text, ids, lines1, lines2) || ids.empty()) {
        return {};
    }
    std::string big;
    for (int k = 0; k < count; ++k) {
        const std::size_t r = static_cast<std::size_t>(k) % ids.size();
        big += "sat" + std::to_string(k) + "\n" + lines1[r] + "\n" + lines2[r] + "\n";
    }
    return big;
}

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
        Plat::PackedData::SetRoots(Plat::PackedData::BuildRoots());
        updater = scene.CreateObject("TLE")->AddComponent<Caelix::CalcTLEUpdater>();
        const std::string big = RepeatedSets(count);
        std::vector<std::string> ids, lines1, lines2;
        if (big.empty() || !Caelix::CalcTLEUpdater::TLEDataParse(big, ids, lines1, lines2)) {
            return;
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

// Start-up with many element sets: the maker makes one body per set under
// the Earth. Each iteration makes them in a new scene; setting the scene up
// and tearing it down are not timed.
void BM_SatellitesStartUp(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    Plat::Log::SetStderrEnabled(false);
    Plat::PackedData::SetRoots(Plat::PackedData::BuildRoots());
    const std::string sets = RepeatedSets(count);
    Plat::PackedData::SetRoot({});
    if (sets.empty()) {
        state.SkipWithError("no element sets");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<Plat::Scene>();
        Plat::Scene* previous = Plat::Scene::SetCurrent(scene.get());
        auto* updater = scene->CreateObject("TLE")->AddComponent<Caelix::CalcTLEUpdater>();
        updater->defaultDataPath.clear();
        updater->FinalizeData(sets);
        updater->status = Caelix::CalcTLEUpdater::Status::NotNecessary;
        Plat::SceneObject* holder = scene->CreateObject("Elements");
        auto* earth = scene->CreateObject("Earth", holder)->AddComponent<Caelix::Element>();
        earth->id = "earth";
        auto* maker = scene->CreateObject("Satellites")->AddComponent<Caelix::SatellitesMaker>();
        maker->elementsHolder = holder;
        maker->parentTarget.SetElement(earth);
        state.ResumeTiming();

        maker->CreateElements();
        benchmark::DoNotOptimize(earth->childs.size());

        state.PauseTiming();
        if (earth->childs.size() != static_cast<std::size_t>(count)) state.SkipWithError("satellites missing");
        Caelix::CalcTle::SetElementIdLookup(nullptr);
        scene.reset();
        Plat::Scene::SetCurrent(previous);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_SatellitesStartUp)->Arg(10000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);
