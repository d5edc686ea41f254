// Label placement: one pass of the deep-sky label family over 500 to 20,000
// attached candidates spread over the view (choice, pooled labels, on-screen
// test, placement at constant screen size and the crowding rule), with and
// without the crowding rule, in a still view and while the labels' container
// turns a little every frame (every shown label then moves: all of them are
// written). Targets: the time per candidate within 1.3x from 500 to 20,000
// candidates, and 20,000 candidates with the crowding rule in under 5 ms.

#include "engine/Engine.h"
#include "engine/PointerEvents.h"
#include "engine/PointerInput.h"
#include "engine/View.h"
#include "engine/ViewCamera.h"
#include "engine/base/Date.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Screen.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/text/TextComponent.h"
#include "sky/DSO.h"
#include "testing/TestHost.h"
#include "view_addons/topics/DSOTopics.h"
#include "view_addons/topics/ScreenTopicsAddon.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include "platform/text/TextComponents.h"
#include "view_addons/topics/TopicsComponents.h"

namespace {

using namespace Caelix;
using namespace Caelix::ViewAddons::ScreenTopics;

void LabelPass(benchmark::State& state)
{
    Plat::Log::SetStderrEnabled(false);
    Plat::Testing::TestHost host;
    Plat::Screen::SetResolution(1000, 1000);
    Plat::RegisterTextComponents(host.registry());
    RegisterScreenTopicsComponents(host.registry());
    PointerInput::source() = nullptr;
    PointerEvents::overUITest() = nullptr;
    auto* engine = Plat::SceneObject::Create("Engine")->AddComponent<Engine>();
    engine->date = engine->sceneObject().AddComponent<Date>();
    auto* view = Plat::SceneObject::Create("View")->AddComponent<View>();
    view->pointerEvents = view->sceneObject().AddComponent<PointerEvents>();
    view->backgroundCamera = Plat::SceneObject::Create("Camera")->AddComponent<Plat::Camera>();
    engine->view = view;
    auto* root = Plat::SceneObject::Create("root")->AddComponent<Element>();
    view->target().focus().SetElement(root);
    view->InitView(*engine);
    view->camera().CheckUpdateResolution(1000.0f, 1000.0f);
    view->hitScreenPercent = 0.05f;
    view->target().focus().ClearElement();

    auto* addon = Plat::SceneObject::Create("Labels")->AddComponent<ScreenTopicsAddon>();
    addon->view = view;
    auto* family = Plat::SceneObject::Create("DSOs")->AddComponent<DSOTopics>();
    Plat::SceneObject* templ = Plat::SceneObject::Create("Template");
    templ->AddComponent<Plat::TextComponent>();
    family->protoform = templ->AddComponent<DSOTopic>();
    templ->SetActive(false);
    family->poolType = DSOTopics::PoolType::Local;
    family->showAllDSOIncludingMinor = true;
    const int count = static_cast<int>(state.range(0));
    family->hideCloseTopics = state.range(1) != 0;
    family->Init(*addon);
    for (int i = 0; i < count; ++i) {
        auto* d = Plat::SceneObject::Create("NGC " + std::to_string(i))->AddComponent<DeepSpace::DSO>();
        // Magnitudes from 0 to 13 without ties, as a catalogue has them.
        const float spread = static_cast<float>(i) * 0.618034f;
        d->appMag = 13.0f * (spread - std::floor(spread));
        // A spiral over the field of view, some behind the camera.
        const float a = static_cast<float>(i) * 0.37f;
        const float r = 0.02f * static_cast<float>(i % 50);
        const float z = i % 10 == 0 ? -1.0f : 1.0f;
        d->view = view;
        d->_transformPosition = Plat::Vector3{std::cos(a) * r * 100.0f, std::sin(a) * r * 100.0f, z * 100.0f};
        view->elements.push_back(d);
    }
    // The labels are made in the first pass; the frames after it are timed.
    family->UpdateTopics();
    const bool turning = state.range(2) != 0;
    float turn = 0.0f;
    for (auto _ : state) {
        if (turning) {
            // A hundredth of a degree each frame, back and forth.
            turn = turn > 0.5f ? 0.0f : turn + 0.01f;
            family->transform().localRotation(Plat::Quaternion::Euler({0.0f, turn, 0.0f}));
        }
        family->UpdateTopics();
        benchmark::DoNotOptimize(family->items.data());
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(LabelPass)
    ->ArgsProduct({{500, 2000, 5000, 20000}, {0, 1}, {0, 1}})
    ->ArgNames({"candidates", "hideCloseTopics", "turning"})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
