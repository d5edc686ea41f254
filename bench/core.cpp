// Costs of the scene core: components through a whole life, one frame step
// over many components, tearing down many root objects at once, and an event
// fire.

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Scene.h"

#include <benchmark/benchmark.h>

namespace {

struct Ticker : Plat::Behaviour {
    int ticks = 0;
    void Update() override { ++ticks; }
};

void CreateStepDestroy10k(benchmark::State& state)
{
    for (auto _ : state) {
        Plat::Scene scene;
        Plat::Scene* old = Plat::Scene::SetCurrent(&scene);
        Plat::SceneObject* root = scene.CreateObject("Root");
        for (int i = 0; i < 10000; ++i) scene.CreateObject("O", root)->AddComponent<Ticker>();
        scene.Step(1.0 / 60.0);
        Plat::Object::DestroyImmediate(root);
        Plat::Scene::SetCurrent(old);
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(CreateStepDestroy10k)->Unit(benchmark::kMillisecond);

// DestroyAll of n root objects with one component each; the time per root
// should not grow with n.
void DestroyAllRoots(benchmark::State& state)
{
    const auto n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        Plat::Scene scene;
        Plat::Scene* old = Plat::Scene::SetCurrent(&scene);
        for (int i = 0; i < n; ++i) scene.CreateObject("O")->AddComponent<Ticker>();
        state.ResumeTiming();
        scene.DestroyAll(false);
        Plat::Scene::SetCurrent(old);
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(DestroyAllRoots)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void StepFrame10k(benchmark::State& state)
{
    Plat::Scene scene;
    Plat::Scene* old = Plat::Scene::SetCurrent(&scene);
    Plat::SceneObject* root = scene.CreateObject("Root");
    for (int i = 0; i < 10000; ++i) scene.CreateObject("O", root)->AddComponent<Ticker>();
    scene.Step(1.0 / 60.0);
    for (auto _ : state) scene.Step(1.0 / 60.0);
    state.SetItemsProcessed(state.iterations() * 10000);
    scene.DestroyAll(false);
    Plat::Scene::SetCurrent(old);
}
BENCHMARK(StepFrame10k)->Unit(benchmark::kMicrosecond);

struct Sink {
    int sum = 0;
    void On(int v) { sum += v; }
};

void EventFire16(benchmark::State& state)
{
    Sink sinks[16];
    Plat::Event<int> ev;
    for (Sink& s : sinks) ev += {&s, &Sink::On};
    for (auto _ : state) {
        ev(1);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(sinks[0].sum);
}
BENCHMARK(EventFire16);

}  // namespace
