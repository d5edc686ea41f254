// The cost of the view overlays in a frame step of the program's main scene
// on the recording null device: the same full step with the overlay add-ons
// switched off, and switched on with the Earth selected (its outline drawn),
// the Sun's flare placed, the ground grid under the Earth, the search
// pointer and the position lines. The difference is what the overlays add to a
// frame (goal: under 0.3 ms).

#include "bench/MainSceneLoad.h"
#include "engine/Body.h"
#include "engine/PointerEvents.h"
#include "engine/View.h"
#include "platform/core/Log.h"
#include "platform/storage/PackedData.h"
#include "view_addons/base/ViewAddon.h"
#include "view_addons/interact/ViewAddonsList.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void RunMainScene(benchmark::State& state, bool overlays)
{
    Plat::Log::SetStderrEnabled(false);
    Plat::PackedData::SetRoots(Plat::PackedData::BuildRoots());
    {
        Plat::Testing::TestHost host;
        auto* engine = BenchKit::LoadMainScene(host, state);
        if (Caelix::View* view = engine ? engine->view.get() : nullptr) {
            host.Step(2);
            auto* list = Caelix::ViewAddons::ViewAddonsList::ForView(view);
            for (auto* addon : {list ? list->selectionBox.get() : nullptr, list ? list->lensFlares.get() : nullptr,
                                list ? list->groundGrid.get() : nullptr, list ? list->searchPointer.get() : nullptr,
                                list ? list->positionLines.get() : nullptr}) {
                if (addon) addon->sceneObject().SetActive(overlays);
            }
            if (overlays && view->pointerEvents) {
                view->pointerEvents->SetSelElement(view->elementsAll.bodyIDDict.at("earth")->selfTarget());
            }
            host.Step(10);
            for (auto _ : state) host.Step(1);
        }
    }
    Plat::PackedData::SetRoot({});
}

void BM_MainSceneFrameOverlaysOff(benchmark::State& state) { RunMainScene(state, false); }
void BM_MainSceneFrameOverlaysOn(benchmark::State& state) { RunMainScene(state, true); }
BENCHMARK(BM_MainSceneFrameOverlaysOff)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MainSceneFrameOverlaysOn)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
