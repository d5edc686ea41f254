// The view update on a synthetic scene: 200 bodies at distances from
// kilometres to light years, each with a group of 25 plain members around it
// (5,000 members), one full update per iteration after a warm-up frame.

#include "bench/AllocationCounter.h"
#include "engine/Body.h"
#include "engine/Engine.h"
#include "engine/PointerEvents.h"
#include "engine/PointerInput.h"
#include "engine/View.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/gfx/Screen.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace Caelix;

void NoInput(PointerInput& out) { (void)out; }

void BM_ViewUpdate(benchmark::State& state)
{
    Plat::Scene scene;
    Plat::Scene* previous = Plat::Scene::SetCurrent(&scene);
    Plat::Screen::SetResolution(1280, 720);
    PointerInput::source() = &NoInput;
    PointerEvents::overUITest() = nullptr;

    Engine* engine = Plat::SceneObject::Create("Engine")->AddComponent<Engine>();
    Plat::SceneObject* viewObject = Plat::SceneObject::Create("View");
    View* view = viewObject->AddComponent<View>();
    view->pointerEvents = viewObject->AddComponent<PointerEvents>();
    engine->view = view;

    auto make = [](auto* type, const std::string& id, Element* parent, float x, float z, int space, float radius) {
        using T = std::remove_pointer_t<decltype(type)>;
        T* e = Plat::SceneObject::Create(id)->template AddComponent<T>();
        e->id = id;
        e->position().SetVector(x, 0.0f, z);
        e->position().space(space);
        e->radius().size(radius);
        e->radius().space(space);
        if (parent) parent->AddChild(e->selfTarget());
        return e;
    };
    Element* root = make(static_cast<Element*>(nullptr), "root", nullptr, 0.0f, 0.0f, 0, 1.0f);
    for (int b = 0; b < 200; ++b) {
        const int space = 3 + (b % 14);
        Body* body = make(static_cast<Body*>(nullptr), "body" + std::to_string(b), root,
                          static_cast<float>(b % 7) * 0.1f, 2.0f + static_cast<float>(b % 5), space, 0.2f);
        body->type = (b % 3 == 0) ? Body::BodyType::Planet : Body::BodyType::Spacecraft;
        for (int m = 0; m < 25; ++m) {
            make(static_cast<Element*>(nullptr), "m" + std::to_string(b) + "_" + std::to_string(m), body,
                 0.05f * static_cast<float>(m % 5), 0.05f * static_cast<float>(m / 5), space, 0.01f);
        }
    }
    view->target().focus().SetElement(root);
    view->target().position().SetVector(0.0f, 0.0f, -10.0f);
    view->InitView(*engine);
    view->UpdateView();

    std::size_t elements = 0;
    long long frames = 0;
    const long long allocationsBefore = CaelixBench::AllocationCount();
    for (auto _ : state) {
        view->UpdateView();
        elements = view->elements.size();
        benchmark::DoNotOptimize(elements);
        ++frames;
    }
    const long long allocations = CaelixBench::AllocationCount() - allocationsBefore;
    state.counters["allocationsPerFrame"] =
        frames > 0 ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
    state.counters["elements"] = static_cast<double>(elements);
    state.counters["groups"] = static_cast<double>(view->groups.size());

    scene.DestroyAll(false);
    Plat::Scene::SetCurrent(previous);
    PointerInput::source() = nullptr;
    Plat::Screen::Reset();
}
BENCHMARK(BM_ViewUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
