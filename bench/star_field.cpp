// The star field per frame: the cull over the sectors and the mesh fill of a
// catalogue of 100,000 stars, camera inside the catalogue (target: under
// 0.3 ms on one core).

#include "engine/ViewCamera.h"
#include "platform/core/Log.h"
#include "sky/StarsControl.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

using Caelix::Stars::StarsControl;

void FillCatalogue(Caelix::Stars::StarsData& data, int n)
{
    // Star counts thin out with distance as in the catalogue: many near, few far.
    std::mt19937 rng(11);
    std::normal_distribution<float> g(0.0f, 1.0f);
    std::exponential_distribution<float> r(1.0f / 60.0f);
    std::uniform_real_distribution<float> mag(-5.0f, 9.0f);
    for (int i = 0; i < n; ++i) {
        Plat::Vector3 d{g(rng), g(rng), g(rng)};
        d = d.normalized() * r(rng);
        data.starPositions.push_back(d);
        data.starAbsMags.push_back(mag(rng));
        data.starColorIndices.push_back(0.5f);
    }
}

void Run(benchmark::State& state, bool fill)
{
    Plat::Log::SetStderrEnabled(false);
    StarsControl stars;
    FillCatalogue(stars.data, 100000);
    Caelix::View::Camera camera{nullptr};
    camera.CheckUpdateResolution(1280.0f, 720.0f);
    camera.SetFOVAndCenterPoint(60.0f, Plat::Vector2{0.0f, 0.0f});
    StarsControl::CullInput in;
    in.camera = &camera;
    stars.Init();
    float angle = 0.0f;
    for (auto _ : state) {
        // The camera turns a little every frame.
        angle += 0.5f;
        in.viewSpace16 = Plat::Matrix4x4::Rotate(Plat::Quaternion::Euler(0.0f, angle, 0.0f));
        stars.AttachToView(in);
        if (fill) benchmark::DoNotOptimize(stars.FinalizeView(1.0f, {}));
    }
    state.counters["drawn"] = static_cast<double>(stars.drawnCount());
}

void StarFieldCullAndFill(benchmark::State& state) { Run(state, true); }
BENCHMARK(StarFieldCullAndFill)->Unit(benchmark::kMicrosecond);
// The cull alone.
void StarFieldCull(benchmark::State& state) { Run(state, false); }
BENCHMARK(StarFieldCull)->Unit(benchmark::kMicrosecond);

}  // namespace
