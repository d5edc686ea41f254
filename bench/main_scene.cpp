// One whole frame step of the program's main scene on the recording null
// device: the application engine with every body of the solar system, the
// Earth satellites, the orbit paths and the star field of the catalogue the
// build makes, the clock running in real time, the
// orbit interaction, the add-ons and the view update with its groups. The
// engine steps the scene in every frame (change-only updating off), so each
// iteration is a full recomputation. The packages the scene asks for at the
// start are loaded before the measured frames: their textures go to the
// device within a time budget per frame for the first seconds, which is the
// start's cost, not a frame's, and would make the figure depend on how fast
// the loading threads ran. "allocs" counts the allocations of one frame.

#include "bench/AllocationCounter.h"
#include "bench/MainSceneLoad.h"
#include "engine/View.h"
#include "sky/DSOField.h"
#include "view_addons/enablers/DSOEnabler.h"
#include "platform/core/Log.h"
#include "platform/storage/PackedData.h"
#include "startup/base/BundleLoader.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <thread>

namespace {

// Steps the scene until no package is loading any more (at most a minute).
void SettleLoads(Plat::Testing::TestHost& host)
{
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (;;) {
        host.Step(1);
        const BundleLoader* loader = BundleLoader::Instance();
        if (!loader || loader->status == BundleLoader::Status::Finished) return;
        if (std::chrono::steady_clock::now() > limit) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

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
            SettleLoads(host);
            host.Step(2);
            const long long allocations = CaelixBench::AllocationCount();
            for (auto _ : state) host.Step(1);
            state.counters["allocs"] =
                static_cast<double>(CaelixBench::AllocationCount() - allocations) / static_cast<double>(state.iterations());
            state.counters["elements"] = static_cast<double>(view->elements.size());
            state.counters["groups"] = static_cast<double>(view->groups.size());
            state.counters["bodies"] = static_cast<double>(view->elementsAll.bodies.size());
            state.counters["dso"] = static_cast<double>(view->elementsAll.dso.size());
        }
    }
    Plat::PackedData::SetRoot({});
}
BENCHMARK(BM_MainSceneFrame)->Unit(benchmark::kMicrosecond);

// The same frame with the deep-sky setting on: argument 0 the Messier
// objects alone (the catalogue's batch switched off), 1 with the batch of the
// other 13,850 objects as well.
void BM_MainSceneFrameDeepSky(benchmark::State& state)
{
    Plat::Log::SetStderrEnabled(false);
    Plat::PackedData::SetRoots(Plat::PackedData::BuildRoots());
    BenchKit::UseBuiltCatalogues();
    {
        Plat::Testing::TestHost host;
        auto* engine = BenchKit::LoadMainScene(host, state);
        Plat::SceneObject* enablerObject = host.scene().Find("Main/Engine/View/Addons/DSOEnabler");
        auto* enabler = enablerObject ? enablerObject->GetComponent<Caelix::ViewAddons::DSOEnabler>() : nullptr;
        Caelix::DeepSpace::DSOField* field = enabler ? enabler->field.get() : nullptr;
        if (!field) {
            state.SkipWithError("no deep-sky batch in the main scene");
        } else if (engine && engine->view) {
            enabler->disableMessierObjects = false;
            if (state.range(0) == 0) field->sceneObject().SetActive(false);
            host.Step(10);
            field->WaitLoaded();
            SettleLoads(host);
            host.Step(2);
            for (auto _ : state) host.Step(1);
            state.counters["batch"] = static_cast<double>(state.range(0) ? field->objectCount() : 0);
            state.counters["elements"] = static_cast<double>(engine->view->elements.size());
        }
    }
    Plat::PackedData::SetRoot({});
}
BENCHMARK(BM_MainSceneFrameDeepSky)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
