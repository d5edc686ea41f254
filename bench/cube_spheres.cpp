// Building the whole store of unit cube-sphere meshes at start-up: levels 0
// to 5, whole faces with and without tangents, both halves with their caps,
// the halves in whole-sphere order and the merged meshes (target: under
// 50 ms on one core). Its memory in main memory is reported as the counter
// "store_bytes". Also the relief build of one model from six height maps.

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/gfx/Texture2D.h"
#include "render/base/CubeSphereHeightBuilder.h"
#include "render/base/CubeSphereSource.h"

#include <benchmark/benchmark.h>

namespace {

struct StoreScene {
    StoreScene()
    {
        Plat::Log::SetStderrEnabled(false);
        previous = Plat::Scene::SetCurrent(&scene);
        store = scene.CreateObject("CubeSphereSource")->AddComponent<CubeSphereSource>();
    }
    ~StoreScene()
    {
        scene.DestroyAll(false);
        Plat::Scene::SetCurrent(previous);
    }
    Plat::Scene scene;
    Plat::Scene* previous = nullptr;
    CubeSphereSource* store = nullptr;
};

void BM_CubeSphereStoreBuild(benchmark::State& state)
{
    StoreScene s;
    for (auto _ : state) {
        s.store->CreateMeshes();
        benchmark::DoNotOptimize(s.store->CubeSingleMeshLODs.data());
    }
    state.counters["store_bytes"] = static_cast<double>(s.store->MemoryBytes());
}
BENCHMARK(BM_CubeSphereStoreBuild)->Unit(benchmark::kMillisecond);

void BM_ReliefBuildOfOneModel(benchmark::State& state)
{
    StoreScene s;
    std::vector<Plat::Texture2DRef> maps;
    for (int f = 0; f < 6; ++f) {
        Plat::Texture2DRef t = Plat::Texture2D::Make(256, 256, Plat::TextureFormat::RGB24, false);
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x)
                t->SetPixel32(x, y,
                              Plat::Color32(static_cast<std::uint8_t>((x * 3 + y * 5 + f) % 200 + 40), 0, 0, 255));
        maps.push_back(t);
    }
    CubeSphereHeightBuilder builder;
    for (auto _ : state) {
        auto lods = builder.CreateLODs(maps, 0.25f);
        benchmark::DoNotOptimize(lods.data());
    }
}
BENCHMARK(BM_ReliefBuildOfOneModel)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
