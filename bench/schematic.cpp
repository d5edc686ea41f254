// One frame step of the program's main scene with its schematic mode on at
// full size: the hooked bodies' radius handler runs at every position update
// and the scene's two belts (asteroid and Kuiper) are placed and drawn.
// The second case moves the distance factor every frame, so every row body
// and the Moon are recomputed through the position hook and their orbit
// paths are resampled.

#include "bench/MainSceneLoad.h"
#include "engine/View.h"
#include "render/SchematicAsteroidField.h"
#include "platform/core/Log.h"
#include "platform/storage/PackedData.h"
#include "view_addons/enablers/Schematizer.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void RunSchematicFrames(benchmark::State& state, bool moveDistances)
{
    Plat::Log::SetStderrEnabled(false);
    Plat::PackedData::SetRoots(Plat::PackedData::BuildRoots());
    {
        Plat::Testing::TestHost host;
        auto* engine = BenchKit::LoadMainScene(host, state);
        Plat::SceneObject* o = engine ? host.scene().Find("Main/Engine/View/Addons/Schematizer") : nullptr;
        auto* schem = o ? o->GetComponent<Caelix::ViewAddons::Schematizer>() : nullptr;
        if (engine && !schem) state.SkipWithError("the main scene has no schematic mode");
        if (schem) {
            o->SetActive(true);
            host.Step(10);
            float d = 0.0f;
            for (auto _ : state) {
                if (moveDistances) {
                    d = d > 0.5f ? 0.25f : 0.75f;
                    schem->SchematizeDistances(d, false);
                }
                host.Step(1);
            }
            state.counters["hooked"] = static_cast<double>(schem->bodies.size());
            int belts = 0;
            for (Caelix::SchematicAsteroidField* b : {schem->asteroidBelt.get(), schem->kuiperBelt.get()})
                if (b && b->enableElement) ++belts;
            state.counters["belts"] = belts;
        }
    }
    Plat::PackedData::SetRoot({});
}

void BM_MainSceneFrameSchematic(benchmark::State& state) { RunSchematicFrames(state, false); }
BENCHMARK(BM_MainSceneFrameSchematic)->Unit(benchmark::kMicrosecond);

void BM_MainSceneFrameSchematicDistancesMoving(benchmark::State& state) { RunSchematicFrames(state, true); }
BENCHMARK(BM_MainSceneFrameSchematicDistancesMoving)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
