// One frame step of the program's main scene with the schematic mode on at
// full size: the hooked bodies' radius handler runs at every position update.
// The second case moves the distance factor every frame, so every row body
// and the Moon are recomputed through the position hook and their orbit
// paths are resampled.

#include "app/SKV3Engine.h"
#include "apps/caelix/ProgramComponents.h"
#include "engine/View.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/storage/PackedData.h"
#include "testing/TestHost.h"
#include "view_addons/Schematizer.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

void RunSchematicFrames(benchmark::State& state, bool moveDistances)
{
    Plat::Log::SetStderrEnabled(false);
    Plat::PackedData::SetRoot(std::string(CAELIX_SOURCE_DIR) + "/content");
    {
        Plat::Testing::TestHost host;
        Caelix::Program::RegisterEverything(host.registry(), host.templates());
        std::ifstream in(std::string(CAELIX_SOURCE_DIR) + "/content/scenes/main.json");
        std::stringstream text;
        text << in.rdbuf();
        Plat::SceneObject* engineObject = nullptr;
        if (host.LoadSceneText(text.str())) engineObject = host.scene().Find("Main/Engine");
        auto* engine = engineObject ? engineObject->GetComponent<Caelix::SKV3::SKV3Engine>() : nullptr;
        Caelix::View* view = engine ? engine->view.get() : nullptr;
        if (!view) {
            state.SkipWithError("main scene did not load");
        } else {
            engine->autoUpdateOnlyOnChange = false;
            auto* schem = Plat::SceneObject::Create("BenchSchematizer")->AddComponent<Caelix::ViewAddons::Schematizer>();
            schem->Init(*view);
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
        }
    }
    Plat::PackedData::SetRoot({});
}

void BM_MainSceneFrameSchematic(benchmark::State& state)
{
    RunSchematicFrames(state, false);
}
BENCHMARK(BM_MainSceneFrameSchematic)->Unit(benchmark::kMicrosecond);

void BM_MainSceneFrameSchematicDistancesMoving(benchmark::State& state)
{
    RunSchematicFrames(state, true);
}
BENCHMARK(BM_MainSceneFrameSchematicDistancesMoving)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
