// The view presets' recognition of the live view, as the application engine
// runs it after every stepped frame, on the program's main scene: from the
// start view (the Earth among the inner planets), from the ground of the
// Earth (night sky) and from among the near stars. Target: under 20 us.

#include "app/shell/ViewPresets.h"
#include "bench/MainSceneLoad.h"
#include "engine/View.h"
#include "platform/core/Log.h"
#include "platform/storage/PackedData.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using Type = Caelix::SKV3::ViewPresets::Type;

void BM_PresetRecognition(benchmark::State& state)
{
    Plat::Log::SetStderrEnabled(false);
    Plat::PackedData::SetRoot(std::string(CAELIX_SOURCE_DIR) + "/content");
    {
        Plat::Testing::TestHost host;
        auto* engine = BenchKit::LoadMainScene(host, state);
        Caelix::SKV3::ViewPresets* presets = engine ? engine->viewPresets.get() : nullptr;
        if (presets) {
            host.Step(3);
            const auto place = static_cast<Type>(state.range(0));
            if (place != Type::Other) presets->SetPreset(place, nullptr);
            host.StepSeconds(2.0);
            for (auto _ : state) {
                presets->UpdateCurrentPreset();
                benchmark::DoNotOptimize(presets->_current);
            }
            state.SetLabel(std::string(Caelix::SKV3::ViewPresets::TypeName(presets->_current)));
        } else if (engine) {
            state.SkipWithError("main scene has no view presets");
        }
    }
    Plat::PackedData::SetRoot({});
}
BENCHMARK(BM_PresetRecognition)
    ->Arg(static_cast<int>(Type::Other))
    ->Arg(static_cast<int>(Type::Nightsky))
    ->Arg(static_cast<int>(Type::NearStars))
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
