// The recycled scroll list: 10,000 rows of 30 units in a 300-unit view,
// scrolled from the top to the bottom in steps of 7 units. One step is the
// list's refresh after the position changed (views leaving the view go to
// the pool, those entering are filled from it); the second benchmark adds
// the canvas's layout and batching of that frame. Counters: the views ever
// made (at most the visible cells plus two) and allocations per step.

#include "bench/AllocationCounter.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RecycledScrollList.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/ScrollRect.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/gfx/Screen.h"

#include <benchmark/benchmark.h>

namespace {

using namespace Plat;

constexpr int kRows = 10000;
constexpr float kRow = 30.0f;
constexpr float kStep = 7.0f;

class Rows : public IRecycledListDataSource {
public:
    int CellCount(RecycledScrollList&) override { return kRows; }
    float CellSize(RecycledScrollList&, int) override { return kRow; }
    RectTransform* CellView(RecycledScrollList& list, int i) override
    {
        RectTransform* v = list.DequeueCell();
        if (!v) return nullptr;
        Image* image = v->sceneObject().GetComponent<Image>();
        if (!image) image = v->sceneObject().AddComponent<Image>();
        image->color(i % 2 ? Color{0.2f, 0.2f, 0.3f, 1.0f} : Color{0.3f, 0.3f, 0.4f, 1.0f});
        return v;
    }
};

void Run(benchmark::State& state, bool withCanvas)
{
    Log::SetStderrEnabled(false);
    Scene scene;
    Scene* previousScene = Scene::SetCurrent(&scene);
    Screen::SetResolution(1000, 500);
    {
        Rows rows;
        SceneObject* root = SceneObject::Create("Canvas");
        Canvas* canvas = root->AddComponent<Canvas>();
        SceneObject* view = SceneObject::Create("View", root);
        view->AddComponent<RectTransform>()->sizeDelta({300.0f, 300.0f});
        auto* scroll = view->AddComponent<ScrollRect>();
        scroll->horizontal = false;
        scroll->content = SceneObject::Create("Content", view)->AddComponent<RectTransform>();
        auto* list = view->AddComponent<RecycledScrollList>();
        list->dataSource = &rows;
        Canvas::ForceUpdateCanvases();
        list->ReloadData();
        const float end = list->ContentLength() - list->ViewLength();
        float at = 0.0f;
        long long allocations = 0;
        for (auto _ : state) {
            at += kStep;
            if (at > end) at = 0.0f;
            const long long before = CaelixBench::AllocationCount();
            list->ScrollPosition(at);
            list->Refresh();
            if (withCanvas) canvas->LayoutIfChanged();
            allocations += CaelixBench::AllocationCount() - before;
            benchmark::DoNotOptimize(list->activeCellCount());
        }
        state.counters["views"] = static_cast<double>(list->createdCellCount());
        state.counters["visible"] = static_cast<double>(list->activeCellCount());
        state.counters["allocs/step"] =
            state.iterations() ? static_cast<double>(allocations) / static_cast<double>(state.iterations()) : 0.0;
        scene.DestroyAll(false);
    }
    Screen::Reset();
    Scene::SetCurrent(previousScene);
}

void BM_RecycledListScrollStep(benchmark::State& state) { Run(state, false); }
void BM_RecycledListScrollStepWithCanvas(benchmark::State& state) { Run(state, true); }

}  // namespace

BENCHMARK(BM_RecycledListScrollStep)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_RecycledListScrollStepWithCanvas)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
