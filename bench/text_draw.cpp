// Text drawing: one rendered frame of 200 labels under a text renderer on
// the recording device, when the texts are steady (refresh checks and the
// queued draws only) and when every text changes each frame (all meshes
// rebuilt from their quads; the glyphs are in the atlas already), and the
// same frame without a renderer as the baseline. Allocations per frame are
// counted over the whole frame (scene step and recording device included),
// so the text drawing's share is the difference from the baseline.

#include "bench/AllocationCounter.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Graphics.h"
#include "platform/gfx/Screen.h"
#include "platform/text/TextComponent.h"
#include "platform/text/gfx/TextRenderer.h"
#include "testing/TestHost.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr int kLabels = 200;

void TextFrame(benchmark::State& state)
{
    // 0: steady texts, 1: every text changes, 2: no renderer (baseline).
    const bool changing = state.range(0) == 1;
    const bool drawn = state.range(0) != 2;
    Plat::Log::SetStderrEnabled(false);
    Plat::Testing::TestHost host;
    Plat::Screen::SetResolution(1280, 720);
    Plat::SceneObject::Create("Camera")->AddComponent<Plat::Camera>();
    Plat::SceneObject* root = Plat::SceneObject::Create("Labels");
    if (drawn) root->AddComponent<Plat::TextRenderer>();
    std::vector<Plat::TextComponent*> texts;
    const std::string names[2][4] = {{"Mercury", "Venus", "Earth", "Mars"}, {"Jupiter", "Saturn", "Uranus", "Neptune"}};
    for (int i = 0; i < kLabels; ++i) {
        Plat::SceneObject* o = Plat::SceneObject::Create("Topic_" + std::to_string(i), root);
        o->transform().position({static_cast<float>(i % 20) - 10.0f, static_cast<float>(i / 20) - 5.0f, 20.0f});
        auto* t = o->AddComponent<Plat::TextComponent>();
        t->fontSize(24.0f);
        t->text(names[0][i % 4]);
        texts.push_back(t);
    }
    // Both name sets rasterised before timing.
    for (int set : {1, 0}) {
        for (int i = 0; i < kLabels; ++i) texts[static_cast<std::size_t>(i)]->text(names[set][i % 4]);
        host.Step();
        Plat::Graphics::RenderFrame(host.scene());
    }
    int frame = 0;
    const long long allocationsBefore = CaelixBench::AllocationCount();
    for (auto _ : state) {
        if (changing) {
            const int set = ++frame & 1;
            for (int i = 0; i < kLabels; ++i) texts[static_cast<std::size_t>(i)]->text(names[set][i % 4]);
        }
        host.Step();
        Plat::Graphics::RenderFrame(host.scene());
    }
    const long long allocations = CaelixBench::AllocationCount() - allocationsBefore;
    state.counters["allocationsPerFrame"] =
        state.iterations() > 0 ? static_cast<double>(allocations) / static_cast<double>(state.iterations()) : 0.0;
    state.SetItemsProcessed(state.iterations() * kLabels);
    state.SetLabel(!drawn ? "no renderer" : changing ? "every text changes" : "steady texts");
}
BENCHMARK(TextFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
