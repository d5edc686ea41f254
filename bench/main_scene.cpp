// One whole frame step of the program's main scene on the recording null
// device: the application engine with every body of the solar system, the
// Earth satellites, the orbit paths and the star field of the catalogue the
// build makes, the clock running in real time, the
// orbit interaction, the add-ons and the view update with its groups. The
// engine steps the scene in every frame (change-only updating off), so each
// iteration is a full recomputation.

#include "bench/MainSceneLoad.h"
#include "engine/View.h"
#include "platform/core/Log.h"
#include "platform/storage/PackedData.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void BM_MainSceneFrame(benchmark::State& state)
{
    Plat::Log::SetStderrEnabled(false);
    Plat::PackedData::SetRoots(Plat::PackedData::BuildRoots());
    BenchKit::UseBuiltCatalogues();
    {
        Plat::Testing::TestHost host;
        auto* engine = BenchKit::LoadMainScene(host, state);
        if (Caelix::View* view = engine ? engine->view.get() : nullptr) {
            host.Step(10);
            for (auto _ : state) host.Step(1);
            state.counters["elements"] = static_cast<double>(view->elements.size());
            state.counters["groups"] = static_cast<double>(view->groups.size());
            state.counters["bodies"] = static_cast<double>(view->elementsAll.bodies.size());
            state.counters["dso"] = static_cast<double>(view->elementsAll.dso.size());
        }
    }
    Plat::PackedData::SetRoot({});
}
BENCHMARK(BM_MainSceneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
